#pragma once

#include "ui/QtFrame.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QPointer>
#include <QSplitter>

#include <memory>

class CFolderCompareDoc;
class CFolderCompareItem;

// The two panes of a folder comparison: side by side (orientation 1) or one above the other (2).
// Selection, expansion and sorting are always mirrored (the panes share one row list); the panes
// keep their scrolling together while "SynchronizeScrolling" is on.
class CFolderCompareSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    static constexpr int kSideBySide = 1;
    static constexpr int kOneAboveTheOther = 2;

    explicit CFolderCompareSplitterWnd(QWidget* parent = nullptr);
    void SetPanesOrientation(int orientation);
    int GetPanesOrientation() const { return orientation() == Qt::Horizontal ? kSideBySide : kOneAboveTheOther; }
};

// The window of one folder comparison: the splitter with both panes and their path bars, the map
// bar beside them and the detail list of the focused item below.
class CFolderCompareFrameEx : public CQtFrame
{
public:
    CFolderCompareFrameEx(CCommonDoc& document, IQtFrameHost& host);
    ~CFolderCompareFrameEx() override;

    QList<QMenu*> FrameMenus() const override;

    CFolderCompareDoc& GetFolderDoc() const { return m_doc; }
    CFolderCompareViewEx* GetView(int side) const { return m_pViews[side == 0 ? 0 : 1]; }
    CFolderCompareSplitterWnd* GetSplitter() const { return m_pSplitter; }
    CFolderCompareMapView* GetMapView() const { return m_pMap; }
    CFolderCompareDetailView* GetDetailView() const { return m_pDetail; }

    void ToggleOrientation();
    void ToggleMapBar();
    void ToggleGridLines();

private:
    void RegisterCommands();
    void BuildMenu();
    void UpOneLevel(int side);
    void OnFocusedItem(CFolderCompareItem* item);

    CFolderCompareDoc& m_doc;
    // The widgets belong to the page, which may go before the frame.
    QPointer<CFolderCompareSplitterWnd> m_pSplitter;
    QPointer<CFolderCompareViewEx> m_pViews[2];
    QPointer<CFolderCompareMapView> m_pMap;
    QPointer<CFolderCompareDetailView> m_pDetail;
    std::unique_ptr<QMenu> m_pMenu;
};

// Registers the frame factory of folder comparison documents.
void RegisterFolderCompareFrames();
