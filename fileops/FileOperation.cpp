/*
 * Sets up and runs file operations on the selected items of a folder comparison. Each
 * CFileOperation names itself for display through GetTitle and GetDescription and acts on one item
 * through Execute, which mostly hands off to the itemops functions; the plain class picks move,
 * copy or delete by m_nKind. RunFileOperation drives any operation over its items in order,
 * showing progress and counting failures. CheckNewName vets a typed name, and CountSelection
 * tallies files and folders on one side.
 */
#include "fileops/FileOperation.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/CompareParams.h"
#include "fileops/ItemOperations.h"
#include "filesystem/FolderItem.h"

#include <cstdio>

namespace
{

// Only 0 reads as left; any other value reads "Right".
const char* SideWord(int side)
{
    return side == 0 ? "Left" : "Right";
}

// Any mask other than left alone or right alone, including 0, reads "Both".
const char* MaskWord(int mask)
{
    switch (mask)
    {
    case SIDE_MASK_LEFT:
        return "Left";
    case SIDE_MASK_RIGHT:
        return "Right";
    default:
        return "Both";
    }
}

// Drops the items below another selected item: the operation on the folder covers them, and may
// destroy them before their turn comes (a deleted folder takes its child items with it).
std::vector<CFolderCompareItem*> WithoutCoveredItems(std::vector<CFolderCompareItem*> items)
{
    // Selection order is kept. For example, the selection {A, A/b, C} keeps {A, C}, because the
    // parent of A/b is A, which is also selected.
    std::vector<CFolderCompareItem*> kept;
    for (CFolderCompareItem* item : items)
    {
        bool covered = false;
        // Every ancestor is compared with every selected item, so the cost per item is its depth
        // times the size of the selection.
        for (const CFolderCompareItem* up = item->GetParent(); up != nullptr && !covered; up = up->GetParent())
            for (const CFolderCompareItem* other : items)
                covered |= other == up;
        if (!covered)
            kept.push_back(item);
    }
    return kept;
}

} // namespace

// The rules are checked in order, and the message of the first one broken is returned; an empty
// result means the name is accepted.
std::string CheckNewName(const std::string& name)
{
    if (name.empty())
        return "Please enter a name.";
    if (name == "." || name == "..")
        return "\"" + name + "\" cannot be used as a name.";
    if (name.find('/') != std::string::npos)
        return "A name cannot contain \"/\".";
    if (name.find('\0') != std::string::npos)
        return "A name cannot contain a NUL character.";
    return {};
}

// Subclasses pass kind 0, so here only move, copy and delete drop covered items. CCompareContents
// filters its own items; the other subclasses keep every selected item.
CFileOperation::CFileOperation(std::uint32_t kind, int sides, std::vector<CFolderCompareItem*> items,
                               std::uint32_t shellFlags, CItemMessageTarget* window)
    : m_nKind(kind), m_nSides(sides), m_items(kind != 0 ? WithoutCoveredItems(std::move(items)) : std::move(items)),
      m_dwShellFlags(shellFlags), m_pWindow(window)
{
}

std::string CFileOperation::GetTitle(bool running) const
{
    switch (m_nKind)
    {
    case FILEOP_MOVE:
        return running ? "Moving" : "Move";
    case FILEOP_COPY:
        return running ? "Copying" : "Copy";
    default:
        return running ? "Deleting" : "Delete";
    }
}

std::string CFileOperation::GetDescription() const
{
    // For move and copy, m_nSides is the source side: 0 reads left to right, and any other value
    // reads right to left. Delete instead reads it as a side mask.
    const char* direction = m_nSides == 0 ? "from Left to Right" : "from Right to Left";
    switch (m_nKind)
    {
    case FILEOP_MOVE:
        return std::string("Moving ") + direction;
    case FILEOP_COPY:
        return std::string("Copying ") + direction;
    default:
        return std::string("Deleting ") + MaskWord(m_nSides);
    }
}

// A kind other than the three, such as the 0 that subclasses pass, fails every item with -1.
int CFileOperation::Execute(CFolderCompareItem& item, const CancelFlag* cancel)
{
    switch (m_nKind)
    {
    case FILEOP_MOVE:
        return itemops::MoveToOtherSide(item, m_nSides, m_dwShellFlags, m_pWindow, cancel);
    case FILEOP_COPY:
        // Mode 0 copies the folder itself only; mode 2 copies its whole subtree.
        return itemops::CopyToOtherSide(item, m_nSides, m_dwShellFlags, m_bEmptyFolderOnly ? 0 : 2, m_pWindow,
                                        cancel);
    case FILEOP_DELETE:
        return itemops::DeleteSides(item, m_nSides, m_dwShellFlags, m_pWindow, cancel);
    default:
        return -1;
    }
}

CCopyToFolder::CCopyToFolder(int source, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags,
                             CItemMessageTarget* window)
    : CFileOperation(0, source, std::move(items), shellFlags, window)
{
}

std::string CCopyToFolder::GetTitle(bool running) const
{
    return running ? "Copying to Folder" : "Copy to Folder";
}

std::string CCopyToFolder::GetDescription() const
{
    return "Copying to " + m_strDestination;
}

// The cancel flag is unused. An item without the source side, or an empty destination, fails; any
// nonzero result from CopyTo becomes -1.
int CCopyToFolder::Execute(CFolderCompareItem& item, const CancelFlag*)
{
    CFolderItem* side = item.GetSide(m_nSides);
    if (side == nullptr || m_strDestination.empty())
        return -1;
    return side->CopyTo(m_strDestination, m_dwShellFlags) == 0 ? 0 : -1;
}

CNewFolder::CNewFolder(int mask, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags,
                       CItemMessageTarget* window)
    : CFileOperation(0, mask, std::move(items), shellFlags, window)
{
}

std::string CNewFolder::GetTitle(bool running) const
{
    return running ? "Creating New Folder" : "New Folder";
}

std::string CNewFolder::GetDescription() const
{
    return "Creating " + m_strName + " in " + MaskWord(m_nSides);
}

int CNewFolder::Execute(CFolderCompareItem& item, const CancelFlag*)
{
    // Sides the item lacks are cleared from the mask. For example, mask 3 on an item with only a
    // left side gives 3 & ~2 = 1, so the folder is made on the left only.
    int mask = m_nSides;
    for (int side = 0; side < 2; ++side)
        if (!item.HasSide(side))
            mask &= ~(1 << side);
    // No side left to act on: this fails before CreateFolder is reached.
    if (mask == 0)
        return -1;
    return itemops::CreateFolder(item, mask, m_strName, m_pWindow);
}

CSetTime::CSetTime(int target, std::vector<CFolderCompareItem*> items, CItemMessageTarget* window)
    : CFileOperation(0, target, std::move(items), 0, window)
{
}

std::string CSetTime::GetTitle(bool running) const
{
    return running ? "Setting Date/Time" : "Set Date/Time";
}

std::string CSetTime::GetDescription() const
{
    return std::string("Setting to ") + SideWord(m_nSides);
}

int CSetTime::Execute(CFolderCompareItem& item, const CancelFlag*)
{
    return itemops::SetTime(item, m_nSides, m_bCopyFromOther, m_time, m_pWindow);
}

CSetAttributes::CSetAttributes(int mask, std::vector<CFolderCompareItem*> items, CItemMessageTarget* window)
    : CFileOperation(0, mask, std::move(items), 0, window)
{
}

std::string CSetAttributes::GetTitle(bool running) const
{
    return running ? "Setting Attributes" : "Set Attributes";
}

std::string CSetAttributes::GetDescription() const
{
    return std::string("Setting to ") + MaskWord(m_nSides);
}

int CSetAttributes::Execute(CFolderCompareItem& item, const CancelFlag*)
{
    return itemops::SetAttributes(item, m_nSides, m_dwControlled, m_dwToSet, m_pWindow);
}

CRename::CRename(int mask, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags,
                 CItemMessageTarget* window)
    : CFileOperation(0, mask, std::move(items), shellFlags, window)
{
}

std::string CRename::GetTitle(bool running) const
{
    return running ? "Renaming" : "Rename";
}

std::string CRename::GetDescription() const
{
    return std::string("Renaming ") + MaskWord(m_nSides);
}

int CRename::Execute(CFolderCompareItem& item, const CancelFlag* cancel)
{
    // The name is checked again here, so a name that CheckNewName rejects fails every item without
    // touching the disk.
    if (!CheckNewName(m_strNewName).empty())
        return -1;
    return itemops::RenameSides(item, m_nSides, m_strNewName, m_dwShellFlags, m_pWindow, cancel);
}

// The base class does not filter kind 0, so covered items are dropped here; the comparison of a
// folder reaches its descendants anyway. The method starts as binary.
CCompareContents::CCompareContents(std::vector<CFolderCompareItem*> items, CItemMessageTarget* window)
    : CFileOperation(0, 0, WithoutCoveredItems(std::move(items)), 0, window), m_dwMethod(METHOD_BINARY)
{
}

std::string CCompareContents::GetTitle(bool running) const
{
    return running ? "Comparing Contents" : "Compare Contents";
}

std::string CCompareContents::GetDescription() const
{
    // This operation shows no description.
    return {};
}

int CCompareContents::Execute(CFolderCompareItem& item, const CancelFlag* cancel)
{
    return itemops::CompareContents(item, m_dwMethod, m_pWindow, cancel);
}

int RunFileOperation(CFileOperation& operation, CProcessCallback& progress, const CancelFlag* cancel)
{
    progress.BeginProgress();
    // The range is the number of items after covered ones were dropped.
    progress.SetProgress(CProcessCallback::kSetRange, static_cast<std::int32_t>(operation.m_items.size()));
    int failures = 0;
    std::int32_t done = 0;
    // A rename of one side or a delete of both may destroy the item it ran on; the names are taken
    // before each runs, and nothing reads an item after its own operation.
    for (CFolderCompareItem* item : operation.m_items)
    {
        // Cancel is checked only between items, so the item in progress finishes; Execute receives
        // the same flag for its own checks.
        if (IsCancelled(cancel))
            break;
        progress.SetProgressText(item->GetName());
        if (operation.Execute(*item, cancel) != 0)
            ++failures;
        // The bar advances after each item, whether it failed or not.
        progress.SetProgress(CProcessCallback::kSetPosition, ++done);
    }
    progress.EndProgress();
    // Items skipped by a cancel are not counted as failures.
    return failures;
}

std::string CountSelection(const std::vector<CFolderCompareItem*>& items, int side)
{
    int files = 0;
    int folders = 0;
    for (const CFolderCompareItem* item : items)
        if (const CFolderItem* object = item->GetSide(side))
            ++(object->IsFolder() ? folders : files);
    // 64 bytes hold the text with both counts; snprintf truncates anything longer rather than
    // overrunning.
    char text[64];
    std::snprintf(text, sizeof text, "%d File(s), %d Folder(s)", files, folders);
    return text;
}
