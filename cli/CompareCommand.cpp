#include "cli/Commands.h"
#include "cli/DefinitionJson.h"
#include "cli/JsonWriter.h"

#include "cli/FolderListing.h"

#include "app/CommandLine.h"
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/Registry.h"

#include <cstdio>
#include <iostream>
#include <sys/stat.h>

namespace {

const char* CommandWord(int command)
{
    switch (command)
    {
    case CMD_OPEN:
        return "open";
    case CMD_HELP:
        return "help";
    case CMD_COMPARE:
        return "compare";
    case CMD_EDIT:
        return "edit";
    default:
        return "none";
    }
}

const char* TypeWord(int type)
{
    switch (type)
    {
    case CMDTYPE_TEXT:
        return "text";
    case CMDTYPE_BINARY:
        return "binary";
    case CMDTYPE_FOLDER:
        return "folder";
    case CMDTYPE_PROJECT:
        return "project";
    default:
        return "auto";
    }
}

bool Exists(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

// Runs the definition through the program's own document, without windows.
int RunComparison(const CCompareParams& definition, bool json, bool all)
{
    const std::string& left = definition.m_objects[0].m_strPath;
    const std::string& right = definition.m_objects[1].m_strPath;
    if (!Exists(left) && !Exists(right))
    {
        ReportProblem(left.empty() ? right : left, "No such file or directory");
        return 2;
    }
    if (definition.m_nType != COMPARE_TYPE_FOLDER)
    {
        const char* kind = definition.m_nType == COMPARE_TYPE_TEXT      ? "text"
                           : definition.m_nType == COMPARE_TYPE_BINARY  ? "binary"
                           : definition.m_nType == COMPARE_TYPE_PROJECT ? "project"
                                                                        : "these";
        ReportProblem("compare", std::string(kind) +
                                     " comparisons are not available here yet (folder comparisons are; use "
                                     "\"quorvane-cli diff\" for two text files)");
        return 2;
    }
    // The user's settings apply, but a run from a script never changes them.
    platform::Registry registry(platform::Registry::DefaultDirectory());
    registry.SetReadOnly(true);
    CHeadlessUserInterface ui(std::cerr, "quorvane-cli: ");
    CBuiltInLanguageLoader languages;
    CVandrelApp app(ui, registry, languages);
    if (!app.InitHeadless())
    {
        ReportProblem("compare", "the settings could not be read");
        return 2;
    }
    auto* document = dynamic_cast<CFolderCompareDoc*>(app.OpenComparison(definition));
    if (document == nullptr)
        return 2; // the document has said why
    // Every level, whatever the definition's scanning option: the listing is of the whole tree.
    document->ExpandAll();
    return PrintFolderComparison(*document, json, all, stdout);
}

} // namespace

int RunCompareCommand(const std::vector<std::string>& args)
{
    bool dryRun = false;
    bool json = false;
    bool all = false;
    // The program's own command line follows; our options come first.
    std::vector<std::string> argv{"quorvane"};
    std::size_t i = 0;
    for (; i < args.size(); ++i)
    {
        if (args[i] == "--dry-run")
            dryRun = true;
        else if (args[i] == "--json")
            json = true;
        else if (args[i] == "--all")
            all = true;
        else
            break;
    }
    argv.insert(argv.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    CCommandLine line;
    line.ParseCommandLine(argv);
    const auto definition = line.m_nCommand == CMD_COMPARE ? CreateDefinitionFromCommandLine(line) : nullptr;
    if (!dryRun)
    {
        if (definition == nullptr)
        {
            ReportProblem("compare", "give the two folders to compare (compare [--json] [--all] [SWITCHES] LEFT RIGHT)");
            return 2;
        }
        return RunComparison(*definition, json, all);
    }
    if (json)
    {
        CJsonObject object;
        std::vector<std::string> paths;
        for (int p = 0; p < line.m_nPaths; ++p)
            paths.push_back(line.m_strPaths[p]);
        object.Add("command", CommandWord(line.m_nCommand))
            .Add("commandType", TypeWord(line.m_nType))
            .Add("paths", paths);
        std::string flags = "[";
        flags += line.m_bReadOnly[0] ? "true," : "false,";
        flags += line.m_bReadOnly[1] ? "true]" : "false]";
        std::string text = object.Str();
        text.pop_back();
        text += ",\"readOnly\":" + flags + ",\"definition\":" + (definition ? DefinitionJson(*definition).Str() : "null") + "}";
        std::printf("%s\n", text.c_str());
        return 0;
    }
    std::printf("command: %s\ntype: %s\n", CommandWord(line.m_nCommand), TypeWord(line.m_nType));
    for (int p = 0; p < line.m_nPaths; ++p)
        std::printf("path %d: %s%s\n", p + 1, line.m_strPaths[p].c_str(), line.m_bReadOnly[p] ? " (read-only)" : "");
    if (definition)
        std::printf("definition: %s\ncommand line: %s\n", definition->GetTitle().c_str(),
                    definition->GetCommandLine(false, true).c_str());
    return 0;
}
