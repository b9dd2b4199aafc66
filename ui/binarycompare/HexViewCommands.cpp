/*
 * Gives every hex window one shared set of display commands that act on all of its views at once.
 * Register hands each command's action and check-state updater to the window. Toggles flip every
 * view to the opposite of the first view's current state, so views that differed end up alike.
 * Each command runs the change across all views and then calls the optional `changed` callback
 * once. AddToMenu only builds the menu items, under the same ids.
 */
#include "ui/binarycompare/HexViewCommands.h"

#include "app/framework/CmdUI.h"
#include "ui/CommandAction.h"
#include "ui/binarycompare/HexEditView.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>

namespace {

// The "BinaryCompare" context must match the QT_TRANSLATE_NOOP context in AddToMenu, so that
// extracted texts find their translations at runtime.
QString Tr(const char* text)
{
    return QCoreApplication::translate("BinaryCompare", text);
}

void Add(QMenu* menu, unsigned id, const char* text)
{
    menu->addAction(CreateCommandAction(id, Tr(text), menu));
}

} // namespace

CHexViewCommands::CHexViewCommands(std::vector<CHexEditView*> views, QWidget* dialogParent, std::function<void()> changed)
    : m_views(std::move(views)), m_pDialogParent(dialogParent), m_changed(std::move(changed))
{
}

// The callback runs once, after every view has changed, not once per view.
template <class Apply>
void CHexViewCommands::ForAll(Apply apply)
{
    for (CHexEditView* view : m_views)
        apply(*view);
    if (m_changed)
        m_changed();
}

void CHexViewCommands::Register(const Registrar& registrar)
{
    // The window must hand at least one view. The first view is read for every toggle's new value
    // and for every check mark.
    CHexEditView* first = m_views.front();
    registrar(
        ID_BINARY_CHARACTER_AREA,
        [this, first] { ForAll([on = !first->GetShowCharacterArea()](CHexEditView& view) { view.SetShowCharacterArea(on); }); },
        [first](CCmdUI& ui) { ui.SetCheck(first->GetShowCharacterArea() ? 1 : 0); });
    registrar(
        ID_BINARY_DECIMAL_ADDRESSES,
        [this, first] { ForAll([on = !first->GetDecimalAddresses()](CHexEditView& view) { view.SetDecimalAddresses(on); }); },
        [first](CCmdUI& ui) { ui.SetCheck(first->GetDecimalAddresses() ? 1 : 0); });
    // The three character sets behave like radio items: each id sets its own set, and only the one
    // that equals the first view's set is checked.
    const std::pair<unsigned, HexCharSet> sets[] = {
        {ID_BINARY_CHARSET_ANSI, HexCharSet::Ansi},
        {ID_BINARY_CHARSET_OEM, HexCharSet::Oem},
        {ID_BINARY_CHARSET_EBCDIC, HexCharSet::Ebcdic},
    };
    for (const auto& [id, set] : sets)
        registrar(
            id, [this, set = set] { ForAll([set](CHexEditView& view) { view.SetCharSet(set); }); },
            [first, set = set](CCmdUI& ui) { ui.SetCheck(first->GetCharSet() == set ? 1 : 0); });
    registrar(
        ID_BINARY_AUTO_FIT,
        [this, first] { ForAll([on = !first->GetAutoFit()](CHexEditView& view) { view.SetAutoFit(on); }); },
        [first](CCmdUI& ui) { ui.SetCheck(first->GetAutoFit() ? 1 : 0); });
    registrar(
        ID_BINARY_ROW_SIZE,
        [this, first] {
            bool ok = false;
            // The dialog limits input to 4 to 1024 in steps of 1, starting from the first view's
            // size. `ok` stays false when the user cancels, and then no view changes.
            const int size = QInputDialog::getInt(m_pDialogParent, Tr("Row Size"), Tr("Bytes per row (4 to 1024):"),
                                                  first->GetRowSize(), 4, 1024, 1, &ok);
            if (ok)
                ForAll([size](CHexEditView& view) { view.SetRowSize(size); });
        },
        {});
    registrar(
        ID_BINARY_ROW_OFFSET,
        [this, first] {
            bool ok = false;
            const int offset = QInputDialog::getInt(m_pDialogParent, Tr("Row Offset"), Tr("Shift of the first row, in bytes:"),
                                                    first->GetRowOffset(), 0, first->GetRowSize() - 1, 1, &ok);
            if (ok)
                ForAll([offset](CHexEditView& view) { view.SetRowOffset(offset); });
        },
        {});
}

void CHexViewCommands::AddToMenu(QMenu* menu)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; Add translates it when the item is
    // created.
    Add(menu, ID_BINARY_CHARACTER_AREA, QT_TRANSLATE_NOOP("BinaryCompare", "&Character Area"));
    Add(menu, ID_BINARY_DECIMAL_ADDRESSES, QT_TRANSLATE_NOOP("BinaryCompare", "&Decimal Addresses"));
    QMenu* charSet = menu->addMenu(Tr("Character &Set"));
    Add(charSet, ID_BINARY_CHARSET_ANSI, QT_TRANSLATE_NOOP("BinaryCompare", "&ANSI (Windows-1252)"));
    Add(charSet, ID_BINARY_CHARSET_OEM, QT_TRANSLATE_NOOP("BinaryCompare", "&OEM (code page 437)"));
    Add(charSet, ID_BINARY_CHARSET_EBCDIC, QT_TRANSLATE_NOOP("BinaryCompare", "&EBCDIC (code page 037)"));
    UpdateCommandsBeforeShowing(charSet);
    Add(menu, ID_BINARY_AUTO_FIT, QT_TRANSLATE_NOOP("BinaryCompare", "Auto &Fit"));
    Add(menu, ID_BINARY_ROW_SIZE, QT_TRANSLATE_NOOP("BinaryCompare", "Row Si&ze..."));
    Add(menu, ID_BINARY_ROW_OFFSET, QT_TRANSLATE_NOOP("BinaryCompare", "Row Off&set..."));
}
