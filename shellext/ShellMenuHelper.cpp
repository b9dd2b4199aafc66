// quorvane-shell-menu: the file managers' way into the comparison menu. Their actions run it with
// the selected paths; it also lists the menu for a selection and writes the service-menu files from
// the menu's own texts.

#include "shellext/QuorvaneShellContextMenu.h"
#include "shellext/ShellLauncher.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace shellext;

namespace
{

// Printed to standard error, with exit status 2, for any argument list that main does not accept.
constexpr const char* kUsage = "usage: quorvane-shell-menu --list [--folder FOLDER] [--] PATH...\n"
                               "       quorvane-shell-menu --invoke CODE [--folder FOLDER] [--] PATH...\n"
                               "       quorvane-shell-menu --compare-to PATH\n"
                               "       quorvane-shell-menu --generate-service-menus FOLDER\n";

std::string StripAccessKeys(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // An ampersand marks the next character as the access key: the ampersand is dropped and
        // that character kept, so Compare &To becomes Compare To, && becomes &, and a final &
        // stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out.push_back(text[i]);
    }
    return out;
}

void Print(const std::vector<SHELL_MENU_ENTRY>& entries, const QuorvaneShellContextMenu& menu, int depth)
{
    for (const SHELL_MENU_ENTRY& entry : entries)
    {
        // Each depth level is indented by two spaces and the text printed first; only entries with
        // an offset of 0 or more add a tab, their command code, a tab and their help text, and
        // children follow their parent depth-first.
        std::printf("%*s%s", depth * 2, "", entry.m_strText.c_str());
        if (entry.m_nOffset >= 0)
            std::printf("\t%d\t%s", entry.m_nCode, menu.GetHelpText(entry.m_nOffset).c_str());
        std::printf("\n");
        Print(entry.m_children, menu, depth + 1);
    }
}

// Searches depth-first in menu order and returns the offset of the first entry with the code, or
// -1 when no entry at any depth has it.
int FindOffset(const std::vector<SHELL_MENU_ENTRY>& entries, int code)
{
    for (const SHELL_MENU_ENTRY& entry : entries)
    {
        if (entry.m_nCode == code)
            return entry.m_nOffset;
        if (const int offset = FindOffset(entry.m_children, code); offset >= 0)
            return offset;
    }
    return -1;
}

bool HaveDesktopDialog()
{
    return ProgramAvailable("kdialog") || ProgramAvailable("zenity");
}

// A file dialog of the desktop, whichever is installed; "" when cancelled or none is there.
std::string ChooseWithDesktopDialog(bool folder, const std::string& start)
{
    const std::string title = folder ? "Select Folder to Compare" : "Select File to Compare";
    std::vector<std::vector<std::string>> dialogs;
    // For each kind, the first dialog program in this list that is found in PATH is used, with
    // arguments asking for an existing folder or file and starting at start.
    if (folder)
    {
        dialogs.push_back({"kdialog", "--title", title, "--getexistingdirectory", start});
        dialogs.push_back(
            {"zenity", "--file-selection", "--directory", "--title=" + title, "--filename=" + start + "/"});
    }
    else
    {
        dialogs.push_back({"kdialog", "--title", title, "--getopenfilename", start, "All Files (*)"});
        dialogs.push_back({"zenity", "--file-selection", "--title=" + title, "--filename=" + start + "/"});
    }
    for (const auto& argv : dialogs)
    {
        if (!ProgramAvailable(argv[0]))
            continue;
        std::string out;
        // A dialog that fails or does not end with status 0 gives "" at once; the next program in
        // the list is not tried.
        if (!RunAndRead(argv, out))
            return {};
        // Trailing newlines of the output are removed, so "/a/b\n" becomes "/a/b".
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    std::fprintf(stderr, "quorvane-shell-menu: no file dialog found (install kdialog or zenity)\n");
    return {};
}

// The parsed selection: the folder given with --folder, if any, and every other argument as a
// path.
struct SELECTION
{
    bool m_bHasFolder = false;
    std::string m_strFolder;
    std::vector<std::string> m_paths;
};

bool ParseSelection(int argc, char** argv, int first, SELECTION& selection)
{
    bool optionsDone = false;
    for (int i = first; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // "--" ends option handling, so a later "--" or "--folder" is taken as a path.
        if (!optionsDone && arg == "--")
            optionsDone = true;
        else if (!optionsDone && arg == "--folder" && i + 1 < argc)
        {
            selection.m_bHasFolder = true;
            // --folder takes the next argument even if it starts with a dash; given twice, the
            // last one wins, and given last with nothing after it, it is kept as a path.
            selection.m_strFolder = argv[++i];
        }
        else
            selection.m_paths.push_back(arg);
    }
    // A selection with neither a folder nor a path is refused, so main prints the usage.
    return selection.m_bHasFolder || !selection.m_paths.empty();
}

// Codes are tried in the order given and only the first one the menu offers is run; returns 0 when
// the program was started, 1 when starting failed, and 2 when the menu does not serve the
// selection or offers none of the codes.
int Invoke(const SELECTION& selection, const std::vector<int>& codes)
{
    RememberedItems remembered = RememberedItems::Load();
    QuorvaneShellContextMenu menu(ShellSettings::Load(), remembered);
    // The folder is passed only when --folder was given; otherwise the menu gets a null pointer.
    if (!menu.Initialize(selection.m_bHasFolder ? &selection.m_strFolder : nullptr, selection.m_paths))
    {
        std::fprintf(stderr, "quorvane-shell-menu: the menu does not serve this selection\n");
        return 2;
    }
    const std::vector<SHELL_MENU_ENTRY> entries = menu.QueryContextMenu();
    for (const int code : codes)
    {
        // Codes the menu does not offer for this selection are skipped, so --compare-to falls
        // through from SHELLCMD_COMPARETOFIRST to SHELLCMD_COMPARETO.
        const int offset = FindOffset(entries, code);
        if (offset < 0)
            continue;
        // Without a dialog of the desktop the program opens the comparison with the other side
        // empty, for the user to choose it there.
        if (code == SHELLCMD_COMPARETO && !HaveDesktopDialog() && !selection.m_paths.empty())
        {
            // An empty program path counts as a failure to start.
            const std::string program = menu.ProgramPath();
            if (!program.empty() && StartDetached({program, "-c", selection.m_paths[0]}))
                return 0;
            std::fprintf(stderr, "quorvane-shell-menu: the program could not be started\n");
            return 1;
        }
        // ChooseWithDesktopDialog is handed to InvokeCommand as the means of picking a path.
        if (menu.InvokeCommand(offset, ChooseWithDesktopDialog))
            return 0;
        std::fprintf(stderr, "quorvane-shell-menu: the program could not be started\n");
        return 1;
    }
    std::fprintf(stderr, "quorvane-shell-menu: the menu offers no such command here\n");
    return 2;
}

// Depth-first like FindOffset, but returns the entry's text without access keys; a match whose
// stripped text is empty does not stop the search.
std::string FindText(const std::vector<SHELL_MENU_ENTRY>& entries, int code)
{
    for (const SHELL_MENU_ENTRY& entry : entries)
    {
        if (entry.m_nCode == code)
            return StripAccessKeys(entry.m_strText);
        if (std::string text = FindText(entry.m_children, code); !text.empty())
            return text;
    }
    return {};
}

// The KDE service menus, with the menu's own texts (taken from menus built for a sample
// selection, as the library offers them, not cascaded: the file manager's submenu takes its place).
int GenerateServiceMenus(const std::string& folder)
{
    // Cascading is off so the texts come from a flat menu, and no remembered items are given.
    ShellSettings settings;
    settings.m_bCascaded = false;
    RememberedItems none;
    QuorvaneShellContextMenu one(settings, none, "/dev/null");
    // One path yields the menu for a single selection, which supplies the select-first and
    // compare-to texts; the two-path menu below supplies the compare text. Initialize's result is
    // not checked, so a command missing from either menu leaves its text empty.
    one.Initialize(nullptr, {"/"});
    const std::vector<SHELL_MENU_ENTRY> oneEntries = one.QueryContextMenu();
    const std::string selectFirst = FindText(oneEntries, SHELLCMD_SELECTFIRST);
    const std::string compareTo = FindText(oneEntries, SHELLCMD_COMPARETO);
    QuorvaneShellContextMenu two(settings, none, "/dev/null");
    two.Initialize(nullptr, {"/", "/"});
    const std::string compare = FindText(two.QueryContextMenu(), SHELLCMD_COMPARE);

    // Dolphin reads the actions of any desktop file in its service-menu folder. They are written as
    // hidden applications, which the desktop-entry rules accept with every key used here.
    auto header = [](const std::string& name, const std::string& exec)
    {
        // The head shared by both files: a hidden application for any file or folder, placed in
        // the file manager's submenu.
        return "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Quorvane: " +
               name +
               "\n"
               "Exec=" +
               exec +
               "\n"
               "Icon=quorvane\n"
               "NoDisplay=true\n"
               "MimeType=application/octet-stream;inode/directory;\n"
               "X-KDE-Submenu=Quorvane\n";
    };
    // %f passes one file and %F every selected file, as desktop-entry Exec fields define them; the
    // command codes are written as numbers for --invoke.
    const std::string selectExec =
        "quorvane-shell-menu --invoke " + std::to_string(SHELLCMD_SELECTFIRST) + " -- %f";
    const std::string compareToExec = "quorvane-shell-menu --compare-to %f";
    const std::string compareExec =
        "quorvane-shell-menu --invoke " + std::to_string(SHELLCMD_COMPARE) + " -- %F";
    // The single-selection file is shown for at most one item and offers two actions; its main
    // Exec runs --compare-to.
    std::ofstream single(folder + "/quorvane-compare-one.desktop");
    single << header(compareTo, compareToExec) << "X-KDE-MaxNumberOfUrls=1\n"
           << "Actions=selectFirst;compareTo;\n\n"
           << "[Desktop Action selectFirst]\nName=" << selectFirst << "\nIcon=quorvane\nExec=" << selectExec
           << "\n\n"
           << "[Desktop Action compareTo]\nName=" << compareTo << "\nIcon=quorvane\nExec=" << compareToExec
           << "\n";
    // The pair file is shown only for exactly two items and has one action.
    std::ofstream pair(folder + "/quorvane-compare-two.desktop");
    pair << header(compare, compareExec) << "X-KDE-MinNumberOfUrls=2\nX-KDE-MaxNumberOfUrls=2\n"
         << "Actions=compare;\n\n"
         << "[Desktop Action compare]\nName=" << compare << "\nIcon=quorvane\nExec=" << compareExec << "\n";
    single.close();
    pair.close();
    // Closing flushes the files first, so a failed write or close shows in the stream state; 0
    // only when both files are good.
    return single && pair ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing first argument gives an empty mode, which falls through to the usage.
    const std::string mode = argc > 1 ? argv[1] : "";
    SELECTION selection;
    if (mode == "--list" && ParseSelection(argc, argv, 2, selection))
    {
        RememberedItems remembered = RememberedItems::Load();
        QuorvaneShellContextMenu menu(ShellSettings::Load(), remembered);
        // --list ends with 0 even when the menu does not serve the selection; it then prints
        // nothing.
        if (menu.Initialize(selection.m_bHasFolder ? &selection.m_strFolder : nullptr, selection.m_paths))
            Print(menu.QueryContextMenu(), menu, 0);
        return 0;
    }
    // argv[2] is the command code, read with atoi, so a non-numeric code becomes 0; the selection
    // starts at argv[3].
    if (mode == "--invoke" && argc > 2 && ParseSelection(argc, argv, 3, selection))
        return Invoke(selection, {std::atoi(argv[2])});
    // --compare-to asks for SHELLCMD_COMPARETOFIRST first and falls back to SHELLCMD_COMPARETO.
    if (mode == "--compare-to" && ParseSelection(argc, argv, 2, selection))
        return Invoke(selection, {SHELLCMD_COMPARETOFIRST, SHELLCMD_COMPARETO});
    // Exactly one folder argument is accepted.
    if (mode == "--generate-service-menus" && argc == 3)
        return GenerateServiceMenus(argv[2]);
    std::fputs(kUsage, stderr);
    return 2;
}
