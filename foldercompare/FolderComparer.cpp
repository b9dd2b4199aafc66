/*
 * Keeps the folder comparison options, filter settings and recent lists in one object and moves
 * them to and from a profile. LoadSettings reads the options and filters, copies the methods,
 * subfolder scanning and default filters into the shared compare defaults, then loads every recent
 * list and remembers the profile. SaveSettings writes options and filters only. The recent lists
 * are written by SaveRecentLists, which the destructor calls on the remembered profile. The Add
 * and accessor methods map any out-of-range side or list index to a fixed list.
 */
#include "foldercompare/FolderComparer.h"

#include "definitions/CompareDefaults.h"
#include "platform/PathKind.h"
#include "platform/Profile.h"
#include "textcompare/TextCompareOptions.h"

#include <algorithm>

// Each side's folder history gets its own section: the base section with "1" for the left side or
// "2" for the right.
CFolderComparer::CFolderComparer(const FOLDER_RECENT_SIZES& sizes)
    : CFolderCompareReport(this), m_recentFind(std::string(kRecentFindSection), "String", sizes.m_nHistory),
      m_recentFolders{CRecentStrings(std::string(kRecentFoldersSection) + "1", "Folder", sizes.m_nHistory),
                      CRecentStrings(std::string(kRecentFoldersSection) + "2", "Folder", sizes.m_nHistory)},
      m_recentFilters{CRecentStrings(std::string(kRecentFileIncludeSection), "Filter", sizes.m_nHistory),
                      CRecentStrings(std::string(kRecentFileExcludeSection), "Filter", sizes.m_nHistory),
                      CRecentStrings(std::string(kRecentFolderIncludeSection), "Filter", sizes.m_nHistory),
                      CRecentStrings(std::string(kRecentFolderExcludeSection), "Filter", sizes.m_nHistory)},
      m_recentPairs(std::string(kRecentPairsSection), sizes.m_nPairs)
{
}

CFolderComparer::~CFolderComparer()
{
    // Only LoadSettings sets the profile, so an object that was never loaded saves nothing when
    // destroyed.
    if (m_pProfile)
        SaveRecentLists(*m_pProfile);
}

void CFolderComparer::LoadSettings(platform::Profile& profile,
                                   const std::vector<TEXT_TYPE_EXTENSIONS>& textTypes)
{
    LoadOptions(profile);
    m_filterSettings.Load(profile, textTypes);
    // This runs after the filters are loaded because the defaults copy their default filters.
    PublishDefaults();

    m_recentFind.Load(profile);
    for (auto& list : m_recentFolders)
        list.Load(profile);
    for (auto& list : m_recentFilters)
        list.Load(profile);
    m_recentPairs.Load(profile);
    // The profile is recorded only after every list has loaded.
    m_pProfile = &profile;
}

bool CFolderComparer::SaveSettings(platform::Profile& profile) const
{
    PublishDefaults();
    const bool ok = SaveOptions(profile);
    // The filters are saved even when the options failed, and the result is true only when both
    // succeed.
    return m_filterSettings.Save(profile) && ok;
}

bool CFolderComparer::SaveRecentLists(platform::Profile& profile) const
{
    // `&=` keeps saving the remaining lists after a failure, while any failure still makes the
    // result false.
    bool ok = m_recentFind.Save(profile);
    for (const auto& list : m_recentFolders)
        ok &= list.Save(profile);
    for (const auto& list : m_recentFilters)
        ok &= list.Save(profile);
    ok &= m_recentPairs.Save(profile);
    return ok;
}

void CFolderComparer::PublishDefaults() const
{
    // What new definitions and command lines start from.
    COMPARE_DEFAULTS& defaults = CurrentCompareDefaults();
    defaults.m_dwFolderMethods = m_dwMethods;
    defaults.m_bAutoScanSubfolders = m_bAutoScanFolders;
    defaults.m_folderFilters = m_filterSettings.m_defaultFilters;
}

FOLDER_METHOD_SETTINGS CFolderComparer::GetMethodSettings(const CTextCompareOptions& textOptions) const
{
    FOLDER_METHOD_SETTINGS settings;
    settings.m_bIgnoreFolderDifferences = GetIgnoreFolderDifferences();
    settings.m_nTimeTolerance = GetTimeTolerance();
    settings.SetTextRules(textOptions.m_dwRules, textOptions.m_strLineFilter);
    return settings;
}

void CFolderComparer::AddRecentFolder(int side, const std::string& path)
{
    // A path that does not exist is not added, and any side other than 0 goes to the right list
    // (side 2 → list 1).
    if (platform::StatPath(path).Exists())
        m_recentFolders[side == 0 ? 0 : 1].Add(path);
}

void CFolderComparer::AddRecentFilter(int list, const std::string& filter)
{
    // An index outside 0 to FilterListCount-1 is ignored without adding anything.
    if (list >= 0 && list < FilterListCount)
        m_recentFilters[list].Add(filter);
}

void CFolderComparer::AddRecentFind(const std::string& text)
{
    m_recentFind.Add(text);
}

void CFolderComparer::AddRecentPair(const std::string& left, const std::string& right)
{
    m_recentPairs.Add(left, right);
}

const CRecentStrings& CFolderComparer::RecentFilters(int list) const
{
    // An out-of-range index returns the file include list.
    return m_recentFilters[list >= 0 && list < FilterListCount ? list : 0];
}
