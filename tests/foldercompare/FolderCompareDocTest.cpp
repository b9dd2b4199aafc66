/*
 * Tests the folder comparison document by building two small trees on disk, opening comparisons of
 * them through the started test application, and checking the rows, verdicts, commands and
 * settings that result. The fixture writes both trees and fixes every file time before Start(), so
 * each test begins with the same differences and the same application state. Open() passes
 * comparison parameters to the application and keeps the result only if it is a folder comparison
 * document. RowNames() and ItemNamed() read the visible rows, so an item that is filtered out,
 * hidden or not yet expanded counts as absent. The last few tests use the cell helpers or
 * background runs directly, and one needs root to run as another user.
 */
#include "comparedoc/CompareDocTemplate.h"
#include "app/VandrelApp.h"
#include "app/framework/CommonFrame.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

// One fixed time for both copies of a file, so that a time difference appears only where a test
// adds one on purpose.
constexpr std::time_t kTime = 1700000000;

void SetTime(const std::string& path, std::time_t time)
{
    // Access and modification times both get the same value, with zero nanoseconds.
    // AT_SYMLINK_NOFOLLOW changes a link itself rather than its target. An ASSERT here ends only
    // this helper, not the calling test.
    const timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Two small trees with one of each kind of difference:
//   same.txt      identical
//   size.txt      different sizes
//   newer.txt     same size, left newer
//   left.txt      left orphan       right.txt  right orphan
//   sub/inner.txt identical         sub/deep/x.txt different
class FolderCompareDocTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    // Everything is written and timed before Start(), so the application first sees the trees in
    // their final state.
    FolderCompareDocTest()
    {
        m_left = m_temp / "left";
        m_right = m_temp / "right";
        // Both roots get sub/deep, so "deep" and its parent exist on both sides and only their
        // contents can differ.
        for (const std::string& root : {m_left, m_right})
            std::filesystem::create_directories(root + "/sub/deep");
        Both("same.txt", "same\n", "same\n");
        // The two texts are 6 and 12 bytes long, so the size method alone marks this file
        // different.
        Both("size.txt", "short\n", "longer text\n");
        // Both texts are 5 bytes long, so only the time set below separates them.
        Both("newer.txt", "aaaa\n", "bbbb\n");
        // Set after Both() has given kTime, this makes the left copy 3600 seconds newer than the
        // right while the sizes stay equal.
        SetTime(m_left + "/newer.txt", kTime + 3600);
        WriteFile(m_left + "/left.txt", "only left\n");
        // Orphans get the fixed time as well, so no test can depend on the moment the file was
        // written.
        SetTime(m_left + "/left.txt", kTime);
        WriteFile(m_right + "/right.txt", "only right\n");
        SetTime(m_right + "/right.txt", kTime);
        Both("sub/inner.txt", "in\n", "in\n");
        Both("sub/deep/x.txt", "x1\n", "x22\n");
        // The profile value is in place before Start() reads the application state.
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }

    // The times are set after writing, since writing would change them. With equal times, the
    // default time and size methods can tell the two copies apart only by their lengths.
    void Both(const std::string& rel, std::string_view left, std::string_view right)
    {
        WriteFile(m_left + "/" + rel, left);
        WriteFile(m_right + "/" + rel, right);
        SetTime(m_left + "/" + rel, kTime);
        SetTime(m_right + "/" + rel, kTime);
    }

    // Both methods are on by default. A null result or a document of another kind gives nullptr,
    // because dynamic_cast of a null pointer is null. The parameters object lives until the call
    // returns, which is as long as OpenComparison needs its reference.
    CFolderCompareDoc* Open(const std::string& left, const std::string& right, std::uint32_t options = 0,
                            std::uint32_t methods = METHOD_LMTIME | METHOD_SIZE)
    {
        auto params = std::make_unique<CFolderCompareParams>();
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        params->m_dwOptions = options;
        params->m_dwMethods = methods;
        return dynamic_cast<CFolderCompareDoc*>(m_app->OpenComparison(*params));
    }

    // Each row is shown as its name indented by two spaces per level. A side with no object there
    // shows "-", so the right orphan appears as "-" in the left pane.
    static std::vector<std::string> RowNames(const CFolderCompareDoc& doc, int side = 0)
    {
        std::vector<std::string> names;
        const CFolderCompareRows& rows = doc.GetRows();
        for (int row = 0; row < rows.GetRowCount(); ++row)
        {
            const FOLDER_COMPARE_ROW& r = rows.GetRow(row);
            std::string name = FolderRowTexts(*r.m_pItem, side)[FOLDER_COLUMN_NAME];
            names.push_back(std::string(static_cast<std::size_t>(r.m_nLevel) * 2, ' ') + (name.empty() ? "-" : name));
        }
        return names;
    }

    // Only rows that are shown are searched, and the first row with that name wins. A filtered,
    // hidden, excluded or collapsed item therefore gives nullptr, which the tests use as "not
    // shown".
    static CFolderCompareItem* ItemNamed(const CFolderCompareDoc& doc, const std::string& name)
    {
        const CFolderCompareRows& rows = doc.GetRows();
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (rows.GetRowItem(row)->GetName() == name)
                return rows.GetRowItem(row);
        return nullptr;
    }

    std::string m_left;
    std::string m_right;
};

// The folder row comes first, then the files in name order. Both panes list the same rows, with
// "-" where a side has no file.
TEST_F(FolderCompareDocTest, OpeningComparesTheFirstLevelAndShowsFoldersFirst)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "left : right");
    EXPECT_EQ(RowNames(*doc), (std::vector<std::string>{"sub", "left.txt", "newer.txt", "-", "same.txt", "size.txt"}));
    EXPECT_EQ(RowNames(*doc, 1), (std::vector<std::string>{"sub", "-", "newer.txt", "right.txt", "same.txt", "size.txt"}));
    // The sub-folder waits for its children, but the differences on screen are the verdict.
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_DIFFERENT);
    // The verdict already counts as different from the files on the first level, even though "sub"
    // has not been read yet.
    EXPECT_EQ(doc->GetResultText(), "Different");
    EXPECT_TRUE(ItemNamed(*doc, "size.txt")->IsDifferent());

    // Auto-scan off: the sub-folder's rows appear when it is expanded, its children built then.
    CFolderCompareItem* sub = ItemNamed(*doc, "sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetFlags() & ITEM_FLAG_CHILDRENBUILT, 0u);
    // Expanding builds the children, and they are placed directly under the folder row: "deep"
    // first as the only folder, then "inner.txt".
    EXPECT_TRUE(doc->ExpandItem(sub));
    EXPECT_EQ(RowNames(*doc)[1], "  deep");
    EXPECT_EQ(RowNames(*doc)[2], "  inner.txt");
    doc->CollapseRows(sub);
    // Collapsing removes the two child rows again, which leaves the six first-level rows.
    EXPECT_EQ(doc->GetRows().GetRowCount(), 6);
}

TEST_F(FolderCompareDocTest, AutoScanComparesTheWholeTreeAtOnce)
{
    // With auto-scan every level is compared at once. That gives nine rows: "sub", its two
    // children, "x.txt" at level two, and the five first-level files.
    CFolderCompareDoc* doc = Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(RowNames(*doc),
              (std::vector<std::string>{"sub", "  deep", "    x.txt", "  inner.txt", "left.txt", "newer.txt", "-",
                                        "same.txt", "size.txt"}));
    EXPECT_TRUE(ItemNamed(*doc, "x.txt")->IsDifferent());
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_DIFFERENT);
    // The verdict also reaches the user interface record that the test application keeps.
    EXPECT_EQ(m_ui.m_strResult, "Different");
}

// Folders not read yet are not known to be equal: the verdict is not "Identical" until they are.
TEST_F(FolderCompareDocTest, ATreeWithFoldersNotReadYetIsNotCalledIdentical)
{
    // Two trees that agree in every file, with one of those files one level down. Only the folder
    // that is not yet read keeps the verdict open.
    const std::string left = m_temp / "eq-left";
    const std::string right = m_temp / "eq-right";
    for (const std::string& root : {left, right})
    {
        std::filesystem::create_directories(root + "/sub");
        WriteFile(root + "/top.txt", "same\n");
        SetTime(root + "/top.txt", kTime);
        WriteFile(root + "/sub/deep.txt", "same\n");
        SetTime(root + "/sub/deep.txt", kTime);
    }
    CFolderCompareDoc* doc = Open(left, right);
    ASSERT_NE(doc, nullptr);
    // Without auto-scan "sub" is not read, so the verdict is "Unknown" and not "Identical".
    EXPECT_EQ(doc->GetResultText(), "Unknown");
    // ExpandAll reads every folder. With nothing different anywhere, the verdict becomes
    // "Identical".
    doc->ExpandAll();
    EXPECT_EQ(doc->GetResultText(), "Identical");
    // A difference found below turns it different, as before.
    WriteFile(right + "/sub/deep.txt", "other text\n");
    // The changed file now has a different length, and auto-scan reaches it, so the new document
    // is "Different".
    CFolderCompareDoc* again = Open(left, right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetResultText(), "Different");
}

// The status bar shows one run from its start to its end, with the names of folders as they come,
// not "Ready" between one folder level and the next.
TEST_F(FolderCompareDocTest, ARunBeginsAndEndsTheStatusProgressOnceAndNamesEachFolder)
{
    // Progress steps from the fixture's own start are cleared, so the counts below cover only this
    // run.
    m_ui.m_progress.clear();
    ASSERT_NE(Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS), nullptr);
    const std::vector<std::string>& progress = m_ui.m_progress;
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "begin");
    EXPECT_EQ(progress.back(), "end");
    // A single "begin" and a single "end" for the whole run, however many levels it reads.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), "begin"), 1);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), "end"), 1);
    // Levels built on the read threads do not call back; the run's own thread names those it builds.
    EXPECT_NE(std::find_if(progress.begin(), progress.end(),
                           [](const std::string& step) { return step.starts_with("text:Comparing folders: "); }),
              progress.end());
}

TEST_F(FolderCompareDocTest, AMissingLeftRootShowsOnlyRightOrphans)
{
    // The whole tree: an orphan folder whose children are not compared yet is still pending.
    CFolderCompareDoc* doc = Open(m_temp / "nowhere", m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    // Every row comes from the right tree alone. That is eight rows: sub, deep, x.txt, inner.txt
    // and the four right-hand files newer, right, same and size.
    ASSERT_EQ(doc->GetRows().GetRowCount(), 8);
    for (int row = 0; row < doc->GetRows().GetRowCount(); ++row)
    {
        CFolderCompareItem& item = *doc->GetRows().GetRowItem(row);
        // No row has a left object, yet each counts as different, because a one-sided item is an
        // orphan.
        EXPECT_FALSE(item.HasSide(0));
        EXPECT_TRUE(item.IsDifferent()) << item.GetName();
        EXPECT_EQ(FolderRowColourIndex(item, 0), 8);
        EXPECT_EQ(FolderRowColourIndex(item, 1), 7);
    }
    // The document itself also knows that only its right side exists.
    EXPECT_FALSE(doc->HasSide(0));
    EXPECT_TRUE(doc->HasSide(1));
}

// The same folder is "Same" however its path is written, not only when the two texts agree, and
// neither side can then be changed through the other.
TEST_F(FolderCompareDocTest, OneFolderNamedTwoWaysIsSame)
{
    // The link points at the left root, so its path text differs while the folder is the same.
    const std::filesystem::path left(m_left);
    std::filesystem::create_directory_symlink(left, m_temp / "link");
    const std::string name = left.filename().string();
    const std::string parent = left.parent_path().string();
    // Four spellings of the left root: a "." step, a step down and back up again, the link, and a
    // doubled trailing separator.
    for (const std::string& other : {parent + "/./" + name, parent + "/" + name + "/../" + name,
                                     std::string(m_temp / "link"), m_left + "//"})
    {
        CFolderCompareDoc* doc = Open(m_left, other);
        ASSERT_NE(doc, nullptr) << other;
        // Each spelling compares as the same folder, and both sides become read-only, so an edit
        // on one side cannot reach the other.
        EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_SAME) << other;
        EXPECT_TRUE(doc->IsSideReadOnly(0)) << other;
        EXPECT_TRUE(doc->IsSideReadOnly(1)) << other;
    }
}

TEST_F(FolderCompareDocTest, TheSameFolderOnBothSidesIsSamePathAndAFileRootFails)
{
    // A trailing separator alone still counts as the same path.
    CFolderCompareDoc* doc = Open(m_left, m_left + "/");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_SAME);
    EXPECT_TRUE(doc->IsSideReadOnly(0));

    // A file given as a root opens no document and tells the user why.
    EXPECT_EQ(Open(m_left + "/same.txt", m_right), nullptr);
    EXPECT_EQ(m_ui.m_messages.back(), m_left + "/same.txt is not a folder.");
    // Only the document from the start of this test remains, so the failed open left nothing
    // behind.
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_FOLDER)->GetDocuments().size(), 1u);

    // Neither root exists: a document with nothing to compare.
    CFolderCompareDoc* empty = Open(m_temp / "x", m_temp / "y");
    ASSERT_NE(empty, nullptr);
    // Neither root exists, so there is no root item and no rows, yet a document still opens.
    EXPECT_EQ(empty->GetRootItem(), nullptr);
    EXPECT_EQ(empty->GetRows().GetRowCount(), 0);
}

TEST_F(FolderCompareDocTest, RecompareKeepsTheScanAndReloadReadsTheDiskAgain)
{
    // "late.txt" is written after the scan, so only a command that reads the disk again can show
    // it.
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    WriteFile(m_left + "/late.txt", "x\n");
    // A recompare works on the items already read, so the new file stays unseen.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RECOMPARE));
    EXPECT_EQ(ItemNamed(*doc, "late.txt"), nullptr);
    // A reload lists the folders again, and the new file shows up as a row.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
    EXPECT_NE(ItemNamed(*doc, "late.txt"), nullptr);
}

TEST_F(FolderCompareDocTest, RecompareKeepsTheExpandedRowsOfTheLevelsItBuildsAgain)
{
    // Every row shown expanded is followed by its children.
    const auto expansionsHoldChildren = [](const CFolderCompareDoc& doc)
    {
        // A row marked expanded passes only if the next row is exactly one level deeper. An
        // expanded last row, or one whose next row is not deeper, fails.
        const CFolderCompareRows& rows = doc.GetRows();
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (rows.GetRow(row).m_bExpanded &&
                (row + 1 == rows.GetRowCount() || rows.GetRow(row + 1).m_nLevel != rows.GetRow(row).m_nLevel + 1))
                return false;
        return true;
    };
    // The full tree as RowNames() shows it once every folder is open.
    const std::vector<std::string> expanded{"sub",       "  deep", "    x.txt", "  inner.txt", "left.txt",
                                            "newer.txt", "-",      "same.txt", "size.txt"};
    // The whole tree: the recompare builds every level again, with new items, and the rows stay open.
    CFolderCompareDoc* whole = Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(RowNames(*whole), expanded);
    // The recompare replaces the items with new ones. The rows must come back in the same order
    // and keep their expanded state.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RECOMPARE));
    EXPECT_EQ(RowNames(*whole), expanded);
    EXPECT_TRUE(expansionsHoldChildren(*whole));

    // The first level only: the sub-folder's new item is not built, so its row is closed, not open
    // and empty; expanding it builds it.
    CFolderCompareDoc* level = Open(m_left + "/", m_right + "/");
    // Only the first level is read here, so both folders are expanded by hand to reach the full
    // tree.
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->ExpandItem(ItemNamed(*level, "sub")));
    ASSERT_TRUE(level->ExpandItem(ItemNamed(*level, "deep")));
    ASSERT_EQ(RowNames(*level), expanded);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RECOMPARE));
    // Without auto-scan the new "sub" item has no children yet. The check fails if its row is
    // still marked open.
    EXPECT_TRUE(expansionsHoldChildren(*level));
    EXPECT_EQ(RowNames(*level).front(), "sub");
    // The row for "sub" is closed after the recompare, not open and empty.
    EXPECT_FALSE(level->GetRows().GetRow(0).m_bExpanded);
    // Expanding it again builds its children, and the shape rule holds once more.
    EXPECT_TRUE(level->ExpandItem(ItemNamed(*level, "sub")));
    EXPECT_TRUE(expansionsHoldChildren(*level));

    // Many folders expanded at once, then a recompare: the new items of the first level take the
    // places of the old ones, and none of them may look open without its children.
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
    {
        // Six more folders, each with an "in" folder, and a file only on the right. Every one of
        // them therefore differs and has a child to show.
        std::filesystem::create_directories(m_left + "/" + name + "/in");
        std::filesystem::create_directories(m_right + "/" + name + "/in");
        WriteFile(m_right + "/" + name + "/in/file", name);
    }
    // The doubled separator is one more spelling of the roots.
    CFolderCompareDoc* many = Open(m_left + "//", m_right + "//");
    ASSERT_NE(many, nullptr);
    many->ExpandAll();
    // Three rounds of recompare and expand-all, with the rows checked after each step.
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RECOMPARE));
        EXPECT_TRUE(expansionsHoldChildren(*many)) << round;
        many->ExpandAll();
        EXPECT_TRUE(expansionsHoldChildren(*many)) << round;
    }
}

TEST_F(FolderCompareDocTest, DisplayFilterCommandsChangeTheWordTheRowsAndTheSetting)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    // The offset picks the fifth toggle, which hides rows where the left side is newer. The new
    // mask is stored in the profile straight away.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_TOGGLE_IDENTICAL + 4)); // "Show Left Newer"
    EXPECT_EQ(doc->GetDisplayFilters(), 0x233u);
    EXPECT_EQ(m_app->GetProfile().GetProfileInt(CFolderCompareOptions::kSettingsSection, "DisplayFilters", 0), 0x233);
    // "newer.txt" is the one left-newer file, so it disappears, while "size.txt" stays.
    EXPECT_EQ(ItemNamed(*doc, "newer.txt"), nullptr);
    EXPECT_NE(ItemNamed(*doc, "size.txt"), nullptr);

    struct Check
    {
        unsigned id;
        int checked;
    };
    // Identical rows stay shown, so that toggle is checked. Left-newer rows are hidden, so that
    // one is not. With one class hidden, neither the first set command nor show-all is checked.
    for (const Check& c : {Check{ID_FC_TOGGLE_IDENTICAL, 1}, Check{ID_FC_TOGGLE_IDENTICAL + 4, 0},
                           Check{ID_FC_SET_FIRST, 0}, Check{ID_FC_SHOW_ALL, 0}})
        EXPECT_EQ(m_app->UpdateCommand(c.id).m_nCheck, c.checked) << c.id;

    // The fifth set command shows only orphans. "sub" stays, and so do left.txt and the right
    // orphan shown as "-".
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SET_FIRST + 4)); // just orphans
    EXPECT_EQ(RowNames(*doc), (std::vector<std::string>{"sub", "left.txt", "-"}));
    EXPECT_EQ(m_app->UpdateCommand(ID_FC_SET_FIRST + 4).m_nCheck, 1);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SHOW_ALL));
    // Show-all turns every display filter back on, and the mask goes to 0x333.
    EXPECT_EQ(doc->GetDisplayFilters(), 0x333u);
    // With everything shown every toggle is checked, and of the set commands only "all".
    EXPECT_EQ(m_app->UpdateCommand(ID_FC_TOGGLE_IDENTICAL + 2).m_nCheck, 1);
    // With everything shown, the first set command is checked and the second is not.
    EXPECT_EQ(m_app->UpdateCommand(ID_FC_SET_FIRST).m_nCheck, 1);
    EXPECT_EQ(m_app->UpdateCommand(ID_FC_SET_FIRST + 1).m_nCheck, 0);
}

TEST_F(FolderCompareDocTest, HiddenAndExcludedItemsReturnWithSuppressedFilters)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    // Hiding takes a row away for now. Excluding also adds the name to the exclude filter of the
    // parameters.
    doc->HideItems({ItemNamed(*doc, "same.txt")});
    doc->ExcludeItems({ItemNamed(*doc, "size.txt")});
    EXPECT_EQ(ItemNamed(*doc, "same.txt"), nullptr);
    EXPECT_EQ(ItemNamed(*doc, "size.txt"), nullptr);
    EXPECT_EQ(doc->GetFolderParams()->m_filters.m_fileFilters.m_strExclude, "size.txt");
    // Suppressing the filters brings back both the hidden item and the excluded one, and its
    // command shows as checked.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SUPPRESS_FILTERS));
    EXPECT_NE(ItemNamed(*doc, "same.txt"), nullptr);
    EXPECT_NE(ItemNamed(*doc, "size.txt"), nullptr);
    EXPECT_EQ(m_app->UpdateCommand(ID_FC_SUPPRESS_FILTERS).m_nCheck, 1);
    // The second suppress turns the filters back on. Showing hidden items then brings back only
    // the hidden one, while the exclude filter still removes "size.txt".
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SUPPRESS_FILTERS));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SHOW_HIDDEN));
    EXPECT_NE(ItemNamed(*doc, "same.txt"), nullptr);
    EXPECT_EQ(ItemNamed(*doc, "size.txt"), nullptr); // still excluded
}

TEST_F(FolderCompareDocTest, SwappingPanesTwiceRestoresSidesAndCodes)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    const std::vector<std::string> before = RowNames(*doc);
    // After one swap the right root is side 0, and the right pane lists what the left pane listed
    // before.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SWAP_PANES));
    EXPECT_EQ(doc->GetSidePath(0), m_right);
    EXPECT_EQ(RowNames(*doc, 1), before);
    const CFolderCompareItem* newer = ItemNamed(*doc, "newer.txt");
    // The cell helper takes a non-const item, hence the cast. The colour code follows the swap,
    // because the newer file is now on side 1.
    EXPECT_EQ(FolderCellColourIndex(*const_cast<CFolderCompareItem*>(newer), 1, FOLDER_COLUMN_MODIFIED, METHOD_LMTIME), 6);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SWAP_PANES));
    EXPECT_EQ(doc->GetSidePath(0), m_left);
    // A second swap restores the paths, the rows and the title.
    EXPECT_EQ(RowNames(*doc), before);
    EXPECT_EQ(doc->GetTitle(), "left : right");
}

TEST_F(FolderCompareDocTest, ColumnsToggleExceptTheNameAndAreStored)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsColumnVisible(FOLDER_COLUMN_CRC));
    // Running a column's command toggles that column, so CRC goes from shown to hidden.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_COLUMN_FIRST + FOLDER_COLUMN_CRC));
    EXPECT_FALSE(doc->IsColumnVisible(FOLDER_COLUMN_CRC));
    // The name column's command is disabled, and running it anyway leaves the column shown.
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_COLUMN_FIRST).m_bEnabled);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_COLUMN_FIRST));
    EXPECT_TRUE(doc->IsColumnVisible(FOLDER_COLUMN_NAME));
    // The stored setting equals the document's mask of visible columns.
    EXPECT_EQ(m_app->GetProfile().GetProfileInt(CFolderCompareOptions::kSettingsSection, "ShowColumns", 0),
              static_cast<int>(doc->GetVisibleColumns()));
}

TEST_F(FolderCompareDocTest, SortingBySizeTwicePutsFilesBeforeFolders)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    CFolderCompareRows& rows = doc->GetRows();
    // The first size sort keeps the folder first. The second reverses the direction, which puts it
    // last.
    rows.SortByColumn(FOLDER_COLUMN_SIZE);
    EXPECT_EQ(RowNames(*doc).front(), "sub");
    rows.SortByColumn(FOLDER_COLUMN_SIZE);
    EXPECT_EQ(rows.GetSortDirection(), SORT_DESCENDING);
    EXPECT_EQ(RowNames(*doc).back(), "sub");
    // Left objects decide; the right orphan sorts by its own size (11 bytes) first of all.
    EXPECT_EQ(RowNames(*doc, 1).front(), "right.txt");
}

TEST_F(FolderCompareDocTest, DifferenceNavigationWalksTheVisibleFileRows)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    const CFolderCompareRows& rows = doc->GetRows();
    // Rows: sub, left.txt, newer.txt, right.txt, same.txt, size.txt (sub is a folder row).
    EXPECT_EQ(rows.FindDifference(-1, true, false), 1);
    // With the last argument true, the starting row 1 itself can be the answer.
    EXPECT_EQ(rows.FindDifference(1, true, true), 1);
    // Forward from row 3 passes same.txt at 4, which is identical, and stops at size.txt at 5.
    EXPECT_EQ(rows.FindDifference(3, true, false), 5);
    // Nothing comes after row 5 going forward, and nothing is found backward from row 0 either, so
    // both give -1.
    EXPECT_EQ(rows.FindDifference(5, true, false), -1);
    EXPECT_EQ(rows.FindDifference(5, false, false), 3);
    EXPECT_EQ(rows.FindDifference(0, false, false), -1);
}

TEST_F(FolderCompareDocTest, ChangingFoldersNeedsExistingFolders)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    const std::string file = m_left + "/same.txt";
    // A file given as the new left folder is refused, and the old path stays.
    EXPECT_FALSE(doc->ChangeFolders(&file, nullptr));
    EXPECT_EQ(doc->GetSidePath(0), m_left);
    const std::string sub = m_left + "/sub";
    const std::string rightSub = m_right + "/sub";
    // Both sides move into "sub", whose rows are its folder "deep" and then "inner.txt".
    EXPECT_TRUE(doc->ChangeFolders(&sub, &rightSub));
    EXPECT_EQ(RowNames(*doc), (std::vector<std::string>{"deep", "inner.txt"}));
    // Going up on both sides returns to the parent, which is the original root.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_UP_BOTH));
    EXPECT_EQ(doc->GetSidePath(0), m_left);
}

TEST_F(FolderCompareDocTest, PropertiesCompareAgainReopenOrOnlySetReadOnlyAsTheyChanged)
{
    // With time and size both used, "newer.txt" differs by its time alone.
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(ItemNamed(*doc, "newer.txt")->IsDifferent());
    WriteFile(m_left + "/late.txt", "x\n");

    // Other methods: the same trees compared again, not rescanned.
    auto edited = std::make_unique<CFolderCompareParams>();
    edited->CopyFrom(*doc->GetFolderParams());
    edited->m_dwMethods = METHOD_SIZE;
    // The test interface hands this answer to the next properties dialog. The properties command
    // then reads it.
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PROPERTIES));
    ASSERT_EQ(m_ui.m_dialogs.back(), ComparisonDialog::ComparisonProperties);
    // Comparing by size only makes "newer.txt" identical. The new file is still absent, so the
    // trees were compared again, not read again.
    EXPECT_TRUE(ItemNamed(*doc, "newer.txt")->IsIdentical());
    EXPECT_EQ(ItemNamed(*doc, "late.txt"), nullptr);

    // Only a read-only flag: applied, nothing compared.
    edited = std::make_unique<CFolderCompareParams>();
    edited->CopyFrom(*doc->GetFolderParams());
    edited->m_objects[1].m_dwFlags = OBJECT_READONLY;
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PROPERTIES));
    // Changing only a read-only flag applies the flag and neither compares nor reads anything.
    EXPECT_TRUE(doc->IsSideReadOnly(1));
    EXPECT_EQ(ItemNamed(*doc, "late.txt"), nullptr);

    // Another root: reopened from the disk.
    edited = std::make_unique<CFolderCompareParams>();
    edited->CopyFrom(*doc->GetFolderParams());
    edited->m_objects[1].m_strPath = m_right + "/sub";
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    // A new right root reopens the comparison from the disk, so "late.txt" appears and the title
    // names "sub".
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PROPERTIES));
    EXPECT_EQ(doc->GetSidePath(1), m_right + "/sub");
    EXPECT_NE(ItemNamed(*doc, "late.txt"), nullptr);
    EXPECT_EQ(doc->GetTitle(), "left : sub");

    // Cancelled: nothing changes.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PROPERTIES));
    EXPECT_EQ(doc->GetSidePath(1), m_right + "/sub");
}

TEST_F(FolderCompareDocTest, ABackgroundRunLeavesNoRowsUntilItsMessageArrives)
{
    m_ui.m_bBackgroundWork = true;
    // Earlier messages are drained first, so the one taken below can only come from this run's
    // worker.
    CMessageQueue::Process().TakeAll();
    CFolderCompareDoc* doc = Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    // The worker owns the items: no rows, commands that touch items wait.
    EXPECT_TRUE(doc->IsRunning() || CMessageQueue::Process().Size() == 1);
    EXPECT_EQ(doc->GetRows().GetRowCount(), 0);
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_COMPARING);
    // While the worker owns the items, there are no rows and recompare is disabled.
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_RECOMPARE).m_bEnabled);
    CPostedMessage message;
    ASSERT_TRUE(CMessageQueue::Process().WaitAndTake(message, std::chrono::seconds(30)));
    EXPECT_EQ(message.m_nMessage, WM_FOLDER_COMPARE_DONE);
    // Dispatching the worker's message is what brings in the nine rows and the final verdict.
    EXPECT_TRUE(m_app->DispatchPostedMessage(message));
    EXPECT_FALSE(doc->IsRunning());
    EXPECT_EQ(doc->GetRows().GetRowCount(), 9);
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_DIFFERENT);
}

TEST_F(FolderCompareDocTest, ClosingADocumentWhileItsRunGoesOnStopsTheWorker)
{
    m_ui.m_bBackgroundWork = true;
    CFolderCompareDoc* doc = Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    // The document is closed while its worker may still be running, and its message still arrives
    // afterwards.
    m_app->CloseDocument(*doc);
    // The worker's message finds no frame any more.
    CPostedMessage message;
    ASSERT_TRUE(CMessageQueue::Process().WaitAndTake(message, std::chrono::seconds(30)));
    // The message finds no frame, so dispatching it reports that nothing handled it.
    EXPECT_FALSE(m_app->DispatchPostedMessage(message));
}

TEST(FolderCompareCellsTest, TextsOfAPaneComeFromItsSideObject)
{
    TempDir temp;
    std::filesystem::create_directories(temp / "l");
    std::filesystem::create_directories(temp / "r");
    WriteFile(temp / "l/a.TXT", "12345");
    WriteFile(temp / "r/a.TXT", "12");
    // Built without the application: two roots opened directly, one item over both, and a subtree
    // comparison by size only.
    std::unique_ptr<CFolder> roots[2] = {std::unique_ptr<CFolder>(OpenRootFolder(temp / "l")),
                                         std::unique_ptr<CFolder>(OpenRootFolder(temp / "r"))};
    CFolderCompareItem root(roots[0].get(), roots[1].get());
    CFolderCompareParams params;
    params.m_dwMethods = METHOD_SIZE;
    root.CompareTree(params, COMPARE_MODE_SUBTREE, true, false, nullptr, nullptr);
    // Each side holds only a.TXT, so there is one child.
    ASSERT_EQ(root.GetChildCount(), 1);
    CFolderCompareItem& item = *root.GetChild(0);
    const auto left = FolderRowTexts(item, 0);
    EXPECT_EQ(left[FOLDER_COLUMN_NAME], "a.TXT");
    EXPECT_EQ(left[FOLDER_COLUMN_SIZE], "5");
    // The extension keeps its case as written, "TXT".
    EXPECT_EQ(left[FOLDER_COLUMN_EXT], "TXT");
    EXPECT_EQ(left[FOLDER_COLUMN_TYPE], ""); // not detected by these methods
    EXPECT_EQ(left[FOLDER_COLUMN_CRC], "");  // not computed
    // The type column stays empty until DetectFileType() runs. After that it reads "Text".
    item.DetectFileType();
    EXPECT_EQ(FolderRowTexts(item, 0)[FOLDER_COLUMN_TYPE], "Text");
    EXPECT_EQ(FolderRowTexts(item, 1)[FOLDER_COLUMN_SIZE], "2");
    // The sides hold 5 and 2 bytes and get different colour codes. The row colour comes from the
    // same item.
    EXPECT_EQ(FolderCellColourIndex(item, 0, FOLDER_COLUMN_SIZE, METHOD_SIZE), 6);
    EXPECT_EQ(FolderCellColourIndex(item, 1, FOLDER_COLUMN_SIZE, METHOD_SIZE), 4);
    EXPECT_EQ(FolderRowColourIndex(item, 0), 3);
    EXPECT_EQ(FolderDetailRowColourIndex(item, 1), 3);
}

TEST_F(FolderCompareDocTest, FindTextMatchesAnyColumnIgnoringCaseOnTheRowsSide)
{
    CFolderCompareDoc* doc = Open(m_left, m_right);
    ASSERT_NE(doc, nullptr);
    CFolderCompareItem* left = ItemNamed(*doc, "left.txt");
    ASSERT_NE(left, nullptr);
    // Matching ignores case and looks at every column. "TXT" matches through the extension column.
    EXPECT_TRUE(FolderRowMatchesText(*left, 0, "LEFT.T"));
    EXPECT_TRUE(FolderRowMatchesText(*left, 0, "TXT")); // the Ext column too
    // The right side of a left orphan is an empty row.
    EXPECT_FALSE(FolderRowMatchesText(*left, 1, "left"));
    EXPECT_FALSE(FolderRowMatchesText(*left, 0, ""));
    EXPECT_FALSE(FolderRowMatchesText(*left, 0, "right"));
    const CFolderCompareRows& rows = doc->GetRows();
    // FindRow starts before the first row and goes forward. It stops at the first row whose right
    // side matches.
    const int found = rows.FindRow(-1, true, [&](int row) { return FolderRowMatchesText(*rows.GetRowItem(row), 1, "RIGHT"); });
    ASSERT_GE(found, 0);
    EXPECT_EQ(rows.GetRowItem(found)->GetName(), "right.txt");
}

} // namespace

namespace
{

// What a user who may not read everything meets: each file or folder that cannot be read is an
// error counted in the result, which then is "Error" however identical the rest is.
TEST_F(FolderCompareDocTest, WhatCannotBeReadIsCountedAndMakesTheResultError)
{
    // Making files unreadable works only against a user without root rights. So the comparison
    // runs as another user, and starting that needs root.
    if (!testsupport::RunningAsRoot())
        GTEST_SKIP() << "needs root to run the comparison as another user";
    // The other user must be able to get into the temporary folder to reach both trees.
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0755), 0);
    for (const std::string& root : {m_left, m_right})
        std::filesystem::create_directories(root + "/locked");
    Both("locked/f.txt", "f\n", "f\n");
    Both("secret.txt", "s\n", "s\n");
    // Mode 0 takes all rights away from the left folder "locked" and the left file "secret.txt".
    // Their right copies stay readable.
    ASSERT_EQ(chmod((m_left + "/locked").c_str(), 0), 0);
    ASSERT_EQ(chmod((m_left + "/secret.txt").c_str(), 0), 0);
    const auto compare = [&] {
        // "sub" holds neither locked object, so it still compares as different with no errors.
        CFolderCompareDoc* doc = Open(m_left + "/sub", m_right + "/sub", OPTION_AUTOSCANSUBFOLDERS, METHOD_BINARY);
        if (doc == nullptr || doc->GetResult().GetStatus() != RESULT_DIFFERENT || doc->GetErrorCount() != 0)
            return 1;
        // Both unreadable objects sit in the whole tree, so it reports "Error" with two errors,
        // even though their right copies match.
        doc = Open(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS, METHOD_BINARY);
        if (doc == nullptr || doc->GetResult().GetStatus() != RESULT_ERROR)
            return 2;
        if (doc->GetErrorCount() != 2)
            return 3;
        // A root that cannot be listed is the one error.
        doc = Open(m_left + "/locked", m_right + "/locked", OPTION_AUTOSCANSUBFOLDERS, METHOD_BINARY);
        // When the root itself cannot be listed, that is the only error.
        if (doc == nullptr || doc->GetResult().GetStatus() != RESULT_ERROR || doc->GetErrorCount() != 1)
            return 4;
        return 0;
    };
    // The lambda returns 0 on success, or the number of the first check that failed, so a failure
    // shows which step broke.
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

} // namespace
