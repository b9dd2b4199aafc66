#pragma once

#include "app/framework/ProcessCallback.h"
#include "app/framework/MainFrame.h"
#include "app/framework/UserInterface.h"

#include <iosfwd>
#include <string>
#include <vector>

// The user interface of a run without windows (the command line): messages go to a stream,
// questions take their default answer (the first button), dialogs are cancelled, progress
// dialogs run their worker on a thread and wait for it.
class CHeadlessUserInterface : public IUserInterface, private IMainFrame, private CProcessCallback
{
public:
    // Each message is written as `prefix` followed by the text and a line end.
    explicit CHeadlessUserInterface(std::ostream& messages, std::string prefix = {});

    int MessageBox(std::string_view text, unsigned type = MB_OK) override;
    bool GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths) override;
    bool GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path) override;
    int RunProcessDialog(const ProcessWorker& worker, std::string_view caption, std::string_view message,
                         unsigned flags) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void SetClipboardText(std::string_view text) override;
    bool OpenUrl(std::string_view url) override;
    bool ShowHelpPage(const std::string& page) override;
    IMainFrame* CreateMainFrame() override { return this; }

    // Every message shown, in order.
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    // The main window without a window: placement and status are remembered, nothing drawn.
    void SetTitle(std::string_view) override {}
    void ShowPlaced(const WINDOW_PLACEMENT& placement) override { m_placement = placement; }
    void SetFullScreen(bool fullScreen) override { m_placement.m_bFullScreen = fullScreen; }
    WINDOW_PLACEMENT GetPlacement() const override { return m_placement; }
    void SetStatusText(std::string_view) override {}
    void SetResultText(std::string_view) override {}
    CProcessCallback& StatusProgress() override { return *this; }
    void RefreshLists() override {}

    int BeginProgress() override { return 0; }
    int EndProgress() override { return 0; }
    int SetProgressText(std::string_view) override { return 0; }
    int SetProgress(int, std::int32_t) override { return 0; }

    std::ostream& m_stream;
    std::string m_strPrefix;
    std::vector<std::string> m_messages;
    WINDOW_PLACEMENT m_placement;
};
