#include "app/RecentComparisonList.h"

#include "definitions/CompareParamsFactory.h"
#include "definitions/ComparisonFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using List = std::vector<std::unique_ptr<CCompareParams>>;

bool Contains(const List& list, const CCompareParams& params)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& entry) { return entry != nullptr && entry->IsEqual(params); });
}

std::unique_ptr<CCompareParams> CopyOf(const CCompareParams& params)
{
    std::unique_ptr<CCompareParams> copy = CreateCompareParams(params.m_nType);
    if (copy != nullptr)
    {
        copy->CopyFrom(params);
        copy->m_tLastCompared = params.m_tLastCompared;
    }
    return copy;
}

// Serialises the read-merge-write of instances that exit at the same moment.
class CListLock
{
public:
    explicit CListLock(const std::string& path)
        : m_nFile(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_nFile >= 0)
            ::flock(m_nFile, LOCK_EX);
    }
    ~CListLock()
    {
        if (m_nFile >= 0)
            ::close(m_nFile); // releases the lock
    }
    CListLock(const CListLock&) = delete;
    CListLock& operator=(const CListLock&) = delete;

private:
    int m_nFile;
};

} // namespace

bool CRecentComparisonList::ReadList(const std::string& path, std::string* whyNot)
{
    Entries().clear();
    m_readEntries.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return true;
    CComparisonFile file;
    if (file.LoadComparisons(path, Entries(), whyNot))
    {
        for (const auto& entry : Entries())
            if (entry != nullptr)
                m_readEntries.push_back(CopyOf(*entry));
        return true;
    }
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

    const CListLock lock(path);
    // Another instance may have written the file since it was read: its new entries are kept
    // beside ours. An entry that was on disk at start-up and is no longer in our list was
    // removed on purpose and stays removed.
    List merged;
    for (const auto& entry : Entries())
        if (entry != nullptr)
            merged.push_back(CopyOf(*entry));
    List onDisk;
    if (std::filesystem::exists(path, error) && CComparisonFile().LoadComparisons(path, onDisk))
        for (const auto& entry : onDisk)
            if (entry != nullptr && !Contains(merged, *entry) && !Contains(m_readEntries, *entry))
                merged.push_back(CopyOf(*entry));
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return a->m_tLastCompared > b->m_tLastCompared; });
    return CComparisonFile().SaveComparisons(path, merged, m_nSize, whyNot);
}
