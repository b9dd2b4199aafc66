/*
 * Tests the comparison context that compares two CBinaryCompareObject sides bound to it, through
 * status, half-open [start, end) diff ranges and per-byte classes. The fixture links both sides to
 * one context, and Load writes a pair of files and reopens them. BuildRanges serves as the
 * per-position reference, and ScanRanges, the chunked walk, must match it. Further tests cover
 * edits resetting the known equal prefix, a closed side, and a worker thread stopped and restarted
 * between edits.
 */
#include "binarycompare/BinaryCompareContext.h"
#include "binarycompare/BinaryCompareObject.h"
#include "binarycompare/BinaryCompareThread.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <random>
#include <string>
#include <thread>

// gtest calls this overload to print a range in failure messages. It sits outside the anonymous
// namespace so the ranges test can declare and reuse it.
void PrintTo(const BinaryDiffRange& range, std::ostream* out)
{
    *out << "{" << range.m_nStart << ", " << range.m_nEnd << ", " << range.m_nClass << "}";
}

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

class BinaryCompareTest : public ::testing::Test
{
protected:
    // m_context is declared before both sides, so it already exists when their constructors get
    // its address. The sides are then registered with it.
    BinaryCompareTest() : m_left(&m_context), m_right(&m_context) { m_context.SetSides(&m_left, &m_right); }

    // Both files keep the same names, so each call overwrites the pair and reopens the two sides
    // on the new bytes.
    void Load(const std::string& left, const std::string& right)
    {
        WriteFile(m_dir / "left", left);
        WriteFile(m_dir / "right", right);
        ASSERT_TRUE(m_left.Open(m_dir / "left"));
        ASSERT_TRUE(m_right.Open(m_dir / "right"));
    }
    // The callback appends each range and returns true to keep the scan going; knownEqual lets the
    // walk start past a prefix already known to be equal.
    BinaryDiffRangeList Scan(HexOffset knownEqual = 0)
    {
        BinaryDiffRangeList ranges;
        EXPECT_TRUE(m_context.ScanRanges([&](const BinaryDiffRange& r) { return ranges.push_back(r), true; }, nullptr,
                                         knownEqual));
        return ranges;
    }
    BinaryDiffRangeList Build()
    {
        BinaryDiffRangeList ranges;
        m_context.BuildRanges(ranges, -1, -1);
        return ranges;
    }

    TempDir m_dir;
    CBinaryCompareContext m_context;
    CBinaryCompareObject m_left;
    CBinaryCompareObject m_right;
};

TEST_F(BinaryCompareTest, RangesAndStatusOfSmallPairs)
{
    struct Case
    {
        const char* name;
        std::string left;
        std::string right;
        int status;
        BinaryDiffRangeList ranges;
    };
    // Comparison is by position, with no alignment: in "inserted at start" each of the four shared
    // offsets differs (A/x, B/A, A/B, B/A), giving [0, 4) then the extra right byte [4, 5). A
    // differing run that meets the tail stays a separate range from it.
    const Case cases[] = {
        {"two empty files", "", "", STATUS_IDENTICAL, {}},
        {"equal", "ABCD", "ABCD", STATUS_IDENTICAL, {}},
        {"right longer", "AB", "ABC", STATUS_DIFFERENT, {{2, 3, BYTE_RIGHT_ONLY}}},
        {"scattered", "ABCD", "AXCY", STATUS_DIFFERENT, {{1, 2, BYTE_DIFFERENT}, {3, 4, BYTE_DIFFERENT}}},
        {"left longer", "ABC", "A", STATUS_DIFFERENT, {{1, 3, BYTE_LEFT_ONLY}}},
        {"left empty", "", "xyz", STATUS_DIFFERENT, {{0, 3, BYTE_RIGHT_ONLY}}},
        {"inserted at start", "ABAB", "xABAB", STATUS_DIFFERENT, {{0, 4, BYTE_DIFFERENT}, {4, 5, BYTE_RIGHT_ONLY}}},
        {"difference running into the tail", "AAXX", "AAYYZZ", STATUS_DIFFERENT,
         {{2, 4, BYTE_DIFFERENT}, {4, 6, BYTE_RIGHT_ONLY}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(c.left, c.right);
        m_context.Compare(nullptr);
        EXPECT_EQ(static_cast<int>(m_context.GetStatus()), c.status);
        EXPECT_EQ(Build(), c.ranges);
        EXPECT_EQ(Scan(), c.ranges);
    }
}

// The chunked walk must give what the per-position walk gives, on runs that cross chunk borders
// and 8-byte words at every alignment, and from the equal prefix the comparison found.
TEST_F(BinaryCompareTest, TheChunkedWalkFindsThePerPositionRanges)
{
    // The fixed seed keeps the data reproducible, and values 0 to 3 leave many equal stretches.
    // The size crosses one chunk border and ends 4099 bytes into the next chunk, which is not a
    // whole number of 8-byte words.
    std::mt19937 random(11);
    const std::size_t size = static_cast<std::size_t>(CBinaryCompare::kChunk) + 4099;
    std::string left(size, '\0');
    for (auto& c : left)
        c = static_cast<char>(random() % 4);
    // Density 1 flips every byte, 50 about one byte in fifty, and 5000 leaves long equal
    // stretches.
    for (const int density : {1, 50, 5000})
    {
        SCOPED_TRACE(density);
        std::string right = left;
        for (std::size_t i = 0; i < size; ++i)
            if (random() % static_cast<unsigned>(density) == 0)
                right[i] = static_cast<char>(right[i] ^ 0x10);
        // Flips the last byte of the first chunk and the first byte of the second, so one
        // differing run always spans the border.
        right[static_cast<std::size_t>(CBinaryCompare::kChunk) - 1] ^= 1;
        right[static_cast<std::size_t>(CBinaryCompare::kChunk)] ^= 1;
        right += "tail";
        Load(left, right);
        const BinaryDiffRangeList expected = Build();
        EXPECT_EQ(Scan(), expected);
        // A second scan starts from the prefix Compare found equal and must still give the same
        // list.
        m_context.Compare(nullptr);
        EXPECT_EQ(Scan(m_context.KnownEqualPrefix()), expected);
    }
}

TEST_F(BinaryCompareTest, TheComparisonSeesEditsAndNotTheFiles)
{
    Load("ABCD", "ABXD");
    m_context.Compare(nullptr);
    EXPECT_EQ(m_context.GetStatus(), static_cast<std::uint32_t>(STATUS_DIFFERENT));
    // "ABCD" against "ABXD" first differs at offset 2, so the known equal prefix is 2.
    EXPECT_EQ(m_context.KnownEqualPrefix(), 2);
    m_right.Edit(EDIT_REPLACE, 2, 1, reinterpret_cast<const std::uint8_t*>("C"), 0, nullptr);
    EXPECT_EQ(m_context.KnownEqualPrefix(), 0) << "an edit forgets what the last run found";
    m_context.Compare(nullptr);
    EXPECT_EQ(m_context.GetStatus(), static_cast<std::uint32_t>(STATUS_IDENTICAL));
    EXPECT_EQ(m_context.CompareWhole(nullptr), STATUS_IDENTICAL);
    EXPECT_EQ(m_context.CompareByte(2), BYTE_SAME);
    EXPECT_EQ(m_context.CompareByte(4), BYTE_RIGHT_ONLY);
}

// The right side is closed rather than empty, and that alone makes the pair different.
TEST_F(BinaryCompareTest, AMissingSideDiffersEvenFromAnEmptyFile)
{
    WriteFile(m_dir / "empty", "");
    ASSERT_TRUE(m_left.Open(m_dir / "empty"));
    m_right.Close();
    m_context.Compare(nullptr);
    EXPECT_EQ(m_context.GetStatus(), static_cast<std::uint32_t>(STATUS_DIFFERENT));
}

class TestWorker : public CBinaryCompareThread
{
public:
    explicit TestWorker(CBinaryCompareContext& context) : m_context(context) {}
    // Ends the thread while this override of GetCompareContext is still in place, before the
    // object is torn down to its base.
    ~TestWorker() override { EndThread(); }

protected:
    CBinaryCompareContext* GetCompareContext() override { return &m_context; }

private:
    CBinaryCompareContext& m_context;
};

// Edits made while the worker reads never give a torn answer: the run after the last edit is right.
TEST_F(BinaryCompareTest, EditsDuringTheWorkerNeverLeaveAWrongStatus)
{
    // Eight MiB of equal bytes keep each run long enough to be stopped partway through.
    const std::string content(8 * 1024 * 1024, 'q');
    Load(content, content);
    CMessageQueue& queue = CMessageQueue::Process();
    // Drains messages left on the process queue so that only this worker's messages are seen.
    queue.TakeAll();
    TestWorker worker(m_context);
    constexpr WindowId kWindow = 77;
    // Each round starts the worker, waits a longer time (0, 200, 400 µs and so on), stops it and
    // then toggles byte 5,000,000, so stops land at different points of the walk. Round 19 is odd,
    // so the last edit writes 'q'.
    for (int round = 0; round < 20; ++round)
    {
        const char byte = round % 2 == 0 ? 'x' : 'q';
        ASSERT_TRUE(worker.Start(kWindow));
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        worker.StopAndWait();
        m_right.Edit(EDIT_REPLACE, 5000000, 1, reinterpret_cast<const std::uint8_t*>(&byte), 0, nullptr);
    }
    ASSERT_TRUE(worker.Start(kWindow));
    CPostedMessage message;
    bool done = false;
    // Polls at most 200 times with a 100 ms timeout. A message only ends the wait once the worker
    // reports it is no longer comparing.
    for (int waited = 0; waited < 200 && !done;)
    {
        if (!queue.WaitAndTake(message, std::chrono::milliseconds(100)))
        {
            ++waited;
            continue;
        }
        done = !worker.IsComparing();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(message.m_nMessage, WM_BINARY_COMPARE_DONE);
    EXPECT_EQ(message.m_window, kWindow);
    // The last edit put 'q' back: the files are equal again.
    EXPECT_EQ(m_context.GetStatus(), static_cast<std::uint32_t>(STATUS_IDENTICAL));
}

} // namespace
