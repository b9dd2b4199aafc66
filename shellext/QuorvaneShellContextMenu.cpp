/*
 * Decides which comparison commands a file manager's menu offers, and turns a chosen command into
 * the argument vector that starts the comparison program. Initialize sorts the selection into a
 * background, drag, single-item or two-item case and stores the paths in m_strFirst and
 * m_strSecond. QueryContextMenu then builds the entry tree and numbers the commands by offset in
 * m_commands. The offset-based methods look codes up there, so they work only after a query on the
 * current selection. Commands read the remembered first items through the shared RememberedItems
 * reference, and selecting a first item writes them back to the file at m_strRememberedPath.
 */
#include "shellext/QuorvaneShellContextMenu.h"

#include "shellext/ShellLauncher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace shellext
{

namespace
{

// m_name is the key passed to IsProjectTypeEnabled. The extensions are lower case with their dot,
// as LowerExtension returns them.
struct PROJECT_TYPE
{
    const char* m_name;
    std::vector<const char*> m_extensions;
};

// Tested in this order; a type counts only while its "Enabled" setting is not 0. Visual Studio's
// J# projects end in ".vjsproj", the name the project readers use; the older ".vjproj" is kept.
const std::vector<PROJECT_TYPE>& ProjectTypes()
{
    // Built once, on the first call. ".mak" and ".bpg" appear under two types, so either enabled
    // type recognises them.
    static const std::vector<PROJECT_TYPE> types = {
        {"Visual Studio", {".sln", ".csproj", ".vcproj", ".vbproj", ".vjsproj", ".vjproj"}},
        {"Visual C++", {".dsw", ".dsp", ".mak"}},
        {"eMbedded Visual C++", {".vcw", ".vcp"}},
        {"Visual Basic", {".vbp", ".mak", ".vbg"}},
        {"Delphi", {".dpr", ".bpg", ".dpk"}},
        {"C++Builder", {".bpr", ".bpg", ".bpk"}},
        {"Visual J++", {".vjp"}},
    };
    return types;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A failed stat gives
// false.
bool IsFolder(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True for any entry stat can reach, file or folder.
bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

// Trailing slashes are removed down to one character, so "a/b/" gives "b", "/" stays "/", and a
// path with no slash is returned whole.
std::string FileName(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Gives "a" for "a/b", "/" for "/x" and "." for a bare name. A trailing slash is not stripped, so
// "a/b/" gives "a/b".
std::string ParentFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The dot is searched for only in the final name, so "v1.2/readme" has no extension. "App.SLN"
// gives ".sln". Only ASCII letters are lowered.
std::string LowerExtension(const std::string& path)
{
    const std::string name = FileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Used only in display and help texts, never in the argument vector.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Remembered items outlive the menu, and the program starts in another folder: paths are made
// absolute against the caller's working folder.
std::string Absolute(const std::string& path)
{
    // Empty and absolute paths are returned unchanged. If getcwd fails, the relative path is kept.
    // No "." or ".." parts are resolved.
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return path;
    return std::string(cwd) + "/" + path;
}

} // namespace

// An empty rememberedPath selects RememberedItems::DefaultPath.
QuorvaneShellContextMenu::QuorvaneShellContextMenu(ShellSettings settings, RememberedItems& remembered,
                                                   std::string rememberedPath)
    : m_settings(std::move(settings)), m_remembered(remembered),
      m_strRememberedPath(rememberedPath.empty() ? RememberedItems::DefaultPath() : std::move(rememberedPath))
{
}

// Clears all selection state first, so each call fully replaces the previous one. For the
// background case, the folder becomes m_strSecond. In a drag, the single dragged item becomes
// m_strFirst and the drop folder m_strSecond, and m_bFolder is the dragged item's kind. A single
// item becomes m_strSecond. Two items fill both.
bool QuorvaneShellContextMenu::Initialize(const std::string* folderGiven,
                                          const std::vector<std::string>& given)
{
    std::vector<std::string> selection;
    for (const std::string& path : given)
        selection.push_back(Absolute(path));
    const std::string folderPath = folderGiven != nullptr ? Absolute(*folderGiven) : std::string();
    const std::string* folder = folderGiven != nullptr ? &folderPath : nullptr;
    m_nItems = 0;
    m_bDrag = false;
    m_bFirstShown = false;
    m_bAccepted = false;
    m_bFolder = false;
    m_strFirst.clear();
    m_strSecond.clear();
    m_commands.clear();
    if (selection.empty())
    {
        // The background case needs the Background setting on and a folder.
        if (!m_settings.m_bBackground || folder == nullptr)
            return false;
        m_strSecond = *folder;
        m_bFolder = true;
        m_nItems = 1;
    }
    else if (folder != nullptr)
    {
        // A drag with more than one item gets no menu.
        if (selection.size() != 1)
            return false;
        m_bDrag = true;
        m_strSecond = *folder;
        m_strFirst = selection[0];
        m_bFolder = IsFolder(m_strFirst);
        m_nItems = 1;
    }
    else if (selection.size() == 1)
    {
        m_strSecond = selection[0];
        m_bFolder = IsFolder(m_strSecond);
        m_nItems = 1;
    }
    else if (selection.size() == 2)
    {
        m_strFirst = selection[0];
        m_strSecond = selection[1];
        m_bFolder = IsFolder(m_strFirst);
        // A file paired with a folder gets no menu.
        if (m_bFolder != IsFolder(m_strSecond))
            return false;
        m_nItems = 2;
    }
    else
    {
        return false;
    }
    // m_bAccepted is what lets QueryContextMenu build entries.
    m_bAccepted = true;
    return true;
}

// The offset is the command's index in m_commands, so offsets run 0, 1, 2 and so on, in the order
// the entries are created.
int QuorvaneShellContextMenu::AddCommand(int code)
{
    m_commands.push_back(code);
    return static_cast<int>(m_commands.size()) - 1;
}

// Chooses the folder or file slot by the kind of the current selection.
std::string QuorvaneShellContextMenu::RememberedOfKind() const
{
    return m_bFolder ? m_remembered.m_strFolder : m_remembered.m_strFile;
}

// A remembered path that no longer exists hides the Compare To entries.
bool QuorvaneShellContextMenu::RememberedUsable() const
{
    const std::string item = RememberedOfKind();
    return !item.empty() && Exists(item);
}

// Disabled types are skipped, but an extension shared by two types still matches when either one
// is enabled.
bool QuorvaneShellContextMenu::IsProjectPath(const std::string& path) const
{
    const std::string extension = LowerExtension(path);
    if (extension.empty())
        return false;
    for (const PROJECT_TYPE& type : ProjectTypes())
    {
        if (!m_settings.IsProjectTypeEnabled(type.m_name))
            continue;
        for (const char* known : type.m_extensions)
            if (extension == known)
                return true;
    }
    return false;
}

// The command lambda assigns offsets as entries are created, so the order of these pushes fixes
// the numbering. For two plain files: Compare is 0, Text 1 and Binary 2. If both are project
// files, Project takes 1 and Text and Binary move to 2 and 3. Access-key "&" marks appear only
// when cascaded.
std::vector<SHELL_MENU_ENTRY> QuorvaneShellContextMenu::Entries()
{
    const bool cascaded = m_settings.m_bCascaded;
    auto command = [this](std::string text, int code, int bitmap = kProgramBitmap)
    {
        SHELL_MENU_ENTRY entry;
        entry.m_strText = std::move(text);
        entry.m_nCode = code;
        entry.m_nOffset = AddCommand(code);
        entry.m_nBitmap = bitmap;
        return entry;
    };
    auto compareAs = [&](std::string title, bool project, int projectCode, int textCode, int binaryCode)
    {
        SHELL_MENU_ENTRY submenu;
        submenu.m_strText = std::move(title);
        if (project)
            submenu.m_children.push_back(command("&Project", projectCode));
        submenu.m_children.push_back(command("&Text", textCode));
        submenu.m_children.push_back(command("&Binary", binaryCode));
        return submenu;
    };
    const std::string compare = cascaded ? "&Compare" : "Compare";
    const std::string compareAsTitle = cascaded ? "Compare &As" : "Compare As";

    std::vector<SHELL_MENU_ENTRY> entries;
    // In a drag, whether Project is offered depends only on the dragged item.
    if (m_bDrag)
    {
        entries.push_back(command(compare, SHELLCMD_DRAGCOMPARE));
        if (!m_bFolder)
            entries.push_back(compareAs(compareAsTitle, IsProjectPath(m_strFirst), SHELLCMD_DRAGPROJECT,
                                        SHELLCMD_DRAGTEXT, SHELLCMD_DRAGBINARY));
    }
    else if (m_nItems == 2)
    {
        entries.push_back(command(compare, SHELLCMD_COMPARE));
        if (!m_bFolder)
            entries.push_back(compareAs(compareAsTitle,
                                        IsProjectPath(m_strFirst) && IsProjectPath(m_strSecond),
                                        SHELLCMD_PROJECT, SHELLCMD_TEXT, SHELLCMD_BINARY));
    }
    else
    {
        // The single-item and background case offers Compare To the remembered item only when one
        // of the same kind exists. m_bFirstShown then tells CommandArguments that Text, Binary and
        // Project pair the remembered item with the selection.
        if (RememberedUsable())
        {
            const std::string remembered = RememberedOfKind();
            const std::string name = Quoted(FileName(remembered));
            entries.push_back(
                command((cascaded ? "&Compare To " : "Compare To ") + name, SHELLCMD_COMPARETOFIRST));
            m_bFirstShown = true;
            if (!m_bFolder)
                entries.push_back(
                    compareAs(cascaded ? "Compare To " + name + " &As" : "Compare To " + name + " As",
                              IsProjectPath(remembered) && IsProjectPath(m_strSecond), SHELLCMD_PROJECT,
                              SHELLCMD_TEXT, SHELLCMD_BINARY));
        }
        entries.push_back(command(cascaded ? "&Select First Item to Compare" : "Select First Item to Compare",
                                  SHELLCMD_SELECTFIRST, kSelectFirstBitmap));
        entries.push_back(command(cascaded ? "Compare &To..." : "Compare To...", SHELLCMD_COMPARETO));
    }
    // Uncascaded entries go straight into the host menu. Cascaded ones are wrapped in one submenu,
    // which flattens to index 0 with parent -1.
    if (!cascaded)
        return entries;
    SHELL_MENU_ENTRY top;
    top.m_strText = "&Quorvane";
    top.m_children = std::move(entries);
    return {std::move(top)};
}

// Clearing m_commands restarts the numbering at 0 for each query. A refused selection leaves no
// commands, so every offset then maps to code 0.
std::vector<SHELL_MENU_ENTRY> QuorvaneShellContextMenu::QueryContextMenu()
{
    m_commands.clear();
    m_bFirstShown = false;
    if (!m_bAccepted)
        return {};
    return Entries();
}

// Out-of-range offsets give 0, which no ShellCommand value uses because the codes start at 1.
int QuorvaneShellContextMenu::CommandCode(int offset) const
{
    if (offset < 0 || offset >= CommandCount())
        return 0;
    return m_commands[static_cast<std::size_t>(offset)];
}

// Drag entries never have help text, whatever their code. The Compare To text quotes the full
// remembered path, not just its name.
std::string QuorvaneShellContextMenu::GetHelpText(int offset) const
{
    if (m_bDrag)
        return {};
    switch (CommandCode(offset))
    {
    case SHELLCMD_SELECTFIRST:
        return "Select the file or folder as first item to compare using Quorvane";
    case SHELLCMD_COMPARETOFIRST:
        return "Compare to " + Quoted(RememberedOfKind()) + " using Quorvane";
    case SHELLCMD_COMPARETO:
        return "Compare to other file or folder using Quorvane";
    case SHELLCMD_COMPARE:
        return "Compare selected files or folders using Quorvane";
    case SHELLCMD_TEXT:
        return "Compare selected files as text using Quorvane";
    case SHELLCMD_BINARY:
        return "Compare selected files as binary using Quorvane";
    case SHELLCMD_PROJECT:
        return "Compare selected files as project using Quorvane";
    default:
        return {};
    }
}

// For first "a", second "b" and type "text", the result is {program, "-c", "a", "b", "/t:text"}. A
// null or empty type adds no switch.
std::vector<std::string> QuorvaneShellContextMenu::BuildArguments(const std::string& program,
                                                                  const std::string& first,
                                                                  const std::string& second, const char* type)
{
    std::vector<std::string> argv{program, "-c", first, second};
    if (type != nullptr && type[0] != '\0')
        argv.push_back(std::string("/t:") + type);
    return argv;
}

// The settings' installation folder wins when set. Otherwise "quorvane" beside the library is used
// only if it is executable.
std::string QuorvaneShellContextMenu::ProgramPath() const
{
    if (!m_settings.m_strInstallDir.empty())
        return m_settings.m_strInstallDir + "/quorvane";
    // A program that never ran has stored no folder yet; an installed menu sits beside it.
    const std::string folder = LibraryFolder();
    if (!folder.empty() && ::access((folder + "/quorvane").c_str(), X_OK) == 0)
        return folder + "/quorvane";
    return {};
}

// This writes m_strFirst and m_strSecond, which later calls read, so the pair it builds is the
// pair the program receives.
std::vector<std::string> QuorvaneShellContextMenu::CommandArguments(int offset, const ChooseItem& choose)
{
    const int code = CommandCode(offset);
    const char* type = "";
    switch (code)
    {
    case SHELLCMD_SELECTFIRST:
    // Code 0 stands for an invalid offset.
    case 0:
        return {};
    case SHELLCMD_COMPARETOFIRST:
        m_strFirst = RememberedOfKind();
        break;
    case SHELLCMD_COMPARETO:
    {
        // Compare To... turns the selected item into the first item and asks the chooser for the
        // second.
        m_strFirst = m_strSecond;
        m_strSecond.clear();
        if (!choose)
            return {};
        // The chooser starts in the folder itself for a folder, or in the file's parent:
        // "/home/u/a.txt" starts in "/home/u". An empty answer means cancelled.
        m_strSecond = choose(m_bFolder, m_bFolder ? m_strFirst : ParentFolder(m_strFirst));
        if (m_strSecond.empty())
            return {};
        break;
    }
    case SHELLCMD_COMPARE:
    case SHELLCMD_DRAGCOMPARE:
        break;
    default:
        // Codes up to SHELLCMD_PROJECT here are the non-drag Text, Binary and Project codes (5 to
        // 7). With the remembered entry shown, the first item is the remembered path. In the
        // two-item case, m_bFirstShown is false and the selected pair is kept. Drag codes keep the
        // dragged item and the drop folder.
        if (code <= SHELLCMD_PROJECT && m_bFirstShown)
            m_strFirst = RememberedOfKind();
        // Maps Text and Binary codes, drag or not, to "text" and "binary"; the remaining codes,
        // the Project ones, get "project".
        type = code == SHELLCMD_TEXT || code == SHELLCMD_DRAGTEXT       ? "text"
               : code == SHELLCMD_BINARY || code == SHELLCMD_DRAGBINARY ? "binary"
                                                                        : "project";
        break;
    }
    const std::string program = ProgramPath();
    // No program found means no argument vector, so nothing starts.
    if (program.empty())
        return {};
    return BuildArguments(program, m_strFirst, m_strSecond, type);
}

bool QuorvaneShellContextMenu::InvokeCommand(int offset, const ChooseItem& choose)
{
    const int code = CommandCode(offset);
    if (code == 0)
        return false;
    // Reloads the stored file first, so only the slot of this kind is replaced with m_strSecond:
    // the single selected item or the background folder. The shared copy is updated before the
    // save.
    if (code == SHELLCMD_SELECTFIRST)
    {
        // Another menu may have remembered the other kind meanwhile: keep what is stored.
        RememberedItems stored = RememberedItems::Load(m_strRememberedPath);
        (m_bFolder ? stored.m_strFolder : stored.m_strFile) = m_strSecond;
        m_remembered = stored;
        return stored.Save(m_strRememberedPath);
    }
    const std::vector<std::string> argv = CommandArguments(offset, choose);
    // An empty vector for Compare To... is a cancelled choice and counts as success. For any other
    // command it means no program, and so failure.
    if (argv.empty())
        return code == SHELLCMD_COMPARETO; // a cancelled choice is no failure
    return StartDetached(argv);
}

bool QuorvaneShellContextMenu::AskInHelper(int offset)
{
    if (CommandCode(offset) != SHELLCMD_COMPARETO)
        return false;
    // A file manager's process should not block on a dialog: the helper beside the library asks.
    const std::string folder = LibraryFolder();
    if (folder.empty())
        return false;
    // The helper gets "--invoke", the code as a decimal string ("3") and the selected item's path.
    return StartDetached(
        {folder + "/quorvane-shell-menu", "--invoke", std::to_string(SHELLCMD_COMPARETO), m_strSecond});
}

} // namespace shellext
