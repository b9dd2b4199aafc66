#pragma once

#include <string>

namespace platform {

// Folder of the running program (from /proc/self/exe), without a trailing "/"; "" when unknown.
std::string RunningProgramFolder();

} // namespace platform

namespace platform {

// A per-user folder of the program: `overrideVariable` when set, else "Melkwen/Quorvane" below the
// base folder `xdgVariable` names, else below "$HOME/<homeFallback>".
std::string ProgramUserFolder(const char* overrideVariable, const char* xdgVariable, const char* homeFallback);

// The folder of the user's own files of the program (the recent comparisons):
// QUORVANE_DATA_DIR, else $XDG_DATA_HOME/Melkwen/Quorvane, else ~/.local/share/Melkwen/Quorvane.
// Not created here.
std::string UserDataFolder();

} // namespace platform
