/*
 * Edits one external tool in four line edits and reads it back as a CExternalTool; Browse can fill
 * the command from a file dialog.
 */
#include "ui/ExternalToolDialog.h"

#include "ui/QtText.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QLineEdit* AddRow(QGridLayout* grid, int row, const QString& label, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    // The object names let findChild locate each edit.
    edit->setObjectName(QString::fromLatin1(name));
    auto* caption = new QLabel(label);
    // With the buddy set, the label's mnemonic moves the focus to its edit.
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

CExternalToolDialog::CExternalToolDialog(const CExternalTool& tool, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("External Tool"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout;
    m_pName = AddRow(grid, 0, tr("&Tool Name:"), "name", ui::FromUtf8(tool.m_strName));
    m_pExtensions = AddRow(grid, 1, tr("&Associated With: (Example: .cpp;.h)"), "extensions",
                           ui::FromUtf8(tool.m_strExtensions));
    m_pCommand = AddRow(grid, 2, tr("&Command:"), "command", ui::PathText(tool.m_strCommand));
    auto* browse = new QPushButton(tr("&Browse..."));
    browse->setObjectName(QStringLiteral("browse"));
    grid->addWidget(browse, 2, 2);
    m_pArguments = AddRow(grid, 3, tr("A&rguments:"), "arguments", ui::FromUtf8(tool.m_strArguments));
    // Column 1 puts the note under the edits rather than under the labels.
    grid->addWidget(new QLabel(tr("%1 = file1, %2=file2")), 4, 1);
    m_pName->setMinimumWidth(320);
    connect(browse, &QPushButton::clicked, this, &CExternalToolDialog::Browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

CExternalTool CExternalToolDialog::Tool() const
{
    // Name, extensions and command lose surrounding spaces; the arguments keep them as typed. The
    // command goes through PathBytes, and the others go straight to UTF-8 through toStdString.
    return CExternalTool{m_pName->text().trimmed().toStdString(),
                         m_pExtensions->text().trimmed().toStdString(),
                         ui::PathBytes(m_pCommand->text().trimmed()), m_pArguments->text().toStdString()};
}

void CExternalToolDialog::Browse()
{
    // An empty command starts the file dialog in its default folder; otherwise it starts in the
    // command's folder, and a relative command is resolved against the current directory.
    const QString start =
        m_pCommand->text().isEmpty() ? QString() : QFileInfo(m_pCommand->text()).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Select the Tool"), start, tr("All Files (*)"));
    // Cancelling returns an empty path and leaves the command as it was.
    if (!path.isEmpty())
        m_pCommand->setText(path);
}
