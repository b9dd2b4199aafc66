/*
 * Installs and removes the file managers' comparison menu for one user, as symbolic links from the
 * user's data folder to the copies in the program's share folder. Files lists the menu files. Each
 * one is found by its folder and name, and recognised by a marker text inside it or, for a link
 * whose target is gone, by the target's file name. FindShareFolder and UserDataHome supply the two
 * folders the constructor stores, and Query, Install and Remove build every path from them.
 * Install and Remove check every file before changing any, so a refusal leaves the folders as they
 * were.
 */
#include "app/FileManagerMenus.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

// Everything before the last slash: "a/b/c" gives "a/b", "/c" gives "/", and a bare "c" gives ".",
// so the result can always be created or tested as a folder.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the whole file as raw bytes, with no newline translation. False when it cannot be opened
// or a read error (not end of file) occurs.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A missing file, an unreadable one and a broken link all count as not holding the marker.
bool HoldsMarker(const std::string& path, std::string_view marker)
{
    std::string text;
    return ReadText(path, text) && text.find(marker) != std::string::npos;
}

// `error` is the errno passed straight from the failing call's site, before another call can
// change it.
std::string Failure(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

} // namespace

const std::vector<CFileManagerMenus::MenuFile>& CFileManagerMenus::Files()
{
    // Built once, on the first call. Every loop below walks these entries in this order, and a
    // share folder counts only when it holds all of them.
    static const std::vector<MenuFile> files = {
        {"kio/servicemenus", "quorvane-compare-one.desktop", "Exec=quorvane-shell-menu "},
        {"kio/servicemenus", "quorvane-compare-two.desktop", "Exec=quorvane-shell-menu "},
        {"nautilus-python/extensions", "quorvane-compare.py", "quorvane_shell_menu_create"},
    };
    return files;
}

CFileManagerMenus::CFileManagerMenus(std::string shareFolder, std::string userFolder)
    : m_strShareFolder(std::move(shareFolder)), m_strUserFolder(std::move(userFolder))
{
}

std::string CFileManagerMenus::UserDataHome()
{
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Without HOME the
    // folder falls back under /tmp.
    if (const char* base = std::getenv("XDG_DATA_HOME"); base != nullptr && base[0] == '/')
        return base;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/.local/share";
}

std::string CFileManagerMenus::FindShareFolder(const std::string& programFolder)
{
    if (programFolder.empty())
        return {};
    // The candidates are tried in this order and the first complete one wins. realpath resolves
    // ".." and fails on a missing folder, so a candidate that does not exist is skipped and the
    // returned folder is absolute.
    for (const std::string& candidate : {programFolder + "/../../share", programFolder + "/../share", programFolder + "/share"})
    {
        char* resolved = ::realpath(candidate.c_str(), nullptr);
        if (resolved == nullptr)
            continue;
        const std::string folder(resolved);
        std::free(resolved);
        bool complete = true;
        // A folder counts only when every menu file in it holds its marker; once one fails, the
        // rest are not read.
        for (const MenuFile& file : Files())
            complete = complete && HoldsMarker(folder + "/" + std::string(file.m_folder) + "/" +
                                                   std::string(file.m_name),
                                               file.m_marker);
        if (complete)
            return folder;
    }
    return {};
}

std::string CFileManagerMenus::UserPath(const MenuFile& file) const
{
    return m_strUserFolder + "/" + std::string(file.m_folder) + "/" + std::string(file.m_name);
}

std::string CFileManagerMenus::SharePath(const MenuFile& file) const
{
    return m_strShareFolder + "/" + std::string(file.m_folder) + "/" + std::string(file.m_name);
}

bool CFileManagerMenus::IsOurs(const std::string& path, const MenuFile& file)
{
    struct stat link {};
    // lstat rather than stat, so an entry that is a broken link still counts as present here.
    if (::lstat(path.c_str(), &link) != 0)
        return false;
    // The read goes through the link, so a link into any share folder whose file holds the marker
    // counts as ours.
    if (HoldsMarker(path, file.m_marker))
        return true;
    // A link left broken by a moved or removed program is still the one this program made.
    struct stat target {};
    if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &target) != 0)
    {
        // readlink does not end the text with a NUL, so only the returned length is used. For
        // example, a link to "/old/share/menus/x.desktop" matches a menu file named "x.desktop" by
        // its last part.
        std::string buffer(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        return length > 0 && NameOf(buffer.substr(0, static_cast<std::size_t>(length))) == file.m_name;
    }
    return false;
}

int CFileManagerMenus::Query() const
{
    std::size_t found = 0;
    for (const MenuFile& file : Files())
        found += HoldsMarker(UserPath(file), file.m_marker) ? 1 : 0;
    // Broken links fail the marker test and count as missing. For example, two of three found
    // gives 1.
    return found == Files().size() ? 2 : found == 0 ? 0 : 1;
}

bool CFileManagerMenus::Install(std::string& error)
{
    if (m_strShareFolder.empty())
    {
        error = "The program's file-manager menu files were not found beside it.";
        return false;
    }
    // Everything is checked before the first change, so a refusal leaves nothing half done.
    for (const MenuFile& file : Files())
    {
        const std::string source = SharePath(file);
        if (!HoldsMarker(source, file.m_marker))
        {
            error = "Cannot read the menu file " + source + ".";
            return false;
        }
        const std::string target = UserPath(file);
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0 && !IsOurs(target, file))
        {
            error = target + " is not Quorvane's; it was left as it is.";
            return false;
        }
    }
    std::vector<std::string> made; // new entries only: a link of ours that was there may stay
    // Takes back only entries that did not exist before, so an earlier link of ours that was
    // replaced stays, now pointing at the new share folder.
    auto undo = [&]
    {
        for (const std::string& path : made)
            ::unlink(path.c_str());
    };
    for (const MenuFile& file : Files())
    {
        const std::string target = UserPath(file);
        const std::string folder = FolderOf(target);
        // Parent folders are created as needed, before the link is made in them.
        if (!platform::MakeFolders(folder, 0755))
        {
            error = Failure("Cannot create the folder", folder, errno);
            undo();
            return false;
        }
        // Replaced through a new name so that an earlier link of ours stays until the new one is made.
        struct stat before {};
        const bool existed = ::lstat(target.c_str(), &before) == 0;
        // A leftover temporary from an interrupted run is removed first, because symlink fails
        // when the name is already taken.
        const std::string temporary = folder + "/.#" + std::string(file.m_name);
        ::unlink(temporary.c_str());
        if (::symlink(SharePath(file).c_str(), temporary.c_str()) != 0)
        {
            error = Failure("Cannot write in the folder", folder, errno);
            undo();
            return false;
        }
        // rename replaces the target in one step, so the entry is never missing between the old
        // link and the new one.
        if (::rename(temporary.c_str(), target.c_str()) != 0)
        {
            error = Failure("Cannot write", target, errno);
            ::unlink(temporary.c_str());
            undo();
            return false;
        }
        // Recorded only after the link is in place, so undo never removes an entry that a failure
        // left untouched.
        if (!existed)
            made.push_back(target);
    }
    return true;
}

bool CFileManagerMenus::Remove(std::string& error)
{
    std::vector<std::string> ours;
    for (const MenuFile& file : Files())
    {
        const std::string target = UserPath(file);
        if (!IsOurs(target, file))
            continue;
        const std::string folder = FolderOf(target);
        // Write and search permission on every folder is checked before any unlink, so a folder
        // that cannot be changed stops the removal with nothing removed.
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
        {
            error = Failure("Cannot change the folder", folder, errno);
            return false;
        }
        ours.push_back(target);
    }
    // ENOENT is not an error: the entry vanished between the check and the unlink, which is the
    // result wanted anyway.
    for (const std::string& target : ours)
        if (::unlink(target.c_str()) != 0 && errno != ENOENT)
        {
            error = Failure("Cannot remove", target, errno);
            return false;
        }
    return true;
}
