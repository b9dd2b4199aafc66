/*
 * Checks how the command line decides on help output and builds its usage text. A parameterised
 * suite passes argument lists to GetTerminalHelp, with a program name put in front as argv[0], and
 * expects the verdict of the last command switch. Two further tests check that the usage text
 * names each switch and ends with a newline, and that a double-dash switch word parses as a
 * switch.
 */
#include "app/CommandLineUsage.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One parameter row: the arguments that follow the program name, and the help verdict expected for
// them.
struct HelpCase
{
    std::vector<std::string> m_args;
    TERMINAL_HELP m_expected;
};

class TerminalHelpTest : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(TerminalHelpTest, DecidesFromTheLastCommandSwitch)
{
    std::vector<std::string> argv = GetParam().m_args;
    // Inserting the program name at index 0 lets each case list only the arguments, as if they
    // were typed after the program.
    argv.insert(argv.begin(), "quorvane");
    EXPECT_EQ(GetTerminalHelp(argv), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, TerminalHelpTest,
    ::testing::Values(HelpCase{{}, TERMINAL_HELP::None}, HelpCase{{"--help"}, TERMINAL_HELP::PrintAndExit},
                      HelpCase{{"-h"}, TERMINAL_HELP::PrintAndExit}, HelpCase{{"-help"}, TERMINAL_HELP::PrintAndExit},
                      HelpCase{{"/h"}, TERMINAL_HELP::PrintAndExit}, HelpCase{{"/?"}, TERMINAL_HELP::PrintAndContinue},
                      HelpCase{{"-?"}, TERMINAL_HELP::PrintAndContinue},
                      // The last command switch wins: help then compare is a comparison.
                      HelpCase{{"--help", "-c", "/tmp/a", "/tmp/b"}, TERMINAL_HELP::None},
                      HelpCase{{"-e", "-h"}, TERMINAL_HELP::PrintAndExit},
                      // A path is never a help request, nor an unknown long switch.
                      HelpCase{{"/home/h"}, TERMINAL_HELP::None}, HelpCase{{"--verbose"}, TERMINAL_HELP::None}));

TEST(CommandLineUsage, NamesEverySwitchOfTheGrammar)
{
    const std::string usage = GetCommandLineUsage();
    // The trailing comma, colon or value makes each search match the switch's own entry, not just
    // any text that starts with the same letters.
    for (const char* word : {"-c,", "-e,", "-t:", "-ro", "-m:", "-o:asf", "-ff:", "-df:", "-r:", "-lf:re=", "--help", "-?"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, DoubleDashLongSwitchesParseAsSwitches)
{
    CCommandLine line;
    line.ParseCommandLine({"quorvane", "--help"}, COMMAND_LINE_DEFAULTS());
    EXPECT_EQ(line.m_nCommand, CMD_HELP);
    EXPECT_EQ(line.m_nPaths, 0);
    // An argument that is no switch word keeps its old reading: one "-" removed, then ignored.
    CCommandLine other;
    other.ParseCommandLine({"quorvane", "--x", "a"}, COMMAND_LINE_DEFAULTS());
    // One path is counted, so "a" is read as a path and "--x" is not.
    EXPECT_EQ(other.m_nPaths, 1);
}

} // namespace
