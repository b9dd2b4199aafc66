#pragma once

#include "binarycompare/HexEditContext.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class CHexEditContext;

// Classes of a position of a binary comparison.
inline constexpr int BYTE_SAME = 1;
inline constexpr int BYTE_DIFFERENT = 2;
inline constexpr int BYTE_LEFT_ONLY = 4;
inline constexpr int BYTE_RIGHT_ONLY = 8;

// A maximal run of positions of one class other than BYTE_SAME: [start, end).
struct BinaryDiffRange
{
    HexOffset m_nStart = 0;
    HexOffset m_nEnd = 0;
    int m_nClass = BYTE_DIFFERENT;

    bool operator==(const BinaryDiffRange&) const = default;
};

using BinaryDiffRangeList = std::vector<BinaryDiffRange>;
// Told each range in order; false stops the walk.
using BinaryDiffRangeSink = std::function<bool(const BinaryDiffRange&)>;
// Set by another thread to stop a long walk between chunks.
using BinaryStopFlag = std::atomic<int>;

// Compares two buffers position by position: byte n of the left with byte n of the right, with no
// search for inserted or removed bytes. The lock serialises chunk reads with edits of either side.
class CBinaryCompare
{
public:
    // Bytes read per side per step by the walks over whole contents.
    static constexpr HexOffset kChunk = 1024 * 1024;

    virtual ~CBinaryCompare() = default;

    virtual int CompareByte(HexOffset position);
    // The ranges of [from, to] as the per-position walk finds them (-1: from 0, to the end);
    // returns their count.
    virtual int BuildRanges(BinaryDiffRangeList& list, HexOffset from, HexOffset to);
    // Every range of the whole content, in order, read in large chunks: the same ranges as
    // BuildRanges(list, -1, -1) at the speed of reading. Starts at `knownEqualUpTo`, below which
    // the caller knows both sides to be equal. False when stopped or a read failed.
    bool ScanRanges(const BinaryDiffRangeSink& sink, BinaryStopFlag* stop = nullptr, HexOffset knownEqualUpTo = 0,
                    int leftFd = -1, int rightFd = -1);

    CHexEditContext* GetLeft() const { return m_pLeft; }
    CHexEditContext* GetRight() const { return m_pRight; }
    std::mutex& Lock() { return m_lock; }

protected:
    CHexEditContext* m_pLeft = nullptr;
    CHexEditContext* m_pRight = nullptr;
    std::mutex m_lock;
};

// The first range that starts after `offset`, or null: Next Difference from a caret at `offset`.
// A binary search, so that any number of ranges is walked in a few steps.
const BinaryDiffRange* NextDiffRange(const BinaryDiffRangeList& ranges, HexOffset offset);
// The last range that starts before `offset`, or null: Previous Difference.
const BinaryDiffRange* PreviousDiffRange(const BinaryDiffRangeList& ranges, HexOffset offset);
// What each of `cells` equal slices of [0, length) holds, for a map of the whole content drawn a
// cell per pixel: 0 when no range touches the slice, else BYTE_DIFFERENT when a differing range
// does, else the class of the one-sided range there. Each cell costs a binary search and the
// ranges inside it up to the first differing one, so a map of millions of ranges builds at once.
std::vector<int> SummarizeDiffRanges(const BinaryDiffRangeList& ranges, HexOffset length, int cells);

// The first position at which two blocks differ, or `length` when they are equal.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t length);
