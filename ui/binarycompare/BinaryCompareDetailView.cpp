/*
 * A read-only hex pane showing, for each compared side, the row holding the caret in the active
 * pane, one row per side. The rows live in m_rows, whose buffer the base hex view reads.
 * ShowCaretRow copies the active pane's layout and caret column and refills the rows, and
 * ClassifyPositions marks each byte by comparing the two rows. Edits beep and are refused, and the
 * mouse is ignored.
 */
#include "ui/binarycompare/BinaryCompareDetailView.h"

#include "binarycompare/BinaryCompare.h"

#include <QApplication>
#include <QScrollBar>

CBinaryCompareDetailView::CBinaryCompareDetailView(const CHexEditOptions* options, QWidget* parent)
    : CHexEditView(nullptr, options, parent)
{
    setObjectName(QStringLiteral("BinaryDetailView"));
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the pane's height holds exactly its rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The base view reads m_rows' buffer from now on; the destructor clears this before m_rows is
    // destroyed.
    SetBuffer(&m_rows.GetBuffer());
}

CBinaryCompareDetailView::~CBinaryCompareDetailView()
{
    // The rows' buffer goes before the base view would let go of it.
    SetBuffer(nullptr);
}

// With a line spacing of 16, a frame width of 1 and a 15-pixel scroll bar, 2 rows need 32 + 2 + 15
// = 49 pixels.
int CBinaryCompareDetailView::HeightFor(int rows) const
{
    const int row = fontMetrics().lineSpacing();
    return rows * row + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height();
}

void CBinaryCompareDetailView::ShowCaretRow(const CHexEditView& active, const std::vector<const CHexEditContext*>& sides,
                                            bool force)
{
    // With nothing shown, the rows are cleared once; further calls find no row and do nothing.
    const CHexEditContext* shown = active.GetBuffer();
    if (shown == nullptr || shown->GetSize() == 0)
    {
        if (m_rows.HasRow())
        {
            m_rows.Clear();
            m_nCaretColumn = -1;
            SetCaret(0);
        }
        return;
    }
    // The pane reads as the active pane does, so its columns line up with it.
    const HEX_LAYOUT layout = active.Layout();
    if (GetRowSize() != layout.m_nRowSize)
        SetRowSize(layout.m_nRowSize);
    if (GetShowCharacterArea() != layout.m_bCharArea)
        SetShowCharacterArea(layout.m_bCharArea);
    if (GetDecimalAddresses() != layout.m_bDecimal)
        SetDecimalAddresses(layout.m_bDecimal);
    if (GetCharSet() != active.GetCharSet())
        SetCharSet(active.GetCharSet());
    m_nAddressLength = layout.m_nLength;
    // With a row size of 16 and the caret at 35, the row starts at 32 and the caret column is 3.
    const HexOffset rowStart = active.RowStart(active.RowOf(active.GetCaret()));
    m_nCaretColumn = static_cast<int>(active.GetCaret() - rowStart);
    m_rows.Show(sides, rowStart, layout.m_nRowSize, force);
    SetCaret(m_nCaretColumn);
    viewport()->update();
}

// Positions are offsets into the rows laid end to end: with a row size of 16, position 19 is row
// 1, column 3, and is compared with byte 3 of row 0. Padding and positions outside the rows stay
// kHiddenPosition; equal bytes, and every real byte when there is a single row, get 0.
void CBinaryCompareDetailView::ClassifyPositions(HexOffset start, HexOffset count, std::vector<int>& classes)
{
    classes.assign(static_cast<std::size_t>(count), kHiddenPosition);
    const int rows = m_rows.Rows();
    const int size = m_rows.RowSize();
    if (rows == 0 || size <= 0)
        return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rows) * static_cast<std::size_t>(size));
    m_rows.GetBuffer().ReadBytes(bytes.data(), static_cast<HexOffset>(bytes.size()), 0);
    auto real = [this](int row, int column) { return column >= m_rows.RealBegin(row) && column < m_rows.RealEnd(row); };
    for (HexOffset i = 0; i < count; ++i)
    {
        const HexOffset position = start + i;
        if (position < 0 || position >= static_cast<HexOffset>(bytes.size()))
            continue;
        const int row = static_cast<int>(position / size);
        const int column = static_cast<int>(position % size);
        if (!real(row, column))
            continue;
        int kind = 0;
        if (rows == 2)
        {
            const int other = 1 - row;
            if (!real(other, column))
                kind = row == 0 ? BYTE_LEFT_ONLY : BYTE_RIGHT_ONLY;
            else if (bytes[static_cast<std::size_t>(column)] != bytes[static_cast<std::size_t>(size + column)])
                kind = BYTE_DIFFERENT;
        }
        classes[static_cast<std::size_t>(i)] = kind;
    }
}

// Always refuses.
bool CBinaryCompareDetailView::MayEdit(const char*)
{
    QApplication::beep();
    return false;
}

// Every row shows the same address, the start of the caret row, never below 0.
HexOffset CBinaryCompareDetailView::RowAddress(HexOffset) const
{
    return std::max<HexOffset>(0, m_rows.RowStart());
}

// The caret column is marked in every row: column 3 of 16-byte rows marks positions 3 and 19.
bool CBinaryCompareDetailView::IsCaretCell(HexOffset position) const
{
    return m_rows.HasRow() && m_rows.RowSize() > 0 && position < static_cast<HexOffset>(m_rows.Rows()) * m_rows.RowSize() &&
           position % m_rows.RowSize() == m_nCaretColumn;
}

// Left empty so that clicking in this pane does not move a caret of its own.
void CBinaryCompareDetailView::mousePressEvent(QMouseEvent*)
{
    // The caret belongs to the panes above; the pane follows it.
}

// Empty, so dragging selects nothing here.
void CBinaryCompareDetailView::mouseMoveEvent(QMouseEvent*)
{
}
