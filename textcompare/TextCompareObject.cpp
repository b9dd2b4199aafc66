/*
 * Keeps one side of a comparison as rows with flag bits: it sets and clears difference marks,
 * rearranges a side of real lines into aligned rows with ghost rows between them, and produces the
 * text the comparer reads. ArrangeRows adds rows, moves the runs, blanks the ghost ranges, then
 * drops the parse cache and rebuilds the real-line mapping, so row-to-line queries hold only after
 * it returns. GetFinalEmptyRow underlies EndsWithLineEnd, which GetFileLineCount uses, and
 * WriteComparisonText uses both to write exactly the file's lines.
 */
#include "textcompare/TextCompareObject.h"

#include "textcompare/ComparisonText.h"

CTextCompareObject::CTextCompareObject(const STuning& tuning) : CGhostTextEditContext(tuning) {}

CTextCompareObject::~CTextCompareObject() = default;

void CTextCompareObject::ClearLineMarks(int line)
{
    // Rows out of range are ignored; only the difference-mark bits are cleared, so LF_GHOST and
    // other flags stay.
    if (line >= 0 && line < GetLineCount())
        MutableLine(line).flags &= ~LF_DIFFERENCE_MARKS;
}

void CTextCompareObject::ClearAllMarks()
{
    for (int row = 0; row < GetLineCount(); ++row)
        MutableLine(row).flags &= ~LF_DIFFERENCE_MARKS;
}

void CTextCompareObject::AddLineMarks(int row, std::uint32_t flags)
{
    // The marks are ORed in, so marks already on the row stay; a row out of range is a no-op.
    if (row >= 0 && row < GetLineCount())
        MutableLine(row).flags |= flags;
}

void CTextCompareObject::ArrangeRows(const std::vector<SRowRun>& runs, const std::vector<std::pair<int, int>>& ghosts,
                                     int rows)
{
    const int real = GetLineCount();
    // The rows must exist before runs are moved into them: with 10 lines and rows = 14, four empty
    // lines are inserted; with rows at or below the count nothing is added.
    if (rows > real)
        InsertLine("", 0, -1, rows - real);
    // From the last run to the first, so that a run never lands on lines not yet moved.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (run->nCount > 0 && run->nRow != run->nReal)
            MoveLines(run->nReal, run->nReal + run->nCount - 1, run->nRow);
    for (const auto& [first, count] : ghosts)
    {
        // A ghost row's flags are set to exactly LF_GHOST, dropping any marks it had.
        ResetLines(first, count);
        for (int row = first; row < first + count; ++row)
            MutableLine(row).flags = LF_GHOST;
    }
    // Moving and resetting lines changes the syntax state from the top, so the cache is dropped
    // from row 0 before the real-line mapping is rebuilt for the new ghost layout.
    InvalidateParseCache(0);
    RecomputeRealityMapping();
}

int CTextCompareObject::GetFinalEmptyRow() const
{
    const int last = GetLastRealRow();
    // A last real row at 0 or below, or one with text, means no final empty line: a single empty
    // line is an empty file, not a line end.
    if (last <= 0 || GetLineLength(last) != 0)
        return -1;
    int previous = last - 1;
    // Ghost rows between are skipped so the check reads the real line before the final empty one.
    while (previous >= 0 && (LineAt(previous).flags & LF_GHOST))
        --previous;
    // Example: "a\n" gives real rows "a" (with a line end) and ""; the empty row is returned. "a"
    // alone gives -1.
    return previous >= 0 && LineAt(previous).eolLength != 0 ? last : -1;
}

bool CTextCompareObject::EndsWithLineEnd() const
{
    return GetFinalEmptyRow() >= 0;
}

int CTextCompareObject::GetFileLineCount() const
{
    const int real = GetRealLineCount();
    // Examples: "" gives 0, "a\nb" gives 2, and "a\nb\n" has three real rows and gives 2.
    if (real == 1 && GetLineLength(GetLastRealRow()) == 0)
        return 0; // an empty file
    return EndsWithLineEnd() ? real - 1 : real;
}

void CTextCompareObject::WriteComparisonText(std::string& output, std::uint32_t rules)
{
    output.clear();
    const int lines = GetFileLineCount();
    const bool finalEol = EndsWithLineEnd();
    int written = 0;
    // Ghost rows are skipped and the loop stops after the file's lines, so the final empty row is
    // never written.
    for (int row = 0; row < GetLineCount() && written < lines; ++row)
    {
        const CSyntaxTextLine& line = LineAt(row);
        if (line.flags & LF_GHOST)
            continue;
        output.append(line.Text());
        ++written;
        // Example: "a\nb" writes "a\nb"; "a\nb\n" writes "a\nb\n".
        if (written < lines || finalEol)
            output.push_back('\n');
    }
    // Line ends are compared apart from the text (they are marked, not made differences).
    const std::uint32_t textRules = rules & kComparisonTextRules & ~RULE_IGNOREEOL;
    if (textRules != 0)
    {
        std::string storage;
        const std::string_view text = ComparisonTextOf(output, textRules, GetParser(), storage);
        // ComparisonTextOf may return a view of output itself when nothing changes, or of storage;
        // output is only reassigned in the second case.
        if (text.data() != output.data())
            output.assign(text);
    }
}

std::string CTextCompareObject::GetLineTextWithoutComments(int line)
{
    if (line < 0 || line >= GetLineCount())
        return {};
    // Without a parser there are no comments to find, so the text is returned unchanged.
    if (GetParser() == nullptr)
        return std::string(GetLineText(line));
    std::vector<SSyntaxBlock> blocks;
    // The parse state a line starts in is the state at the end of the previous line, 0 for the
    // first; the blocks are not used.
    std::uint32_t cookie = line == 0 ? 0 : ParseLineAttributes(line - 1, blocks);
    return ::GetLineTextWithoutComments(CSyntaxTextBuffer::GetLineText(line), cookie, *GetParser());
}

std::string CTextCompareObject::GetLineText(int line) const
{
    // Out-of-range rows give an empty string instead of reaching the buffer.
    if (line < 0 || line >= GetLineCount())
        return {};
    return std::string(CSyntaxTextBuffer::GetLineText(line));
}
