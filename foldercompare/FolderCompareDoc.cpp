/*
 * The document behind a folder comparison window: it owns the comparison context and its item
 * tree, keeps the display rows (`m_rows`) in step with that tree, and derives the verdict shown in
 * the tab. Opening goes `OpenComparison` → context `Open` → `FinishOpening`. Comparisons and
 * expansions go through `RunOnItems`. That call either does the work at once or starts a worker
 * thread, which posts `WM_FOLDER_COMPARE_DONE` when it ends. `OnPostedMessage` then joins the
 * worker, runs the stored finish step and recomputes the status with `UpdateContextStatus`. Most
 * entry points return early while a run is going. `CRunProgress` passes progress on to the status
 * bar and keeps the current text under a mutex for the window to read.
 */
#include "foldercompare/FolderCompareDoc.h"

#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/MainFrame.h"
#include "app/framework/MessageQueue.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderCompareMethods.h"
#include "foldercompare/FolderComparer.h"
#include "platform/PathKind.h"
#include "platform/Profile.h"
#include "textcompare/TextComparer.h"

#include <algorithm>
#include <unordered_set>

namespace
{

// A path that is missing or is a file gives false.
bool IsExistingFolder(const std::string& path)
{
    return platform::StatPath(path).IsFolder();
}

// Trailing slashes are trimmed before the last slash is looked for. For example, "/a/b/" becomes
// "/a/b", and the slash at 2 gives "/a". "/a" gives "/", "/" gives "/" again, and "a" gives "".
std::string ParentFolder(const std::string& path)
{
    std::string parent = path;
    // The `size() > 1` guard stops "/" itself from being trimmed to an empty string.
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    const std::size_t slash = parent.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : parent.substr(0, slash);
}

} // namespace

std::string MissingSideText(int side, const std::string& path, const std::string& reason, std::string_view what)
{
    // The reason is added in parentheses only when it is not empty. For example, side 1, path
    // "/x", reason "" and what "folder" give "The right folder does not exist: /x." followed by
    // the line about the missing side.
    return std::string(side == 0 ? "The left " : "The right ") + std::string(what) + " does not exist: " + path +
           (reason.empty() ? std::string() : " (" + reason + ")") +
           ".\nIt is shown as a missing side: everything on the other side is one-sided.";
}

namespace
{

// What the built tree holds, for the verdict the window shows: errors anywhere, and whether
// anything compared so far differs (a one-sided item does, whatever it holds).
struct TREE_TALLY
{
    // This counts errors only below the root; `UpdateContextStatus` adds the root's own error
    // before the walk.
    int m_nErrors = 0;
    bool m_bDiffers = false;
    bool m_bCompared = false;
    // A folder on both sides whose contents have not been read: nothing below it is known.
    bool m_bUnread = false;
};

// A depth-first walk over every child. An excluded child is skipped together with its whole
// subtree, because `continue` comes before the recursion. An item in error never counts as
// differing. A folder that has both sides counts as differing only through its descendants.
void TallyTree(const CFolderCompareItem& parent, TREE_TALLY& tally)
{
    const CFolderCompareItemPtrArray* children = parent.GetChildren();
    if (children == nullptr)
        return;
    for (const CFolderCompareItem* child : *children)
    {
        if (child->IsExcluded())
            continue;
        if (child->IsError())
            ++tally.m_nErrors;
        else if (!child->HasBothSides() || (!child->IsFolderItem() && child->IsDifferent()))
            tally.m_bDiffers = true;
        // Any item whose status is not pending shows that some comparing has been done.
        if (child->GetStatus() != ITEM_STATUS_PENDING)
            tally.m_bCompared = true;
        // An unbuilt folder that exists on both sides means the tree below it is unknown; a
        // one-sided or failed folder does not count here.
        if (child->IsFolderItem() && child->HasBothSides() && !child->IsError() &&
            (child->GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0)
            tally.m_bUnread = true;
        TallyTree(*child, tally);
    }
}

} // namespace

// Delegates with `COMPARE_TYPE_FOLDER`; the second constructor lets other document types reuse
// this class.
CFolderCompareDoc::CFolderCompareDoc(ICompareDocHost& host, const CGeneralOptions& options,
                                     CFolderComparer& folderComparer, const CTextComparer& textComparer)
    : CFolderCompareDoc(COMPARE_TYPE_FOLDER, host, options, folderComparer, textComparer)
{
}

CFolderCompareDoc::CFolderCompareDoc(int type, ICompareDocHost& host, const CGeneralOptions& options,
                                     CFolderComparer& folderComparer, const CTextComparer& textComparer)
    : CCompareDoc(type, host, options), m_folderComparer(folderComparer), m_textComparer(textComparer)
{
    RegisterCommands();
}

CFolderCompareDoc::~CFolderCompareDoc()
{
    // The worker lambda holds `this` and raw item pointers, so the worker is cancelled and joined
    // before the rows and the context go away.
    CancelRun();
    m_rows.Reset(nullptr);
}

CFolderCompareParams* CFolderCompareDoc::GetFolderParams() const
{
    // The cast relies on `m_pParams` holding `CFolderCompareParams`; `OpenComparison` creates it
    // as `COMPARE_TYPE_FOLDER`.
    return static_cast<CFolderCompareParams*>(m_pParams.get());
}

CCompareContext& CFolderCompareDoc::GetResult()
{
    // Before the first open there is no context, and the base class's result is used instead.
    return m_pContext != nullptr ? static_cast<CCompareContext&>(*m_pContext) : CCompareDoc::GetResult();
}

CFolderCompareItem* CFolderCompareDoc::GetRootItem() const
{
    return m_pContext != nullptr ? m_pContext->GetRootItem() : nullptr;
}

void CFolderCompareDoc::TakeSettings()
{
    // Unknown filter bits are masked off. In the column word, bit n stands for column n, as in
    // `ToggleColumn`; a stored 0x06 becomes 0x07 and shows Name, Size and Modified.
    m_dwDisplayFilters = m_folderComparer.m_dwDisplayFilters & DISPLAY_ALL;
    // The Name column is always shown.
    m_dwVisibleColumns = (m_folderComparer.m_dwShowColumns & 0xFF) | 1u;
    m_bQuickMergeMode = m_folderComparer.m_bQuickMergeMode;
    m_rows.SetFilters(m_dwDisplayFilters, m_bSuppressFilters);
}

void CFolderCompareDoc::StoreSetting(const char* name, std::uint32_t value) const
{
    // The value is written as an int under the comparison settings section, which every folder
    // document shares.
    Host().GetProfile().WriteProfileInt(CFolderCompareOptions::kSettingsSection, name, static_cast<int>(value));
}

bool CFolderCompareDoc::IsSideReadOnly(int side) const
{
    const CFolderCompareItem* root = GetRootItem();
    // Both sides are forced read-only when there is no root, or when the two sides are one folder
    // on disk, because a write through one side would change the other as well.
    if (root == nullptr || root->IsSamePath() || m_pContext->GetStatus() == ITEM_STATUS_SAMEPATH)
        return true;
    return m_bReadOnly[static_cast<std::size_t>(side)];
}

bool CFolderCompareDoc::HasSide(int side) const
{
    const CFolderCompareItem* root = GetRootItem();
    return root != nullptr && root->HasSide(side);
}

bool CFolderCompareDoc::HasBothSides() const
{
    const CFolderCompareItem* root = GetRootItem();
    return root != nullptr && root->HasBothSides();
}

void CFolderCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    CCompareDoc::SetSideReadOnly(side, readOnly);
    // The folder document keeps its own flag next to the base class's one, and `IsSideReadOnly`
    // reads this copy.
    m_bReadOnly[static_cast<std::size_t>(side)] = readOnly;
    UpdateAllViews(nullptr, kHintFolderPaths);
}

bool CFolderCompareDoc::OpenComparison(const CCompareParams& params)
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    CWaitCursor wait(ui);
    // The detail view is told before the rows and the root item are dropped.
    UpdateAllViews(nullptr, kHintFolderDetail);
    // The params object is created once and then overwritten by `CopyFrom` on each open.
    if (m_pParams == nullptr)
        m_pParams = CreateCompareParams(COMPARE_TYPE_FOLDER);
    m_pParams->CopyFrom(params);
    if (m_pContext == nullptr)
        m_pContext = std::make_unique<CFolderCompareContext>();
    // The rows are emptied before `Open`, because `Open` destroys the root item that the rows
    // point into.
    m_rows.Reset(nullptr);
    // `Open` fails when a path exists but is not a folder, or when a root folder cannot be opened.
    // Only the first non-folder path is named to the user; a root that fails to open gets no
    // message.
    if (m_pContext->Open(*GetFolderParams()) < 0)
    {
        for (const COMPARE_OBJECT& object : params.m_objects)
            if (const platform::PathStatus at = platform::StatPath(object.m_strPath);
                at.Exists() && !at.IsFolder())
            {
                ui.MessageBox(object.m_strPath + " is not a folder.", MB_OK | MB_ICONERROR);
                break;
            }
        return false;
    }
    return FinishOpening(params, "folder");
}

bool CFolderCompareDoc::FinishOpening(const CCompareParams& params, std::string_view what)
{
    // The comparison methods are set on the root before the rows are built from it; without a root
    // this step and the row content are skipped.
    if (CFolderCompareItem* root = GetRootItem(); root != nullptr)
        root->SetMethods(CFolderCompareMethods(m_folderComparer.GetMethodSettings(m_textComparer)));
    m_rows.Reset(GetRootItem());
    // A path that is not there is shown as a missing side; the user is told, or every item of
    // the other side would look one-sided for no reason they can see.
    for (int side : {0, 1})
    {
        const std::string& path = params.m_objects[static_cast<std::size_t>(side)].m_strPath;
        // Blank paths are skipped, so an empty side gives no warning. `Reason()` supplies the text
        // shown in parentheses.
        if (const platform::PathStatus at = platform::StatPath(path); !path.empty() && !at.Exists())
            CFrameworkApp::App().UI().MessageBox(MissingSideText(side, path, at.Reason(), what),
                                                 MB_OK | MB_ICONWARNING);
    }
    // `true` adds both paths to the comparer's recent folders.
    SetSidePath(0, params.m_objects[0].m_strPath, true);
    SetSidePath(1, params.m_objects[1].m_strPath, true);
    for (int side : {0, 1})
        m_bReadOnly[static_cast<std::size_t>(side)] = params.m_objects[static_cast<std::size_t>(side)].IsReadOnly();
    // If the base open fails, the status is not recomputed and the paths and flags set above stay
    // in place.
    if (!CCompareDoc::OpenComparison(params))
        return false;
    UpdateContextStatus();
    return true;
}

void CFolderCompareDoc::SetSidePath(int side, const std::string& path, bool addToRecent)
{
    // This does nothing before the first open has created the params.
    if (m_pParams == nullptr)
        return;
    m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath = path;
    if (addToRecent)
        m_folderComparer.AddRecentFolder(side, path);
    UpdateAllViews(nullptr, kHintFolderPaths);
    UpdateTitle();
}

int CFolderCompareDoc::GetCompareMode() const
{
    const CFolderCompareParams* params = GetFolderParams();
    // The subtree mode is used only when `OPTION_AUTOSCANSUBFOLDERS` is set in the params options.
    return params != nullptr && (params->m_dwOptions & OPTION_AUTOSCANSUBFOLDERS) != 0 ? COMPARE_MODE_SUBTREE
                                                                                         : COMPARE_MODE_LEVEL;
}

// Returns null when no application or main frame exists; the comparisons then run without
// status-bar progress.
CProcessCallback* CFolderCompareDoc::StatusProgress() const
{
    if (!CFrameworkApp::Exists())
        return nullptr;
    IMainFrame* frame = CFrameworkApp::App().GetMainFrame();
    return frame != nullptr ? &frame->StatusProgress() : nullptr;
}

void CFolderCompareDoc::BeginRun()
{
    // The context, the tab and the views all switch to "comparing" before any work starts.
    m_pContext->SetStatus(RESULT_COMPARING);
    UpdateResult(true, RESULT_COMPARING);
    UpdateAllViews(nullptr, kHintFolderStatus);
}

// The status follows the context's verdict, adjusted by a walk of the tree. For example, a pending
// root with one one-sided file and no errors becomes `RESULT_DIFFERENT`. An identical root with a
// both-sided folder that has not been read becomes `RESULT_UNKNOWN`. When both sides are the same
// path, no walk is done.
void CFolderCompareDoc::UpdateContextStatus()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->UpdateStatus();
    // The error count is reset on every call, so it reflects only the current tree.
    m_nErrorCount = 0;
    const CFolderCompareItem* root = GetRootItem();
    if (const std::uint32_t status = m_pContext->GetStatus(); root != nullptr && status != ITEM_STATUS_SAMEPATH)
    {
        // An error does not make its folder different, but the verdict must not call a tree with
        // items that could not be compared identical; and a first level with differences on
        // screen is different before its sub-folders are compared.
        TREE_TALLY tally;
        // The walk looks only at children, so the root's own error is counted here.
        tally.m_nErrors = root->IsError() ? 1 : 0;
        TallyTree(*root, tally);
        m_nErrorCount = tally.m_nErrors;
        // Errors win over everything else. Differences and "compared" replace only a pending
        // status; a status the root already settled stays as it is.
        if (tally.m_nErrors > 0)
            m_pContext->SetStatus(RESULT_ERROR);
        else if (status == ITEM_STATUS_PENDING && tally.m_bDiffers)
            m_pContext->SetStatus(RESULT_DIFFERENT);
        else if (status == ITEM_STATUS_PENDING && tally.m_bCompared)
            m_pContext->SetStatus(RESULT_IDENTICAL);
        // Folders count as equal until they are read; the verdict on the whole tree must not
        // call it identical while folders below the top have not been compared.
        if (m_pContext->GetStatus() == RESULT_IDENTICAL && tally.m_bUnread)
            m_pContext->SetStatus(RESULT_UNKNOWN);
    }
    // The tab and the views receive the final status, including after a same-path verdict.
    UpdateResult(true, static_cast<int>(m_pContext->GetStatus()));
    UpdateAllViews(nullptr, kHintFolderStatus);
}

void CFolderCompareDoc::CompareAll(bool rescan)
{
    // The work below captures raw root and params pointers, so the context must not be reset while
    // a run is going; `Reopen` and `ChangeFolders` check `IsRunning` before resetting it.
    CFolderCompareItem* root = GetRootItem();
    if (root == nullptr || IsRunning())
        return;
    const int mode = GetCompareMode();
    RunOnItems(
        [root, mode, rescan, params = GetFolderParams()](CProcessCallback* progress, const CancelFlag* cancel) {
            root->CompareChildren(*params, mode, rescan, true, progress, cancel);
        },
        [this, mode] { SetViewMode(mode); });
}

void CFolderCompareDoc::CompareAndRefresh(bool rescan)
{
    CompareAll(rescan);
}

bool CFolderCompareDoc::Reopen()
{
    if (m_pParams == nullptr || IsRunning())
        return false;
    // `OpenComparison` copies its argument into `m_pParams`, so it gets a separate copy rather
    // than `m_pParams` itself.
    std::unique_ptr<CCompareParams> copy = CreateCompareParams(COMPARE_TYPE_FOLDER);
    copy->CopyFrom(*m_pParams);
    // Everything is read again, but the user's place is kept as a recompare keeps it: the views
    // remember their selection by the items' places, the rows their expanded folders.
    UpdateAllViews(nullptr, kHintFolderRunStarts);
    // The expanded keys are saved before `ResetDocument` empties the rows.
    std::unordered_set<std::string> expanded = m_rows.GetExpandedKeys();
    // The flag is raised only for the span of the reset and the open.
    m_bReopening = true;
    ResetDocument();
    const bool opened = OpenComparison(*copy);
    m_bReopening = false;
    // If the open fails, the saved expansion is thrown away.
    if (!opened)
        return false;
    m_rows.SetExpandedKeys(std::move(expanded));
    CompareAllKeeping(true);
    return true;
}

void CFolderCompareDoc::CompareAllKeeping(bool rescan)
{
    CFolderCompareItem* root = GetRootItem();
    if (root == nullptr || IsRunning())
        return;
    const int mode = GetCompareMode();
    // Parents before children: a folder's level is built before the folders in it are looked up.
    std::vector<std::string> keys(m_rows.GetExpandedKeys().begin(), m_rows.GetExpandedKeys().end());
    // Keys are ordered by their number of slashes. For example, "a/b" (one slash) comes before
    // "a/b/c" (two), so a parent level exists before its child is looked up.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/');
    });
    RunOnItems(
        [root, mode, rescan, keys = std::move(keys), params = GetFolderParams()](CProcessCallback* progress,
                                                                                 const CancelFlag* cancel) {
            root->CompareChildren(*params, mode, rescan, true, progress, cancel);
            // A key whose item no longer exists is skipped. Only unbuilt folders with a nonzero
            // child state are built, one level each.
            for (const std::string& key : keys)
                if (CFolderCompareItem* item = CFolderCompareRows::ItemFromKey(root, key);
                    item != nullptr && (item->GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0 && item->GetChildState() != 0)
                    item->CompareChildren(*params, COMPARE_MODE_LEVEL, rescan, true, progress, cancel);
        },
        [this, mode] { SetViewMode(mode); });
}

void CFolderCompareDoc::ResetDocument()
{
    // The rows are dropped and the views are told before the context is freed, so nothing still
    // points at destroyed items.
    m_rows.Reset(nullptr);
    UpdateAllViews(nullptr, kHintFolderRows);
    UpdateAllViews(nullptr, kHintFolderDetail);
    m_pContext.reset();
}

bool CFolderCompareDoc::CanBeSide(const std::string& path) const
{
    return IsExistingFolder(path);
}

bool CFolderCompareDoc::ChangeFolders(const std::string* left, const std::string* right)
{
    if (m_pParams == nullptr || IsRunning())
        return false;
    // A null pointer keeps that side's path; any path that is given must be an existing folder.
    if ((left != nullptr && !CanBeSide(*left)) || (right != nullptr && !CanBeSide(*right)))
        return false;
    const std::string newLeft = left != nullptr ? *left : m_pParams->m_objects[0].m_strPath;
    const std::string newRight = right != nullptr ? *right : m_pParams->m_objects[1].m_strPath;
    // Paths are exact here: a change of case only is a change of folder.
    if (IsSamePath(newLeft, m_pParams->m_objects[0].m_strPath) && IsSamePath(newRight, m_pParams->m_objects[1].m_strPath))
        return true;
    // `GetType()` keeps the type of a derived document instead of forcing the folder type.
    std::unique_ptr<CCompareParams> copy = CreateCompareParams(GetType());
    copy->CopyFrom(*m_pParams);
    copy->m_objects[0].m_strPath = newLeft;
    copy->m_objects[1].m_strPath = newRight;
    ResetDocument();
    if (!OpenComparison(*copy))
        return false;
    CompareAll(true);
    return true;
}

void CFolderCompareDoc::CompareItemTree(CFolderCompareItem* item, int mode, bool reload, bool recompare)
{
    if (item == nullptr || IsRunning())
        return;
    // Unlike `RunOnItems`, this runs synchronously on the calling thread with no cancel flag, so
    // the window waits for it.
    BeginRun();
    item->CompareTree(*GetFolderParams(), mode, reload, recompare, StatusProgress(), nullptr);
    RefreshSubtreeRows(item, mode);
    UpdateContextStatus();
}

void CFolderCompareDoc::CompareItem(CFolderCompareItem* item, bool reload, bool recompare)
{
    if (item == nullptr || IsRunning())
        return;
    BeginRun();
    item->CompareOne(*GetFolderParams(), reload, recompare, nullptr);
    // The item's aggregate state is recomputed after its own comparison.
    item->UpdateState();
    RefreshRows(item);
    UpdateContextStatus();
}

void CFolderCompareDoc::CompareItemChildren(CFolderCompareItem* item, int mode, bool rescan, bool rebuild)
{
    if (item == nullptr || IsRunning())
        return;
    BeginRun();
    // The children are built and compared, and their rows are then inserted.
    item->CompareChildren(*GetFolderParams(), mode, rescan, rebuild, StatusProgress(), nullptr);
    InsertChildRows(item, mode, true);
    UpdateContextStatus();
}

bool CFolderCompareDoc::LaysOutRowsNow() const
{
    // Without a window nobody looks at the rows; with one, they are laid out now, while no worker
    // changes the items.
    return !GetViews().empty();
}

void CFolderCompareDoc::RebuildRows()
{
    // Without views the rows are only marked stale, and they are laid out later when needed.
    if (LaysOutRowsNow())
        m_rows.Rebuild();
    else
        m_rows.Invalidate();
}

void CFolderCompareDoc::SetViewMode(int mode)
{
    m_rows.SetViewMode(mode, LaysOutRowsNow());
    UpdateAllViews(nullptr, kHintFolderRows);
}

// The third parameter is not used.
void CFolderCompareDoc::InsertChildRows(CFolderCompareItem* item, int mode, bool)
{
    // Only subtree mode expands the item, and never the root, whose children already form the top
    // level.
    if (mode == COMPARE_MODE_SUBTREE && item != nullptr && item != GetRootItem())
        m_rows.Expand(item);
    RebuildRows();
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::RefreshRows(CFolderCompareItem* item)
{
    // A changed status may hide or show the row under the display filters.
    RebuildRows();
    // The changed item is passed with the hint, so views can update just its row.
    UpdateAllViews(nullptr, kHintFolderRows, item);
}

void CFolderCompareDoc::RefreshSubtreeRows(CFolderCompareItem* item, int)
{
    // The mode is ignored; this gives the same refresh as `RefreshRows`.
    RefreshRows(item);
}

void CFolderCompareDoc::RemoveRows(CFolderCompareItem* item)
{
    if (item == nullptr)
        return;
    // Only the direct children are forgotten by the rows.
    if (const CFolderCompareItemPtrArray* children = item->GetChildren(); children != nullptr)
        for (const CFolderCompareItem* child : *children)
            m_rows.ForgetItem(child);
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::RemoveItemRows(CFolderCompareItem* item)
{
    m_rows.ForgetItem(item);
    UpdateAllViews(nullptr, kHintFolderRows);
    // The detail view is told too, because it may be showing the removed item.
    UpdateAllViews(nullptr, kHintFolderDetail);
}

void CFolderCompareDoc::CollapseRows(CFolderCompareItem* item)
{
    m_rows.Collapse(item);
    UpdateAllViews(nullptr, kHintFolderRows);
}

bool CFolderCompareDoc::ExpandItem(CFolderCompareItem* item)
{
    if (item == nullptr || IsRunning())
        return false;
    // A folder whose level is not built yet, but which may have children, must be scanned before
    // it can open.
    if ((item->GetFlags() & ITEM_FLAG_CHILDRENBUILT) == 0 && item->GetChildState() != 0)
    {
        // The level is scanned and compared first, on a worker when the window keeps drawing: a
        // folder of many files would hold the window for seconds. The row opens when it is built.
        CWaitCursor wait(CFrameworkApp::App().UI());
        // The last argument sets `m_bRunKeepsItems` for the span of this run.
        RunOnItems(
            [item, params = GetFolderParams()](CProcessCallback* progress, const CancelFlag* cancel) {
                item->CompareChildren(*params, COMPARE_MODE_LEVEL, true, true, progress, cancel);
            },
            [this, item] {
                // The run emptied the rows: they come back whether the level holds anything or not.
                if (!m_rows.Expand(item))
                    RebuildRows();
                UpdateAllViews(nullptr, kHintFolderRows);
            },
            true);
        // True while a background run is still building the level, or when an inline run has
        // already expanded the row.
        return IsRunning() || m_rows.IsExpanded(item);
    }
    // A level that is already built, or one without children, is expanded directly.
    const bool expanded = m_rows.Expand(item);
    UpdateAllViews(nullptr, kHintFolderRows);
    return expanded;
}

void CFolderCompareDoc::ExpandAll()
{
    CFolderCompareItem* root = GetRootItem();
    if (root == nullptr || IsRunning())
        return;
    // Levels already built are kept; the others are scanned and compared.
    RunOnItems(
        [root, params = GetFolderParams()](CProcessCallback* progress, const CancelFlag* cancel) {
            // Passing `false` for rebuild keeps the levels that are already built; subtree mode
            // walks every depth.
            root->CompareChildren(*params, COMPARE_MODE_SUBTREE, true, false, progress, cancel);
        },
        [this] {
            // Only the levels that were built are expanded; rows are laid out only when a view
            // exists.
            m_rows.ExpandAllBuilt(LaysOutRowsNow());
            UpdateAllViews(nullptr, kHintFolderRows);
        });
}

void CFolderCompareDoc::CollapseAll()
{
    m_rows.CollapseAll();
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::RecompareItems(const std::vector<CFolderCompareItem*>& items, bool reload)
{
    // Each item is its own synchronous run, with a status update after each one.
    for (CFolderCompareItem* item : items)
        CompareItemTree(item, COMPARE_MODE_LEVEL, reload, true);
}

void CFolderCompareDoc::HideItems(const std::vector<CFolderCompareItem*>& items)
{
    for (CFolderCompareItem* item : items)
        item->SetHidden(true);
    RebuildRows();
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::ExcludeItems(const std::vector<CFolderCompareItem*>& items)
{
    CFolderCompareParams* params = GetFolderParams();
    if (params == nullptr)
        return;
    // Excluding turns filter suppression off and hands the filters to the rows again.
    m_bSuppressFilters = false;
    m_rows.SetFilters(m_dwDisplayFilters, m_bSuppressFilters);
    // Names are appended with ';' between them. For example, "*.o" plus an item "b.txt" gives
    // "*.o;b.txt". The left object's name is used when there is one, otherwise the right one's.
    std::string& exclude = params->m_filters.m_fileFilters.m_strExclude;
    for (CFolderCompareItem* item : items)
    {
        const CFolderItem* object = item->GetSide(item->HasSide(0) ? 0 : 1);
        if (object == nullptr)
            continue;
        if (!exclude.empty())
            exclude += ';';
        exclude += object->GetName();
        item->Exclude();
    }
    if (CFolderCompareItem* root = GetRootItem(); root != nullptr)
        root->UpdateState();
    RebuildRows();
    UpdateAllViews(nullptr, kHintFolderRows);
    UpdateContextStatus();
}

void CFolderCompareDoc::SetDisplayFilters(std::uint32_t filters)
{
    m_dwDisplayFilters = filters & DISPLAY_ALL;
    ApplyFilters();
    // `TakeSettings` in later documents reads this value, and the profile keeps it.
    m_folderComparer.m_dwDisplayFilters = m_dwDisplayFilters;
    StoreSetting("DisplayFilters", m_dwDisplayFilters);
}

void CFolderCompareDoc::ApplyFilters()
{
    m_rows.SetFilters(m_dwDisplayFilters, m_bSuppressFilters);
    // During a run the rows are left as they are, since the worker is changing the items.
    if (!IsRunning())
        RebuildRows();
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::ToggleColumn(int column)
{
    // Column 0 (Name) cannot be toggled, and out-of-range columns are ignored. Column 2, for
    // example, flips bit 0x04.
    if (column <= 0 || column >= FOLDER_COLUMN_COUNT)
        return;
    m_dwVisibleColumns ^= 1u << column;
    m_folderComparer.m_dwShowColumns = m_dwVisibleColumns;
    StoreSetting("ShowColumns", m_dwVisibleColumns);
    UpdateAllViews(nullptr, kHintFolderColumns);
}

void CFolderCompareDoc::SetSuppressFilters(bool suppress)
{
    m_bSuppressFilters = suppress;
    ApplyFilters();
}

void CFolderCompareDoc::SwapPanes()
{
    if (m_pParams == nullptr || IsRunning())
        return;
    // The params, the item tree and the read-only flags are all swapped together, so each side's
    // path and flag stay paired.
    m_pParams->SwapSides();
    if (CFolderCompareItem* root = GetRootItem(); root != nullptr)
        root->SwapSides();
    std::swap(m_bReadOnly[0], m_bReadOnly[1]);
    // `false` keeps a swap from adding entries to the recent folders.
    SetSidePath(0, m_pParams->m_objects[0].m_strPath, false);
    SetSidePath(1, m_pParams->m_objects[1].m_strPath, false);
    RebuildRows();
    UpdateAllViews(nullptr, kHintFolderRows);
}

void CFolderCompareDoc::ShowHiddenItems()
{
    if (CFolderCompareItem* root = GetRootItem(); root != nullptr && !IsRunning())
    {
        // The hidden marks are cleared, then the filters decide again which rows are shown.
        root->UnhideChildren();
        ApplyFilters();
    }
}

void CFolderCompareDoc::UpOneLevelBoth()
{
    if (m_pParams == nullptr)
        return;
    const std::string left = ParentFolder(m_pParams->m_objects[0].m_strPath);
    const std::string right = ParentFolder(m_pParams->m_objects[1].m_strPath);
    // Both parents are needed. A bare name without a slash gives "" and nothing happens. At "/"
    // the parent is "/", so `ChangeFolders` sees no change.
    if (!left.empty() && !right.empty())
        ChangeFolders(&left, &right);
}

void CFolderCompareDoc::CompareItemObjects(CFolderCompareItem* item)
{
    if (item == nullptr)
        return;
    ICompareDocHost& host = Host();
    const CFolderItem* left = item->GetSide(0);
    const CFolderItem* right = item->GetSide(1);
    const std::string leftPath = left != nullptr ? left->GetPath() : std::string();
    const std::string rightPath = right != nullptr ? right->GetPath() : std::string();
    // A folder pair opens a new folder comparison, even when one side is missing.
    if (item->IsFolderItem())
    {
        host.OpenComparisonByType(COMPARE_TYPE_FOLDER, leftPath, rightPath);
        return;
    }
    // An external tool is tried only when both sides exist; if it reports success, nothing else is
    // opened.
    if (left != nullptr && right != nullptr && host.OpenWithExternalTool(leftPath, rightPath))
        return;
    // A `DetectFileType` result of 2 asks first and opens a binary comparison only on "yes"; "no"
    // opens nothing.
    if (item->DetectFileType() == 2)
    {
        if (CFrameworkApp::App().UI().MessageBox(kBinaryAsTextQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
            host.OpenComparisonByType(COMPARE_TYPE_BINARY, leftPath, rightPath);
        return;
    }
    host.OpenComparisonByType(COMPARE_TYPE_TEXT, leftPath, rightPath);
}

void CFolderCompareDoc::OpenItemSide(CFolderCompareItem* item, int side)
{
    // Nothing happens unless the item's object on that side is available.
    if (item == nullptr || !item->IsSideAvailable(side))
        return;
    const std::string path = item->GetSide(side)->GetPath();
    if (item->IsFolder())
    {
        CFrameworkApp::App().UI().OpenUrl("file://" + path);
        return;
    }
    Host().OpenFileForEdit(path, 0, IsSideReadOnly(side));
}

void CFolderCompareDoc::OnItemMessage(unsigned message, std::uintptr_t wParam, CFolderCompareItem* item)
{
    switch (message)
    {
    case WM_ITEM_EXPAND:
        // A `wParam` of 1 expands the item; any other value collapses it.
        if (wParam == 1)
            ExpandItem(item);
        else
            CollapseRows(item);
        break;
    case WM_ITEM_REMOVE:
        RemoveItemRows(item);
        break;
    case WM_ITEM_REFRESH:
        // A `wParam` of 2 means the whole subtree, both for refresh and for recompare.
        if (wParam == 2)
            RefreshSubtreeRows(item, COMPARE_MODE_SUBTREE);
        else
            RefreshRows(item);
        break;
    case WM_ITEM_RECOMPARE:
        CompareItem(item, false, true);
        // After the item itself, its children are also compared in subtree mode.
        if (wParam == 2)
            CompareItemChildren(item, COMPARE_MODE_SUBTREE, false, true);
        break;
    case WM_ITEM_REBUILD_CHILDREN:
        CompareItemChildren(item, COMPARE_MODE_LEVEL, false, true);
        break;
    case WM_ITEM_INSERT_CHILDREN:
        // Here `wParam` carries the compare mode.
        InsertChildRows(item, static_cast<int>(wParam), true);
        break;
    case WM_ITEM_REINSERT_ALL:
        SetViewMode(COMPARE_MODE_SUBTREE);
        break;
    default:
        break;
    }
}

bool CFolderCompareDoc::PrepareCompleteComparison()
{
    CFolderCompareItem* root = GetRootItem();
    if (root == nullptr || IsRunning())
        return false;
    const CFolderCompareParams& params = *GetFolderParams();
    // A modal dialog with no cancel flag. The rows are laid out again whatever the result, but
    // only `IDOK` counts as success.
    const int result = CFrameworkApp::App().UI().RunProcessDialog(
        [root, &params](CProcessCallback& progress) {
            return root->CompareChildren(params, COMPARE_MODE_SUBTREE, true, false, &progress, nullptr);
        },
        "Preparing", "Preparing..., Please wait", 1);
    OnItemMessage(WM_ITEM_REINSERT_ALL, 0, nullptr);
    UpdateContextStatus();
    return result == IDOK;
}

CFolderCompareDocEx::CFolderCompareDocEx(ICompareDocHost& host, const CGeneralOptions& options,
                                         CFolderComparer& folderComparer, const CTextComparer& textComparer)
    : CFolderCompareDoc(host, options, folderComparer, textComparer)
{
    SetIconId(kIconId);
    // The settings are taken in this constructor, so only the extended document starts from the
    // comparer's stored filters and columns.
    TakeSettings();
}

void CFolderCompareDoc::RunOnItems(std::function<void(CProcessCallback*, const CancelFlag*)> work,
                                   std::function<void()> finish, bool keepsItems)
{
    // Both the inline path and the worker's finish reset this flag when the run ends.
    m_bRunKeepsItems = keepsItems;
    BeginRun();
    // Progress starts before the choice below, and both paths end it with `Finish`.
    m_runProgress.Start(StatusProgress());
    CProcessCallback* progress = &m_runProgress;
    const CCommonFrame* frame = GetFrame();
    // Without background work or a frame to post to, everything runs on this thread: work, finish,
    // then status.
    if (!CFrameworkApp::App().UI().RunsWorkInBackground() || frame == nullptr)
    {
        // The inline work gets a null cancel flag, so it cannot be cancelled.
        work(progress, nullptr);
        m_runProgress.Finish();
        finish();
        m_bRunKeepsItems = false;
        UpdateContextStatus();
        return;
    }
    UpdateAllViews(nullptr, kHintFolderRunStarts);
    // Running before the views hear of the empty rows, so that they show the run, not a void.
    m_cancel = 0;
    m_bRunning = true;
    m_rows.Clear();
    UpdateAllViews(nullptr, kHintFolderRows);
    // The finish step is kept for `OnPostedMessage`, which runs it on the window's thread.
    m_finish = std::move(finish);
    const WindowId window = frame->GetWindowId();
    // Assigning to a `std::thread` that is still joinable calls `std::terminate`, so a new run may
    // start only after the previous worker was joined. The `IsRunning` checks at the entry points
    // keep that order.
    m_worker = std::thread([this, work = std::move(work), progress, window] {
        work(progress, &m_cancel);
        // The done message goes to the frame's window, where `OnPostedMessage` picks it up.
        CMessageQueue::Process().Post(window, WM_FOLDER_COMPARE_DONE);
    });
}

void CFolderCompareDoc::CancelRun()
{
    if (!m_worker.joinable())
        return;
    // The flag is set before the join, so a long run can stop early instead of blocking the
    // destructor.
    m_cancel = 1;
    m_worker.join();
    m_runProgress.Finish();
    m_bRunning = false;
    m_bRunKeepsItems = false;
}

void CFolderCompareDoc::OnPostedMessage(const CPostedMessage& message)
{
    if (message.m_nMessage != WM_FOLDER_COMPARE_DONE)
    {
        // All other messages are item messages, which carry the item pointer in `lParam`.
        OnItemMessage(message.m_nMessage, message.m_wParam, reinterpret_cast<CFolderCompareItem*>(message.m_lParam));
        return;
    }
    // The worker is joined before anything else, so it has finished with the items before the
    // finish step touches them.
    if (m_worker.joinable())
        m_worker.join();
    m_bRunning = false;
    m_bRunKeepsItems = false;
    // `m_finish` is emptied before the call, so a run started from within `finish` can store its
    // own finish step.
    std::function<void()> finish = std::move(m_finish);
    m_finish = nullptr;
    m_runProgress.Finish();
    if (finish)
        finish();
    // The status is recomputed after the finish step has laid the rows out.
    UpdateContextStatus();
}

void CFolderCompareDoc::CRunProgress::Start(CProcessCallback* next)
{
    m_pNext = next;
    // Each run starts counting and its text from zero.
    m_nCount = 0;
    {
        // The text is guarded because the worker writes it while the window reads it through
        // `GetText`.
        const std::lock_guard lock(m_mutex);
        m_strText.clear();
    }
    if (m_pNext != nullptr)
        m_pNext->BeginProgress();
}

void CFolderCompareDoc::CRunProgress::Finish()
{
    if (m_pNext != nullptr)
        m_pNext->EndProgress();
    m_pNext = nullptr;
}

// Each folder level begins and ends its own progress; the bar stands for the whole run, which
// would otherwise say "Ready" between one level and the next.
int CFolderCompareDoc::CRunProgress::BeginProgress()
{
    // Only `Start` and `Finish` pass begin and end on to the status bar; these calls return 0 and
    // do nothing.
    return 0;
}

int CFolderCompareDoc::CRunProgress::EndProgress()
{
    return 0;
}

int CFolderCompareDoc::CRunProgress::SetProgressText(std::string_view text)
{
    {
        const std::lock_guard lock(m_mutex);
        m_strText = text;
    }
    // The text is kept for `GetRunProgressText` and also passed on when there is a next callback.
    return m_pNext != nullptr ? m_pNext->SetProgressText(text) : 0;
}

int CFolderCompareDoc::CRunProgress::SetProgress(int kind, std::int32_t value)
{
    // A position is reported once per item of a level.
    if (kind == kSetPosition)
        ++m_nCount;
    // Without a next callback, only the count changes.
    return m_pNext != nullptr ? m_pNext->SetProgress(kind, value) : 0;
}

std::string CFolderCompareDoc::CRunProgress::GetText() const
{
    const std::lock_guard lock(m_mutex);
    return m_strText;
}

std::int64_t CFolderCompareDoc::GetRunItemCount() const
{
    // Read on the window's thread during a run, to show how many items have been reached so far.
    return m_runProgress.GetCount();
}

std::string CFolderCompareDoc::GetRunProgressText() const
{
    return m_runProgress.GetText();
}
