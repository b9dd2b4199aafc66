/*
 * Tests how CSyncPlan turns a compared folder tree into left and right lists of copy and delete
 * entries for each sync type, and what running a plan does to the disk and the items. Each test
 * builds trees, Open compares them into m_root, and Plan collects candidates from the whole tree
 * and builds the plan for one type. Build and Run are separate steps, so a plan can be listed,
 * summarised, trimmed with DropWritesTo or partly unchecked before anything is written. Run
 * reports each entry to an optional observer and reads an optional cancel flag.
 */
#include "fileops/SyncPlan.h"

#include "definitions/FolderCompareParams.h"
#include "fileops/SyncPlanListing.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "platform/FileIo.h"
#include "platform/ShellFileOperation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{

using namespace itemtest;
using testsupport::ReadFile;

constexpr std::uint32_t kQuietFlags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;

// Holds the trees, the comparison root and helpers shared by every case below.
class SyncPlanTest : public testing::Test
{
protected:
    // Every case the types tell apart: each side newer, equal times with other contents, an
    // orphan on each side (one deep in a folder the other side lacks), an identical pair.
    void MakeFixture()
    {
        // Both writes the same text to each side, and the File call that follows overwrites the
        // right copy. SetTime then makes the left copy 100 seconds newer.
        m_trees.Both("newerLeft", "left wins");
        m_trees.File("R/newerLeft", "right loses");
        m_trees.SetTime("newerLeft", kTime + 100, kTime);
        m_trees.Both("newerRight", "left loses");
        m_trees.File("R/newerRight", "right wins!");
        m_trees.SetTime("newerRight", kTime, kTime + 100);
        // Equal times but other bytes, so only the content tells them apart.
        m_trees.Both("sameTime", "aaaa");
        m_trees.File("R/sameTime", "bbbb");
        m_trees.SetTime("sameTime", kTime, kTime);
        m_trees.Both("identical", "same");
        m_trees.File("L/leftOnly", "only left");
        m_trees.File("R/rightOnly", "only right");
        // deep/er/file is an orphan two folders below anything the right side has.
        m_trees.Folder("L/deep");
        m_trees.Folder("L/deep/er");
        m_trees.File("L/deep/er/file", "deep left");
        // emptyRight is an empty right-only folder, used to show that a mirror does not delete
        // folders.
        m_trees.Folder("R/emptyRight");
        // Fixes the left orphans' times; after a mirror, the test expects the right copies to
        // carry these same times.
        TwoTrees::SetTimeOf(m_trees.Left("leftOnly"), kTime);
        TwoTrees::SetTimeOf(m_trees.Left("deep/er/file"), kTime + 5);
        Open();
    }
    void Open()
    {
        m_root = OpenRoot(m_trees.Left(), m_trees.Right());
        ASSERT_EQ(CompareLevel(*m_root, m_params, COMPARE_MODE_SUBTREE), 0);
    }
    // CollectCandidates with an empty filter takes every item, and Build sorts them into the left
    // and right lists by type.
    CSyncPlan Plan(int type)
    {
        CSyncPlan plan;
        plan.Build(CSyncPlan::CollectCandidates(*m_root, {}), type);
        return plan;
    }

    static constexpr std::time_t kTime = TwoTrees::kTime;
    TwoTrees m_trees;
    CFolderCompareParams m_params = Params(METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY);
    std::unique_ptr<CFolderCompareItem> m_root;
};

TEST_F(SyncPlanTest, EachTypeListsWhatItWillDo)
{
    MakeFixture();
    const struct
    {
        int type;
        std::vector<std::string> left;
        std::vector<std::string> right;
    } cases[] = {
        // Candidates come children first, in the tree's order; a right-newer pair is left alone.
        {SYNC_UPDATE_RIGHT, {"copyToRight deep/er/file", "copyToRight leftOnly", "copyToRight newerLeft"}, {}},
        {SYNC_UPDATE_LEFT, {}, {"copyToLeft newerRight", "copyToLeft rightOnly"}},
        // Equal times with other contents: nobody knows which is right, so nothing is done.
        {SYNC_BIDIRECTIONAL,
         {"copyToRight deep/er/file", "copyToRight leftOnly", "copyToRight newerLeft"},
         {"copyToLeft newerRight", "copyToLeft rightOnly"}},
        // A mirror replaces whatever differs, older or not, and deletes the target's orphans.
        {SYNC_MIRROR_TO_RIGHT,
         {"copyToRight deep/er/file", "copyToRight leftOnly", "copyToRight newerLeft", "copyToRight newerRight",
          "copyToRight sameTime"},
         {"deleteRight rightOnly"}},
        {SYNC_MIRROR_TO_LEFT,
         {"deleteLeft deep/er/file", "deleteLeft leftOnly"},
         {"copyToLeft newerLeft", "copyToLeft newerRight", "copyToLeft rightOnly", "copyToLeft sameTime"}},
    };
    // Each type is planned from the same, untouched tree.
    for (const auto& c : cases)
    {
        const CSyncPlan plan = Plan(c.type);
        EXPECT_EQ(Listed(plan.Left()), c.left) << "type " << c.type;
        EXPECT_EQ(Listed(plan.Right()), c.right) << "type " << c.type;
    }
    // Planning changed nothing on disk or in the comparison.
    EXPECT_EQ(ReadFile(m_trees.Right("newerLeft")), "right loses");
    EXPECT_TRUE(Find(m_root.get(), "newerLeft")->IsDifferent());
}

TEST_F(SyncPlanTest, OnlyShownItemsArePlanned)
{
    MakeFixture();
    CSyncPlan plan;
    // A hidden folder takes what is below it along.
    plan.Build(CSyncPlan::CollectCandidates(*m_root, [](CFolderCompareItem& item) {
                   // The filter rejects deep and rightOnly. deep's file goes with its folder, and
                   // without rightOnly the mirror has nothing left to delete on the right.
                   return item.GetName() != "deep" && item.GetName() != "rightOnly";
               }),
               SYNC_MIRROR_TO_RIGHT);
    EXPECT_EQ(Listed(plan.Left()), (std::vector<std::string>{"copyToRight leftOnly", "copyToRight newerLeft",
                                                             "copyToRight newerRight", "copyToRight sameTime"}));
    EXPECT_TRUE(plan.Right().empty());
}

TEST_F(SyncPlanTest, MirroringMakesTheRightFilesCopiesOfTheLeftAndKeepsFolders)
{
    MakeFixture();
    CSyncPlan plan = Plan(SYNC_MIRROR_TO_RIGHT);
    struct CLog : CSyncPlan::IRunObserver
    {
        // index is zero-based, and total counts the entries of both lists together. The five left
        // copies run before the one right deletion.
        void OnStart(const SYNC_ENTRY& entry, std::size_t index, std::size_t total) override
        {
            lines.push_back(std::to_string(index) + "/" + std::to_string(total) + " " + entry.m_strPath + " - " +
                            SyncActionText(entry.m_action));
        }
        void OnDone(const SYNC_ENTRY&, bool succeeded, const std::string&) override
        {
            lines.push_back(succeeded ? "OK" : "ERROR!");
        }
        std::vector<std::string> lines;
    } log;
    // Run returns 0 when every entry succeeds; with one failed entry, the test further down gets
    // 1.
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, nullptr, &log), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "0/6 deep/er/file - Copying from left to right", "OK",
                             "1/6 leftOnly - Copying from left to right", "OK",
                             "2/6 newerLeft - Copying from left to right", "OK",
                             "3/6 newerRight - Copying from left to right", "OK",
                             "4/6 sameTime - Copying from left to right", "OK",
                             "5/6 rightOnly - Deleting right", "OK",
                         }));
    // Both content and modification time match for each copied file and for the identical pair.
    for (const char* name : {"deep/er/file", "leftOnly", "newerLeft", "newerRight", "sameTime", "identical"})
    {
        EXPECT_EQ(ReadFile(m_trees.Right(name)), ReadFile(m_trees.Left(name))) << name;
        EXPECT_EQ(testsupport::ModificationTime(m_trees.Right(name)), testsupport::ModificationTime(m_trees.Left(name))) << name;
    }
    EXPECT_FALSE(testsupport::PathExists(m_trees.Right("rightOnly")));
    // Folders are never deleted: the empty orphan folder stays, and so the root still differs.
    EXPECT_TRUE(testsupport::PathExists(m_trees.Right("emptyRight")));
    // The items follow the run: rightOnly's row is gone and each copied orphan is now paired.
    EXPECT_EQ(Rows(*m_root), (std::vector<std::string>{"deep/ LR", "emptyRight/ R", "identical LR", "leftOnly LR",
                                                       "newerLeft LR", "newerRight LR", "sameTime LR"}));
    EXPECT_TRUE(Find(m_root.get(), "deep")->IsIdentical());
    EXPECT_TRUE(Find(m_root.get(), "newerRight")->IsIdentical());
    // A fresh comparison agrees with what the run left in the items.
    Open();
    EXPECT_TRUE(Plan(SYNC_MIRROR_TO_RIGHT).IsEmpty());
}

// Replacements are written ahead a window of files at a time: a run over more than one window, with
// a file too large to be written ahead among them, replaces every file and leaves no copy behind.
TEST_F(SyncPlanTest, AReplacingRunOverSeveralWindowsReplacesEveryFile)
{
    // Each f<i> gets a newer left version with other content, so an update to the right replaces
    // all of them.
    constexpr int kFiles = 150;
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string name = "f" + std::to_string(i);
        m_trees.Both(name, "old " + name);
        m_trees.File("L/" + name, "new contents of " + name);
        m_trees.SetTime(name, kTime + 100, kTime);
    }
    m_trees.Both("large", "old");
    // 3u << 20 is 3 × 1,048,576 = 3,145,728 bytes, the file the comment above calls too large to
    // be written ahead.
    m_trees.File("L/large", std::string(3u << 20, 'x'));
    m_trees.SetTime("large", kTime + 100, kTime);
    Open();
    CSyncPlan plan = Plan(SYNC_UPDATE_RIGHT);
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, nullptr, nullptr), 0);
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string name = "f" + std::to_string(i);
        EXPECT_EQ(ReadFile(m_trees.Right(name)), "new contents of " + name);
    }
    EXPECT_EQ(ReadFile(m_trees.Right("large")).size(), 3u << 20);
    int copies = 0;
    // A leftover copy would sit in the right root under a name starting with
    // platform::kCopyTempPrefix; rfind from position 0 serves as a prefix test.
    for (const auto& entry : std::filesystem::directory_iterator(m_trees.Right()))
        copies += entry.path().filename().string().rfind(platform::kCopyTempPrefix, 0) == 0 ? 1 : 0;
    EXPECT_EQ(copies, 0);
}

TEST_F(SyncPlanTest, UncheckedEntriesAreSkippedAndCountedOutOfTheSummary)
{
    MakeFixture();
    const struct
    {
        int type;
        const char* left;
        const char* right;
    } summaries[] = {
        {SYNC_UPDATE_RIGHT, "Copy to Right: 3 Files", ""},
        {SYNC_UPDATE_LEFT, "", "Copy to Left: 2 Files"},
        {SYNC_BIDIRECTIONAL, "Copy to Right: 3 Files", "Copy to Left: 2 Files"},
        {SYNC_MIRROR_TO_RIGHT, "Copy to Right: 5 Files", "Delete on Right: 1 Files"},
    };
    // Each fresh plan has every entry checked, so each count equals the length of that side's list
    // in the listing test.
    for (const auto& s : summaries)
    {
        const CSyncPlan fresh = Plan(s.type);
        EXPECT_EQ(fresh.GetSummary(0), s.left) << s.type;
        EXPECT_EQ(fresh.GetSummary(1), s.right) << s.type;
    }
    // Mirroring to the left deletes leftOnly and deep/er/file and copies four files.
    CSyncPlan plan = Plan(SYNC_MIRROR_TO_LEFT);
    EXPECT_EQ(plan.GetSummary(0), "Delete on Left: 2 Files");
    EXPECT_EQ(plan.GetSummary(1), "Copy to Left: 4 Files");
    // Unchecking every left entry and the first right one, newerLeft, removes them from the counts
    // and from the run. leftOnly therefore survives and newerLeft keeps its left content.
    for (SYNC_ENTRY& entry : plan.Left())
        entry.m_bChecked = false;
    plan.Right()[0].m_bChecked = false;
    EXPECT_EQ(plan.GetSummary(0), "Delete on Left: 0 Files");
    EXPECT_EQ(plan.GetSummary(1), "Copy to Left: 3 Files");
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(testsupport::PathExists(m_trees.Left("leftOnly")));
    EXPECT_EQ(ReadFile(m_trees.Left("newerLeft")), "left wins");
    EXPECT_EQ(ReadFile(m_trees.Left("newerRight")), "right wins!");
    EXPECT_EQ(ReadFile(m_trees.Left("rightOnly")), "only right");
}

TEST_F(SyncPlanTest, AReadOnlySideLosesEveryEntryThatWouldWriteIt)
{
    MakeFixture();
    const struct
    {
        int type;
        int readOnly;
        std::vector<std::string> left;
        std::vector<std::string> right;
    } cases[] = {
        {SYNC_BIDIRECTIONAL, 1, {}, {"copyToLeft newerRight", "copyToLeft rightOnly"}},
        {SYNC_BIDIRECTIONAL, 0, {"copyToRight deep/er/file", "copyToRight leftOnly", "copyToRight newerLeft"}, {}},
        // A mirror writes only its target: nothing is left of it.
        {SYNC_MIRROR_TO_RIGHT, 1, {}, {}},
        {SYNC_MIRROR_TO_LEFT, 0, {}, {}},
        {SYNC_MIRROR_TO_LEFT, 1,
         {"deleteLeft deep/er/file", "deleteLeft leftOnly"},
         {"copyToLeft newerLeft", "copyToLeft newerRight", "copyToLeft rightOnly", "copyToLeft sameTime"}},
    };
    for (const auto& c : cases)
    {
        CSyncPlan plan = Plan(c.type);
        // Removes every entry that would write the given side, whichever list holds it. Deletions
        // of a side sit in that side's list; copies to it sit in the other side's list.
        plan.DropWritesTo(c.readOnly);
        EXPECT_EQ(Listed(plan.Left()), c.left) << "type " << c.type << ", read-only " << c.readOnly;
        EXPECT_EQ(Listed(plan.Right()), c.right) << "type " << c.type << ", read-only " << c.readOnly;
    }
}

TEST_F(SyncPlanTest, AFileThatAppearedSinceTheComparisonIsNotReplaced)
{
    MakeFixture();
    CSyncPlan plan = Plan(SYNC_UPDATE_RIGHT);
    // Written on the right after the plan listed "leftOnly" as an orphan to copy.
    m_trees.File("R/leftOnly", "written meanwhile");
    std::vector<std::string> reasons;
    struct CReasons : CSyncPlan::IRunObserver
    {
        explicit CReasons(std::vector<std::string>& out) : out(out) {}
        void OnStart(const SYNC_ENTRY&, std::size_t, std::size_t) override {}
        void OnDone(const SYNC_ENTRY& entry, bool succeeded, const std::string& reason) override
        {
            if (!succeeded)
                out.push_back(entry.m_strPath + ": " + reason);
        }
        std::vector<std::string>& out;
    } observer(reasons);
    // Run goes on past the failed entry and returns 1. The only failure reported is leftOnly,
    // whose newly written right file is kept.
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, nullptr, &observer), 1);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0].rfind("leftOnly: ", 0), 0u) << reasons[0];
    EXPECT_EQ(ReadFile(m_trees.Right("leftOnly")), "written meanwhile");
    // The others went ahead.
    EXPECT_EQ(ReadFile(m_trees.Right("newerLeft")), "left wins");
    EXPECT_EQ(ReadFile(m_trees.Right("deep/er/file")), "deep left");
}

TEST_F(SyncPlanTest, CancellingStopsBeforeTheNextEntry)
{
    MakeFixture();
    CSyncPlan plan = Plan(SYNC_UPDATE_RIGHT);
    CancelFlag cancel{0};
    struct CCancelAfterFirst : CSyncPlan::IRunObserver
    {
        explicit CCancelAfterFirst(CancelFlag& flag) : flag(flag) {}
        void OnStart(const SYNC_ENTRY&, std::size_t, std::size_t) override {}
        // Sets the flag as soon as the first entry finishes.
        void OnDone(const SYNC_ENTRY&, bool, const std::string&) override { flag = 1; }
        CancelFlag& flag;
    } observer(cancel);
    // The flag is checked before each next entry, so only deep/er/file is copied; a cancelled run
    // still returns 0.
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, &cancel, &observer), 0);
    EXPECT_TRUE(testsupport::PathExists(m_trees.Right("deep/er/file")));
    EXPECT_FALSE(testsupport::PathExists(m_trees.Right("leftOnly")));
    EXPECT_EQ(ReadFile(m_trees.Right("newerLeft")), "right loses");
}

} // namespace
