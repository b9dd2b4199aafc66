/*
 * Forms the base of a comparison document. It keeps its own copy of the comparison parameters and
 * registers the commands for copying the side paths, saving the comparison, generating a script
 * and showing the result. It watches side files for changes when the options allow, and closing or
 * destroying it stops both watches. Through the host it records recent path pairs, comparisons and
 * comparison files. `UpdateTitle` keeps the window title in step with the parameters and is called
 * after they or the path name change.
 */
#include "comparedoc/CompareDoc.h"

#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/GeneralOptions.h"
#include "app/framework/MainFrame.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/ComparisonFile.h"
#include "platform/PathKind.h"

#include <array>

std::string_view ResultCodeText(int code)
{
    // Each text's index is the result code it names.
    static constexpr std::array<std::string_view, 7> kTexts = {"Unknown", "Identical", "Same",     "Similar",
                                                               "Different", "Comparing", "Error"};
    // Codes outside the table, negative ones included, give an empty text.
    return code >= 0 && code < static_cast<int>(kTexts.size()) ? kTexts[static_cast<std::size_t>(code)]
                                                                : std::string_view();
}

CCompareDoc::CCompareDoc(int type, ICompareDocHost& host, const CGeneralOptions& options)
    : m_host(host), m_options(options), m_nType(type)
{
    // Copying a side's path is enabled only while that path is not empty.
    OnCommand(ID_COPY_LEFT_PATH, [this] { CFrameworkApp::App().UI().SetClipboardText(GetSidePath(0)); },
              [this](CCmdUI& ui) { ui.Enable(!GetSidePath(0).empty()); });
    OnCommand(ID_COPY_RIGHT_PATH, [this] { CFrameworkApp::App().UI().SetClipboardText(GetSidePath(1)); },
              [this](CCmdUI& ui) { ui.Enable(!GetSidePath(1).empty()); });
    // Both paths, one per line, with this platform's line end.
    OnCommand(
        ID_COPY_BOTH_PATHS, [this] { CFrameworkApp::App().UI().SetClipboardText(GetSidePath(0) + "\n" + GetSidePath(1)); },
        [this](CCmdUI& ui) { ui.Enable(!GetSidePath(0).empty() || !GetSidePath(1).empty()); });
    // Saving and generating a script both need parameters, so they stay disabled until a
    // comparison has been opened.
    OnCommand(ID_SAVE_COMPARISON, [this] { OnSaveComparison(); },
              [this](CCmdUI& ui) { ui.Enable(m_pParams != nullptr); });
    OnCommand(ID_GENERATE_SCRIPT,
              [this] {
                  if (m_pParams != nullptr)
                      m_host.CompareDialogs().ShowScriptGenerator(*m_pParams);
              },
              [this](CCmdUI& ui) { ui.Enable(m_pParams != nullptr); });
    // This command has no update handler and shows the result text in the status bar whenever a
    // main frame exists.
    OnCommand(ID_SHOW_RESULT, [this] {
        if (IMainFrame* frame = CFrameworkApp::App().GetMainFrame(); frame != nullptr)
            frame->SetStatusText(GetResultText());
    });
}

CCompareDoc::~CCompareDoc()
{
    StopWatching(0);
    StopWatching(1);
}

bool CCompareDoc::IsSideModified(int) const
{
    // No side is reported as modified, so the title built here shows none.
    return false;
}

std::string CCompareDoc::GetSidePath(int side) const
{
    // Without parameters, every side's path is empty.
    return m_pParams != nullptr ? m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath : std::string();
}

std::string_view CCompareDoc::GetResultText()
{
    return ResultCodeText(static_cast<int>(GetResult().GetStatus()));
}

void CCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    // Without parameters there is nothing to mark, and the call does nothing.
    if (m_pParams == nullptr)
        return;
    std::uint32_t& flags = m_pParams->m_objects[static_cast<std::size_t>(side)].m_dwFlags;
    flags = readOnly ? (flags | OBJECT_READONLY) : (flags & ~OBJECT_READONLY);
}

bool CCompareDoc::OpenComparison(const CCompareParams& params)
{
    const std::string& left = params.m_objects[0].m_strPath;
    const std::string& right = params.m_objects[1].m_strPath;
    // The recent pair is recorded only when both paths are given.
    if (!left.empty() && !right.empty())
        m_host.AddRecentPair(m_nType, left, right);
    // The document counts as compared even if creating the parameters fails below, which decides
    // whether closing records it.
    m_bCompared = true;
    // The parameters object is created once for the document's type and reused by later openings.
    if (m_pParams == nullptr)
        m_pParams = CreateCompareParams(m_nType);
    if (m_pParams == nullptr)
        return false;
    m_pParams->CopyFrom(params);
    // The last-compared time is set from `params` after the copy as well.
    m_pParams->m_tLastCompared = params.m_tLastCompared;
    UpdateTitle();
    return true;
}

void CCompareDoc::StartWatching(int side)
{
    const std::size_t index = static_cast<std::size_t>(side);
    // Nothing is done when a watch is already set for this side or file watching is off. Only a
    // path that is an existing file is watched.
    if (m_nWatchIds[index] != 0 || !m_options.m_bFileWatch)
        return;
    const std::string path = GetSidePath(side);
    if (!platform::StatPath(path).IsFile())
        return;
    m_nWatchIds[index] = CFileWatcher::Process().AddFileWatch(path, GetFirstViewWindow(), this);
}

void CCompareDoc::StopWatching(int side)
{
    // An id of 0 means no watch is set for the side.
    std::uint32_t& id = m_nWatchIds[static_cast<std::size_t>(side)];
    if (id == 0)
        return;
    CFileWatcher::Process().RemoveFileWatch(id);
    id = 0;
}

void CCompareDoc::UpdateResult(bool notify, int value)
{
    // The same value twice is ignored, so the lists are refreshed only when the result changes;
    // `notify` decides whether the result text is also shown.
    if (value == m_nLastResult)
        return;
    CFrameworkApp& app = CFrameworkApp::App();
    if (notify)
        if (IMainFrame* frame = app.GetMainFrame(); frame != nullptr)
            frame->SetResultText(ResultCodeText(value));
    if (IMainFrame* frame = app.GetMainFrame(); frame != nullptr)
        frame->RefreshLists();
    m_nLastResult = value;
}

void CCompareDoc::UpdateTitle()
{
    if (m_pParams == nullptr)
        return;
    const bool longTitle = m_options.m_bShowLongTitle;
    SetTitle(FormatComparisonTitle(*m_pParams, IsSideModified(0), IsSideModified(1), longTitle));
}

void CCompareDoc::OnCloseDocument()
{
    StopWatching(0);
    StopWatching(1);
    // A comparison is added to the recent ones only when it has parameters and was compared.
    if (m_pParams != nullptr && m_bCompared)
        m_host.AddRecentComparison(*m_pParams);
}

void CCompareDoc::SetPathName(std::string path, bool addToRecent)
{
    // The path is copied before it is moved into the base call, so the host still gets it.
    const std::string copy = path;
    CCommonDoc::SetPathName(std::move(path), addToRecent);
    if (addToRecent)
        m_host.AddRecentComparisonFile(copy);
    // The window shows the comparison, not the file it came from.
    UpdateTitle();
}

WindowId CCompareDoc::GetFirstViewWindow() const
{
    // With no frame, there is no window to give.
    return GetFrame() != nullptr ? GetFrame()->GetWindowId() : kNoWindow;
}

bool CCompareDoc::SaveComparisonTo(const std::string& path, std::string& whyNot)
{
    if (m_pParams == nullptr)
        return false;
    CComparisonFile::List list;
    // The file is written from a fresh parameters object copied from this one, with its
    // last-compared time.
    list.push_back(CreateCompareParams(m_pParams->m_nType));
    list.back()->CopyFrom(*m_pParams);
    list.back()->m_tLastCompared = m_pParams->m_tLastCompared;
    if (!CComparisonFile().SaveComparisons(path, list, -1, &whyNot))
        return false;
    // Only after a successful save does the document take the path as its name.
    SetPathName(path);
    return true;
}

void CCompareDoc::OnSaveComparison()
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "cmp";
    request.m_strFilter = kComparisonFileFilter;
    request.m_strInitialPath = GetPathName();
    std::string path;
    // A cancelled dialog returns quietly; only a failed save shows a message with its reason.
    if (!ui.GetSaveFileName(request, path))
        return;
    std::string whyNot;
    if (!SaveComparisonTo(path, whyNot))
        ui.MessageBox("Cannot save the comparison to " + path + ": " + whyNot, MB_OK | MB_ICONERROR);
}
