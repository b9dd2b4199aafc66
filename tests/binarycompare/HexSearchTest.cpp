/*
 * Tests the byte search. ParseHexSearchText turns the user's text into a pattern: a leading '='
 * means literal text, '~' means case-insensitive text, and anything else is read as hex digits.
 * Literal text becomes bytes in the chosen character set, or in UTF-16 little-endian for Unicode.
 * CHexSearch then scans the edit context in chunks forward or backward from a caret. A long scan
 * calls back at set boundaries so the user can stop it. HexSearchNotFoundText and
 * HexSearchCheckDue are checked directly.
 */
#include "binarycompare/HexSearch.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

class HexSearchTest : public ::testing::Test
{
protected:
    void Load(const std::string& bytes)
    {
        testsupport::WriteFile(m_dir / "f", bytes);
        ASSERT_TRUE(m_buffer.Open(m_dir / "f"));
    }
    HexOffset Find(const std::string& text, HexOffset from, bool forward = true, HexCharSet set = HexCharSet::Ansi)
    {
        HEX_SEARCH_PATTERN pattern;
        EXPECT_EQ(ParseHexSearchText(text, false, pattern, set), "");
        CHexSearch search(m_buffer, pattern);
        // Any result other than Found, whether refused, aborted or not found, comes back as -1.
        return search.Find(from, forward) == CHexSearch::Result::Found ? search.FoundAt() : -1;
    }

    testsupport::TempDir m_dir;
    CHexEditContext m_buffer;
};

TEST(HexSearchTextTest, TextsBecomeTheirBytes)
{
    struct Case
    {
        const char* text;
        bool unicode;
        std::string bytes;
        bool caseInsensitive;
        const char* message;
    };
    const Case cases[] = {
        {"=abc", false, "abc", false, ""},
        {"~ABC", false, "ABC", true, ""},
        {"41 4", false, std::string("\x41\x04", 2), false, ""},
        {"4x1-42", false, "AB", false, ""},
        {"=Ab", true, std::string("A\0b\0", 4), false, ""},
        {"zz", false, "", false, "There is no search text"},
        {"=", false, "", false, "There is no search text"},
    };
    for (const Case& c : cases)
    {
        HEX_SEARCH_PATTERN pattern;
        EXPECT_EQ(ParseHexSearchText(c.text, c.unicode, pattern), c.message) << c.text;
        EXPECT_EQ(std::string(pattern.m_bytes.begin(), pattern.m_bytes.end()), c.bytes) << c.text;
        EXPECT_EQ(pattern.m_bCaseInsensitive, c.caseInsensitive) << c.text;
    }
}

TEST_F(HexSearchTest, FindsForwardAndBackwardFromTheCaret)
{
    Load("xxabcxxaBcxxabc");
    EXPECT_EQ(Find("=abc", 0), 2);
    // From 3 the case-sensitive search skips "aBc" at 7 and finds 12; the ~ search accepts 7.
    EXPECT_EQ(Find("=abc", 3), 12);
    EXPECT_EQ(Find("~ABC", 3), 7);
    EXPECT_EQ(Find("=abc", 15, false), 12);
    EXPECT_EQ(Find("=abc", 14, false), 2) << "a match must lie wholly before the caret";
    EXPECT_EQ(Find("=abd", 0), -1);
    // "78 78 61" is "xxa". From 1 it matches at 5. From 11 nothing matches, since the last "xxa"
    // starts at 10, before the caret.
    EXPECT_EQ(Find("78 78 61", 1), 5);
    EXPECT_EQ(Find("78 78 61", 11), -1);
    EXPECT_EQ(Find("78 78 61", 0), 0);
}

// Matches across every chunk border are found, forward and backward, and through edited pieces.
TEST_F(HexSearchTest, AMatchStraddlingTwoChunksIsFound)
{
    // The three offsets place the 4-byte pattern 2 bytes before the first chunk border, ending
    // exactly on the second, and 1 byte before the second.
    const HexOffset chunk = 4 + CHexSearch::kChunkExtra; // the chunk of a 4-byte pattern
    std::string bytes(static_cast<std::size_t>(3 * chunk), '.');
    const HexOffset borders[] = {chunk - 2, 2 * chunk - 4, 2 * chunk - 1};
    for (const HexOffset at : borders)
    {
        SCOPED_TRACE(at);
        std::string content = bytes;
        content.replace(static_cast<std::size_t>(at), 4, "WXYZ");
        Load(content);
        EXPECT_EQ(Find("=WXYZ", 0), at);
        EXPECT_EQ(Find("=WXYZ", static_cast<HexOffset>(content.size()), false), at);
    }
    m_buffer.Edit(EDIT_INSERT, 100, 3, reinterpret_cast<const std::uint8_t*>("QRS"), 0, nullptr);
    // The match reads from the file piece, through the inserted piece, and into the file piece
    // after it.
    EXPECT_EQ(Find("=.QRS.", 0), 99);
}

TEST_F(HexSearchTest, PatternsTheContentCannotHoldAreRefused)
{
    Load("ab");
    HEX_SEARCH_PATTERN pattern;
    ParseHexSearchText("=abc", false, pattern);
    CHexSearch search(m_buffer, pattern);
    // A 3-byte pattern cannot fit in 2 bytes of content, so the search is refused instead of
    // reporting not found.
    EXPECT_EQ(search.Find(0, true), CHexSearch::Result::Refused);
    EXPECT_EQ(search.Message(), "Search byte sequence is longer than the file");
}

// Text searches look for the bytes of the character set the view shows, in either case of that
// set; hex digits stay bytes whatever the set.
TEST_F(HexSearchTest, TextIsSearchedInTheBytesOfTheChosenSet)
{
    // "abc" in ASCII, then "abc" and "ABC" in EBCDIC, then "\u00e9t\u00e9" in code page 437 and 1252.
    Load(std::string("abc.\x81\x82\x83.\xC1\xC2\xC3.\x82t\x82.\xE9t\xE9", 19));
    struct Case
    {
        const char* text;
        HexCharSet set;
        HexOffset from;
        HexOffset found;
    };
    const Case cases[] = {
        {"=abc", HexCharSet::Ansi, 0, 0},
        {"=abc", HexCharSet::Ebcdic, 0, 4},
        {"=ABC", HexCharSet::Ebcdic, 0, 8},
        {"~ABC", HexCharSet::Ebcdic, 5, 8},
        {"~abc", HexCharSet::Ebcdic, 0, 4},
        {"=\u00e9t\u00e9", HexCharSet::Oem, 0, 12},
        {"=\u00e9t\u00e9", HexCharSet::Ansi, 0, 16},
        {"~\u00c9T\u00c9", HexCharSet::Ansi, 0, 16},
        {"81 82", HexCharSet::Ebcdic, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.text, c.from, true, c.set), c.found) << c.text << " in " << HexCharSetName(c.set);
}

TEST(HexSearchTextTest, CharactersTheSetLacksAreLeftOutWithANotice)
{
    HEX_SEARCH_PATTERN pattern;
    EXPECT_EQ(ParseHexSearchText("=A\u20ACB", false, pattern, HexCharSet::Ebcdic), "");
    // The euro sign has no EBCDIC byte, so only A and B remain, and the notice shows what is
    // searched for.
    EXPECT_EQ(pattern.m_bytes, (std::vector<std::uint8_t>{0xC1, 0xC2}));
    EXPECT_EQ(pattern.m_strNotice, "Invalid EBCDIC search characters ignored\nsearching for \"AB\"");
    // With no byte left for the euro sign in the OEM set, the pattern is empty and the parse
    // fails.
    EXPECT_EQ(ParseHexSearchText("=\u20AC", false, pattern, HexCharSet::Oem), "Empty search sequence");
    EXPECT_EQ(ParseHexSearchText("=AB", false, pattern, HexCharSet::Ebcdic), "");
    EXPECT_EQ(pattern.m_strNotice, "");
    // Going by these expectations, the flags are forward, case-insensitive, Unicode and EBCDIC: a
    // forward case-insensitive search reads "case-insensitive", a backward one "insensitive
    // backward", and a plain forward one "forward".
    EXPECT_EQ(HexSearchNotFoundText(true, true, false, true), "Search text not found (case-insensitive EBCDIC search)");
    EXPECT_EQ(HexSearchNotFoundText(false, true, false, true), "Search text not found (insensitive backward EBCDIC search)");
    EXPECT_EQ(HexSearchNotFoundText(false, false, false, false), "Search text not found (backward search)");
}

// Unicode searches look for literal text as UTF-16 little-endian, whatever set the view shows;
// bytes that are no UTF-8 character are left out with a notice naming what is searched for.
TEST(HexSearchTextTest, UnicodeTextBecomesUtf16LittleEndian)
{
    struct Case
    {
        std::string text;
        std::string bytes;
        const char* message;
        const char* notice;
    };
    const Case cases[] = {
        {"=\u00e9\u20ac", "\xE9\x00\xAC\x20"s, "", ""},
        {"=\U0001F600", "\x3D\xD8\x00\xDE"s, "", ""},
        {"=A\xFF\xC3(B", "A\0(\0B\0"s, "", "Invalid Unicode search characters ignored\nsearching for \"A(B\""},
        {"=\xED\xA0\x80x", "x\0"s, "", "Invalid Unicode search characters ignored\nsearching for \"x\""},
        {"=\xFF", "", "Empty search sequence", ""},
        {"41 00", "\x41\x00"s, "", ""},
    };
    for (const Case& c : cases)
    {
        HEX_SEARCH_PATTERN pattern;
        EXPECT_EQ(ParseHexSearchText(c.text, true, pattern, HexCharSet::Ebcdic), c.message) << c.text;
        EXPECT_EQ(std::string(pattern.m_bytes.begin(), pattern.m_bytes.end()), c.bytes) << c.text;
        EXPECT_EQ(pattern.m_strNotice, c.notice) << c.text;
    }
}

TEST_F(HexSearchTest, UnicodeSearchesFoldCaseByteByByteInAnyView)
{
    Load("a.b.c.\xE9\0x\0a\0B\0c\0"s);
    HEX_SEARCH_PATTERN pattern;
    ASSERT_EQ(ParseHexSearchText("~AbC", true, pattern, HexCharSet::Ebcdic), "");
    CHexSearch search(m_buffer, pattern);
    ASSERT_EQ(search.Find(0, true), CHexSearch::Result::Found);
    // At 0 the letters are separated by '.' rather than zero bytes, so the first UTF-16 match is
    // at 10.
    EXPECT_EQ(search.FoundAt(), 10);
    ASSERT_EQ(ParseHexSearchText("~\u00c9X", true, pattern, HexCharSet::Ebcdic), "");
    CHexSearch accented(m_buffer, pattern);
    ASSERT_EQ(accented.Find(0, true), CHexSearch::Result::Found);
    EXPECT_EQ(accented.FoundAt(), 6);
    EXPECT_EQ(HexSearchNotFoundText(true, false, true, false), "Search text not found (forward Unicode search)");
    EXPECT_EQ(HexSearchNotFoundText(false, true, true, false), "Search text not found (insensitive backward Unicode search)");
}

// Each case asks whether moving from previous to reached passes a boundary where a search should
// check for a stop. Forward, 128 KiB boundaries count in the early stretch, which ends later for a
// later start. Beyond it, and always backward, only 2 MiB boundaries count.
TEST(HexSearchPaceTest, LongSearchesLookAtTheKeyboardAtTheirBoundaries)
{
    constexpr HexOffset K = 1024;
    constexpr HexOffset M = 1024 * K;
    struct Case
    {
        HexOffset start, previous, reached;
        bool forward, due;
    };
    const Case cases[] = {
        {0, 0, 100 * K, true, false},
        {0, 100 * K, 130 * K, true, true},      // 128 KiB passed
        {0, 128 * K, 140 * K, true, false},     // exactly on one is not passing it again
        {0, 15 * M + 900 * K, 16 * M + 10 * K, true, true}, // the second 8 MiB boundary
        {0, 16 * M + 100 * K, 16 * M + 140 * K, true, false}, // past it only 2 MiB count
        {0, 17 * M + 1000 * K, 18 * M + 10 * K, true, true},
        {5 * M, 15 * M + 100 * K, 15 * M + 140 * K, true, true}, // before 16 MiB for a start above 0
        {9 * M, 23 * M + 100 * K, 23 * M + 140 * K, true, true}, // until 24 MiB for a start above 8 MiB
        {9 * M, 24 * M + 100 * K, 24 * M + 140 * K, true, false},
        {0, 10 * M, 9 * M, false, false},       // backward: 128 KiB boundaries do not count
        {0, 10 * M + 10 * K, 9 * M + 1000 * K, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexSearchCheckDue(c.start, c.previous, c.reached, c.forward), c.due)
            << c.start << " " << c.previous << " -> " << c.reached << (c.forward ? " forward" : " backward");
}

// The search asks whether to go on at those boundaries only, and stops at once when told to,
// even with a match further on.
TEST_F(HexSearchTest, ALongSearchAsksAtItsBoundariesAndCanBeStopped)
{
    // Five MiB of '.' with "START" at the very beginning and "END" at the very end forces each
    // search through the whole content.
    constexpr HexOffset size = 5 * 1024 * 1024;
    std::string content(static_cast<std::size_t>(size), '.');
    content.replace(static_cast<std::size_t>(size - 3), 3, "END");
    content.replace(0, 5, "START");
    Load(content);
    HEX_SEARCH_PATTERN end;
    ASSERT_EQ(ParseHexSearchText("=END", false, end), "");
    std::vector<HexOffset> asked;
    CHexSearch forward(m_buffer, end);
    ASSERT_EQ(forward.Find(0, true, [&asked](HexOffset at) { return asked.push_back(at), true; }), CHexSearch::Result::Found);
    EXPECT_EQ(forward.FoundAt(), size - 3);
    ASSERT_EQ(asked.size(), 39u) << "once for every 128 KiB passed but the last, which holds the match";
    for (std::size_t i = 0; i < asked.size(); ++i)
    {
        // Each check is reported just past its 128 KiB boundary, less than one chunk of the 3-byte
        // pattern beyond it.
        EXPECT_GE(asked[i], static_cast<HexOffset>(i + 1) * 128 * 1024) << i;
        EXPECT_LT(asked[i], static_cast<HexOffset>(i + 1) * 128 * 1024 + CHexSearch::kChunkExtra + 3) << i;
    }

    asked.clear();
    // A callback that returns false aborts at the first check, even though a match lies further
    // on.
    EXPECT_EQ(forward.Find(0, true, [&asked](HexOffset at) { return asked.push_back(at), false; }), CHexSearch::Result::Aborted);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_LT(asked[0], 256 * 1024);

    HEX_SEARCH_PATTERN start;
    ASSERT_EQ(ParseHexSearchText("=START", false, start), "");
    CHexSearch backward(m_buffer, start);
    asked.clear();
    ASSERT_EQ(backward.Find(size, false, [&asked](HexOffset at) { return asked.push_back(at), true; }), CHexSearch::Result::Found);
    EXPECT_EQ(backward.FoundAt(), 0);
    ASSERT_EQ(asked.size(), 2u) << "at 4 MiB and at 2 MiB";
    EXPECT_LT(asked[0], 4 * 1024 * 1024);
    EXPECT_LT(asked[1], 2 * 1024 * 1024);
    // A backward search also stops at once when told to.
    EXPECT_EQ(backward.Find(size, false, [](HexOffset) { return false; }), CHexSearch::Result::Aborted);
}

} // namespace
