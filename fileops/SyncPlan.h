#pragma once

#include "foldercompare/FolderCompareItem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CItemMessageTarget;

// The kinds of synchronisation, as the wizard numbers them.
inline constexpr int SYNC_UPDATE_RIGHT = 0;   // newer and orphan files from left to right
inline constexpr int SYNC_UPDATE_LEFT = 1;    // newer and orphan files from right to left
inline constexpr int SYNC_BIDIRECTIONAL = 2;  // newer over older, orphans both ways
inline constexpr int SYNC_MIRROR_TO_RIGHT = 3; // right becomes a copy of left (files only)
inline constexpr int SYNC_MIRROR_TO_LEFT = 4;  // left becomes a copy of right (files only)
inline constexpr int SYNC_TYPE_COUNT = 5;

// Commands of a folder comparison: the wizard from its type page, or straight to the plan.
inline constexpr unsigned ID_SYNC_CUSTOM = 43200;
inline constexpr unsigned ID_SYNC_TO_RIGHT = 43201;
inline constexpr unsigned ID_SYNC_TO_LEFT = 43202;
// The same three in a project comparison.
inline constexpr unsigned ID_SYNC_PROJECT_CUSTOM = 43210;
inline constexpr unsigned ID_SYNC_PROJECT_TO_RIGHT = 43211;
inline constexpr unsigned ID_SYNC_PROJECT_TO_LEFT = 43212;

enum class SyncAction
{
    CopyToRight,
    CopyToLeft,
    DeleteLeft,
    DeleteRight,
};

// One planned action on one file item. The item belongs to the comparison.
struct SYNC_ENTRY
{
    CFolderCompareItem* m_pItem = nullptr;
    SyncAction m_action = SyncAction::CopyToRight;
    bool m_bChecked = true;
    std::string m_strPath; // relative to the roots ("a/b.txt"), or the full path in a project comparison
};

// What a synchronisation will do: two lists of actions, the left one acting from the left side
// (copy to right, delete on left), the right one from the right side. Built from the compared
// items and their codes; run through the item operations so the comparison follows the disk.
class CSyncPlan
{
public:
    // Whether an item has a row (and so may be planned), and, in a project comparison, whether a
    // name is a project file (never planned).
    using ItemFilter = std::function<bool(CFolderCompareItem&)>;

    // The files of the tree below `root` that differ, children before their parents, each once.
    // Items for which `shown` is false are left out with everything below them.
    static std::vector<CFolderCompareItem*> CollectCandidates(CFolderCompareItem& root, const ItemFilter& shown);

    // Plans `type` over the candidates. `project`: only pairs, minus the items `skip` names, listed
    // by their full paths. Stops early when `cancel` is set; `progress` (may be empty) is told each
    // candidate done.
    void Build(const std::vector<CFolderCompareItem*>& candidates, int type, bool project = false,
               const ItemFilter& skip = {}, const CancelFlag* cancel = nullptr,
               const std::function<void(std::size_t)>& progress = {});

    int GetType() const { return m_nType; }
    std::vector<SYNC_ENTRY>& Left() { return m_left; }
    std::vector<SYNC_ENTRY>& Right() { return m_right; }
    const std::vector<SYNC_ENTRY>& Left() const { return m_left; }
    const std::vector<SYNC_ENTRY>& Right() const { return m_right; }
    std::size_t GetEntryCount() const { return m_left.size() + m_right.size(); }
    bool IsEmpty() const { return m_left.empty() && m_right.empty(); }

    // Drops the entries that would write to side `side` (copies to it, deletions on it): a side
    // shown read-only is never changed by a synchronisation.
    void DropWritesTo(int side);

    // The summary line under the left (side 0) or right list for this type, counting the checked
    // entries; empty where the type puts nothing in that list.
    std::string GetSummary(int side) const;

    // What the run tells its watcher: an entry about to run (with its place among all entries,
    // the left list first), then its outcome with the reason of a failure.
    struct IRunObserver
    {
        virtual ~IRunObserver() = default;
        virtual void OnStart(const SYNC_ENTRY& entry, std::size_t index, std::size_t total) = 0;
        virtual void OnDone(const SYNC_ENTRY& entry, bool succeeded, const std::string& reason) = 0;
    };
    // Runs the checked entries, the left list first, each through CopyToOtherSide (mode 0) or
    // DeleteSides. An existing file on the other side is replaced only for an entry that pairs it:
    // a copy of an orphan never overwrites what appeared since the comparison. Returns the number
    // of entries that failed; stops after the current entry when `cancel` is set.
    int Run(std::uint32_t shellFlags, CItemMessageTarget* window, const CancelFlag* cancel,
            IRunObserver* observer);

private:
    void Add(CFolderCompareItem* item, SyncAction action, bool project);

    int m_nType = SYNC_UPDATE_RIGHT;
    std::vector<SYNC_ENTRY> m_left;
    std::vector<SYNC_ENTRY> m_right;
};

// The side an action writes to: 1 for a copy to the right or a deletion on the right, else 0.
int SyncActionTarget(SyncAction action);
// "Copying from left to right" and the like: what an action does, as the run log says it.
const char* SyncActionText(SyncAction action);
// "copyToRight" and the like: the action's word for scripts.
const char* SyncActionWord(SyncAction action);
// The relative path of an item below its root ("a/b.txt"); the root itself gives "".
std::string ItemRelativePath(const CFolderCompareItem& item);
