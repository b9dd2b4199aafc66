/*
 * Checks the pane buffer that lays one row of each compared side end to end in a buffer of its
 * own, with zero bytes where a side has no data there. Show takes the sides, a row start that may
 * be negative, a width and a force flag, and returns whether it refilled; RealBegin and RealEnd
 * then give the real part of each side's slot. The fixture opens a 20-byte left file and an
 * 18-byte right one; m_empty is never opened and stands for a missing side.
 */
#include "binarycompare/HexDetailBuffer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HexDetailBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFile(m_dir / "left", "0123456789ABCDEFGHIJ");
        testsupport::WriteFile(m_dir / "right", "0123456789abcdefGH");
        ASSERT_TRUE(m_left.Open(m_dir / "left"));
        ASSERT_TRUE(m_right.Open(m_dir / "right"));
    }
    // The '?' fill would show up in a comparison if ReadBytes delivered fewer bytes than GetSize
    // reports.
    std::string Content() const
    {
        const CHexEditContext& buffer = m_detail.GetBuffer();
        std::string bytes(static_cast<std::size_t>(buffer.GetSize()), '?');
        buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), buffer.GetSize(), 0);
        return bytes;
    }

    testsupport::TempDir m_dir;
    CHexEditContext m_left;
    CHexEditContext m_right;
    CHexEditContext m_empty;
    CHexDetailBuffer m_detail;
};

TEST_F(HexDetailBufferTest, HoldsTheRowOfEachSideWithZerosWhereASideHasNone)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* name;
        HexOffset rowStart;
        std::vector<const CHexEditContext*> sides;
        std::string content;
        std::vector<std::pair<int, int>> real;
    };
    // Rows are 8 wide, so each side gets an 8-byte slot. At row 16 the left file has 4 bytes
    // (GHIJ) and the right 2 (GH), so the real ends are 4 and 2. A start of -3 puts 3 zero bytes
    // before offset 0, giving real bytes 3 to 8.
    const Case cases[] = {
        {"first row", 0, {&m_left, &m_right}, "0123456701234567", {{0, 8}, {0, 8}}},
        {"both end early", 16, {&m_left, &m_right}, "GHIJ\0\0\0\0GH\0\0\0\0\0\0"s, {{0, 4}, {0, 2}}},
        {"shifted first row", -3, {&m_left, &m_right}, "\0\0\0" "01234\0\0\0" "01234"s, {{3, 8}, {3, 8}}},
        {"right past its end", 16, {&m_right, &m_left}, "GH\0\0\0\0\0\0GHIJ\0\0\0\0"s, {{0, 2}, {0, 4}}},
        {"a missing side", 8, {&m_left, &m_empty}, "89ABCDEF\0\0\0\0\0\0\0\0"s, {{0, 8}, {0, 0}}},
        {"the editor's one row", 8, {&m_left}, "89ABCDEF", {{0, 8}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(m_detail.Show(c.sides, c.rowStart, 8, false));
        EXPECT_EQ(Content(), c.content);
        ASSERT_EQ(m_detail.Rows(), static_cast<int>(c.real.size()));
        for (int row = 0; row < m_detail.Rows(); ++row)
        {
            EXPECT_EQ(m_detail.RealBegin(row), c.real[static_cast<std::size_t>(row)].first) << row;
            EXPECT_EQ(m_detail.RealEnd(row), c.real[static_cast<std::size_t>(row)].second) << row;
        }
    }
    m_detail.Clear();
    EXPECT_FALSE(m_detail.HasRow());
    EXPECT_EQ(m_detail.GetBuffer().GetSize(), 0);
}

// The pane follows the caret and the edits, but does not refill while nothing it shows changed;
// however often it refills, its own buffer holds no more than the rows shown.
TEST_F(HexDetailBufferTest, RefillsOnlyForAnotherRowOrChangedContent)
{
    const std::vector<const CHexEditContext*> sides{&m_left, &m_right};
    EXPECT_TRUE(m_detail.Show(sides, 0, 8, false));
    // The same sides, row and width with unchanged lengths need no refill, so Show returns false.
    EXPECT_FALSE(m_detail.Show(sides, 0, 8, false));
    EXPECT_TRUE(m_detail.Show(sides, 8, 8, false));
    EXPECT_TRUE(m_detail.Show(sides, 8, 4, false)) << "another row size";
    m_right.Edit(EDIT_REPLACE, 8, 1, reinterpret_cast<const std::uint8_t*>("x"), 0, nullptr);
    EXPECT_FALSE(m_detail.Show(sides, 8, 4, false)) << "same lengths: only a forced refresh sees the byte";
    EXPECT_TRUE(m_detail.Show(sides, 8, 4, true));
    EXPECT_EQ(Content(), "89AB" "x9ab");
    // The left file becomes "ABCDEFGHIJ", and its row at 8 holds only "IJ", so its real end is 2.
    m_left.Edit(EDIT_DELETE, 0, 10, nullptr, 0, nullptr);
    EXPECT_TRUE(m_detail.Show(sides, 8, 4, false)) << "a side's length changed";
    EXPECT_EQ(m_detail.RealEnd(0), 2);

    // Five rows are cycled 2000 times; the log check shows that refills leave no growing trail of
    // edit records in the pane's buffer.
    for (HexOffset row = 0; row < 2000; ++row)
        m_detail.Show(sides, (row % 5) * 4, 4, false);
    EXPECT_LE(m_detail.GetBuffer().GetEditLog().size(), 2u);
}

TEST_F(HexDetailBufferTest, TheReadBufferGrowsToTheNextMultipleOfSixteenAndNeverShrinks)
{
    const std::vector<const CHexEditContext*> sides{&m_left};
    // 20 rounds up to 32 and 33 to 48.
    m_detail.Show(sides, 0, 20, false);
    EXPECT_EQ(m_detail.ReadCapacity(), 32u);
    m_detail.Show(sides, 0, 8, false);
    EXPECT_EQ(m_detail.ReadCapacity(), 32u);
    m_detail.Show(sides, 0, 32, false);
    EXPECT_EQ(m_detail.ReadCapacity(), 32u) << "a row that fits takes no new buffer";
    m_detail.Show(sides, 0, 33, false);
    EXPECT_EQ(m_detail.ReadCapacity(), 48u);
}

} // namespace
