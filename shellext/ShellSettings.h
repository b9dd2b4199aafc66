#pragma once

#include <map>
#include <string>
#include <string_view>

namespace shellext
{

// What the menus read of the program's settings. The library reads the user's settings file itself:
// it is loaded by file managers and links nothing of the program.
struct ShellSettings
{
    bool m_bCascaded = true;
    bool m_bBackground = false;
    std::string m_strInstallDir; // "" when the program never stored it
    // Project types switched off by the user ("Enabled" = 0), by their type name.
    std::map<std::string, bool> m_projectEnabled;

    bool IsProjectTypeEnabled(const std::string& name) const;

    // Reads HKEY_CURRENT_USER.reg of the settings folder; a missing or unreadable file gives the
    // defaults.
    static ShellSettings Load();
    // The same from the text of a hive file.
    static ShellSettings Parse(std::string_view hiveText);
};

// The settings folder: $QUORVANE_REGISTRY_DIR, else $XDG_CONFIG_HOME/Melkwen/Quorvane, else
// ~/.config/Melkwen/Quorvane.
std::string SettingsFolder();
// The per-user data folder: $QUORVANE_DATA_DIR, else $XDG_DATA_HOME/Melkwen/Quorvane, else
// ~/.local/share/Melkwen/Quorvane.
std::string DataFolder();

} // namespace shellext
