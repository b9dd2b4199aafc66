/*
 * Checks the text-comparison layer from the bottom up: splitting lines into words and hashing
 * them, stepping over UTF-8 characters, inline differences of two lines at word and character
 * level, the row-level call that turns comparison rules into settings, the helpers the views use,
 * the indexed synchronisation search against a plain scan, invariants over random lines, and one
 * very long line. Expected differences are written with D as inclusive byte ranges per side. The
 * parameterised suites use each case's name field as the test name. The random tests use fixed
 * seeds, so a failure repeats, and they print the lines that failed.
 */
#include "textcompare/StringCompare.h"

#include "definitions/CompareParams.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace
{

using Diffs = std::vector<STRINGDIFFERENCE>;

// Builds an expected difference from inclusive byte offsets. A side with nothing on it has its end
// one less than its start: D(0, -1, 0, 4) is nothing on the left against bytes 0..4 ("hello") on
// the right.
STRINGDIFFERENCE D(int start1, int end1, int start2, int end2)
{
    STRINGDIFFERENCE d;
    d.nStart1 = start1;
    d.nEnd1 = end1;
    d.nStart2 = start2;
    d.nEnd2 = end2;
    return d;
}

// Passes the same text both as the line the offsets refer to and as the text the hashes come from,
// so case is kept. Each word's bytes are then cut out by nStart and Length(). The custom set is
// handed to CWordBreaks for every kind; the cases below show it taking effect under
// WORDBREAK_CUSTOM.
std::vector<std::string> WordTexts(std::string_view line, int breakKind, std::string_view custom = ",;:.")
{
    std::vector<CWord> words;
    SplitWords(line, line, CWordBreaks(breakKind, custom), words);
    std::vector<std::string> texts;
    for (const CWord& word : words)
        texts.emplace_back(line.substr(word.nStart, word.Length()));
    return texts;
}

// ---------------------------------------------------------------------------------------------
// Splitting lines into words

struct SplitCase
{
    // Used as the test-name suffix by the lambda at the end of the instantiation, so it must be
    // unique and made only of letters, digits and underscores.
    const char* name;
    std::string line;
    int breakKind;
    // The break characters for WORDBREAK_CUSTOM. A multi-byte character counts as one break, as
    // the "、" case shows.
    std::string custom;
    std::vector<std::string> words;
};

// Empty fixture; TEST_P needs a class to hang the parameter on.
class SplitWordsTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitWordsTest, Words)
{
    const SplitCase& c = GetParam();
    // Compares whole word lists, so the expected order and count of words must both match.
    EXPECT_EQ(WordTexts(c.line, c.breakKind, c.custom), c.words);
}

// Each run of break characters gives one word per character ("((" becomes "(" and "("). White
// space separates words but never forms one. Bytes that are not valid UTF-8 stay inside the word
// around them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWordsTest,
    testing::Values(
        SplitCase{"CommaInsideWordAtKind0", "a,b", WORDBREAK_SPACE, ",;:.", {"a,b"}},
        SplitCase{"CommaBreaksAtKind1", "a,b", WORDBREAK_PUNCTUATION, ",;:.", {"a", ",", "b"}},
        SplitCase{"CustomDefault", "a.b-c;d", WORDBREAK_CUSTOM, ",;:.", {"a", ".", "b-c", ";", "d"}},
        SplitCase{"CustomOwnSet", "a.b-c", WORDBREAK_CUSTOM, "-", {"a.b", "-", "c"}},
        SplitCase{
            "BreakRunsAreSingleWords", "f((x))", WORDBREAK_PUNCTUATION, "", {"f", "(", "(", "x", ")", ")"}},
        SplitCase{"AllWhiteSpaceSeparates", "\t a \v\fb\r\n", WORDBREAK_SPACE, "", {"a", "b"}},
        SplitCase{"OnlySpace", " \t\r\n", WORDBREAK_PUNCTUATION, "", {}},
        SplitCase{"MultiByteCustomBreak", "日本、語", WORDBREAK_CUSTOM, "、", {"日本", "、", "語"}},
        // "é" is C3 A9 and "ã" is C3 A3: a break character never matches part of another character.
        SplitCase{"CustomBreakSharesLeadByte", "ãé", WORDBREAK_CUSTOM, "é", {"ã", "é"}},
        SplitCase{"CustomBreakNoPartialMatch", "ã", WORDBREAK_CUSTOM, "é", {"ã"}},
        // A non-breaking space (C2 A0) is not one of the separating white-space characters.
        SplitCase{"NonAsciiSpaceIsPartOfWord",
                  "a\xC2\xA0"
                  "b",
                  WORDBREAK_SPACE,
                  "",
                  {"a\xC2\xA0"
                   "b"}},
        SplitCase{"InvalidBytesStayInWord",
                  "a\xFF\xC3"
                  "b c",
                  WORDBREAK_PUNCTUATION,
                  "",
                  {"a\xFF\xC3"
                   "b",
                   "c"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Tries every printable ASCII character other than space, 0x21 to 0x7E. In "a+b" the '+' splits
// the line into three words under the punctuation kind, while "azb" stays one word. Under the
// space kind, every one of these lines is a single word.
TEST(SplitWordsTest, PunctuationKindBreaksAtExactlyTheAsciiPunctuation)
{
    for (int c = 0x21; c < 0x7F; ++c)
    {
        const std::string line = std::string("a") + static_cast<char>(c) + "b";
        // std::ispunct runs in the default C locale here, so the expected set is exactly ASCII
        // punctuation.
        const std::size_t expected = std::ispunct(c) ? 3 : 1;
        EXPECT_EQ(WordTexts(line, WORDBREAK_PUNCTUATION).size(), expected)
            << "character " << static_cast<char>(c);
        EXPECT_EQ(WordTexts(line, WORDBREAK_SPACE).size(), 1u) << "character " << static_cast<char>(c);
    }
}

// nEnd names the last byte of a word, not one past it. In "  é,b" the two-byte "é" starts at 2 and
// ends at 3, the comma is at 4 and "b" is at 5.
TEST(SplitWordsTest, WordOffsetsAreInclusive)
{
    std::vector<CWord> words;
    const std::string line = "  é,b";
    SplitWords(line, line, CWordBreaks(WORDBREAK_PUNCTUATION), words);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].nStart, 2);
    EXPECT_EQ(words[0].nEnd, 3); // last byte of the two-byte "é"
    EXPECT_EQ(words[1].nStart, 4);
    EXPECT_EQ(words[1].nEnd, 4);
    EXPECT_EQ(words[2].nStart, 5);
    EXPECT_EQ(words[2].nEnd, 5);
}

// The expected values spell out the rule. One byte hashes to its own value. The next byte adds to
// the previous hash plus that hash shifted left by seven. A byte of 0xFF enters as -1, which wraps
// to 0xFFFFFFFF in the unsigned 32-bit result.
TEST(HashWordTest, RotateAddOverSignedBytes)
{
    EXPECT_EQ(HashWord(""), 0u);
    EXPECT_EQ(HashWord("a"), 97u);
    EXPECT_EQ(HashWord("ab"), 97u + (97u << 7) + 98u);
    EXPECT_EQ(HashWord("\xFF"), 0xFFFFFFFFu); // the byte counts as -1
}

// The second argument of SplitWords is the text the hashes are taken from. Passing upper-folded
// copies makes "Hello" and "hELLO" produce equal words (same offsets, same hash). Passing the
// lines themselves makes their first hashes differ.
TEST(HashWordTest, FoldedWordsHashAlikeWhenCaseIsIgnored)
{
    const std::string line1 = "Hello WORLD";
    const std::string line2 = "hELLO world";
    std::vector<CWord> words1;
    std::vector<CWord> words2;
    SplitWords(line1, FoldedUpper(line1), CWordBreaks(WORDBREAK_SPACE), words1);
    SplitWords(line2, FoldedUpper(line2), CWordBreaks(WORDBREAK_SPACE), words2);
    EXPECT_EQ(words1, words2);
    SplitWords(line1, line1, CWordBreaks(WORDBREAK_SPACE), words1);
    SplitWords(line2, line2, CWordBreaks(WORDBREAK_SPACE), words2);
    EXPECT_NE(words1[0].nHash, words2[0].nHash);
}

// Walks the text forward with CharacterLength and backward with PreviousCharacterStart; both must
// find the same starts. The truncated pair at 10 and 11, the stray byte at 13, and both bytes of
// the overlong form at 14 and 15 each count as a one-byte character.
TEST(Utf8CharacterTest, ForwardAndBackwardSplitsAgree)
{
    // Valid sequences of every length, a truncated sequence, a stray continuation byte, an overlong form.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82"
                             "b\x80\xC0\xAF"
                             "c";
    std::vector<std::size_t> forward;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos))
        forward.push_back(pos);
    const std::vector<std::size_t> expected = {0, 1, 3, 6, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(forward, expected);
    std::vector<std::size_t> backward;
    // Each step moves pos to the start of the previous character and records that start. Inserting
    // at the front keeps the list ascending, so it can be compared with the forward one.
    for (std::size_t pos = text.size(); pos > 0; pos = PreviousCharacterStart(text, 0, pos))
        backward.insert(backward.begin(), PreviousCharacterStart(text, 0, pos));
    EXPECT_EQ(backward, expected);
}

// ---------------------------------------------------------------------------------------------
// Inline differences

struct LineCase
{
    const char* name;
    std::string line1;
    std::string line2;
    bool caseSensitive;
    std::uint32_t whiteSpace;
    int breakKind;
    // Each case gives its expected output at both levels; the two often differ only in how far the
    // character level narrows a word-level range.
    Diffs words;      // at word level
    Diffs characters; // at character level
};

class LineDifferencesTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(LineDifferencesTest, WordAndCharacterLevel)
{
    const LineCase& c = GetParam();
    Diffs out;
    EXPECT_TRUE(
        ComputeLineDifferences(c.line1, c.line2, c.caseSensitive, c.whiteSpace, c.breakKind, false, out));
    EXPECT_EQ(out, c.words) << "word level";
    EXPECT_TRUE(
        ComputeLineDifferences(c.line1, c.line2, c.caseSensitive, c.whiteSpace, c.breakKind, true, out));
    EXPECT_EQ(out, c.characters) << "character level";
}

// Short aliases keep the case table narrow.
constexpr std::uint32_t ALL = RULE_IGNOREALLSPACE;
constexpr std::uint32_t CHANGES = RULE_IGNORESPACEDIFFERENCES;
constexpr int PUNCT = WORDBREAK_PUNCTUATION;

// Some worked cases. In "x  =  1" against "x = 1", the second space of each gap stands against
// nothing: byte 2 against the empty range at 2, then byte 5 against the empty range at 4. In
// "abc\r\n" against "abc\n", the word level marks CR LF (3..4) against LF (3..3). The character
// level narrows that to the CR alone, against nothing just before the shared LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineDifferencesTest,
    testing::Values(
        LineCase{"Identical", "int a = 1;", "int a = 1;", true, 0, PUNCT, {}, {}},
        LineCase{"BothEmpty", "", "", true, 0, PUNCT, {}, {}},
        LineCase{
            "OneChangedWord", "int a = 1;", "int b = 1;", true, 0, PUNCT, {D(4, 4, 4, 4)}, {D(4, 4, 4, 4)}},
        // With white space ignored a word-level difference takes one separator after the words along.
        LineCase{"OneChangedWordSpaceIgnored",
                 "int a = 1;",
                 "int b = 1;",
                 true,
                 ALL,
                 PUNCT,
                 {D(4, 5, 4, 5)},
                 {D(4, 4, 4, 4)}},
        LineCase{"ExtraSpacesOnly",
                 "x  =  1",
                 "x = 1",
                 true,
                 0,
                 PUNCT,
                 {D(2, 2, 2, 1), D(5, 5, 4, 3)},
                 {D(2, 2, 2, 1), D(5, 5, 4, 3)}},
        LineCase{"ExtraSpacesSpaceRule", "x  =  1", "x = 1", true, CHANGES, PUNCT, {}, {}},
        LineCase{
            "ExtraSpacesLeadingSpaceRule", "x  =  1", "x = 1", true, RULE_IGNORELEADINGSPACE, PUNCT, {}, {}},
        LineCase{"LineAgainstEmpty", "hello world", "", true, 0, PUNCT, {D(0, 10, 0, -1)}, {D(0, 10, 0, -1)}},
        LineCase{"EmptyAgainstLine", "", "hello", true, 0, PUNCT, {D(0, -1, 0, 4)}, {D(0, -1, 0, 4)}},
        // The CR stands against nothing, just before the LF that both lines share.
        LineCase{"LineEnds", "abc\r\n", "abc\n", true, 0, PUNCT, {D(3, 4, 3, 3)}, {D(3, 3, 3, 2)}},
        LineCase{"CaseIgnored", "Hello World", "hello WORLD", false, 0, PUNCT, {}, {}},
        LineCase{
            "CaseKept", "Hello World", "hello world", true, 0, PUNCT, {D(0, 10, 0, 10)}, {D(0, 6, 0, 6)}},
        LineCase{"CaseIgnoredInsideRefinement",
                 "Foo.Bar",
                 "foo.baz",
                 false,
                 0,
                 PUNCT,
                 {D(4, 6, 4, 6)},
                 {D(6, 6, 6, 6)}},
        LineCase{"InsertedWord", "a c", "a b c", true, 0, PUNCT, {D(2, 1, 2, 2)}, {D(2, 1, 2, 2)}},
        LineCase{
            "DeletedWordSpaceIgnored", "a b c", "a c", true, ALL, PUNCT, {D(2, 3, 2, 1)}, {D(2, 3, 2, 1)}},
        // Words that touch through break characters: the difference stops before the word "b" that
        // both sides share.
        LineCase{
            "TouchingWordsSpaceIgnored", "a,b", "a,x,b", true, ALL, PUNCT, {D(2, 1, 2, 3)}, {D(2, 1, 2, 3)}},
        LineCase{"TouchingWords", "a,b", "a,x,b", true, 0, PUNCT, {D(2, 1, 2, 3)}, {D(2, 1, 2, 3)}},
        // The second synchronisation candidate (b, b) skips less than the first (a, a).
        LineCase{"SynchronisesOnNearerPair",
                 "x a b c",
                 "y b c a",
                 true,
                 0,
                 PUNCT,
                 {D(0, 2, 0, 0), D(7, 6, 5, 6)},
                 {D(0, 2, 0, 0), D(7, 6, 5, 6)}},
        LineCase{"NothingInCommon", "foo bar", "baz qux", true, 0, PUNCT, {D(0, 6, 0, 6)}, {D(0, 6, 0, 6)}},
        LineCase{"TrailingWordsOfSecond", "foo", "foo bar", true, 0, PUNCT, {D(3, 2, 3, 6)}, {D(3, 2, 3, 6)}},
        // Under the all-space rule the refinement finds the two parts equal and drops the difference.
        LineCase{"EqualWithoutSpace", "a b c", "abc", true, ALL, PUNCT, {D(0, 4, 0, 2)}, {}},
        LineCase{"SpaceAgainstNoneCountsForSpaceChanges",
                 "a b",
                 "ab",
                 true,
                 CHANGES,
                 PUNCT,
                 {D(0, 2, 0, 1)},
                 {D(1, 1, 1, 0)}},
        LineCase{
            "AllSpaceWinsOverSpaceChanges", "a b", "ab", true, ALL | CHANGES, PUNCT, {D(0, 2, 0, 1)}, {}},
        // From the back "bc" matches; then white space stands against "z".
        LineCase{"SpaceAgainstLetterSpaceChanges",
                 "xa  bc",
                 "ya zbc",
                 true,
                 CHANGES,
                 WORDBREAK_SPACE,
                 {D(0, 5, 0, 5)},
                 {D(0, 3, 0, 3)}},
        LineCase{"SpaceAgainstLetterAllSpace",
                 "xa  bc",
                 "ya zbc",
                 true,
                 ALL,
                 WORDBREAK_SPACE,
                 {D(0, 5, 0, 5)},
                 {D(0, 1, 0, 3)}},
        LineCase{"TrailingSpaceKeptWhenIgnoringSpace",
                 "foo",
                 "foo   ",
                 true,
                 ALL,
                 PUNCT,
                 {D(3, 2, 3, 5)},
                 {D(3, 2, 3, 5)}},
        // Characters, not bytes: the differing characters are covered whole.
        LineCase{"TwoByteCharacter", "naïve", "naive", true, 0, PUNCT, {D(0, 5, 0, 4)}, {D(2, 3, 2, 2)}},
        LineCase{"SameLeadByte", "café", "cafè", true, 0, PUNCT, {D(0, 4, 0, 4)}, {D(3, 4, 3, 4)}},
        // "é" is C3 A9 and "©" is C2 A9: matching from the back must not take the shared last byte.
        LineCase{"SameLastByte", "aé", "a©", true, 0, PUNCT, {D(0, 2, 0, 2)}, {D(1, 2, 1, 2)}},
        LineCase{"TruncatedSequenceAgainstWhole",
                 "x\xE2\x82",
                 "x\xE2\x82\xAC",
                 true,
                 0,
                 PUNCT,
                 {D(0, 2, 0, 3)},
                 {D(1, 2, 1, 3)}},
        LineCase{"NonAsciiCaseIsKept", "ÄBC", "äbc", false, 0, PUNCT, {D(0, 3, 0, 3)}, {D(0, 1, 0, 1)}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// With white space ignored, a difference after unmatched words runs to one character past the last
// of them, so that the separator before the synchronising word is coloured with them. A break
// character is a word of its own with no separator around it, though: the character past the word
// before the synchronising word is then the synchronising word itself, which both lines share. The
// end stops before it, at word level (the character level would not always trim it either: below,
// "a,x,b" against "a q b" still ends on "b" once its trailing space is dropped).
TEST(InlineEndRuleTest, StopsBeforeTheSynchronisingWord)
{
    // A local table, not a suite, because each case also checks where the synchronisation point
    // falls, which needs the CStringCompare object itself.
    struct CASE
    {
        const char* name;
        std::string line1;
        std::string line2;
        Diffs words;
        Diffs characters;
        // True when, on at least one side, the synchronising word starts right after the word
        // before it, with no separator in between.
        bool touching; // the synchronising word follows the word before it without a separator
    };
    const CASE cases[] = {
        {"ReplacedInsideBrackets", "foo(a)", "foo(b)", {D(4, 4, 4, 4)}, {D(4, 4, 4, 4)}, true},
        {"DeletedBeforeBreak", "f(a)", "f()", {D(2, 2, 2, 1)}, {D(2, 2, 2, 1)}, true},
        {"TouchingOnOneSideOnly", "a,x,b", "a q b", {D(1, 3, 2, 3)}, {D(1, 3, 2, 2)}, true},
        // Where a separator stands before the synchronising word it is taken along as usual.
        {"SeparatorTakenAlong", "x a y", "x b y", {D(2, 3, 2, 3)}, {D(2, 2, 2, 2)}, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The object is built directly with the all-space rule and punctuation breaks, so
        // GetWords, IsSameWord and FindSynchronisationPoint can be reached between the steps of a
        // comparison.
        CStringCompare compare(c.line1, c.line2, true, RULE_IGNOREALLSPACE, PUNCT);
        const auto& words1 = compare.GetWords(0);
        const auto& words2 = compare.GetWords(1);
        // Skips the leading words that both lines share. i and j then point at the first pair that
        // differs, which is where the comparison looks for the next match.
        int i = 0;
        int j = 0;
        while (compare.IsSameWord(i, j))
            ++i, ++j;
        int syncI = 0;
        int syncJ = 0;
        ASSERT_TRUE(compare.FindSynchronisationPoint(i, j, syncI, syncJ));
        // One past the end of the word before the synchronising word, on each side.
        const std::int32_t pastPrevious1 = syncI > 0 ? words1[syncI - 1].nEnd + 1 : -1;
        // -1 for a synchronising word at index 0 can never equal a start, since starts are at
        // least 0. In "foo(a)" the words are foo ( a ) and the search resumes at "a". The match is
        // ")", at index 3 and byte 5. The word before it, "a", ends at byte 4, so pastPrevious1 is
        // 5 and the case counts as touching.
        const std::int32_t pastPrevious2 = syncJ > 0 ? words2[syncJ - 1].nEnd + 1 : -1;
        EXPECT_EQ(pastPrevious1 == words1[syncI].nStart || pastPrevious2 == words2[syncJ].nStart, c.touching);

        for (const bool characterLevel : {false, true})
        {
            // Runs both levels on the same object and reads each result through GetDifferences
            // right after its own Compare call.
            ASSERT_TRUE(compare.Compare(characterLevel));
            const Diffs& out = compare.GetDifferences();
            EXPECT_EQ(out, characterLevel ? c.characters : c.words) << "character level " << characterLevel;
            // No difference may cover the first byte of the synchronising word on either side,
            // whether the words touch or are separated.
            for (const STRINGDIFFERENCE& d : out)
            {
                EXPECT_FALSE(d.nStart1 <= words1[syncI].nStart && words1[syncI].nStart <= d.nEnd1);
                EXPECT_FALSE(d.nStart2 <= words2[syncJ].nStart && words2[syncJ].nStart <= d.nEnd2);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Caller-side glue of a row

struct RowCase
{
    const char* name;
    std::string left;
    std::string right;
    // The full rule bits of a row, unlike the split settings of ComputeLineDifferences.
    std::uint32_t rules;
    // Passed as a plain number. The results show 0 splitting at white space only ("a;b" is one
    // word), 1 at punctuation, and 2 at the custom set.
    int breakKind;
    std::string custom;
    bool characterLevel;
    Diffs expected;
};

class RowDifferencesTest : public testing::TestWithParam<RowCase>
{
};

TEST_P(RowDifferencesTest, FromRules)
{
    const RowCase& c = GetParam();
    Diffs out;
    EXPECT_TRUE(
        ComputeRowDifferences(c.left, c.right, c.rules, c.breakKind, c.custom, c.characterLevel, out));
    EXPECT_EQ(out, c.expected);
}

// With RULE_IGNOREEOL, every trailing CR and LF is cut, so "abc\r\r\n" equals "abc". Without it,
// the CR shows as D(3, 3, 3, 2). Adding RULE_IGNORETRAILINGSPACE makes the spacing inside "x  =
// 1" compare equal too. The blank-line and comment rules leave that spacing significant.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowDifferencesTest,
    testing::Values(
        RowCase{"LineEndsCutWhenIgnored", "abc\r\n", "abc\n", RULE_IGNOREEOL, 1, ",;:.", true, {}},
        RowCase{"AllLineEndCharactersCut", "abc\r\r\n", "abc", RULE_IGNOREEOL, 1, ",;:.", true, {}},
        RowCase{"LineEndsKept", "abc\r\n", "abc\n", 0, 1, ",;:.", true, {D(3, 3, 3, 2)}},
        RowCase{"CaseRule", "ABC\n", "abc\n", RULE_IGNOREEOL | RULE_IGNORECASE, 1, ",;:.", true, {}},
        RowCase{"NoCaseRule", "ABC\n", "abc\n", RULE_IGNOREEOL, 1, ",;:.", true, {D(0, 2, 0, 2)}},
        RowCase{"LowRuleBitsIgnoreSpace",
                "x  =  1\n",
                "x = 1\n",
                RULE_IGNOREEOL | RULE_IGNORETRAILINGSPACE,
                1,
                ",;:.",
                true,
                {}},
        RowCase{"HighRuleBitsKeepSpace",
                "x  =  1\n",
                "x = 1\n",
                RULE_IGNOREEOL | RULE_IGNOREBLANKLINES | RULE_IGNORECOMMENTS,
                1,
                ",;:.",
                true,
                {D(2, 2, 2, 1), D(5, 5, 4, 3)}},
        RowCase{"WordLevel", "int abc;", "int abd;", RULE_IGNOREEOL, 1, ",;:.", false, {D(4, 6, 4, 6)}},
        RowCase{"SpaceOnlyBreaks", "a;b", "a;c", RULE_IGNOREEOL, 0, ",;:.", false, {D(0, 2, 0, 2)}},
        RowCase{"CustomBreaks", "a;b", "a;c", RULE_IGNOREEOL, 2, ";", false, {D(2, 2, 2, 2)}},
        RowCase{
            "CustomBreaksWithoutTheCharacter", "a;b", "a;c", RULE_IGNOREEOL, 2, ",", false, {D(0, 2, 0, 2)}}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Helpers of the views

TEST(ChangedSpanTest, FromFirstStartToLastEnd)
{
    // An empty list has no span and returns false. Otherwise the span runs from the first
    // difference's starts to the last one's ends on each side: D(2, 2, 2, 1) and D(5, 5, 4, 3)
    // give D(2, 5, 2, 3).
    STRINGDIFFERENCE span;
    EXPECT_FALSE(GetChangedSpan({}, span));
    ASSERT_TRUE(GetChangedSpan({D(2, 2, 2, 1), D(5, 5, 4, 3)}, span));
    EXPECT_EQ(span, D(2, 5, 2, 3));
    ASSERT_TRUE(GetChangedSpan({D(4, 4, 4, 4)}, span));
    EXPECT_EQ(span, D(4, 4, 4, 4));
}

struct ColourCase
{
    const char* name;
    std::string line1;
    std::string line2;
    std::uint32_t rules;
    bool characterLevel;
    // Whether the pair should get inline colours at all.
    bool colours;
};

class InlineColoursTest : public testing::TestWithParam<ColourCase>
{
};

TEST_P(InlineColoursTest, WholeLineAgainstNothingIsNotColoured)
{
    const ColourCase& c = GetParam();
    Diffs out;
    ASSERT_TRUE(ComputeRowDifferences(c.line1, c.line2, c.rules, 1, ",;:.", c.characterLevel, out));
    // The row call is made first, so the colour decision sees differences computed from the same
    // rules. Lines that compare equal give an empty list and no colours.
    EXPECT_EQ(HasInlineColours(out, c.line1, c.line2), c.colours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InlineColoursTest,
    testing::Values(ColourCase{"LineAgainstEmpty", "hello world\n", "\n", RULE_IGNOREEOL, true, false},
                    ColourCase{"EmptyAgainstLine", "\n", "hello\n", RULE_IGNOREEOL, false, false},
                    // The line ends stay in the texts, yet the first difference is still a whole line
                    // against nothing of the other.
                    ColourCase{"LineEndsKeptWordLevel", "abc\n", "\n", 0, false, false},
                    ColourCase{"LineEndsKeptCharacterLevel", "abc\r\n", "\n", 0, true, false},
                    ColourCase{"Equal", "abc\n", "abc\n", RULE_IGNOREEOL, true, false},
                    ColourCase{"PartlyChanged", "int a = 1;\n", "int b = 1;\n", RULE_IGNOREEOL, true, true},
                    ColourCase{"WholeAgainstPart", "abc\n", "xyz abc\n", RULE_IGNOREEOL, false, true},
                    ColourCase{"LineEndOnly", "abc\r\n", "abc\n", 0, true, true}),
    [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// The indexed synchronisation search against the plain scan it replaces

bool NaiveSynchronisationPoint(const CStringCompare& compare, int i, int j, int& outI, int& outJ)
{
    // A reference scan with no index. The first candidate is the earliest left word from i that
    // matches any right word from j, paired with its earliest match. The second candidate is the
    // earliest right word from j that matches any left word from that first left word on.
    const auto& words1 = compare.GetWords(0);
    const auto& words2 = compare.GetWords(1);
    const int count1 = static_cast<int>(words1.size());
    const int count2 = static_cast<int>(words2.size());
    // -1 marks a candidate that has not been found.
    int i1 = -1, j1 = -1, i2 = -1, j2 = -1;
    for (int a = i; a < count1 && i1 < 0; ++a)
        for (int b = j; b < count2; ++b)
            if (compare.IsSameWord(a, b))
            {
                i1 = a;
                j1 = b;
                break;
            }
    // No word from i onward matches any word from j onward, so there is no point to synchronise
    // on.
    if (i1 < 0)
        return false;
    // The left search can start at i1, because no left word before i1 matches anything from j
    // onward.
    for (int b = j; b < count2 && j2 < 0; ++b)
        for (int a = i1; a < count1; ++a)
            if (compare.IsSameWord(a, b))
            {
                i2 = a;
                j2 = b;
                break;
            }
    // Takes the first candidate unless the second spans less on the left than the first does on
    // the right; a tie keeps the first. For "x a b c" against "y b c a" from (0, 0), the first
    // candidate is (1, 3) and the second is (2, 1). The left span is 4 - 2 = 2 and the right span
    // is 6 - 2 = 4, so (2, 1) is chosen.
    if (j2 < 0 || words1[i2].nEnd - words1[i1].nStart >= words2[j1].nEnd - words2[j2].nStart)
    {
        outI = i1;
        outJ = j1;
    }
    else
    {
        outI = i2;
        outJ = j2;
    }
    return true;
}

std::string RandomWords(std::mt19937& random, int count)
{
    // "Ee" and "eE" differ only in case, so they match in the case-insensitive rounds and not in
    // the others.
    static const char* const vocabulary[] = {"a", "bb", "c", "dd", "Ee", "eE", "ff", "g"};
    std::string line;
    for (int k = 0; k < count; ++k)
    {
        if (k > 0)
            line += (random() % 4 == 0) ? "  " : " ";
        line += vocabulary[random() % std::size(vocabulary)];
    }
    return line;
}

TEST(SynchronisationTest, IndexedSearchMatchesPlainScan)
{
    // A fixed seed makes any failing pair of lines repeat from run to run.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round)
    {
        // Up to eleven words per line; zero words is possible, and the loops below then do
        // nothing.
        const std::string line1 = RandomWords(random, static_cast<int>(random() % 12));
        const std::string line2 = RandomWords(random, static_cast<int>(random() % 12));
        // Alternates case sensitivity, so the folded hashes are compared with the plain scan as
        // well.
        const bool caseSensitive = round % 2 == 0;
        CStringCompare compare(line1, line2, caseSensitive, 0, WORDBREAK_SPACE);
        const int count1 = static_cast<int>(compare.GetWords(0).size());
        const int count2 = static_cast<int>(compare.GetWords(1).size());
        // Tries every starting pair, including pairs whose words already match.
        for (int i = 0; i < count1; ++i)
            for (int j = 0; j < count2; ++j)
            {
                int gotI = -1, gotJ = -1, wantI = -1, wantJ = -1;
                const bool got = compare.FindSynchronisationPoint(i, j, gotI, gotJ);
                const bool want = NaiveSynchronisationPoint(compare, i, j, wantI, wantJ);
                ASSERT_EQ(got, want) << "'" << line1 << "' / '" << line2 << "' at " << i << "," << j;
                if (want)
                {
                    EXPECT_EQ(gotI, wantI) << "'" << line1 << "' / '" << line2 << "' at " << i << "," << j;
                    EXPECT_EQ(gotJ, wantJ) << "'" << line1 << "' / '" << line2 << "' at " << i << "," << j;
                }
            }
    }
}

// ---------------------------------------------------------------------------------------------
// Invariants over random lines and every setting

bool IsCharacterBoundary(std::string_view text, std::int32_t pos)
{
    // Steps forward from 0 one character at a time. The position is a boundary only if a step
    // lands on it exactly; the text length itself counts as one.
    std::size_t at = 0;
    while (at < static_cast<std::size_t>(pos))
        at += CharacterLength(text, at);
    return at == static_cast<std::size_t>(pos);
}

std::string WithoutSpace(std::string_view text)
{
    std::string out;
    // Tests one byte at a time; a byte that is not word space is kept as it is.
    for (char c : text)
        if (!IsWordSpace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// The text between the differences (and before the first and after the last), folded when case is
// ignored, without white space: white space that both sides have before a synchronisation word is
// left out of a difference even when the pairing of the gaps then differs from side to side.
std::vector<std::string> Unchanged(std::string_view line, const Diffs& diffs, int side, bool caseSensitive)
{
    // parts[k] is the text from just past difference k-1 up to the start of difference k. With no
    // differences there is a single part, the whole line.
    std::vector<std::string> parts;
    std::int32_t from = 0;
    auto add = [&](std::int32_t to)
    {
        std::string part(line.substr(from, to - from));
        if (!caseSensitive)
            part = FoldedUpper(part);
        parts.push_back(WithoutSpace(part));
    };
    // For "x  =  1" with D(2, 2, ...) and D(5, 5, ...), the parts are "x ", "= " and "1", which
    // become "x", "=" and "1". "x = 1" with the right-hand ends 1 and 3 gives the same three.
    for (const STRINGDIFFERENCE& d : diffs)
    {
        add(side == 0 ? d.nStart1 : d.nStart2);
        from = (side == 0 ? d.nEnd1 : d.nEnd2) + 1;
    }
    add(static_cast<std::int32_t>(line.size()));
    return parts;
}

std::string RandomText(std::mt19937& random)
{
    // Mixes plain and multi-byte characters, a truncated sequence, an invalid byte, tabs, CR, LF
    // and break characters. Joined at random, they produce awkward boundaries.
    static const char* const pieces[] = {"a", "b", "A",        " ",    "  ", "\t", ",", ".",  "é",
                                         "è", "€", "\xE2\x82", "\xFF", "ab", "ba", ";", "\r", "\n"};
    std::string text;
    // Up to thirteen pieces, so empty lines occur too.
    const int count = static_cast<int>(random() % 14);
    for (int k = 0; k < count; ++k)
        text += pieces[random() % std::size(pieces)];
    return text;
}

TEST(LineDifferenceInvariantsTest, OrderedOnCharacterBoundariesAndEqualOutside)
{
    // No rule at all, plus each white-space rule on its own.
    const std::uint32_t spaceRules[] = {0, RULE_IGNOREALLSPACE, RULE_IGNORESPACEDIFFERENCES,
                                        RULE_IGNORETABEXPANSION, RULE_IGNORELEADINGSPACE};
    std::mt19937 random(99);
    for (int round = 0; round < 3000; ++round)
    {
        std::string line1 = RandomText(random);
        // A third of the time the lines start equal, so the no-difference path is exercised often.
        std::string line2 = random() % 3 == 0 ? line1 : RandomText(random);
        // The check on empty avoids a modulo by zero. The insertion point is a byte offset, so it
        // can land inside a multi-byte character.
        if (random() % 3 == 0 && !line2.empty())
            line2.insert(random() % line2.size(), "x");
        const bool caseSensitive = random() % 2 == 0;
        const std::uint32_t whiteSpace = spaceRules[random() % std::size(spaceRules)];
        // Break kinds 0 to 2, used with the custom set passed below.
        const int breakKind = static_cast<int>(random() % 3);
        const bool characterLevel = random() % 2 == 0;
        Diffs diffs;
        ASSERT_TRUE(ComputeLineDifferences(line1, line2, caseSensitive, whiteSpace, breakKind, characterLevel,
                                           diffs, ",é"));
        const std::string where = "'" + line1 + "' / '" + line2 + "' ws " + std::to_string(whiteSpace) +
                                  " break " + std::to_string(breakKind) + (caseSensitive ? "" : " nocase") +
                                  (characterLevel ? " chars" : " words");
        const auto length1 = static_cast<std::int32_t>(line1.size());
        const auto length2 = static_cast<std::int32_t>(line2.size());
        // One past the end of the previous difference on each side. Every difference must start at
        // or after it, so the list stays in order and never overlaps.
        std::int32_t after1 = 0;
        std::int32_t after2 = 0;
        for (const STRINGDIFFERENCE& d : diffs)
        {
            ASSERT_GE(d.nStart1, after1) << where;
            ASSERT_GE(d.nStart2, after2) << where;
            // An empty side is written as an end one less than its start; anything smaller is
            // malformed.
            ASSERT_GE(d.nEnd1, d.nStart1 - 1) << where;
            ASSERT_GE(d.nEnd2, d.nStart2 - 1) << where;
            ASSERT_LT(d.nEnd1, length1) << where;
            ASSERT_LT(d.nEnd2, length2) << where;
            // A difference must have text on at least one side.
            ASSERT_FALSE(d.IsEmpty1() && d.IsEmpty2()) << where;
            // Both the start and the byte after the end must be character starts, so no multi-byte
            // character is ever cut.
            EXPECT_TRUE(IsCharacterBoundary(line1, d.nStart1) && IsCharacterBoundary(line1, d.nEnd1 + 1))
                << where;
            EXPECT_TRUE(IsCharacterBoundary(line2, d.nStart2) && IsCharacterBoundary(line2, d.nEnd2 + 1))
                << where;
            after1 = d.nEnd1 + 1;
            after2 = d.nEnd2 + 1;
        }
        // What lies outside the differences must match on both sides once white space is dropped,
        // and once case is folded when case is ignored.
        EXPECT_EQ(Unchanged(line1, diffs, 0, caseSensitive), Unchanged(line2, diffs, 1, caseSensitive))
            << where;
        // Lines that are equal (folded when case is ignored) must give no differences.
        const bool equal = caseSensitive ? line1 == line2 : FoldedUpper(line1) == FoldedUpper(line2);
        if (equal)
        {
            EXPECT_TRUE(diffs.empty()) << where;
        }
        else if (whiteSpace == 0)
        {
            EXPECT_FALSE(diffs.empty()) << where; // with white space significant every change shows
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A long line against a slightly changed copy

TEST(LongLineTest, FewChangesInManyWords)
{
    // 200,000 words with three changes, all at known offsets, so the expected list can be built
    // while the lines are written.
    constexpr int WORDS = 200000;
    std::string line1;
    std::string line2;
    Diffs expected;
    // The current length, which is also the offset where the next text will start.
    auto at = [](const std::string& s) { return static_cast<std::int32_t>(s.size()); };
    for (int k = 0; k < WORDS; ++k)
    {
        if (k > 0)
        {
            line1 += ' ';
            line2 += ' ';
        }
        const std::string word = "w" + std::to_string(k);
        // "old" ends two bytes past its start and "newer" four. The continue leaves w1000 out of
        // both lines.
        if (k == 1000)
        {
            // A replaced word.
            expected.push_back(D(at(line1), at(line1) + 2, at(line2), at(line2) + 4));
            line1 += "old";
            line2 += "newer";
            continue;
        }
        // Only the five bytes of "extra" form the difference. The space written after it pairs
        // with the space before w70000 on the right.
        if (k == 70000)
        {
            // A word only on the left; the separator after it counts as the one both sides share.
            expected.push_back(D(at(line1), at(line1) + 4, at(line2), at(line2) - 1));
            line1 += "extra ";
        }
        // "new" is three bytes, so its end is two past its start. The space after it is again
        // shared, and nothing is on the left.
        if (k == 150000)
        {
            expected.push_back(D(at(line1), at(line1) - 1, at(line2), at(line2) + 2));
            line2 += "new ";
        }
        line1 += word;
        line2 += word;
    }
    // The changes are whole words, so both levels must give the same list.
    for (bool characterLevel : {false, true})
    {
        Diffs out;
        ASSERT_TRUE(ComputeLineDifferences(line1, line2, true, 0, WORDBREAK_SPACE, characterLevel, out));
        EXPECT_EQ(out, expected) << (characterLevel ? "character level" : "word level");
    }
}

} // namespace
