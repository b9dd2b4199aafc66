#include "fileops/ItemOperations.h"

#include "definitions/CompareParams.h"
#include "foldercompare/ItemMessageTarget.h"
#include "platform/FileSystemEntry.h"

#include <array>
#include <string_view>
#include <vector>

namespace
{

constexpr int kLeft = CFolderCompareItem::kLeft;
constexpr int kRight = CFolderCompareItem::kRight;

bool InMask(int mask, int index)
{
    return (mask & (1 << index)) != 0;
}

std::string JoinPath(const std::string& folder, std::string_view name)
{
    if (folder.empty() || folder.back() == platform::kPathSeparator)
        return folder + std::string(name);
    return folder + platform::kPathSeparator + std::string(name);
}

// A name for a new or renamed object must stay a single element of its folder.
bool IsValidElementName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void Notify(CItemMessageTarget* window, std::uint32_t message, int param, CFolderCompareItem* item)
{
    if (window != nullptr)
        window->SendItemMessage(message, param, item);
}

platform::FileOperationObserver* ObserverOf(CItemMessageTarget* window)
{
    return window != nullptr ? window->GetFileOperationObserver() : nullptr;
}

bool PathIsGone(const std::string& path)
{
    platform::FindData entry;
    return platform::ReadEntry(path, entry) != 0;
}

// Whether a copy really put the source in place: a replacement the user declined leaves the old
// file there with the operation still reporting success.
bool CopyArrived(const std::string& source, const std::string& destination)
{
    platform::FindData from;
    platform::FindData to;
    if (platform::ReadEntry(source, from) != 0 || platform::ReadEntry(destination, to) != 0)
        return false;
    return from.m_nSize == to.m_nSize && from.m_ftLastWriteTime == to.m_ftLastWriteTime;
}

// Re-aggregates a folder item, or recomputes the status of an item without children to aggregate.
void Reaggregate(CFolderCompareItem& item)
{
    if (!item.AggregateChildren())
        item.UpdateStatus();
}

// The folder on side `index` that the item's objects of that side go into: the parent's side, or
// the path it would have. Empty for a root.
std::string GetDestinationFolder(const CFolderCompareItem& item, int index)
{
    // Upwards to the nearest ancestor that has this side, then down again by the names.
    std::vector<const CFolderCompareItem*> missing;
    const CFolderCompareItem* parent = item.GetParent();
    while (parent != nullptr && parent->GetSide(index) == nullptr)
    {
        missing.push_back(parent);
        parent = parent->GetParent();
    }
    if (parent == nullptr)
        return {};
    std::string folder = parent->GetSide(index)->GetPath();
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        folder = JoinPath(folder, (*it)->GetName());
    return folder;
}

// Makes the parent's folder on side `index` exist (copying the parents empty); false on failure.
bool EnsureParentSide(const CFolderCompareItem& item, int index, std::uint32_t shellFlags,
                      CItemMessageTarget* window, const CancelFlag* cancel)
{
    CFolderCompareItem* parent = item.GetParent();
    if (parent == nullptr || parent->HasSide(index))
        return true;
    return itemops::CopyToOtherSide(*parent, CFolderCompareItem::OtherSide(index), shellFlags, 0, window,
                                    cancel) == 0;
}

// Takes a sideless item out of the tree, then tells the view and destroys it: the view rebuilds
// its rows from the tree when told, and must not find the item there any more.
void DestroyItem(CFolderCompareItem& item, CItemMessageTarget* window)
{
    if (CFolderCompareItem* parent = item.GetParent())
        parent->DetachChild(&item);
    Notify(window, ITEMMSG_REMOVE, 0, &item);
    item.Remove();
}

// Removes, depth first, every descendant left without sides.
void RemoveSidelessChildren(CFolderCompareItem& item, CItemMessageTarget* window)
{
    if (item.GetChildren() == nullptr)
        return;
    const std::vector<CFolderCompareItem*> children(item.GetChildren()->begin(), item.GetChildren()->end());
    for (CFolderCompareItem* child : children)
    {
        RemoveSidelessChildren(*child, window);
        if (!child->HasSide(kLeft) && !child->HasSide(kRight))
            DestroyItem(*child, window);
    }
}

// One content method on a file item; -1 for an unknown method.
int RunContentMethod(CFolderCompareItem& item, std::uint32_t method)
{
    switch (method)
    {
    case METHOD_CRC32:
        return item.CompareCRC();
    case METHOD_BINARY:
        return item.CompareBinary();
    case METHOD_TEXT:
        return item.CompareText();
    default:
        return -1;
    }
}

// The folder on the other side that receives the source side's object, made when it is missing;
// "" when the source is not on the disk or the folder cannot be had.
std::string PrepareDestination(const CFolderCompareItem& item, int source, std::uint32_t shellFlags,
                               CItemMessageTarget* window, const CancelFlag* cancel)
{
    const int other = CFolderCompareItem::OtherSide(source);
    if (!item.IsSideOnDisk(source) || !EnsureParentSide(item, other, shellFlags, window, cancel))
        return {};
    return GetDestinationFolder(item, other);
}

} // namespace

namespace itemops
{

int CopyToOtherSide(CFolderCompareItem& item, int source, std::uint32_t shellFlags, int mode,
                    CItemMessageTarget* window, const CancelFlag* cancel)
{
    if (const int own = item.CopyToOtherSideItself(source, shellFlags, mode, window);
        own != CFolderCompareItem::kCopyLeftToFileOperations)
        return own;
    const int other = CFolderCompareItem::OtherSide(source);
    const std::string destination = PrepareDestination(item, source, shellFlags, window, cancel);
    if (destination.empty())
        return -1;
    CFolderItem* from = item.GetSide(source);
    const bool folderItem = item.IsFolderItem();
    if (folderItem && mode == 0)
    {
        // Only the folder itself: nothing to do when it is there already.
        if (item.IsSideOnDisk(other))
            return 0;
        CFolder* parentFolder = item.GetParent()->GetSide(other)->AsFolder();
        if (parentFolder == nullptr || parentFolder->CreateSubfolder(from->GetName()) < 0)
            return -1;
    }
    else
    {
        if (from->CopyTo(destination, shellFlags, ObserverOf(window)) != 0)
            return -1;
        if (!folderItem && !CopyArrived(from->GetPath(), JoinPath(destination, from->GetName())))
            return -1;
        from->Refresh();
    }
    CloneSideToOther(item, source, mode);
    if (item.GetParent() != nullptr)
        item.GetParent()->UpdateState();
    Notify(window, ITEMMSG_REFRESH, folderItem && mode == 2 ? 2 : 0, &item);
    return 0;
}

int MoveToOtherSide(CFolderCompareItem& item, int source, std::uint32_t shellFlags,
                    CItemMessageTarget* window, const CancelFlag* cancel)
{
    const int other = CFolderCompareItem::OtherSide(source);
    const std::string destination = PrepareDestination(item, source, shellFlags, window, cancel);
    if (destination.empty())
        return -1;
    CFolderItem* from = item.GetSide(source);
    const std::string sourcePath = from->GetPath();
    if (from->MoveTo(destination, shellFlags, ObserverOf(window)) != 0)
        return -1;
    // A move the user declined (or that could not finish) leaves the source in place.
    if (!PathIsGone(sourcePath))
        return -1;
    const bool folderItem = item.IsFolderItem();
    MirrorAndRemoveSide(item, source);
    if (item.GetSide(other) != nullptr && !folderItem)
        item.GetSide(other)->Refresh();
    if (item.GetParent() != nullptr)
        item.GetParent()->UpdateState();
    Notify(window, ITEMMSG_REFRESH, folderItem ? 2 : 0, &item);
    return 0;
}

void CloneSideToOther(CFolderCompareItem& item, int index, int mode)
{
    const int other = CFolderCompareItem::OtherSide(index);
    CFolderItem* from = item.GetSide(index);
    if (from == nullptr)
        return;
    CFolderCompareItem* parent = item.GetParent();
    if (parent != nullptr && !parent->HasSide(other))
        CloneSideToOther(*parent, index, 0);
    if (item.GetSide(other) != nullptr)
        item.GetSide(other)->CopyInfoFrom(*from);
    else if (parent != nullptr && parent->GetSide(other) != nullptr)
    {
        CFolder* parentFolder = parent->GetSide(other)->AsFolder();
        if (parentFolder == nullptr)
            return;
        CFolderItem* copy = from->Clone();
        parentFolder->AddChild(copy);
        item.SetSide(other, copy);
        if (copy->IsFolder())
            copy->Refresh();
    }
    item.m_dwDiffBits = 0;
    if (!item.IsFolderItem())
    {
        item.m_dwContentResult = CONTENT_SAME;
        item.m_dwState = ITEM_STATE_EQUAL;
        item.UpdateStatus();
        return;
    }
    if (mode == 2 && item.GetChildren() != nullptr)
        for (CFolderCompareItem* child : *item.GetChildren())
            CloneSideToOther(*child, index, 2);
    Reaggregate(item);
}

void MirrorAndRemoveSide(CFolderCompareItem& item, int index)
{
    CloneSideToOther(item, index, 2);
    RemoveSide(item, index);
}

void RemoveSide(CFolderCompareItem& item, int index)
{
    // The children's objects of this side live in this side's folder and go with it; the children
    // only forget them. Statuses are recomputed from the bottom up.
    std::vector<CFolderCompareItem*> order;
    if (item.GetChildren() != nullptr)
    {
        std::vector<CFolderCompareItem*> pending(item.GetChildren()->begin(), item.GetChildren()->end());
        while (!pending.empty())
        {
            CFolderCompareItem* descendant = pending.back();
            pending.pop_back();
            order.push_back(descendant);
            if (const CFolderCompareItemPtrArray* children = descendant->GetChildren(); children != nullptr)
                pending.insert(pending.end(), children->begin(), children->end());
        }
    }
    for (CFolderCompareItem* descendant : order)
    {
        descendant->SetSide(index, nullptr);
        descendant->m_dwDiffBits = 0;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        Reaggregate(**it);
    CFolderItem* side = item.GetSide(index);
    item.SetSide(index, nullptr);
    if (side != nullptr)
        side->Remove();
    item.m_dwDiffBits = 0;
    Reaggregate(item);
}

int DeleteSides(CFolderCompareItem& item, int mask, std::uint32_t shellFlags, CItemMessageTarget* window,
                const CancelFlag* /*cancel*/)
{
    bool deleted = false;
    for (int index = kLeft; index <= kRight; ++index)
    {
        if (!InMask(mask, index) || item.GetSide(index) == nullptr)
            continue;
        if (item.GetSide(index)->Delete(shellFlags, ObserverOf(window)) != 0)
            continue;
        RemoveSide(item, index);
        deleted = true;
    }
    if (!deleted)
        return -1;
    RemoveSidelessChildren(item, window);
    CFolderCompareItem* parent = item.GetParent();
    if (item.HasSide(kLeft) || item.HasSide(kRight))
    {
        Reaggregate(item);
        if (parent != nullptr)
            parent->UpdateState();
        Notify(window, ITEMMSG_REFRESH, 0, &item);
        return 0;
    }
    // The root belongs to its document, which decides what becomes of it.
    if (parent == nullptr)
        return 0;
    DestroyItem(item, window);
    parent->UpdateState();
    return 0;
}

int RenameSides(CFolderCompareItem& item, int mask, const std::string& newName, std::uint32_t shellFlags,
                CItemMessageTarget* window, const CancelFlag* /*cancel*/)
{
    if (!IsValidElementName(newName))
        return -1;
    int renamed = 0;
    for (int index = kLeft; index <= kRight; ++index)
    {
        CFolderItem* side = item.GetSide(index);
        if (!InMask(mask, index) || side == nullptr)
            continue;
        const std::string target = JoinPath(side->GetFolderPath(), newName);
        if (side->RenameTo(target, shellFlags, ObserverOf(window)) != 0)
            continue;
        side->SetName(newName);
        ++renamed;
    }
    if (renamed == 0)
        return -1;
    if (renamed == 2 || item.GetParent() == nullptr)
        Notify(window, ITEMMSG_REFRESH, 0, &item);
    else
        // The parent rebuilds its children and so destroys this item: nothing may follow.
        Notify(window, ITEMMSG_REBUILDCHILDREN, 1, item.GetParent());
    return 0;
}

int SetTime(CFolderCompareItem& item, int target, bool copyFromOther, std::time_t time,
            CItemMessageTarget* window)
{
    const int other = CFolderCompareItem::OtherSide(target);
    if (!item.HasSide(target))
        return -1;
    if (copyFromOther)
    {
        if (!item.HasSide(other))
            return -1;
        time = item.GetSide(other)->GetLastWriteTime();
    }
    if (item.GetSide(target)->SetLastWriteTime(time) != 0)
        return -1;
    Notify(window, ITEMMSG_RECOMPARE, 0, &item);
    return 0;
}

int SetAttributes(CFolderCompareItem& item, int mask, std::uint32_t controlled, std::uint32_t toSet,
                  CItemMessageTarget* window)
{
    bool changed = false;
    for (int index = kLeft; index <= kRight; ++index)
    {
        CFolderItem* side = item.GetSide(index);
        if (!InMask(mask, index) || side == nullptr)
            continue;
        const std::uint32_t attributes = (side->m_dwAttributes & ~controlled) | toSet;
        if (attributes == side->m_dwAttributes)
            continue;
        if (side->SetAttributes(attributes) == 0)
            changed = true;
    }
    if (!changed)
        return -1;
    Notify(window, ITEMMSG_RECOMPARE, 0, &item);
    return 0;
}

int CreateFolder(CFolderCompareItem& item, int mask, const std::string& name, CItemMessageTarget* window)
{
    if (!item.IsFolderItem() || !IsValidElementName(name))
        return -1;
    std::array<CFolder*, 2> created{};
    for (int index = kLeft; index <= kRight; ++index)
    {
        CFolder* folder = item.GetSide(index) != nullptr ? item.GetSide(index)->AsFolder() : nullptr;
        if (!InMask(mask, index) || folder == nullptr || folder->CreateSubfolder(name) != 0)
            continue;
        auto* made = new CFolder(name, true);
        folder->AddChild(made);
        made->Refresh();
        created[index] = made;
    }
    if (created[kLeft] == nullptr && created[kRight] == nullptr)
        return -1;
    CFolderCompareItem* child = nullptr;
    if (created[kLeft] == nullptr || created[kRight] == nullptr)
    {
        // An orphan folder of that name on the other side gets the new folder as its missing side.
        const int index = created[kLeft] != nullptr ? kLeft : kRight;
        const int other = CFolderCompareItem::OtherSide(index);
        if (item.GetChildren() != nullptr)
            for (CFolderCompareItem* candidate : *item.GetChildren())
                if (candidate->GetSide(index) == nullptr && candidate->GetSide(other) != nullptr &&
                    candidate->GetSide(other)->IsFolder() && candidate->GetSide(other)->GetNameView() == name)
                {
                    child = candidate;
                    break;
                }
        if (child != nullptr)
        {
            child->SetSide(index, created[index]);
            Reaggregate(*child);
        }
    }
    if (child == nullptr)
    {
        child = new CFolderCompareItem(created[kLeft], created[kRight]);
        item.AddChild(child);
        child->m_dwState = ITEM_STATE_EQUAL;
        child->SetFlags(ITEM_FLAG_COMPARED | ITEM_FLAG_CHILDRENBUILT, true);
        child->UpdateStatus();
    }
    item.UpdateState();
    Notify(window, ITEMMSG_EXPAND, 1, &item);
    Notify(window, ITEMMSG_INSERTCHILDREN, COMPARE_MODE_LEVEL, &item);
    return 0;
}

int CompareContents(CFolderCompareItem& item, std::uint32_t method, CItemMessageTarget* window,
                    const CancelFlag* cancel)
{
    if (method != METHOD_CRC32 && method != METHOD_BINARY && method != METHOD_TEXT)
        return -1;
    if (!item.AreBothSidesOnDisk())
        return -1;
    if (!item.IsFolderItem())
    {
        RunContentMethod(item, method);
        item.UpdateStatus();
        if (item.GetParent() != nullptr)
            item.GetParent()->UpdateState();
        Notify(window, ITEMMSG_REFRESH, 0, &item);
        return 0;
    }
    // Every level below, bottom up, each aggregated once; the ancestors follow at the end.
    std::vector<CFolderCompareItem*> folders{&item};
    for (std::size_t i = 0; i < folders.size() && !IsCancelled(cancel); ++i)
    {
        if (folders[i]->GetChildren() == nullptr)
            continue;
        for (CFolderCompareItem* child : *folders[i]->GetChildren())
        {
            if (IsCancelled(cancel))
                break;
            if (child->IsExcluded() || !child->AreBothSidesOnDisk())
                continue;
            if (child->IsFolderItem())
                folders.push_back(child);
            else
            {
                RunContentMethod(*child, method);
                child->UpdateStatus();
            }
        }
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        Reaggregate(**it);
    item.UpdateState();
    Notify(window, ITEMMSG_REFRESH, 2, &item);
    return 0;
}

} // namespace itemops
