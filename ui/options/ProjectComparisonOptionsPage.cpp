/*
 * Options page for the project comparer, with a checkable table of its project type definitions
 * and an editable list of match groups. ReadOptions fills both widgets from the comparer.
 * WriteOptions writes the check states and the whole group list back. Until then, Add, Edit,
 * Delete and double-click change only the widget list. UpdateButtons keeps Edit and Delete enabled
 * only while a group is selected.
 */
#include "ui/options/ProjectComparisonOptionsPage.h"

#include "projectcompare/ProjectComparer.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
using ui::FromUtf8;
}

CProjectComparisonOptionsPage::CProjectComparisonOptionsPage(CProjectComparer& comparer, QWidget* parent)
    : COptionsPage(parent), m_comparer(comparer)
{
    auto* layout = new QVBoxLayout(this);
    auto* typesLabel = new QLabel(tr("&Supported project types (Unchecked = Disabled):"), this);
    m_pTypes = new QTreeWidget(this);
    m_pTypes->setHeaderLabels({tr("Name"), tr("Extensions")});
    m_pTypes->setRootIsDecorated(false);
    m_pTypes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTypes->header()->resizeSection(0, 150);
    typesLabel->setBuddy(m_pTypes);
    layout->addWidget(typesLabel);
    layout->addWidget(m_pTypes, 1);

    auto* groupsLabel = new QLabel(tr("&Match different project types (Treat as the same type):"), this);
    m_pGroups = new QListWidget(this);
    groupsLabel->setBuddy(m_pGroups);
    auto* add = new QPushButton(tr("&Add..."), this);
    m_pEdit = new QPushButton(tr("&Edit..."), this);
    m_pDelete = new QPushButton(tr("&Delete"), this);
    connect(add, &QPushButton::clicked, this, [this] { EditGroup(true); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { EditGroup(false); });
    connect(m_pDelete, &QPushButton::clicked, this,
            [this]
            {
                // Deleting the item removes it from the list; with no current item this deletes
                // null, which does nothing.
                delete m_pGroups->currentItem();
                UpdateButtons();
            });
    connect(m_pGroups, &QListWidget::itemDoubleClicked, this, [this] { EditGroup(false); });
    connect(m_pGroups, &QListWidget::currentRowChanged, this, &CProjectComparisonOptionsPage::UpdateButtons);
    auto* groups = new QGridLayout;
    groups->addWidget(m_pGroups, 0, 0, 4, 1);
    groups->addWidget(add, 0, 1);
    groups->addWidget(m_pEdit, 1, 1);
    groups->addWidget(m_pDelete, 2, 1);
    layout->addWidget(groupsLabel);
    layout->addLayout(groups, 1);
}

QString CProjectComparisonOptionsPage::PageTitle() const
{
    return tr("Project Comparison");
}

void CProjectComparisonOptionsPage::ReadOptions()
{
    m_pTypes->clear();
    for (const auto& definition : m_comparer.Definitions())
    {
        // Rows follow the order of Definitions, which WriteOptions relies on to match rows back by
        // index.
        auto* item = new QTreeWidgetItem(m_pTypes, {FromUtf8(definition->ideName), FromUtf8(definition->extensions)});
        // Any nonzero enabled value shows as checked.
        item->setCheckState(0, definition->enabled != 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_pGroups->clear();
    for (const std::string& group : m_comparer.m_matchGroups)
        m_pGroups->addItem(FromUtf8(group));
    // Clearing the list drops the current item, so the buttons are refreshed here.
    UpdateButtons();
}

void CProjectComparisonOptionsPage::WriteOptions()
{
    auto& definitions = m_comparer.Definitions();
    // Rows and definitions pair by index, and the loop stops at the shorter of the two.
    for (int i = 0; i < m_pTypes->topLevelItemCount() && i < static_cast<int>(definitions.size()); ++i)
        definitions[static_cast<std::size_t>(i)]->enabled = m_pTypes->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    // The groups are replaced as a whole, so deleted entries vanish and the stored order follows
    // the list.
    m_comparer.m_matchGroups.clear();
    for (int i = 0; i < m_pGroups->count(); ++i)
        m_comparer.m_matchGroups.push_back(m_pGroups->item(i)->text().toStdString());
}

void CProjectComparisonOptionsPage::EditGroup(bool add)
{
    QListWidgetItem* current = add ? nullptr : m_pGroups->currentItem();
    // Edit needs a selected group, while Add starts from empty text.
    if (!add && current == nullptr)
        return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(tr("Project Type Matching"));
    dialog.setLabelText(tr("(Example: .vcproj;.dsp;.vcp)"));
    dialog.setTextValue(current != nullptr ? current->text() : QString());
    // Cancelling, or entering only blanks, leaves the list unchanged; accepted text is stored
    // untrimmed.
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return;
    if (current != nullptr)
        current->setText(dialog.textValue());
    else
        m_pGroups->addItem(dialog.textValue());
}

void CProjectComparisonOptionsPage::UpdateButtons()
{
    const bool selected = m_pGroups->currentItem() != nullptr;
    m_pEdit->setEnabled(selected);
    m_pDelete->setEnabled(selected);
}
