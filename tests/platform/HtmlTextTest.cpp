/*
 * Checks that AppendHtmlText and AppendHtmlCellText escape markup characters and both kinds of
 * quote, put U+FFFD for each invalid or control byte, and pass valid UTF-8 through. It also checks
 * that HtmlColor writes a colour as #rrggbb. Each case gives one input with the expected output of
 * both functions, so they are tested side by side.
 */
#include "platform/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct CASE
{
    // The cell form differs only for empty input and for leading spaces and tabs.
    std::string in;
    std::string text; // AppendHtmlText
    std::string cell; // AppendHtmlCellText
};

TEST(HtmlTextTest, MarkupQuotesAndBadBytesCannotEscapeTheText)
{
    // In cell form, empty input becomes one &nbsp;, and each leading space becomes one &nbsp;
    // while a leading tab becomes four. So " \ta\tb" gives five. Spaces and tabs after the first
    // other character stay as they are.
    const CASE cases[] = {
        {"", "", "&nbsp;"},
        {"<script>&\"'", "&lt;script&gt;&amp;&quot;&#39;", "&lt;script&gt;&amp;&quot;&#39;"},
        {"  a  b", "  a  b", "&nbsp;&nbsp;a  b"},
        {"\t<x", "\t&lt;x", "&nbsp;&nbsp;&nbsp;&nbsp;&lt;x"},
        {" \ta\tb", " \ta\tb", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;a\tb"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        // A lone byte, a cut sequence, an overlong slash and a surrogate: one U+FFFD per bad byte.
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        // Control characters are not text of a page.
        {std::string("a\0b\x1b\x7f", 5),
         "a\xef\xbf\xbd"
         "b\xef\xbf\xbd\xef\xbf\xbd",
         "a\xef\xbf\xbd"
         "b\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const CASE& c : cases)
    {
        std::string text;
        platform::AppendHtmlText(text, c.in);
        EXPECT_EQ(text, c.text) << c.in;
        std::string cell;
        platform::AppendHtmlCellText(cell, c.in);
        EXPECT_EQ(cell, c.cell) << c.in;
    }
}

TEST(HtmlTextTest, ColoursAreRedGreenBlueAndBlackIsZero)
{
    // Red is in the input's low byte: 0x0000FF is pure red, and 0xE0DFFF gives red ff, green df
    // and blue e0. Zero is written as 0, not #000000.
    EXPECT_EQ(platform::HtmlColor(0), "0");
    EXPECT_EQ(platform::HtmlColor(0x0000FF), "#ff0000");
    EXPECT_EQ(platform::HtmlColor(0xE0DFFF), "#ffdfe0");
    EXPECT_EQ(platform::HtmlColor(0x010000), "#000001");
}

} // namespace
