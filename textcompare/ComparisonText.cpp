/*
 * Turns lines, or a whole text, into the text the line comparison works on, and maps the rule bits
 * onto the comparison's own settings. Comments are removed through a syntax parser, white space is
 * trimmed at either end, and the CR before a line feed is dropped. CLineRules wraps
 * ComparisonLineText with a parser cookie and a scratch buffer. BuildComparisonText and
 * ComparisonTextOf feed it lines in order from the first, so a comment left open at the end of one
 * line is still open on the next.
 */
#include "textcompare/ComparisonText.h"

#include "editing/SyntaxLineParser.h"
#include "platform/Regex.h"
#include "textcompare/TextCompare.h"

namespace {

// Runs the parser tags with this class are the ones left out of the comparison text.
constexpr int kCommentClass = 11;

// The rules applied to one line after the other: the comment parser's state goes from each line to
// the next.
class CLineRules
{
public:
    CLineRules(std::uint32_t rules, const ISyntaxLineParser* parser) : m_dwRules(rules), m_parser(parser) {}

    // Valid until the next line.
    std::string_view operator()(std::string_view line)
    {
        // m_dwCookie is updated in place, and the returned view may point into m_strScratch, which
        // the next call overwrites.
        return ComparisonLineText(line, m_dwRules, m_parser, m_dwCookie, m_strScratch);
    }

private:
    std::uint32_t m_dwRules;
    const ISyntaxLineParser* m_parser;
    std::uint32_t m_dwCookie = 0;
    std::string m_strScratch;
};

} // namespace

// The bits are tested from the strongest mode down, so when several are set the strongest wins:
// IGNOREALLSPACE together with IGNORETABEXPANSION gives 3.
int WhiteSpaceModeOf(std::uint32_t rules)
{
    if (rules & RULE_IGNOREALLSPACE)
        return 3;
    if (rules & RULE_IGNORESPACEDIFFERENCES)
        return 2;
    if (rules & RULE_IGNORETABEXPANSION)
        return 1;
    return 0;
}

bool CompileLineFilter(std::string_view pattern, platform::CRegex& filter, std::string* error)
{
    return filter.Compile(pattern, platform::CRegex::Syntax::Classic, error);
}

void ApplyRules(CTextCompare& compare, std::uint32_t rules, const platform::CRegex* filter, int tabSize)
{
    compare.m_nWhiteSpace = WhiteSpaceModeOf(rules);
    compare.m_bIgnoreCase = (rules & RULE_IGNORECASE) != 0;
    compare.m_bIgnoreBlankLines = (rules & RULE_IGNOREBLANKLINES) != 0;
    // An expression that failed to compile is never used, so the comparison runs without a filter
    // rather than with an empty one.
    compare.m_lineFilter = ((rules & RULE_IGNORELINESMATCHINGFILTER) && filter && filter->IsCompiled()) ? filter : nullptr;
    // A zero or negative tab size falls back to 4.
    compare.m_nTabSize = tabSize > 0 ? tabSize : 4;
}

bool IsTrimmableSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Each block starts a run at its position that lasts until the next block starts, or to the end of
// the line; only runs of the comment class are dropped.
std::string GetLineTextWithoutComments(std::string_view line, std::uint32_t& cookie, const ISyntaxLineParser& parser)
{
    std::vector<SSyntaxBlock> blocks;
    cookie = parser.ParseLineComments(cookie, line, &blocks);
    std::string text;
    text.reserve(line.size());
    int start = 0;
    int colorClass = -1; // text before the first block keeps its place
    for (const SSyntaxBlock& block : blocks)
    {
        // The position is clamped to [start, line size], so a run never has a negative length or
        // reaches past the line: a block at 50 on a 20-character line ends the previous run at 20.
        const int position = std::min(std::max(block.position, start), static_cast<int>(line.size()));
        if (colorClass != kCommentClass)
            text.append(line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(position - start)));
        start = position;
        colorClass = block.colorClass;
    }
    // The last block's run reaches the end of the line and goes with it when it is a comment.
    if (colorClass != kCommentClass)
        text.append(line.substr(static_cast<std::size_t>(start)));
    return text;
}

std::string_view ComparisonLineText(std::string_view line, std::uint32_t rules, const ISyntaxLineParser* parser,
                                    std::uint32_t& cookie, std::string& scratch)
{
    // Without a parser the comment rule does nothing, and the cookie stays as it was.
    if ((rules & RULE_IGNORECOMMENTS) && parser != nullptr)
    {
        scratch = GetLineTextWithoutComments(line, cookie, *parser);
        line = scratch;
    }
    // Trimming comes after comment removal, so the space left before a dropped comment goes too:
    // "x = 1; // c" becomes "x = 1; ", then "x = 1;".
    if (rules & RULE_IGNORELEADINGSPACE)
        while (!line.empty() && IsTrimmableSpace(line.front()))
            line.remove_prefix(1);
    if (rules & RULE_IGNORETRAILINGSPACE)
        while (!line.empty() && IsTrimmableSpace(line.back()))
            line.remove_suffix(1);
    return line;
}

std::string BuildComparisonText(const std::vector<std::string_view>& lines, std::uint32_t rules,
                                const ISyntaxLineParser* parser)
{
    std::string text;
    std::size_t total = 0;
    // One separator is counted for every line, one more than is written, and the rules only
    // shorten lines, so the reserve is an upper bound.
    for (const auto line : lines)
        total += line.size() + 1;
    text.reserve(total);
    CLineRules apply(rules, parser);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        text.append(apply(lines[i]));
        // Separators go only between lines, so the text has no final "\n".
        if (i + 1 < lines.size())
            text.push_back('\n');
    }
    return text;
}

std::string_view ComparisonTextOf(std::string_view text, std::uint32_t rules, const ISyntaxLineParser* parser,
                                  std::string& storage)
{
    // When no rule changes the text, the input view comes back as it is and storage is left
    // untouched.
    if ((rules & kComparisonTextRules) == 0)
        return text;
    storage.clear();
    storage.reserve(text.size() + 1);
    CLineRules apply(rules, parser);
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t found = text.find('\n', start);
        const bool newline = found != std::string_view::npos;
        const std::size_t end = newline ? found : text.size();
        std::string_view line = text.substr(start, end - start);
        // A text ending in "\n" gives no extra empty line, because start then reaches the text's
        // size and the loop ends.
        start = newline ? end + 1 : end;
        if ((rules & RULE_IGNOREEOL) && newline && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        storage.append(apply(line));
        // Under the trailing-space rule a last line without "\n" gets one, so "a" and "a\n" give
        // the same text.
        if (newline || (rules & RULE_IGNORETRAILINGSPACE))
            storage.push_back('\n');
    }
    return storage;
}
