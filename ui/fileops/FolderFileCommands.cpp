/*
 * Turns the folder comparison's file commands into file operations. CanRunFileCommand decides
 * whether a command id is enabled for a view. RunFileCommand checks it again, builds the operation
 * from the selection and hands it to ConfirmAndRun, which shows the confirmation dialog, runs the
 * progress dialog, then flushes held-back refreshes, recomputes the status and repaints both
 * panes. The reporting targets are stack objects that live for one command. Synchronisation ids go
 * to RunSyncCommand instead, and AddFileCommandItems builds the context menu entries for the same
 * ids.
 */
#include "ui/fileops/FolderFileCommands.h"

#include "fileops/CoalescedItemTarget.h"
#include "fileops/FileOperation.h"
#include "fileops/ItemOperations.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/ShellFileOperation.h"
#include "projectcompare/ProjectCompareItem.h"
#include "ui/CommandAction.h"
#include "ui/QtText.h"
#include "ui/fileops/FileOperationDialogs.h"
#include "ui/fileops/FileProcessDlg.h"
#include "ui/fileops/SyncWizard.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>
#include <memory>

namespace
{

// kQuiet is the base flag set. Operations that should ask before replacing start from it with
// FOF_NOCONFIRMATION cleared.
constexpr std::uint32_t kQuiet = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;
// Deletes also get FOF_ALLOWUNDO, which the delete dialog shows as its recycle-bin box.
constexpr std::uint32_t kQuietToTrash = kQuiet | platform::FOF_ALLOWUNDO;

// The source side of a copy or move command; -1 for the others.
int CopySource(const CFolderCompareViewEx& view, unsigned id)
{
    switch (id)
    {
    case ID_FO_COPY_TO_RIGHT:
    case ID_FO_COPY_TO_RIGHT_ADVANCE:
    case ID_FO_MOVE_TO_RIGHT:
        return 0;
    case ID_FO_COPY_TO_LEFT:
    case ID_FO_COPY_TO_LEFT_ADVANCE:
    case ID_FO_MOVE_TO_LEFT:
        return 1;
    case ID_FO_COPY_FOCUSED_SOURCE:
        // The focused pane's side is the source, and for the other-source command its opposite is.
        return view.GetSide();
    case ID_FO_COPY_OTHER_SOURCE:
        return 1 - view.GetSide();
    default:
        return -1;
    }
}

bool IsMove(unsigned id)
{
    return id == ID_FO_MOVE_TO_LEFT || id == ID_FO_MOVE_TO_RIGHT;
}

bool AnyHasSide(const std::vector<CFolderCompareItem*>& items, int side)
{
    for (const CFolderCompareItem* item : items)
        if (item->IsSideAvailable(side))
            return true;
    return false;
}

// A project comparison copies a listed file only onto its namesake of the other project: the
// items of `items` that can be copied from side `source`.
std::vector<CFolderCompareItem*> ProjectCopyable(const std::vector<CFolderCompareItem*>& items, int source)
{
    std::vector<CFolderCompareItem*> copyable;
    for (CFolderCompareItem* item : items)
        if (IsProjectCopyOffered(*item, source))
            copyable.push_back(item);
    return copyable;
}

bool IsFolderSyncCommand(unsigned id)
{
    return id == ID_SYNC_CUSTOM || id == ID_SYNC_TO_RIGHT || id == ID_SYNC_TO_LEFT;
}

// Updates this pane's viewport and its peer's, when there is a peer.
void Repaint(CFolderCompareViewEx& view)
{
    for (CFolderCompareViewEx* pane : {&view, view.GetPeer()})
        if (pane != nullptr)
            pane->GetTree()->viewport()->update();
}

// Confirms (unless `skipConfirmation`) and runs; true when it ran. The operation reports to
// `target`, whose refreshes held back are passed on when the run ends.
bool ConfirmAndRun(CFolderCompareViewEx& view, CFileOperation& operation, CCoalescedItemTarget& target,
                   bool skipConfirmation)
{
    if (!skipConfirmation && !ConfirmFileOperation(operation, view.GetDoc(), &view))
        return false;
    // The item count is taken before the run so the failure message can say how many of them
    // failed.
    const std::size_t total = operation.m_items.size();
    const int failures = CFileProcessDlg::Run(operation, &view);
    // Flush runs whether or not items failed, so refreshes held back during the run still reach
    // the document.
    target.Flush();
    if (failures > 0)
        // Each failed item was left as it was; say so rather than let it pass for done.
        QMessageBox::warning(&view, ui::FromUtf8(operation.GetTitle(false)),
                             QCoreApplication::translate("FileOperations", "%1 of %2 item(s) could not be processed "
                                                                           "and were left as they were.")
                                 .arg(failures)
                                 .arg(static_cast<qulonglong>(total)));
    // The items changed in place: the comparison's verdict follows them.
    view.GetDoc().RecomputeStatus();
    Repaint(view);
    return true;
}

std::unique_ptr<CFileOperation> BuildOperation(CFolderCompareViewEx& view, unsigned id,
                                               Qt::KeyboardModifiers modifiers, std::vector<CFolderCompareItem*> items,
                                               CItemMessageTarget* target)
{
    const int side = view.GetSide();
    // The bit of the focused pane: side 0 gives SIDE_MASK_LEFT, side 1 SIDE_MASK_RIGHT.
    const int ownMask = side == 0 ? SIDE_MASK_LEFT : SIDE_MASK_RIGHT;
    // Every copy and move id becomes a plain CFileOperation whose second argument is the source
    // side.
    if (const int source = CopySource(view, id); source >= 0)
        return std::make_unique<CFileOperation>(IsMove(id) ? FILEOP_MOVE : FILEOP_COPY, source, std::move(items),
                                                kQuiet, target);
    switch (id)
    {
    case ID_FO_DELETE:
        // Ctrl held with Delete widens the default from the focused side to both sides.
        return std::make_unique<CFileOperation>(FILEOP_DELETE,
                                                (modifiers & Qt::ControlModifier) != 0 ? SIDE_MASK_BOTH : ownMask,
                                                std::move(items), kQuietToTrash, target);
    case ID_FO_DELETE_BOTH:
        return std::make_unique<CFileOperation>(FILEOP_DELETE, SIDE_MASK_BOTH, std::move(items), kQuietToTrash, target);
    case ID_FO_COPY_TO_FOLDER:
        // Copy to Folder starts with confirmations on. Its dialog may turn them off.
        return std::make_unique<CCopyToFolder>(side, std::move(items), kQuiet & ~platform::FOF_NOCONFIRMATION, target);
    case ID_FO_SET_TIME:
        return std::make_unique<CSetTime>(side, std::move(items), target);
    case ID_FO_SET_ATTRIBUTES:
        return std::make_unique<CSetAttributes>(ownMask, std::move(items), target);
    case ID_FO_RENAME: {
        // One name for one item: the focused one.
        CFolderCompareItem* focused = view.GetFocusedItem();
        int mask = 0;
        // Sets bit 1<<s for each side the focused item has. With no focused item the mask is 0 and
        // the item list holds a null, which RunFileCommand rejects.
        for (int s = 0; s < 2 && focused != nullptr; ++s)
            mask |= focused->HasSide(s) ? (1 << s) : 0;
        return std::make_unique<CRename>(mask, std::vector<CFolderCompareItem*>{focused}, kQuiet & ~platform::FOF_NOCONFIRMATION,
                                         target);
    }
    case ID_FO_NEW_FOLDER: {
        // In the focused folder, or in the folder of the focused file.
        CFolderCompareItem* focused = view.GetFocusedItem();
        // A focused file with no parent falls back to the root item, like no focus at all.
        CFolderCompareItem* folder = focused == nullptr            ? view.GetDoc().GetRootItem()
                                     : focused->IsFolderItem()     ? focused
                                     : focused->GetParent() != nullptr ? focused->GetParent()
                                                                       : view.GetDoc().GetRootItem();
        int mask = 0;
        for (int s = 0; s < 2 && folder != nullptr; ++s)
            mask |= folder->HasSide(s) ? (1 << s) : 0;
        return std::make_unique<CNewFolder>(mask, std::vector<CFolderCompareItem*>{folder}, kQuiet, target);
    }
    case ID_FO_COMPARE_CONTENTS:
        return std::make_unique<CCompareContents>(std::move(items), target);
    default:
        return nullptr;
    }
}

} // namespace

const std::vector<unsigned>& FileCommandIds()
{
    // Built once on first call and shared by every caller.
    static const std::vector<unsigned> ids = {
        ID_FO_COPY_FOCUSED_SOURCE, ID_FO_COPY_OTHER_SOURCE, ID_FO_COPY_TO_LEFT, ID_FO_COPY_TO_RIGHT,
        ID_FO_COPY_TO_RIGHT_ADVANCE, ID_FO_COPY_TO_LEFT_ADVANCE, ID_FO_MOVE_TO_LEFT, ID_FO_MOVE_TO_RIGHT,
        ID_FO_DELETE, ID_FO_DELETE_BOTH, ID_FO_COPY_TO_FOLDER, ID_FO_SET_TIME, ID_FO_SET_ATTRIBUTES,
        ID_FO_RENAME, ID_FO_NEW_FOLDER, ID_FO_COMPARE_CONTENTS, ID_SYNC_CUSTOM, ID_SYNC_TO_RIGHT, ID_SYNC_TO_LEFT,
        ID_SYNC_PROJECT_CUSTOM, ID_SYNC_PROJECT_TO_RIGHT, ID_SYNC_PROJECT_TO_LEFT};
    return ids;
}

bool CanRunFileCommand(CFolderCompareViewEx& view, unsigned id)
{
    CFolderCompareDoc& document = view.GetDoc();
    // Nothing is enabled while the comparison is running or before it has a root.
    if (document.IsRunning() || document.GetRootItem() == nullptr)
        return false;
    const bool project = IsProjectComparison(document);
    if (IsSyncCommand(id))
    {
        // A read-only side is never written: not the target of a one-way synchronisation, and
        // left out of the plan of a custom one.
        const bool toRight = id == ID_SYNC_TO_RIGHT || id == ID_SYNC_PROJECT_TO_RIGHT;
        const bool toLeft = id == ID_SYNC_TO_LEFT || id == ID_SYNC_PROJECT_TO_LEFT;
        const bool writable = toRight   ? !document.IsSideReadOnly(1)
                              : toLeft  ? !document.IsSideReadOnly(0)
                                        : !document.IsSideReadOnly(0) || !document.IsSideReadOnly(1);
        // Folder sync ids are enabled only outside a project and project sync ids only inside one.
        // Both sides must exist and the written side must not be read-only.
        return IsFolderSyncCommand(id) != project && document.HasBothSides() && writable;
    }
    // A project lists its files: there is no folder of a project to create one in, and a file
    // moved out of a project leaves a name it lists behind.
    if (project && (id == ID_FO_NEW_FOLDER || IsMove(id)))
        return false;
    if (id == ID_FO_NEW_FOLDER)
        return true;
    // Every remaining command needs a selection.
    const std::vector<CFolderCompareItem*> items = view.GetSelectedItems();
    if (items.empty())
        return false;
    if (const int source = CopySource(view, id); source >= 0)
    {
        // The destination is 1 - source, so nothing is copied or moved onto a read-only side.
        if (document.IsSideReadOnly(1 - source))
            return false;
        if (project)
            return std::any_of(items.begin(), items.end(), [source](const CFolderCompareItem* item) {
                return item != nullptr && IsProjectCopyOffered(*item, source);
            });
        // Outside a project, at least one item must exist on the source side. A move also needs a
        // writable source, since it removes the file there.
        return AnyHasSide(items, source) && (!IsMove(id) || !document.IsSideReadOnly(source));
    }
    switch (id)
    {
    case ID_FO_DELETE:
    case ID_FO_SET_TIME:
    case ID_FO_SET_ATTRIBUTES:
    case ID_FO_COPY_TO_FOLDER:
        // Copy to Folder writes outside the comparison, so a read-only side may still be its
        // source. The other commands change the focused side itself.
        return AnyHasSide(items, view.GetSide()) &&
               (id == ID_FO_COPY_TO_FOLDER || !document.IsSideReadOnly(view.GetSide()));
    case ID_FO_RENAME:
        // Rename needs a focused item with a parent, which rules out the root.
        return view.GetFocusedItem() != nullptr && view.GetFocusedItem()->GetParent() != nullptr;
    default:
        // Compare Contents, and any other id not listed, is enabled once a selection exists.
        return true;
    }
}

// Copies one item from `source`, with the same read-only and project tests as CanRunFileCommand.
// An item that fails any of them is ignored without a message.
void CopyItem(CFolderCompareViewEx& view, CFolderCompareItem* item, int source)
{
    if (item == nullptr || !item->IsSideAvailable(source) || view.GetDoc().IsSideReadOnly(1 - source))
        return;
    if (IsProjectComparison(view.GetDoc()) && !IsProjectCopyOffered(*item, source))
        return;
    CUiItemTarget ui(view.GetDoc(), &view);
    CCoalescedItemTarget target(ui);
    // Quick merge mode copies at once, as it was asked to; otherwise the dialog decides.
    const bool quick = view.GetDoc().IsQuickMergeMode();
    // Outside quick merge mode, replacements are confirmed and the dialog is shown.
    CFileOperation copy(FILEOP_COPY, source, {item}, quick ? kQuiet : kQuiet & ~platform::FOF_NOCONFIRMATION, &target);
    ConfirmAndRun(view, copy, target, quick);
}

void RunFileCommand(CFolderCompareViewEx& view, unsigned id, Qt::KeyboardModifiers modifiers)
{
    if (!CanRunFileCommand(view, id))
        return;
    if (IsSyncCommand(id))
    {
        RunSyncCommand(view.GetDoc(), id, &view);
        Repaint(view);
        return;
    }
    std::vector<CFolderCompareItem*> items = view.GetSelectedItems();
    // Orphans and project files of a selection are not copied: the dialog lists what will be.
    if (const int source = CopySource(view, id); source >= 0 && IsProjectComparison(view.GetDoc()))
        items = ProjectCopyable(items, source);
    CUiItemTarget ui(view.GetDoc(), &view);
    CCoalescedItemTarget target(ui);
    std::unique_ptr<CFileOperation> operation = BuildOperation(view, id, modifiers, std::move(items), &target);
    // Stops for an id with no operation, an empty selection after the project filter, or a rename
    // or new folder with no item.
    if (operation == nullptr || operation->m_items.empty() || operation->m_items.front() == nullptr)
        return;
    const bool copy = operation->m_nKind == FILEOP_COPY;
    // Copies ask before they replace anything unless the dialog says otherwise.
    if ((copy && !view.GetDoc().IsQuickMergeMode()) || operation->m_nKind == FILEOP_MOVE)
        operation->m_dwShellFlags &= ~platform::FOF_NOCONFIRMATION;
    // In quick merge mode a copy skips the dialog and keeps FOF_NOCONFIRMATION. When the user
    // cancels the dialog, nothing after this runs.
    if (!ConfirmAndRun(view, *operation, target, copy && view.GetDoc().IsQuickMergeMode()))
        return;
    // Moving to the next difference happens only after a run. The plain copy commands advance when
    // Ctrl is held with the other-source copy.
    const bool advance = id == ID_FO_COPY_TO_RIGHT_ADVANCE || id == ID_FO_COPY_TO_LEFT_ADVANCE ||
                         (id == ID_FO_COPY_OTHER_SOURCE && (modifiers & Qt::ControlModifier) != 0);
    if (advance)
        view.GoToDifference(ID_FC_NEXT_DIFFERENCE);
}

void AddFileCommandItems(QMenu* menu, const CFolderCompareViewEx& view, const CFolderCompareItem* item)
{
    auto add = [menu](unsigned id, const char* text) {
        menu->addAction(CreateCommandAction(id, QCoreApplication::translate("FileOperations", text), menu));
    };
    menu->addSeparator();
    // Ids follow the pane: the left pane copies and moves to the right, and the right pane to the
    // left.
    const bool left = view.GetSide() == 0;
    // A project comparison copies onto a namesake both ways, and neither moves nor makes folders.
    const bool project = IsProjectComparison(view.GetDoc());
    add(left ? ID_FO_COPY_TO_RIGHT : ID_FO_COPY_TO_LEFT, left ? "Copy to Right..." : "Copy to Left...");
    if (project)
        add(left ? ID_FO_COPY_TO_LEFT : ID_FO_COPY_TO_RIGHT, left ? "Copy from &Right..." : "Copy from &Left...");
    else
    {
        add(left ? ID_FO_COPY_TO_RIGHT_ADVANCE : ID_FO_COPY_TO_LEFT_ADVANCE,
            left ? "Copy to Right and Advance..." : "Copy to Left and Advance...");
        add(left ? ID_FO_MOVE_TO_RIGHT : ID_FO_MOVE_TO_LEFT, left ? "Move to Right..." : "Move to Left...");
    }
    add(ID_FO_COPY_TO_FOLDER, "Copy to &Folder...");
    add(ID_FO_DELETE, "&Delete...");
    add(ID_FO_DELETE_BOTH, "Delete &Both...");
    add(ID_FO_RENAME, "Re&name...");
    // New Folder is offered when there is no item or the item is a folder, never in a project.
    if (!project && (item == nullptr || item->IsFolderItem()))
        add(ID_FO_NEW_FOLDER, "New Folder...");
    add(ID_FO_SET_TIME, "Set Date/&Time...");
    add(ID_FO_SET_ATTRIBUTES, "Set &Attributes...");
    add(ID_FO_COMPARE_CONTENTS, "Compare Contents...");
    menu->addSeparator();
    // A project comparison gets the project sync ids, the only sync ids CanRunFileCommand enables
    // there.
    add(project ? ID_SYNC_PROJECT_TO_RIGHT : ID_SYNC_TO_RIGHT, "Synchronize to Right...");
    add(project ? ID_SYNC_PROJECT_TO_LEFT : ID_SYNC_TO_LEFT, "Synchronize to Left...");
    add(project ? ID_SYNC_PROJECT_CUSTOM : ID_SYNC_CUSTOM, "Custom &Synchronization...");
}
