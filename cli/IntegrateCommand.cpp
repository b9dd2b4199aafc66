/*
 * Reports, installs or removes two integrations for the current user: the file managers' menus and
 * git's difftool and mergetool. Each is chosen by flags as -1 (report), 1 (install) or 0 (remove),
 * and the last flag given for one wins. Settings are read from the default registry directory, and
 * ReportSettingsProblems is called after they are read and again after each change. Menus are
 * handled before git, and a failure there ends the run before git is touched. The exit status is 0
 * on success and 2 on any problem.
 */
#include "cli/Commands.h"

#include "app/InstallDir.h"
#include "app/IntegrationSettings.h"
#include "platform/ProgramPath.h"
#include "platform/Registry.h"

#include <cstdio>
#include <unistd.h>

namespace
{

constexpr const char* kIntegrateUsage = "integrate [--git | --no-git] [--menus | --no-menus] [--program PATH]";

bool IsExecutable(const std::string& path)
{
    // An empty path counts as not executable.
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// The program git is to start: the one named, else the installed one the program itself stored,
// else the one beside this tool (installed side by side, or in the build tree's ui/ folder).
std::string FindProgram(platform::Profile& profile, const std::string& named)
{
    if (!named.empty())
    {
        // An absolute name is used as given. A relative one is joined to the current directory:
        // "bin/q" run from /home/x gives /home/x/bin/q. If getcwd fails, the name is returned
        // unchanged.
        if (named[0] == '/')
            return named;
        char cwd[4096];
        return ::getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + named : named;
    }
    const std::string program(CIntegrationSettings::kProgramName);
    const std::string installDir = profile.GetProfileString("", kInstallDirValue);
    if (IsExecutable(installDir + "/" + program))
        return installDir + "/" + program;
    const std::string folder = platform::RunningProgramFolder();
    // Candidates are tried in this order, and the first executable one wins.
    for (const std::string& candidate :
         {folder + "/" + program, folder + "/ui/" + program, folder + "/../lib/quorvane/" + program})
        if (IsExecutable(candidate))
            return candidate;
    // Empty means nothing was found; this is an error only when git is being integrated.
    return {};
}

const char* StateName(int state)
{
    // 2 means installed, 1 partly installed; any other value means not installed.
    return state == 2 ? "installed" : state == 1 ? "partly installed" : "not installed";
}

// The file managers' menu for this user; 0 done, 2 trouble.
int ChangeMenus(CIntegrationSettings& integration, bool on)
{
    // Without the program the tool's own share/ is the next best source.
    if (integration.Menus().ShareFolder().empty())
        integration.Menus() = CFileManagerMenus(CFileManagerMenus::FindShareFolder(platform::RunningProgramFolder()),
                                                integration.Menus().UserFolder());
    std::string error;
    // On failure, the library's message is said under the name "menus".
    if (!integration.SetFileManagerMenus(on, error))
    {
        ReportProblem("menus", error);
        return 2;
    }
    std::printf(on ? "file-manager menus installed in %s\n" : "file-manager menus removed from %s\n",
                integration.Menus().UserFolder().c_str());
    return 0;
}

} // namespace

int RunIntegrateCommand(const std::vector<std::string>& args)
{
    int git = -1; // -1 report, 1 integrate, 0 remove
    int menus = -1;
    std::string program;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        // "--program" as the last argument has no value, so it falls through to the
        // unknown-argument branch.
        if (args[i] == "--git")
            git = 1;
        else if (args[i] == "--no-git")
            git = 0;
        else if (args[i] == "--menus")
            menus = 1;
        else if (args[i] == "--no-menus")
            menus = 0;
        else if (args[i] == "--program" && i + 1 < args.size())
            program = args[++i];
        else
        {
            ReportProblem(args[i],
                          std::string("unknown argument (usage: quorvane-cli ") + kIntegrateUsage + ")");
            return 2;
        }
    }
    platform::Registry registry(platform::Registry::DefaultDirectory());
    platform::Profile profile(registry);
    ReportSettingsProblems(registry);
    const std::string programPath = FindProgram(profile, program);
    CIntegrationSettings integration(profile, programPath);
    if (menus != -1)
    {
        const int result = ChangeMenus(integration, menus == 1);
        ReportSettingsProblems(registry);
        // Git is handled only when a git flag was given as well; otherwise the menu result is the
        // exit status.
        if (result != 0 || git == -1)
            return result;
    }
    else if (git == -1)
        std::printf("file-manager menus: %s\n", StateName(integration.QueryFileManagerMenus()));
    // Git's presence is checked even for a plain report, so a report without git ends with 2 after
    // the menu state was printed.
    if (!integration.IsGitPresent())
    {
        ReportProblem("git", "not found");
        return 2;
    }
    if (git == -1)
    {
        std::printf("git: %s\n", integration.IsGitIntegrated() ? "integrated" : "not integrated");
        return 0;
    }
    // Only installing needs the program path; removing works without it.
    if (git == 1 && programPath.empty())
    {
        ReportProblem(std::string(CIntegrationSettings::kProgramName),
                      "program not found; name it with --program PATH");
        return 2;
    }
    std::string error;
    if (!integration.SetGitIntegration(git == 1, error))
    {
        ReportProblem("git", error);
        return 2;
    }
    // Settings may have changed, so problems are reported once more.
    ReportSettingsProblems(registry);
    if (git == 1)
        std::printf("git difftool and mergetool now start %s\n", programPath.c_str());
    else
        std::printf("git's earlier diff and merge tools are back\n");
    return 0;
}
