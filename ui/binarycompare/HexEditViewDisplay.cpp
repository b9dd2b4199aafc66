// The display settings of a hex view: character set, row size, row offset and auto fit.
#include "ui/binarycompare/HexEditView.h"

#include <QFontMetrics>

#include <algorithm>

void CHexEditView::SetCharSet(HexCharSet set)
{
    m_charSet = set;
    viewport()->update();
    if (m_onCaretChanged)
        m_onCaretChanged(); // the status shows the byte's character
}

void CHexEditView::SetRowOffset(int offset)
{
    // The offset stays below one row. Example: row size 16 with offset 20 gives 15.
    m_nRowOffset = std::clamp(offset, 0, m_nRowSize - 1);
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
}

void CHexEditView::SetRowSize(int size)
{
    m_bAutoFit = false;
    m_nRowSize = std::clamp(size, 4, 1024);
    // A smaller row size could leave the old offset past the new row, so it is cut to the new size
    // - 1.
    m_nRowOffset = std::min(m_nRowOffset, m_nRowSize - 1);
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
}

void CHexEditView::SetAutoFit(bool on)
{
    m_bAutoFit = on;
    ApplyAutoFit();
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
}

void CHexEditView::ApplyAutoFit()
{
    if (!m_bAutoFit)
        return;
    // The width of 'W' serves as the character width, at least 1 so the division below cannot be
    // by zero.
    const int charWidth = std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('W')));
    // One character of the width is left spare; FitRowSize picks the largest row size whose row
    // fits the rest.
    const int size = Layout().FitRowSize(std::max(0, viewport()->width() / charWidth - 1));
    if (size == m_nRowSize)
        return;
    m_nRowSize = size;
    m_nRowOffset = std::min(m_nRowOffset, m_nRowSize - 1);
}

QString CHexEditView::CharacterOf(std::uint8_t byte) const
{
    const char16_t character = HexCharSetCharacter(byte, m_charSet);
    // A byte with no character in the set (0 from the lookup) shows as '.'.
    return QString(QChar(character != 0 ? character : u'.'));
}
