#pragma once

#include "app/framework/View.h"

#include <QPointer>
#include <QWidget>

#include <vector>

#include <QColor>

class CFolderCompareColors;

// The tone a row colour is painted in on the map: the same hue, strong enough for a thin band.
QColor MapTone(const QColor& rowColour);
class CFolderCompareDoc;
class CFolderCompareViewEx;

// The overview beside the panes: one strip per side with a band per visible row in that side's row
// colour, framed in red while the comparison differs, and a rectangle around the rows the panes
// show. Pressing or dragging on it scrolls the panes there. The bands are painted in `colors`,
// which must outlive the bar.
class CFolderCompareMapView : public QWidget, public CView
{
    Q_OBJECT
public:
    static constexpr int kOuterMargin = 6;
    static constexpr int kInnerMargin = 4;
    // The run colour of items that could not be compared (the palette entries are 0 and up).
    static constexpr int kErrorColour = -2;

    CFolderCompareMapView(CFolderCompareDoc& document, const CFolderCompareColors& colors,
                          QWidget* parent = nullptr);

    // The panes the strips stand for (left, right).
    void SetPanes(CFolderCompareViewEx* left, CFolderCompareViewEx* right);
    void OnUpdate(CView* sender, long hint, void* object) override;
    QSize sizeHint() const override { return QSize(40, 200); }
    QSize minimumSizeHint() const override { return QSize(24, 40); }

    // The row drawn at a height of the widget; -1 outside the bands.
    int RowAt(int y) const;
    // The strips' rectangles.
    QRect StripRect(int side) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double BandHeight() const;
    void ScrollTo(int y, int side, bool select);
    // The colour runs of each side, made again only when the document's rows or values change
    // (scrolling repaints often).
    void UpdateRuns();

    struct RUN
    {
        int m_nFirstRow;
        int m_nColour;
    };
    std::vector<RUN> m_runs[2];
    bool m_bRunsValid = false;

    CFolderCompareDoc& m_doc;
    const CFolderCompareColors& m_colors;
    QPointer<CFolderCompareViewEx> m_pPanes[2];
    int m_nDragSide = -1;
};
