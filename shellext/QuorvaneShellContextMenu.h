#pragma once

#include "shellext/RememberedItems.h"
#include "shellext/ShellSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace shellext
{

// The command codes of the menu entries.
enum ShellCommand
{
    SHELLCMD_SELECTFIRST = 1,
    SHELLCMD_COMPARETOFIRST = 2,
    SHELLCMD_COMPARETO = 3,
    SHELLCMD_COMPARE = 4,
    SHELLCMD_TEXT = 5,
    SHELLCMD_BINARY = 6,
    SHELLCMD_PROJECT = 7,
    SHELLCMD_DRAGCOMPARE = 8,
    SHELLCMD_DRAGTEXT = 9,
    SHELLCMD_DRAGBINARY = 10,
    SHELLCMD_DRAGPROJECT = 11,
};

// Bitmaps of the entries: the program's own, and the one of "Select First Item to Compare".
inline constexpr int kProgramBitmap = 201;
inline constexpr int kSelectFirstBitmap = 202;

// One entry of the menu: a command (an identifier offset and its code) or a submenu.
struct SHELL_MENU_ENTRY
{
    std::string m_strText;
    int m_nOffset = -1; // -1 for a submenu
    int m_nCode = 0;    // 0 for a submenu
    int m_nBitmap = kProgramBitmap;
    std::vector<SHELL_MENU_ENTRY> m_children;
};

// The comparison menu of a file manager: what it offers for the selected items and the command
// line of the program each entry starts. It compares nothing itself.
class QuorvaneShellContextMenu
{
public:
    // Asks the user for the other item of "Compare To...": a folder or a file, starting at
    // `start`. "" when cancelled.
    using ChooseItem = std::function<std::string(bool folder, const std::string& start)>;

    // `remembered` is read and written by the commands; it must outlive the object.
    QuorvaneShellContextMenu(ShellSettings settings, RememberedItems& remembered,
                             std::string rememberedPath = {});

    // A drag-and-drop menu when `folder` is given with a selection (the drop target); the folder's
    // background when it is given without one. False (no menu) for a selection the menu does not
    // serve: not one or two items, a file with a folder, or a background with "Background" off.
    bool Initialize(const std::string* folder, const std::vector<std::string>& selection);
    // The entries, numbered from identifier offset 0; empty when initialisation refused.
    std::vector<SHELL_MENU_ENTRY> QueryContextMenu();
    int CommandCount() const { return static_cast<int>(m_commands.size()); }
    int CommandCode(int offset) const;
    // The status-bar text of an entry; "" for drag entries and invalid offsets.
    std::string GetHelpText(int offset) const;
    // The program's argument vector for an entry (the program first); empty when the entry starts
    // nothing (selecting a first item, a cancelled choice, no program to start).
    std::vector<std::string> CommandArguments(int offset, const ChooseItem& choose = {});
    // Runs an entry: remembers a first item or starts the program without a shell. False when the
    // entry is invalid or the program could not be started.
    bool InvokeCommand(int offset, const ChooseItem& choose = {});
    // "Compare To..." run by the helper program beside the library, which asks for the other item
    // without holding up the caller. False when the helper could not be started.
    bool AskInHelper(int offset);

    // "-c", the two paths and the type switch ("" for none, or "text", "binary", "project").
    static std::vector<std::string> BuildArguments(const std::string& program, const std::string& first,
                                                   const std::string& second, const char* type);
    bool IsProjectPath(const std::string& path) const;
    // The program the commands start: "quorvane" in the installation folder, or beside this
    // library when the program never stored one. "" when there is none.
    std::string ProgramPath() const;

private:
    int AddCommand(int code);
    std::string RememberedOfKind() const;
    bool RememberedUsable() const;
    std::vector<SHELL_MENU_ENTRY> Entries();

    ShellSettings m_settings;
    RememberedItems& m_remembered;
    std::string m_strRememberedPath;
    std::string m_strFirst;
    std::string m_strSecond;
    int m_nItems = 0;
    bool m_bFolder = false;
    bool m_bDrag = false;
    bool m_bFirstShown = false;
    bool m_bAccepted = false;
    std::vector<int> m_commands; // offset -> code
};

} // namespace shellext
