/*
 * Reads three project formats into a sink: a group file that names its projects, an XML project or
 * its older source form listing units through macros, and a Pascal program or package listing
 * units in a clause and directives. Each reader records its path with SetPath first, then passes
 * every name it finds through ResolvePath before calling AddListedFile or AddProject. Header and
 * form twins beside a source are added only when FindExisting finds them.
 */
#include "projectcompare/readers/BorlandProjects.h"

#include "platform/PathKind.h"
#include "projectcompare/readers/ProjectText.h"

#include <tinyxml2.h>

#include <sstream>
#include <vector>

namespace
{

// 8 is where the search for '=' starts on the matched line.
constexpr PROJECT_KEYWORD kGroupTargets[] = {{0, "PROJECTS", 8}};

enum UNIT_MACRO
{
    USEFILE,
    USEFORM,
    USEFORMNS,
    USEUNIT,
    USERES,
    USERC,
    USETLB,
    USEDATAMODULE,
    PRAGMA_RESOURCE,
};

// The ids and keyword texts MatchKeyword looks for in a source line; a negative result means no
// macro.
constexpr PROJECT_KEYWORD kUnitMacros[] = {
    {USEFILE, "USEFILE", 7},         {USEFORM, "USEFORM", 7},
    {USEFORMNS, "USEFORMNS", 9},     {USEUNIT, "USEUNIT", 7},
    {USERES, "USERES", 6},           {USERC, "USERC", 5},
    {USETLB, "USETLB", 6},           {USEDATAMODULE, "USEDATAMODULE", 13},
    {PRAGMA_RESOURCE, "#pragma resource", 15},
};

} // namespace

int CBDProjectBpg::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    std::vector<std::string> targets;
    // "after" starts past the last line, so without a PROJECTS line naming something, no target is
    // searched and the group adds nothing.
    std::size_t after = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (MatchKeyword(lines[i], kGroupTargets) < 0)
            continue;
        const std::string_view line = TrimBlanks(lines[i]);
        const std::size_t equals = line.find('=', kGroupTargets[0].length);
        if (equals == std::string_view::npos)
            continue;
        // Names split at whitespace, so "PROJECTS = a.exe b.exe \" yields a.exe and b.exe only.
        std::istringstream names{std::string(line.substr(equals + 1))};
        for (std::string name; names >> name;)
            if (name != "\\") // a continued list is not read
                targets.push_back(name);
        // A line without a name is passed over.
        if (targets.empty())
            continue;
        after = i + 1;
        break;
    }
    for (const std::string& target : targets)
    {
        // For each target, every later line that starts with its name and has a colon after it
        // adds the trimmed text after the colon as a project: "a.exe: a.bpr" adds "a.bpr". A
        // target with two such lines adds both.
        for (std::size_t i = after; i < lines.size(); ++i)
        {
            const std::string_view line = TrimBlanks(lines[i]);
            if (!StartsWithNoCase(line, target))
                continue;
            const std::size_t colon = line.find(':', target.size());
            if (colon == std::string_view::npos)
                continue;
            if (const std::string project(TrimBlanks(line.substr(colon + 1))); !project.empty())
                sink.AddProject(ResolvePath(project));
        }
    }
    return 0;
}

void CBCProjectBpr::AddHeaderTwin(const std::string& source, IProjectSink& sink) const
{
    // ".h" is tried before ".hpp", and only the first existing twin is added.
    for (const char* extension : {".h", ".hpp"})
        if (const std::string twin = FindExisting(ReplaceExtension(source, extension)); !twin.empty())
        {
            sink.AddListedFile(twin);
            return;
        }
}

void CBCProjectBpr::AddFormTwin(const std::string& source, IProjectSink& sink) const
{
    if (const std::string twin = FindExisting(ReplaceExtension(source, ".dfm")); !twin.empty())
        sink.AddListedFile(twin);
}

int CBCProjectBpr::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    if (!platform::StatPath(path).IsFile())
        return -1;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
    {
        // The older makefile format: the project's own source lists its units.
        const std::string source = FindExisting(ReplaceExtension(path, ".cpp"));
        // For "app.bpr" this reads "app.cpp"; without that file the read fails with -1.
        return source.empty() ? -1 : ReadSource(source, sink);
    }
    const tinyxml2::XMLElement* project = document.FirstChildElement("PROJECT");
    if (project == nullptr)
        return -1;
    const tinyxml2::XMLElement* list = project->FirstChildElement("FILELIST");
    // A PROJECT element without a FILELIST is a successful read that adds nothing.
    if (list == nullptr)
        return 0;
    for (const tinyxml2::XMLElement* file = list->FirstChildElement("FILE"); file != nullptr;
         file = file->NextSiblingElement("FILE"))
    {
        const char* name = file->Attribute("FILENAME");
        if (name == nullptr || *name == '\0')
            continue;
        const std::string listed = ResolvePath(name);
        sink.AddListedFile(listed);
        // Only files naming a form get a ".dfm" twin, but every listed file is checked for a
        // header twin.
        if (file->Attribute("FORMNAME") != nullptr)
            AddFormTwin(listed, sink);
        AddHeaderTwin(listed, sink);
    }
    return 0;
}

int CBCProjectBpr::ReadSource(const std::string& source, IProjectSink& sink) const
{
    std::vector<std::string> lines;
    if (!ReadProjectLines(source, lines))
        return -1;
    sink.AddListedFile(source);
    AddHeaderTwin(source, sink);
    for (const std::string& line : lines)
    {
        const int macro = MatchKeyword(line, kUnitMacros);
        if (macro < 0)
            continue;
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(')');
        // The argument lies between the first '(' and the first ')'; a line lacking either, or
        // with ')' before '(', is skipped.
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::string_view argument = std::string_view(line).substr(open + 1, close - open - 1);
        const bool form = macro == USEFORM || macro == USEFORMNS || macro == USEDATAMODULE;
        // For forms and data modules only the first argument is the file: USEFORM("Main.cpp",
        // MainForm) keeps "Main.cpp" for CleanValue.
        if (form)
            argument = argument.substr(0, argument.find(','));
        const std::string value = CleanValue(argument);
        if (value.empty())
            continue;
        const std::string listed = ResolvePath(value);
        sink.AddListedFile(listed);
        // Units, forms, data modules and RC files get a header twin, and only forms and data
        // modules get a ".dfm" twin. The other macros add their file alone.
        if (form || macro == USEUNIT || macro == USERC)
            AddHeaderTwin(listed, sink);
        if (form)
            AddFormTwin(listed, sink);
    }
    return 0;
}

int CBDPascalProject::Read(const std::string& path, IProjectSink& sink)
{
    SetPath(path);
    std::vector<std::string> lines;
    if (!ReadProjectLines(path, lines))
        return -1;
    // IsProgram chooses the header and clause: "program" or "library" with "uses", otherwise
    // "package" with "contains".
    const bool program = IsProgram();
    // The header names the project: "program Name;", "library Name;" or "package Name;".
    std::string name;
    std::size_t at = 0;
    for (; at < lines.size(); ++at)
    {
        const std::string& line = lines[at];
        if (program ? (line.rfind("program ", 0) == 0 || line.rfind("library ", 0) == 0)
                    : line.rfind("package ", 0) == 0)
        {
            // Each header keyword plus its space is 8 characters, so the name starts at 8:
            // "program Demo;" gives "Demo". The header must start its line in lower case. Without
            // a semicolon the rest of the line is the name, and without a header the name stays
            // empty.
            const std::size_t semicolon = line.find(';', 8);
            name = TrimBlanks(std::string_view(line).substr(8, semicolon == std::string::npos ? std::string::npos
                                                                                               : semicolon - 8));
            break;
        }
    }
    // The units of the uses (or contains) clause.
    std::size_t unit = 0;
    while (unit < lines.size() && !EqualsNoCase(TrimBlanks(lines[unit]), program ? "uses" : "contains"))
        ++unit;
    if (unit < lines.size())
    {
        ++unit;
        bool first = true;
        for (; unit < lines.size(); ++unit, first = false)
        {
            const std::string& line = lines[unit];
            // A program's first unit line is exempt from the indentation rule, and a bare "Forms,"
            // or "QForms," there is skipped. Every other line must start with two spaces, or the
            // clause ends.
            if (first && program)
            {
                const std::string_view trimmed = TrimBlanks(line);
                if (trimmed == "Forms," || trimmed == "QForms,")
                    continue;
            }
            else if (line.rfind("  ", 0) != 0)
                break;
            // Only units with a quoted file after "in" are listed: "  Main in 'Main.pas'
            // {MainForm}," adds "Main.pas", and its braces add "Main.dfm".
            const std::size_t in = line.find("in");
            if (in == std::string::npos)
                continue;
            const std::size_t open = line.find('\'', in + 3);
            const std::size_t close = open == std::string::npos ? open : line.find('\'', open + 1);
            if (close == std::string::npos)
                continue;
            const std::string_view file = TrimBlanks(std::string_view(line).substr(open + 1, close - open - 1));
            if (file.empty())
                continue;
            const std::string listed = ResolvePath(std::string(file));
            sink.AddListedFile(listed);
            const std::size_t brace = line.find('{', close + 1);
            // A braced form name after the quote adds the ".dfm" of the same name, without
            // checking that it exists.
            if (brace != std::string::npos && line.find('}', brace + 1) != std::string::npos)
                sink.AddListedFile(ResolvePath(ReplaceExtension(std::string(file), ".dfm")));
            // The clause ends with the semicolon.
            if (line.find(';', close + 1) != std::string::npos)
                break;
        }
    }
    // Resources and extra files named by directives anywhere in the file.
    for (const std::string& line : lines)
    {
        // "*.res" and "*.tlb" stand for files named after the project: with "program Demo;" they
        // add "Demo.res" and "Demo.tlb". Any other {$R} line adds each quoted name.
        if (line.rfind("{$R", 0) == 0)
        {
            const std::size_t end = line.find('}', 4);
            const std::string_view text =
                TrimBlanks(std::string_view(line).substr(3, end == std::string::npos ? std::string::npos : end - 3));
            if (EqualsNoCase(text, "*.res"))
                sink.AddListedFile(ResolvePath(name + ".res"));
            else if (EqualsNoCase(text, "*.tlb"))
                sink.AddListedFile(ResolvePath(name + ".tlb"));
            else
                for (const std::string& quoted : QuotedNames(text, '\''))
                    if (!TrimBlanks(quoted).empty())
                        sink.AddListedFile(ResolvePath(std::string(TrimBlanks(quoted))));
        }
        else if (line.rfind("{%File", 0) == 0)
        {
            // "{%File 'Readme.txt'}" adds each quoted, trimmed, non-empty name after the
            // directive.
            for (const std::string& quoted : QuotedNames(std::string_view(line).substr(6), '\''))
                if (!TrimBlanks(quoted).empty())
                    sink.AddListedFile(ResolvePath(std::string(TrimBlanks(quoted))));
        }
    }
    return 0;
}
