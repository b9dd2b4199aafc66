/*
 * Checks the line comparison end to end. The Compare helper runs a CTextCompare over two strings,
 * requires a text result, and returns the sections, which the fixed tests match against
 * expectations built by Section. Those tests cover equal input, incomplete last lines, insertions,
 * where an added duplicate line is placed, ignored blocks, NUL bytes and the white-space and case
 * rules. CheckInvariants states what any result must satisfy, and two tests feed it random or long
 * inputs under several search settings. The last two tests check line classing and hashing
 * directly through AssignLineClasses, HashLine and LinesEqual.
 */
#include "textcompare/ComparisonText.h"
#include "textcompare/LineEquivalence.h"
#include "textcompare/TextCompare.h"

#include "definitions/CompareParams.h"
#include "platform/Regex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// Found by argument lookup, so failures print sections readably.
void PrintTo(const CTextSection& s, std::ostream* os)
{
    *os << "{L " << s.nLeftFirst << ".." << s.nLeftLast << ", R " << s.nRightFirst << ".." << s.nRightLast
        << ", kind " << s.nKind << "}";
}

namespace {

// Uses EXPECT rather than ASSERT, so a bad return code or a binary result is reported but the
// sections are still returned for the caller's own check.
std::vector<CTextSection> Compare(const std::string& left, const std::string& right, const CTextCompare& compare = {})
{
    CTextSectionList list;
    int binary = 0;
    EXPECT_EQ(compare.Compare({left, right}, binary, list), 0);
    EXPECT_EQ(binary, 0);
    return list.Sections();
}

CTextSection Section(int l0, int l1, int r0, int r1, int kind = SECTION_CHANGED)
{
    CTextSection s;
    s.nLeftFirst = l0;
    s.nLeftLast = l1;
    s.nRightFirst = r0;
    s.nRightLast = r1;
    s.nKind = kind;
    return s;
}

TEST(TextCompare, EqualInputsGiveNoSection)
{
    // Empty texts, and texts whose last lines lack a line end on both sides, also give no section.
    EXPECT_TRUE(Compare("a\nb\nc\n", "a\nb\nc\n").empty());
    EXPECT_TRUE(Compare("", "").empty());
    EXPECT_TRUE(Compare("a\nb", "a\nb").empty());
}

TEST(TextCompare, LastLineDifference)
{
    EXPECT_EQ(Compare("a\nb\nc\n", "a\nb\nd\n"), std::vector{Section(2, 2, 2, 2)});
    // A missing final line end makes the last lines differ.
    EXPECT_EQ(Compare("a\nb", "a\nb\n"), std::vector{Section(1, 1, 1, 1)});
    EXPECT_EQ(Compare("a\nb\n", "a\nb\nc"), std::vector{Section(2, 1, 2, 2)});
}

TEST(TextCompare, InsertionHasAnEmptyLeftRange)
{
    const auto sections = Compare("a\nb\n", "a\nx\ny\nz\nb\n");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].nLeftFirst, 1);
    // Last one below first marks the empty left range at the insertion point, 1.
    EXPECT_EQ(sections[0].nLeftLast, 0);
    EXPECT_EQ(sections[0].RightCount(), 3);
    EXPECT_EQ(sections[0].nRightFirst, 1);
}

TEST(TextCompare, RunsSlideDownWhenNothingLinesUp)
{
    // Inserting a copy of line 1 right after it reports the second copy.
    EXPECT_EQ(Compare("a\nb\nc\n", "a\nb\nb\nc\n"), std::vector{Section(2, 1, 2, 2)});
    // The added blank line could pair against any of the right's blanks at 1, 2 or 3; it is
    // reported at 3, after the unchanged run, like the copy of b above.
    EXPECT_EQ(Compare("x\n\n\ny\n", "x\n\n\n\ny\n"), std::vector{Section(3, 2, 3, 3)});
}

TEST(TextCompare, IgnoredBlocksAndTheirNeighbours)
{
    CTextCompare compare;
    compare.m_bIgnoreBlankLines = true;
    // The only difference is an inserted empty line, so the section is kept but marked
    // SECTION_IGNORED rather than dropped.
    EXPECT_EQ(Compare("a\nb\n", "a\n\nb\n", compare), std::vector{Section(1, 0, 1, 1, SECTION_IGNORED)});
    EXPECT_EQ(Compare("a\nb\n", "a\n\nB\n", compare), std::vector{Section(1, 1, 1, 2)});
    // A line of blanks is not empty.
    EXPECT_EQ(Compare("a\nb\n", "a\n   \nb\n", compare), std::vector{Section(1, 0, 1, 1)});

    // Lines matching ^# count as ignorable; filtered keeps the filter's address, so filter must
    // stay alive while filtered compares.
    platform::CRegex filter;
    ASSERT_TRUE(CompileLineFilter("^#", filter));
    CTextCompare filtered;
    filtered.m_lineFilter = &filter;
    // Both differing lines match the filter, so their section is only ignored.
    EXPECT_EQ(Compare("a\n#x\nb\n", "a\n#y\nb\n", filtered), std::vector{Section(1, 1, 1, 1, SECTION_IGNORED)});
    // " y" does not start with #, so the same position becomes a real change.
    EXPECT_EQ(Compare("a\n#x\nb\n", "a\n y\nb\n", filtered), std::vector{Section(1, 1, 1, 1)});
}

TEST(TextCompare, NulBytesCompareAsBytes)
{
    CTextCompare compare;
    CTextSectionList list;
    int binary = 0;
    // The length argument keeps the embedded NUL, where a plain C string would stop at it. binary
    // is 1 when the byte streams are equal and -1 when they differ, and each call overwrites it.
    compare.Compare({std::string("a\0b", 3), std::string("a\0b", 3)}, binary, list);
    EXPECT_EQ(binary, 1);
    compare.Compare({std::string("a\0b", 3), std::string("a\0c", 3)}, binary, list);
    EXPECT_EQ(binary, -1);
    // A NUL on one side is enough: only the right text has one here, and the result is still a
    // byte comparison, -1.
    compare.Compare({std::string("a\nb\n"), std::string("a\0\n", 3)}, binary, list);
    EXPECT_EQ(binary, -1);
    // Byte results add no sections: three calls leave the list empty.
    EXPECT_EQ(list.GetCount(), 0);
}

// One row of the rule table: the RULE_ bits passed to ApplyRules, one line per side, and whether
// those lines should compare equal.
struct RuleCase
{
    const char* name;
    std::uint32_t rules;
    const char* left;
    const char* right;
    bool equal;
};

TEST(TextCompare, WhiteSpaceAndCaseRules)
{
    // The tab rows assume a tab size of 4. Worked example: in "ab\tx" the tab is at column 2 and
    // runs to the stop at 4, so it equals two spaces. A backspace steps the column back (after
    // abc\b it is 2, so again two spaces), and a carriage return resets it to 0 (four spaces). The
    // last two rows show that only the space-changes rule lets an incomplete line equal a complete
    // one.
    const RuleCase cases[] = {
        {"changes: runs", RULE_IGNORESPACEDIFFERENCES, "a  b\n", "a b\n", true},
        {"changes: trailing", RULE_IGNORESPACEDIFFERENCES, "a b  \n", "a b\n", true},
        {"changes: none against some", RULE_IGNORESPACEDIFFERENCES, "a b\n", "ab\n", false},
        {"changes: leading", RULE_IGNORESPACEDIFFERENCES, " a\n", "a\n", false},
        {"all: removed", RULE_IGNOREALLSPACE, "a b\n", "ab\n", true},
        {"all: tabs", RULE_IGNOREALLSPACE, "\ta\tb \n", "ab\n", true},
        {"tabs: column 0", RULE_IGNORETABEXPANSION, "\tx\n", "    x\n", true},
        {"tabs: to the next stop", RULE_IGNORETABEXPANSION, "ab\tx\n", "ab  x\n", true},
        {"tabs: too few", RULE_IGNORETABEXPANSION, "ab\tx\n", "ab x\n", false},
        {"tabs: backspace", RULE_IGNORETABEXPANSION, "abc\b\tx\n", "abc\b  x\n", true},
        {"tabs: carriage return", RULE_IGNORETABEXPANSION, "abcdef\r\tx\n", "abcdef\r    x\n", true},
        {"case", RULE_IGNORECASE, "Hello World\n", "hELLO wORLD\n", true},
        {"case: lengths", RULE_IGNORECASE, "Hello\n", "hello \n", false},
        {"case and changes", RULE_IGNORECASE | RULE_IGNORESPACEDIFFERENCES, "A  B\n", "a b\n", true},
        {"no rule", 0, "a b\n", "a  b\n", false},
        {"incomplete under changes", RULE_IGNORESPACEDIFFERENCES, "a b", "a b\n", true},
        {"incomplete under tabs", RULE_IGNORETABEXPANSION, "a b", "a b\n", false},
    };
    for (const auto& c : cases)
    {
        CTextCompare compare;
        ApplyRules(compare, c.rules, nullptr, 4);
        // Each case line follows a shared first line, and equal means the comparison returns no
        // section at all.
        EXPECT_EQ(Compare(std::string("x\n") + c.left, std::string("x\n") + c.right, compare).empty(), c.equal)
            << c.name;
    }
}

TEST(TextCompare, SectionListOperations)
{
    CTextSectionList list;
    CTextSection a = Section(0, 1, 0, 0);
    a.nLeftApparentFirst = 0;
    a.nLeftApparentLast = 1;
    CTextSection b = Section(5, 4, 4, 6, SECTION_RIGHTONLY);
    b.nLeftApparentFirst = 6;
    b.nLeftApparentLast = 8;
    CTextSection t = Section(9, 9, 9, 9, SECTION_TRIVIAL);
    t.nLeftApparentFirst = t.nLeftApparentLast = 10;
    list.Add(a);
    list.Add(b);
    list.Add(t);
    // 7 lies in b's apparent span 6..8, while 3 falls in the gap between a and b and gives -1.
    EXPECT_EQ(list.FindByApparentLine(7), 1);
    EXPECT_EQ(list.FindByApparentLine(3), -1);
    EXPECT_TRUE(list.IsRowInSection(1, 0));
    EXPECT_EQ(list.FindNext(2), 1);
    EXPECT_EQ(list.FindNext(9), -1); // the trivial one does not count
    EXPECT_EQ(list.FindPrevious(5), 0);
    CTextSection out;
    // Index 7 is past the three sections, so GetAt returns false and writes into out a default
    // section whose ghost starts are 0, which zero mirrors.
    EXPECT_FALSE(list.GetAt(7, out));
    CTextSection zero;
    zero.nLeftGhostFirst = zero.nRightGhostFirst = 0;
    EXPECT_EQ(out, zero);

    CTextSectionList swapped = list;
    swapped.SwapSides();
    // Swapping mirrors b: its right-only kind becomes left-only, and its left start takes the old
    // right start, 4.
    EXPECT_EQ(swapped.Sections()[1].nKind, SECTION_LEFTONLY);
    EXPECT_EQ(swapped.Sections()[1].nLeftFirst, 4);
    swapped.SwapSides();
    EXPECT_EQ(swapped.Sections(), list.Sections());
    // t is the only section whose kind is neither changed nor one-sided, and the count drops from
    // 3 to 2.
    list.RemoveIgnored();
    EXPECT_EQ(list.GetCount(), 2);
}

// Checks what every result must satisfy: sections in order without overlap, and the lines outside
// them pairing up one to one and equal under the rules.
void CheckInvariants(const std::string& left, const std::string& right, const CTextCompare& compare,
                     const std::vector<CTextSection>& sections)
{
    // Splits the text keeping each '\n' with its line. When no '\n' is left, find returns npos and
    // the min turns it into size-1, so a final incomplete line runs to the end. Empty text gives
    // no lines.
    const auto split = [](const std::string& text) {
        std::vector<std::string_view> lines;
        for (std::size_t start = 0; start < text.size();)
        {
            const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
            lines.push_back(std::string_view(text).substr(start, end - start));
            start = end;
        }
        return lines;
    };
    const auto l = split(left);
    const auto r = split(right);
    const LINE_RULES rules{compare.m_nWhiteSpace, compare.m_bIgnoreCase, compare.m_nTabSize};
    int i = 0;
    int j = 0;
    // Pairs the unchanged lines from the current i and j up to the next section's starts,
    // advancing both through the reference capture; both runs must have the same length.
    const auto matchUpTo = [&](int li, int rj) {
        ASSERT_EQ(li - i, rj - j) << "unchanged runs must have the same length";
        for (; i < li; ++i, ++j)
        {
            ASSERT_TRUE(LinesEqual(l[static_cast<std::size_t>(i)], r[static_cast<std::size_t>(j)], rules))
                << "line " << i << " / " << j;
            // Records whether each line has its line end; under white-space settings below 2, a
            // missing end may only match another missing end.
            const bool lEnd = l[static_cast<std::size_t>(i)].back() == '\n';
            const bool rEnd = r[static_cast<std::size_t>(j)].back() == '\n';
            if (compare.m_nWhiteSpace < 2)
            {
                ASSERT_EQ(lEnd, rEnd) << "an incomplete last line only matches another";
            }
        }
    };
    for (const CTextSection& s : sections)
    {
        // Sections must start no earlier than the previous one ended and must cover at least one
        // line on some side, so they never overlap, run backwards or come out empty.
        ASSERT_GE(s.nLeftFirst, i);
        ASSERT_GE(s.nRightFirst, j);
        ASSERT_GE(s.LeftCount() + s.RightCount(), 1);
        matchUpTo(s.nLeftFirst, s.nRightFirst);
        i = s.nLeftLast + 1;
        j = s.nRightLast + 1;
    }
    // Lines after the last section must pair up too, which also checks that both texts end
    // together.
    matchUpTo(static_cast<int>(l.size()), static_cast<int>(r.size()));
}

// Lines are drawn at random from the vocabulary, which includes "", so blank lines occur. finalEol
// decides whether the last line gets its '\n', and zero lines give an empty text.
std::string RandomText(std::mt19937& rng, const std::vector<std::string>& vocabulary, int lines, bool finalEol)
{
    std::string text;
    for (int k = 0; k < lines; ++k)
    {
        text += vocabulary[rng() % vocabulary.size()];
        if (k + 1 < lines || finalEol)
            text += '\n';
    }
    return text;
}

std::string Edit(std::mt19937& rng, const std::string& text, const std::vector<std::string>& vocabulary, int edits)
{
    std::vector<std::string> lines;
    // Unlike the split in CheckInvariants, this one drops the line ends, and a text ending in '\n'
    // yields no extra empty line because the loop stops at the text's end.
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (int e = 0; e < edits; ++e)
    {
        // The position runs from 0 to the line count inclusive, so an insert can append, while a
        // delete or replace at the end position does nothing.
        const std::size_t at = lines.empty() ? 0 : rng() % (lines.size() + 1);
        switch (rng() % 3)
        {
        case 0:
            if (at < lines.size())
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 1:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), vocabulary[rng() % vocabulary.size()]);
            break;
        default:
            if (at < lines.size())
                lines[at] = vocabulary[rng() % vocabulary.size()];
        }
    }
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k)
        out += lines[k] + (k + 1 < lines.size() || rng() % 4 ? "\n" : "");
    return out;
}

TEST(TextCompare, InvariantsHoldForEveryVariantOfTheSearch)
{
    // Holds pairs that differ only in space runs, leading or trailing space, tabs or case, so the
    // rule variants meet lines that are equal under them but not byte for byte.
    const std::vector<std::string> vocabulary{"a", "b", "c", "}", "", "x y", "x  y", " x y", "\tz", "Z", "z  ",
                                              "{", "return 0;", "RETURN 0;"};
    // With a fixed seed a failing round repeats, and SCOPED_TRACE below names the variant and the
    // round.
    std::mt19937 rng(12345);
    struct VARIANT
    {
        const char* name;
        bool heuristic;
        bool noDiscards;
        int tooExpensive;
        std::uint32_t rules;
    };
    const VARIANT variants[] = {
        {"default", true, false, 256, 0},
        {"minimal", false, true, 256, 0},
        {"GNU settings", false, false, 4096, 0},
        {"early cut-off", true, false, 1, 0},
        {"space changes", true, false, 256, RULE_IGNORESPACEDIFFERENCES},
        {"all space and case", true, false, 256, RULE_IGNOREALLSPACE | RULE_IGNORECASE},
        {"tabs", true, false, 256, RULE_IGNORETABEXPANSION},
    };
    for (int round = 0; round < 60; ++round)
    {
        // Every third round allows up to 1999 lines and the rest up to 149; the number of edits
        // goes up to a third of that size (666 or 50).
        const int size = round % 3 == 0 ? 2000 : 150;
        const std::string left = RandomText(rng, vocabulary, static_cast<int>(rng() % size), rng() % 2);
        const std::string right = Edit(rng, left, vocabulary, static_cast<int>(rng() % (size / 3 + 1)));
        for (const auto& v : variants)
        {
            CTextCompare compare;
            ApplyRules(compare, v.rules, nullptr, 4);
            compare.m_bHeuristic = v.heuristic;
            compare.m_bNoDiscards = v.noDiscards;
            compare.m_nMinimumTooExpensive = v.tooExpensive;
            SCOPED_TRACE(std::string(v.name) + ", round " + std::to_string(round));
            CheckInvariants(left, right, compare, Compare(left, right, compare));
            // ASSERT failures inside CheckInvariants only return from that function, so the test
            // checks here and stops at the first fatal failure.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(TextCompare, GoodDiagonalHeuristicOnALongHardInput)
{
    // Long unique runs with scattered moves make the search expensive enough for the heuristic.
    std::mt19937 rng(7);
    std::string left;
    std::string right;
    for (int i = 0; i < 20000; ++i)
    {
        const std::string line = "line " + std::to_string(i % 3000) + "\n";
        left += line;
        if (rng() % 3 != 0)
            right += line;
        if (rng() % 4 == 0)
            right += "other " + std::to_string(rng() % 500) + "\n";
    }
    // Only the invariants are checked, with the heuristic on and off, so the two results need not
    // be the same.
    for (const bool heuristic : {true, false})
    {
        CTextCompare compare;
        compare.m_bHeuristic = heuristic;
        CheckInvariants(left, right, compare, Compare(left, right, compare));
    }
}

// Classes are numbered by first appearance, left side first; equal lines share one whatever the
// table's size (enough distinct lines that it grows several times), and an incomplete last line
// joins only another incomplete last line unless space changes are ignored.
TEST(LineEquivalence, ClassesFollowEqualityThroughTheTablesGrowth)
{
    struct CASE
    {
        LINE_RULES rules;
        bool incompleteJoins;
    };
    // The cases are default rules, case ignored, and white-space setting 2; only the last lets the
    // incomplete last line join a complete one.
    for (const CASE& c : {CASE{LINE_RULES{}, false}, CASE{LINE_RULES{0, true, 4}, false}, CASE{LINE_RULES{2, false, 4}, true}})
    {
        std::string left;
        std::string right;
        for (int i = 0; i < 20000; ++i)
            left += "line " + std::to_string(i) + "\n";
        for (int i = 0; i < 20000; i += 2)
            right += "line " + std::to_string(i) + "\n" + "other " + std::to_string(i) + "\n";
        right += "line 7"; // no line end: incomplete
        MATCH_LINES lines[2];
        lines[0].m_text = left;
        // The text handed over ends in '\n', and m_bIncompleteLast carries the fact that its last
        // line had none.
        std::string rightText = right + "\n";
        lines[1].m_text = rightText;
        lines[1].m_bIncompleteLast = true;
        std::vector<int> classes[2];
        int classCount = 0;
        AssignLineClasses(lines[0], lines[1], c.rules, classes[0], classes[1], classCount);
        ASSERT_EQ(classes[0].size(), 20000u);
        // Ten thousand pairs plus the final line give 20001.
        ASSERT_EQ(classes[1].size(), 20001u);
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(classes[0][static_cast<std::size_t>(i)], i) << "first appearance order";
        for (std::size_t i = 0; i < 20000; i += 2)
        {
            ASSERT_EQ(classes[1][i], static_cast<int>(i)) << "equal to the left line";
            // New classes continue after the left side's 20000: right index 5, "other 4", gets
            // 20000 + 4/2 = 20002.
            ASSERT_EQ(classes[1][i + 1], 20000 + static_cast<int>(i / 2)) << "new after the left side's";
        }
        EXPECT_EQ(classes[1].back() == 7, c.incompleteJoins);
        EXPECT_EQ(classCount, 30000 + (c.incompleteJoins ? 0 : 1));
    }
}

TEST(LineEquivalence, RuleHashAgreesWithRuleEquality)
{
    const LINE_RULES space{2, false, 4};
    // The hash must agree with equality: under setting 2 these two lines are equal, so they hash
    // alike.
    EXPECT_EQ(HashLine("a  b  \n", space), HashLine("a b\n", space));
    const LINE_RULES tabs{1, true, 4};
    // The tab at column 1 runs to column 4, which is three spaces, and case is ignored.
    EXPECT_EQ(HashLine("A\tb\n", tabs), HashLine("a   B\n", tabs));
    // LinesEqual accepts the second text without its line end; line-end agreement is checked
    // separately, as in CheckInvariants.
    EXPECT_TRUE(LinesEqual("A\tb\n", "a   B", tabs));
    EXPECT_EQ(HashLine("", LINE_RULES{}), 0u);
    // 'a' is 97, so the result is 97 * 128 + 98 = 12514, consistent with shifting the running hash
    // left by 7 and adding each byte, starting from 0 for the empty line.
    EXPECT_EQ(HashLine("ab", LINE_RULES{}), (std::uint32_t{'a'} << 7) + 'b');
}

} // namespace
