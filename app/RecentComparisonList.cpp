#include "app/RecentComparisonList.h"

#include "definitions/ComparisonFile.h"

#include <filesystem>
#include <system_error>

bool CRecentComparisonList::ReadList(const std::string& path, std::string* whyNot)
{
    Entries().clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return true;
    CComparisonFile file;
    if (file.LoadComparisons(path, Entries(), whyNot))
        return true;
    Entries().clear();
    // Writing the list at exit would replace the damaged file: keep it aside for the user.
    std::filesystem::rename(path, path + kDamagedSuffix, error);
    return false;
}

bool CRecentComparisonList::WriteList(const std::string& path, std::string* whyNot) const
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    return CComparisonFile().SaveComparisons(path, Entries(), m_nSize, whyNot);
}
