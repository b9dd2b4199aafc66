/*
 * Lays out a text comparison in a splitter: two panes, each a read-only path line and a hidden
 * read-only label above its view, and a fixed-width pane holding the merge bar. Arrange is the one
 * place that orders the three splitter slots, shows or hides the merge pane, tells the merge bar
 * which view comes first and shares out the space. Each setter changes its flag or the orientation
 * and then calls Arrange.
 */
#include "ui/textcompare/TextCompareSplitterWnd.h"

#include "ui/textcompare/TextCompareView.h"
#include "ui/textcompare/TextMergeToolBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CTextCompareSplitterWnd::CTextCompareSplitterWnd(CTextCompareView* left, CTextCompareView* right,
                                                 CTextMergeToolBar* mergeBar, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_pViews{left, right}, m_pMergeBar(mergeBar)
{
    setObjectName(QStringLiteral("TextSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(1);
    int barHeight = 0;
    for (int side = 0; side < 2; ++side)
    {
        auto* pane = new QWidget(this);
        auto* layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QWidget(pane);
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(2, 2, 2, 2);
        m_pPaths[side] = new QLineEdit(bar);
        m_pPaths[side]->setObjectName(side == 0 ? QStringLiteral("LeftPath") : QStringLiteral("RightPath"));
        m_pPaths[side]->setReadOnly(true);
        barLayout->addWidget(m_pPaths[side], 1);
        m_pReadOnly[side] = new QLabel(QCoreApplication::translate("TextCompare", "Read-only"), bar);
        m_pReadOnly[side]->hide();
        barLayout->addWidget(m_pReadOnly[side]);
        layout->addWidget(bar);
        layout->addWidget(m_pViews[side], 1);
        // Both path bars are built alike, so the last one's height stands for either.
        barHeight = bar->sizeHint().height();
        m_pPanes[side] = pane;
    }
    // The merge bar fills the gap below the path bars, beside the views' rows.
    m_pMergePane = new QWidget(this);
    auto* mergeLayout = new QVBoxLayout(m_pMergePane);
    // The bar height becomes the merge pane's top margin, so the merge bar starts level with the
    // views' first rows rather than with the path bars.
    mergeLayout->setContentsMargins(0, barHeight, 0, 0);
    mergeLayout->setSpacing(0);
    mergeLayout->addWidget(m_pMergeBar, 1);
    m_pMergePane->setFixedWidth(CTextMergeToolBar::kWidth);
    Arrange();
}

void CTextCompareSplitterWnd::Arrange()
{
    QWidget* first = m_pPanes[m_bSwapped ? 1 : 0];
    QWidget* second = m_pPanes[m_bSwapped ? 0 : 1];
    // insertWidget moves a widget that is already in the splitter, so inserting all three again in
    // this order after a swap gives first pane, merge pane, second pane.
    insertWidget(0, first);
    insertWidget(1, m_pMergePane);
    insertWidget(2, second);
    // In the stacked layout the pane hides even when wanted; m_bMergeBarWanted keeps the wish, so
    // switching back to side by side shows it again.
    m_pMergePane->setVisible(m_bMergeBarWanted && IsSideBySide());
    m_pMergeBar->SetViews(FirstView(), SecondView());
    const int extent = IsSideBySide() ? width() : height();
    // Each pane gets half of what the merge bar leaves, but never less than 100 pixels, even when
    // the splitter is still too small for that.
    const int half = std::max(100, (extent - CTextMergeToolBar::kWidth) / 2);
    setSizes({half, CTextMergeToolBar::kWidth, half});
}

void CTextCompareSplitterWnd::SetSideBySide(bool sideBySide)
{
    setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    Arrange();
}

void CTextCompareSplitterWnd::SetMergeBarShown(bool shown)
{
    m_bMergeBarWanted = shown;
    Arrange();
}

bool CTextCompareSplitterWnd::IsMergeBarShown() const
{
    // This reads the pane's own hidden flag, so it is false in the stacked layout even while the
    // bar is wanted.
    return !m_pMergePane->isHidden();
}

void CTextCompareSplitterWnd::SwapPanes()
{
    m_bSwapped = !m_bSwapped;
    Arrange();
}

void CTextCompareSplitterWnd::SetPath(int side, const QString& path, bool readOnly)
{
    // The tooltip repeats the path so a long path cut off in the line can still be read in full.
    m_pPaths[side]->setText(path);
    m_pPaths[side]->setToolTip(path);
    m_pReadOnly[side]->setVisible(readOnly);
}
