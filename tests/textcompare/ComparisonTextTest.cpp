/*
 * Checks the comparison-text builders against their rules. BuildComparisonText joins line views
 * with \n after applying the trimming and comment rules, and ComparisonTextOf does the same over a
 * whole text that keeps its line ends. Results go into CTextCompare to show how the rules change
 * the sections found. A small comment parser exercises comment removal across lines, and the two
 * builders are cross-checked on random inputs.
 */
#include "textcompare/ComparisonText.h"

#include "definitions/CompareParams.h"
#include "editing/SyntaxLineParser.h"
#include "textcompare/TextCompare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Runs one comparison and returns its sections; binary is expected to stay 0 because both inputs
// are plain text.
std::vector<CTextSection> Compare(const std::string& left, const std::string& right, const CTextCompare& compare)
{
    CTextSectionList list;
    int binary = 0;
    compare.Compare({left, right}, binary, list);
    EXPECT_EQ(binary, 0);
    return list.Sections();
}

TEST(ComparisonText, TrimmingRulesWorkOnTheComparisonText)
{
    const std::vector<std::string_view> left{"a", "b  ", "  c"};
    const std::vector<std::string_view> right{"a", "b", "c"};
    // Lines are joined by \n with no final line end, and rule 0 leaves every line unchanged.
    EXPECT_EQ(BuildComparisonText(left, 0, nullptr), "a\nb  \n  c");
    EXPECT_EQ(BuildComparisonText(left, RULE_IGNORETRAILINGSPACE, nullptr), "a\nb\n  c");
    // The last line is trimmed like every other.
    EXPECT_EQ(BuildComparisonText(left, RULE_IGNORELEADINGSPACE | RULE_IGNORETRAILINGSPACE, nullptr),
              BuildComparisonText(right, 0, nullptr));
    // A line of blanks becomes empty and so ignorable with the blank-line rule.
    CTextCompare compare;
    // Only the compare object gets the blank-line rule here, so "   " still differs from nothing
    // until trailing-space trimming turns it into an empty line.
    ApplyRules(compare, RULE_IGNOREBLANKLINES, nullptr, 4);
    const std::vector<std::string_view> inserted{"a", "   ", "b"};
    const std::vector<std::string_view> plain{"a", "b"};
    EXPECT_FALSE(Compare(BuildComparisonText(inserted, RULE_IGNOREBLANKLINES, nullptr),
                         BuildComparisonText(plain, 0, nullptr), compare)
                     .empty());
    const auto sections = Compare(BuildComparisonText(inserted, RULE_IGNOREBLANKLINES | RULE_IGNORETRAILINGSPACE, nullptr),
                                  BuildComparisonText(plain, 0, nullptr), compare);
    // The inserted empty line is the only difference, and it is classified as ignored rather than
    // changed.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].nKind, SECTION_IGNORED);
}

// A parser that colours "//" to the end of the line and "/* */" across lines as comments.
class CCommentParser : public ISyntaxLineParser
{
public:
    std::uint32_t ParseLine(std::uint32_t cookie, std::string_view line, std::vector<SSyntaxBlock>* blocks) const override
    {
        int position = 0;
        bool inComment = cookie != 0;
        blocks->push_back({0, inComment ? 11 : 3});
        while (position < static_cast<int>(line.size()))
        {
            const std::string_view rest = line.substr(static_cast<std::size_t>(position));
            if (!inComment && rest.substr(0, 2) == "//")
            {
                blocks->push_back({position, 11});
                return 0;
            }
            if (!inComment && rest.substr(0, 2) == "/*")
            {
                blocks->push_back({position, 11});
                inComment = true;
                position += 2;
                continue;
            }
            if (inComment && rest.substr(0, 2) == "*/")
            {
                blocks->push_back({position + 2, 3});
                inComment = false;
                position += 2;
                continue;
            }
            ++position;
        }
        return inComment ? 1 : 0;
    }
};

TEST(ComparisonText, CommentRuleRemovesCommentRunsAcrossLines)
{
    const CCommentParser parser;
    const std::vector<std::string_view> lines{"int a; // one", "x /* two", "still */ y", "z"};
    EXPECT_EQ(BuildComparisonText(lines, RULE_IGNORECOMMENTS, &parser), "int a; \nx \n y\nz");
    EXPECT_EQ(BuildComparisonText(lines, RULE_IGNORECOMMENTS | RULE_IGNORETRAILINGSPACE, &parser), "int a;\nx\n y\nz");
    // Without a parser the text is unchanged.
    EXPECT_EQ(BuildComparisonText(lines, RULE_IGNORECOMMENTS, nullptr), "int a; // one\nx /* two\nstill */ y\nz");
}

struct TEXT_CASE
{
    const char* name;
    std::uint32_t rules;
    const char* text;
    const char* expected;
};

// Whole texts with their line ends, as the diff command builds them.
TEST(ComparisonText, OfAWholeTextKeepsEachLinesEnd)
{
    // Each case holds a name, rules, input and expected text; the line-end rule drops only a CR
    // directly before an LF.
    const TEXT_CASE cases[] = {
        {"no rule: the text itself", 0, "a \r\n  b", "a \r\n  b"},
        {"line ends: CR before LF goes", RULE_IGNOREEOL, "a\r\nb\r\r\n", "a\nb\r\n"},
        {"line ends: a lone CR stays", RULE_IGNOREEOL, "a\rb\n", "a\rb\n"},
        {"line ends: CR of an unfinished line stays", RULE_IGNOREEOL, "a\r\nb\r", "a\nb\r"},
        {"leading space", RULE_IGNORELEADINGSPACE, " \ta\n\v\fb", "a\nb"},
        // A missing final line end is trailing white space.
        {"trailing space", RULE_IGNORETRAILINGSPACE, "a \t\nb\r\nc ", "a\nb\nc\n"},
        {"trailing space of an empty text", RULE_IGNORETRAILINGSPACE, "", ""},
        {"both ends, blank line", RULE_IGNORELEADINGSPACE | RULE_IGNORETRAILINGSPACE, "  \n x \n", "\nx\n"},
        {"comments without a parser", RULE_IGNORECOMMENTS, "a // b\n", "a // b\n"},
    };
    for (const TEXT_CASE& c : cases)
    {
        std::string storage;
        // storage is a fresh buffer per case, holding any result that cannot be a view of the
        // input.
        EXPECT_EQ(ComparisonTextOf(c.text, c.rules, nullptr, storage), c.expected) << c.name;
    }
    // Without a rule of its own nothing is copied.
    const std::string text = "a\n";
    std::string storage;
    // Rules this builder does not act on, such as case and all-space, return a view of the input
    // itself, checked by comparing data pointers.
    EXPECT_EQ(ComparisonTextOf(text, RULE_IGNORECASE | RULE_IGNOREALLSPACE, nullptr, storage).data(), text.data());
}

TEST(ComparisonText, OfAWholeTextCarriesCommentsAcrossLines)
{
    const CCommentParser parser;
    std::string storage;
    EXPECT_EQ(ComparisonTextOf("int a; // one\r\nx /* two\nstill */ y\nz", RULE_IGNORECOMMENTS | RULE_IGNOREEOL,
                               &parser, storage),
              "int a; \nx \n y\nz");
}

// Both forms run the same rules line by line: a text whose lines all end agrees with the lines
// joined, for every rule combination but the line-end rule (lines are given without their ends).
TEST(ComparisonText, BothFormsAgree)
{
    // Two pieces are paired per line, so a line can hold a comment opener from one piece and a
    // closer from the other; "\r" puts a CR inside or at the end of a line.
    const std::vector<std::string> vocabulary{"", " ", "a", " a ", "\tb\t", "c // x", "/* y", "z */ w", "\r"};
    const std::uint32_t ruleBits[] = {RULE_IGNORELEADINGSPACE, RULE_IGNORETRAILINGSPACE, RULE_IGNORECOMMENTS};
    const CCommentParser parser;
    // A fixed seed makes a failing round reproducible.
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round)
    {
        // Each round has up to 7 lines, and zero lines gives an empty text.
        std::vector<std::string> owned(rng() % 8);
        for (auto& line : owned)
            line = vocabulary[rng() % vocabulary.size()] + vocabulary[rng() % vocabulary.size()];
        const std::vector<std::string_view> lines(owned.begin(), owned.end());
        std::string text;
        for (const auto& line : owned)
            text += line + "\n";
        std::uint32_t rules = 0;
        for (const std::uint32_t bit : ruleBits)
            rules |= rng() % 2 ? bit : 0;
        std::string storage;
        const std::string joined = BuildComparisonText(lines, rules, &parser);
        // The whole text ends every line with \n, the last included, so the joined form needs a
        // final \n added; with no lines, both forms are empty.
        ASSERT_EQ(ComparisonTextOf(text, rules, &parser, storage), lines.empty() ? "" : joined + "\n")
            << "round " << round << " rules " << rules;
    }
}

} // namespace
