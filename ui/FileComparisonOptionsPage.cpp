/*
 * Shows the external comparison tools as rows of a list that serves as the working copy.
 * ReadOptions fills it from the comparer, Add, Edit and Delete change only the rows, and
 * WriteOptions replaces the comparer's tools with the rows in their list order. Each row shows the
 * name and the file types in its columns and keeps the command and the arguments as item data on
 * column 0. FillRow and RowTool convert between a row and a CExternalTool.
 */
#include "ui/FileComparisonOptionsPage.h"

#include "foldercompare/FileComparer.h"
#include "ui/ExternalToolDialog.h"
#include "ui/QtText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

constexpr int kNameColumnWidth = 150;
constexpr int kTypesColumnWidth = 220;
// The four texts of a row's tool, kept with the row: the list shows only two of them.
constexpr int kCommandRole = Qt::UserRole;
// Two different user roles, so both values sit on column 0 beside its display text without
// overwriting each other.
constexpr int kArgumentsRole = Qt::UserRole + 1;

CExternalTool RowTool(const QTreeWidgetItem* row)
{
    // The name and the file types come back from the column texts, so what the row shows is what
    // is saved.
    return CExternalTool{row->text(0).toStdString(), row->text(1).toStdString(),
                         ui::PathBytes(row->data(0, kCommandRole).toString()),
                         row->data(0, kArgumentsRole).toString().toStdString()};
}

void FillRow(QTreeWidgetItem* row, const CExternalTool& tool)
{
    row->setText(0, ui::FromUtf8(tool.m_strName));
    row->setText(1, ui::FromUtf8(tool.m_strExtensions));
    row->setData(0, kCommandRole, ui::PathText(tool.m_strCommand));
    row->setData(0, kArgumentsRole, ui::FromUtf8(tool.m_strArguments));
}

} // namespace

CFileComparisonOptionsPage::CFileComparisonOptionsPage(CFileComparer& comparer, QWidget* parent)
    : COptionsPage(parent), m_comparer(comparer)
{
    m_pList = new QTreeWidget;
    m_pList->setObjectName(QStringLiteral("externalTools"));
    m_pList->setRootIsDecorated(false);
    // Several rows may be selected at once for Delete; Edit takes one.
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setHeaderLabels({tr("Name"), tr("File Types")});
    m_pList->header()->resizeSection(0, kNameColumnWidth);
    m_pList->header()->resizeSection(1, kTypesColumnWidth);
    auto* caption = new QLabel(tr("&External file comparison tools to compare specified file types:"));
    caption->setBuddy(m_pList);

    auto* add = new QPushButton(tr("&Add..."));
    add->setObjectName(QStringLiteral("add"));
    auto* edit = new QPushButton(tr("&Edit..."));
    edit->setObjectName(QStringLiteral("edit"));
    auto* remove = new QPushButton(tr("&Delete"));
    remove->setObjectName(QStringLiteral("delete"));
    connect(add, &QPushButton::clicked, this, &CFileComparisonOptionsPage::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CFileComparisonOptionsPage::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CFileComparisonOptionsPage::DeleteSelected);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &CFileComparisonOptionsPage::OnEdit);
    auto updateButtons = [this, edit, remove]
    {
        const int selected = static_cast<int>(m_pList->selectedItems().size());
        // Edit needs exactly one selected row and Delete at least one; with two rows selected,
        // Edit is off and Delete is on.
        edit->setEnabled(selected == 1);
        remove->setEnabled(selected > 0);
    };
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, updateButtons);
    // Run once now, so both buttons start disabled while the list is still empty.
    updateButtons();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
}

QString CFileComparisonOptionsPage::PageTitle() const
{
    return tr("File Comparison");
}

void CFileComparisonOptionsPage::ReadOptions()
{
    m_pList->clear();
    for (const auto& tool : m_comparer.m_externalTools)
        AddTool(*tool);
}

void CFileComparisonOptionsPage::WriteOptions()
{
    CExternalToolPtrArray tools;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        tools.push_back(std::make_unique<CExternalTool>(RowTool(m_pList->topLevelItem(i))));
    // The old tools are dropped for a new array built in row order; an empty list leaves the
    // comparer with no tools.
    m_comparer.m_externalTools = std::move(tools);
}

void CFileComparisonOptionsPage::AddTool(const CExternalTool& tool)
{
    auto* row = new QTreeWidgetItem(m_pList);
    FillRow(row, tool);
}

void CFileComparisonOptionsPage::SetTool(QTreeWidgetItem* row, const CExternalTool& tool)
{
    FillRow(row, tool);
}

void CFileComparisonOptionsPage::DeleteSelected()
{
    // selectedItems() is a list taken before the loop, so deleting rows does not change what the
    // loop walks; deleting an item also takes it out of the tree.
    for (QTreeWidgetItem* row : m_pList->selectedItems())
        delete row;
}

void CFileComparisonOptionsPage::OnAdd()
{
    // A new tool starts with the arguments "%1 %2", the left file and then the right one.
    CExternalToolDialog dialog(CExternalTool{{}, {}, {}, "%1 %2"}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A tool without all four texts could never run: the dialog changes nothing then.
    const CExternalTool tool = dialog.Tool();
    if (tool.IsComplete())
        AddTool(tool);
}

void CFileComparisonOptionsPage::OnEdit()
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    // When the selection is not a single row, the current row is edited instead; with no current
    // row, nothing happens.
    QTreeWidgetItem* row = selected.size() == 1 ? selected.front() : m_pList->currentItem();
    if (row == nullptr)
        return;
    CExternalToolDialog dialog(RowTool(row), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CExternalTool tool = dialog.Tool();
    // As in OnAdd, an incomplete result leaves the row unchanged.
    if (tool.IsComplete())
        SetTool(row, tool);
}
