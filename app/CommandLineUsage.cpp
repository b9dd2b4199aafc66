/*
 * Provides the usage text printed to a terminal and decides, from the raw arguments, whether the
 * run only prints help. GetTerminalHelp parses the arguments with the command line's own parser,
 * so help is recognized exactly where a normal run would see it. It then rescans them to tell
 * which help switch came last.
 */
#include "app/CommandLineUsage.h"

#include "app/CommandLine.h"

#include <string_view>

std::string GetCommandLineUsage()
{
    return "Usage: quorvane [SWITCH]... [PATH1 [PATH2]]\n"
           "Compares two folders, projects, text or binary files, or opens one file for editing.\n"
           "A lone PATH ending in .cmp opens the comparisons saved in it.\n"
           "\n"
           "  -c, -compare            compare PATH1 with PATH2\n"
           "  -e, -edit               open PATH1 for editing (a new empty document without it)\n"
           "  -t:TYPE, -type:TYPE     text (t), binary (b), folder (f) or project (p)\n"
           "  -ro, -readonly          open both sides read-only\n"
           "  -ro:1, -ro:2            open the left or the right side read-only\n"
           "  -m:LIST, -method:LIST   folder methods: time|size|attr|ver|crc|bin|txt|type\n"
           "  -o:asf                  scan all subfolders at once\n"
           "  -ff:LIST, -df:LIST      file and folder filters: ni=, ne=, tf=, tt=, si=, sa=, ae=, te=\n"
           "  -r:LIST, -rule:LIST     text rules: ias|isd|ils|its|ite|icc|ieol|ibl|ic|ilmf\n"
           "  -lf:re=EXPR             the line filter of a text comparison\n"
           "  -saveto:PATH            saving the left side of a text comparison writes PATH\n"
           "                          (git's mergetool: the result of a merge)\n"
           "  -h, --help              print this text and exit\n"
           "  -?                      print this text and show the command line help page\n"
           "\n"
           "A switch may also start with \"/\" (/c, /t:text); other arguments starting with \"/\" are "
           "paths.\n"
           "The switches that depend on the type (-m: -r: -ff: -df: -lf:) count only after -t:.\n";
}

TERMINAL_HELP GetTerminalHelp(const std::vector<std::string>& argv)
{
    CCommandLine commandLine;
    // Built-in defaults are enough here, because only the resolved command is read, never the
    // filters or methods.
    commandLine.ParseCommandLine(argv, COMMAND_LINE_DEFAULTS());
    if (commandLine.m_nCommand != CMD_HELP)
        return TERMINAL_HELP::None;
    // The last help switch decides: "?" is the one that also opens the help page.
    TERMINAL_HELP help = TERMINAL_HELP::PrintAndExit;
    for (std::size_t i = 1; i < argv.size(); ++i)
    {
        std::string_view arg = argv[i];
        // Only arguments of two or more characters that start with "-" or "/" can be help
        // switches; a lone "-" or a path without a leading slash is skipped.
        if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/'))
            continue;
        // "--help" loses two characters and "-?" or "/?" loses one, leaving "help" and "?" to
        // compare.
        arg.remove_prefix(arg.substr(0, 2) == "--" ? 2 : 1);
        if (arg == "?")
            help = TERMINAL_HELP::PrintAndContinue;
        else if (arg == "h" || arg == "help")
            help = TERMINAL_HELP::PrintAndExit;
    }
    return help;
}
