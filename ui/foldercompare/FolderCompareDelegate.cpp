/*
 * Paints the rows of the folder comparison. Cells other than Name are left entirely to the style.
 * A Name cell gets the style's background and selection, then a hand-drawn expand arrow, icon and
 * elided text, shifted right by the row's LevelRole. ArrowRect is static, so the arrow's place can
 * be computed without a delegate. sizeHint widens Name cells by the same arrow width and indent.
 * When grid lines are on, they are drawn over every cell.
 */
#include "ui/foldercompare/FolderCompareDelegate.h"

#include "foldercompare/FolderCompareCells.h"
#include "ui/foldercompare/FolderCompareModel.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

QRect CFolderCompareDelegate::ArrowRect(const QRect& cell, int level)
{
    // Example: at level 2 the arrow starts 2 + 2 × 16 = 34 pixels into the cell and is 14 pixels
    // wide.
    const int left = cell.left() + 2 + level * kIndent;
    return QRect(left, cell.top(), kArrowWidth, cell.height());
}

void CFolderCompareDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;

    if (index.column() != FOLDER_COLUMN_NAME)
    {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
    else
    {
        // Background and selection over the whole cell, then the tree drawn by hand.
        QStyleOptionViewItem back = opt;
        // Text and icon are removed so that the style paints only the background, selection and
        // focus. Otherwise they would appear twice, once at the style's place and once at the
        // indented one.
        back.text.clear();
        back.icon = QIcon();
        back.features &= ~QStyleOptionViewItem::HasDecoration;
        style->drawControl(QStyle::CE_ItemViewItem, &back, painter, widget);

        const int level = index.data(CFolderCompareModel::LevelRole).toInt();
        const QRect arrow = ArrowRect(opt.rect, level);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (index.data(CFolderCompareModel::HasChildrenRole).toBool())
        {
            const QPointF c = QRectF(arrow).center();
            const bool expanded = index.data(CFolderCompareModel::ExpandedRole).toBool();
            QPolygonF triangle;
            // Expanded points down and collapsed points right, each about 8 pixels across the
            // arrow's centre.
            if (expanded)
                triangle << QPointF(c.x() - 4, c.y() - 2) << QPointF(c.x() + 4, c.y() - 2) << QPointF(c.x(), c.y() + 3);
            else
                triangle << QPointF(c.x() - 2, c.y() - 4) << QPointF(c.x() + 3, c.y()) << QPointF(c.x() - 2, c.y() + 4);
            // A selected row uses the highlighted text colour to stay visible on the highlight.
            // Otherwise the arrow is a lighter shade of the text colour.
            const QColor arrowColour = selected ? opt.palette.color(QPalette::HighlightedText)
                                                : opt.palette.color(QPalette::Text).lighter(160);
            painter->setPen(Qt::NoPen);
            painter->setBrush(arrowColour);
            painter->drawPolygon(triangle);
        }
        painter->restore();

        int x = arrow.right() + 3;
        // With no valid decoration size, 16 × 16 is used.
        const QSize iconSize = opt.decorationSize.isValid() ? opt.decorationSize : QSize(16, 16);
        if (!opt.icon.isNull())
        {
            const QRect iconRect(x, opt.rect.top() + (opt.rect.height() - iconSize.height()) / 2, iconSize.width(),
                                 iconSize.height());
            opt.icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        }
        // x advances even when a row has no icon, so names line up whether or not they have one.
        x += iconSize.width() + 5;
        // The width is clamped at 0 for a column narrower than the indent, arrow and icon.
        const QRect textRect(x, opt.rect.top(), std::max(0, opt.rect.right() - x - 2), opt.rect.height());
        QColor textColour = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // The model's foreground colour applies only when the row is not selected, so selected
        // text keeps the highlight's contrast.
        if (!selected)
            if (const QVariant fore = index.data(Qt::ForegroundRole); fore.canConvert<QBrush>())
                textColour = fore.value<QBrush>().color();
        painter->save();
        painter->setPen(textColour);
        painter->setFont(opt.font);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

    if (m_bGridLines)
    {
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Mid));
        // Only the bottom and right edges are drawn; the neighbouring cells supply the others, so
        // no line is doubled.
        painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        painter->restore();
    }
}

QSize CFolderCompareDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The row is at least six pixels taller than the font.
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 6));
    if (index.column() == FOLDER_COLUMN_NAME)
        size.rwidth() += kArrowWidth + 8 + index.data(CFolderCompareModel::LevelRole).toInt() * kIndent;
    return size;
}
