#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file managers' comparison menu for one user: the KDE service menus and the Nautilus extension
// that the program ships in its share/ folder, linked into the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) so that the file managers pick them up. Only files that
// are recognisably the program's own are replaced or removed.
class CFileManagerMenus
{
public:
    struct MenuFile
    {
        std::string_view m_folder; // below share/ and below the user's data folder
        std::string_view m_name;
        std::string_view m_marker; // a text only the program's own file holds
    };
    static const std::vector<MenuFile>& Files();

    // `shareFolder` holds the program's copies (kio/servicemenus/..., nautilus-python/...); empty
    // when they were not found. `userFolder` is the user's data folder.
    CFileManagerMenus(std::string shareFolder, std::string userFolder);

    // $XDG_DATA_HOME when it is absolute, else $HOME/.local/share.
    static std::string UserDataHome();
    // The share/ folder beside the program in `programFolder`: "../../share" of the installed
    // lib/quorvane, "../share" of the build tree's ui/ or "share" of the build tree's top folder
    // (where the command-line tool is). Empty when none holds all the menu files.
    static std::string FindShareFolder(const std::string& programFolder);

    // 2 when all the menu files are installed for the user, 0 when none is, 1 otherwise.
    int Query() const;
    // Links every menu file into the user's folder. A file of the same name that is not the
    // program's stops it before anything changes; on a failure the links made are taken back.
    // False with `error` set.
    bool Install(std::string& error);
    // Removes the user's menu files that are the program's; others of the same name stay. False
    // with `error` set when a folder cannot be changed (then nothing is removed).
    bool Remove(std::string& error);

    const std::string& ShareFolder() const { return m_strShareFolder; }
    const std::string& UserFolder() const { return m_strUserFolder; }
    std::string UserPath(const MenuFile& file) const;
    std::string SharePath(const MenuFile& file) const;

private:
    // Whether the entry at `path` (a file or a link, possibly broken) is the program's menu file.
    static bool IsOurs(const std::string& path, const MenuFile& file);

    std::string m_strShareFolder;
    std::string m_strUserFolder;
};
