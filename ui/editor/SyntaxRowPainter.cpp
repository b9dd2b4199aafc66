/*
 * Paints one editor row in layers: the row background, then highlight stretches, then the
 * selection, then the text split into coloured runs at the syntax block positions, and the caret
 * last, so each layer lies over the one before it. A column becomes a pixel x by counting its
 * cells through CellOfColumn and multiplying by the whole-pixel cell width that SetFont measures,
 * so SetFont must be called before Paint for sizes to fit the font. DisplayText converts each run
 * and expands its tabs from the run's starting cell, so tab stops stay aligned from one run to the
 * next.
 */
#include "ui/editor/SyntaxRowPainter.h"

#include "editing/syntax/SyntaxParser.h"
#include "ui/editor/TextColumns.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string>

using texteditor::CellOfColumn;
using texteditor::CharLength;

namespace
{
// The part of a line from `from` to `to` as it is drawn: tabs as blanks up to their stop (the cells
// counted from `cell`), bytes that are no UTF-8 and control characters as U+FFFD.
QString DisplayText(std::string_view text, int from, int to, int cell, int tabSize)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(to - from));
    for (int i = from; i < to;)
    {
        const int length = CharLength(text, i);
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if (c == '\t')
        {
            // A tab reaches the next multiple of tabSize counted from the line start: at cell 5
            // with size 4 it adds 3 blanks.
            const int width = tabSize - cell % tabSize;
            out.append(static_cast<std::size_t>(width), ' ');
            cell += width;
        }
        else
        {
            // A lone byte that starts no valid sequence (0x80 or above), a control character below
            // 0x20, or DEL takes one cell as the replacement character, so the cell count stays in
            // step with CellOfColumn.
            if ((length == 1 && (c >= 0x80 || c < 0x20)) || c == 0x7F)
                out += "\xEF\xBF\xBD";
            else
                out.append(text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(length)));
            ++cell;
        }
        i += length;
    }
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}
} // namespace

CSyntaxRowPainter::CSyntaxRowPainter() : m_colors(SSyntaxColors::Defaults()) {}

QColor CSyntaxRowPainter::ColorOf(std::uint32_t rgb)
{
    // The low byte is red, the next green and the third blue; the top byte is ignored.
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

void CSyntaxRowPainter::SetFont(const QFont& font)
{
    m_font = font;
    m_bold = font;
    m_bold.setBold(true);
    const QFontMetrics metrics(font);
    // Text is placed by whole-pixel cells: glyphs whose advance has a fraction of a pixel are
    // spaced to the cell, so that a long run drawn at once keeps each character over its cell.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    // The advance is rounded to at least 1: an advance of 7.6 gives 8-pixel cells and 0.4 pixels
    // of extra letter spacing.
    m_nCharWidth = std::max(1, qRound(advance));
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, m_nCharWidth - advance);
    // The bold face is measured on its own, since its advance can differ, and is spaced to the
    // same cell width.
    m_bold.setLetterSpacing(QFont::AbsoluteSpacing, m_nCharWidth - QFontMetricsF(m_bold).horizontalAdvance(QLatin1Char('x')));
    m_nLineHeight = std::max(1, metrics.lineSpacing());
    m_nAscent = metrics.ascent();
}

int CSyntaxRowPainter::Paint(QPainter& painter, const SRow& row, std::string_view text, int tabSize, int textLeft,
                             int width, std::vector<SSyntaxBlock>& blocks,
                             const std::vector<SHighlight>& highlights) const
{
    const int cw = m_nCharWidth;
    const int y = row.y;
    if (row.background.isValid())
        painter.fillRect(QRect(0, y, width, m_nLineHeight), row.background);
    for (const SHighlight& mark : highlights)
    {
        const int x1 = textLeft + CellOfColumn(text, mark.start, tabSize) * cw;
        const int x2 = textLeft + CellOfColumn(text, mark.end, tabSize) * cw;
        // An empty or very narrow stretch is still drawn half a cell wide, so it stays visible.
        painter.fillRect(QRect(x1, y, std::max(x2 - x1, cw / 2), m_nLineHeight), mark.background);
    }
    if (row.selectionStart >= 0)
    {
        const int x1 = textLeft + CellOfColumn(text, row.selectionStart, tabSize) * cw;
        const int x2 =
            textLeft + CellOfColumn(text, row.selectionEnd, tabSize) * cw + (row.selectionPastEnd ? cw : 0);
        painter.fillRect(QRect(x1, y, x2 - x1, m_nLineHeight), row.selection);
    }

    // Runs before the first block, or of a line without a parser, are normal text.
    if (blocks.empty() || blocks.front().position > 0)
        blocks.insert(blocks.begin(), SSyntaxBlock{0, SYNTAX_NORMAL, 2});
    // Only the part of a long line that is on screen is drawn.
    const int firstCell = std::max(0, -textLeft / cw - 1);
    const int lastCell = (width - textLeft) / cw + 1;
    const int size = static_cast<int>(text.size());
    int cell = 0;
    int column = 0;
    for (std::size_t b = 0; b < blocks.size() && column < size; ++b)
    {
        // Block positions are clamped so a run never goes backwards or past the text; the last
        // block's run takes the rest of the line.
        const int runEnd = b + 1 < blocks.size() ? std::clamp(blocks[b + 1].position, column, size) : size;
        const int runStart = std::max(column, std::clamp(blocks[b].position, 0, size));
        const int runCell = cell;
        int endCell = cell;
        for (int i = runStart; i < runEnd; i += std::max(1, CharLength(text, i)))
            endCell += text[static_cast<std::size_t>(i)] == '\t' ? tabSize - endCell % tabSize : 1;
        if (endCell >= firstCell && runCell <= lastCell && runEnd > runStart)
        {
            const int cls = std::clamp(blocks[b].colorClass, 0, SSyntaxColors::kClassCount - 1);
            QColor color = ColorOf(m_colors.color[static_cast<std::size_t>(cls)]);
            for (const SHighlight& mark : highlights)
                if (mark.text.isValid() && mark.start <= runStart && mark.end >= runEnd)
                    color = mark.text;
            painter.setFont(m_colors.bold[static_cast<std::size_t>(cls)] ? m_bold : m_font);
            painter.setPen(color);
            painter.drawText(QPoint(textLeft + runCell * cw, y + m_nAscent),
                             DisplayText(text, runStart, runEnd, runCell, tabSize));
        }
        cell = endCell;
        column = runEnd;
    }
    painter.setFont(m_font);

    if (row.caretColumn >= 0)
    {
        const int x = textLeft + CellOfColumn(text, row.caretColumn, tabSize) * cw;
        // The caret is a 2-pixel bar in the normal text colour.
        painter.fillRect(QRect(x, y, 2, m_nLineHeight), ColorOf(m_colors.color[SYNTAX_NORMAL]));
    }
    // After the loop, cell holds the width of the whole line, or 0 for an empty line.
    return cell;
}
