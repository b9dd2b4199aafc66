#pragma once

#include "textcompare/TextCompareSideView.h"
#include "ui/textcompare/GhostTextEditView.h"

#include <QTimer>

#include <vector>

class CTextCompareColors;
class CTextCompareDoc;
class CTextComparer;

// One side of a text comparison: rows coloured by their difference marks, inline differences on
// changed rows, ghost rows without numbers; edits go through the document (recomparison, undo
// across both sides), and the positions survive a recomparison as real lines.
class CTextCompareView : public CGhostTextEditView, public ITextCompareSideView
{
    Q_OBJECT
public:
    CTextCompareView(CTextCompareDoc& document, int side, const CTextCompareColors& colors,
                     const CTextComparer& options, QWidget* parent = nullptr);
    ~CTextCompareView() override;

    int GetSide() const { return m_nSide; }
    CTextCompareDoc& GetDocument() const { return m_doc; }
    // The colour index of a row (0: none), as the map bar and the detail pane show it too.
    int RowColorIndex(int row) const;
    // The inline differences of a row on `side` (columns, end exclusive) as the views draw them.
    static void InlineRanges(CTextCompareDoc& document, const CTextComparer& options, int side, int row,
                             std::vector<std::pair<int, int>>& out);

    // ITextCompareSideView
    CTextPosition GetCaret() const override { return GetCursorPos(); }
    void SetCaret(CTextPosition caret) override { SetCursorPos(caret); }
    bool GetSelection(CTextPosition& start, CTextPosition& end) const override;
    // The caret stays at the end it was put on (the document puts it on a block's first row first).
    void SetSelection(CTextPosition start, CTextPosition end) override;
    int GetTopRow() const override { return GetTopLine(); }
    void SetTopRow(int row) override { ScrollToLine(row); }
    int GetVisibleRows() const override { return GetVisibleRowCount(); }
    bool IsCaretVisible() const override;
    void SavePosition() override;
    void RestorePosition() override;
    void Redraw() override;
    bool StartRecompareTimer() override;
    void ShowBuffer(CGhostTextEditContext& buffer, bool readOnly) override;
    ISyntaxTextView* AsTextView() override { return this; }

    QString LineNumberText(int row) const override;
    // The view whose rows face this one's: a wrapped row takes the height of the taller side.
    void SetFacingView(const CTextCompareView* facing) { m_pFacing = facing; }
    // Puts the caret on the next (or previous) changed row; false when there is none.
    bool GoToLineDifference(bool forward);

signals:
    void Activated(int side);

protected:
    QColor RowBackground(int row) const override;
    void RowHighlights(int row, std::vector<SHighlight>& out) const override;
    bool HandleKey(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    int RowSpan(int row) const override;

    CTextCompareDoc& m_doc;
    const int m_nSide;
    const CTextCompareColors& m_colors;
    const CTextComparer& m_options;

private:
    struct SKept
    {
        int column = 0;
        int real = 0;
        int adjustment = 0;
    };
    SKept Keep(CTextPosition position) const;
    CTextPosition Restore(const SKept& kept) const;

    QTimer m_recompareTimer;
    const CTextCompareView* m_pFacing = nullptr;
    SKept m_keptCaret, m_keptAnchor, m_keptTop;
    bool m_bKept = false;
};

// The side view with its context menu: copy towards the other side or from it.
class CTextCompareViewEx : public CTextCompareView
{
    Q_OBJECT
public:
    using CTextCompareView::CTextCompareView;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
