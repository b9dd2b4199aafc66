/*
 * Draws a narrow strip for each side of the comparison that shows the colour of every row, scaled
 * to the strip's height, with a frame around the rows the panes show now. The colours come in runs
 * of rows that share a colour; a document update marks them stale, and the next paint rebuilds
 * them before drawing. Clicking or dragging on a strip scrolls that side's pane to the row under
 * the pointer, and a double click also selects that row alone. The panes must be set with SetPanes
 * before clicks can scroll, and the left pane's tree supplies the row height and the visible
 * range.
 */
#include "ui/foldercompare/FolderCompareMapView.h"

#include "comparedoc/CompareDoc.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareColors.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderCompareDoc.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

QColor MapTone(const QColor& rowColour)
{
    // The row colours are pale so that text stays readable on them; a band a few pixels wide
    // needs the same hue stronger to be seen at all against the strip.
    int hue = 0;
    int saturation = 0;
    int value = 0;
    rowColour.getHsv(&hue, &saturation, &value);
    // Nearly grey colours have no hue to strengthen, so they are darkened instead.
    if (saturation < 8)
        return rowColour.darker(125);
    // Saturation is raised to at least 120 and value capped at 230. Example: HSV (120, 40, 250)
    // becomes (120, 120, 230). Going through rgb() returns the colour opaque.
    return QColor(QColor::fromHsv(hue, std::max(saturation, 120), std::min(value, 230)).rgb());
}

CFolderCompareMapView::CFolderCompareMapView(CFolderCompareDoc& document, const CFolderCompareColors& colors,
                                             QWidget* parent)
    : QWidget(parent), m_doc(document), m_colors(colors)
{
    setObjectName("mapBar");
    setMinimumWidth(24);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setToolTip(FolderColourLegend(colors));
    // Registering with the document makes it call OnUpdate whenever the comparison changes.
    document.AddView(this);
}

void CFolderCompareMapView::SetPanes(CFolderCompareViewEx* left, CFolderCompareViewEx* right)
{
    m_pPanes[0] = left;
    m_pPanes[1] = right;
    update();
}

void CFolderCompareMapView::OnUpdate(CView*, long, void*)
{
    // Rebuilding is left to the next paint, so many updates in a row cost one rebuild.
    m_bRunsValid = false;
    update();
}

// Encodes each side's row colours as runs: a new run starts only where the colour changes.
// Example: colours A, A, B, B, B, A give runs (0, A), (2, B), (5, A); a run ends where the next
// one begins, the last at the row count.
void CFolderCompareMapView::UpdateRuns()
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    for (int side = 0; side < 2; ++side)
    {
        std::vector<RUN>& runs = m_runs[side];
        runs.clear();
        for (int row = 0; row < rows.GetRowCount(); ++row)
        {
            CFolderCompareItem& item = *rows.GetRowItem(row);
            // Rows in error get the error marker on both sides in place of their side's colour.
            const int colour = item.IsError() ? kErrorColour : FolderRowColourIndex(item, side);
            if (runs.empty() || runs.back().m_nColour != colour)
                runs.push_back({row, colour});
        }
    }
    m_bRunsValid = true;
}

QRect CFolderCompareMapView::StripRect(int side) const
{
    const QRect inner = rect().adjusted(kOuterMargin, kOuterMargin, -kOuterMargin, -kOuterMargin);
    // The strips split the space inside the outer margin, less the inner gap, in two, each at
    // least 2 pixels wide.
    const int width = std::max(2, (inner.width() - kInnerMargin) / 2);
    const int left = side == 0 ? inner.left() : inner.left() + width + kInnerMargin;
    return QRect(left, inner.top(), width, inner.height());
}

// Pixels per row: rows fill the strip's inner height but never get taller than a tree row.
// Example: a strip 402 high with 100 rows gives 4.0; with 10 rows it gives 40, capped to a row
// height of 18. Zero rows give 0, which callers treat as nothing to draw or hit.
double CFolderCompareMapView::BandHeight() const
{
    const int rows = m_doc.GetRows().GetRowCount();
    if (rows == 0)
        return 0;
    // Without a left pane, 18 pixels stands in for the row height.
    const int rowHeight = m_pPanes[0] != nullptr ? std::max(1, m_pPanes[0]->GetTree()->sizeHintForRow(0)) : 18;
    return std::min(static_cast<double>(StripRect(0).height() - 2) / rows, static_cast<double>(rowHeight));
}

int CFolderCompareMapView::RowAt(int y) const
{
    const double band = BandHeight();
    const int rows = m_doc.GetRows().GetRowCount();
    if (band <= 0)
        return -1;
    // Inverts the band layout, measured from one pixel inside the strip top. Example: with a band
    // of 4.0, y 10 below the top maps to floor(9 / 4) = row 2; points above the first or below the
    // last row give -1.
    const int row = static_cast<int>(std::floor((y - StripRect(0).top() - 1) / band));
    return row >= 0 && row < rows ? row : -1;
}

void CFolderCompareMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const CFolderCompareRows& rows = m_doc.GetRows();
    const int count = rows.GetRowCount();
    const double band = BandHeight();
    const QColor base = palette().color(QPalette::Base);
    if (!m_bRunsValid)
        UpdateRuns();
    for (int side = 0; side < 2; ++side)
    {
        const QRect strip = StripRect(side);
        painter.fillRect(strip, base);
        const int top = strip.top() + 1;
        const std::vector<RUN>& runs = m_runs[side];
        for (std::size_t run = 0; run < runs.size(); ++run)
        {
            // Runs with a negative colour are left blank, except error runs.
            if (runs[run].m_nColour < 0 && runs[run].m_nColour != kErrorColour)
                continue;
            const int end = run + 1 < runs.size() ? runs[run + 1].m_nFirstRow : count;
            const int y0 = top + static_cast<int>(std::floor(runs[run].m_nFirstRow * band));
            // Floor at the start and ceil at the end keep neighbouring runs from leaving gaps, and
            // each run is drawn at least one pixel high.
            const int y1 = top + static_cast<int>(std::ceil(end * band));
            const QColor colour = runs[run].m_nColour == kErrorColour
                                      ? FolderColor(CFolderCompareColors::kErrorText)
                                      : FolderPaletteColor(m_colors, runs[run].m_nColour);
            painter.fillRect(QRect(strip.left() + 1, y0, strip.width() - 2, std::max(1, y1 - y0)), MapTone(colour));
        }
        // The strip border turns red while the comparison result is different.
        const bool different = m_doc.GetContext() != nullptr && m_doc.GetResult().GetStatus() == RESULT_DIFFERENT;
        painter.setPen(different ? QColor(Qt::red) : palette().color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(strip.adjusted(0, 0, -1, -1));
    }

    // The rows the panes show now.
    if (m_pPanes[0] != nullptr && count > 0 && band > 0)
    {
        const QTreeView* tree = m_pPanes[0]->GetTree();
        const QModelIndex first = tree->indexAt(QPoint(1, 1));
        // If the bottom of the viewport is past the last row, the frame runs to the last row.
        QModelIndex last = tree->indexAt(QPoint(1, tree->viewport()->height() - 2));
        const int firstRow = first.isValid() ? first.row() : 0;
        const int lastRow = last.isValid() ? last.row() : count - 1;
        const int top = StripRect(0).top() + 1;
        const int y0 = top + static_cast<int>(std::floor(firstRow * band));
        const int y1 = top + static_cast<int>(std::ceil((lastRow + 1) * band));
        // The frame spans both strips and reaches 3 pixels beyond them on each side.
        const QRect frame(StripRect(0).left() - 3, y0 - 1, StripRect(1).right() - StripRect(0).left() + 6,
                          std::max(3, y1 - y0 + 1));
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.drawRect(frame);
    }
}

void CFolderCompareMapView::ScrollTo(int y, int side, bool select)
{
    const int row = RowAt(y);
    CFolderCompareViewEx* pane = m_pPanes[side];
    if (row < 0 || pane == nullptr)
        return;
    QTreeView* tree = pane->GetTree();
    // Centres the row in the pane rather than only bringing it into view.
    tree->scrollTo(tree->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    if (select)
        pane->SelectOnly(row);
    update();
}

void CFolderCompareMapView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Points left of the right strip, the gap included, count as the left side; the side is kept
    // for the drag that follows.
    m_nDragSide = pos.x() >= StripRect(1).left() ? 1 : 0;
    if (m_pPanes[m_nDragSide] != nullptr)
        m_pPanes[m_nDragSide]->GetTree()->setFocus();
    ScrollTo(pos.y(), m_nDragSide, false);
}

void CFolderCompareMapView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging stays on the side the press chose, even if the pointer crosses over.
    if ((event->buttons() & Qt::LeftButton) != 0 && m_nDragSide >= 0)
        ScrollTo(event->position().toPoint().y(), m_nDragSide, false);
}

void CFolderCompareMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int side = pos.x() >= StripRect(1).left() ? 1 : 0;
    ScrollTo(pos.y(), side, true);
}
