/*
 * Runs the projectfiles and compare subcommands on workspace and project files. projectfiles must
 * list each entry a file names, resolved against that file's own folder, either as tab-separated
 * kind, present or missing, and full path, or as one JSON object per line. Bad input must exit
 * with 2, print nothing on standard output and explain itself on standard error. Comparing with
 * /t:project must pair the files both projects name and compare their contents, exiting with 1
 * when any differ and 0 when none do.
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

const std::string kProjects = std::string(QUORVANE_TEST_DATA_DIR) + "/projects";

ProgramRun Cli(std::vector<std::string> args)
{
    args.insert(args.begin(), QUORVANE_CLI_PATH);
    return RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
}

void Write(const std::string& path, std::string_view text)
{
    // Creates the parent folders first, since several tests write into folders that do not exist
    // yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, text);
}

TEST(ProjectFilesCommandTest, ListsWhatAWorkspaceNamesWithTheFilesAsResolvedHere)
{
    const ProgramRun run = Cli({"projectfiles", kProjects + "/vc6/Work.dsw"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // Entries keep the workspace's order, and one naming no file on disk is still listed, marked
    // missing.
    EXPECT_EQ(run.m_strOut, "project\tpresent\t" + kProjects + "/vc6/App/App.dsp\n" + "project\tpresent\t" + kProjects +
                                "/vc6/my-lib/my-lib.dsp\n" + "project\tmissing\t" + kProjects + "/vc6/Tools.dsp\n");
    EXPECT_EQ(run.m_strErr, "");
}

TEST(ProjectFilesCommandTest, JsonHasOneObjectPerEntryInReaderOrder)
{
    const ProgramRun run = Cli({"projectfiles", "--json", kProjects + "/vb/Project1.vbp"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const std::string first = run.m_strOut.substr(0, run.m_strOut.find('\n'));
    EXPECT_EQ(first, "{\"kind\":\"file\",\"path\":\"" + kProjects + "/vb/frmmain.frm\",\"exists\":true}");
    EXPECT_NE(run.m_strOut.find("{\"kind\":\"file\",\"path\":\"" + kProjects + "/vb/Classes/CThing.cls\",\"exists\":false}\n"),
              std::string::npos);
    // Nine newlines means nine entries, one object on each line.
    EXPECT_EQ(std::count(run.m_strOut.begin(), run.m_strOut.end(), '\n'), 9);
}

// A relative project path gives full paths, and a file named twice is listed twice.
TEST(ProjectFilesCommandTest, RelativePathAndNamesGivenTwice)
{
    TempDir dir;
    Write(dir / "p/a.dsp", "SOURCE=.\\x.c\r\nSOURCE=x.c\r\n");
    // The shell's $0 is the temporary folder and $1 the program: it changes into the folder and
    // runs the program with a relative path, and exec keeps the program's exit code.
    const ProgramRun run = testsupport::RunProgram(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" projectfiles p/a.dsp", dir.Path(), QUORVANE_CLI_PATH});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // Both spellings resolve to the same full path under the temporary folder, and each is listed.
    EXPECT_EQ(run.m_strOut, "file\tmissing\t" + (dir / "p/x.c") + "\nfile\tmissing\t" + (dir / "p/x.c") + "\n");
}

struct BadCase
{
    std::vector<std::string> args;
    std::string message;
};

TEST(ProjectFilesCommandTest, BadInputIsTroubleWithAMessage)
{
    TempDir dir;
    Write(dir / "notes.txt", "text\n");
    Write(dir / "broken.vcproj", "<VisualStudioProject>");
    Write(dir / "none.vbp", "no tags\r\n");
    std::filesystem::create_directories(dir / "folder.sln");
    // The last three cases name files that were never created yet expect messages about argument
    // count or the option, so those checks run before any file is opened.
    const BadCase cases[] = {
        {{dir / "missing.sln"}, dir / "missing.sln: No such file or directory"},
        {{dir / "notes.txt"}, dir / "notes.txt: not a project file"},
        {{dir / "folder.sln"}, dir / "folder.sln: not a project file (not a regular file)"},
        {{dir / "broken.vcproj"}, dir / "broken.vcproj: cannot be read as a Visual Studio project file"},
        {{dir / "none.vbp"}, dir / "none.vbp: cannot be read as a Visual Basic project file"},
        {{}, "projectfiles: nothing given"},
        {{dir / "a.sln", dir / "b.sln"}, "projectfiles: one project or group file is needed"},
        {{"--xml", dir / "a.sln"}, "--xml: unknown option of projectfiles"},
    };
    for (const BadCase& c : cases)
    {
        // Each case's arguments follow the subcommand name; the empty case leaves projectfiles
        // alone.
        std::vector<std::string> args{"projectfiles"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = Cli(args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.message;
        EXPECT_EQ(run.m_strOut, "") << c.message;
        // Every message carries the program name as its prefix.
        EXPECT_NE(run.m_strErr.find("quorvane-cli: " + c.message), std::string::npos) << run.m_strErr;
    }
}

// A name that is not valid UTF-8 keeps its bytes: quoted as other listings print names, and in
// JSON as text with U+FFFD beside its exact bytes in hex.
TEST(ProjectFilesCommandTest, NamesThatAreNotUtf8)
{
    TempDir dir;
    // The first name holds a byte that is not valid UTF-8, the second a tab; only the first file
    // is created.
    Write(dir / "p.dsp", "SOURCE=caf\xe9.c\r\nSOURCE=tab\tname.c\r\n");
    WriteFile(dir / "caf\xe9.c", "");
    ProgramRun run = Cli({"projectfiles", dir / "p.dsp"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // In text, the name that is not UTF-8 is printed as raw bytes without quotes, while the name
    // with a tab is quoted with the tab written as \t.
    EXPECT_EQ(run.m_strOut, "file\tpresent\t" + (dir / "caf\xe9.c") + "\nfile\tmissing\t\"" + (dir / "tab\\tname.c") +
                                "\"\n");
    run = Cli({"projectfiles", "--json", dir / "p.dsp"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    std::string hex;
    // Two lowercase hex digits per byte of the full path, the form the pathBytes field must hold.
    for (const unsigned char c : dir / "caf\xe9.c")
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    // The text path carries U+FFFD where the odd byte was, followed by pathBytes with the exact
    // bytes and the existence flag.
    EXPECT_NE(run.m_strOut.find("caf\xef\xbf\xbd.c\",\"pathBytes\":\"" + hex + "\",\"exists\":true}"),
              std::string::npos)
        << run.m_strOut;
}

// Two versions of a solution compared by contents through the project document: paths from the
// projects down, files paired by name in any case, missing files on their side only.
TEST(ProjectCompareCommandTest, SolutionsComparedByContents)
{
    TempDir dir;
    for (const char* side : {"l", "r"})
    {
        // Both sides get the same solution naming App\App.vcproj and the same App/main.cpp.
        const std::string root = dir / side;
        Write(root + "/Suite.sln",
              "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"App\", \"App\\App.vcproj\", \"{1}\"\r\n");
        Write(root + "/App/main.cpp", "int main() {}\n");
    }
    // The left project spells names in another case than the right one and also lists old.cpp,
    // which the right does not.
    Write(dir / "l/App/App.vcproj",
          "<VisualStudioProject><Files><File RelativePath=\"Main.cpp\"/><File RelativePath=\"..\\src\\Util.cpp\"/>"
          "<File RelativePath=\"old.cpp\"/></Files></VisualStudioProject>");
    Write(dir / "r/App/App.vcproj",
          "<VisualStudioProject><Files><File RelativePath=\"main.cpp\"/><File RelativePath=\"..\\src\\util.cpp\"/>"
          "</Files></VisualStudioProject>");
    Write(dir / "l/src/Util.cpp", "one\n");
    Write(dir / "r/src/util.cpp", "two\n");
    Write(dir / "l/App/old.cpp", "old\n");
    // /m:crc compares by contents, so Util.cpp differs (one against two) while main.cpp matches.
    const ProgramRun run = Cli({"compare", "--json", "--all", "/t:project", "/m:crc", dir / "l/Suite.sln", dir / "r/Suite.sln"});
    // Exit code 1 because at least one pair differs.
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < run.m_strOut.size();)
    {
        const std::size_t end = run.m_strOut.find('\n', at);
        std::string line = run.m_strOut.substr(at, end - at);
        // Path and status are what this test is about.
        const std::size_t path = line.find("\"path\":");
        const std::size_t content = line.find(",\"differences\"");
        // A line with a path is cut to its path and status, ending before differences; the summary
        // line has none and is cut before its left field. Each line is taken to end in a newline.
        lines.push_back(path == std::string::npos ? line.substr(0, line.find(",\"left\"")) : line.substr(path, content - path));
        at = end + 1;
    }
    // Rows are not in byte order: Util.cpp comes after old.cpp.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "{\"type\":\"project\",\"result\":\"Different\"",
                         "\"path\":\"App.vcproj\",\"status\":\"different\"",
                         "\"path\":\"App.vcproj/main.cpp\",\"status\":\"identical\"",
                         "\"path\":\"App.vcproj/old.cpp\",\"status\":\"leftOnly\"",
                         "\"path\":\"App.vcproj/Util.cpp\",\"status\":\"different\"",
                     }));
}

TEST(ProjectCompareCommandTest, IdenticalProjectsExitWithZero)
{
    TempDir dir;
    for (const char* side : {"l", "r"})
    {
        // Form= names Main.frm, and both sides hold the same text for it.
        Write(dir / (std::string(side) + "/P.vbp"), "Form=Main.frm\r\n");
        Write(dir / (std::string(side) + "/Main.frm"), "form\n");
    }
    const ProgramRun run = Cli({"compare", "/t:project", "/m:crc", dir / "l/P.vbp", dir / "r/P.vbp"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // The summary counts one file, no folders, and that file identical.
    EXPECT_NE(run.m_strOut.find(": Identical\n1 files, 0 folders: 1 identical"), std::string::npos) << run.m_strOut;
}

} // namespace
