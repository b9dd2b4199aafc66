#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CProcessCallback;
class IMainFrame;

// Message box buttons and icons, and the answers, numbered as the program always has.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_BUTTONS_MASK = 0xF;
inline constexpr unsigned MB_ICON_MASK = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A file dialog's request. The filter is written as "Name (*.x)|*.x|All Files (*.*)|*.*||".
struct FILE_DIALOG_REQUEST
{
    std::string m_strTitle;
    std::string m_strDefaultExt; // without the dot
    std::string m_strFilter;
    std::string m_strInitialPath;
    bool m_bMultiple = false;
    bool m_bOverwritePrompt = true;
};

using ProcessWorker = std::function<int(CProcessCallback&)>;

// Everything the core shows the user goes through this interface: the toolkit implements it with
// real windows, the command line without any, tests with a scripted double that records texts and
// answers as told. Texts are UTF-8. The program's own dialogs (comparison sheets, options, about)
// are interfaces of the layers that open them.
class IUserInterface
{
public:
    virtual ~IUserInterface() = default;

    // Returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(std::string_view text, unsigned type = MB_OK) = 0;
    virtual bool GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths) = 0;
    virtual bool GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path) = 0;
    // Runs `worker` on its own thread behind a modal progress dialog (flags: bit 0 bar, bit 1
    // animation, bit 2 Cancel); 1 when it ended normally, 2 when cancelled or it could not start.
    virtual int RunProcessDialog(const ProcessWorker& worker, std::string_view caption, std::string_view message,
                                 unsigned flags) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    // A web page or a "mailto:" address in the user's programs.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Shows a page of the HTML help in the help viewer.
    virtual bool ShowHelpPage(const std::string& page) = 0;

    // Whether long work may run on worker threads while this interface keeps drawing: the
    // results come back as messages posted to the frames. Without it the work runs at once.
    virtual bool RunsWorkInBackground() const { return false; }

    // The program's main window; null when it cannot be created. The interface keeps it.
    virtual IMainFrame* CreateMainFrame() = 0;
};

// A wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    explicit CWaitCursor(IUserInterface& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~CWaitCursor() { m_ui.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IUserInterface& m_ui;
};
