#pragma once

#include "app/ApplicationDialogs.h"
#include "app/framework/UserInterface.h"

#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

#include "ui/HelpViewer.h"
class CMainWindow;
class QDialog;
class QWidget;

// The user interface of the desktop program: every message box, file dialog and progress dialog
// the core asks for, shown as Qt windows over the main window.
class CQtUserInterface : public IUserInterface, public IApplicationDialogs
{
public:
    CQtUserInterface();
    ~CQtUserInterface() override;

    int MessageBox(std::string_view text, unsigned type = MB_OK) override;
    bool GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths) override;
    bool GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path) override;
    bool ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE& choice) override;
    std::unique_ptr<CCompareParams> RunComparisonDialog(ComparisonDialog dialog,
                                                        const CCompareParams* initial) override;
    int RunProcessDialog(const ProcessWorker& worker, std::string_view caption, std::string_view message,
                         unsigned flags) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetClipboardText(std::string_view text) override;
    bool OpenUrl(std::string_view url) override;
    bool ShowHelpPage(const std::string& page) override;
    bool ShowOptionsDialog() override;
    void ShowAboutBox() override;
    bool ShowPageSetup() override;
    std::uint16_t ChooseLanguage(const std::vector<LANGUAGE_ENTRY>& languages, std::uint16_t current) override;
    bool ShowScriptGenerator(const CCompareParams& params) override;
    bool RunsWorkInBackground() const override { return true; }
    IMainFrame* CreateMainFrame() override;

    CMainWindow* MainWindow() const { return m_pMainWindow.get(); }
    // Which of the user's running instances this is (0 for the only one): its window is placed
    // that many steps away from the stored position.
    void SetInstanceNumber(int number) { m_nInstanceNumber = number; }
    CHelpViewer* HelpViewer() const { return m_pHelpViewer; }
    // The margins the page setup chose, kept for printing text.
    const QPageLayout& PageLayout() const { return m_pageLayout; }

    // For tests only: every modal dialog (message boxes included) goes to `hook` instead of
    // being shown; it fills in the dialog as a user would and returns what exec() would return
    // (a QMessageBox::StandardButton for message boxes, a QDialog::DialogCode otherwise).
    using ModalHook = std::function<int(QDialog& dialog)>;
    void SetModalHook(ModalHook hook) { m_modalHook = std::move(hook); }

    // The mappings of the message box types and answers, and of the filter form.
    static QMessageBox::StandardButtons ButtonsOf(unsigned type);
    static QMessageBox::Icon IconOf(unsigned type);
    static int AnswerOf(int standardButton);
    // "Name (*.x)|*.x|All Files (*.*)|*.*||" as Qt name filters ("Name (*.x)", "All Files (*)").
    static QStringList NameFilters(const std::string& filter);
    // The path with ".ext" added when its file name has no extension of its own.
    static std::string WithDefaultExtension(const std::string& path, const std::string& extension);
    // The folder file dialogs start in when they are given none: the last one the user chose a
    // file in, else the home folder (never the working folder the program was started in).
    static QString StartFolder();
    static void RememberFolder(const QString& file);
    // A file name for saving the active comparison: its two names, as the title shows them.
    static QString SuggestedComparisonName();
    // Runs a modal dialog of a window over the main window (or through the test hook).
    int Exec(QDialog& dialog);

private:
    QWidget* DialogParent() const;

    std::unique_ptr<CMainWindow> m_pMainWindow;
    int m_nInstanceNumber = 0;
    QPointer<CHelpViewer> m_pHelpViewer;
    QPageLayout m_pageLayout;
    ModalHook m_modalHook;
    int m_nWaitCursors = 0;
};
