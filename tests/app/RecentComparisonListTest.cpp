/*
 * Tests that CRecentComparisonList files survive several application instances writing the same
 * file one after another. WriteList merges the entries already on disk with this instance's own,
 * sorts them newest first by comparison time, keeps removals made in this run, and cuts the result
 * to the list's length limit. Enter adds a text comparison of two files in the temporary folder at
 * a given time. Stored reads the file back through a fresh list and returns just the right-hand
 * file names, so each expected order is compared as plain names.
 */
#include "app/RecentComparisonList.h"

#include "definitions/CompareParamsFactory.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

class RecentComparisonListTest : public ::testing::Test
{
protected:
    RecentComparisonListTest()
    {
        // Each test file holds its own name as its content.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            WriteFile(m_temp / name, name);
    }

    void Enter(CRecentComparisonList& list, const char* left, const char* right, std::int64_t time)
    {
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = m_temp / left;
        params->m_objects[1].m_strPath = m_temp / right;
        // ASSERT_TRUE inside a void helper only ends the helper, not the calling test.
        ASSERT_TRUE(list.Enter(*params, {}, time));
    }

    std::vector<std::string> Stored()
    {
        // A capacity of 100 keeps the reader from cutting any entry, so Stored shows exactly what
        // was written.
        CRecentComparisonList list(100);
        EXPECT_TRUE(list.ReadList(m_path));
        std::vector<std::string> rights;
        for (const auto& entry : list.Entries())
            rights.push_back(entry->m_objects[1].m_strPath.substr(m_temp.Path().size() + 1));
        return rights;
    }

    TempDir m_temp;
    // The file sits in a "data" subfolder that is not created here; the tests show ReadList
    // succeeds before anything has been written there.
    std::string m_path = m_temp / "data/MRU.cmp";
};

TEST_F(RecentComparisonListTest, TwoInstancesExitingOneAfterTheOtherKeepBothEntries)
{
    CRecentComparisonList first(100), second(100);
    ASSERT_TRUE(first.ReadList(m_path));
    ASSERT_TRUE(second.ReadList(m_path));
    Enter(first, "a.txt", "b.txt", 1000);
    Enter(second, "a.txt", "c.txt", 2000);
    ASSERT_TRUE(first.WriteList(m_path));
    ASSERT_TRUE(second.WriteList(m_path));
    // Newest first by the time of the comparison, whoever wrote last.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"c.txt", "b.txt"}));
}

TEST_F(RecentComparisonListTest, AnEntryRemovedInThisRunStaysRemoved)
{
    {
        CRecentComparisonList list(100);
        ASSERT_TRUE(list.ReadList(m_path));
        Enter(list, "a.txt", "b.txt", 1000);
        Enter(list, "a.txt", "c.txt", 2000);
        ASSERT_TRUE(list.WriteList(m_path));
    }
    CRecentComparisonList list(100);
    ASSERT_TRUE(list.ReadList(m_path));
    ASSERT_EQ(list.Entries().size(), 2u);
    // The newest entry, c.txt at time 2000, is dropped; the merge on write must not bring it back
    // from the file that still holds it.
    list.Entries().erase(list.Entries().begin()); // c.txt, as the start page drops a stale entry
    ASSERT_TRUE(list.WriteList(m_path));
    EXPECT_EQ(Stored(), std::vector<std::string>{"b.txt"});
}

TEST_F(RecentComparisonListTest, TheMergedListKeepsItsLengthLimit)
{
    // With a limit of 2, the first write stores c (3000) and b (1000); the second adds d (2000),
    // giving c, d, b after the merge, which is cut to c, d.
    CRecentComparisonList first(2), second(2);
    ASSERT_TRUE(first.ReadList(m_path));
    ASSERT_TRUE(second.ReadList(m_path));
    Enter(first, "a.txt", "b.txt", 1000);
    Enter(first, "a.txt", "c.txt", 3000);
    ASSERT_TRUE(first.WriteList(m_path));
    Enter(second, "a.txt", "d.txt", 2000);
    ASSERT_TRUE(second.WriteList(m_path));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"c.txt", "d.txt"}));
}

} // namespace
