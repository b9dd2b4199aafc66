/*
 * Holds one file-system entry's description and derives display values from it. A record is filled
 * either by LoadFromPath, which reads the path through platform::ReadEntry, or by
 * LoadFromFindData, which copies an enumerated entry; both start with Reset. Name, title,
 * extension, folder and URL are recomputed from the path text on each call. Status bits record a
 * failed load, and the attribute bits feed IsFolder and the attribute text.
 */
#include "filesystem/FileInfo.h"

#include "filesystem/FileHelpers.h"

#include <cstdio>

CFileInfo::CFileInfo() = default;

CFileInfo::CFileInfo(std::string_view path) : m_strPath(path) {}

// Only the description, path, loaded flags and file type are copied. The other packed bits, such
// as m_bHasCRC and m_bHasOperationState, keep their defaults because they refer to side-table
// entries keyed by the owning object's address.
CFileInfo::CFileInfo(const CFileInfo& other)
    : tagFILE_INFO_BASE(other), m_strPath(other.m_strPath), m_dwLoaded(other.m_dwLoaded),
      m_nFileType(other.m_nFileType)
{
}

CFileInfo& CFileInfo::operator=(const CFileInfo& other)
{
    if (this != &other)
    {
        // As in the copy constructor, this object's own packed bits beyond m_dwLoaded and
        // m_nFileType are left as they were.
        static_cast<tagFILE_INFO_BASE&>(*this) = other;
        m_strPath = other.m_strPath;
        m_dwLoaded = other.m_dwLoaded;
        m_nFileType = other.m_nFileType;
    }
    return *this;
}

bool IsRootPath(const std::string& path)
{
    // True for "/" and for runs of slashes such as "///"; false for "".
    return !path.empty() && path.find_first_not_of('/') == std::string::npos;
}

// The path and loaded flags are left alone. The status becomes FILE_STATUS_RESET, which clears
// FILE_STATUS_MISSING, so Exists() is true again after a reset.
void CFileInfo::Reset()
{
    m_nSize = 0;
    m_ftCreationTime = m_ftLastAccessTime = m_ftLastWriteTime = 0;
    m_dwAttributes = 0;
    m_dwStatus = FILE_STATUS_RESET;
}

bool CFileInfo::LoadFromPath(const std::string& path)
{
    Reset();
    m_strPath = path;
    // The root is described without reading anything: only the directory attribute, with size and
    // times left at 0.
    if (IsRootPath(path))
    {
        m_dwAttributes = platform::FILE_ATTRIBUTE_DIRECTORY;
        m_dwLoaded = FILE_LOADED_INFO;
        return true;
    }
    platform::FindData entry;
    // A failure from ReadEntry or an error carried in the entry both mark the path missing. The
    // status word is replaced, so the 0x10 and 0x20 bits are cleared too; the loaded flags are not
    // touched.
    if (platform::ReadEntry(path, entry) != 0 || entry.m_nError != 0)
    {
        m_dwStatus = FILE_STATUS_MISSING;
        return false;
    }
    return LoadFromFindData(entry);
}

bool CFileInfo::Refresh()
{
    if (m_strPath.empty())
        return false;
    // GetPath() may build a longer path than the stored text, and LoadFromPath stores the path it
    // is given, so the stored text is saved first and put back afterwards.
    CStoredPath stored = m_strPath;
    const bool loaded = LoadFromPath(GetPath());
    m_strPath = std::move(stored);
    return loaded;
}

bool CFileInfo::LoadFromFindData(const platform::FindData& entry)
{
    Reset();
    m_dwAttributes = entry.m_dwAttributes;
    // A folder keeps the size of 0 set by Reset.
    if (!entry.IsDirectory())
        m_nSize = entry.m_nSize;
    m_ftCreationTime = entry.m_ftCreationTime;
    m_ftLastAccessTime = entry.m_ftLastAccessTime;
    m_ftLastWriteTime = entry.m_ftLastWriteTime;
    // A deferred entry is marked FILE_LOADED_LISTED, which IsDescriptionPending reports.
    m_dwLoaded = entry.m_bDescribeLater ? FILE_LOADED_LISTED : FILE_LOADED_INFO;
    return true;
}

std::uint64_t CFileInfo::GetSize() const
{
    return m_nSize;
}

std::string CFileInfo::GetName() const
{
    return platform::NameOfPath(GetPath());
}

std::string_view CFileInfo::GetNameView() const
{
    // The view points into m_strPath's storage, so it is invalid once the path changes.
    return platform::NameOfPathView(m_strPath.View());
}

std::string CFileInfo::GetPath() const
{
    return m_strPath.str();
}

namespace {

// Position of the dot that starts the extension of a name, or npos.
std::size_t ExtensionDot(const std::string& name)
{
    // The last dot counts, and a dot at position 0 starts a hidden name, not an extension.
    // "archive.tar.gz" gives title "archive.tar" and extension ".gz"; "name." gives "name" and
    // ".".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::string::npos;
    return dot;
}

} // namespace

std::string CFileInfo::GetTitle() const
{
    const std::string name = GetName();
    const std::size_t dot = ExtensionDot(name);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileInfo::GetExtension() const
{
    const std::string name = GetName();
    const std::size_t dot = ExtensionDot(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string CFileInfo::GetURL() const
{
    return "file://" + platform::PercentEncodePath(GetPath());
}

std::string CFileInfo::GetFolderPath() const
{
    std::string path = GetPath();
    // Examples: "/a/b/" gives "/a", "/a" gives "/", "a" gives "", and "/" gives "".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || path == "/")
        return {};
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool CFileInfo::IsDots() const
{
    // Only folders can be the "." and ".." entries.
    if (!IsFolder())
        return false;
    const std::string name = GetName();
    return name == "." || name == "..";
}

std::time_t CFileInfo::GetLastWriteTime() const
{
    return platform::UnixTimeFromFileTime(m_ftLastWriteTime);
}

platform::FileTime CFileInfo::GetLastWriteFileTime() const
{
    return m_ftLastWriteTime;
}

std::time_t CFileInfo::GetLastAccessTime() const
{
    return platform::UnixTimeFromFileTime(m_ftLastAccessTime);
}

platform::FileTime CFileInfo::GetLastAccessFileTime() const
{
    return m_ftLastAccessTime;
}

std::time_t CFileInfo::GetCreationTime() const
{
    return platform::UnixTimeFromFileTime(m_ftCreationTime);
}

platform::FileTime CFileInfo::GetCreationFileTime() const
{
    return m_ftCreationTime;
}

bool CFileInfo::Exists() const
{
    return !HasStatus(FILE_STATUS_MISSING);
}

// 0x10 and 0x20 are both part of FILE_STATUS_RESET, so these are true after Reset and false after
// a failed LoadFromPath, whose status is 0x1 alone.
bool CFileInfo::HasStatus10() const
{
    return HasStatus(0x10);
}

bool CFileInfo::HasStatus20() const
{
    return HasStatus(0x20);
}

std::string CFileInfo::GetAttributesString(bool upper) const
{
    // Example: read-only and hidden set, upper true, gives "R--H".
    std::string text = "----";
    if (HasAttribute(platform::FILE_ATTRIBUTE_READONLY))
        text[0] = upper ? 'R' : 'r';
    if (HasAttribute(platform::FILE_ATTRIBUTE_ARCHIVE))
        text[1] = upper ? 'A' : 'a';
    if (HasAttribute(platform::FILE_ATTRIBUTE_SYSTEM))
        text[2] = upper ? 'S' : 's';
    if (HasAttribute(platform::FILE_ATTRIBUTE_HIDDEN))
        text[3] = upper ? 'H' : 'h';
    return text;
}

std::string CFileInfo::GetSizeString() const
{
    if (IsFolder())
        return {};
    // With grouping 3 and "," as separator, a size of 1234567 gives "1,234,567".
    return FormatNumber(m_nSize);
}

std::string CFileInfo::FormatLastWriteTime() const
{
    return FormatTime(m_ftLastWriteTime);
}

std::string CFileInfo::FormatLastAccessTime() const
{
    return FormatTime(m_ftLastAccessTime);
}

std::string CFileInfo::FormatCreationTime() const
{
    return FormatTime(m_ftCreationTime);
}

void CFileInfo::CopyFrom(const CFileInfo& other)
{
    // Unlike assignment, CopyFrom leaves m_nFileType as it was.
    static_cast<tagFILE_INFO_BASE&>(*this) = other;
    m_strPath = other.m_strPath;
    m_dwLoaded = other.m_dwLoaded;
}

bool CFileInfo::HasAttribute(std::uint32_t mask) const
{
    return (m_dwAttributes & mask) != 0;
}

bool CFileInfo::HasStatus(std::uint32_t mask) const
{
    return (m_dwStatus & mask) != 0;
}

std::string CFileInfo::FormatTime(platform::FileTime time) const
{
    return platform::FormatLocalFileTime(time, "%Y-%m-%d %H:%M:%S");
}
