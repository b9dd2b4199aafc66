#pragma once

#include "editing/SyntaxLineParser.h"
#include "editing/SyntaxTextView.h"
#include "editing/syntax/SyntaxColors.h"
#include "ui/editor/SyntaxRowPainter.h"
#include "ui/editor/WrapLayout.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <string>
#include <string_view>
#include <vector>

class CSyntaxEditContext;
class QPainter;

// The editor view: a syntax-coloured, editable view of a text buffer. It draws only the rows that
// are visible, from the buffer's lines and parser, with a line-number margin; it keeps a caret and
// an anchor (the selection lies between them) and edits the buffer through its undoable insert and
// delete operations, so undo and redo are the buffer's own. Rows are the buffer's lines; views
// over buffers with rows of their own kind (ghost rows) say how to colour and number them through
// the virtual hooks.
class CSyntaxEditView : public QAbstractScrollArea, public ISyntaxTextView
{
    Q_OBJECT

public:
    using SHighlight = CSyntaxRowPainter::SHighlight;

    explicit CSyntaxEditView(QWidget* parent = nullptr);
    ~CSyntaxEditView() override;

    // Attaches the view to a buffer (detaching it from the previous one); null shows nothing.
    void SetBuffer(CSyntaxEditContext* buffer);
    CSyntaxEditContext* GetBuffer() const { return m_pBuffer; }

    void SetEditorFont(const QFont& font);
    void SetColors(const SSyntaxColors& colors);
    void SetShowLineNumbers(bool show);
    // Refuses editing in this view, whatever the buffer says.
    void SetViewReadOnly(bool readOnly) { m_bViewReadOnly = readOnly; }
    bool IsEditable() const;

    CTextPosition GetCursorPos() const { return m_ptCursor; }
    CTextPosition GetAnchor() const { return m_ptAnchor; }
    // Moves the caret (positions are clamped to the text) and drops the selection.
    void SetCursorPos(CTextPosition position);
    // Selects from `anchor` to `cursor`, the caret at `cursor`.
    void SetSelection(CTextPosition anchor, CTextPosition cursor);
    bool HasSelection() const { return !(m_ptAnchor == m_ptCursor); }
    void GetSelection(CTextPosition& start, CTextPosition& end) const;
    std::string GetSelectedText() const;
    void SelectAll();

    int GetTopLine() const { return m_nTopLine; }
    void ScrollToLine(int topLine);
    // Display lines that fit whole in the view (at least 1); without wrapping, rows.
    int GetScreenLines() const;
    // Rows shown, wholly or in part, from the top row down.
    int GetVisibleRowCount() const;
    void EnsureVisible(CTextPosition position);
    int GetLineHeight() const { return m_nLineHeight; }
    int GetCharWidth() const { return m_nCharWidth; }
    int GetRowCount() const;
    int GetTabSize() const;

    // Editing as the keys do it; false when the view is not editable or the buffer refused.
    bool ReplaceSelection(std::string_view text, int action);
    bool DeleteSelection(int action);
    // Tab and Shift+Tab over the selected lines (or the caret's): each line gets a tab more, or
    // loses one level of indentation; one undo step.
    bool IndentLines(bool outdent);
    bool Copy();
    bool Cut();
    bool Paste();
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // Long lines wrap at the view's width: a row then takes as many display lines as it needs.
    void SetWordWrap(bool wrap);
    bool GetWordWrap() const { return m_bWrap; }
    // The display lines a row takes here by its own text (1 without wrapping).
    int OwnRowSpan(int row) const;
    // Where each display line of a row starts (columns; the first is 0).
    void RowStarts(int row, std::vector<int>& starts) const;
    // The display lines change (a view whose rows face this one's wrapped again): laid out anew
    // before the next use. `announce` tells the views facing this one too.
    void InvalidateWrap(bool announce = true);
    // The first display line of a row (the row count for rows past the end), and of a position.
    int DisplayLineOfRow(int row) const;
    int DisplayLineOfPosition(CTextPosition position) const;
    int DisplayLineCount() const;
    int GetTopDisplayLine() const;
    // The y of a row's first display line in the viewport (negative above the top).
    int RowTopY(int row) const;

    // The margin's text of a row; empty for none.
    virtual QString LineNumberText(int row) const;

    // How long the last paint took, in milliseconds.
    double LastPaintMilliseconds() const { return m_dLastPaintMs; }

signals:
    void CursorMoved();
    void TopLineChanged(int topLine);
    // The buffer changed (through any view) or was saved or reloaded; sent while the buffer is
    // still at work, before its modified flag follows.
    void BufferChanged();
    // This view finished an edit (its undo action; 0 for undo and redo).
    void Edited(int action);
    // This view's display lines changed: its rows wrapped anew (its text, width or font changed)
    // or the font changed their height.
    void WrapChanged();

protected:
    // ISyntaxTextView
    void OnBufferUpdate(ISyntaxTextView* source, const CUpdateContext* context, unsigned flags, int line) override;

    // The digits the margin makes room for.
    virtual int LineNumberDigits() const;
    // Row background; an invalid colour draws the row normally.
    virtual QColor RowBackground(int row) const;
    virtual void RowHighlights(int row, std::vector<SHighlight>& out) const;
    // Called after each edit this view made, with its undo action.
    virtual void OnEdited(int action);
    // A key the view would handle itself; subclasses can take keys first (return true when done).
    virtual bool HandleKey(QKeyEvent* event);
    // The display lines a row takes; views whose rows face another view's take the taller of both.
    virtual int RowSpan(int row) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    std::string_view LineText(int row) const;
    CTextPosition Clamp(CTextPosition position) const;
    CTextPosition PositionAt(const QPoint& point) const;
    int MarginWidth() const;
    void UpdateScrollBars();

private:
    void MoveCursor(CTextPosition position, bool extend, bool keepIdealCell = false);
    void EnsureLayout() const;
    int WrapWidth() const;
    // The display line of `row` that holds `column`, given the row's starts.
    static int SegmentOf(const std::vector<int>& starts, int column, int length);
    // The column on display line `sub` of a row nearest to `cell` (cells from that line's start).
    CTextPosition PositionOnLine(int row, int sub, int cell) const;
    void PaintRows(QPainter& painter, const QRect& area);
    bool MoveKey(QKeyEvent* event);
    bool EditKey(QKeyEvent* event);
    bool InsertTyped(std::string_view text);
    bool DeleteChar(bool backwards);
    void NoteMaxWidth(int row);
    void RecalcMaxWidth();
    void RestartBlink();

    CSyntaxEditContext* m_pBuffer = nullptr;
    CSyntaxRowPainter m_painter;
    bool m_bLineNumbers = true;
    bool m_bViewReadOnly = false;

    int m_nCharWidth = 8; // the painter's metrics, kept here for the many places that need them
    int m_nLineHeight = 16;

    CTextPosition m_ptCursor;
    CTextPosition m_ptAnchor;
    int m_nIdealCell = 0; // the cell up and down keys try to keep
    int m_nTopLine = 0;
    int m_nTopSub = 0; // the top row's first display line in sight, when wrapping
    bool m_bWrap = false;
    mutable CWrapLayout m_layout;
    mutable bool m_bLayoutDirty = true;
    bool m_bScrollFixPending = false;
    int m_nMaxCells = 0; // widest line seen, for the horizontal scroll bar

    bool m_bDragging = false;
    bool m_bWordDrag = false;
    CTextPosition m_ptWordStart;
    CTextPosition m_ptWordEnd;
    bool m_bMergeTyping = false; // the next typed character joins the previous undo group...
    int m_nTypingUndoPosition = -1; // ...when the history is still where this view's typing left it
    bool m_bCaretOn = true;
    int m_nBlinkTimer = 0;
    int m_nDragTimer = 0;
    QPoint m_lastDragPoint;
    double m_dLastPaintMs = 0;
};
