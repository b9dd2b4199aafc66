/*
 * Runs the two-file text comparison document end to end inside a test application. Each test
 * writes files into a temporary folder, opens them through the application's comparison entry
 * point, and checks the sections found, the merge commands, undo and redo, saving, reloading and
 * the display filters. The fixture builds the parameters and opens the document, and Rows flattens
 * a side into strings so a whole side can be compared in one assertion. Prompts go through m_ui: a
 * test queues answers before a call and reads the recorded messages afterwards. Two tests swap in
 * TimedView so that recomparison timers are counted instead of run.
 */
#include "textcompare/TextCompareDoc.h"

#include "app/framework/MessageQueue.h"
#include "definitions/TextCompareParams.h"
#include "support/TestApplication.h"
#include "textcompare/TextComparer.h"
#include "textfiles/TextStats.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{

using testsupport::ReadFile;
using testsupport::WriteFile;

// The rows of a side as "text" or "~" for a ghost row.
std::vector<std::string> Rows(const CGhostTextEditContext& side)
{
    std::vector<std::string> rows;
    // A file that ends with a line end gives one more, empty row, so "a\nb\n" reads as {"a", "b",
    // ""}. Rows that only pad the alignment come out as "~".
    for (int row = 0; row < side.GetLineCount(); ++row)
        rows.push_back(side.IsGhostRow(row) ? "~" : std::string(side.GetLineText(row)));
    return rows;
}

class TextCompareDocTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    TextCompareDocTest()
    {
        // Written before Start() so that the setting is already in place when the application
        // starts.
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }

    // Builds text-comparison parameters from the two paths, their per-object flags (for example
    // OBJECT_READONLY on the right) and the rules, which default to RULE_IGNOREEOL.
    CTextCompareDoc* Open(const std::string& left, const std::string& right,
                          std::uint32_t rules = RULE_IGNOREEOL, std::uint32_t leftFlags = 0,
                          std::uint32_t rightFlags = 0)
    {
        CTextCompareParams params;
        params.m_nType = COMPARE_TYPE_TEXT;
        params.m_objects[0] = {left, leftFlags};
        params.m_objects[1] = {right, rightFlags};
        params.m_dwRules = rules;
        // The cast yields nullptr both when opening fails and when another kind of document comes
        // back, so one ASSERT_NE in the callers covers both cases.
        return dynamic_cast<CTextCompareDoc*>(m_app->OpenComparison(params));
    }

    // Writes the two files and opens their comparison.
    CTextCompareDoc* OpenTexts(std::string_view left, std::string_view right,
                               std::uint32_t rules = RULE_IGNOREEOL)
    {
        // Every call reuses the same two names in m_temp, so tests that loop close all documents
        // before writing the next pair.
        WriteFile(m_temp / "left.txt", left);
        WriteFile(m_temp / "right.txt", right);
        return Open(m_temp / "left.txt", m_temp / "right.txt", rules);
    }
};

TEST_F(TextCompareDocTest, TheApplicationOpensTextDefinitionsWithThisDocument)
{
    // One changed line between identical neighbours gives exactly one section. The status has no
    // current index until FirstDifference selects that section, and then it reads "1/1".
    CTextCompareDoc* doc = OpenTexts("a\nb\n", "a\nc\n");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetSections().GetCount(), 1);
    EXPECT_EQ(doc->GetContext().GetResult(), RESULT_DIFFERENT);
    EXPECT_EQ(doc->GetDiffStatusText(), "Diff: 1");
    EXPECT_TRUE(doc->FirstDifference());
    EXPECT_EQ(doc->GetDiffStatusText(), "Diff: 1/1");
    // The title joins the bare file names, without their folders.
    EXPECT_EQ(doc->GetTitle(), "left.txt : right.txt");
}

TEST_F(TextCompareDocTest, IdenticalFilesShowNoDifference)
{
    CTextCompareDoc* doc = OpenTexts("same\n", "same\n");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetContext().GetResult(), RESULT_IDENTICAL);
    EXPECT_EQ(doc->GetDiffStatusText(), "Diff: 0");
    EXPECT_FALSE(doc->CanNavigate());
    // Show Just Different: empty read-only views.
    doc->SetDisplayFilter(TEXT_FILTER_DIFFERENT);
    for (int side : {0, 1})
    {
        const CGhostTextEditContext& shown = doc->GetDisplayBuffer(side);
        EXPECT_EQ(Rows(shown), (std::vector<std::string>{""}));
        EXPECT_TRUE(shown.IsReadOnly());
    }
    // The filter is stored in the comparer's settings as well as applied to this document.
    EXPECT_EQ(m_app->GetTextComparer().m_nDisplayFilters, TEXT_FILTER_DIFFERENT);
    doc->SetDisplayFilter(TEXT_FILTER_ALL);
    // Under TEXT_FILTER_ALL the display buffer is the side itself (the same object), not a
    // filtered copy.
    EXPECT_EQ(&doc->GetDisplayBuffer(0), &doc->GetSide(0));
}

TEST_F(TextCompareDocTest, MissingRightSideShowsTheLeftAgainstAnEmptySide)
{
    WriteFile(m_temp / "left.txt", "one\ntwo\n");
    // The right path does not exist, yet the document opens without any message and compares the
    // left file against an empty side.
    CTextCompareDoc* doc = Open(m_temp / "left.txt", m_temp / "missing.txt");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().GetCount(), 1);
    CTextSection section;
    doc->GetSections().GetAt(0, section);
    EXPECT_EQ(section.LeftCount(), 2);
    EXPECT_EQ(section.RightCount(), 0);
    // The two left lines face two padding rows on the right, followed by the empty final row.
    EXPECT_EQ(Rows(doc->GetSide(1)), (std::vector<std::string>{"~", "~", ""}));
    EXPECT_TRUE(m_ui.m_messages.empty());
    // Merging the whole left over and saving creates the right file.
    EXPECT_TRUE(doc->CopyAll(true));
    EXPECT_TRUE(doc->SaveSide(1));
    EXPECT_EQ(ReadFile(m_temp / "missing.txt"), "one\ntwo\n");
}

TEST_F(TextCompareDocTest, CopyToRightReplacesTheBlock)
{
    // The block pairs 2 left lines with 4 right lines. Copying it to the right replaces all four
    // right lines, so the right side ends up the same length as the left and no section remains.
    CTextCompareDoc* doc = OpenTexts("a\nL1\nL2\nz\n", "a\nR1\nR2\nR3\nR4\nz\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->FirstDifference());
    ASSERT_TRUE(doc->CopyToSide(true));
    EXPECT_EQ(Rows(doc->GetSide(1)), (std::vector<std::string>{"a", "L1", "L2", "z", ""}));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
    EXPECT_TRUE(doc->IsSideModified(1));
    EXPECT_FALSE(doc->IsSideModified(0));
    // The title gains " *" while any side holds unsaved changes.
    EXPECT_EQ(doc->GetTitle(), "left.txt : right.txt *");
    ASSERT_TRUE(doc->SaveSide(1));
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), "a\nL1\nL2\nz\n");
    // Saving the only modified side clears the document's modified state as well.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TextCompareDocTest, CopyOfOneSidedBlocksBothWays)
{
    struct CASE
    {
        const char* left;
        const char* right;
        bool toRight;
        const char* merged; // the target's file afterwards
    };
    // Each case has one block. The first argument of CopyDifference picks the direction, and the
    // file that is saved is the target of that direction.
    const CASE cases[] = {
        {"a\nb\nc\n", "a\nc\n", true, "a\nb\nc\n"}, // lines only on the left, copied over
        {"a\nb\nc\n", "a\nc\n", false, "a\nc\n"},   // the ghost side copied: the lines go
        {"b\na\n", "a\n", false, "a\n"},            // at the very start
        {"a\n", "a\nb\nc", false, "a\nb\nc"},       // at the end, without a final line end
        {"a\nx", "a\nx\n", true, "a\nx"},           // only the final line end differs
    };
    for (const CASE& c : cases)
    {
        CTextCompareDoc* doc = OpenTexts(c.left, c.right);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->FirstDifference()) << c.left;
        ASSERT_TRUE(doc->CopyDifference(c.toRight, !c.toRight, false)) << c.left;
        EXPECT_EQ(doc->GetSections().GetCount(), 0) << c.left << "|" << c.right;
        const int target = c.toRight ? 1 : 0;
        ASSERT_TRUE(doc->SaveSide(target));
        EXPECT_EQ(ReadFile(m_temp / (c.toRight ? "right.txt" : "left.txt")), c.merged)
            << c.left << "|" << c.right;
        // Closed before the next case rewrites the same two files.
        m_app->CloseAllDocuments();
    }
}

TEST_F(TextCompareDocTest, CopyAllToLeftIsUndoneInOneStep)
{
    // Four one-line differences (x, A, y, B). At least three blocks are expected, whichever way
    // the adjacent ones group.
    const std::string left = "1\nx\n2\n3\ny\n4\n";
    CTextCompareDoc* doc = OpenTexts(left, "1\n2\nA\n3\n4\nB\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->GetSections().GetCount(), 3);
    const std::vector<std::string> before = Rows(doc->GetSide(0));
    // CopyAll(false) copies toward the left. The test expects the whole merge to be one undo step.
    ASSERT_TRUE(doc->CopyAll(false));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
    EXPECT_TRUE(doc->CanUndo());
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(Rows(doc->GetSide(0)), before);
    // Undoing back to the loaded text clears the side's modified flag, not only its rows.
    EXPECT_FALSE(doc->IsSideModified(0));
    EXPECT_GE(doc->GetSections().GetCount(), 3);
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
}

TEST_F(TextCompareDocTest, CopyAllOfManyBlocksIsUndoneWhole)
{
    // More blocks than the history's usual 1024 records hold.
    std::string left, right;
    // Each changed line sits between its own distinct "same i" lines, so every pair forms a
    // separate block: 700 in all.
    for (int i = 0; i < 700; ++i)
    {
        left += "same " + std::to_string(i) + "\nleft " + std::to_string(i) + "\n";
        right += "same " + std::to_string(i) + "\nright " + std::to_string(i) + "\n";
    }
    CTextCompareDoc* doc = OpenTexts(left, right);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().GetCount(), 700);
    const std::vector<std::string> before = Rows(doc->GetSide(1));
    ASSERT_TRUE(doc->CopyAll(true));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(Rows(doc->GetSide(1)), before);
    EXPECT_FALSE(doc->IsSideModified(1));
    EXPECT_EQ(doc->GetSections().GetCount(), 700);
}

TEST_F(TextCompareDocTest, UndoFollowsTheOrderOfBothSides)
{
    // Two one-line blocks, b/B and d/D.
    CTextCompareDoc* doc = OpenTexts("a\nb\nc\nd\n", "a\nB\nc\nD\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().GetCount(), 2);
    doc->SelectDifference(0);
    ASSERT_TRUE(doc->CopyDifference(true, true, false)); // right gets b
    // The first copy resolved block 0, so the former second block (d/D) is now index 0.
    doc->SelectDifference(0);
    ASSERT_TRUE(doc->CopyDifference(false, false, false)); // left gets D
    // Merges change only the document; the left file on disk stays as it was until a side is
    // saved.
    EXPECT_EQ(ReadFile(m_temp / "left.txt"), "a\nb\nc\nd\n");
    // Undo runs back through the edits of both sides in the reverse order they were made.
    ASSERT_TRUE(doc->Undo()); // the left copy first
    EXPECT_FALSE(doc->IsSideModified(0));
    EXPECT_TRUE(doc->IsSideModified(1));
    ASSERT_TRUE(doc->Undo());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->GetSections().GetCount(), 2);
}

TEST_F(TextCompareDocTest, MergingIsRefusedAfterAnEditInsideTheBlock)
{
    CTextCompareDoc* doc = OpenTexts("a\nb\nc\n", "a\nx\nc\n");
    ASSERT_NE(doc, nullptr);
    // With automatic recomparison off, the edit below leaves the sections as they were computed
    // before it.
    m_app->GetTextComparer().m_bAutoRecompare = false;
    ASSERT_TRUE(doc->FirstDifference());
    int endLine = 0, endColumn = 0;
    // InsertText takes a view (none here), a line, a column and the text, reports where the
    // insertion ends through the two output values, and records an undo of the given type.
    ASSERT_TRUE(doc->GetSide(1).InsertText(nullptr, 1, 0, "y", endLine, endColumn, UNDO_TYPING));
    doc->SelectDifference(0);
    // The right side's rows in the block no longer match the stored section, so the merge is
    // refused with exactly one message and the left line stays "b".
    EXPECT_FALSE(doc->CopyDifference(false, false, false));
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    EXPECT_EQ(m_ui.m_messages[0],
              "Cannot merge differences.\n\nPlease recompare the files before continuing.");
    EXPECT_EQ(doc->GetSide(0).GetLineText(1), "b");
}

TEST_F(TextCompareDocTest, AnEditRecomparesWhenNoTimerRuns)
{
    CTextCompareDoc* doc = OpenTexts("a\nb\n", "a\nc\n");
    ASSERT_NE(doc, nullptr);
    int endLine = 0, endColumn = 0;
    CTextCompareObject& right = doc->GetSide(1);
    ASSERT_TRUE(right.DeleteText(nullptr, 1, 0, 1, 1, UNDO_DELETE));
    ASSERT_TRUE(right.InsertText(nullptr, 1, 0, "b", endLine, endColumn, UNDO_TYPING));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
}

TEST_F(TextCompareDocTest, ReadOnlySideRefusesMerges)
{
    WriteFile(m_temp / "left.txt", "a\n");
    WriteFile(m_temp / "right.txt", "b\n");
    CTextCompareDoc* doc =
        Open(m_temp / "left.txt", m_temp / "right.txt", RULE_IGNOREEOL, 0, OBJECT_READONLY);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsSideReadOnly(1));
    ASSERT_TRUE(doc->FirstDifference());
    // Copying into the read-only right side is refused with one message, and neither side is
    // changed.
    EXPECT_FALSE(doc->CopyDifference(true, true, false));
    EXPECT_EQ(doc->GetSide(1).GetLineText(0), "b");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_ui.m_messages.size(), 1u);
}

TEST_F(TextCompareDocTest, BinaryFileIsRefused)
{
    WriteFile(m_temp / "left.txt", "a\n");
    // The length argument keeps the embedded NUL byte, which the string literal alone would cut
    // off.
    WriteFile(m_temp / "bin", std::string("a\0b\n", 4));
    EXPECT_EQ(Open(m_temp / "left.txt", m_temp / "bin"), nullptr);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), "Binary files cannot be compared as text.");
}

TEST_F(TextCompareDocTest, UnreadableFileSaysWhy)
{
    WriteFile(m_temp / "left.txt", "a\n");
    std::filesystem::create_directory(m_temp / "folder");
    EXPECT_EQ(Open(m_temp / "left.txt", m_temp / "folder"), nullptr);
    ASSERT_FALSE(m_ui.m_messages.empty());
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix. The reason that
    // follows the prefix is left unchecked.
    EXPECT_EQ(m_ui.m_messages.back().rfind("Cannot open file\n" + (m_temp / "folder") + "\n\n", 0), 0u)
        << m_ui.m_messages.back();
}

TEST_F(TextCompareDocTest, SavingKeepsEncodingAndLineEnds)
{
    struct CASE
    {
        const char* name;
        std::string original;
    };
    // A UTF-16 little-endian byte-order mark followed by two CRLF lines. The explicit lengths keep
    // the embedded NUL bytes.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0\r\0\n\0b\0\r\0\n\0", 12);
    const CASE cases[] = {
        {"crlf", "x\r\ny\r\nz\r\n"},
        {"cr", "x\ry\rz\r"},
        {"mixed", "x\r\ny\nz\rw"},
        {"utf16", utf16},
    };
    for (const CASE& c : cases)
    {
        WriteFile(m_temp / "left.txt", "new first line\n");
        WriteFile(m_temp / "right.txt", c.original);
        CTextCompareDoc* doc = Open(m_temp / "left.txt", m_temp / "right.txt");
        ASSERT_NE(doc, nullptr) << c.name;
        // An edit and its undo leave the file to be written again as it was.
        int endLine = 0, endColumn = 0;
        // Inserting and then deleting "q" brings the text back to what it was. The save must still
        // reproduce the original bytes, including mixed line ends, a missing final line end and
        // the UTF-16 encoding.
        ASSERT_TRUE(doc->GetSide(1).InsertText(nullptr, 0, 0, "q", endLine, endColumn, UNDO_TYPING));
        ASSERT_TRUE(doc->GetSide(1).DeleteText(nullptr, 0, 0, 0, 1, UNDO_DELETE));
        ASSERT_TRUE(doc->SaveSide(1)) << c.name;
        EXPECT_EQ(ReadFile(m_temp / "right.txt"), c.original) << c.name;
        m_app->CloseAllDocuments();
    }
}

TEST_F(TextCompareDocTest, SaveIntoAReadOnlyFolderLeavesTheFileAndSaysWhy)
{
    std::filesystem::create_directory(m_temp / "ro");
    WriteFile(m_temp / "ro/right.txt", "old\n");
    WriteFile(m_temp / "left.txt", "new\n");
    CTextCompareDoc* doc = Open(m_temp / "left.txt", m_temp / "ro/right.txt");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->FirstDifference());
    ASSERT_TRUE(doc->CopyToSide(true));
    // The child of a fork has only the forking thread: no other thread (the file watcher's) may
    // hold a lock the save would wait for there.
    m_app->GetGeneralOptions().m_bFileWatch = false;
    m_app->ApplyFileWatchOption();
    // Reachable by the unprivileged user the check runs as, but not writable.
    chmod(m_temp.Path().c_str(), 0755);
    chmod((m_temp / "ro").c_str(), 0555);
    // Each non-zero return names the first check that failed: 1 the save succeeded, 2 the file
    // changed, 3 the side lost its modified flag, 4 no "Permission denied" message. 0 means every
    // check passed.
    const int failed = testsupport::RunAsUser(
        [&]
        {
            if (doc->SaveSide(1))
                return 1;
            if (ReadFile(m_temp / "ro/right.txt") != "old\n")
                return 2;
            if (!doc->IsSideModified(1))
                return 3;
            if (m_ui.m_messages.empty() ||
                m_ui.m_messages.back().find("Permission denied") == std::string::npos)
                return 4;
            return 0;
        });
    // Write permission comes back before the assertions, so the folder is writable again whatever
    // the outcome.
    chmod((m_temp / "ro").c_str(), 0755);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ReadFile(m_temp / "ro/right.txt"), "old\n");
}

TEST_F(TextCompareDocTest, SaveOntoAFullDiskLeavesTheFileAndSaysWhy)
{
    const std::string old = "old\n";
    std::string big;
    // 20000 numbered lines come to well over 4096 bytes, so writing the right file must pass the
    // limit set below.
    for (int i = 0; i < 20000; ++i)
        big += "line " + std::to_string(i) + "\n";
    CTextCompareDoc* doc = OpenTexts(big, old);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->CopyAll(true));
    // Files may grow to 4 KB only: the write fails as on a full disk.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    // With SIGXFSZ ignored, going over the size limit makes the write return an error instead of
    // ending the process.
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved_ok = doc->SaveSide(1);
    // The limit and the signal handler are restored straight after the save, before any assertion,
    // so later file access in the test runs without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), old);
    EXPECT_TRUE(doc->IsSideModified(1));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back().rfind("Cannot save " + (m_temp / "right.txt"), 0), 0u)
        << m_ui.m_messages.back();
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_temp.Path()))
        ++entries;
    // Only left.txt and right.txt are expected, plus a "data" entry when one exists. A leftover
    // temporary save file would raise the count.
    EXPECT_EQ(entries, 2 + static_cast<int>(std::filesystem::exists(m_temp / "data")));
}

TEST_F(TextCompareDocTest, ClosingAsksAboutEachModifiedSide)
{
    CTextCompareDoc* doc = OpenTexts("a\n", "b\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->FirstDifference());
    ASSERT_TRUE(doc->CopyToSide(true));
    // The queued answer replies to the next prompt. Cancel makes SaveModified report false and
    // writes nothing.
    m_ui.m_answers = {IDCANCEL};
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), "b\n");
    m_ui.m_answers = {IDYES};
    // Yes saves the modified right side, so the merged "a" reaches the file.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), "a\n");
    // A toolkit's dialog answers through the hook: discard the left side's change.
    int endLine = 0, endColumn = 0;
    ASSERT_TRUE(doc->GetSide(0).InsertText(nullptr, 0, 0, "z", endLine, endColumn, UNDO_TYPING));
    ASSERT_TRUE(doc->GetSide(0).IsModified());
    SAVE_FILES_CHOICE asked;
    // The hook stands in for the prompt. It receives the sides' modified state and the preselected
    // sides to save (here only the left), then unticks both, so SaveModified succeeds without
    // writing anything.
    doc->SetSaveFilesQuestion(
        [&asked](SAVE_FILES_CHOICE& choice)
        {
            asked = choice;
            choice.m_bSave = {false, false};
            return IDOK;
        });
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(asked.m_bModified, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(asked.m_bSave, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(ReadFile(m_temp / "left.txt"), "a\n");
}

TEST_F(TextCompareDocTest, ReloadQuestionWarnsAboutUnsavedChanges)
{
    CTextCompareDoc* doc = OpenTexts("a\n", "b\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->FirstDifference());
    ASSERT_TRUE(doc->CopyToSide(true));
    // The left file changes on disk while the right side still holds an unsaved merge.
    WriteFile(m_temp / "left.txt", "changed\n");
    m_ui.m_answers = {IDNO};
    // With No, the prompt warns that unsaved changes would be lost and the right side keeps its
    // merged text.
    doc->OnSideChangedOnDisk(0);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back().rfind((m_temp / "left.txt") + " is changed, reload it?", 0), 0u);
    EXPECT_NE(m_ui.m_messages.back().find("will be lost"), std::string::npos);
    EXPECT_EQ(doc->GetSide(1).GetLineText(0), "a"); // kept
    m_ui.m_answers = {IDYES};
    // With Yes, both sides come back from disk. The unsaved right change is dropped and the
    // document is no longer modified.
    doc->OnSideChangedOnDisk(0);
    EXPECT_EQ(doc->GetSide(0).GetLineText(0), "changed");
    EXPECT_EQ(doc->GetSide(1).GetLineText(0), "b");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TextCompareDocTest, NavigationStepsThroughTheBlocks)
{
    // The left file has extra lines a, b and c at rows 1, 4 and 7, giving three blocks.
    CTextCompareDoc* doc = OpenTexts("1\na\n2\n3\nb\n4\n5\nc\n", "1\n2\n3\n4\n5\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().GetCount(), 3);
    // Without a current difference, Next starts from the caret row.
    doc->GetSideView(0).SetCaret({0, 3});
    ASSERT_TRUE(doc->NextDifference());
    EXPECT_EQ(doc->GetCurrentDifference(), 1);
    ASSERT_TRUE(doc->NextDifference());
    EXPECT_EQ(doc->GetCurrentDifference(), 2);
    // Next at the last block fails and leaves the current difference where it was.
    EXPECT_FALSE(doc->NextDifference());
    EXPECT_EQ(doc->GetCurrentDifference(), 2);
    ASSERT_TRUE(doc->PreviousDifference());
    EXPECT_EQ(doc->GetCurrentDifference(), 1);
    ASSERT_TRUE(doc->FirstDifference());
    // Selecting a block puts the other view's caret on the block's first row and selects whole
    // rows in this view, from the block's start to the start of the row after it.
    EXPECT_EQ(doc->GetSideView(1).GetCaret(), (CTextPosition{0, 1}));
    CTextPosition start, end;
    ASSERT_TRUE(doc->GetSideView(0).GetSelection(start, end));
    EXPECT_EQ(start, (CTextPosition{0, 1}));
    EXPECT_EQ(end, (CTextPosition{0, 2}));
    ASSERT_TRUE(doc->LastDifference());
    EXPECT_EQ(doc->GetCurrentDifference(), 2);
}

TEST_F(TextCompareDocTest, QuickMergeModeIsASetting)
{
    CTextCompareDoc* doc = OpenTexts("a\n", "b\n");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsQuickMergeMode());
    // The command toggles the mode and stores it in the comparer's settings.
    EXPECT_TRUE(doc->OnCmdMsg(ID_TEXT_QUICK_MERGE));
    EXPECT_TRUE(doc->IsQuickMergeMode());
    EXPECT_TRUE(m_app->GetTextComparer().m_bQuickMergeMode);
}

TEST_F(TextCompareDocTest, PropertiesApplyNewRulesAndPaths)
{
    // The two lines differ only in letter case, so there is one block until RULE_IGNORECASE is
    // added.
    CTextCompareDoc* doc = OpenTexts("Alpha\n", "alpha\n");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetSections().GetCount(), 1);
    auto edited =
        std::make_unique<CTextCompareParams>(static_cast<const CTextCompareParams&>(*doc->GetParams()));
    edited->m_dwRules |= RULE_IGNORECASE;
    // The queued parameters are what the properties dialog returns, and the command applies them
    // and recompares.
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    EXPECT_TRUE(doc->OnCmdMsg(ID_TEXT_PROPERTIES));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
    // Another right file: loaded and compared.
    WriteFile(m_temp / "other.txt", "beta\n");
    edited = std::make_unique<CTextCompareParams>(static_cast<const CTextCompareParams&>(*doc->GetParams()));
    // Changing only the right path makes the command load the new file before comparing.
    edited->m_objects[1].m_strPath = m_temp / "other.txt";
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    EXPECT_TRUE(doc->OnCmdMsg(ID_TEXT_PROPERTIES));
    EXPECT_EQ(doc->GetSide(1).GetLineText(0), "beta");
    EXPECT_EQ(doc->GetSections().GetCount(), 1);
}

TEST_F(TextCompareDocTest, ChangeFileLoadsAnotherFileForOneSide)
{
    CTextCompareDoc* doc = OpenTexts("a\n", "b\n");
    ASSERT_NE(doc, nullptr);
    std::filesystem::create_directory(m_temp / "folder");
    // A folder and a missing file are both refused, and the side keeps its old path.
    EXPECT_FALSE(doc->ChangeFile(1, m_temp / "folder"));
    EXPECT_FALSE(doc->ChangeFile(1, m_temp / "missing"));
    EXPECT_EQ(doc->GetSidePath(1), m_temp / "right.txt");
    WriteFile(m_temp / "other.txt", "a\n");
    // The new file equals the left one, so the result becomes identical and the title shows the
    // new name.
    ASSERT_TRUE(doc->ChangeFile(1, m_temp / "other.txt"));
    EXPECT_EQ(doc->GetSidePath(1), m_temp / "other.txt");
    EXPECT_EQ(doc->GetContext().GetResult(), RESULT_IDENTICAL);
    EXPECT_EQ(doc->GetTitle(), "left.txt : other.txt");
}

TEST_F(TextCompareDocTest, MegabyteLinesCompareAndMerge)
{
    std::string left(1u << 20, 'x');
    std::string right = left;
    // The two megabyte-long lines differ in one byte at their middle, so only that line forms a
    // block.
    right[512 * 1024] = 'y';
    CTextCompareDoc* doc = OpenTexts("head\n" + left + "\ntail\n", "head\n" + right + "\ntail\n");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().GetCount(), 1);
    ASSERT_TRUE(doc->FirstDifference());
    ASSERT_TRUE(doc->CopyToSide(true));
    EXPECT_EQ(doc->GetSections().GetCount(), 0);
    ASSERT_TRUE(doc->SaveSide(1));
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), "head\n" + left + "\ntail\n");
}

// A view whose recomparison timer starts but is left to the test to run out.
class TimedView : public CTextCompareSideState
{
public:
    // The view keeps a reference to the caller's pointer to the shown buffer, so that pointer must
    // outlive the view.
    explicit TimedView(const CGhostTextEditContext*& buffer) : CTextCompareSideState(buffer) {}
    bool StartRecompareTimer() override
    {
        ++m_nTimerStarts;
        return true;
    }
    int m_nTimerStarts = 0;
};

TEST_F(TextCompareDocTest, CopyToRightAndAdvanceMergesEveryBlockInTurn)
{
    // Blocks: x only on the left, yy against y, and c only on the left. Three in all.
    const std::string left = "1\nx\n2\n3\nyy\n4\n5\nc\n";
    CTextCompareDoc* doc = OpenTexts(left, "1\n2\n3\ny\n4\n5\n");
    ASSERT_NE(doc, nullptr);
    const CGhostTextEditContext* shown[2] = {&doc->GetSide(0), &doc->GetSide(1)};
    TimedView views[2] = {TimedView(shown[0]), TimedView(shown[1])};
    doc->SetSideView(0, &views[0]);
    doc->SetSideView(1, &views[1]);
    doc->SetActiveSide(0);
    ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_FIRST_DIFF));
    for (int step = 0; step < 3; ++step)
    {
        // Each copy removes the current block, so the next block becomes index 0. After the last
        // one there is no current difference (-1).
        EXPECT_EQ(doc->GetCurrentDifference(), 0) << step;
        ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_COPY_RIGHT_ADVANCE));
        EXPECT_EQ(doc->GetSections().GetCount(), 2 - step);
    }
    EXPECT_EQ(doc->GetCurrentDifference(), -1);
    ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_SAVE_RIGHT));
    EXPECT_EQ(ReadFile(m_temp / "right.txt"), left);
    // Merges recompare at once: no timer was needed.
    EXPECT_EQ(views[1].m_nTimerStarts, 0);
    // Cleared before the local views go out of scope, so the document keeps no pointer to them.
    doc->SetSideView(0, nullptr);
    doc->SetSideView(1, nullptr);
}

TEST_F(TextCompareDocTest, CopyOfASelectionReplacesTheTargetSelection)
{
    CTextCompareDoc* doc = OpenTexts("alpha beta\ngamma\n", "one\ntwo\n");
    ASSERT_NE(doc, nullptr);
    const CGhostTextEditContext* shown[2] = {&doc->GetSide(0), &doc->GetSide(1)};
    TimedView views[2] = {TimedView(shown[0]), TimedView(shown[1])};
    doc->SetSideView(0, &views[0]);
    doc->SetSideView(1, &views[1]);
    views[0].SetSelection({6, 0}, {5, 1}); // "beta\ngamma"
    views[1].SetSelection({0, 1}, {3, 1}); // "two"
    // With selections in both views, the copy replaces the target's selected "two" with the
    // source's selected text instead of copying a block.
    ASSERT_TRUE(doc->CopyToSide(true));
    EXPECT_EQ(doc->GetSide(1).GetLineText(0), "one");
    EXPECT_EQ(doc->GetSide(1).GetLineText(1), "beta");
    EXPECT_EQ(doc->GetSide(1).GetLineText(2), "gamma");
    // Typing-like edits wait for the view's timer; when it runs out the next idle moment recompares.
    EXPECT_GE(views[1].m_nTimerStarts, 1);
    // The timer running out does not recompare at once. It leaves a recomparison waiting for the
    // next idle moment.
    doc->OnRecompareTimer(1);
    EXPECT_TRUE(doc->IsRecompareWaiting());
    doc->SetSideView(0, nullptr);
    doc->SetSideView(1, nullptr);
}

// Random small pairs (a fixed seed): merging every block, in random directions and order, leaves
// two equal files; merging all to one side saves that side as a copy of the other; undo restores.
TEST_F(TextCompareDocTest, RandomMergesLeaveEqualFiles)
{
    // The fixed seed makes every round reproducible when one fails.
    std::mt19937 random(20261213);
    // Returns 0 to n-1. n must be positive, since the modulo would divide by zero.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto makeText = [&](const std::vector<std::string>& lines, bool finalEol)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 < lines.size() || finalEol ? "\n" : "");
        return text;
    };
    for (int round = 0; round < 40; ++round)
    {
        std::vector<std::string> a;
        for (int i = pick(10); i > 0; --i)
            a.push_back(std::string(1, static_cast<char>('a' + pick(5))));
        std::vector<std::string> b = a;
        for (int edits = pick(5); edits > 0; --edits)
        {
            // at ranges over 0..size. An empty list or the end position always inserts, because
            // erasing or replacing needs an existing line.
            const int at = pick(static_cast<int>(b.size()) + 1);
            const int op = pick(3);
            if (op == 0 || b.empty() || at == static_cast<int>(b.size()))
                b.insert(b.begin() + at, std::string(1, static_cast<char>('v' + pick(4))));
            else if (op == 1)
                b.erase(b.begin() + at);
            else
                b[static_cast<std::size_t>(at)] = "z";
        }
        // Each text ends with a line end in 3 of 4 cases.
        const std::string left = makeText(a, pick(4) != 0);
        const std::string right = makeText(b, pick(4) != 0);
        const std::string label = "\"" + left + "\" | \"" + right + "\"";

        CTextCompareDoc* doc = OpenTexts(left, right);
        ASSERT_NE(doc, nullptr) << label;
        const bool toRight = pick(2) == 0;
        const std::vector<std::string> before = Rows(doc->GetSide(toRight ? 1 : 0));
        // Identical pairs have no blocks, so the CopyAll check is skipped for them.
        if (doc->GetSections().GetCount() > 0)
        {
            ASSERT_TRUE(doc->CopyAll(toRight)) << label;
            EXPECT_EQ(doc->GetSections().GetCount(), 0) << label;
            ASSERT_TRUE(doc->SaveSide(toRight ? 1 : 0)) << label;
            // After CopyAll, the saved target must equal the source file byte for byte, final line
            // end included.
            EXPECT_EQ(ReadFile(m_temp / (toRight ? "right.txt" : "left.txt")), toRight ? left : right)
                << label;
            ASSERT_TRUE(doc->Undo()) << label;
            EXPECT_EQ(Rows(doc->GetSide(toRight ? 1 : 0)), before) << label;
        }
        m_app->CloseAllDocuments();

        doc = OpenTexts(left, right);
        ASSERT_NE(doc, nullptr) << label;
        // The guard caps the loop at 50 merges, so a merge that leaves the block count unchanged
        // cannot loop forever.
        for (int guard = 0; doc->GetSections().GetCount() > 0 && guard < 50; ++guard)
        {
            // A random remaining block is picked each time, so blocks are merged in random order
            // and in random directions.
            ASSERT_TRUE(doc->SelectDifference(pick(doc->GetSections().GetCount())));
            const bool right = pick(2) == 0;
            ASSERT_TRUE(doc->CopyDifference(right, !right, false)) << label;
        }
        EXPECT_EQ(doc->GetSections().GetCount(), 0) << label;
        for (int side : {0, 1})
        {
            if (doc->IsSideModified(side))
            {
                ASSERT_TRUE(doc->SaveSide(side)) << label;
            }
        }
        EXPECT_EQ(ReadFile(m_temp / "left.txt"), ReadFile(m_temp / "right.txt")) << label;
        m_app->CloseAllDocuments();
    }
}

TEST_F(TextCompareDocTest, InsertAndDeleteBlocks)
{
    struct CASE
    {
        const char* name;
        unsigned command;
        int activeSide;
        const char* left;
        const char* right;
    };
    // Each case starts from the single block b/B, and only the commands' results differ.
    const CASE cases[] = {
        // The block's source lines go after the target's own block lines.
        {"insert to right", ID_TEXT_INSERT_TO_RIGHT, 0, "a\nb\nz\n", "a\nB\nb\nz\n"},
        {"insert to left", ID_TEXT_INSERT_TO_LEFT, 1, "a\nb\nB\nz\n", "a\nB\nz\n"},
        // The view's own rows of the block go.
        {"delete on the left", ID_TEXT_DELETE_BLOCK, 0, "a\nz\n", "a\nB\nz\n"},
        {"delete on the right", ID_TEXT_DELETE_BLOCK, 1, "a\nb\nz\n", "a\nz\n"},
    };
    for (const CASE& c : cases)
    {
        CTextCompareDoc* doc = OpenTexts("a\nb\nz\n", "a\nB\nz\n");
        ASSERT_NE(doc, nullptr) << c.name;
        // The active side decides which view's rows a delete removes and, with the command, which
        // side an insert takes from.
        doc->SetActiveSide(c.activeSide);
        ASSERT_TRUE(doc->FirstDifference()) << c.name;
        ASSERT_TRUE(doc->OnCmdMsg(c.command)) << c.name;
        for (int side : {0, 1})
        {
            if (doc->IsSideModified(side))
            {
                ASSERT_TRUE(doc->SaveSide(side)) << c.name;
            }
        }
        EXPECT_EQ(ReadFile(m_temp / "left.txt"), c.left) << c.name;
        EXPECT_EQ(ReadFile(m_temp / "right.txt"), c.right) << c.name;
        m_app->CloseAllDocuments();
    }
}

TEST_F(TextCompareDocTest, ShowJustIdenticalAndDifferentRows)
{
    CTextCompareDoc* doc = OpenTexts("same1\nold\nsame2\nonly left\n", "same1\nnew\nsame2\n");
    ASSERT_NE(doc, nullptr);
    // Only the identical rows are shown. While filtered, navigation and undo are unavailable.
    ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_SHOW_IDENTICAL));
    EXPECT_EQ(Rows(doc->GetDisplayBuffer(0)), (std::vector<std::string>{"same1", "same2"}));
    EXPECT_EQ(Rows(doc->GetDisplayBuffer(1)), (std::vector<std::string>{"same1", "same2"}));
    EXPECT_FALSE(doc->CanNavigate());
    EXPECT_FALSE(doc->CanUndo());
    ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_SHOW_DIFFERENT));
    // The left-only line faces a padding row on the right.
    EXPECT_EQ(Rows(doc->GetDisplayBuffer(0)), (std::vector<std::string>{"old", "only left"}));
    EXPECT_EQ(doc->GetDisplayBuffer(1).GetLineText(0), "new");
    EXPECT_TRUE(doc->GetDisplayBuffer(1).IsGhostRow(1));
    int endLine = 0, endColumn = 0;
    // The filtered buffer refuses edits.
    EXPECT_FALSE(doc->GetDisplayBuffer(0).InsertText(nullptr, 0, 0, "x", endLine, endColumn));
    ASSERT_TRUE(doc->OnCmdMsg(ID_TEXT_SHOW_ALL));
    EXPECT_TRUE(doc->CanNavigate());
}

TEST_F(TextCompareDocTest, RecomparingKeepsTheCaretOnItsLine)
{
    CTextCompareDoc* doc = OpenTexts("a\nb\nc\nd\n", "a\nb\nc\nd\n");
    ASSERT_NE(doc, nullptr);
    doc->GetSideView(1).SetCaret({1, 3}); // on "d"
    int endLine = 0, endColumn = 0;
    // Two lines typed above the caret: after the recomparison both sides show ghost rows there.
    ASSERT_TRUE(doc->GetSide(0).InsertText(nullptr, 1, 0, "x\ny\n", endLine, endColumn, UNDO_PASTE));
    EXPECT_EQ(doc->GetSections().GetCount(), 1);
    EXPECT_EQ(doc->GetSideView(1).GetCaret(), (CTextPosition{1, 5}));
    EXPECT_EQ(doc->GetSide(1).GetLineText(5), "d");
}

TEST_F(TextCompareDocTest, FileChangedNoticeAsksToReload)
{
    CTextCompareDoc* doc = OpenTexts("a\n", "b\n");
    ASSERT_NE(doc, nullptr);
    WriteFile(m_temp / "right.txt", "a\n");
    CPostedMessage notice;
    notice.m_nMessage = WM_FILE_CHANGED;
    // The payload names the changed file, as the file-watching notice does.
    notice.m_payload = std::string(m_temp / "right.txt");
    m_ui.m_answers = {IDYES};
    doc->OnPostedMessage(notice);
    ASSERT_FALSE(m_ui.m_messages.empty());
    // Nothing is modified, so the question has no warning about lost changes.
    EXPECT_EQ(m_ui.m_messages.back(), (m_temp / "right.txt") + " is changed, reload it?");
    // Yes reloads the right side, which now matches the left.
    EXPECT_EQ(doc->GetContext().GetResult(), RESULT_IDENTICAL);
}

TEST_F(TextCompareDocTest, SaveAsAppliesEncodingAndLineEnds)
{
    CTextCompareDoc* doc = OpenTexts("a\r\nb\r\n", "a\r\nb\r\n");
    ASSERT_NE(doc, nullptr);
    // The arguments are the side, the path, the Unicode kind, a code page of -1 and line-end style
    // 3. The expected bytes show style 3 writing LF, so CRLF turns into LF after the UTF-16 mark.
    ASSERT_TRUE(doc->SaveSideAs(0, m_temp / "copy.txt", UNICODE_UCS2_LE, -1, 3));
    EXPECT_EQ(ReadFile(m_temp / "copy.txt"), std::string("\xFF\xFE"
                                                         "a\0\n\0b\0\n\0",
                                                         10));
    // The side now refers to the new file and counts as saved.
    EXPECT_EQ(doc->GetSidePath(0), m_temp / "copy.txt");
    EXPECT_EQ(ReadFile(m_temp / "left.txt"), "a\r\nb\r\n"); // the old file stays as it was
    EXPECT_FALSE(doc->IsSideModified(0));
    EXPECT_EQ(doc->GetTitle(), "copy.txt : right.txt");
}

TEST_F(TextCompareDocTest, SaveAsCommandAsksWithTheSidesStateAndSavesWithTheChoices)
{
    CTextCompareDoc* doc = OpenTexts("a\r\nb\r\n", "a\nc\n");
    ASSERT_NE(doc, nullptr);
    std::vector<std::pair<int, SAVE_AS_CHOICE>> asked;
    doc->SetSaveAsQuestion(
        [&](int side, SAVE_AS_CHOICE& choice)
        {
            // Records the side and the prefilled choice before changing it to out.txt, no Unicode,
            // code page 1252 and CR line ends.
            asked.emplace_back(side, choice);
            choice.m_strPath = m_temp / "out.txt";
            choice.m_nUnicodeKind = UNICODE_NONE;
            choice.m_nCodePage = 1252;
            choice.m_nEolStyle = 2; // CR
            return true;
        });
    // Marked modified so the test can see that the save clears the flag.
    doc->GetSide(1).SetModified(true);
    ASSERT_TRUE(doc->SaveSideAs(1));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 1);
    // The prefilled path is the side's current file.
    EXPECT_EQ(asked[0].second.m_strPath, m_temp / "right.txt");
    EXPECT_EQ(asked[0].second.m_nEolStyle, 3); // the side's own line ends were LF
    // The right side's LF lines are written with CR line ends.
    EXPECT_EQ(ReadFile(m_temp / "out.txt"), "a\rc\r");
    EXPECT_EQ(doc->GetSidePath(1), m_temp / "out.txt");
    EXPECT_EQ(doc->GetSide(1).GetCodePage(), 1252);
    EXPECT_FALSE(doc->IsSideModified(1));

    // Cancelled: nothing written, nothing changed.
    doc->SetSaveAsQuestion([](int, SAVE_AS_CHOICE&) { return false; });
    EXPECT_FALSE(doc->SaveSideAs(0));
    EXPECT_EQ(doc->GetSidePath(0), m_temp / "left.txt");
    EXPECT_EQ(ReadFile(m_temp / "left.txt"), "a\r\nb\r\n");
    // The CRLF side keeps its line-end style (1) after the cancelled save.
    EXPECT_EQ(doc->GetSide(0).GetEolStyle(), 1);
}

} // namespace
