#include "cli/CheckedCommandLine.h"
#include "cli/Commands.h"
#include "cli/DefinitionJson.h"
#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"

#include "cli/BinaryComparisonOutput.h"
#include "cli/FolderListing.h"
#include "cli/HeadlessProgram.h"
#include "cli/ProjectComparison.h"
#include "cli/TextComparisonOutput.h"

#include "app/BuiltInLanguageLoader.h"
#include "app/CommandLine.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "definitions/CompareParams.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/Folder.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "platform/Registry.h"
#include "textcompare/TextCompareDoc.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace
{

constexpr const char* kNothingToCompare =
    "give the two folders to compare (compare [--json] [--all] [SWITCHES] LEFT RIGHT)";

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

// A root that cannot be listed leaves nothing to compare: that is trouble, said as for a missing one.
void ReportUnreadableRoots(const CFolderCompareItem& root)
{
    for (int side : {CFolderCompareItem::kLeft, CFolderCompareItem::kRight})
    {
        const CFolderItem* object = root.GetSide(side);
        const CFolder* folder = object != nullptr ? object->AsFolder() : nullptr;
        if (folder == nullptr)
            continue;
        if (const int error = folder->GetError() != 0 ? folder->GetError() : folder->GetScanError();
            error != 0)
            ReportProblem(folder->GetPath(), std::strerror(error));
    }
}

// Runs the definition through the program's own document, without windows.
int RunComparison(CVandrelApp& app, const CCompareParams& definition, const CCommandLine& line, bool json,
                  bool all, bool rows)
{
    const std::string& left = definition.m_objects[0].m_strPath;
    const std::string& right = definition.m_objects[1].m_strPath;
    if (left.empty() && right.empty())
    {
        ReportProblem("compare", kNothingToCompare);
        return 2;
    }
    // As for diff, a side that is not there is trouble, not a tree of orphans. The command line
    // asked what each side is when it resolved the paths.
    for (const int side : {0, 1})
    {
        const std::string& path = definition.m_objects[static_cast<std::size_t>(side)].m_strPath;
        assert(path == line.m_strPaths[side] && "the definition holds the command line's paths");
        if (const platform::PathStatus& status = line.m_pathStatus[side]; !path.empty() && !status.Exists())
        {
            ReportProblem(path, status.Reason());
            return 2;
        }
    }
    switch (definition.m_nType)
    {
    case COMPARE_TYPE_BINARY:
        return RunBinaryComparison(app, definition, json, stdout);
    case COMPARE_TYPE_PROJECT:
        return RunProjectComparison(app, definition, json, all);
    case COMPARE_TYPE_TEXT:
    {
        auto* document = dynamic_cast<CTextCompareDoc*>(app.OpenComparison(definition));
        if (document == nullptr)
            return 2; // the document has said why
        return PrintTextComparison(*document, json, rows, stdout);
    }
    case COMPARE_TYPE_FOLDER:
        break;
    default:
        ReportProblem("compare", "the command line names no known comparison type");
        return 2;
    }
    auto* document = dynamic_cast<CFolderCompareDoc*>(app.OpenComparison(definition));
    if (document == nullptr)
        return 2; // the document has said why
    // Every level, whatever the definition's scanning option: the listing is of the whole tree. A
    // comparison that scanned every level has nothing left to expand.
    if (document->GetCompareMode() != COMPARE_MODE_SUBTREE)
        document->ExpandAll();
    if (const CFolderCompareItem* root = document->GetRootItem(); root != nullptr)
        ReportUnreadableRoots(*root);
    return PrintFolderComparison(*document, json, all, stdout);
}

} // namespace

int RunOnComparisonDefinition(const char* command, const std::vector<std::string>& argv,
                              std::size_t firstOperand, const ComparisonUser& use)
{
    CHeadlessProgram program;
    if (!program.Start())
    {
        ReportProblem(command, "the settings could not be read");
        return 2;
    }
    CCheckedCommandLine line(firstOperand);
    line.ParseCommandLine(argv);
    if (!line.RefusedArgument().empty())
    {
        ReportProblem(line.RefusedArgument(), line.RefusalReason());
        return 2;
    }
    const auto definition = line.m_nCommand == CMD_COMPARE ? CreateDefinitionFromCommandLine(line) : nullptr;
    if (definition == nullptr ||
        (definition->m_objects[0].m_strPath.empty() && definition->m_objects[1].m_strPath.empty()))
    {
        ReportProblem(command, "give the two objects to compare");
        return 2;
    }
    for (const int side : {0, 1})
    {
        const std::string& path = definition->m_objects[static_cast<std::size_t>(side)].m_strPath;
        if (const platform::PathStatus& status = line.m_pathStatus[side]; !path.empty() && !status.Exists())
        {
            ReportProblem(path, status.Reason());
            return 2;
        }
    }
    return use(program.App(), *definition);
}

const char* CommandTypeWord(int type)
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

int RunCompareCommand(const std::vector<std::string>& args)
{
    bool dryRun = false;
    bool json = false;
    bool all = false;
    bool rows = false;
    // Our options may come anywhere before a "--"; everything else is the program's own command line.
    std::vector<std::string> argv{"quorvane"};
    bool optionsDone = false;
    // After "--", every argument is a path, whatever it begins with.
    std::size_t firstOperand = args.size() + 1;
    for (const std::string& arg : args)
    {
        if (optionsDone)
            argv.push_back(arg);
        else if (arg == "--")
        {
            optionsDone = true;
            firstOperand = argv.size();
        }
        else if (arg == "--dry-run")
            dryRun = true;
        else if (arg == "--json")
            json = true;
        else if (arg == "--all")
            all = true;
        else if (arg == "--rows")
            rows = true;
        else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
        {
            // The program's parser would drop it without a word.
            ReportProblem(arg, "unknown option of compare (--json, --all, --rows, --dry-run)");
            return 2;
        }
        else
            argv.push_back(arg);
    }
    CHeadlessProgram program;
    if (!program.Start())
    {
        ReportProblem("compare", "the settings could not be read");
        return 2;
    }
    CCheckedCommandLine line(firstOperand);
    line.ParseCommandLine(argv);
    // What resolves to a comparison is refused when a switch would go unheeded; --dry-run shows
    // what the program makes of the line, ignored switches and all.
    if (!dryRun && !line.RefusedArgument().empty())
    {
        ReportProblem(line.RefusedArgument(), line.RefusalReason());
        return 2;
    }
    const auto definition = line.m_nCommand == CMD_COMPARE ? CreateDefinitionFromCommandLine(line) : nullptr;
    if (!dryRun)
    {
        if (definition == nullptr)
        {
            ReportProblem("compare", kNothingToCompare);
            return 2;
        }
        // The listing is of the whole tree: scanning every level in the first pass spares the
        // look into each first-level folder that a window needs for its expand boxes.
        if (auto* folder = dynamic_cast<CFolderCompareParams*>(definition.get());
            folder != nullptr && definition->m_nType == COMPARE_TYPE_FOLDER)
        {
            folder->m_dwOptions |= OPTION_AUTOSCANSUBFOLDERS;
            // A tree of many thousand items is not freed item by item just before the process ends.
            program.LeaveToProcessExit();
        }
        return RunComparison(program.App(), *definition, line, json, all, rows);
    }
    if (json)
    {
        CJsonObject object;
        std::vector<std::string> paths;
        for (int p = 0; p < line.m_nPaths; ++p)
            paths.push_back(line.m_strPaths[p]);
        object.Add("command", CommandWord(line.m_nCommand))
            .Add("commandType", CommandTypeWord(line.m_nType))
            .AddPaths("paths", paths, "pathsBytes");
        std::string flags = "[";
        flags += line.m_bReadOnly[0] ? "true," : "false,";
        flags += line.m_bReadOnly[1] ? "true]" : "false]";
        std::string text = object.Str();
        text.pop_back();
        text += ",\"readOnly\":" + flags +
                ",\"definition\":" + (definition ? DefinitionJson(*definition).Str() : "null") + "}";
        std::printf("%s\n", text.c_str());
        return 0;
    }
    std::printf("command: %s\ntype: %s\n", CommandWord(line.m_nCommand), CommandTypeWord(line.m_nType));
    for (int p = 0; p < line.m_nPaths; ++p)
        std::printf("path %d: %s%s\n", p + 1, QuoteName(line.m_strPaths[p]).c_str(),
                    line.m_bReadOnly[p] ? " (read-only)" : "");
    if (definition)
        std::printf("definition: %s\ncommand line: %s\n", QuoteName(definition->GetTitle()).c_str(),
                    QuoteName(definition->GetCommandLine(false, true)).c_str());
    return 0;
}
