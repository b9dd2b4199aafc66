/*
 * Runs the script command: it reads its own options (`--format`, `--long`, `--full-path`, `-o`)
 * and passes every other argument on to the checked command line. It then loads the user's
 * settings read-only in a headless application and turns the comparison switches and two paths
 * into a comparison definition. From that definition it writes the shell or batch script that
 * would start the comparison, either to standard output or to the file given with `-o`. It returns
 * 0 on success, and 2 after any problem has been reported on standard error.
 */
#include "cli/CheckedCommandLine.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"

#include "app/BuiltInLanguageLoader.h"
#include "app/CommandLineScript.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "platform/Registry.h"

#include <iostream>
#include <memory>

namespace {

constexpr const char* kScriptUsage = "script --format sh|bat [--long] [--full-path] [SWITCHES] LEFT RIGHT [-o FILE]";

} // namespace

int RunScriptCommand(const std::vector<std::string>& args)
{
    std::string format;
    std::string output;
    bool abbreviated = true;
    bool fullPath = false;
    // `argv` starts with a program name, so the checked parser sees a real command line whose
    // index 0 is the program.
    std::vector<std::string> argv{"quorvane"};
    bool optionsDone = false;
    // This is the index in `argv` where the arguments after "--" begin. `argv` holds at most
    // `args.size() + 1` entries, so `args.size() + 1` is past every index and means no "--" was
    // given. Example: for {"-x", "--", "a"}, `argv` is {"quorvane", "-x"} when "--" is met, so
    // this becomes 2, and "a" lands at index 2.
    std::size_t firstOperand = args.size() + 1;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (optionsDone)
            argv.push_back(arg);
        else if (arg == "--")
        {
            optionsDone = true;
            firstOperand = argv.size();
        }
        else if ((arg == "--format" || arg == "-o") && i + 1 < args.size())
            (arg == "-o" ? output : format) = args[++i];
        else if (arg.rfind("--format=", 0) == 0)
            format = arg.substr(9);
        else if (arg == "--long")
            abbreviated = false;
        else if (arg == "--full-path")
            fullPath = true;
        else if (arg == "--format" || arg == "-o" || (arg.size() > 2 && arg.compare(0, 2, "--") == 0))
        {
            // This is reached by a `--format` or `-o` with no value after it, and by any other
            // double-dash option. Single-dash switches fall through to `argv`.
            ReportProblem(arg, std::string("unknown or incomplete option of script (usage: quorvane-cli ") +
                                   kScriptUsage + ")");
            return 2;
        }
        else
            argv.push_back(arg);
    }
    // `format` stays empty when `--format` was never given, so this check also catches a missing
    // format.
    if (format != "sh" && format != "bat")
    {
        ReportProblem("script", std::string("--format must be sh or bat (usage: quorvane-cli ") + kScriptUsage + ")");
        return 2;
    }

    // The user's settings decide what a command line leaves to the defaults, so the script is made
    // against them, as the program makes it.
    platform::Registry registry(platform::Registry::DefaultDirectory());
    // Read-only, so running this command never writes the user's settings.
    registry.SetReadOnly(true);
    CHeadlessUserInterface ui{std::cerr, "quorvane-cli: "};
    CBuiltInLanguageLoader languages;
    CHeadlessDialogs dialogs;
    auto app = std::make_unique<CVandrelApp>(ui, dialogs, registry, languages);
    const bool started = app->InitHeadless();
    // Settings problems are reported whether or not the start succeeded, before the result decides
    // the exit.
    ReportSettingsProblems(registry);
    if (!started)
    {
        ReportProblem("script", "the settings could not be read");
        return 2;
    }

    CCheckedCommandLine line(firstOperand);
    line.ParseCommandLine(argv);
    if (!line.RefusedArgument().empty())
    {
        ReportProblem(line.RefusedArgument(), line.RefusalReason());
        return 2;
    }
    // Only a compare command yields a definition; any other command leaves it null, which gets the
    // same refusal as missing paths.
    const auto definition = line.m_nCommand == CMD_COMPARE ? CreateDefinitionFromCommandLine(line) : nullptr;
    if (definition == nullptr)
    {
        ReportProblem("script", "no comparison: give two paths (and switches)");
        return 2;
    }
    CCommandLineScript script(*definition, format == "bat" ? ScriptKind::Batch : ScriptKind::Shell);
    script.SetAbbreviated(abbreviated);
    script.SetFullPath(fullPath);
    // Without `-o`, the text goes through the checked standard output, and a failed write makes
    // the exit status 2.
    if (output.empty())
        return WriteStandardOutput(script.FileText()) ? 0 : 2;
    std::string message;
    if (!script.Save(output, message))
    {
        std::cerr << "quorvane-cli: " << message << "\n";
        return 2;
    }
    return 0;
}
