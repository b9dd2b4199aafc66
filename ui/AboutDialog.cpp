/*
 * Builds the about box in the constructor: a 64-pixel icon beside a column holding the bold name
 * at one and a half times the normal size, the selectable version and a wrapped description line,
 * with an OK button below that accepts the dialog.
 */
#include "ui/AboutDialog.h"

#include "ui/ProgramIcon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The line about the program fits on one line in English and in German.
constexpr int kTextWidth = 440;

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About Quorvane"));
    // Clearing the context-help hint keeps a help button out of the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(ui::DrawProgramIcon(64)));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("Quorvane"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    m_pVersion = new QLabel(tr("Version %1").arg(Version()), this);
    m_pVersion->setObjectName(QStringLiteral("version"));
    // Mouse selection lets the version text be copied.
    m_pVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* line = new QLabel(tr("Compares two folders and the files in them by size, time and contents."), this);
    line->setWordWrap(true);
    // With word wrap on, the minimum width decides where the line breaks, so a longer translation
    // wraps at 440 pixels rather than at an arbitrary narrow width.
    line->setMinimumWidth(kTextWidth);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(m_pVersion);
    text->addSpacing(8);
    text->addWidget(line);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize gives the dialog exactly the size its layouts ask for, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDialog::Version()
{
    // QStringLiteral needs a literal, so the build's version macro must expand to a string
    // literal.
    return QStringLiteral(QUORVANE_VERSION);
}
