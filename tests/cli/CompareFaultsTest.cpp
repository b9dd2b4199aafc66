/*
 * Drives the compare command through Compare, which runs the program with a settings folder that
 * does not exist, so the program's own defaults apply. The tests check its answers to faulty
 * input: switches it would ignore or cannot read are refused with status 2, roots after "--" are
 * paths even when they begin with a dash, and links that lead nowhere get the same status as diff
 * -rq gives them. They also check that names with control bytes are quoted in the listing, and
 * that a damaged or odd settings file is reported once and left in place.
 */
#include "cli/CompareRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Splits at each '\n' with getline: a last line without a newline is still kept and a final
// newline adds no empty entry, so "a\nb\n" and "a\nb" both give two lines and an empty text gives
// none.
std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Two trees "l" and "r" in `dir` whose files "same" are alike and whose "diff" differ in their bytes
// only (same size, same time), so that a comparison by time and size calls them identical.
void TwoTrees(const TempDir& dir)
{
    for (const char* side : {"l", "r"})
        std::filesystem::create_directories(dir / side);
    WriteFile(dir / "l/same", "s");
    WriteFile(dir / "r/same", "s");
    WriteFile(dir / "l/diff", "abc");
    WriteFile(dir / "r/diff", "abd");
    // r/diff takes the write time of l/diff, so the two 3-byte files "abc" and "abd" match in size
    // and time; otherwise the right one could be written a tick later and a time-and-size
    // comparison would find it different for that reason alone.
    const auto time = std::filesystem::last_write_time(dir / "l/diff");
    std::filesystem::last_write_time(dir / "r/diff", time);
}

TEST(CompareFaultsTest, ASwitchTheProgramWouldIgnoreIsRefused)
{
    TempDir dir;
    TwoTrees(dir);
    const std::string l = dir / "l";
    const std::string r = dir / "r";
    // One refused command line: the switches placed before the two roots, the switch the message
    // must name right after the program's name, and a phrase of the reason that must appear later
    // in it.
    struct CASE
    {
        std::vector<std::string> switches;
        std::string refused;
        std::string why;
    };
    // The first four put a method or filter switch before any /t: switch, the second and third
    // even with /t:folder after it, so the order on the line decides. The rest follow /t:folder
    // with a value that cannot be read, a switch a folder comparison does not use, an unknown type
    // or a foreign switch.
    const CASE cases[] = {
        {{"/m:binary"}, "/m:binary", "comes before any type switch"},
        {{"/m:binary", "/t:folder"}, "/m:binary", "comes before any type switch"},
        {{"/ff:ne=*.o", "/t:folder"}, "/ff:ne=*.o", "comes before any type switch"},
        {{"/df:ne=.git"}, "/df:ne=.git", "comes before any type switch"},
        {{"/t:folder", "/m:bogus"}, "/m:bogus", "\"bogus\" is not a comparison method"},
        {{"/t:folder", "/m:binary|bogus"}, "/m:binary|bogus", "\"bogus\" is not a comparison method"},
        {{"/t:folder", "/r:ias"}, "/r:ias", "ignores it in a folder comparison"},
        {{"/t:folder", "/lf:re=x"}, "/lf:re=x", "ignores it in a folder comparison"},
        {{"/t:folder", "/ff:nameinclud=*.c"}, "/ff:nameinclud=*.c", "is not a file filter item"},
        {{"/t:folder", "/ff:tf=12-31"}, "/ff:tf=12-31", "is not a date"},
        {{"/t:folder", "/ff:te=text;pdf"}, "/ff:te=text;pdf", "\"pdf\" is not a file type"},
        {{"/t:folder", "/df:si=5"}, "/df:si=5", "is not a folder filter item"},
        {{"/t:folder", "/o:recursive"}, "/o:recursive", "is not an option"},
        {{"/t:folder", "/ro:3"}, "/ro:3", "is not a side"},
        {{"/t:fold"}, "/t:fold", "is not a comparison type"},
        {{"/t:folder", "-x"}, "-x", "not a switch of the program"},
    };
    for (const CASE& c : cases)
    {
        std::vector<std::string> args = c.switches;
        args.push_back(l);
        args.push_back(r);
        const ProgramRun run = Compare(args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.refused << "\n" << run.m_strOut;
        EXPECT_EQ(run.m_strOut, "") << c.refused;
        // rfind with position 0 returns 0 only when the message begins with "quorvane-cli: ", the
        // refused switch and ": ", so the switch is the first thing named; status 2 and an empty
        // standard output show that no trees were compared.
        EXPECT_EQ(run.m_strErr.rfind("quorvane-cli: " + c.refused + ": ", 0), 0u) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(c.why), std::string::npos) << run.m_strErr;
    }
    // A third path is dropped by the grammar as well.
    const ProgramRun third = Compare({"/t:folder", l, r, dir / "x"});
    EXPECT_EQ(third.m_nExitCode, 2);
    EXPECT_EQ(third.m_strErr.rfind("quorvane-cli: " + (dir / "x") + ": a third path", 0), 0u) << third.m_strErr;

    // The same switches where the grammar takes them compare what they say: bytes differ.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/t:folder", "/m:binary", l, r},
             {"/t:folder", "/m:size|binary", "/ff:ne=*.o|tf=12-31-2006|te=b;binary", "/df:ne=.git", "/ro:1|2",
              "/o:asf", l, r},
             // Empty lists drop the user's defaults wherever they stand, so they are not ignored.
             {"/m:", "/ff:", "/t:folder", "/m:binary", l, r},
         })
    {
        const ProgramRun run = Compare(args);
        // Status 1 and a "different" record for diff prove /m:binary was taken, since diff differs
        // only in its bytes and the time-and-size default would not see it. The second line gives
        // every kind of switch in an accepted form; the third shows empty /m: and /ff: lists
        // before /t:folder are not refused.
        EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
        EXPECT_NE(run.m_strOut.find("different\tdiff\t"), std::string::npos) << run.m_strOut;
    }
    // --dry-run shows what the program makes of a line, ignored switches and all.
    const ProgramRun dry = Compare({"--dry-run", "/m:binary", l, r});
    EXPECT_EQ(dry.m_nExitCode, 0) << dry.m_strErr;
    // The dry run exits 0 and still shows the default method 'time|size', so the /m:binary placed
    // before any type switch did not reach the comparison.
    EXPECT_NE(dry.m_strOut.find("/m:'time|size'"), std::string::npos) << dry.m_strOut;
}

TEST(CompareFaultsTest, AfterADoubleDashARootThatBeginsWithADashIsAPath)
{
    TempDir dir;
    for (const char* name : {"-left/sub", "right/sub", "/e/sub"})
        std::filesystem::create_directories(dir / name);
    WriteFile(dir / "-left/f", "a");
    WriteFile(dir / "right/f", "b");
    // The roots are given relative to dir, so the process moves there and afterwards moves to "/".
    // Without the "--" the first root, -left, would read as an option.
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    const ProgramRun run = Compare({"/t:folder", "/m:binary", "--", "-left", "right"});
    std::filesystem::current_path("/");
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    const std::vector<std::string> lines = Lines(run.m_strOut);
    ASSERT_GE(lines.size(), 3u) << run.m_strOut;
    EXPECT_EQ(lines[0], "-left : right: Different");
    EXPECT_EQ(lines[2].rfind("different\tf\t", 0), 0u) << run.m_strOut;
    // Our own options after "--" are paths too.
    const ProgramRun json = Compare({"--", "--json", dir / "right"});
    EXPECT_EQ(json.m_nExitCode, 2);
    // After "--", --json is taken as the left root; no file of that name exists in the working
    // directory, so the run is trouble with that name and the system's reason.
    EXPECT_EQ(json.m_strErr, "quorvane-cli: --json: No such file or directory\n");
}

TEST(CompareFaultsTest, ALinkDanglingOnOneSideIsOneSidedAsDiffListsIt)
{
    TempDir dir;
    for (const char* side : {"l", "r"})
        std::filesystem::create_directories(dir / side);
    WriteFile(dir / "l/same", "s");
    WriteFile(dir / "r/same", "s");
    // l/dangling points at a name that does not exist, and r/loop points at itself, so following
    // it cannot end; both sides also hold an identical file "same".
    ASSERT_EQ(::symlink("nowhere", (dir / "l/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (dir / "r/loop").c_str()), 0);
    // GNU diff -rq on the same trees is the reference: its status, checked to be 1, says it lists
    // both links as one-sided entries, and the program must return the same status.
    const std::string peer = "diff -rq '" + (dir / "l") + "' '" + (dir / "r") + "' >/dev/null 2>&1";
    const int peerStatus = WEXITSTATUS(std::system(peer.c_str()));
    ASSERT_EQ(peerStatus, 1) << "diff -rq lists both as one-sided entries";

    const ProgramRun run = Compare({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, peerStatus) << run.m_strOut << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    const std::vector<std::string> lines = Lines(run.m_strOut);
    // Three files are counted (same, dangling, loop): 1 identical, 1 left only, 1 right only. The
    // identical file gets no record, so the listing is the header, the counts and two records,
    // four lines in all; the dangling record still names why the link could not be read.
    ASSERT_EQ(lines.size(), 4u) << run.m_strOut;
    EXPECT_EQ(lines[0], (dir / "l") + " : " + (dir / "r") + ": Different");
    EXPECT_EQ(lines[1], "3 files, 0 folders: 1 identical, 0 different, 1 left only, 1 right only, 0 errors");
    EXPECT_EQ(lines[2].rfind("different\tdangling\tleft only\t", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("\t" + (dir / "l/dangling") + ": No such file or directory"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("different\tloop\tright only\t", 0), 0u) << lines[3];

    const std::vector<std::string> json = Lines(Compare({"--json", "/t:folder", "/m:binary", dir / "l", dir / "r"}).m_strOut);
    ASSERT_EQ(json.size(), 3u);
    // In --json the first line is the summary object with the counts and each later line is one
    // record object.
    EXPECT_NE(json[0].find("\"leftOrphans\":1,\"rightOrphans\":1,\"errors\":0"), std::string::npos) << json[0];
    EXPECT_EQ(json[1].rfind("{\"path\":\"dangling\",\"status\":\"leftOnly\",", 0), 0u) << json[1];
    EXPECT_EQ(json[2].rfind("{\"path\":\"loop\",\"status\":\"rightOnly\",", 0), 0u) << json[2];
}

TEST(CompareFaultsTest, ALinkDanglingBesideAFileIsTroubleThatSaysWhy)
{
    TempDir dir;
    for (const char* side : {"l", "r"})
        std::filesystem::create_directories(dir / side);
    // x is a link to nowhere on the left and a regular file on the right, so the two cannot be
    // compared; diff -rq calls that trouble, status 2.
    ASSERT_EQ(::symlink("nowhere", (dir / "l/x").c_str()), 0);
    WriteFile(dir / "r/x", "x");
    const std::string peer = "diff -rq '" + (dir / "l") + "' '" + (dir / "r") + "' >/dev/null 2>&1";
    const int peerStatus = WEXITSTATUS(std::system(peer.c_str()));
    ASSERT_EQ(peerStatus, 2) << "diff -rq cannot compare them";

    const ProgramRun run = Compare({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, peerStatus);
    // The fault goes to standard error once, naming the left link; the listing still holds a
    // record for x, with the counts 1 file and 1 error and the verdict Error.
    EXPECT_EQ(run.m_strErr, "quorvane-cli: " + (dir / "l/x") + ": No such file or directory\n");
    const std::vector<std::string> lines = Lines(run.m_strOut);
    ASSERT_EQ(lines.size(), 3u) << run.m_strOut;
    // Not "Identical": nothing was found alike.
    EXPECT_EQ(lines[0], (dir / "l") + " : " + (dir / "r") + ": Error");
    EXPECT_EQ(lines[1], "1 files, 0 folders: 0 identical, 0 different, 0 left only, 0 right only, 1 errors");
    EXPECT_EQ(lines[2].rfind("error\tx\t", 0), 0u) << lines[2];
}

TEST(CompareFaultsTest, OneSidedItemsHaveTheirOwnStatusWordsInJson)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l/onlyleft");
    std::filesystem::create_directories(dir / "r");
    WriteFile(dir / "r/onlyright", "r");
    const std::vector<std::string> json =
        Lines(Compare({"--json", "/t:folder", dir / "l", dir / "r"}).m_strOut);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[1].rfind("{\"path\":\"onlyleft\",\"status\":\"leftOnly\",", 0), 0u) << json[1];
    EXPECT_EQ(json[2].rfind("{\"path\":\"onlyright\",\"status\":\"rightOnly\",", 0), 0u) << json[2];
}

TEST(CompareFaultsTest, NamesWithControlBytesAreQuotedInTheListing)
{
    TempDir dir;
    for (const char* side : {"l", "r"})
        std::filesystem::create_directories(dir / side);
    struct CASE
    {
        std::string name;
        std::string shown;
    };
    // Each name the left tree gets and how the listing's name field must show it. A newline, tab,
    // carriage return, escape byte, DEL or double quote puts the name in double quotes with
    // backslash escapes, the escape byte and DEL in octal. A plain name with a space or a lone
    // backslash stands as it is.
    const CASE cases[] = {
        {"a\nb", "\"a\\nb\""},
        {"t\tx", "\"t\\tx\""},
        {"c\rr", "\"c\\rr\""},
        {"e\033[31mz", "\"e\\033[31mz\""},
        {"d\x7f", "\"d\\177\""},
        {"\"quoted\"", "\"\\\"quoted\\\"\""},
        {"plain name", "plain name"},
        {"back\\slash", "back\\slash"},
    };
    for (const CASE& c : cases)
        WriteFile(dir / ("l/" + c.name), "x");
    const ProgramRun run = Compare({"/t:folder", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    const std::vector<std::string> lines = Lines(run.m_strOut);
    // Every file exists on the left only, so the run finds a difference (status 1), and the
    // listing is the header, the counts and one record per name: 2 + 8 lines.
    ASSERT_EQ(lines.size(), 2 + std::size(cases)) << run.m_strOut;
    std::vector<std::string> shown;
    for (std::size_t i = 2; i < lines.size(); ++i)
    {
        // Every record keeps its five fields: no name adds a tab or a line.
        std::vector<std::string> fields;
        std::istringstream record(lines[i]);
        for (std::string field; std::getline(record, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        EXPECT_EQ(lines[i].find('\033'), std::string::npos);
        EXPECT_EQ(lines[i].find('\r'), std::string::npos);
        shown.push_back(fields[1]);
    }
    for (const CASE& c : cases)
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.shown;
}

TEST(CompareFaultsTest, DamagedOrOddSettingsFilesAreSaidOnceAndLeftAlone)
{
    TempDir dir;
    for (const char* side : {"l", "r", "settings"})
        std::filesystem::create_directories(dir / side);
    const std::string hive = dir / "settings/HKEY_CURRENT_USER.reg";
    WriteFile(hive, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S");
    const std::vector<std::string> env{"TZ=UTC", "QUORVANE_REGISTRY_DIR=" + (dir / "settings")};
    // Both commands run under timeout 20, so a run that blocks ends instead of holding up the
    // tests; command[3] is the subcommand, used in messages and to pick commands below.
    const std::vector<std::vector<std::string>> commands = {
        {"timeout", "20", QUORVANE_CLI_PATH, "compare", "/t:folder", dir / "l", dir / "r"},
        {"timeout", "20", QUORVANE_CLI_PATH, "textinfo", hive},
    };
    for (const auto& command : commands)
    {
        const ProgramRun run = RunProgram(command, env);
        EXPECT_EQ(run.m_nExitCode, 0) << command[3] << run.m_strErr;
        // The empty trees are alike and textinfo succeeds, so the status stays 0, and standard
        // error must equal one message exactly: the damage is said once per run. The settings
        // folder must still hold only that file afterwards.
        EXPECT_EQ(run.m_strErr, "quorvane-cli: The settings file " + hive +
                                    " is damaged (line 3: a key line does not end in \"]\"); the defaults are used and the "
                                    "file is left as it is.\n")
            << command[3];
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "settings"),
                                std::filesystem::directory_iterator()),
                  1)
            << "a run from a script sets nothing aside";
    }
    std::filesystem::remove(hive);
    // The settings file becomes a FIFO with no writer, which a plain open for reading would wait
    // on. textinfo gets the hive as its operand and is skipped; compare must name it as not a
    // regular file and still exit 0.
    ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0);
    for (const auto& command : commands)
    {
        if (command[3] == "textinfo")
            continue;
        const ProgramRun run = RunProgram(command, env);
        EXPECT_EQ(run.m_nExitCode, 0) << "a FIFO is never waited on: " << run.m_strErr;
        EXPECT_NE(run.m_strErr.find("not a regular file"), std::string::npos) << run.m_strErr;
    }
}

} // namespace
