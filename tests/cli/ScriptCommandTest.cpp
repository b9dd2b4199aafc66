/*
 * Tests the script command of quorvane-cli, which writes a shell or batch script that reruns a
 * comparison. The first test builds each script and runs it under /bin/sh with a stub quorvane on
 * PATH. The stub hands its arguments to compare --dry-run --json, and its output must equal
 * running compare directly with the same switches and paths. The second test checks the exact
 * batch text, the exit code 2 and message prefix of each refused call, and that the script goes to
 * standard output when no -o is given.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The registry folder points nowhere, so no stored settings reach the runs, and TZ is fixed so
// that printed times do not depend on the host.
const std::vector<std::string> kEnv{"QUORVANE_REGISTRY_DIR=/nonexistent/registry", "TZ=UTC"};

// Puts the built CLI's path in front as argv[0]; args is taken by value, so the caller's vector is
// left as it was.
ProgramRun Cli(std::vector<std::string> args)
{
    args.insert(args.begin(), QUORVANE_CLI_PATH);
    return RunProgram(args, kEnv);
}

} // namespace

TEST(ScriptCommand, ShellScriptPassesHostilePathsAndFiltersThroughWhole)
{
    TempDir dir;
    // Names that a shell would expand, split or end a quote on.
    const std::string hostile[] = {
        "it's here", "$HOME and ${PATH}", "`id` $(id)", "dq \" and \\ back\\slash", "star * ? [a]",
        "new\nline", "-dash",
    };
    // The program the script starts is, here, quorvane-cli reading the same command line: what it
    // makes of the script's arguments must be what it makes of the arguments given directly.
    const std::string bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // The stub execs the real CLI with "$@", so each word the script passes arrives as one
    // argument; the CLI path sits inside single quotes, which only holds while that path has no
    // single quote of its own.
    WriteFile(bin + "/quorvane", std::string("#!/bin/sh\nexec '") + QUORVANE_CLI_PATH + "' compare --dry-run --json \"$@\"\n");
    chmod((bin + "/quorvane").c_str(), 0755);

    struct Case
    {
        std::vector<std::string> switches;
        std::string left;
        std::string right;
    };
    std::vector<Case> cases;
    // Pairs each hostile name with the next one, so seven names give six pairs, and with two
    // switch sets each, twelve file cases.
    for (std::size_t i = 0; i + 1 < std::size(hostile); ++i)
    {
        const std::string left = dir / hostile[i];
        const std::string right = dir / hostile[i + 1];
        WriteFile(left, "a\n");
        WriteFile(right, "b\n");
        // The line filter mixes regex bars, both kinds of quote, backticks and a doubled
        // backslash, so the generated quoting must carry all of them past the shell unchanged.
        cases.push_back({{"/t:text", "/r:icc|ibl", "/lf:re=^(#|//) '$x' \"`y`\" \\\\"}, left, right});
        cases.push_back({{"/t:binary", "/ro:2"}, left, right});
    }
    std::filesystem::create_directories(dir / "folder $x");
    std::filesystem::create_directories(dir / "folder 'y'");
    // One folder pair is added, with filter values holding bars and a single quote; that makes
    // thirteen cases, each tried in short and long form, so twenty-six scripts.
    cases.push_back({{"/t:folder", "/m:size|crc", "/ff:ni=*.c;*.h|ne=it's*|si=10", "/df:ne=.git|ae=h"},
                     dir / "folder $x", dir / "folder 'y'"});

    int n = 0;
    for (const Case& c : cases)
        for (const bool longForm : {false, true})
        {
            // n numbers the scripts so that no run overwrites another run's file.
            const std::string script = dir / ("s" + std::to_string(n++) + ".sh");
            std::vector<std::string> args{"script", "--format", "sh", "-o", script};
            if (longForm)
                args.push_back("--long");
            args.insert(args.end(), c.switches.begin(), c.switches.end());
            // "--" ends option parsing, so the path ending in "-dash" and the other paths are read
            // as paths, never as options.
            args.push_back("--");
            args.push_back(c.left);
            args.push_back(c.right);
            const ProgramRun made = Cli(args);
            ASSERT_EQ(made.m_nExitCode, 0) << made.m_strErr;

            std::vector<std::string> direct{"compare", "--dry-run", "--json"};
            direct.insert(direct.end(), c.switches.begin(), c.switches.end());
            direct.push_back("--");
            direct.push_back(c.left);
            direct.push_back(c.right);
            const ProgramRun expected = Cli(direct);
            ASSERT_EQ(expected.m_nExitCode, 0) << expected.m_strErr;

            std::vector<std::string> env = kEnv;
            // The stub's folder comes first on PATH, so the script's "quorvane" resolves to the
            // stub rather than to any installed program.
            env.push_back("PATH=" + bin + ":/usr/bin:/bin");
            const ProgramRun ran = RunProgram({"/bin/sh", script}, env);
            EXPECT_EQ(ran.m_nExitCode, 0) << ran.m_strErr;
            // On a mismatch the script's text is printed, to show how it quoted the arguments.
            EXPECT_EQ(ran.m_strOut, expected.m_strOut) << testsupport::ReadFile(script);
            // Both outputs could match by being equally empty; the dry run must also print its
            // definition object.
            EXPECT_NE(ran.m_strOut.find("\"definition\":{"), std::string::npos) << ran.m_strOut;
        }
}

TEST(ScriptCommand, BatchFileAndTrouble)
{
    TempDir dir;
    // Two one-byte files that differ; the string lengths are given explicitly because a NUL would
    // otherwise end the literal.
    WriteFile(dir / "l.bin", std::string("\0", 1));
    WriteFile(dir / "r.bin", std::string("\1", 1));
    const std::string bat = dir / "x.bat";
    // Here -o comes after the paths, so options and paths may be mixed.
    ProgramRun run = Cli({"script", "--format", "bat", "/t:b", "/ro:2", dir / "l.bin", dir / "r.bin", "-o", bat});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // The batch form quotes with double quotes, writes /ro after the paths as /ro:"2", and ends
    // the line with CRLF.
    EXPECT_EQ(testsupport::ReadFile(bat),
              "quorvane -c /t:b \"" + (dir / "l.bin") + "\" \"" + (dir / "r.bin") + "\" /ro:\"2\"\r\n");

    struct Case
    {
        std::vector<std::string> args;
        std::string errStart;
    };
    // Each refused call must exit 2 with standard error starting with the given text; only that
    // prefix is compared, so the rest of the message may vary.
    const Case cases[] = {
        {{"script", "--format", "zsh", dir / "l.bin", dir / "r.bin"}, "quorvane-cli: script: --format must be"},
        {{"script", "--format", "sh", dir / "l.bin"}, "quorvane-cli: script: no comparison"},
        {{"script", "--format", "sh", "/m:size", "/t:f", dir.Path(), dir.Path()}, "quorvane-cli: /m:size"},
        {{"script", "--format", "sh", dir / "l.bin", dir / "r.bin", "-o", dir / "absent/x.sh"},
         "quorvane-cli: Cannot create file \"" + (dir / "absent/x.sh") + "\"."},
    };
    for (const Case& c : cases)
    {
        run = Cli(c.args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.errStart;
        EXPECT_EQ(run.m_strErr.substr(0, c.errStart.size()), c.errStart) << run.m_strErr;
    }
    // Without -o the script goes to standard output.
    run = Cli({"script", "--format", "sh", dir / "l.bin", dir / "r.bin"});
    EXPECT_EQ(run.m_nExitCode, 0);
    // rfind from position 0 tests for a prefix: the script starts with the shebang line and then
    // the short-form command.
    EXPECT_EQ(run.m_strOut.rfind("#!/bin/sh\nquorvane -c /t:", 0), 0u) << run.m_strOut;
}
