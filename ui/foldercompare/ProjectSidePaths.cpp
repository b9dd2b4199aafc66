/*
 * Helpers that let a folder comparison window take project files as its sides. They cover a type
 * test on the document, a validity check with its refusal message, a pick from dropped paths, a
 * file chooser and the recent list.
 */
#include "ui/foldercompare/ProjectSidePaths.h"

#include "app/VandrelApp.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/PathKind.h"
#include "projectcompare/ProjectComparer.h"
#include "projectcompare/ProjectFactory.h"

bool IsProjectComparison(const CFolderCompareDoc& document)
{
    return document.GetType() == COMPARE_TYPE_PROJECT;
}

std::string WhyNotAProject(const std::string& path)
{
    // The checks run from broad to narrow, so a missing path reports the status's reason before
    // the file test and the project-kind test are tried.
    const platform::PathStatus at = platform::StatPath(path);
    if (!at.Exists())
        return at.Reason();
    if (!at.IsFile())
        return "not a file";
    if (IsProjectFile(path) == 0)
        return "not a project or group file of a supported kind";
    return {};
}

std::string NotAProjectText(const std::string& path, const std::string& reason)
{
    return "Cannot compare " + path + ": " + reason + ".\nThe project shown stays as it was.";
}

std::string FirstProjectPath(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        if (WhyNotAProject(path).empty())
            return path;
    return {};
}

std::string ChooseProjectFile(const std::string& start)
{
    FILE_DIALOG_REQUEST request;
    request.m_strTitle = "Select Project";
    request.m_strFilter = GetProjectFactory().GetFileDialogFilter();
    request.m_strInitialPath = start;
    request.m_bOverwritePrompt = false;
    std::vector<std::string> paths;
    // A failed or cancelled dialog, or one that returns no path, gives ""; when several files are
    // chosen, only the first is used.
    if (!CFrameworkApp::App().UI().GetOpenFileNames(request, paths) || paths.empty())
        return {};
    return paths.front();
}

std::vector<std::string> RecentProjectFiles(int side)
{
    std::vector<std::string> files;
    // Recent entries that are no longer files are left out of the result, and the stored history
    // itself is not changed.
    for (const std::string& recent : CVandrelApp::Get().GetProjectComparer().RecentFiles(side).Items())
        if (platform::StatPath(recent).IsFile())
            files.push_back(recent);
    return files;
}
