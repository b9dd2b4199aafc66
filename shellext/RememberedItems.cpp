/*
 * Stores the remembered first file and first folder in one file as NUL-separated tag and value
 * pairs, so a path may hold any byte but NUL. Load reads whatever pairs it can and ignores the
 * rest. Save writes a temporary file and renames it over the target, so readers see either the old
 * contents or the new ones.
 */
#include "shellext/RememberedItems.h"

#include "shellext/ShellSettings.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace shellext
{

namespace
{

// Paths may hold any byte but NUL, a newline included: the file is "file", NUL, path, NUL,
// "folder", NUL, path, NUL.
constexpr char kFileTag[] = "file";
constexpr char kFolderTag[] = "folder";

// Creates each ancestor in turn, ignoring errors, with mode 0700: for "/a/b/c" it tries "/a", then
// "/a/b", then "/a/b/c". Only the last mkdir decides the result, and an existing folder counts as
// success.
bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

std::string RememberedItems::DefaultPath()
{
    return DataFolder() + "/ShellFirstItems";
}

// A missing or unreadable file gives empty items. Unknown tags are skipped, a repeated tag keeps
// its last value, and a final piece with no closing NUL is dropped.
RememberedItems RememberedItems::Load(const std::string& path)
{
    RememberedItems items;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return items;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string data = text.str();
    std::size_t pos = 0;
    auto next = [&](std::string& out)
    {
        const std::size_t end = data.find('\0', pos);
        if (end == std::string::npos)
            return false;
        out = data.substr(pos, end - pos);
        pos = end + 1;
        return true;
    };
    std::string tag;
    std::string value;
    while (next(tag) && next(value))
    {
        if (tag == kFileTag)
            items.m_strFile = value;
        else if (tag == kFolderTag)
            items.m_strFolder = value;
    }
    return items;
}

bool RememberedItems::Save(const std::string& path) const
{
    const std::size_t slash = path.rfind('/');
    // A path with no folder part, or one directly under "/", needs no folders created.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    // The process id in the temporary name keeps the temporary files of concurrent processes
    // apart.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << kFileTag << '\0' << m_strFile << '\0' << kFolderTag << '\0' << m_strFolder << '\0';
        out.flush();
        if (!out)
        {
            std::remove(temp.c_str());
            return false;
        }
    }
    // When the rename fails, the target keeps its old contents and the temporary file is removed.
    if (std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace shellext
