#pragma once

#include "platform/FileSystemEntry.h"

#include <string>

// Enumerates the entries of one folder ("." and ".." are not reported). Use as
//   CFileFindEx find; if (find.FindFile(folder)) while (find.FindNextFile()) { ... }
class CFileFindEx
{
public:
    // Starts the enumeration of `folder`; false when it cannot be opened (GetLastError()).
    bool FindFile(const std::string& folder, unsigned flags = 0);
    // The same for the folder `name` inside the folder open as `parent`; `folder` is its full path.
    bool FindFileAt(int parent, const char* name, const std::string& folder);
    // Regular files are listed without their description (platform::DirectoryReader).
    void DescribeFilesLater(bool later) { m_reader.DescribeFilesLater(later); }
    // Moves to the next entry; false at the end or on an error.
    bool FindNextFile();
    void Close();
    // The listed folder's descriptor, for the caller to keep and close; -1 when none is open.
    int ReleaseDescriptor() { return m_reader.Release(); }

    const platform::FindData& GetFindData() const { return m_reader.Current(); }
    // The attribute word of the current entry, 0 when there is none.
    std::uint32_t GetFoundAttributes() const { return m_bHaveEntry ? m_reader.Current().m_dwAttributes : 0; }
    std::string GetFileName() const { return m_reader.Current().m_strName; }
    std::string GetFilePath() const;
    bool IsDirectory() const { return m_bHaveEntry && m_reader.Current().IsDirectory(); }
    int GetLastError() const { return m_reader.LastError(); }

private:
    platform::DirectoryReader m_reader;
    std::string m_strFolder;
    bool m_bHaveEntry = false;
};
