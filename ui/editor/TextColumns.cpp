/*
 * Walks UTF-8 lines character by character, with CharLength deciding each step, and builds on that
 * the mapping between byte columns and screen cells, word movement and wrapping. Every function
 * clamps columns to the line, so callers may pass positions past its end. Characters fall into
 * three classes: blanks, word characters and others. Word steps and double-click selection move
 * over runs of one class. Tab stops are always counted from the start of the line, also inside a
 * wrapped row.
 */
#include "ui/editor/TextColumns.h"

#include <algorithm>

namespace texteditor
{
namespace
{
bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Letters, digits, the underscore and every non-ASCII character make up words.
int CharClass(std::string_view text, int column)
{
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(column)]);
    if (c == ' ' || c == '\t')
        return 0;
    // OR-ing with 0x20 folds upper-case ASCII letters onto lower case, so one range test covers
    // both.
    if (c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
        return 1;
    // Class 2 is any other ASCII byte, such as punctuation or a control character.
    return 2;
}
} // namespace

int CharLength(std::string_view text, int column)
{
    const int size = static_cast<int>(text.size());
    if (column < 0 || column >= size)
        return 0;
    const auto lead = static_cast<unsigned char>(text[static_cast<std::size_t>(column)]);
    int length = 1;
    // Only the lead byte picks the length; 0xC0, 0xC1 and leads above 0xF4 stay single bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut off by the line's end, or holding a byte that is not a continuation, counts
    // as one byte, so a walk always moves on.
    if (column + length > size)
        return 1;
    for (int i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[static_cast<std::size_t>(column + i)])))
            return 1;
    return length;
}

int NextColumn(std::string_view text, int column)
{
    if (column >= static_cast<int>(text.size()))
        return static_cast<int>(text.size());
    return column + CharLength(text, column);
}

int PrevColumn(std::string_view text, int column)
{
    if (column <= 0)
        return 0;
    if (column > static_cast<int>(text.size()))
        return static_cast<int>(text.size());
    // A character is at most 4 bytes: try the starts that would end exactly here.
    for (int back = 2; back <= 4 && column - back >= 0; ++back)
        if (CharLength(text, column - back) == back)
            return column - back;
    return column - 1;
}

int CellOfColumn(std::string_view text, int column, int tabSize)
{
    // A tab size of 0 or less is treated as 1.
    const int tab = tabSize > 0 ? tabSize : 1;
    const int stop = column < static_cast<int>(text.size()) ? column : static_cast<int>(text.size());
    int cell = 0;
    for (int i = 0; i < stop;)
    {
        if (text[static_cast<std::size_t>(i)] == '\t')
            cell += tab - cell % tab;
        else
            ++cell;
        i += CharLength(text, i);
    }
    return cell;
}

int ColumnOfCell(std::string_view text, int cell, int tabSize)
{
    const int tab = tabSize > 0 ? tabSize : 1;
    const int size = static_cast<int>(text.size());
    int at = 0;
    for (int i = 0; i < size;)
    {
        const int width = text[static_cast<std::size_t>(i)] == '\t' ? tab - at % tab : 1;
        // Rounding picks the nearer edge. A tab 4 cells wide at cell 0 maps cells 0 and 1 to
        // before it and cells 2 and 3 to after it; a one-cell character maps only its own cell to
        // before it.
        if (cell < at + (width + 1) / 2)
            return i;
        at += width;
        i += CharLength(text, i);
    }
    // Cells past the text map to the line's end.
    return size;
}

int CellWidth(std::string_view text, int tabSize)
{
    return CellOfColumn(text, static_cast<int>(text.size()), tabSize);
}

int NextWordColumn(std::string_view text, int column)
{
    const int size = static_cast<int>(text.size());
    if (column >= size)
        return size;
    const int kind = CharClass(text, column);
    int i = column;
    // From a blank only the blanks are skipped; from any other class its run and the blanks after
    // it are skipped, so a run of punctuation is one step.
    if (kind != 0)
        while (i < size && CharClass(text, i) == kind)
            i = NextColumn(text, i);
    while (i < size && CharClass(text, i) == 0)
        i = NextColumn(text, i);
    return i;
}

int PrevWordColumn(std::string_view text, int column)
{
    int i = column > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : column;
    // Blanks before the column are passed over first, then the run of the class just before them.
    while (i > 0 && CharClass(text, PrevColumn(text, i)) == 0)
        i = PrevColumn(text, i);
    if (i == 0)
        return 0;
    const int kind = CharClass(text, PrevColumn(text, i));
    while (i > 0 && CharClass(text, PrevColumn(text, i)) == kind)
        i = PrevColumn(text, i);
    return i;
}

void WordAt(std::string_view text, int column, int& start, int& end)
{
    const int size = static_cast<int>(text.size());
    if (size == 0)
    {
        start = end = 0;
        return;
    }
    // A column at or past the end takes the last character.
    int at = column >= size ? PrevColumn(text, size) : column;
    const int kind = CharClass(text, at);
    start = at;
    end = NextColumn(text, at);
    if (kind == 2)
        return;
    while (start > 0 && CharClass(text, PrevColumn(text, start)) == kind)
        start = PrevColumn(text, start);
    while (end < size && CharClass(text, end) == kind)
        end = NextColumn(text, end);
}

void WrapStarts(std::string_view text, int width, int tabSize, std::vector<int>& starts)
{
    starts.assign(1, 0);
    const int tab = tabSize > 0 ? tabSize : 1;
    const int limit = width > 0 ? width : 1;
    const int size = static_cast<int>(text.size());
    int cell = 0;        // from the line's start: tab stops do not move with the wrapping
    int rowCell = 0;     // where the current display row starts
    int breakAfter = -1; // the column after the last blank or tab of this row
    int breakCell = 0;
    for (int i = 0; i < size;)
    {
        const bool blank = text[static_cast<std::size_t>(i)] == ' ' || text[static_cast<std::size_t>(i)] == '\t';
        const int w = text[static_cast<std::size_t>(i)] == '\t' ? tab - cell % tab : 1;
        // A row breaks when the next character would pass the limit, but never while the row is
        // still empty, so a tab wider than the limit stays on its row.
        if (cell + w - rowCell > limit && cell > rowCell)
        {
            // The break after a blank is used only if it lies inside this row. Example, width 10
            // and "aaaa bbbbbbbb": at the b in cell 10 the row breaks at column 5, just after the
            // blank.
            if (breakAfter > starts.back() && breakAfter <= i)
            {
                starts.push_back(breakAfter);
                rowCell = breakCell;
            }
            else
            {
                starts.push_back(i);
                rowCell = cell;
            }
            breakAfter = -1;
        }
        cell += w;
        i += std::max(1, CharLength(text, i));
        if (blank)
        {
            breakAfter = i;
            breakCell = cell;
        }
    }
}

} // namespace texteditor
