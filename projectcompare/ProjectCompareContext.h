#pragma once

#include "foldercompare/FolderCompareContext.h"

// What a project comparison compares: the two project files under one root item, each a project
// folder that its reader fills when it is scanned.
class CProjectCompareContext : public CFolderCompareContext
{
public:
    // A side whose path exists must be a project file (else -1); a missing side is an empty side.
    // Without any existing path there is no root item and the open succeeds (0).
    int Open(const CFolderCompareParams& params) override;
};
