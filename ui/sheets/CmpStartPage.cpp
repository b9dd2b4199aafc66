/*
 * Offers four command links, one per comparison type, and emits TypeChosen with the type of the
 * clicked link. kTypes fixes the order, and the texts, icons and object names in the constructor
 * follow it index by index. LinkOf maps a type back to its link.
 */
#include "ui/sheets/CmpStartPage.h"

#include "definitions/CompareParams.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
constexpr int kTypes[4] = {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT, COMPARE_TYPE_TEXT, COMPARE_TYPE_BINARY};
}

CCmpStartPage::CCmpStartPage(QWidget* parent) : QWizardPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("What do you want to do now?"), this));
    const QString texts[4] = {tr("Compare Folders"), tr("Compare Projects"), tr("Compare Files as Text"),
                              tr("Compare Files as Binary")};
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileIcon, QStyle::SP_DriveHDIcon};
    const char* names[4] = {"CompareFolders", "CompareProjects", "CompareText", "CompareBinary"};
    for (int i = 0; i < 4; ++i)
    {
        m_pLinks[i] = new QCommandLinkButton(texts[i], this);
        m_pLinks[i]->setObjectName(QLatin1String(names[i]));
        m_pLinks[i]->setIcon(style()->standardIcon(icons[i]));
        const int type = kTypes[i];
        // type is captured by value, so each link emits its own comparison type.
        connect(m_pLinks[i], &QCommandLinkButton::clicked, this, [this, type] { emit TypeChosen(type); });
        layout->addWidget(m_pLinks[i]);
    }
    layout->addStretch(1);
}

QCommandLinkButton* CCmpStartPage::LinkOf(int type) const
{
    for (int i = 0; i < 4; ++i)
        if (kTypes[i] == type)
            return m_pLinks[i];
    // A type absent from kTypes has no link.
    return nullptr;
}
