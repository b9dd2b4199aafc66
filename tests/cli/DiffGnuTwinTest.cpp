/*
 * Runs the program's diff command and GNU diff on the same operands and demands the same standard
 * output, the same exit status and, once AsOurMessage renames the program in each message, the
 * same standard error. Diff and GnuDiff run under timeout 20 in UTC and the C locale; Shell runs
 * one shell line for each program where a case needs redirections, a pipe or ulimit. The cases
 * cover binary detection at the edge of the first block, endless inputs, raw bytes, ignorable
 * lines, long common starts, line filters, name quoting, folder and standard input operands, a
 * failing output and the help text.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

// Where `quorvane-cli diff` must answer as GNU diff does, byte for byte and with its exit status:
// GNU diff runs beside it as the oracle.
namespace
{

ProgramRun Diff(std::vector<std::string> args)
{
    // timeout 20 ends a run that does not finish, so a hang fails the case instead of stopping the
    // suite.
    args.insert(args.begin(), {"timeout", "20", QUORVANE_CLI_PATH, "diff"});
    return RunProgram(args, {"TZ=UTC", "LC_ALL=C"});
}

ProgramRun GnuDiff(std::vector<std::string> args)
{
    args.insert(args.begin(), {"timeout", "20", "diff"});
    return RunProgram(args, {"TZ=UTC", "LC_ALL=C"});
}

// Runs both through a shell (for redirections); "DIFF" in `script` stands for each program.
ProgramRun Shell(const std::string& script, const std::string& program)
{
    // Each "DIFF" is replaced, and the search resumes after the inserted text, so a program text
    // that itself contains "DIFF" is not replaced again.
    std::string line = script;
    for (std::size_t at = line.find("DIFF"); at != std::string::npos;
         at = line.find("DIFF", at + program.size()))
        line.replace(at, 4, program);
    return RunProgram({"sh", "-c", line}, {"TZ=UTC", "LC_ALL=C"});
}

// The path is single-quoted so that a path with spaces stays one word in the shell line.
const std::string kOurs = std::string("'") + QUORVANE_CLI_PATH + "' diff";

// GNU's messages begin with "diff:", ours with "quorvane-cli:".
std::string AsOurMessage(std::string gnuErr)
{
    // "diff: " is replaced only at the start of the text or of a line, so the words inside a
    // message stay. The step of 14 is the length of "quorvane-cli: ", which moves the search past
    // the text just written.
    for (std::size_t at = 0; (at = gnuErr.find("diff: ", at)) != std::string::npos; at += 14)
        if (at == 0 || gnuErr[at - 1] == '\n')
            gnuErr.replace(at, 6, "quorvane-cli: ");
    return gnuErr;
}

void ExpectSameAsGnu(const std::vector<std::string>& args, const std::string& label)
{
    // Three EXPECTs rather than ASSERTs, so a case reports every way it differs.
    const ProgramRun ours = Diff(args);
    const ProgramRun gnu = GnuDiff(args);
    EXPECT_EQ(ours.m_nExitCode, gnu.m_nExitCode) << label << "\n" << ours.m_strErr;
    EXPECT_EQ(ours.m_strOut, gnu.m_strOut) << label;
    EXPECT_EQ(ours.m_strErr, AsOurMessage(gnu.m_strErr)) << label;
}

TEST(DiffGnuTwinTest, BinaryFilesAreToldAsDiffTellsThem)
{
    TempDir dir;
    WriteFile(dir / "bin1", std::string("a\0b", 3));
    WriteFile(dir / "bin2", std::string("a\0c", 3));
    WriteFile(dir / "bin3", std::string("a\0bc", 4));
    WriteFile(dir / "text", "a\nb\n");
    // A NUL byte after the first block: diff compares the lines as text.
    const std::string lines = []
    {
        // Each line is "line N\n": 7 bytes for N below 10, 8 below 100, 9 below 1000 and 10 after,
        // 18890 bytes in all, so the NULs placed below lie well inside the text.
        std::string text;
        for (int i = 0; i < 2000; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text;
    }();
    // The two files differ only in the line holding a NUL, far past the first block, so both
    // programs must read them as text and list that line.
    WriteFile(dir / "late1", lines + std::string("nul\0here\n", 9) + "end\n");
    WriteFile(dir / "late2", lines + std::string("nul\0there\n", 10) + "end\n");
    // The last byte of the first block (of the file system's block size, 4 KiB here) and the first
    // byte after it.
    for (const std::size_t at : {std::size_t{4095}, std::size_t{4096}})
    {
        std::string text = lines;
        // edge4095 gets a NUL at the last byte of the first 4096 and edge4096 at the first byte
        // after them, so both programs must draw the binary boundary at the same place.
        text[at] = '\0';
        WriteFile(dir / ("edge" + std::to_string(at)), text);
    }
    WriteFile(dir / "edge", lines.substr(0, 100) + "changed\n" + lines.substr(100));
    const std::vector<std::vector<std::string>> cases{
        {"-q", dir / "bin1", dir / "bin2"},   {dir / "bin1", dir / "bin2"},
        {dir / "bin1", dir / "bin3"},         {"-q", dir / "text", dir / "bin1"},
        {dir / "bin1", dir / "bin1"},         {dir / "late1", dir / "late2"},
        {"-u", dir / "late1", dir / "late2"}, {"-q", dir / "late1", dir / "late2"},
        {dir / "edge4095", dir / "edge"},     {dir / "edge4096", dir / "edge"},
    };
    for (const auto& args : cases)
        ExpectSameAsGnu(args, args[0] + " " + args[1]);
}

TEST(DiffGnuTwinTest, EndlessInputsEndAtTheFirstDifference)
{
    TempDir dir;
    WriteFile(dir / "text", "a\nb\n");
    // /dev/zero never ends; the comparison has to stop once the answer is known, and timeout
    // bounds a run that would read on.
    const std::vector<std::vector<std::string>> cases{{"/dev/zero", dir / "text"},
                                                      {dir / "text", "/dev/zero"},
                                                      {"-q", "/dev/urandom", "/dev/zero"},
                                                      {"/dev/zero", "/dev/zero"}};
    for (const auto& args : cases)
        ExpectSameAsGnu(args, args[0] + " " + args[1]);
}

TEST(DiffGnuTwinTest, BytesAreBytesWithoutDecode)
{
    TempDir dir;
    WriteFile(dir / "bom8", "\xEF\xBB\xBFhi\nthere\n");
    WriteFile(dir / "plain", "hi\nthere\n");
    WriteFile(dir / "utf16", std::string("\xFF\xFE"
                                         "h\0i\0\n\0",
                                         8));
    WriteFile(dir / "utf16b", std::string("\xFF\xFE"
                                          "h\0o\0\n\0",
                                          8));
    // Without --decode the mark bytes are ordinary bytes, and the two-byte text holds NULs, so
    // GNU's rules decide text or binary.
    for (const auto& args : std::vector<std::vector<std::string>>{{dir / "bom8", dir / "plain"},
                                                                  {"-u", dir / "plain", dir / "bom8"},
                                                                  {dir / "utf16", dir / "utf16b"},
                                                                  {dir / "utf16", dir / "plain"}})
        ExpectSameAsGnu(args, args[0] + " " + args[1]);
}

// Random pairs with blank lines of blanks only and lines a filter matches, for the options that
// decide what is ignorable and how unified hunks are joined around it.
TEST(DiffGnuTwinTest, IgnorableChangesAsDiffFindsAndGroupsThem)
{
    // Empty lines, lines of blanks only, a lone carriage return, lines starting with "#", lines
    // that differ in the amount of space or in a trailing blank, and a trailing carriage return:
    // the material the options treat as ignorable.
    const std::vector<std::string> vocabulary{"a",  "b",   "",     " ",   "\t \f", "\r",
                                              "#x", "# y", "c  d", "c d", "e ",    "a\r"};
    const std::vector<std::vector<std::string>> optionSets{{"-w", "-B"},
                                                           {"-b", "-B"},
                                                           {"-u", "-B"},
                                                           {"-U1", "-I", "^#"},
                                                           {"-U2", "-B", "-I", "#"},
                                                           {"-u", "-w", "-B"},
                                                           {"-U0", "-I", "^#"},
                                                           {"-Z", "--strip-trailing-cr"},
                                                           {"-u", "-Z", "-B", "-I", "[be] $"},
                                                           {"-u", "--strip-trailing-cr", "-B"},
                                                           {"-Z"},
                                                           {"-Z", "-B"},
                                                           {"-E", "-B"},
                                                           {"-U4", "-b", "-B", "-I", "y$"}};
    TempDir dir;
    std::mt19937 rng(16);
    for (int round = 0; round < 30; ++round)
    {
        std::string left;
        std::string right;
        const int count = static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i)
        {
            const std::string line = vocabulary[rng() % vocabulary.size()] + "\n";
            // A pick of 0 puts the line on the right only, 1 on the left only, and 2 gives the
            // right another random line, which may be the same; any other pick puts it on both
            // sides.
            const unsigned pick = rng() % 6;
            if (pick != 0)
                left += line;
            if (pick != 1)
                right += pick == 2 ? vocabulary[rng() % vocabulary.size()] + "\n" : line;
        }
        WriteFile(dir / "left", left);
        WriteFile(dir / "right", right);
        for (const auto& options : optionSets)
        {
            std::vector<std::string> args = options;
            args.push_back(dir / "left");
            args.push_back(dir / "right");
            std::string label = "round " + std::to_string(round) + " with";
            for (const auto& o : options)
                label += " " + o;
            ExpectSameAsGnu(args, label);
            // Stops after the first option set that fails, so the report shows one reproducible
            // case rather than a flood.
            if (HasFailure())
                return;
        }
    }
}

// diff takes the identical leading and trailing lines as they are (line ends without their carriage
// return) before it trims them: the same lines are then left to place a deletion among equal ones.
TEST(DiffGnuTwinTest, TrailingSpaceRulePlacesAmbiguousChangesAsDiffDoes)
{
    TempDir dir;
    const struct
    {
        const char* left;
        const char* right;
        std::vector<std::string> options;
    } cases[] = {
        {"a\n\t\n \n", "a\n \n", {"-Z"}},
        {"c\t\na\n\na\r\n\r\n \n", "c\t\na\n\r\n \n", {"-Z", "--strip-trailing-cr"}},
        {"x \ny\n\t\n", "x\n\t\n", {"-u", "-Z"}},
        // The expression sees the line as it is, the blank-line rule the trimmed one.
        {"a\nx \n", "a\ny \n", {"-Z", "-I", " $"}},
        {"a\nx \n\t\n", "a\ny \n", {"-Z", "-B", "-I", "[xy] $"}},
    };
    for (const auto& c : cases)
    {
        WriteFile(dir / "l", c.left);
        WriteFile(dir / "r", c.right);
        std::vector<std::string> args = c.options;
        args.push_back(dir / "l");
        args.push_back(dir / "r");
        ExpectSameAsGnu(args, c.left);
    }
}

// A long common start is left out of the comparison and counted back into the line numbers: the
// listing must be diff's for every context, also where a change could slide into the common start.
TEST(DiffGnuTwinTest, LongCommonStartsKeepDiffsLineNumbersAndPlaces)
{
    TempDir dir;
    std::string varied;
    // 20000 lines, every seventh empty and the rest "line " with i % 13, so lines repeat and a
    // change has many equal places to go.
    for (int i = 0; i < 20000; ++i)
        varied += (i % 7 == 0 ? "" : "line " + std::to_string(i % 13)) + "\n";
    std::string runOfA;
    for (int i = 0; i < 3000; ++i)
        runOfA += "a\n";
    const struct
    {
        std::string left;
        std::string right;
    } pairs[] = {
        // A line added to a run of equal lines: where it goes depends on how much start is kept.
        {runOfA, runOfA + "a\n"},
        {varied + runOfA + "b\n", varied + runOfA + "a\nb\n"},
        {varied + "x\n\n\ny\n", varied + "x\n\n\n\ny\n \n"},
        {varied + "last", varied + "last\n"},
        {varied + "same\r\nx \n", varied + "same\nx\n"},
        {varied, varied + varied},
        {varied.substr(0, varied.size() - 1), varied},
    };
    // Default context, no context, 3, 7, and the blank-line, filter, whitespace and
    // carriage-return rules: each pair must match GNU diff under every set, including the first
    // two pairs, where an added "a" in a run of "a" lines could be placed at many lines.
    const std::vector<std::vector<std::string>> optionSets{{}, {"-U0"}, {"-u"}, {"-U", "7"}, {"-B", "-u"},
                                                           {"-I", "^$", "-U1"}, {"-w"}, {"--strip-trailing-cr", "-Z"}};
    for (std::size_t k = 0; k < std::size(pairs); ++k)
    {
        WriteFile(dir / "l", pairs[k].left);
        WriteFile(dir / "r", pairs[k].right);
        for (const auto& options : optionSets)
        {
            std::vector<std::string> args = options;
            args.push_back(dir / "l");
            args.push_back(dir / "r");
            std::string label = "pair " + std::to_string(k);
            for (const auto& o : options)
                label += " " + o;
            ExpectSameAsGnu(args, label);
        }
    }
}

// Texts beyond the memory the process may have: trouble, said as diff says it, not an abort.
TEST(DiffGnuTwinTest, MemoryExhaustedIsTroubleAsDiffSaysIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit allows";
#else
    TempDir dir;
    std::mt19937 rng(7);
    for (const char* name : {"l", "r"})
    {
        // 2000000 random numbers, one per line, give files of some 20 MB each.
        std::string text;
        for (int i = 0; i < 2000000; ++i)
            text += std::to_string(rng()) + "\n";
        WriteFile(dir / name, text);
    }
    // ulimit -v 100000 caps the shell's virtual memory at 100000 KiB before the program starts;
    // output goes to /dev/null, so only the status and the message count.
    const std::string script = "ulimit -v 100000; DIFF '" + dir / "l" + "' '" + dir / "r" + "' >/dev/null";
    const ProgramRun ours = Shell(script, kOurs);
    const ProgramRun gnu = Shell(script, "diff");
    // The case means something only if GNU diff itself runs out and answers 2.
    EXPECT_EQ(gnu.m_nExitCode, 2) << gnu.m_strErr;
    EXPECT_EQ(ours.m_nExitCode, 2);
    EXPECT_EQ(ours.m_strErr, AsOurMessage(gnu.m_strErr));
#endif
}

TEST(DiffGnuTwinTest, LineFiltersUseDiffsBasicSyntax)
{
    TempDir dir;
    // Each line pair gives the patterns something to match on one side or both.
    WriteFile(dir / "l", "keep\naaa1\nx+y\nwhy?\n  spaced\nab{2}\nend\n");
    WriteFile(dir / "r", "keep\naaa2\nx+z\nwho?\n\tspaced2\nab{3}\nend\n");
    // Basic syntax: \{ \}, \+, \?, \| and \( \) are operators, while a plain +, ? or { is literal.
    // "\(", "a\{1", "[[:nope:]]" and "[" are invalid, and there both programs must fail with the
    // same message.
    const std::vector<std::string> patterns{"^a\\{3\\}",
                                            "a\\+[0-9]",
                                            "x+",
                                            "\\?$",
                                            "[[:space:]]spaced",
                                            "^\\(aaa\\|x\\)",
                                            "ab{",
                                            "aaa1\\|aaa2",
                                            "\\(",
                                            "a\\{1",
                                            "[[:nope:]]",
                                            "[",
                                            "x\\|why\\|who\\|ab\\|spaced",
                                            "^.*$"};
    for (const auto& pattern : patterns)
        ExpectSameAsGnu({"-I", pattern, dir / "l", dir / "r"}, pattern);
    // Several -I are alternatives; any invalid one is trouble.
    ExpectSameAsGnu({"-I", "aaa", "-I", "x", dir / "l", dir / "r"}, "two filters");
    // One invalid filter among valid ones makes the whole run trouble, as with GNU diff.
    ExpectSameAsGnu({"-I", "aaa", "-I", "\\(", dir / "l", dir / "r"}, "one invalid");
}

TEST(DiffGnuTwinTest, UnifiedHeadersQuoteNamesAsDiffDoes)
{
    TempDir dir;
    // Names with a space, tab, double quote, backslash, newline, bytes above 127, a control byte
    // and DEL, each of which GNU diff may quote in a unified header.
    const std::vector<std::string> names{"plain.txt", "with space",  "tab\there", "quote\"d", "back\\slash",
                                         "new\nline", "caf\xC3\xA9", "ctl\x01",   "del\x7F"};
    WriteFile(dir / "other", "other\n");
    for (const auto& name : names)
    {
        WriteFile(dir / name, "text\n");
        const ProgramRun ours = Diff({"-u", dir / name, dir / "other"});
        const ProgramRun gnu = GnuDiff({"-u", dir / name, dir / "other"});
        EXPECT_EQ(ours.m_nExitCode, 1) << name;
        // The time stamps may differ by a few nanoseconds' reading: the names are compared.
        EXPECT_EQ(ours.m_strOut.substr(0, ours.m_strOut.find('\t')),
                  gnu.m_strOut.substr(0, gnu.m_strOut.find('\t')))
            << name;
        // The first check looks only at the name part before the first tab, so a quoting
        // difference is reported on its own; then the whole header and hunk must match.
        EXPECT_EQ(ours.m_strOut, gnu.m_strOut) << name;
    }
}

TEST(DiffGnuTwinTest, FolderAndStandardInputOperands)
{
    TempDir dir;
    WriteFile(dir / "f", "one\ntwo\n");
    WriteFile(dir / "g", "one\nthree\n");
    RunProgram({"mkdir", dir / "sub"});
    WriteFile(dir / "sub/f", "one\n2\n");
    // A file against a folder compares with the file of the same name inside it: f matches sub/f,
    // also with a trailing slash, while sub holds no g, so that pair is trouble.
    const std::vector<std::vector<std::string>> cases{{dir / "f", dir / "sub"},
                                                      {dir / "sub", dir / "f"},
                                                      {"-u", dir / "f", dir / "sub/"},
                                                      {dir / "g", dir / "sub"},
                                                      {"-Z", dir / "f", dir / "g"}};
    for (const auto& args : cases)
        ExpectSameAsGnu(args, args[0] + " " + args[1]);

    // "-" reads standard input; unified headers stamp it with the current time, so those are left out.
    for (const std::string& script : {"DIFF - '" + dir / "g" + "' < '" + dir / "f" + "'",
                                      "DIFF '" + dir / "f" + "' - < '" + dir / "g" + "'",
                                      "printf 'one\\ntwo\\n' | DIFF -q - '" + dir / "g" + "'",
                                      "DIFF - '" + dir / "sub" + "' < '" + dir / "f" + "'"})
    {
        // The shell redirects the files into standard input, and both programs get the same line.
        const ProgramRun ours = Shell(script, kOurs);
        const ProgramRun gnu = Shell(script, "diff");
        EXPECT_EQ(ours.m_nExitCode, gnu.m_nExitCode) << script << "\n" << ours.m_strErr;
        EXPECT_EQ(ours.m_strOut, gnu.m_strOut) << script;
        EXPECT_EQ(ours.m_strErr, AsOurMessage(gnu.m_strErr)) << script;
    }
}

TEST(DiffGnuTwinTest, AFailingStandardOutputIsTrouble)
{
    TempDir dir;
    WriteFile(dir / "l", "a\n");
    WriteFile(dir / "r", "b\n");
    const std::string files = " '" + dir / "l" + "' '" + dir / "r" + "'";
    // With standard output on /dev/full every write fails with "No space left on device", status
    // 2. For --help only the program's own message is checked against the expected text.
    for (const std::string options : {"", " -u", " -q", " --help"})
    {
        const std::string script = "DIFF" + options + files + " > /dev/full";
        const ProgramRun ours = Shell(script, kOurs);
        EXPECT_EQ(ours.m_nExitCode, 2) << options;
        EXPECT_EQ(ours.m_strErr, "quorvane-cli: standard output: No space left on device\n") << options;
        if (options != " --help")
        {
            const ProgramRun gnu = Shell(script, "diff");
            EXPECT_EQ(ours.m_strErr, AsOurMessage(gnu.m_strErr)) << options;
        }
    }
    // Nothing to print, nothing to fail, even without a standard output; something to print fails there.
    for (const std::string& script : {"DIFF '" + dir / "l" + "' '" + dir / "l" + "' > /dev/full",
                                     "DIFF '" + dir / "l" + "' '" + dir / "l" + "' >&-", "DIFF" + files + " >&-"})
    {
        // A file against itself prints nothing, so neither /dev/full nor a closed standard output
        // is trouble; two differing files with a closed output must fail as GNU diff fails.
        const ProgramRun ours = Shell(script, kOurs);
        const ProgramRun gnu = Shell(script, "diff");
        EXPECT_EQ(ours.m_nExitCode, gnu.m_nExitCode) << script;
        EXPECT_EQ(ours.m_strErr, AsOurMessage(gnu.m_strErr)) << script;
    }
}

TEST(DiffGnuTwinTest, HelpListsEveryOptionTheCommandTakes)
{
    TempDir dir;
    WriteFile(dir / "f", "same\n");
    const ProgramRun help = Diff({"--help"});
    EXPECT_EQ(help.m_nExitCode, 0);
    // Each option as the help spells it, and an argument list that uses it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> options{
        {"-q, --brief", {"-q", "--brief"}},
        {"-u ", {"-u"}},
        {"-U N, --unified[=N]", {"-U", "2", "--unified", "--unified=1"}},
        {"-i, --ignore-case", {"-i", "--ignore-case"}},
        {"-E, --ignore-tab-expansion", {"-E", "--ignore-tab-expansion"}},
        {"-Z, --ignore-trailing-space", {"-Z", "--ignore-trailing-space"}},
        {"-b, --ignore-space-change", {"-b", "--ignore-space-change"}},
        {"-w, --ignore-all-space", {"-w", "--ignore-all-space"}},
        {"-B, --ignore-blank-lines", {"-B", "--ignore-blank-lines"}},
        {"-I RE, --ignore-matching-lines=RE", {"-I", "x", "--ignore-matching-lines=y"}},
        {"--strip-trailing-cr", {"--strip-trailing-cr"}},
        {"--ignore-leading-space", {"--ignore-leading-space"}},
        {"--ignore-comments", {"--ignore-comments"}},
        {"--tabsize=N", {"--tabsize=4"}},
        {"--inline", {"--inline"}},
        {"--decode", {"--decode"}},
        {"--help", {}},
    };
    // The help must show each spelling indented by two spaces, and the listed arguments, run on f
    // against itself, must be accepted with status 0. "-U" takes "2" as its count, so "2" does not
    // become an operand.
    for (const auto& [spelling, args] : options)
    {
        EXPECT_NE(help.m_strOut.find("  " + spelling), std::string::npos) << spelling;
        std::vector<std::string> run = args;
        run.push_back(dir / "f");
        run.push_back(dir / "f");
        const ProgramRun accepted = Diff(run);
        EXPECT_EQ(accepted.m_nExitCode, 0) << spelling << "\n" << accepted.m_strErr;
    }
}

} // namespace
