/*
 * Turns the differing file items of a comparison into a plan of copies and deletions, then carries
 * that plan out. CollectCandidates walks the tree and gathers the differing files. Build reads
 * each candidate's sides and time direction and files its action into the left or right list by
 * synchronisation type. Run executes the checked entries, the left list first, through the item
 * operations. Ahead of each window of entries, StageReplacements writes the small replacing copies
 * into a batch and flushes them together. Planning touches neither the disk nor the items' codes;
 * only Run changes them.
 */
#include "fileops/SyncPlan.h"

#include "fileops/ItemOperations.h"
#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareMethods.h"
#include "platform/ReplacementBatch.h"
#include "platform/ShellFileOperation.h"

#include <cstdio>

namespace
{

constexpr int kLeft = CFolderCompareItem::kLeft;
constexpr int kRight = CFolderCompareItem::kRight;

// True for the two actions that start from the left side: a copy to the right reads the left file,
// and a deletion on the left removes it. Add uses this to pick the list and the side whose path is
// shown.
bool ActsFromLeft(SyncAction action)
{
    return action == SyncAction::CopyToRight || action == SyncAction::DeleteLeft;
}

// +1 left newer, -1 right newer, 0 equal within the tolerance or not a pair. The item's own
// difference bits are left as they are: planning changes nothing.
int TimeDirection(const CFolderCompareItem& item)
{
    if (!item.HasBothSides())
        return 0;
    std::uint32_t scratch = 0;
    return item.GetMethods().CompareTime(*item.GetSide(kLeft), *item.GetSide(kRight), false, scratch);
}

void CollectBelow(CFolderCompareItem& item, const CSyncPlan::ItemFilter& shown, std::vector<CFolderCompareItem*>& out)
{
    const CFolderCompareItemPtrArray* children = item.GetChildren();
    if (children == nullptr)
        return;
    for (CFolderCompareItem* child : *children)
    {
        if (shown && !shown(*child))
            continue;
        // The recursion comes before the push, so everything below a child is listed ahead of it.
        // Folder items are never pushed and only contribute their subtrees.
        CollectBelow(*child, shown, out);
        if (!child->IsFolderItem() && child->IsDifferent())
            out.push_back(child);
    }
}

// Replacements written ahead and put on the disk together, a window at a time: enough files to
// make one wait out of many, few enough bytes that the copies waiting for their turn take little
// room beside the files they replace.
constexpr std::size_t kStagedFiles = 64;
// 64u << 20 is 64 MiB, so with 64 files the per-file limit checked below is 1 MiB.
constexpr std::uint64_t kStagedBytes = 64u << 20;

// Stages the replacing copies among the checked entries from `from` on, up to a window's worth, and
// puts them on the disk; returns where the window ends.
std::size_t StageReplacements(const std::vector<const SYNC_ENTRY*>& entries, std::size_t from,
                              platform::CReplacementBatch& batch)
{
    std::size_t files = 0;
    std::uint64_t bytes = 0;
    std::size_t at = from;
    // The window ends at the last entry, after kStagedFiles counted candidates, or once the staged
    // bytes reach kStagedBytes. Entries skipped below do not count. For example, 64 candidates of
    // 1 KiB each end the window at 64 files with only 64 KiB staged.
    for (; at < entries.size() && files < kStagedFiles && bytes < kStagedBytes; ++at)
    {
        const SYNC_ENTRY& entry = *entries[at];
        const bool copy = entry.m_action == SyncAction::CopyToRight || entry.m_action == SyncAction::CopyToLeft;
        // Unchecked entries and deletions are passed over, but the window still extends past them.
        if (!entry.m_bChecked || !copy)
            continue;
        const CFolderCompareItem& item = *entry.m_pItem;
        const int target = SyncActionTarget(entry.m_action);
        const int source = CFolderCompareItem::OtherSide(target);
        const CFolderItem* original = item.GetSide(source);
        const CFolderItem* replaced = item.GetSide(target);
        // Only a pair with both sides on disk is staged. An orphan copy has nothing to replace,
        // and Run keeps the confirmation for it.
        if (item.IsFolderItem() || original == nullptr || replaced == nullptr || !item.IsSideOnDisk(source) ||
            !item.IsSideOnDisk(target))
            continue;
        // A file larger than its share of a window gains nothing from a shared flush, and copying it
        // ahead would hold up the entries before it (without progress or a chance to cancel).
        const std::uint64_t size = original->GetSize();
        // For example, 64 MiB / 64 gives 1 MiB, so a 2 MiB file is left to its own CopyToOtherSide
        // call.
        if (size > kStagedBytes / kStagedFiles)
            continue;
        // Every candidate counts, staged or not: where the file system needs no flush nothing is
        // staged, and the window must still end.
        ++files;
        // Bytes grow only when Stage accepts the pair.
        if (batch.Stage(original->GetPath(), replaced->GetPath()))
            bytes += size;
    }
    // Flush runs even when nothing was staged. The returned index is one past the last entry
    // examined, and Run keeps it as stagedUntil.
    batch.Flush();
    return at;
}

// The last error recorded by that side's tree object, or empty when the side no longer exists.
std::string LastReason(const CFolderCompareItem& item, int side)
{
    const CFolderItem* object = item.GetSide(side);
    return object != nullptr ? object->GetLastError() : std::string();
}

} // namespace

int SyncActionTarget(SyncAction action)
{
    // Every action other than a copy to the right or a deletion on the right writes to the left.
    return action == SyncAction::CopyToRight || action == SyncAction::DeleteRight ? kRight : kLeft;
}

const char* SyncActionText(SyncAction action)
{
    switch (action)
    {
    case SyncAction::CopyToRight:
        return "Copying from left to right";
    case SyncAction::CopyToLeft:
        return "Copying from right to left";
    case SyncAction::DeleteLeft:
        return "Deleting left";
    case SyncAction::DeleteRight:
        return "Deleting right";
    }
    // An empty text for a value outside the four enumerators.
    return "";
}

const char* SyncActionWord(SyncAction action)
{
    switch (action)
    {
    case SyncAction::CopyToRight:
        return "copyToRight";
    case SyncAction::CopyToLeft:
        return "copyToLeft";
    case SyncAction::DeleteLeft:
        return "deleteLeft";
    case SyncAction::DeleteRight:
        return "deleteRight";
    }
    // An empty word for a value outside the four enumerators.
    return "";
}

std::string ItemRelativePath(const CFolderCompareItem& item)
{
    if (item.GetParent() == nullptr)
        return {};
    std::string path = item.GetName();
    // The walk prepends each ancestor's name and stops before the root, so the root's own name
    // never appears. For example, root > a > b.txt starts with "b.txt", prepends "a" because a's
    // parent exists, then stops at the root, giving "a/b.txt".
    for (const CFolderCompareItem* up = item.GetParent(); up->GetParent() != nullptr; up = up->GetParent())
        path = up->GetName() + "/" + path;
    return path;
}

std::vector<CFolderCompareItem*> CSyncPlan::CollectCandidates(CFolderCompareItem& root, const ItemFilter& shown)
{
    std::vector<CFolderCompareItem*> candidates;
    CollectBelow(root, shown, candidates);
    return candidates;
}

// In a project comparison the entry shows the full path of the side the action starts from (the
// deleted side for a deletion). It falls back to the item's name when that side is missing;
// otherwise it shows the path relative to the roots.
void CSyncPlan::Add(CFolderCompareItem* item, SyncAction action, bool project)
{
    SYNC_ENTRY entry;
    entry.m_pItem = item;
    entry.m_action = action;
    if (project)
    {
        const int side = ActsFromLeft(action) ? kLeft : kRight;
        entry.m_strPath = item->GetSide(side) != nullptr ? item->GetSide(side)->GetPath() : item->GetName();
    }
    else
        entry.m_strPath = ItemRelativePath(*item);
    (ActsFromLeft(action) ? m_left : m_right).push_back(std::move(entry));
}

void CSyncPlan::Build(const std::vector<CFolderCompareItem*>& candidates, int type, bool project,
                      const ItemFilter& skip, const CancelFlag* cancel,
                      const std::function<void(std::size_t)>& progress)
{
    // Both lists are cleared, so each Build replaces the previous plan rather than adding to it.
    m_nType = type;
    m_left.clear();
    m_right.clear();
    std::size_t done = 0;
    for (CFolderCompareItem* item : candidates)
    {
        if (IsCancelled(cancel))
            break;
        const bool left = item->HasSide(kLeft);
        const bool right = item->HasSide(kRight);
        // In a project comparison an orphan or a skipped item is never planned, but it still
        // counts towards the progress.
        if (project && (!left || !right || (skip && skip(*item))))
        {
            if (progress)
                progress(++done);
            continue;
        }
        // For example, under SYNC_UPDATE_RIGHT a left orphan is copied, a pair is copied only when
        // newer is +1, and a right orphan gets no entry.
        const int newer = TimeDirection(*item);
        switch (type)
        {
        case SYNC_UPDATE_RIGHT:
            if (left && (!right || newer > 0))
                Add(item, SyncAction::CopyToRight, project);
            break;
        case SYNC_UPDATE_LEFT:
            if (right && (!left || newer < 0))
                Add(item, SyncAction::CopyToLeft, project);
            break;
        // A pair that is equal within the time tolerance gets no entry here, and each orphan goes
        // to the side that lacks it.
        case SYNC_BIDIRECTIONAL:
            if (left && (!right || newer > 0))
                Add(item, SyncAction::CopyToRight, project);
            else if (right && (!left || newer < 0))
                Add(item, SyncAction::CopyToLeft, project);
            break;
        case SYNC_MIRROR_TO_RIGHT:
            // Times are ignored when mirroring: every item with a left side is copied over, even a
            // pair whose times match, and right orphans are deleted.
            if (left)
                Add(item, SyncAction::CopyToRight, project);
            else if (right)
                Add(item, SyncAction::DeleteRight, project);
            break;
        case SYNC_MIRROR_TO_LEFT:
            if (right)
                Add(item, SyncAction::CopyToLeft, project);
            else if (left)
                Add(item, SyncAction::DeleteLeft, project);
            break;
        // An unknown type plans nothing but still reports progress.
        default:
            break;
        }
        if (progress)
            progress(++done);
    }
}

void CSyncPlan::DropWritesTo(int side)
{
    // Both lists are filtered because each holds writes to both sides: m_left has CopyToRight
    // (writes right) and DeleteLeft (writes left).
    for (std::vector<SYNC_ENTRY>* list : {&m_left, &m_right})
        std::erase_if(*list, [side](const SYNC_ENTRY& entry) { return SyncActionTarget(entry.m_action) == side; });
}

std::string CSyncPlan::GetSummary(int side) const
{
    // Any side other than kLeft reads the right list.
    const std::vector<SYNC_ENTRY>& list = side == kLeft ? m_left : m_right;
    int checked = 0;
    for (const SYNC_ENTRY& entry : list)
        checked += entry.m_bChecked ? 1 : 0;
    const char* format = nullptr;
    switch (m_nType)
    {
    case SYNC_UPDATE_RIGHT:
        format = side == kLeft ? "Copy to Right: %d Files" : nullptr;
        break;
    case SYNC_UPDATE_LEFT:
        format = side == kRight ? "Copy to Left: %d Files" : nullptr;
        break;
    case SYNC_BIDIRECTIONAL:
        format = side == kLeft ? "Copy to Right: %d Files" : "Copy to Left: %d Files";
        break;
    case SYNC_MIRROR_TO_RIGHT:
        format = side == kLeft ? "Copy to Right: %d Files" : "Delete on Right: %d Files";
        break;
    case SYNC_MIRROR_TO_LEFT:
        format = side == kLeft ? "Delete on Left: %d Files" : "Copy to Left: %d Files";
        break;
    default:
        break;
    }
    // A null format marks a list that this type leaves empty, such as the right list under
    // SYNC_UPDATE_RIGHT.
    if (format == nullptr)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, format, checked);
    return text;
}

int CSyncPlan::Run(std::uint32_t shellFlags, CItemMessageTarget* window, const CancelFlag* cancel,
                   IRunObserver* observer)
{
    const std::size_t total = GetEntryCount();
    std::vector<const SYNC_ENTRY*> entries;
    entries.reserve(total);
    // Flattening left then right gives the index order that the observer is told.
    for (const std::vector<SYNC_ENTRY>* list : {&m_left, &m_right})
        for (const SYNC_ENTRY& entry : *list)
            entries.push_back(&entry);
    platform::CReplacementBatch batch;
    std::size_t stagedUntil = 0;
    int failures = 0;
    for (std::size_t at = 0; at < entries.size(); ++at)
    {
        const SYNC_ENTRY& entry = *entries[at];
        // Cancellation is checked before each entry. The failures so far are returned, and the
        // remaining entries are neither started nor reported.
        if (IsCancelled(cancel))
            return failures;
        if (!entry.m_bChecked)
            continue;
        // A new window is staged once `at` reaches the end of the previous one. Unchecked entries
        // are skipped first, so each window starts at a checked entry.
        if (at >= stagedUntil)
            stagedUntil = StageReplacements(entries, at, batch);
        if (observer != nullptr)
            observer->OnStart(entry, at, total);
        CFolderCompareItem& item = *entry.m_pItem;
        int result = -1;
        std::string reason;
        switch (entry.m_action)
        {
        case SyncAction::CopyToRight:
        case SyncAction::CopyToLeft: {
            const int source = entry.m_action == SyncAction::CopyToRight ? kLeft : kRight;
            const int target = CFolderCompareItem::OtherSide(source);
            // Only a file the plan paired may be replaced without asking.
            const std::uint32_t flags =
                item.HasSide(target) ? shellFlags : shellFlags & ~platform::FOF_NOCONFIRMATION;
            result = itemops::CopyToOtherSide(item, source, flags, 0, window, cancel);
            if (result != 0)
            {
                reason = LastReason(item, source);
                // When the tree object gives no reason but the source has vanished from disk, that
                // absence is reported instead.
                if (reason.empty() && !item.IsSideOnDisk(source))
                    reason = "the file is no longer there";
            }
            break;
        }
        case SyncAction::DeleteLeft:
        case SyncAction::DeleteRight: {
            const int side = entry.m_action == SyncAction::DeleteLeft ? kLeft : kRight;
            // Read before: a deleted item's objects go with it.
            CFolderItem* object = item.GetSide(side);
            result = itemops::DeleteSides(item, side == kLeft ? SIDE_MASK_LEFT : SIDE_MASK_RIGHT, shellFlags,
                                          window, cancel);
            if (result != 0 && object != nullptr)
                reason = object->GetLastError();
            break;
        }
        }
        // Cancelled copies and deletions that fail alike count as failures.
        if (result != 0)
            ++failures;
        if (observer != nullptr)
            observer->OnDone(entry, result == 0, reason);
    }
    return failures;
}
