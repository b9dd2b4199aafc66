#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Profile;
}

// A most-recently-used list of file paths in a registry section ("File1", "File2", ...), newest
// first, at most `size` entries. The typed list also remembers each file's editor type ("Type1",
// ...: 1 text, 2 binary).
class CRecentFileList
{
public:
    struct Entry
    {
        std::string m_strPath;
        int m_nType = 0;
    };

    static constexpr std::size_t kMenuTextLength = 30;

    CRecentFileList(std::string section, int size, bool typed);
    virtual ~CRecentFileList() = default;

    void ReadList(const platform::Profile& profile);
    bool WriteList(platform::Profile& profile) const;

    // Moves the path to the front (or adds it there) and drops what no longer fits.
    void Add(const std::string& path, int type = 0);
    void Remove(std::size_t index);
    const std::vector<Entry>& Entries() const { return m_entries; }
    int GetSize() const { return m_nSize; }

    // The path as a menu shows it: at most kMenuTextLength characters, the file name kept whole
    // where it fits and the middle of the folder replaced by "...".
    static std::string MenuText(std::string_view path, std::size_t maxLength = kMenuTextLength);

private:
    std::string m_strSection;
    int m_nSize;
    bool m_bTyped;
    std::vector<Entry> m_entries;
};

// Comparison files opened or saved ("Recent\Comparisons").
class CRecentFileListEx : public CRecentFileList
{
public:
    static constexpr const char* kSection = "Recent\\Comparisons";
    explicit CRecentFileListEx(int size) : CRecentFileList(kSection, size, false) {}
};

// Files opened for editing, with their editor type ("Recent\Files").
class CRecentTypedFileList : public CRecentFileList
{
public:
    static constexpr const char* kSection = "Recent\\Files";
    explicit CRecentTypedFileList(int size) : CRecentFileList(kSection, size, true) {}
};
