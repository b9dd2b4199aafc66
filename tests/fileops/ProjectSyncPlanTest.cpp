// Synchronising a project comparison: only pairs of listed files are planned, never an orphan
// (there is no project on the other side to add it to) and never a project file.
#include "fileops/SyncPlan.h"

#include "definitions/ProjectCompareParams.h"
#include "fileops/SyncPlanListing.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "platform/ShellFileOperation.h"
#include "projectcompare/ProjectCompareContext.h"
#include "projectcompare/ProjectCompareItem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using itemtest::TwoTrees;
using testsupport::ReadFile;

constexpr std::uint32_t kQuietFlags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;
constexpr std::time_t kTime = TwoTrees::kTime;

// A workspace on each side holding one project, App.dsp, whose two versions differ; the project
// lists a file newer on the left, one newer on the right, one with equal times and other bytes,
// an identical one, an orphan on each side, and Helper.dsp, a listed file that is a project file.
class ProjectSyncPlanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* workspace = "Project: \"App\"=.\\App.dsp - Package Owner=<4>\r\n";
        m_trees.File("L/Work.dsw", workspace);
        m_trees.File("R/Work.dsw", workspace);
        const std::string common = "SOURCE=.\\newer.c\r\nSOURCE=.\\older.c\r\nSOURCE=.\\sameTime.c\r\n"
                                   "SOURCE=.\\identical.c\r\nSOURCE=.\\Helper.dsp\r\n";
        m_trees.File("L/App.dsp", common + "SOURCE=.\\leftOnly.c\r\n");
        m_trees.File("R/App.dsp", common + "SOURCE=.\\rightOnly.c\r\n");
        m_trees.File("L/newer.c", "left wins");
        m_trees.File("R/newer.c", "right loses");
        m_trees.SetTime("newer.c", kTime + 100, kTime);
        m_trees.File("L/older.c", "left loses");
        m_trees.File("R/older.c", "right wins!");
        m_trees.SetTime("older.c", kTime, kTime + 100);
        m_trees.File("L/sameTime.c", "aaaa");
        m_trees.File("R/sameTime.c", "bbbb");
        m_trees.SetTime("sameTime.c", kTime, kTime);
        m_trees.Both("identical.c", "same");
        m_trees.File("L/Helper.dsp", "SOURCE=.\\newer.c\r\n");
        m_trees.File("R/Helper.dsp", "SOURCE=.\\older.c\r\n# other\r\n");
        m_trees.SetTime("Helper.dsp", kTime + 100, kTime);
        m_trees.File("L/leftOnly.c", "only left");
        m_trees.File("R/rightOnly.c", "only right");
        // The project files differ too, the left one newer.
        m_trees.SetTime("App.dsp", kTime + 100, kTime);
        Open();
    }

    void Open()
    {
        m_params.m_objects[0].m_strPath = m_trees.Left("Work.dsw");
        m_params.m_objects[1].m_strPath = m_trees.Right("Work.dsw");
        m_params.m_dwMethods = METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY;
        m_params.m_dwOptions = OPTION_AUTOSCANSUBFOLDERS;
        ASSERT_EQ(m_context.Open(m_params), 0);
        m_root = m_context.GetRootItem();
        ASSERT_NE(m_root, nullptr);
        m_root->CompareOne(m_params, true, true, nullptr);
        m_root->CompareChildren(m_params, COMPARE_MODE_SUBTREE, true, true, nullptr, nullptr);
    }

    CSyncPlan Plan(int type, bool project = true)
    {
        CSyncPlan plan;
        plan.Build(CSyncPlan::CollectCandidates(*m_root, {}), type, project,
                   [](CFolderCompareItem& item) { return IsProjectFileItem(item); });
        return plan;
    }

    TwoTrees m_trees;
    CProjectCompareParams m_params;
    CProjectCompareContext m_context;
    CFolderCompareItem* m_root = nullptr;
};

TEST_F(ProjectSyncPlanTest, OnlyPairsOfListedFilesArePlannedByTheirFullPaths)
{
    // The fixture has what a folder plan would take: orphans and a newer project file.
    const CSyncPlan folderPlan = Plan(SYNC_UPDATE_RIGHT, false);
    ASSERT_EQ(Listed(folderPlan.Left()), (std::vector<std::string>{"copyToRight App.dsp/Helper.dsp",
                                                                   "copyToRight App.dsp/leftOnly.c",
                                                                   "copyToRight App.dsp/newer.c"}));

    const std::string left = m_trees.Left();
    const std::string right = m_trees.Right();
    const struct
    {
        int type;
        std::vector<std::string> left;
        std::vector<std::string> right;
    } cases[] = {
        {SYNC_UPDATE_RIGHT, {"copyToRight " + left + "/newer.c"}, {}},
        {SYNC_UPDATE_LEFT, {}, {"copyToLeft " + right + "/older.c"}},
        // Equal times with other bytes: neither is known to be the newer one.
        {SYNC_BIDIRECTIONAL, {"copyToRight " + left + "/newer.c"}, {"copyToLeft " + right + "/older.c"}},
    };
    for (const auto& c : cases)
    {
        const CSyncPlan plan = Plan(c.type);
        EXPECT_EQ(Listed(plan.Left()), c.left) << "type " << c.type;
        EXPECT_EQ(Listed(plan.Right()), c.right) << "type " << c.type;
    }
}

TEST_F(ProjectSyncPlanTest, RunningUpdateRightCopiesTheNewerFileOnlyAndLeavesProjectsAlone)
{
    CSyncPlan plan = Plan(SYNC_UPDATE_RIGHT);
    ASSERT_EQ(plan.GetEntryCount(), 1u);
    EXPECT_EQ(plan.GetSummary(0), "Copy to Right: 1 Files");
    const std::string rightProject = ReadFile(m_trees.Right("App.dsp"));
    const std::string rightHelper = ReadFile(m_trees.Right("Helper.dsp"));
    EXPECT_EQ(plan.Run(kQuietFlags, nullptr, nullptr, nullptr), 0);

    EXPECT_EQ(ReadFile(m_trees.Right("newer.c")), "left wins");
    EXPECT_EQ(testsupport::ModificationTime(m_trees.Right("newer.c")), kTime + 100);
    EXPECT_EQ(ReadFile(m_trees.Right("older.c")), "right wins!");
    EXPECT_EQ(ReadFile(m_trees.Right("App.dsp")), rightProject);
    EXPECT_EQ(ReadFile(m_trees.Right("Helper.dsp")), rightHelper);
    EXPECT_FALSE(testsupport::PathExists(m_trees.Right("leftOnly.c")));
    EXPECT_FALSE(testsupport::PathExists(m_trees.Left("rightOnly.c")));
    // The item follows the disk: planned again, nothing is left to copy to the right.
    EXPECT_TRUE(Plan(SYNC_UPDATE_RIGHT).IsEmpty());
}

TEST_F(ProjectSyncPlanTest, AProjectFileIsNeverPlannedWhetherNestedOrListed)
{
    const CFolderCompareItemPtrArray* level = m_root->GetChildren();
    ASSERT_TRUE(level != nullptr && level->size() == 1u);
    CFolderCompareItem* app = level->front();
    ASSERT_EQ(app->GetName(), "App.dsp");
    EXPECT_TRUE(app->IsDifferent());
    EXPECT_TRUE(IsProjectFileItem(*app));
    CFolderCompareItem* helper = nullptr;
    CFolderCompareItem* newer = nullptr;
    for (CFolderCompareItem* child : *app->GetChildren())
    {
        if (child->GetName() == "Helper.dsp")
            helper = child;
        if (child->GetName() == "newer.c")
            newer = child;
    }
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_FALSE(helper->IsFolderItem());
    EXPECT_TRUE(helper->IsDifferent());
    EXPECT_TRUE(IsProjectFileItem(*helper));
    EXPECT_FALSE(IsProjectFileItem(*newer));
    // Whatever the type, and with the project files handed in as candidates themselves.
    for (const int type : {SYNC_UPDATE_RIGHT, SYNC_UPDATE_LEFT, SYNC_BIDIRECTIONAL})
    {
        CSyncPlan plan;
        plan.Build({app, helper}, type, true, [](CFolderCompareItem& item) { return IsProjectFileItem(item); });
        EXPECT_TRUE(plan.IsEmpty()) << "type " << type;
    }
}

} // namespace
