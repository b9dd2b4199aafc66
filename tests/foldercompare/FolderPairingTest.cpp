/*
 * Builds pairs of left and right trees on disk, opens them as a compare root, runs a comparison of
 * one level or a whole subtree, and checks the rows, statuses, exclusion marks, error texts,
 * progress calls and open descriptors it leaves. Parameterized pairing cases check which names
 * pair and in what order the children come. CProgressRecorder records each progress call and can
 * set a cancel flag when a chosen position is reported, which lets tests stop a run at a known
 * row. Helpers walk both trees to check every object is described, or count descriptors before and
 * after a run. Tests that need unreadable files run their checks through testsupport::RunAsUser
 * and return a nonzero code for the first check that fails.
 */
#include "foldercompare/FolderPairing.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareTestTrees.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace itemtest;

// ---------------------------------------------------------------------------------------------
// Pairing

struct PAIRING_CASE
{
    // Case name: it names the generated test and is what PrintTo prints.
    const char* name;
    std::vector<std::string> left; // relative paths; a trailing "/" makes a folder
    std::vector<std::string> right;
    // Expected output of Rows for the root in tree order: each child's name, with a trailing slash
    // for a folder, then the sides that hold it ("L", "R" or "LR").
    std::vector<std::string> rows;
};

// gtest finds this overload by argument lookup, so a failing case is printed by its name instead
// of as raw bytes.
void PrintTo(const PAIRING_CASE& c, std::ostream* os)
{
    *os << c.name;
}

// Empty fixture: TEST_P and INSTANTIATE_TEST_SUITE_P need a named class to hang the parameter on.
class Pairing : public testing::TestWithParam<PAIRING_CASE>
{
};

// Builds both trees from the case's entry lists, compares the root level by size and expects
// exactly the case's rows, in that order.
TEST_P(Pairing, MergesTheSortedSidesByTheTreeOrder)
{
    const PAIRING_CASE& c = GetParam();
    TwoTrees trees;
    // Every file gets the same content "x", so paired files are equal by size and only the pairing
    // and the order are under test.
    const auto make = [&trees](const std::string& side, const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries)
        {
            // "Src/" becomes the folder "<side>/Src": the trailing slash is stripped before the
            // folder is made.
            if (entry.ends_with('/'))
                trees.Folder(side + "/" + entry.substr(0, entry.size() - 1));
            else
                trees.File(side + "/" + entry, "x");
        }
    };
    make("L", c.left);
    make("R", c.right);
    auto root = OpenRoot(trees.Left(), trees.Right());
    // ASSERT stops the case if the comparison fails, since its rows would mean nothing.
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    EXPECT_EQ(Rows(*root), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pairing,
    testing::Values(
        PAIRING_CASE{"FolderAndFileOfTheSameNameNeverPair", {"Src/"}, {"Src"}, {"Src/ L", "Src R"}},
        PAIRING_CASE{
            "NamesDifferingOnlyInCaseAreTwoItems", {"Makefile"}, {"makefile"}, {"Makefile L", "makefile R"}},
        PAIRING_CASE{
            "BothCaseVariantsOnOneSide", {"Readme", "README"}, {"README"}, {"README LR", "Readme L"}},
        PAIRING_CASE{"FoldersFirstThenNamesWithoutCase",
                     {"b.txt", "A.txt", "zdir/", "same"},
                     {"a.txt", "B.txt", "Adir/", "same", "z"},
                     {"Adir/ R", "zdir/ L", "A.txt L", "a.txt R", "B.txt R", "b.txt L", "same LR", "z R"}},
        PAIRING_CASE{"NamesThatAreNotUtf8PairByTheirBytes",
                     {"caf\xe9", "x\xff"},
                     {"caf\xe9", "x\xfe"},
                     {"caf\xe9 LR", "x\xfe R", "x\xff L"}},
        PAIRING_CASE{"EmptyOnBothSides", {}, {}, {}}),
    [](const testing::TestParamInfo<PAIRING_CASE>& info) { return std::string(info.param.name); });

// With no tree on one side, every child at every depth is one-sided and counts as different, up to
// the root.
TEST(FolderPairingTest, AMissingSideMakesEveryChildAnOrphan)
{
    TwoTrees trees;
    trees.File("R/a", "x");
    trees.Folder("R/d");
    trees.File("R/d/b", "x");
    // The root is made from the right tree alone instead of through OpenRoot, so its ownership of
    // the sides and its may-have-children flag are set here by hand.
    auto root = std::make_unique<CFolderCompareItem>(nullptr, OpenRootFolder(trees.Right()));
    root->SetOwnsSides(true);
    root->SetFlags(ITEM_FLAG_MAYHAVECHILDREN, true);
    ASSERT_EQ(CompareLevel(*root, Params(0x110), COMPARE_MODE_SUBTREE), 0);
    // Folders sort first, so "d/" comes before "a". The rows of "d" only appear because the
    // comparison ran in subtree mode.
    EXPECT_EQ(Rows(*root), (std::vector<std::string>{"d/ R", "a R"}));
    EXPECT_EQ(Rows(*Find(root.get(), "d")), std::vector<std::string>{"b R"});
    EXPECT_TRUE(Find(root.get(), "a")->IsDifferent());
    EXPECT_TRUE(Find(root.get(), "d/b")->IsDifferent());
    EXPECT_TRUE(Find(root.get(), "d")->IsDifferent());
    EXPECT_TRUE(root->IsDifferent());
}

// ---------------------------------------------------------------------------------------------
// Filters

TEST(FolderPairingTest, AFolderPairWhoseOnlyDifferenceIsExcludedIsIdentical)
{
    TwoTrees trees;
    trees.Both("keep.c", "same");
    trees.File("L/build.o", "left only");
    trees.File("L/changed.o", "one");
    trees.File("R/changed.o", "other");
    trees.Folder("L/CVS");
    trees.File("L/CVS/Entries", "x");
    // Size and binary together, so "changed.o", whose contents differ, would be different if it
    // were compared.
    CFolderCompareParams params = Params(METHOD_SIZE | METHOD_BINARY);
    // A file filter of "*.o" and a folder filter of "CVS" are matched separately: the first never
    // excludes a folder, and the second never excludes a file.
    params.m_filters.m_fileFilters.m_strExclude = "*.o";
    params.m_filters.m_folderFilters.m_strExclude = "CVS";
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, params, COMPARE_MODE_SUBTREE), 0);
    EXPECT_TRUE(Find(root.get(), "build.o")->IsExcluded());
    EXPECT_TRUE(Find(root.get(), "changed.o")->IsExcluded());
    EXPECT_TRUE(Find(root.get(), "CVS")->IsExcluded());
    // Being excluded means never being compared, so the item keeps the pending status it was
    // created with.
    EXPECT_TRUE(Find(root.get(), "changed.o")->IsPending()) << "excluded items are not compared";
    EXPECT_FALSE(Find(root.get(), "keep.c")->IsExcluded());
    // Only "keep.c" counts toward the root, and it is equal on both sides.
    EXPECT_TRUE(root->IsIdentical());
}

TEST(FolderPairingTest, AChildIsExcludedOnlyWhenEverySideIs)
{
    // The left "mixed" holds a NUL byte and the right holds plain text. With binary files
    // excluded, only the left side is marked excluded.
    TwoTrees trees;
    trees.File("L/mixed", std::string("bin\0ary", 7));
    trees.File("R/mixed", "text");
    trees.File("L/binary", std::string("\0\0", 2));
    trees.File("R/binary", std::string("\0\1", 2));
    CFolderCompareParams params = Params(METHOD_BINARY);
    // Excludes by detected type, not by name.
    params.m_filters.m_fileFilters.m_dwExcludeTypes = FILTER_TYPE_BINARY;
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, params), 0);
    CFolderCompareItem* mixed = Find(root.get(), "mixed");
    // The item is excluded only when both of its sides are. Here the right side is not, so the
    // pair is still compared and comes out different.
    EXPECT_FALSE(mixed->IsExcluded());
    EXPECT_TRUE(mixed->GetSide(0)->IsExcluded()) << "each side carries its own mark";
    EXPECT_FALSE(mixed->GetSide(1)->IsExcluded());
    EXPECT_TRUE(mixed->IsDifferent());
    // Both sides of "binary" hold NUL bytes, so both sides and the item are excluded.
    EXPECT_TRUE(Find(root.get(), "binary")->IsExcluded());

    // A file that is neither text nor binary to the type detection has the unknown type, which
    // every type mask excludes: it is not listed as identical or as an error.
    ASSERT_EQ(mkfifo(trees.Left("pipe").c_str(), 0644), 0);
    // A fifo on each side has no content to read. Each of the four mask and method combinations
    // below must still exclude it, whichever type mask is set.
    ASSERT_EQ(mkfifo(trees.Right("pipe").c_str(), 0644), 0);
    for (const std::uint32_t mask : {FILTER_TYPE_BINARY, FILTER_TYPE_TEXT})
    {
        params.m_filters.m_fileFilters.m_dwExcludeTypes = mask;
        for (const std::uint32_t methods :
             {std::uint32_t(METHOD_BINARY), std::uint32_t(METHOD_LMTIME | METHOD_SIZE)})
        {
            params.m_dwMethods = methods;
            // Each pass compares the same root again with the new parameters, so the results come
            // from that pass and not from the first comparison.
            ASSERT_EQ(CompareLevel(*root, params), 0);
            CFolderCompareItem* pipe = Find(root.get(), "pipe");
            EXPECT_TRUE(pipe->IsExcluded()) << mask << " " << methods;
            EXPECT_TRUE(pipe->GetSide(0)->IsExcluded()) << mask << " " << methods;
        }
    }
    // Goes back to the first settings, so the file type read next comes from them and not from the
    // last loop pass.
    params.m_filters.m_fileFilters.m_dwExcludeTypes = FILTER_TYPE_BINARY;
    params.m_dwMethods = METHOD_BINARY;
    ASSERT_EQ(CompareLevel(*root, params), 0);
    EXPECT_EQ(Find(root.get(), "mixed")->GetFileType(), 2) << "left binary";
}

// ---------------------------------------------------------------------------------------------
// Comparing levels, subtrees, progress and cancellation

class CProgressRecorder : public CProcessCallback
{
public:
    int BeginProgress() override
    {
        m_calls.push_back("begin");
        return 0;
    }
    int EndProgress() override
    {
        m_calls.push_back("end");
        return 0;
    }
    int SetProgressText(std::string_view text) override
    {
        m_calls.push_back("text " + std::string(text));
        return 0;
    }
    // Records "range" for a range call and "pos" for any other kind. Once the position equals
    // m_nCancelAt and a flag is attached, it stores 1 in the flag, so the run sees a cancel right
    // after reporting that row.
    int SetProgress(int kind, std::int32_t value) override
    {
        m_calls.push_back((kind == kSetRange ? "range " : "pos ") + std::to_string(value));
        if (kind == kSetPosition && value == m_nCancelAt && m_pCancel != nullptr)
            m_pCancel->store(1);
        return 0;
    }

    // Every call in the order it came, as text, to be compared whole against an expected sequence.
    std::vector<std::string> m_calls;
    // The flag to set at the cancel position. Null leaves every run uncancelled.
    CancelFlag* m_pCancel = nullptr;
    // -1 is never reached by the positions seen in these runs, which count from 0, so no cancel
    // happens unless a test sets a position.
    int m_nCancelAt = -1;
};

// Three children give a range of 2 and the positions 0, 1 and 2, one per child. The text names the
// root folder "L" after the range is set.
TEST(FolderPairingTest, ProgressReportsEveryChildOfTheLevel)
{
    TwoTrees trees;
    for (const char* name : {"a", "b", "c"})
        trees.Both(name, "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    CProgressRecorder progress;
    ASSERT_EQ(root->CompareChildren(Params(METHOD_SIZE), COMPARE_MODE_LEVEL, true, true, &progress, nullptr),
              0);
    EXPECT_EQ(progress.m_calls, (std::vector<std::string>{"begin", "range 2", "text Comparing folders: L",
                                                          "pos 0", "pos 1", "pos 2", "end"}));

    // The compare type only changes the wording of the progress text: "projects" in place of
    // "folders". The text is the third recorded call.
    CFolderCompareParams project = Params(METHOD_SIZE);
    project.m_nType = COMPARE_TYPE_PROJECT;
    progress.m_calls.clear();
    ASSERT_EQ(root->CompareChildren(project, COMPARE_MODE_LEVEL, false, true, &progress, nullptr), 0);
    EXPECT_EQ(progress.m_calls.at(2), "text Comparing projects: L");
}

// Every object below `folder`, as the tree holds it.
void CollectObjects(const CFolder& folder, std::vector<const CFolderItem*>& objects)
{
    // A folder whose children were never listed has no list at all, and this ends the walk there.
    if (folder.GetChildren() == nullptr)
        return;
    for (const CFolderItem* child : *folder.GetChildren())
    {
        objects.push_back(child);
        // Depth first: each subfolder's objects follow right after the subfolder itself.
        if (const CFolder* sub = child->AsFolder(); sub != nullptr)
            CollectObjects(*sub, objects);
    }
}

// Each object of both trees carries what a description read from its path gives.
void ExpectEveryObjectDescribed(const CFolderCompareItem& root)
{
    // The objects of both sides go into one list, since each must pass the same check.
    std::vector<const CFolderItem*> objects;
    for (int side = 0; side < 2; ++side)
        CollectObjects(*root.GetSide(side)->AsFolder(), objects);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(objects.empty());
    for (const CFolderItem* object : objects)
    {
        const std::string path = object->GetPath();
        EXPECT_FALSE(object->IsDescriptionPending()) << path;
        CFileInfo fresh;
        // LoadFromPath fails for a link whose target is gone. Such an object is described from the
        // link itself, with its error, so there is nothing fresh to compare it with.
        if (!fresh.LoadFromPath(path))
            continue; // a dangling link: described by itself, with its error
        // Size, both times and attributes must match a fresh read of the same path, whether or not
        // the comparison opened the file.
        EXPECT_EQ(object->GetSize(), fresh.GetSize()) << path;
        EXPECT_EQ(object->GetLastWriteFileTime(), fresh.GetLastWriteFileTime()) << path;
        EXPECT_EQ(object->GetCreationFileTime(), fresh.GetCreationFileTime()) << path;
        EXPECT_EQ(object->m_dwAttributes, fresh.m_dwAttributes) << path;
    }
}

TEST(FolderPairingTest, AComparisonByContentsDescribesEveryObjectAsAScanDoes)
{
    // The binary method lists files by name and takes their description from the files it opens:
    // the files it does not read (one-sided, excluded, of different sizes, below the first level)
    // must be described all the same.
    TwoTrees trees;
    trees.Both("same", "contents");
    trees.File("L/differs", "left");
    trees.File("R/differs", "rght");
    trees.File("L/sizes", "short");
    trees.File("R/sizes", "a longer one");
    trees.Both("empty", "");
    trees.File("L/left-only", "only here");
    trees.File("R/right-only", "only there, longer");
    trees.Both("build.o", "excluded");
    trees.Both(".hidden", "dot file");
    trees.Both("locked", "read-only");
    // A read-only file on the left: it must still be read and compared.
    ASSERT_EQ(chmod(trees.Left("locked").c_str(), 0444), 0);
    trees.Folder("L/sub");
    trees.Folder("R/sub");
    // 200000 bytes one level down, so a file below the first level is read by contents.
    trees.Both("sub/deep", std::string(200000, 'x'));
    trees.File("L/sub/deeper-left", "z");
    // The left "link" points at "same", whose content "contents" equals the right "link". The pair
    // is identical only if the link is followed to its file.
    ASSERT_EQ(symlink("same", trees.Left("link").c_str()), 0);
    trees.File("R/link", "contents");
    CFolderCompareParams params = Params(METHOD_BINARY);
    params.m_filters.m_fileFilters.m_strExclude = "*.o";
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, params, COMPARE_MODE_SUBTREE), 0);
    ExpectEveryObjectDescribed(*root);
    EXPECT_TRUE(Find(root.get(), "same")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "differs")->IsDifferent());
    EXPECT_TRUE(Find(root.get(), "sizes")->IsDifferent());
    EXPECT_TRUE(Find(root.get(), "empty")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "locked")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "link")->IsIdentical()) << "a link is read through";
    EXPECT_TRUE(Find(root.get(), "sub/deep")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "build.o")->IsExcluded());
    // "a longer one" is 12 bytes. The right side must carry that size even though unequal sizes
    // mean the file is never read.
    EXPECT_EQ(Find(root.get(), "sizes")->GetSide(1)->GetSize(), 12u);
}

TEST(FolderPairingTest, ALevelOfMostlyUnequalSizesIsDescribedByNameAndComparedTheSame)
{
    // Past one pair in four of unequal sizes the run describes listed files by name before reading:
    // the results and the descriptions must not change with the way.
    TwoTrees trees;
    // 100 pairs: enough for the share of unequal sizes to pass one in four by a wide margin.
    constexpr int kFiles = 100;
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string name = "f" + std::to_string(i);
        trees.File("L/" + name, std::string(static_cast<std::size_t>(100 + i), 'x'));
        // The right size is 100 + i + (i % 2), so each odd i differs in size: 50 of 100 pairs.
        // When i % 5 == 0, the right holds 'y' where the left holds 'x'.
        trees.File("R/" + name, std::string(static_cast<std::size_t>(100 + i + (i % 2)), i % 5 == 0 ? 'y' : 'x'));
    }
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE), 0);
    ExpectEveryObjectDescribed(*root);
    for (int i = 0; i < kFiles; ++i)
    {
        CFolderCompareItem* item = Find(root.get(), "f" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        // Identical only when the size matches and the bytes match: i = 4 is identical, i = 3
        // differs by size, and i = 10 differs by content.
        EXPECT_EQ(item->IsIdentical(), i % 2 == 0 && i % 5 != 0) << i;
    }
}

TEST(FolderPairingTest, ACancelledComparisonByContentsLeavesNoObjectUndescribed)
{
    // Cancelled at the first row of the top level: the folders listed ahead for the next levels are
    // never built, and what they list is described when the run lets them go.
    TwoTrees trees;
    // Three folders on both sides, each holding two files, plus one top file. The top level has
    // folders to list ahead and a file to compare.
    for (const char* folder : {"a", "b", "c"})
    {
        trees.Folder(std::string("L/") + folder);
        trees.Folder(std::string("R/") + folder);
        for (const char* file : {"one", "two"})
            trees.Both(std::string(folder) + "/" + file, std::string(folder) + file);
    }
    trees.Both("top", "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    CancelFlag cancel{0};
    CProgressRecorder progress;
    progress.m_pCancel = &cancel;
    // Position 0 is the first row of the top level, so the cancel comes before any folder below is
    // built.
    progress.m_nCancelAt = 0;
    ASSERT_EQ(root->CompareChildren(Params(METHOD_BINARY), COMPARE_MODE_SUBTREE, true, true, &progress, &cancel),
              0);
    // Makes sure the cancel really happened, so the check below tests a cancelled run.
    ASSERT_NE(cancel.load(), 0);
    ExpectEveryObjectDescribed(*root);
}

// The descriptors open in each thread's table (the read threads have tables of their own), by thread.
std::map<std::string, std::size_t> DescriptorsByThread()
{
    // Thread id mapped to the number of entries in that thread's fd folder under /proc.
    std::map<std::string, std::size_t> counts;
    if (DIR* tasks = ::opendir("/proc/self/task"))
    {
        while (const dirent* task = ::readdir(tasks))
        {
            // Skips "." and "..". A task id never starts with a dot.
            if (task->d_name[0] == '.')
                continue;
            const std::string folder = std::string("/proc/self/task/") + task->d_name + "/fd";
            std::size_t count = 0;
            if (DIR* fds = ::opendir(folder.c_str()))
            {
                // The count also includes the fd folder's own "." and "..", and for the calling
                // thread the descriptor opendir holds. These offsets are the same in every call,
                // so only the difference between two calls means anything.
                while (::readdir(fds) != nullptr)
                    ++count;
                ::closedir(fds);
            }
            counts[task->d_name] = count;
        }
        ::closedir(tasks);
    }
    return counts;
}

TEST(FolderPairingTest, RunsLeaveNoDescriptorOpenInAnyThread)
{
    // Enough folders on several levels for the read threads to list folders ahead and keep their
    // descriptors for the levels below; a finished run and a cancelled one must leave every thread's
    // table as it found it.
    TwoTrees trees;
    // 12 top folders with 6 subfolders each and 8 files in each subfolder: 72 folders and 576
    // files per side.
    for (int a = 0; a < 12; ++a)
    {
        const std::string top = "d" + std::to_string(a);
        trees.Folder("L/" + top);
        trees.Folder("R/" + top);
        for (int b = 0; b < 6; ++b)
        {
            const std::string sub = top + "/s" + std::to_string(b);
            trees.Folder("L/" + sub);
            trees.Folder("R/" + sub);
            for (int f = 0; f < 8; ++f)
                trees.Both(sub + "/f" + std::to_string(f), std::string(static_cast<std::size_t>(f + 1), 'x'));
        }
    }
    auto root = OpenRoot(trees.Left(), trees.Right());
    // A first run before the baseline lets the threads it starts appear in "before", so later runs
    // are measured against tables that already hold what threads keep for their life.
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE), 0);
    const std::map<std::string, std::size_t> before = DescriptorsByThread();
    for (int run = 0; run < 3; ++run)
    {
        ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE), 0);
        EXPECT_TRUE(root->IsIdentical());
    }
    CancelFlag cancel{0};
    CProgressRecorder progress;
    progress.m_pCancel = &cancel;
    // Cancels at the fourth row of the top level, while the folders below are listed ahead but not
    // built.
    progress.m_nCancelAt = 3;
    ASSERT_EQ(root->CompareChildren(Params(METHOD_BINARY), COMPARE_MODE_SUBTREE, true, true, &progress, &cancel),
              0);
    const std::map<std::string, std::size_t> after = DescriptorsByThread();
    // Only threads present in both maps are compared. A thread that was started or has ended since
    // the baseline has nothing to compare with.
    for (const auto& [thread, count] : after)
    {
        if (const auto it = before.find(thread); it != before.end())
        {
            EXPECT_EQ(count, it->second) << "thread " << thread;
        }
    }
}

TEST(FolderPairingTest, ACancelLeavesTheLaterChildrenPending)
{
    TwoTrees trees;
    for (const char* name : {"a", "b", "c", "d"})
        trees.Both(name, "x");
    // Rewrites R/a with a longer content, so "a" differs by size while the other three stay equal.
    trees.File("R/a", "different size");
    auto root = OpenRoot(trees.Left(), trees.Right());
    CancelFlag cancel{0};
    CProgressRecorder progress;
    progress.m_pCancel = &cancel;
    // The flag is set when position 1 is reported. "a" and "b" have been compared by then, and "c"
    // and "d" stay pending.
    progress.m_nCancelAt = 1;
    ASSERT_EQ(root->CompareChildren(Params(METHOD_SIZE), COMPARE_MODE_LEVEL, true, true, &progress, &cancel),
              0);
    EXPECT_TRUE(Find(root.get(), "a")->IsDifferent());
    EXPECT_TRUE(Find(root.get(), "b")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "c")->IsPending());
    EXPECT_TRUE(Find(root.get(), "d")->IsPending());
    EXPECT_NE(root->GetFlags() & ITEM_FLAG_CHILDRENBUILT, 0u)
        << "the level counts as built even after a cancel";
    EXPECT_TRUE(root->IsPending()) << "a pending child keeps the folder pending despite a different one";
    // EndProgress is still called after a cancel, so the progress display is always closed.
    EXPECT_EQ(progress.m_calls.back(), "end");
}

TEST(FolderPairingTest, LevelModeLeavesDeeperFoldersForLater)
{
    TwoTrees trees;
    trees.Folder("L/sub");
    trees.Folder("R/sub");
    trees.Both("sub/f", "x");
    trees.Folder("L/empty");
    trees.Folder("R/empty");
    auto root = OpenRoot(trees.Left(), trees.Right());
    const CFolderCompareParams params = Params(METHOD_SIZE);
    ASSERT_EQ(CompareLevel(*root, params), 0);
    CFolderCompareItem* sub = Find(root.get(), "sub");
    // Level mode lists "sub" but does not build it: its child state of 1 means it may have
    // children, and until it is built it stays pending, and so does the root.
    EXPECT_EQ(sub->GetChildState(), 1) << "may have children, none built";
    EXPECT_TRUE(sub->IsPending());
    EXPECT_TRUE(root->IsPending());
    CFolderCompareItem* empty = Find(root.get(), "empty");
    // "empty" lists nothing, so its child state is 0 and it needs no later build to be settled.
    EXPECT_EQ(empty->GetChildState(), 0);
    EXPECT_TRUE(empty->IsIdentical()) << "an empty pair of folders is equal";

    // Expanding the row builds the level, and the parents follow.
    ASSERT_EQ(sub->CompareChildren(params, COMPARE_MODE_LEVEL, true, true, nullptr, nullptr), 0);
    // Building the last pending level settles "sub", and the root is brought up to identical with
    // it.
    EXPECT_TRUE(sub->IsIdentical());
    EXPECT_TRUE(root->IsIdentical());
}

TEST(FolderPairingTest, TwoEmptyRootsAreIdentical)
{
    // Neither tree has any child, so the root compares equal and lists no rows.
    TwoTrees trees;
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_TRUE(root->IsIdentical());
}

TEST(FolderPairingTest, ATreeTwoHundredLevelsDeep)
{
    TwoTrees trees;
    std::string rel;
    for (int level = 0; level < 200; ++level)
    {
        // Each pass adds one "d" component: "d", then "d/d", and so on, 200 components deep on
        // both sides.
        rel += (rel.empty() ? "" : "/") + std::string("d");
        trees.Folder("L/" + rel);
        trees.Folder("R/" + rel);
    }
    // "left" and "rght" are both 4 bytes. The size method finds the leaf equal, and the binary
    // method finds it different.
    trees.File("L/" + rel + "/leaf", "left");
    trees.File("R/" + rel + "/leaf", "rght");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE), COMPARE_MODE_SUBTREE), 0);
    CFolderCompareItem* leaf = Find(root.get(), rel + "/leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->IsIdentical());
    EXPECT_TRUE(root->IsIdentical());

    // The same root compared again by contents. Find is called again, since the second run may
    // have rebuilt the items.
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE), 0);
    leaf = Find(root.get(), rel + "/leaf");
    EXPECT_TRUE(leaf->IsDifferent());
    // A difference 200 levels down must reach every ancestor up to the root.
    for (CFolderCompareItem* item = leaf->GetParent(); item != nullptr; item = item->GetParent())
        ASSERT_TRUE(item->IsDifferent()) << "every ancestor differs";
}

// ---------------------------------------------------------------------------------------------
// Bad input

TEST(FolderPairingTest, LinksErrorsAndOddNamesGiveItemsAndTheComparisonGoesOn)
{
    TwoTrees trees;
    trees.Both("plain", "x");
    trees.Both("caf\xe9\xff", "y");
    for (const char* side : {"L", "R"})
    {
        // A link to a path that does not exist, on both sides.
        ASSERT_EQ(symlink("nowhere", trees.Path(std::string(side) + "/dangling").c_str()), 0);
        // A link to its own folder. Following it would never end.
        ASSERT_EQ(symlink(".", trees.Path(std::string(side) + "/loop").c_str()), 0);
        // A pipe must never be opened for reading: nobody writes to it.
        ASSERT_EQ(mkfifo(trees.Path(std::string(side) + "/pipe").c_str(), 0644), 0);
        trees.Folder(std::string(side) + "/sub");
        ASSERT_EQ(symlink("..", trees.Path(std::string(side) + "/sub/up").c_str()), 0); // the root
    }
    // A dangling link on the left only: a one-sided item in error.
    ASSERT_EQ(symlink("nowhere", trees.Path("L/left-dangling").c_str()), 0);
    auto root = OpenRoot(trees.Left(), trees.Right());
    // All three methods, so every file is described, sized and read.
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_LMTIME | METHOD_SIZE | METHOD_BINARY), COMPARE_MODE_SUBTREE),
              0);

    EXPECT_TRUE(Find(root.get(), "plain")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "caf\xe9\xff")->IsIdentical());
    EXPECT_TRUE(Find(root.get(), "dangling")->IsError());
    EXPECT_TRUE(Find(root.get(), "left-dangling")->IsError());
    EXPECT_TRUE(Find(root.get(), "pipe")->IsError());
    // The error text is the left path, a colon and the system's message.
    EXPECT_EQ(Find(root.get(), "dangling")->GetErrorText(),
              trees.Left("dangling") + ": No such file or directory");
    EXPECT_EQ(Find(root.get(), "plain")->GetErrorText(), "");
    CFolderCompareItem* loop = Find(root.get(), "loop");
    EXPECT_TRUE(loop->IsFolderItem());
    EXPECT_TRUE(loop->IsError());
    EXPECT_EQ(loop->GetChildCount(), 0) << "a loop is never entered";
    // The loop item is a folder in error whose text says it was not followed, and it is listed
    // with no children.
    EXPECT_NE(loop->GetErrorText().find("not followed"), std::string::npos) << loop->GetErrorText();
    CFolderCompareItem* up = Find(root.get(), "sub/up");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->IsError());
    EXPECT_EQ(up->GetChildCount(), 0);
    // Errors do not make their parents different; the orphan in error does.
    EXPECT_TRUE(Find(root.get(), "sub")->IsIdentical());
    // Of the errors, only the one-sided "left-dangling" counts toward the root, and it makes the
    // root different.
    EXPECT_TRUE(root->IsDifferent());
}

TEST(FolderPairingTest, AFolderThatVanishedBeforeItsLevelIsAnError)
{
    TwoTrees trees;
    trees.Folder("L/d");
    trees.Folder("R/d");
    trees.Both("d/f", "x");
    trees.Both("g", "x");
    auto root = OpenRoot(trees.Left(), trees.Right());
    const CFolderCompareParams params = Params(METHOD_SIZE);
    // The first comparison lists the root level and leaves "d" for later. Its left folder is then
    // deleted, so building it has to fail.
    ASSERT_EQ(CompareLevel(*root, params), 0);
    ASSERT_EQ(unlink(trees.Left("d/f").c_str()), 0);
    ASSERT_EQ(rmdir(trees.Left("d").c_str()), 0);

    CFolderCompareItem* folder = Find(root.get(), "d");
    ASSERT_EQ(folder->CompareChildren(params, COMPARE_MODE_LEVEL, true, true, nullptr, nullptr), 0);
    EXPECT_TRUE(folder->IsError());
    // Listing errors follow the pattern path, then "cannot be listed", then the system's message.
    EXPECT_EQ(folder->GetErrorText(), trees.Left("d") + ": cannot be listed: No such file or directory");
    // With the left side unknown, the right file "f" is not shown as right-only.
    EXPECT_EQ(Rows(*folder), std::vector<std::string>{}) << "what the other side holds is not one-sided";
    EXPECT_TRUE(Find(root.get(), "g")->IsIdentical());
    // The error on "d" leaves the root identical, because "g" is equal.
    EXPECT_TRUE(root->IsIdentical()) << "an error does not make the parent different";
}

// The pairs of a level are read ahead on several threads: each result must still be its own pair's.
TEST(FolderPairingTest, ALevelReadAheadGivesEachPairItsOwnResult)
{
    TwoTrees trees;
    constexpr int kPairs = 60;
    for (int i = 0; i < kPairs; ++i)
    {
        // Names f100 to f159.
        const std::string name = "f" + std::to_string(100 + i);
        // Size 1000 + 37 * i, with a fill letter that cycles through 26 letters: i = 2 gives 1074
        // bytes of 'c'.
        const std::string bytes(static_cast<std::size_t>(1000 + i * 37), static_cast<char>('a' + i % 26));
        std::string right = bytes;
        // i = 3, 10, 17 and so on: same size, last byte changed, so the contents must be read to
        // see the change.
        if (i % 7 == 3)
            right.back() = '!'; // same size, last byte differs
        // i = 5, 16, 27 and so on: one byte longer. i = 38 matches both rules.
        if (i % 11 == 5)
            right += "+"; // another size: never read
        trees.File("L/" + name, bytes);
        trees.File("R/" + name, right);
    }
    trees.Both("empty", "");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY)), 0);
    for (int i = 0; i < kPairs; ++i)
    {
        const std::string name = "f" + std::to_string(100 + i);
        const CFolderCompareItem* item = Find(root.get(), name);
        ASSERT_NE(item, nullptr) << name;
        const bool differs = i % 7 == 3 || i % 11 == 5;
        EXPECT_EQ(item->IsDifferent(), differs) << name;
        // A pair of unequal sizes reports CONTENT_DIFFERENT too, even though it is never read.
        EXPECT_EQ(item->GetContentResult(), differs ? CONTENT_DIFFERENT : CONTENT_SAME) << name;
    }
    // Two empty files are equal by contents.
    EXPECT_TRUE(Find(root.get(), "empty")->IsIdentical());
    EXPECT_TRUE(root->IsDifferent());
}

// Everything a view shows of the items below `item`, one line per item in tree order.
void DescribeItems(const CFolderCompareItem& item, const std::string& path, std::vector<std::string>& out)
{
    // Visits children in tree order and recurses right after each one, so the lines come out depth
    // first.
    for (int i = 0; i < item.GetChildCount(); ++i)
    {
        const CFolderCompareItem* child = item.GetChild(i);
        const std::string childPath = path + "/" + child->GetName();
        // Status, child state, exclusion and content result: the fields the two kinds of run must
        // agree on.
        out.push_back(childPath + " status=" + std::to_string(child->GetStatus()) +
                      " children=" + std::to_string(child->GetChildState()) +
                      " excluded=" + std::to_string(child->IsExcluded()) +
                      " content=" + std::to_string(child->GetContentResult()));
        DescribeItems(*child, childPath, out);
    }
}

// Opens the levels one at a time, as a user expanding every folder that shows children would.
void ExpandEveryLevel(CFolderCompareItem& item, const CFolderCompareParams& params)
{
    // An ASSERT failure returns from this call only, so the comparison of rows that follows
    // reports the difference.
    ASSERT_EQ(CompareLevel(item, params), 0);
    // Only folder items that may have children are opened. Folders whose state is 0 have nothing
    // to build.
    for (int i = 0; i < item.GetChildCount(); ++i)
        if (CFolderCompareItem* child = item.GetChild(i);
            child->IsFolderItem() && child->GetChildState() != 0)
            ExpandEveryLevel(*child, params);
}

// A run through the whole tree lists each level's folders ahead, on the read pool, and answers from
// that listing whether a folder shows children: it must give what opening the levels one by one gives.
TEST(FolderPairingTest, AWholeTreeRunGivesWhatOpeningEveryLevelGives)
{
    TwoTrees trees;
    // Each of these folders exists on both sides, including nested ones such as "src/a/b" and
    // "cvsonly/CVS".
    for (const char* folder : {"src", "src/a", "src/a/b", "objonly", "objonly/deep", "cvsonly", "cvsonly/CVS",
                               "empty", "mixed", "docs"})
    {
        trees.Folder(std::string("L/") + folder);
        trees.Folder(std::string("R/") + folder);
    }
    // A left-only folder with a nested file: a one-sided subtree listed in a whole-tree run.
    trees.Folder("L/leftonly");
    trees.Folder("L/leftonly/inner");
    trees.File("L/leftonly/inner/x", "x");
    for (int i = 0; i < 12; ++i)
    {
        const std::string n = std::to_string(i);
        trees.Both("f" + n, "same " + n);
        trees.Both("src/a/b/g" + n, std::string(static_cast<std::size_t>(100 + i), 'g'));
        trees.Both("docs/d" + n + ".txt", "doc " + n);
    }
    trees.File("L/src/a/changed", "one");
    trees.File("R/src/a/changed", "two");
    trees.Both("objonly/deep/a.o", "x");
    trees.File("L/objonly/b.o", "left");
    trees.File("R/objonly/b.o", "right");
    trees.Both("cvsonly/CVS/Entries", "x");
    // "mixed" holds only an excluded file on the left and a kept file on the right, so it differs
    // because of "kept.c".
    trees.File("L/mixed/left.o", "excluded");
    trees.File("R/mixed/kept.c", "kept");
    // "DOC 3" has the same length as "doc 3", so only the binary method sees the change.
    trees.File("L/docs/d3.txt", "DOC 3");
    CFolderCompareParams params = Params(METHOD_SIZE | METHOD_BINARY);
    params.m_filters.m_fileFilters.m_strExclude = "*.o";
    params.m_filters.m_folderFilters.m_strExclude = "CVS";

    // One tree compared in a single subtree run, and a second, independent root of the same trees
    // opened one level at a time.
    auto whole = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*whole, params, COMPARE_MODE_SUBTREE), 0);
    auto levels = OpenRoot(trees.Left(), trees.Right());
    ExpandEveryLevel(*levels, params);
    std::vector<std::string> wholeRows, levelRows;
    DescribeItems(*whole, "", wholeRows);
    DescribeItems(*levels, "", levelRows);
    // Every line must agree: names, order, status, child state, exclusion and content results.
    EXPECT_EQ(wholeRows, levelRows);
    EXPECT_EQ(whole->GetStatus(), levels->GetStatus());

    // The folders that hold only what the filters exclude show no children and differ in nothing.
    for (const char* folder : {"objonly/deep", "cvsonly", "empty"})
    {
        // "objonly/deep" holds only "a.o", "cvsonly" holds only the excluded "CVS" folder, and
        // "empty" holds nothing.
        EXPECT_EQ(Find(whole.get(), folder)->GetChildState(), 0) << folder;
        EXPECT_TRUE(Find(whole.get(), folder)->IsIdentical()) << folder;
    }
    // "b.o" differs, but it is excluded, so "objonly" is identical.
    EXPECT_TRUE(Find(whole.get(), "objonly")->IsIdentical());
    EXPECT_TRUE(Find(whole.get(), "mixed")->IsDifferent());
    EXPECT_TRUE(Find(whole.get(), "src/a/changed")->IsDifferent());
    EXPECT_TRUE(Find(whole.get(), "docs/d3.txt")->IsDifferent());
    EXPECT_TRUE(Find(whole.get(), "src/a/b/g7")->IsIdentical());
    EXPECT_NE(Find(whole.get(), "leftonly/inner/x"), nullptr);
}

// The process's open descriptors of files and folders. The threads' read rings are left out: each
// thread makes its own on first use and keeps it for its life, like the thread itself.
int OpenDescriptors()
{
    // Counts entries of the process's fd folder, "." and ".." and the descriptor opendir holds
    // included. These offsets are the same in every call, so only differences matter.
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (const dirent* entry = readdir(dir))
        {
            // readlink does not end its result with a NUL. Reading at most 63 bytes into a zeroed
            // buffer leaves the last byte as the end of the string.
            char target[64] = {};
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            // An io_uring ring shows as this anonymous inode and is left out of the count.
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 &&
                std::string_view(target) == "anon_inode:[io_uring]")
                continue;
            ++count;
        }
        closedir(dir);
    }
    return count;
}

// Forty folders of three levels, each with files that compare equal but one.
void MakeWideTree(const TwoTrees& trees)
{
    // 40 top folders, each with "a" and a subfolder "sub" holding "b", all equal on both sides.
    for (int i = 0; i < 40; ++i)
    {
        const std::string top = "d" + std::to_string(i);
        trees.Folder("L/" + top);
        trees.Folder("R/" + top);
        trees.Folder("L/" + top + "/sub");
        trees.Folder("R/" + top + "/sub");
        trees.Both(top + "/a", "same");
        trees.Both(top + "/sub/b", "same too");
    }
    // The single difference: "one" and "two" are the same size, so only reading the contents finds
    // it.
    trees.File("L/d17/sub/changed", "one");
    trees.File("R/d17/sub/changed", "two");
}

// The folders listed ahead keep their descriptors until their level is built: none may stay open
// after the run, whether it ran to the end or was cancelled halfway.
TEST(FolderPairingTest, AWholeTreeRunLeavesNoDescriptorOpenEvenWhenCancelled)
{
    TwoTrees trees;
    MakeWideTree(trees);
    // Taken before any root is opened, so it is the level every run must return to.
    const int before = OpenDescriptors();
    {
        auto root = OpenRoot(trees.Left(), trees.Right());
        ASSERT_EQ(CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE), 0);
        EXPECT_TRUE(Find(root.get(), "d17/sub/changed")->IsDifferent());
        EXPECT_TRUE(Find(root.get(), "d39/sub/b")->IsIdentical());
        EXPECT_TRUE(root->IsDifferent());
    }
    EXPECT_EQ(OpenDescriptors(), before);

    auto root = OpenRoot(trees.Left(), trees.Right());
    CancelFlag cancel{0};
    CProgressRecorder progress;
    progress.m_pCancel = &cancel;
    progress.m_nCancelAt = 10; // during the root level: the folders below are listed, not built
    ASSERT_EQ(
        root->CompareChildren(Params(METHOD_BINARY), COMPARE_MODE_SUBTREE, true, true, &progress, &cancel),
        0);
    // Checked while the cancelled root still exists, so folders listed ahead must have been closed
    // by the run itself.
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_FALSE(root->IsIdentical()) << "a cancelled run is not identical";
    // "d30" sorts well after the tenth row, so the cancel comes before it is compared.
    EXPECT_TRUE(Find(root.get(), "d30")->IsPending());
}

// In a whole-tree run the files are read on several threads, level by level: a file that cannot be
// read is an error item wherever it is, never an identical one, and the files beside it keep their own.
TEST(FolderPairingTest, AWholeTreeRunMakesEveryUnreadableFileAnError)
{
    TwoTrees trees;
    // Lets other users enter the temporary folder, so the trees stay reachable inside RunAsUser.
    ASSERT_EQ(chmod(trees.Path("").c_str(), 0755), 0);
    MakeWideTree(trees);
    // Mode 0 on a file on each side and at both depths.
    for (const char* locked : {"L/d3/a", "R/d25/sub/b", "L/d39/sub/b"})
        ASSERT_EQ(chmod(trees.Path(locked).c_str(), 0), 0) << locked;
    // Returns the code of the first check that fails: 1 for the comparison itself, 2 for a locked
    // file not in error, 3 for a neighbour not identical.
    const auto compare = [&]
    {
        auto root = OpenRoot(trees.Left(), trees.Right());
        if (CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE) != 0)
            return 1;
        for (const char* path : {"d3/a", "d25/sub/b", "d39/sub/b"})
        {
            const CFolderCompareItem* item = Find(root.get(), path);
            if (item == nullptr || !item->IsError() || item->GetContentResult() != CONTENT_ERROR)
                return 2;
        }
        for (const char* path : {"d3/sub/b", "d25/a", "d38/sub/b"})
            if (!Find(root.get(), path)->IsIdentical())
                return 3;
        return 0;
    };
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

// A level much larger than the rest is built by one thread with the help of the others: every pair
// of it gets its own outcome, and the run leaves no descriptor open, while the small levels beside
// it are built at the same time.
TEST(FolderPairingTest, ALargeLevelSharedBetweenThreadsGivesEveryPairItsOwnOutcome)
{
    TwoTrees trees;
    ASSERT_EQ(chmod(trees.Path("").c_str(), 0755), 0);
    MakeWideTree(trees);
    trees.Folder("L/large");
    trees.Folder("R/large");
    // 400 files in one folder, far more than any other level of the tree holds.
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string name = "large/f" + std::to_string(i);
        // Size 100 + i, with a fill letter cycling through 26 letters.
        const std::string bytes(static_cast<std::size_t>(100 + i), static_cast<char>('a' + i % 26));
        trees.File("L/" + name, bytes);
        // Every seventh differs in its last byte, every thirteenth cannot be read on the left.
        trees.File("R/" + name, i % 7 == 0 ? bytes.substr(0, bytes.size() - 1) + "#" : bytes);
        // When both rules apply, as for i = 0 and i = 91, the file cannot be read and must be an
        // error, not different. So i = 14 differs and i = 15 is identical.
        if (i % 13 == 0)
        {
            ASSERT_EQ(chmod(trees.Left(name).c_str(), 0), 0);
        }
    }
    // 20 small subfolders inside "large", built while "large" itself is still being compared.
    for (int i = 0; i < 20; ++i)
    {
        const std::string sub = "large/sub" + std::to_string(i);
        trees.Folder("L/" + sub);
        trees.Folder("R/" + sub);
        trees.Both(sub + "/x", "x");
    }
    const auto compare = [&]
    {
        // The baseline is taken inside the lambda, so it counts the descriptors of the process
        // that runs the comparison.
        const int before = OpenDescriptors();
        {
            auto root = OpenRoot(trees.Left(), trees.Right());
            if (CompareLevel(*root, Params(METHOD_BINARY), COMPARE_MODE_SUBTREE) != 0)
                return 1;
            for (int i = 0; i < kFiles; ++i)
            {
                const CFolderCompareItem* item = Find(root.get(), "large/f" + std::to_string(i));
                if (item == nullptr)
                    return 2;
                const bool right =
                    i % 13 == 0 ? item->IsError() : (i % 7 == 0 ? item->IsDifferent() : item->IsIdentical());
                if (!right)
                    return 3;
            }
            for (int i = 0; i < 20; ++i)
                if (!Find(root.get(), "large/sub" + std::to_string(i) + "/x")->IsIdentical())
                    return 4;
            if (!Find(root.get(), "d17/sub/changed")->IsDifferent())
                return 5;
        }
        // Code 6 means the run left a descriptor open after the root was gone.
        return OpenDescriptors() == before ? 0 : 6;
    };
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

TEST(FolderPairingTest, AnUnreadableFolderIsAnErrorItem)
{
    TwoTrees trees;
    ASSERT_EQ(chmod(trees.Path("").c_str(), 0755), 0);
    trees.Folder("L/locked");
    trees.Folder("R/locked");
    trees.Both("locked/f", "x");
    trees.Both("after", "y");
    // Only the left "locked" folder is unreadable, and the right one stays listable.
    ASSERT_EQ(chmod(trees.Left("locked").c_str(), 0), 0);
    const auto compare = [&]
    {
        auto root = OpenRoot(trees.Left(), trees.Right());
        if (CompareLevel(*root, Params(METHOD_SIZE), COMPARE_MODE_SUBTREE) != 0)
            return 1;
        const CFolderCompareItem* locked = Find(root.get(), "locked");
        if (locked == nullptr || !locked->IsError())
            return 2;
        // What the readable side holds there is not known to be one-sided.
        if (locked->GetChildCount() != 0)
            return 4;
        // Same pattern as other listing errors: the path, "cannot be listed", then the system's
        // message for the denied access.
        if (locked->GetErrorText() != trees.Left("locked") + ": cannot be listed: Permission denied")
            return 5;
        // The comparison goes on past the folder it could not read.
        const CFolderCompareItem* after = Find(root.get(), "after");
        return after != nullptr && after->IsIdentical() ? 0 : 3;
    };
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

TEST(FolderPairingTest, AnUnreadableRootIsAnErrorWithNothingBelowIt)
{
    TwoTrees trees;
    ASSERT_EQ(chmod(trees.Path("").c_str(), 0755), 0);
    trees.Folder("R/d");
    trees.Both("f", "x");
    // The left root itself cannot be read, so nothing below it can be paired.
    ASSERT_EQ(chmod(trees.Left().c_str(), 0), 0);
    const auto compare = [&]
    {
        auto root = OpenRoot(trees.Left(), trees.Right());
        if (CompareLevel(*root, Params(METHOD_SIZE), COMPARE_MODE_SUBTREE) != 0)
            return 1;
        if (!root->IsError())
            return 2;
        // The right root holds "d" and "f", but with the left unknown none of them is shown as
        // one-sided.
        if (root->GetChildCount() != 0)
            return 3;
        return root->GetErrorText() == trees.Left() + ": cannot be listed: Permission denied" ? 0 : 4;
    };
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

// In memory when the machine has a memory file system: the fixture tests the pairing, not the disk.
std::unique_ptr<TempDir> MemoryTempDir()
{
    struct stat shm
    {
    };
    // /dev/shm is used only when it exists, is a folder and can be written to.
    if (stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0)
    {
        // TMPDIR points at /dev/shm only while the TempDir is being made, and goes back to its old
        // value when the function returns.
        testsupport::ScopedEnv tmp("TMPDIR", "/dev/shm");
        return std::make_unique<TempDir>();
    }
    // Without a usable /dev/shm, the usual temporary location is used.
    return std::make_unique<TempDir>();
}

TEST(FolderPairingTest, AHundredThousandEntriesInOneFolder)
{
    TwoTrees trees(MemoryTempDir());
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i)
    {
        const std::string rel = "f" + std::to_string(i);
        // Each left file is empty, created and closed at once.
        const int fd = open(trees.Left(rel).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
        // The right entry is a hard link to the same file: no second copy of the data, and equal
        // sizes on both sides.
        ASSERT_EQ(link(trees.Left(rel).c_str(), trees.Right(rel).c_str()), 0);
    }
    // The link to "f7" is removed before writing, so the new 7-byte "changed" goes only to the
    // left, while the right keeps the empty file.
    ASSERT_EQ(unlink(trees.Left("f7").c_str()), 0);
    trees.File("L/f7", "changed");
    auto root = OpenRoot(trees.Left(), trees.Right());
    ASSERT_EQ(CompareLevel(*root, Params(METHOD_SIZE)), 0);
    // Every name is on both sides, so each pairs and the root has exactly 100000 children.
    ASSERT_EQ(root->GetChildCount(), kCount);
    int identical = 0;
    for (int i = 0; i < root->GetChildCount(); ++i)
    {
        identical += root->GetChild(i)->IsIdentical() ? 1 : 0;
        if (i > 0)
        {
            // Each child must sort strictly before the next under CompareFolderItemNames: a
            // negative result means earlier.
            ASSERT_LT(CompareFolderItemNames(root->GetChild(i - 1)->GetName(), root->GetChild(i)->GetName()),
                      0);
        }
    }
    // All pairs but "f7" are equal by size: 99999 identical.
    EXPECT_EQ(identical, kCount - 1);
    EXPECT_TRUE(root->IsDifferent());
}

} // namespace
