/*
 * Wraps QuorvaneShellContextMenu in a C interface for a file manager. Create builds the menu for a
 * selection and flattens its entry tree into a list, the getters read that list, and the command
 * functions forward an identifier offset to the menu object. The opaque quorvane_shell_menu owns
 * the remembered items, the menu that refers to them, and the buffers behind every returned
 * pointer. The offsets passed to the help, arguments and invoke functions are those that
 * quorvane_shell_menu_entry reports. Each query and command function accepts a null menu and
 * returns an empty result.
 */
#include "shellext/QuorvaneShell.h"

#include "shellext/QuorvaneShellContextMenu.h"
#include "shellext/ShellLauncher.h"

#include <memory>
#include <string>
#include <vector>

using namespace shellext;

struct quorvane_shell_menu
{
    // One flattened entry. m_nParent is the index in m_entries of its submenu, or -1 at top level.
    // The offset and code keep the SHELL_MENU_ENTRY values, which are -1 and 0 for a submenu.
    struct FLAT_ENTRY
    {
        std::string m_strText;
        int m_nParent = -1;
        int m_nOffset = -1;
        int m_nCode = 0;
    };

    // Declared before m_pMenu, which holds a reference to it. Members are built in declaration
    // order and destroyed in reverse, so these items outlive the menu.
    RememberedItems m_remembered = RememberedItems::Load();
    std::unique_ptr<QuorvaneShellContextMenu> m_pMenu;
    std::vector<FLAT_ENTRY> m_entries;
    // Holds the last help text; the pointer handed out stays valid until the next help call
    // overwrites it.
    std::string m_strText;
    std::vector<std::string> m_arguments;
    // Pointers into m_arguments plus a terminating null. They are rebuilt each time m_arguments is
    // reassigned.
    std::vector<const char*> m_argumentPointers;

    // A preorder walk: each entry is appended before its children, which get its index as their
    // parent. For a cascaded menu with three commands, the submenu lands at index 0 with parent
    // -1, and the commands at 1, 2 and 3 with parent 0.
    void Flatten(const std::vector<SHELL_MENU_ENTRY>& entries, int parent)
    {
        for (const SHELL_MENU_ENTRY& entry : entries)
        {
            m_entries.push_back({entry.m_strText, parent, entry.m_nOffset, entry.m_nCode});
            Flatten(entry.m_children, static_cast<int>(m_entries.size()) - 1);
        }
    }
};

extern "C"
{

    quorvane_shell_menu* quorvane_shell_menu_create(const char* folder, const char* const* paths, int count)
    {
        auto* menu = new quorvane_shell_menu;
        menu->m_pMenu = std::make_unique<QuorvaneShellContextMenu>(ShellSettings::Load(), menu->m_remembered);
        std::vector<std::string> selection;
        // A null array gives an empty selection, and null elements are skipped, so the selection
        // can be shorter than count.
        for (int i = 0; paths != nullptr && i < count; ++i)
            if (paths[i] != nullptr)
                selection.emplace_back(paths[i]);
        const std::string target = folder != nullptr ? folder : "";
        // The folder goes by pointer so that null stays distinct from an empty path. When
        // Initialize refuses, nothing is flattened, but the menu is still returned with no
        // entries.
        if (menu->m_pMenu->Initialize(folder != nullptr ? &target : nullptr, selection))
            menu->Flatten(menu->m_pMenu->QueryContextMenu(), -1);
        return menu;
    }

    void quorvane_shell_menu_destroy(quorvane_shell_menu* menu)
    {
        delete menu;
    }

    int quorvane_shell_menu_entry_count(const quorvane_shell_menu* menu)
    {
        return menu != nullptr ? static_cast<int>(menu->m_entries.size()) : 0;
    }

    const char* quorvane_shell_menu_entry(const quorvane_shell_menu* menu, int index, int* parent,
                                          int* offset, int* code)
    {
        if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->m_entries.size()))
            return nullptr;
        const auto& entry = menu->m_entries[static_cast<std::size_t>(index)];
        if (parent != nullptr)
            *parent = entry.m_nParent;
        if (offset != nullptr)
            *offset = entry.m_nOffset;
        if (code != nullptr)
            *code = entry.m_nCode;
        return entry.m_strText.c_str();
    }

    const char* quorvane_shell_menu_help_text(quorvane_shell_menu* menu, int offset)
    {
        if (menu == nullptr)
            return "";
        menu->m_strText = menu->m_pMenu->GetHelpText(offset);
        return menu->m_strText.c_str();
    }

    const char* const* quorvane_shell_menu_arguments(quorvane_shell_menu* menu, int offset,
                                                     const char* chosen)
    {
        if (menu == nullptr)
            return nullptr;
        const std::string other = chosen != nullptr ? chosen : "";
        // The chooser ignores the kind and the start folder and returns the caller's choice. An
        // empty string means none, for which CommandArguments yields nothing for Compare To... .
        menu->m_arguments =
            menu->m_pMenu->CommandArguments(offset, [&other](bool, const std::string&) { return other; });
        if (menu->m_arguments.empty())
            return nullptr;
        menu->m_argumentPointers.clear();
        for (const std::string& argument : menu->m_arguments)
            menu->m_argumentPointers.push_back(argument.c_str());
        menu->m_argumentPointers.push_back(nullptr);
        return menu->m_argumentPointers.data();
    }

    int quorvane_shell_menu_invoke(quorvane_shell_menu* menu, int offset, const char* chosen)
    {
        if (menu == nullptr)
            return 0;
        // Compare To... with no choice is handed to the helper program rather than asking in this
        // process.
        if (menu->m_pMenu->CommandCode(offset) == SHELLCMD_COMPARETO && chosen == nullptr)
            return menu->m_pMenu->AskInHelper(offset) ? 1 : 0;
        const std::string other = chosen != nullptr ? chosen : "";
        // With a choice given, even an empty one, the command runs here. For Compare To..., an
        // empty choice counts as cancelled, and InvokeCommand reports success.
        return menu->m_pMenu->InvokeCommand(offset, [&other](bool, const std::string&) { return other; }) ? 1
                                                                                                          : 0;
    }

} // extern "C"
