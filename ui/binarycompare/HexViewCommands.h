#pragma once

#include <QString>

#include <functional>
#include <vector>

class CCmdUI;
class CHexEditView;
class QMenu;
class QWidget;

// Display commands of the hex windows.
inline constexpr unsigned ID_BINARY_CHARACTER_AREA = 44701;
inline constexpr unsigned ID_BINARY_DECIMAL_ADDRESSES = 44700;
inline constexpr unsigned ID_BINARY_CHARSET_ANSI = 44705;
inline constexpr unsigned ID_BINARY_CHARSET_OEM = 44706;
inline constexpr unsigned ID_BINARY_CHARSET_EBCDIC = 44707;
inline constexpr unsigned ID_BINARY_AUTO_FIT = 44708;
inline constexpr unsigned ID_BINARY_ROW_SIZE = 44709;
inline constexpr unsigned ID_BINARY_ROW_OFFSET = 44710;

// The display commands every hex window offers, for the comparison's two panes and the editor's
// one alike: character area, decimal addresses, character set, auto fit, row size and row offset.
// Each applies to all the window's views; the first view's state is what the menu shows.
class CHexViewCommands
{
public:
    // How a window takes a command: its id, what it does and how its menu item is updated.
    using Registrar = std::function<void(unsigned, std::function<void()>, std::function<void(CCmdUI&)>)>;

    // `dialogParent` parents the row size and row offset questions; `changed` is told after every
    // command (the window's detail pane follows the views).
    CHexViewCommands(std::vector<CHexEditView*> views, QWidget* dialogParent, std::function<void()> changed = {});

    void Register(const Registrar& registrar);
    // Adds the commands' items to `menu`.
    static void AddToMenu(QMenu* menu);

private:
    template <class Apply>
    void ForAll(Apply apply);

    std::vector<CHexEditView*> m_views;
    QWidget* m_pDialogParent;
    std::function<void()> m_changed;
};
