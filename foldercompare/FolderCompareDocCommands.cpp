// The commands of the folder comparison menu that the document answers.
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderComparer.h"
#include "app/framework/UserInterface.h"
#include "definitions/FolderCompareParams.h"

#include <iterator>

namespace
{

// The set values of the display-filter commands 45102..45113.
constexpr std::uint32_t kSetValues[] = {0x333, 0x332, 0x302, 0x303, 0x30, 0x10, 0x20, 0x100, 0x200, 0x110, 0x220, 0x1};
// The bits of the toggle commands 45001..45006.
constexpr std::uint32_t kToggleBits[] = {0x1, 0x2, 0x10, 0x20, 0x100, 0x200};

// The two tables are indexed by the command id minus the first id of its range, so each needs
// exactly one entry per id. A range that grows or shrinks fails the build here instead of reading
// past a table.
static_assert(std::size(kSetValues) == ID_FC_SET_LAST - ID_FC_SET_FIRST + 1);
static_assert(std::size(kToggleBits) == ID_FC_TOGGLE_RIGHTNEWER - ID_FC_TOGGLE_IDENTICAL + 1);

} // namespace

void CFolderCompareDoc::RegisterCommands()
{
    // Shared enable rule: off while a worker run owns the items, and off when there is no root
    // item to act on.
    auto whenIdle = [this](CCmdUI& ui) { ui.Enable(!IsRunning() && GetRootItem() != nullptr); };
    // This range runs from Show All through the toggles, and one handler pair serves both. Ids in
    // it that are neither Show All nor a toggle pass the current filters to SetDisplayFilters
    // unchanged.
    OnCommandRange(
        ID_FC_SHOW_ALL, ID_FC_TOGGLE_RIGHTNEWER, [this](unsigned id) { ApplyDisplayFilterCommand(id); },
        [this](unsigned id, CCmdUI& ui) { UpdateDisplayFilterCommand(id, ui); });
    OnCommandRange(
        ID_FC_SET_FIRST, ID_FC_SET_LAST, [this](unsigned id) { ApplyDisplayFilterCommand(id); },
        [this](unsigned id, CCmdUI& ui) { UpdateDisplayFilterCommand(id, ui); });
    OnCommand(ID_FC_RECOMPARE, [this] { CompareAndRefresh(false); }, whenIdle);
    // Reload and Properties need only a definition, not a root item, so they stay available when
    // no root item exists.
    OnCommand(ID_FC_RELOAD, [this] { Reopen(); }, [this](CCmdUI& ui) { ui.Enable(!IsRunning() && m_pParams != nullptr); });
    OnCommand(ID_FC_PROPERTIES, [this] { EditProperties(); },
              [this](CCmdUI& ui) { ui.Enable(!IsRunning() && m_pParams != nullptr); });
    OnCommand(ID_FC_UP_BOTH, [this] { UpOneLevelBoth(); }, whenIdle);
    for (int side : {0, 1})
        OnCommand(
            side == 0 ? ID_FC_READONLY_LEFT : ID_FC_READONLY_RIGHT,
            [this, side] { SetSideReadOnly(side, !IsSideReadOnly(side)); },
            [this, side](CCmdUI& ui) {
                // Read-only is offered only for a side that exists and only when the two roots are
                // different paths; the check mark shows the state even while the command is
                // disabled.
                const CFolderCompareItem* root = GetRootItem();
                ui.Enable(root != nullptr && !root->IsSamePath() && root->HasSide(side));
                ui.SetCheck(IsSideReadOnly(side) ? 1 : 0);
            });
    OnCommand(ID_FC_SWAP_PANES, [this] { SwapPanes(); }, whenIdle);
    OnCommand(ID_FC_SHOW_HIDDEN, [this] { ShowHiddenItems(); }, whenIdle);
    OnCommand(ID_FC_SUPPRESS_FILTERS, [this] { SetSuppressFilters(!m_bSuppressFilters); },
              [this](CCmdUI& ui) { ui.SetCheck(m_bSuppressFilters ? 1 : 0); });
    OnCommand(
        ID_FC_QUICK_MERGE,
        [this] {
            m_bQuickMergeMode = !m_bQuickMergeMode;
            // The comparer keeps its own copy of the switch, so both are set together before the
            // setting is stored.
            m_folderComparer.m_bQuickMergeMode = m_bQuickMergeMode;
            StoreSetting("QuickMergeMode", m_bQuickMergeMode ? 1 : 0);
            // The arrow keys change meaning: the path bars show that they do.
            UpdateAllViews(nullptr, kHintFolderPaths);
        },
        [this](CCmdUI& ui) { ui.SetCheck(m_bQuickMergeMode ? 1 : 0); });
    OnCommandRange(
        ID_FC_COLUMN_FIRST, ID_FC_COLUMN_LAST,
        [this](unsigned id) { ToggleColumn(static_cast<int>(id - ID_FC_COLUMN_FIRST)); },
        [this](unsigned id, CCmdUI& ui) {
            const int column = static_cast<int>(id - ID_FC_COLUMN_FIRST);
            // The column index is the id's offset from the first column command; the name column
            // can never be hidden.
            ui.Enable(column != FOLDER_COLUMN_NAME);
            ui.SetCheck(IsColumnVisible(column) ? 1 : 0);
        });
    // Printing comes with the reports.
    for (unsigned id : {ID_FC_PRINT_BOTH, ID_FC_PRINT_LEFT, ID_FC_PRINT_RIGHT, ID_FC_PREVIEW_BOTH, ID_FC_PREVIEW_LEFT,
                        ID_FC_PREVIEW_RIGHT})
        OnCommand(id, [] {}, [](CCmdUI& ui) { ui.Enable(false); });
}

void CFolderCompareDoc::EditProperties()
{
    std::unique_ptr<CCompareParams> edited =
        Host().CompareDialogs().RunComparisonDialog(ComparisonDialog::ComparisonProperties, m_pParams.get());
    // A null result means the dialog was cancelled; an edited definition of another comparison
    // type is ignored.
    if (edited != nullptr && edited->m_nType == COMPARE_TYPE_FOLDER)
        ApplyProperties(static_cast<const CFolderCompareParams&>(*edited));
}

void CFolderCompareDoc::ApplyProperties(const CFolderCompareParams& edited)
{
    // The old definition is copied by value because CopyFrom overwrites the object GetFolderParams
    // returns, and every test below compares against the old values.
    const CFolderCompareParams before = *GetFolderParams();
    const bool pathsChanged = !IsSamePath(before.m_objects[0].m_strPath, edited.m_objects[0].m_strPath) ||
                              !IsSamePath(before.m_objects[1].m_strPath, edited.m_objects[1].m_strPath);
    m_pParams->CopyFrom(edited);
    // Changed roots take precedence: the options, methods and filters then get no separate
    // comparison, because Reopen handles the whole comparison.
    if (pathsChanged)
        Reopen();
    else if (before.m_dwOptions != edited.m_dwOptions || before.m_dwMethods != edited.m_dwMethods ||
             !before.m_filters.Equals(edited.m_filters))
        CompareAndRefresh(false);
    // Read-only states are applied after either path, and only for a side whose state really
    // changed.
    for (int side : {0, 1})
    {
        const bool readOnly = edited.m_objects[static_cast<std::size_t>(side)].IsReadOnly();
        if (readOnly != before.m_objects[static_cast<std::size_t>(side)].IsReadOnly())
            SetSideReadOnly(side, readOnly);
    }
    UpdateTitle();
}

void CFolderCompareDoc::ApplyDisplayFilterCommand(unsigned id)
{
    std::uint32_t filters = m_dwDisplayFilters;
    if (id == ID_FC_SHOW_ALL)
    {
        // Show All does nothing, and causes no refresh, when every display bit is already set.
        // Otherwise it replaces the whole word with DISPLAY_ALL, clearing any extra bits.
        if ((filters & DISPLAY_ALL) == DISPLAY_ALL)
            return;
        filters = DISPLAY_ALL;
    }
    else if (id >= ID_FC_TOGGLE_IDENTICAL && id <= ID_FC_TOGGLE_RIGHTNEWER)
        filters ^= kToggleBits[id - ID_FC_TOGGLE_IDENTICAL];
    else if (id >= ID_FC_SET_FIRST && id <= ID_FC_SET_LAST)
        filters = kSetValues[id - ID_FC_SET_FIRST];
    SetDisplayFilters(filters);
}

void CFolderCompareDoc::UpdateDisplayFilterCommand(unsigned id, CCmdUI& ui) const
{
    // While every display bit is set, each toggle shows checked and only the first set command
    // does. Otherwise a set command is checked only on an exact match of the whole word, so 0x302
    // checks the third set command and 0x312 checks none.
    const bool all = (m_dwDisplayFilters & DISPLAY_ALL) == DISPLAY_ALL;
    if (id == ID_FC_SHOW_ALL)
        ui.SetCheck(all ? 1 : 0);
    else if (id >= ID_FC_TOGGLE_IDENTICAL && id <= ID_FC_TOGGLE_RIGHTNEWER)
        ui.SetCheck(all || (m_dwDisplayFilters & kToggleBits[id - ID_FC_TOGGLE_IDENTICAL]) != 0 ? 1 : 0);
    else if (id >= ID_FC_SET_FIRST && id <= ID_FC_SET_LAST)
        ui.SetCheck(all ? (id == ID_FC_SET_FIRST ? 1 : 0) : (m_dwDisplayFilters == kSetValues[id - ID_FC_SET_FIRST] ? 1 : 0));
}
