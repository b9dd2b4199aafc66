#pragma once

#include <string>
#include <vector>

namespace shellext
{

// Starts a program with an argument vector (never through a shell) in a session of its own and
// does not wait for it. A middle child that ends at once is reaped here, so the file manager that
// loaded the library is left no zombie. False when the program could not be started.
bool StartDetached(const std::vector<std::string>& argv);

// Runs a program to its end and returns its standard output; false when it could not be started or
// did not end with status 0.
bool RunAndRead(const std::vector<std::string>& argv, std::string& out);

// The folder this library was loaded from ("" when unknown).
std::string LibraryFolder();

// Whether a program name is found in PATH (or, with a "/", is executable).
bool ProgramAvailable(const std::string& name);

} // namespace shellext
