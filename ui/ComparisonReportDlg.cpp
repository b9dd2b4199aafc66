/*
 * Builds the layout shared by the report dialogs and runs their Save, Copy and Preview actions.
 * The constructor lays out the heading, an empty body for the subclass and the title list; the
 * subclass fills Body() and then calls FinishLayout to add the buttons. Each action calls the
 * subclass's StoreChoices first and then hands the subclass's report work to RunWithProgress. The
 * result comes back as the return value and, when Save or Preview fails, also as a message box.
 */
#include "ui/ComparisonReportDlg.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/ProcessCallback.h"
#include "app/framework/UserInterface.h"
#include "foldercompare/FolderCompareReport.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CComparisonReportDlg::CComparisonReportDlg(const QString& caption, const QString& heading,
                                           const std::string& displayName, const QString& genericTitle,
                                           QWidget* parent)
    : QDialog(parent), m_strDisplayName(displayName)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* first = new QLabel(heading, this);
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    layout->addWidget(first);
    // The body sits between the heading and the title list, so whatever a subclass adds to Body()
    // later still appears above the title.
    m_pBody = new QVBoxLayout;
    layout->addLayout(m_pBody);

    auto* titleLabel = new QLabel(tr("&Report Title:"), this);
    m_pTitle = new QComboBox(this);
    m_pTitle->setObjectName(QStringLiteral("ReportTitle"));
    // Editable, so ChosenTitle returns whatever text is showing: entry 0 (the display name), entry
    // 1 (the generic title) or text the user typed.
    m_pTitle->setEditable(true);
    m_pTitle->addItem(ui::PathText(displayName));
    m_pTitle->addItem(genericTitle);
    m_pTitle->setCurrentIndex(0);
    m_pTitle->setMinimumContentsLength(40);
    titleLabel->setBuddy(m_pTitle);
    layout->addSpacing(6);
    layout->addWidget(titleLabel);
    layout->addWidget(m_pTitle);
}

void CComparisonReportDlg::FinishLayout()
{
    auto* box = new QDialogButtonBox(this);
    // Action-role buttons do not close the dialog; only Close does, through rejected(), so the
    // user may save, copy and preview in turn.
    m_pSave = box->addButton(tr("&Save..."), QDialogButtonBox::ActionRole);
    m_pCopy = box->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    m_pPreview = box->addButton(tr("&Preview"), QDialogButtonBox::ActionRole);
    QPushButton* close = box->addButton(QDialogButtonBox::Close);
    close->setText(tr("Close"));
    m_pSave->setObjectName(QStringLiteral("SaveButton"));
    m_pCopy->setObjectName(QStringLiteral("CopyButton"));
    m_pPreview->setObjectName(QStringLiteral("PreviewButton"));
    connect(m_pSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_pCopy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(m_pPreview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // layout() is the vertical layout the constructor set on the dialog, so the buttons land below
    // the title list.
    layout()->addWidget(box);
}

std::string CComparisonReportDlg::ChosenTitle() const
{
    return ui::PathBytes(m_pTitle->currentText());
}

bool CComparisonReportDlg::RunWithProgress(const std::function<bool(CProcessCallback*)>& work)
{
    // done stays false unless the work ran and succeeded; the progress dialog gets 0 for success
    // and -1 for failure.
    bool done = false;
    CFrameworkApp::App().UI().RunProcessDialog(
        [&work, &done](CProcessCallback& progress)
        {
            done = work(&progress);
            return done ? 0 : -1;
        },
        "Processing", "Processing..., Please wait", 1);
    return done;
}

bool CComparisonReportDlg::Save()
{
    StoreChoices();
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "html";
    request.m_strFilter = "HTML Files (*.html)|*.html|All Files (*.*)|*.*||";
    request.m_strInitialPath = CFolderCompareReport::DefaultFileName(m_strDisplayName);
    request.m_bOverwritePrompt = true;
    std::string path;
    // A cancelled file dialog or an empty path returns false with no message, unlike a failed
    // write in SaveTo.
    if (!CFrameworkApp::App().UI().GetSaveFileName(request, path) || path.empty())
        return false;
    return SaveTo(path);
}

bool CComparisonReportDlg::SaveTo(const std::string& path)
{
    StoreChoices();
    if (RunWithProgress([this, &path](CProcessCallback* progress) { return WriteReport(path, progress); }))
        return true;
    // On failure the message names the path and adds the subclass's LastError text.
    CFrameworkApp::App().UI().MessageBox("The report could not be written to " + path + ": " + LastError(),
                                         MB_OK | MB_ICONERROR);
    return false;
}

bool CComparisonReportDlg::Copy()
{
    StoreChoices();
    std::string page;
    // The result of RunWithProgress is not used here. Only an empty page counts as failure, so a
    // report that builds to nothing is never copied, and no message is shown.
    RunWithProgress(
        [this, &page](CProcessCallback* progress)
        {
            page = BuildReport(progress);
            return !page.empty();
        });
    // The clipboard belongs to this thread, not the worker's.
    if (page.empty())
        return false;
    CFrameworkApp::App().UI().SetClipboardText(page);
    return true;
}

bool CComparisonReportDlg::Preview()
{
    StoreChoices();
    if (RunWithProgress([this](CProcessCallback* progress) { return PreviewReport(progress); }))
        return true;
    CFrameworkApp::App().UI().MessageBox("The report could not be shown: " + LastError(),
                                         MB_OK | MB_ICONERROR);
    return false;
}
