/*
 * Builds the Integration page: a group for the file managers' comparison menu with two
 * sub-options, and a group for version-control tools. ReadOptions queries CIntegrationSettings for
 * the live state of each connection and keeps it in members. WriteOptions compares each box with
 * those members and calls a setter only where the two differ, which is why ReadOptions must run
 * first. The two menu sub-options are plain fields of CGeneralOptions and are copied back each
 * time. Failures from the menu and git setters are shown as warnings, and the remaining settings
 * are still applied.
 */
#include "ui/IntegrationOptionsPage.h"

#include "app/IntegrationSettings.h"
#include "app/framework/GeneralOptions.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace
{

QCheckBox* AddCheck(QVBoxLayout* layout, const QString& text, const char* name)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(QString::fromLatin1(name));
    layout->addWidget(check);
    return check;
}

} // namespace

CIntegrationOptionsPage::CIntegrationOptionsPage(CGeneralOptions& options, CIntegrationSettings& integration,
                                                 QWidget* parent)
    : COptionsPage(parent), m_options(options), m_integration(integration)
{
    auto* shell = new QGroupBox(tr("File managers"));
    auto* shellLayout = new QVBoxLayout(shell);
    // The object names are lowercase here, so lookups by name must use these exact strings.
    m_pShell = AddCheck(shellLayout, tr("Integrate Quorvane into &shell context menu"), "shell");
    auto* subOptions = new QVBoxLayout;
    // The 20-pixel left margin indents the two sub-options under the box they depend on.
    subOptions->setContentsMargins(20, 0, 0, 0);
    m_pCascaded = AddCheck(subOptions, tr("C&ascaded context menu"), "cascaded");
    m_pBackground = AddCheck(subOptions, tr("&Include context menu in folder background"), "background");
    shellLayout->addLayout(subOptions);
    // Each change of the shell box re-runs UpdateSubOptions, so the sub-options follow it while
    // the dialog is open.
    connect(m_pShell, &QCheckBox::stateChanged, this, &CIntegrationOptionsPage::UpdateSubOptions);

    auto* tools = new QGroupBox(tr("Version control"));
    auto* toolsLayout = new QVBoxLayout(tools);
    m_pGit = AddCheck(toolsLayout, tr("Integrate with &git (difftool and mergetool)"), "git");
    // The note stays visible whether or not the git box is checked.
    auto* gitNote =
        new QLabel(tr("Until three-way merging exists, the mergetool compares your side with theirs; "
                      "saving the left side writes the merged file."));
    gitNote->setWordWrap(true);
    toolsLayout->addWidget(gitNote);
    m_pTortoiseSvn = AddCheck(toolsLayout, tr("Integrate with &TortoiseSVN"), "tortoiseSvn");
    m_pTortoiseCvs = AddCheck(toolsLayout, tr("Integrate with T&ortoiseCVS"), "tortoiseCvs");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shell);
    layout->addWidget(tools);
    layout->addStretch(1);
}

QString CIntegrationOptionsPage::PageTitle() const
{
    return tr("Integration");
}

void CIntegrationOptionsPage::UpdateSubOptions()
{
    // A partly installed menu counts as on, so its sub-options stay editable.
    const bool on = m_pShell->checkState() != Qt::Unchecked;
    m_pCascaded->setEnabled(on);
    m_pBackground->setEnabled(on);
}

void CIntegrationOptionsPage::ReadOptions()
{
    // What the file managers really show: the user's menu files.
    m_nShellState = m_integration.QueryFileManagerMenus();
    // A partly installed menu shows as the third state; clicking goes on to checked.
    m_pShell->setTristate(m_nShellState == 1);
    // The menu state maps to the box as 2 → Checked, 1 → PartiallyChecked, 0 → Unchecked.
    m_pShell->setCheckState(m_nShellState == 2   ? Qt::Checked
                            : m_nShellState == 1 ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    // The sub-options come from the stored options, not from the menu files, so they show even
    // while the menu is off.
    m_pCascaded->setChecked(m_options.m_bShellCascaded);
    m_pBackground->setChecked(m_options.m_bShellBackground);
    UpdateSubOptions();

    const bool svn = m_integration.IsTortoiseSvnPresent();
    // An absent tool counts as not integrated, and its box is disabled and unchecked.
    m_bTortoiseSvn = svn && m_integration.IsTortoiseSvnIntegrated();
    m_pTortoiseSvn->setEnabled(svn);
    m_pTortoiseSvn->setChecked(m_bTortoiseSvn);
    const bool cvs = m_integration.IsTortoiseCvsPresent();
    m_bTortoiseCvs = cvs && m_integration.IsTortoiseCvsIntegrated();
    m_pTortoiseCvs->setEnabled(cvs);
    m_pTortoiseCvs->setChecked(m_bTortoiseCvs);

    const bool git = m_integration.IsGitPresent();
    m_bGit = git && m_integration.IsGitIntegrated();
    m_pGit->setEnabled(git);
    m_pGit->setChecked(m_bGit);
}

void CIntegrationOptionsPage::WriteOptions()
{
    // The inverse of the mapping in ReadOptions.
    const int shell = m_pShell->checkState() == Qt::Checked            ? 2
                      : m_pShell->checkState() == Qt::PartiallyChecked ? 1
                                                                       : 0;
    // A box left partly checked is never written, so a partly installed menu stays as it was
    // found. For example, a state of 1 on reading that the user clicks to Checked gives 2, which
    // is not equal to 1, so SetFileManagerMenus(true) runs. A state of 2 left checked writes
    // nothing.
    if (shell != m_nShellState && shell != 1)
    {
        std::string error;
        // `error` carries the setter's message. The warning does not stop the settings that
        // follow.
        if (!m_integration.SetFileManagerMenus(shell == 2, error))
            QMessageBox::warning(this, tr("Integration"), ui::FromUtf8(error));
    }
    m_options.m_bShellCascaded = m_pCascaded->isChecked();
    m_options.m_bShellBackground = m_pBackground->isChecked();
    // Disabled boxes belong to tools that were absent when the page opened and are never written.
    // These two setters report no error to the page.
    if (m_pTortoiseSvn->isEnabled() && m_pTortoiseSvn->isChecked() != m_bTortoiseSvn)
        m_integration.SetTortoiseSvnIntegration(m_pTortoiseSvn->isChecked());
    if (m_pTortoiseCvs->isEnabled() && m_pTortoiseCvs->isChecked() != m_bTortoiseCvs)
        m_integration.SetTortoiseCvsIntegration(m_pTortoiseCvs->isChecked());
    if (m_pGit->isEnabled() && m_pGit->isChecked() != m_bGit)
    {
        std::string error;
        if (!m_integration.SetGitIntegration(m_pGit->isChecked(), error))
            QMessageBox::warning(this, tr("Integration"), ui::FromUtf8(error));
    }
}
