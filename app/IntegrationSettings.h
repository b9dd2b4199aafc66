#pragma once

#include "app/FileManagerMenus.h"
#include "platform/Profile.h"

#include <string>
#include <string_view>

// What the "Integration" options page connects the program to: the file managers' comparison menu
// (its handler entries in the classes hive), the Tortoise version-control front ends (their keys in
// the user's hive, inert here) and git, whose difftool and mergetool become this program. Every
// change keeps the user's earlier settings so that turning it off gives them back.
class CIntegrationSettings
{
public:
    static constexpr std::string_view kProgramName = "quorvane";
    static constexpr std::string_view kGitToolName = "quorvane";
    static constexpr std::string_view kGitSection = "Integration\\Git";
    static constexpr std::string_view kTortoiseSvnSection = "Integration\\TortoiseSVN";
    static constexpr std::string_view kTortoiseCvsSection = "Integration\\TortoiseCVS";
    static constexpr std::string_view kShellExtensionClassId = "{6C1F4B52-7D0E-4A8B-9E35-2F4C81D09A61}";

    // `programPath` is the program the tools start (the full path of "quorvane").
    CIntegrationSettings(platform::Profile& profile, std::string programPath);

    // 2 when all three handler entries are registered, 0 when none is, 1 otherwise.
    int QueryShellIntegration();
    // On: the four handler entries; off: the three that the page owns (the folder-background
    // entry stays). True when every step succeeded; a failed step does not stop the others.
    bool SetShellIntegration(bool on);

    // The menu files installed for this user (what the file managers really show): 2 all, 0 none,
    // 1 some.
    int QueryFileManagerMenus() const { return m_menus.Query(); }
    // Installs or removes the user's menu files and then, as before, the handler entries. False with
    // `error` set when the files could not be changed (then neither they nor the entries change).
    bool SetFileManagerMenus(bool on, std::string& error);
    // Found from the program's folder and the user's data folder; replaceable for another layout.
    CFileManagerMenus& Menus() { return m_menus; }

    bool IsTortoiseSvnPresent();
    bool IsTortoiseSvnIntegrated();
    bool SetTortoiseSvnIntegration(bool on);
    bool IsTortoiseCvsPresent();
    bool IsTortoiseCvsIntegrated();
    bool SetTortoiseCvsIntegration(bool on);

    // Whether the git program can be run.
    bool IsGitPresent();
    // Whether the user's global git configuration names this program as its diff tool.
    bool IsGitIntegrated();
    // On: sets "diff.tool", "merge.tool" and this tool's commands in the global configuration, the
    // values found before kept in the section "Integration\Git" (only the first time, so a second
    // run keeps the user's own). Off: puts the kept values back, removing those that were not set.
    // False with `error` set when git failed; what could be done is done.
    bool SetGitIntegration(bool on, std::string& error);

    // The commands git runs through its shell; the program's path is quoted for it.
    std::string GitDiffCommand() const;
    std::string GitMergeCommand() const;
    // Single-quoted for a POSIX shell.
    static std::string ShellQuote(std::string_view text);

    const std::string& ProgramPath() const { return m_strProgramPath; }

private:
    bool RunGit(std::initializer_list<std::string> args, std::string* out, int* exitCode);
    // The value of a global git setting; false when it is not set (or git failed: `failed`).
    bool GetGitValue(const std::string& key, std::string& value, bool& failed);
    bool SetGitValue(const std::string& key, const std::string& value);
    bool UnsetGitValue(const std::string& key);

    platform::Profile& m_profile;
    std::string m_strProgramPath;
    CFileManagerMenus m_menus;
};
