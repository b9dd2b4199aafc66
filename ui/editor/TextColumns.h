#pragma once

#include <string_view>
#include <vector>

// Positions in a line of the editor: columns are byte offsets in the line's UTF-8 text, cells are
// the fixed-width places on screen (a tab reaches the next multiple of the tab size, every other
// character takes one cell). A byte that does not start a valid UTF-8 sequence counts as one
// character of its own, so every line can be walked and edited whatever it holds.
namespace texteditor
{

// Bytes of the character that starts at `column` (1 for a bad sequence, 0 at the end).
int CharLength(std::string_view text, int column);
// The start of the next / previous character, clamped to the line.
int NextColumn(std::string_view text, int column);
int PrevColumn(std::string_view text, int column);
// The screen cell where `column` starts.
int CellOfColumn(std::string_view text, int column, int tabSize);
// The character boundary nearest to `cell` (a click in the right half of a character goes after it).
int ColumnOfCell(std::string_view text, int cell, int tabSize);
// The cells of the whole line.
int CellWidth(std::string_view text, int tabSize);
// Word steps as Ctrl+Left/Right make them: to the start of the next word, or the previous one.
int NextWordColumn(std::string_view text, int column);
int PrevWordColumn(std::string_view text, int column);
// The word (or run of blanks, or single other character) around `column`, for double-clicks.
void WordAt(std::string_view text, int column, int& start, int& end);

// Where the display rows of a line wrapped at `width` cells start (columns; the first is 0). A row
// ends after the last blank or tab that fits, or, when none fits, before the first character that
// does not; a row always takes at least one character.
void WrapStarts(std::string_view text, int width, int tabSize, std::vector<int>& starts);

} // namespace texteditor
