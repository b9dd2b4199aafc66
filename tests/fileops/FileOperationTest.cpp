/*
 * Runs delete, copy, rename, new-folder and copy-to-folder operations, built from items of a
 * compared pair of folder trees, through RunFileOperation. The trees are filled through m_trees
 * before Open compares them, and Item is usable only after Open. Each test then checks the disk
 * with lstat and ReadFile and the comparison tree with Rows and item queries. Where it matters, it
 * also checks the range, positions and texts that CProgress received.
 */
#include "fileops/FileOperation.h"

#include "app/framework/ProcessCallback.h"
#include "fileops/ItemOperations.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "platform/ShellFileOperation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using namespace itemtest;
using testsupport::ReadFile;

// Passed to every operation here, so no run asks the user anything.
constexpr std::uint32_t kQuietFlags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;

bool Exists(const std::string& path)
{
    struct stat st{};
    // lstat does not follow a symbolic link, so a link counts as existing even if its target does
    // not.
    return lstat(path.c_str(), &st) == 0;
}

// Records what the run shows; can ask to cancel once a number of items is done.
class CProgress : public CProcessCallback
{
public:
    int BeginProgress() override { return 0; }
    int EndProgress() override { return 0; }
    int SetProgressText(std::string_view text) override
    {
        m_texts.emplace_back(text);
        return 0;
    }
    // A kSetRange call records the range; any other kind is taken as the position. When that
    // position equals m_nCancelAfter, the cancel flag is raised, so m_nCancelAfter = 1 cancels
    // once the first item is done.
    int SetProgress(int kind, std::int32_t value) override
    {
        if (kind == kSetRange)
            m_nRange = value;
        else if ((m_nPosition = value) == m_nCancelAfter)
            m_cancel = 1;
        return 0;
    }
    std::vector<std::string> m_texts;
    std::int32_t m_nRange = -1;
    std::int32_t m_nPosition = 0;
    std::int32_t m_nCancelAfter = -1;
    // Its address is what the tests hand to RunFileOperation as the cancel flag.
    CancelFlag m_cancel{0};
};

class FileOperationTest : public testing::Test
{
protected:
    void Open()
    {
        // The comparison covers the whole subtree, so nested items such as "a/f" can be found.
        m_root = OpenRoot(m_trees.Left(), m_trees.Right());
        ASSERT_EQ(CompareLevel(*m_root, m_params, COMPARE_MODE_SUBTREE), 0);
    }
    CFolderCompareItem* Item(const std::string& rel) { return Find(m_root.get(), rel); }

    TwoTrees m_trees;
    CFolderCompareParams m_params = Params(METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY);
    std::unique_ptr<CFolderCompareItem> m_root;
};

TEST(FileOperationNames, UnusableNamesAreRefusedWithAReason)
{
    const struct
    {
        std::string name;
        bool usable;
    } cases[] = {
        {"", false},          {".", false},    {"..", false},  {"a/b", false},       {"/", false},
        {std::string("a\0b", 3), false}, {"...", true}, {"a\\b", true}, {" name with blanks", true},
        {".hidden", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNewName(c.name).empty(), c.usable) << "\"" << c.name << "\"";
}

TEST_F(FileOperationTest, AFolderAndItsChildSelectedTogetherAreDeletedOnce)
{
    m_trees.Folder("L/a");
    m_trees.Folder("R/a");
    m_trees.Both("a/f", "x");
    m_trees.Both("g", "y");
    Open();
    CFileOperation deletion(FILEOP_DELETE, SIDE_MASK_BOTH, {Item("a"), Item("a/f"), Item("g")}, kQuietFlags, nullptr);
    // Since "a/f" goes with "a", the run reports a range of 2, a last position of 2 and the texts
    // "a" and "g".
    ASSERT_EQ(deletion.m_items.size(), 2u) << "the child goes with its folder";
    EXPECT_EQ(deletion.GetDescription(), "Deleting Both");
    CProgress progress;
    EXPECT_EQ(RunFileOperation(deletion, progress, &progress.m_cancel), 0);
    EXPECT_EQ(progress.m_nRange, 2);
    EXPECT_EQ(progress.m_nPosition, 2);
    EXPECT_EQ(progress.m_texts, (std::vector<std::string>{"a", "g"}));
    EXPECT_TRUE(Rows(*m_root).empty());
    EXPECT_FALSE(Exists(m_trees.Left("a")));
    EXPECT_FALSE(Exists(m_trees.Right("g")));
}

TEST_F(FileOperationTest, CancellingStopsBeforeTheNextItem)
{
    m_trees.File("L/one", "1");
    m_trees.File("L/two", "2");
    Open();
    CFileOperation copy(FILEOP_COPY, 0, {Item("one"), Item("two")}, kQuietFlags, nullptr);
    EXPECT_EQ(copy.GetDescription(), "Copying from Left to Right");
    CProgress progress;
    progress.m_nCancelAfter = 1;
    // A cancelled run still returns 0: item one is copied and item two is not.
    EXPECT_EQ(RunFileOperation(copy, progress, &progress.m_cancel), 0);
    EXPECT_EQ(ReadFile(m_trees.Right("one")), "1");
    EXPECT_FALSE(Exists(m_trees.Right("two")));
    EXPECT_TRUE(Item("one")->HasBothSides());
    // Side 1 is the right side, which the copy never made for item two.
    EXPECT_FALSE(Item("two")->HasSide(1));
}

TEST_F(FileOperationTest, ARenameToAnEscapingNameChangesNothing)
{
    m_trees.Both("f", "x");
    Open();
    for (const char* name : {"../escaped", "..", "sub/f", ""})
    {
        // A fresh operation is built for each name. Each of these names makes the run return 1
        // with both sides of "f" left in place.
        CRename rename(SIDE_MASK_BOTH, {Item("f")}, kQuietFlags, nullptr);
        rename.m_strNewName = name;
        CProgress progress;
        EXPECT_EQ(RunFileOperation(rename, progress, nullptr), 1) << name;
        EXPECT_TRUE(Exists(m_trees.Left("f"))) << name;
        EXPECT_TRUE(Exists(m_trees.Right("f"))) << name;
    }
    EXPECT_FALSE(Exists(m_trees.Path("escaped")));
}

TEST_F(FileOperationTest, ANewFolderIsMadeOnlyOnTheSidesTheItemHas)
{
    m_trees.Folder("L/only");
    Open();
    // The mask asks for both sides, but "only" exists on the left alone, so the folder is made
    // there only and the row reads "made/ L".
    CNewFolder folder(SIDE_MASK_BOTH, {Item("only")}, kQuietFlags, nullptr);
    folder.m_strName = "made";
    EXPECT_EQ(folder.GetDescription(), "Creating made in Both");
    CProgress progress;
    EXPECT_EQ(RunFileOperation(folder, progress, nullptr), 0);
    EXPECT_TRUE(Exists(m_trees.Left("only/made")));
    EXPECT_FALSE(Exists(m_trees.Right("only")));
    EXPECT_EQ(Rows(*Item("only")), std::vector<std::string>{"made/ L"});
}

TEST_F(FileOperationTest, CopyToFolderCopiesTheChosenSideOnly)
{
    m_trees.Both("f", "left bytes");
    m_trees.File("R/f", "right bytes");
    m_trees.File("R/rightOnly", "r");
    Open();
    // The first argument picks the side to copy from: 1 copies the right bytes of "f", and 0 on a
    // right-only item fails.
    CCopyToFolder copy(1, {Item("f"), Item("rightOnly")}, kQuietFlags, nullptr);
    // The two missing folder levels get created by the run.
    copy.m_strDestination = m_trees.Path("out/deeper");
    EXPECT_EQ(copy.GetDescription(), "Copying to " + m_trees.Path("out/deeper"));
    CProgress progress;
    EXPECT_EQ(RunFileOperation(copy, progress, nullptr), 0);
    EXPECT_EQ(ReadFile(m_trees.Path("out/deeper/f")), "right bytes");
    EXPECT_EQ(ReadFile(m_trees.Path("out/deeper/rightOnly")), "r");
    // The comparison is not touched by a copy outside it.
    EXPECT_TRUE(Item("f")->IsDifferent());

    CCopyToFolder fromLeft(0, {Item("rightOnly")}, kQuietFlags, nullptr);
    fromLeft.m_strDestination = m_trees.Path("out2");
    EXPECT_EQ(RunFileOperation(fromLeft, progress, nullptr), 1) << "the item has no left side";
}

} // namespace
