/*
 * Shows one comparison item in detail. There is a row for each side with the shared folder
 * columns, plus a last Folder column holding that side's parent folder, and a row across the whole
 * list when the item failed. Column widths are read from the comparer's detail-view widths and
 * stored back there. The view registers with the document, and OnUpdate re-shows or drops the item
 * according to the hint, so an item whose row is gone is not shown after a row change.
 */
#include "ui/foldercompare/FolderCompareDetailView.h"

#include "definitions/FolderCompareParams.h"
#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareColors.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderComparer.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "ui/QtText.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QStyle>

#include <filesystem>

CFolderCompareDetailView::CFolderCompareDetailView(CFolderCompareDoc& document, CFolderComparer& comparer,
                                                   QWidget* parent)
    : QTreeWidget(parent), m_doc(document), m_comparer(comparer)
{
    setObjectName("detailList");
    setColumnCount(kColumnCount);
    QStringList titles;
    for (const char* title : kFolderColumnTitles)
        titles << QCoreApplication::translate("FolderCompare", title);
    // The extra last column, for the parent folder of each side, follows the shared titles.
    titles << QCoreApplication::translate("FolderCompare", "Folder");
    setHeaderLabels(titles);
    for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
        if (IsFolderColumnRightAligned(column))
            headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(true);
    setIconSize(QSize(16, 16));
    const auto& widths = comparer.m_columnWidths;
    const auto defaults = CFolderCompareOptions::DefaultColumnWidths();
    for (std::size_t column = 0; column < kColumnCount; ++column)
        setColumnWidth(static_cast<int>(column),
                       FolderColumnFittingWidth(fontMetrics(), static_cast<int>(column),
                                                widths[column][CFolderCompareOptions::DetailView],
                                                defaults[column][CFolderCompareOptions::DetailView]));
    // Registering with the document makes it deliver its hints to OnUpdate.
    document.AddView(this);
}

void CFolderCompareDetailView::StoreColumnWidths() const
{
    // A column of width 0 is not stored, so it keeps its last saved width.
    for (int column = 0; column < kColumnCount; ++column)
        if (columnWidth(column) > 0)
            m_comparer.m_columnWidths[static_cast<std::size_t>(column)][CFolderCompareOptions::DetailView] =
                columnWidth(column);
}

void CFolderCompareDetailView::OnUpdate(CView*, long hint, void*)
{
    // The rows went: the item may be gone with them.
    if (hint == kHintFolderDetail || hint == kHintFolderRows || hint == 0)
    {
        // RowFromItem below 0 means the item no longer has a row, so it is dropped. The detail
        // hint clears the view in any case. Row changes and hint 0 otherwise re-show the same item
        // to pick up its new texts.
        if (m_pItem != nullptr && m_doc.GetRows().RowFromItem(m_pItem) < 0)
            ShowItem(nullptr);
        else if (hint == kHintFolderDetail)
            ShowItem(nullptr);
        else
            ShowItem(m_pItem);
    }
    else if (hint == kHintFolderRefresh || hint == kHintFolderStatus)
        ShowItem(m_doc.GetRows().RowFromItem(m_pItem) >= 0 ? m_pItem : nullptr);
}

void CFolderCompareDetailView::ShowItem(CFolderCompareItem* item)
{
    m_pItem = item;
    // The list is cleared before the null check, so showing null leaves it empty.
    clear();
    if (item == nullptr)
        return;
    // A single provider is created on first use and shared by every detail view.
    static QFileIconProvider provider;
    const CFolderCompareParams* params = m_doc.GetFolderParams();
    // Without folder parameters the methods are 0.
    const std::uint32_t methods = params != nullptr ? params->m_dwMethods : 0;
    for (int side = 0; side < 2; ++side)
    {
        auto* row = new QTreeWidgetItem(this);
        // Project and folder comparisons fill the same columns with different texts.
        const auto texts =
            m_doc.GetType() == COMPARE_TYPE_PROJECT ? ProjectRowTexts(*item, side) : FolderRowTexts(*item, side);
        for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
        {
            const QString text = QString::fromStdString(texts[static_cast<std::size_t>(column)]);
            // Only the Name column passes through FolderDisplayName; the other texts are shown as
            // given.
            row->setText(column, column == FOLDER_COLUMN_NAME ? FolderDisplayName(text) : text);
            row->setTextAlignment(column, (IsFolderColumnRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) |
                                              Qt::AlignVCenter);
            // A negative colour index leaves the cell in the default colour.
            if (const int colour = FolderDetailCellColourIndex(*item, side, column, methods); colour >= 0)
                row->setForeground(column, FolderPaletteColor(m_comparer, colour));
        }
        // Only a side that exists gets an icon and a folder, so the row of a missing side has
        // texts but both stay empty.
        if (item->HasSide(side))
        {
            row->setIcon(0, provider.icon(item->IsFolder() ? QFileIconProvider::Folder : QFileIconProvider::File));
            // The folder is the parent of the side's path: "/a/b/c.txt" shows "/a/b".
            row->setText(FOLDER_COLUMN_COUNT,
                         ui::PathText(std::filesystem::path(item->GetSide(side)->GetPath()).parent_path().string()));
        }
        // The row colour, when there is one, fills every column, the Folder column included.
        if (const int colour = FolderDetailRowColourIndex(*item, side); colour >= 0)
            for (int column = 0; column < kColumnCount; ++column)
                row->setBackground(column, FolderPaletteColor(m_comparer, colour));
    }
    if (item->IsError())
    {
        // The reason across the whole list: it is what the user needs to fix.
        auto* row = new QTreeWidgetItem(this);
        // The error row spans all columns. Its tooltip repeats the whole text, for when the row
        // cuts it short.
        row->setFirstColumnSpanned(true);
        row->setText(0, QCoreApplication::translate("FolderCompare", "Error: %1").arg(QString::fromStdString(item->GetErrorText())));
        row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        row->setForeground(0, FolderColor(CFolderCompareColors::kErrorText));
        row->setToolTip(0, QString::fromStdString(item->GetErrorText()));
    }
}
