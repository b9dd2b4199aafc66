/*
 * Joins the text comparison options with four recent lists, each sized from TEXT_RECENT_SIZES and
 * kept in its own profile section: one list of files per side, one of filters and one of file
 * pairs. Loading reads the options, the report colors and the lists; saving writes the lists
 * before the settings.
 */
#include "textcompare/TextComparer.h"

#include "platform/PathKind.h"
#include "platform/Profile.h"

#include <algorithm>

CTextComparer::CTextComparer(const TEXT_RECENT_SIZES& sizes)
    : m_recentFiles{CRecentStrings(std::string(kRecentFilesSection) + "1", "File", sizes.m_nFiles),
                    CRecentStrings(std::string(kRecentFilesSection) + "2", "File", sizes.m_nFiles)},
      m_recentFilters(std::string(kRecentFiltersSection), "Filter", sizes.m_nFilters),
      m_recentPairs(std::string(kRecentPairsSection), sizes.m_nPairs)
{
}

void CTextComparer::LoadFromRegistry(const platform::Profile& profile)
{
    CTextCompareOptions::LoadFromRegistry(profile);
    m_report.LoadColors(profile);
    for (auto& list : m_recentFiles)
        list.Load(profile);
    m_recentFilters.Load(profile);
    m_recentPairs.Load(profile);
}

bool CTextComparer::SaveAll(platform::Profile& profile) const
{
    bool ok = true;
    for (const auto& list : m_recentFiles)
        ok &= list.Save(profile);
    ok &= m_recentFilters.Save(profile);
    ok &= m_recentPairs.Save(profile);
    // The `&=` above does not stop early, so every list is written even after one fails; the
    // settings are written only when every list succeeded.
    return ok && SaveToRegistry(profile);
}

void CTextComparer::AddRecentFile(int side, const std::string& path)
{
    // Any side other than 0 goes to the second list.
    if (platform::StatPath(path).Exists())
        m_recentFiles[side == 0 ? 0 : 1].Add(path);
}

void CTextComparer::AddRecentFilter(const std::string& filter)
{
    m_recentFilters.Add(filter);
}

void CTextComparer::AddRecentPair(const std::string& left, const std::string& right)
{
    m_recentPairs.Add(left, right);
}
