/*
 * Builds one pane of a folder comparison and keeps it in step with the document and with the other
 * pane. The pane stacks a tree over a "Comparing..." page with a progress timer and Cancel button,
 * and shows the busy page while the document is running. Document hints arrive through OnUpdate
 * and decide between a full model reset (which keeps the selection by item), a value refresh,
 * column visibility, path bar or busy state. The two panes are linked by SetPeer: column widths,
 * scroll positions, selection and the current row are copied to the peer, and m_bMirroring on the
 * receiving pane stops each copy from echoing back. The pane's commands are registered with enable
 * handlers that refuse to act while a run is in progress.
 */
#include "ui/foldercompare/FolderCompareView.h"

#include "ui/fileops/FolderFileCommands.h"

#include "app/AppCommands.h"
#include "app/VandrelApp.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderComparer.h"
#include "filesystem/FolderItem.h"
#include "ui/CommandAction.h"
#include "ui/QtText.h"
#include "ui/foldercompare/FolderCompareDelegate.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/PathBar.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <unordered_set>

// A width the user stored (anything other than the default) wins, with a floor of 20: stored 10
// with default 100 gives 20. Otherwise the column is sized to a sample text plus padding. Name,
// Size and Modified never go below their default; Version, CRC and Type take the measured width
// even when it is smaller.
int FolderColumnFittingWidth(const QFontMetrics& metrics, int column, int storedWidth, int defaultWidth)
{
    if (storedWidth != defaultWidth)
        return std::max(20, storedWidth);
    switch (column)
    {
    case FOLDER_COLUMN_NAME:
        // The name is what the user reads first: room for a long one and a few levels of indent.
        return std::max(storedWidth, metrics.horizontalAdvance(QStringLiteral("a-rather-long-file-name_v2.hpp")) + 90);
    case FOLDER_COLUMN_SIZE:
        return std::max(storedWidth, metrics.horizontalAdvance(QStringLiteral("999,999,999")) + 14);
    case FOLDER_COLUMN_MODIFIED:
        return std::max(storedWidth, metrics.horizontalAdvance(QStringLiteral("2026-12-31 23:59:59")) + 14);
    case FOLDER_COLUMN_VERSION:
        return metrics.horizontalAdvance(QStringLiteral("10.0.19041.1")) + 14;
    case FOLDER_COLUMN_CRC:
        return metrics.horizontalAdvance(QStringLiteral("FFFFFFFF")) + 14;
    case FOLDER_COLUMN_TYPE:
        return metrics.horizontalAdvance(QStringLiteral("Binary")) + 14;
    default:
        return std::max(20, storedWidth);
    }
}

CFolderCompareViewEx::CFolderCompareViewEx(CFolderCompareDoc& document, CFolderComparer& comparer,
                                           const CGeneralOptions& options, int side, QWidget* parent)
    : QWidget(parent), m_doc(document), m_comparer(comparer), m_options(options), m_nSide(side)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pPathBar = new CPathBar(document, comparer, side, this);
    layout->addWidget(m_pPathBar);

    m_pStack = new QStackedWidget(this);
    m_pTree = new CFolderCompareTree(*this, m_pStack);
    // The model is set on the tree before any selection model connection is made, because the
    // tree's selection model only serves this model from setModel on.
    m_pModel = new CFolderCompareModel(document, comparer, side, this);
    m_pDelegate = new CFolderCompareDelegate(m_pTree);
    m_pTree->setItemDelegate(m_pDelegate);
    m_pTree->setModel(m_pModel);
    m_pStack->addWidget(m_pTree);

    m_pBusy = new QWidget(m_pStack);
    m_pBusy->setAutoFillBackground(true);
    m_pBusy->setBackgroundRole(QPalette::Base);
    auto* busyLayout = new QVBoxLayout(m_pBusy);
    busyLayout->addStretch();
    auto* busyText = new QLabel(QCoreApplication::translate("FolderCompare", "Comparing..."), m_pBusy);
    busyText->setObjectName("busyText");
    busyText->setAlignment(Qt::AlignCenter);
    busyText->setTextFormat(Qt::PlainText);
    // How far the run is, so that a long one is seen to move.
    auto* busyTimer = new QTimer(m_pBusy);
    busyTimer->setInterval(250);
    connect(busyTimer, &QTimer::timeout, busyText, [this, busyText] {
        const std::string current = m_doc.GetRunProgressText();
        // The %n plural form takes an int, so item counts beyond INT32_MAX are shown as INT32_MAX.
        const int count = static_cast<int>(std::min<std::int64_t>(m_doc.GetRunItemCount(), INT32_MAX));
        QString text = QCoreApplication::translate("FolderCompare", "Comparing... %n item(s) so far", nullptr, count);
        if (!current.empty())
            text += QStringLiteral("\n") + FolderDisplayName(QString::fromStdString(current));
        busyText->setText(text);
    });
    m_pBusyTimer = busyTimer;
    busyLayout->addWidget(busyText);
    auto* cancel = new QPushButton(QCoreApplication::translate("FolderCompare", "Cancel"), m_pBusy);
    cancel->setObjectName("cancelComparison");
    busyLayout->addWidget(cancel, 0, Qt::AlignHCenter);
    busyLayout->addStretch();
    // Cancel only asks the document to stop. The busy page stays until a status or rows hint
    // reports that the run has ended.
    connect(cancel, &QPushButton::clicked, this, [this] { m_doc.RequestCancel(); });
    m_pStack->addWidget(m_pBusy);
    layout->addWidget(m_pStack, 1);

    connect(m_pTree->header(), &QHeaderView::sectionClicked, this, &CFolderCompareViewEx::OnHeaderClicked);
    // The two panes show one list: a column made wider on one side is wider on the other.
    connect(m_pTree->header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // A size of zero or less (as when a column is hidden) is not copied, and neither is a
        // width the peer already has, so hiding a column on one side does not hide it on the
        // other.
        if (m_pPeer == nullptr || m_bMirroring || size <= 0 || m_pPeer->m_pTree->columnWidth(section) == size)
            return;
        m_pPeer->m_bMirroring = true;
        m_pPeer->m_pTree->setColumnWidth(section, size);
        m_pPeer->m_bMirroring = false;
    });
    connect(m_pTree->header(), &QHeaderView::customContextMenuRequested, this, &CFolderCompareViewEx::ShowColumnMenu);
    connect(m_pTree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Scroll positions are copied only while synchronised scrolling is on. m_onScrolled is
        // still called for every change, mirrored ones included.
        if (m_pPeer != nullptr && m_bScrollSync && !m_bMirroring)
        {
            m_pPeer->m_bMirroring = true;
            m_pPeer->m_pTree->verticalScrollBar()->setValue(value);
            m_pPeer->m_bMirroring = false;
        }
        if (m_onScrolled)
            m_onScrolled();
    });
    connect(m_pTree->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_pPeer != nullptr && m_bScrollSync && !m_bMirroring)
        {
            m_pPeer->m_bMirroring = true;
            m_pPeer->m_pTree->horizontalScrollBar()->setValue(value);
            m_pPeer->m_bMirroring = false;
        }
    });
    auto connectSelection = [this] {
        connect(m_pTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { MirrorSelection(); });
        connect(m_pTree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (m_pPeer != nullptr && !m_bMirroring && current.isValid())
                    {
                        m_pPeer->m_bMirroring = true;
                        m_pPeer->m_pTree->selectionModel()->setCurrentIndex(
                            m_pPeer->m_pModel->index(current.row(), 0), QItemSelectionModel::NoUpdate);
                        m_pPeer->m_bMirroring = false;
                    }
                    if (m_onFocusChanged)
                        m_onFocusChanged(GetFocusedItem());
                });
    };
    connectSelection();

    // Widths are stored per column and per side, so each pane reads its own column of the stored
    // table.
    const auto& widths = comparer.m_columnWidths;
    const auto defaults = CFolderCompareOptions::DefaultColumnWidths();
    for (std::size_t column = 0; column < FOLDER_COLUMN_COUNT; ++column)
        m_pTree->setColumnWidth(static_cast<int>(column),
                                FolderColumnFittingWidth(m_pTree->fontMetrics(), static_cast<int>(column),
                                                         widths[column][static_cast<std::size_t>(side)],
                                                         defaults[column][static_cast<std::size_t>(side)]));

    RegisterCommands();
    // The view is added to the document before ApplySettings, so the initial update can reach it
    // through OnUpdate or OnInitialUpdate.
    document.AddView(this);
    ApplySettings();
}

CFolderCompareViewEx::~CFolderCompareViewEx()
{
    // The children go after this object: what they signal meanwhile must not reach it.
    disconnect(m_pTree->selectionModel(), nullptr, this, nullptr);
    disconnect(m_pTree->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(m_pTree->horizontalScrollBar(), nullptr, this, nullptr);
    m_onFocusChanged = nullptr;
    m_onActivated = nullptr;
    m_onScrolled = nullptr;
    // The peer link is one-way, so it is cleared only when the peer still points back at this
    // pane. This keeps the surviving pane from mirroring into a destroyed one.
    if (m_pPeer != nullptr && m_pPeer->m_pPeer == this)
        m_pPeer->m_pPeer = nullptr;
}

// Each pane needs its own SetPeer call for mirroring to work both ways.
void CFolderCompareViewEx::SetPeer(CFolderCompareViewEx* peer)
{
    m_pPeer = peer;
}

bool CFolderCompareViewEx::IsShowingBusy() const
{
    return m_pStack->currentWidget() == m_pBusy;
}

void CFolderCompareViewEx::ApplySettings()
{
    // The synchronised scrolling option is read here, not on each scroll, so this must be called
    // again when the options change.
    m_bScrollSync = m_options.m_bSynchronizeScrolling;
    ApplyGridLines();
}

void CFolderCompareViewEx::ApplyGridLines()
{
    m_pDelegate->SetGridLines(m_comparer.m_bShowGridLines);
    m_pTree->viewport()->update();
}

void CFolderCompareViewEx::StoreColumnWidths() const
{
    // The last column stretches to the edge: its width is the window's, not the user's.
    for (int column = 0; column < FOLDER_COLUMN_COUNT - 1; ++column)
        if (!m_pTree->isColumnHidden(column) && m_pTree->columnWidth(column) > 0)
            m_comparer.m_columnWidths[static_cast<std::size_t>(column)][static_cast<std::size_t>(m_nSide)] =
                m_pTree->columnWidth(column);
}

void CFolderCompareViewEx::OnInitialUpdate()
{
    // A full reset drops the selection and current row. Rows hints use ResetKeepingSelection
    // instead.
    m_pModel->ResetRows();
    ApplyColumns();
    UpdateSortIndicator();
    UpdateBusy();
    m_pPathBar->UpdateFromDocument();
}

void CFolderCompareViewEx::OnUpdate(CView*, long hint, void*)
{
    switch (hint)
    {
    case kHintFolderRows:
        ResetKeepingSelection();
        UpdateSortIndicator();
        UpdateBusy();
        break;
    case kHintFolderRefresh:
        m_pModel->RefreshRows();
        break;
    case kHintFolderColumns:
        ApplyColumns();
        break;
    case kHintFolderPaths:
        m_pPathBar->UpdateFromDocument();
        break;
    case kHintFolderStatus:
        UpdateBusy();
        m_pModel->RefreshRows();
        break;
    // Detail hints do not touch the rows, so the pane ignores them.
    case kHintFolderDetail:
        break;
    case kHintFolderRunStarts:
        // The rows go until the run ends: what is still in the tree then is shown as it was. A
        // reload has told the pane before it dropped the items; that place is the one to keep.
        if (!m_keptDuringRun)
            m_keptDuringRun = CurrentState();
        break;
    default:
        // Any hint not listed here rebuilds the pane as on its first showing.
        OnInitialUpdate();
        break;
    }
}

CFolderCompareViewEx::KEPT_STATE CFolderCompareViewEx::CurrentState() const
{
    KEPT_STATE state;
    for (CFolderCompareItem* item : GetSelectedItems())
        state.m_selected.push_back(CFolderCompareRows::ItemKey(item));
    if (CFolderCompareItem* focused = GetFocusedItem(); focused != nullptr)
        state.m_focused = CFolderCompareRows::ItemKey(focused);
    state.m_nScroll = m_pTree->verticalScrollBar()->value();
    return state;
}

void CFolderCompareViewEx::ResetKeepingSelection()
{
    // The rows are recomputed: remember the items, not the row numbers.
    std::vector<CFolderCompareItem*> selected = GetSelectedItems();
    CFolderCompareItem* focused = GetFocusedItem();
    int scroll = m_pTree->verticalScrollBar()->value();
    const bool mirroring = m_bMirroring;
    // The flag blocks mirroring while the model resets and the selection is rebuilt, so the peer
    // is not given a half-restored selection. Each pane restores its own selection from the same
    // hint. The previous value is put back afterwards.
    m_bMirroring = true;
    m_pModel->ResetRows();
    const CFolderCompareRows& rows = m_doc.GetRows();
    // After a run the pane comes back as it was before the run emptied it, found by the items'
    // places: the run may have made them anew. One pass over the rows, however much was selected.
    if (m_keptDuringRun && !m_doc.IsRunning() && !m_doc.IsReopening())
    {
        const KEPT_STATE kept = std::move(*m_keptDuringRun);
        m_keptDuringRun.reset();
        // A hash set of keys lets a single pass over all rows restore any number of selected
        // items.
        const std::unordered_set<std::string> keys(kept.m_selected.begin(), kept.m_selected.end());
        selected.clear();
        focused = nullptr;
        for (int row = 0; row < rows.GetRowCount(); ++row)
        {
            CFolderCompareItem* item = rows.GetRowItem(row);
            const std::string key = CFolderCompareRows::ItemKey(item);
            if (keys.count(key) != 0)
                selected.push_back(item);
            if (kept.m_focused == key)
                focused = item;
        }
        scroll = kept.m_nScroll;
    }
    QItemSelection selection;
    // Items that have no row any more (hidden, collapsed away or removed) are dropped from the
    // selection without notice.
    for (CFolderCompareItem* item : selected)
        if (const int row = rows.RowFromItem(item); row >= 0)
            selection.select(m_pModel->index(row, 0), m_pModel->index(row, m_pModel->columnCount() - 1));
    m_pTree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (const int row = rows.RowFromItem(focused); row >= 0)
        m_pTree->selectionModel()->setCurrentIndex(m_pModel->index(row, 0), QItemSelectionModel::NoUpdate);
    // The scroll position is restored by pixel value, not by item. The map is told afterwards,
    // once the mirroring flag is back.
    m_pTree->verticalScrollBar()->setValue(scroll);
    m_bMirroring = mirroring;
    if (m_onScrolled)
        m_onScrolled();
}

void CFolderCompareViewEx::ApplyColumns()
{
    for (int column = 0; column < m_pModel->columnCount(); ++column)
        m_pTree->setColumnHidden(column, column != FOLDER_COLUMN_NAME && !m_doc.IsColumnVisible(column));
}

void CFolderCompareViewEx::UpdateSortIndicator()
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    QHeaderView* header = m_pTree->header();
    // No sort column or SORT_NONE hides the arrow. Otherwise the header shows the document's sort,
    // since the tree itself never sorts.
    if (rows.GetSortColumn() < 0 || rows.GetSortDirection() == SORT_NONE)
    {
        header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(rows.GetSortColumn(), rows.GetSortDirection() == SORT_ASCENDING ? Qt::AscendingOrder
                                                                                             : Qt::DescendingOrder);
}

void CFolderCompareViewEx::UpdateBusy()
{
    // The busy page replaces the tree for the whole run. The timer starts only if it is not
    // already running, so repeated status hints do not restart its interval.
    m_pStack->setCurrentWidget(m_doc.IsRunning() ? m_pBusy : static_cast<QWidget*>(m_pTree));
    if (m_doc.IsRunning() && !m_pBusyTimer->isActive())
        m_pBusyTimer->start();
    else if (!m_doc.IsRunning())
        m_pBusyTimer->stop();
}

void CFolderCompareViewEx::MirrorSelection()
{
    if (m_pPeer == nullptr || m_bMirroring)
        return;
    m_pPeer->m_bMirroring = true;
    QItemSelection selection;
    // Ranges are copied by row number, which works because both panes list the same rows. Each
    // range is widened to all of this model's columns.
    for (const QItemSelectionRange& range : m_pTree->selectionModel()->selection())
        selection.select(m_pPeer->m_pModel->index(range.top(), 0),
                         m_pPeer->m_pModel->index(range.bottom(), m_pModel->columnCount() - 1));
    m_pPeer->m_pTree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_pPeer->m_bMirroring = false;
}

void CFolderCompareViewEx::OnHeaderClicked(int section)
{
    if (m_doc.IsRunning())
        return;
    // The focused item is captured before sorting, because its row number changes when the sort
    // moves it.
    CFolderCompareItem* focused = GetFocusedItem();
    m_doc.GetRows().SortByColumn(section);
    // Updating all views resets both panes through the rows hint, so the peer is re-sorted without
    // being told separately.
    m_doc.UpdateAllViews(nullptr, kHintFolderRows);
    // The focused item is selected again at its new place.
    if (const int row = m_doc.GetRows().RowFromItem(focused); row >= 0)
    {
        SelectOnly(row);
        m_pTree->scrollTo(m_pModel->index(row, 0));
    }
}

void CFolderCompareViewEx::ShowColumnMenu(const QPoint& pos)
{
    QMenu menu(this);
    // A project comparison adds its Path column.
    static constexpr std::array<const char*, CFolderCompareModel::kMaxColumns> kTexts = {
        "&Name", "&Size", "&Modified", "&Extension", "&Attributes", "&Version", "&CRC", "&Type", "&Path"};
    for (int column = 0; column < m_pModel->columnCount(); ++column)
        menu.addAction(CreateCommandAction(ID_FC_COLUMN_FIRST + static_cast<unsigned>(column),
                                           QCoreApplication::translate("FolderCompare", kTexts[static_cast<std::size_t>(column)]),
                                           &menu));
    UpdateCommandActions(menu.actions());
    menu.exec(m_pTree->header()->mapToGlobal(pos));
}

CFolderCompareItem* CFolderCompareViewEx::GetFocusedItem() const
{
    return m_doc.GetRows().GetRowItem(GetFocusedRow());
}

int CFolderCompareViewEx::GetFocusedRow() const
{
    const QModelIndex current = m_pTree->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> CFolderCompareViewEx::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_pTree->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows lists rows in selection order. Sorting gives callers ascending rows, and
    // GetSelectedItems the items in list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<CFolderCompareItem*> CFolderCompareViewEx::GetSelectedItems() const
{
    std::vector<CFolderCompareItem*> items;
    for (int row : GetSelectedRows())
        if (CFolderCompareItem* item = m_doc.GetRows().GetRowItem(row); item != nullptr)
            items.push_back(item);
    return items;
}

void CFolderCompareViewEx::SelectOnly(int row)
{
    if (row < 0 || row >= m_pModel->rowCount())
        return;
    const QModelIndex index = m_pModel->index(row, 0);
    // Selecting and making current in one call replaces the whole selection with this one full
    // row. The current-row handler then mirrors it to the peer.
    m_pTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pTree->scrollTo(index);
}

void CFolderCompareViewEx::SetRowSelected(int row, bool selected)
{
    if (row < 0 || row >= m_pModel->rowCount())
        return;
    m_pTree->selectionModel()->select(m_pModel->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                         : QItemSelectionModel::Deselect) |
                                                                   QItemSelectionModel::Rows);
}

bool CFolderCompareViewEx::HasDifferenceTarget() const
{
    // Nothing to navigate before a root exists or during a run. An identical or same result means
    // there is no difference to go to.
    if (m_doc.GetRootItem() == nullptr || m_doc.IsRunning())
        return false;
    const int status = m_doc.GetResult().GetStatus();
    return status != RESULT_IDENTICAL && status != RESULT_SAME;
}

bool CFolderCompareViewEx::GoToDifference(unsigned command)
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    const int count = rows.GetRowCount();
    if (count == 0)
        return false;
    int found = -1;
    switch (command)
    {
    case ID_FC_FIRST_DIFFERENCE:
        found = rows.FindDifference(0, true, true);
        break;
    case ID_FC_LAST_DIFFERENCE:
        found = rows.FindDifference(count - 1, false, true);
        break;
    case ID_FC_NEXT_DIFFERENCE:
    case ID_FC_PREVIOUS_DIFFERENCE: {
        const bool forward = command == ID_FC_NEXT_DIFFERENCE;
        const int focused = GetFocusedRow();
        // Without a focused row, Next starts at the first row and Previous at the last.
        const int from = focused >= 0 ? focused : (forward ? 0 : count - 1);
        found = rows.FindDifference(from, forward, false);
        break;
    }
    default:
        break;
    }
    if (found < 0)
        return false;
    SelectOnly(found);
    return true;
}

bool CFolderCompareViewEx::FindText(const std::string& text, bool forward)
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    if (text.empty() || rows.GetRowCount() == 0)
        return false;
    const int focused = GetFocusedRow();
    // Without focus the search starts one before the first row or one after the last, so that the
    // first or last row itself can match.
    const int from = focused >= 0 ? focused : (forward ? -1 : rows.GetRowCount());
    const int found = rows.FindRow(from, forward, [&](int row) {
        return FolderRowMatchesText(*rows.GetRowItem(row), m_nSide, text);
    });
    // The text goes into the recent finds even when nothing matches.
    m_comparer.AddRecentFind(text);
    if (found < 0)
        return false;
    SelectOnly(found);
    return true;
}

void CFolderCompareViewEx::SelectMatching(unsigned command)
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    QItemSelection selection;
    // MatchesSelection receives the command id itself, so the ID_SELECT_ range determines which
    // rows match. The result replaces the current selection.
    for (int row = 0; row < rows.GetRowCount(); ++row)
        if (MatchesSelection(static_cast<int>(command), *rows.GetRowItem(row)))
            selection.select(m_pModel->index(row, 0), m_pModel->index(row, m_pModel->columnCount() - 1));
    m_pTree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CFolderCompareViewEx::ToggleRow(int row)
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    if (row < 0 || row >= rows.GetRowCount())
        return;
    // Expansion state is read from the document's rows, not from the view, which does not track
    // expansion.
    ExpandRow(row, !rows.GetRow(row).m_bExpanded);
}

void CFolderCompareViewEx::ExpandRow(int row, bool expand)
{
    const CFolderCompareRows& rows = m_doc.GetRows();
    if (row < 0 || row >= rows.GetRowCount() || m_doc.IsRunning())
        return;
    const FOLDER_COMPARE_ROW& entry = rows.GetRow(row);
    // Expanding a row without children and collapsing a row that is already closed do nothing.
    // During a run neither does anything.
    if (expand && !entry.m_bExpanded && entry.m_bHasChildren)
        m_doc.ExpandItem(entry.m_pItem);
    else if (!expand && entry.m_bExpanded)
        m_doc.CollapseRows(entry.m_pItem);
}

void CFolderCompareViewEx::ActivateRow(int row, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    CFolderCompareItem* item = m_doc.GetRows().GetRowItem(row);
    if (item == nullptr || m_doc.IsRunning())
        return;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    // Shift takes priority over the row type. On a side where the object is missing,
    // Shift-activation does nothing.
    if (shift)
    {
        // Open this side's object (a folder in the program that shows folders).
        if (item->HasSide(m_nSide))
            m_doc.OpenItemSide(item, m_nSide);
        return;
    }
    if (item->IsFolder())
    {
        // Only Ctrl+double-click compares a folder. Enter, with or without Ctrl, always toggles
        // it.
        if (doubleClick && (modifiers & Qt::ControlModifier) != 0)
            m_doc.CompareItemObjects(item);
        else
            ToggleRow(row);
        return;
    }
    m_doc.CompareItemObjects(item);
}

bool CFolderCompareViewEx::DropPaths(const std::vector<std::string>& paths)
{
    // A project pane looks only for a project path among the drop. An empty result refuses the
    // drop.
    if (IsProjectComparison(m_doc))
    {
        const std::string project = FirstProjectPath(paths);
        return !project.empty() && ChangeSideFolder(project);
    }
    for (const std::string& path : paths)
    {
        std::error_code error;
        // The first directory in the drop wins and the rest are ignored. The error_code form makes
        // an unreadable path count as "not a directory" instead of throwing.
        if (std::filesystem::is_directory(path, error))
            return ChangeSideFolder(path);
    }
    return false;
}

bool CFolderCompareViewEx::ChangeSideFolder(const std::string& path)
{
    if (m_doc.IsRunning())
        return false;
    // Side 0 changes the left folder and leaves the right one alone; side 1 does the reverse.
    const bool changed = m_nSide == 0 ? m_doc.ChangeFolders(&path, nullptr) : m_doc.ChangeFolders(nullptr, &path);
    if (changed && m_doc.GetFrame() != nullptr)
        m_doc.GetFrame()->ActivateFrame();
    return changed;
}

std::string CFolderCompareViewEx::ItemSidePath(CFolderCompareItem* item, int side) const
{
    // An empty path stands for "no object on that side", and the command enable checks rely on it.
    if (item == nullptr || !item->HasSide(side))
        return {};
    return item->GetSide(side)->GetPath();
}

bool CFolderCompareViewEx::HasRootFolder() const
{
    const CFolderCompareItem* root = m_doc.GetRootItem();
    return root != nullptr && root->HasSide(m_nSide) && root->GetSide(m_nSide)->Exists();
}

void CFolderCompareViewEx::ShowRootProperties()
{
    if (!HasRootFolder())
        return;
    const CFolderItem* folder = m_doc.GetRootItem()->GetSide(m_nSide);
    std::size_t files = 0, folders = 0;
    std::error_code error;
    // Counts only the folder's direct entries, not its subfolders. An error ends the count early,
    // and the numbers found so far are still shown.
    for (std::filesystem::directory_iterator it(folder->GetPath(), error), end; !error && it != end; it.increment(error))
    {
        std::error_code typeError; // a dangling link is counted as a file, and the count goes on
        ++(it->is_directory(typeError) ? folders : files);
    }
    const QString text =
        QCoreApplication::translate("FolderCompare", "%1\n\nModified: %2\nCreated: %3\nAttributes: %4\nContains: %5 files, %6 folders")
            .arg(ui::PathText(folder->GetPath()), ui::FromUtf8(folder->FormatLastWriteTime()),
                 ui::FromUtf8(folder->FormatCreationTime()), ui::FromUtf8(folder->GetAttributesString(true)))
            .arg(files)
            .arg(folders);
    CFrameworkApp::App().UI().MessageBox(text.toStdString(), MB_OK | MB_ICONINFORMATION);
}

void CFolderCompareViewEx::CompareFocusedTo()
{
    CFolderCompareItem* item = GetFocusedItem();
    const std::string path = ItemSidePath(item, m_nSide);
    if (path.empty())
        return;
    // A folder goes to the folder sheet; a file to the file wizard, as binary unless it is text.
    const bool folder = item->IsFolder();
    // Type detection runs only for files. Any result other than 1 opens the file as binary.
    const int type = folder                                              ? COMPARE_TYPE_FOLDER
                     : item->GetSide(m_nSide)->DetectFileType(false) == 1 ? COMPARE_TYPE_TEXT
                                                                          : COMPARE_TYPE_BINARY;
    std::unique_ptr<CCompareParams> initial = CreateCompareParams(type);
    // The focused side's path always goes into object 0 of the dialog, whichever pane the command
    // came from.
    initial->m_objects[0].m_strPath = path;
    CVandrelApp& app = CVandrelApp::Get();
    std::unique_ptr<CCompareParams> params = app.Dialogs().RunComparisonDialog(
        folder ? ComparisonDialog::FolderSheet : ComparisonDialog::FileComparisonWizard, initial.get());
    // A cancelled dialog returns null, and nothing opens.
    if (params != nullptr)
        app.OpenComparison(*params);
}

void CFolderCompareViewEx::RegisterCommands()
{
    // These predicates are shared by the commands below. Each one refuses during a run, and the
    // others add a need for rows, a selection or a focused item.
    auto idle = [this](CCmdUI& ui) { ui.Enable(!m_doc.IsRunning()); };
    auto withRows = [this](CCmdUI& ui) { ui.Enable(!m_doc.IsRunning() && m_doc.GetRows().GetRowCount() > 0); };
    auto withSelection = [this](CCmdUI& ui) { ui.Enable(!m_doc.IsRunning() && !GetSelectedRows().empty()); };
    auto withFocus = [this](CCmdUI& ui) { ui.Enable(!m_doc.IsRunning() && GetFocusedItem() != nullptr); };

    // The whole difference-navigation range shares one enable test, which is on whenever the
    // result shows differences. A search can still find nothing, and then GoToDifference returns
    // false.
    OnCommandRange(
        ID_FC_FIRST_DIFFERENCE, ID_FC_LAST_DIFFERENCE, [this](unsigned id) { GoToDifference(id); },
        [this](unsigned, CCmdUI& ui) { ui.Enable(HasDifferenceTarget()); });
    OnCommandRange(
        ID_SELECT_ALLFILES, ID_SELECT_RIGHTNEWERANDORPHANS, [this](unsigned id) { SelectMatching(id); },
        [withRows](unsigned, CCmdUI& ui) { withRows(ui); });
    OnCommand(ID_FC_SELECT_ALL, [this] { m_pTree->selectAll(); }, withRows);
    OnCommand(
        ID_FC_INVERT_SELECTION,
        [this] {
            // The range covers every cell, and Toggle flips each one. withRows keeps this from
            // running on an empty model, where the range would be invalid.
            QItemSelection all(m_pModel->index(0, 0),
                               m_pModel->index(m_pModel->rowCount() - 1, m_pModel->columnCount() - 1));
            m_pTree->selectionModel()->select(all, QItemSelectionModel::Toggle);
        },
        withRows);
    OnCommand(ID_FC_DESELECT_ALL, [this] { m_pTree->clearSelection(); }, withSelection);
    OnCommand(ID_FC_RECOMPARE_SELECTED, [this] { m_doc.RecompareItems(GetSelectedItems(), false); }, withSelection);
    OnCommand(ID_FC_RELOAD_SELECTED, [this] { m_doc.RecompareItems(GetSelectedItems(), true); }, withSelection);
    OnCommand(ID_FC_HIDE_SELECTED, [this] { m_doc.HideItems(GetSelectedItems()); }, withSelection);
    OnCommand(ID_FC_EXCLUDE_SELECTED, [this] { m_doc.ExcludeItems(GetSelectedItems()); }, withSelection);
    OnCommand(ID_FC_EXPAND_ALL, [this] { m_doc.ExpandAll(); }, idle);
    OnCommand(ID_FC_COLLAPSE_ALL, [this] { m_doc.CollapseAll(); }, idle);
    OnCommand(ID_FC_EXPAND_COLLAPSE, [this] { ToggleRow(GetFocusedRow()); }, [this](CCmdUI& ui) {
        CFolderCompareItem* item = GetFocusedItem();
        // A folder's child state decides the enabling, so a folder with a child state of zero
        // cannot be toggled from the menu.
        ui.Enable(!m_doc.IsRunning() && item != nullptr && item->GetChildState() != 0);
    });
    OnCommand(ID_FC_COMPARE_ITEM, [this] { m_doc.CompareItemObjects(GetFocusedItem()); }, withFocus);
    OnCommand(ID_COMPARE_SELECTED_TO, [this] { CompareFocusedTo(); }, [this](CCmdUI& ui) {
        ui.Enable(!m_doc.IsRunning() && !ItemSidePath(GetFocusedItem(), m_nSide).empty());
    });
    OnCommand(ID_FC_OPEN_ITEM, [this] { m_doc.OpenItemSide(GetFocusedItem(), m_nSide); }, [this](CCmdUI& ui) {
        CFolderCompareItem* item = GetFocusedItem();
        ui.Enable(!m_doc.IsRunning() && item != nullptr && item->HasSide(m_nSide));
    });
    OnCommand(
        ID_FC_COPY_PATH, [this] { CFrameworkApp::App().UI().SetClipboardText(ItemSidePath(GetFocusedItem(), m_nSide)); },
        [this](CCmdUI& ui) { ui.Enable(!ItemSidePath(GetFocusedItem(), m_nSide).empty()); });
    OnCommandRange(
        ID_FC_COPY_LEFT_PATH, ID_FC_COPY_BOTH_PATHS,
        [this](unsigned id) {
            CFolderCompareItem* item = GetFocusedItem();
            std::string text;
            if (id == ID_FC_COPY_BOTH_PATHS)
                text = ItemSidePath(item, 0) + "\n" + ItemSidePath(item, 1); // this platform's line end
            else
                text = ItemSidePath(item, static_cast<int>(id - ID_FC_COPY_LEFT_PATH));
            CFrameworkApp::App().UI().SetClipboardText(text);
        },
        [this](unsigned id, CCmdUI& ui) {
            CFolderCompareItem* item = GetFocusedItem();
            // Both paths need an item with both sides. A single side needs only a non-empty path
            // on that side.
            ui.Enable(id == ID_FC_COPY_BOTH_PATHS ? item != nullptr && item->HasBothSides()
                                           : !ItemSidePath(item, static_cast<int>(id - ID_FC_COPY_LEFT_PATH)).empty());
        });    for (const unsigned id : FileCommandIds())
        OnCommand(
            id, [this, id] { RunFileCommand(*this, id, QApplication::keyboardModifiers()); },
            [this, id](CCmdUI& ui) { ui.Enable(CanRunFileCommand(*this, id)); });
}

QMenu* CFolderCompareViewEx::CreateContextMenu(int row, QWidget* parent)
{
    // The menu is returned without a parent-owned lifetime guarantee. The caller deletes it.
    auto* menu = new QMenu(parent);
    auto add = [menu](QMenu* target, unsigned id, const char* text) {
        QAction* action = CreateCommandAction(id, QCoreApplication::translate("FolderCompare", text), menu);
        target->addAction(action);
        return action;
    };
    CFolderCompareItem* item = m_doc.GetRows().GetRowItem(row);
    // A click outside the rows (row -1) gives the comparison-wide menu instead of the item
    // commands.
    if (item == nullptr)
    {
        add(menu, ID_FC_PROPERTIES, QT_TRANSLATE_NOOP("FolderCompare", "Comparison &Properties..."));
        menu->addSeparator();
        add(menu, ID_FC_RECOMPARE, QT_TRANSLATE_NOOP("FolderCompare", "&Recompare"));
        add(menu, ID_FC_EXPAND_ALL, QT_TRANSLATE_NOOP("FolderCompare", "E&xpand All"));
        add(menu, ID_FC_COLLAPSE_ALL, QT_TRANSLATE_NOOP("FolderCompare", "Co&llapse All"));
        add(menu, ID_FC_SELECT_ALL, QT_TRANSLATE_NOOP("FolderCompare", "Select &All"));
    }
    else
    {
        QAction* first = item->IsFolder() ? add(menu, ID_FC_EXPAND_COLLAPSE, QT_TRANSLATE_NOOP("FolderCompare", "E&xpand"))
                                          : add(menu, ID_FC_COMPARE_ITEM, QT_TRANSLATE_NOOP("FolderCompare", "Com&pare"));
        // The default action is the one a double-click would run: Expand for a folder, Compare for
        // a file.
        menu->setDefaultAction(first);
        if (item->IsFolder())
            add(menu, ID_FC_COMPARE_ITEM, QT_TRANSLATE_NOOP("FolderCompare", "Com&pare"));
        add(menu, ID_FC_OPEN_ITEM, QT_TRANSLATE_NOOP("FolderCompare", "&Open"));
        add(menu, ID_COMPARE_SELECTED_TO, QT_TRANSLATE_NOOP("FolderCompare", "Compare &To..."));
        menu->addSeparator();
        add(menu, ID_FC_RECOMPARE_SELECTED, QT_TRANSLATE_NOOP("FolderCompare", "&Recompare"));
        add(menu, ID_FC_RELOAD_SELECTED, QT_TRANSLATE_NOOP("FolderCompare", "Re&load"));
        add(menu, ID_FC_HIDE_SELECTED, QT_TRANSLATE_NOOP("FolderCompare", "&Hide Selected Items"));
        add(menu, ID_FC_EXCLUDE_SELECTED, QT_TRANSLATE_NOOP("FolderCompare", "Exclude Selected Items"));
        menu->addSeparator();
        add(menu, ID_FC_COPY_PATH, QT_TRANSLATE_NOOP("FolderCompare", "Copy &Path"));
        QMenu* paths = menu->addMenu(QCoreApplication::translate("FolderCompare", "Copy Pat&hs"));
        add(paths, ID_FC_COPY_LEFT_PATH, QT_TRANSLATE_NOOP("FolderCompare", "&Left"));
        add(paths, ID_FC_COPY_RIGHT_PATH, QT_TRANSLATE_NOOP("FolderCompare", "&Right"));
        add(paths, ID_FC_COPY_BOTH_PATHS, QT_TRANSLATE_NOOP("FolderCompare", "&Both"));
        // The submenu's actions are not in menu->actions(), only its own entry is, so they must be
        // updated separately.
        UpdateCommandActions(paths->actions());
    }
    AddFileCommandItems(menu, *this, item);
    // Routed through this pane whatever the active one was.
    if (m_onActivated)
        m_onActivated(*this);
    // Enabling is worked out after the pane has been reported active, so every command is judged
    // against this pane's selection and focus.
    UpdateCommandActions(menu->actions());
    return menu;
}
