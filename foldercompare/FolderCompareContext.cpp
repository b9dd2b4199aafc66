/*
 * Opens the two root folders of a folder comparison and works out the document-level status.
 * `Open` looks up each side's path: a missing path leaves that side empty, a folder gets a root
 * from `OpenRootFolder`, and any other kind of path fails the open. The roots that exist go into
 * one root item that is marked as their owner. `UpdateStatus` reports same-path when both paths
 * name one folder, and otherwise passes on the root item's status.
 */
#include "foldercompare/FolderCompareContext.h"

#include "definitions/FolderCompareParams.h"
#include "filesystem/Folder.h"
#include "foldercompare/FolderCompareItem.h"
#include "platform/PathKind.h"

CFolderCompareContext::CFolderCompareContext() = default;

CFolderCompareContext::~CFolderCompareContext() = default;

int CFolderCompareContext::Open(const CFolderCompareParams& params)
{
    // The old root is dropped first, so a failed open leaves no root item rather than the previous
    // one. Only the address of `params` is stored, so the caller's params object has to outlive
    // its use here.
    m_pRootItem.reset();
    m_pParams = &params;
    // The roots stay in `unique_ptr`s until both sides have been checked, so returning -1 for the
    // right side still frees a left root that was already opened.
    std::unique_ptr<CFolder> roots[2];
    for (int side : {0, 1})
    {
        const std::string& path = params.m_objects[static_cast<std::size_t>(side)].m_strPath;
        switch (platform::StatPath(path).m_kind)
        {
        // A missing path leaves that side's root null, and the side is shown as missing.
        case platform::PathKind::Missing:
            break;
        case platform::PathKind::File:
        case platform::PathKind::Other:
        case platform::PathKind::Link:
            return -1;
        case platform::PathKind::Folder:
            // `reset` takes ownership of the raw pointer that `OpenRootFolder` returns; a null
            // result fails the whole open.
            roots[side].reset(OpenRootFolder(path));
            if (roots[side] == nullptr)
                return -1;
            break;
        }
    }
    // When both paths are missing the open still succeeds, but `GetRootItem` then returns null.
    if (roots[0] == nullptr && roots[1] == nullptr)
        return 0;
    // Both roots are released into the item, which `SetOwnsSides(true)` then marks as their owner.
    m_pRootItem = std::make_unique<CFolderCompareItem>(roots[0].release(), roots[1].release());
    m_pRootItem->SetOwnsSides(true);
    m_pRootItem->SetFlags(ITEM_FLAG_MAYHAVECHILDREN, true);
    return 0;
}

void CFolderCompareContext::UpdateStatus()
{
    // One folder named two ways ("A", "./A", "$PWD/A", a link to A) is the same folder too.
    const bool sameText = m_pParams != nullptr &&
                          IsSamePath(m_pParams->m_objects[0].m_strPath, m_pParams->m_objects[1].m_strPath) &&
                          !m_pParams->m_objects[0].m_strPath.empty();
    // The empty check keeps two blank paths, which compare as equal text, from reading as the same
    // folder. The on-disk check needs a root item that has both sides.
    if (sameText ||
        (m_pRootItem != nullptr && m_pRootItem->HasBothSides() && m_pRootItem->IsSameObjectOnDisk()))
    {
        SetStatus(ITEM_STATUS_SAMEPATH);
        return;
    }
    // Without a root item the status is `RESULT_UNKNOWN`.
    SetStatus(m_pRootItem != nullptr ? m_pRootItem->GetStatus() : RESULT_UNKNOWN);
}
