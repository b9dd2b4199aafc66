/*
 * Drives the binary comparison document and the binary editor end to end through the test
 * application. Each test opens a pair of files from a temporary folder through App(), then edits,
 * undoes, saves, swaps, reloads or applies properties. It then checks the buffers in memory, the
 * files on disk, the status and the title. The fixture writes the same two files before every
 * test, so each pair starts out different. Shown messages collect in m_ui.m_messages, and replies
 * to questions are queued in m_ui.m_answers ahead of the call that asks them.
 */
#include "binarycompare/BinaryCompareDoc.h"
#include "binarycompare/BinaryEditDoc.h"

#include "app/VandrelApp.h"
#include "definitions/CompareParamsFactory.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Reinterprets a string literal's characters as the byte pointer Edit expects; nothing is copied,
// so the result lives exactly as long as the literal.
const std::uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const std::uint8_t*>(text);
}

// Sizes a string to the buffer and reads it whole from offset 0 in one call, so tests compare what
// the side holds in memory, edits included, rather than what is on disk.
std::string Content(const CHexEditContext& buffer)
{
    std::string bytes(static_cast<std::size_t>(buffer.GetSize()), '\0');
    buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), buffer.GetSize(), 0);
    return bytes;
}

class BinaryCompareDocTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    BinaryCompareDocTest()
    {
        // "ABCDEF" against "ABXD": equal for two bytes, different at offset 2, and left is two
        // bytes longer, so the fresh pair is always RESULT_DIFFERENT.
        WriteFile(m_temp / "left.bin", "ABCDEF");
        WriteFile(m_temp / "right.bin", "ABXD");
    }

    // Starts the application, builds binary compare parameters with both paths and lets the app
    // open them; the cast checks that the opened document really is a binary comparison.
    CBinaryCompareDoc& Open(const std::string& left, const std::string& right)
    {
        EXPECT_TRUE(Start());
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_BINARY);
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        auto* document = dynamic_cast<CBinaryCompareDoc*>(App().OpenComparison(*params));
        EXPECT_NE(document, nullptr);
        return *document;
    }
    // Casts the result status to int so it can be compared with the RESULT_ constants.
    int Status(CBinaryCompareDoc& document) { return static_cast<int>(document.GetResult().GetStatus()); }
};

// No explicit compare call appears here: the status must follow each edit on its own.
TEST_F(BinaryCompareDocTest, OpensComparesAndRecomparesAfterEachEdit)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    EXPECT_EQ(Status(document), RESULT_DIFFERENT);
    EXPECT_EQ(document.GetTitle(), "left.bin : right.bin");
    // Replaces 1 byte at offset 2 of the right side: "ABXD" becomes "ABCD".
    document.GetSide(1).Edit(EDIT_REPLACE, 2, 1, Bytes("C"), 0, nullptr);
    // Inserts 2 bytes at offset 4, the end of the right buffer: "ABCD" becomes "ABCDEF", equal to
    // the left side, so the status turns identical while the title gains " *".
    document.GetSide(1).Edit(EDIT_INSERT, 4, 2, Bytes("EF"), 0, nullptr);
    EXPECT_EQ(Status(document), RESULT_IDENTICAL);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), "left.bin : right.bin *");
}

// Left edit, right edit, then Undo twice: the right one goes first, then the left one.
TEST_F(BinaryCompareDocTest, UndoFollowsTheOrderOfEditsAcrossBothSidesAndRedoReturnsThem)
{
    // Undo history is one list shared by both sides, ordered by time rather than by side.
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("l"), 0, nullptr);
    document.GetSide(1).Edit(EDIT_REPLACE, 0, 1, Bytes("r"), 0, nullptr);
    // The first Undo touches only the newest edit, on the right side; the left edit stays.
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Content(document.GetSide(1)), "ABXD");
    EXPECT_EQ(Content(document.GetSide(0)), "lBCDEF");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Content(document.GetSide(0)), "ABCDEF");
    // Undoing everything also clears the modified state, so modified follows the position in the
    // history rather than merely whether an edit ever happened.
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
    ASSERT_TRUE(document.Redo());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Content(document.GetSide(0)), "lBCDEF");
    EXPECT_EQ(Content(document.GetSide(1)), "rBXD");
    // Redo past the newest edit returns false and changes nothing, while Undo becomes possible
    // again.
    EXPECT_FALSE(document.Redo());
    EXPECT_TRUE(document.CanUndo());
}

TEST_F(BinaryCompareDocTest, CopyToRightPastItsEndAppendsAndInsideItOverwrites)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    // Copies left bytes [4, 6), "EF", to the right side, whose size is 4, so they are appended:
    // "ABXD" becomes "ABXDEF".
    ASSERT_TRUE(document.CopyToSide(CBinaryCompareDoc::kRight, 4, 6));
    EXPECT_EQ(Content(document.GetSide(1)), "ABXDEF");
    // Copies left bytes [1, 3), "BC", over right offsets 1 and 2, which exist, so they overwrite:
    // "ABXDEF" becomes "ABCDEF".
    ASSERT_TRUE(document.CopyToSide(CBinaryCompareDoc::kRight, 1, 3));
    EXPECT_EQ(Content(document.GetSide(1)), "ABCDEF");
    EXPECT_EQ(Status(document), RESULT_IDENTICAL);
    // A read-only target refuses the copy outright and returns false.
    document.SetSideReadOnly(CBinaryCompareDoc::kLeft, true);
    EXPECT_FALSE(document.CopyToSide(CBinaryCompareDoc::kLeft, 0, 2));
}

TEST_F(BinaryCompareDocTest, SavingOneSideKeepsTheDocumentModifiedWhileTheOtherIs)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("1"), 0, nullptr);
    document.GetSide(1).Edit(EDIT_REPLACE, 0, 1, Bytes("2"), 0, nullptr);
    // The last shown message, if any, is streamed into the failure report to explain why the save
    // failed.
    ASSERT_TRUE(document.SaveSide(CBinaryCompareDoc::kLeft)) << (m_ui.m_messages.empty() ? "" : m_ui.m_messages.back());
    EXPECT_EQ(ReadFile(m_temp / "left.bin"), "1BCDEF");
    // The right edit is still unsaved, so the document as a whole stays modified while the saved
    // left side does not.
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.IsSideModified(0));
    // Only the right side's edit is left to undo.
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
    // The saved left edit left the shared history, so the one Undo took back only the right edit
    // and the left bytes are still the saved ones.
    EXPECT_EQ(Content(document.GetSide(0)), "1BCDEF");
}

TEST_F(BinaryCompareDocTest, SwapPanesThenSaveLeftSavesTheFormerRightFile)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    // Swapping exchanges paths and title as well as contents, so side 0 and kLeft now mean
    // right.bin.
    document.SwapPanes();
    EXPECT_EQ(document.GetSidePath(0), m_temp / "right.bin");
    EXPECT_EQ(document.GetTitle(), "right.bin : left.bin");
    document.GetSide(0).Edit(EDIT_INSERT, 0, 1, Bytes("+"), 0, nullptr);
    // Inserting "+" at offset 0 of "ABXD" and saving the left pane writes "+ABXD" to right.bin,
    // while left.bin keeps its bytes.
    ASSERT_TRUE(document.SaveSide(CBinaryCompareDoc::kLeft));
    EXPECT_EQ(ReadFile(m_temp / "right.bin"), "+ABXD");
    EXPECT_EQ(ReadFile(m_temp / "left.bin"), "ABCDEF");
}

TEST_F(BinaryCompareDocTest, AMissingSideIsEmptyAndAFifoSideFailsTheOpening)
{
    // A path that does not exist opens as an empty side instead of failing, and empty against six
    // bytes counts as different.
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "nothing.bin");
    EXPECT_EQ(document.GetSide(1).GetSize(), 0);
    EXPECT_EQ(Status(document), RESULT_DIFFERENT);

    const std::string fifo = m_temp / "fifo";
    // mkfifo makes a named pipe. Opening it must fail the whole comparison, returning null and
    // showing the path with the reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_BINARY);
    params->m_objects[0].m_strPath = fifo;
    params->m_objects[1].m_strPath = m_temp / "left.bin";
    EXPECT_EQ(App().OpenComparison(*params), nullptr);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), fifo + "\nis a special file (not a regular file)");
}

// The worker answers on its own thread and posts the end to the frame's window.
TEST_F(BinaryCompareDocTest, InTheBackgroundTheWorkerPostsItsEnd)
{
    // m_bBackgroundWork makes the comparison run on the worker. Both sides name the same file, so
    // the answer must be identical.
    m_ui.m_bBackgroundWork = true;
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "left.bin");
    CPostedMessage message;
    // Waits up to ten seconds on the process-wide queue for what the worker posted.
    ASSERT_TRUE(CMessageQueue::Process().WaitAndTake(message, std::chrono::seconds(10)));
    EXPECT_EQ(message.m_nMessage, WM_BINARY_COMPARE_DONE);
    // Hands the message back to the document, as its frame would; only then is the identical
    // status checked.
    document.OnPostedMessage(message);
    EXPECT_EQ(Status(document), RESULT_IDENTICAL);
}

// Another program rewrote a side: an unedited side shows the new bytes, an edited one asks first.
TEST_F(BinaryCompareDocTest, ASideChangedOnDiskIsReloadedUnlessItHoldsEdits)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    // Rewrites right.bin to match the left side and sends a bare WM_FILE_CHANGED. The unedited
    // right side must take the new bytes and the status must turn identical.
    WriteFile(m_temp / "right.bin", "ABCDEF");
    CPostedMessage changed;
    changed.m_nMessage = WM_FILE_CHANGED;
    document.OnPostedMessage(changed);
    EXPECT_EQ(Content(document.GetSide(1)), "ABCDEF");
    EXPECT_EQ(Status(document), RESULT_IDENTICAL);

    // The left side now holds an edit when its file is rewritten, so the change must be asked
    // about. The queued IDNO answers that question.
    document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("#"), 0, nullptr);
    WriteFile(m_temp / "left.bin", "abc");
    m_ui.m_answers.push_back(IDNO);
    document.OnPostedMessage(changed);
    ASSERT_FALSE(m_ui.m_messages.empty());
    // rfind with position 0 is a starts-with test: the message begins with the path and the change
    // notice.
    EXPECT_EQ(m_ui.m_messages.back().rfind(m_temp / "left.bin" + "\nwas changed by another program.", 0), 0u)
        << m_ui.m_messages.back();
    EXPECT_TRUE(document.IsSideModified(0));
    // After the change was refused, saving must fail rather than overwrite the other program's
    // "abc".
    EXPECT_FALSE(document.SaveSide(0)) << "the edits cannot be saved over the changed file";
    EXPECT_EQ(ReadFile(m_temp / "left.bin"), "abc");
}

TEST_F(BinaryCompareDocTest, TheBinaryEditorEditsUndoesAndSavesInPlace)
{
    ASSERT_TRUE(Start());
    // Opens left.bin in the single-file binary editor instead of a comparison. Undo and redo go
    // through the command ids, the way menu commands reach the document.
    auto* document = dynamic_cast<CBinaryEditDoc*>(App().OpenBinaryFile(m_temp / "left.bin", false));
    ASSERT_NE(document, nullptr);
    document->GetBuffer().Edit(EDIT_REPLACE, 1, 1, Bytes("b"), 0, nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->OnCmdMsg(ID_BINARY_EDIT_UNDO));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->OnCmdMsg(ID_BINARY_EDIT_REDO));
    ASSERT_TRUE(document->DoFileSave());
    // Replacing offset 1 with "b" and saving writes "AbCDEF" in place and clears the modified
    // state.
    EXPECT_EQ(ReadFile(m_temp / "left.bin"), "AbCDEF");
    EXPECT_FALSE(document->IsModified());
}

// The properties of the comparison: read-only flags apply in place, a changed path reopens both sides.
TEST_F(BinaryCompareDocTest, PropertiesThatChangeOnlyReadOnlyFlagsKeepTheEdits)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("#"), 0, nullptr);
    CBinaryCompareParams params;
    // Starts from a copy of the current properties so that only the right side's read-only flag
    // differs.
    params.CopyFrom(*document.GetParams());
    params.m_objects[1].m_dwFlags |= OBJECT_READONLY;
    ASSERT_TRUE(document.ApplyProperties(params));
    EXPECT_TRUE(document.IsReadOnly(1));
    EXPECT_FALSE(document.IsReadOnly(0));
    // No reload happened, so the edit is still held, its undo entry survives and no message was
    // shown.
    EXPECT_EQ(Content(document.GetSide(0)), "#BCDEF") << "no reload: the edit is still there";
    EXPECT_TRUE(document.CanUndo());
    EXPECT_TRUE(m_ui.m_messages.empty());
}

TEST_F(BinaryCompareDocTest, PropertiesWithAChangedPathReloadEvenWhenOnlyTheCaseDiffers)
{
    // Right.bin and right.bin are two distinct files here, so a path that differs only in case
    // must still reopen that side and pick up the other bytes.
    WriteFile(m_temp / "Right.bin", "ABCDEF");
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    EXPECT_EQ(Status(document), RESULT_DIFFERENT);
    CBinaryCompareParams params;
    params.CopyFrom(*document.GetParams());
    params.m_objects[1].m_strPath = m_temp / "Right.bin";
    ASSERT_TRUE(document.ApplyProperties(params));
    EXPECT_EQ(document.GetSidePath(1), m_temp / "Right.bin");
    EXPECT_EQ(Content(document.GetSide(1)), "ABCDEF");
    EXPECT_EQ(Status(document), RESULT_IDENTICAL);
    // The title follows the new path's spelling.
    EXPECT_EQ(document.GetTitle(), "left.bin : Right.bin");
}

// A path change would drop the edits: the user is asked first, and Cancel keeps everything as it was.
TEST_F(BinaryCompareDocTest, PropertiesWithAChangedPathAskAboutUnsavedEditsFirst)
{
    WriteFile(m_temp / "other.bin", "xyz");
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("#"), 0, nullptr);
    int asked = 0;
    int answer = IDCANCEL;
    // The callback counts calls and checks that only the left side is marked modified. It returns
    // answer by reference, so changing answer later changes the reply to the second call.
    document.SetSaveFilesQuestion([&](SAVE_FILES_CHOICE& choice) {
        ++asked;
        EXPECT_TRUE(choice.m_bModified[0]);
        EXPECT_FALSE(choice.m_bModified[1]);
        return answer;
    });
    CBinaryCompareParams params;
    params.CopyFrom(*document.GetParams());
    params.m_objects[1].m_strPath = m_temp / "other.bin";
    // A read-only flag changes together with the path, to show that a cancelled apply drops the
    // flag change too.
    params.m_objects[0].m_dwFlags |= OBJECT_READONLY;
    EXPECT_FALSE(document.ApplyProperties(params));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(document.GetSidePath(1), m_temp / "right.bin");
    EXPECT_FALSE(document.IsReadOnly(0)) << "a cancelled change changes nothing";
    EXPECT_EQ(Content(document.GetSide(0)), "#BCDEF");

    answer = IDOK; // save the left side, then reopen
    // With IDOK the edited left side is saved first, then both sides reopen: right shows
    // other.bin, left becomes read-only and nothing is modified.
    ASSERT_TRUE(document.ApplyProperties(params));
    EXPECT_EQ(ReadFile(m_temp / "left.bin"), "#BCDEF");
    EXPECT_EQ(Content(document.GetSide(1)), "xyz");
    EXPECT_TRUE(document.IsReadOnly(0));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(BinaryCompareDocTest, PropertiesNamingAnUnreadableFileKeepTheFormerPairOpen)
{
    const std::string fifo = m_temp / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    CBinaryCompareParams params;
    params.CopyFrom(*document.GetParams());
    // A named pipe as the new right path cannot be opened, so the apply fails with a message and
    // the former path and bytes stay in place.
    params.m_objects[1].m_strPath = fifo;
    EXPECT_FALSE(document.ApplyProperties(params));
    EXPECT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(document.GetSidePath(1), m_temp / "right.bin");
    EXPECT_EQ(Content(document.GetSide(1)), "ABXD");
}

// Closing with changes: the chosen sides are saved, a cancelled question or a failed save keeps it open.
TEST_F(BinaryCompareDocTest, TheSaveFilesAnswerDecidesWhatIsSavedAndWhetherTheWindowCloses)
{
    // One close-with-changes scenario: the reply to the question, which sides the user leaves
    // ticked, whether SaveModified lets the window close, and the file contents expected
    // afterwards.
    struct Case
    {
        const char* name;
        int answer;
        bool saveLeft;
        bool saveRight;
        bool closes;
        const char* left;
        const char* right;
    };
    // "discard all" answers IDOK with nothing ticked, so the window closes and nothing is written.
    // "cancel" keeps both ticked, yet nothing is written and the window stays open.
    const Case cases[] = {
        {"save both", IDOK, true, true, true, "1BCDEF", "2BXD"},
        {"save left only", IDOK, true, false, true, "1BCDEF", "ABXD"},
        {"discard all", IDOK, false, false, true, "ABCDEF", "ABXD"},
        {"cancel", IDCANCEL, true, true, false, "ABCDEF", "ABXD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A pair of its own each time: an open pair would be found again instead of opened.
        const std::string left = m_temp / (std::string(c.name) + ".l");
        const std::string right = m_temp / (std::string(c.name) + ".r");
        WriteFile(left, "ABCDEF");
        WriteFile(right, "ABXD");
        CBinaryCompareDoc& document = Open(left, right);
        document.GetSide(0).Edit(EDIT_REPLACE, 0, 1, Bytes("1"), 0, nullptr);
        document.GetSide(1).Edit(EDIT_REPLACE, 0, 1, Bytes("2"), 0, nullptr);
        // Checks the preset choice (the right path, both modified sides ticked), then overwrites
        // the ticks with the case's values before answering.
        document.SetSaveFilesQuestion([&](SAVE_FILES_CHOICE& choice) {
            EXPECT_EQ(choice.m_strPaths[1], right);
            EXPECT_TRUE(choice.m_bSave[0] && choice.m_bSave[1]) << "both modified sides preset to save";
            choice.m_bSave = {c.saveLeft, c.saveRight};
            return c.answer;
        });
        EXPECT_EQ(document.SaveModified(), c.closes);
        EXPECT_EQ(ReadFile(left), c.left);
        EXPECT_EQ(ReadFile(right), c.right);
    }
}

TEST_F(BinaryCompareDocTest, AFailedSaveOnClosingKeepsTheWindowAndItsEdits)
{
    CBinaryCompareDoc& document = Open(m_temp / "left.bin", m_temp / "right.bin");
    document.GetSide(1).Edit(EDIT_REPLACE, 0, 1, Bytes("2"), 0, nullptr);
    document.SetSaveFilesQuestion([](SAVE_FILES_CHOICE&) { return IDOK; });
    // A folder takes the place of right.bin so that saving it must fail. The queued IDCANCEL
    // answers whatever is asked after the failure.
    std::filesystem::remove(m_temp / "right.bin");
    std::filesystem::create_directory(m_temp / "right.bin"); // the save cannot replace a folder
    m_ui.m_answers.push_back(IDCANCEL);
    // A failed save means SaveModified returns false, and the unsaved right edit stays in memory.
    EXPECT_FALSE(document.SaveModified());
    EXPECT_TRUE(document.IsSideModified(1));
    EXPECT_EQ(Content(document.GetSide(1)), "2BXD");
}

} // namespace
