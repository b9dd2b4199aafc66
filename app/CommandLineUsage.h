#pragma once

#include <string>
#include <vector>

// What a help switch asks of a program started from a terminal.
enum class TERMINAL_HELP
{
    None,             // no help asked: start as usual
    PrintAndExit,     // "--help", "-h", "-help": the usage on standard output, and no window
    PrintAndContinue, // "-?", "/?": the usage as well, then the help window as start-up shows it
};

// The usage text printed for the help switches, ending in a newline.
std::string GetCommandLineUsage();

// `argv` includes the program name. Only a command line whose last command switch is a help
// switch asks for help.
TERMINAL_HELP GetTerminalHelp(const std::vector<std::string>& argv);
