/*
 * Turns raw input on one comparison pane's tree list into calls on the owning CFolderCompareViewEx
 * and into application commands. The tree is flat: QTreeView's own expansion is switched off, and
 * the expand arrow is hit-tested through the delegate's geometry. Keys, clicks, the wheel and
 * drops are mostly handled here and accepted, and anything unclaimed falls through to QTreeView.
 * Gaining focus and opening the context menu report the pane as the active one through the view's
 * m_onActivated callback.
 */
#include "ui/foldercompare/FolderCompareTree.h"

#include "fileops/FileOperation.h"

#include "app/framework/FrameworkApp.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "ui/UriList.h"
#include "ui/foldercompare/FolderCompareDelegate.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <memory>
#include <utility>

CFolderCompareTree::CFolderCompareTree(CFolderCompareViewEx& view, QWidget* parent) : QTreeView(parent), m_view(view)
{
    // The model has no real children, so QTreeView must neither draw branches nor expand items.
    // Expansion is done through the pane and the document.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setAcceptDrops(true);
    // The only drops accepted are URL lists that change a side's folder. The list itself never
    // moves items.
    setDragDropMode(QAbstractItemView::DropOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setFrameShape(QFrame::NoFrame);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true); // row colours reach the right edge
    header()->setHighlightSections(false);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
}

void CFolderCompareTree::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    switch (event->key())
    {
    case Qt::Key_Delete:
    case Qt::Key_F2:
    case Qt::Key_F7: {
        // Delete (both sides with Ctrl), Rename, New Folder.
        const unsigned command = event->key() == Qt::Key_Delete ? ID_FO_DELETE
                                 : event->key() == Qt::Key_F2   ? ID_FO_RENAME
                                                                : ID_FO_NEW_FOLDER;
        // The command runs only when its update handler enables it, but the key is accepted either
        // way, so QTreeView never sees these keys.
        if (CFrameworkApp::App().UpdateCommand(command).m_bEnabled)
            CFrameworkApp::App().ExecuteCommand(command);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter activates the focused row as a single activation. Unlike a double-click,
        // Ctrl+Enter on a folder toggles it instead of comparing it.
        if (row >= 0)
            m_view.ActivateRow(row, event->modifiers(), false);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In quick merge mode the plain arrows are the copy and difference commands.
        if (m_view.GetDoc().IsQuickMergeMode() && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0)
        {
            static constexpr std::pair<int, unsigned> kQuickMergeKeys[] = {{Qt::Key_Left, ID_FC_COPY_TO_LEFT},
                                                                          {Qt::Key_Right, ID_FC_COPY_TO_RIGHT},
                                                                          {Qt::Key_Up, ID_FC_PREVIOUS_DIFFERENCE},
                                                                          {Qt::Key_Down, ID_FC_NEXT_DIFFERENCE}};
            // The first table entry whose key matches and whose command is enabled runs. A
            // disabled copy falls through to the expand and collapse handling below.
            for (const auto& [key, command] : kQuickMergeKeys)
                if (key == event->key() && CFrameworkApp::App().UpdateCommand(command).m_bEnabled)
                {
                    CFrameworkApp::App().ExecuteCommand(command);
                    event->accept();
                    return;
                }
            // Without a copy to make, Left and Right keep opening and closing folders; Up and Down
            // without a difference to go to do nothing.
            if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            {
                event->accept();
                return;
            }
        }
        // Outside quick merge mode, or with Shift or Ctrl held, Up and Down keep QTreeView's
        // normal row movement and range selection.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            break;
        if (row >= 0 && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0)
        {
            // Right expands and Left collapses. A row that cannot change (a file, or a folder
            // already in that state) still consumes the key.
            m_view.ExpandRow(row, event->key() == Qt::Key_Right);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

void CFolderCompareTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a plain left click on a row that can expand is checked against the arrow. Any other
    // press goes to QTreeView for selection.
    if (index.isValid() && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        index.data(CFolderCompareModel::HasChildrenRole).toBool())
    {
        const QRect cell = visualRect(model()->index(index.row(), FOLDER_COLUMN_NAME));
        // The arrow is measured in the Name cell, whatever column was clicked, and moves right
        // with the row's level.
        const QRect arrow = CFolderCompareDelegate::ArrowRect(cell, index.data(CFolderCompareModel::LevelRole).toInt());
        if (arrow.contains(event->position().toPoint()))
        {
            // The row is selected before the toggle, so if the toggle rebuilds the rows,
            // ResetKeepingSelection carries this item over as the selection.
            m_view.SelectOnly(index.row());
            m_view.ToggleRow(index.row());
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void CFolderCompareTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
    {
        // A double-click below the last row opens the comparison's properties. QTreeView's own
        // double-click handling is never called.
        CFrameworkApp::App().ExecuteCommand(ID_FC_PROPERTIES);
        return;
    }
    m_view.ActivateRow(index.row(), event->modifiers(), true);
    event->accept();
}

void CFolderCompareTree::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
    {
        const QPoint delta = event->angleDelta();
        // A wheel that scrolls only sideways still counts. Turning it down or right moves to the
        // next difference.
        const int amount = delta.y() != 0 ? delta.y() : delta.x();
        if (amount != 0)
            m_view.GoToDifference(amount < 0 ? ID_FC_NEXT_DIFFERENCE : ID_FC_PREVIOUS_DIFFERENCE);
        // Ctrl or Alt wheel events are consumed even when the delta is zero, so they never scroll
        // or zoom the list.
        event->accept();
        return;
    }
    QTreeView::wheelEvent(event);
}

void CFolderCompareTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CFolderCompareTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CFolderCompareTree::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = ui::PathsOfUriList(event->mimeData()->data(QString::fromLatin1(ui::kUriListMime)));
    // The drop is accepted only when the pane used one of the paths to change its side. Other URLs
    // leave the drag rejected.
    if (m_view.DropPaths(paths))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CFolderCompareTree::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // A right-click outside the selection selects only that row. A click inside the selection
    // keeps a multiple selection for the menu's commands.
    if (index.isValid() && !selectionModel()->isRowSelected(index.row(), QModelIndex()))
        m_view.SelectOnly(index.row());
    // The menu the pane creates belongs to the caller, and is deleted here once exec returns.
    std::unique_ptr<QMenu> menu(m_view.CreateContextMenu(index.isValid() ? index.row() : -1, this));
    menu->exec(event->globalPos());
}

void CFolderCompareTree::focusInEvent(QFocusEvent* event)
{
    // QTreeView handles focus first, then the owner learns that this pane is the one commands
    // should address.
    QTreeView::focusInEvent(event);
    if (m_view.m_onActivated)
        m_view.m_onActivated(m_view);
}
