/*
 * Tests the sync command of quorvane-cli on real folders. The helpers run the CLI with a fixed
 * environment, optionally behind a wrapper command. They also take snapshots that map each
 * relative file path to its bytes and modification time, so that a test can compare whole trees
 * before and after a run. The fixtures build a left and a right tree, or two Visual C++ project
 * files with their listed sources, holding every kind of difference. A test first prints a plan
 * without --yes and checks that nothing changed, then runs with --yes and checks that each side
 * equals its snapshot with exactly the planned actions applied.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace
{

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// sync is inserted before the arguments and then the prefix before both, giving prefix, CLI,
// "sync", args, so a wrapper such as sh -c can start the CLI.
ProgramRun Sync(std::vector<std::string> args, std::vector<std::string> prefix = {})
{
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "sync"});
    args.insert(args.begin(), prefix.begin(), prefix.end());
    return testsupport::RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
}

// Equality compares the bytes and the whole-second mtime, so a copy that keeps the content but not
// the time still counts as different.
struct FILE_STATE
{
    std::string bytes;
    std::time_t mtime = 0;
    bool operator==(const FILE_STATE&) const = default;
};

// Every file below `root` by relative path, with its bytes and modification time.
void Snapshot(const std::string& root, const std::string& rel, std::map<std::string, FILE_STATE>& out)
{
    // An empty rel stands for the root itself; a folder that cannot be opened simply adds no
    // entries.
    DIR* dir = opendir((rel.empty() ? root : root + "/" + rel).c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string sub = rel.empty() ? name : rel + "/" + name;
        struct stat st{};
        // lstat does not follow symbolic links, so a link to a folder is not descended into.
        lstat((root + "/" + sub).c_str(), &st);
        if (S_ISDIR(st.st_mode))
            Snapshot(root, sub, out);
        else
            out[sub] = {ReadFile(root + "/" + sub), st.st_mtime};
    }
    closedir(dir);
}

std::map<std::string, FILE_STATE> Snapshot(const std::string& root)
{
    std::map<std::string, FILE_STATE> files;
    Snapshot(root, "", files);
    return files;
}

void SetTime(const std::string& path, std::time_t time)
{
    // Access and modification times are both set to the same whole second with zero nanoseconds,
    // which matches the seconds that FILE_STATE compares.
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A fixed time base; the fixtures write each "newer" file 600 seconds after it.
constexpr std::time_t kTime = 1700000000;

// A left and a right folder in a temporary folder, and files written into them with a time.
class TwoSides : public testing::Test
{
protected:
    // With no rel this is the side folder itself; otherwise it is a path under that folder joined
    // with "/".
    std::string Side(const char* side, const std::string& rel = "") const
    {
        return rel.empty() ? m_dir / side : m_dir / (std::string(side) + "/" + rel);
    }
    // The time is set after the write, because writing sets the mtime to the current time.
    void File(const char* side, const std::string& rel, const std::string& bytes, std::time_t time) const
    {
        WriteFile(Side(side, rel), bytes);
        SetTime(Side(side, rel), time);
    }

    TempDir m_dir;
};

// A pair of trees with each kind of difference the types tell apart.
class SyncCommand : public TwoSides
{
protected:
    // Both sides get "sub", but only the left gets "fresh". In each differing pair the newer file
    // is also the longer one.
    void SetUp() override
    {
        for (const char* side : {"L", "R"})
        {
            mkdir(Side(side).c_str(), 0755);
            mkdir(Side(side, "sub").c_str(), 0755);
        }
        File("L", "newerLeft", "left wins, longer", kTime + 600);
        File("R", "newerLeft", "right loses", kTime);
        File("L", "sub/newerRight", "left loses", kTime);
        File("R", "sub/newerRight", "right wins, longer", kTime + 600);
        File("L", "same", "same", kTime);
        File("R", "same", "same", kTime);
        File("L", "sub/leftOnly", "left orphan", kTime);
        File("R", "rightOnly", "right orphan", kTime);
        mkdir(Side("L", "fresh").c_str(), 0755);
        File("L", "fresh/deep", "in a folder only the left has", kTime);
    }
};

TEST_F(SyncCommand, EachTypeDoesExactlyWhatItsPlanSaid)
{
    // The expected plan for each type, one tab-separated action and relative path per line. Type 0
    // copies left-newer and left-only files to the right, type 1 copies right-newer and right-only
    // files to the left, and type 2 does both. Type 3 makes the right a copy of the left,
    // overwriting its newer file and deleting its orphan, and type 4 does the same toward the
    // left.
    const struct
    {
        int type;
        std::string plan;
    } cases[] = {
        // In the tree's order, folders before files, what is inside a folder before the folder.
        {0, "copyToRight\tfresh/deep\ncopyToRight\tsub/leftOnly\ncopyToRight\tnewerLeft\n"},
        {1, "copyToLeft\tsub/newerRight\ncopyToLeft\trightOnly\n"},
        {2, "copyToRight\tfresh/deep\ncopyToRight\tsub/leftOnly\ncopyToRight\tnewerLeft\n"
            "copyToLeft\tsub/newerRight\ncopyToLeft\trightOnly\n"},
        {3, "copyToRight\tfresh/deep\ncopyToRight\tsub/leftOnly\ncopyToRight\tsub/newerRight\n"
            "copyToRight\tnewerLeft\ndeleteRight\trightOnly\n"},
        {4, "deleteLeft\tfresh/deep\ndeleteLeft\tsub/leftOnly\n"
            "copyToLeft\tsub/newerRight\ncopyToLeft\tnewerLeft\ncopyToLeft\trightOnly\n"},
    };
    for (const auto& c : cases)
    {
        // Rebuilds the trees for each case, since the last case's run changed them and they were
        // removed at its end; on the first pass this rewrites the files the fixture already made.
        SetUp();
        const auto left = Snapshot(Side("L"));
        const auto right = Snapshot(Side("R"));
        const ProgramRun plan = Sync({"--type", std::to_string(c.type), Side("L"), Side("R")});
        EXPECT_EQ(plan.m_nExitCode, 0) << plan.m_strErr;
        EXPECT_EQ(plan.m_strOut, c.plan) << "type " << c.type;
        // Printing the plan changed nothing.
        EXPECT_EQ(Snapshot(Side("L")), left);
        EXPECT_EQ(Snapshot(Side("R")), right);

        // With --yes the same plan is printed and then carried out.
        const ProgramRun run = Sync({"--yes", "--type", std::to_string(c.type), Side("L"), Side("R")});
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strOut, c.plan) << "type " << c.type;
        // Each side is what it was with the plan's actions applied, and nothing else changed.
        auto wantLeft = left;
        auto wantRight = right;
        std::istringstream lines(c.plan);
        // Replays the plan on the snapshots. A copy puts the source side's state, mtime included,
        // on the other side, so the run must keep modification times; a delete removes the entry.
        for (std::string line; std::getline(lines, line);)
        {
            const std::string action = line.substr(0, line.find('\t'));
            const std::string path = line.substr(line.find('\t') + 1);
            // The final else takes every other action, which here can only be deleteLeft.
            if (action == "copyToRight")
                wantRight[path] = left.at(path);
            else if (action == "copyToLeft")
                wantLeft[path] = right.at(path);
            else if (action == "deleteRight")
                wantRight.erase(path);
            else
                wantLeft.erase(path);
        }
        EXPECT_EQ(Snapshot(Side("L")), wantLeft) << "type " << c.type;
        EXPECT_EQ(Snapshot(Side("R")), wantRight) << "type " << c.type;
        // Once run, the same type has nothing left to do.
        const ProgramRun again = Sync({"--type", std::to_string(c.type), Side("L"), Side("R")});
        EXPECT_EQ(again.m_strOut, "") << "type " << c.type;
        EXPECT_EQ(again.m_nExitCode, 0);
        // Both trees are removed; otherwise files copied by one type would remain and change the
        // next type's plan.
        for (const char* side : {"L", "R"})
            testsupport::RunProgram({"rm", "-rf", Side(side)});
    }
}

TEST_F(SyncCommand, ACopyIntoAFullFileSystemKeepsTheOldBytesAndExitsTwo)
{
    // A file-size limit makes writes fail part-way as a full disk does; the signal it would send
    // is ignored so that the write returns the error.
    File("L", "newerLeft", std::string(200 * 1024, 'x'), kTime + 600);
    // The prefix makes sh ignore SIGXFSZ and exec prlimit, which sets the file-size limit and runs
    // the CLI; an ignored signal stays ignored across exec. The trailing "sh" fills $0, so "$@"
    // holds exactly the CLI's command line.
    const ProgramRun run =
        Sync({"--yes", "--type", "0", Side("L"), Side("R")},
             {"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=65536 -- \"$@\"", "sh"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("newerLeft: Copying from left to right failed"), std::string::npos) << run.m_strErr;
    // The target keeps its old bytes, so the copy must not write into it in place.
    EXPECT_EQ(ReadFile(Side("R", "newerLeft")), "right loses");
    // The small files went through; no temporary is left beside the target.
    EXPECT_EQ(ReadFile(Side("R", "sub/leftOnly")), "left orphan");
    std::map<std::string, FILE_STATE> right = Snapshot(Side("R"));
    for (const auto& [path, state] : right)
        EXPECT_EQ(path.find(".quorvane"), std::string::npos) << path;
    // Only finished actions are printed, so the failed copy's path must not appear on standard
    // output.
    EXPECT_EQ(run.m_strOut.find("newerLeft"), std::string::npos) << "a failure is not reported as done";
}

TEST_F(SyncCommand, JsonGivesOneObjectPerAction)
{
    // With --json and no --yes only the plan is printed: one object per line, in the same order as
    // the type-1 text plan.
    const ProgramRun plan = Sync({"--json", "--type", "1", Side("L"), Side("R")});
    EXPECT_EQ(plan.m_nExitCode, 0) << plan.m_strErr;
    EXPECT_EQ(plan.m_strOut, "{\"action\":\"copyToLeft\",\"path\":\"sub/newerRight\"}\n"
                             "{\"action\":\"copyToLeft\",\"path\":\"rightOnly\"}\n");
}

TEST_F(SyncCommand, BadArgumentsAreRefusedWithoutTouchingAnything)
{
    const auto left = Snapshot(Side("L"));
    const auto right = Snapshot(Side("R"));
    // Each refused call must exit 2, name the message somewhere in standard error and print
    // nothing; the trees are compared once, after all the calls.
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--yes", Side("L"), Side("R")}, "give the type"},
        {{"--yes", "--type", "5", Side("L"), Side("R")}, "not a synchronisation type"},
        {{"--yes", "--type", "x", Side("L"), Side("R")}, "not a synchronisation type"},
        {{"--yes", "--type", "3", "--force", Side("L"), Side("R")}, "unknown option of sync"},
        {{"--yes", "--type", "3", Side("L")}, "give the two folders"},
        {{"--yes", "--type", "3", Side("L"), Side("R", "missing")}, "missing"},
        {{"--yes", "--type", "3", Side("L", "same"), Side("R", "same")}, "both sides must be folders"},
        // A read-only side is never written.
        {{"--yes", "--type", "3", "/ro:2", Side("L"), Side("R")}, "read-only"},
    };
    for (const auto& c : cases)
    {
        const ProgramRun run = Sync(c.args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.message;
        EXPECT_NE(run.m_strErr.find(c.message), std::string::npos) << run.m_strErr;
        EXPECT_EQ(run.m_strOut, "") << c.message;
    }
    EXPECT_EQ(Snapshot(Side("L")), left);
    EXPECT_EQ(Snapshot(Side("R")), right);
}

} // namespace

namespace
{

// Two versions of one Visual C++ project, each listing its files: a pair newer on each side, an
// identical pair, an orphan on each side, and Helper.dsp, a listed file that is itself a project.
class ProjectSyncCommand : public TwoSides
{
protected:
    // Helper.dsp is listed in both projects and differs, and App.dsp itself is newer on the left,
    // yet neither of them appears in any plan.
    void SetUp() override
    {
        for (const char* side : {"L", "R"})
            mkdir(Side(side).c_str(), 0755);
        const std::string common = "SOURCE=.\\newerLeft.c\r\nSOURCE=.\\newerRight.c\r\nSOURCE=.\\same.c\r\n"
                                   "SOURCE=.\\Helper.dsp\r\n";
        File("L", "App.dsp", common + "SOURCE=.\\leftOnly.c\r\n", kTime + 600);
        File("R", "App.dsp", common + "SOURCE=.\\rightOnly.c\r\n", kTime);
        File("L", "newerLeft.c", "left wins, longer", kTime + 600);
        File("R", "newerLeft.c", "right loses", kTime);
        File("L", "newerRight.c", "left loses", kTime);
        File("R", "newerRight.c", "right wins, longer", kTime + 600);
        File("L", "same.c", "same", kTime);
        File("R", "same.c", "same", kTime);
        File("L", "Helper.dsp", "SOURCE=.\\x.c\r\n# newer and longer\r\n", kTime + 600);
        File("R", "Helper.dsp", "SOURCE=.\\y.c\r\n", kTime);
        File("L", "leftOnly.c", "left orphan", kTime);
        File("R", "rightOnly.c", "right orphan", kTime);
    }
};

TEST_F(ProjectSyncCommand, TwoProjectFilesSynchroniseTheirListedPairsOnly)
{
    const struct
    {
        // Project plans name absolute paths on the side being copied from, unlike the relative
        // paths of folder sync. Type 1 passes /t:project, while the other types give no type
        // switch and still get project behaviour.
        int type;
        std::vector<std::string> switches;
        std::string plan;
    } cases[] = {
        {0, {}, "copyToRight\t" + Side("L", "newerLeft.c") + "\n"},
        {1, {"/t:project"}, "copyToLeft\t" + Side("R", "newerRight.c") + "\n"},
        {2, {}, "copyToRight\t" + Side("L", "newerLeft.c") + "\ncopyToLeft\t" + Side("R", "newerRight.c") + "\n"},
    };
    for (const auto& c : cases)
    {
        SetUp();
        const auto left = Snapshot(Side("L"));
        const auto right = Snapshot(Side("R"));
        std::vector<std::string> args{"--type", std::to_string(c.type)};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        args.insert(args.end(), {Side("L", "App.dsp"), Side("R", "App.dsp")});
        const ProgramRun plan = Sync(args);
        EXPECT_EQ(plan.m_nExitCode, 0) << plan.m_strErr;
        EXPECT_EQ(plan.m_strOut, c.plan) << "type " << c.type;
        EXPECT_EQ(Snapshot(Side("L")), left);
        EXPECT_EQ(Snapshot(Side("R")), right);

        // --yes is put first; every other argument stays the same as for the plan.
        args.insert(args.begin(), "--yes");
        const ProgramRun run = Sync(args);
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strOut, c.plan) << "type " << c.type;
        auto wantLeft = left;
        auto wantRight = right;
        // Only the two listed pairs change: type 0 copies newerLeft.c to the right, type 1 copies
        // newerRight.c to the left, and type 2 does both. Files listed in only one project are not
        // copied.
        if (c.type != 1)
            wantRight["newerLeft.c"] = left.at("newerLeft.c");
        if (c.type != 0)
            wantLeft["newerRight.c"] = right.at("newerRight.c");
        // Orphans stay where they are, and the project files, listed or not, are left alone.
        EXPECT_EQ(Snapshot(Side("L")), wantLeft) << "type " << c.type;
        EXPECT_EQ(Snapshot(Side("R")), wantRight) << "type " << c.type;
        for (const char* side : {"L", "R"})
            testsupport::RunProgram({"rm", "-rf", Side(side)});
    }
}

TEST_F(ProjectSyncCommand, MirroringProjectsIsRefused)
{
    const auto left = Snapshot(Side("L"));
    const auto right = Snapshot(Side("R"));
    // Types 3 and 4, which delete on one side, are refused for projects both when planning and
    // when running, with exit 2 and no output.
    for (const char* type : {"3", "4"})
        for (const bool yes : {false, true})
        {
            std::vector<std::string> args{"--type", type, Side("L", "App.dsp"), Side("R", "App.dsp")};
            if (yes)
                args.insert(args.begin(), "--yes");
            const ProgramRun run = Sync(args);
            EXPECT_EQ(run.m_nExitCode, 2) << type;
            EXPECT_NE(run.m_strErr.find("not offered for projects"), std::string::npos) << run.m_strErr;
            EXPECT_EQ(run.m_strOut, "");
        }
    EXPECT_EQ(Snapshot(Side("L")), left);
    EXPECT_EQ(Snapshot(Side("R")), right);
}

} // namespace
