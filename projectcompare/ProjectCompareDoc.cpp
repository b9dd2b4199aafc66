/*
 * A project comparison document built on the folder comparison document. It opens a
 * CProjectCompareContext and scans the root and its first level through RunOnItems. A pair of
 * nested projects opens a project comparison of its own. Column and filter choices are kept in the
 * project comparer and its profile section, which the constructor reads back for the next
 * document. The free functions give the Path column and the row texts the project views show.
 */
#include "projectcompare/ProjectCompareDoc.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "comparedoc/CompareDocHost.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/FileHelpers.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareMethods.h"
#include "foldercompare/FolderComparer.h"
#include "platform/FileSystemEntry.h"
#include "platform/PathKind.h"
#include "platform/Profile.h"
#include "projectcompare/ProjectCompareContext.h"
#include "projectcompare/ProjectComparer.h"
#include "projectcompare/ProjectFactory.h"
#include "textcompare/TextComparer.h"

namespace
{

// "a.dsp" gives ".", "/a.dsp" gives "/", and "/p/a.dsp" gives "/p".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

std::string ProjectPathText(const CFolderCompareItem& item, int side)
{
    const CFolderItem* object = item.GetSide(side);
    return object != nullptr ? FolderOf(object->GetPath()) : std::string();
}

std::array<std::string, FOLDER_COLUMN_COUNT> ProjectRowTexts(CFolderCompareItem& item, int side)
{
    std::array<std::string, FOLDER_COLUMN_COUNT> texts = FolderRowTexts(item, side);
    const CFolderItem* object = item.GetSide(side);
    // Only an existing project file (a folder-like item whose object is no directory) has its Size
    // text replaced by the file's size.
    if (object != nullptr && object->Exists() && item.IsFolderItem() &&
        !object->HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY))
        texts[FOLDER_COLUMN_SIZE] = object->GetSizeString();
    return texts;
}

CProjectCompareDoc::CProjectCompareDoc(ICompareDocHost& host, const CGeneralOptions& options,
                                       CFolderComparer& folderComparer, const CTextComparer& textComparer,
                                       CProjectComparer& projectComparer)
    : CFolderCompareDoc(COMPARE_TYPE_PROJECT, host, options, folderComparer, textComparer),
      m_projectComparer(projectComparer)
{
    SetIconId(kIconId);
    // Bits outside DISPLAY_ALL are dropped from the stored filters.
    m_dwDisplayFilters = projectComparer.m_dwDisplayFilters & DISPLAY_ALL;
    // The Name column is always shown.
    m_dwVisibleColumns = (projectComparer.m_dwColumns & 0x1FF) | 1u;
    m_bQuickMergeMode = folderComparer.m_bQuickMergeMode;
    m_rows.SetFilters(m_dwDisplayFilters, m_bSuppressFilters);
}

bool CProjectCompareDoc::OpenComparison(const CCompareParams& params)
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    CWaitCursor wait(ui);
    UpdateAllViews(nullptr, kHintFolderDetail);
    // The parameters object is made once and reused. The type is set after CopyFrom, so it stays
    // the project type whatever the copied type was.
    if (m_pParams == nullptr)
        m_pParams = CreateCompareParams(COMPARE_TYPE_PROJECT);
    m_pParams->CopyFrom(params);
    m_pParams->m_nType = COMPARE_TYPE_PROJECT;
    if (m_pContext == nullptr)
        m_pContext = std::make_unique<CProjectCompareContext>();
    m_rows.Reset(nullptr);
    if (m_pContext->Open(*GetFolderParams()) < 0)
    {
        // The message names only the first existing side that IsProjectFile rejects. Any other
        // failure returns false with no message.
        for (const COMPARE_OBJECT& object : params.m_objects)
            if (platform::StatPath(object.m_strPath).Exists() && IsProjectFile(object.m_strPath) == 0)
            {
                ui.MessageBox(object.m_strPath + " is not a project file of a supported kind.", MB_OK | MB_ICONERROR);
                break;
            }
        return false;
    }
    return FinishOpening(params, "project file");
}

void CProjectCompareDoc::SetSidePath(int side, const std::string& path, bool addToRecent)
{
    if (m_pParams == nullptr)
        return;
    m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath = path;
    // An empty path is never added to the recent list.
    if (addToRecent && !path.empty())
        m_projectComparer.AddRecentFile(side, path);
    UpdateAllViews(nullptr, kHintFolderPaths);
    UpdateTitle();
}

bool CProjectCompareDoc::Reopen()
{
    if (m_pParams == nullptr || IsRunning())
        return false;
    // The parameters are copied first because OpenComparison copies what it is given into
    // m_pParams, which must not be copied onto itself.
    std::unique_ptr<CCompareParams> copy = CreateCompareParams(COMPARE_TYPE_PROJECT);
    copy->CopyFrom(*m_pParams);
    ResetDocument();
    if (!OpenComparison(*copy))
        return false;
    CompareAll(true);
    return true;
}

bool CProjectCompareDoc::CanBeSide(const std::string& path) const
{
    // Both conditions must hold: the path is a regular file and IsProjectFile gives nonzero.
    return platform::StatPath(path).IsFile() && IsProjectFile(path) != 0;
}

void CProjectCompareDoc::CompareAll(bool rescan)
{
    CFolderCompareItem* root = GetRootItem();
    if (root == nullptr || IsRunning())
        return;
    const int mode = GetCompareMode();
    // The work lambda gets the run's progress and cancel flag. The second lambda applies the mode
    // captured before the run.
    RunOnItems(
        [root, mode, rescan, params = GetFolderParams()](CProcessCallback* progress, const CancelFlag* cancel) {
            root->CompareOne(*params, rescan, true, cancel);
            // The panes show the root's children, not the root: its level is built either way,
            // and nested projects wait for their expansion unless auto-scan is on.
            root->CompareChildren(*params, mode, rescan, true, progress, cancel);
        },
        [this, mode] { SetViewMode(mode); });
}

void CProjectCompareDoc::CompareItemObjects(CFolderCompareItem* item)
{
    // Only folder-like items, which are nested project pairs, open a new comparison. Listed files
    // and a null item go to the folder document.
    if (item == nullptr || !item->IsFolderItem())
    {
        CFolderCompareDoc::CompareItemObjects(item);
        return;
    }
    const CFolderItem* left = item->GetSide(0);
    const CFolderItem* right = item->GetSide(1);
    // A missing side opens as an empty path.
    Host().OpenComparisonByType(COMPARE_TYPE_PROJECT, left != nullptr ? left->GetPath() : std::string(),
                                right != nullptr ? right->GetPath() : std::string());
}

void CProjectCompareDoc::OpenContainingFolders()
{
    if (m_pParams == nullptr)
        return;
    Host().OpenComparisonByType(COMPARE_TYPE_FOLDER, FolderOf(m_pParams->m_objects[0].m_strPath),
                                FolderOf(m_pParams->m_objects[1].m_strPath));
}

void CProjectCompareDoc::OpenProjectFiles()
{
    if (m_pParams == nullptr)
        return;
    const std::string& left = m_pParams->m_objects[0].m_strPath;
    const std::string& right = m_pParams->m_objects[1].m_strPath;
    // Text only when both files give 1; if either does not, both are compared as binary.
    const bool text = DetectFileType(left) == 1 && DetectFileType(right) == 1;
    Host().OpenComparisonByType(text ? COMPARE_TYPE_TEXT : COMPARE_TYPE_BINARY, left, right);
}

void CProjectCompareDoc::ToggleProjectColumn(int column)
{
    // Column 0 (Name) and numbers above 8 are ignored. Column 3, for example, flips bit 8 (1 <<
    // 3).
    if (column <= 0 || column > PROJECT_COLUMN_PATH)
        return;
    m_dwVisibleColumns ^= 1u << column;
    // Stored in the project comparer and the profile, so the next project document starts with
    // these columns.
    m_projectComparer.m_dwColumns = m_dwVisibleColumns;
    Host().GetProfile().WriteProfileInt(CProjectCompareOptions::kSettingsSection, "ShowColumns",
                                        static_cast<int>(m_dwVisibleColumns));
    UpdateAllViews(nullptr, kHintFolderColumns);
}

void CProjectCompareDoc::SetDisplayFilters(std::uint32_t filters)
{
    // The folder document applies the filters to the rows and records them as the folder
    // comparison's; the folder comparison's own setting is put back.
    const std::uint32_t folderFilters = m_folderComparer.m_dwDisplayFilters;
    // The base call also overwrites the folder comparer's filters, hence the save and restore
    // around it.
    CFolderCompareDoc::SetDisplayFilters(filters);
    m_folderComparer.m_dwDisplayFilters = folderFilters;
    StoreSetting("DisplayFilters", folderFilters);
    // The project comparer keeps the new filters, and the constructor applies them to the next
    // document.
    m_projectComparer.m_dwDisplayFilters = m_dwDisplayFilters;
    Host().GetProfile().WriteProfileInt(CProjectCompareOptions::kSettingsSection, "DisplayFilters",
                                        static_cast<int>(m_dwDisplayFilters));
}

bool CProjectCompareDoc::OnCmdMsg(unsigned id)
{
    CCmdUI ui(id);
    // The update decides whether the command runs. A handled but disabled command still returns
    // true, so it is not passed on.
    if (!OnUpdateCmdMsg(id, ui))
        return false;
    switch (id)
    {
    case ID_PC_GOTO_FOLDER_COMPARISON:
        if (ui.m_bEnabled)
            OpenContainingFolders();
        return true;
    case ID_PC_GOTO_FILE_COMPARISON:
        if (ui.m_bEnabled)
            OpenProjectFiles();
        return true;
    case ID_FC_PROPERTIES:
        // A cancelled dialog (null) or parameters of another type change nothing.
        if (ui.m_bEnabled)
            if (std::unique_ptr<CCompareParams> edited =
                    Host().CompareDialogs().RunComparisonDialog(ComparisonDialog::ComparisonProperties, m_pParams.get());
                edited != nullptr && edited->m_nType == COMPARE_TYPE_PROJECT)
                ApplyProperties(static_cast<const CFolderCompareParams&>(*edited));
        return true;
    default:
        break;
    }
    // The range maps 45300 to column 0 and 45308 to column 8 (Path), so 45302 toggles column 2.
    if (id >= ID_PC_COLUMN_FIRST && id <= ID_PC_COLUMN_LAST)
    {
        if (ui.m_bEnabled)
            ToggleProjectColumn(static_cast<int>(id - ID_PC_COLUMN_FIRST));
        return true;
    }
    return CFolderCompareDoc::OnCmdMsg(id);
}

bool CProjectCompareDoc::OnUpdateCmdMsg(unsigned id, CCmdUI& ui)
{
    // Both paths only need to be non-empty; whether they exist is not checked here.
    const bool bothPaths = m_pParams != nullptr && !m_pParams->m_objects[0].m_strPath.empty() &&
                           !m_pParams->m_objects[1].m_strPath.empty();
    switch (id)
    {
    case ID_PC_GOTO_FOLDER_COMPARISON:
    case ID_PC_GOTO_FILE_COMPARISON:
        ui.Enable(bothPaths);
        return true;
    case ID_FC_PROPERTIES:
        ui.Enable(!IsRunning() && m_pParams != nullptr);
        return true;
    case ID_FC_UP_BOTH:
        // A project file has no folder level above it to compare.
        ui.Enable(false);
        return true;
    default:
        break;
    }
    if (id >= ID_PC_COLUMN_FIRST && id <= ID_PC_COLUMN_LAST)
    {
        const int column = static_cast<int>(id - ID_PC_COLUMN_FIRST);
        // Name's command is disabled but still shows its check, since Name is always visible.
        ui.Enable(column != 0);
        ui.SetCheck(IsColumnVisible(column) ? 1 : 0);
        return true;
    }
    return CFolderCompareDoc::OnUpdateCmdMsg(id, ui);
}
