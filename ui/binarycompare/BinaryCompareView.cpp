#include "ui/binarycompare/BinaryCompareView.h"

#include "binarycompare/BinaryCompareDoc.h"

CBinaryCompareView::CBinaryCompareView(CBinaryCompareDoc& document, int side, const CHexEditOptions* options,
                                       QWidget* parent)
    : CHexEditView(&document.GetSide(side), options, parent), m_doc(document), m_nSide(side)
{
    setObjectName(side == 0 ? QStringLiteral("LeftHexView") : QStringLiteral("RightHexView"));
}

void CBinaryCompareView::Rebind()
{
    const HexOffset caret = GetCaret();
    SetBuffer(&m_doc.GetSide(m_nSide));
    m_doc.SetView(m_nSide, this);
    SetCaret(caret);
}

// The classes CompareByte gives, read in one go for the painted rows: both sides' bytes of the range.
void CBinaryCompareView::ClassifyPositions(HexOffset start, HexOffset count, std::vector<int>& classes)
{
    classes.assign(static_cast<std::size_t>(count), BYTE_SAME);
    const CHexEditContext& left = m_doc.GetSide(CBinaryCompareDoc::kLeft);
    const CHexEditContext& right = m_doc.GetSide(CBinaryCompareDoc::kRight);
    std::vector<std::uint8_t> a(static_cast<std::size_t>(count));
    std::vector<std::uint8_t> b(static_cast<std::size_t>(count));
    const HexOffset gotLeft = left.ReadBytes(a.data(), count, start);
    const HexOffset gotRight = right.ReadBytes(b.data(), count, start);
    for (HexOffset i = 0; i < count; ++i)
    {
        const HexOffset p = start + i;
        int kind = BYTE_SAME;
        if (p >= left.GetSize())
            kind = BYTE_RIGHT_ONLY;
        else if (p >= right.GetSize())
            kind = BYTE_LEFT_ONLY;
        else if (i < gotLeft && i < gotRight && a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
            kind = BYTE_DIFFERENT;
        // Only this side's orphans are coloured here; the other side's show as empty space, and so
        // do the cells past both ends (which CompareByte calls right-only).
        if ((kind == BYTE_LEFT_ONLY && m_nSide != 0) || (kind == BYTE_RIGHT_ONLY && m_nSide != 1) ||
            p >= (m_nSide == 0 ? left : right).GetSize())
            kind = BYTE_SAME;
        classes[static_cast<std::size_t>(i)] = kind;
    }
}

void CBinaryCompareView::ClearReadOnly()
{
    m_doc.SetSideReadOnly(m_nSide, false);
}
