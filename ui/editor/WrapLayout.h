#pragma once

#include <functional>
#include <vector>

// Where each row of a wrapping view starts among the view's display lines, when rows take one or
// more display lines each. Built once for all rows; a lookup either way is a search, not a walk.
class CWrapLayout
{
public:
    // `spanOf(row)` gives the display lines of a row (at least 1 is taken).
    void Build(int rows, const std::function<int(int)>& spanOf);
    int RowCount() const { return static_cast<int>(m_starts.size()) - 1; }
    int LineCount() const { return m_starts.empty() ? 0 : m_starts.back(); }
    // The first display line of a row; past the last row, the line count.
    int LineOfRow(int row) const;
    int SpanOfRow(int row) const;
    // The row shown on a display line (clamped to the rows), and which of its lines that is.
    int RowOfLine(int line, int& sub) const;

private:
    std::vector<int> m_starts{0}; // one more than the rows: the end of the last row
};
