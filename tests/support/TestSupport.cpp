/*
 * Provides file, environment and process helpers for tests on a POSIX system, reporting problems
 * through gtest failures rather than exceptions. TempDir makes a unique folder with mkdtemp and
 * removes it recursively after restoring directory permissions, and ScopedEnv saves and restores
 * one variable. RunAsUser and RunProgram start a child with fork or posix_spawn, wait for it and
 * turn its exit status into an int. RunProgram also collects the child's stdout and stderr through
 * files in a private TempDir.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so the buffer becomes the created path; on
    // failure the test is marked failed but construction continues.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed";
    m_strPath = pattern;
}

TempDir::~TempDir()
{
    // Permission bits set by a test must not stop the clean-up.
    std::error_code ec;
    // All errors go to ec, so the destructor never throws. Directories get owner rwx added,
    // because remove_all cannot list or delete inside a folder without these bits. Symlinks are
    // skipped so that targets outside the folder keep their permissions.
    for (auto it = std::filesystem::recursive_directory_iterator(m_strPath, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The iterator does not visit the root itself, so the root is handled separately.
    std::filesystem::permissions(m_strPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_strPath, ec);
}

std::string TempDir::operator/(std::string_view name) const
{
    // This is plain concatenation: a name with slashes gives a nested path, and nothing is
    // created.
    return m_strPath + "/" + std::string(name);
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both the open and the write, so either failure is reported.
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, and no failure is reported.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PathExists(const std::string& path)
{
    struct stat st{};
    // lstat is used, so a dangling symlink still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

std::time_t ModificationTime(const std::string& path)
{
    struct stat st{};
    // When lstat fails, st stays zeroed, so 0 is returned after the expectation fails.
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mtime;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_strName(name)
{
    const char* old = std::getenv(name);
    // An unset variable is kept apart from one set to empty, so the destructor unsets it rather
    // than setting it to "".
    m_bHadOld = old != nullptr;
    if (old)
        m_strOld = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_bHadOld)
        setenv(m_strName.c_str(), m_strOld.c_str(), 1);
    else
        unsetenv(m_strName.c_str());
}

bool RunningAsRoot()
{
    return geteuid() == 0;
}

int RunAsUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
    {
        constexpr uid_t kNobody = 65534;
        // The child drops supplementary groups, then its group, then its user; setuid comes last
        // because afterwards the process could no longer change its group. Exit code 99 marks a
        // failed drop, so a body's own code 99 cannot be told apart from it.
        if (RunningAsRoot() && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        // _exit skips the atexit handlers and stdio flushing inherited from the test process.
        _exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait or a child killed by a signal all give -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace testsupport

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    ProgramRun run;
    // Output goes to files in a private TempDir instead of pipes, so the child cannot block on a
    // full pipe while the parent waits; stdin reads /dev/null.
    TempDir dir;
    const std::string out = dir / "stdout";
    const std::string err = dir / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        envStrings.emplace_back(*e);
    // Extra NAME=value entries are appended after the inherited environment, not merged into it.
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> env;
    for (const std::string& e : envStrings)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp searches PATH for argv[0]. args and env point into strings that stay alive
    // until the call returns.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
    {
        ADD_FAILURE() << "cannot start " << argv[0];
        // A start failure returns the defaults: exit code -1 and empty output.
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    run.m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.m_strOut = ReadFile(out);
    run.m_strErr = ReadFile(err);
    return run;
}

} // namespace testsupport
