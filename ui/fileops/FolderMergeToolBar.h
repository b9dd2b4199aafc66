#pragma once

#include <QWidget>

#include <vector>

class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderCompareViewEx;

// The merge bar between the two panes of a folder comparison: beside every visible row whose item
// differs, an arrow at its left edge that copies the row's item to the right (when the right side
// may be written and the left side is there) and one at its right edge that copies it to the left.
// The arrow that would copy the newer file over the older one is drawn highlighted. A click copies
// that item; with Alt the next difference follows. In a project comparison only a pair of listed
// files gets arrows: a project file or an orphan has none.
class CFolderMergeToolBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 37;

    struct SButton
    {
        QRect rect;
        CFolderCompareItem* item;
        int source; // 0: copies left to right, 1: right to left
        bool newer;
    };

    CFolderMergeToolBar(CFolderCompareDoc& document, CFolderCompareViewEx* left, CFolderCompareViewEx* right,
                        QWidget* parent = nullptr);

    // The buttons for the rows in sight now.
    std::vector<SButton> Buttons() const;
    // What a click does (also for tests).
    void Press(const SButton& button, bool advance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CFolderCompareDoc& m_doc;
    CFolderCompareViewEx* m_pLeft;
    CFolderCompareViewEx* m_pRight;
};
