#pragma once

#include <string>
#include <vector>

class CFolderCompareDoc;

// The side paths of a project comparison's window: its panes take project files where a folder
// window takes folders.

bool IsProjectComparison(const CFolderCompareDoc& document);

// Why `path` cannot be a side of a project comparison ("" when it is an existing project file).
std::string WhyNotAProject(const std::string& path);

// What a path bar says when the typed path is not a project file it can compare.
std::string NotAProjectText(const std::string& path, const std::string& reason);

// The first of the dropped paths that is a recognised project file, "" when none is.
std::string FirstProjectPath(const std::vector<std::string>& paths);

// Asks for a project or group file of the enabled project types, starting at `start` (a file or
// a folder); "" when the user cancels.
std::string ChooseProjectFile(const std::string& start);

// The recent project files of a side that still exist.
std::vector<std::string> RecentProjectFiles(int side);
