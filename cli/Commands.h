#pragma once

#include <functional>
#include <string>
#include <vector>

class CCompareParams;
class CVandrelApp;

namespace platform {
class Registry;
}

// Each subcommand takes its own arguments (without the subcommand's name) and returns the exit
// status: 0 success, 1 differences, 2 trouble.
int RunInfoCommand(const std::vector<std::string>& args);
int RunDefinitionsCommand(const std::vector<std::string>& args);
int RunDiffCommand(const std::vector<std::string>& args);
int RunCompareCommand(const std::vector<std::string>& args);
int RunReportCommand(const std::vector<std::string>& args);
// Resolves the program's own command line `argv` (argv[0] the program, operands from `firstOperand`)
// on the user's settings without windows, as compare does, and hands the definition to `use`; 2
// after a message when a switch would go unheeded or a side is not there.
using ComparisonUser = std::function<int(CVandrelApp& app, const CCompareParams& definition)>;
int RunOnComparisonDefinition(const char* command, const std::vector<std::string>& argv, std::size_t firstOperand,
                              const ComparisonUser& use);
// The word of a command-line comparison type (CMDTYPE_*): "text", "binary", "folder", "project" or "auto".
const char* CommandTypeWord(int type);
int RunTextInfoCommand(const std::vector<std::string>& args);
int RunHighlightCommand(const std::vector<std::string>& args);
int RunProjectFilesCommand(const std::vector<std::string>& args);
int RunFindCommand(const std::vector<std::string>& args);
int RunScriptCommand(const std::vector<std::string>& args);
// integrate --git | --no-git: git's difftool and mergetool become the program, and back;
// --menus | --no-menus: the file managers' comparison menu for this user.
int RunIntegrateCommand(const std::vector<std::string>& args);
int RunSyncCommand(const std::vector<std::string>& args);

// The arguments of a listing subcommand: "--json", "--" and the operands. False, after a message, for
// an unknown option or no operand; `usage` completes the message ("info [--json] PATH...").
bool ParseListingArgs(const std::vector<std::string>& args, const char* command, const char* usage, bool& json,
                      std::vector<std::string>& operands);

// "quorvane-cli: <what>: <why>" on standard error.
void ReportProblem(const std::string& what, const std::string& why);

// What the settings store found wrong with the user's settings files, each on its own line of
// standard error, once.
void ReportSettingsProblems(platform::Registry& registry);
