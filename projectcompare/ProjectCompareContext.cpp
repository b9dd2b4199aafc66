/*
 * Opens a project comparison. Each side whose path exists gets a project folder from
 * CreateProjectFolder, loaded from that path. The two folders become the sides of one root item,
 * which owns them and is marked as possibly having children.
 */
#include "projectcompare/ProjectCompareContext.h"

#include "definitions/FolderCompareParams.h"
#include "platform/PathKind.h"
#include "projectcompare/ProjectCompareItem.h"
#include "projectcompare/ProjectFolder.h"

#include <memory>

int CProjectCompareContext::Open(const CFolderCompareParams& params)
{
    // The parameters are recorded before any side is read.
    SetOpened(params, nullptr);
    std::unique_ptr<CProjectFolder> roots[2];
    for (int side : {0, 1})
    {
        const std::string& path = params.m_objects[static_cast<std::size_t>(side)].m_strPath;
        if (path.empty() || !platform::StatPath(path).Exists())
            continue;
        roots[side].reset(CreateProjectFolder(path));
        if (roots[side] == nullptr)
            return -1;
        roots[side]->LoadFromPath(path);
    }
    if (roots[0] == nullptr && roots[1] == nullptr)
        return 0;
    // release hands both folders to the item, and SetOwnsSides makes it keep them.
    auto root = std::make_unique<CProjectCompareItem>(roots[0].release(), roots[1].release());
    root->SetOwnsSides(true);
    root->SetFlags(ITEM_FLAG_MAYHAVECHILDREN, true);
    SetOpened(params, std::move(root));
    return 0;
}
