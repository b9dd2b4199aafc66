/*
 * Runs the sync command. It parses its own options and hands the switches and operands to the
 * checked command line. It then starts the headless program, opens a folder or project comparison,
 * and expands the whole tree so that every item is compared. Next it builds a synchronisation plan
 * of the chosen type: without `--yes` it only lists the plan, and with `--yes` it runs the plan,
 * printing each action done. Items that could not be compared are reported and make the exit
 * status 2, as does any failed action. A refused argument, a missing side, a mismatched pair of
 * types, or a plan that would write a read-only side stops the run with 2.
 */
#include "cli/CheckedCommandLine.h"
#include "cli/Commands.h"
#include "cli/HeadlessProgram.h"
#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"

#include "definitions/CompareParams.h"
#include "fileops/SyncPlan.h"
#include "filesystem/Folder.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "platform/ShellFileOperation.h"
#include "projectcompare/ProjectCompareItem.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr const char* kUsage = "sync --type N [--yes] [--json] [--trash] [SWITCHES] LEFT RIGHT";

// `type` stays -1 until `--type` is given. `firstOperand` is the index in `argv` of the first
// argument after "--", or `args.size() + 1` when there was none.
struct SYNC_ARGS
{
    int type = -1;
    bool yes = false;
    bool json = false;
    bool trash = false;
    std::vector<std::string> argv{"quorvane"};
    std::size_t firstOperand = 0;
};

bool ParseType(const std::string& text, int& type)
{
    // Only one digit from '0' up to SYNC_TYPE_COUNT - 1 is accepted. For example, "3" gives 3,
    // while "10" and "-1" fail the size check.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + SYNC_TYPE_COUNT)
        return false;
    type = text[0] - '0';
    return true;
}

bool ParseArgs(const std::vector<std::string>& args, SYNC_ARGS& out)
{
    out.firstOperand = args.size() + 1;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (optionsDone)
            out.argv.push_back(arg);
        else if (arg == "--")
        {
            optionsDone = true;
            out.firstOperand = out.argv.size();
        }
        else if (arg == "--type" || arg.rfind("--type=", 0) == 0)
        {
            std::string value;
            if (arg == "--type")
            {
                // `--type` was the last argument, so there is no value to read.
                if (i + 1 == args.size())
                {
                    ReportProblem(arg, "needs a synchronisation type, 0 to 4");
                    return false;
                }
                value = args[++i];
            }
            else
                value = arg.substr(7);
            if (!ParseType(value, out.type))
            {
                ReportProblem(value, "not a synchronisation type: 0 update right, 1 update left, 2 both ways, "
                                     "3 mirror left to right, 4 mirror right to left");
                return false;
            }
        }
        else if (arg == "--yes")
            out.yes = true;
        else if (arg == "--json")
            out.json = true;
        else if (arg == "--trash")
            out.trash = true;
        else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
        {
            // Any other double-dash option is refused. Single-dash switches and operands go to
            // `argv` for the comparison parser.
            ReportProblem(arg, "unknown option of sync (--type, --yes, --json, --trash)");
            return false;
        }
        else
            out.argv.push_back(arg);
    }
    // The type is still -1, so `--type` was never given.
    if (out.type < 0)
    {
        ReportProblem("sync", std::string("give the type (usage: quorvane-cli ") + kUsage + ")");
        return false;
    }
    return true;
}

// Every item that could not be compared, said on standard error: the plan leaves them alone, and
// the run is trouble. A name on one side only is never in error for the plan's purpose.
int ReportErrors(const CFolderCompareItem& item)
{
    int errors = 0;
    // The root's error is reported under "." even when it has one side only. Below the root, only
    // items with both sides count. Excluded subtrees are neither reported nor counted, and the
    // return value is the total for the whole subtree.
    if (item.IsError() && (item.HasBothSides() || item.GetParent() == nullptr))
    {
        ReportProblem(item.GetParent() == nullptr ? std::string(".") : ItemRelativePath(item), item.GetErrorText());
        ++errors;
    }
    if (const CFolderCompareItemPtrArray* children = item.GetChildren())
        for (const CFolderCompareItem* child : *children)
            if (!child->IsExcluded())
                errors += ReportErrors(*child);
    return errors;
}

// This prints one JSON object per line with the action word and path, or else the action word, a
// tab and the quoted name.
void PrintEntry(const SYNC_ENTRY& entry, bool json)
{
    if (json)
    {
        CJsonObject object;
        object.Add("action", SyncActionWord(entry.m_action)).AddPath("path", entry.m_strPath, "pathBytes");
        std::printf("%s\n", object.Str().c_str());
    }
    else
        std::printf("%s\t%s\n", SyncActionWord(entry.m_action), QuoteName(entry.m_strPath).c_str());
}

// Prints each entry done; each failure goes to standard error with its reason.
class CRunReport : public CSyncPlan::IRunObserver
{
public:
    explicit CRunReport(bool json) : m_bJson(json) {}
    // Nothing is printed when an action starts; output follows only its outcome.
    void OnStart(const SYNC_ENTRY&, std::size_t, std::size_t) override {}
    // A failure says the action's text and "failed", followed by the reason when one was given.
    void OnDone(const SYNC_ENTRY& entry, bool succeeded, const std::string& reason) override
    {
        if (succeeded)
            PrintEntry(entry, m_bJson);
        else
            ReportProblem(entry.m_strPath, std::string(SyncActionText(entry.m_action)) + " failed" +
                                               (reason.empty() ? "" : ": " + reason));
    }

private:
    bool m_bJson;
};

// A side the command line made read-only may not be written by the plan.
bool WritesReadOnlySide(const CSyncPlan& plan, const CFolderCompareDoc& document)
{
    // Both lists are checked, and the first entry whose target side is read-only is reported and
    // stops the check. A target of 1 is the right side, and any other value is the left.
    for (const std::vector<SYNC_ENTRY>* list : {&plan.Left(), &plan.Right()})
        for (const SYNC_ENTRY& entry : *list)
        {
            const int side = SyncActionTarget(entry.m_action);
            if (document.IsSideReadOnly(side))
            {
                ReportProblem(entry.m_strPath, std::string("the plan would write to the ") +
                                                   (side == 1 ? "right" : "left") + " side, which is read-only");
                return true;
            }
        }
    return false;
}

} // namespace

int RunSyncCommand(const std::vector<std::string>& args)
{
    SYNC_ARGS options;
    if (!ParseArgs(args, options))
        return 2;
    CHeadlessProgram program;
    if (!program.Start())
    {
        ReportProblem("sync", "the settings could not be read");
        return 2;
    }
    CCheckedCommandLine line(options.firstOperand);
    line.ParseCommandLine(options.argv);
    if (!line.RefusedArgument().empty())
    {
        ReportProblem(line.RefusedArgument(), line.RefusalReason());
        return 2;
    }
    const auto definition = line.m_nCommand == CMD_COMPARE ? CreateDefinitionFromCommandLine(line) : nullptr;
    // A definition alone is not enough: exactly two paths must have been given.
    if (definition == nullptr || line.m_nPaths != 2)
    {
        ReportProblem("sync", std::string("give the two folders or project files (usage: quorvane-cli ") + kUsage + ")");
        return 2;
    }
    // Both sides must exist on disk before anything is opened. The first missing side is reported
    // with the reason from its path status.
    for (const int side : {0, 1})
        if (const platform::PathStatus& status = line.m_pathStatus[side]; !status.Exists())
        {
            ReportProblem(line.m_strPaths[side], status.Reason());
            return 2;
        }
    const bool project = definition->m_nType == COMPARE_TYPE_PROJECT;
    // A pairing of any other kinds, such as two text files, is refused here.
    if (definition->m_nType != COMPARE_TYPE_FOLDER && !project)
    {
        ReportProblem("sync", "both sides must be folders, or both project files");
        return 2;
    }
    // Mirroring deletes the target's orphans; a project has no orphans to take away, only files
    // it lists.
    if (project && (options.type == SYNC_MIRROR_TO_RIGHT || options.type == SYNC_MIRROR_TO_LEFT))
    {
        ReportProblem("sync", "type " + std::to_string(options.type) +
                                  " (mirror) is not offered for projects: use 0, 1 or 2 to copy newer listed files");
        return 2;
    }
    // This is null when the comparison could not be opened, or when the document opened is not a
    // folder comparison document.
    auto* document = dynamic_cast<CFolderCompareDoc*>(program.App().OpenComparison(*definition));
    if (document == nullptr)
    {
        if (project)
            ReportProblem("sync", "the project comparison could not be opened (are both paths project files?)");
        return 2; // a folder document has said why
    }
    // The whole tree, compared, as the program prepares it before it plans.
    document->ExpandAll();
    CFolderCompareItem* root = document->GetRootItem();
    if (root == nullptr)
        return 2;
    // Errors are counted before planning. They do not stop the plan, which leaves those items
    // alone, but they make the exit status 2.
    const int errors = ReportErrors(*root);

    // Candidates are the items that are neither excluded nor hidden. The last predicate marks
    // project file items, so the plan can tell them from the files listed in them.
    CSyncPlan plan;
    // A project comparison plans only pairs of listed files, never a project file, by full paths.
    plan.Build(CSyncPlan::CollectCandidates(
                   *root, [](CFolderCompareItem& item) { return !item.IsExcluded() && !item.IsHidden(); }),
               options.type, project, [](CFolderCompareItem& item) { return IsProjectFileItem(item); });
    // This is checked before listing as well as before running, so even a dry run is refused when
    // it would write a read-only side.
    if (WritesReadOnlySide(plan, *document))
        return 2;
    // Without `--yes`, the left entries and then the right entries are listed and nothing is
    // written. The exit status then reflects only the comparison errors.
    if (!options.yes)
    {
        for (const std::vector<SYNC_ENTRY>* list : {&plan.Left(), &plan.Right()})
            for (const SYNC_ENTRY& entry : *list)
                PrintEntry(entry, options.json);
        return errors == 0 ? 0 : 2;
    }
    // The plan was asked for and shown or scripted: replacing a listed file needs no question.
    std::uint32_t flags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;
    // `--trash` adds FOF_ALLOWUNDO, so removed or replaced files go to the trash rather than being
    // deleted.
    if (options.trash)
        flags |= platform::FOF_ALLOWUNDO;
    CRunReport report(options.json);
    // `Run` returns the number of failed actions, and the report prints each entry as it is done.
    const int failures = plan.Run(flags, nullptr, nullptr, &report);
    return errors == 0 && failures == 0 ? 0 : 2;
}
