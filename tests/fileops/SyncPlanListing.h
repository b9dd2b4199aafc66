#pragma once

#include "fileops/SyncPlan.h"

#include <string>
#include <vector>

// A plan list as lines "action path", for comparing with what a case expects.
inline std::vector<std::string> Listed(const std::vector<SYNC_ENTRY>& list)
{
    std::vector<std::string> lines;
    for (const SYNC_ENTRY& entry : list)
        lines.push_back(std::string(SyncActionWord(entry.m_action)) + " " + entry.m_strPath);
    return lines;
}
