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
// Blank pixels between the margin and the text.
constexpr int kTextGap = 4;
// The caret blinks at the usual half-second rate; dragging out of the view scrolls at 20 rows/s.
constexpr int kBlinkMs = 500;
constexpr int kDragScrollMs = 50;

int DigitCount(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

CSyntaxEditView::CSyntaxEditView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CSyntaxEditView::~CSyntaxEditView()
{
    if (m_pBuffer != nullptr)
        m_pBuffer->DetachView(this);
}

void CSyntaxEditView::SetBuffer(CSyntaxEditContext* buffer)
{
    if (m_pBuffer == buffer)
        return;
    if (m_pBuffer != nullptr)
        m_pBuffer->DetachView(this);
    m_pBuffer = buffer;
    if (m_pBuffer != nullptr)
        m_pBuffer->AttachView(this);
    OnBufferUpdate(nullptr, nullptr, kUpdateReset, -1);
}

void CSyntaxEditView::SetEditorFont(const QFont& font)
{
    QFont fixed = font;
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setKerning(false);
    setFont(fixed);
    m_painter.SetFont(fixed);
    m_nCharWidth = m_painter.CharWidth();
    m_nLineHeight = m_painter.LineHeight();
    horizontalScrollBar()->setSingleStep(m_nCharWidth);
    UpdateScrollBars();
    viewport()->update();
}

void CSyntaxEditView::SetColors(const SSyntaxColors& colors)
{
    m_painter.SetColors(colors);
    viewport()->update();
}

void CSyntaxEditView::SetShowLineNumbers(bool show)
{
    m_bLineNumbers = show;
    UpdateScrollBars();
    viewport()->update();
}

bool CSyntaxEditView::IsEditable() const
{
    return m_pBuffer != nullptr && !m_bViewReadOnly && !m_pBuffer->IsReadOnly();
}

int CSyntaxEditView::GetRowCount() const
{
    return m_pBuffer != nullptr ? m_pBuffer->GetLineCount() : 0;
}

int CSyntaxEditView::GetTabSize() const
{
    return m_pBuffer != nullptr && m_pBuffer->GetTabSize() > 0 ? m_pBuffer->GetTabSize() : 4;
}

std::string_view CSyntaxEditView::LineText(int row) const
{
    if (m_pBuffer == nullptr || row < 0 || row >= m_pBuffer->GetLineCount())
        return {};
    return m_pBuffer->GetLineText(row);
}

CTextPosition CSyntaxEditView::Clamp(CTextPosition position) const
{
    const int rows = GetRowCount();
    if (rows == 0)
        return {};
    position.line = std::clamp(position.line, 0, rows - 1);
    position.column = std::clamp(position.column, 0, static_cast<int>(LineText(position.line).size()));
    return position;
}

// --- caret and selection ------------------------------------------------------------------------

void CSyntaxEditView::MoveCursor(CTextPosition position, bool extend, bool keepIdealCell)
{
    const CTextPosition oldCursor = m_ptCursor, oldAnchor = m_ptAnchor;
    m_ptCursor = Clamp(position);
    if (!extend)
        m_ptAnchor = m_ptCursor;
    if (!keepIdealCell)
        m_nIdealCell = CellOfColumn(LineText(m_ptCursor.line), m_ptCursor.column, GetTabSize());
    m_bMergeTyping = false;
    EnsureVisible(m_ptCursor);
    RestartBlink();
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
    m_ptAnchor = Clamp(anchor);
    MoveCursor(cursor, true);
    viewport()->update();
}

void CSyntaxEditView::GetSelection(CTextPosition& start, CTextPosition& end) const
{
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
    if (rows == 0)
        return;
    SetSelection({0, 0}, {static_cast<int>(LineText(rows - 1).size()), rows - 1});
}

// --- scrolling ----------------------------------------------------------------------------------

int CSyntaxEditView::GetScreenLines() const
{
    return std::max(1, viewport()->height() / m_nLineHeight);
}

int CSyntaxEditView::MarginWidth() const
{
    if (!m_bLineNumbers)
        return kTextGap;
    return (LineNumberDigits() + 1) * m_nCharWidth + kTextGap;
}

int CSyntaxEditView::LineNumberDigits() const
{
    return DigitCount(std::max(1, GetRowCount()));
}

void CSyntaxEditView::ScrollToLine(int topLine)
{
    verticalScrollBar()->setValue(std::clamp(topLine, 0, verticalScrollBar()->maximum()));
}

void CSyntaxEditView::EnsureVisible(CTextPosition position)
{
    const int screen = GetScreenLines();
    if (position.line < m_nTopLine)
        ScrollToLine(position.line);
    else if (position.line >= m_nTopLine + screen)
        ScrollToLine(position.line - screen + 1);
    const int x = CellOfColumn(LineText(position.line), position.column, GetTabSize()) * m_nCharWidth;
    const int textWidth = std::max(m_nCharWidth, viewport()->width() - MarginWidth() - kTextGap);
    QScrollBar* bar = horizontalScrollBar();
    if (x > bar->maximum())
    {
        m_nMaxCells = std::max(m_nMaxCells, x / m_nCharWidth + 1);
        UpdateScrollBars();
    }
    if (x < bar->value())
        bar->setValue(std::max(0, x - textWidth / 4));
    else if (x + m_nCharWidth > bar->value() + textWidth)
        bar->setValue(x + m_nCharWidth - textWidth + textWidth / 4);
}

void CSyntaxEditView::UpdateScrollBars()
{
    const int screen = GetScreenLines();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(screen);
    vertical->setSingleStep(1);
    vertical->setRange(0, std::max(0, GetRowCount() - screen));
    const int textWidth = std::max(m_nCharWidth, viewport()->width() - MarginWidth() - kTextGap);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(textWidth);
    horizontal->setRange(0, std::max(0, (m_nMaxCells + 1) * m_nCharWidth - textWidth));
}

void CSyntaxEditView::scrollContentsBy(int, int)
{
    const int top = verticalScrollBar()->value();
    viewport()->update();
    if (top != m_nTopLine)
    {
        m_nTopLine = top;
        emit TopLineChanged(top);
    }
}

void CSyntaxEditView::NoteMaxWidth(int row)
{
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
    UpdateScrollBars();
}

// --- buffer notifications -----------------------------------------------------------------------

void CSyntaxEditView::OnBufferUpdate(ISyntaxTextView*, const CUpdateContext* context, unsigned flags, int line)
{
    if ((flags & kUpdateReset) == kUpdateReset)
    {
        m_ptCursor = m_ptAnchor = {};
        m_nIdealCell = 0;
        m_bMergeTyping = false;
        RecalcMaxWidth();
        m_nTopLine = 0;
        UpdateScrollBars();
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    else
    {
        if (context != nullptr)
        {
            context->RecalcPoint(m_ptCursor);
            context->RecalcPoint(m_ptAnchor);
        }
        m_ptCursor = Clamp(m_ptCursor);
        m_ptAnchor = Clamp(m_ptAnchor);
        if (line >= 0 && line < GetRowCount())
            NoteMaxWidth(line);
        UpdateScrollBars();
    }
    viewport()->update();
    emit BufferChanged();
}

// --- editing ------------------------------------------------------------------------------------

bool CSyntaxEditView::ReplaceSelection(std::string_view text, int action)
{
    if (!IsEditable())
        return false;
    // Typing joins the previous step only while nothing else touched the history, and never
    // across a save (undo must be able to stop at the saved text).
    const bool merge = m_bMergeTyping && action == UNDO_TYPING && !HasSelection() &&
                       m_pBuffer->GetUndoPosition() == m_nTypingUndoPosition &&
                       m_pBuffer->GetSavePoint() != m_pBuffer->GetUndoPosition();
    CTextPosition start, end;
    GetSelection(start, end);
    m_pBuffer->BeginUndoGroup(merge);
    bool ok = true;
    if (HasSelection())
        ok = m_pBuffer->DeleteText(this, start.line, start.column, end.line, end.column, action);
    CTextPosition after = start;
    if (ok && !text.empty())
        ok = m_pBuffer->InsertText(this, start.line, start.column, text, after.line, after.column, action);
    m_pBuffer->FlushUndoGroup(this);
    MoveCursor(ok ? after : m_ptCursor, false);
    m_bMergeTyping = ok && action == UNDO_TYPING;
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
    const CTextPosition at = m_ptCursor;
    const std::string_view text = LineText(at.line);
    CTextPosition other = at;
    if (backwards)
    {
        if (at.column > 0)
            other.column = PrevColumn(text, at.column);
        else if (at.line > 0)
            other = {static_cast<int>(LineText(at.line - 1).size()), at.line - 1};
        else
            return false;
    }
    else
    {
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

void CSyntaxEditView::OnEdited(int) {}

bool CSyntaxEditView::Copy()
{
    if (!HasSelection())
        return false;
    const std::string text = GetSelectedText();
    QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

bool CSyntaxEditView::Cut()
{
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
    if (eol.empty())
        eol = CSyntaxEditContext::EolText(m_pBuffer->GetEolStyle());
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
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
    return false;
}

bool CSyntaxEditView::MoveKey(QKeyEvent* event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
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
        const int step = (page ? GetScreenLines() : 1) * (up ? -1 : 1);
        if (ctrl && !page)
        {
            ScrollToLine(m_nTopLine + step); // Ctrl+Up/Down scroll without moving the caret
            return true;
        }
        if (page)
            ScrollToLine(m_nTopLine + step);
        const int line = std::clamp(at.line + step, 0, rows - 1);
        CTextPosition target{ColumnOfCell(LineText(line), m_nIdealCell, GetTabSize()), line};
        if (line == at.line) // already on the first or last row: go to its start or end
            target.column = up ? 0 : static_cast<int>(text.size());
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
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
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
    if ((mods & (Qt::ControlModifier | Qt::AltModifier)) != 0 && key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    switch (key)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    {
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
        while (indent < static_cast<std::size_t>(start.column) && (line[indent] == ' ' || line[indent] == '\t'))
            ++indent;
        std::string text(eol);
        text.append(line.substr(0, indent));
        ReplaceSelection(text, UNDO_TYPING);
        m_bMergeTyping = false;
        return true;
    }
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    {
        const bool backwards = key == Qt::Key_Backspace;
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
        ReplaceSelection("\t", UNDO_TYPING);
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || typed.at(0).unicode() < 0x20 || typed.at(0).unicode() == 0x7F)
        return false;
    const QByteArray bytes = typed.toUtf8();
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
    // Tab is a character here, not a step to the next widget.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0)
    {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CSyntaxEditView::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event) || MoveKey(event) || EditKey(event))
    {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CSyntaxEditView::inputMethodEvent(QInputMethodEvent* event)
{
    const QByteArray bytes = event->commitString().toUtf8();
    if (!bytes.isEmpty())
        InsertTyped(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    event->accept();
}

// --- mouse --------------------------------------------------------------------------------------

CTextPosition CSyntaxEditView::PositionAt(const QPoint& point) const
{
    const int rows = GetRowCount();
    if (rows == 0)
        return {};
    const int line = std::clamp(m_nTopLine + (point.y() < 0 ? point.y() / m_nLineHeight - 1 : point.y() / m_nLineHeight), 0,
                                rows - 1);
    const int x = point.x() - MarginWidth() + horizontalScrollBar()->value();
    // The boundary nearest to the click: a click in the right half of a character goes after it.
    const int cell = x < 0 ? 0 : (x + m_nCharWidth / 2) / m_nCharWidth;
    return {ColumnOfCell(LineText(line), cell, GetTabSize()), line};
}

void CSyntaxEditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const CTextPosition at = PositionAt(point);
    m_bWordDrag = false;
    if (point.x() < MarginWidth() && !(event->modifiers() & Qt::ShiftModifier))
    {
        // A click in the margin selects the whole line.
        const CTextPosition next = at.line + 1 < GetRowCount() ? CTextPosition{0, at.line + 1}
                                                               : CTextPosition{static_cast<int>(LineText(at.line).size()), at.line};
        SetSelection({0, at.line}, next);
    }
    else
        MoveCursor(at, (event->modifiers() & Qt::ShiftModifier) != 0);
    m_bDragging = true;
    m_lastDragPoint = point;
}

void CSyntaxEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    m_lastDragPoint = event->position().toPoint();
    CTextPosition at = PositionAt(m_lastDragPoint);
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
        viewport()->update(0, (m_ptCursor.line - m_nTopLine) * m_nLineHeight, viewport()->width(), m_nLineHeight);
    }
    else if (event->timerId() == m_nDragTimer)
    {
        if (!m_bDragging || (m_lastDragPoint.y() >= 0 && m_lastDragPoint.y() < viewport()->height()))
        {
            killTimer(m_nDragTimer);
            m_nDragTimer = 0;
            return;
        }
        MoveCursor(PositionAt(m_lastDragPoint), true);
    }
}

void CSyntaxEditView::RestartBlink()
{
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

// --- painting -----------------------------------------------------------------------------------

QColor CSyntaxEditView::RowBackground(int) const
{
    return {};
}

QString CSyntaxEditView::LineNumberText(int row) const
{
    return QString::number(row + 1);
}

void CSyntaxEditView::RowHighlights(int, std::vector<SHighlight>&) const {}

void CSyntaxEditView::paintEvent(QPaintEvent* event)
{
    QElapsedTimer timer;
    timer.start();
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int width = viewport()->width();
    const int margin = MarginWidth();
    painter.fillRect(area, CSyntaxRowPainter::ColorOf(m_painter.Colors().normalBackground));
    const int rows = GetRowCount();
    const int first = m_nTopLine + area.top() / m_nLineHeight;
    const int last = std::min(rows - 1, m_nTopLine + area.bottom() / m_nLineHeight);
    const int textLeft = margin - horizontalScrollBar()->value();
    const int tab = GetTabSize();

    CTextPosition start, end;
    GetSelection(start, end);
    QColor selection = palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    selection.setAlpha(hasFocus() ? 70 : 30);
    std::vector<SSyntaxBlock> blocks;
    std::vector<SHighlight> highlights;
    painter.setClipRect(QRect(margin, area.top(), width - margin, area.height()));
    for (int row = first; row <= last; ++row)
    {
        CSyntaxRowPainter::SRow paint;
        paint.y = (row - m_nTopLine) * m_nLineHeight;
        paint.background = RowBackground(row);
        if (HasSelection() && row >= start.line && row <= end.line)
        {
            paint.selectionStart = row == start.line ? start.column : 0;
            paint.selectionEnd = row == end.line ? end.column : static_cast<int>(LineText(row).size());
            paint.selectionPastEnd = row < end.line;
            paint.selection = selection;
        }
        if (row == m_ptCursor.line && hasFocus() && m_bCaretOn)
            paint.caretColumn = m_ptCursor.column;
        highlights.clear();
        RowHighlights(row, highlights);
        blocks.clear();
        if (m_pBuffer->GetParser() != nullptr)
            m_pBuffer->ParseLineAttributes(row, blocks);
        if (m_painter.Paint(painter, paint, LineText(row), tab, textLeft, width, blocks, highlights) > m_nMaxCells)
            NoteMaxWidth(row);
    }
    painter.setClipping(false);

    if (margin > kTextGap && area.left() < margin)
    {
        const QPalette& colors = palette();
        painter.fillRect(QRect(0, area.top(), margin - kTextGap / 2, area.height()), colors.color(QPalette::Window));
        painter.setPen(colors.color(QPalette::PlaceholderText));
        for (int row = first; row <= last; ++row)
        {
            const QString number = LineNumberText(row);
            if (!number.isEmpty())
                painter.drawText(QRect(0, (row - m_nTopLine) * m_nLineHeight, margin - kTextGap - m_nCharWidth / 2,
                                       m_nLineHeight),
                                 Qt::AlignRight | Qt::AlignVCenter, number);
        }
    }
    m_dLastPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}
