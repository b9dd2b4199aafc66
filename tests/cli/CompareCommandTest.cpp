#include "cli/CompareRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Writes `bytes` as `rel` in both trees "l" and "r" of `dir`, with the folders on the way. `dir`
// opens to other users, for the runs as an unprivileged user.
void WriteBoth(const TempDir& dir, const std::string& rel, std::string_view bytes)
{
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    for (const std::string side : {"l/", "r/"})
    {
        const std::string path = dir / (side + rel);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
    }
}

// The summary object of a --json run.
std::string FirstLine(const std::string& out)
{
    return out.substr(0, out.find('\n'));
}

TEST(CompareCommandTest, DryRunPrintsTheResolvedCommandAndDefinition)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    const ProgramRun run = Compare({"--dry-run", "--json", "/t:text", dir / "a.txt", dir / "b.txt", "/ro:1", "/r:icc"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strOut,
              "{\"command\":\"compare\",\"commandType\":\"text\",\"paths\":[\"" + (dir / "a.txt") + "\",\"" +
                  (dir / "b.txt") +
                  "\"],\"readOnly\":[true,false],\"definition\":{\"type\":\"text\",\"title\":\"a.txt : b.txt\","
                  "\"left\":\"" + (dir / "a.txt") + "\",\"right\":\"" + (dir / "b.txt") +
                  "\",\"leftReadOnly\":true,\"rightReadOnly\":false,\"methods\":[],\"options\":[],"
                  "\"rules\":[\"IgnoreCase\"],\"lineFilter\":\"\",\"fileFilters\":{},\"folderFilters\":{},"
                  "\"lastCompared\":\"\",\"commandLine\":\"quorvane -c /t:t '" + (dir / "a.txt") + "' '" +
                  (dir / "b.txt") + "' /ro:'1' /r:'icc'\"}}\n");
}

TEST(CompareCommandTest, CommandsWithoutADefinition)
{
    TempDir dir;
    WriteFile(dir / "x.cmp", "<Comparisons Version=\"1.0.8\"/>");
    const ProgramRun open = Compare({"--dry-run", "--json", dir / "x.cmp"});
    EXPECT_EQ(open.m_nExitCode, 0);
    EXPECT_NE(open.m_strOut.find("\"command\":\"open\""), std::string::npos) << open.m_strOut;
    EXPECT_NE(open.m_strOut.find("\"definition\":null"), std::string::npos);
    const ProgramRun help = Compare({"--dry-run", "--json", "-?"});
    EXPECT_NE(help.m_strOut.find("\"command\":\"help\""), std::string::npos);
    const ProgramRun missing = Compare({"-c", "a", "b"});
    EXPECT_EQ(missing.m_nExitCode, 2);
    EXPECT_EQ(missing.m_strErr, "quorvane-cli: a: No such file or directory\n");
}

TEST(CompareCommandTest, AMissingRootIsTroubleAndNothingIsCompared)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l");
    WriteFile(dir / "l/a", "a");
    WriteFile(dir / "file", "f");
    const std::string gone = dir / "gone";
    struct CASE
    {
        std::vector<std::string> args;
        std::string missing;
    };
    const CASE cases[] = {
        {{"/t:folder", dir / "l", gone}, gone},
        {{"/t:folder", gone, dir / "l"}, gone},
        // A file stands for its folder, a missing path does not.
        {{"/t:folder", dir / "file", gone + "/deeper"}, gone + "/deeper"},
        // Not the parent "/", which would be a scan of everything.
        {{"/t:folder", dir / "l", "/nonexistent-quorvane-root"}, "/nonexistent-quorvane-root"},
    };
    for (const CASE& c : cases)
    {
        std::vector<std::string> args{"timeout", "60", QUORVANE_CLI_PATH, "compare"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
        EXPECT_EQ(run.m_nExitCode, 2) << c.missing;
        EXPECT_EQ(run.m_strErr, "quorvane-cli: " + c.missing + ": No such file or directory\n");
        EXPECT_EQ(run.m_strOut, "");
    }
    // What the command line resolves to: the file's folder, the missing path as it was given.
    const ProgramRun dry = Compare({"/t:folder", dir / "file", gone, "--dry-run"});
    EXPECT_EQ(dry.m_nExitCode, 0) << dry.m_strErr;
    EXPECT_EQ(dry.m_strOut.substr(0, dry.m_strOut.find("definition:")),
              "command: compare\ntype: folder\npath 1: " + dir.Path() + "\npath 2: " + gone + "\n");
}

// A root the system cannot describe is trouble too, with the system's own reason.
TEST(CompareCommandTest, ARootThatCannotBeReachedSaysWhy)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l");
    WriteFile(dir / "file", "f");
    ASSERT_EQ(symlink("nothing", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
    struct CASE
    {
        std::string root;
        int error;
    };
    const CASE cases[] = {
        {dir / "dangling", ENOENT},
        {dir / "loop", ELOOP},
        {dir / "file/x", ENOTDIR},
    };
    for (const CASE& c : cases)
    {
        const ProgramRun run = Compare({"/t:folder", dir / "l", c.root});
        EXPECT_EQ(run.m_nExitCode, 2) << c.root;
        EXPECT_EQ(run.m_strErr, "quorvane-cli: " + c.root + ": " + std::strerror(c.error) + "\n");
        EXPECT_EQ(run.m_strOut, "");
    }
}

// A seeded pair of trees with every kind of difference: contents of equal size, sizes, times only,
// one-sided files and one-sided folders with contents, nested a few levels.
struct TreePair
{
    explicit TreePair(unsigned seed, int files = 120)
    {
        left = dir / "left";
        right = dir / "right";
        std::mt19937 random(seed);
        std::filesystem::create_directories(left);
        std::filesystem::create_directories(right);
        for (int i = 0; i < files; ++i)
        {
            std::string folder;
            for (int depth = static_cast<int>(random() % 4); depth > 0; --depth)
                folder += "d" + std::to_string(random() % 3) + "/";
            const std::string rel = folder + "f " + std::to_string(i) + (i % 3 ? ".txt" : ".bin");
            std::filesystem::create_directories(left + "/" + folder);
            std::filesystem::create_directories(right + "/" + folder);
            const std::string content = "content " + std::to_string(random()) + "\n";
            std::string other = content;
            switch (random() % 6)
            {
            case 0: // same size, other bytes
                other[0] = 'C';
                break;
            case 1:
                other += "longer";
                break;
            case 2:
                WriteFile(left + "/" + rel, content);
                continue;
            case 3:
                WriteFile(right + "/" + rel, content);
                continue;
            default:
                break;
            }
            WriteFile(left + "/" + rel, content);
            WriteFile(right + "/" + rel, other);
            // Equal contents may still differ in time only.
            const std::time_t time = 1700000000 + (random() % 2 ? 0 : 7200);
            SetTime(left + "/" + rel, 1700000000);
            SetTime(right + "/" + rel, time);
        }
        std::filesystem::create_directories(left + "/only left/inner");
        WriteFile(left + "/only left/inner/x", "x");
        std::filesystem::create_directories(right + "/only right");
    }

    static void SetTime(const std::string& path, std::time_t time)
    {
        const timespec times[2] = {{time, 0}, {time, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TempDir dir;
    std::string left;
    std::string right;
};

// The paths our listing names (second field), one-sided folders without their "/".
std::set<std::string> ListedPaths(const std::string& out)
{
    std::set<std::string> paths;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line))
    {
        const std::size_t tab = line.find('\t');
        std::string path = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        if (!path.empty() && path.back() == '/')
            path.pop_back();
        paths.insert(path);
    }
    return paths;
}

TEST(CompareCommandTest, BinaryContentsAndChecksumsFindWhatDiffFinds)
{
    // Small trees are compared on one thread; a larger one brings in the read threads, in its
    // first level or after a few (its folders then are built by several threads at once).
    for (const auto& [seed, files] : {std::pair{1u, 120}, {2u, 120}, {3u, 120}, {4u, 1500}, {5u, 300}})
    {
        TreePair trees(seed, files);
        const ProgramRun ours = Compare({"/t:folder", "/m:binary", trees.left, trees.right});
        EXPECT_EQ(ours.m_nExitCode, 1) << ours.m_strErr;
        // The checksum method, through the CRC library the command line opens on first use.
        const ProgramRun checksums = Compare({"/t:folder", "/m:crc", trees.left, trees.right});
        EXPECT_EQ(checksums.m_nExitCode, 1) << checksums.m_strErr;
        const ProgramRun diff = RunProgram({"diff", "-rq", trees.left, trees.right});
        ASSERT_EQ(diff.m_nExitCode, 1) << diff.m_strErr;
        std::set<std::string> expected;
        std::istringstream lines(diff.m_strOut);
        std::string line;
        while (std::getline(lines, line))
        {
            if (line.rfind("Files ", 0) == 0)
            {
                const std::size_t start = trees.left.size() + 7;
                expected.insert(line.substr(start, line.find(" and ") - start));
            }
            else if (line.rfind("Only in ", 0) == 0)
            {
                const std::size_t colon = line.find(": ");
                const std::string folder = line.substr(8, colon - 8);
                const std::string& root = folder.rfind(trees.left, 0) == 0 ? trees.left : trees.right;
                const std::string relFolder = folder.size() > root.size() ? folder.substr(root.size() + 1) + "/" : "";
                expected.insert(relFolder + line.substr(colon + 2));
            }
        }
        EXPECT_EQ(ListedPaths(ours.m_strOut), expected) << "seed " << seed << "\n" << ours.m_strOut;
        EXPECT_EQ(ListedPaths(checksums.m_strOut), expected) << "seed " << seed << "\n" << checksums.m_strOut;
    }
}

TEST(CompareCommandTest, SizeAndTimeListTheFilesWhoseSizeOrTimeDiffer)
{
    TreePair trees(7);
    const ProgramRun ours = Compare({trees.left, trees.right});
    EXPECT_EQ(ours.m_nExitCode, 1) << ours.m_strErr;
    std::set<std::string> expected;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(trees.left))
    {
        const std::string rel = entry.path().string().substr(trees.left.size() + 1);
        const std::string other = trees.right + "/" + rel;
        struct stat a{};
        struct stat b{};
        ASSERT_EQ(::stat(entry.path().c_str(), &a), 0);
        if (::stat(other.c_str(), &b) != 0)
        {
            // One-sided: listed itself, its contents not.
            if (rel.find("only left/") != 0)
                expected.insert(rel);
            continue;
        }
        if (S_ISREG(a.st_mode) && (a.st_size != b.st_size || a.st_mtime != b.st_mtime))
            expected.insert(rel);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(trees.right))
    {
        const std::string rel = entry.path().string().substr(trees.right.size() + 1);
        if (!std::filesystem::exists(trees.left + "/" + rel))
            expected.insert(rel);
    }
    EXPECT_EQ(ListedPaths(ours.m_strOut), expected) << ours.m_strOut;
}

// Each side's time column is that side's own file's time, also where the two sides' times take
// turns from line to line and where consecutive lines share a time.
TEST(CompareCommandTest, EachLineShowsEachSidesOwnTime)
{
    TempDir dir;
    const std::time_t early = 1600000000; // 2020-09-13
    const std::time_t late = 1700000000;  // 2023-11-14
    const struct
    {
        const char* name;
        std::time_t left, right;
    } files[] = {{"a", early, late}, {"b", late, early}, {"c", late, early}, {"d", early, early}};
    std::filesystem::create_directories(dir / "l");
    std::filesystem::create_directories(dir / "r");
    for (const auto& file : files)
    {
        WriteFile(dir / ("l/" + std::string(file.name)), "1");
        WriteFile(dir / ("r/" + std::string(file.name)), "22");
        for (const auto& [side, time] : {std::pair{"l/", file.left}, std::pair{"r/", file.right}})
        {
            const timespec times[2] = {{time, 0}, {time, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, (dir / (side + std::string(file.name))).c_str(), times, 0), 0);
        }
    }
    const auto text = [](std::time_t time) {
        char buffer[32];
        std::tm local{};
        localtime_r(&time, &local);
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
        return std::string(buffer);
    };
    const ProgramRun run = Compare({"--all", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    for (const auto& file : files)
    {
        const std::string line = std::string("\t") + file.name + "\t";
        const std::size_t at = run.m_strOut.find(line);
        ASSERT_NE(at, std::string::npos) << run.m_strOut;
        const std::string rest = run.m_strOut.substr(at, run.m_strOut.find('\n', at) - at);
        EXPECT_NE(rest.find("\t1 " + text(file.left) + "\t2 " + text(file.right)), std::string::npos)
            << file.name << ": " << rest;
    }
}

TEST(CompareCommandTest, JsonGivesTheSummaryThenOneObjectPerItem)
{
    TempDir dir;
    WriteBoth(dir, "same", "s");
    WriteFile(dir / "l/diff", "abc");
    WriteFile(dir / "r/diff", "abd");
    WriteFile(dir / "l/na\xefme", "x");
    const ProgramRun run = Compare({"--json", "--all", "/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    std::istringstream lines(run.m_strOut);
    std::vector<std::string> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(line);
    ASSERT_EQ(objects.size(), 4u) << run.m_strOut;
    EXPECT_EQ(objects[0], "{\"type\":\"folder\",\"result\":\"Different\",\"left\":\"" + (dir / "l") +
                              "\",\"right\":\"" + (dir / "r") +
                              "\",\"files\":3,\"folders\":0,\"identical\":1,\"different\":1,"
                              "\"leftOrphans\":1,\"rightOrphans\":0,\"errors\":0}");
    EXPECT_EQ(objects[1].rfind("{\"path\":\"diff\",\"status\":\"different\",\"differences\":[],"
                               "\"content\":\"different\",\"leftSize\":3,\"leftTime\":\"",
                               0),
              0u)
        << objects[1];
    EXPECT_NE(objects[2].find("\"pathBytes\":\"6e61ef6d65\""), std::string::npos) << objects[2];
    EXPECT_EQ(objects[2].find("rightSize"), std::string::npos);
    EXPECT_NE(objects[3].find("\"path\":\"same\",\"status\":\"identical\""), std::string::npos);
}

TEST(CompareCommandTest, AnUnreadableFolderIsAnErrorAndTheRestIsCompared)
{
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    TempDir dir;
    WriteBoth(dir, "locked/x", "x");
    WriteFile(dir / "l/open", "l");
    WriteFile(dir / "r/open", "r");
    ASSERT_EQ(::chmod((dir / "l/locked").c_str(), 0700), 0);
    const ProgramRun run = CompareAsNobody({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("error\tlocked/"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("Permission denied"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("different\topen\t"), std::string::npos) << run.m_strOut;
    // diff -rq has no "Only in" for what it could not read on the other side.
    EXPECT_EQ(run.m_strOut.find("locked/x"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find(" 0 left only, 0 right only, 1 errors\n"), std::string::npos) << run.m_strOut;
}

TEST(CompareCommandTest, AnUnreadableFolderIsTroubleWhenAllElseIsIdentical)
{
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    TempDir dir;
    WriteBoth(dir, "same", "s");
    std::filesystem::create_directories(dir / "l/locked");
    std::filesystem::create_directories(dir / "r/locked");
    ASSERT_EQ(::chmod((dir / "r/locked").c_str(), 0700), 0);
    const ProgramRun run = CompareAsNobody({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("error\tlocked/"), std::string::npos) << run.m_strOut;

    // Inside a folder that is on one side only (listed as a whole) the error still has its line.
    std::filesystem::create_directories(dir / "l/newdir/private");
    ASSERT_EQ(::chmod((dir / "l/newdir/private").c_str(), 0700), 0);
    const ProgramRun inner = CompareAsNobody({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(inner.m_nExitCode, 2) << inner.m_strOut << inner.m_strErr;
    EXPECT_NE(inner.m_strOut.find("\tnewdir/\tleft only"), std::string::npos) << inner.m_strOut;
    EXPECT_NE(inner.m_strOut.find("error\tnewdir/private/"), std::string::npos) << inner.m_strOut;
    EXPECT_NE(inner.m_strOut.find(" 2 errors\n"), std::string::npos) << inner.m_strOut;
}

TEST(CompareCommandTest, AFileThatCannotBeReadIsNamedWithTheReasonOnStandardError)
{
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    TempDir dir;
    WriteBoth(dir, "same", "s");
    WriteBoth(dir, "sub/secret", "secret");
    ASSERT_EQ(::chmod((dir / "r/sub/secret").c_str(), 0600), 0);
    const ProgramRun run = CompareAsNobody({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("error\tsub/secret\t"), std::string::npos) << run.m_strOut;
    // The side that fails, and why, as diff -rq says it.
    EXPECT_EQ(run.m_strErr, "quorvane-cli: " + (dir / "r/sub/secret") + ": Permission denied\n");
}

TEST(CompareCommandTest, APairThatOpensButCannotBeComparedIsNamedOnStandardError)
{
    TempDir dir;
    WriteBoth(dir, "same", "s");
    std::filesystem::create_directories(dir / "l");
    std::filesystem::create_directories(dir / "r");
    ASSERT_EQ(::mkfifo((dir / "l/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "r/pipe").c_str(), 0600), 0);
    const ProgramRun run = Compare({"/t:folder", "/m:binary", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_EQ(run.m_strErr.rfind("quorvane-cli: " + (dir / "l/pipe") + " and " + (dir / "r/pipe") + ": ", 0), 0u)
        << run.m_strErr;
    EXPECT_NE(run.m_strErr.find("not a regular file"), std::string::npos) << run.m_strErr;
}

TEST(CompareCommandTest, AnUnreadableRootIsAnErrorThatSaysWhy)
{
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    TempDir dir;
    WriteBoth(dir, "sub/x", "x");
    WriteBoth(dir, "same", "s");
    ASSERT_EQ(::chmod((dir / "l").c_str(), 0700), 0);
    const ProgramRun run = CompareAsNobody({"/t:folder", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 2);
    EXPECT_EQ(run.m_strErr, "quorvane-cli: " + (dir / "l") + ": Permission denied\n");
    std::istringstream lines(run.m_strOut);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    ASSERT_EQ(out.size(), 3u) << run.m_strOut;
    EXPECT_EQ(out[0], (dir / "l") + " : " + (dir / "r") + ": Error");
    EXPECT_EQ(out[1], "0 files, 0 folders: 0 identical, 0 different, 0 left only, 0 right only, 1 errors");
    // The root's own line, as a sub-folder's: nothing of the readable side is one-sided.
    EXPECT_EQ(out[2].rfind("error\t./\t-\tfolder ", 0), 0u) << out[2];
    const std::string reason = "\t" + (dir / "l") + ": cannot be listed: Permission denied";
    EXPECT_EQ(out[2].substr(out[2].size() - std::min(out[2].size(), reason.size())), reason) << out[2];
}

// Every kind of comparison runs through its own document; what the paths make of the asked type
// decides which (project files that are not, text that is binary).
TEST(CompareCommandTest, EachComparisonTypeRunsThroughItsDocument)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    WriteFile(dir / "bin", std::string("a\0b", 3));
    struct CASE
    {
        std::vector<std::string> args;
        std::string type;
        int exit;
    };
    const CASE cases[] = {
        {{dir / "a.txt", dir / "b.txt"}, "text", 1},
        {{dir / "bin", dir / "bin"}, "binary", 0},
        {{"/t:project", dir / "a.txt", dir / "b.txt"}, "text", 1},
        {{"/t:text", dir / "a.txt", dir / "bin"}, "binary", 1},
    };
    for (const CASE& c : cases)
    {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = Compare(args);
        EXPECT_EQ(run.m_nExitCode, c.exit) << c.args.back() << "\n" << run.m_strErr;
        EXPECT_EQ(run.m_strErr, "");
        EXPECT_NE(FirstLine(run.m_strOut).find("\"type\":\"" + c.type + "\""), std::string::npos)
            << c.type << " in " << run.m_strOut;
    }
}

// The tree of one-sided folders is listed by its top, but everything in it is counted.
TEST(CompareCommandTest, CountsAreOfEveryItemWithOrWithoutAll)
{
    TreePair trees(11);
    std::set<std::string> files;
    std::set<std::string> folders;
    for (const std::string& root : {trees.left, trees.right})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            (entry.is_directory() ? folders : files).insert(entry.path().string().substr(root.size()));
    const std::string expected =
        "\"files\":" + std::to_string(files.size()) + ",\"folders\":" + std::to_string(folders.size()) + ",";
    const ProgramRun some = Compare({"--json", trees.left, trees.right});
    const ProgramRun all = Compare({"--json", "--all", trees.left, trees.right});
    EXPECT_EQ(some.m_nExitCode, 1) << some.m_strErr;
    EXPECT_NE(FirstLine(some.m_strOut).find(expected), std::string::npos) << expected << "\n"
                                                                          << some.m_strOut;
    EXPECT_EQ(FirstLine(all.m_strOut), FirstLine(some.m_strOut));
    EXPECT_GT(all.m_strOut.size(), some.m_strOut.size()) << "--all still lists more";
}

TEST(CompareCommandTest, OurOptionsGoAnywhereBeforeADoubleDash)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l");
    std::filesystem::create_directories(dir / "r");
    WriteFile(dir / "l/same", "s");
    WriteFile(dir / "r/same", "s");
    const std::string l = dir / "l";
    const std::string r = dir / "r";
    const ProgramRun first = Compare({"--json", "--all", "/t:folder", "/m:binary", l, r});
    ASSERT_EQ(first.m_nExitCode, 0) << first.m_strErr;
    ASSERT_NE(first.m_strOut.find("\"path\":\"same\""), std::string::npos) << first.m_strOut;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/t:folder", "/m:binary", l, r, "--json", "--all"},
             {"/t:folder", "--all", "/m:binary", l, "--json", r},
         })
    {
        const ProgramRun run = Compare(args);
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        EXPECT_EQ(run.m_strOut, first.m_strOut);
    }
    const ProgramRun dry = Compare({"/t:folder", l, r, "--dry-run"});
    EXPECT_EQ(dry.m_strOut.rfind("command: compare\ntype: folder\n", 0), 0u) << dry.m_strOut;
    // After "--" the words are paths, ours as well: no JSON, and a third path is refused.
    const ProgramRun after = Compare({"/t:folder", "--", l, r, "--json"});
    EXPECT_EQ(after.m_nExitCode, 2) << after.m_strErr;
    EXPECT_EQ(after.m_strErr.rfind("quorvane-cli: --json: a third path", 0), 0u) << after.m_strErr;
    EXPECT_EQ(after.m_strOut, "");
    // A misspelt option is refused, not dropped.
    const ProgramRun typo = Compare({"/t:folder", l, r, "--jsno"});
    EXPECT_EQ(typo.m_nExitCode, 2);
    EXPECT_EQ(typo.m_strErr.rfind("quorvane-cli: --jsno: unknown option", 0), 0u) << typo.m_strErr;
    EXPECT_EQ(typo.m_strOut, "");
}

} // namespace

namespace {

TEST(CompareCommandTest, TheUsersDefaultMethodsOptionsAndFiltersApply)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "reg");
    WriteFile(dir / "reg/HKEY_CURRENT_USER.reg",
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane\\Comparisons\\FolderComparison\\Settings\\Methods]\r\n"
              "\"AutoScanFolders\"=dword:00000001\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane\\Comparisons\\FolderComparison\\Settings\\Methods\\Default]\r\n"
              "\"CompareLMTime\"=dword:00000000\r\n\"CompareSize\"=dword:00000000\r\n\"CompareCRC\"=dword:00000001\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane\\Comparisons\\FolderComparison\\Settings\\Filters\\Default\\Files]\r\n"
              "\"NameExclude\"=\"*.log\"\r\n");
    // Same size and time, other bytes: only a contents method tells them apart.
    WriteBoth(dir, "same-size.txt", "abc\n");
    WriteFile(dir / "r/same-size.txt", "abd\n");
    WriteBoth(dir, "noise.log", "1\n");
    WriteFile(dir / "r/noise.log", "22\n");
    for (const char* side : {"l/same-size.txt", "r/same-size.txt", "l/noise.log", "r/noise.log"})
    {
        const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / side).c_str(), times, 0), 0);
    }

    const ProgramRun dry = CompareWithSettings(dir / "reg", {"--dry-run", "--json", "/t:folder", dir / "l", dir / "r"});
    EXPECT_EQ(dry.m_nExitCode, 0) << dry.m_strErr;
    EXPECT_NE(dry.m_strOut.find("\"methods\":[\"CRC32\"]"), std::string::npos) << dry.m_strOut;
    EXPECT_NE(dry.m_strOut.find("\"options\":[\"AutoScanSubfolders\"]"), std::string::npos) << dry.m_strOut;
    EXPECT_NE(dry.m_strOut.find("*.log"), std::string::npos) << dry.m_strOut;

    const ProgramRun run = CompareWithSettings(dir / "reg", {"/t:folder", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    EXPECT_EQ(ListedPaths(run.m_strOut), std::set<std::string>{"same-size.txt"}) << run.m_strOut;

    // A method switch of its own replaces the user's default methods, as in the program.
    const ProgramRun sized = CompareWithSettings(dir / "reg", {"/t:folder", "/m:size", dir / "l", dir / "r"});
    EXPECT_EQ(sized.m_nExitCode, 0) << sized.m_strOut;
}

} // namespace

namespace {

// A checksum that cannot be taken is an error whichever contents methods run with it: a later
// method that can tell the files apart without reading them must not turn it into "different".
TEST(CompareCommandTest, AnUnreadableFileStaysAnErrorWhateverMethodsFollowTheChecksum)
{
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    TempDir dir;
    // Sizes differ, so the bytes method can tell without reading: the checksum's error must stay.
    WriteBoth(dir, "locked.txt", "text\n");
    WriteFile(dir / "r/locked.txt", "longer text\n");
    WriteBoth(dir, "open.txt", "open\n");
    ASSERT_EQ(::chmod((dir / "l/locked.txt").c_str(), 0600), 0);
    for (const char* methods : {"crc", "crc|binary", "crc|text", "crc|binary|text"})
    {
        const ProgramRun run = CompareAsNobody({"/t:folder", std::string("/m:") + methods, dir / "l", dir / "r"});
        EXPECT_EQ(run.m_nExitCode, 2) << methods << "\n" << run.m_strOut << run.m_strErr;
        EXPECT_NE(run.m_strOut.find("error\tlocked.txt"), std::string::npos) << methods << "\n" << run.m_strOut;
        EXPECT_EQ(run.m_strOut.find("open.txt"), std::string::npos) << methods << "\n" << run.m_strOut;
    }
}

} // namespace
