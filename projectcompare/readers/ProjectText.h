#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the project readers share: reading a text file as lines the way the IDEs wrote them, the
// keyword tables and the cleaning of values.

// The lines of a text file without their line ends ("\r\n", "\n" or a lone "\r" at a line's end) and
// without a UTF-8 byte-order mark. False when the file cannot be opened.
bool ReadProjectLines(const std::string& path, std::vector<std::string>& lines);

// The text without blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);
// A value as the readers take it from a line: blanks removed at both ends, then double quotes at
// both ends (and the blanks that were inside them). Empty means no value.
std::string CleanValue(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// One entry of a keyword table: a line matches when, trimmed, its first `length` characters equal
// the keyword without regard to case.
struct PROJECT_KEYWORD
{
    int id;
    std::string_view keyword;
    std::size_t length;
};

// The id of the first entry the line matches, or -1.
int MatchKeyword(std::string_view line, const PROJECT_KEYWORD* table, std::size_t count);
template <std::size_t N>
int MatchKeyword(std::string_view line, const PROJECT_KEYWORD (&table)[N])
{
    return MatchKeyword(line, table, N);
}

// The path with its extension (from the last dot of its last element) replaced; the extension is
// appended when there is none.
std::string ReplaceExtension(const std::string& path, std::string_view extension);

// Every text between a pair of `quote` characters, in order.
std::vector<std::string> QuotedNames(std::string_view text, char quote);
