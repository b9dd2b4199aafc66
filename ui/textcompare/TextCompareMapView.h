#pragma once

#include <QWidget>

#include <vector>

class CTextCompareColors;

// What the map bar shows of a comparison: its rows with their colour indices per side, the current
// difference, the rows visible in the left view, the caret row and the comparison's verdict; and
// where a click takes the views.
class ITextCompareMapSource
{
public:
    enum EResult
    {
        kIdentical,
        kDifferent,
        kOnlyTrivial,
        kOther,
    };

    virtual ~ITextCompareMapSource() = default;
    virtual int GetMapRowCount() const = 0;
    // The colour index of a row on a side (0: none).
    virtual int GetMapRowColor(int side, int row) const = 0;
    // False without a current difference.
    virtual bool GetCurrentBlock(int& firstRow, int& lastRow) const = 0;
    virtual void GetVisibleRows(int& topRow, int& rowCount) const = 0;
    virtual int GetCaretRow() const = 0;
    virtual EResult GetMapResult() const = 0;
    virtual int GetLineHeight() const = 0;
    // A click or drag in the bar of `side` at `row`.
    virtual void ScrollToRow(int row, int side) = 0;
};

// The map bar: the whole comparison in miniature, two bars (left and right side) with the colours
// of their rows, the current difference outlined in red, the rows visible in the views outlined and
// the caret row marked. A click or drag scrolls the views there.
class CTextCompareMapView : public QWidget
{
    Q_OBJECT
public:
    CTextCompareMapView(ITextCompareMapSource& source, const CTextCompareColors& colors, QWidget* parent = nullptr);

    // The rows or their colours changed: the runs are collected again before the next paint.
    void InvalidateRows();
    // Only the visible rows or the caret moved.
    void UpdatePosition() { update(); }

    // The geometry, for tests: each bar's rectangle and the pixels per row.
    QRect BarRect(int side) const;
    double Scale() const;
    // The row a click at `y` goes to.
    int RowAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A run of rows whose colours on both sides stay the same.
    struct SRun
    {
        int first;
        int count;
        int color[2];
    };
    void CollectRuns();
    void ClickAt(const QPoint& point);

    ITextCompareMapSource& m_source;
    const CTextCompareColors& m_colors;
    std::vector<SRun> m_runs;
    bool m_bRunsValid = false;
    bool m_bDragging = false;
};
