/*
 * Keeps the flat list of rows that both panes of a folder comparison show, built from the
 * document's item tree. It covers which items the filters let through, in what sort order, and
 * which folders are open. Expansion is stored as name-path keys rather than item pointers, so it
 * survives items being replaced. Rows are laid out lazily: Invalidate marks them stale, and the
 * next Rows() walks the tree depth-first, filling the row list and the item-to-row map together.
 * Expand-all can be deferred as a flag that TakePendingExpansion turns into keys on first use. The
 * document must call ForgetItem before it destroys items.
 */
#include "foldercompare/FolderCompareRows.h"

#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareItem.h"

#include <algorithm>

// Forgets expansion, any pending expand-all and the sort, then lays out the rows at once.
void CFolderCompareRows::Reset(CFolderCompareItem* root)
{
    m_pRoot = root;
    m_expanded.clear();
    m_bExpandAllPending = false;
    m_nSortColumn = -1;
    m_nSortDirection = SORT_NONE;
    Rebuild();
}

// Only stored: the current rows keep the old filtering until the next Rebuild or Invalidate.
void CFolderCompareRows::SetFilters(std::uint32_t displayFilters, bool suppressFilters)
{
    m_dwDisplayFilters = displayFilters;
    m_bSuppressFilters = suppressFilters;
}

bool CFolderCompareRows::IsShown(CFolderCompareItem& item) const
{
    // Suppressed filters show everything, including hidden and excluded items.
    if (m_bSuppressFilters)
        return true;
    if (item.IsHidden() || item.IsExcluded() || IsHiddenByDisplayFilter(m_dwDisplayFilters, item))
        return false;
    if (!item.IsFolderItem() || (m_dwDisplayFilters & DISPLAY_ALL) == DISPLAY_ALL)
        return true;
    // Under a narrower filter a one-sided folder is an orphan like a file, and a folder on both
    // sides shows only as the way to what the filter shows below it (or while not read yet).
    if (!item.HasBothSides())
        return (m_dwDisplayFilters & (item.HasSide(0) ? DISPLAY_LEFTORPHANS : DISPLAY_RIGHTORPHANS)) != 0;
    // A folder whose children are not read yet is shown, so it can still be opened.
    if ((item.GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0 || item.GetChildren() == nullptr)
        return true;
    // Recursive: a folder on both sides is shown when any descendant is, so the check can walk a
    // whole subtree.
    for (CFolderCompareItem* child : *item.GetChildren())
        if (IsShown(*child))
            return true;
    return false;
}

// The chain stops before the root, so the root's own name is never part of a key and the root's
// key is "". For example, "b" inside "a" gives "/a/b".
std::string CFolderCompareRows::ExpansionKey(const CFolderCompareItem* item)
{
    // Names hold no "/": the path of names from the root is unique among the items of a tree.
    std::vector<const CFolderCompareItem*> chain;
    for (; item != nullptr && item->GetParent() != nullptr; item = item->GetParent())
        chain.push_back(item);
    std::string key;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        key.append(1, '/').append((*it)->GetName());
    return key;
}

// The variable at always points at a '/', and the name runs to the next one. For "/a/b": at=0
// reads "a", at=2 reads "b", then at becomes the size. An empty key returns the root, and a
// missing name gives null. When names repeat, the first match is used.
CFolderCompareItem* CFolderCompareRows::ItemFromKey(CFolderCompareItem* root, const std::string& key)
{
    CFolderCompareItem* item = root;
    std::size_t at = 0;
    while (item != nullptr && at < key.size())
    {
        const std::size_t end = key.find('/', at + 1);
        const std::string name =
            key.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        CFolderCompareItem* next = nullptr;
        if (const CFolderCompareItemPtrArray* children = item->GetChildren(); children != nullptr)
            for (CFolderCompareItem* child : *children)
                if (child->GetName() == name)
                {
                    next = child;
                    break;
                }
        item = next;
        at = end == std::string::npos ? key.size() : end;
    }
    return item;
}

// Any pending expand-all is dropped, so it cannot add keys to the ones given.
void CFolderCompareRows::SetExpandedKeys(std::unordered_set<std::string> keys)
{
    m_expanded = std::move(keys);
    m_bExpandAllPending = false;
    Rebuild();
}

bool CFolderCompareRows::IsExpanded(const CFolderCompareItem* item) const
{
    // Pending expand-all keys are recorded first, so deferred folders count as expanded.
    TakePendingExpansion();
    return !m_expanded.empty() && m_expanded.count(ExpansionKey(item)) != 0;
}

// Unlike Invalidate, this leaves the rows not stale, so Rows() returns none until a Rebuild.
void CFolderCompareRows::Clear()
{
    m_rows.clear();
    m_rowOfItem.clear();
    m_bStale = false;
}

void CFolderCompareRows::Rebuild()
{
    Invalidate();
    Rows();
}

void CFolderCompareRows::Invalidate()
{
    // Dropped at once: the rows must not point at items that go away before they are laid out.
    m_rows.clear();
    m_rowOfItem.clear();
    m_bStale = true;
}

const std::vector<FOLDER_COMPARE_ROW>& CFolderCompareRows::Rows() const
{
    if (m_bStale)
    {
        // Cleared before the walk; the root has no row, and its children are level 0.
        m_bStale = false;
        if (m_pRoot != nullptr)
            AppendChildren(*m_pRoot, 0);
    }
    return m_rows;
}

std::vector<CFolderCompareItem*> CFolderCompareRows::SortedVisibleChildren(CFolderCompareItem& parent) const
{
    std::vector<CFolderCompareItem*> children;
    if (const CFolderCompareItemPtrArray* all = parent.GetChildren(); all != nullptr)
    {
        children.reserve(all->size());
        for (CFolderCompareItem* child : *all)
            if (IsShown(*child))
                children.push_back(child);
    }
    // Filtering comes first; with no sort column or SORT_NONE, the children keep their order in
    // the tree.
    if (m_nSortColumn >= 0 && m_nSortDirection != SORT_NONE)
    {
        const bool descending = m_nSortDirection == SORT_DESCENDING;
        // Stable: rows that compare equal keep the pairing order.
        std::stable_sort(children.begin(), children.end(),
                         [&](CFolderCompareItem* a, CFolderCompareItem* b)
                         {
                             // Descending reverses the comparison itself, not the sorted result,
                             // so equal rows keep their order in both directions.
                             const int order = CompareFolderRows(*a, *b, m_nSortColumn);
                             return descending ? order > 0 : order < 0;
                         });
    }
    return children;
}

void CFolderCompareRows::AppendChildren(CFolderCompareItem& parent, int level) const
{
    for (CFolderCompareItem* child : SortedVisibleChildren(parent))
    {
        FOLDER_COMPARE_ROW row;
        row.m_pItem = child;
        row.m_nLevel = level;
        // A row is expandable when its child state is nonzero, but it is expanded only when its
        // children are built, non-empty and keyed as expanded.
        row.m_bHasChildren = child->GetChildState() != 0;
        // A level that is not built (again) yet shows collapsed until it is expanded and built.
        row.m_bExpanded = row.m_bHasChildren && (child->GetFlags() & ITEM_FLAG_CHILDRENBUILT) != 0 &&
                          child->GetChildCount() > 0 && IsExpanded(child);
        // The index is taken before the push, so it equals the row's position.
        m_rowOfItem.emplace(child, static_cast<int>(m_rows.size()));
        m_rows.push_back(row);
        if (row.m_bExpanded)
            AppendChildren(*child, level + 1);
    }
}

void CFolderCompareRows::SetViewMode(int mode, bool layOutNow)
{
    // Other modes keep the current expansion and only lay out again.
    if (mode == COMPARE_MODE_SUBTREE)
        ExpandAllBuilt(layOutNow);
    else if (layOutNow)
        Rebuild();
    else
        Invalidate();
}

bool CFolderCompareRows::Expand(CFolderCompareItem* item)
{
    // Returns false for folders that are unbuilt or empty, and leaves their expansion unchanged.
    if (item == nullptr || (item->GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0 || item->GetChildCount() == 0)
        return false;
    TakePendingExpansion();
    m_expanded.insert(ExpansionKey(item));
    Rebuild();
    return true;
}

void CFolderCompareRows::Collapse(CFolderCompareItem* item)
{
    // Pending keys must be recorded first, otherwise recording them later would add back the key
    // just erased.
    TakePendingExpansion();
    // The rows are laid out again only when the item was in fact expanded.
    if (m_expanded.erase(ExpansionKey(item)) != 0)
        Rebuild();
}

void CFolderCompareRows::ExpandAllBuilt(bool layOutNow)
{
    // Where nothing shows the rows (a run without windows) the folders are recorded only when the
    // expansion is first asked about, which such a run may never do: a key per folder of a large
    // tree is a cost of its own.
    m_bExpandAllPending = true;
    if (layOutNow)
    {
        TakePendingExpansion();
        Rebuild();
    }
    else
        Invalidate();
}

void CFolderCompareRows::TakePendingExpansion() const
{
    if (!m_bExpandAllPending)
        return;
    m_bExpandAllPending = false;
    if (m_pRoot == nullptr)
        return;
    // An iterative depth-first walk that goes only into built folders. The root is skipped because
    // its key is "" and it has no row.
    std::vector<CFolderCompareItem*> stack{m_pRoot};
    while (!stack.empty())
    {
        CFolderCompareItem* item = stack.back();
        stack.pop_back();
        if ((item->GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0 || item->GetChildren() == nullptr)
            continue;
        if (item != m_pRoot && item->GetChildCount() > 0)
            m_expanded.insert(ExpansionKey(item));
        for (CFolderCompareItem* child : *item->GetChildren())
            stack.push_back(child);
    }
}

void CFolderCompareRows::CollapseAll()
{
    m_expanded.clear();
    m_bExpandAllPending = false;
    Rebuild();
}

void CFolderCompareRows::ForgetItem(const CFolderCompareItem* item)
{
    if (item == nullptr)
        return;
    // Pending keys are recorded first so that the keys of the doomed subtree are removed too,
    // instead of being added later.
    TakePendingExpansion();
    std::vector<const CFolderCompareItem*> stack{item};
    while (!stack.empty())
    {
        const CFolderCompareItem* current = stack.back();
        stack.pop_back();
        if (current != m_pRoot)
            m_expanded.erase(ExpansionKey(current));
        // All descendants are visited, built or not, so no key below the item survives.
        if (const CFolderCompareItemPtrArray* children = current->GetChildren(); children != nullptr)
            stack.insert(stack.end(), children->begin(), children->end());
    }
    if (item == m_pRoot)
        m_pRoot = nullptr;
    // The rows must not point at the items any more, whatever the caller does next.
    Rebuild();
}

void CFolderCompareRows::SortByColumn(int column)
{
    // For example, column 2 ascending becomes descending on a click on column 2 and ascending
    // again on the next; a click on column 3 sorts it ascending.
    if (column == m_nSortColumn && m_nSortDirection != SORT_NONE)
        SetSort(column, m_nSortDirection == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING);
    else
        SetSort(column, SORT_ASCENDING);
}

void CFolderCompareRows::SetSort(int column, int direction)
{
    m_nSortColumn = column;
    m_nSortDirection = direction;
    Rebuild();
}

CFolderCompareItem* CFolderCompareRows::GetRowItem(int row) const
{
    // GetRowCount lays out stale rows first, so the index is checked against current rows.
    return row >= 0 && row < GetRowCount() ? Rows()[static_cast<std::size_t>(row)].m_pItem : nullptr;
}

int CFolderCompareRows::RowFromItem(const CFolderCompareItem* item) const
{
    // Called for its side effect: the map is filled only while rows are laid out.
    Rows();
    const auto it = m_rowOfItem.find(item);
    return it == m_rowOfItem.end() ? -1 : it->second;
}

int CFolderCompareRows::FindRow(int from, bool forward, const std::function<bool(int row)>& matches) const
{
    const int count = GetRowCount();
    const int step = forward ? 1 : -1;
    // The search starts one step past from and never tests from itself. A from of -1 searching
    // forward starts at row 0; a from equal to the count searching backward starts at the last
    // row.
    for (int row = from + step; row >= 0 && row < count; row += step)
        if (matches(row))
            return row;
    return -1;
}

int CFolderCompareRows::FindDifference(int from, bool forward, bool includeFrom) const
{
    // Folders never match, so the search lands only on files that differ.
    auto isDifferentFile = [this](int row)
    {
        CFolderCompareItem& item = *GetRowItem(row);
        return !item.IsFolderItem() && item.IsDifferent();
    };
    // The bounds are checked first because from may be -1 or past the end.
    if (includeFrom && from >= 0 && from < GetRowCount() && isDifferentFile(from))
        return from;
    return FindRow(from, forward, isDifferentFile);
}
