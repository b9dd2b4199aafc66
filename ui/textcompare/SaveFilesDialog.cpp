/*
 * Asks, per side, whether to save or discard changes, and writes the answer into a caller-owned
 * SAVE_FILES_CHOICE held by reference. The constructor seeds the radio buttons from m_bModified.
 * The overridden accept() fills m_bSave from them. Save All sets the buttons and goes through that
 * override, while Discard All bypasses it and clears m_bSave directly. AskSaveFiles reduces the
 * outcome to IDOK or IDCANCEL.
 */
#include "ui/textcompare/SaveFilesDialog.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/QtText.h"
#include "ui/QtUserInterface.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSaveFilesDialog::CSaveFilesDialog(SAVE_FILES_CHOICE& choice, QWidget* parent) : QDialog(parent), m_choice(choice)
{
    setObjectName(QStringLiteral("SaveFilesDialog"));
    setWindowTitle(tr("Save Files"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Save changes to file(s)"), this));
    // The mnemonics differ per side ("a"/"v" for saving, "i"/"c" for discarding), so each of the
    // four buttons has its own key.
    const QString saveTexts[2] = {tr("S&ave Changes"), tr("Sa&ve Changes")};
    const QString discardTexts[2] = {tr("D&iscard Changes"), tr("Dis&card Changes")};
    const QString titles[2] = {tr("Left"), tr("Right")};
    for (int side = 0; side < 2; ++side)
    {
        auto* group = new QGroupBox(titles[side], this);
        auto* groupLayout = new QVBoxLayout(group);
        auto* path = new QLabel(ui::PathText(choice.m_strPaths[static_cast<std::size_t>(side)]), group);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        groupLayout->addWidget(path);
        m_pSave[side] = new QRadioButton(saveTexts[side], group);
        m_pDiscard[side] = new QRadioButton(discardTexts[side], group);
        // The button group makes the two choices of one side mutually exclusive.
        auto* buttons = new QButtonGroup(group);
        buttons->addButton(m_pSave[side]);
        buttons->addButton(m_pDiscard[side]);
        groupLayout->addWidget(m_pSave[side]);
        groupLayout->addWidget(m_pDiscard[side]);
        // An unmodified side starts on Discard and its group is disabled, so it cannot be switched
        // to Save.
        const bool modified = choice.m_bModified[static_cast<std::size_t>(side)];
        (modified ? m_pSave[side] : m_pDiscard[side])->setChecked(true);
        group->setEnabled(modified);
        // Only Save's toggled signal is connected: selecting Discard unchecks Save in the
        // exclusive group, which fires the same signal.
        connect(m_pSave[side], &QRadioButton::toggled, this, &CSaveFilesDialog::UpdateOk);
        layout->addWidget(group);
    }
    auto* box = new QDialogButtonBox(this);
    m_pSaveAll = box->addButton(tr("&Save All"), QDialogButtonBox::ActionRole);
    m_pDiscardAll = box->addButton(tr("&Discard All"), QDialogButtonBox::ActionRole);
    m_pOk = box->addButton(QDialogButtonBox::Ok);
    box->addButton(QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &CSaveFilesDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CSaveFilesDialog::reject);
    connect(m_pSaveAll, &QPushButton::clicked, this,
            [this]
            {
                // Save is checked only on modified sides, and the overridden accept() then
                // computes m_bSave from the buttons.
                for (int side = 0; side < 2; ++side)
                    m_pSave[side]->setChecked(m_choice.m_bModified[static_cast<std::size_t>(side)]);
                accept();
            });
    connect(m_pDiscardAll, &QPushButton::clicked, this,
            [this]
            {
                for (int side = 0; side < 2; ++side)
                    m_pDiscard[side]->setChecked(true);
                // The base accept() is called so the override cannot recompute m_bSave; both flags
                // are then cleared directly before control returns to the running exec.
                QDialog::accept();
                m_choice.m_bSave = {false, false};
            });
    layout->addWidget(box);
    // Called once here because the connection fires only on changes. For example, with neither
    // side modified both start on Discard, and OK begins disabled.
    UpdateOk();
}

void CSaveFilesDialog::UpdateOk()
{
    // Nothing would be saved: OK would be Discard All under another name.
    m_pOk->setEnabled(m_pSave[0]->isChecked() || m_pSave[1]->isChecked());
}

// A side is saved only if it is modified and its Save button is checked. For example, modified
// {true, false} with Save checked on the left gives m_bSave {true, false}.
void CSaveFilesDialog::accept()
{
    for (int side = 0; side < 2; ++side)
        m_choice.m_bSave[static_cast<std::size_t>(side)] =
            m_choice.m_bModified[static_cast<std::size_t>(side)] && m_pSave[side]->isChecked();
    QDialog::accept();
}

// Uses the same Exec routing as AskSaveAs. Any result other than Accepted, including closing the
// window, yields IDCANCEL.
int AskSaveFiles(SAVE_FILES_CHOICE& choice, QWidget* parent)
{
    CSaveFilesDialog dialog(choice, parent);
    auto* qtui = CFrameworkApp::Exists() ? dynamic_cast<CQtUserInterface*>(&CFrameworkApp::App().UI()) : nullptr;
    const int result = qtui != nullptr ? qtui->Exec(dialog) : dialog.exec();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}
