#include "ui/textcompare/TextCompareDetailView.h"

#include "textcompare/TextCompareDoc.h"
#include "ui/textcompare/TextCompareColors.h"
#include "ui/textcompare/TextCompareView.h"

#include <QScrollBar>

CTextCompareDetailView::CTextCompareDetailView(CTextCompareDoc& document, const CTextCompareColors& colors,
                                               const CTextComparer& options, QWidget* parent)
    : CGhostTextEditView(parent), m_doc(document), m_colors(colors), m_options(options),
      m_pRows(std::make_unique<CGhostTextEditContext>())
{
    setObjectName(QStringLiteral("DetailView"));
    m_pRows->InitNew(3);
    SetBuffer(m_pRows.get());
    SetViewReadOnly(true);
    // Two rows and the horizontal scroll bar.
    setFixedHeight(2 * GetLineHeight() + 6 + horizontalScrollBar()->sizeHint().height());
}

CTextCompareDetailView::~CTextCompareDetailView()
{
    // The base view then no longer refers to m_pRows when that member is freed with the others.
    SetBuffer(nullptr);
}

void CTextCompareDetailView::ShowRow(int row)
{
    CGhostTextEditContext& left = m_doc.GetDisplayBuffer(0);
    CGhostTextEditContext& right = m_doc.GetDisplayBuffer(1);
    // A row past either side's end shows nothing and sets m_nRow to -1, so every override then
    // returns nothing.
    const bool exists = row >= 0 && row < left.GetLineCount() && row < right.GetLineCount();
    // The horizontal position is saved before the rebuild and restored after it, so it stays put
    // when the caret moves to another row.
    const int scroll = horizontalScrollBar()->value();
    m_nRow = exists ? row : -1;
    m_pRows->SetReadOnly(false);
    m_pRows->InitNew(3);
    if (exists)
    {
        std::string text(left.GetLineText(row));
        text += '\n';
        text += right.GetLineText(row);
        int line = 0, column = 0;
        m_pRows->InsertText(nullptr, 0, 0, text, line, column, UNDO_UNKNOWN, false);
    }
    m_pRows->SetReadOnly(true);
    horizontalScrollBar()->setValue(scroll);
}

int CTextCompareDetailView::LineNumberDigits() const
{
    // As wide as the side views' margins, so the two rows' numbers line up with theirs.
    const int lines = std::max(m_doc.GetSide(0).GetLineCount(), m_doc.GetSide(1).GetLineCount());
    return static_cast<int>(QString::number(std::max(1, lines)).size());
}

QColor CTextCompareDetailView::RowBackground(int row) const
{
    if (m_nRow < 0 || row > 1)
        return {};
    const std::uint32_t flags = m_doc.GetDisplayBuffer(row).LineAt(m_nRow).flags;
    const int index = CTextCompareColors::RowColorIndex(flags, m_doc.GetHighlightTrivialDifferences());
    return index != 0 ? m_colors.Color(index) : QColor();
}

QString CTextCompareDetailView::LineNumberText(int row) const
{
    // Numbers are left out under a display filter and for ghost rows, which have no real line.
    if (m_nRow < 0 || row > 1 || m_doc.GetDisplayFilter() != TEXT_FILTER_ALL)
        return {};
    const CTextCompareObject& side = m_doc.GetSide(row);
    if (m_nRow >= side.GetLineCount() || side.IsGhostRow(m_nRow))
        return {};
    return QString::number(side.ComputeRealLine(m_nRow) + 1);
}

void CTextCompareDetailView::RowHighlights(int row, std::vector<SHighlight>& out) const
{
    if (m_nRow < 0 || row > 1)
        return;
    std::vector<std::pair<int, int>> ranges;
    CTextCompareView::InlineRanges(m_doc, m_options, row, m_nRow, ranges);
    for (const auto& [start, end] : ranges)
        out.push_back({start, end, m_colors.Color(CTextCompareColors::kInlineBackground), QColor()});
}
