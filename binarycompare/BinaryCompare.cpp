/*
 * Compares two contents position by position and turns the result into ranges of differing or
 * one-sided positions. FirstDifference is the fast inner scan. CBinaryCompare builds ranges two
 * ways: byte by byte through CompareByte in BuildRanges, or chunk by chunk under m_lock in
 * ScanRanges, which reports each range to a sink. NextDiffRange, PreviousDiffRange and
 * SummarizeDiffRanges search a sorted range list for caret jumps and an overview map.
 */
#include "binarycompare/BinaryCompare.h"

#include <algorithm>
#include <cstring>

std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t length)
{
    // Large equal stretches go through memcmp; only a block holding a difference is walked.
    constexpr std::size_t kBlock = 4096;
    // Example with length 4100 and all bytes equal: one memcmp covers 0..4095, the 8-byte loop is
    // skipped because 4096 + 8 > 4100, and the byte loop checks the last 4 bytes.
    std::size_t at = 0;
    while (at < length)
    {
        const std::size_t n = std::min(kBlock, length - at);
        if (std::memcmp(a + at, b + at, n) != 0)
            break;
        at += n;
    }
    // Narrows the block that held a difference, 8 bytes at a time; memcpy loads words from any
    // alignment.
    while (at + 8 <= length)
    {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        if (x != y)
            break;
        at += 8;
    }
    // Finds the exact byte inside the first unequal word, or checks the tail shorter than 8 bytes.
    while (at < length && a[at] == b[at])
        ++at;
    return at;
}

int CBinaryCompare::CompareByte(HexOffset position)
{
    // A side with no buffer counts as size 0, so every position of the other side is one-sided.
    const HexOffset leftSize = m_pLeft != nullptr ? m_pLeft->GetSize() : 0;
    const HexOffset rightSize = m_pRight != nullptr ? m_pRight->GetSize() : 0;
    // Left is checked first, so a position past the left end is right-only whatever the right
    // size.
    if (position >= leftSize)
        return BYTE_RIGHT_ONLY;
    if (position >= rightSize)
        return BYTE_LEFT_ONLY;
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    // Both reads happen only after both size checks pass, so position is inside both sides here.
    m_pLeft->ReadBytes(&left, 1, position);
    m_pRight->ReadBytes(&right, 1, position);
    return left == right ? BYTE_SAME : BYTE_DIFFERENT;
}

int CBinaryCompare::BuildRanges(BinaryDiffRangeList& list, HexOffset from, HexOffset to)
{
    // The list is rebuilt from scratch on each call.
    list.clear();
    const HexOffset n = std::max(m_pLeft != nullptr ? m_pLeft->GetSize() : 0, m_pRight != nullptr ? m_pRight->GetSize() : 0);
    if (from < 0)
        from = 0;
    // A negative or too large `to` becomes the longer side's size.
    if (to < 0 || to >= n)
        to = n;
    HexOffset start = 0;
    int open = 0;
    // Example: positions 0 same, 1 and 2 different, 3 same give one range {1, 3, BYTE_DIFFERENT},
    // pushed when p reaches 3.
    for (HexOffset p = from; p <= to; ++p)
    {
        const int kind = CompareByte(p);
        if (kind == BYTE_SAME)
        {
            if (open != 0)
                list.push_back({start, p, open});
            open = 0;
        }
        else if (open == 0)
        {
            start = p;
            open = kind;
        }
        else if (kind != open)
        {
            // A change of class with no equal byte between them, such as different then left-only,
            // closes one range and opens the next at the same position.
            list.push_back({start, p, open});
            start = p;
            open = kind;
        }
    }
    // A range still open when the walk ends is closed at `to`.
    if (open != 0 && start < to)
        list.push_back({start, to, open});
    return static_cast<int>(list.size());
}

bool CBinaryCompare::ScanRanges(const BinaryDiffRangeSink& sink, BinaryStopFlag* stop, HexOffset knownEqualUpTo,
                                int leftFd, int rightFd)
{
    const HexOffset leftSize = m_pLeft != nullptr ? m_pLeft->GetSize() : 0;
    const HexOffset rightSize = m_pRight != nullptr ? m_pRight->GetSize() : 0;
    const HexOffset common = std::min(leftSize, rightSize);
    // At least 1 byte, so an empty comparison still gets a buffer.
    std::vector<std::uint8_t> left(static_cast<std::size_t>(std::min(kChunk, std::max<HexOffset>(common, 1))));
    std::vector<std::uint8_t> right(left.size());
    // The open run survives from one chunk to the next, so a difference crossing a chunk boundary
    // is reported as one range.
    HexOffset runStart = -1; // an open run of differing positions
    // The start is clamped to [0, common], so a stale or negative prefix cannot start the walk
    // outside both sides.
    for (HexOffset at = std::clamp<HexOffset>(knownEqualUpTo, 0, common); at < common;)
    {
        if (stop != nullptr && *stop != 0)
            return false;
        const HexOffset want = std::min<HexOffset>(static_cast<HexOffset>(left.size()), common - at);
        HexOffset got = 0;
        {
            // The lock is held only for the two reads, so an edit can take it between chunks.
            std::lock_guard<std::mutex> hold(m_lock);
            const HexOffset gotLeft = m_pLeft->ReadBytes(left.data(), want, at, leftFd);
            const HexOffset gotRight = m_pRight->ReadBytes(right.data(), want, at, rightFd);
            got = std::min(gotLeft, gotRight);
        }
        if (got <= 0)
            return false; // a file shrank under us: no answer rather than a wrong one
        const auto* a = left.data();
        const auto* b = right.data();
        std::size_t i = 0;
        const auto n = static_cast<std::size_t>(got);
        while (i < n)
        {
            // Outside a run, FirstDifference skips the equal stretch in large steps.
            if (runStart < 0)
            {
                i += FirstDifference(a + i, b + i, n - i);
                if (i < n)
                    runStart = at + static_cast<HexOffset>(i);
            }
            else
            {
                // Inside a run, bytes are stepped one at a time until an equal byte ends it.
                while (i < n && a[i] != b[i])
                    ++i;
                if (i < n)
                {
                    // A sink that returns false ends the walk; this counts as a finished walk, so
                    // the result is true.
                    if (!sink({runStart, at + static_cast<HexOffset>(i), BYTE_DIFFERENT}))
                        return true;
                    runStart = -1;
                }
            }
        }
        at += got;
    }
    // A run reaching the end of the common part ends at `common`.
    if (runStart >= 0 && !sink({runStart, common, BYTE_DIFFERENT}))
        return true;
    // Past the shorter side, everything is one range owned by the longer side.
    if (leftSize != rightSize)
        sink({common, std::max(leftSize, rightSize), leftSize > rightSize ? BYTE_LEFT_ONLY : BYTE_RIGHT_ONLY});
    return true;
}

const BinaryDiffRange* NextDiffRange(const BinaryDiffRangeList& ranges, HexOffset offset)
{
    // upper_bound gives the first range whose start is greater than offset, so a range starting
    // exactly at the caret is skipped.
    const auto next = std::upper_bound(ranges.begin(), ranges.end(), offset,
                                       [](HexOffset at, const BinaryDiffRange& range) { return at < range.m_nStart; });
    return next != ranges.end() ? &*next : nullptr;
}

const BinaryDiffRange* PreviousDiffRange(const BinaryDiffRangeList& ranges, HexOffset offset)
{
    // lower_bound finds the first range starting at or after offset; the one before it starts
    // strictly before offset.
    const auto at = std::lower_bound(ranges.begin(), ranges.end(), offset,
                                     [](const BinaryDiffRange& range, HexOffset value) { return range.m_nStart < value; });
    return at != ranges.begin() ? &*(at - 1) : nullptr;
}

std::vector<int> SummarizeDiffRanges(const BinaryDiffRangeList& ranges, HexOffset length, int cells)
{
    std::vector<int> summary(static_cast<std::size_t>(std::max(cells, 0)), 0);
    // With no length or no cells, every cell stays 0.
    if (length <= 0 || cells <= 0)
        return summary;
    // Cell c covers [c * length / cells, (c + 1) * length / cells); 128-bit products keep
    // lengths past 2^53 exact.
    const auto boundary = [length, cells](int cell) {
        return static_cast<HexOffset>(static_cast<__int128>(length) * cell / cells);
    };
    auto range = ranges.begin();
    for (int cell = 0; cell < cells; ++cell)
    {
        const HexOffset begin = boundary(cell);
        // When length is less than cells, a cell would be empty; it is widened to one position.
        // Example: length 2, cells 4 gives boundaries 0, 0, 1, 1, 2, so cell 0 covers [0, 1).
        const HexOffset end = std::max(boundary(cell + 1), begin + 1);
        // The first range that ends inside or after this cell.
        range = std::upper_bound(range, ranges.end(), begin,
                                 [](HexOffset at, const BinaryDiffRange& r) { return at < r.m_nEnd; });
        int& kind = summary[static_cast<std::size_t>(cell)];
        for (auto it = range; it != ranges.end() && it->m_nStart < end; ++it)
        {
            // The first range met sets a one-sided class; a differing range overrides it and ends
            // the search.
            kind = kind == 0 ? it->m_nClass : kind;
            if (it->m_nClass == BYTE_DIFFERENT)
            {
                kind = BYTE_DIFFERENT;
                break;
            }
        }
    }
    return summary;
}
