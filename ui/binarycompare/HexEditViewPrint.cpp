// Printing a hex view: its rows as the view shows them, page after page.
#include "ui/binarycompare/HexEditView.h"

#include "binarycompare/BinaryCompare.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kHeaderRows = 2; // the title and a blank row

} // namespace

QString CHexEditView::RowText(HexOffset row) const
{
    const HEX_LAYOUT layout = Layout();
    // The row starts as spaces as wide as the layout's row, so every column is written in place by
    // its index.
    QString text(layout.RowWidth(), QLatin1Char(' '));
    const HexOffset rowStart = RowStart(row);
    // A first row shifted before position 0 is labelled with address 0.
    const QString address = QString::fromStdString(layout.FormatAddress(std::max<HexOffset>(0, rowStart)));
    text.replace(0, address.size(), address);
    if (m_pBuffer == nullptr)
        return text.trimmed();
    const HexOffset first = std::max<HexOffset>(0, rowStart);
    // The byte count is clipped to the row's end, the buffer's end and zero. Example: row size 16,
    // row offset 4: row 0 starts at -4, so first is 0 and count is min(12, size).
    const HexOffset count = std::max<HexOffset>(0, std::min<HexOffset>(rowStart + m_nRowSize, m_pBuffer->GetSize()) - first);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    const HexOffset got = m_pBuffer->ReadBytes(bytes.data(), count, first);
    const char* digits = m_bUppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    for (HexOffset i = 0; i < got; ++i)
    {
        // Columns count from the row's start, so with offset 4 the first byte lands in column 4
        // and columns 0 to 3 stay blank.
        const int column = static_cast<int>(first + i - rowStart);
        const std::uint8_t byte = bytes[static_cast<std::size_t>(i)];
        // The high nibble goes first, then the low nibble in the next column.
        text[layout.HexColumn(column)] = QLatin1Char(digits[byte >> 4]);
        text[layout.HexColumn(column) + 1] = QLatin1Char(digits[byte & 15]);
        if (m_bShowCharArea)
            text[layout.CharColumn(column)] = CharacterOf(byte)[0];
    }
    // Trailing blanks of a short last row are dropped; without a buffer, trimmed() also drops
    // leading blanks.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QFont CHexEditView::PrintFont(QPagedPaintDevice& device, int* rowHeight, int* charWidth) const
{
    QFont printFont = font();
    printFont.setPointSizeF(10);
    // Shrink the font until a whole row fits the page's width (never below 4 points).
    const int characters = Layout().RowWidth() + 1;
    const int pageWidth = device.width();
    for (;;)
    {
        const QFontMetrics metrics(printFont, &device);
        *charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
        *rowHeight = std::max(1, metrics.lineSpacing());
        if (characters * *charWidth <= pageWidth || printFont.pointSizeF() <= 4)
            return printFont;
        // The size is scaled by the ratio of page width to needed width, with a floor of 4 points.
        // Example: 80 characters of 100 units on a 6000-unit page turns 10 points into 7.5. The
        // loop measures again, since widths do not scale exactly.
        printFont.setPointSizeF(std::max(4.0, printFont.pointSizeF() * pageWidth / (characters * *charWidth)));
    }
}

HexOffset CHexEditView::PageCount(QPagedPaintDevice& device) const
{
    int rowHeight = 1;
    int charWidth = 1;
    PrintFont(device, &rowHeight, &charWidth);
    // Rows per page are the page height in rows less the title and blank row, but at least 1.
    const HexOffset perPage = std::max(1, device.height() / rowHeight - kHeaderRows);
    // Rounds up, so a partial last page counts as a page.
    return (DisplayRows() + perPage - 1) / perPage;
}

void CHexEditView::PrintRows(QPainter& painter, QPagedPaintDevice& device, const QString& title, bool firstPage)
{
    int rowHeight = 1;
    int charWidth = 1;
    const QFont printFont = PrintFont(device, &rowHeight, &charWidth);
    painter.setFont(printFont);
    const int ascent = QFontMetrics(printFont, &device).ascent();
    const HexOffset perPage = std::max(1, device.height() / rowHeight - kHeaderRows);
    const HexOffset rows = DisplayRows();
    const HEX_LAYOUT layout = Layout();
    const QColor differ(255, 200, 200);
    const QColor orphan(200, 215, 255);
    std::vector<int> classes;
    for (HexOffset pageStart = 0; pageStart < rows; pageStart += perPage)
    {
        // Every page gets a new sheet except the first page when the caller says the device is
        // still on its first page.
        if (!(firstPage && pageStart == 0))
            device.newPage();
        painter.setPen(Qt::black);
        const HexOffset page = pageStart / perPage + 1;
        painter.drawText(0, ascent, title + QStringLiteral("   (%1/%2)").arg(page).arg((rows + perPage - 1) / perPage));
        const HexOffset lastRow = std::min(rows, pageStart + perPage);
        // The comparison colours of the page's bytes, as on the screen.
        const HexOffset first = std::max<HexOffset>(0, RowStart(pageStart));
        const HexOffset end = RowStart(lastRow);
        ClassifyPositions(first, std::max<HexOffset>(0, end - first), classes);
        for (HexOffset row = pageStart; row < lastRow; ++row)
        {
            const int top = static_cast<int>((row - pageStart + kHeaderRows) * rowHeight);
            for (int c = 0; c < m_nRowSize; ++c)
            {
                const HexOffset position = RowStart(row) + c;
                // Positions outside the fetched range, such as the negative part of a shifted
                // first row, are left unshaded.
                if (position < first || position >= end)
                    continue;
                const int kind = classes[static_cast<std::size_t>(position - first)];
                // Only different and one-sided bytes are shaded, the first pink and the others
                // blue.
                if (kind != BYTE_DIFFERENT && kind != BYTE_LEFT_ONLY && kind != BYTE_RIGHT_ONLY)
                    continue;
                const QColor& background = kind == BYTE_DIFFERENT ? differ : orphan;
                // A hex cell is two characters wide and its character cell one.
                painter.fillRect(layout.HexColumn(c) * charWidth, top, 2 * charWidth, rowHeight, background);
                if (m_bShowCharArea)
                    painter.fillRect(layout.CharColumn(c) * charWidth, top, charWidth, rowHeight, background);
            }
            painter.setPen(Qt::black);
            // The text is drawn after the shading, so the coloured cells lie under the digits.
            painter.drawText(0, top + ascent, RowText(row));
        }
    }
}
