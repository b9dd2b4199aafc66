/*
 * Runs the command-line program and checks how it carries file names whose bytes are not plain
 * printable text. A dry-run JSON comparison must report, beside each name that is not valid UTF-8,
 * a twin field holding that name's exact bytes in hex, and must add none when every name is valid.
 * Text listings and error messages must print a name holding a newline, tab or escape character
 * quoted, with those characters written as backslash sequences, so each record stays on one line.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

ProgramRun Cli(std::vector<std::string> args)
{
    // The program path becomes argv[0], and the fixed UTC zone and an absent registry folder keep
    // the output the same on any machine.
    args.insert(args.begin(), QUORVANE_CLI_PATH);
    return RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
}

// The value of `key` in a JSON line, up to the next quote (enough for hex and plain words).
std::string Value(const std::string& json, const std::string& key)
{
    const std::string start = "\"" + key + "\":\"";
    const std::size_t at = json.find(start);
    if (at == std::string::npos)
        return "(absent)";
    const std::size_t from = at + start.size();
    // If no closing quote follows, find gives npos and substr takes the rest of the text.
    return json.substr(from, json.find('"', from) - from);
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (const unsigned char c : bytes)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High nibble first, then low, so the byte 'A' (0x41) becomes "41".
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

TEST(NameBytesTest, DryRunJsonKeepsTheBytesOfPathsTitleAndCommandLine)
{
    TempDir dir;
    const std::string left = dir / "l\xe9";
    const std::string right = dir / "r";
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
    const ProgramRun run = Cli({"compare", "--dry-run", "--json", "/t:folder", left, right});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("\"pathsBytes\":[\"" + Hex(left) + "\",\"" + Hex(right) + "\"]"), std::string::npos)
        << run.m_strOut;
    EXPECT_EQ(Value(run.m_strOut, "leftBytes"), Hex(left));
    EXPECT_EQ(Value(run.m_strOut, "titleBytes"), Hex("l\xe9 : r"));
    // The expected command line uses the short type /t:f, single-quotes each path and carries a
    // /m: switch the test never passed.
    EXPECT_EQ(Value(run.m_strOut, "commandLineBytes"),
              Hex("quorvane -c /t:f '" + left + "' '" + right + "' /m:'time|size'"));
    // Only the left name holds a byte that is not valid UTF-8, so only the left path gets a twin.
    EXPECT_EQ(run.m_strOut.find("rightBytes"), std::string::npos) << "only where the text is not UTF-8";

    // Names that are UTF-8 have no twins.
    const ProgramRun plain = Cli({"compare", "--dry-run", "--json", "/t:folder", right, right});
    // No key containing Bytes at all, not even pathsBytes, when both names are valid UTF-8.
    EXPECT_EQ(plain.m_strOut.find("Bytes"), std::string::npos) << plain.m_strOut;
}

TEST(NameBytesTest, TextListingsQuoteNamesThatWouldBreakTheirLines)
{
    TempDir dir;
    const std::string name = dir / "a\nb\tc\033";
    // The expected form: the whole path in double quotes, with newline, tab and escape spelled \n,
    // \t and \033.
    const std::string shown = "\"" + dir.Path() + "/a\\nb\\tc\\033\"";
    WriteFile(name, "x\n");
    struct CASE
    {
        std::vector<std::string> args;
        std::string expectedTail;
    };
    const CASE cases[] = {
        {{"info", name}, "\t" + shown + "\n"},
        {{"textinfo", name}, "\t" + shown + "\n"},
    };
    for (const CASE& c : cases)
    {
        const ProgramRun run = Cli(c.args);
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        ASSERT_GE(run.m_strOut.size(), c.expectedTail.size());
        EXPECT_EQ(run.m_strOut.substr(run.m_strOut.size() - c.expectedTail.size()), c.expectedTail) << run.m_strOut;
        // A single newline means the quoted name did not split the record.
        EXPECT_EQ(std::count(run.m_strOut.begin(), run.m_strOut.end(), '\n'), 1) << run.m_strOut;
    }
    const ProgramRun dry = Cli({"compare", "--dry-run", "/t:text", name, name});
    EXPECT_NE(dry.m_strOut.find("path 1: " + shown + "\n"), std::string::npos) << dry.m_strOut;
    EXPECT_EQ(dry.m_strOut.find('\033'), std::string::npos);
    // Six lines in all, so no control character in either path added a line break.
    EXPECT_EQ(std::count(dry.m_strOut.begin(), dry.m_strOut.end(), '\n'), 6) << dry.m_strOut;
    // A name given on the command line reaches standard error quoted too.
    const ProgramRun missing = Cli({"info", name + "x"});
    EXPECT_EQ(missing.m_strErr.find('\033'), std::string::npos) << missing.m_strErr;
}

} // namespace
