/*
 * Paints arrow buttons between the two side views, at most one per difference block on each edge
 * whose target side is writable, and copies a block across when one is clicked. The buttons are
 * built lazily: Invalidate marks them stale and schedules a paint, and Buttons rebuilds them from
 * the document's sections and the views' row positions on the next paint or hit test. The hot
 * button follows the mouse. A press makes the target view active, selects the block and copies it,
 * and with Alt goes on to the next difference.
 */
#include "ui/textcompare/TextMergeToolBar.h"

#include "textcompare/TextCompareDoc.h"
#include "ui/textcompare/TextCompareView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CTextMergeToolBar::CTextMergeToolBar(CTextCompareDoc& document, QWidget* parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("MergeBar"));
    setFixedWidth(kWidth);
    // Tracking delivers mouse moves without a button held, which the hover highlight needs.
    setMouseTracking(true);
}

void CTextMergeToolBar::SetViews(CTextCompareView* left, CTextCompareView* right)
{
    m_pViews[0] = left;
    m_pViews[1] = right;
    // New views can change which side each edge serves, so the buttons are rebuilt.
    Invalidate();
}

void CTextMergeToolBar::Invalidate()
{
    m_bValid = false;
    update();
}

const std::vector<CTextMergeToolBar::SButton>& CTextMergeToolBar::Buttons()
{
    if (!m_bValid)
        Layout();
    return m_buttons;
}

void CTextMergeToolBar::Layout()
{
    m_buttons.clear();
    // Marked valid before the early returns, so an empty bar is not rebuilt on every paint; the
    // hot index is reset because the indices change.
    m_bValid = true;
    m_nHot = -1;
    if (m_pViews[0] == nullptr || m_pViews[1] == nullptr || m_doc.GetDisplayFilter() != TEXT_FILTER_ALL)
        return;
    const std::vector<CTextSection>& sections = m_doc.GetSections().Sections();
    if (sections.empty())
        return;
    const int lineHeight = m_pViews[0]->GetLineHeight();
    // The rows that fit in the bar, plus one for a partly shown row, cap how many blocks are laid
    // out: a height of 100 and a line height of 16 give 7. max guards against a line height of 0.
    const int fit = height() / std::max(1, lineHeight) + 1;
    // The bar's views may stand swapped: each edge serves the side of the view next to it.
    const int sideAt[2] = {m_pViews[0]->GetSide(), m_pViews[1]->GetSide()};
    const int top = m_pViews[0]->GetTopLine();
    // The first block whose last row is not above the top row.
    std::size_t first = 0;
    // The top row comes from the first view, so it is compared with that view's own side's row
    // numbers.
    while (first < sections.size() &&
           (sideAt[0] == 0 ? sections[first].nLeftApparentLast : sections[first].nRightApparentLast) < top)
        ++first;
    for (std::size_t i = first; i < sections.size() && static_cast<int>(i - first) < fit; ++i)
    {
        const CTextSection& section = sections[i];
        for (int edge = 0; edge < 2; ++edge)
        {
            const int source = sideAt[edge];
            const int target = 1 - source;
            // No button towards a read-only side.
            if (m_doc.IsSideReadOnly(target))
                continue;
            const CTextCompareView* view = m_pViews[edge];
            const int firstRow = source == 0 ? section.nLeftApparentFirst : section.nRightApparentFirst;
            const int lastRow = source == 0 ? section.nLeftApparentLast : section.nRightApparentLast;
            const int y1 = view->RowTopY(firstRow);
            // The button runs from the top of the block's first row to the top of the row after
            // its last; a block with no rows on this side still gets one row's height.
            const int y2 = view->RowTopY(std::max(lastRow, firstRow) + 1);
            // Blocks wholly above or below the bar get no button.
            if (y2 <= 0 || y1 >= height())
                continue;
            // Each edge takes half the width; with an odd width such as 21, the halves cover
            // pixels 0 to 9 and 11 to 20.
            const QRect rect = edge == 0 ? QRect(0, y1, width() / 2, y2 - y1)
                                         : QRect(width() - width() / 2, y1, width() / 2, y2 - y1);
            // The arrow points right when the target is side 1.
            m_buttons.push_back({rect, static_cast<int>(i), target == 1});
        }
    }
}

void CTextMergeToolBar::paintEvent(QPaintEvent*)
{
    const std::vector<SButton>& buttons = Buttons();
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::Button));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const SButton& button = buttons[i];
        if (static_cast<int>(i) == m_nHot)
            painter.fillRect(button.rect, colors.color(QPalette::Light));
        // An arrow towards the side the block goes to.
        const QRectF r = button.rect;
        // The arrow's middle sits 8 pixels below the button's top, or halfway down a shorter
        // button; it is at most 10 pixels wide and 8 high.
        const double cy = r.top() + std::min(r.height(), 16.0) / 2;
        const double w = std::min(r.width() - 4, 10.0);
        const double cx = r.center().x();
        QPainterPath arrow;
        if (button.toRight)
        {
            arrow.moveTo(cx - w / 2, cy - 4);
            arrow.lineTo(cx + w / 2, cy);
            arrow.lineTo(cx - w / 2, cy + 4);
        }
        else
        {
            arrow.moveTo(cx + w / 2, cy - 4);
            arrow.lineTo(cx - w / 2, cy);
            arrow.lineTo(cx + w / 2, cy + 4);
        }
        arrow.closeSubpath();
        painter.fillPath(arrow, colors.color(static_cast<int>(i) == m_nHot ? QPalette::Highlight : QPalette::ButtonText));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colors.color(QPalette::Dark));
    // The separators are drawn after all the arrows, without antialiasing, so they stay one pixel
    // sharp.
    for (const SButton& button : buttons)
    {
        painter.drawLine(0, button.rect.top(), width(), button.rect.top());
        painter.drawLine(0, button.rect.bottom(), width(), button.rect.bottom());
    }
}

int CTextMergeToolBar::ButtonAt(const QPoint& point)
{
    const std::vector<SButton>& buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].rect.contains(point))
            return static_cast<int>(i);
    return -1;
}

void CTextMergeToolBar::mouseMoveEvent(QMouseEvent* event)
{
    const int hot = ButtonAt(event->position().toPoint());
    if (hot != m_nHot)
    {
        // A repaint only when the hover moves to another button or off all of them.
        m_nHot = hot;
        update();
    }
}

void CTextMergeToolBar::leaveEvent(QEvent*)
{
    if (m_nHot >= 0)
    {
        m_nHot = -1;
        update();
    }
}

void CTextMergeToolBar::Press(const SButton& button, bool advance)
{
    CTextSection section;
    // A block index that no longer exists, after a recomparison for instance, does nothing.
    if (!m_doc.GetSections().GetAt(button.section, section))
        return;
    // The target view becomes the active one, its caret on the block's first row.
    const int target = button.toRight ? 1 : 0;
    // The view that shows the target side, or the second view when the first does not.
    CTextCompareView* view = m_pViews[0] != nullptr && m_pViews[0]->GetSide() == target ? m_pViews[0] : m_pViews[1];
    if (view == nullptr)
        return;
    view->setFocus();
    m_doc.SetActiveSide(target);
    view->SetCaret({0, target == 0 ? section.nLeftApparentFirst : section.nRightApparentFirst});
    // The block is copied only when the document accepts it as the current difference.
    if (m_doc.SelectDifference(button.section))
        m_doc.CopyDifference(button.toRight, target == 0, false);
    if (advance)
        m_doc.NextDifference();
    // The copy changes the sections, so the buttons are rebuilt.
    Invalidate();
}

void CTextMergeToolBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = ButtonAt(event->position().toPoint());
    if (index < 0)
        return;
    // Taken as a copy, so the button stays intact even if the list is rebuilt while Press runs.
    const SButton button = m_buttons[static_cast<std::size_t>(index)];
    // Holding Alt while clicking also moves on to the next difference.
    Press(button, (event->modifiers() & Qt::AltModifier) != 0);
}
