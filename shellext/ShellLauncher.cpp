/*
 * Starts programs from an argument vector with posix_spawnp and the caller's environment. A
 * program can be started detached, in a new session through a short-lived middle child, or run to
 * its end with its standard output read through a pipe. Pointers builds the null-terminated vector
 * both spawners pass, and WaitFor reaps a child and turns its end into an exit code. LibraryFolder
 * finds the folder of the loaded object that holds this code, and ProgramAvailable searches PATH
 * for an executable.
 */
#include "shellext/ShellLauncher.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

extern char** environ;

namespace shellext
{

namespace
{

// The pointers point into the strings of argv, so argv must outlive the result; the trailing null
// ends the vector as exec-style calls require.
std::vector<char*> Pointers(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    // A wait broken by a signal is retried; any other failure gives -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child that did not exit normally, for example one killed by a signal, also gives -1, so
    // only a clean exit can compare equal to 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool StartDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::vector<char*> pointers = Pointers(argv);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // POSIX_SPAWN_SETSID puts the spawned program in a session of its own, apart from the caller's
    // process group and terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    // The middle child spawns the program and exits at once, so the program is no child of this
    // process and reaping the middle child here leaves nothing to reap later.
    const pid_t middle = ::fork();
    if (middle == 0)
    {
        pid_t pid = 0;
        // Exit status 0 reports a successful spawn and 127 a failed one; that is all the parent
        // learns about the program.
        const int error = ::posix_spawnp(&pid, pointers[0], nullptr, &attributes, pointers.data(), environ);
        ::_exit(error == 0 ? 0 : 127);
    }
    posix_spawnattr_destroy(&attributes);
    // False when fork failed, or when the middle child reported a failed spawn or did not exit
    // normally.
    return middle > 0 && WaitFor(middle) == 0;
}

bool RunAndRead(const std::vector<std::string>& argv, std::string& out)
{
    out.clear();
    if (argv.empty())
        return false;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes standard output and both original pipe descriptors are
    // closed, so only stdout holds the pipe there.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> pointers = Pointers(argv);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's write end is closed just above, also when spawning failed; without that, read
    // would never see end of file.
    if (error != 0)
    {
        ::close(pipeEnds[0]);
        return false;
    }
    char buffer[4096];
    for (;;)
    {
        // Output is appended in chunks of up to 4096 bytes; a read interrupted by a signal is
        // retried, while end of file or any other error ends the loop.
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            out.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    // out keeps whatever was read even when the status is not 0 and false is returned.
    return WaitFor(pid) == 0;
}

std::string LibraryFolder()
{
    Dl_info info{};
    // dladdr on this very function names the loaded object that contains this code.
    if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) == nullptr)
        return {};
    std::string folder = resolved;
    const std::size_t slash = folder.rfind('/');
    // The last slash splits off the file name, so /usr/lib/x/lib.so gives /usr/lib/x.
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool ProgramAvailable(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    // With PATH unset, /usr/bin:/bin is searched.
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size())
    {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty PATH element, as in a::b or with a leading or trailing colon, stands for the
        // current folder; because the loop runs while start <= size, a trailing colon still yields
        // one last empty element.
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (::access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace shellext
