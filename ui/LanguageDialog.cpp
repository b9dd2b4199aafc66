/*
 * Builds the Select Language dialog: a three-column tree of languages with their translators and
 * comments. Each row keeps its language id in the Qt::UserRole data of column 0. The row whose id
 * equals `current` starts as the current item, and SelectedLanguage reads the id back from
 * whatever item is current when the caller asks, usually after exec returns. OK and a double click
 * both accept the dialog; Cancel rejects it.
 */
#include "ui/LanguageDialog.h"

#include "ui/ProgramIcon.h"
#include "ui/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CLanguageDialog::CLanguageDialog(const std::vector<LANGUAGE_ENTRY>& languages, std::uint16_t current,
                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select Language"));
    // Removes the title-bar "?" button, since the dialog has no context help.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* banner = new QLabel(tr("Select the user interface language"), this);
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("languages"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({tr("Language"), tr("Translator"), tr("Comments")});
    // Column widths come from CMultiLanguage constants, which the dialog width below also uses.
    m_pList->setColumnWidth(0, CMultiLanguage::kColumnLanguageWidth);
    m_pList->setColumnWidth(1, CMultiLanguage::kColumnTranslatorWidth);
    m_pList->setColumnWidth(2, CMultiLanguage::kColumnCommentsWidth);
    // Drawn once and shared by every row whose entry names no icon file.
    const QIcon programIcon(QPixmap::fromImage(ui::DrawProgramIcon(16)));
    for (const LANGUAGE_ENTRY& entry : languages)
    {
        auto* item = new QTreeWidgetItem(m_pList);
        item->setText(0, ui::FromUtf8(CMultiLanguage::FormatLanguageText(entry)));
        item->setText(1, ui::FromUtf8(entry.m_strTranslator));
        item->setText(2, ui::FromUtf8(entry.m_strComments));
        item->setIcon(0, entry.m_strIconPath.empty() ? programIcon : QIcon(ui::PathText(entry.m_strIconPath)));
        // The id is stored as item data, so the row text can be formatted freely without affecting
        // what is returned.
        item->setData(0, Qt::UserRole, entry.m_nLanguageId);
        // When no entry carries `current`, no row is current and SelectedLanguage returns 0 until
        // the user picks one.
        if (entry.m_nLanguageId == current)
            m_pList->setCurrentItem(item);
    }
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_pList, 1);
    layout->addWidget(buttons);
    // The width is the three columns plus 40 pixels for frame and margins, so all columns show at
    // first; the height is a fixed 300.
    resize(CMultiLanguage::kColumnLanguageWidth + CMultiLanguage::kColumnTranslatorWidth +
               CMultiLanguage::kColumnCommentsWidth + 40,
           300);
    // With the focus on the list, the arrow keys move the selection at once.
    m_pList->setFocus();
}

std::uint16_t CLanguageDialog::SelectedLanguage() const
{
    const QTreeWidgetItem* item = m_pList->currentItem();
    // The id goes back to std::uint16_t. A missing current item yields 0.
    return item == nullptr ? 0 : static_cast<std::uint16_t>(item->data(0, Qt::UserRole).toUInt());
}
