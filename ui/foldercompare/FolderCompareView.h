#pragma once

#include "app/framework/View.h"

#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CFolderCompareDelegate;
class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderCompareModel;
class CFolderCompareTree;
class CFolderComparer;
class CGeneralOptions;
class CPathBar;
class QMenu;
class QStackedWidget;
class QTimer;

// The width a column gets while its setting still has the default, which was chosen for a
// smaller font than this platform's: wide enough for a typical name, a full time and a large size.
int FolderColumnFittingWidth(const QFontMetrics& metrics, int column, int storedWidth, int defaultWidth);

// One pane of a folder comparison: the path bar of its side above the tree list of the rows, and,
// while a comparison runs, a notice with a Cancel button instead of the list. The pane shows and
// keeps its column widths, grid lines and recent finds in `comparer` and follows the scrolling
// switch of `options`; both must outlive it.
class CFolderCompareViewEx : public QWidget, public CView
{
    Q_OBJECT
public:
    CFolderCompareViewEx(CFolderCompareDoc& document, CFolderComparer& comparer,
                         const CGeneralOptions& options, int side, QWidget* parent = nullptr);
    ~CFolderCompareViewEx() override;

    CFolderCompareDoc& GetDoc() const { return m_doc; }
    int GetSide() const { return m_nSide; }
    CFolderCompareTree* GetTree() const { return m_pTree; }
    CFolderCompareModel* GetModel() const { return m_pModel; }
    CPathBar* GetPathBar() const { return m_pPathBar; }
    // The other pane, for mirrored selection and scrolling.
    void SetPeer(CFolderCompareViewEx* peer);
    CFolderCompareViewEx* GetPeer() const { return m_pPeer; }
    // Whether the busy notice shows instead of the list.
    bool IsShowingBusy() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, void* object) override;

    // The item of the focused row, or null.
    CFolderCompareItem* GetFocusedItem() const;
    int GetFocusedRow() const;
    std::vector<CFolderCompareItem*> GetSelectedItems() const;
    std::vector<int> GetSelectedRows() const;
    // Makes `row` the only selected and focused row, scrolled into view.
    void SelectOnly(int row);
    void SetRowSelected(int row, bool selected);

    // The commands of the pane.
    bool GoToDifference(unsigned command);
    bool FindText(const std::string& text, bool forward);
    void SelectMatching(unsigned command);
    void ToggleRow(int row);
    void ExpandRow(int row, bool expand);
    void ActivateRow(int row, Qt::KeyboardModifiers modifiers, bool doubleClick);
    // The first dropped path that is a folder (in a project window: a project file) becomes this
    // side's root; false when none is.
    bool DropPaths(const std::vector<std::string>& paths);
    bool ChangeSideFolder(const std::string& path);
    void ApplyGridLines();
    void StoreColumnWidths() const;
    void ApplySettings();
    // This side's root folder exists; its properties: path, times, attributes and contents.
    bool HasRootFolder() const;
    void ShowRootProperties();
    // A new comparison of the focused item's path on this side with a path the user chooses.
    void CompareFocusedTo();
    // The pane's menu for a folder row, a file row or the empty area (row -1).
    QMenu* CreateContextMenu(int row, QWidget* parent);

    // Called when the focused row changes (the frame updates the detail list and the status bar).
    std::function<void(CFolderCompareItem*)> m_onFocusChanged;
    // Called when the pane gets the focus.
    std::function<void(CFolderCompareViewEx&)> m_onActivated;
    // Called when the visible rows change (the map bar follows).
    std::function<void()> m_onScrolled;

private:
    void RegisterCommands();
    void ResetKeepingSelection();
    void ApplyColumns();
    void UpdateSortIndicator();
    void UpdateBusy();
    void MirrorSelection();
    void OnHeaderClicked(int section);
    void ShowColumnMenu(const QPoint& pos);
    bool HasDifferenceTarget() const;
    std::string ItemSidePath(CFolderCompareItem* item, int side) const;

    // The pane's place during a run, by the items' places in the tree: a run may make the items anew.
    struct KEPT_STATE
    {
        std::vector<std::string> m_selected;
        std::optional<std::string> m_focused;
        int m_nScroll = 0;
    };
    KEPT_STATE CurrentState() const;

    CFolderCompareDoc& m_doc;
    CFolderComparer& m_comparer;
    const CGeneralOptions& m_options;
    int m_nSide;
    std::optional<KEPT_STATE> m_keptDuringRun;
    CPathBar* m_pPathBar = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CFolderCompareTree* m_pTree = nullptr;
    CFolderCompareModel* m_pModel = nullptr;
    CFolderCompareDelegate* m_pDelegate = nullptr;
    QWidget* m_pBusy = nullptr;
    QTimer* m_pBusyTimer = nullptr;
    CFolderCompareViewEx* m_pPeer = nullptr;
    bool m_bMirroring = false;
    bool m_bScrollSync = false;
};
