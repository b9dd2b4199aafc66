#include "binarycompare/BinaryCompareContext.h"
#include "binarycompare/BinaryCompareObject.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

void PrintTo(const BinaryDiffRange& range, std::ostream* out);

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

TEST(BinaryDiffRangesTest, NextAndPreviousDifferenceFromACaret)
{
    const BinaryDiffRangeList ranges{{5, 7, BYTE_DIFFERENT}, {300, 301, BYTE_DIFFERENT}, {4096, 4100, BYTE_RIGHT_ONLY}};
    struct Case
    {
        HexOffset caret;
        HexOffset next;     // -1: none
        HexOffset previous; // -1: none
    };
    const Case cases[] = {
        {0, 5, -1}, {5, 300, -1}, {6, 300, 5}, {299, 300, 5}, {300, 4096, 5}, {301, 4096, 300},
        {4096, -1, 300}, {4098, -1, 4096}, {99999, -1, 4096},
    };
    for (const Case& c : cases)
    {
        const BinaryDiffRange* next = NextDiffRange(ranges, c.caret);
        const BinaryDiffRange* previous = PreviousDiffRange(ranges, c.caret);
        EXPECT_EQ(next != nullptr ? next->m_nStart : -1, c.next) << c.caret;
        EXPECT_EQ(previous != nullptr ? previous->m_nStart : -1, c.previous) << c.caret;
    }
    EXPECT_EQ(NextDiffRange({}, 0), nullptr);
    EXPECT_EQ(PreviousDiffRange({}, 10), nullptr);
}

TEST(BinaryDiffRangesTest, TheSummaryMarksEveryCellARangeTouches)
{
    const BinaryDiffRangeList ranges{{5, 7, BYTE_DIFFERENT}, {300, 301, BYTE_DIFFERENT}, {399, 401, BYTE_DIFFERENT},
                                     {950, 1000, BYTE_LEFT_ONLY}};
    // Ten cells of 100 bytes: a range ending exactly at a cell's start does not touch it; one
    // crossing a border touches both cells; a differing range wins over a one-sided one.
    std::vector<int> expected(10, 0);
    expected[0] = expected[3] = expected[4] = BYTE_DIFFERENT;
    expected[9] = BYTE_LEFT_ONLY;
    EXPECT_EQ(SummarizeDiffRanges(ranges, 1000, 10), expected);

    const BinaryDiffRangeList mixed{{10, 20, BYTE_DIFFERENT}, {20, 40, BYTE_RIGHT_ONLY}};
    EXPECT_EQ(SummarizeDiffRanges(mixed, 40, 2), (std::vector<int>{BYTE_DIFFERENT, BYTE_RIGHT_ONLY}));
    EXPECT_EQ(SummarizeDiffRanges(mixed, 40, 1), (std::vector<int>{BYTE_DIFFERENT}));
    // More cells than bytes: each byte spreads over several cells.
    EXPECT_EQ(SummarizeDiffRanges({{1, 2, BYTE_DIFFERENT}}, 2, 4), (std::vector<int>{0, 0, BYTE_DIFFERENT, BYTE_DIFFERENT}));
    EXPECT_EQ(SummarizeDiffRanges(ranges, 0, 3), (std::vector<int>{0, 0, 0}));
}

// The maximal runs of differing positions that `cmp -l` lists (one line per differing byte,
// offsets from 1), with the longer side's tail as one range.
BinaryDiffRangeList RangesFromCmp(const std::string& left, const std::string& right, HexOffset leftSize,
                                  HexOffset rightSize)
{
    BinaryDiffRangeList ranges;
    const std::string command = "cmp -l '" + left + "' '" + right + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return ranges;
    long long offset = 0;
    unsigned a = 0;
    unsigned b = 0;
    while (std::fscanf(pipe, "%lld %o %o", &offset, &a, &b) == 3)
    {
        const HexOffset at = offset - 1;
        if (!ranges.empty() && ranges.back().m_nEnd == at)
            ranges.back().m_nEnd = at + 1;
        else
            ranges.push_back({at, at + 1, BYTE_DIFFERENT});
    }
    ::pclose(pipe);
    if (leftSize != rightSize)
        ranges.push_back({std::min(leftSize, rightSize), std::max(leftSize, rightSize),
                          leftSize > rightSize ? BYTE_LEFT_ONLY : BYTE_RIGHT_ONLY});
    return ranges;
}

// Two and a half million ranges: every other byte differs, except in a stretch in the middle that
// is equal, and the right side is longer. Everything past the first million must be seen too.
TEST(BinaryDiffRangesTest, MillionsOfRangesAreFoundNavigatedAndMapped)
{
    constexpr HexOffset kSize = 6000000;
    constexpr HexOffset kGapStart = 2000000;
    constexpr HexOffset kGapEnd = 3000000;
    TempDir dir;
    std::string left(static_cast<std::size_t>(kSize), '\0');
    for (HexOffset i = 0; i < kSize; ++i)
        left[static_cast<std::size_t>(i)] = static_cast<char>(i * 13);
    std::string right = left;
    for (HexOffset i = 0; i < kSize; i += 2)
        if (i < kGapStart || i >= kGapEnd)
            right[static_cast<std::size_t>(i)] = static_cast<char>(right[static_cast<std::size_t>(i)] ^ 0x5A);
    right += "0123456789";
    WriteFile(dir / "left", left);
    WriteFile(dir / "right", right);

    CBinaryCompareContext context;
    CBinaryCompareObject leftSide(&context);
    CBinaryCompareObject rightSide(&context);
    context.SetSides(&leftSide, &rightSide);
    ASSERT_TRUE(leftSide.Open(dir / "left"));
    ASSERT_TRUE(rightSide.Open(dir / "right"));
    BinaryDiffRangeList ranges;
    ASSERT_TRUE(context.ScanRanges([&](const BinaryDiffRange& range) { return ranges.push_back(range), true; }));

    const BinaryDiffRangeList expected = RangesFromCmp(dir / "left", dir / "right", kSize, kSize + 10);
    ASSERT_EQ(expected.size(), 2500001u) << "cmp -l gave no usable listing";
    ASSERT_EQ(ranges.size(), expected.size());
    const auto mismatch = std::mismatch(ranges.begin(), ranges.end(), expected.begin());
    if (mismatch.first != ranges.end())
    {
        ASSERT_EQ(*mismatch.first, *mismatch.second) << "range " << (mismatch.first - ranges.begin());
    }

    // Next from a caret far past the first million ranges, and Previous back over the gap.
    struct Case
    {
        HexOffset caret;
        HexOffset next;
        HexOffset previous;
    };
    const Case cases[] = {
        {0, 2, -1},
        {kGapStart - 2, kGapEnd, kGapStart - 4},
        {kGapStart + 10, kGapEnd, kGapStart - 2},
        {5000001, 5000002, 5000000},
        {kSize - 2, kSize, kSize - 4},
        {kSize + 5, -1, kSize},
    };
    for (const Case& c : cases)
    {
        const BinaryDiffRange* next = NextDiffRange(ranges, c.caret);
        const BinaryDiffRange* previous = PreviousDiffRange(ranges, c.caret);
        EXPECT_EQ(next != nullptr ? next->m_nStart : -1, c.next) << c.caret;
        EXPECT_EQ(previous != nullptr ? previous->m_nStart : -1, c.previous) << c.caret;
    }

    // A map of 600 cells of 10,000 bytes: marked up to the gap, empty in it, marked after it.
    const std::vector<int> summary = SummarizeDiffRanges(ranges, kSize + 10, 600);
    for (int cell = 0; cell < 600; ++cell)
    {
        const HexOffset begin = (kSize + 10) * cell / 600;
        const bool inGap = begin >= kGapStart && begin + 10001 < kGapEnd;
        EXPECT_EQ(summary[static_cast<std::size_t>(cell)], inGap ? 0 : BYTE_DIFFERENT) << "cell " << cell;
    }
}

} // namespace
