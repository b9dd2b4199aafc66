/*
 * Holds one side's caret, selection and top row without a window, and carries them across a
 * recomparison. SavePosition turns each into a column, a real line and a ghost adjustment of the
 * buffer, and RestorePosition maps them back to rows after the buffer's rows change, so the two
 * calls go in that order. The buffer is read through a reference to a pointer, so the state
 * follows whatever buffer its owner points it at.
 */
#include "textcompare/TextCompareSideView.h"

#include "textcompare/GhostTextEditContext.h"

#include <algorithm>

bool CTextCompareSideState::GetSelection(CTextPosition& start, CTextPosition& end) const
{
    // Both ends are written even when the result is false.
    start = m_selStart;
    end = m_selEnd;
    return !(m_selStart == m_selEnd);
}

void CTextCompareSideState::SetSelection(CTextPosition start, CTextPosition end)
{
    m_selStart = start;
    m_selEnd = end;
}

CTextCompareSideState::SKept CTextCompareSideState::Keep(CTextPosition p) const
{
    SKept kept;
    kept.column = p.column;
    if (m_buffer != nullptr)
        kept.real = m_buffer->ComputeRealLineAndGhostAdjustment(p.line, kept.adjustment);
    return kept;
}

CTextPosition CTextCompareSideState::Restore(const SKept& kept) const
{
    if (m_buffer == nullptr || m_buffer->GetLineCount() == 0)
        return {};
    // A row below zero also lands at the end of the last row.
    int row = m_buffer->ComputeApparentLine(kept.real, kept.adjustment);
    const int last = m_buffer->GetLineCount() - 1;
    // A position past the last row goes to the end of the last row.
    if (row < 0 || row > last)
        return {m_buffer->GetLineLength(last), last};
    // The column is clamped to the row: column 12 on a row of length 5 becomes 5.
    return {std::min(kept.column, m_buffer->GetLineLength(row)), row};
}

void CTextCompareSideState::SavePosition()
{
    m_keptCaret = Keep(m_caret);
    m_keptSelStart = Keep(m_selStart);
    m_keptSelEnd = Keep(m_selEnd);
    m_keptTop = Keep({0, m_nTopRow});
}

void CTextCompareSideState::RestorePosition()
{
    m_caret = Restore(m_keptCaret);
    m_selStart = Restore(m_keptSelStart);
    m_selEnd = Restore(m_keptSelEnd);
    // Only the line of the top row is kept; its column is always 0.
    m_nTopRow = Restore(m_keptTop).line;
}
