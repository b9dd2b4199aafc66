/*
 * Lists the files of a ".vjp" project, which states rules rather than files. Read gathers the
 * "[Files]" section's name filter, included files, excluded files and excluded folders into
 * FILE_RULES. ScanFolder then walks the project file's folder tree depth first with an explicit
 * stack and passes each file the rules accept to the sink. Rule paths go through ResolvePath, so
 * they can be compared with the full paths the walk builds, without regard to case.
 */
#include "projectcompare/readers/VJProject.h"

#include "filesystem/Wildcard.h"
#include "platform/PathKind.h"
#include "projectcompare/readers/ProjectText.h"

#include <dirent.h>

#include <algorithm>
#include <set>

namespace
{

// Only whole paths are compared, so listing a folder does not match the files inside it. Both
// sides are folded on every comparison.
bool ContainsPath(const std::vector<std::string>& paths, const std::string& path, bool ignoreCase)
{
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) {
        return ignoreCase ? FoldCase(p) == FoldCase(path) : p == path;
    });
}

// A bare name gives ".", and a file directly under the root gives "/".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

int CVJProjectVjp::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    // The untrimmed line is tested, so "[Files]" must start the line; a project without it gives
    // -1. Every line after it is read, since nothing ends the loop at a later section header.
    auto line = std::find_if(lines.begin(), lines.end(),
                             [](const std::string& text) { return StartsWithNoCase(text, "[Files]"); });
    if (line == lines.end())
        return -1;
    FILE_RULES rules;
    for (++line; line != lines.end(); ++line)
    {
        const std::string_view text = TrimBlanks(*line);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string value(TrimBlanks(text.substr(equals + 1)));
        // Keys match by prefix. The filter keeps only its last value, while the include and
        // exclude lists accumulate.
        if (StartsWithNoCase(text, "VJFILEFILTER"))
            rules.m_strFilter = value;
        else if (StartsWithNoCase(text, "VJINCLUDEFILE"))
            rules.m_include.push_back(ResolvePath(value));
        else if (StartsWithNoCase(text, "VJEXCLUDEDIRECTORY"))
        {
            std::string folder = value;
            // Trailing backslashes are removed so the entry can equal a folder path built by the
            // walk, which never ends in a separator.
            while (!folder.empty() && folder.back() == '\\')
                folder.pop_back();
            rules.m_excludeFolders.push_back(ResolvePath(folder));
        }
        else if (StartsWithNoCase(text, "VJEXCLUDEFILE"))
            rules.m_exclude.push_back(ResolvePath(value));
    }
    // The walk starts at the folder that holds the ".vjp". Read returns 0 even when no file
    // passes.
    ScanFolder(FolderOf(path), rules, sink);
    return 0;
}

void CVJProjectVjp::ScanFolder(const std::string& root, const FILE_RULES& rules, IProjectSink& sink) const
{
    // An empty filter or "*" accepts every name without calling MatchWildcardList.
    const bool acceptAll = rules.m_strFilter.empty() || rules.m_strFilter == "*";
    // Folders already entered (device and inode): a link back up the tree is not entered again.
    std::set<std::pair<std::uint64_t, std::uint64_t>> entered;
    // One frame per open folder: its entries in name order (whatever order the file system keeps)
    // and the next one to look at. A sub-folder is entered where it stands among the entries.
    struct FRAME
    {
        std::string m_strFolder;
        std::vector<std::string> m_names;
        std::size_t m_nNext = 0;
    };
    std::vector<FRAME> stack;
    const auto enter = [&](const std::string& folder) {
        const platform::PathStatus status = platform::StatPath(folder);
        // A folder whose device and inode were already seen is not entered, so a link cycle stops
        // after one pass.
        if (!entered.insert({status.m_nDevice, status.m_nInode}).second)
            return;
        FRAME frame{folder, {}, 0};
        // A folder that cannot be opened still gets a frame, with no names, and that frame is
        // popped on the next turn.
        if (DIR* dir = opendir(folder.c_str()); dir != nullptr)
        {
            while (const dirent* entry = readdir(dir))
                if (std::string name = entry->d_name; name != "." && name != "..")
                    frame.m_names.push_back(std::move(name));
            closedir(dir);
        }
        // Byte-wise sorting makes the order of reported files stable, with "B" before "a".
        std::sort(frame.m_names.begin(), frame.m_names.end());
        stack.push_back(std::move(frame));
    };
    enter(root);
    while (!stack.empty())
    {
        // frame and name refer into the stack, which enter may reallocate. After enter is called
        // they are not touched again; the continue right after the call keeps it that way.
        FRAME& frame = stack.back();
        if (frame.m_nNext == frame.m_names.size())
        {
            stack.pop_back();
            continue;
        }
        const std::string& name = frame.m_names[frame.m_nNext++];
        // Under the root folder this avoids a doubled slash ("//x").
        const std::string full = frame.m_strFolder == "/" ? "/" + name : frame.m_strFolder + "/" + name;
        const platform::PathStatus entry = platform::StatPath(full);
        if (entry.IsFolder())
        {
            // An excluded folder is skipped with its whole subtree. Folder names are not tested
            // against the filter and may start with '.'.
            if (!ContainsPath(rules.m_excludeFolders, full, true))
                enter(full);
            continue;
        }
        // Hidden files are not part of a project.
        if (name[0] == '.' || !entry.Exists())
            continue;
        // A listed include matters only for a name the filter rejects, and a listed exclude only
        // for one it accepts. With "*.java", an excluded "A.java" is dropped and an included
        // "notes.txt" is added.
        const bool passes = acceptAll || MatchWildcardList(rules.m_strFilter, name);
        if ((passes && !ContainsPath(rules.m_exclude, full, true)) ||
            (!passes && ContainsPath(rules.m_include, full, true)))
            sink.AddListedFile(full);
    }
}
