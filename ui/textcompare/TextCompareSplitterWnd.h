#pragma once

#include <QSplitter>

class QLabel;
class QLineEdit;
class CTextCompareView;
class CTextMergeToolBar;

// The panes of a text comparison: each side's path bar above its view, side by side with the
// merge bar in the gap between them, or one above the other (the merge bar hidden). Swapping
// exchanges the places of the two panes.
class CTextCompareSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    CTextCompareSplitterWnd(CTextCompareView* left, CTextCompareView* right, CTextMergeToolBar* mergeBar,
                            QWidget* parent = nullptr);

    void SetSideBySide(bool sideBySide);
    bool IsSideBySide() const { return orientation() == Qt::Horizontal; }
    void SetMergeBarShown(bool shown);
    bool IsMergeBarShown() const;
    void SwapPanes();
    bool IsSwapped() const { return m_bSwapped; }

    // The side's path bar: the file's path and a read-only mark.
    void SetPath(int side, const QString& path, bool readOnly);
    QLineEdit* PathBar(int side) const { return m_pPaths[side]; }
    // The view at the left (or top) of the splitter, and the other.
    CTextCompareView* FirstView() const { return m_pViews[m_bSwapped ? 1 : 0]; }
    CTextCompareView* SecondView() const { return m_pViews[m_bSwapped ? 0 : 1]; }

private:
    void Arrange();

    CTextCompareView* m_pViews[2];
    QWidget* m_pPanes[2];
    QLineEdit* m_pPaths[2];
    QLabel* m_pReadOnly[2];
    QWidget* m_pMergePane;
    CTextMergeToolBar* m_pMergeBar;
    bool m_bSwapped = false;
    bool m_bMergeBarWanted = true;
};
