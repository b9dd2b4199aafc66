/*
 * Reads the Visual C++ 6 style workspaces and projects line by line. The workspace reader finds
 * lines starting with "Project" and cuts the project path out of each with WorkspaceLineValue. The
 * source reader takes the value after '=' on each "SOURCE" line. Both call SetPath first, so
 * ResolvePath resolves names against the file being read.
 */
#include "projectcompare/readers/VCProjects.h"

#include "projectcompare/readers/ProjectText.h"

#include <vector>

namespace
{

// The length covers the whole keyword, so any trimmed line starting with "Project", in any case,
// matches.
constexpr PROJECT_KEYWORD kWorkspaceLines[] = {{0, "Project", 7}};
constexpr PROJECT_KEYWORD kSourceLines[] = {{0, "SOURCE", 6}};

} // namespace

std::string CVCWorkspaceReader::WorkspaceLineValue(std::string_view line)
{
    // Project: "name"=path - Package Owner=<4>
    const std::size_t keyword = line.find_first_not_of(" \t") + kWorkspaceLines[0].length;
    const std::size_t colon = line.find(':', keyword);
    // Each search runs only if the one before it succeeded. A missing colon, quote pair or '='
    // carries npos through to an empty result.
    const std::size_t open = colon == std::string_view::npos ? colon : line.find('"', colon + 1);
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    const std::size_t equals = close == std::string_view::npos ? close : line.find('=', close + 1);
    if (equals == std::string_view::npos)
        return {};
    // The dash that starts the owner text follows a blank; a dash inside the path ("my-lib\x.dsp")
    // does not end it.
    std::size_t dash = equals;
    // In `Project: "lib"=.\my-lib\lib.dsp - Package Owner=<4>`, the dash in "my-lib" follows 'y'
    // and is passed over. The one after a blank ends the path, giving ".\my-lib\lib.dsp".
    while ((dash = line.find('-', dash + 1)) != std::string_view::npos)
        if (line[dash - 1] == ' ' || line[dash - 1] == '\t')
            break;
    // When no dash follows a blank, the first dash after '=' is used instead. A line with no dash
    // at all names nothing.
    if (dash == std::string_view::npos)
    {
        dash = line.find('-', equals + 1);
        if (dash == std::string_view::npos)
            return {};
    }
    std::string value(TrimBlanks(line.substr(equals + 1, dash - equals - 1)));
    // ".x.dsp" stands for ".\x.dsp".
    if (value.size() > 1 && value[0] == '.' && value[1] != '.' && value[1] != '\\' && value[1] != '/')
        value.insert(1, "\\");
    return CleanValue(value);
}

int CVCWorkspaceReader::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    for (const std::string& line : lines)
    {
        if (MatchKeyword(line, kWorkspaceLines) < 0)
            continue;
        if (const std::string value = WorkspaceLineValue(line); !value.empty())
            sink.AddProject(ResolvePath(value));
    }
    return 0;
}

int CVCSourceReader::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    for (const std::string& line : lines)
    {
        if (MatchKeyword(line, kSourceLines) < 0)
            continue;
        // The input of a custom build step, not a file of the project.
        if (line.find("$(InputPath)") != std::string::npos)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // The value after the first '=' is unquoted: "SOURCE=.\main.cpp" passes ".\main.cpp" to
        // ResolvePath. A "SOURCE" line with no '=' adds nothing.
        if (const std::string value = CleanValue(std::string_view(line).substr(equals + 1)); !value.empty())
            sink.AddListedFile(ResolvePath(value));
    }
    return 0;
}
