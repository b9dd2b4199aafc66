/*
 * A scrolling text editor widget over a CSyntaxEditContext buffer that may be shared with other
 * views. The buffer holds the text and the undo history and tells each attached view about changes
 * through OnBufferUpdate. The view keeps its own caret, anchor, remembered column cell, scroll
 * position and wrap layout. Keys pass through event to keyPressEvent, which tries HandleKey,
 * MoveKey and EditKey in that order. Every caret move goes through MoveCursor, and every change to
 * the text goes through ReplaceSelection or IndentLines, which group undo steps and emit Edited.
 * Two Qt timers drive the caret blink and the scrolling while dragging outside the view.
 */
#include "ui/editor/SyntaxEditView.h"

#include "editing/SyntaxEditContext.h"
#include "editing/syntax/SyntaxParser.h"
#include "ui/editor/EditorKeys.h"
#include "ui/editor/TextColumns.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using namespace texteditor;

namespace
{
// The caret blinks at the usual half-second rate; dragging out of the view scrolls at 20 rows/s.
constexpr int kBlinkMs = 500;
constexpr int kDragScrollMs = 50;

} // namespace

CSyntaxEditView::CSyntaxEditView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets the view take the keyboard from both clicks and Tab; input method support
    // brings composed text in through inputMethodEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    // The font is set last, so character width and line height are known before the first paint or
    // scroll bar update.
    SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CSyntaxEditView::~CSyntaxEditView()
{
    // Detaching keeps the buffer from notifying a view that no longer exists.
    if (m_pBuffer != nullptr)
        m_pBuffer->DetachView(this);
}

void CSyntaxEditView::SetBuffer(CSyntaxEditContext* buffer)
{
    // Setting the same buffer again changes nothing, so caret and scroll position survive.
    if (m_pBuffer == buffer)
        return;
    if (m_pBuffer != nullptr)
        m_pBuffer->DetachView(this);
    m_pBuffer = buffer;
    if (m_pBuffer != nullptr)
        m_pBuffer->AttachView(this);
    // A full reset follows every change of buffer, including to null: caret, scroll position and
    // widest line start over.
    OnBufferUpdate(nullptr, nullptr, kUpdateReset, -1);
}

void CSyntaxEditView::SetEditorFont(const QFont& font)
{
    QFont fixed = font;
    // A typewriter hint and no kerning keep every glyph the same width, which the column-to-pixel
    // arithmetic depends on.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setKerning(false);
    setFont(fixed);
    m_painter.SetFont(fixed);
    m_nCharWidth = m_painter.CharWidth();
    m_nLineHeight = m_painter.LineHeight();
    // One horizontal scroll step is one character.
    horizontalScrollBar()->setSingleStep(m_nCharWidth);
    InvalidateWrap(false);
    UpdateScrollBars();
    viewport()->update();
    emit WrapChanged(); // the rows' heights changed, wrapped or not
}

void CSyntaxEditView::SetColors(const SSyntaxColors& colors)
{
    m_painter.SetColors(colors);
    viewport()->update();
}

void CSyntaxEditView::SetShowLineNumbers(bool show)
{
    m_bLineNumbers = show;
    // The line number margin takes width from the text, so the wrap layout must be redone.
    InvalidateWrap();
    UpdateScrollBars();
    viewport()->update();
}

bool CSyntaxEditView::IsEditable() const
{
    // Both the view's own read-only flag and the buffer's can block editing, and a view without a
    // buffer never edits.
    return m_pBuffer != nullptr && !m_bViewReadOnly && !m_pBuffer->IsReadOnly();
}

int CSyntaxEditView::GetRowCount() const
{
    return m_pBuffer != nullptr ? m_pBuffer->GetLineCount() : 0;
}

int CSyntaxEditView::GetTabSize() const
{
    // A missing buffer or a tab size of zero or less falls back to 4.
    return m_pBuffer != nullptr && m_pBuffer->GetTabSize() > 0 ? m_pBuffer->GetTabSize() : 4;
}

std::string_view CSyntaxEditView::LineText(int row) const
{
    // Rows outside the buffer read as empty, so callers need no range checks of their own.
    if (m_pBuffer == nullptr || row < 0 || row >= m_pBuffer->GetLineCount())
        return {};
    return m_pBuffer->GetLineText(row);
}

CTextPosition CSyntaxEditView::Clamp(CTextPosition position) const
{
    const int rows = GetRowCount();
    // An empty buffer clamps everything to the default position.
    if (rows == 0)
        return {};
    position.line = std::clamp(position.line, 0, rows - 1);
    position.column = std::clamp(position.column, 0, static_cast<int>(LineText(position.line).size()));
    return position;
}

// --- caret and selection ------------------------------------------------------------------------

void CSyntaxEditView::MoveCursor(CTextPosition position, bool extend, bool keepIdealCell)
{
    // The old positions are kept only to tell whether anything changed at the end.
    const CTextPosition oldCursor = m_ptCursor, oldAnchor = m_ptAnchor;
    m_ptCursor = Clamp(position);
    // Without `extend` the anchor follows the caret, which removes any selection.
    if (!extend)
        m_ptAnchor = m_ptCursor;
    // Vertical moves pass keepIdealCell, so the remembered cell survives short lines. Example:
    // caret at cell 20, Down onto a 5-character line lands at 5, and a second Down onto a long
    // line returns to cell 20.
    if (!keepIdealCell)
    {
        // Up and down keep to the cell on the caret's display line.
        const std::string_view text = LineText(m_ptCursor.line);
        m_nIdealCell = CellOfColumn(text, m_ptCursor.column, GetTabSize());
        // With wrapping the cell is counted from the start of the caret's display segment.
        // Example: the segment starts at cell 40 and the caret is at cell 47 → ideal cell 7.
        if (m_bWrap)
        {
            std::vector<int> starts;
            RowStarts(m_ptCursor.line, starts);
            const int sub = SegmentOf(starts, m_ptCursor.column, static_cast<int>(text.size()));
            m_nIdealCell -= CellOfColumn(text, starts[static_cast<std::size_t>(sub)], GetTabSize());
        }
    }
    // Any caret move ends merged typing, so typing after a click or an arrow key opens a new undo
    // step.
    m_bMergeTyping = false;
    EnsureVisible(m_ptCursor);
    RestartBlink();
    // The repaint and CursorMoved happen only when the caret or the anchor actually moved.
    if (!(oldCursor == m_ptCursor) || !(oldAnchor == m_ptAnchor))
    {
        viewport()->update();
        emit CursorMoved();
    }
}

void CSyntaxEditView::SetCursorPos(CTextPosition position)
{
    MoveCursor(position, false);
}

void CSyntaxEditView::SetSelection(CTextPosition anchor, CTextPosition cursor)
{
    // The anchor is clamped here because MoveCursor with `extend` leaves the anchor as it is.
    m_ptAnchor = Clamp(anchor);
    MoveCursor(cursor, true);
    viewport()->update();
}

void CSyntaxEditView::GetSelection(CTextPosition& start, CTextPosition& end) const
{
    // CTextPosition's ordering puts start before end, whichever way the selection was made.
    start = std::min(m_ptAnchor, m_ptCursor);
    end = std::max(m_ptAnchor, m_ptCursor);
}

std::string CSyntaxEditView::GetSelectedText() const
{
    std::string text;
    if (m_pBuffer == nullptr || !HasSelection())
        return text;
    CTextPosition start, end;
    GetSelection(start, end);
    m_pBuffer->GetText(start.line, start.column, end.line, end.column, text, 3);
    return text;
}

void CSyntaxEditView::SelectAll()
{
    const int rows = GetRowCount();
    // With an empty buffer nothing is selected.
    if (rows == 0)
        return;
    SetSelection({0, 0}, {static_cast<int>(LineText(rows - 1).size()), rows - 1});
}

// --- scrolling ----------------------------------------------------------------------------------

void CSyntaxEditView::NoteMaxWidth(int row)
{
    // The widest line only grows here, and the scroll bars are updated only when it does; it can
    // shrink only through RecalcMaxWidth.
    const int cells = CellWidth(LineText(row), GetTabSize());
    if (cells > m_nMaxCells)
    {
        m_nMaxCells = cells;
        UpdateScrollBars();
    }
}

void CSyntaxEditView::RecalcMaxWidth()
{
    // Byte lengths are enough for a first guess (a million lines are read in a blink); the rows
    // drawn later widen it where tabs make a line wider.
    m_nMaxCells = 0;
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row)
        m_nMaxCells = std::max(m_nMaxCells, m_pBuffer->GetLineLength(row));
}

void CSyntaxEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a change of width alters the wrap; a change of height only needs new scroll bar ranges.
    if (m_bWrap && event->oldSize().width() != event->size().width())
        InvalidateWrap();
    UpdateScrollBars();
}

// --- buffer notifications -----------------------------------------------------------------------

void CSyntaxEditView::OnBufferUpdate(ISyntaxTextView*, const CUpdateContext* context, unsigned flags, int line)
{
    // A reset puts caret, anchor, ideal cell, merge state and both scroll bars back to the top
    // left and measures the lines anew.
    if ((flags & kUpdateReset) == kUpdateReset)
    {
        m_ptCursor = m_ptAnchor = {};
        m_nIdealCell = 0;
        m_bMergeTyping = false;
        RecalcMaxWidth();
        m_nTopLine = 0;
        m_nTopSub = 0;
        InvalidateWrap();
        UpdateScrollBars();
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    else
    {
        // The context shifts the caret and anchor past text inserted or deleted elsewhere, for
        // example by another view on the same buffer; clamping then catches lines that no longer
        // exist.
        if (context != nullptr)
        {
            context->RecalcPoint(m_ptCursor);
            context->RecalcPoint(m_ptAnchor);
        }
        m_ptCursor = Clamp(m_ptCursor);
        m_ptAnchor = Clamp(m_ptAnchor);
        if (m_bWrap)
            InvalidateWrap(); // laid out again once the buffer is done: a merge changes it many times
        else
        {
            // Without wrapping, only the changed line can widen the view; a line of -1 names no
            // single line.
            if (line >= 0 && line < GetRowCount())
                NoteMaxWidth(line);
            UpdateScrollBars();
        }
    }
    viewport()->update();
    // BufferChanged is emitted for every notification, resets included.
    emit BufferChanged();
}

// --- editing ------------------------------------------------------------------------------------

bool CSyntaxEditView::ReplaceSelection(std::string_view text, int action)
{
    // In a view that cannot edit, nothing changes and the caller sees false.
    if (!IsEditable())
        return false;
    // Typing joins the previous step only while nothing else touched the history, and never
    // across a save (undo must be able to stop at the saved text).
    const bool merge = m_bMergeTyping && action == UNDO_TYPING && !HasSelection() &&
                       m_pBuffer->GetUndoPosition() == m_nTypingUndoPosition &&
                       m_pBuffer->GetSavePoint() != m_pBuffer->GetUndoPosition();
    CTextPosition start, end;
    GetSelection(start, end);
    // Deletion and insertion share one undo group, so a single undo reverts a replaced selection.
    // With `merge` the group joins the previous typing step.
    m_pBuffer->BeginUndoGroup(merge);
    bool ok = true;
    if (HasSelection())
        ok = m_pBuffer->DeleteText(this, start.line, start.column, end.line, end.column, action);
    // The caret ends at `start` when nothing is inserted; InsertText moves `after` to the end of
    // the inserted text.
    CTextPosition after = start;
    if (ok && !text.empty())
        ok = m_pBuffer->InsertText(this, start.line, start.column, text, after.line, after.column, action);
    m_pBuffer->FlushUndoGroup(this);
    // On failure the caret stays where it was, and any selection is collapsed.
    MoveCursor(ok ? after : m_ptCursor, false);
    m_bMergeTyping = ok && action == UNDO_TYPING;
    // The history position is saved for the next typing check. Example: typing "a" saves position
    // P; "b" finds the history still at P and merges, so one undo removes "ab".
    m_nTypingUndoPosition = m_pBuffer->GetUndoPosition();
    if (ok)
    {
        OnEdited(action);
        emit Edited(action);
    }
    return ok;
}

bool CSyntaxEditView::DeleteSelection(int action)
{
    // With nothing selected this returns false without touching the undo history.
    return HasSelection() && ReplaceSelection({}, action);
}

bool CSyntaxEditView::InsertTyped(std::string_view text)
{
    return ReplaceSelection(text, UNDO_TYPING);
}

bool CSyntaxEditView::DeleteChar(bool backwards)
{
    if (!IsEditable())
        return false;
    if (HasSelection())
        return DeleteSelection(backwards ? UNDO_BACKSPACE : UNDO_DELETE);
    // A single character is turned into a selection between `at` and `other` and removed through
    // ReplaceSelection, which shares its undo handling.
    const CTextPosition at = m_ptCursor;
    const std::string_view text = LineText(at.line);
    CTextPosition other = at;
    if (backwards)
    {
        // Backspace at column 0 joins the line to the one above by selecting from that line's end;
        // at the very start of the buffer nothing happens.
        if (at.column > 0)
            other.column = PrevColumn(text, at.column);
        else if (at.line > 0)
            other = {static_cast<int>(LineText(at.line - 1).size()), at.line - 1};
        else
            return false;
    }
    else
    {
        // Delete at the end of a line joins the next line; at the end of the last line nothing
        // happens.
        if (at.column < static_cast<int>(text.size()))
            other.column = NextColumn(text, at.column);
        else if (at.line + 1 < GetRowCount())
            other = {0, at.line + 1};
        else
            return false;
    }
    m_ptAnchor = other;
    m_ptCursor = at;
    return ReplaceSelection({}, backwards ? UNDO_BACKSPACE : UNDO_DELETE);
}

bool CSyntaxEditView::IndentLines(bool outdent)
{
    if (!IsEditable())
        return false;
    CTextPosition start, end;
    GetSelection(start, end);
    // A selection that ends at the start of a line leaves that line alone.
    const int last = end.line > start.line && end.column == 0 ? end.line - 1 : end.line;
    // The direction is saved so that the new selection keeps the caret at the same end.
    const bool forwards = !(m_ptCursor < m_ptAnchor);
    const int tab = GetTabSize();
    // All lines share one undo group, so one undo reverts the whole indent.
    m_pBuffer->BeginUndoGroup(false);
    bool changed = false;
    for (int line = start.line; line <= last; ++line)
    {
        const std::string_view text = LineText(line);
        if (!outdent)
        {
            if (text.empty())
                continue; // an empty line gets no trailing blanks
            int endLine = 0, endColumn = 0;
            // Indenting always inserts a tab, whatever the tab size.
            changed |= m_pBuffer->InsertText(this, line, 0, "\t", endLine, endColumn, UNDO_INDENT);
            continue;
        }
        // One level comes off: a tab, or the blanks up to the first tab stop.
        int count = 0;
        if (!text.empty() && text[0] == '\t')
            count = 1;
        else
            while (count < tab && count < static_cast<int>(text.size()) && text[static_cast<std::size_t>(count)] == ' ')
                ++count;
        if (count > 0)
            changed |= m_pBuffer->DeleteText(this, line, 0, line, count, UNDO_INDENT);
    }
    m_pBuffer->FlushUndoGroup(this);
    m_bMergeTyping = false;
    // If no line changed, the selection stays as it was and the caller sees false.
    if (!changed)
        return false;
    // The lines stay selected whole, so that the next Tab indents them again.
    const CTextPosition from{0, start.line};
    const CTextPosition to = last < end.line ? CTextPosition{0, end.line}
                                             : CTextPosition{static_cast<int>(LineText(last).size()), last};
    if (start.line != end.line)
        forwards ? SetSelection(from, to) : SetSelection(to, from);
    else
        SetCursorPos(Clamp(m_ptCursor));
    OnEdited(UNDO_INDENT);
    emit Edited(UNDO_INDENT);
    return true;
}

// Runs after every successful edit, undo and redo, just before Edited is emitted; here it does
// nothing.
void CSyntaxEditView::OnEdited(int) {}

bool CSyntaxEditView::Copy()
{
    if (!HasSelection())
        return false;
    const std::string text = GetSelectedText();
    // The clipboard receives the selection's bytes read as UTF-8.
    QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

bool CSyntaxEditView::Cut()
{
    // The text is deleted only once the copy has succeeded.
    if (!IsEditable() || !Copy())
        return false;
    return DeleteSelection(UNDO_CUT);
}

bool CSyntaxEditView::Paste()
{
    if (!IsEditable())
        return false;
    const QByteArray bytes = QApplication::clipboard()->text().toUtf8();
    if (bytes.isEmpty())
        return false;
    // Pasted lines take the line end of the line they land in, so that pasting from elsewhere
    // does not mix line ends into the file.
    std::string_view eol = m_pBuffer->GetLineEol(m_ptCursor.line);
    // A line without a line end of its own, such as the last one, uses the buffer's line end
    // style.
    if (eol.empty())
        eol = CSyntaxEditContext::EolText(m_pBuffer->GetEolStyle());
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
    // Each CR, LF or CRLF becomes one line end. Example: "a\r\nb\rc" with "\n" as the line end →
    // "a\nb\nc".
    for (qsizetype i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        if (c == '\r' || c == '\n')
        {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text.append(eol);
        }
        else
            text.push_back(c);
    }
    return ReplaceSelection(text, UNDO_PASTE);
}

bool CSyntaxEditView::CanUndo() const
{
    // Read-only views neither undo nor redo, even when the buffer has history.
    return IsEditable() && m_pBuffer->CanUndo();
}

bool CSyntaxEditView::CanRedo() const
{
    return IsEditable() && m_pBuffer->CanRedo();
}

bool CSyntaxEditView::Undo()
{
    CTextPosition position;
    if (!CanUndo() || !m_pBuffer->Undo(this, position))
        return false;
    // The buffer reports where the undone change was, and the caret moves there with no selection.
    MoveCursor(position, false);
    OnEdited(UNDO_UNKNOWN);
    emit Edited(UNDO_UNKNOWN);
    return true;
}

bool CSyntaxEditView::Redo()
{
    CTextPosition position;
    if (!CanRedo() || !m_pBuffer->Redo(this, position))
        return false;
    MoveCursor(position, false);
    OnEdited(UNDO_UNKNOWN);
    emit Edited(UNDO_UNKNOWN);
    return true;
}

// --- keys ---------------------------------------------------------------------------------------

bool CSyntaxEditView::HandleKey(QKeyEvent*)
{
    // First in keyPressEvent's chain: returning true keeps MoveKey and EditKey from seeing the
    // key. Here no key is taken.
    return false;
}

bool CSyntaxEditView::MoveKey(QKeyEvent* event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // Alt keys belong to the window, and an empty buffer has nowhere to move.
    if ((event->modifiers() & Qt::AltModifier) != 0 || GetRowCount() == 0)
        return false;
    const CTextPosition at = m_ptCursor;
    const std::string_view text = LineText(at.line);
    const int rows = GetRowCount();
    CTextPosition start, end;
    GetSelection(start, end);
    switch (event->key())
    {
    case Qt::Key_Left:
        // Left without Shift on a selection collapses it to its start instead of moving.
        if (!shift && HasSelection())
            MoveCursor(start, false);
        else if (at.column > 0)
            MoveCursor({ctrl ? PrevWordColumn(text, at.column) : PrevColumn(text, at.column), at.line}, shift);
        else if (at.line > 0)
            MoveCursor({static_cast<int>(LineText(at.line - 1).size()), at.line - 1}, shift);
        return true;
    case Qt::Key_Right:
        if (!shift && HasSelection())
            MoveCursor(end, false);
        else if (at.column < static_cast<int>(text.size()))
            MoveCursor({ctrl ? NextWordColumn(text, at.column) : NextColumn(text, at.column), at.line}, shift);
        else if (at.line + 1 < rows)
            MoveCursor({0, at.line + 1}, shift);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    {
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        // A page step is one screen of lines, negative upwards.
        const int step = (page ? GetScreenLines() : 1) * (up ? -1 : 1);
        QScrollBar* bar = verticalScrollBar();
        if (ctrl && !page)
        {
            bar->setValue(bar->value() + step); // Ctrl+Up/Down scroll without moving the caret
            return true;
        }
        // Page keys scroll the view by the same amount, so the caret keeps its place on the
        // screen.
        if (page)
            bar->setValue(bar->value() + step);
        if (m_bWrap)
        {
            // Up and down go from display line to display line.
            const int from = DisplayLineOfPosition(at);
            const int to = std::clamp(from + step, 0, DisplayLineCount() - 1);
            // Already on the first or last display line, Up and Down go to the line's start or
            // end.
            if (to == from)
            {
                MoveCursor({up ? 0 : static_cast<int>(text.size()), at.line}, shift);
                return true;
            }
            int sub = 0;
            // The display line is turned into a buffer row and the line within that row.
            int row = m_layout.RowOfLine(to, sub);
            // The lines a row takes only to face a taller row of the other side hold no text: a
            // step down goes past them to the next row, anything else stops on the row's text.
            if (sub >= OwnRowSpan(row))
            {
                if (!up && !page && row + 1 < rows)
                    row += 1, sub = 0;
                else
                    sub = OwnRowSpan(row) - 1;
            }
            // The ideal cell is kept, so passing short segments does not lose the column.
            MoveCursor(PositionOnLine(row, sub, m_nIdealCell), shift, true);
            return true;
        }
        const int line = std::clamp(at.line + step, 0, rows - 1);
        CTextPosition target{ColumnOfCell(LineText(line), m_nIdealCell, GetTabSize()), line};
        if (line == at.line) // already on the first or last row: go to its start or end
            target.column = up ? 0 : static_cast<int>(text.size());
        // The ideal cell is kept only when the line changed; at the first or last line, the move
        // to its start or end resets it.
        MoveCursor(target, shift, line != at.line);
        return true;
    }
    case Qt::Key_Home:
        if (ctrl)
            MoveCursor({0, 0}, shift);
        else
        {
            // The first press goes to the indentation, the next to column 0.
            int indent = 0;
            while (indent < static_cast<int>(text.size()) && (text[static_cast<std::size_t>(indent)] == ' ' ||
                                                              text[static_cast<std::size_t>(indent)] == '\t'))
                ++indent;
            // Example: "    x" with the caret at column 7 → 4; again → 0; again → 4.
            MoveCursor({at.column == indent ? 0 : indent, at.line}, shift);
        }
        return true;
    case Qt::Key_End:
        if (ctrl)
            MoveCursor({static_cast<int>(LineText(rows - 1).size()), rows - 1}, shift);
        else
            MoveCursor({static_cast<int>(text.size()), at.line}, shift);
        return true;
    case Qt::Key_A:
        // Ctrl+Shift+A is not taken and goes on to EditKey.
        if (ctrl && !shift)
        {
            SelectAll();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CSyntaxEditView::EditKey(QKeyEvent* event)
{
    // Only Shift, Ctrl and Alt are kept, so other modifiers such as keypad do not spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    // The standard sequences and the older Ctrl+Ins, Shift+Del and Shift+Ins keys are all taken,
    // even when the action does nothing, so the key does not travel further.
    if (event->matches(QKeySequence::Copy) || (key == Qt::Key_Insert && mods == Qt::ControlModifier))
        return Copy(), true;
    if (event->matches(QKeySequence::Cut) || (key == Qt::Key_Delete && mods == Qt::ShiftModifier))
        return Cut(), true;
    if (event->matches(QKeySequence::Paste) || (key == Qt::Key_Insert && mods == Qt::ShiftModifier))
        return Paste(), true;
    if ((key == Qt::Key_Z && mods == Qt::ControlModifier) || (key == Qt::Key_Backspace && mods == Qt::AltModifier))
        return Undo(), true;
    if ((key == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Redo(), true;
    // Remaining keys with Ctrl or Alt are left to others, except Backspace and Delete, which
    // handle them below.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier)) != 0 && key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    switch (key)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    {
        // A read-only view still takes Enter, so it does nothing rather than reach the window.
        if (!IsEditable())
            return true;
        // A new line takes the line end of the line it splits and the indentation before the caret.
        std::string_view eol = m_pBuffer->GetLineEol(m_ptCursor.line);
        if (eol.empty() && m_ptCursor.line > 0)
            eol = m_pBuffer->GetLineEol(m_ptCursor.line - 1);
        if (eol.empty())
            eol = CSyntaxEditContext::EolText(m_pBuffer->GetEolStyle());
        CTextPosition start, end;
        GetSelection(start, end);
        const std::string_view line = LineText(start.line);
        std::size_t indent = 0;
        // Only blanks before the caret are copied. Example: "    foo" with the caret at column 2 →
        // the new line starts with 2 blanks.
        while (indent < static_cast<std::size_t>(start.column) && (line[indent] == ' ' || line[indent] == '\t'))
            ++indent;
        std::string text(eol);
        text.append(line.substr(0, indent));
        ReplaceSelection(text, UNDO_TYPING);
        // The next character typed after Enter starts a new undo step.
        m_bMergeTyping = false;
        return true;
    }
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    {
        const bool backwards = key == Qt::Key_Backspace;
        // Ctrl reaches DeleteChar below only with a selection, in a read-only view, or when the
        // caret is already at a word boundary.
        if ((mods & Qt::ControlModifier) != 0 && !HasSelection() && IsEditable())
        {
            // Ctrl deletes to the word boundary.
            const std::string_view text = LineText(m_ptCursor.line);
            const int column = backwards ? PrevWordColumn(text, m_ptCursor.column) : NextWordColumn(text, m_ptCursor.column);
            if (column != m_ptCursor.column)
            {
                m_ptAnchor = {column, m_ptCursor.line};
                return ReplaceSelection({}, backwards ? UNDO_BACKSPACE : UNDO_DELETE), true;
            }
        }
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || (mods & Qt::ControlModifier) != 0)
            DeleteChar(backwards);
        return true;
    }
    case Qt::Key_Tab:
        // Tab over several lines indents them; within a line it is a character.
        if (mods == Qt::NoModifier && m_ptAnchor.line != m_ptCursor.line)
            IndentLines(false);
        else if (mods == Qt::NoModifier)
            ReplaceSelection("\t", UNDO_TYPING);
        else if (mods == Qt::ShiftModifier)
            IndentLines(true);
        return true;
    case Qt::Key_Backtab:
        IndentLines(true);
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    // Control characters and DEL are not typing.
    if (typed.isEmpty() || typed.at(0).unicode() < 0x20 || typed.at(0).unicode() == 0x7F)
        return false;
    const QByteArray bytes = typed.toUtf8();
    // Text is stored in the buffer as UTF-8.
    InsertTyped(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    return true;
}

bool CSyntaxEditView::event(QEvent* event)
{
    // The editor's own keys win over the window's shortcuts while it has the focus (Ctrl+C, Home,
    // Delete...); keys with Alt are left to the window's commands.
    if (event->type() == QEvent::ShortcutOverride)
    {
        if (texteditor::IsEditorKey(*static_cast<QKeyEvent*>(event)))
        {
            event->accept();
            return true;
        }
    }
    // Tab is a character here, not a step to the next widget (nor is Shift+Tab a step back).
    if (event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab) &&
        (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0)
    {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CSyntaxEditView::keyPressEvent(QKeyEvent* event)
{
    // The order matters: a key taken by an earlier handler never reaches the later ones. Keys none
    // of them take go to the scroll area.
    if (HandleKey(event) || MoveKey(event) || EditKey(event))
    {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CSyntaxEditView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is inserted; text still being composed is not shown.
    const QByteArray bytes = event->commitString().toUtf8();
    if (!bytes.isEmpty())
        InsertTyped(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    event->accept();
}

// --- mouse --------------------------------------------------------------------------------------

void CSyntaxEditView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to the scroll area unchanged.
    if (event->button() != Qt::LeftButton)
    {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const CTextPosition at = PositionAt(point);
    m_bWordDrag = false;
    // A margin click selects the line with its line end: up to the next line's start, or to the
    // end of the last line. Shift in the margin extends the selection instead.
    if (point.x() < MarginWidth() && !(event->modifiers() & Qt::ShiftModifier))
    {
        // A click in the margin selects the whole line.
        const CTextPosition next = at.line + 1 < GetRowCount() ? CTextPosition{0, at.line + 1}
                                                               : CTextPosition{static_cast<int>(LineText(at.line).size()), at.line};
        SetSelection({0, at.line}, next);
    }
    else
        MoveCursor(at, (event->modifiers() & Qt::ShiftModifier) != 0);
    // Dragging is on until the left button is released.
    m_bDragging = true;
    m_lastDragPoint = point;
}

void CSyntaxEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    m_lastDragPoint = event->position().toPoint();
    CTextPosition at = PositionAt(m_lastDragPoint);
    // Example: after a double-click on "bar" in "foo bar baz", dragging into "foo" puts the anchor
    // at the end of "bar" and the caret at the start of "foo", so "bar" stays selected.
    if (m_bWordDrag)
    {
        // Dragging after a double-click extends by whole words.
        int start = 0, end = 0;
        texteditor::WordAt(LineText(at.line), at.column, start, end);
        if (at < m_ptWordStart)
        {
            m_ptAnchor = m_ptWordEnd;
            at.column = start;
        }
        else
        {
            m_ptAnchor = m_ptWordStart;
            at.column = std::max(at.column, end);
        }
    }
    MoveCursor(at, true);
    const bool outside = m_lastDragPoint.y() < 0 || m_lastDragPoint.y() >= viewport()->height();
    // One timer at most runs while the pointer is above or below the view.
    if (outside && m_nDragTimer == 0)
        m_nDragTimer = startTimer(kDragScrollMs);
}

void CSyntaxEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_bDragging = false;
        if (m_nDragTimer != 0)
            killTimer(m_nDragTimer);
        m_nDragTimer = 0;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CSyntaxEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on an empty buffer selects nothing.
    if (event->button() != Qt::LeftButton || GetRowCount() == 0)
        return;
    const CTextPosition at = PositionAt(event->position().toPoint());
    int start = 0, end = 0;
    texteditor::WordAt(LineText(at.line), at.column, start, end);
    m_ptWordStart = {start, at.line};
    m_ptWordEnd = {end, at.line};
    SetSelection(m_ptWordStart, m_ptWordEnd);
    m_bDragging = true;
    m_bWordDrag = true;
}

void CSyntaxEditView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nBlinkTimer)
    {
        m_bCaretOn = !m_bCaretOn;
        // Only the strip of the caret's display line is repainted.
        viewport()->update(0, (DisplayLineOfPosition(m_ptCursor) - GetTopDisplayLine()) * m_nLineHeight,
                           viewport()->width(), m_nLineHeight);
    }
    else if (event->timerId() == m_nDragTimer)
    {
        // The timer stops once the drag ends or the pointer is back inside the view.
        if (!m_bDragging || (m_lastDragPoint.y() >= 0 && m_lastDragPoint.y() < viewport()->height()))
        {
            killTimer(m_nDragTimer);
            m_nDragTimer = 0;
            return;
        }
        // Each tick repeats the drag at the pointer's last position, so a still mouse outside the
        // view keeps extending the selection.
        MoveCursor(PositionAt(m_lastDragPoint), true);
    }
}

void CSyntaxEditView::RestartBlink()
{
    // The caret is shown steadily after each move, and it blinks only while the view has the
    // focus.
    m_bCaretOn = true;
    if (m_nBlinkTimer != 0)
        killTimer(m_nBlinkTimer);
    m_nBlinkTimer = hasFocus() ? startTimer(kBlinkMs) : 0;
}

void CSyntaxEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void CSyntaxEditView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (m_nBlinkTimer != 0)
        killTimer(m_nBlinkTimer);
    m_nBlinkTimer = 0;
    viewport()->update();
}
