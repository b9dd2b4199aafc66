/*
 * Checks that every listed subcommand notices when writing its standard output fails. Each command
 * runs twice through a shell that redirects that output: into /dev/null, where it must not end in
 * trouble and must print nothing on standard error, and into /dev/full, where it must exit with 2
 * and name the write error on standard error.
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

// Runs quorvane-cli with its standard output on `sink` (a full device, a closed pipe).
ProgramRun RunInto(const std::string& sink, const std::vector<std::string>& args)
{
    // $0 is "sh" and the program with its arguments fills "$@"; exec replaces the shell, so the
    // exit code is the program's own. The sink is pasted into the script unquoted, so it must hold
    // no spaces or shell characters.
    std::vector<std::string> argv{"sh", "-c", "exec \"$@\" >" + sink, "sh", QUORVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
}

TEST(OutputCheckTest, EverySubcommandReportsAStandardOutputItCannotWrite)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "l");
    std::filesystem::create_directories(dir / "r");
    WriteFile(dir / "l/a.txt", "left\n");
    WriteFile(dir / "r/a.txt", "right\n");
    // A minimal definitions file with one folder comparison, for the definitions subcommand.
    WriteFile(dir / "x.cmp", "<Comparisons Version=\"1.0.8\"><Comparison Type=\"Folder\"><Left Path=\"/a\"/>"
                             "<Right Path=\"/b\"/></Comparison></Comparisons>");
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"info", dir / "l/a.txt"},
        {"info", "--json", dir / "l/a.txt"},
        {"textinfo", dir / "l/a.txt"},
        {"definitions", dir / "x.cmp"},
        {"highlight", dir / "l/a.txt"},
        // Both outcomes: a comparison that finds differences (1) and one that finds none (0).
        {"compare", "/t:folder", dir / "l", dir / "r"},
        {"compare", "/t:folder", dir / "l", dir / "l"},
        {"compare", "--json", "/t:folder", dir / "l", dir / "r"},
        {"compare", "--dry-run", "/t:folder", dir / "l", dir / "r"},
        {"find", "left", dir.Path()},
        {"script", "--format", "sh", dir / "l", dir / "r"},
    };
    for (const auto& command : commands)
    {
        const ProgramRun ok = RunInto("/dev/null", command);
        // Exit codes 0 and 1 are both accepted, since comparing l with r finds differences.
        ASSERT_NE(ok.m_nExitCode, 2) << command[0] << ": " << ok.m_strErr;
        EXPECT_EQ(ok.m_strErr, "") << command[0];

        const ProgramRun full = RunInto("/dev/full", command);
        EXPECT_EQ(full.m_nExitCode, 2) << command[0] << " " << command.back();
        // The message comes from a failing write, not a failing open, since /dev/full opens
        // without error.
        EXPECT_EQ(full.m_strErr, "quorvane-cli: standard output: No space left on device\n") << command[0];
    }
}

} // namespace
