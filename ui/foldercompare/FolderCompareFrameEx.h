#pragma once

#include "ui/QtFrame.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QPointer>
#include <QSplitter>

#include <memory>
#include <string_view>

class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderComparer;
class CGeneralOptions;

namespace platform {
class Profile;
}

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
    // The merge bar between the panes (at index 1): shown only side by side, and when `show`.
    void SetMergeBar(QWidget* bar, bool show);

private:
    QWidget* m_pMergeBar = nullptr;
    bool m_bShowMergeBar = false;
};

// The window of one folder comparison: the splitter with both panes and their path bars, the map
// bar beside them and the detail list of the focused item below. The window is handed the
// application's option holders, which it passes on to its views, and the profile its display
// switches are written to; all three must outlive it.
class CFolderCompareFrameEx : public CQtFrame
{
public:
    CFolderCompareFrameEx(CCommonDoc& document, IQtFrameHost& host, CFolderComparer& comparer,
                          CGeneralOptions& options, platform::Profile& profile);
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
    void StoreInt(std::string_view section, std::string_view name, int value);

    CFolderCompareDoc& m_doc;
    CFolderComparer& m_comparer;
    CGeneralOptions& m_options;
    platform::Profile& m_profile;
    // The widgets belong to the page, which may go before the frame.
    QPointer<CFolderCompareSplitterWnd> m_pSplitter;
    QPointer<CFolderCompareViewEx> m_pViews[2];
    QPointer<CFolderCompareMapView> m_pMap;
    QPointer<CFolderCompareDetailView> m_pDetail;
    std::unique_ptr<QMenu> m_pMenu;
};

// Registers the frame factory of folder comparison documents.
void RegisterFolderCompareFrames();
