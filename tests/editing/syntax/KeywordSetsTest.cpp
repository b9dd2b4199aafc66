/*
 * Checks the keyword sets that each syntax parser built by CSyntaxParserFactory carries. The table
 * kSets gives, for each set, its word count, colour class, case rule and first and last word. The
 * first test walks the table through FindParserByType and GetKeywordSets and asks IsKeyword about
 * every word. SetUp must see CreateParsers return 28 before any parser is looked up. The other
 * tests check how many sets each type has, exact and case-blind comparison, the contents of the
 * entity sets, and that HTML and PHP reuse the HtmlKeywords lists by storage rather than by copy.
 */
#include "editing/syntax/HtmlKeywords.h"
#include "editing/syntax/SyntaxParser.h"
#include "editing/syntax/SyntaxParserFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

namespace {

// One row per keyword set of one parser.
struct SetCase
{
    // Parser type as passed to FindParserByType; rows exist for 1 to 27 except 9.
    int type;
    int set; // 1-based, in the order the parser consults them
    // Expected number of words in the set, compared with words.size().
    std::size_t count;
    // Compared as a plain number; this table uses 9, 13, 18 and 19.
    int colorClass;
    // True where IsKeyword ignores case, as the comparison test shows for Pascal (type 15) against
    // C/C++ (type 4).
    bool anyCase;
    // Compared with words.front(), so the row also fixes the list's order, not just its
    // membership.
    const char* first;
    const char* last;
};

// The second test counts rows per type to get each parser's expected set count. Adding a set to a
// parser therefore needs a row here; type 17, for example, has six rows and so must have six sets.
const SetCase kSets[] = {
    {1, 1, 77, 9, true, "DOCTYPE", "HTML"},
    {1, 2, 57, 18, true, "ACTION", "VSPACE"},
    {1, 3, 100, 19, true, "nbsp", "gt"},
    {1, 4, 149, 9, true, "If", "Year"},
    {2, 1, 182, 9, false, "SMDoMenu", "Year"},
    {3, 1, 177, 9, true, ".AND.", "Y"},
    {3, 2, 66, 18, true, "APPEND", "XCOPY"},
    {3, 3, 268, 19, true, "@ABS", "_YPIXELS"},
    {4, 1, 108, 9, false, "_asm", "indexdef"},
    {4, 2, 29, 18, false, "LPTSTR", "HANDLE"},
    {5, 1, 76, 9, false, "abstract", "void"},
    {6, 1, 20, 9, false, "boxed_column", "toggle"},
    {6, 2, 18, 18, false, "spacer_0", "radio_row"},
    {6, 3, 31, 19, false, "action", "width"},
    {7, 1, 204, 9, true, "abs", "write"},
    {8, 1, 93, 9, true, "DOCTYPE", "CAPTION"},
    {8, 2, 122, 18, true, "ABBR", "WIDTH"},
    {8, 3, 100, 19, true, "nbsp", "gt"},
    {10, 1, 201, 9, true, "program", "WorkingDir"},
    {10, 2, 79, 18, true, "HKCC", "waituntilidle"},
    {11, 1, 44, 9, false, "begin", "STRING"},
    {11, 2, 30, 18, false, "AFTER", "YES"},
    {11, 3, 15, 19, false, "CMDLINE", "WINSYSDISK"},
    {12, 1, 50, 9, false, "abstract", "continue"},
    {13, 1, 226, 9, false, "abs", "zerop"},
    {14, 1, 224, 9, false, "Abort", "XPStyle"},
    {14, 2, 94, 18, false, "alwaysoff", "zlib"},
    {15, 1, 51, 9, true, "program", "inherited"},
    {16, 1, 221, 9, true, "q", "tan"},
    {17, 1, 93, 9, true, "DOCTYPE", "CAPTION"},
    {17, 2, 122, 18, true, "ABBR", "WIDTH"},
    {17, 3, 100, 19, true, "nbsp", "gt"},
    {17, 4, 48, 9, true, "exception", "while"},
    {17, 5, 3, 13, true, "OR", "XOR"},
    {17, 6, 5, 19, true, "__LINE__", "__METHOD__"},
    {18, 1, 28, 9, false, "access", "while"},
    {18, 2, 37, 18, false, "argv", "ZeroDivisionError"},
    {18, 3, 51, 19, false, "id", "__getitem__"},
    {19, 1, 55, 9, true, "ADDRESS", "ENGINEERING"},
    {19, 2, 10, 18, true, "METHOD", "BOOLEAN"},
    {20, 1, 80, 9, true, "ACCELERATORS", "VIRTKEY"},
    {20, 2, 51, 18, true, "VK_LBUTTON", "VK_F24"},
    {21, 1, 55, 9, true, "ABSTRACT", "VERSION"},
    {21, 2, 4, 18, true, "COMPACT", "SECTION"},
    {21, 3, 100, 19, true, "nbsp", "gt"},
    {22, 1, 28, 9, true, "case", "return"},
    {22, 2, 8, 18, true, "ls", "who"},
    {23, 1, 70, 9, true, "abs", "reverse"},
    {23, 2, 9, 18, true, "acos", "sqrt"},
    {23, 3, 203, 19, true, "%%%memref", "writes"},
    {24, 1, 17, 9, true, "select", "group"},
    {24, 2, 10, 18, true, "CHAR", "TIME"},
    {25, 1, 14, 9, true, "case", "while"},
    {26, 1, 500, 9, true, "documentstyle", "endpicturesave"},
    {26, 2, 288, 18, true, "Alph", "xdef"},
    {27, 1, 6, 9, true, "xml", "NOTATION"},
    {27, 2, 22, 18, true, "version", "IGNORE"},
    {27, 3, 100, 19, true, "nbsp", "gt"},
};

class KeywordSetsTest : public ::testing::Test
{
protected:
    // Throughout the document, lookups use types 0 to 27, which this count of 28 is expected to
    // cover.
    void SetUp() override { ASSERT_EQ(m_factory.CreateParsers(), 28); }
    CSyntaxParserFactory m_factory;
};

TEST_F(KeywordSetsTest, EverySetHasItsSizeClassComparisonAndEnds)
{
    for (const SetCase& c : kSets)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " set " + std::to_string(c.set));
        // The trace above names the failing row; ASSERT_NE ends the test at the first missing
        // parser, so later rows go unchecked.
        const CSyntaxParser* parser = m_factory.FindParserByType(c.type);
        ASSERT_NE(parser, nullptr);
        // Guards the index on the next line; set 4 needs at least four sets.
        ASSERT_GE(parser->GetKeywordSets().size(), static_cast<std::size_t>(c.set));
        // Converts the table's 1-based set to the vector's 0-based index.
        const SKeywordSet& set = parser->GetKeywordSets()[static_cast<std::size_t>(c.set) - 1];
        EXPECT_EQ(set.words.size(), c.count);
        EXPECT_EQ(set.colorClass, c.colorClass);
        EXPECT_EQ(set.anyCase, c.anyCase);
        EXPECT_EQ(set.words.front(), c.first);
        EXPECT_EQ(set.words.back(), c.last);
        for (const std::string_view word : set.words)
        {
            // IsKeyword takes the 0-based set index, so every listed word must be found in its own
            // set.
            EXPECT_TRUE(parser->IsKeyword(c.set - 1, word)) << word;
            EXPECT_FALSE(word.empty());
        }
    }
}

TEST_F(KeywordSetsTest, EachSyntaxHasExactlyTheListedSets)
{
    // Indexed by type; types with no rows, 0 and 9, stay at zero.
    std::vector<std::size_t> expected(28, 0);
    for (const SetCase& c : kSets)
        ++expected[static_cast<std::size_t>(c.type)];
    for (int type = 0; type < 28; ++type)
        EXPECT_EQ(m_factory.FindParserByType(type)->GetKeywordSets().size(), expected[static_cast<std::size_t>(type)])
            << "type " << type;
    EXPECT_TRUE(m_factory.FindParserByType(0)->GetKeywordSets().empty()) << "Text";
    EXPECT_TRUE(m_factory.FindParserByType(9)->GetKeywordSets().empty()) << "INI";
}

TEST_F(KeywordSetsTest, ComparisonIsExactOrWithoutRegardToCase)
{
    // Type 4 set 1 has anyCase false in kSets.
    const CSyntaxParser* cpp = m_factory.FindParserByType(4);
    EXPECT_TRUE(cpp->IsKeyword(0, "while"));
    EXPECT_FALSE(cpp->IsKeyword(0, "While")) << "C/C++ set 1 is compared exactly";
    // Neither a prefix nor a longer word matches, so lookup is by whole word.
    EXPECT_FALSE(cpp->IsKeyword(0, "whil"));
    EXPECT_FALSE(cpp->IsKeyword(0, "whilex"));
    const CSyntaxParser* pascal = m_factory.FindParserByType(15);
    EXPECT_TRUE(pascal->IsKeyword(0, "BEGIN"));
    EXPECT_TRUE(pascal->IsKeyword(0, "bEgIn"));
    // Index 3 is ASP's fourth set, the one running from "If" to "Year".
    const CSyntaxParser* asp = m_factory.FindParserByType(1);
    EXPECT_TRUE(asp->IsKeyword(3, "select case")) << "an entry may hold a blank";
    const CSyntaxParser* basic = m_factory.FindParserByType(2);
    EXPECT_FALSE(basic->IsKeyword(0, "SMDOMENU")) << "Basic set 1 is compared exactly";
    EXPECT_TRUE(basic->IsKeyword(0, "SMDoMenu"));
}

TEST_F(KeywordSetsTest, EntitySetsHoldTheLatinOneNamesAndTheFourMarkupOnes)
{
    // These are the types whose third set in kSets runs from "nbsp" to "gt" with 100 words.
    for (const int type : {1, 8, 17, 21, 27})
    {
        SCOPED_TRACE(type);
        const CSyntaxParser* parser = m_factory.FindParserByType(type);
        const SKeywordSet& entities = parser->GetKeywordSets()[2];
        const std::set<std::string_view> words(entities.words.begin(), entities.words.end());
        // Building a std::set drops repeats, so keeping all 100 proves no entry occurs twice.
        EXPECT_EQ(words.size(), 100u) << "no entry twice";
        for (const char* name : {"nbsp", "iexcl", "szlig", "Agrave", "agrave", "yuml", "quot", "amp", "lt", "gt"})
            EXPECT_TRUE(words.contains(name)) << name;
    }
}

// HTML and PHP consult the shared tag, attribute and entity lists; ASP, SGML and XML the shared
// entities beside tag and attribute lists of their own.
TEST_F(KeywordSetsTest, MarkupSetsAreTheSharedHtmlLists)
{
    struct SHARED_SET
    {
        int type;
        // Unlike SetCase::set, this index is 0-based.
        std::size_t set; // 0-based
        std::span<const std::string_view> words;
    };
    const SHARED_SET shared[] = {
        {8, 0, HtmlTagNames()},  {8, 1, HtmlAttributeNames()},  {8, 2, HtmlEntityNames()},
        {17, 0, HtmlTagNames()}, {17, 1, HtmlAttributeNames()}, {17, 2, HtmlEntityNames()},
        {1, 2, HtmlEntityNames()},  {21, 2, HtmlEntityNames()}, {27, 2, HtmlEntityNames()},
    };
    for (const SHARED_SET& c : shared)
    {
        const auto words = m_factory.FindParserByType(c.type)->GetKeywordSets()[c.set].words;
        // Equal data() pointers show the parser's set refers to the HtmlKeywords list itself, not
        // to a copy with equal contents.
        EXPECT_EQ(words.data(), c.words.data()) << "type " << c.type << " set " << c.set + 1;
        EXPECT_EQ(words.size(), c.words.size()) << "type " << c.type << " set " << c.set + 1;
    }
    const CSyntaxParser* asp = m_factory.FindParserByType(1);
    // ASP keeps its own tag and attribute lists; kSets gives them 77 and 57 words against HTML's
    // 93 and 122.
    EXPECT_NE(asp->GetKeywordSets()[0].words.data(), HtmlTagNames().data());
    EXPECT_NE(asp->GetKeywordSets()[1].words.data(), HtmlAttributeNames().data());
}

TEST(HtmlKeywords, NoListHoldsAWordTwice)
{
    // The failure message prints the list's first word to tell which list holds a repeat.
    for (const auto list : {HtmlTagNames(), HtmlAttributeNames(), HtmlEntityNames()})
    {
        const std::set<std::string_view> words(list.begin(), list.end());
        EXPECT_EQ(words.size(), list.size()) << list.front();
    }
}

} // namespace
