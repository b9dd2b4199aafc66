/*
 * Draws the whole comparison as two vertical bars, one per side, coloured band by band from the
 * source's row colour indices. A click or drag on the map scrolls the views. Rows are grouped into
 * runs of equal colour pairs; InvalidateRows marks the runs stale, and the next paint rebuilds
 * them. The current block, a frame coloured by the result, the visible-rows box and the caret line
 * are drawn over the bands, all placed with one rows-to-pixels scale.
 */
#include "ui/textcompare/TextCompareMapView.h"

#include "ui/textcompare/TextCompareColors.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
// The bars keep this much room to the widget's edges.
constexpr int kMarginX = 6;
constexpr int kMarginY = 4;
} // namespace

CTextCompareMapView::CTextCompareMapView(ITextCompareMapSource& source, const CTextCompareColors& colors,
                                         QWidget* parent)
    : QWidget(parent), m_source(source), m_colors(colors)
{
    setObjectName(QStringLiteral("MapBar"));
    setMinimumWidth(24);
}

void CTextCompareMapView::InvalidateRows()
{
    m_bRunsValid = false;
    update();
}

QRect CTextCompareMapView::BarRect(int side) const
{
    const QRect area = rect().adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
    // For example, a 40-pixel widget has a 28-pixel inner area, so width is 17 and barWidth is
    // min(17, 14), which is 14. The bars then cover pixels 6 to 19 and 20 to 33, side by side.
    const int width = std::max(1, (this->width() - kMarginX) / 2);
    const int barWidth = std::min(width, std::max(1, area.width() / 2));
    return side == 0 ? QRect(area.left(), area.top(), barWidth, area.height())
                     : QRect(area.right() - barWidth + 1, area.top(), barWidth, area.height());
}

double CTextCompareMapView::Scale() const
{
    const int rows = m_source.GetMapRowCount();
    // An empty comparison gives a scale of 0, and RowAt then returns 0.
    if (rows <= 0)
        return 0;
    // A short comparison is not stretched: a row is never taller than a row of the views.
    return std::min(static_cast<double>(BarRect(0).height()) / rows, static_cast<double>(m_source.GetLineHeight()));
}

int CTextCompareMapView::RowAt(int y) const
{
    const double scale = Scale();
    const int rows = m_source.GetMapRowCount();
    if (scale <= 0 || rows == 0)
        return 0;
    // The top margin comes off before dividing. For example, y 44 at scale 0.4 is row 100, then
    // clamped into the row range.
    return std::clamp(static_cast<int>((y - kMarginY) / scale), 0, rows - 1);
}

void CTextCompareMapView::CollectRuns()
{
    m_runs.clear();
    const int rows = m_source.GetMapRowCount();
    for (int row = 0; row < rows; ++row)
    {
        const int left = m_source.GetMapRowColor(0, row);
        const int right = m_source.GetMapRowColor(1, row);
        // A row with the same pair of indices as the row before extends the last run, so a long
        // uniform stretch is filled as one rectangle.
        if (!m_runs.empty() && m_runs.back().color[0] == left && m_runs.back().color[1] == right)
            ++m_runs.back().count;
        else
            m_runs.push_back({row, 1, {left, right}});
    }
    m_bRunsValid = true;
}

void CTextCompareMapView::paintEvent(QPaintEvent*)
{
    if (!m_bRunsValid)
        CollectRuns();
    QPainter painter(this);
    const QPalette& palette = this->palette();
    painter.fillRect(rect(), m_colors.Color(CTextCompareColors::kWindow));
    const double scale = Scale();
    const QRect bars[2] = {BarRect(0), BarRect(1)};
    const int top = bars[0].top();
    // Rows map to pixels by truncation. A run's height is therefore taken from the difference of
    // its two ends, so neighbouring runs meet without gaps.
    const auto yOf = [&](double row) { return top + static_cast<int>(row * scale); };

    for (const SRun& run : m_runs)
    {
        const int y1 = yOf(run.first);
        // Each run is at least one pixel high, so a single changed row stays visible when the
        // scale is below one.
        const int height = std::max(1, yOf(run.first + run.count) - y1);
        // Index 0 is a row drawn normally, so nothing is painted over the window colour.
        for (int side = 0; side < 2; ++side)
            if (run.color[side] != 0)
                painter.fillRect(QRect(bars[side].left(), y1, bars[side].width(), height), m_colors.Color(run.color[side]));
    }

    int first = 0, last = 0;
    if (m_source.GetCurrentBlock(first, last))
    {
        painter.setPen(QColor(255, 0, 0));
        painter.setBrush(Qt::NoBrush);
        const int y1 = yOf(first), y2 = std::max(y1 + 1, yOf(last + 1));
        for (const QRect& bar : bars)
            painter.drawRect(QRect(bar.left() - 2, y1 - 1, bar.width() + 3, y2 - y1 + 1));
    }

    // The frame says the verdict at a glance.
    QColor frame = palette.color(QPalette::Dark);
    switch (m_source.GetMapResult())
    {
    case ITextCompareMapSource::kIdentical:
        break;
    case ITextCompareMapSource::kDifferent:
        frame = QColor(255, 0, 0);
        break;
    case ITextCompareMapSource::kOnlyTrivial:
        frame = QColor(0, 0, 255);
        break;
    default:
        frame = QColor(255, 255, 0);
        break;
    }
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    for (const QRect& bar : bars)
        painter.drawRect(bar.adjusted(0, 0, -1, -1));

    int visibleTop = 0, visibleRows = 0;
    m_source.GetVisibleRows(visibleTop, visibleRows);
    if (m_source.GetMapRowCount() > 0)
    {
        painter.setPen(palette.color(QPalette::Dark));
        const int y1 = yOf(visibleTop);
        const int y2 = std::max(y1 + 2, yOf(std::min(visibleTop + visibleRows, m_source.GetMapRowCount())));
        painter.drawRect(QRect(bars[0].left() - 3, y1, bars[1].right() - bars[0].left() + 6, y2 - y1));

        // The caret line sits in the middle of its row and is drawn in XOR mode, so it inverts
        // whatever lies beneath.
        const int caretY = top + static_cast<int>(m_source.GetCaretRow() * scale + scale / 2);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QColor(255, 255, 0));
        painter.drawLine(kMarginX, caretY, width() - 8, caretY);
    }
}

void CTextCompareMapView::ClickAt(const QPoint& point)
{
    // A click at or right of the right bar's left edge picks side 1; anything further left picks
    // side 0.
    const int side = point.x() >= BarRect(1).left() ? 1 : 0;
    if (m_source.GetMapRowCount() > 0)
        m_source.ScrollToRow(RowAt(point.y()), side);
}

void CTextCompareMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Every mouse move then scrolls again until the left button is released.
    m_bDragging = true;
    ClickAt(event->position().toPoint());
}

void CTextCompareMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging)
        ClickAt(event->position().toPoint());
}

void CTextCompareMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
}
