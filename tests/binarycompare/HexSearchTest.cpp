#include "binarycompare/HexSearch.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    EXPECT_EQ(Find("=abc", 3), 12);
    EXPECT_EQ(Find("~ABC", 3), 7);
    EXPECT_EQ(Find("=abc", 15, false), 12);
    EXPECT_EQ(Find("=abc", 14, false), 2) << "a match must lie wholly before the caret";
    EXPECT_EQ(Find("=abd", 0), -1);
    EXPECT_EQ(Find("78 78 61", 1), 5);
    EXPECT_EQ(Find("78 78 61", 11), -1);
    EXPECT_EQ(Find("78 78 61", 0), 0);
}

// Matches across every chunk border are found, forward and backward, and through edited pieces.
TEST_F(HexSearchTest, AMatchStraddlingTwoChunksIsFound)
{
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
    EXPECT_EQ(Find("=.QRS.", 0), 99);
}

TEST_F(HexSearchTest, PatternsTheContentCannotHoldAreRefused)
{
    Load("ab");
    HEX_SEARCH_PATTERN pattern;
    ParseHexSearchText("=abc", false, pattern);
    CHexSearch search(m_buffer, pattern);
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
    EXPECT_EQ(pattern.m_bytes, (std::vector<std::uint8_t>{0xC1, 0xC2}));
    EXPECT_EQ(pattern.m_strNotice, "Invalid EBCDIC search characters ignored\nsearching for \"AB\"");
    EXPECT_EQ(ParseHexSearchText("=\u20AC", false, pattern, HexCharSet::Oem), "Empty search sequence");
    EXPECT_EQ(ParseHexSearchText("=AB", false, pattern, HexCharSet::Ebcdic), "");
    EXPECT_EQ(pattern.m_strNotice, "");
    EXPECT_EQ(HexSearchNotFoundText(true, true, false, true), "Search text not found (case-insensitive EBCDIC search)");
    EXPECT_EQ(HexSearchNotFoundText(false, true, false, true), "Search text not found (insensitive backward EBCDIC search)");
    EXPECT_EQ(HexSearchNotFoundText(false, false, false, false), "Search text not found (backward search)");
}

} // namespace
