/*
 * Registers each text comparison command with a handler and, where given, an update handler that
 * enables or checks its menu item. The handlers forward to the document's navigation, merge,
 * filter, save and undo methods. The update lambdas read the same state that those methods test:
 * the current difference, the display filter, read-only sides and modified flags. The context-menu
 * and block commands act on m_nActiveSide, so SetActiveSide has to name the issuing view's side
 * before they run.
 */
#include "textcompare/TextCompareDoc.h"

#include "app/framework/CmdUI.h"

CTextCompareDocEx::CTextCompareDocEx(ICompareDocHost& host, const CGeneralOptions& options, CTextComparer& comparer,
                                     CSyntaxEditContextEx::ParserChooser parsers)
    : CTextCompareDoc(host, options, comparer, std::move(parsers))
{
    // First and last share this check; next and previous each add a bound of their own.
    auto canNavigate = [this](CCmdUI& ui) { ui.Enable(CanNavigate()); };
    OnCommand(ID_TEXT_FIRST_DIFF, [this] { FirstDifference(); }, canNavigate);
    OnCommand(ID_TEXT_LAST_DIFF, [this] { LastDifference(); }, canNavigate);
    // Enabled while a later difference exists. With no current difference (m_nCurDiff is -1) and 3
    // sections, -1 + 1 < 3 holds, so the command stays enabled.
    OnCommand(ID_TEXT_NEXT_DIFF, [this] { NextDifference(); },
              [this](CCmdUI& ui) { ui.Enable(CanNavigate() && m_nCurDiff + 1 < GetSections().GetCount()); });
    // Only difference 0 disables it; with m_nCurDiff at -1 it stays enabled.
    OnCommand(ID_TEXT_PREV_DIFF, [this] { PreviousDifference(); },
              [this](CCmdUI& ui) { ui.Enable(CanNavigate() && m_nCurDiff != 0); });

    // Builds one update handler per target side. Merging needs the unfiltered display (the filter
    // copies are read-only), a writable target and at least one section.
    auto canMergeInto = [this](int target) {
        return [this, target](CCmdUI& ui) {
            ui.Enable(m_nDisplayFilter == TEXT_FILTER_ALL && !IsSideReadOnly(target) && GetSections().GetCount() > 0);
        };
    };
    OnCommand(ID_TEXT_COPY_TO_LEFT, [this] { CopyToSide(false); }, canMergeInto(kLeft));
    OnCommand(ID_TEXT_COPY_TO_RIGHT, [this] { CopyToSide(true); }, canMergeInto(kRight));
    OnCommand(ID_TEXT_COPY_LEFT_ADVANCE, [this] { CopyToSideAndAdvance(false); }, canMergeInto(kLeft));
    OnCommand(ID_TEXT_COPY_RIGHT_ADVANCE, [this] { CopyToSideAndAdvance(true); }, canMergeInto(kRight));
    OnCommand(ID_TEXT_COPY_ALL_TO_LEFT, [this] { CopyAll(false); }, canMergeInto(kLeft));
    OnCommand(ID_TEXT_COPY_ALL_TO_RIGHT, [this] { CopyAll(true); }, canMergeInto(kRight));
    OnCommand(ID_TEXT_INSERT_TO_LEFT, [this] { InsertDifference(false); }, canMergeInto(kLeft));
    OnCommand(ID_TEXT_INSERT_TO_RIGHT, [this] { InsertDifference(true); }, canMergeInto(kRight));
    // The context menu's commands name the other side from the view's own.
    OnCommand(ID_TEXT_COPY_TO_OTHER, [this] { CopyToSide(m_nActiveSide == kLeft); });
    // From the left view toRight is false, so the right side's difference comes into the left.
    OnCommand(ID_TEXT_COPY_FROM_OTHER, [this] { CopyToSide(m_nActiveSide != kLeft); });
    // Needs a current difference, and the side whose view issued the command must be writable.
    OnCommand(ID_TEXT_DELETE_BLOCK, [this] { DeleteBlock(m_nActiveSide); },
              [this](CCmdUI& ui) { ui.Enable(m_nCurDiff >= 0 && !IsSideReadOnly(m_nActiveSide)); });
    OnCommand(ID_TEXT_SELECT_BLOCK, [this] { SelectBlock(m_nActiveSide); },
              [this](CCmdUI& ui) { ui.Enable(m_nCurDiff >= 0); });
    OnCommand(ID_TEXT_COPY_BLOCK, [this] { CopyBlockToClipboard(m_nActiveSide); },
              [this](CCmdUI& ui) { ui.Enable(m_nCurDiff >= 0); });

    // Toggles the mode; the check mark follows whether m_nMergeMode is non-zero.
    OnCommand(ID_TEXT_QUICK_MERGE, [this] { SetQuickMergeMode(!IsQuickMergeMode()); },
              [this](CCmdUI& ui) { ui.SetCheck(IsQuickMergeMode() ? 1 : 0); });
    OnCommand(ID_TEXT_SHOW_ALL, [this] { SetDisplayFilter(TEXT_FILTER_ALL); },
              [this](CCmdUI& ui) { ui.SetCheck(m_nDisplayFilter == TEXT_FILTER_ALL ? 1 : 0); });
    OnCommand(ID_TEXT_SHOW_DIFFERENT, [this] { SetDisplayFilter(TEXT_FILTER_DIFFERENT); },
              [this](CCmdUI& ui) { ui.SetCheck(m_nDisplayFilter == TEXT_FILTER_DIFFERENT ? 1 : 0); });
    OnCommand(ID_TEXT_SHOW_IDENTICAL, [this] { SetDisplayFilter(TEXT_FILTER_IDENTICAL); },
              [this](CCmdUI& ui) { ui.SetCheck(m_nDisplayFilter == TEXT_FILTER_IDENTICAL ? 1 : 0); });

    // Enabled only for a side with unsaved edits.
    auto canSave = [this](int side) { return [this, side](CCmdUI& ui) { ui.Enable(IsSideModified(side)); }; };
    OnCommand(ID_TEXT_SAVE_LEFT, [this] { SaveSide(kLeft); }, canSave(kLeft));
    OnCommand(ID_TEXT_SAVE_RIGHT, [this] { SaveSide(kRight); }, canSave(kRight));
    // Enabled when either side changed, but each side is saved only if that side itself is
    // modified.
    OnCommand(ID_TEXT_SAVE_BOTH,
              [this] {
                  if (IsSideModified(kLeft))
                      SaveSide(kLeft);
                  if (IsSideModified(kRight))
                      SaveSide(kRight);
              },
              [this](CCmdUI& ui) { ui.Enable(IsModified()); });
    OnCommand(ID_TEXT_SAVE_LEFT_AS, [this] { SaveSideAs(kLeft); });
    OnCommand(ID_TEXT_SAVE_RIGHT_AS, [this] { SaveSideAs(kRight); });
    // Passes true so that the comparison runs even when one was not otherwise due.
    OnCommand(ID_TEXT_RECOMPARE, [this] { Rescan(true); });
    OnCommand(ID_TEXT_PROPERTIES, [this] { EditProperties(); });
    OnCommand(ID_TEXT_UNDO, [this] { Undo(); }, [this](CCmdUI& ui) { ui.Enable(CanUndo()); });
    OnCommand(ID_TEXT_REDO, [this] { Redo(); }, [this](CCmdUI& ui) { ui.Enable(CanRedo()); });
}
