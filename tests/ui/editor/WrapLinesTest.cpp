#include "ui/editor/SyntaxEditView.h"

#include "editing/SyntaxEditContext.h"
#include "ui/editor/TextColumns.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using texteditor::WrapStarts;

struct WrapCase
{
    const char* name;
    std::string text;
    int width;
    std::vector<int> starts;
};

TEST(WrapStarts, RowsBreakAfterTheLastBlankThatFitsOrInsideAWordWithoutOne)
{
    // Widths count cells with tab stops of 4. In "aa bb cc dd" at width 8, the blank at 8 falls
    // outside the row, so the next row starts at 6. "bcdefgh" has no blank and is cut after 5
    // cells, at 7. In "ab\tcd" the tab fills cells 2 and 3, so the row ends after it, at byte 3.
    const WrapCase cases[] = {
        {"fits", "abc def", 7, {0}},
        {"empty", "", 5, {0}},
        {"after the blank", "abc def", 5, {0, 4}},
        {"last blank of the row", "aa bb cc dd", 8, {0, 6}},
        {"no blank: at the width", "abcdefghij", 4, {0, 4, 8}},
        {"word longer than a row after a blank", "a bcdefgh", 5, {0, 2, 7}},
        {"tab stops count from the line's start", "ab\tcd", 4, {0, 3}},
        {"a character is never cut", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, {0, 4}},
        {"width below one takes a character a row", "abc", 0, {0, 1, 2}},
    };
    // The vector is reused, so each case also checks that WrapStarts replaces what the earlier
    // case left there.
    std::vector<int> starts;
    for (const WrapCase& c : cases)
    {
        WrapStarts(c.text, c.width, 4, starts);
        EXPECT_EQ(starts, c.starts) << c.name;
    }
}

// A view 40 cells wide (plus its margin) over a buffer whose first line takes three display lines.
class WrapLinesViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_buffer.InitNew(3);
        int line = 0, column = 0;
        // The blank at byte 39 takes the 40th cell, so the first break is at 40, where "theta"
        // starts.
        m_text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho";
        m_buffer.InsertText(nullptr, 0, 0, m_text + "\nshort\nlast\n", line, column, UNDO_UNKNOWN, false);
        m_view.SetBuffer(&m_buffer);
        // Margin: two digits ("4" plus one) and a 4-pixel gap; the text gap on the right is 4 more.
        m_view.resize(2 * m_view.GetCharWidth() + 8 + 40 * m_view.GetCharWidth(), 12 * m_view.GetLineHeight());
        m_view.show();
        m_view.setFocus();
        m_view.SetWordWrap(true);
        QApplication::processEvents();
        m_view.RowStarts(0, m_starts);
    }

    int Margin() const { return 2 * m_view.GetCharWidth() + 4; }

    CSyntaxEditContext m_buffer;
    CSyntaxEditView m_view;
    std::string m_text;
    std::vector<int> m_starts;
};

TEST_F(WrapLinesViewTest, ALongLineTakesSeveralDisplayLinesAndTheRowsBelowMoveDown)
{
    ASSERT_EQ(m_starts.size(), 3u) << "87 characters in 40 cells";
    EXPECT_EQ(m_text.substr(static_cast<std::size_t>(m_starts[1]), 5), "theta") << "broken after a blank";
    EXPECT_EQ(m_view.DisplayLineOfRow(1), 3);
    EXPECT_EQ(m_view.DisplayLineCount(), m_buffer.GetLineCount() + 2);
    EXPECT_EQ(m_view.RowTopY(2), 4 * m_view.GetLineHeight());
    EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";

    // Turned off, the rows are one display line each again.
    m_view.SetWordWrap(false);
    EXPECT_EQ(m_view.DisplayLineOfRow(1), 1);
    EXPECT_EQ(m_view.DisplayLineCount(), m_buffer.GetLineCount());
    EXPECT_GT(m_view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(WrapLinesViewTest, UpAndDownStepThroughDisplayLinesKeepingTheCell)
{
    m_view.SetCursorPos({6, 0}); // on "beta"
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{m_starts[1] + 6, 0})) << "the same row, its second display line";
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{m_starts[2] + 6, 0}));
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{5, 1})) << "then the next row, at its end when shorter";
    QTest::keyClick(&m_view, Qt::Key_Up);
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{m_starts[2] + 6, 0}));
    // Shift extends the selection over the display lines.
    QTest::keyClick(&m_view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(m_view.GetSelectedText(), m_text.substr(static_cast<std::size_t>(m_starts[1] + 6),
                                                      static_cast<std::size_t>(m_starts[2] - m_starts[1])));
}

TEST_F(WrapLinesViewTest, AClickHitsTheCharacterDrawnThereOnAWrappedLine)
{
    const int cw = m_view.GetCharWidth(), lh = m_view.GetLineHeight();
    // Second display line, third cell: "e" of "theta".
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(Margin() + 2 * cw + 1, lh + 2));
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{m_starts[1] + 2, 0}));
    // Far right of the first display line: its last character, not the next line's start.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(m_view.viewport()->width() - 2, 2));
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{m_starts[1] - 1, 0}));
    // The row below the wrapped one.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(Margin() + 1, 3 * lh + 2));
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{0, 1}));
}

TEST_F(WrapLinesViewTest, TheContinuationIsDrawnBelowAndANarrowerViewWrapsMore)
{
    const QImage image = m_view.viewport()->grab().toImage();
    // The bottom-right pixel is below the last row and to the right of the text, so it shows the
    // plain background.
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    const auto inked = [&](int line)
    {
        for (int y = line * m_view.GetLineHeight(); y < (line + 1) * m_view.GetLineHeight(); ++y)
            for (int x = Margin(); x < image.width(); ++x)
                if (image.pixelColor(x, y) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(1)) << "the second display line of row 0";
    EXPECT_TRUE(inked(2)) << "the third";
    EXPECT_TRUE(inked(3)) << "row 1";
    EXPECT_FALSE(inked(6)) << "below the last row";

    m_view.resize(m_view.width() / 2, m_view.height());
    QApplication::processEvents();
    // At half the width row 0 breaks more often, so row 1 starts lower.
    EXPECT_GT(m_view.DisplayLineOfRow(1), 3);
    EXPECT_EQ(m_view.verticalScrollBar()->maximum(), std::max(0, m_view.DisplayLineCount() - m_view.GetScreenLines()));
}
} // namespace
