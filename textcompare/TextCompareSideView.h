#pragma once

#include "editing/SyntaxTextView.h"

class CGhostTextEditContext;

// What the text comparison document needs of one side's view: caret, selection and scrolling in
// rows, the position kept across a recomparison, redrawing, the recomparison timer and the buffer
// shown. The toolkit's views implement it; without a view the document keeps a CTextCompareSideState.
class ITextCompareSideView
{
public:
    virtual ~ITextCompareSideView() = default;

    virtual CTextPosition GetCaret() const = 0;
    virtual void SetCaret(CTextPosition caret) = 0;
    // False when nothing is selected.
    virtual bool GetSelection(CTextPosition& start, CTextPosition& end) const = 0;
    virtual void SetSelection(CTextPosition start, CTextPosition end) = 0;
    virtual int GetTopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    // Rows that fit in the view.
    virtual int GetVisibleRows() const = 0;
    virtual bool IsCaretVisible() const { return true; }

    // Before and after a recomparison: caret, selection and top row as (column, real line, ghost
    // adjustment) of the side's buffer, so they land on the same lines after the rows change.
    virtual void SavePosition() = 0;
    virtual void RestorePosition() = 0;
    // The document is discarding its contents to load the files again.
    virtual void OnReloading() {}
    virtual void Redraw() {}
    // (Re)starts the one-second timer after an edit; when it runs out the view calls
    // CTextCompareDoc::OnRecompareTimer. False when the view has no timer.
    virtual bool StartRecompareTimer() { return false; }
    // The buffer to show: the side's own, or a display filter's read-only copy.
    virtual void ShowBuffer(CGhostTextEditContext& buffer, bool readOnly)
    {
        (void)buffer;
        (void)readOnly;
    }
    // The view as an observer of its buffer (for the buffer's update calls), or null.
    virtual ISyntaxTextView* AsTextView() { return nullptr; }
};

// A side's view state without a window: the command line and tests drive the document with it.
class CTextCompareSideState : public ITextCompareSideView
{
public:
    explicit CTextCompareSideState(const CGhostTextEditContext*& buffer) : m_buffer(buffer) {}

    CTextPosition GetCaret() const override { return m_caret; }
    void SetCaret(CTextPosition caret) override { m_caret = caret; }
    bool GetSelection(CTextPosition& start, CTextPosition& end) const override;
    void SetSelection(CTextPosition start, CTextPosition end) override;
    int GetTopRow() const override { return m_nTopRow; }
    void SetTopRow(int row) override { m_nTopRow = row < 0 ? 0 : row; }
    int GetVisibleRows() const override { return m_nVisibleRows; }
    void SetVisibleRows(int rows) { m_nVisibleRows = rows; }
    void SavePosition() override;
    void RestorePosition() override;

private:
    struct SKept
    {
        int column = 0;
        int real = 0;
        int adjustment = 0;
    };
    SKept Keep(CTextPosition p) const;
    CTextPosition Restore(const SKept& kept) const;

    const CGhostTextEditContext*& m_buffer;
    CTextPosition m_caret;
    CTextPosition m_selStart;
    CTextPosition m_selEnd;
    int m_nTopRow = 0;
    int m_nVisibleRows = 40;
    SKept m_keptCaret, m_keptSelStart, m_keptSelEnd, m_keptTop;
};
