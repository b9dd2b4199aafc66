/*
 * Paints the program icon and a flag into new transparent or filled images with QPainter. The
 * icon's coordinates sit on a 48-unit grid that is scaled to the size asked for.
 */
#include "ui/ProgramIcon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace ui
{

namespace
{

void DrawPage(QPainter& painter, const QRectF& page, const QColor& fill, const QColor& line, qreal unit)
{
    QPainterPath path;
    path.addRoundedRect(page, unit * 1.5, unit * 1.5);
    painter.setPen(QPen(line, unit));
    painter.setBrush(fill);
    painter.drawPath(path);
    // Text lines of the page.
    painter.setPen(QPen(line.lighter(150), unit * 1.2, Qt::SolidLine, Qt::RoundCap));
    // Five lines run from 22% to 78% of the page height, 14% apart. Even rows stop 18% short of
    // the right edge and odd rows 32% short, so the line lengths alternate.
    for (int row = 0; row < 5; ++row)
    {
        const qreal y = page.top() + page.height() * (0.22 + 0.14 * row);
        const qreal right = page.right() - page.width() * (row % 2 == 0 ? 0.18 : 0.32);
        painter.drawLine(QPointF(page.left() + page.width() * 0.18, y), QPointF(right, y));
    }
}

} // namespace

QImage DrawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 one unit is 2/3 pixel, so the right page's x range of 20..44 covers about pixels
    // 13..29.
    const qreal unit = size / 48.0;
    DrawPage(painter, QRectF(4 * unit, 4 * unit, 24 * unit, 32 * unit), QColor(0xe8, 0xf1, 0xfb),
             QColor(0x2b, 0x5d, 0x9c), unit);
    DrawPage(painter, QRectF(20 * unit, 12 * unit, 24 * unit, 32 * unit), QColor(0xfd, 0xf3, 0xe3),
             QColor(0xb0, 0x5a, 0x10), unit);
    // The difference both pages share.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe0, 0x40, 0x30, 200));
    // The band spans x 8..40, across the overlap of both pages; an alpha of 200 lets the pages
    // show through it.
    painter.drawRoundedRect(QRectF(8 * unit, 22 * unit, 32 * unit, 5 * unit), unit, unit);
    return image;
}

QImage DrawGermanFlag(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QColor bands[] = {QColor(0, 0, 0), QColor(0xdd, 0, 0), QColor(0xff, 0xce, 0)};
    for (int band = 0; band < 3; ++band)
    {
        // Integer bounds leave no gaps: a height of 16 gives bands 0..5, 5..10 and 10..16, and the
        // last band takes the remainder.
        const int top = height * band / 3;
        const int bottom = height * (band + 1) / 3;
        painter.fillRect(0, top, width, bottom - top, bands[band]);
    }
    return image;
}

} // namespace ui
