/*
 * Builds a settings dialog whose left list and right stack hold the same pages at the same
 * indexes, so the list's current row picks the page shown. Each page fills its controls from its
 * holder as it is added; only accept writes them back, in the order the pages were added, and
 * Cancel writes nothing.
 */
#include "ui/OptionsDialog.h"

#include "ui/OptionsPage.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// The page list stays narrow; it grows only for a long page name.
constexpr int kMinimumListWidth = 120;

} // namespace

COptionsDialog::COptionsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("pages"));
    m_pList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // This is only the starting width: AddPage can widen the list but never narrows it.
    m_pList->setFixedWidth(kMinimumListWidth);
    m_pStack = new QStackedWidget(this);
    // Row n always maps to stack widget n, because AddPage appends the page to the stack and its
    // title to the list together.
    connect(m_pList, &QListWidget::currentRowChanged, m_pStack, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDialog::reject);

    auto* pages = new QHBoxLayout;
    pages->addWidget(m_pList);
    pages->addWidget(m_pStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addWidget(buttons);
}

void COptionsDialog::AddPage(COptionsPage* page)
{
    page->setParent(m_pStack);
    page->ReadOptions();
    m_pages.push_back(page);
    m_pStack->addWidget(page);
    m_pList->addItem(page->PageTitle());
    // For a 150-pixel title and a 1-pixel frame, the width is 150 + 3 + 24 = 177. That is over
    // 120, so the list is fixed at 177; a shorter title leaves the width as it is.
    const int width =
        m_pList->fontMetrics().horizontalAdvance(page->PageTitle()) + 3 * m_pList->frameWidth() + 24;
    if (width > m_pList->width())
        m_pList->setFixedWidth(width);
    // The first page added becomes the one shown, and later pages do not move the selection.
    if (m_pList->currentRow() < 0)
        m_pList->setCurrentRow(0);
}

void COptionsDialog::SelectPage(int index)
{
    m_pList->setCurrentRow(index);
}

void COptionsDialog::accept()
{
    for (COptionsPage* page : m_pages)
        page->WriteOptions();
    QDialog::accept();
}
