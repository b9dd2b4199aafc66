/*
 * The command-line tool's entry point: it takes the command word from argv[1] and hands the
 * remaining arguments to that command's runner, whose return value becomes the exit status. "diff"
 * is run straight from main. Every other command goes through RunCommand, and a false from
 * FinishStandardOutput then turns the status into 2. The shared helpers ReportProblem,
 * ReportSettingsProblems and ParseListingArgs are defined here for the command files to use. When
 * CHeadlessProgram::EndsWithoutTeardown holds, the process leaves through std::_Exit after
 * flushing every stream. A std::bad_alloc thrown anywhere under main becomes a message and status
 * 2.
 */
#include "cli/Commands.h"
#include "cli/HeadlessProgram.h"
#include "cli/NameQuoting.h"
#include "cli/StandardOutput.h"

#include "platform/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Help text. It goes to standard output with status 0 for --help, -h or help, and to standard
// error with status 2 when no command is given at all.
constexpr const char* kUsage =
    "usage: quorvane-cli COMMAND [ARGS...]\n"
    "\n"
    "commands:\n"
    "  info [--json] PATH...   kind, size, last write time, attributes, text/binary type,\n"
    "                          CRC-32 and version of each path\n"
    "  definitions [--json] FILE.cmp\n"
    "                          each comparison definition of a comparison file and the\n"
    "                          command line that reopens it\n"
    "  diff [OPTION]... LEFT RIGHT\n"
    "                          line comparison of two text files under the comparison rules,\n"
    "                          printed as GNU diff prints it (-q -u -U N -i -E -Z -b -w -B -I RE,\n"
    "                          --strip-trailing-cr, --ignore-leading-space, --ignore-comments,\n"
    "                          --tabsize=N, --inline, --decode; see diff --help)\n"
    "  compare [--json] [--all] [SWITCHES] LEFT RIGHT\n"
    "                          a folder comparison with the program's switches (/t:folder,\n"
    "                          /m:binary, /ff:, /df: ...): the result, then each file that\n"
    "                          differs and each file or folder on one side only (--all: every\n"
    "                          item); tab-separated fields: status, path, differences, left\n"
    "                          size and time, right size and time (--json: one object per\n"
    "                          line). A switch the program would ignore (a method before\n"
    "                          /t:, an unknown word) is refused; after \"--\" every argument\n"
    "                          is a path. Names with control characters are quoted C-style.\n"
    "  compare [--json] [--rows] [/t:text] [SWITCHES] LEFT RIGHT\n"
    "                          a text comparison (/r: rules, /lf: line filter): the result, then\n"
    "                          each difference with its kind and left and right lines (--rows:\n"
    "                          every aligned row: row, left line, right line, mark; \"-\" on a\n"
    "                          ghost row; --json: one object per line)\n"
    "  compare [--json] /t:binary [SWITCHES] LEFT RIGHT\n"
    "                          a binary comparison: the result and sizes, then each range of\n"
    "                          differing bytes: offset, length, kind (different, leftOnly,\n"
    "                          rightOnly); offsets from 0 (--json: one object per line)\n"
    "  compare [--json] [--all] /t:project [SWITCHES] LEFT RIGHT\n"
    "                          a project comparison: the files two project or group files\n"
    "                          name, paired and compared, listed as a folder comparison\n"
    "  compare --dry-run [--json] [SWITCHES] LEFT RIGHT\n"
    "                          what the program's command line resolves to: command, type,\n"
    "                          paths, read-only sides and the comparison definition\n"
    "  report [OPTIONS] [SWITCHES] LEFT RIGHT -o OUT.html\n"
    "                          the comparison that the program's switches make (folder,\n"
    "                          project or text; /t:, /m:, /r:, /ff:, /df:, /lf:) as an HTML\n"
    "                          report, written through a temporary file beside OUT.html.\n"
    "                          --title=TEXT       title (default: the comparison's name)\n"
    "                          --include=WHICH    folders: all, different, identical,\n"
    "                                             all-but-orphans, different-but-orphans,\n"
    "                                             orphans, left-newer, right-newer,\n"
    "                                             left-newer-and-orphans,\n"
    "                                             right-newer-and-orphans; text: all,\n"
    "                                             different, identical (default: all)\n"
    "                          --columns=LIST     folders: of size,time,version (name is\n"
    "                                             always there; default: size,time)\n"
    "                          --visible          folders: the rows the window shows, under\n"
    "                                             its display filters, instead of --include\n"
    "                          --no-line-numbers, --no-syntax, --no-inline\n"
    "                                             text: leave out line numbers, syntax\n"
    "                                             colours, inline differences\n"
    "  textinfo [--json] [--codepage N] FILE...\n"
    "                          encoding, line-end style, mixed line ends, NUL bytes, lines\n"
    "                          and conversion losses of each text file\n"
    "  highlight FILE [-o OUT.html]\n"
    "                          the file as an HTML page with syntax colours and line\n"
    "                          numbers (to standard output without -o)\n"
    "  projectfiles [--json] FILE\n"
    "                          the projects or files a project or group file names, in its\n"
    "                          order, resolved here: kind, present or missing, path\n"
    "  find [-r] [-i] [-w] PATTERN FOLDER\n"
    "                          each line of the files below FOLDER that holds PATTERN, as\n"
    "                          path:line:text (grep -rn's form; -r: PATTERN is an extended\n"
    "                          regular expression; -i: ASCII letters in either case; -w: whole\n"
    "                          words). Each folder's files in byte order of their names,\n"
    "                          then its subfolders likewise; links inside FOLDER are skipped\n"
    "                          and a file with NUL bytes is only named on standard error.\n"
    "                          Exit 0 found, 1 not found, 2 something could not be read\n"
    "  script --format sh|bat [--long] [--full-path] [SWITCHES] LEFT RIGHT [-o FILE]\n"
    "                          the command line that opens this comparison in the program,\n"
    "                          as a POSIX shell script (sh: values in single quotes) or a\n"
    "                          batch file (bat); --long: the switches' long forms;\n"
    "                          --full-path: the program with its folder (standard output\n"
    "                          without -o)\n"
    "  integrate --git [--program PATH] | --no-git\n"
    "                          make the program git's difftool and mergetool in the global\n"
    "                          git configuration (the mergetool compares the two sides and\n"
    "                          saves the left one into the merged file), or give back the\n"
    "                          earlier settings; without a switch, say which is in effect\n"
    "  integrate --menus | --no-menus\n"
    "                          install the file managers' comparison menu for this user (in\n"
    "                          $XDG_DATA_HOME or ~/.local/share), or remove it\n"
    "  sync --type N [--yes] [--json] [--trash] [SWITCHES] LEFT RIGHT\n"
    "                          the synchronisation plan of two folders (or of two project\n"
    "                          files: types 0 to 2, listed files by full path), one action per line:\n"
    "                          copyToRight, copyToLeft, deleteLeft or deleteRight, then the\n"
    "                          path (--json: one object per action); N: 0 update right,\n"
    "                          1 update left, 2 both ways, 3 mirror left to right, 4 mirror\n"
    "                          right to left. Changes nothing without --yes; with it, runs the\n"
    "                          plan and prints what was done, each failure on standard error\n"
    "                          (--trash: deletions go to the Trash). Exit 0 done, 2 trouble\n"
    "\n"
    "Exit status: 0 success, 1 differences, 2 trouble.\n";

} // namespace

// Writes one line "quorvane-cli: WHAT: WHY" to standard error. Only WHAT goes through QuoteName,
// so a path that holds a newline stays on one line and cannot pass as a second message. For
// example, what = "a<newline>b" prints as "quorvane-cli: "a\nb": not found". WHY is printed as
// given.
void ReportProblem(const std::string& what, const std::string& why)
{
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", QuoteName(what).c_str(), why.c_str());
}

// Prints each string that the registry's TakeProblems returns on its own standard-error line, in
// the order returned, with no quoting.
void ReportSettingsProblems(platform::Registry& registry)
{
    for (const std::string& problem : registry.TakeProblems())
        std::fprintf(stderr, "quorvane-cli: %s\n", problem.c_str());
}

// Splits a listing command's arguments into the --json flag and operands. json is reset to false
// on entry. operands is only appended to, never cleared, so the caller passes it in empty.
bool ParseListingArgs(const std::vector<std::string>& args, const char* command, const char* usage, bool& json,
                      std::vector<std::string>& operands)
{
    json = false;
    bool optionsDone = false;
    for (const std::string& arg : args)
    {
        // Before "--", "--json" only sets the flag. After "--", every argument is an operand,
        // "--json" and "-x" included.
        if (!optionsDone && arg == "--json")
            json = true;
        else if (!optionsDone && arg == "--")
            optionsDone = true;
        else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
        {
            ReportProblem(arg, std::string("unknown option of ") + command);
            return false;
        }
        else
            operands.push_back(arg);
    }
    // Giving only options is refused as well. For example, {"--json", "--"} sets json and still
    // returns false with "nothing given".
    if (operands.empty())
    {
        ReportProblem(command, std::string("nothing given (usage: quorvane-cli ") + usage + ")");
        return false;
    }
    return true;
}

namespace {

// Tests the command word against fixed names one at a time and returns the matching runner's
// status. "diff" is not listed because main dispatches it before calling this.
int RunCommand(const std::string& command, const std::vector<std::string>& args)
{
    // These words print the usage to standard output with status 0, unlike main's no-argument
    // case, which prints to standard error with status 2.
    if (command == "--help" || command == "-h" || command == "help")
    {
        WriteStandardOutput(kUsage); // past one buffer: a failed write must keep its reason
        return 0;
    }
    if (command == "info")
        return RunInfoCommand(args);
    if (command == "compare")
        return RunCompareCommand(args);
    if (command == "report")
        return RunReportCommand(args);
    if (command == "definitions")
        return RunDefinitionsCommand(args);
    if (command == "textinfo")
        return RunTextInfoCommand(args);
    if (command == "highlight")
        return RunHighlightCommand(args);
    if (command == "projectfiles")
        return RunProjectFilesCommand(args);
    if (command == "find")
        return RunFindCommand(args);
    if (command == "script")
        return RunScriptCommand(args);
    if (command == "integrate")
        return RunIntegrateCommand(args);
    if (command == "sync")
        return RunSyncCommand(args);
    // An unknown word is reported through ReportProblem, so it is quoted there if it holds control
    // bytes, and gives status 2.
    ReportProblem(command, "unknown command (see quorvane-cli --help)");
    return 2;
}

} // namespace

// The command must be argv[1]. Nothing before it is parsed as an option, so "quorvane-cli --json
// info" treats "--json" as the command and reports it as unknown.
int main(int argc, char** argv)
{
    // No command word at all: usage on standard error and status 2.
    if (argc < 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // The runners receive argv[2] onwards, without the program name or the command word.
    const std::vector<std::string> args(argv + 2, argv + argc);
    try
    {
        // diff returns its status directly. It skips the FinishStandardOutput check and the _Exit
        // path below, but stays inside the try, so running out of memory there is still reported.
        if (command == "diff")
            return RunDiffCommand(args);
        // The status comes from the runner: 0 success, 1 differences, 2 trouble, as the usage text
        // states.
        int status = RunCommand(command, args);
        // What was printed is the answer: when part of it was lost, the run is trouble, whatever it found.
        if (!FinishStandardOutput())
            status = 2;
        // std::_Exit runs no static destructors and no atexit handlers, and it does not flush
        // stdio buffers. That is why fflush(nullptr), which flushes every output stream, has to
        // come first. Otherwise any output still buffered would be lost.
        if (CHeadlessProgram::EndsWithoutTeardown())
        {
            // Everything to keep is written: stdout was flushed above, stderr is unbuffered, the
            // settings are read-only here.
            std::fflush(nullptr);
            // The status already includes any downgrade from FinishStandardOutput.
            std::_Exit(status);
        }
        // The ordinary return runs the normal process teardown.
        return status;
    }
    catch (const std::bad_alloc&)
    {
        // Inputs too large for this machine's memory: trouble, said as such, not an abort.
        std::fputs("quorvane-cli: memory exhausted\n", stderr);
        // Only std::bad_alloc is turned into this message. The status is 2, the same as any other
        // trouble.
        return 2;
    }
}
