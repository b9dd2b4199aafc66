/*
 * Checks the mapping between rows of the encoding chooser and a buffer's Unicode kind and code
 * page. The rows are three fixed Unicode kinds followed by one row per code page list entry, so
 * entry k is row 3 + k. Preselection maps a buffer to a row, and applying a row's choice updates
 * the buffer and reports whether anything really changed. The last test does the same for
 * line-ending rows and checks the end-of-line status text.
 */
#include "textfiles/EncodingChoice.h"

#include "textfiles/TextStats.h"

#include <gtest/gtest.h>

namespace {

std::vector<CODEPAGEINFO> SmallList()
{
    std::vector<CODEPAGEINFO> list;
    for (unsigned cp : {437u, 1252u, 65001u})
    {
        // Value-initialised, so each name is empty unless set.
        CODEPAGEINFO entry{};
        entry.codePage = cp;
        list.push_back(entry);
    }
    return list;
}

TEST(EncodingChoiceTest, RowsStartWithTheUnicodeKinds)
{
    std::vector<CODEPAGEINFO> list = SmallList();
    // Only entry 1 gets a name, which row 4 shows unchanged.
    std::snprintf(list[1].name, sizeof list[1].name, "1252\t(ANSI - Latin I)");
    const std::vector<std::string> rows = GetEncodingRowNames(list);
    // Three Unicode rows plus three list entries.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "UNI16_LE");
    EXPECT_EQ(rows[1], "UNI16_BE");
    EXPECT_EQ(rows[2], "UTF-8");
    EXPECT_EQ(rows[4], "1252\t(ANSI - Latin I)");
}

TEST(EncodingChoiceTest, PreselectsTheBuffersEncoding)
{
    const std::vector<CODEPAGEINFO> list = SmallList();
    // Each case gives the buffer's Unicode kind and code page and the row to preselect; an unknown
    // kind is placed by its code page, just as UNICODE_NONE is.
    struct Case
    {
        int kind, codePage, row;
    };
    // clang-format off
    const Case cases[] = {
        {UNICODE_UCS2_LE, 1252, 0}, {UNICODE_UCS2_BE, 1252, 1}, {UNICODE_UTF8, 1252, 2}, {UNICODE_NONE, 437, 3},
        {UNICODE_NONE, 1252, 4},    {UNICODE_NONE, -1, 5},      // -1: the default code page setting (65001)
        {UNICODE_UNKNOWN, 1252, 4}, {UNICODE_NONE, 932, -1},    // not in the list: nothing preselected
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(GetEncodingRowForBuffer(c.kind, c.codePage, list, 65001), c.row)
            << c.kind << " " << c.codePage;
}

TEST(EncodingChoiceTest, ApplyingAChoiceMarksOnlyRealChanges)
{
    const std::vector<CODEPAGEINFO> list = SmallList();
    // Each case gives the chosen row, the buffer before, whether applying reports a change, and
    // the buffer after; the 65001 passed below resolves the default, -1.
    struct Case
    {
        int row;
        int kind, codePage; // the buffer before
        bool changed;
        int newKind, newCodePage; // the buffer after
    };
    // clang-format off
    const Case cases[] = {
        {4, UNICODE_NONE, 1252, false, UNICODE_NONE, 1252},    // the code page it already has
        {5, UNICODE_NONE, -1, false, UNICODE_NONE, -1},        // the default it already has
        {5, UNICODE_NONE, 0, false, UNICODE_NONE, 0},          // ANSI is the same code page as UTF-8 here
        {4, UNICODE_NONE, 437, true, UNICODE_NONE, 1252},
        {4, UNICODE_UTF8, 1252, true, UNICODE_NONE, 1252},     // a code page row leaves the Unicode kind
        {0, UNICODE_NONE, 1252, true, UNICODE_UCS2_LE, 1252},
        {2, UNICODE_UTF8, 1252, false, UNICODE_UTF8, 1252},
        {1, UNICODE_UCS2_LE, 65001, true, UNICODE_UCS2_BE, 65001},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        ENCODING_CHOICE choice;
        ASSERT_TRUE(GetEncodingChoiceFromRow(c.row, list, choice));
        int kind = c.kind;
        int codePage = c.codePage;
        // kind and codePage are updated in place.
        EXPECT_EQ(ApplyEncodingChoice(choice, kind, codePage, 65001), c.changed) << c.row << " " << c.kind;
        EXPECT_EQ(kind, c.newKind) << c.row;
        EXPECT_EQ(codePage, c.newCodePage) << c.row;
    }
    ENCODING_CHOICE choice;
    // Rows run from 0 to 5 for this list, so 6 and -1 are refused.
    EXPECT_FALSE(GetEncodingChoiceFromRow(6, list, choice));
    EXPECT_FALSE(GetEncodingChoiceFromRow(-1, list, choice));
    ASSERT_TRUE(GetEncodingChoiceFromRow(3, list, choice));
    // A code-page row carries kind -1 and the entry's code page.
    EXPECT_EQ(choice.kind, -1);
    EXPECT_EQ(choice.codePage, 437);
}

TEST(EncodingChoiceTest, LineEndingsAndTheStatusPane)
{
    EXPECT_EQ(GetLineEndingRowNames(),
              (std::vector<std::string>{"Current Setting", "Windows (CRLF)", "Macintosh (CR)", "Unix (LF)"}));
    // Row 0, "Current Setting", stands for EOL_KEEP, and an unknown style such as 7 maps there
    // too.
    EXPECT_EQ(GetLineEndingRowForStyle(EOL_LF), 3);
    EXPECT_EQ(GetLineEndingRowForStyle(EOL_KEEP), 0);
    EXPECT_EQ(GetLineEndingRowForStyle(7), 0);

    int style = EOL_CRLF;
    // Row 0, and a row for the style already set, change nothing and return false; row 4 is out of
    // range and leaves the style alone.
    EXPECT_FALSE(ApplyLineEndingChoice(0, style));
    EXPECT_EQ(style, EOL_CRLF);
    EXPECT_FALSE(ApplyLineEndingChoice(1, style));
    EXPECT_TRUE(ApplyLineEndingChoice(2, style));
    EXPECT_EQ(style, EOL_CR);
    EXPECT_FALSE(ApplyLineEndingChoice(4, style));
    EXPECT_EQ(style, EOL_CR);

    EXPECT_EQ(GetEolIndicatorText("\r\n"), "EOL: CRLF");
    EXPECT_EQ(GetEolIndicatorText("\n"), "EOL: LF");
    EXPECT_EQ(GetEolIndicatorText("\r"), "EOL: CR");
    // A pair not in the three known orders shows "?", and an empty string leaves only the prefix.
    EXPECT_EQ(GetEolIndicatorText("\n\r"), "EOL: ?");
    EXPECT_EQ(GetEolIndicatorText(""), "EOL: ");
}

} // namespace
