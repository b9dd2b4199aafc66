/*
 * Line reading and small text helpers shared by the readers. ReadProjectLines loads a whole file
 * and splits it into lines; the other functions trim, unquote, compare without case, match keyword
 * tables, swap extensions and pull quoted names out of text. None of them keeps state.
 */
#include "projectcompare/readers/ProjectText.h"

#include <cctype>
#include <fstream>
#include <sstream>

bool ReadProjectLines(const std::string& path, std::vector<std::string>& lines)
{
    // The list is cleared first, so a failed open leaves it empty instead of holding the previous
    // file's lines.
    lines.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    if (file.bad())
        return false;
    const std::string text = std::move(buffer).str();
    // A UTF-8 byte-order mark is skipped only at the very start of the file.
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        // next is taken before end is trimmed, so the scan resumes after the '\n' however many CRs
        // are stripped. A last line without '\n' still counts, and a file ending in '\n' adds no
        // empty line: "a\r\nb\n" gives "a" and "b".
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        // Files written on Windows end their lines with CR LF.
        while (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text, start, end - start);
        start = next;
    }
    return true;
}

// CR and LF are trimmed as well as spaces and tabs.
std::string_view TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Each end quote is removed on its own, so an unbalanced value loses its single quote: ` " x.frm "
// ` gives "x.frm" and `"abc` gives "abc".
std::string CleanValue(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(TrimBlanks(text));
}

namespace
{

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Only the first length characters of the trimmed line are compared, so {0, "Project", 7} also
// matches "projects". When several entries match, the earlier one in the table wins.
int MatchKeyword(std::string_view line, const PROJECT_KEYWORD* table, std::size_t count)
{
    const std::string_view trimmed = TrimBlanks(line);
    for (std::size_t i = 0; i < count; ++i)
    {
        const PROJECT_KEYWORD& entry = table[i];
        if (trimmed.size() >= entry.length &&
            EqualsNoCase(trimmed.substr(0, entry.length), entry.keyword.substr(0, entry.length)))
            return entry.id;
    }
    return -1;
}

// Only '/' is taken as a separator, so a dot in a folder name is not read as an extension: "a.b/c"
// with ".x" gives "a.b/c.x".
std::string ReplaceExtension(const std::string& path, std::string_view extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + std::string(extension);
    return path.substr(0, dot) + std::string(extension);
}

// Quotes pair from left to right. A last unpaired quote and the text after it are dropped, and two
// adjacent quotes give an empty name: `"a" x "b"` gives a and b.
std::vector<std::string> QuotedNames(std::string_view text, char quote)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (true)
    {
        const std::size_t open = text.find(quote, at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find(quote, open + 1);
        if (close == std::string_view::npos)
            break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return names;
}
