// Editing and the undo history of CGhostTextEditContext: the base buffer does the text work, this
// part keeps the ghost rows where they belong and records positions that survive re-alignment.
#include "textcompare/GhostTextEditContext.h"

#include <algorithm>

namespace
{

// Sets a flag for the lifetime of the object.
class CFlagGuard
{
public:
    // Saves the flag's current value before setting it, and the destructor puts that value back.
    // Nested guards therefore restore in reverse order: inside Undo, which already set
    // m_bInUndoRedo, a BaseInsert guard restores true rather than false.
    CFlagGuard(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~CFlagGuard() { m_flag = m_old; }
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

// Passes `crSplits` through to InsertTextSplit. Typed text passes none, while undoing a deletion
// passes the record's splits so the line ends come back as they were.
bool CGhostTextEditContext::BaseInsert(ISyntaxTextView* view, CTextPosition at, std::string_view text,
                                       std::span<const std::uint32_t> crSplits, CTextPosition& outEnd)
{
    // Unrecorded base changes would give up the save point; ours are recorded by this class.
    CFlagGuard guard(m_bInUndoRedo, true);
    return InsertTextSplit(view, at, text, crSplits, outEnd, UNDO_UNKNOWN, false);
}

bool CGhostTextEditContext::BaseDelete(ISyntaxTextView* view, CTextPosition start, CTextPosition end)
{
    CFlagGuard guard(m_bInUndoRedo, true);
    // The qualified call reaches the base DeleteText directly, bypassing this class's override,
    // which would record the change and handle ghosts a second time.
    return CSyntaxEditContextEx::DeleteText(view, start.line, start.column, end.line, end.column,
                                            UNDO_UNKNOWN, false);
}

int CGhostTextEditContext::RowOfPosition(int real, int adjustment, bool wantGhost)
{
    // A negative row is returned unchanged, and every caller treats it as a failure.
    int row = ComputeApparentLine(real, adjustment);
    if (row < 0)
        return row;
    // An adjustment above zero means the position lay on a ghost row. If that row is now real (or
    // is gone after re-alignment), an empty ghost row is inserted at the mapped row so the change
    // lands where it was recorded.
    if (wantGhost && adjustment > 0 && !IsGhostRow(row))
    {
        // The insertion has no undo, so the parse cache, the mapping of this one row and the views
        // are brought up to date by hand.
        InsertGhostRow(row);
        InvalidateParseCache(row);
        UpdateRealityMapping(row, row);
        const CInsertContext context({0, row}, {0, row + 1});
        UpdateViews(nullptr, &context, kUpdateLines, row);
    }
    return row;
}

// --- insertion -------------------------------------------------------------------------------------------

bool CGhostTextEditContext::InsertUnrecorded(ISyntaxTextView* view, CTextPosition at, std::string_view text,
                                             std::span<const std::uint32_t> crSplits, int action,
                                             SGhostUndoRecord& ghost, CTextPosition& outEnd)
{
    (void)action;
    const int start = at.line;
    // Read before the insert, because the base insert puts text into the row and it is no longer
    // empty.
    const bool startGhost = IsGhostRow(start);
    CTextPosition end;
    if (!BaseInsert(view, at, text, crSplits, end))
        return false;
    // Counts the line breaks inserted. Inserting "a\nb" at (0, row 5) ends at (1, row 6), so lines
    // = 1.
    const int lines = end.line - start;
    // Typed into a ghost row and ended with a line end: what is left of the ghost row is the end row.
    const bool endIsGhostRest = startGhost && end.column == 0 && lines > 0;
    // Every row before the end row now holds inserted text, so each becomes real and loses its
    // stale difference marks.
    for (int row = start; row < end.line; ++row)
    {
        SetGhost(row, false);
        ClearLineMarks(row);
    }
    if (endIsGhostRest)
        SetGhost(end.line, true);
    else
    {
        SetGhost(end.line, false);
        ClearLineMarks(end.line);
    }
    int removed = 0;
    if (startGhost && lines > 0)
    {
        // The ghost rows below absorb the new rows, so that the rest of the side stays where it was.
        const int from = endIsGhostRest ? end.line : end.line + 1;
        while (removed < lines && from + removed < GetLineCount() && IsGhostRow(from + removed))
            ++removed;
        if (removed > 0)
        {
            // Removed without undo; the record keeps the count in nRemovedGhosts so that
            // UndoInsertion can put the rows back.
            RemoveLines(from, removed);
            InvalidateParseCache(from);
            const CDeleteContext context({0, from}, {0, from + removed});
            UpdateViews(view, &context, kUpdateLines, from);
        }
    }
    // Typing inside a real row with no line break leaves the reality blocks as they are, so the
    // mapping is updated only when rows were added or a ghost row turned real.
    if (lines > 0 || startGhost)
        UpdateRealityMapping(start, end.line);
    // Clamped because the absorbed rows can include the end row itself, so end.line may now equal
    // the line count.
    RepairLineEnds(start, std::min(end.line, GetLineCount() - 1));

    ghost = SGhostUndoRecord();
    ghost.bStartGhost = startGhost;
    ghost.nRows = lines;
    ghost.nRemovedGhosts = removed;
    // Example: "ab\ncd" typed into a ghost row gives lines = 1 and end.column = 2, so two real
    // lines; "x\n" ends at column 0, so one.
    ghost.nRealLines = lines + ((startGhost && end.column > 0) ? 1 : 0);
    ghost.nStartColumn = at.column;
    // Positions are stored as a real line plus an adjustment, taken after the change, so they
    // still point to the right text once the sides are aligned again.
    ghost.nStartReal = ComputeRealLineAndGhostAdjustment(start, ghost.nStartAdjust);
    ghost.nEndColumn = end.column;
    const int endRow = std::min(end.line, GetLineCount() - 1);
    ghost.nEndReal = ComputeRealLineAndGhostAdjustment(endRow, ghost.nEndAdjust);
    outEnd = end;
    return true;
}

bool CGhostTextEditContext::InsertText(ISyntaxTextView* view, int line, int column, std::string_view text,
                                       int& outEndLine, int& outEndColumn, int action, bool recordUndo)
{
    const CTextPosition at{column, line};
    // Read-only buffers and invalid positions fail; empty text succeeds with the end equal to the
    // start and leaves no record.
    if (m_bReadOnly || !IsValidPosition(at))
        return false;
    if (text.empty())
    {
        outEndLine = line;
        outEndColumn = column;
        return true;
    }
    std::vector<std::uint32_t> saved;
    // An insertion saves only the revision of its start row, read before the change.
    if (m_bTrackRevisions)
        saved.push_back(LineAt(line).revision);
    SGhostUndoRecord ghost;
    CTextPosition end;
    if (!InsertUnrecorded(view, at, text, {}, action, ghost, end))
        return false;
    outEndLine = end.line;
    outEndColumn = end.column;
    if (recordUndo)
    {
        // With no group open, the call opens and flushes its own group so that one Undo reverts
        // it. Inside an open group the caller does the flushing.
        const bool opened = !m_bGroupOpen;
        if (opened)
            BeginUndoGroup(false);
        // Must be set before AddUndoRecord, because the override pushes m_pendingGhost beside the
        // base record.
        m_pendingGhost = std::move(ghost);
        // The base record holds real line numbers rather than rows.
        AddUndoRecord(true, {column, m_pendingGhost.nStartReal}, {end.column, m_pendingGhost.nEndReal}, text,
                      action, saved);
        if (opened)
            FlushUndoGroup(view);
    }
    else if (!m_bInUndoRedo)
        InvalidateSavePoint();
    return true;
}

// --- deletion --------------------------------------------------------------------------------------------

bool CGhostTextEditContext::DeleteUnrecorded(ISyntaxTextView* view, CTextPosition start, CTextPosition end,
                                             SGhostUndoRecord& ghost, std::string* outText,
                                             std::vector<std::uint32_t>* outCrSplits)
{
    if (!IsValidPosition(start) || !IsValidPosition(end) || end < start)
        return false;
    const int rows = end.line - start.line + 1;
    ghost = SGhostUndoRecord();
    // Collected before deleting. Example: rows 10..13 with rows 11 and 13 ghost give ghostRows {1,
    // 3}.
    for (int i = 0; i < rows; ++i)
        if (IsGhostRow(start.line + i))
            ghost.ghostRows.push_back(i);
    const bool startGhost = IsGhostRow(start.line);
    const bool endGhost = IsGhostRow(end.line);
    // The text is read before the deletion so that it can be recorded.
    if (outText != nullptr)
        GetRawText(start, end, *outText, outCrSplits);
    ghost.nRealLines = ComputeRealLine(end.line) - ComputeRealLine(start.line) + (endGhost ? 0 : 1);
    ghost.nRows = rows;
    ghost.nStartColumn = start.column;
    ghost.nEndColumn = end.column;
    if (!BaseDelete(view, start, end))
        return false;
    // The row that remains joins the start row's head with the end row's tail. It is a ghost only
    // when both rows were ghosts.
    SetGhost(start.line, startGhost && endGhost);
    ClearLineMarks(start.line);
    // The blocks change only if rows vanished or the start row's ghost state changed.
    if (rows > 1 || startGhost != endGhost)
        UpdateRealityMapping(start.line, start.line);
    RepairLineEnds(start.line, start.line);
    // After a deletion the range collapses to one point, so the end repeats the start.
    ghost.nStartReal = ComputeRealLineAndGhostAdjustment(start.line, ghost.nStartAdjust);
    ghost.nEndReal = ghost.nStartReal;
    ghost.nEndAdjust = ghost.nStartAdjust;
    return true;
}

bool CGhostTextEditContext::DeleteText(ISyntaxTextView* view, int startLine, int startCol, int endLine,
                                       int endCol, int action, bool recordUndo)
{
    const CTextPosition start{startCol, startLine}, end{endCol, endLine};
    if (m_bReadOnly || !IsValidPosition(start) || !IsValidPosition(end) || end < start)
        return false;
    if (start == end)
        return true;
    std::vector<std::uint32_t> saved;
    // Saves every row's revision in the range; UndoDeletion writes them back row by row from the
    // start row.
    if (m_bTrackRevisions)
        for (int i = startLine; i <= endLine; ++i)
            saved.push_back(LineAt(i).revision);
    std::string deleted;
    std::vector<std::uint32_t> crSplits;
    SGhostUndoRecord ghost;
    if (!DeleteUnrecorded(view, start, end, ghost, &deleted, &crSplits))
        return false;
    if (recordUndo)
    {
        const bool opened = !m_bGroupOpen;
        if (opened)
            BeginUndoGroup(false);
        m_pendingGhost = std::move(ghost);
        // The line-end splits of the deleted text are moved out before the record is added, just
        // as the ghost record is.
        m_aPendingCrSplits = std::move(crSplits);
        // Both ends use nStartReal because the deleted range is now a single point.
        AddUndoRecord(false, {startCol, m_pendingGhost.nStartReal}, {endCol, m_pendingGhost.nStartReal},
                      deleted, action, saved);
        if (opened)
            FlushUndoGroup(view);
    }
    else if (!m_bInUndoRedo)
        InvalidateSavePoint();
    return true;
}

// --- the history -----------------------------------------------------------------------------------------

void CGhostTextEditContext::AddUndoRecord(bool isInsert, CTextPosition start, CTextPosition end,
                                          std::string_view text, int action,
                                          std::span<const std::uint32_t> savedRevisions)
{
    // The base keeps the records, drops the redo tail and the oldest groups; the ghost records follow.
    const int position = m_nUndoPosition;
    // The position is read before the base call, which drops the redo tail and may drop the oldest
    // records.
    CSyntaxEditContextEx::AddUndoRecord(isInsert, start, end, text, action, savedRevisions);
    // Drops the ghost records of the redo tail.
    m_aGhostUndo.resize(static_cast<std::size_t>(std::min(position, static_cast<int>(m_aGhostUndo.size()))));
    // Example: at position 100, if the base keeps 98 records after adding, then cut = 3. Three
    // ghost records go from the front, leaving 97, and the push makes 98, in step with the base.
    const int cut = position + 1 - GetUndoRecordCount();
    if (cut > 0)
        m_aGhostUndo.erase(m_aGhostUndo.begin(),
                           m_aGhostUndo.begin() + std::min<std::ptrdiff_t>(
                                                      cut, static_cast<std::ptrdiff_t>(m_aGhostUndo.size())));
    m_aGhostUndo.push_back(std::move(m_pendingGhost));
    // Reset so that a later record never reuses this one.
    m_pendingGhost = SGhostUndoRecord();
}

void CGhostTextEditContext::BeginUndoGroup(bool merge)
{
    CSyntaxEditContextEx::BeginUndoGroup(merge);
}

void CGhostTextEditContext::FlushUndoGroup(ISyntaxTextView* view)
{
    CSyntaxEditContextEx::FlushUndoGroup(view);
}

void CGhostTextEditContext::TrimRedoHistory()
{
    CSyntaxEditContextEx::TrimRedoHistory();
    // Keeps the indices of both lists matched; Undo and Redo refuse to run when the sizes differ.
    m_aGhostUndo.resize(static_cast<std::size_t>(GetUndoRecordCount()));
}

void CGhostTextEditContext::FailUndo()
{
    // The history no longer describes the text: keep nothing that could damage it further.
    ClearUndoHistory();
    m_aGhostUndo.clear();
    // -1 equals no undo position, so Undo and Redo keep the buffer marked as modified.
    m_nSavePoint = -1;
    SetModified(true);
}

bool CGhostTextEditContext::UndoInsertion(ISyntaxTextView* view, const SUndoRecord& record,
                                          SGhostUndoRecord& ghost, CTextPosition& outPosition)
{
    // The inserted lines are found by their real line numbers: a re-alignment since may have put
    // ghost rows among them.
    const int start = RowOfPosition(ghost.nStartReal, ghost.nStartAdjust, false);
    const int lines = ghost.nRows;
    if (start < 0 || start >= GetLineCount())
        return false;
    const std::string_view text = record.Text();
    // This is the ghost-remainder case of InsertUnrecorded: the text filled nRows whole real
    // lines.
    const bool wholeRows = ghost.bStartGhost && ghost.nEndColumn == 0 && lines > 0;
    if (wholeRows)
    {
        // The text took whole rows: they go, and the ghost rows they replaced come back.
        std::vector<int> rows;
        std::string current;
        // Each real line is looked up on its own because ghost rows may now lie between them. The
        // joined text must equal the record, otherwise the whole undo fails.
        for (int real = ghost.nStartReal; real < ghost.nStartReal + lines; ++real)
        {
            const int row = ComputeApparentLine(real);
            if (row < 0 || row >= GetLineCount())
                return false;
            rows.push_back(row);
            current += LineAt(row).Chars();
        }
        // Text that became the last real line lost its line end to the invariants.
        if (rows.back() == GetLastRealRow() && LineAt(rows.back()).eolLength == 0)
            for (std::string_view eol : {"\r\n", "\r", "\n"})
                if (text.ends_with(eol))
                {
                    current += eol;
                    break;
                }
        if (current != text)
            return false;
        // Rows are removed from the bottom so that the earlier row indices stay valid.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            RemoveLines(*row, 1);
        // Puts back the ghost rows the insertion absorbed.
        for (int i = 0; i < ghost.nRemovedGhosts; ++i)
            InsertGhostRow(start);
        // The buffer is never left with no rows.
        if (GetLineCount() == 0)
            InsertGhostRow(0);
        InvalidateParseCache(start);
        UpdateViews(view, nullptr, kUpdateLines, start);
        SetModified(true);
    }
    else
    {
        // The text is removed only after the stored range has been read back and found equal to
        // the record.
        const int endRow = ComputeApparentLine(ghost.nEndReal, ghost.nEndAdjust);
        const CTextPosition from{ghost.nStartColumn, start};
        const CTextPosition to{ghost.nEndColumn, endRow};
        std::string current;
        if (endRow < 0 || endRow >= GetLineCount() || !GetRawText(from, to, current) || current != text ||
            !BaseDelete(view, from, to))
            return false;
        if (ghost.bStartGhost)
        {
            // After the deletion the start row is empty again and becomes a ghost, with its
            // absorbed ghost rows restored below it.
            SetGhost(start, true);
            for (int i = 0; i < ghost.nRemovedGhosts; ++i)
                InsertGhostRow(start + 1);
            if (ghost.nRemovedGhosts > 0)
            {
                const CInsertContext context({0, start + 1}, {0, start + 1 + ghost.nRemovedGhosts});
                UpdateViews(view, &context, kUpdateLines, start + 1);
            }
        }
    }
    ClearLineMarks(start);
    if (wholeRows)
        RecomputeRealityMapping(); // the removed rows need not have been next to each other
    else
        UpdateRealityMapping(start, start + ghost.nRemovedGhosts);
    RepairLineEnds(start, start + ghost.nRemovedGhosts);
    ghost.nRedoStartColumn = ghost.nStartColumn;
    // Redoing an insertion needs only its start, so only the start is stored.
    ghost.nRedoStartReal = ComputeRealLineAndGhostAdjustment(start, ghost.nRedoStartAdjust);
    outPosition = {ghost.nStartColumn, start};
    return true;
}

bool CGhostTextEditContext::UndoDeletion(ISyntaxTextView* view, const SUndoRecord& record,
                                         SGhostUndoRecord& ghost, CTextPosition& outPosition)
{
    // A ghost row is recreated if the deletion had started on one.
    const int start = RowOfPosition(ghost.nStartReal, ghost.nStartAdjust, ghost.nStartAdjust > 0);
    if (start < 0 || start >= GetLineCount() || ghost.nStartColumn > GetLineLength(start))
        return false;
    const int rows = ghost.nRows;
    // The number of rows in the deleted range that held real lines.
    const int realRows = rows - static_cast<int>(ghost.ghostRows.size());
    CTextPosition end{ghost.nStartColumn, start};
    // With empty text nothing is inserted, and the end stays at the start.
    if (!record.Text().empty() &&
        !BaseInsert(view, {ghost.nStartColumn, start}, record.Text(), record.CrSplits(), end))
        return false;
    const int produced = end.line - start + 1;
    const bool endGhost = !ghost.ghostRows.empty() && ghost.ghostRows.back() == rows - 1;
    std::vector<int> toInsert = ghost.ghostRows;
    // Example: rows 10..12 with row 12 ghost give ghostRows {2} and realRows = 2. The reinserted
    // text has two breaks, so produced = 3. The last row becomes the ghost again, and offset 2 is
    // not inserted a second time.
    if (produced == realRows + 1 && (endGhost || realRows == 0))
    {
        // The last row produced is what was left of the ghost row that ended the range.
        for (int row = start; row < end.line; ++row)
            SetGhost(row, false);
        SetGhost(end.line, true);
        toInsert.pop_back();
    }
    else if (produced == realRows)
    {
        for (int row = start; row <= end.line; ++row)
            SetGhost(row, false);
    }
    else
        return false;
    // Offsets are ascending and count from the start of the original range, so inserting in order
    // puts each row back. Example: {1, 3} over real rows 10 and 11 gives real, ghost, real, ghost.
    for (const int offset : toInsert)
        InsertGhostRow(start + offset);
    if (!toInsert.empty())
    {
        InvalidateParseCache(start);
        UpdateViews(view, nullptr, kUpdateLines, start);
    }
    for (int row = start; row < start + rows && row < GetLineCount(); ++row)
        ClearLineMarks(row);
    if (m_bTrackRevisions)
    {
        const std::span<const std::uint32_t> saved = record.SavedRevisions();
        // Stops at the end of the buffer if the restored range is shorter.
        for (std::size_t i = 0; i < saved.size() && start + static_cast<int>(i) < GetLineCount(); ++i)
            MutableLine(start + static_cast<int>(i)).revision = saved[i];
    }
    UpdateRealityMapping(start, start + rows - 1);
    RepairLineEnds(start, start + rows - 1);
    ghost.nRedoStartColumn = ghost.nStartColumn;
    ghost.nRedoStartReal = ComputeRealLineAndGhostAdjustment(start, ghost.nRedoStartAdjust);
    ghost.nRedoEndColumn = ghost.nEndColumn;
    // The redo end is the last row of the restored range, which is also where the cursor is
    // placed.
    ghost.nRedoEndReal = ComputeRealLineAndGhostAdjustment(start + rows - 1, ghost.nRedoEndAdjust);
    outPosition = {ghost.nEndColumn, start + rows - 1};
    return true;
}

bool CGhostTextEditContext::Undo(ISyntaxTextView* view, CTextPosition& outPosition)
{
    // A mismatch in list sizes means the ghost records cannot be paired with the base records.
    if (m_bReadOnly || !CanUndo() || m_aGhostUndo.size() != m_aUndo.size())
        return false;
    bool ok = true;
    {
        CFlagGuard guard(m_bInUndoRedo, true);
        // Undoes one record at a time backwards. It stops after undoing a record flagged
        // UNDO_BEGINGROUP, which is the first record of its group.
        while (m_nUndoPosition > 0)
        {
            const std::size_t index = static_cast<std::size_t>(m_nUndoPosition - 1);
            const SUndoRecord& record = m_aUndo[index];
            SGhostUndoRecord& ghost = m_aGhostUndo[index];
            ok = record.IsInsert() ? UndoInsertion(view, record, ghost, outPosition)
                                   : UndoDeletion(view, record, ghost, outPosition);
            if (!ok)
                break;
            --m_nUndoPosition;
            if (record.flags & UNDO_BEGINGROUP)
                break;
        }
    }
    if (!ok)
    {
        // Any failure leaves the text and the history inconsistent, so the whole history is
        // discarded.
        FailUndo();
        return false;
    }
    SetModified(m_nUndoPosition != m_nSavePoint);
    return true;
}

bool CGhostTextEditContext::Redo(ISyntaxTextView* view, CTextPosition& outPosition)
{
    if (m_bReadOnly || !CanRedo() || m_aGhostUndo.size() != m_aUndo.size())
        return false;
    bool ok = true;
    {
        CFlagGuard guard(m_bInUndoRedo, true);
        // Redoes at least one record, then continues until the next record that starts a group.
        do
        {
            const std::size_t index = static_cast<std::size_t>(m_nUndoPosition);
            const SUndoRecord& record = m_aUndo[index];
            SGhostUndoRecord& ghost = m_aGhostUndo[index];
            if (record.IsInsert())
            {
                // The insertion is redone as a fresh insertion at the stored start. The new ghost
                // record replaces the old one, because its positions are what a later undo will
                // need.
                const int row =
                    RowOfPosition(ghost.nRedoStartReal, ghost.nRedoStartAdjust, ghost.bStartGhost);
                CTextPosition end;
                SGhostUndoRecord redone;
                if (row < 0 || !IsValidPosition({ghost.nRedoStartColumn, row}) ||
                    !InsertUnrecorded(view, {ghost.nRedoStartColumn, row}, record.Text(), {}, record.action,
                                      redone, end))
                {
                    ok = false;
                    break;
                }
                ghost = std::move(redone);
                outPosition = end;
            }
            else
            {
                // Both ends are located first, and the text between them must equal the record
                // before anything is deleted. No text is requested back, since the record already
                // holds it.
                const int first =
                    RowOfPosition(ghost.nRedoStartReal, ghost.nRedoStartAdjust, ghost.nRedoStartAdjust > 0);
                const int last =
                    RowOfPosition(ghost.nRedoEndReal, ghost.nRedoEndAdjust, ghost.nRedoEndAdjust > 0);
                const CTextPosition from{ghost.nRedoStartColumn, first}, to{ghost.nRedoEndColumn, last};
                std::string current;
                SGhostUndoRecord redone;
                if (first < 0 || last < 0 || !GetRawText(from, to, current) || current != record.Text() ||
                    !DeleteUnrecorded(view, from, to, redone, nullptr, nullptr))
                {
                    ok = false;
                    break;
                }
                ghost = std::move(redone);
                outPosition = from;
            }
            ++m_nUndoPosition;
        } while (m_nUndoPosition < GetUndoRecordCount() &&
                 !(m_aUndo[m_nUndoPosition].flags & UNDO_BEGINGROUP));
    }
    if (!ok)
    {
        FailUndo();
        return false;
    }
    // Modified unless the history position is back at the save point.
    SetModified(m_nUndoPosition != m_nSavePoint);
    return true;
}
