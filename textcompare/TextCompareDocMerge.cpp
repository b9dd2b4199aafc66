// Merging between the two sides of a text comparison, and the display filters.
#include "textcompare/TextCompareDoc.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "textcompare/TextComparer.h"

#include <algorithm>

namespace
{

// Shown when the rows of a block no longer carry the difference marks of the last comparison.
constexpr const char* kCannotMerge =
    "Cannot merge differences.\n\nPlease recompare the files before continuing.";

IUserInterface& UI()
{
    return CFrameworkApp::App().UI();
}

// The end of a row: before its line end.
CTextPosition EndOfRow(const CGhostTextEditContext& buffer, int row)
{
    // The column is the line length, so a range that ends here leaves the row's line end in place.
    return {buffer.GetLineLength(row), row};
}

// Where a range that takes rows up to `row` whole ends: the start of the next row, or the end of
// the last row (which has no line end to take).
CTextPosition AfterRow(const CGhostTextEditContext& buffer, int row)
{
    // In a 10-row buffer, row 4 gives {0,5} and row 9 gives the end of row 9.
    return row + 1 < buffer.GetLineCount() ? CTextPosition{0, row + 1} : EndOfRow(buffer, buffer.GetLineCount() - 1);
}

} // namespace

// True only when every row of the section exists in both buffers and carries a mark. Edits since
// the comparison can shift or clear rows, and the merges then refuse to run.
bool CTextCompareDoc::BlockIsMarked(const CTextSection& section) const
{
    for (int row = section.nLeftApparentFirst; row <= section.nLeftApparentLast; ++row)
        for (const auto& side : m_pSides)
            if (row >= side->GetLineCount() || (side->LineAt(row).flags & LF_ANY_MARK) == 0)
                return false;
    return true;
}

void CTextCompareDoc::MoveCaretAboveOneSidedBlock(const CTextSection& section, bool fromLeftView)
{
    // The kind sits in the low byte; the higher bits are ignored here.
    const int kind = section.nKind & 0xFF;
    // When the issuing view's own side holds a one-sided block, its caret goes to the row above
    // the block, or to row 0 when the block starts at the top.
    if ((kind == SECTION_LEFTONLY && fromLeftView) || (kind == SECTION_RIGHTONLY && !fromLeftView))
        GetSideView(fromLeftView ? kLeft : kRight).SetCaret({0, std::max(0, section.nLeftApparentFirst - 1)});
}

// Rows are aligned with ghost rows, so nLeftApparentFirst and nLeftApparentLast index both
// buffers. The target first loses its rows that face source ghost rows; its remaining rows are
// then replaced by the source lines.
bool CTextCompareDoc::CopyDifference(bool toRight, bool fromLeftView, bool joinUndoGroup)
{
    CTextSection section;
    // Requires a current difference and the unfiltered display.
    if (m_nCurDiff < 0 || !GetSections().GetAt(m_nCurDiff, section) || m_nDisplayFilter != TEXT_FILTER_ALL)
        return false;
    CTextCompareObjectEx& source = *m_pSides[toRight ? 0 : 1];
    CTextCompareObjectEx& target = *m_pSides[toRight ? 1 : 0];
    const int targetSide = toRight ? kRight : kLeft;
    if (target.IsReadOnly())
    {
        ShowMessage(std::string("The ") + (toRight ? "right" : "left") +
                        " file is read-only; nothing can be merged into it.",
                    MB_OK | MB_ICONERROR);
        return false;
    }
    if (!BlockIsMarked(section))
    {
        ShowMessage(kCannotMerge, MB_OK | MB_ICONERROR);
        return false;
    }
    m_bMerging = true;
    // Restored after the edits, so a merge leaves the source's modified flag as it found it.
    const bool sourceModified = source.IsModified();
    MoveCaretAboveOneSidedBlock(section, fromLeftView);
    ISyntaxTextView* view = GetSideView(targetSide).AsTextView();
    const int first = section.nLeftApparentFirst;
    const int last = section.nLeftApparentLast;
    // The first source ghost row in the block, or negative when there is none; the code treats the
    // ghost rows as running from there to the block's end.
    const int sourceGhostFirst = toRight ? section.nLeftGhostFirst : section.nRightGhostFirst;

    target.BeginUndoGroup(joinUndoGroup);
    int lastReplaced = last;
    bool ok = true;
    if (sourceGhostFirst >= 0)
    {
        // The target's rows that face ghost rows go first, with the line end that joins them.
        CTextPosition from, to;
        // At row 0 there is no earlier line end, so the range runs from the start of the buffer
        // through the line end after `last`. With ghost rows at 0..2, rows 0..2 go whole.
        if (sourceGhostFirst == 0)
        {
            from = {0, 0};
            to = AfterRow(target, last);
        }
        else
        {
            // Otherwise the range starts at the end of the row above, taking that row's line end
            // instead. Ghost rows at 5..7 delete from the end of row 4 to the end of row 7.
            from = EndOfRow(target, sourceGhostFirst - 1);
            to = EndOfRow(target, last);
        }
        ok = target.DeleteText(view, from.line, from.column, to.line, to.column, UNDO_MERGE);
        // Each step flushes the undo group and reopens it as a joined group, so every step undoes
        // together.
        target.FlushUndoGroup(view);
        target.BeginUndoGroup(true);
        // Only rows first..sourceGhostFirst-1 are left to replace. When the whole block faces
        // ghost rows this is below first, and the replacement is skipped.
        lastReplaced = sourceGhostFirst - 1;
    }
    // Both buffers must still hold lastReplaced; otherwise the replacement is skipped and ok stays
    // true.
    if (ok && first <= lastReplaced && lastReplaced < source.GetLineCount() &&
        lastReplaced < target.GetLineCount())
    {
        // The rows facing real source rows take the source lines with their line ends. One deletion
        // and one insertion do what replacing row by row does, in time linear in the block.
        std::string text;
        for (int row = first; row <= lastReplaced; ++row)
            text.append(source.LineAt(row).Chars());
        const CTextPosition to = AfterRow(target, lastReplaced);
        ok = target.DeleteText(view, first, 0, to.line, to.column, UNDO_MERGE);
        target.FlushUndoGroup(view);
        target.BeginUndoGroup(true);
        int endLine = 0, endColumn = 0;
        if (ok && !text.empty())
            ok = target.InsertText(view, first, 0, text, endLine, endColumn, UNDO_MERGE);
    }
    target.FlushUndoGroup(view);
    // The section list is stale after the edit, so no difference is current until the next Rescan.
    m_nCurDiff = -1;
    source.SetModified(sourceModified);
    m_bMerging = false;
    m_bRescanAtFlush = false;
    // CopyAll suppresses the per-block rescan, so the sections keep their rows until its loop ends
    // and it rescans once.
    if (!m_bCopyingAll)
        Rescan(false);
    return ok;
}

bool CTextCompareDoc::CopyToSide(bool toRight)
{
    const int sourceSide = toRight ? kLeft : kRight;
    const int targetSide = toRight ? kRight : kLeft;
    CTextPosition selStart, selEnd;
    const bool selected = GetSideView(sourceSide).GetSelection(selStart, selEnd);
    // A selection can run backwards; swapping the ends gives start <= end for GetText and for the
    // block check.
    if (selEnd < selStart)
        std::swap(selStart, selEnd);
    // The selection that selecting a difference makes is that difference, merged as a block.
    const bool blockSelected = selected && m_nCurDiff >= 0 && IsBlockSelection(m_nCurDiff, selStart, selEnd);
    // With a filter on, a selection falls through to the difference path, where CopyDifference
    // refuses it.
    if (selected && !blockSelected && m_nDisplayFilter == TEXT_FILTER_ALL)
    {
        CTextCompareObjectEx& target = *m_pSides[Index(targetSide)];
        if (target.IsReadOnly())
            return false;
        std::string text;
        m_pSides[Index(sourceSide)]->GetText(selStart.line, selStart.column, selEnd.line, selEnd.column, text,
                                             m_pSides[Index(sourceSide)]->GetEolStyle());
        ITextCompareSideView& targetView = GetSideView(targetSide);
        ISyntaxTextView* view = targetView.AsTextView();
        CTextPosition at = targetView.GetCaret();
        CTextPosition tStart, tEnd;
        target.BeginUndoGroup(false);
        if (targetView.GetSelection(tStart, tEnd))
        {
            if (tEnd < tStart)
                std::swap(tStart, tEnd);
            target.DeleteText(view, tStart.line, tStart.column, tEnd.line, tEnd.column, UNDO_REPLACE);
            at = tStart;
        }
        int endLine = at.line, endColumn = at.column;
        const bool ok = target.InsertText(view, at.line, at.column, text, endLine, endColumn, UNDO_REPLACE);
        target.FlushUndoGroup(view);
        if (ok)
        {
            // Leaves the caret after the inserted text with an empty selection there.
            targetView.SetCaret({endColumn, endLine});
            targetView.SetSelection({endColumn, endLine}, {endColumn, endLine});
        }
        return ok;
    }
    // Takes the row from the active view's caret. Rows are aligned, so that row finds the same
    // section on either side.
    const int index =
        blockSelected ? m_nCurDiff : FindDifferenceAt(GetSideView(m_nActiveSide).GetCaret().line);
    if (index < 0)
        return false;
    // CopyDifference works on m_nCurDiff, so the index is set just for this call.
    m_nCurDiff = index;
    const bool ok = CopyDifference(toRight, m_nActiveSide == kLeft, false);
    m_nCurDiff = -1;
    return ok;
}

bool CTextCompareDoc::IsBlockSelection(int index, CTextPosition start, CTextPosition end) const
{
    CTextSection section;
    if (!GetSections().GetAt(index, section))
        return false;
    const CGhostTextEditContext& buffer = *m_pSides[0];
    const int last = section.nLeftApparentLast;
    // The end of the range that SelectBlock sets, measured on the left buffer.
    const CTextPosition blockEnd = AfterRow(buffer, last);
    return start == CTextPosition{0, section.nLeftApparentFirst} && end == blockEnd;
}

bool CTextCompareDoc::CopyToSideAndAdvance(bool toRight)
{
    // Advances even when nothing was copied.
    const bool copied = CopyToSide(toRight);
    NextDifference();
    return copied;
}

bool CTextCompareDoc::CopyAll(bool toRight)
{
    if (m_nDisplayFilter != TEXT_FILTER_ALL || GetSections().GetCount() == 0)
        return false;
    CWaitCursor wait(UI());
    bool ok = true;
    // The copies form one undo group: it must fit in the history whole, or undoing it would give
    // back only its last blocks. Each block takes at most three records.
    CTextCompareObjectEx& target = *m_pSides[toRight ? 1 : 0];
    // With 20 records already kept and 5 sections, 20 + 15 + 1 = 36 records are needed; the limit
    // is raised only when this exceeds kMaxUndoRecords.
    const int needed = target.GetUndoRecordCount() + 3 * GetSections().GetCount() + 1;
    if (needed > CSyntaxEditContext::kMaxUndoRecords)
        target.SetMaxUndoRecords(needed);
    m_bCopyingAll = true;
    // From the last block to the first, so that the rows of the blocks still to copy stay put.
    for (int index = GetSections().GetCount() - 1; ok && index >= 0; --index)
    {
        m_nCurDiff = index;
        // The first call (the last block) opens a new undo group, and each later call joins it.
        ok = CopyDifference(toRight, m_nActiveSide == kLeft, index != GetSections().GetCount() - 1);
    }
    m_bCopyingAll = false;
    m_nCurDiff = -1;
    // One recompare for all the blocks, since each CopyDifference skipped its own.
    Rescan(false);
    return ok;
}

// Adds the source's block rows below the target's block instead of replacing the target's rows.
bool CTextCompareDoc::InsertDifference(bool toRight)
{
    CTextSection section;
    if (m_nCurDiff < 0 || !GetSections().GetAt(m_nCurDiff, section) || m_nDisplayFilter != TEXT_FILTER_ALL)
        return false;
    CTextCompareObjectEx& source = *m_pSides[toRight ? 0 : 1];
    CTextCompareObjectEx& target = *m_pSides[toRight ? 1 : 0];
    if (target.IsReadOnly())
        return false;
    if (!BlockIsMarked(section))
    {
        ShowMessage(kCannotMerge, MB_OK | MB_ICONERROR);
        return false;
    }
    m_bMerging = true;
    const bool sourceModified = source.IsModified();
    MoveCaretAboveOneSidedBlock(section, m_nActiveSide == kLeft);
    std::string text;
    for (int row = section.nLeftApparentFirst;
         row <= section.nLeftApparentLast && row < source.GetLineCount(); ++row)
        text.append(source.LineAt(row).Chars());
    bool ok = true;
    if (!text.empty())
    {
        ISyntaxTextView* view = GetSideView(toRight ? kRight : kLeft).AsTextView();
        // The row just below the block. Inserting at its column 0 places the text, with its line
        // ends, ahead of that row.
        const int after = section.nLeftApparentLast + 1;
        target.BeginUndoGroup(false);
        int endLine = 0, endColumn = 0;
        if (after < target.GetLineCount())
            ok = target.InsertText(view, after, 0, text, endLine, endColumn, UNDO_UNKNOWN);
        else
        {
            // After the last row: the last row's line end comes first.
            const CTextPosition end = EndOfRow(target, target.GetLineCount() - 1);
            const std::string eol(CSyntaxEditContext::EolText(target.GetEolStyle()));
            std::string joined = eol + text;
            // The trailing line end is dropped because the prepended one already separates the old
            // last row from the new text; "\r\n" + "a\r\n" becomes "\r\na".
            if (joined.ends_with('\n') || joined.ends_with('\r'))
                joined.resize(joined.size() - (joined.ends_with("\r\n") ? 2 : 1));
            ok = target.InsertText(view, end.line, end.column, joined, endLine, endColumn, UNDO_UNKNOWN);
        }
        target.FlushUndoGroup(view);
    }
    m_nCurDiff = -1;
    source.SetModified(sourceModified);
    m_bMerging = false;
    m_bRescanAtFlush = false;
    Rescan(false);
    return ok;
}

bool CTextCompareDoc::DeleteBlock(int side)
{
    CTextSection section;
    if (m_nCurDiff < 0 || !GetSections().GetAt(m_nCurDiff, section) || m_nDisplayFilter != TEXT_FILTER_ALL)
        return false;
    CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
    if (buffer.IsReadOnly())
        return false;
    const int first = section.nLeftApparentFirst;
    const int last = section.nLeftApparentLast;
    // When the block ends on the last row, the range stops at that row's end, so the line end
    // before the block stays.
    const CTextPosition to = AfterRow(buffer, last);
    m_bMerging = true;
    const bool ok =
        buffer.DeleteText(GetSideView(side).AsTextView(), first, 0, to.line, to.column, UNDO_DELETE);
    m_bMerging = false;
    m_bRescanAtFlush = false;
    m_nCurDiff = -1;
    Rescan(false);
    return ok;
}

bool CTextCompareDoc::SelectBlock(int side)
{
    CTextSection section;
    if (m_nCurDiff < 0 || !GetSections().GetAt(m_nCurDiff, section))
        return false;
    const CGhostTextEditContext& buffer = *m_pSides[Index(side)];
    const int last = section.nLeftApparentLast;
    const CTextPosition end = AfterRow(buffer, last);
    // Selects the range that IsBlockSelection recognises and puts the caret at its end.
    GetSideView(side).SetSelection({0, section.nLeftApparentFirst}, end);
    GetSideView(side).SetCaret(end);
    return true;
}

bool CTextCompareDoc::CopyBlockToClipboard(int side)
{
    CTextSection section;
    if (m_nCurDiff < 0 || !GetSections().GetAt(m_nCurDiff, section))
        return false;
    const CGhostTextEditContext& buffer = *m_pSides[Index(side)];
    const int last = section.nLeftApparentLast;
    const CTextPosition end = AfterRow(buffer, last);
    std::string text;
    // Passes style 1 for the clipboard text, where CopyToSide passes the side's own style.
    buffer.GetText(section.nLeftApparentFirst, 0, end.line, end.column, text, 1);
    UI().SetClipboardText(text);
    return true;
}

// --- display filters --------------------------------------------------------------------------------------

void CTextCompareDoc::RefreshFilterBuffers()
{
    // The different filter keeps marked rows and the identical filter keeps unmarked ones. Each
    // side is tested on its own, over the rows both buffers have.
    const bool different = m_nDisplayFilter == TEXT_FILTER_DIFFERENT;
    std::array<std::vector<int>, 2> rows;
    const int count = std::min(m_pSides[0]->GetLineCount(), m_pSides[1]->GetLineCount());
    for (int row = 0; row < count; ++row)
        for (std::size_t s = 0; s < 2; ++s)
            if (((m_pSides[s]->LineAt(row).flags & LF_ANY_MARK) != 0) == different)
                rows[s].push_back(row);
    // The buffers' final row (the empty line after a last line end) would stand alone at the end of
    // both copies; it goes. Only that row: dropping any other would hide a difference.
    if (rows[0].size() > 1 && rows[1].size() > 1 && rows[0].back() == count - 1 &&
        rows[1].back() == count - 1)
    {
        rows[0].pop_back();
        rows[1].pop_back();
    }
    for (std::size_t s = 0; s < 2; ++s)
    {
        CGhostTextEditContext& copy = *m_pFilterBuffers[s];
        copy.InitNew(m_pSides[s]->GetEolStyle());
        std::string text;
        for (const int row : rows[s])
        {
            text.append(m_pSides[s]->LineAt(row).Text());
            // Rows are joined with "\n" and the last separator is then removed, so row i of the
            // copy holds row rows[s][i]; the kept rows {2,5,9} give three lines.
            text.append("\n");
        }
        if (!text.empty())
            text.pop_back();
        int endLine = 0, endColumn = 0;
        copy.InsertText(nullptr, 0, 0, text, endLine, endColumn, UNDO_UNKNOWN, false);
        // Carries each kept row's marks over to its row in the copy.
        for (std::size_t i = 0; i < rows[s].size() && static_cast<int>(i) < copy.GetLineCount(); ++i)
            copy.SetLineFlag(static_cast<int>(i), m_pSides[s]->LineAt(rows[s][i]).flags & LF_ANY_MARK, true,
                             false, false);
        copy.SetModified(false);
        // The copies stay unmodified and read-only; the merge commands separately require the
        // unfiltered display.
        copy.SetReadOnly(true);
    }
}

void CTextCompareDoc::SetDisplayFilter(int filter)
{
    // Out-of-range values are clamped: 5 becomes the different filter and -1 the full display.
    filter = std::clamp(filter, 0, 2);
    m_nDisplayFilter = filter;
    m_comparer.m_nDisplayFilters = filter;
    // Section indexes refer to the full buffers, so the current difference is dropped.
    m_nCurDiff = -1;
    // The copies are rebuilt on every switch to a filter; the full display shows the side buffers
    // themselves.
    if (filter != TEXT_FILTER_ALL)
        RefreshFilterBuffers();
    for (int side : {kLeft, kRight})
    {
        m_pShown[Index(side)] = &GetDisplayBuffer(side);
        // Filtered copies are shown read-only whatever the side's own flag says.
        GetSideView(side).ShowBuffer(GetDisplayBuffer(side),
                                     filter != TEXT_FILTER_ALL || IsSideReadOnly(side));
        GetSideView(side).SetCaret({0, 0});
        GetSideView(side).SetSelection({0, 0}, {0, 0});
    }
    UpdateAllViews(nullptr);
}
