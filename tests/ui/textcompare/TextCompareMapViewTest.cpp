/*
 * Tests the overview map of a text comparison. A colour table picks each row's colour from its
 * line marks, and the map view scales its rows to its height, capped at the line height. The view
 * paints a left and a right bar and outlines the current difference in red. A click on a bar asks
 * the source to scroll to that row on that side. FakeMapSource supplies fixed colours and a
 * current block, and records the scroll request so the tests can check it.
 */
#include "ui/textcompare/TextCompareMapView.h"

#include "textcompare/GhostTextEditContext.h"
#include "ui/textcompare/TextCompareColors.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Rows with given colours on both sides; remembers where a click sent the views.
class FakeMapSource : public ITextCompareMapSource
{
public:
    // The row count comes from the left colours alone, so both vectors must be the same length or
    // GetMapRowColor indexes past the right one.
    int GetMapRowCount() const override { return static_cast<int>(m_colors[0].size()); }
    int GetMapRowColor(int side, int row) const override { return m_colors[side][static_cast<std::size_t>(row)]; }
    // A first row of -1 means there is no current block, and the method then returns false.
    bool GetCurrentBlock(int& first, int& last) const override
    {
        first = m_current[0];
        last = m_current[1];
        return first >= 0;
    }
    // Reports no visible rows and a caret on row 0.
    void GetVisibleRows(int& top, int& count) const override
    {
        top = 0;
        count = 0;
    }
    int GetCaretRow() const override { return 0; }
    EResult GetMapResult() const override { return m_result; }
    // A row is never drawn taller than these 15 pixels, however few rows there are.
    int GetLineHeight() const override { return 15; }
    // Only records the request, so a test can check which row and side a click chose.
    void ScrollToRow(int row, int side) override
    {
        m_scrolledRow = row;
        m_scrolledSide = side;
    }

    std::vector<int> m_colors[2];
    int m_current[2] = {-1, -1};
    EResult m_result = kDifferent;
    int m_scrolledRow = -1;
    int m_scrolledSide = -1;
};

// Changed beats trivial, and ghost beats trivial. Turning off trivial highlighting also blanks a
// trivial ghost, and a bookmark alone gets no colour.
TEST(TextCompareColors, RowsTakeTheColourOfTheirStrongestMark)
{
    struct Case
    {
        const char* name;
        std::uint32_t marks;
        bool highlightTrivial;
        int index;
    };
    const Case cases[] = {
        {"plain", 0, true, 0},
        {"changed", LF_CHANGED, true, CTextCompareColors::kChanged},
        {"changed wins over trivial", LF_CHANGED | LF_TRIVIAL, true, CTextCompareColors::kChanged},
        {"trivial", LF_TRIVIAL, true, CTextCompareColors::kTrivial},
        {"trivial not highlighted", LF_TRIVIAL, false, 0},
        {"ghost of a trivial block", LF_TRIVIAL | LF_GHOST, true, CTextCompareColors::kGhost},
        {"ghost of a trivial block, not highlighted", LF_TRIVIAL | LF_GHOST, false, 0},
        {"ghost", LF_GHOST, true, CTextCompareColors::kGhost},
        {"one-sided", LF_ONESIDED, true, CTextCompareColors::kOneSided},
        {"bookmark alone", LF_BOOKMARK, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTextCompareColors::RowColorIndex(c.marks, c.highlightTrivial), c.index) << c.name;
}

TEST(TextCompareMapView, AShortComparisonIsNotStretchedPastTheLineHeight)
{
    FakeMapSource source;
    source.m_colors[0].assign(10, 0);
    source.m_colors[1].assign(10, 0);
    CTextCompareColors colors;
    CTextCompareMapView map(source, colors);
    // 408 pixels less a 4-pixel margin at the top and bottom leaves 400. Ten rows would get 40
    // each, but the scale is capped at 15, so y = 4 + 45 + 2 falls in row 3.
    map.resize(40, 408);
    EXPECT_DOUBLE_EQ(map.Scale(), 15.0) << "10 rows in 400 pixels use the line height, not 40 pixels";
    EXPECT_EQ(map.RowAt(4 + 15 * 3 + 2), 3);
    EXPECT_EQ(map.RowAt(400), 9) << "below the last row clamps to it";

    source.m_colors[0].assign(1000, 0);
    source.m_colors[1].assign(1000, 0);
    // The view must be told the rows changed. With 1000 rows the scale becomes 400 / 1000 = 0.4,
    // so y = 4 + 200 maps to row 200 / 0.4 = 500.
    map.InvalidateRows();
    EXPECT_DOUBLE_EQ(map.Scale(), 0.4);
    EXPECT_EQ(map.RowAt(4 + 200), 500);
}

TEST(TextCompareMapView, BarsShowRowColoursAndTheCurrentDifferenceAndClicksScroll)
{
    FakeMapSource source;
    source.m_colors[0] = {0, 0, CTextCompareColors::kChanged, CTextCompareColors::kGhost, 0, 0, 0, 0};
    source.m_colors[1] = {0, 0, CTextCompareColors::kChanged, CTextCompareColors::kOneSided, 0, 0, 0, 0};
    source.m_current[0] = 2;
    source.m_current[1] = 3;
    CTextCompareColors colors;
    CTextCompareMapView map(source, colors);
    // 128 - 8 = 120 pixels hold exactly 8 rows at the capped height of 15.
    map.resize(40, 128); // 8 rows of 15 pixels
    QImage picture(map.size(), QImage::Format_RGB32);
    map.render(&picture);
    const QRect left = map.BarRect(0), right = map.BarRect(1);
    // Samples the vertical middle of a row: top margin 4, plus row × 15, plus 7.
    const auto at = [&](const QRect& bar, int row) { return picture.pixelColor(bar.center().x(), 4 + row * 15 + 7); };
    EXPECT_EQ(at(left, 2), colors.Color(CTextCompareColors::kChanged));
    EXPECT_EQ(at(left, 3), colors.Color(CTextCompareColors::kGhost));
    EXPECT_EQ(at(right, 3), colors.Color(CTextCompareColors::kOneSided));
    // A row whose colour index is 0 is painted in the window colour.
    EXPECT_EQ(at(right, 6), colors.Color(CTextCompareColors::kWindow));
    // The current difference is outlined in red just outside the bar.
    EXPECT_EQ(picture.pixelColor(left.left() - 2, 4 + 2 * 15 + 5), QColor(255, 0, 0));
    // Differences frame the bars in red.
    EXPECT_EQ(picture.pixelColor(left.left(), 4 + 6 * 15), QColor(255, 0, 0));

    // y = 4 + 75 + 3 lies in row 5, and the x position is on the right bar, so the source is asked
    // to scroll row 5 on side 1.
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, QPoint(right.center().x(), 4 + 5 * 15 + 3));
    EXPECT_EQ(source.m_scrolledRow, 5);
    EXPECT_EQ(source.m_scrolledSide, 1);
}

} // namespace
