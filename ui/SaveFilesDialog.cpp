/*
 * Asks, per side, whether to save or discard changes before a comparison closes, and writes the
 * answer into a SAVE_FILES_CHOICE held by reference. Only the three accepting slots, SaveAll,
 * DiscardAll and AcceptChoice, write to it; Cancel rejects and leaves it as it came. Ask shows the
 * dialog with exec() and turns the outcome into IDOK or IDCANCEL.
 */
#include "ui/SaveFilesDialog.h"

#include "app/framework/UserInterface.h"
#include "ui/QtText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSaveFilesDialog::CSaveFilesDialog(SAVE_FILES_CHOICE& choice, QWidget* parent) : QDialog(parent), m_choice(choice)
{
    setWindowTitle(tr("Save Files"));
    setObjectName(QStringLiteral("SaveFilesDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(tr("Save the changes of %1?").arg(ui::FromUtf8(choice.m_strTitle)), this);
    prompt->setObjectName(QStringLiteral("Prompt"));
    layout->addWidget(prompt);
    // QT_TR_NOOP only marks the names for extraction; tr translates them when the group is made.
    const char* names[2] = {QT_TR_NOOP("Left"), QT_TR_NOOP("Right")};
    for (int side : {0, 1})
    {
        // side indexes the dialog's own arrays, and index the choice's arrays.
        const auto index = static_cast<std::size_t>(side);
        auto* group = new QGroupBox(tr(names[side]), this);
        group->setObjectName(side == 0 ? QStringLiteral("LeftGroup") : QStringLiteral("RightGroup"));
        auto* groupLayout = new QVBoxLayout(group);
        // A side without a path shows "Untitled".
        auto* path = new QLabel(choice.m_strPaths[index].empty() ? tr("Untitled") : ui::PathText(choice.m_strPaths[index]),
                                group);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        groupLayout->addWidget(path);
        auto* radios = new QHBoxLayout;
        m_pSave[side] = new QRadioButton(tr("S&ave Changes"), group);
        m_pSave[side]->setObjectName(QStringLiteral("Save"));
        m_pDiscard[side] = new QRadioButton(tr("D&iscard Changes"), group);
        m_pDiscard[side]->setObjectName(QStringLiteral("Discard"));
        radios->addWidget(m_pSave[side]);
        radios->addWidget(m_pDiscard[side]);
        radios->addStretch(1);
        groupLayout->addLayout(radios);
        (choice.m_bSave[index] ? m_pSave[side] : m_pDiscard[side])->setChecked(true);
        // An unchanged side has nothing to save: shown for context only.
        group->setEnabled(choice.m_bModified[index]);
        m_pGroups[side] = group;
        layout->addWidget(group);
    }
    auto* buttons = new QHBoxLayout;
    // The object names let tests find each button; &QDialog::reject is accepted as a slot because
    // the dialog derives from QDialog.
    auto addButton = [&](const QString& text, const char* name, void (CSaveFilesDialog::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    addButton(tr("&Save All"), "SaveAll", &CSaveFilesDialog::SaveAll);
    addButton(tr("&Discard All"), "DiscardAll", &CSaveFilesDialog::DiscardAll);
    buttons->addStretch(1);
    // As the default button, OK also answers Enter, running AcceptChoice.
    addButton(tr("OK"), "OK", &CSaveFilesDialog::AcceptChoice)->setDefault(true);
    addButton(tr("Cancel"), "Cancel", &QDialog::reject);
    layout->addLayout(buttons);
}

// Saves exactly the modified sides, whatever the radio buttons show: modified {true, false} gives
// save {true, false}.
void CSaveFilesDialog::SaveAll()
{
    m_choice.m_bSave = m_choice.m_bModified;
    accept();
}

void CSaveFilesDialog::DiscardAll()
{
    m_choice.m_bSave = {false, false};
    accept();
}

// An unmodified side is never saved, even when its disabled group shows Save checked.
void CSaveFilesDialog::AcceptChoice()
{
    for (int side : {0, 1})
    {
        const auto index = static_cast<std::size_t>(side);
        m_choice.m_bSave[index] = m_choice.m_bModified[index] && m_pSave[side]->isChecked();
    }
    accept();
}

int CSaveFilesDialog::Ask(SAVE_FILES_CHOICE& choice, QWidget* parent)
{
    CSaveFilesDialog dialog(choice, parent);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
