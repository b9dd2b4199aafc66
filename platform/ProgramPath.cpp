/*
 * Finds folders of the program: the folder of the running executable, and per-user folders chosen
 * from an override variable, else an XDG base variable, else the home folder.
 */
#include "platform/ProgramPath.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

std::string RunningProgramFolder()
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no terminating NUL and cuts silently, so a result that fills the whole buffer
    // may be cut and gives "".
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return {};
    buffer.resize(static_cast<std::size_t>(n));
    const std::size_t slash = buffer.rfind('/');
    if (slash == std::string::npos)
        return {};
    // "/usr/bin/tool" gives "/usr/bin"; a program at the root, "/tool", gives "/" rather than "".
    return slash == 0 ? std::string("/") : buffer.substr(0, slash);
}

} // namespace platform

namespace platform {

std::string ProgramUserFolder(const char* overrideVariable, const char* xdgVariable, const char* homeFallback)
{
    // An override set to an empty text counts as unset.
    if (const char* dir = std::getenv(overrideVariable); dir != nullptr && dir[0] != '\0')
        return dir;
    // Relative values of the XDG base folders do not count, as the desktop standard has it.
    if (const char* base = std::getenv(xdgVariable); base != nullptr && base[0] == '/')
        return std::string(base) + "/Melkwen/Quorvane";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME puts the folder under "/tmp", as "/tmp/<homeFallback>/" plus the
    // program's two folder names.
    return std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/" + homeFallback + "/Melkwen/Quorvane";
}

std::string UserDataFolder()
{
    return ProgramUserFolder("QUORVANE_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

} // namespace platform
