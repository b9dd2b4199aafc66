/*
 * Draws and handles the copy arrows in the strip between a folder comparison's two panes.
 * Buttons() is the one source for both painting and hit-testing. It recomputes the arrow
 * rectangles from the left pane's tree on every paint and every click, so no button list is kept
 * that could go stale when rows scroll or the model changes. The constructor only ties the left
 * tree's scroll bar and model signals to update(). The right pane is used only as the view that a
 * right-to-left copy runs through, and a press hands the item to CopyItem and then repaints.
 */
#include "ui/fileops/FolderMergeToolBar.h"

#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderCompareMethods.h"
#include "projectcompare/ProjectCompareItem.h"
#include "ui/fileops/FolderFileCommands.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace
{

// Width of one arrow. With kWidth 37, the left arrow is QRect(1, top, 16, h), covering x 1..16,
// and the right arrow starts at 37 - 16 - 1 = 20, covering x 20..35.
constexpr int kButtonWidth = 16;

// +1 when the left file is newer, -1 when the right one is, 0 when the times do not differ.
int NewerSide(const CFolderCompareItem& item)
{
    // A row without the time-difference flag, or with a side missing, gets no highlight, so
    // CompareTime is only asked about a pair that exists on both sides.
    if ((item.m_dwDiffBits & DIFF_LMTIME) == 0 || !item.HasBothSides())
        return 0;
    // CompareTime fills an out parameter that is not wanted here. Buttons uses only the sign of
    // the result.
    std::uint32_t scratch = 0;
    return item.GetMethods().CompareTime(*item.GetSide(0), *item.GetSide(1), item.IsFolderItem(), scratch);
}

} // namespace

CFolderMergeToolBar::CFolderMergeToolBar(CFolderCompareDoc& document, CFolderCompareViewEx* left,
                                         CFolderCompareViewEx* right, QWidget* parent)
    : QWidget(parent), m_doc(document), m_pLeft(left), m_pRight(right)
{
    setObjectName("folderMergeBar");
    setFixedWidth(kWidth);
    setMouseTracking(true);
    // Repainted whenever the left pane's rows move or change.
    CFolderCompareTree* tree = left->GetTree();
    QAbstractItemModel* model = tree->model();
    // Each of these signals can change which rows are in sight or whether they differ. Buttons()
    // recomputes everything from the tree, so a plain repaint is enough.
    auto repaint = [this] { update(); };
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(model, &QAbstractItemModel::rowsInserted, this, repaint);
    connect(model, &QAbstractItemModel::rowsRemoved, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    connect(model, &QAbstractItemModel::layoutChanged, this, repaint);
}

std::vector<CFolderMergeToolBar::SButton> CFolderMergeToolBar::Buttons() const
{
    std::vector<SButton> buttons;
    CFolderCompareTree* tree = m_pLeft->GetTree();
    QAbstractItemModel* model = tree->model();
    // No arrows before the tree has a model or while the document reports that it is running.
    if (model == nullptr || m_doc.IsRunning())
        return buttons;
    const QWidget* viewport = tree->viewport();
    // Only the rows in sight: a list of 100,000 rows is not walked for a dozen buttons.
    const QModelIndex first = tree->indexAt(QPoint(1, 1));
    // An empty tree or a viewport of no height leaves no buttons.
    if (!first.isValid() || viewport->height() <= 0)
        return buttons;
    // last is invalid when the rows end above the viewport's bottom. end then falls back to
    // rowCount, and the cell.top check below still stops the loop below the viewport.
    const QModelIndex last = tree->indexAt(QPoint(1, viewport->height() - 1));
    const bool project = IsProjectComparison(m_doc);
    // For example, first at row 40 and last at row 52 visit rows 40..52 only.
    const int end = last.isValid() ? last.row() + 1 : model->rowCount();
    for (int row = first.row(); row < end; ++row)
    {
        const QRect cell = tree->visualRect(model->index(row, 0));
        if (cell.top() > viewport->height())
            break;
        // The tree's row number indexes the document's rows directly, so the model's row order
        // must match GetRows().
        CFolderCompareItem* item = m_doc.GetRows().GetRowItem(row);
        if (item == nullptr || !item->IsDifferent())
            continue;
        // The cell's top is in viewport coordinates. Going through global coordinates turns it
        // into this bar's coordinates, so each arrow lines up with its row even though the bar is
        // a separate widget.
        const int top = mapFromGlobal(viewport->mapToGlobal(cell.topLeft())).y();
        const int newer = NewerSide(*item);
        // A project's rows copy only a listed file onto its namesake: not a project file, not an orphan.
        const auto offered = [&](int source) {
            return item->IsSideAvailable(source) && (!project || IsProjectCopyOffered(*item, source));
        };
        // A left-to-right arrow needs a writable right side and a left item. It is highlighted
        // when the left file is newer (newer > 0).
        if (!m_doc.IsSideReadOnly(1) && offered(0))
            buttons.push_back({QRect(1, top, kButtonWidth, cell.height()), item, 0, newer > 0});
        // The mirror case: a writable left side and a right item, highlighted when the right file
        // is newer (newer < 0).
        if (!m_doc.IsSideReadOnly(0) && offered(1))
            buttons.push_back({QRect(kWidth - kButtonWidth - 1, top, kButtonWidth, cell.height()), item, 1, newer < 0});
    }
    return buttons;
}

void CFolderMergeToolBar::Press(const SButton& button, bool advance)
{
    // The copy runs through the pane on the source side, so the view passed matches the direction
    // of the arrow.
    CopyItem(button.source == 0 ? *m_pLeft : *m_pRight, button.item, button.source);
    // With Alt, the left pane then moves on to the next difference.
    if (advance)
        m_pLeft->GoToDifference(ID_FC_NEXT_DIFFERENCE);
    // The copied row may no longer differ and so may lose its arrows.
    update();
}

void CFolderMergeToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SButton& button : Buttons())
    {
        // A 2-pixel inset on each side turns a 16 by 20 button into a 12 by 16 triangle.
        const QRect r = button.rect.adjusted(2, 2, -2, -2);
        QPainterPath arrow;
        const int middle = r.center().y();
        // Each arrow points away from its source: a left-edge arrow points right, toward the
        // target, and a right-edge arrow points left.
        if (button.source == 0)
        {
            arrow.moveTo(r.left(), r.top());
            arrow.lineTo(r.right(), middle);
            arrow.lineTo(r.left(), r.bottom());
        }
        else
        {
            arrow.moveTo(r.right(), r.top());
            arrow.lineTo(r.left(), middle);
            arrow.lineTo(r.right(), r.bottom());
        }
        arrow.closeSubpath();
        // The highlight marks the copy that would put the newer file over the older one. Other
        // arrows use the palette's mid colour.
        painter.fillPath(arrow, button.newer ? QColor(0, 150, 0) : palette().mid().color());
    }
}

void CFolderMergeToolBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Hit-testing uses a fresh Buttons() list, the same computation the paint used. The first
    // rectangle that contains the click wins, and a click outside every arrow does nothing.
    for (const SButton& button : Buttons())
        if (button.rect.contains(event->position().toPoint()))
        {
            Press(button, (event->modifiers() & Qt::AltModifier) != 0);
            return;
        }
}
