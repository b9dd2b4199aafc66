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
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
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
    return out.empty() ? "." : out;
}

void CProject::SetPath(const std::string& path)
{
    m_strPath = path;
    m_folderNames.clear();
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
        const std::string folder = slash == std::string::npos ? std::string() : m_strPath.substr(0, slash + 1);
        resolved = CanonicalPath(folder + converted);
    }
    if (platform::StatPath(resolved).Exists())
        return resolved;
    return MatchCaseOnDisk(resolved);
}

std::string CProject::FindExisting(const std::string& path) const
{
    if (platform::StatPath(path).Exists())
        return path;
    std::string matched = MatchCaseOnDisk(path);
    return platform::StatPath(matched).Exists() ? matched : std::string();
}

std::string CProject::MatchCaseOnDisk(const std::string& path) const
{
    if (path.empty())
        return path;
    // Walks the path element by element; an element that exists is kept as written.
    std::string done = path[0] == '/' ? "/" : "";
    std::size_t start = path[0] == '/' ? 1 : 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        const std::string folder = done.empty() ? std::string(".") : done;
        std::string candidate = done.empty() || done.back() == '/' ? done + part : done + "/" + part;
        if (!part.empty() && !platform::StatPath(candidate).Exists())
        {
            auto listing = m_folderNames.find(folder);
            if (listing == m_folderNames.end())
            {
                std::map<std::string, std::string> names;
                if (DIR* dir = opendir(folder.c_str()); dir != nullptr)
                {
                    while (const dirent* entry = readdir(dir))
                    {
                        const std::string name = entry->d_name;
                        if (name == "." || name == "..")
                            continue;
                        // Of several names that differ only in case, the smallest wins, whatever
                        // order the folder gives them in.
                        auto [at, added] = names.emplace(FoldCase(name), name);
                        if (!added && name < at->second)
                            at->second = name;
                    }
                    closedir(dir);
                }
                listing = m_folderNames.emplace(folder, std::move(names)).first;
            }
            const auto match = listing->second.find(FoldCase(part));
            if (match == listing->second.end())
                return path;
            candidate = done.empty() || done.back() == '/' ? done + match->second : done + "/" + match->second;
        }
        done = candidate;
        start = end + 1;
    }
    return done;
}
