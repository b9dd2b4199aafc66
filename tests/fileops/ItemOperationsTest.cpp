/*
 * Tests the itemops functions that copy, move, delete, rename, set attributes or times on, create
 * folders in and compare the contents of items in a two-sided comparison tree. Each call is
 * checked three ways: the files on disk, the state of the affected items and their parents, and
 * the exact messages sent to a recording window. Each fixture test first builds left and right
 * trees through TwoTrees, then Open compares them into m_root. Operations are called only after
 * Open, because they act on items found in that tree. CRecorder stands in for the view and can
 * also hand an overwrite observer to the operations.
 */
#include "fileops/ItemOperations.h"

#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "foldercompare/ItemMessageTarget.h"
#include "platform/ShellFileOperation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace itemtest;
using testsupport::ReadFile;

// Silent with no confirmation prompts, so operations run without asking. The declined-replacement
// test drops the no-confirmation flag so that its observer gets asked.
constexpr std::uint32_t kQuietFlags = platform::FOF_SILENT | platform::FOF_NOCONFIRMATION;

// One recorded window notification. The defaulted equality lets whole message sequences be
// compared with EXPECT_EQ.
struct MESSAGE
{
    std::uint32_t message;
    int param;
    CFolderCompareItem* item;
    bool operator==(const MESSAGE&) const = default;
};

// Lets gtest print a MESSAGE in failure output as message(param, item name), writing null where
// there is no item.
void PrintTo(const MESSAGE& m, std::ostream* os)
{
    *os << m.message << "(" << m.param << ", " << (m.item != nullptr ? m.item->GetName() : "null") << ")";
}

// Records every notification in arrival order and supplies whichever overwrite observer a test has
// put in m_pObserver.
class CRecorder : public CItemMessageTarget
{
public:
    void SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item) override
    {
        // The view rebuilds its rows from the tree when told: a removed item must be out of it.
        if (message == ITEMMSG_REMOVE)
        {
            EXPECT_EQ(item->GetParent(), nullptr) << item->GetName() << " is still in the tree";
        }
        m_messages.push_back({message, param, item});
    }
    // Returns m_pObserver as set by the test; it stays null unless a test assigns one.
    platform::FileOperationObserver* GetFileOperationObserver() override { return m_pObserver; }

    std::vector<MESSAGE> m_messages;
    platform::FileOperationObserver* m_pObserver = nullptr;
};

class FileOperations : public testing::Test
{
protected:
    // Builds m_root from the current left and right trees and compares it, down the whole subtree
    // by default. Files must be made with m_trees before this call, and calling it again replaces
    // m_root with a fresh comparison.
    void Open(int mode = COMPARE_MODE_SUBTREE)
    {
        m_root = OpenRoot(m_trees.Left(), m_trees.Right());
        ASSERT_EQ(CompareLevel(*m_root, m_params, mode), 0);
    }
    // Looks up an item by its slash-separated path below the root; tests treat a null result as
    // not found.
    CFolderCompareItem* Item(const std::string& rel) { return Find(m_root.get(), rel); }

    TwoTrees m_trees;
    // Timestamps, sizes and bytes all take part, so an item is identical only when all three
    // agree.
    CFolderCompareParams m_params = Params(METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY);
    std::unique_ptr<CFolderCompareItem> m_root;
    CRecorder m_window;
};

TEST_F(FileOperations, CopyingADeepOrphanCreatesItsFoldersAndPairsTheParents)
{
    m_trees.Folder("L/a");
    m_trees.Folder("L/a/b");
    m_trees.File("L/a/b/f.txt", "payload");
    m_trees.File("L/a/b/other", "stays an orphan");
    m_trees.Both("top", "x");
    Open();
    CFolderCompareItem* file = Item("a/b/f.txt");
    ASSERT_NE(file, nullptr);
    ASSERT_FALSE(file->HasSide(1));

    // The right side has neither a nor a/b. Copying the left file is expected to create both
    // folders, pair them with their left items and link b's right side under a's. The window gets
    // one refresh per touched item, outermost folder first.
    ASSERT_EQ(itemops::CopyToOtherSide(*file, 0, kQuietFlags, 2, &m_window, nullptr), 0);
    EXPECT_EQ(ReadFile(m_trees.Right("a/b/f.txt")), "payload");
    EXPECT_TRUE(file->HasBothSides());
    EXPECT_TRUE(file->IsIdentical());
    EXPECT_EQ(file->GetSide(1)->GetPath(), m_trees.Right("a/b/f.txt"));
    CFolderCompareItem* b = Item("a/b");
    CFolderCompareItem* a = Item("a");
    EXPECT_TRUE(a->HasBothSides());
    EXPECT_TRUE(b->HasBothSides());
    EXPECT_EQ(b->GetSide(1)->GetParent(), a->GetSide(1));
    EXPECT_TRUE(b->IsDifferent()) << "'other' is still a left orphan";
    EXPECT_TRUE(m_root->IsDifferent());
    EXPECT_EQ(
        m_window.m_messages,
        (std::vector<MESSAGE>{{ITEMMSG_REFRESH, 0, a}, {ITEMMSG_REFRESH, 0, b}, {ITEMMSG_REFRESH, 0, file}}));

    // Copying the last orphan without a window still updates states up the tree: b, and then the
    // root, become identical.
    ASSERT_EQ(itemops::CopyToOtherSide(*Item("a/b/other"), 0, kQuietFlags, 2, nullptr, nullptr), 0);
    EXPECT_TRUE(b->IsIdentical());
    EXPECT_TRUE(m_root->IsIdentical());
}

TEST_F(FileOperations, CopyingAFolderEmptyLeavesItsChildrenOrphans)
{
    m_trees.Folder("L/dir");
    m_trees.File("L/dir/x", "x");
    m_trees.File("L/dir/y", "y");
    Open();
    CFolderCompareItem* dir = Item("dir");
    // With 0 in place of 2, only the folder itself is made on the right, and x and y stay
    // left-only.
    ASSERT_EQ(itemops::CopyToOtherSide(*dir, 0, kQuietFlags, 0, &m_window, nullptr), 0);
    struct stat st
    {
    };
    ASSERT_EQ(stat(m_trees.Right("dir").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // stat failing on dir/x shows the contents were not copied.
    EXPECT_NE(stat(m_trees.Right("dir/x").c_str(), &st), 0);
    EXPECT_TRUE(dir->HasBothSides());
    // Rows lists each child as its name, then the sides it has: L, R or LR.
    EXPECT_EQ(Rows(*dir), (std::vector<std::string>{"x L", "y L"}));
    EXPECT_TRUE(dir->IsDifferent());

    // With its contents, everything pairs.
    ASSERT_EQ(itemops::CopyToOtherSide(*dir, 0, kQuietFlags, 2, &m_window, nullptr), 0);
    EXPECT_EQ(ReadFile(m_trees.Right("dir/y")), "y");
    EXPECT_EQ(Rows(*dir), (std::vector<std::string>{"x LR", "y LR"}));
    EXPECT_TRUE(dir->IsIdentical());
    EXPECT_TRUE(m_root->IsIdentical());
    // The final message refreshes dir with param 2, the same value given as the copy's fourth
    // argument.
    EXPECT_EQ(m_window.m_messages.back(), (MESSAGE{ITEMMSG_REFRESH, 2, dir}));
}

// An overwrite observer that counts how often it is asked and declines every replacement.
class CAnswerNo : public platform::FileOperationObserver
{
public:
    platform::OverwriteAnswer ConfirmOverwrite(const std::string&, const std::string&) override
    {
        ++m_nAsked;
        return platform::OverwriteAnswer::No;
    }
    int m_nAsked = 0;
};

TEST_F(FileOperations, ADeclinedReplacementLeavesTheItemAsItWas)
{
    m_trees.File("L/f", "new content");
    m_trees.File("R/f", "old");
    Open();
    CFolderCompareItem* item = Item("f");
    ASSERT_TRUE(item->IsDifferent());
    CAnswerNo no;
    m_window.m_pObserver = &no;
    // Only FOF_SILENT is passed, so the replacement is confirmed through the window's observer.
    // The refusal makes the copy return -1 and leaves the right file, the item's state and the
    // message list unchanged.
    EXPECT_EQ(itemops::CopyToOtherSide(*item, 0, platform::FOF_SILENT, 2, &m_window, nullptr), -1);
    EXPECT_EQ(no.m_nAsked, 1);
    EXPECT_EQ(ReadFile(m_trees.Right("f")), "old");
    EXPECT_TRUE(item->IsDifferent());
    EXPECT_TRUE(m_window.m_messages.empty());
}

TEST_F(FileOperations, DeletingOneSideMakesAnOrphanAndBothRemovesTheItem)
{
    m_trees.Both("pair", "x");
    m_trees.Both("gone", "x");
    m_trees.Folder("L/dir");
    m_trees.Folder("R/dir");
    m_trees.Both("dir/inner", "x");
    Open();
    CFolderCompareItem* pair = Item("pair");
    // Deleting only the right side of a pair removes that file, keeps the item as a left orphan
    // and sends one refresh.
    ASSERT_EQ(itemops::DeleteSides(*pair, SIDE_MASK_RIGHT, kQuietFlags, &m_window, nullptr), 0);
    EXPECT_TRUE(pair->HasSide(0));
    EXPECT_FALSE(pair->HasSide(1));
    EXPECT_TRUE(pair->IsDifferent());
    EXPECT_NE(access(m_trees.Right("pair").c_str(), F_OK), 0);
    EXPECT_EQ(access(m_trees.Left("pair").c_str(), F_OK), 0);
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_REFRESH, 0, pair}}));

    m_window.m_messages.clear();
    CFolderCompareItem* gone = Item("gone");
    const int before = m_root->GetChildCount();
    // Deleting both sides drops the item from its parent and sends one remove message. CRecorder
    // checks that the item already has no parent when the message arrives.
    ASSERT_EQ(itemops::DeleteSides(*gone, SIDE_MASK_BOTH, kQuietFlags, &m_window, nullptr), 0);
    EXPECT_EQ(m_root->GetChildCount(), before - 1);
    EXPECT_EQ(Item("gone"), nullptr);
    ASSERT_EQ(m_window.m_messages.size(), 1u);
    EXPECT_EQ(m_window.m_messages[0].message, ITEMMSG_REMOVE);

    // A folder side goes with everything below it.
    CFolderCompareItem* dir = Item("dir");
    // Deleting a folder's left side also turns each child into a right orphan, here 'inner R'.
    ASSERT_EQ(itemops::DeleteSides(*dir, SIDE_MASK_LEFT, kQuietFlags, nullptr, nullptr), 0);
    EXPECT_EQ(Rows(*dir), std::vector<std::string>{"inner R"});
    EXPECT_TRUE(Item("dir/inner")->IsDifferent());
    EXPECT_TRUE(dir->IsDifferent());
    // FindChild(nullptr) returning -1 shows that no empty slot is left in the left root folder
    // where dir's left side was.
    EXPECT_EQ(m_root->GetSide(0)->AsFolder()->FindChild(nullptr), -1);
    EXPECT_EQ(m_root->GetSide(0)->AsFolder()->GetChildCount(true), 1) << "only 'pair' is left on the left";

    m_window.m_messages.clear();
    // Removing the remaining right side leaves nothing of dir or inner, so both go, and inner's
    // remove message comes first.
    ASSERT_EQ(itemops::DeleteSides(*dir, SIDE_MASK_RIGHT, kQuietFlags, &m_window, nullptr), 0);
    ASSERT_EQ(m_window.m_messages.size(), 2u);
    EXPECT_EQ(m_window.m_messages[0].message, ITEMMSG_REMOVE) << "the child first";
    EXPECT_EQ(m_window.m_messages[1].message, ITEMMSG_REMOVE);
    EXPECT_EQ(Rows(*m_root), std::vector<std::string>{"pair L"});
}

TEST_F(FileOperations, DeletingNothingFails)
{
    m_trees.File("L/only", "x");
    Open();
    // 'only' has no right side, so there is nothing to delete: the call returns -1 and sends no
    // message.
    EXPECT_EQ(itemops::DeleteSides(*Item("only"), SIDE_MASK_RIGHT, kQuietFlags, &m_window, nullptr), -1);
    EXPECT_TRUE(m_window.m_messages.empty());
}

TEST_F(FileOperations, RenamingOneSideAsksTheParentToRebuild)
{
    m_trees.Both("p.txt", "x");
    Open();
    CFolderCompareItem* item = Item("p.txt");
    // Renaming one side breaks the pair, so the window is asked to rebuild the root's children,
    // with param 1, instead of refreshing the item. The test then recompares the level itself to
    // see p.txt and q.txt as separate orphans.
    ASSERT_EQ(itemops::RenameSides(*item, SIDE_MASK_LEFT, "q.txt", kQuietFlags, &m_window, nullptr), 0);
    EXPECT_EQ(access(m_trees.Left("q.txt").c_str(), F_OK), 0);
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_REBUILDCHILDREN, 1, m_root.get()}}));
    ASSERT_EQ(m_root->CompareChildren(m_params, COMPARE_MODE_LEVEL, false, true, nullptr, nullptr), 0);
    EXPECT_EQ(Rows(*m_root), (std::vector<std::string>{"p.txt R", "q.txt L"}));

    m_window.m_messages.clear();
    // A new name that would leave the folder, either a path through .. or .. itself, is refused
    // with -1 and sends nothing.
    EXPECT_EQ(
        itemops::RenameSides(*Item("q.txt"), SIDE_MASK_LEFT, "../escape", kQuietFlags, &m_window, nullptr),
        -1);
    EXPECT_EQ(itemops::RenameSides(*Item("q.txt"), SIDE_MASK_LEFT, "..", kQuietFlags, &m_window, nullptr),
              -1);
    EXPECT_TRUE(m_window.m_messages.empty());
}

TEST_F(FileOperations, RenamingBothSidesKeepsThePair)
{
    m_trees.Both("p.txt", "x");
    Open();
    CFolderCompareItem* item = Item("p.txt");
    // Renaming both sides keeps one paired item whose two paths both follow the new name, so a
    // plain refresh is all the window gets.
    ASSERT_EQ(itemops::RenameSides(*item, SIDE_MASK_BOTH, "P.TXT", kQuietFlags, &m_window, nullptr), 0);
    EXPECT_EQ(item->GetSide(0)->GetPath(), m_trees.Left("P.TXT"));
    EXPECT_EQ(item->GetSide(1)->GetPath(), m_trees.Right("P.TXT"));
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_REFRESH, 0, item}}));
}

TEST_F(FileOperations, MovingAFileLeavesAnOrphanOnTheOtherSide)
{
    m_trees.Folder("L/d");
    m_trees.File("L/d/m.txt", "moved");
    Open();
    CFolderCompareItem* item = Item("d/m.txt");
    // Moving a left-only file to the right makes the right folder d first. The item is then left
    // as a right orphan.
    ASSERT_EQ(itemops::MoveToOtherSide(*item, 0, kQuietFlags, &m_window, nullptr), 0);
    EXPECT_EQ(ReadFile(m_trees.Right("d/m.txt")), "moved");
    EXPECT_NE(access(m_trees.Left("d/m.txt").c_str(), F_OK), 0);
    EXPECT_FALSE(item->HasSide(0));
    EXPECT_TRUE(item->HasSide(1));
    EXPECT_TRUE(item->IsDifferent());
    EXPECT_TRUE(Item("d")->HasBothSides()) << "the folder was made on the right first";
    EXPECT_EQ(m_window.m_messages.back(), (MESSAGE{ITEMMSG_REFRESH, 0, item}));
}

TEST_F(FileOperations, MovingAFolderMovesItsSubtree)
{
    m_trees.Folder("L/d");
    m_trees.File("L/d/a", "a");
    m_trees.Folder("L/d/e");
    m_trees.File("L/d/e/b", "b");
    Open();
    CFolderCompareItem* dir = Item("d");
    // Moving a folder carries its whole subtree. Afterwards the left root folder has no children
    // list at all, and Rows puts the folder e/ before the file a.
    ASSERT_EQ(itemops::MoveToOtherSide(*dir, 0, kQuietFlags, nullptr, nullptr), 0);
    EXPECT_EQ(ReadFile(m_trees.Right("d/e/b")), "b");
    EXPECT_NE(access(m_trees.Left("d").c_str(), F_OK), 0);
    EXPECT_EQ(Rows(*dir), (std::vector<std::string>{"e/ R", "a R"}));
    EXPECT_EQ(Item("d/e/b")->GetSide(1)->GetPath(), m_trees.Right("d/e/b"));
    EXPECT_EQ(m_root->GetSide(0)->AsFolder()->GetChildren(), nullptr);
}

TEST_F(FileOperations, SettingAttributesToTheirCurrentValueFails)
{
    m_trees.Both("f", "x");
    Open();
    CFolderCompareItem* item = Item("f");
    // Clearing the read-only bit on files that are already writable changes nothing, so the call
    // returns -1 and sends no message.
    EXPECT_EQ(itemops::SetAttributes(*item, SIDE_MASK_BOTH, platform::FILE_ATTRIBUTE_READONLY, 0, &m_window),
              -1);
    EXPECT_TRUE(m_window.m_messages.empty());

    ASSERT_EQ(itemops::SetAttributes(*item, SIDE_MASK_LEFT, platform::FILE_ATTRIBUTE_READONLY,
                                     platform::FILE_ATTRIBUTE_READONLY, &m_window),
              0);
    struct stat st
    {
    };
    ASSERT_EQ(stat(m_trees.Left("f").c_str(), &st), 0);
    // The read-only attribute shows on disk as a cleared owner write bit.
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    EXPECT_TRUE(item->GetSide(0)->HasAttribute(platform::FILE_ATTRIBUTE_READONLY));
    // An attribute change asks the window to recompare the item rather than refresh it.
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_RECOMPARE, 0, item}}));
}

TEST_F(FileOperations, SettingTheTimeFromTheOtherSide)
{
    m_trees.Both("f", "x");
    // The right copy is made 5000 seconds newer, so the pair differs only in time.
    m_trees.SetTime("f", TwoTrees::kTime, TwoTrees::kTime + 5000);
    Open();
    CFolderCompareItem* item = Item("f");
    ASSERT_TRUE(item->HasDiff(DIFF_LMTIME));
    // Setting side 1 from the other side writes the left time kTime onto the right file. The item
    // only becomes identical once the test calls CompareOne itself.
    ASSERT_EQ(itemops::SetTime(*item, 1, true, 0, &m_window), 0);
    struct stat st
    {
    };
    ASSERT_EQ(stat(m_trees.Right("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, TwoTrees::kTime);
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_RECOMPARE, 0, item}}));
    item->CompareOne(m_params, false, true, nullptr);
    EXPECT_TRUE(item->IsIdentical());

    m_trees.File("L/lonely", "x");
    // Open again builds a fresh root that includes the new lonely file.
    Open();
    EXPECT_EQ(itemops::SetTime(*Item("lonely"), 0, true, 0, &m_window), -1) << "no other side to copy from";
}

TEST_F(FileOperations, CreatingAFolderOnBothSides)
{
    Open();
    // Creating 'fresh' on both sides adds one paired, identical item. The window is told to expand
    // the root and then to insert its children.
    ASSERT_EQ(itemops::CreateFolder(*m_root, SIDE_MASK_BOTH, "fresh", &m_window), 0);
    CFolderCompareItem* item = Item("fresh");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->HasBothSides());
    EXPECT_TRUE(item->IsIdentical());
    EXPECT_TRUE(m_root->IsIdentical());
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_EXPAND, 1, m_root.get()},
                                                         {ITEMMSG_INSERTCHILDREN, 1, m_root.get()}}));
    EXPECT_EQ(itemops::CreateFolder(*m_root, SIDE_MASK_BOTH, "fresh", &m_window), -1)
        << "nothing new was made";
    // A name containing a separator is refused.
    EXPECT_EQ(itemops::CreateFolder(*m_root, SIDE_MASK_BOTH, "a/b", &m_window), -1);
}

TEST_F(FileOperations, ACreatedFolderCompletesAnOrphanOfTheSameName)
{
    m_trees.Folder("R/half");
    Open();
    CFolderCompareItem* half = Item("half");
    ASSERT_FALSE(half->HasSide(0));
    // Creating the missing left folder of an existing right orphan completes that same item
    // instead of adding a second row.
    ASSERT_EQ(itemops::CreateFolder(*m_root, SIDE_MASK_LEFT, "half", &m_window), 0);
    EXPECT_EQ(Item("half"), half);
    EXPECT_TRUE(half->HasBothSides());
    EXPECT_TRUE(half->IsIdentical());
    EXPECT_EQ(Rows(*m_root), std::vector<std::string>{"half/ LR"});
}

TEST_F(FileOperations, ComparingContentsOfAFolder)
{
    // Only sizes are compared here, so stealth, with the same size but other bytes, starts out
    // identical.
    m_params = Params(METHOD_SIZE);
    m_trees.Folder("L/d");
    m_trees.Folder("R/d");
    m_trees.Both("d/same", "abc");
    m_trees.File("L/d/stealth", "abc");
    m_trees.File("R/d/stealth", "abd");
    m_trees.File("L/d/orphan", "x");
    Open();
    CFolderCompareItem* dir = Item("d");
    ASSERT_TRUE(Item("d/stealth")->IsIdentical());
    EXPECT_EQ(itemops::CompareContents(*dir, METHOD_SIZE, &m_window, nullptr), -1) << "not a content method";
    // A binary pass over d finds stealth's bytes differ, records CONTENT_SAME for same and
    // CONTENT_NONE for the orphan, and refreshes d once with param 2.
    ASSERT_EQ(itemops::CompareContents(*dir, METHOD_BINARY, &m_window, nullptr), 0);
    EXPECT_TRUE(Item("d/stealth")->IsDifferent());
    EXPECT_EQ(Item("d/same")->GetContentResult(), CONTENT_SAME);
    EXPECT_EQ(Item("d/orphan")->GetContentResult(), CONTENT_NONE);
    EXPECT_TRUE(dir->IsDifferent());
    EXPECT_EQ(m_window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_REFRESH, 2, dir}}));
}

TEST(ItemOperationsTest, DeletingBothSidesOfTheRootKeepsTheRootForItsDocument)
{
    TwoTrees trees;
    trees.File("L/f", "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    CRecorder window;
    // Deleting both sides of the root removes the left root folder itself from disk and the root's
    // only child. The root item is kept and gets no remove message.
    ASSERT_EQ(itemops::DeleteSides(*root, SIDE_MASK_BOTH, kQuietFlags, &window, nullptr), 0);
    EXPECT_FALSE(root->HasSide(0));
    EXPECT_FALSE(root->HasSide(1));
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_NE(access(trees.Left().c_str(), F_OK), 0);
    // The child went first; the root is left to its owner.
    ASSERT_EQ(window.m_messages.size(), 1u);
    EXPECT_EQ(window.m_messages[0].message, ITEMMSG_REMOVE);
    EXPECT_NE(window.m_messages[0].item, root.get());
}

TEST(ItemOperationsTest, AFileThatVanishesBeforeItsContentsAreReadIsAnError)
{
    TwoTrees trees;
    trees.Both("f", "abc");
    trees.Both("g", "abc");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    // The left f is removed after the comparison, so its contents cannot be read. The call still
    // returns 0, marks f as an error with CONTENT_ERROR and sends one refresh, while the root
    // stays identical.
    ASSERT_EQ(unlink(trees.Left("f").c_str()), 0);
    CRecorder window;
    CFolderCompareItem* item = Find(root.get(), "f");
    EXPECT_EQ(itemops::CompareContents(*item, METHOD_BINARY, &window, nullptr), 0);
    EXPECT_TRUE(item->IsError());
    EXPECT_EQ(item->GetContentResult(), CONTENT_ERROR);
    EXPECT_TRUE(root->IsIdentical());
    EXPECT_EQ(window.m_messages, (std::vector<MESSAGE>{{ITEMMSG_REFRESH, 0, item}}));
}

} // namespace
