/*
 * Carries out the core's requests for message boxes, file dialogs, option and comparison sheets,
 * help, printing setup and the main window with Qt widgets. Most modal dialogs run through Exec,
 * which hands them to the test hook when one is set, and are parented by DialogParent: the main
 * window once CreateMainFrame has made it, else the active window. The two file dialogs share
 * PrepareFileDialog and the folder kept for this run: StartFolder reads it and RememberFolder
 * writes it after an accepted dialog. The main window and the help viewer are made on first need
 * and then reused, and the page layout persists from one page setup to the next.
 */
#include "ui/QtUserInterface.h"

#include "app/IntegrationSettings.h"
#include "app/VandrelApp.h"
#include "comparedoc/CompareDoc.h"
#include "definitions/CompareParams.h"
#include "platform/ProgramPath.h"
#include "ui/AboutDialog.h"
#include "ui/CoreTexts.h"
#include "ui/FileComparisonOptionsPage.h"
#include "ui/GeneralOptionsPage.h"
#include "ui/editor/EditorOptionsPage.h"
#include "ui/HelpViewer.h"
#include "ui/IntegrationOptionsPage.h"
#include "ui/LanguageDialog.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"
#include "ui/ProcessDialog.h"
#include "ui/QtFrame.h"

#include "ui/QtText.h"
#include "ui/options/BinaryComparisonOptionsPage.h"
#include "ui/options/FolderComparisonOptionsPage.h"
#include "ui/options/ProjectComparisonOptionsPage.h"
#include "ui/options/TextComparisonOptionsPage.h"
#include "ui/sheets/ComparisonSheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>

namespace
{
using ui::FromUtf8;
using ui::PathBytes;
using ui::PathText;

// Empty until a file dialog is first accepted; it is not stored anywhere, and it is shared by
// every CQtUserInterface of the process.
QString g_lastFolder; // of the file dialogs, for this run

// Title, filters and default suffix are set only when given, so Qt's own defaults stay otherwise.
// Callers must set the accept mode first, since the save-only suggestion below tests it.
void PrepareFileDialog(QFileDialog& dialog, const FILE_DIALOG_REQUEST& request)
{
    if (!request.m_strTitle.empty())
        dialog.setWindowTitle(FromUtf8(request.m_strTitle));
    // An empty or malformed filter string gives no filters, and the dialog keeps its default.
    const QStringList filters = CQtUserInterface::NameFilters(request.m_strFilter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.m_strDefaultExt.empty())
        dialog.setDefaultSuffix(FromUtf8(request.m_strDefaultExt));
    if (!request.m_strInitialPath.empty())
    {
        // A path that does not exist is not a folder, so it is treated as a file to be created:
        // "/tmp/new.cmp" opens in "/tmp" with "new.cmp" filled in.
        const QFileInfo initial(PathText(request.m_strInitialPath));
        if (initial.isDir())
            dialog.setDirectory(initial.absoluteFilePath());
        else
        {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    else
    {
        dialog.setDirectory(CQtUserInterface::StartFolder());
        if (dialog.acceptMode() == QFileDialog::AcceptSave && request.m_strDefaultExt == "cmp")
            dialog.selectFile(CQtUserInterface::SuggestedComparisonName());
    }
}

// The program's application object while one runs: the windows and dialogs made here are
// handed its option holders.
CVandrelApp* RunningApp()
{
    // Null both when no framework application exists and when the one that does is not a
    // CVandrelApp.
    return CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr;
}

// Adapts CProcessDialog's callback form: userData is the ProcessWorker that RunProcessDialog
// passed, and callback must not be null.
int RunWorker(void* userData, CProcessCallback* callback)
{
    return (*static_cast<const ProcessWorker*>(userData))(*callback);
}
} // namespace

// A4 portrait with 20 mm margins is the layout until the user accepts a page setup.
CQtUserInterface::CQtUserInterface()
{
    m_pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                               QPageLayout::Millimeter);
}

// Runs before m_pMainWindow is destroyed, so the viewer goes while its parent still lives; if it
// was already destroyed, the QPointer reads null and the delete does nothing.
CQtUserInterface::~CQtUserInterface()
{
    delete m_pHelpViewer.data();
}

// Before CreateMainFrame the active window may be null, and the dialog is then a top-level window.
QWidget* CQtUserInterface::DialogParent() const
{
    if (m_pMainWindow != nullptr)
        return m_pMainWindow.get();
    return QApplication::activeWindow();
}

// With a hook set, the dialog is never shown; the hook's value stands for exec()'s.
int CQtUserInterface::Exec(QDialog& dialog)
{
    return m_modalHook ? m_modalHook(dialog) : dialog.exec();
}

// Only the button bits count; MB_OK and any unknown combination give a single OK.
QMessageBox::StandardButtons CQtUserInterface::ButtonsOf(unsigned type)
{
    switch (type & MB_BUTTONS_MASK)
    {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon CQtUserInterface::IconOf(unsigned type)
{
    switch (type & MB_ICON_MASK)
    {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Any button without a case of its own maps to IDCANCEL, including a value a test hook returns for
// no button.
int CQtUserInterface::AnswerOf(int standardButton)
{
    switch (standardButton)
    {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Escape and the window's close button mean Cancel.
        return IDCANCEL;
    }
}

// The title is the application's display name, and the text is passed through ui::CoreText before
// it is shown.
int CQtUserInterface::MessageBox(std::string_view text, unsigned type)
{
    QMessageBox box(IconOf(type), QApplication::applicationDisplayName(), ui::CoreText(text), ButtonsOf(type),
                    DialogParent());
    const unsigned buttons = type & MB_BUTTONS_MASK;
    // The first button is the default, as it always was; Escape on a box without Cancel is its
    // only button (OK) or, for Yes/No, No.
    box.setDefaultButton(buttons == MB_OKCANCEL || buttons == MB_OK ? QMessageBox::Ok : QMessageBox::Yes);
    if (buttons == MB_YESNO)
        box.setEscapeButton(QMessageBox::No);
    // For MB_OK the box has no cancel answer: anything that closes it counts as OK, so a hook
    // returning QMessageBox::Cancel still yields IDOK.
    const int answer = AnswerOf(Exec(box));
    if (answer == IDCANCEL && buttons == MB_OK)
        return IDOK;
    return answer;
}

// Example: "Text (*.txt)|*.txt;*.log|All Files (*.*)|*.*||" splits into six parts; pair 0 gives
// "Text (*.txt *.log)", pair 2 gives "All Files (*)", and the empty part 4 ends the loop. A lone
// trailing part without its pattern is skipped by the loop condition.
QStringList CQtUserInterface::NameFilters(const std::string& filter)
{
    QStringList result;
    const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file, also those without a dot in their name.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        // The name's own parenthesised patterns are dropped and rebuilt from the real ones, so
        // what the user reads matches what filters. A name that begins with "(" is kept whole.
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            name = name.left(open).trimmed();
        result << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

// "/home/a/report" with "cmp" gives "/home/a/report.cmp"; "/home/a/x.tar" is unchanged; a path
// ending in "/" has an empty name and is returned as it is. Dots in folder names do not count,
// since only the part after the last slash is tested.
std::string CQtUserInterface::WithDefaultExtension(const std::string& path, const std::string& extension)
{
    if (path.empty() || extension.empty())
        return path;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A leading dot names a hidden file, not an extension.
    if (name.empty() || name.find('.', 1) != std::string::npos)
        return path;
    return path + "." + extension;
}

// paths is cleared only on acceptance, so a cancelled dialog leaves it as it was; accepting with
// nothing selected also returns false.
bool CQtUserInterface::GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths)
{
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.m_bMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    PrepareFileDialog(dialog, request);
    if (Exec(dialog) != QDialog::Accepted)
        return false;
    paths.clear();
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(PathBytes(file));
    if (!paths.empty())
        RememberFolder(dialog.selectedFiles().constFirst());
    return !paths.empty();
}

// On cancel path is left untouched. The overwrite prompt is on unless the request turns it off.
bool CQtUserInterface::GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path)
{
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.m_bOverwritePrompt);
    PrepareFileDialog(dialog, request);
    if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The default extension is checked again on the chosen path, whatever the dialog itself added.
    path = WithDefaultExtension(PathBytes(dialog.selectedFiles().constFirst()), request.m_strDefaultExt);
    RememberFolder(dialog.selectedFiles().constFirst());
    return true;
}

// On cancel the choice is left as it was; on acceptance its paths, type and read-only flag are all
// replaced.
bool CQtUserInterface::ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE& choice)
{
    QFileDialog dialog(DialogParent(), QObject::tr("Open File"));
    // The editor choice needs the dialog's own widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QObject::tr("All Files (*)")});
    auto* type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("EditorType"));
    type->addItem(QObject::tr("Decide by content"), 0);
    type->addItem(QObject::tr("Text"), 1);
    type->addItem(QObject::tr("Binary"), 2);
    type->setCurrentIndex(type->findData(choice.m_nType) >= 0 ? type->findData(choice.m_nType) : 0);
    auto* readOnly = new QCheckBox(QObject::tr("Open as &read-only"), &dialog);
    readOnly->setObjectName(QStringLiteral("ReadOnly"));
    readOnly->setChecked(choice.m_bReadOnly);
    // Only Qt's own dialog has a QGridLayout; without one the extra widgets are not added to any
    // layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid != nullptr)
    {
        // The label and combo box go in a new row below the dialog's existing rows, and the check
        // box one row lower under the combo box.
        const int row = grid->rowCount();
        auto* label = new QLabel(QObject::tr("Open &as:"), &dialog);
        label->setBuddy(type);
        grid->addWidget(label, row, 0);
        grid->addWidget(type, row, 1);
        grid->addWidget(readOnly, row + 1, 1);
    }
    if (Exec(dialog) != QDialog::Accepted)
        return false;
    choice.m_paths.clear();
    for (const QString& file : dialog.selectedFiles())
        choice.m_paths.push_back(PathBytes(file));
    choice.m_nType = type->currentData().toInt();
    choice.m_bReadOnly = readOnly->isChecked();
    return !choice.m_paths.empty();
}

// Without a running CVandrelApp the sheet gets empty sources. The lambda routes the sheet's
// dialogs through Exec and the test hook; it holds this, so it must not outlive the interface.
std::unique_ptr<CCompareParams> CQtUserInterface::RunComparisonDialog(ComparisonDialog kind,
                                                                      const CCompareParams* initial)
{
    CVandrelApp* app = RunningApp();
    return RunComparisonSheet(kind, initial, app != nullptr ? COMPARISON_SHEET_SOURCES::Of(*app) : COMPARISON_SHEET_SOURCES{},
                              DialogParent(), [this](QDialog& dialog) { return Exec(dialog); });
}

int CQtUserInterface::RunProcessDialog(const ProcessWorker& worker, std::string_view caption,
                                       std::string_view message, unsigned flags)
{
    // The const_cast only fits the callback's void* slot; RunWorker reads the worker back as
    // const. DoModal is used here, not Exec, so the test hook does not see this dialog.
    CProcessDialog dialog(&RunWorker, const_cast<ProcessWorker*>(&worker), FromUtf8(caption),
                          FromUtf8(message), flags, DialogParent());
    return dialog.DoModal();
}

// Calls nest: Begin, Begin, End keeps the wait cursor, and the matching last End restores it. An
// End without a Begin finds the count at zero and does nothing.
void CQtUserInterface::BeginWaitCursor()
{
    if (m_nWaitCursors++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtUserInterface::EndWaitCursor()
{
    if (m_nWaitCursors > 0 && --m_nWaitCursors == 0)
        QApplication::restoreOverrideCursor();
}

void CQtUserInterface::SetClipboardText(std::string_view text)
{
    if (platform::IsValidUtf8(text))
    {
        QApplication::clipboard()->setText(FromUtf8(text));
        return;
    }
    // A path whose name is not UTF-8 goes as its bytes: pasted into a shell it names the same
    // file, where the decoded text would carry U+FFFD in place of each stray byte.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    QApplication::clipboard()->setMimeData(data);
}

bool CQtUserInterface::OpenUrl(std::string_view url)
{
    return QDesktopServices::openUrl(QUrl(FromUtf8(url)));
}

// Only an existing regular file is shown. The viewer is made once and reused; if it has been
// destroyed, the QPointer reads null and a new one is made. Before CreateMainFrame its parent is
// null.
bool CQtUserInterface::ShowHelpPage(const std::string& page)
{
    const QFileInfo pageInfo(PathText(page));
    if (!pageInfo.isFile())
        return false;
    // A window of its own that belongs to the main window: closing the main window ends the
    // program even while help is open.
    if (m_pHelpViewer == nullptr)
    {
        m_pHelpViewer = new CHelpViewer(m_pMainWindow.get());
        m_pHelpViewer->setWindowFlag(Qt::Window);
    }
    // The table of contents beside the page is the viewer's home.
    const std::string index = PathBytes(pageInfo.absolutePath() + QStringLiteral("/index.html"));
    const std::string helpFile = CHelpViewer::HelpFileExists(index) ? index : page;
    if (!m_pHelpViewer->ShowHelp(helpFile))
        return false;
    if (helpFile != page)
        m_pHelpViewer->Browser()->setSource(QUrl::fromLocalFile(pageInfo.absoluteFilePath()));
    m_pHelpViewer->show();
    m_pHelpViewer->raise();
    m_pHelpViewer->activateWindow();
    return true;
}

// Returns false without a running CVandrelApp, and otherwise reports whether the dialog was
// accepted; each page is given the option holder it edits.
bool CQtUserInterface::ShowOptionsDialog()
{
    CVandrelApp* app = RunningApp();
    if (app == nullptr)
        return false;
    // Declared before the dialog, so it lives until the dialog and its pages are gone.
    CIntegrationSettings integration(app->GetProfile(), platform::RunningProgramFolder() + "/quorvane");
    COptionsDialog dialog(DialogParent());
    dialog.AddPage(new CGeneralOptionsPage(app->GetGeneralOptions()));
    dialog.AddPage(new CFolderComparisonOptionsPage(app->GetFolderComparer()));
    dialog.AddPage(new CTextComparisonOptionsPage(app->GetTextComparer()));
    dialog.AddPage(new CBinaryComparisonOptionsPage(app->GetBinaryComparer()));
    dialog.AddPage(new CProjectComparisonOptionsPage(app->GetProjectComparer()));
    dialog.AddPage(new CFileComparisonOptionsPage(app->GetFileComparer()));
    dialog.AddPage(new CEditorOptionsPage(app->GetSyntaxEditOptions(), app->GetProfile()));
    dialog.AddPage(new CIntegrationOptionsPage(app->GetGeneralOptions(), integration));
    return Exec(dialog) == QDialog::Accepted;
}

// 0 stands for no choice: the dialog was cancelled.
std::uint16_t CQtUserInterface::ChooseLanguage(const std::vector<LANGUAGE_ENTRY>& languages, std::uint16_t current)
{
    CLanguageDialog dialog(languages, current, DialogParent());
    return Exec(dialog) == QDialog::Accepted ? dialog.SelectedLanguage() : 0;
}

void CQtUserInterface::ShowAboutBox()
{
    CAboutDialog dialog(DialogParent());
    Exec(dialog);
}

// A temporary printer carries the stored layout into the dialog; the layout is taken back only
// when the dialog is accepted.
bool CQtUserInterface::ShowPageSetup()
{
    QPrinter printer;
    printer.setPageLayout(m_pageLayout);
    QPageSetupDialog dialog(&printer, DialogParent());
    if (Exec(dialog) != QDialog::Accepted)
        return false;
    m_pageLayout = printer.pageLayout();
    return true;
}

// Always shows a notice and returns false; the parameters are not used.
bool CQtUserInterface::ShowScriptGenerator(const CCompareParams&)
{
    MessageBox("The command-line script generator comes in a later version of Quorvane.",
               MB_OK | MB_ICONINFORMATION);
    return false;
}

// Made on the first call and then returned as is, so SetInstanceNumber must come before that call
// for the cascade step to apply. The frame factories are installed only when a framework
// application exists.
IMainFrame* CQtUserInterface::CreateMainFrame()
{
    if (m_pMainWindow == nullptr)
    {
        CVandrelApp* app = RunningApp();
        m_pMainWindow = std::make_unique<CMainWindow>(app != nullptr ? &app->GetGeneralOptions() : nullptr);
        m_pMainWindow->SetCascadeStep(m_nInstanceNumber);
        if (CFrameworkApp::Exists())
            InstallQtFrameFactories(CFrameworkApp::App(), *m_pMainWindow);
    }
    return m_pMainWindow.get();
}

// A remembered folder that has since been removed falls back to the home folder.
QString CQtUserInterface::StartFolder()
{
    if (!g_lastFolder.isEmpty() && QFileInfo(g_lastFolder).isDir())
        return g_lastFolder;
    return QDir::homePath();
}

// A chosen folder is remembered as it is, a chosen file by the folder holding it.
void CQtUserInterface::RememberFolder(const QString& file)
{
    const QFileInfo info(file);
    g_lastFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

// With no active comparison document the fixed name "Comparisons.cmp" is returned; objects
// "/home/u/a" and "/home/u/b" give "a - b.cmp", and "/" gives "root".
QString CQtUserInterface::SuggestedComparisonName()
{
    CVandrelApp* app = RunningApp();
    const auto* document = app != nullptr ? dynamic_cast<const CCompareDoc*>(app->GetActiveDocument()) : nullptr;
    const CCompareParams* params = document != nullptr ? document->GetParams() : nullptr;
    if (params == nullptr)
        return QStringLiteral("Comparisons.cmp");
    QStringList names;
    for (const COMPARE_OBJECT& object : params->m_objects)
    {
        // The last element of the path; "/" itself has none.
        QString name = QFileInfo(PathText(object.m_strPath)).fileName();
        names << (name.isEmpty() ? QStringLiteral("root") : name);
    }
    QString suggested = names.join(QStringLiteral(" - ")) + QStringLiteral(".cmp");
    // A name that is a valid file name whatever the sides are called.
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    return suggested;
}
