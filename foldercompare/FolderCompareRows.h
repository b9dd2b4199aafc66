#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CFolderCompareItem;

// One visible row of the tree list: the item it is bound to, its depth below the root (0 for the
// root's children), and whether it is expanded and can be.
struct FOLDER_COMPARE_ROW
{
    CFolderCompareItem* m_pItem = nullptr;
    int m_nLevel = 0;
    bool m_bExpanded = false;
    bool m_bHasChildren = false;
};

// Sort directions.
inline constexpr int SORT_NONE = 0;
inline constexpr int SORT_ASCENDING = 1;
inline constexpr int SORT_DESCENDING = 2;

// The rows of a folder comparison as both panes show them: the same items in the same order (the
// panes differ only in the side they show), so selection, expansion and sorting are mirrored by
// construction. The rows are the visible part of the item tree: children of expanded rows, without
// the items the filters hide, siblings in sort order. The item tree belongs to the document; it
// tells the rows before items go away.
class CFolderCompareRows
{
public:
    // The rows of `root`'s children; null for none. Expansion and sort order are forgotten.
    void Reset(CFolderCompareItem* root);
    CFolderCompareItem* GetRoot() const { return m_pRoot; }

    // The document's display-filter word and suppress-filters switch; Rebuild applies them.
    void SetFilters(std::uint32_t displayFilters, bool suppressFilters);
    // Whether a child row is made for the item (not hidden, excluded or filtered out, unless the
    // filters are suppressed).
    bool IsShown(CFolderCompareItem& item) const;

    // Recomputes the rows from the tree, keeping expansion and sort order.
    void Rebuild();
    // Drops the rows; they are laid out from the tree when next asked for. For a comparison that
    // no window shows (the command line): it never pays for rows. Where a window shows it, the
    // rows must be laid out while no worker changes the items: Rebuild.
    void Invalidate();
    // No rows until the next Rebuild (while a worker owns the items); expansion and order stay.
    void Clear();
    // Mode 2 (the whole tree) expands every folder whose children are built; then rebuilds, or
    // only invalidates when not `layOutNow`.
    void SetViewMode(int mode, bool layOutNow = true);
    // Expands or collapses an item's row. Expanding needs the item's children built; false when
    // they are not (or the item has none to show).
    bool Expand(CFolderCompareItem* item);
    void Collapse(CFolderCompareItem* item);
    bool IsExpanded(const CFolderCompareItem* item) const;
    // Every folder whose children are built, or none.
    void ExpandAllBuilt(bool layOutNow = true);
    void CollapseAll();
    // The item and everything below it are about to be destroyed: their rows go, and they are
    // collapsed.
    void ForgetItem(const CFolderCompareItem* item);

    // An item's place in the tree as the path of names below the root ("" for the root): it finds
    // the item that replaces it after a reload. ItemFromKey is null when no item is there now.
    static std::string ItemKey(const CFolderCompareItem* item) { return ExpansionKey(item); }
    static CFolderCompareItem* ItemFromKey(CFolderCompareItem* root, const std::string& key);
    CFolderCompareItem* ItemFromKey(const std::string& key) const { return ItemFromKey(m_pRoot, key); }
    // The expanded rows by key, to keep them over a reload that makes every item anew.
    const std::unordered_set<std::string>& GetExpandedKeys() const
    {
        TakePendingExpansion();
        return m_expanded;
    }
    void SetExpandedKeys(std::unordered_set<std::string> keys);

    // Header click: the same column flips the direction, another one sorts ascending.
    void SortByColumn(int column);
    void SetSort(int column, int direction);
    int GetSortColumn() const { return m_nSortColumn; }
    int GetSortDirection() const { return m_nSortDirection; }

    int GetRowCount() const { return static_cast<int>(Rows().size()); }
    const FOLDER_COMPARE_ROW& GetRow(int row) const { return Rows()[static_cast<std::size_t>(row)]; }
    // Null out of range.
    CFolderCompareItem* GetRowItem(int row) const;
    // -1 when the item has no row.
    int RowFromItem(const CFolderCompareItem* item) const;

    // The next (or previous) row after `from` whose item is a different file; -1 when none.
    // With `includeFrom` the row `from` itself is considered first.
    int FindDifference(int from, bool forward, bool includeFrom) const;
    // The next (or previous) row after `from` for which `matches` is true; -1 when none.
    int FindRow(int from, bool forward, const std::function<bool(int row)>& matches) const;

private:
    const std::vector<FOLDER_COMPARE_ROW>& Rows() const;
    void AppendChildren(CFolderCompareItem& parent, int level) const;
    std::vector<CFolderCompareItem*> SortedVisibleChildren(CFolderCompareItem& parent) const;

    CFolderCompareItem* m_pRoot = nullptr;
    std::uint32_t m_dwDisplayFilters = 0x333;
    bool m_bSuppressFilters = false;
    int m_nSortColumn = -1;
    int m_nSortDirection = SORT_NONE;
    // Expanded rows by their item's path below the root: a recompare replaces the items of a level
    // with new ones, which keep their rows' expansion (and a new item at a freed address does not
    // inherit another's).
    static std::string ExpansionKey(const CFolderCompareItem* item);
    // Records the folders an ExpandAllBuilt left to be recorded on first use.
    void TakePendingExpansion() const;
    mutable std::unordered_set<std::string> m_expanded;
    mutable bool m_bExpandAllPending = false;
    // Laid out on first use after a Rebuild.
    mutable bool m_bStale = false;
    mutable std::vector<FOLDER_COMPARE_ROW> m_rows;
    mutable std::unordered_map<const CFolderCompareItem*, int> m_rowOfItem;
};
