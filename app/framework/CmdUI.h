#pragma once

#include <optional>
#include <string>

// What an update handler says about a command: whether it can run now, its check state and,
// when it changes with the state, its text. Menus and tool bars ask before they show a command.
class CCmdUI
{
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}

    void Enable(bool enable = true) { m_bEnabled = enable; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(std::string text) { m_text = std::move(text); }

    unsigned m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    std::optional<std::string> m_text;
};
