/*
 * Reads the three Visual Basic formats into a sink. ReadVBTagLines splits a file into trimmed
 * "Tag=Value" pairs. The ".vbp" reader keeps the values of known file tags, and the ".vbg" reader
 * keeps the project tags once the file proves to be a group. The ".mak" reader instead takes every
 * line that has no '='. Each Read calls SetPath before any ResolvePath, so names resolve against
 * the file that was read.
 */
#include "projectcompare/readers/VBProjects.h"

#include "projectcompare/readers/ProjectText.h"

#include <algorithm>

namespace
{

// The enumerators must stay in the order of kProjectTags, because FindTag returns a table index
// that is compared against them.
enum VB_PROJECT_TAG
{
    TAG_FORM,
    TAG_CLASS,
    TAG_MODULE,
    TAG_DESIGNER,
    TAG_USERDOCUMENT,
    TAG_RESFILE32,
    TAG_USERCONTROL,
    TAG_RELATEDDOC,
    TAG_PROPERTYPAGE,
};

constexpr std::string_view kProjectTags[] = {"Form",      "Class",       "Module",     "Designer",    "UserDocument",
                                             "ResFile32", "UserControl", "RelatedDoc", "PropertyPage"};
constexpr std::string_view kGroupTags[] = {"Project", "StartupProject"};

// Returns the index of the tag in the table without regard to case, or -1: "form" and "FORM" both
// give TAG_FORM.
template <std::size_t N>
int FindTag(std::string_view tag, const std::string_view (&tags)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (EqualsNoCase(tag, tags[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool ReadVBTagLines(const std::string& path, std::vector<VB_TAG_LINE>& tags)
{
    tags.clear();
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return false;
    for (const std::string& line : lines)
    {
        // The first '=' splits the line, so a value may itself hold '='. Lines with an empty tag,
        // such as "=x", are dropped.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view tag = TrimBlanks(std::string_view(line).substr(0, equals));
        if (!tag.empty())
            tags.push_back({std::string(tag), std::string(TrimBlanks(std::string_view(line).substr(equals + 1)))});
    }
    return true;
}

int CVBProjectVbp::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<VB_TAG_LINE> tags;
    // A file with no tag lines at all is not taken for a project and gives -1.
    if (!ReadVBTagLines(path, tags) || tags.empty())
        return -1;
    for (const VB_TAG_LINE& line : tags)
    {
        // Tags outside the table, such as "Name" or "Reference", are skipped.
        const int tag = FindTag(line.tag, kProjectTags);
        if (tag < 0)
            continue;
        // For Class and Module the name before ';' is dropped: "CMain; CMain.cls" leaves "
        // CMain.cls", which CleanValue trims. Without a ';', or for other tags, the whole value is
        // the file.
        std::string_view value = line.value;
        // "Class=Name; file.cls", "Module=Name; file.bas": the file follows the name.
        if (tag == TAG_CLASS || tag == TAG_MODULE)
            if (const std::size_t semicolon = value.find(';'); semicolon != std::string_view::npos)
                value = value.substr(semicolon + 1);
        if (const std::string file = CleanValue(value); !file.empty())
            sink.AddListedFile(ResolvePath(file));
    }
    return 0;
}

int CVBProjectVbg::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    // A ".vbg" with no line starting "VBGROUP" is rejected before any project reaches the sink.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return StartsWithNoCase(TrimBlanks(line), "VBGROUP"); }))
        return -1;
    std::vector<VB_TAG_LINE> tags;
    if (!ReadVBTagLines(path, tags))
        return -1;
    for (const VB_TAG_LINE& line : tags)
        if (FindTag(line.tag, kGroupTags) >= 0)
            if (const std::string project = CleanValue(line.value); !project.empty())
                sink.AddProject(ResolvePath(project));
    return 0;
}

int CVBProjectMak::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    std::vector<std::string> files;
    // Every non-blank line without '=' is taken whole as a file name. It is trimmed but not
    // unquoted.
    for (const std::string& line : lines)
        if (line.find('=') == std::string::npos)
            if (const std::string_view name = TrimBlanks(line); !name.empty())
                files.push_back(ResolvePath(std::string(name)));
    // Files are collected first, so a makefile that names none gives -1 and sends nothing to the
    // sink.
    if (files.empty())
        return -1;
    for (const std::string& file : files)
        sink.AddListedFile(file);
    return 0;
}
