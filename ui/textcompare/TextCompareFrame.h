#pragma once

#include "ui/QtFrame.h"
#include "ui/textcompare/TextCompareColors.h"
#include "ui/textcompare/TextCompareMapView.h"

#include <memory>

class CGeneralOptions;
class CTextCompareDoc;
class CTextCompareDetailView;
class CTextCompareSplitterWnd;
class CTextCompareView;
class CTextComparer;
class CTextMergeToolBar;
class CView;

// Commands of the text comparison window itself.
inline constexpr unsigned ID_TEXT_SWAP_PANES = 44020;
inline constexpr unsigned ID_TEXT_SIDE_BY_SIDE = 44022;
inline constexpr unsigned ID_TEXT_OVER_UNDER = 44023;
inline constexpr unsigned ID_TEXT_TOGGLE_ORIENTATION = 44162;

// The window of a text comparison: the map bar, the two side views with their path bars and the
// merge bar between them, the detail pane below, and the comparison's menu. The commands go to
// the document; the layout commands are the window's own.
class CTextCompareFrame : public CQtFrame, private ITextCompareMapSource
{
public:
    CTextCompareFrame(CCommonDoc& document, IQtFrameHost& host, CTextComparer& comparer,
                      const CGeneralOptions& options, const platform::Profile* profile);
    ~CTextCompareFrame() override;

    QList<QMenu*> FrameMenus() const override;

    CTextCompareView* GetView(int side) const { return m_pViews[side]; }
    CTextCompareDetailView* GetDetailView() const { return m_pDetail; }
    CTextCompareMapView* GetMapView() const { return m_pMap; }
    CTextMergeToolBar* GetMergeBar() const { return m_pMergeBar; }
    CTextCompareSplitterWnd* GetSplitter() const { return m_pSplitter; }
    // "Diff: 2/5": the current difference and the count, shown in the main window's status bar.
    QString StatusPaneText() const override;
    const CTextCompareColors& GetColors() const { return m_colors; }

    // Everything shown follows the document again (after a comparison, a merge, a filter).
    void Refresh();
    // "Wrap Lines": both sides wrap long lines (or stop), and the setting keeps the choice.
    void SetWordWrap(bool wrap);

private:
    // ITextCompareMapSource
    int GetMapRowCount() const override;
    int GetMapRowColor(int side, int row) const override;
    bool GetCurrentBlock(int& firstRow, int& lastRow) const override;
    void GetVisibleRows(int& topRow, int& rowCount) const override;
    int GetCaretRow() const override;
    EResult GetMapResult() const override;
    int GetLineHeight() const override;
    void ScrollToRow(int row, int side) override;

    void BuildMenu();
    void RegisterCommands();
    void ConnectViews();
    void FollowCaret();
    CTextCompareView* ActiveView() const;

    CTextCompareDoc& m_doc;
    CTextComparer& m_comparer;
    CTextCompareColors m_colors;
    CTextCompareView* m_pViews[2] = {nullptr, nullptr};
    CTextCompareDetailView* m_pDetail = nullptr;
    CTextCompareMapView* m_pMap = nullptr;
    CTextMergeToolBar* m_pMergeBar = nullptr;
    CTextCompareSplitterWnd* m_pSplitter = nullptr;
    int m_nActiveSide = 0;
    std::unique_ptr<QMenu> m_pMenu;
    std::unique_ptr<CView> m_pView;
};

// Registers the frame factory of the text comparison documents.
void RegisterTextCompareFrame();
