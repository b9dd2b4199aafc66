/*
 * Draws the map bar from a per-pixel-row class table. SetRanges stores a pointer to the difference
 * ranges and the total length, then rebuilds the table, and a resize rebuilds it too because the
 * number of pixel rows changes. paintEvent only walks that table and then frames the span last
 * given to SetVisibleRange. A click turns its height fraction back into an offset and passes it to
 * m_onJump. The range list is held by pointer only, so it must outlive its use here.
 */
#include "ui/binarycompare/BinaryMapBar.h"

#include <QMouseEvent>
#include <QPainter>

CBinaryMapBar::CBinaryMapBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BinaryMapBar"));
    setFixedWidth(18);
    setToolTip(tr("Differences over the whole file; click to go there"));
}

// Rebuild has to run here because painting reads only m_pixels, never the ranges.
void CBinaryMapBar::SetRanges(const BinaryDiffRangeList* ranges, HexOffset length, bool complete)
{
    m_pRanges = ranges;
    m_nLength = length;
    m_bComplete = complete;
    Rebuild();
    update();
}

void CBinaryMapBar::SetVisibleRange(HexOffset start, HexOffset end)
{
    m_nVisibleStart = start;
    m_nVisibleEnd = end;
    update();
}

void CBinaryMapBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Rebuild();
}

// Pixel rows once per change, not per range per paint: a pair may have millions of ranges, and the
// summary finds each pixel's ranges by binary search.
void CBinaryMapBar::Rebuild()
{
    // At least one pixel row, so the summary always has a row to fill even before the widget has a
    // height.
    const int h = std::max(1, height());
    if (m_pRanges == nullptr || m_nLength <= 0)
        m_pixels.assign(static_cast<std::size_t>(h), 0);
    else
        m_pixels = SummarizeDiffRanges(*m_pRanges, m_nLength, h);
}

void CBinaryMapBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A lighter background once the comparison is complete, a darker one while it is not.
    painter.fillRect(rect(), m_bComplete ? QColor(250, 250, 250) : QColor(235, 235, 235));
    for (int y = 0; y < static_cast<int>(m_pixels.size()); ++y)
    {
        const int kind = m_pixels[static_cast<std::size_t>(y)];
        if (kind == 0)
            continue;
        // Marks are inset 2 px on each side; BYTE_DIFFERENT draws red and any other non-zero class
        // draws blue.
        painter.fillRect(QRect(2, y, width() - 4, 1), kind == BYTE_DIFFERENT ? QColor(220, 60, 60) : QColor(80, 110, 220));
    }
    if (m_nLength > 0)
    {
        // E.g. height 200 and length 1,000,000: a visible span of 500,000 to 500,512 gives y0 100
        // and y1 max(102, 100) = 102, so the frame is always at least 2 px tall.
        const long double scale = static_cast<long double>(height()) / static_cast<long double>(m_nLength);
        const int y0 = static_cast<int>(static_cast<long double>(m_nVisibleStart) * scale);
        const int y1 = std::max(y0 + 2, static_cast<int>(static_cast<long double>(m_nVisibleEnd) * scale));
        painter.setPen(QColor(60, 60, 60));
        painter.drawRect(QRect(0, y0, width() - 1, y1 - y0));
    }
}

void CBinaryMapBar::mousePressEvent(QMouseEvent* event)
{
    if (m_nLength <= 0 || !m_onJump)
        return;
    // E.g. a click at y 50 on a 200 px bar over 4000 bytes jumps to offset 1000; with no length or
    // handler, nothing happens.
    const long double at = static_cast<long double>(event->position().y()) / std::max(1, height());
    m_onJump(static_cast<HexOffset>(at * static_cast<long double>(m_nLength)));
}
