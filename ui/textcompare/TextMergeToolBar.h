#pragma once

#include <QWidget>

#include <vector>

class CTextCompareDoc;
class CTextCompareView;

// The merge bar between the two side views: for each difference in sight, a button at its left
// edge (beside the left view's rows of the block) that copies the block to the right, and one at
// its right edge that copies it to the left; each only while its target side is editable.
class CTextMergeToolBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 37;

    struct SButton
    {
        QRect rect;
        int section;
        bool toRight;
    };

    CTextMergeToolBar(CTextCompareDoc& document, QWidget* parent = nullptr);

    // The views beside the bar: `left` is the one at the bar's left edge.
    void SetViews(CTextCompareView* left, CTextCompareView* right);
    // The views scrolled or the comparison changed: the buttons are laid out again before the next paint.
    void Invalidate();
    const std::vector<SButton>& Buttons();
    // What a click on a button does (also for tests): copies its block; with `advance`, then moves
    // on to the next difference.
    void Press(const SButton& button, bool advance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Layout();
    int ButtonAt(const QPoint& point);

    CTextCompareDoc& m_doc;
    CTextCompareView* m_pViews[2] = {nullptr, nullptr};
    std::vector<SButton> m_buttons;
    bool m_bValid = false;
    int m_nHot = -1;
};
