/*
 * Keeps a running sum of row spans, so that the first display line of a row is one index and the
 * row on a display line is one binary search. Build replaces the whole table, so it must run again
 * whenever a row's span changes.
 */
#include "ui/editor/WrapLayout.h"

#include <algorithm>

void CWrapLayout::Build(int rows, const std::function<int(int)>& spanOf)
{
    m_starts.resize(static_cast<std::size_t>(std::max(0, rows)) + 1);
    m_starts[0] = 0;
    for (int row = 0; row < rows; ++row)
        m_starts[static_cast<std::size_t>(row) + 1] = m_starts[static_cast<std::size_t>(row)] + std::max(1, spanOf(row));
}

int CWrapLayout::LineOfRow(int row) const
{
    if (row <= 0)
        return 0;
    return m_starts[static_cast<std::size_t>(std::min(row, RowCount()))];
}

int CWrapLayout::SpanOfRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return 1;
    return m_starts[static_cast<std::size_t>(row) + 1] - m_starts[static_cast<std::size_t>(row)];
}

int CWrapLayout::RowOfLine(int line, int& sub) const
{
    sub = 0;
    if (RowCount() <= 0 || line <= 0)
        return 0;
    if (line >= LineCount())
    {
        const int last = RowCount() - 1;
        sub = SpanOfRow(last) - 1;
        return last;
    }
    // The last row that starts at or before the line.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), line);
    const int row = static_cast<int>(after - m_starts.begin()) - 1;
    sub = line - m_starts[static_cast<std::size_t>(row)];
    return row;
}
