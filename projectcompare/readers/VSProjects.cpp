/*
 * Reads an IDE's solution and XML project files and reports what each lists to an IProjectSink: a
 * solution gives project paths through AddProject, and a project file gives source paths through
 * AddListedFile. Each Read calls SetPath with the file's own path before any ResolvePath call,
 * then passes every found value through ResolvePath. The solution reader works on the text lines
 * from ReadProjectLines and keeps only those that MatchKeyword finds in kSolutionLines. The
 * project readers load the file with tinyxml2 and walk fixed element paths. Each Read returns -1
 * when the file cannot be read or its expected elements are missing, and 0 otherwise, even when
 * nothing was reported.
 */
#include "projectcompare/readers/VSProjects.h"

#include "projectcompare/readers/ProjectText.h"

#include <tinyxml2.h>

#include <vector>

namespace
{

// The project-type identifiers of the solution entries that are projects: C#, Visual C++, Visual
// Basic .NET, J# and web sites. Other entries (solution folders) are not.
constexpr std::size_t kSolutionKeywordLength = 49;
// Each entry pairs an index, the keyword text and kSolutionKeywordLength: 9 characters before the
// brace, 38 for the braced identifier and 2 after it make 49, the same for every keyword.
constexpr PROJECT_KEYWORD kSolutionLines[] = {
    {0, R"(Project("{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}"))", kSolutionKeywordLength},
    {1, R"(Project("{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}"))", kSolutionKeywordLength},
    {2, R"(Project("{F184B08F-C81C-45F6-A57F-5ABD9991F28F}"))", kSolutionKeywordLength},
    {3, R"(Project("{E6FDF86B-F3D1-11D4-8576-0002A516ECE8}"))", kSolutionKeywordLength},
    {4, R"(Project("{E24C65DC-7377-472B-9ABA-BC803B73C61A}"))", kSolutionKeywordLength},
};

bool LoadXml(const std::string& path, tinyxml2::XMLDocument& document)
{
    // Any tinyxml2 error, such as a missing file or malformed XML, yields false, and the caller
    // then returns -1.
    return document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

// Returns the value of the first attribute name when it is present, else that of the second, else
// null. The two readers pass the names in opposite orders, so each prefers its own layout's
// spelling.
const char* AttributeOf(const tinyxml2::XMLElement& element, const char* first, const char* second)
{
    const char* value = element.Attribute(first);
    return value != nullptr ? value : element.Attribute(second);
}

} // namespace

int CVSProjectSln::Read(const std::string& path, IProjectSink& sink)
{
    // SetPath runs before any ResolvePath call in this method.
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    for (const std::string& line : lines)
    {
        // A negative result means the line matched none of kSolutionLines, so solution folders and
        // other entries add nothing.
        if (MatchKeyword(line, kSolutionLines) < 0)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // The path is the field between the first and second comma after '='. For a line ending in
        // = "App", "src\App.proj", "{id}", that field is the quoted path. Without a second comma,
        // the rest of the line is used.
        const std::size_t first = line.find(',', equals + 1);
        if (first == std::string::npos)
            continue;
        const std::size_t second = line.find(',', first + 1);
        std::string value = CleanValue(std::string_view(line).substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        // Web site entries name their folder with a trailing separator.
        while (!value.empty() && value.back() == '\\')
            value.pop_back();
        // Values that were empty, or only backslashes, are dropped.
        if (!value.empty())
            sink.AddProject(ResolvePath(value));
    }
    // Returns 0 even when no line matched.
    return 0;
}

int CVSProjectVcproj::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    tinyxml2::XMLDocument document;
    if (!LoadXml(path, document))
        return -1;
    // A missing root and a missing Files element both yield -1. A Files element with no File
    // entries yields 0 with nothing reported.
    const tinyxml2::XMLElement* root = document.FirstChildElement("VisualStudioProject");
    const tinyxml2::XMLElement* files = root != nullptr ? root->FirstChildElement("Files") : nullptr;
    if (files == nullptr)
        return -1;
    // Reports the direct File children of one element, preferring RelativePath over RelPath and
    // skipping absent or empty values.
    const auto takeFiles = [&](const tinyxml2::XMLElement& parent) {
        for (const tinyxml2::XMLElement* file = parent.FirstChildElement("File"); file != nullptr;
             file = file->NextSiblingElement("File"))
            if (const char* value = AttributeOf(*file, "RelativePath", "RelPath"); value != nullptr && *value != '\0')
                sink.AddListedFile(ResolvePath(value));
    };
    // If Files has any Filter child, only the files directly inside its top-level Filter elements
    // are visited; File elements directly under Files and those in nested filters are then not
    // reported. Without filters, the direct File children of Files are taken.
    if (files->FirstChildElement("Filter") == nullptr)
    {
        takeFiles(*files);
        return 0;
    }
    for (const tinyxml2::XMLElement* filter = files->FirstChildElement("Filter"); filter != nullptr;
         filter = filter->NextSiblingElement("Filter"))
        takeFiles(*filter);
    return 0;
}

int CVSManagedProject::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    tinyxml2::XMLDocument document;
    if (!LoadXml(path, document))
        return -1;
    // The build-file layout is tried first. A Project root returns 0 even when it has no
    // ItemGroup.
    if (const tinyxml2::XMLElement* project = document.FirstChildElement("Project"); project != nullptr)
    {
        // Within each ItemGroup, all Compile items are reported before any Content item, whatever
        // their order in the document.
        for (const tinyxml2::XMLElement* group = project->FirstChildElement("ItemGroup"); group != nullptr;
             group = group->NextSiblingElement("ItemGroup"))
            for (const char* kind : {"Compile", "Content"})
                for (const tinyxml2::XMLElement* item = group->FirstChildElement(kind); item != nullptr;
                     item = item->NextSiblingElement(kind))
                    if (const char* value = item->Attribute("Include"); value != nullptr && *value != '\0')
                        sink.AddListedFile(ResolvePath(value));
        return 0;
    }
    // Without a Project root, the older layout must be present, or the result is -1.
    const tinyxml2::XMLElement* element = document.FirstChildElement("VisualStudioProject");
    if (element == nullptr)
        return -1;
    // Descends one level per name, reusing element. The path is VisualStudioProject, then the
    // subclass's LanguageElement, then Files, then Include; any missing step yields -1.
    for (const char* name : {LanguageElement(), "Files", "Include"})
    {
        element = element->FirstChildElement(name);
        if (element == nullptr)
            return -1;
    }
    // Here RelPath is preferred over RelativePath, the reverse of the .vcproj reader.
    for (const tinyxml2::XMLElement* file = element->FirstChildElement("File"); file != nullptr;
         file = file->NextSiblingElement("File"))
        if (const char* value = AttributeOf(*file, "RelPath", "RelativePath"); value != nullptr && *value != '\0')
            sink.AddListedFile(ResolvePath(value));
    return 0;
}
