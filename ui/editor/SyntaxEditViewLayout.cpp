// The editor view's rows on screen: scrolling, wrapping long lines into display lines, hitting a
// position with the mouse, and painting.
#include "ui/editor/SyntaxEditView.h"

#include "editing/SyntaxEditContext.h"
#include "ui/editor/TextColumns.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace texteditor;

namespace
{
// Blank pixels between the margin and the text.
constexpr int kTextGap = 4;

int DigitCount(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}
} // namespace

// --- wrapping -----------------------------------------------------------------------------------

void CSyntaxEditView::SetWordWrap(bool wrap)
{
    // Nothing happens when the mode is unchanged, so no layout is marked dirty and no signal is
    // sent.
    if (m_bWrap == wrap)
        return;
    m_bWrap = wrap;
    m_bLayoutDirty = true;
    // The sub-line belongs to the old way of laying out rows, so the top row is shown from its
    // first display line.
    m_nTopSub = 0;
    // Wrapped text never needs to scroll sideways; the value is reset so no line stays shifted
    // left.
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (wrap)
        horizontalScrollBar()->setValue(0);
    // The scroll range has to match the new display line count before EnsureVisible sets a value
    // in it.
    UpdateScrollBars();
    EnsureVisible(m_ptCursor);
    viewport()->update();
    emit WrapChanged();
}

int CSyntaxEditView::WrapWidth() const
{
    // The cells that fit right of the margin, never below 1, so wrapping always has a width to
    // work with. For example, with a viewport 500 wide, a margin of 44 and characters 8 wide: (500
    // - 44 - 4) / 8 = 56 cells.
    return std::max(1, (viewport()->width() - MarginWidth() - kTextGap) / m_nCharWidth);
}

void CSyntaxEditView::RowStarts(int row, std::vector<int>& starts) const
{
    const std::string_view text = LineText(row);
    const int width = WrapWidth();
    // Most lines fit: fewer bytes than cells and no tab is enough to know (a character takes at
    // least a byte and at most a cell).
    if (!m_bWrap || (static_cast<int>(text.size()) <= width && text.find('\t') == std::string_view::npos))
    {
        starts.assign(1, 0);
        return;
    }
    // Other lines are split by WrapStarts at the wrap width in cells, with tabs expanded at the
    // view's tab size.
    WrapStarts(text, width, GetTabSize(), starts);
}

int CSyntaxEditView::OwnRowSpan(int row) const
{
    // Rows out of range count as one display line, as every row does without wrapping.
    if (!m_bWrap || row < 0 || row >= GetRowCount())
        return 1;
    std::vector<int> starts;
    RowStarts(row, starts);
    return static_cast<int>(starts.size());
}

int CSyntaxEditView::RowSpan(int row) const
{
    return OwnRowSpan(row);
}

int CSyntaxEditView::SegmentOf(const std::vector<int>& starts, int column, int)
{
    const auto after = std::upper_bound(starts.begin(), starts.end(), column);
    return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

void CSyntaxEditView::EnsureLayout() const
{
    // The layout is used only when wrapping, and a clean one is not rebuilt.
    if (!m_bWrap || !m_bLayoutDirty)
        return;
    m_bLayoutDirty = false;
    // Each row's span comes through the virtual RowSpan, so a subclass that takes the taller of
    // two facing rows shapes this layout.
    m_layout.Build(GetRowCount(), [this](int row) { return RowSpan(row); });
}

void CSyntaxEditView::InvalidateWrap(bool announce)
{
    // The layout is marked dirty even when not wrapping; only the repaint, scroll fix and signal
    // need wrapping.
    m_bLayoutDirty = true;
    if (!m_bWrap)
        return;
    viewport()->update();
    // The scroll range follows once the present run of changes is over.
    if (!m_bScrollFixPending)
    {
        m_bScrollFixPending = true;
        QTimer::singleShot(0, this,
                           [this]
                           {
                               m_bScrollFixPending = false;
                               UpdateScrollBars();
                           });
    }
    // With announce false, the facing views are not told, so a change they caused is not sent back
    // to them.
    if (announce)
        emit WrapChanged();
}

int CSyntaxEditView::DisplayLineOfRow(int row) const
{
    if (!m_bWrap)
        return row;
    EnsureLayout();
    return m_layout.LineOfRow(row);
}

int CSyntaxEditView::DisplayLineOfPosition(CTextPosition position) const
{
    if (!m_bWrap)
        return position.line;
    std::vector<int> starts;
    RowStarts(position.line, starts);
    // A position's display line is its row's first display line plus the piece of the row that
    // holds its column.
    return DisplayLineOfRow(position.line) +
           SegmentOf(starts, position.column, static_cast<int>(LineText(position.line).size()));
}

int CSyntaxEditView::DisplayLineCount() const
{
    if (!m_bWrap)
        return GetRowCount();
    EnsureLayout();
    return m_layout.LineCount();
}

int CSyntaxEditView::GetTopDisplayLine() const
{
    if (!m_bWrap)
        return m_nTopLine;
    EnsureLayout();
    // The kept sub-line is clamped to the top row's present span, which may have shrunk after
    // wrapping anew. For example, a sub-line of 3 on a row that now takes 2 lines becomes 1.
    return m_layout.LineOfRow(m_nTopLine) + std::clamp(m_nTopSub, 0, m_layout.SpanOfRow(m_nTopLine) - 1);
}

int CSyntaxEditView::RowTopY(int row) const
{
    return (DisplayLineOfRow(row) - GetTopDisplayLine()) * m_nLineHeight;
}

// --- scrolling ----------------------------------------------------------------------------------

int CSyntaxEditView::GetScreenLines() const
{
    return std::max(1, viewport()->height() / m_nLineHeight);
}

int CSyntaxEditView::GetVisibleRowCount() const
{
    if (!m_bWrap)
        return GetScreenLines();
    EnsureLayout();
    int sub = 0;
    // The row holding the last whole display line in sight sets how many rows count as visible,
    // counting from the top row.
    const int last = m_layout.RowOfLine(GetTopDisplayLine() + GetScreenLines() - 1, sub);
    return std::max(1, last - m_nTopLine + 1);
}

int CSyntaxEditView::MarginWidth() const
{
    if (!m_bLineNumbers)
        return kTextGap;
    // The margin holds the digits plus one character's width more, then the gap.
    return (LineNumberDigits() + 1) * m_nCharWidth + kTextGap;
}

int CSyntaxEditView::LineNumberDigits() const
{
    // An empty buffer still makes room for one digit.
    return DigitCount(std::max(1, GetRowCount()));
}

void CSyntaxEditView::ScrollToLine(int topLine)
{
    // A dirty layout is rebuilt, and the range follows, before the row is mapped to a display line
    // and clamped to the bar's maximum.
    if (m_bWrap && m_bLayoutDirty)
        UpdateScrollBars();
    verticalScrollBar()->setValue(std::clamp(DisplayLineOfRow(topLine), 0, verticalScrollBar()->maximum()));
}

void CSyntaxEditView::EnsureVisible(CTextPosition position)
{
    if (m_bWrap && m_bLayoutDirty)
        UpdateScrollBars();
    const int screen = GetScreenLines();
    const int line = DisplayLineOfPosition(position);
    const int top = GetTopDisplayLine();
    QScrollBar* vertical = verticalScrollBar();
    if (line < top)
        vertical->setValue(line);
    else if (line >= top + screen)
        vertical->setValue(line - screen + 1);
    // Wrapped text does not scroll sideways, so only the vertical bar moves.
    if (m_bWrap)
        return;
    const int x = CellOfColumn(LineText(position.line), position.column, GetTabSize()) * m_nCharWidth;
    const int textWidth = std::max(m_nCharWidth, viewport()->width() - MarginWidth() - kTextGap);
    QScrollBar* bar = horizontalScrollBar();
    // When the caret lies past the widest line seen so far, the width is raised so the bar can
    // reach it.
    if (x > bar->maximum())
    {
        m_nMaxCells = std::max(m_nMaxCells, x / m_nCharWidth + 1);
        UpdateScrollBars();
    }
    // The caret is brought back with a quarter of the text width to spare. With a width of 400, a
    // value of 500 and x at 1000: 1008 > 900, so the value becomes 1008 - 400 + 100 = 708.
    if (x < bar->value())
        bar->setValue(std::max(0, x - textWidth / 4));
    else if (x + m_nCharWidth > bar->value() + textWidth)
        bar->setValue(x + m_nCharWidth - textWidth + textWidth / 4);
}

void CSyntaxEditView::UpdateScrollBars()
{
    const int screen = GetScreenLines();
    // The top row stays in sight when the rows wrap anew.
    const int top = GetTopDisplayLine();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(screen);
    vertical->setSingleStep(1);
    // The last value leaves a full screen of lines below it. For example, 100 lines on 20 screen
    // lines give a range of 0 to 80.
    vertical->setRange(0, std::max(0, DisplayLineCount() - screen));
    // Setting the value back to the top display line (the bar clamps it to its maximum) keeps the
    // same text at the top after wrapping anew. The comparison keeps the bar from being set to a
    // value it already has.
    if (m_bWrap && vertical->value() != std::min(top, vertical->maximum()))
        vertical->setValue(top);
    const int textWidth = std::max(m_nCharWidth, viewport()->width() - MarginWidth() - kTextGap);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(textWidth);
    // The horizontal range is the widest line seen plus one cell, less the visible text width. It
    // is 0 when wrapping.
    horizontal->setRange(0, m_bWrap ? 0 : std::max(0, (m_nMaxCells + 1) * m_nCharWidth - textWidth));
}

void CSyntaxEditView::scrollContentsBy(int, int)
{
    // The scroll deltas are ignored: the top row and sub-line are taken again from the bar's
    // value. Horizontal scrolling is read from its bar while painting, so it only needs the
    // repaint.
    const int value = verticalScrollBar()->value();
    int row = value;
    int sub = 0;
    if (m_bWrap)
    {
        EnsureLayout();
        row = m_layout.RowOfLine(value, sub);
    }
    m_nTopSub = sub;
    viewport()->update();
    // TopLineChanged is sent only when the row changes, not when scrolling moves between the
    // display lines of one row.
    if (row != m_nTopLine)
    {
        m_nTopLine = row;
        emit TopLineChanged(row);
    }
}

// --- hitting positions --------------------------------------------------------------------------

CTextPosition CSyntaxEditView::PositionOnLine(int row, int sub, int cell) const
{
    const std::string_view text = LineText(row);
    const int tab = GetTabSize();
    if (!m_bWrap)
        return {ColumnOfCell(text, cell, tab), row};
    std::vector<int> starts;
    RowStarts(row, starts);
    if (sub >= static_cast<int>(starts.size())) // a line the facing view's row needs: the row's end
        return {static_cast<int>(text.size()), row};
    const int start = starts[static_cast<std::size_t>(sub)];
    // The cell is counted from the display line's starting cell. The result never falls before
    // that line's start, and a negative cell counts as 0.
    int column = std::max(start, ColumnOfCell(text, CellOfColumn(text, start, tab) + std::max(0, cell), tab));
    // Past the end of a display line that goes on below: its last character, not the next line's start.
    if (sub + 1 < static_cast<int>(starts.size()) && column >= starts[static_cast<std::size_t>(sub) + 1])
        column = std::max(start, PrevColumn(text, starts[static_cast<std::size_t>(sub) + 1]));
    return {column, row};
}

CTextPosition CSyntaxEditView::PositionAt(const QPoint& point) const
{
    const int rows = GetRowCount();
    if (rows == 0)
        return {};
    const int offset = point.y() < 0 ? point.y() / m_nLineHeight - 1 : point.y() / m_nLineHeight;
    // Clicks below the text land on the last display line.
    const int line = std::clamp(GetTopDisplayLine() + offset, 0, std::max(0, DisplayLineCount() - 1));
    int sub = 0;
    // The layout here is already built, because DisplayLineCount just ensured it.
    const int row = m_bWrap ? m_layout.RowOfLine(line, sub) : std::clamp(line, 0, rows - 1);
    const int x = point.x() - MarginWidth() + horizontalScrollBar()->value();
    // The boundary nearest to the click: a click in the right half of a character goes after it.
    const int cell = x < 0 ? 0 : (x + m_nCharWidth / 2) / m_nCharWidth;
    return PositionOnLine(row, sub, cell);
}

// --- painting -----------------------------------------------------------------------------------

QColor CSyntaxEditView::RowBackground(int) const
{
    return {};
}

QString CSyntaxEditView::LineNumberText(int row) const
{
    return QString::number(row + 1);
}

void CSyntaxEditView::RowHighlights(int, std::vector<SHighlight>&) const {}

void CSyntaxEditView::paintEvent(QPaintEvent* event)
{
    QElapsedTimer timer;
    timer.start();
    QPainter painter(viewport());
    const QRect area = event->rect();
    // The whole dirty area is cleared first, so space past the last row, or the view with no
    // buffer, shows the normal background.
    painter.fillRect(area, CSyntaxRowPainter::ColorOf(m_painter.Colors().normalBackground));
    if (m_pBuffer != nullptr)
        PaintRows(painter, area);
    m_dLastPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void CSyntaxEditView::PaintRows(QPainter& painter, const QRect& area)
{
    const int width = viewport()->width();
    const int margin = MarginWidth();
    const int rows = GetRowCount();
    const int top = GetTopDisplayLine();
    const int firstLine = top + area.top() / m_nLineHeight;
    const int lastLine = top + area.bottom() / m_nLineHeight;
    const int tab = GetTabSize();

    CTextPosition start, end;
    GetSelection(start, end);
    QColor selection = palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    selection.setAlpha(hasFocus() ? 70 : 30);
    std::vector<SSyntaxBlock> rowBlocks, blocks;
    std::vector<SHighlight> rowHighlights, highlights;
    std::vector<int> starts;
    std::vector<std::pair<int, int>> numbers; // (row, y) of each row's first display line in sight
    // The clip keeps text shifted left (by horizontal scrolling or by wrapped pieces) out of the
    // margin.
    painter.setClipRect(QRect(margin, area.top(), width - margin, area.height()));
    int sub = 0;
    int row = firstLine;
    if (m_bWrap)
    {
        EnsureLayout();
        row = m_layout.RowOfLine(firstLine, sub);
    }
    for (int line = firstLine; line <= lastLine && row < rows; ++row, sub = 0)
    {
        const std::string_view text = LineText(row);
        const int length = static_cast<int>(text.size());
        RowStarts(row, starts);
        // The layout's span can exceed this row's own pieces when a facing view's row is taller.
        const int span = m_bWrap ? m_layout.SpanOfRow(row) : 1;
        const QColor background = RowBackground(row);
        rowHighlights.clear();
        RowHighlights(row, rowHighlights);
        rowBlocks.clear();
        if (m_pBuffer->GetParser() != nullptr)
            m_pBuffer->ParseLineAttributes(row, rowBlocks);
        // A number is drawn only where a row's first display line is in sight. Continuation lines,
        // and rows entered partway down, get none.
        if (sub == 0)
            numbers.emplace_back(row, (line - top) * m_nLineHeight);
        for (; sub < span && line <= lastLine; ++sub, ++line)
        {
            CSyntaxRowPainter::SRow paint;
            paint.y = (line - top) * m_nLineHeight;
            paint.background = background;
            if (sub >= static_cast<int>(starts.size()))
            {
                // The facing view's row is taller: this one's colour goes on below its text.
                if (background.isValid())
                    painter.fillRect(QRect(0, paint.y, width, m_nLineHeight), background);
                continue;
            }
            const bool lastPiece = sub + 1 == static_cast<int>(starts.size());
            const int pieceStart = starts[static_cast<std::size_t>(sub)];
            const int pieceEnd = lastPiece ? length : starts[static_cast<std::size_t>(sub) + 1];
            // A piece is drawn as its line up to the piece's end, moved left so the piece starts at
            // the margin: tab stops stay where the whole line has them.
            const int textLeft = m_bWrap ? margin - CellOfColumn(text, pieceStart, tab) * m_nCharWidth
                                         : margin - horizontalScrollBar()->value();
            if (HasSelection() && row >= start.line && row <= end.line)
            {
                const int from = row == start.line ? start.column : 0;
                const int to = row == end.line ? end.column : length;
                // A boundary column belongs to the next piece unless this is the last one. With a
                // selection from 40 to 60 and starts {0, 40}, piece 0 is skipped and piece 1 gets
                // 40 to 60.
                if (from <= pieceEnd && to >= pieceStart && (from < pieceEnd || lastPiece))
                {
                    paint.selectionStart = std::max(from, pieceStart);
                    paint.selectionEnd = std::min(to, pieceEnd);
                    // On the last piece, the selection goes past the text when it carries on to a
                    // later row. On earlier pieces, it does so when it runs beyond the piece.
                    paint.selectionPastEnd = lastPiece ? row < end.line : to > pieceEnd;
                    paint.selection = selection;
                }
            }
            // The caret is drawn only on the piece holding its column, only while focused, and
            // only in the blink's on phase.
            if (row == m_ptCursor.line && hasFocus() && m_bCaretOn && SegmentOf(starts, m_ptCursor.column, length) == sub)
                paint.caretColumn = m_ptCursor.column;
            highlights.clear();
            // Highlights are cut to the piece by the same boundary rule as the selection.
            for (const SHighlight& mark : rowHighlights)
                if (mark.end >= pieceStart && mark.start <= pieceEnd && (mark.start < pieceEnd || lastPiece))
                    highlights.push_back({std::max(mark.start, pieceStart), std::min(mark.end, pieceEnd), mark.background,
                                          mark.text});
            // Each piece gets a fresh copy of the row's parsed blocks, so whatever Paint does to
            // its vector leaves the row's blocks intact for the next piece.
            blocks = rowBlocks;
            // The text passed ends at the piece's end. Earlier pieces fall left of the margin and
            // are hidden by the clip.
            const int cells = m_painter.Paint(painter, paint, text.substr(0, static_cast<std::size_t>(pieceEnd)), tab,
                                              textLeft, width, blocks, highlights);
            // The returned cell count widens the horizontal scroll range when a line turns out
            // wider than any seen before.
            if (!m_bWrap && cells > m_nMaxCells)
                NoteMaxWidth(row);
        }
    }
    painter.setClipping(false);

    // The margin is painted only when line numbers take room and the dirty area reaches it. Its
    // fill stops half a gap short of the text.
    if (margin > kTextGap && area.left() < margin)
    {
        const QPalette& colors = palette();
        painter.fillRect(QRect(0, area.top(), margin - kTextGap / 2, area.height()), colors.color(QPalette::Window));
        painter.setPen(colors.color(QPalette::PlaceholderText));
        for (const auto& [numbered, y] : numbers)
        {
            const QString number = LineNumberText(numbered);
            // Rows whose margin text is empty get no number.
            if (!number.isEmpty())
                painter.drawText(QRect(0, y, margin - kTextGap - m_nCharWidth / 2, m_nLineHeight),
                                 Qt::AlignRight | Qt::AlignVCenter, number);
        }
    }
}
