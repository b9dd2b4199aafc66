#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

ProgramRun Compare(std::vector<std::string> args)
{
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "compare"});
    return RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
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

// A seeded pair of trees with every kind of difference: contents of equal size, sizes, times only,
// one-sided files and one-sided folders with contents, nested a few levels.
struct TreePair
{
    explicit TreePair(unsigned seed)
    {
        left = dir / "left";
        right = dir / "right";
        std::mt19937 random(seed);
        std::filesystem::create_directories(left);
        std::filesystem::create_directories(right);
        for (int i = 0; i < 120; ++i)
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

TEST(CompareCommandTest, BinaryContentsFindWhatDiffFinds)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        TreePair trees(seed);
        const ProgramRun ours = Compare({"/t:folder", "/m:binary", trees.left, trees.right});
        EXPECT_EQ(ours.m_nExitCode, 1) << ours.m_strErr;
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

TEST(CompareCommandTest, JsonGivesTheSummaryThenOneObjectPerItem)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l");
    std::filesystem::create_directories(dir / "r");
    WriteFile(dir / "l/same", "s");
    WriteFile(dir / "r/same", "s");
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
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    for (const char* side : {"l", "r"})
    {
        std::filesystem::create_directories(dir / (std::string(side) + "/locked"));
        WriteFile(dir / (std::string(side) + "/locked/x"), "x");
        WriteFile(dir / (std::string(side) + "/open"), side);
    }
    ASSERT_EQ(::chmod((dir / "l/locked").c_str(), 0700), 0);
    const ProgramRun run = RunProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", QUORVANE_CLI_PATH,
                                       "compare", "/t:folder", "/m:binary", dir / "l", dir / "r"},
                                      {"QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("error\tlocked/"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("Permission denied"), std::string::npos) << run.m_strOut;
    EXPECT_NE(run.m_strOut.find("different\topen\t"), std::string::npos) << run.m_strOut;
}

TEST(CompareCommandTest, OtherComparisonTypesAreNotAvailableYet)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    const ProgramRun run = Compare({dir / "a.txt", dir / "b.txt"});
    EXPECT_EQ(run.m_nExitCode, 2);
    EXPECT_NE(run.m_strErr.find("text comparisons are not available"), std::string::npos) << run.m_strErr;
    EXPECT_EQ(run.m_strOut, "");
}

} // namespace
