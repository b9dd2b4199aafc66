#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// A small tree with the names and contents that trip up listings: blanks, quotes, a colon, a
// newline, a leading dash, bytes that are not UTF-8; CRLF lines, a last line without its line feed,
// a NUL byte, a link to a file and one to a folder (which a recursive grep skips).
void MakeHostileTree(const std::string& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(root + "/sub dir/deeper");
    fs::create_directories(root + "/-dash");
    WriteFile(root + "/plain.txt", "alpha beta\nAlpha\nint x = 1;\nprintf(\"%d\", x);\n");
    WriteFile(root + "/with blank 'quote' \"dq\" $x `cmd`.txt", "alpha here\nfoo(bar)\n");
    WriteFile(root + "/colon:name", "beta:alpha\n");
    WriteFile(root + "/new\nline", "alpha\n");
    WriteFile(root + "/latin\xe9.txt", "alpha caf\xc3\xa9\n");
    WriteFile(root + "/-dash/-n", "alpha\r\nbeta\r\n");
    WriteFile(root + "/sub dir/nolf", "last alpha");
    WriteFile(root + "/sub dir/deeper/a.c", "int alphabet;\nchar *alpha_2;\n  alpha  \n");
    WriteFile(root + "/sub dir/binary.bin", std::string("alpha\0beta\n", 11));
    WriteFile(root + "/sub dir/bad utf8.txt", "alpha \xff\xfe\nalpha ok\n");
    WriteFile(root + "/empty", "");
    fs::create_symlink("plain.txt", root + "/link-to-file");
    fs::create_symlink("sub dir", root + "/link-to-dir");
    // A fifo nobody writes to: opening it to read would wait forever.
    ASSERT_EQ(mkfifo((root + "/sub dir/fifo").c_str(), 0644), 0);
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// grep names itself in its messages; the rest of each message must agree.
std::string WithoutProgramName(std::string text, const std::string& name)
{
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out += (line.rfind(name + ": ", 0) == 0 ? line.substr(name.size() + 2) : line) + "\n";
    return out;
}

} // namespace

TEST(FindCommand, ListsWhatGrepListsOnAHostileTree)
{
    TempDir dir;
    const std::string root = dir / "tree";
    MakeHostileTree(root);
    ASSERT_FALSE(HasFailure());
    struct Case
    {
        std::vector<std::string> ours;
        std::vector<std::string> grep;
    };
    const Case cases[] = {
        {{"alpha"}, {"-rn", "alpha"}},
        {{"-i", "alpha"}, {"-rni", "alpha"}},
        {{"-w", "alpha"}, {"-rnw", "alpha"}},
        {{"-iw", "ALPHA"}, {"-rniw", "ALPHA"}},
        {{"beta:alpha"}, {"-rn", "beta:alpha"}},
        {{"nothing at all"}, {"-rn", "nothing at all"}},
        {{"-r", "^al.*a$"}, {"-rnE", "^al.*a$"}},
        {{"-r", "(int|char) [a-z_]+"}, {"-rnE", "(int|char) [a-z_]+"}},
        {{"-r", "[^a-z ]\\)"}, {"-rnE", "[^a-z ]\\)"}},
        {{"-rw", "alpha.?"}, {"-rnEw", "alpha.?"}},
        {{"-r", "a\\.c|f[(]"}, {"-rnE", "a\\.c|f[(]"}},
        {{"-ri", "ALPHA$"}, {"-rnEi", "ALPHA$"}},
        // In a UTF-8 locale "." is one character and case folds beyond ASCII; in "C" both are bytes.
        {{"-r", "caf.$"}, {"-rnE", "caf.$"}},
        {{"-i", "CAF\xc3\x89"}, {"-rni", "CAF\xc3\x89"}},
        {{"-r", "a[^l ]p"}, {"-rnE", "a[^l ]p"}},
    };
    for (const char* locale : {"C.UTF-8", "C"})
        for (const Case& c : cases)
            for (const std::string& folder : {root, root + "/", std::string("tree")})
            {
                std::vector<std::string> ours{QUORVANE_CLI_PATH, "find"};
                ours.insert(ours.end(), c.ours.begin(), c.ours.end());
                ours.push_back(folder);
                std::vector<std::string> grep{"grep"};
                grep.insert(grep.end(), c.grep.begin(), c.grep.end());
                grep.push_back(folder);
                // Relative folders are taken from the current folder, which the runner does not set;
                // both tools are started through env -C for that.
                const std::vector<std::string> env{std::string("LC_ALL=") + locale};
                auto inDir = [&](std::vector<std::string> argv) {
                    argv.insert(argv.begin(), {"env", "-C", dir.Path()});
                    return argv;
                };
                const ProgramRun mine = RunProgram(inDir(ours), env);
                const ProgramRun theirs = RunProgram(inDir(grep), env);
                const std::string what = std::string(locale) + " " + c.grep.back() + " in " + folder;
                EXPECT_EQ(mine.m_nExitCode, theirs.m_nExitCode) << what;
                EXPECT_EQ(SortedLines(mine.m_strOut), SortedLines(theirs.m_strOut)) << what;
                EXPECT_EQ(SortedLines(WithoutProgramName(mine.m_strErr, "quorvane-cli")),
                          SortedLines(WithoutProgramName(theirs.m_strErr, "grep")))
                    << what;
            }
}

TEST(FindCommand, TroubleAndUsage)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "alpha\n");
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string errStart;
    };
    const Case cases[] = {
        {{"alpha", dir / "absent"}, 2, "", "quorvane-cli: " + (dir / "absent") + ": No such file or directory"},
        // A single file is searched alone and printed without its name, as grep prints it.
        {{"alpha", dir / "a.txt"}, 0, "1:alpha\n", ""},
        {{"-x", "alpha", dir.Path()}, 2, "", "quorvane-cli: -x: unknown option"},
        {{"alpha"}, 2, "", "quorvane-cli: find: give a pattern and a folder"},
        // Not an expression: said, and searched as the text it is.
        {{"-r", "(", dir.Path()}, 1, "", "quorvane-cli: (: not a valid expression"},
        // After "--" a pattern may begin with "-".
        {{"--", "-alpha", dir.Path()}, 1, "", ""},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> argv{QUORVANE_CLI_PATH, "find"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(argv);
        EXPECT_EQ(run.m_nExitCode, c.exitCode) << c.args[0];
        EXPECT_EQ(run.m_strOut, c.out) << c.args[0];
        EXPECT_EQ(run.m_strErr.substr(0, c.errStart.size()), c.errStart) << c.args[0];
        if (c.errStart.empty())
        {
            EXPECT_EQ(run.m_strErr, "") << c.args[0];
        }
    }
}

TEST(FindCommand, UnreadableEntriesAreTroubleEvenWhenSomethingIsFound)
{
    TempDir dir;
    const std::string root = dir / "tree";
    std::filesystem::create_directories(root + "/closed");
    WriteFile(root + "/a.txt", "alpha\n");
    WriteFile(root + "/secret.txt", "alpha\n");
    WriteFile(root + "/closed/b.txt", "alpha\n");
    chmod(root.c_str(), 0755);
    chmod(dir.Path().c_str(), 0755);
    chmod((root + "/a.txt").c_str(), 0644);
    chmod((root + "/secret.txt").c_str(), 0);
    chmod((root + "/closed").c_str(), 0);
    // Run as an unprivileged user when the tests run as root, which reads everything.
    auto asUser = [](std::vector<std::string> argv) {
        if (testsupport::RunningAsRoot())
            argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return argv;
    };
    const ProgramRun mine = RunProgram(asUser({QUORVANE_CLI_PATH, "find", "alpha", root}), {"LC_ALL=C"});
    const ProgramRun theirs = RunProgram(asUser({"grep", "-rn", "alpha", root}), {"LC_ALL=C"});
    EXPECT_EQ(mine.m_nExitCode, 2);
    EXPECT_EQ(theirs.m_nExitCode, 2);
    EXPECT_EQ(mine.m_strOut, root + "/a.txt:1:alpha\n");
    EXPECT_EQ(mine.m_strOut, theirs.m_strOut);
    EXPECT_EQ(SortedLines(WithoutProgramName(mine.m_strErr, "quorvane-cli")),
              SortedLines(WithoutProgramName(theirs.m_strErr, "grep")));
    chmod((root + "/closed").c_str(), 0755);
}
