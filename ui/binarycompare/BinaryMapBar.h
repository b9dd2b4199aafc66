#pragma once

#include "binarycompare/BinaryCompare.h"

#include <QWidget>

#include <functional>
#include <vector>

// The map bar of a binary comparison: the whole length of the longer side, top to bottom, with a
// mark wherever a range of differences lies and a frame around the part the views show. A click
// moves the views there.
class CBinaryMapBar : public QWidget
{
    Q_OBJECT
public:
    explicit CBinaryMapBar(QWidget* parent = nullptr);

    void SetRanges(const BinaryDiffRangeList* ranges, HexOffset length, bool complete);
    void SetVisibleRange(HexOffset start, HexOffset end);
    QSize sizeHint() const override { return {18, 100}; }
    // The class drawn on each pixel row, top to bottom (0 none).
    const std::vector<int>& PixelClasses() const { return m_pixels; }

    std::function<void(HexOffset)> m_onJump;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();

    const BinaryDiffRangeList* m_pRanges = nullptr;
    HexOffset m_nLength = 0;
    bool m_bComplete = false;
    HexOffset m_nVisibleStart = 0;
    HexOffset m_nVisibleEnd = 0;
    std::vector<int> m_pixels; // the class shown on each pixel row (0 none)
};
