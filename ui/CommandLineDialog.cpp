/*
 * The dialog keeps a CCommandLineScript built from the comparison's parameters. Refresh pushes the
 * kind, abbreviation and full-path choices into that script and rebuilds the text, and Copy and
 * Save read the same script, so they match what the box shows. Script text and paths are bytes,
 * converted for display by ui::PathText and back by ui::PathBytes. InstallCommandLineCommand looks
 * up the active comparison again each time the menu opens and each time the entry is triggered.
 */
#include "ui/CommandLineDialog.h"

#include "app/framework/FrameworkApp.h"
#include "comparedoc/CompareDoc.h"
#include "ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The Qt form of a file-dialog filter written "Name (*.x)|*.x|All Files (*.*)|*.*||".
QString QtFilter(const char* filter)
{
    // Example: "Shell (*.sh)|*.sh|All Files (*.*)|*.*||" splits into four parts, since empty
    // pieces are dropped; the even indexes hold the display names.
    const QStringList parts = QString::fromLatin1(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    // Only the names are kept, because Qt reads the patterns from the parentheses. "*.*" becomes
    // "*" because Qt would match only names containing a dot. The example gives "Shell (*.sh);;All
    // Files (*)".
    for (int i = 0; i < parts.size(); i += 2)
        names.append(parts[i] == QLatin1String("All Files (*.*)") ? QStringLiteral("All Files (*)") : parts[i]);
    return names.join(QStringLiteral(";;"));
}

} // namespace

CCommandLineDialog::CCommandLineDialog(const CCompareParams& params, QWidget* parent)
    : QDialog(parent), m_script(params, ScriptKind::Shell)
{
    setWindowTitle(tr("Command Line"));
    auto* banner = new QLabel(tr("Command line scripts for the active comparison"), this);
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);

    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(QStringLiteral("CommandText"));
    m_pText->setReadOnly(true);
    m_pText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_pText->setMinimumSize(520, 120);

    m_pKind = new QComboBox(this);
    m_pKind->addItem(tr("Shell script (.sh)"));
    m_pKind->addItem(tr("Batch file (.bat)"));
    m_pAbbreviated = new QCheckBox(tr("&Abbreviated"), this);
    // The boxes are set before their signals are connected, so construction runs Refresh only
    // once, at the end.
    m_pAbbreviated->setChecked(m_script.IsAbbreviated());
    m_pFullPath = new QCheckBox(tr("&Full Path"), this);
    m_pFullPath->setChecked(m_script.IsFullPath());
    connect(m_pKind, qOverload<int>(&QComboBox::currentIndexChanged), this, &CCommandLineDialog::Refresh);
    connect(m_pAbbreviated, &QCheckBox::toggled, this, &CCommandLineDialog::Refresh);
    connect(m_pFullPath, &QCheckBox::toggled, this, &CCommandLineDialog::Refresh);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_pKind);
    choices->addWidget(m_pAbbreviated);
    choices->addWidget(m_pFullPath);
    choices->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(tr("&Save..."), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &CCommandLineDialog::Copy);
    connect(save, &QPushButton::clicked, this, &CCommandLineDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_pText);
    layout->addLayout(choices);
    layout->addWidget(buttons);
    // No signal has fired yet, so the text box is filled here.
    Refresh();
}

void CCommandLineDialog::Refresh()
{
    // Index 1 is the batch item added second; any other index, including -1 for an empty combo,
    // gives a shell script.
    m_script.SetKind(m_pKind->currentIndex() == 1 ? ScriptKind::Batch : ScriptKind::Shell);
    m_script.SetAbbreviated(m_pAbbreviated->isChecked());
    m_script.SetFullPath(m_pFullPath->isChecked());
    // Paths are bytes; a name that is not UTF-8 shows with its bytes kept apart.
    m_pText->setPlainText(ui::PathText(m_script.CommandText()));
}

void CCommandLineDialog::Copy()
{
    QApplication::clipboard()->setText(ui::PathText(m_script.CommandText()));
}

bool CCommandLineDialog::SaveTo(const QString& path)
{
    std::string message;
    // On failure Save fills `message`, which is shown as path text because it may contain path
    // bytes.
    if (m_script.Save(ui::PathBytes(path), message))
        return true;
    QMessageBox::warning(this, windowTitle(), ui::PathText(message));
    return false;
}

void CCommandLineDialog::Save()
{
    const ScriptKind kind = m_script.Kind();
    QFileDialog dialog(this, tr("Save"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filter and default suffix follow the kind chosen now, so after switching to a batch file
    // the dialog offers ".bat".
    dialog.setNameFilter(QtFilter(ScriptFileFilter(kind)));
    dialog.setDefaultSuffix(QString::fromLatin1(ScriptExtension(kind)));
    // Keeping the overwrite prompt means Qt asks before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Cancelling, or accepting with no file selected, leaves without writing anything.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // SaveTo has already shown any failure, so its result is not needed here.
    SaveTo(dialog.selectedFiles().first());
}

void InstallCommandLineCommand(QWidget* window, QMenu* menu)
{
    QAction* action = menu->addAction(CCommandLineDialog::tr("Generate &Command Line..."));
    action->setObjectName(QStringLiteral("GenerateCommandLine"));
    action->setStatusTip(CCommandLineDialog::tr("Generate command line scripts for the active comparison"));
    // Returns null when no application exists or when the active document is not a comparison.
    auto activeParams = []() -> const CCompareParams* {
        if (!CFrameworkApp::Exists())
            return nullptr;
        auto* document = dynamic_cast<CCompareDoc*>(CFrameworkApp::App().GetActiveDocument());
        return document != nullptr ? document->GetParams() : nullptr;
    };
    // The enabled state is refreshed only as the menu opens. The parameters are looked up again on
    // trigger, so a shortcut pressed after the active document changed opens nothing when no
    // comparison is active.
    QObject::connect(menu, &QMenu::aboutToShow, action, [action, activeParams] { action->setEnabled(activeParams() != nullptr); });
    QObject::connect(action, &QAction::triggered, window, [window, activeParams] {
        if (const CCompareParams* params = activeParams(); params != nullptr)
        {
            // The dialog is modal and lives on the stack for the length of exec().
            CCommandLineDialog dialog(*params, window);
            dialog.exec();
        }
    });
}
