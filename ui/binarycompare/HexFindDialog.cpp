/*
 * Builds the Find dialog from a line edit with the last search text, a UTF-16 check box, a
 * backward check box and Find and Cancel buttons. The text is preselected, so typing replaces it.
 * The getters read the widgets once the dialog is closed. The direction is stored as a backward
 * box, so the constructor checks it when `forward` is false and IsForward returns its negation.
 */
#include "ui/binarycompare/HexFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CHexFindDialog::CHexFindDialog(const QString& text, bool unicode, bool forward, QWidget* parent)
    : QDialog(parent), m_pText(new QLineEdit(text, this)),
      m_pUnicode(new QCheckBox(tr("&Unicode text (UTF-16)"), this)),
      m_pBackward(new QCheckBox(tr("Search &backward"), this))
{
    setWindowTitle(tr("Find"));
    auto* label = new QLabel(tr("Bytes in hex (41 42 43), =text, or ~text for any case:"), this);
    label->setBuddy(m_pText);
    m_pText->selectAll();
    m_pText->setMinimumWidth(320);
    m_pUnicode->setChecked(unicode);
    m_pUnicode->setToolTip(tr("Looks for =text and ~text as two bytes a character, low byte first"));
    m_pBackward->setChecked(!forward);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Find"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to look for: nothing to accept.
    auto update = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_pText->text().isEmpty()); };
    connect(m_pText, &QLineEdit::textChanged, this, update);
    update();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pText);
    layout->addWidget(m_pUnicode);
    layout->addWidget(m_pBackward);
    layout->addWidget(buttons);
}

QString CHexFindDialog::Text() const
{
    return m_pText->text();
}

bool CHexFindDialog::IsUnicode() const
{
    return m_pUnicode->isChecked();
}

bool CHexFindDialog::IsForward() const
{
    return !m_pBackward->isChecked();
}
