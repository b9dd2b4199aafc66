/*
 * Tests the shell context menu: what entries it offers for a selection, how its settings and the
 * remembered "first" item change that, and what argument vector each entry produces for the
 * program it starts. A menu is first initialised with an optional folder and the selected paths.
 * QueryContextMenu then returns a tree of entries, each with a command code and an offset, and the
 * offset is what GetHelpText, CommandArguments and InvokeCommand take. Remembered items are saved
 * to and loaded from a file, so a later menu can offer a compare against them. Settings are parsed
 * from registry export text, and a C interface exposes the same menu as a flat list.
 */
#include "shellext/QuorvaneShell.h"
#include "shellext/QuorvaneShellContextMenu.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

using namespace shellext;
using testsupport::TempDir;

namespace
{

// The codes of a menu, depth first, with 0 for a submenu.
std::vector<int> Codes(const std::vector<SHELL_MENU_ENTRY>& entries)
{
    // Example: a Compare entry followed by a submenu holding Text and Binary gives {COMPARE, 0,
    // TEXT, BINARY}, because the submenu's own code comes before its children's codes.
    std::vector<int> codes;
    for (const SHELL_MENU_ENTRY& entry : entries)
    {
        codes.push_back(entry.m_nCode);
        const std::vector<int> inner = Codes(entry.m_children);
        codes.insert(codes.end(), inner.begin(), inner.end());
    }
    return codes;
}

int OffsetOf(const std::vector<SHELL_MENU_ENTRY>& entries, int code)
{
    // Searches depth first and returns the first matching entry's offset; -1 means the command is
    // not offered, which several tests check for directly.
    for (const SHELL_MENU_ENTRY& entry : entries)
    {
        if (entry.m_nCode == code)
            return entry.m_nOffset;
        if (const int inner = OffsetOf(entry.m_children, code); inner >= 0)
            return inner;
    }
    return -1;
}

class ShellMenu : public ::testing::Test
{
protected:
    // Two folders, plus pairs of plain files, .dsp projects and .mak files. Each pair gives a
    // two-item selection of one kind.
    void SetUp() override
    {
        ::mkdir((m_dir / "left").c_str(), 0700);
        ::mkdir((m_dir / "right").c_str(), 0700);
        testsupport::WriteFile(m_dir / "a.txt", "a\n");
        testsupport::WriteFile(m_dir / "b.txt", "b\n");
        testsupport::WriteFile(m_dir / "one.dsp", "p\n");
        testsupport::WriteFile(m_dir / "two.dsp", "p\n");
        testsupport::WriteFile(m_dir / "x.mak", "m\n");
        testsupport::WriteFile(m_dir / "y.mak", "m\n");
        // Menus are flat by default, so codes show the top-level entries without a wrapping
        // submenu, and the install folder makes the program path "/opt/q/quorvane".
        m_settings.m_bCascaded = false;
        m_settings.m_strInstallDir = "/opt/q";
    }

    // A menu as a file manager builds it: initialised, then asked for its entries.
    std::vector<SHELL_MENU_ENTRY> Menu(QuorvaneShellContextMenu& menu,
                                       const std::vector<std::string>& selection,
                                       const std::string* folder = nullptr)
    {
        // A selection that Initialize rejects yields no entries, the same result as a menu that
        // offers nothing.
        if (!menu.Initialize(folder, selection))
            return {};
        return menu.QueryContextMenu();
    }

    QuorvaneShellContextMenu Make()
    {
        // Each menu is built from the fixture's settings and remembered items, so settings must be
        // changed before Make is called. "first" is the file where remembered items are stored.
        return QuorvaneShellContextMenu(m_settings, m_remembered, m_dir / "first");
    }

    TempDir m_dir;
    ShellSettings m_settings;
    RememberedItems m_remembered;
};

TEST_F(ShellMenu, EntriesBySelection)
{
    struct
    {
        const char* name;
        std::vector<std::string> selection;
        std::vector<int> codes;
    } cases[] = {
        {"one file", {"a.txt"}, {SHELLCMD_SELECTFIRST, SHELLCMD_COMPARETO}},
        {"one folder", {"left"}, {SHELLCMD_SELECTFIRST, SHELLCMD_COMPARETO}},
        {"two files", {"a.txt", "b.txt"}, {SHELLCMD_COMPARE, 0, SHELLCMD_TEXT, SHELLCMD_BINARY}},
        {"two folders", {"left", "right"}, {SHELLCMD_COMPARE}},
        {"two projects",
         {"one.dsp", "two.dsp"},
         {SHELLCMD_COMPARE, 0, SHELLCMD_PROJECT, SHELLCMD_TEXT, SHELLCMD_BINARY}},
        {"one project", {"one.dsp", "a.txt"}, {SHELLCMD_COMPARE, 0, SHELLCMD_TEXT, SHELLCMD_BINARY}},
        {"a file and a folder", {"a.txt", "left"}, {}},
        {"three files", {"a.txt", "b.txt", "one.dsp"}, {}},
    };
    // A single item offers "select first" and "compare to". Two items of the same kind offer
    // Compare, and two files also get a submenu of types, which adds Project when both are
    // projects. Mixed kinds, or three items, offer nothing.
    for (const auto& c : cases)
    {
        std::vector<std::string> paths;
        for (const std::string& name : c.selection)
            paths.push_back(m_dir / name);
        auto menu = Make();
        EXPECT_EQ(Codes(Menu(menu, paths)), c.codes) << c.name;
    }
}

TEST_F(ShellMenu, ProjectTypesFollowTheirSetting)
{
    const std::vector<std::string> dsp{m_dir / "one.dsp", m_dir / "two.dsp"};
    const std::vector<std::string> mak{m_dir / "x.mak", m_dir / "y.mak"};
    // With the .dsp type switched off, two .dsp files are not offered a project comparison.
    m_settings.m_projectEnabled["Visual C++"] = false;
    auto menu = Make();
    EXPECT_EQ(OffsetOf(Menu(menu, dsp), SHELLCMD_PROJECT), -1) << "a switched-off type is no project";
    // The same menu object is initialised again with a new selection, so Initialize must replace
    // the earlier one.
    EXPECT_GE(OffsetOf(Menu(menu, mak), SHELLCMD_PROJECT), 0) << "\".mak\" still belongs to Visual Basic";
    m_settings.m_projectEnabled["visual basic"] = false; // type names match without regard to case
    auto without = Make();
    // The lowercase key switches off the type stored under different case, so the .mak pair loses
    // Project as well.
    EXPECT_EQ(OffsetOf(Menu(without, mak), SHELLCMD_PROJECT), -1);
}

TEST_F(ShellMenu, CascadedMenuHasOneSubmenuWithAccessKeys)
{
    m_settings.m_bCascaded = true;
    auto menu = Make();
    const auto entries = Menu(menu, {m_dir / "a.txt", m_dir / "b.txt"});
    // In cascaded mode every entry sits under a single top entry, and all labels carry an
    // ampersand access key.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_strText, "&Quorvane");
    ASSERT_EQ(entries[0].m_children.size(), 2u);
    EXPECT_EQ(entries[0].m_children[0].m_strText, "&Compare");
    EXPECT_EQ(entries[0].m_children[1].m_strText, "Compare &As");
}

TEST_F(ShellMenu, RememberedFirstItemIsOfferedForItsKindOnly)
{
    auto select = Make();
    const auto entries = Menu(select, {m_dir / "a.txt"});
    // Invoking "select first" on a file writes it to the remembered-items file at once.
    ASSERT_TRUE(select.InvokeCommand(OffsetOf(entries, SHELLCMD_SELECTFIRST)));
    EXPECT_EQ(RememberedItems::Load(m_dir / "first").m_strFile, m_dir / "a.txt");

    // A new menu, as a new file-manager process makes it: the item comes from the file.
    RememberedItems loaded = RememberedItems::Load(m_dir / "first");
    QuorvaneShellContextMenu file(m_settings, loaded, m_dir / "first");
    const auto fileEntries = Menu(file, {m_dir / "b.txt"});
    // With a remembered file, a second file is offered a compare against it, plus a typed submenu,
    // before the usual entries.
    EXPECT_EQ(Codes(fileEntries),
              (std::vector<int>{SHELLCMD_COMPARETOFIRST, 0, SHELLCMD_TEXT, SHELLCMD_BINARY,
                                SHELLCMD_SELECTFIRST, SHELLCMD_COMPARETO}));
    EXPECT_EQ(fileEntries[0].m_strText, "Compare To \"a.txt\"");
    EXPECT_EQ(fileEntries[1].m_strText, "Compare To \"a.txt\" As");
    EXPECT_EQ(file.GetHelpText(fileEntries[0].m_nOffset),
              "Compare to \"" + (m_dir / "a.txt") + "\" using Quorvane");

    QuorvaneShellContextMenu folder(m_settings, loaded, m_dir / "first");
    // A remembered file is not offered to a folder, because only an item of the same kind is.
    EXPECT_EQ(Codes(Menu(folder, {m_dir / "left"})),
              (std::vector<int>{SHELLCMD_SELECTFIRST, SHELLCMD_COMPARETO}));

    // Remembering a folder keeps the file remembered.
    ASSERT_TRUE(folder.InvokeCommand(OffsetOf(folder.QueryContextMenu(), SHELLCMD_SELECTFIRST)));
    const RememberedItems both = RememberedItems::Load(m_dir / "first");
    EXPECT_EQ(both.m_strFile, m_dir / "a.txt");
    EXPECT_EQ(both.m_strFolder, m_dir / "left");

    // A remembered file deleted since is not offered.
    std::remove((m_dir / "a.txt").c_str());
    // Built from the copy loaded before the deletion: the menu checks the remembered file still
    // exists when it builds its entries, not when it loads.
    QuorvaneShellContextMenu after(m_settings, loaded, m_dir / "first");
    EXPECT_EQ(OffsetOf(Menu(after, {m_dir / "b.txt"}), SHELLCMD_COMPARETOFIRST), -1);
}

TEST_F(ShellMenu, RememberedItemsKeepAnyPathWhole)
{
    // A newline, quotes and a dollar sign in a path must survive a save and load unchanged.
    const RememberedItems items{"/x/new\nline \"q\" $v", "/folder with blanks"};
    // The "sub/dir" folders do not exist yet, so Save has to create them.
    ASSERT_TRUE(items.Save(m_dir / "sub/dir/first"));
    const RememberedItems loaded = RememberedItems::Load(m_dir / "sub/dir/first");
    EXPECT_EQ(loaded.m_strFile, items.m_strFile);
    EXPECT_EQ(loaded.m_strFolder, items.m_strFolder);
    // Loading a missing file gives empty items rather than an error.
    EXPECT_EQ(RememberedItems::Load(m_dir / "missing").m_strFile, "");
}

TEST_F(ShellMenu, ArgumentVectorOfEachCommand)
{
    const std::string a = m_dir / "a.txt";
    const std::string b = m_dir / "b.txt";
    // Remembered file a makes the compare-to-first entries available when only b is selected.
    m_remembered.m_strFile = a;
    struct
    {
        const char* name;
        std::vector<std::string> selection;
        int code;
        std::vector<std::string> expected;
    } cases[] = {
        {"compare two", {a, b}, SHELLCMD_COMPARE, {"/opt/q/quorvane", "-c", a, b}},
        {"two as binary", {a, b}, SHELLCMD_BINARY, {"/opt/q/quorvane", "-c", a, b, "/t:binary"}},
        {"to the remembered", {b}, SHELLCMD_COMPARETOFIRST, {"/opt/q/quorvane", "-c", a, b}},
        {"remembered as text", {b}, SHELLCMD_TEXT, {"/opt/q/quorvane", "-c", a, b, "/t:text"}},
        {"select first", {b}, SHELLCMD_SELECTFIRST, {}},
    };
    for (const auto& c : cases)
    {
        auto menu = Make();
        const int offset = OffsetOf(Menu(menu, c.selection), c.code);
        ASSERT_GE(offset, 0) << c.name;
        EXPECT_EQ(menu.CommandArguments(offset), c.expected) << c.name;
    }

    auto drag = Make();
    const std::string target = m_dir / "right";
    // With a target folder and a dragged file, the target becomes the second path of a text
    // compare.
    const int offset = OffsetOf(Menu(drag, {a}, &target), SHELLCMD_DRAGTEXT);
    EXPECT_EQ(drag.CommandArguments(offset),
              (std::vector<std::string>{"/opt/q/quorvane", "-c", a, target, "/t:text"}));
    EXPECT_EQ(drag.GetHelpText(offset), "") << "drag entries have no help text";
}

TEST_F(ShellMenu, CompareToAsksForTheOtherItemOfTheSameKind)
{
    auto menu = Make();
    const int offset = OffsetOf(Menu(menu, {m_dir / "left"}), SHELLCMD_COMPARETO);
    bool askedFolder = false;
    std::string askedStart;
    // Compare To asks for the other item through a callback. It passes whether a folder is wanted
    // and the folder where the chooser starts.
    const auto argv = menu.CommandArguments(offset,
                                            [&](bool folder, const std::string& start)
                                            {
                                                askedFolder = folder;
                                                askedStart = start;
                                                return m_dir / "right";
                                            });
    EXPECT_TRUE(askedFolder);
    // For a selected folder, the chooser starts at that folder itself.
    EXPECT_EQ(askedStart, m_dir / "left");
    EXPECT_EQ(argv, (std::vector<std::string>{"/opt/q/quorvane", "-c", m_dir / "left", m_dir / "right"}));

    auto file = Make();
    const int fileOffset = OffsetOf(Menu(file, {m_dir / "a.txt"}), SHELLCMD_COMPARETO);
    EXPECT_TRUE(file.CommandArguments(fileOffset,
                                      [&](bool folder, const std::string& start)
                                      {
                                          askedFolder = folder;
                                          askedStart = start;
                                          // Returning an empty path means the choice was
                                          // cancelled, and the command then has no arguments.
                                          return std::string(); // cancelled
                                      })
                    .empty());
    EXPECT_FALSE(askedFolder);
    // For a file, a file is requested, starting in the folder that holds the selected file.
    EXPECT_EQ(askedStart, m_dir.Path()) << "a file is chosen starting in its own folder";
}

TEST_F(ShellMenu, BackgroundMenuOnlyWhenSwitchedOn)
{
    const std::string folder = m_dir / "left";
    auto off = Make();
    // With background menus switched off, a folder with nothing selected gets no entries.
    EXPECT_TRUE(Menu(off, {}, &folder).empty());
    m_settings.m_bBackground = true;
    auto on = Make();
    // With them on, the folder behaves like a single selected folder.
    EXPECT_EQ(Codes(Menu(on, {}, &folder)), (std::vector<int>{SHELLCMD_SELECTFIRST, SHELLCMD_COMPARETO}));
    auto dragFolder = Make();
    // A selected folder together with a target folder gives a single drag-compare entry.
    EXPECT_EQ(Codes(Menu(dragFolder, {m_dir / "right"}, &folder)), (std::vector<int>{SHELLCMD_DRAGCOMPARE}));
}

TEST_F(ShellMenu, NoProgramStartsNothing)
{
    // With no install folder set, the program is looked for beside the running executable.
    m_settings.m_strInstallDir.clear();
    auto menu = Make();
    const int offset = OffsetOf(Menu(menu, {m_dir / "a.txt", m_dir / "b.txt"}), SHELLCMD_COMPARE);
    // The test program has no "quorvane" beside it.
    EXPECT_TRUE(menu.CommandArguments(offset).empty());
    // If no program is found, invoking the entry fails instead of starting anything.
    EXPECT_FALSE(menu.InvokeCommand(offset));
}

TEST_F(ShellMenu, StartedProgramReceivesHostilePathsWhole)
{
    // The "program" writes its arguments, each ended by a NUL, to a file.
    ::mkdir((m_dir / "install").c_str(), 0700);
    const std::string output = m_dir / "argv.out";
    // The script writes each argument followed by a NUL byte to a ".part" file and then renames
    // it. The output therefore appears complete or not at all, so the polling below never reads
    // half a file.
    testsupport::WriteFile(m_dir / "install/quorvane",
                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + output +
                               ".part'\nmv '" + output + ".part' '" + output + "'\n");
    ::chmod((m_dir / "install/quorvane").c_str(), 0700);
    // One path holds quotes, $(...), backticks and a semicolon; another starts with a blank and
    // contains text that looks like an option switch.
    const std::string left = m_dir / "it's \"a\" $(touch pwned) `id`;.txt";
    const std::string right = m_dir / " lead -t:binary";
    testsupport::WriteFile(left, "l\n");
    testsupport::WriteFile(right, "r\n");
    m_settings.m_strInstallDir = m_dir / "install";
    auto menu = Make();
    const int offset = OffsetOf(Menu(menu, {left, right}), SHELLCMD_TEXT);
    ASSERT_TRUE(menu.InvokeCommand(offset));
    struct stat st
    {
    };
    // Waits for the started program for at most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && ::stat(output.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    using namespace std::string_literals;
    // "$@" leaves out the program's own name, so the output starts at "-c". Each path must arrive
    // as one whole argument.
    EXPECT_EQ(testsupport::ReadFile(output), "-c\0"s + left + "\0"s + right + "\0/t:text\0"s);
    // No "pwned" file in the working folder means the path text was never run by a shell.
    EXPECT_NE(::stat("pwned", &st), 0);
}

TEST(ShellSettings, ReadsTheProgramsHive)
{
    // The value uses .reg string escapes, \" and \\. The final key has the same Integration\Shell
    // tail under a different vendor path.
    const ShellSettings settings = ShellSettings::Parse(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane]\r\n"
        "\"InstallDir\"=\"/opt/with \\\"quote\\\" and \\\\ slash\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane\\Integration\\Shell]\r\n"
        "\"Cascaded\"=dword:00000000\r\n"
        "\"Background\"=dword:00000001\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane\\Comparisons\\FolderComparison\\ProjectComparison\\"
        "Settings\\Projects\\Delphi]\r\n"
        "\"Enabled\"=dword:00000000\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other\\Integration\\Shell]\r\n"
        "\"Cascaded\"=dword:00000001\r\n");
    EXPECT_EQ(settings.m_strInstallDir, "/opt/with \"quote\" and \\ slash");
    // Only keys under the program's own path are read, so the other key's Cascaded=1 is ignored.
    EXPECT_FALSE(settings.m_bCascaded) << "another program's key must not count";
    EXPECT_TRUE(settings.m_bBackground);
    EXPECT_FALSE(settings.IsProjectTypeEnabled("Delphi"));
    // A type with no key of its own stays enabled.
    EXPECT_TRUE(settings.IsProjectTypeEnabled("Visual C++"));

    const ShellSettings defaults = ShellSettings::Parse("");
    // Empty text gives the defaults: a cascaded menu with the background menu switched off.
    EXPECT_TRUE(defaults.m_bCascaded);
    EXPECT_FALSE(defaults.m_bBackground);

    // A string with a newline is stored as UTF-16LE hex, possibly over several lines.
    const ShellSettings hex = ShellSettings::Parse("[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane]\n"
                                                   "\"InstallDir\"=hex(1):2f,00,61,00,0a,00,\\\n"
                                                   "  e9,00,00,00\n");
    // The trailing backslash continues the hex list onto the next line, and the final zero unit
    // ends the string without becoming part of it.
    EXPECT_EQ(hex.m_strInstallDir, "/a\n\xC3\xA9");
}

TEST(ShellLibrary, CEntrySurfaceFlattensTheMenu)
{
    TempDir dir;
    // Both scoped variables point the library's registry and data lookups at the temporary folder;
    // they are restored when the test ends.
    testsupport::ScopedEnv registry("QUORVANE_REGISTRY_DIR", dir.Path());
    testsupport::ScopedEnv data("QUORVANE_DATA_DIR", dir.Path());
    testsupport::WriteFile(dir / "HKEY_CURRENT_USER.reg",
                           "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\Software\\Melkwen\\Quorvane]\n\"InstallDir\"=\"/opt/q\"\n");
    testsupport::WriteFile(dir / "l.txt", "l\n");
    testsupport::WriteFile(dir / "r.txt", "r\n");
    const std::string left = dir / "l.txt";
    const std::string right = dir / "r.txt";
    const char* paths[] = {left.c_str(), right.c_str()};
    quorvane_shell_menu* menu = quorvane_shell_menu_create(nullptr, paths, 2);
    // The cascaded default wraps the entries, so flattening depth first gives one top entry, two
    // children and the two items of the typed submenu.
    ASSERT_EQ(quorvane_shell_menu_entry_count(menu), 5); // &Quorvane, &Compare, Compare &As, &Text, &Binary
    int parent = 0;
    int offset = 0;
    int code = 0;
    EXPECT_STREQ(quorvane_shell_menu_entry(menu, 0, &parent, &offset, &code), "&Quorvane");
    // The top entry has parent -1, and as a submenu it has offset -1.
    EXPECT_EQ(parent, -1);
    EXPECT_EQ(offset, -1);
    EXPECT_STREQ(quorvane_shell_menu_entry(menu, 3, &parent, &offset, &code), "&Text");
    // Parent indices refer to the flattened list: index 2 is "Compare &As", which holds Text at 3.
    EXPECT_EQ(parent, 2);
    EXPECT_EQ(code, SHELLCMD_TEXT);
    // The offset written by the previous call is reused here to fetch that entry's help text and
    // argument vector.
    EXPECT_STREQ(quorvane_shell_menu_help_text(menu, offset),
                 "Compare selected files as text using Quorvane");
    const char* const* argv = quorvane_shell_menu_arguments(menu, offset, nullptr);
    ASSERT_NE(argv, nullptr);
    std::vector<std::string> got;
    // The argument array is ended by a null pointer.
    for (; *argv != nullptr; ++argv)
        got.emplace_back(*argv);
    EXPECT_EQ(got, (std::vector<std::string>{"/opt/q/quorvane", "-c", left, right, "/t:text"}));
    // Index 5 is one past the last entry, so the call returns null and writes nothing.
    EXPECT_EQ(quorvane_shell_menu_entry(menu, 5, nullptr, nullptr, nullptr), nullptr);
    quorvane_shell_menu_destroy(menu);

    const char* three[] = {left.c_str(), right.c_str(), left.c_str()};
    menu = quorvane_shell_menu_create(nullptr, three, 3);
    // Three items are not a selection the menu handles, so the flattened list is empty; the menu
    // must still be destroyed.
    EXPECT_EQ(quorvane_shell_menu_entry_count(menu), 0);
    quorvane_shell_menu_destroy(menu);
}

} // namespace
