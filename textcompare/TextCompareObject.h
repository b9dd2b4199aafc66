#pragma once

#include "textcompare/GhostTextEditContext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A run of consecutive real lines and the row its first line goes to.
struct SRowRun
{
    int nReal;
    int nRow;
    int nCount;
};

// One side of a text comparison: a ghost-row buffer with difference marks and the comparison text.
//
// A file that ends with a line end loads with a final empty line after it, as an editor shows it;
// that line is not a line of the file. The file's lines are the real lines without it.
class CTextCompareObject : public CGhostTextEditContext
{
public:
    explicit CTextCompareObject(const STuning& tuning = {});
    ~CTextCompareObject() override;

    // Clears LF_CHANGED, LF_TRIVIAL and LF_ONESIDED of the row.
    void ClearLineMarks(int line) override;
    void ClearAllMarks();

    // The comparison text: the file's lines without their line ends, each followed by "\n" except a
    // last line that has no line end, under the rules that work on the text (comments, trimming).
    virtual void WriteComparisonText(std::string& output, std::uint32_t rules);
    // A row's text without its comment runs (by the side's syntax parser; the text itself without one).
    virtual std::string GetLineTextWithoutComments(int line);
    virtual std::string GetLineText(int line) const;

    // Adds marks to a row (no view update: the caller redraws).
    void AddLineMarks(int row, std::uint32_t flags);
    // Arranges a side that holds only real lines into `rows` rows: the runs move to their rows
    // (ascending, never upwards) and the given ranges (first row, count) become ghost rows.
    void ArrangeRows(const std::vector<SRowRun>& runs, const std::vector<std::pair<int, int>>& ghosts, int rows);

    // The file's lines: the real lines without the final empty line a last line end leaves.
    int GetFileLineCount() const;
    // Whether the file ends with a line end (its real lines end with that final empty line).
    bool EndsWithLineEnd() const;
    // The row of the final empty line a last line end leaves, or -1.
    int GetFinalEmptyRow() const;
};
