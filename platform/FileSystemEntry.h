#pragma once

#include "platform/FileTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Attribute bits in the values that stored settings and comparisons use.
inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;

// Path separator of this platform.
inline constexpr char kPathSeparator = '/';

// One directory entry with what the file-information model needs of it. On this platform
// read-only means "no write permission for the owner", hidden means "name starts with a dot";
// archive and system are never set. A symbolic link is described by its target; a dangling
// link keeps the link's own description with m_nError set.
struct FindData
{
    std::string m_strName;          // last element only, bytes as on disk
    std::uint32_t m_dwAttributes = 0;
    std::uint64_t m_nSize = 0;      // 0 for folders
    FileTime m_ftCreationTime = 0;  // birth time where the file system has one, else change time
    FileTime m_ftLastAccessTime = 0;
    FileTime m_ftLastWriteTime = 0;
    std::uint32_t m_nMode = 0;      // st_mode of the described object
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    bool m_bSymlink = false;        // the entry itself is a symbolic link
    // Listed as a regular file and not described yet (DirectoryReader::DescribeFilesLater): only
    // the name, the kind and the hidden attribute are known.
    bool m_bDescribeLater = false;
    int m_nError = 0;               // errno of a link that could not be followed, else 0

    bool IsDirectory() const { return (m_dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsRegularFile() const;
};

// Describes the object at a path, following symbolic links. Returns 0 and fills `out`, or the
// errno of the failure. A dangling link returns 0 with out.m_nError set (the link exists).
int ReadEntry(const std::string& path, FindData& out);
// The same for the entry `name` inside the folder open as `dirfd`.
int ReadEntryAt(int dirfd, const char* name, FindData& out);
// Opens the regular file `name` inside the folder open as `dirfd` with `flags` (a link is not
// followed) and describes it from the descriptor: one lookup of the name serves both. Returns the
// descriptor, or -1 when the entry is not a file that opens so (a link, a file without read
// permission); `out` then holds what ReadEntryAt gives, and `error` its result.
int OpenAndDescribe(int dirfd, const char* name, int flags, FindData& out, int& error);

// Attribute word for a stat mode and a name.
std::uint32_t AttributesFromMode(std::uint32_t mode, std::string_view name);

// Last element of a path ("" for "/"), as a copy or as a view into `path`.
std::string NameOfPath(const std::string& path);
std::string_view NameOfPathView(std::string_view path);
// The folder part of a path, up to and with its last "/"; "" when there is none.
std::string FolderOfPath(const std::string& path);

// A path with every byte outside RFC 3986's path characters written as %XX (file URLs, Trash info).
std::string PercentEncodePath(const std::string& path);

// Enumerates one folder ("." and ".." are left out). Entries come in the order the file system
// gives them.
class DirectoryReader
{
public:
    DirectoryReader() = default;
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Starts an enumeration of `folder`; false with LastError() set when it cannot be opened.
    bool Open(const std::string& folder);
    // The same for the folder `name` inside the folder open as `parent` (any descriptor of it, O_PATH
    // will do): the system looks up one element instead of the whole path.
    bool OpenAt(int parent, const char* name);
    // Lists regular files without describing them (FindData::m_bDescribeLater), for a caller that
    // opens them anyway and describes them from the descriptor: a description by name costs a lookup
    // of the name that the open repeats. Other entries are described as usual.
    void DescribeFilesLater(bool later) { m_bDescribeFilesLater = later; }
    // Advances to the next entry; false at the end or on a read error (LastError() tells which).
    bool Next();
    const FindData& Current() const { return m_current; }
    // Hands the folder's open descriptor to the caller, who closes it; -1 when none is open.
    int Release();
    int LastError() const { return m_nError; }
    void Close();

private:
    // The folder is listed with getdents64 into a buffer of its own: opendir would add an fstat and
    // an allocation per folder, and a folder listing is the most frequent thing a comparison does.
    bool Fill();

    int m_fd = -1;
    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nFilled = 0;
    std::size_t m_nAt = 0;
    FindData m_current;
    int m_nError = 0;
    bool m_bDescribeFilesLater = false;
};

} // namespace platform
