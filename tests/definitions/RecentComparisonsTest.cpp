/*
 * Tests CRecentComparisons::Enter, which puts its own copy of the given params at the front of the
 * recent list with a time. It merges repeats according to the options and refuses types the
 * options do not keep or paths that fail the existence check. The last argument is that check.
 * AlwaysExists lets tests use made-up paths, and the calls that leave it out are shown to reject a
 * missing file.
 */
#include "definitions/BinaryCompareParams.h"
#include "definitions/RecentComparisons.h"
#include "definitions/TextCompareParams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Existence check that accepts every path.
bool AlwaysExists(const std::string&)
{
    return true;
}

// The rules default to RULE_IGNOREEOL, so two Text results differ only when a test passes other
// rules.
CTextCompareParams Text(const std::string& left, const std::string& right, std::uint32_t rules = RULE_IGNOREEOL)
{
    CTextCompareParams params;
    params.m_objects[0].m_strPath = left;
    params.m_objects[1].m_strPath = right;
    params.m_dwRules = rules;
    return params;
}

CBinaryCompareParams Binary(const std::string& left, const std::string& right)
{
    CBinaryCompareParams params;
    params.m_objects[0].m_strPath = left;
    params.m_objects[1].m_strPath = right;
    return params;
}

// Entering /a,/b at 100, /c,/d at 200 and /a,/b again at 300 leaves two entries: /a first with
// time 300, then /c with 200.
TEST(RecentComparisons, EnteringTwiceKeepsOneEntryAtTheFrontWithTheLaterTime)
{
    CRecentComparisons recent;
    const RECENT_COMPARISON_OPTIONS options;
    ASSERT_TRUE(recent.Enter(Text("/a", "/b"), options, 100, AlwaysExists));
    ASSERT_TRUE(recent.Enter(Text("/c", "/d"), options, 200, AlwaysExists));
    ASSERT_TRUE(recent.Enter(Text("/a", "/b"), options, 300, AlwaysExists));
    ASSERT_EQ(recent.Entries().size(), 2u);
    EXPECT_EQ(recent.Entries()[0]->m_objects[0].m_strPath, "/a");
    EXPECT_EQ(recent.Entries()[0]->m_tLastCompared, 300);
    EXPECT_EQ(recent.Entries()[1]->m_tLastCompared, 200);
}

// Changing the caller's object after Enter does not reach the stored entry, which keeps the text
// type and its fields.
TEST(RecentComparisons, EntriesAreOwnCopiesOfTheRightType)
{
    CRecentComparisons recent;
    auto given = Text("/a", "/b", RULE_IGNORECASE);
    given.m_strLineFilter = "x";
    ASSERT_TRUE(recent.Enter(given, {}, 1, AlwaysExists));
    given.m_strLineFilter = "changed later";
    const auto* entry = dynamic_cast<const CTextCompareParams*>(recent.Entries()[0].get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strLineFilter, "x");
    EXPECT_EQ(entry->m_dwRules, RULE_IGNORECASE);
}

// Without m_bNoDuplicatePairs only fully equal params merge, so other rules or swapped sides add
// new entries. With it, the same two paths in either order merge, and the latest entry (/b first,
// time 3) replaces the earlier ones.
TEST(RecentComparisons, MatchingFollowsTheNoDuplicatePairsOption)
{
    RECENT_COMPARISON_OPTIONS options;
    CRecentComparisons exact;
    exact.Enter(Text("/a", "/b"), options, 1, AlwaysExists);
    exact.Enter(Text("/a", "/b", RULE_IGNORECASE), options, 2, AlwaysExists); // other rules: not equal
    exact.Enter(Text("/b", "/a"), options, 3, AlwaysExists);
    EXPECT_EQ(exact.Entries().size(), 3u);

    options.m_bNoDuplicatePairs = true;
    CRecentComparisons pairs;
    pairs.Enter(Text("/a", "/b"), options, 1, AlwaysExists);
    pairs.Enter(Text("/a", "/b", RULE_IGNORECASE), options, 2, AlwaysExists);
    pairs.Enter(Text("/b", "/a"), options, 3, AlwaysExists);
    ASSERT_EQ(pairs.Entries().size(), 1u);
    EXPECT_EQ(pairs.Entries()[0]->m_objects[0].m_strPath, "/b");
    EXPECT_EQ(pairs.Entries()[0]->m_tLastCompared, 3);
}

// Binary params the options do not save, plain base params and a pair with a missing file are all
// refused and leave the list empty.
TEST(RecentComparisons, TypesThatAreNotRememberedAndMissingPathsChangeNothing)
{
    RECENT_COMPARISON_OPTIONS options;
    options.m_bSaveBinaryComparisons = false;
    CRecentComparisons recent;
    EXPECT_FALSE(recent.Enter(Binary("/a", "/b"), options, 1, AlwaysExists));
    EXPECT_FALSE(recent.Enter(CCompareParams(), options, 1, AlwaysExists));

    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "left.txt", "x");
    EXPECT_FALSE(recent.Enter(Text(dir / "left.txt", dir / "missing.txt"), options, 1));
    EXPECT_TRUE(recent.Entries().empty());
    testsupport::WriteFile(dir / "right.txt", "y");
    EXPECT_TRUE(recent.Enter(Text(dir / "left.txt", dir / "right.txt"), options, 1));
    EXPECT_EQ(recent.Entries().size(), 1u);
}

} // namespace
