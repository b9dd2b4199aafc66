#pragma once

#include <QStyledItemDelegate>

// Draws the Name column as a tree (indentation, expand arrow, shell icon) and the grid lines.
class CFolderCompareDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kIndent = 16;
    static constexpr int kArrowWidth = 14;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void SetGridLines(bool grid) { m_bGridLines = grid; }
    // The rectangle of the expand arrow of a Name cell.
    static QRect ArrowRect(const QRect& cell, int level);

private:
    bool m_bGridLines = false;
};
