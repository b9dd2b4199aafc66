/*
 * Tests the program's integrate subcommand, which installs and removes git difftool and mergetool
 * settings and file-manager menu files, and with no action prints their status. The Integrate
 * fixture gives each test a private user: HOME, XDG_CONFIG_HOME, GIT_CONFIG_NOSYSTEM and
 * QUORVANE_REGISTRY_DIR point into its TempDir. A shell script in a folder whose name holds an
 * apostrophe is passed as the program to integrate, and it records how it was started. Git and
 * SetGit read and write the global git configuration through git itself, so each test sees exactly
 * what the subcommand left there.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::RunProgram;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace
{

// A user of his own: git's global configuration and the program's settings in a temporary home.
class Integrate : public ::testing::Test
{
protected:
    // Members are built in declaration order, so m_dir exists before the environment members take
    // paths inside it. GIT_CONFIG_NOSYSTEM keeps git from reading the system-wide configuration.
    Integrate()
        : m_home("HOME", m_dir / "home"), m_xdg("XDG_CONFIG_HOME", m_dir / "home/.config"),
          m_noSystem("GIT_CONFIG_NOSYSTEM", "1"), m_registry("QUORVANE_REGISTRY_DIR", m_dir / "registry")
    {
        ::mkdir((m_dir / "home").c_str(), 0700);
        // The "program" records its arguments (NUL-ended) and the two files it was given.
        ::mkdir((m_dir / "it's a tool").c_str(), 0700);
        // The apostrophe in the folder name exercises the shell quoting of the command written
        // into git's settings.
        m_program = m_dir / "it's a tool/quorvane";
        // The script writes each argument followed by a NUL to argv beside itself. It copies its
        // second and third arguments, the two files after -c, to left and right.
        testsupport::WriteFile(m_program, "#!/bin/sh\n"
                                          "out=\"$(dirname \"$0\")\"\n"
                                          "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out/argv\"\n"
                                          "cat \"$2\" > \"$out/left\"\n"
                                          "cat \"$3\" > \"$out/right\"\n");
        ::chmod(m_program.c_str(), 0700);
    }

    testsupport::ProgramRun Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), {QUORVANE_CLI_PATH, "integrate"});
        return RunProgram(args);
    }

    // The global value of a git setting, or "<unset>".
    std::string Git(const std::string& key)
    {
        // git config --get exits 1 when the key is unset, and that case is told apart from any
        // other failure.
        const auto run = RunProgram({"git", "config", "--global", "--get", key});
        if (run.m_nExitCode == 1)
            return "<unset>";
        EXPECT_EQ(run.m_nExitCode, 0) << key << ": " << run.m_strErr;
        std::string value = run.m_strOut;
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }

    void SetGit(const std::string& key, const std::string& value)
    {
        ASSERT_EQ(RunProgram({"git", "config", "--global", key, value}).m_nExitCode, 0);
    }

    TempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_xdg;
    ScopedEnv m_noSystem;
    ScopedEnv m_registry;
    std::string m_program;
};

// The user starts with diff.tool and trustExitCode set but merge.tool unset, and each must come
// back exactly as it was.
TEST_F(Integrate, GitThenNoGitGivesBackTheUsersSettings)
{
    SetGit("diff.tool", "vimdiff");
    SetGit("mergetool.quorvane.trustExitCode", "true");
    ASSERT_EQ(Cli({}).m_strOut, "file-manager menus: not installed\ngit: not integrated\n");

    auto run = Cli({"--git", "--program", m_program});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(Git("diff.tool"), "quorvane");
    EXPECT_EQ(Git("merge.tool"), "quorvane");
    // The program path is single-quoted for the shell, with its apostrophe written as '\'', so
    // "it's" becomes 'it'\''s'. $LOCAL and $REMOTE are left for git to fill in.
    EXPECT_EQ(Git("difftool.quorvane.cmd"),
              "'" + m_dir.Path() + "/it'\\''s a tool/quorvane' -c \"$LOCAL\" \"$REMOTE\"");
    EXPECT_EQ(Git("mergetool.quorvane.cmd"), "'" + m_dir.Path() +
                                                 "/it'\\''s a tool/quorvane' -c \"$LOCAL\" \"$REMOTE\" "
                                                 "\"-saveto:$MERGED\"");
    // While integrated, this setting reads false even though the user had it true.
    EXPECT_EQ(Git("mergetool.quorvane.trustExitCode"), "false");
    EXPECT_EQ(Cli({}).m_strOut, "file-manager menus: not installed\ngit: integrated\n");

    // A second run must not take our own settings for the user's.
    ASSERT_EQ(Cli({"--git", "--program", m_program}).m_nExitCode, 0);

    run = Cli({"--no-git"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(Git("diff.tool"), "vimdiff");
    EXPECT_EQ(Git("merge.tool"), "<unset>") << "a setting that was not there is removed again";
    EXPECT_EQ(Git("difftool.quorvane.cmd"), "<unset>");
    EXPECT_EQ(Git("mergetool.quorvane.cmd"), "<unset>");
    EXPECT_EQ(Git("mergetool.quorvane.trustExitCode"), "true");

    // Once given back, nothing is kept: a later --no-git leaves the user's choice alone.
    SetGit("diff.tool", "meld");
    // The user's later choice of meld must survive a second --no-git, so no saved copy of the old
    // settings may remain.
    ASSERT_EQ(Cli({"--no-git"}).m_nExitCode, 0);
    EXPECT_EQ(Git("diff.tool"), "meld");
}

TEST_F(Integrate, MenusThenNoMenusInstallAndRemoveTheUsersMenuFiles)
{
    // The program named has no menu files beside it: the tool's own (the build tree's) are used.
    ScopedEnv data("XDG_DATA_HOME", m_dir / "data");
    // With XDG_DATA_HOME set, both menu files are expected under the data folder.
    const std::string kio = m_dir / "data/kio/servicemenus/quorvane-compare-two.desktop";
    const std::string nautilus = m_dir / "data/nautilus-python/extensions/quorvane-compare.py";
    auto run = Cli({"--menus", "--program", m_program});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strOut, "file-manager menus installed in " + (m_dir / "data") + "\n");
    EXPECT_NE(testsupport::ReadFile(kio).find("Exec=quorvane-shell-menu"), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(nautilus).find("libquorvaneshell.so"), std::string::npos);
    // rfind with position 0 tests that the status output starts with this line.
    EXPECT_EQ(Cli({"--program", m_program}).m_strOut.rfind("file-manager menus: installed\n", 0), 0u);

    run = Cli({"--no-menus"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    struct stat st {};
    // lstat is used so that a leftover link would still count as present.
    EXPECT_NE(::lstat(kio.c_str(), &st), 0);
    EXPECT_NE(::lstat(nautilus.c_str(), &st), 0);

    // A file of the user's own under that name stops the installation and is kept.
    testsupport::WriteFile(kio, "[Desktop Entry]\nExec=mine %F\n");
    // A file of the user's own at the kio name makes --menus fail with exit 2 before the nautilus
    // file is written, so nothing is left half installed.
    run = Cli({"--menus"});
    EXPECT_EQ(run.m_nExitCode, 2);
    EXPECT_NE(run.m_strErr.find("not Quorvane's"), std::string::npos) << run.m_strErr;
    EXPECT_NE(::lstat(nautilus.c_str(), &st), 0);
    ASSERT_EQ(Cli({"--no-menus"}).m_nExitCode, 0);
    EXPECT_EQ(testsupport::ReadFile(kio), "[Desktop Entry]\nExec=mine %F\n");
}

TEST_F(Integrate, RefusesWhatItCannotDo)
{
    const auto unknown = Cli({"--svn"});
    EXPECT_EQ(unknown.m_nExitCode, 2);
    EXPECT_NE(unknown.m_strErr.find("unknown argument"), std::string::npos);

    // A global configuration git cannot read is left as it is, and so are the user's settings.
    testsupport::WriteFile(m_dir / "home/.gitconfig", "[diff\n\ttool = meld\n");
    // A configuration git cannot parse must make the command fail with exit 2 and leave the file
    // unchanged byte for byte.
    const auto broken = Cli({"--git", "--program", m_program});
    EXPECT_EQ(broken.m_nExitCode, 2);
    EXPECT_EQ(testsupport::ReadFile(m_dir / "home/.gitconfig"), "[diff\n\ttool = meld\n");
}

TEST_F(Integrate, DifftoolStartsTheProgramOnTheTwoVersions)
{
    const std::string repo = m_dir / "repo";
    ::mkdir(repo.c_str(), 0700);
    // If any shell expanded this name, $(touch pwned) would create repo/pwned, and the end of the
    // test checks that no such file exists.
    const std::string name = "a b'$(touch pwned)`id`.txt";
    const auto git = [&](std::vector<std::string> args)
    {
        args.insert(args.begin(), {"git", "-C", repo});
        const auto run = RunProgram(args);
        // After the prefix, args[3] is the git subcommand, which names the failing step.
        EXPECT_EQ(run.m_nExitCode, 0) << args[3] << ": " << run.m_strErr;
        return run;
    };
    git({"init", "-q"});
    // A repository-local identity lets the commit succeed in a home that has none.
    git({"config", "user.email", "t@example.org"});
    git({"config", "user.name", "T"});
    testsupport::WriteFile(repo + "/" + name, "old line\n");
    git({"add", "--", name});
    git({"commit", "-q", "-m", "first"});
    testsupport::WriteFile(repo + "/" + name, "new line\n");

    ASSERT_EQ(Cli({"--git", "--program", m_program}).m_nExitCode, 0);
    // -y skips git's prompt before starting the tool.
    git({"difftool", "-y"});

    const std::string argv = testsupport::ReadFile(m_dir / "it's a tool/argv");
    ASSERT_FALSE(argv.empty()) << "git difftool did not start the program";
    EXPECT_EQ(argv.substr(0, 3), std::string("-c\0", 3));
    // The right side is the work-tree file, whose name reached the program whole.
    EXPECT_NE(argv.find(name + std::string(1, '\0')), std::string::npos);
    // left holds the committed version and right the work-tree file.
    EXPECT_EQ(testsupport::ReadFile(m_dir / "it's a tool/left"), "old line\n");
    EXPECT_EQ(testsupport::ReadFile(m_dir / "it's a tool/right"), "new line\n");
    struct stat st
    {
    };
    EXPECT_NE(::stat((repo + "/pwned").c_str(), &st), 0);
}

} // namespace
