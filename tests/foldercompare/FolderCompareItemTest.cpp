/*
 * Exercises CFolderCompareItem in two ways. Some tests write real file trees with TwoTrees and
 * compare them through OpenRoot, CompareLevel, Compare, CompareTree and CompareOne. Others build
 * item trees in memory with MemoryPair and set statuses by hand, so UpdateState's aggregation, the
 * display filters, the selection commands, hiding, exclusion and lookup can be checked without any
 * disk reads. The last tests check the flag word, and check that an item created where a freed
 * item stood does not carry over that item's method settings.
 */
#include "foldercompare/FolderCompareItem.h"

#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <unistd.h>

namespace
{

using namespace itemtest;

// ---------------------------------------------------------------------------------------------
// Status from the methods

struct STATUS_CASE
{
    // Used both as the printed parameter and as the generated test name, so each case needs a
    // unique identifier-like name.
    const char* name;
    // The comparison methods passed to Params, OR-ed together; zero means no method at all.
    std::uint32_t methods;
    const char* left;
    const char* right;
    // Added to TwoTrees::kTime for the right file only; the left file keeps kTime.
    std::time_t rightTimeOffset;
    std::uint32_t status;
    // Expected difference bits, which can be set even when the status is identical, as in
    // EqualChecksumsWinOverTimes.
    std::uint32_t diffBits;
    std::uint32_t contentResult;
};

// Lets gtest print a failing case by its name instead of dumping the raw struct bytes.
void PrintTo(const STATUS_CASE& c, std::ostream* os)
{
    *os << c.name;
}

class StatusFromMethods : public testing::TestWithParam<STATUS_CASE>
{
};

// Writes one file "f" on each side, compares only the top level and checks the item's status,
// difference bits and content result, plus the status the root derives from it.
TEST_P(StatusFromMethods, ContentMethodsDecideOverAttributeMethods)
{
    const STATUS_CASE& c = GetParam();
    TwoTrees trees;
    trees.File("L/f", c.left);
    trees.File("R/f", c.right);
    // Sets the time of "f" on both sides, so the offset is the only time gap; 2 seconds still
    // counts as equal, while 100 seconds is a difference.
    trees.SetTime("f", TwoTrees::kTime, TwoTrees::kTime + c.rightTimeOffset);
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(c.methods)), 0);
    CFolderCompareItem* item = Find(root.get(), "f");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetStatus(), c.status);
    EXPECT_EQ(item->GetDiffBits(), c.diffBits);
    EXPECT_EQ(item->GetContentResult(), c.contentResult);
    // The compared flag must be set in every case, including when no methods are given.
    EXPECT_NE(item->GetFlags() & ITEM_FLAG_COMPARED, 0u);
    // The root follows its only child.
    EXPECT_EQ(root->GetStatus(),
              c.status == ITEM_STATUS_DIFFERENT ? ITEM_STATUS_DIFFERENT : ITEM_STATUS_IDENTICAL);
}

// With METHOD_LMTIME | METHOD_CRC32 and times 100 s apart, the status is identical but DIFF_LMTIME
// stays set: the content method decides the status while the attribute difference is still
// recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusFromMethods,
    testing::Values(STATUS_CASE{"SizeOnlyIgnoresContents", METHOD_SIZE, "abc", "xyz", 0,
                                ITEM_STATUS_IDENTICAL, 0, CONTENT_NONE},
                    STATUS_CASE{"SizeDiffers", METHOD_SIZE, "abc", "abcd", 0, ITEM_STATUS_DIFFERENT,
                                DIFF_SIZE, CONTENT_NONE},
                    STATUS_CASE{"TimeAndSizeWithOnlyTimeApart", METHOD_LMTIME | METHOD_SIZE, "abc", "abc",
                                100, ITEM_STATUS_DIFFERENT, DIFF_LMTIME, CONTENT_NONE},
                    STATUS_CASE{"TimeWithinTheTolerance", METHOD_LMTIME, "abc", "abc", 2,
                                ITEM_STATUS_IDENTICAL, 0, CONTENT_NONE},
                    STATUS_CASE{"EqualChecksumsWinOverTimes", METHOD_LMTIME | METHOD_CRC32, "abc", "abc", 100,
                                ITEM_STATUS_IDENTICAL, DIFF_LMTIME, CONTENT_SAME},
                    STATUS_CASE{"BinaryFindsEqualSizedDifference", METHOD_SIZE | METHOD_BINARY, "abc", "abd",
                                0, ITEM_STATUS_DIFFERENT, 0, CONTENT_DIFFERENT},
                    STATUS_CASE{"TwoEmptyFilesAreTheSame", METHOD_BINARY, "", "", 0, ITEM_STATUS_IDENTICAL, 0,
                                CONTENT_SAME},
                    STATUS_CASE{"NoMethodsMakesEqual", 0, "abc", "xyzw", 0, ITEM_STATUS_IDENTICAL, 0,
                                CONTENT_NONE}),
    [](const testing::TestParamInfo<STATUS_CASE>& info) { return std::string(info.param.name); });

// The folder times differ by 1000 seconds, yet the folder and the root stay identical because only
// the contained file decides.
TEST(FolderCompareItemTest, FolderTimesDoNotMakeAFolderDifferent)
{
    TwoTrees trees;
    trees.Folder("L/d");
    trees.Folder("R/d");
    trees.Both("d/f", "same");
    trees.SetTime("d", TwoTrees::kTime, TwoTrees::kTime + 1000);
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(
        CompareLevel(*root, Params(METHOD_LMTIME | METHOD_SIZE | METHOD_ATTRIBUTES), COMPARE_MODE_SUBTREE),
        0);
    CFolderCompareItem* folder = Find(root.get(), "d");
    EXPECT_TRUE(folder->IsIdentical());
    EXPECT_TRUE(root->IsIdentical());
}

// A right side that resolves to the left folder must be marked as the same path, and its files are
// not read against themselves.
TEST(FolderCompareItemTest, SameFolderOnBothSidesIsSamePath)
{
    TwoTrees trees;
    trees.File("L/f", "x");
    trees.Folder("L/d");
    // The target "L" is relative and is resolved from the link's own folder, so the link leads to
    // the left tree.
    ASSERT_EQ(symlink("L", trees.Path("link").c_str()), 0);
    // Three spellings of one folder: the left path itself, a symbolic link to it, and the path
    // with a trailing slash.
    for (const std::string& right : {trees.Left(), trees.Path("link"), trees.Left() + "/"})
    {
        auto root = OpenRoot(trees.Left(), right);
        // The root's own Compare is what sets the same-path status, so it runs before the check
        // and before the children are built.
        root->Compare(Params(METHOD_BINARY), nullptr);
        EXPECT_TRUE(root->IsSamePath()) << right;
        ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY)), 0);
        EXPECT_TRUE(Find(root.get(), "f")->IsSamePath()) << right;
        EXPECT_EQ(Find(root.get(), "f")->GetContentResult(), CONTENT_NONE)
            << "a file is not compared with itself";
        EXPECT_TRUE(Find(root.get(), "d")->IsSamePath()) << right;
        // The same-path status must survive the re-aggregation that CompareLevel runs over the
        // children.
        EXPECT_TRUE(root->IsSamePath()) << "kept through the aggregation";
    }
}

// A and a are separate folders on a case-sensitive file system; their files differ, so treating
// them as one path would hide a real difference.
TEST(FolderCompareItemTest, FoldersDifferingOnlyInCaseAreNotTheSamePath)
{
    TwoTrees trees;
    trees.Folder("L/A");
    trees.Folder("L/a");
    trees.File("L/A/f", "one");
    trees.File("L/a/f", "two");
    auto root = OpenRoot(trees.Left("A"), trees.Left("a"));
    root->Compare(Params(METHOD_BINARY), nullptr);
    EXPECT_FALSE(root->IsSamePath());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY)), 0);
    EXPECT_TRUE(Find(root.get(), "f")->IsDifferent());
    EXPECT_TRUE(root->IsDifferent());
}

// ---------------------------------------------------------------------------------------------
// Aggregation, on items built in memory

// A pair of folders in memory that own what is added to them, with a root item over them.
class MemoryPair
{
public:
    // The two side folders are created on the heap and handed to the root item, which owns them
    // because of the next line.
    MemoryPair() : m_root(NewFolder("/left", false), NewFolder("/right", false))
    {
        // With this flag the root frees both side folders, and the folders free the children that
        // AddFile and AddFolder attach to them.
        m_root.SetOwnsSides(true);
    }

    static CFolder* NewFolder(const std::string& name, bool relative)
    {
        auto* folder = new CFolder(name, relative);
        // Gives the folder the directory attribute, as a folder read from disk has.
        folder->m_dwAttributes = platform::FILE_ATTRIBUTE_DIRECTORY;
        return folder;
    }

    // A child item of `parent` with the sides given by `sides` (1 left, 2 right).
    CFolderCompareItem* AddFile(CFolderCompareItem* parent, const std::string& name, int sides,
                                platform::FileTime leftTime = 0, platform::FileTime rightTime = 0)
    {
        std::array<CFolderItem*, 2> objects{};
        for (int index = 0; index < 2; ++index)
        {
            // Bit 0 of sides selects the left side (index 0) and bit 1 the right. For example,
            // sides 2 skips index 0, so objects[0] stays null and the item is a right orphan.
            if ((sides & (1 << index)) == 0)
                continue;
            auto* file = new CFolderItem(name, true);
            file->m_ftLastWriteTime = index == 0 ? leftTime : rightTime;
            parent->GetSide(index)->AsFolder()->AddChild(file);
            objects[index] = file;
        }
        // Entries not filled in the loop are null because objects{} value-initialises them, which
        // makes a one-sided item.
        auto* item = new CFolderCompareItem(objects[0], objects[1]);
        parent->AddChild(item);
        return item;
    }

    // Unlike AddFile, it always creates the folder on both sides.
    CFolderCompareItem* AddFolder(CFolderCompareItem* parent, const std::string& name)
    {
        std::array<CFolderItem*, 2> objects{};
        for (int index = 0; index < 2; ++index)
        {
            CFolder* folder = NewFolder(name, true);
            parent->GetSide(index)->AsFolder()->AddChild(folder);
            objects[index] = folder;
        }
        auto* item = new CFolderCompareItem(objects[0], objects[1]);
        parent->AddChild(item);
        return item;
    }

    // The root is a member and not a heap item, so its pointer is valid only while this MemoryPair
    // lives.
    CFolderCompareItem* Root() { return &m_root; }

private:
    CFolderCompareItem m_root;
};

struct CHILD
{
    std::uint32_t status;
    // Same bit layout that AddFile reads.
    int sides; // 1 left, 2 right, 3 both
    bool excluded;
    bool hidden;
};

struct AGGREGATION_CASE
{
    const char* name;
    std::vector<CHILD> children;
    std::uint32_t state;
    std::uint32_t status;
};

void PrintTo(const AGGREGATION_CASE& c, std::ostream* os)
{
    *os << c.name;
}

class Aggregation : public testing::TestWithParam<AGGREGATION_CASE>
{
};

// Statuses are set directly rather than computed, so only UpdateState's aggregation decides the
// root's state and status.
TEST_P(Aggregation, ChildrenDecideTheFolderState)
{
    const AGGREGATION_CASE& c = GetParam();
    MemoryPair pair;
    int n = 0;
    for (const CHILD& child : c.children)
    {
        CFolderCompareItem* item = pair.AddFile(pair.Root(), "f" + std::to_string(n++), child.sides);
        item->m_dwStatus = child.status;
        if (child.excluded)
            item->SetFlags(ITEM_FLAG_EXCLUDED, true);
        // Always called, so hidden false is set explicitly as well as true.
        item->SetHidden(child.hidden);
    }
    pair.Root()->UpdateState();
    EXPECT_EQ(pair.Root()->GetState(), c.state);
    EXPECT_EQ(pair.Root()->GetStatus(), c.status);
}

// One-letter aliases keep the case tables below short.
constexpr std::uint32_t P = ITEM_STATUS_PENDING;
constexpr std::uint32_t I = ITEM_STATUS_IDENTICAL;
constexpr std::uint32_t S = ITEM_STATUS_SAMEPATH;
constexpr std::uint32_t D = ITEM_STATUS_DIFFERENT;
constexpr std::uint32_t E = ITEM_STATUS_ERROR;

// These cases show the rules: pending outweighs different in either order; an error on a two-sided
// child is ignored; same-path children count as identical; an orphan differs even when its status
// is an error; excluded children are skipped; hidden children still count.
INSTANTIATE_TEST_SUITE_P(
    Cases, Aggregation,
    testing::Values(
        AGGREGATION_CASE{"AllIdentical", {{I, 3, false, false}, {I, 3, false, false}}, ITEM_STATE_EQUAL, I},
        AGGREGATION_CASE{
            "OneDifferent", {{I, 3, false, false}, {D, 3, false, false}}, ITEM_STATE_DIFFERENT, D},
        AGGREGATION_CASE{"PendingWinsOverAnEarlierDifference",
                         {{D, 3, false, false}, {P, 3, false, false}},
                         ITEM_STATE_UNDETERMINED,
                         P},
        AGGREGATION_CASE{"PendingWinsOverALaterDifference",
                         {{P, 3, false, false}, {D, 3, false, false}},
                         ITEM_STATE_UNDETERMINED,
                         P},
        AGGREGATION_CASE{
            "ErrorDoesNotPropagate", {{I, 3, false, false}, {E, 3, false, false}}, ITEM_STATE_EQUAL, I},
        AGGREGATION_CASE{"SamePathChildrenAreEqual", {{S, 3, false, false}}, ITEM_STATE_EQUAL, I},
        AGGREGATION_CASE{
            "AnOrphanDiffers", {{I, 3, false, false}, {D, 1, false, false}}, ITEM_STATE_DIFFERENT, D},
        AGGREGATION_CASE{"AnOrphanInErrorStillDiffers", {{E, 2, false, false}}, ITEM_STATE_DIFFERENT, D},
        AGGREGATION_CASE{
            "ExcludedDifferenceIsIgnored", {{I, 3, false, false}, {D, 3, true, false}}, ITEM_STATE_EQUAL, I},
        AGGREGATION_CASE{"ExcludedPendingIsIgnored", {{P, 3, true, false}}, ITEM_STATE_EQUAL, I},
        AGGREGATION_CASE{"HiddenDifferenceCounts", {{D, 3, false, true}}, ITEM_STATE_DIFFERENT, D}),
    [](const testing::TestParamInfo<AGGREGATION_CASE>& info) { return std::string(info.param.name); });

// Checks that UpdateState on a folder walks up through every ancestor to the root.
TEST(FolderCompareItemTest, AggregationRunsUpToTheRoot)
{
    MemoryPair pair;
    CFolderCompareItem* sub = pair.AddFolder(pair.Root(), "sub");
    CFolderCompareItem* deep = pair.AddFolder(sub, "deep");
    CFolderCompareItem* file = pair.AddFile(deep, "f", 3);
    pair.AddFile(pair.Root(), "g", 3)->m_dwStatus = I;
    file->m_dwStatus = I;
    // The root stays pending because the folders above the file were never re-aggregated.
    file->UpdateState(); // a file has no children: nothing changes
    EXPECT_EQ(pair.Root()->GetStatus(), P);

    // Updating deep carries the result through sub to the root. The root is identical only because
    // its other child g is identical too.
    deep->UpdateState();
    EXPECT_EQ(deep->GetStatus(), I);
    EXPECT_EQ(sub->GetStatus(), I);
    EXPECT_EQ(pair.Root()->GetStatus(), I);

    // Changing the file's status alone does nothing until a folder above it is updated again.
    file->m_dwStatus = D;
    deep->UpdateState();
    EXPECT_EQ(sub->GetStatus(), D);
    EXPECT_EQ(pair.Root()->GetStatus(), D);
}

// Mixed text/binary pairs in either order, a one-sided file and a one-sided folder, compared with
// METHOD_TYPE only.
TEST(FolderCompareItemTest, FileTypeColumn)
{
    TwoTrees trees;
    trees.File("L/tb", "text");
    // A single NUL byte as the file's contents, built with an explicit length because a string
    // literal would stop at the NUL.
    trees.File("R/tb", std::string("\0", 1));
    trees.File("L/bt", std::string("\0", 1));
    trees.File("R/bt", "text");
    trees.File("R/only", "text");
    trees.Folder("L/d");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_TYPE)), 0);
    EXPECT_EQ(Find(root.get(), "tb")->GetFileType(), 2) << "a text left side shows the right side's type";
    EXPECT_EQ(Find(root.get(), "bt")->GetFileType(), 2);
    // The one-sided file is checked through DetectFileType rather than GetFileType.
    EXPECT_EQ(Find(root.get(), "only")->DetectFileType(), 1);
    EXPECT_EQ(Find(root.get(), "d")->GetFileType(), 4);
    EXPECT_TRUE(Find(root.get(), "tb")->HasDiff(DIFF_TYPE));
}

// ---------------------------------------------------------------------------------------------
// Display filters and selections, on items built in memory

class ItemKinds : public testing::Test
{
protected:
    // Builds one file item per kind under the root, with the statuses and difference bits set by
    // hand, plus one folder whose status is different.
    void SetUp() override
    {
        constexpr platform::FileTime t = 133'000'000'000'000'000ULL;
        // later is 100 seconds after t, a gap StatusFromMethods already treats as a time
        // difference.
        constexpr platform::FileTime later = t + 100 * platform::kTicksPerSecond;
        m_identical = Make("identical", 3, I, 0);
        m_different = Make("different", 3, D, DIFF_SIZE);
        m_leftNewer = Make("leftNewer", 3, D, DIFF_LMTIME, later, t);
        m_rightNewer = Make("rightNewer", 3, D, DIFF_LMTIME, t, later);
        m_leftOrphan = Make("leftOrphan", 1, D, 0);
        m_rightOrphan = Make("rightOrphan", 2, D, 0);
        m_pending = Make("pending", 3, P, 0);
        m_error = Make("error", 3, E, 0);
        m_folder = m_pair.AddFolder(m_pair.Root(), "folder");
        m_folder->m_dwStatus = D;
    }

    // Adds a file under the root through MemoryPair and overwrites its status and difference bits
    // without any comparison.
    CFolderCompareItem* Make(const std::string& name, int sides, std::uint32_t status, std::uint32_t bits,
                             platform::FileTime leftTime = 0, platform::FileTime rightTime = 0)
    {
        CFolderCompareItem* item = m_pair.AddFile(m_pair.Root(), name, sides, leftTime, rightTime);
        item->m_dwStatus = status;
        item->m_dwDiffBits = bits;
        return item;
    }

    // The names of the items that the word shows.
    std::string Shown(std::uint32_t word)
    {
        // Joins the names of the items not hidden by the filter word with single spaces, in the
        // order All returns them, so an expectation is an exact string.
        std::string shown;
        for (CFolderCompareItem* item : All())
            if (!IsHiddenByDisplayFilter(word, *item))
                shown += (shown.empty() ? "" : " ") + item->GetName();
        return shown;
    }

    // Same joining as Shown, but for items that the selection command matches.
    std::string Selected(int command)
    {
        std::string selected;
        for (CFolderCompareItem* item : All())
            if (MatchesSelection(command, *item))
                selected += (selected.empty() ? "" : " ") + item->GetName();
        return selected;
    }

    std::vector<CFolderCompareItem*> All()
    {
        return {m_identical,   m_different, m_leftNewer, m_rightNewer, m_leftOrphan,
                m_rightOrphan, m_pending,   m_error,     m_folder};
    }

    MemoryPair m_pair;
    CFolderCompareItem* m_identical = nullptr;
    CFolderCompareItem* m_different = nullptr;
    CFolderCompareItem* m_leftNewer = nullptr;
    CFolderCompareItem* m_rightNewer = nullptr;
    CFolderCompareItem* m_leftOrphan = nullptr;
    CFolderCompareItem* m_rightOrphan = nullptr;
    CFolderCompareItem* m_pending = nullptr;
    CFolderCompareItem* m_error = nullptr;
    CFolderCompareItem* m_folder = nullptr;
};

// The folder is shown by every word, even zero. The other items are listed only under the words
// expected to show them, including the combined words.
TEST_F(ItemKinds, DisplayFiltersShowDisjointCategories)
{
    struct CASE
    {
        std::uint32_t word;
        const char* shown;
    };
    const CASE cases[] = {
        {0x333, "identical different leftNewer rightNewer leftOrphan rightOrphan pending error folder"},
        {0x110, "leftNewer leftOrphan folder"},
        {0x220, "rightNewer rightOrphan folder"},
        {0x001, "identical folder"},
        {0x002, "different folder"},
        {0x030, "leftOrphan rightOrphan folder"},
        {0x300, "leftNewer rightNewer folder"},
        {0x332, "different leftNewer rightNewer leftOrphan rightOrphan folder"},
        {0x000, "folder"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(Shown(c.word), c.shown) << std::hex << c.word;
}

TEST_F(ItemKinds, NewerIsJudgedAgainByTheTimes)
{
    // Times within the tolerance no longer count as newer: the item is then in no category.
    m_leftNewer->GetSide(1)->m_ftLastWriteTime = m_leftNewer->GetSide(0)->m_ftLastWriteTime;
    // The item keeps status D and DIFF_LMTIME, so the filter must be reading the side times rather
    // than the stored difference bit.
    EXPECT_EQ(Shown(DISPLAY_LEFTNEWER), "folder");
}

// The folder never appears here, even for the all-files command; only file items are matched.
TEST_F(ItemKinds, SelectionCommandsPickFileItems)
{
    struct CASE
    {
        int command;
        const char* selected;
    };
    const CASE cases[] = {
        {ID_SELECT_ALLFILES, "identical different leftNewer rightNewer leftOrphan rightOrphan pending error"},
        {ID_SELECT_ALLDIFFERENT, "different leftNewer rightNewer leftOrphan rightOrphan"},
        {ID_SELECT_DIFFERENTBUTORPHANS, "different leftNewer rightNewer"},
        {ID_SELECT_ORPHANS, "leftOrphan rightOrphan"},
        {ID_SELECT_LEFTORPHANS, "leftOrphan"},
        {ID_SELECT_RIGHTORPHANS, "rightOrphan"},
        {ID_SELECT_LEFTNEWER, "leftNewer"},
        {ID_SELECT_RIGHTNEWER, "rightNewer"},
        {ID_SELECT_LEFTNEWERANDORPHANS, "leftNewer leftOrphan"},
        {ID_SELECT_RIGHTNEWERANDORPHANS, "rightNewer rightOrphan"},
        {43520, ""},
    };
    // The command is streamed on failure so a wrong case can be identified.
    for (const CASE& c : cases)
        EXPECT_EQ(Selected(c.command), c.selected) << c.command;
}

TEST_F(ItemKinds, HidingAndExcluding)
{
    m_identical->SetHidden(true);
    m_different->SetHidden(true);
    EXPECT_TRUE(m_identical->IsHidden());
    // One call on the root clears the hidden state of every child that was set.
    m_pair.Root()->UnhideChildren();
    EXPECT_FALSE(m_identical->IsHidden());
    EXPECT_FALSE(m_different->IsHidden());

    // Excluding the pair item also excludes both side objects, as the next two checks show.
    m_different->Exclude();
    EXPECT_TRUE(m_different->IsExcluded());
    EXPECT_TRUE(m_different->GetSide(0)->IsExcluded());
    EXPECT_TRUE(m_different->GetSide(1)->IsExcluded());
    // A comparison would replace the hand-set D status, so an unchanged D shows that Compare
    // skipped the excluded item.
    m_different->Compare(Params(METHOD_SIZE), nullptr);
    EXPECT_TRUE(m_different->IsDifferent()) << "an excluded item is not compared again";
}

// Looks up a child by the name of an object on the other side; the first argument selects the side
// that is searched.
TEST_F(ItemKinds, FindChildByOtherSide)
{
    CFolderCompareItem* root = m_pair.Root();
    CFolderItem probe("leftOrphan", true);
    EXPECT_EQ(root->FindChildByOtherSide(1, &probe, false), m_leftOrphan);
    // leftOrphan exists only on the left, so searching the right side finds nothing.
    EXPECT_EQ(root->FindChildByOtherSide(0, &probe, false), nullptr) << "no right side of that name";
    // The last argument asks for a folder, and leftOrphan is a file, so nothing is found.
    EXPECT_EQ(root->FindChildByOtherSide(1, &probe, true), nullptr) << "not a folder";
    CFolderItem upper("LEFTORPHAN", true);
    // The name match is case-sensitive here: the upper-case probe finds nothing.
    EXPECT_EQ(root->FindChildByOtherSide(1, &upper, false), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Comparing one item again

TEST(FolderCompareItemTest, RecompareKeepsDescriptionsAndReloadReadsTheDisk)
{
    TwoTrees trees;
    trees.Both("f", "same");
    auto root = OpenRoot(trees.Left(), trees.Right());
    const CFolderCompareParams params = Params(METHOD_SIZE);
    ASSERT_EQ(CompareLevel(*root, params), 0);
    CFolderCompareItem* item = Find(root.get(), "f");
    ASSERT_TRUE(item->IsIdentical());
    // Makes the right file longer on disk after it has been compared; only a call that reads the
    // disk can notice.
    trees.File("R/f", "longer now");

    // With both booleans false, an item already compared is left as it was.
    item->CompareTree(params, COMPARE_MODE_LEVEL, false, false, nullptr, nullptr);
    EXPECT_TRUE(item->IsIdentical()) << "already compared";
    // The fourth argument alone compares again but from the stored file descriptions, which still
    // hold the old size.
    item->CompareTree(params, COMPARE_MODE_LEVEL, false, true, nullptr, nullptr);
    EXPECT_TRUE(item->IsIdentical()) << "a recompare uses the cached descriptions";
    // With the third argument also set, the sizes are read again, the new size differs, and the
    // root is updated as well.
    item->CompareTree(params, COMPARE_MODE_LEVEL, true, true, nullptr, nullptr);
    EXPECT_TRUE(item->IsDifferent());
    EXPECT_TRUE(root->IsDifferent()) << "the parent is re-aggregated";

    trees.File("R/f", "same");
    // CompareOne returns the new status as an int, and the root turns identical again after the
    // file is restored.
    EXPECT_EQ(item->CompareOne(params, true, true, nullptr), static_cast<int>(ITEM_STATUS_IDENTICAL));
    EXPECT_TRUE(root->IsIdentical());
}

// Comparing a folder again discards its built children and clears the children-built flag, so it
// and the root return to pending.
TEST(FolderCompareItemTest, CompareOneDropsTheChildrenOfAFolder)
{
    TwoTrees trees;
    trees.Folder("L/d");
    trees.Folder("R/d");
    trees.Both("d/f", "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    const CFolderCompareParams params = Params(METHOD_SIZE);
    ASSERT_EQ(CompareLevel(*root, params, COMPARE_MODE_SUBTREE), 0);
    CFolderCompareItem* folder = Find(root.get(), "d");
    ASSERT_EQ(folder->GetChildCount(), 1);
    // Called with the third argument false, and the children are still dropped.
    folder->CompareOne(params, false, true, nullptr);
    EXPECT_EQ(folder->GetChildCount(), 0);
    EXPECT_EQ(folder->GetFlags() & ITEM_FLAG_CHILDRENBUILT, 0u);
    EXPECT_TRUE(folder->IsPending()) << "children expected again";
    EXPECT_TRUE(root->IsPending());
}

// The binary outcome read ahead for a pair is what its comparison takes, in place of reading the
// files; without one the files are read.
TEST(FolderCompareItemTest, CompareTakesTheBinaryOutcomeReadAheadForThePair)
{
    // Both files hold the same bytes, so any other outcome must come from the supplied read-ahead.
    TwoTrees trees;
    trees.Both("f", "same bytes");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    CFolderCompareItem* item = Find(root.get(), "f");
    ASSERT_NE(item, nullptr);

    // The read-ahead reports CONTENT_DIFFERENT, and the item takes it even though the files on
    // disk are equal.
    const BINARY_READ_AHEAD differs{0, CONTENT_DIFFERENT, true};
    item->Compare(Params(METHOD_BINARY), nullptr, &differs);
    EXPECT_EQ(item->GetContentResult(), CONTENT_DIFFERENT);
    EXPECT_TRUE(item->IsDifferent());

    // A read-ahead with -1 and CONTENT_ERROR puts the item itself into the error status.
    const BINARY_READ_AHEAD failed{-1, CONTENT_ERROR, true};
    item->Compare(Params(METHOD_BINARY), nullptr, &failed);
    EXPECT_TRUE(item->IsError()) << "a failed read ahead is the pair's error";

    // Without a read-ahead the files are read, giving CONTENT_SAME and identical again.
    item->Compare(Params(METHOD_BINARY), nullptr);
    EXPECT_EQ(item->GetContentResult(), CONTENT_SAME);
    EXPECT_TRUE(item->IsIdentical());
}

// A left-only file and a right-only folder that holds a right-only file, so the swap is seen at
// two levels.
TEST(FolderCompareItemTest, SwappingSidesTwiceRestoresThem)
{
    TwoTrees trees;
    trees.File("L/left", "x");
    trees.Folder("R/d");
    trees.File("R/d/right", "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY), COMPARE_MODE_SUBTREE),
              0);
    CFolderItem* leftRoot = root->GetSide(0);
    // After the swap the former left root is side 1, and every one-sided row changes its letter,
    // including the nested row.
    root->SwapSides();
    EXPECT_EQ(root->GetSide(1), leftRoot);
    // Rows give each child's name (folders end in "/") and the side it exists on.
    EXPECT_EQ(Rows(*root), (std::vector<std::string>{"d/ L", "left R"}));
    EXPECT_EQ(Rows(*Find(root.get(), "d")), std::vector<std::string>{"right L"});
    root->SwapSides();
    EXPECT_EQ(Rows(*root), (std::vector<std::string>{"d/ R", "left L"}));
}

TEST(FolderCompareItemTest, NamesOfStatusesContentsAndDifferences)
{
    EXPECT_EQ(StatusName(ITEM_STATUS_PENDING), "pending");
    EXPECT_EQ(StatusName(ITEM_STATUS_IDENTICAL), "identical");
    EXPECT_EQ(StatusName(ITEM_STATUS_SAMEPATH), "same path");
    EXPECT_EQ(StatusName(ITEM_STATUS_DIFFERENT), "different");
    EXPECT_EQ(StatusName(ITEM_STATUS_ERROR), "error");
    EXPECT_EQ(ContentResultName(CONTENT_NONE), "none");
    EXPECT_EQ(ContentResultName(CONTENT_ERROR), "error");
    // The names come in a fixed order whatever the order of the bits: CRC32 is listed last
    // although it is named first here.
    EXPECT_EQ(
        DifferenceNames(DIFF_CRC | DIFF_TYPE | DIFF_LMTIME | DIFF_SIZE | DIFF_ATTRIBUTES | DIFF_VERSION),
        (std::vector<std::string>{"Type", "LMTime", "Size", "Attributes", "Version", "CRC32"}));
    EXPECT_TRUE(DifferenceNames(0).empty());
}

} // namespace

// Each flag is set in turn and then cleared in turn. After every step GetFlags must equal exactly
// the flags set so far, so none of the item's internal bits show through the flag word.
TEST(FolderCompareItemStorage, EveryFlagReadsBackAndTheItemsOwnBitsStayOut)
{
    const std::uint32_t flags[] = {ITEM_FLAG_MAYHAVECHILDREN, ITEM_FLAG_HIDDEN, ITEM_FLAG_EXCLUDED,
                                   ITEM_FLAG_COMPARED, ITEM_FLAG_CHILDRENBUILT};
    CFolderCompareItem item(nullptr, nullptr);
    // The item has no sides and is given default methods, so it holds nothing from the disk.
    item.SetOwnsSides(false);
    item.SetMethods(CFolderCompareMethods());
    std::uint32_t expected = 0;
    for (const std::uint32_t flag : flags)
    {
        item.SetFlags(flag, true);
        expected |= flag;
        EXPECT_EQ(item.GetFlags(), expected) << std::hex << flag;
    }
    for (const std::uint32_t flag : flags)
    {
        item.SetFlags(flag, false);
        expected &= ~flag;
        EXPECT_EQ(item.GetFlags(), expected) << std::hex << flag;
    }
}

TEST(FolderCompareItemStorage, AnItemInAFreedPlaceHasNoMethodsOfItsPredecessor)
{
    FOLDER_METHOD_SETTINGS settings;
    settings.m_nTimeTolerance = 7;
    // Keeps the size's blocks alive, so the freed place is reused from the pool's free list.
    auto* keeper = new CFolderCompareItem(nullptr, nullptr);
    // The first item gets a tolerance of 7 so that any leftover value in the freed memory can be
    // told apart from the default.
    auto* first = new CFolderCompareItem(nullptr, nullptr);
    first->SetMethods(CFolderCompareMethods(settings));
    ASSERT_EQ(first->GetMethods().GetSettings().m_nTimeTolerance, 7);
    // Keeps only the address, for comparison after the delete.
    const void* place = first;
    delete first;
    auto* second = new CFolderCompareItem(nullptr, nullptr);
    // The test depends on the pool handing back the same place, which the keeper makes likely.
    EXPECT_EQ(static_cast<const void*>(second), place);
    // A new item reports the default tolerance, not the 7 its predecessor had.
    EXPECT_EQ(second->GetMethods().GetSettings().m_nTimeTolerance, FOLDER_METHOD_SETTINGS{}.m_nTimeTolerance);
    // Given methods of its own in the same place, it has those, not what was last looked up there
    // (another item's methods took the freed record's memory meanwhile).
    settings.m_nTimeTolerance = 5;
    // Gives the keeper methods of its own between the delete and the next assignment.
    keeper->SetMethods(CFolderCompareMethods(settings));
    settings.m_nTimeTolerance = 9;
    // The second item must then report its own 9 while the keeper keeps 5; a method lookup keyed
    // by the item's address would give the wrong answer.
    second->SetMethods(CFolderCompareMethods(settings));
    EXPECT_EQ(second->GetMethods().GetSettings().m_nTimeTolerance, 9);
    EXPECT_EQ(keeper->GetMethods().GetSettings().m_nTimeTolerance, 5);
    delete second;
    delete keeper;
}
