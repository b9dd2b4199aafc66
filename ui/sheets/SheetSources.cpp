/*
 * Collects what comparison sheet pages draw on from the application object. RecentPairs picks the
 * pair history by comparison type. RecentPaths merges one side of those pairs with that side's own
 * history, dropping empties and duplicates.
 */
#include "ui/sheets/SheetSources.h"

#include "app/VandrelApp.h"
#include "definitions/CompareParams.h"

#include <algorithm>

// The comparer and parser pointers are taken from the application, so it must outlive the sources.
// Binary pairs are copied from the recent comparisons in their list order. A null recent list
// leaves them empty.
COMPARISON_SHEET_SOURCES COMPARISON_SHEET_SOURCES::Of(CVandrelApp& app)
{
    COMPARISON_SHEET_SOURCES sources;
    sources.m_pFolders = &app.GetFolderComparer();
    sources.m_pTexts = &app.GetTextComparer();
    sources.m_pProjects = &app.GetProjectComparer();
    sources.m_pSyntax = &app.GetSyntaxParsers();
    sources.m_bAutoPick = app.GetGeneralOptions().m_bAutoPick;
    if (const CRecentComparisonList* recent = app.GetRecentComparisons(); recent != nullptr)
        for (const auto& entry : recent->Entries())
            if (entry->m_nType == COMPARE_TYPE_BINARY)
                sources.m_binaryPairs.emplace_back(entry->m_objects[0].m_strPath, entry->m_objects[1].m_strPath);
    return sources;
}

std::vector<std::pair<std::string, std::string>> COMPARISON_SHEET_SOURCES::RecentPairs(int type) const
{
    // A null holder or an unknown type falls through to an empty vector; binary pairs come from
    // the copy made in Of.
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        if (m_pFolders != nullptr)
            return m_pFolders->RecentPairs();
        break;
    case COMPARE_TYPE_PROJECT:
        if (m_pProjects != nullptr)
            return m_pProjects->RecentPairs();
        break;
    case COMPARE_TYPE_TEXT:
        if (m_pTexts != nullptr)
            return m_pTexts->RecentPairs();
        break;
    case COMPARE_TYPE_BINARY:
        return m_binaryPairs;
    default:
        break;
    }
    return {};
}

std::vector<std::string> COMPARISON_SHEET_SOURCES::RecentPaths(int type, int side) const
{
    std::vector<std::string> paths;
    // Skips empty paths and keeps only the first copy of each path, so pair paths stay ahead of
    // the side's own history. For example, pairs giving "a", "b", "a" and an own history "b", "c"
    // yield "a", "b", "c".
    auto add = [&paths](const std::string& path)
    {
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    };
    for (const auto& [left, right] : RecentPairs(type))
        add(side == 0 ? left : right);
    // Only folder, project and text types have a per-side history; binary and other types use the
    // pairs alone.
    const CRecentStrings* own = nullptr;
    if (type == COMPARE_TYPE_FOLDER && m_pFolders != nullptr)
        own = &m_pFolders->RecentFolders(side);
    else if (type == COMPARE_TYPE_PROJECT && m_pProjects != nullptr)
        own = &m_pProjects->RecentFiles(side);
    else if (type == COMPARE_TYPE_TEXT && m_pTexts != nullptr)
        own = &m_pTexts->RecentFiles(side);
    if (own != nullptr)
        for (const std::string& path : own->Items())
            add(path);
    return paths;
}
