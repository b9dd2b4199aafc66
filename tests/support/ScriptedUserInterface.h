#pragma once

#include "app/ApplicationDialogs.h"
#include "app/framework/ProcessCallback.h"
#include "app/framework/MainFrame.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParams.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A user interface that records what the core shows and answers from scripts the test fills in:
// message boxes take the next queued answer (IDOK or the first button when none is queued), file
// dialogs the next queued paths (cancelled when none), comparison dialogs the next queued
// definition. Progress dialogs run their worker on a thread, as the program does.
class ScriptedUserInterface : public IUserInterface,
                              public IApplicationDialogs,
                              public IMainFrame,
                              public CProcessCallback
{
public:
    int MessageBox(std::string_view text, unsigned type = MB_OK) override;
    bool GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths) override;
    bool GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path) override;
    bool ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE& choice) override;
    std::unique_ptr<CCompareParams> RunComparisonDialog(ComparisonDialog dialog, const CCompareParams* initial) override;
    int RunProcessDialog(const ProcessWorker& worker, std::string_view caption, std::string_view message,
                         unsigned flags) override;
    void BeginWaitCursor() override { ++m_nWaitCursors; }
    void EndWaitCursor() override { --m_nWaitCursors; }
    void SetClipboardText(std::string_view text) override { m_strClipboard = text; }
    bool OpenUrl(std::string_view url) override;
    bool ShowHelpPage(const std::string& page) override;
    bool ShowOptionsDialog() override { return ++m_nOptionsDialogs, false; }
    void ShowAboutBox() override { ++m_nAboutBoxes; }
    bool ShowPageSetup() override { return false; }
    bool ShowScriptGenerator(const CCompareParams&) override { return ++m_nScriptGenerators, true; }
    bool RunsWorkInBackground() const override { return m_bBackgroundWork; }
    IMainFrame* CreateMainFrame() override { return m_bFailMainFrame ? nullptr : this; }

    // IMainFrame
    void SetTitle(std::string_view title) override { m_strTitle = title; }
    void ShowPlaced(const WINDOW_PLACEMENT& placement) override;
    void SetFullScreen(bool fullScreen) override { m_placement.m_bFullScreen = fullScreen; }
    WINDOW_PLACEMENT GetPlacement() const override { return m_placement; }
    void SetStatusText(std::string_view text) override { m_strStatus = text; }
    void SetResultText(std::string_view text) override { m_strResult = text; }
    CProcessCallback& StatusProgress() override { return *this; }
    void RefreshLists() override { ++m_nListRefreshes; }

    // CProcessCallback: recorded as "begin", "end", "text:<t>", "range:<n>", "pos:<n>".
    int BeginProgress() override;
    int EndProgress() override;
    int SetProgressText(std::string_view text) override;
    int SetProgress(int kind, std::int32_t value) override;

    // Scripts.
    std::deque<int> m_answers;
    std::deque<std::vector<std::string>> m_fileAnswers;
    std::deque<OPEN_FOR_EDIT_CHOICE> m_editChoices;
    std::deque<std::unique_ptr<CCompareParams>> m_dialogAnswers;
    bool m_bFailMainFrame = false;
    bool m_bBackgroundWork = false;
    bool m_bHelpViewerWorks = true;

    // Records.
    std::vector<std::string> m_messages;
    std::vector<FILE_DIALOG_REQUEST> m_fileRequests;
    std::vector<ComparisonDialog> m_dialogs;
    // The type and first path of the definition each comparison dialog was prefilled with; -1 and
    // "" for none.
    std::vector<std::pair<int, std::string>> m_dialogInitials;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_helpPages;
    std::vector<std::string> m_progress;
    std::string m_strClipboard;
    std::string m_strTitle;
    std::string m_strStatus;
    std::string m_strResult;
    WINDOW_PLACEMENT m_placement;
    bool m_bShown = false;
    int m_nWaitCursors = 0;
    int m_nOptionsDialogs = 0;
    int m_nAboutBoxes = 0;
    int m_nScriptGenerators = 0;
    int m_nListRefreshes = 0;
};

} // namespace testsupport
