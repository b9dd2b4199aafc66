/*
 * Resolves the paths that project files name against the disk. CanonicalPath folds ".", ".." and
 * repeated slashes without touching the disk. ResolvePath turns backslashes into slashes, joins a
 * relative path to the project file's folder and makes it canonical. If the result is not on disk,
 * MatchCaseOnDisk rebuilds it element by element from entries that match without regard to case.
 * The folder matches and listings it learns are kept in mutable maps until SetPath clears them, so
 * SetPath must come before a new project file is read.
 */
#include "projectcompare/Project.h"

#include "filesystem/Wildcard.h"
#include "platform/PathKind.h"

#include <dirent.h>

#include <vector>

std::string CanonicalPath(const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so the last element is taken even when it is
    // empty: "a/" gives "a" and then "", and the empty one is dropped.
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // A ".." removes the element before it. At the start of a relative path it is kept
        // ("../../x" stays as written); at the root of an absolute path it is dropped ("/../x"
        // gives "/x").
        if (part == "..")
        {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        }
        else if (!part.empty() && part != ".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? "/" : "") + parts[i];
    // "a/./b/../c" gives "a/c"; "" and "a/.." both give ".".
    return out.empty() ? "." : out;
}

void CProject::SetPath(const std::string& path)
{
    m_strPath = path;
    m_folderNames.clear();
    m_folderMatches.clear();
}

std::string CProject::ResolvePath(const std::string& relative) const
{
    std::string converted = relative;
    // Project files written on Windows separate with backslashes.
    for (char& c : converted)
        if (c == '\\')
            c = '/';
    std::string resolved;
    if (!converted.empty() && converted[0] == '/')
        resolved = converted;
    else
    {
        const std::size_t slash = m_strPath.rfind('/');
        // The folder keeps its trailing slash. A project path with no slash leaves the folder
        // empty, so the path stays relative to the working directory: "/p/x.dsp" with "src\a.c"
        // gives "/p/src/a.c".
        const std::string folder = slash == std::string::npos ? std::string() : m_strPath.substr(0, slash + 1);
        resolved = CanonicalPath(folder + converted);
    }
    if (platform::StatPath(resolved).Exists())
        return resolved;
    // The returned path may still not exist: elements without a case-insensitive match stay as
    // written.
    return MatchCaseOnDisk(resolved);
}

std::string CProject::FindExisting(const std::string& path) const
{
    if (platform::StatPath(path).Exists())
        return path;
    // Empty only when neither the path as written nor its case-matched form exists.
    std::string matched = MatchCaseOnDisk(path);
    return platform::StatPath(matched).Exists() ? matched : std::string();
}

std::string CProject::MatchCaseOnDisk(const std::string& path) const
{
    const std::size_t slash = path.rfind('/');
    // An empty path, the root and a path ending in "/" are returned unchanged.
    if (path.empty() || path == "/" || slash == path.size() - 1)
        return path;
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name == "." || name == "..")
        return path;
    // The folder first (each folder of a project is matched once), then the name in its listing.
    std::string folder;
    if (slash != std::string::npos)
    {
        const std::string written = slash == 0 ? std::string("/") : path.substr(0, slash);
        auto known = m_folderMatches.find(written);
        if (known == m_folderMatches.end())
        {
            // The folder part is matched by recursion, so each level above is also matched, and
            // each one only once, cached under its written form.
            const std::string matched = platform::StatPath(written).Exists() ? written : MatchCaseOnDisk(written);
            known = m_folderMatches.emplace(written, matched).first;
        }
        folder = known->second;
    }
    // A path without a slash is looked up in ".", and since folder stays empty, only the matched
    // name is returned.
    const std::string listed = folder.empty() ? std::string(".") : folder;
    auto listing = m_folderNames.find(listed);
    if (listing == m_folderNames.end())
    {
        FOLDER_NAMES names;
        // A folder that cannot be opened is cached with an empty listing, so its names stay as
        // written and it is not listed again until SetPath.
        if (DIR* dir = opendir(listed.c_str()); dir != nullptr)
        {
            while (const dirent* entry = readdir(dir))
            {
                const std::string entryName = entry->d_name;
                if (entryName == "." || entryName == "..")
                    continue;
                names.m_exact.insert(entryName);
                // Of several names that differ only in case, the smallest wins, whatever order the
                // folder gives them in.
                auto [at, added] = names.m_folded.emplace(FoldCase(entryName), entryName);
                if (!added && entryName < at->second)
                    at->second = entryName;
            }
            closedir(dir);
        }
        listing = m_folderNames.emplace(listed, std::move(names)).first;
    }
    std::string onDisk = name;
    // An exact entry wins over a folded match: with both "Util.c" and "util.c" on disk, "util.c"
    // stays.
    if (listing->second.m_exact.count(name) == 0)
        if (const auto match = listing->second.m_folded.find(FoldCase(name)); match != listing->second.m_folded.end())
            onDisk = match->second;
    if (folder.empty())
        return onDisk;
    // With "/p/src/A.c" on disk, "/p/SRC/a.C" first matches its folder as "/p/src", then looks up
    // "a.C" there and gives "/p/src/A.c".
    return folder == "/" ? "/" + onDisk : folder + "/" + onDisk;
}
