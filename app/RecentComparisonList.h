#pragma once

#include "definitions/RecentComparisons.h"

#include <memory>
#include <string>
#include <vector>

// The recent comparisons, kept in a comparison file: read at start-up (a missing or unreadable
// file leaves the list empty) and written at exit with at most `size` entries, merged with what
// other instances wrote meanwhile, newest first by the time of each comparison.
class CRecentComparisonList : public CRecentComparisons
{
public:
    // A file that could not be read is renamed with this suffix, so that nothing overwrites it.
    static constexpr const char* kDamagedSuffix = ".damaged";

    explicit CRecentComparisonList(int size) : m_nSize(size) {}

    // False, with the reason, when the file exists but could not be read; the list is empty then
    // and the file is kept under its name with kDamagedSuffix.
    bool ReadList(const std::string& path, std::string* whyNot = nullptr);
    // Creates the file's folder when needed. Entries that another instance added to the file
    // since ReadList are kept; the file is replaced whole, under a lock beside it.
    bool WriteList(const std::string& path, std::string* whyNot = nullptr) const;
    int GetSize() const { return m_nSize; }

private:
    int m_nSize;
    std::vector<std::unique_ptr<CCompareParams>> m_readEntries; // as the file held them at ReadList

};
