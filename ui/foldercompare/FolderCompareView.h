#pragma once

#include "app/framework/View.h"
#include "foldercompare/FolderCompareCells.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CFolderCompareDoc;
class CFolderCompareItem;
class CPathBar;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;

// The palette colour of a folder comparison entry (stored as 0x00BBGGRR).
QColor FolderPaletteColor(int index);

// The width a column gets while its setting still has the default, which was chosen for a
// smaller font than this platform's: wide enough for a typical name, a full time and a large size.
int FolderColumnFittingWidth(const QFontMetrics& metrics, int column, int storedWidth, int defaultWidth);

// One side of the document's rows as a flat table: the tree is drawn by the pane itself from the
// level and expansion of each row. The texts and colours of a row are made when a row is first
// asked for, so a long list costs only what is shown.
class CFolderCompareModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        LevelRole = Qt::UserRole + 1,
        HasChildrenRole,
        ExpandedRole,
        FolderRole,
        PresentRole
    };

    CFolderCompareModel(CFolderCompareDoc& document, int side, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int GetSide() const { return m_nSide; }
    void SetSide(int side);
    // The rows changed: everything is asked again.
    void ResetRows();
    // The same rows show new values.
    void RefreshRows();
    // How many rows have had their texts made so far.
    std::size_t CachedRowCount() const { return m_cache.size(); }

private:
    struct ROW_CACHE
    {
        std::array<QString, FOLDER_COLUMN_COUNT> m_texts;
        std::array<int, FOLDER_COLUMN_COUNT> m_cellColours{};
        int m_nRowColour = -1;
        bool m_bFolder = false;
        bool m_bPresent = false;
    };
    const ROW_CACHE& Cached(int row) const;

    CFolderCompareDoc& m_doc;
    int m_nSide;
    mutable std::unordered_map<int, ROW_CACHE> m_cache;
};

// Draws the Name column as a tree (indentation, expand arrow, shell icon) and the grid lines.
class CFolderCompareDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kIndent = 16;
    static constexpr int kArrowWidth = 14;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void SetGridLines(bool grid) { m_bGridLines = grid; }
    // The rectangle of the expand arrow of a Name cell.
    static QRect ArrowRect(const QRect& cell, int level);

private:
    bool m_bGridLines = false;
};

class CFolderCompareViewEx;

// The tree list of one pane.
class CFolderCompareTree : public QTreeView
{
    Q_OBJECT
public:
    explicit CFolderCompareTree(CFolderCompareViewEx& view, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CFolderCompareViewEx& m_view;
};

// One pane of a folder comparison: the path bar of its side above the tree list of the rows, and,
// while a comparison runs, a notice with a Cancel button instead of the list.
class CFolderCompareViewEx : public QWidget, public CView
{
    Q_OBJECT
public:
    CFolderCompareViewEx(CFolderCompareDoc& document, int side, QWidget* parent = nullptr);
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
    // The first dropped path that is a folder becomes this side's root; false when none is.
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

    struct KEPT_STATE
    {
        std::vector<CFolderCompareItem*> m_selected;
        CFolderCompareItem* m_pFocused = nullptr;
        int m_nScroll = 0;
    };

    CFolderCompareDoc& m_doc;
    int m_nSide;
    std::optional<KEPT_STATE> m_keptDuringRun;
    CPathBar* m_pPathBar = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CFolderCompareTree* m_pTree = nullptr;
    CFolderCompareModel* m_pModel = nullptr;
    CFolderCompareDelegate* m_pDelegate = nullptr;
    QWidget* m_pBusy = nullptr;
    CFolderCompareViewEx* m_pPeer = nullptr;
    bool m_bMirroring = false;
    bool m_bScrollSync = false;
};
