/*
 * Tests the page field structs that copy a comparison's params into plain dialog values and back.
 * Each struct's static Read fills the fields from params, and Write rebuilds the params' words
 * from the fields. A round trip keeps only what some field stands for: unknown flag bits, the type
 * method bit and extra content-method bits are dropped, and mutually exclusive white-space rules
 * collapse to one. RULES_PAGE_FIELDS also reports which white-space boxes are enabled, and
 * PairedPath looks up the partner of a path in a list of pairs.
 */
#include "definitions/ComparisonPageFields.h"
#include "definitions/ProjectCompareParams.h"

#include <gtest/gtest.h>

namespace {

// Only OBJECT_READONLY maps to m_bReadOnly. The 0x80 and 0x40 bits are lost on Write.
TEST(ComparisonPageFields, ObjectsKeepOnlyTheReadOnlyBitOfEachSide)
{
    CTextCompareParams params;
    params.m_objects[0] = {"/a/left.txt", OBJECT_READONLY | 0x80};
    params.m_objects[1] = {"/b/right.txt", 0x40};
    OBJECTS_PAGE_FIELDS fields = OBJECTS_PAGE_FIELDS::Read(params);
    EXPECT_EQ(fields.m_strPath[0], "/a/left.txt");
    EXPECT_TRUE(fields.m_bReadOnly[0]);
    EXPECT_FALSE(fields.m_bReadOnly[1]);

    fields.m_bReadOnly[1] = true;
    fields.m_strPath[1] = "/c/other.txt";
    fields.Write(params);
    EXPECT_EQ(params.m_objects[0].m_dwFlags, OBJECT_READONLY) << "unknown bits are not carried through";
    EXPECT_EQ(params.m_objects[1].m_dwFlags, OBJECT_READONLY);
    EXPECT_EQ(params.m_objects[1].m_strPath, "/c/other.txt");
}

// Each case gives the input method word, the expected contents box and content choice, and the
// word Write gives back.
TEST(ComparisonPageFields, MethodsReadAndRebuildTheMethodWord)
{
    struct Case
    {
        std::uint32_t in;
        bool contents;
        ContentMethod choice;
        std::uint32_t out;
    };
    const Case cases[] = {
        // The type bit has no box, so it does not survive the page.
        {METHOD_TYPE | METHOD_LMTIME | METHOD_SIZE, false, ContentMethod::Binary, METHOD_LMTIME | METHOD_SIZE},
        {METHOD_CRC32, true, ContentMethod::Crc, METHOD_CRC32},
        {METHOD_TEXT | METHOD_SIZE, true, ContentMethod::Text, METHOD_TEXT | METHOD_SIZE},
        // Of several content bits the last one wins, and only it is written back.
        {METHOD_CRC32 | METHOD_BINARY, true, ContentMethod::Binary, METHOD_BINARY},
        {METHOD_CRC32 | METHOD_TEXT, true, ContentMethod::Text, METHOD_TEXT},
        {METHOD_CRC32 | METHOD_BINARY | METHOD_TEXT | METHOD_ATTRIBUTES | METHOD_VERSION, true, ContentMethod::Text,
         METHOD_TEXT | METHOD_ATTRIBUTES | METHOD_VERSION},
        {0, false, ContentMethod::Binary, 0},
    };
    // The content choice is checked only when the contents box is set, because Methods ignores it
    // otherwise.
    for (const Case& c : cases)
    {
        CFolderCompareParams params;
        params.m_dwMethods = c.in;
        const METHODS_PAGE_FIELDS fields = METHODS_PAGE_FIELDS::Read(params);
        EXPECT_EQ(fields.m_bContents, c.contents) << std::hex << c.in;
        if (c.contents)
        {
            EXPECT_EQ(fields.m_contentMethod, c.choice) << std::hex << c.in;
        }
        // Write replaces m_dwMethods as a whole, so c.out is the complete rebuilt word.
        fields.Write(params);
        EXPECT_EQ(params.m_dwMethods, c.out) << std::hex << c.in;
    }
}

// Methods adds the content choice only when m_bContents is set. With Crc chosen, a clear box gives
// METHOD_SIZE, and a set box gives METHOD_SIZE | METHOD_CRC32.
TEST(ComparisonPageFields, AContentChoiceCountsOnlyWhileContentsIsTicked)
{
    METHODS_PAGE_FIELDS fields;
    fields.m_bSize = true;
    fields.m_contentMethod = ContentMethod::Crc;
    EXPECT_EQ(fields.Methods(), METHOD_SIZE);
    fields.m_bContents = true;
    EXPECT_EQ(fields.Methods(), METHOD_SIZE | METHOD_CRC32);
}

// The 0x100 bit is lost, so Write gives either OPTION_AUTOSCANSUBFOLDERS or 0.
TEST(ComparisonPageFields, TheOptionsWordIsAutoScanOrNothing)
{
    CProjectCompareParams params;
    params.m_dwOptions = OPTION_AUTOSCANSUBFOLDERS | 0x100;
    METHODS_PAGE_FIELDS fields = METHODS_PAGE_FIELDS::Read(params);
    EXPECT_TRUE(fields.m_bAutoScanSubfolders);
    fields.Write(params);
    EXPECT_EQ(params.m_dwOptions, OPTION_AUTOSCANSUBFOLDERS);
    fields.m_bAutoScanSubfolders = false;
    fields.Write(params);
    EXPECT_EQ(params.m_dwOptions, 0u);
}

// All white space wins over both space differences and the partial rules, and space differences
// win over the partial rules. The partial rules come back only when neither of the others is set.
TEST(ComparisonPageFields, WhiteSpaceRulesComeBackExclusive)
{
    struct Case
    {
        std::uint32_t in;
        std::uint32_t out;
    };
    const std::uint32_t partial = RULE_IGNORETABEXPANSION | RULE_IGNORELEADINGSPACE | RULE_IGNORETRAILINGSPACE;
    const Case cases[] = {
        {RULE_IGNOREALLSPACE | RULE_IGNORELEADINGSPACE, RULE_IGNOREALLSPACE},
        {RULE_IGNOREALLSPACE | RULE_IGNORESPACEDIFFERENCES | partial, RULE_IGNOREALLSPACE},
        {RULE_IGNORESPACEDIFFERENCES | RULE_IGNORETRAILINGSPACE | RULE_IGNORECASE,
         RULE_IGNORESPACEDIFFERENCES | RULE_IGNORECASE},
        {partial | RULE_IGNOREEOL, partial | RULE_IGNOREEOL},
        // The line rules are independent of the white-space ones and of each other.
        {RULE_IGNOREALLSPACE | RULE_IGNOREBLANKLINES | RULE_IGNORECOMMENTS | RULE_IGNORELINESMATCHINGFILTER,
         RULE_IGNOREALLSPACE | RULE_IGNOREBLANKLINES | RULE_IGNORECOMMENTS | RULE_IGNORELINESMATCHINGFILTER},
        // Bits no box stands for are dropped.
        {0x20 | 0x200000 | RULE_IGNORECASE, RULE_IGNORECASE},
    };
    for (const Case& c : cases)
    {
        CTextCompareParams params;
        params.m_dwRules = c.in;
        // Read and Write run on the same params, so the result holds only what the fields can
        // carry.
        RULES_PAGE_FIELDS::Read(params).Write(params);
        EXPECT_EQ(params.m_dwRules, c.out) << std::hex << c.in;
    }
}

// The filter text is read even while RULE_IGNORELINESMATCHINGFILTER is off. Writing it into fresh
// params sets the text without turning the rule on.
TEST(ComparisonPageFields, TheLineFilterIsKeptWhileItsRuleIsOff)
{
    CTextCompareParams params;
    params.m_dwRules = RULE_IGNORECASE;
    params.m_strLineFilter = "^\\s*//";
    RULES_PAGE_FIELDS fields = RULES_PAGE_FIELDS::Read(params);
    EXPECT_FALSE(fields.m_bLinesMatchingFilter);
    EXPECT_EQ(fields.m_strLineFilter, "^\\s*//");
    fields.m_strLineFilter = "^#";
    CTextCompareParams written;
    fields.Write(written);
    EXPECT_EQ(written.m_strLineFilter, "^#");
    EXPECT_EQ(written.m_dwRules & RULE_IGNORELINESMATCHINGFILTER, 0u);
}

// Both white-space groups are enabled by default. Space differences lock the partial rules, and
// all white space locks both groups.
TEST(ComparisonPageFields, WhiteSpaceInterlocks)
{
    RULES_PAGE_FIELDS fields;
    EXPECT_TRUE(fields.IsSpaceDifferencesEnabled());
    EXPECT_TRUE(fields.IsPartialSpaceEnabled());
    fields.m_bSpaceDifferences = true;
    EXPECT_TRUE(fields.IsSpaceDifferencesEnabled());
    EXPECT_FALSE(fields.IsPartialSpaceEnabled());
    fields.m_bAllSpace = true;
    EXPECT_FALSE(fields.IsSpaceDifferencesEnabled());
    EXPECT_FALSE(fields.IsPartialSpaceEnabled());
    fields.m_bSpaceDifferences = false;
    EXPECT_FALSE(fields.IsPartialSpaceEnabled()) << "all white space alone locks the partial rules";
}

// The first matching pair wins, so entries nearer the front count as newer. A path with no pair,
// or an empty list, gives an empty string.
TEST(ComparisonPageFields, PairedPathIsTheNewestPartner)
{
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"/x", "/newest"}, {"/y", "/other"}, {"/x", "/older"}};
    EXPECT_EQ(PairedPath(pairs, "/x"), "/newest");
    EXPECT_EQ(PairedPath(pairs, "/y"), "/other");
    EXPECT_EQ(PairedPath(pairs, "/z"), "");
    EXPECT_EQ(PairedPath({}, "/x"), "");
}

} // namespace
