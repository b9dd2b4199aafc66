/*
 * Turns the options page's integration switches into changes of three kinds. These are handler
 * keys in the classes hive, the Tortoise front ends' values in the user's hive, and git's global
 * configuration, changed by running "git config --global" as a subprocess. Each setting first
 * reads what is there and keeps it in a profile section. Turning it off writes the kept values
 * back and deletes the section, and whether that section exists is what tells that a backup was
 * taken. The file managers' menu goes through the CFileManagerMenus member, which the constructor
 * points at the share folder beside the program and at the user's data folder.
 */
#include "app/IntegrationSettings.h"

#include "platform/Process.h"

#include <array>
#include <utility>
#include <vector>

namespace
{

using platform::RegistryRoot;

// Handler keys under the classes hive. All but the folder-background key are counted by the query
// and removed when turned off.
constexpr std::string_view kAllFilesHandler = "*\\ShellEx\\ContextMenuHandlers\\Quorvane";
constexpr std::string_view kFolderHandler = "Folder\\ShellEx\\ContextMenuHandlers\\Quorvane";
constexpr std::string_view kFolderDropHandler = "Folder\\ShellEx\\DragDropHandlers\\Quorvane";
constexpr std::string_view kBackgroundHandler =
    "Directory\\Background\\ShellEx\\ContextMenuHandlers\\Quorvane";

constexpr std::string_view kTortoiseSvnKey = "Software\\TortoiseSVN";
constexpr std::string_view kTortoiseCvsKey = "Software\\TortoiseCVS";
// Parallel to kTortoiseCvsBackups: the value at index i is kept under the backup name at the same
// index.
constexpr std::array<std::string_view, 4> kTortoiseCvsValues = {
    "External Diff Application", "External Diff2 Params", "External Merge Application",
    "External Merge2 Params"};
constexpr std::array<std::string_view, 4> kTortoiseCvsBackups = {"Backup.Diff", "Backup.DiffParams",
                                                                 "Backup.Merge", "Backup.MergeParams"};

// The git settings the integration owns, in the order they are written.
const std::array<std::string, 5>& GitKeys()
{
    // The order matches the values array in SetGitIntegration, index by index. The last three
    // names contain the tool name, which is how turning off without a backup recognises them.
    static const std::array<std::string, 5> keys = {"diff.tool", "merge.tool", "difftool.quorvane.cmd",
                                                    "mergetool.quorvane.cmd",
                                                    "mergetool.quorvane.trustExitCode"};
    return keys;
}

// "diff.tool" is kept as "Backup.diff.tool". The flag from BackupSetName beside it tells a key
// that was unset from one set to an empty string.
std::string BackupName(const std::string& key)
{
    return "Backup." + key;
}

std::string BackupSetName(const std::string& key)
{
    return "Backup." + key + ".Set";
}

std::string ProgramFolder(const std::string& programPath)
{
    // A path without a slash gives an empty folder. FindShareFolder then returns empty, and
    // Install refuses.
    const std::size_t slash = programPath.rfind('/');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}

} // namespace

// m_menus is built from m_strProgramPath. This works because the header declares m_strProgramPath
// before m_menus; swapping the two would read a string not yet constructed.
CIntegrationSettings::CIntegrationSettings(platform::Profile& profile, std::string programPath)
    : m_profile(profile), m_strProgramPath(std::move(programPath)),
      m_menus(CFileManagerMenus::FindShareFolder(ProgramFolder(m_strProgramPath)), CFileManagerMenus::UserDataHome())
{
}

// ---- the file managers' menu ----

int CIntegrationSettings::QueryShellIntegration()
{
    platform::Registry& registry = m_profile.GetRegistry();
    int found = 0;
    // The folder-background key is not counted, since turning off leaves it in place. For example,
    // two of three present gives 1.
    for (const std::string_view key : {kAllFilesHandler, kFolderHandler, kFolderDropHandler})
        found += registry.KeyExists(RegistryRoot::ClassesRoot, key) ? 1 : 0;
    return found == 3 ? 2 : found == 0 ? 0 : 1;
}

bool CIntegrationSettings::SetShellIntegration(bool on)
{
    platform::Registry& registry = m_profile.GetRegistry();
    bool ok = true;
    if (on)
    {
        // Each key's default value (the empty name) is set to the extension's class id. &= keeps
        // going after a failed key, and Flush runs in either case.
        for (const std::string_view key :
             {kAllFilesHandler, kFolderHandler, kFolderDropHandler, kBackgroundHandler})
            ok &= registry.SetString(RegistryRoot::ClassesRoot, key, "", kShellExtensionClassId);
    }
    else
    {
        for (const std::string_view key : {kAllFilesHandler, kFolderHandler, kFolderDropHandler})
            ok &= registry.KeyExists(RegistryRoot::ClassesRoot, key) &&
                  registry.DeleteKey(RegistryRoot::ClassesRoot, key);
    }
    return registry.Flush() && ok;
}

bool CIntegrationSettings::SetFileManagerMenus(bool on, std::string& error)
{
    // The handler entries follow the files, so that they never claim a menu the user does not have.
    if (!(on ? m_menus.Install(error) : m_menus.Remove(error)))
        return false;
    SetShellIntegration(on);
    return true;
}

// ---- Tortoise front ends ----

bool CIntegrationSettings::IsTortoiseSvnPresent()
{
    // Present means a non-empty Diff command; IsTortoiseSvnIntegrated below instead asks whether
    // that command contains the program name.
    const auto diff = m_profile.GetRegistry().GetString(RegistryRoot::CurrentUser, kTortoiseSvnKey, "Diff");
    return diff.has_value() && !diff->empty();
}

bool CIntegrationSettings::IsTortoiseSvnIntegrated()
{
    const auto diff = m_profile.GetRegistry().GetString(RegistryRoot::CurrentUser, kTortoiseSvnKey, "Diff");
    return diff.has_value() && diff->find(kProgramName) != std::string::npos;
}

bool CIntegrationSettings::SetTortoiseSvnIntegration(bool on)
{
    platform::Registry& registry = m_profile.GetRegistry();
    if (on)
    {
        // An absent Diff value is kept as an empty backup.
        const std::string previous =
            registry.GetString(RegistryRoot::CurrentUser, kTortoiseSvnKey, "Diff").value_or("");
        // The program's path is quoted: an installation folder may hold blanks.
        if (!registry.SetString(RegistryRoot::CurrentUser, kTortoiseSvnKey, "Diff",
                                "\"" + m_strProgramPath + "\" %base %mine"))
            return false;
        // A second installation keeps the user's own command as the backup.
        if (previous.find(kProgramName) == std::string::npos)
            m_profile.WriteProfileString(kTortoiseSvnSection, "Backup.Diff", previous);
        return registry.Flush();
    }
    // The backup is looked up under the registry key of the profile section. Deleting that key
    // afterwards means a second call finds no backup and returns false.
    const auto backup = registry.GetString(RegistryRoot::CurrentUser,
                                           m_profile.SectionKey(kTortoiseSvnSection), "Backup.Diff");
    // Without a backup there is nothing to give back: the user's setting is left as it is.
    if (!backup.has_value())
        return false;
    if (!registry.SetString(RegistryRoot::CurrentUser, kTortoiseSvnKey, "Diff", *backup))
        return false;
    registry.DeleteKey(RegistryRoot::CurrentUser, m_profile.SectionKey(kTortoiseSvnSection));
    return registry.Flush();
}

bool CIntegrationSettings::IsTortoiseCvsPresent()
{
    const auto value =
        m_profile.GetRegistry().GetString(RegistryRoot::CurrentUser, kTortoiseCvsKey, kTortoiseCvsValues[0]);
    return value.has_value() && !value->empty();
}

bool CIntegrationSettings::IsTortoiseCvsIntegrated()
{
    const auto value =
        m_profile.GetRegistry().GetString(RegistryRoot::CurrentUser, kTortoiseCvsKey, kTortoiseCvsValues[0]);
    return value.has_value() && value->find(kProgramName) != std::string::npos;
}

bool CIntegrationSettings::SetTortoiseCvsIntegration(bool on)
{
    platform::Registry& registry = m_profile.GetRegistry();
    if (on)
    {
        // All four values are read first, so an installation that lacks one returns before any
        // value is written.
        std::array<std::string, 4> previous;
        for (std::size_t i = 0; i < previous.size(); ++i)
        {
            const auto value =
                registry.GetString(RegistryRoot::CurrentUser, kTortoiseCvsKey, kTortoiseCvsValues[i]);
            if (!value.has_value())
                return false; // an installation that lacks one of them is left unchanged
            previous[i] = *value;
        }
        // Index by index these match kTortoiseCvsValues: the program for diff and for merge, each
        // followed by its argument pattern.
        const std::array<std::string, 4> values = {m_strProgramPath, "%1 %2", m_strProgramPath,
                                                   "\"%mine\" \"%yours\""};
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!registry.SetString(RegistryRoot::CurrentUser, kTortoiseCvsKey, kTortoiseCvsValues[i],
                                    values[i]))
                return false;
        // Only the first value is tested for the program name. When it already names the program,
        // the backups from an earlier run stay.
        if (previous[0].find(kProgramName) == std::string::npos)
            for (std::size_t i = 0; i < previous.size(); ++i)
                m_profile.WriteProfileString(kTortoiseCvsSection, kTortoiseCvsBackups[i], previous[i]);
        return registry.Flush();
    }
    const std::string section = m_profile.SectionKey(kTortoiseCvsSection);
    // No section means no backup, and off changes nothing. A single missing backup value is
    // written back as an empty string.
    if (!registry.KeyExists(RegistryRoot::CurrentUser, section))
        return false;
    for (std::size_t i = 0; i < kTortoiseCvsValues.size(); ++i)
    {
        const std::string backup =
            registry.GetString(RegistryRoot::CurrentUser, section, kTortoiseCvsBackups[i]).value_or("");
        if (!registry.SetString(RegistryRoot::CurrentUser, kTortoiseCvsKey, kTortoiseCvsValues[i], backup))
            return false;
    }
    registry.DeleteKey(RegistryRoot::CurrentUser, section);
    return registry.Flush();
}

// ---- git ----

std::string CIntegrationSettings::ShellQuote(std::string_view text)
{
    // Single quotes keep everything literal except the quote itself. Each quote closes the
    // quoting, adds an escaped quote and reopens it, so a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (const char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    return quoted + "'";
}

std::string CIntegrationSettings::GitDiffCommand() const
{
    // Only the path is single-quoted. $LOCAL and $REMOTE stay inside double quotes so the shell
    // git uses expands them; for example, /opt/x y/q gives '/opt/x y/q' -c "$LOCAL" "$REMOTE".
    return ShellQuote(m_strProgramPath) + " -c \"$LOCAL\" \"$REMOTE\"";
}

std::string CIntegrationSettings::GitMergeCommand() const
{
    // Until a three-way merge exists the two sides are compared and the left one is saved into the
    // merged file; the common base is not shown.
    return ShellQuote(m_strProgramPath) + " -c \"$LOCAL\" \"$REMOTE\" \"-saveto:$MERGED\"";
}

bool CIntegrationSettings::RunGit(std::initializer_list<std::string> args, std::string* out, int* exitCode)
{
    // Every call works on the global configuration only. The return tells whether the process ran,
    // not how it ended; the exit code goes to `exitCode`, which stays -1 when none was reported.
    std::vector<std::string> argv{"git", "config", "--global"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string captured;
    int code = -1;
    const bool ran = platform::RunAndCapture(argv, captured, code);
    if (out != nullptr)
        *out = std::move(captured);
    if (exitCode != nullptr)
        *exitCode = code;
    return ran;
}

bool CIntegrationSettings::IsGitPresent()
{
    std::string out;
    int code = -1;
    return platform::RunAndCapture({"git", "--version"}, out, code) && code == 0;
}

bool CIntegrationSettings::GetGitValue(const std::string& key, std::string& value, bool& failed)
{
    std::string out;
    int code = -1;
    // git config --get exits with 1 when the key is not set, so that is an ordinary "not set". Any
    // other non-zero code, or a run that failed, is marked as a failure.
    failed = !RunGit({"--null", "--get", key}, &out, &code) || (code != 0 && code != 1);
    if (failed || code != 0)
        return false;
    // "--null" ends the value with a NUL, so a value ending in a newline stays whole.
    if (!out.empty() && out.back() == '\0')
        out.pop_back();
    value = std::move(out);
    return true;
}

bool CIntegrationSettings::SetGitValue(const std::string& key, const std::string& value)
{
    int code = -1;
    // --replace-all leaves a single value even where the key held several lines.
    return RunGit({"--replace-all", key, value}, nullptr, &code) && code == 0;
}

bool CIntegrationSettings::UnsetGitValue(const std::string& key)
{
    int code = -1;
    // 5: the setting was not there, which is what was asked.
    return RunGit({"--unset-all", key}, nullptr, &code) && (code == 0 || code == 5);
}

bool CIntegrationSettings::IsGitIntegrated()
{
    std::string tool;
    bool failed = false;
    // Only diff.tool is checked. A git that cannot run counts as not integrated.
    return GetGitValue("diff.tool", tool, failed) && tool == kGitToolName;
}

bool CIntegrationSettings::SetGitIntegration(bool on, std::string& error)
{
    platform::Registry& registry = m_profile.GetRegistry();
    const std::string section = m_profile.SectionKey(kGitSection);
    // The section's existence marks a backup taken by an earlier turning on.
    const bool haveBackup = registry.KeyExists(RegistryRoot::CurrentUser, section);
    const auto& keys = GitKeys();
    if (on)
    {
        if (!haveBackup)
        {
            // The user's values are kept before anything changes, and on disk, so that a failure
            // half-way still leaves a way back.
            registry.CreateKey(RegistryRoot::CurrentUser, section);
            for (const std::string& key : keys)
            {
                std::string value;
                bool failed = false;
                const bool set = GetGitValue(key, value, failed);
                // On a read failure the new section is deleted again. The next attempt then takes
                // the backup afresh instead of finding a partial one.
                if (failed)
                {
                    registry.DeleteKey(RegistryRoot::CurrentUser, section);
                    error = "git cannot read its global configuration";
                    return false;
                }
                // For example, an unset merge.tool is kept as flag 0 with an empty value. Turning
                // off then unsets it rather than setting it to an empty string.
                m_profile.WriteProfileInt(kGitSection, BackupSetName(key), set ? 1 : 0);
                m_profile.WriteProfileString(kGitSection, BackupName(key), set ? value : std::string());
            }
            // Flushing before any git change is what puts the backup on disk first.
            if (!registry.Flush())
            {
                error = "the settings store cannot be written";
                return false;
            }
        }
        const std::string values[] = {std::string(kGitToolName), std::string(kGitToolName), GitDiffCommand(),
                                      GitMergeCommand(), "false"};
        // Stops at the first failure. Keys set before it stay changed, and the backup section
        // stays too, so turning off can still restore them.
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            if (!SetGitValue(keys[i], values[i]))
            {
                error = "git cannot set " + keys[i];
                return false;
            }
        }
        return true;
    }

    bool ok = true;
    for (const std::string& key : keys)
    {
        if (haveBackup)
        {
            const bool wasSet = m_profile.GetProfileInt(kGitSection, BackupSetName(key), 0) != 0;
            const std::string value = m_profile.GetProfileString(kGitSection, BackupName(key));
            // &= carries on after a failed key, so every key is tried.
            ok &= wasSet ? SetGitValue(key, value) : UnsetGitValue(key);
        }
        else
        {
            // Nothing was kept (set up by hand, or the settings were lost): only what names this
            // tool is removed, never a choice of the user's own.
            std::string value;
            bool failed = false;
            // The three keys whose own name contains the tool name are removed whatever they hold.
            // diff.tool and merge.tool are removed only when their value is the tool name.
            const bool ours = key.find(kGitToolName) != std::string::npos ||
                              (GetGitValue(key, value, failed) && value == kGitToolName);
            if (ours)
                ok &= UnsetGitValue(key);
        }
    }
    if (!ok)
    {
        error = "git cannot restore the earlier settings";
        return false;
    }
    // The backup is dropped only after every key was restored. On a failure it stays for another
    // try.
    if (haveBackup)
    {
        registry.DeleteKey(RegistryRoot::CurrentUser, section);
        registry.Flush();
    }
    return true;
}
