/*
 * Tests of the hex layout arithmetic, the single-file binary editor and the two-pane binary
 * comparison window. Files are written to the fixture's temporary folder and opened through the
 * application, and the views are driven with real key and mouse events. The fixture's m_ui records
 * each message shown and takes queued answers and dialog results, which lets a test both supply a
 * reply and check the question that was asked. The checks cover buffers, file contents and
 * metadata on disk, and the recorded messages.
 */
#include "app/AppCommands.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "binarycompare/BinaryEditDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "ui/binarycompare/BinaryCompareFrame.h"
#include "ui/sheets/BinaryComparisonSheet.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/binarycompare/BinaryCompareView.h"
#include "ui/binarycompare/BinaryMapBar.h"
#include "ui/binarycompare/HexLayout.h"
#include "ui/textcompare/SaveFilesDialog.h"

#include "ui/binarycompare/BinaryWindowFixture.h"

#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QPdfWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>

#include <sys/stat.h>

#include <array>

namespace {

using binarywindowtest::BinaryWindowTest;
using binarywindowtest::WhenDialogShows;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The address width follows the data length, not the offset. In every hex case the digit count is
// the length's digit count rounded up to an even number, with a minimum of four: 100 gives "00AB",
// 70000 gives six digits and 5 << 30 gives ten. Decimal addresses are space-padded to the length's
// digit count, so 9999 gives "  12".
TEST(HexLayoutTest, AddressFormatsAndRowWidths)
{
    struct Case
    {
        HexOffset length;
        bool decimal;
        bool upper;
        HexOffset offset;
        const char* text;
        int width;
    };
    const Case cases[] = {
        {100, false, true, 0xAB, "00AB:", 6},
        {70000, false, false, 0x1abc, "001abc:", 9},
        {70000, true, true, 4660, " 4660:", 8},
        {0x1000000, false, true, 0x10, "00000010:", 11},
        {5LL << 30, false, true, (5LL << 30) - 1, "013FFFFFFF:", 13},
        {9999, true, true, 12, "  12:", 7},
    };
    for (const Case& c : cases)
    {
        HEX_LAYOUT layout;
        layout.m_nLength = c.length;
        layout.m_bDecimal = c.decimal;
        layout.m_bUppercase = c.upper;
        EXPECT_EQ(layout.FormatAddress(c.offset), c.text) << c.length;
        EXPECT_EQ(layout.AddressWidth(), c.width) << c.length;
    }
    // A length of 60000 needs four hex digits, which makes the address width 6. HexColumn(4) adds
    // one group gap and four three-character cells to that. The figures match a sixteen-byte row:
    // the character area starts at 6 + 4 gaps + 48, and sixteen characters bring RowWidth to 74.
    HEX_LAYOUT small;
    small.m_nLength = 60000;
    EXPECT_EQ(small.RowWidth(), 74);
    EXPECT_EQ(small.HexColumn(4), 6 + 1 + 12);
    EXPECT_EQ(small.CharColumn(0), 6 + 4 + 48);
}

// Typing two hex digits, undoing, overwriting and saving, all with the keyboard: the save patches
// the file in place, so it stays the same file.
TEST_F(BinaryWindowTest, TheEditorEditsUndoesAndSavesKeepingTheFile)
{
    const std::string path = m_temp / "data.bin";
    WriteFile(path, "ABCDEFGH");
    // The unusual mode lets the check after saving show that the file's permissions survived the
    // save.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    // The inode is taken before editing; finding the same inode after the save shows the file was
    // patched in place and not replaced.
    const ino_t inode = Inode(path);
    auto* document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(path, false));
    ASSERT_NE(document, nullptr);
    auto* frame = dynamic_cast<CBinaryEditFrame*>(document->GetFrame());
    ASSERT_NE(frame, nullptr);
    CHexEditView* view = frame->GetView();
    view->setFocus();

    // In insert mode, two hex digits insert one byte, 0x41, at the caret. The size goes from 8 to
    // 9, the edit log gains one entry, and the caret moves past the new byte.
    QTest::keyClicks(view, "41");
    EXPECT_EQ(document->GetBuffer().GetSize(), 9);
    EXPECT_EQ(document->GetBuffer().GetEditLog().size(), 1u);
    std::uint8_t first = 0;
    document->GetBuffer().ReadBytes(&first, 1, 0);
    EXPECT_EQ(first, 0x41);
    EXPECT_EQ(view->GetCaret(), 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document->GetBuffer().GetSize(), 8);
    // Undo returned the buffer to its saved state, so the document no longer counts as modified.
    EXPECT_FALSE(document->IsModified());

    // In overtype mode the digits "7a" replace byte 1 in place of inserting. The Tab then lets "!"
    // overwrite the next byte, giving "Az!DEFGH" with the size still 8.
    QTest::keyClick(view, Qt::Key_Insert); // overtype
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClicks(view, "7a");
    QTest::keyClick(view, Qt::Key_Tab); // to the character area
    QTest::keyClicks(view, "!");
    EXPECT_TRUE(document->IsModified());
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ReadFile(path), "Az!DEFGH");
    EXPECT_EQ(Inode(path), inode);
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_NE(frame->GetStatus()->text().indexOf(QStringLiteral("RW")), -1);
    SaveShot(m_host.m_window, QStringLiteral("binary-editor"));
}

TEST_F(BinaryWindowTest, FindSelectsMatchesFromTheCaretAndGoToAsksOutsideTheFile)
{
    const std::string path = m_temp / "find.bin";
    // "abc" occurs at offsets 2 and 12, and "aBc" differs in case at offset 7.
    WriteFile(path, "xxabcxxaBcxxabc");
    auto* document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(path, false));
    ASSERT_NE(document, nullptr);
    CHexEditView* view = dynamic_cast<CBinaryEditFrame*>(document->GetFrame())->GetView();
    // With the "=" form, the forward search finds 2..5 (end exclusive). Repeating it finds 12,
    // skipping the "aBc" at 7.
    ASSERT_TRUE(view->FindText("=abc", true));
    EXPECT_EQ(view->SelectionStart(), 2);
    EXPECT_EQ(view->SelectionEnd(), 5);
    ASSERT_TRUE(view->FindText("=abc", true));
    EXPECT_EQ(view->SelectionStart(), 12);
    // The hex form names the same three bytes, and a backward search from 12 finds offset 2 again.
    // A further backward search from there finds nothing and reports it.
    ASSERT_TRUE(view->FindText("61 62 63", false));
    EXPECT_EQ(view->SelectionStart(), 2);
    EXPECT_FALSE(view->FindText("=abc", false));
    EXPECT_EQ(m_ui.m_messages.back(), "Search text not found (backward search)");
    view->SetCaret(3);
    // The "~" form finds "aBc" at 7, the case variant that "=" skipped, and it leaves the caret in
    // the character area.
    ASSERT_TRUE(view->FindText("~ABC", true));
    EXPECT_EQ(view->SelectionStart(), 7);
    EXPECT_TRUE(view->InCharacterArea());

    // The queued IDCANCEL answers the question about the out-of-range address, so the jump is
    // refused and the caret stays where the last match ended.
    m_ui.m_answers.push_back(IDCANCEL);
    EXPECT_FALSE(view->GoToAddress(99));
    EXPECT_EQ(m_ui.m_messages.back(), "Attempt to jump to invalid address 99\nJump to EOF instead and continue?");
    EXPECT_EQ(view->GetCaret(), 10);
    // With IDOK the caret goes to the end of the file, which is offset 15 for these 15 bytes.
    m_ui.m_answers.push_back(IDOK);
    EXPECT_TRUE(view->GoToAddress(99));
    EXPECT_EQ(view->GetCaret(), 15);
}

// Bytes with a zero among them go through the clipboard whole; the text form leaves the zero out.
TEST_F(BinaryWindowTest, CopyAndPasteCarryTheBytesThemselves)
{
    const std::string path = m_temp / "clip.bin";
    WriteFile(path, std::string("ab\0cd", 5));
    auto* document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(path, false));
    ASSERT_NE(document, nullptr);
    CHexEditView* view = dynamic_cast<CBinaryEditFrame*>(document->GetFrame())->GetView();
    EXPECT_FALSE(view->CopySelection());
    EXPECT_EQ(m_ui.m_messages.back(), "Nothing selected to place on clipboard!");
    // The selection covers bytes 1 to 3, "b", zero and "c". The clipboard's text form drops the
    // zero, while a paste restores all three bytes.
    view->Select(1, 4);
    ASSERT_TRUE(view->CopySelection());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    // The caret is set at the end of the five-byte file, so the paste appends three bytes, giving
    // eight, and leaves the caret after them.
    view->SetCaret(5);
    ASSERT_TRUE(view->Paste());
    std::string content(8, '?');
    document->GetBuffer().ReadBytes(reinterpret_cast<std::uint8_t*>(content.data()), 8, 0);
    EXPECT_EQ(content, std::string("ab\0cdb\0c", 8));
    EXPECT_EQ(view->GetCaret(), 8);

    // Text holding characters outside ASCII is refused, and the buffer is left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00e9t\u00e9"));
    EXPECT_FALSE(view->Paste());
    EXPECT_EQ(m_ui.m_messages.back(), "Text on clipboard is not valid ASCII text!");
}

TEST_F(BinaryWindowTest, TheComparisonColoursDifferencesMapsThemAndMovesBetweenThem)
{
    // Left byte i is i * 7, truncated to a char. The right side flips the low bit at 5, 6 and 300
    // and appends four bytes. Adjacent differences merge, so the expected ranges are [5,7) and
    // [300,301), plus [4096,4100) for the bytes only the right side has.
    std::string left(4096, '\0');
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = static_cast<char>(i * 7);
    std::string right = left;
    right[5] = static_cast<char>(right[5] ^ 1);
    right[6] = static_cast<char>(right[6] ^ 1);
    right[300] = static_cast<char>(right[300] ^ 1);
    right += "tail";
    WriteFile(m_temp / "l.bin", left);
    WriteFile(m_temp / "r.bin", right);
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    // Ranges and RangesComplete are read only after WaitForRanges returns.
    frame->WaitForRanges();
    const BinaryDiffRangeList expected{{5, 7, BYTE_DIFFERENT}, {300, 301, BYTE_DIFFERENT}, {4096, 4100, BYTE_RIGHT_ONLY}};
    EXPECT_EQ(frame->Ranges(), expected);
    EXPECT_TRUE(frame->RangesComplete());
    EXPECT_NE(frame->GetStatus()->text().indexOf(QStringLiteral("Different | 3 ranges")), -1) << frame->GetStatus()->text().toStdString();

    CBinaryCompareView* view = frame->GetView(0);
    // Different bytes are drawn in the differences colour on both panes, and equal bytes stay
    // white.
    EXPECT_EQ(BackgroundOf(view, 5), QColor(255, 200, 200));
    EXPECT_EQ(BackgroundOf(view, 4), QColor(Qt::white));
    EXPECT_EQ(BackgroundOf(frame->GetView(1), 6), QColor(255, 200, 200));

    // Navigation moves between range starts: first goes to 5, next to 300 and then 4096, and
    // previous goes back to 300. Each time the other pane's caret follows.
    frame->OnCmdMsg(ID_BINARY_FIRST_DIFFERENCE);
    EXPECT_EQ(view->GetCaret(), 5);
    frame->OnCmdMsg(ID_BINARY_NEXT_DIFFERENCE);
    EXPECT_EQ(view->GetCaret(), 300);
    EXPECT_EQ(frame->GetView(1)->GetCaret(), 300) << "the other side follows";
    frame->OnCmdMsg(ID_BINARY_NEXT_DIFFERENCE);
    EXPECT_EQ(view->GetCaret(), 4096);
    frame->OnCmdMsg(ID_BINARY_PREVIOUS_DIFFERENCE);
    EXPECT_EQ(view->GetCaret(), 300);
    // The difference is selected: Copy to Right makes the right side equal there.
    EXPECT_EQ(view->SelectionEnd(), 301);
    // The whole one-byte range is selected, so Copy to Right makes byte 300 equal. Once the ranges
    // are recomputed, only the other two ranges remain.
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_COPY_TO_RIGHT));
    EXPECT_EQ(frame->GetDoc().GetContext().CompareByte(300), BYTE_SAME);
    frame->WaitForRanges();
    EXPECT_EQ(frame->Ranges().size(), 2u);
    SaveShot(m_host.m_window, QStringLiteral("binary-comparison"));
}

// Typing in the right pane, then Ctrl+Z in the left one: the undo follows the order of the edits.
TEST_F(BinaryWindowTest, UndoInEitherPaneTakesBackTheLastEditOfBothSides)
{
    WriteFile(m_temp / "l.bin", "0123");
    WriteFile(m_temp / "r.bin", "0123");
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    CBinaryCompareDoc& document = frame->GetDoc();
    EXPECT_EQ(document.GetResultText(), "Identical");
    CHexEditView* right = frame->GetView(1);
    right->setFocus();
    // The two digits insert one byte on the right, so the sides differ until the undo in the left
    // pane removes it.
    QTest::keyClicks(right, "ff");
    EXPECT_EQ(document.GetResultText(), "Different");
    CHexEditView* left = frame->GetView(0);
    left->setFocus();
    QTest::keyClick(left, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document.GetSide(1).GetSize(), 4);
    EXPECT_EQ(document.GetResultText(), "Identical");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(BinaryWindowTest, GoToOpensTheFoldersAndRefusesTextForBinaryFiles)
{
    std::filesystem::create_directories(m_temp / "a");
    std::filesystem::create_directories(m_temp / "b");
    WriteFile(m_temp / "a/x.bin", std::string("\0\1", 2));
    WriteFile(m_temp / "b/x.bin", std::string("\0\2", 2));
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "a/x.bin", m_temp / "b/x.bin");
    ASSERT_NE(frame, nullptr);
    // The command counts as handled (true) even though it refuses: the message names the binary
    // file, and no text comparison is opened.
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_GOTO_TEXT));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_NE(m_ui.m_messages.back().find("is not a text file"), std::string::npos) << m_ui.m_messages.back();
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetDocuments().empty());
    // Go to Folder opens one folder comparison of the two files' parent folders.
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_GOTO_FOLDER));
    const auto folders = m_app->GetCompareTemplate(COMPARE_TYPE_FOLDER)->GetCompareDocuments();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0]->GetSidePath(0), m_temp / "a");
    EXPECT_EQ(folders[0]->GetSidePath(1), m_temp / "b");
}

TEST_F(BinaryWindowTest, AReadOnlySideAsksBeforeItIsEdited)
{
    WriteFile(m_temp / "l.bin", "0123");
    WriteFile(m_temp / "r.bin", "0124");
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    frame->GetDoc().SetSideReadOnly(0, true);
    CHexEditView* left = frame->GetView(0);
    left->setFocus();
    // The queued IDNO declines to lift read-only mode, so the typed digit is dropped and the size
    // stays 4.
    m_ui.m_answers.push_back(IDNO);
    QTest::keyClicks(left, "a");
    EXPECT_EQ(frame->GetDoc().GetSide(0).GetSize(), 4);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), "You can't edit since this view is read only.\nDo you want to turn off read only mode?");
    // With IDYES, read-only mode is turned off and the same keystroke adds one byte.
    m_ui.m_answers.push_back(IDYES);
    QTest::keyClicks(left, "a");
    EXPECT_EQ(frame->GetDoc().GetSide(0).GetSize(), 5);
    EXPECT_FALSE(frame->GetDoc().IsReadOnly(0));
}

// Comparison Properties from the menu: the new right path reopens the pair, the read-only flag
// applies to the left side.
TEST_F(BinaryWindowTest, ComparisonPropertiesChangeAPathAndAReadOnlyFlag)
{
    WriteFile(m_temp / "l.bin", "0123");
    WriteFile(m_temp / "r.bin", "0124");
    WriteFile(m_temp / "R.bin", "0123");
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    CBinaryCompareDoc& document = frame->GetDoc();
    EXPECT_EQ(document.GetResultText(), "Different");
    // The sheet itself is driven in its own tests; here the frame hands the document's definition
    // to the comparison properties and applies what comes back.
    auto answer = std::make_unique<CBinaryCompareParams>();
    answer->m_objects[0] = {m_temp / "l.bin", OBJECT_READONLY};
    answer->m_objects[1] = {m_temp / "R.bin", 0};
    m_ui.m_dialogAnswers.push_back(std::move(answer));
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_PROPERTIES));
    ASSERT_FALSE(m_ui.m_dialogs.empty());
    EXPECT_EQ(m_ui.m_dialogs.back(), ComparisonDialog::ComparisonProperties);
    EXPECT_EQ(m_ui.m_dialogInitials.back(), std::make_pair(COMPARE_TYPE_BINARY, m_temp / "l.bin"));
    EXPECT_EQ(document.GetSidePath(1), m_temp / "R.bin");
    // The new right file has the left file's content, so the reopened pair compares as Identical.
    EXPECT_EQ(document.GetResultText(), "Identical");
    EXPECT_TRUE(document.IsReadOnly(0));
    EXPECT_TRUE(frame->GetView(0)->IsReadOnly());
}

TEST_F(BinaryWindowTest, ThePropertiesRefuseAFolderAsASide)
{
    WriteFile(m_temp / "l.bin", "0123");
    CBinaryCompareParams params;
    params.m_objects[0].m_strPath = m_temp / "l.bin";
    CBinaryComparisonSheet dialog(&params, {});
    // The right path is set to the temporary folder itself, which a binary side must refuse.
    dialog.FindPage<CCmpObjectsPage>()->PathBox(1)->setEditText(QString::fromStdString(m_temp.Path()));
    m_ui.m_messages.clear();
    dialog.accept();
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    EXPECT_NE(m_ui.m_messages[0].find("is a folder, not a file"), std::string::npos) << m_ui.m_messages[0];
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The params gave no right path, so an empty result shows the refused sheet wrote nothing
    // back.
    EXPECT_TRUE(dialog.Result()->m_objects[1].m_strPath.empty()) << "nothing is written back";
}

// Closing a window with both sides edited: the dialog shows, the left side is saved, the right one
// given up.
TEST_F(BinaryWindowTest, ClosingWithChangesAsksWhichSidesToSave)
{
    WriteFile(m_temp / "l.bin", "0123");
    WriteFile(m_temp / "r.bin", "0124");
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    CBinaryCompareDoc& document = frame->GetDoc();
    for (int side : {0, 1})
    {
        frame->GetView(side)->setFocus();
        // In each pane, "41" inserts the byte 0x41 at the start, which later makes the saved left
        // file "A0123".
        QTest::keyClicks(frame->GetView(side), "41");
    }
    ASSERT_TRUE(document.IsSideModified(0) && document.IsSideModified(1));
    // The handler must be registered before SaveModified, because that call is what shows the
    // dialog. The handler discards the right side and confirms.
    WhenDialogShows<CSaveFilesDialog>([](CSaveFilesDialog& dialog) {
        dialog.DiscardButton(1)->setChecked(true);
        dialog.OkButton()->click();
    });
    // SaveModified returns true, so the close may go ahead: the left file is saved, the right file
    // keeps its old content, and no message is raised.
    EXPECT_TRUE(document.SaveModified());
    EXPECT_EQ(ReadFile(m_temp / "l.bin"), "A0123");
    EXPECT_EQ(ReadFile(m_temp / "r.bin"), "0124");
    EXPECT_TRUE(m_ui.m_messages.empty()) << m_ui.m_messages.front();
}

class HexViewSettingsTest : public BinaryWindowTest
{
protected:
    // OpenEditor returns the focused view, or nullptr if the document or its frame is not the
    // expected type. ByteAt also checks that exactly one byte was read.
    CHexEditView* OpenEditor(const std::string& content)
    {
        const std::string path = m_temp / "view.bin";
        WriteFile(path, content);
        m_document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(path, false));
        EXPECT_NE(m_document, nullptr);
        auto* frame = m_document != nullptr ? dynamic_cast<CBinaryEditFrame*>(m_document->GetFrame()) : nullptr;
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr)
            return nullptr;
        // Pending events are processed before the view is focused and returned.
        QApplication::processEvents();
        frame->GetView()->setFocus();
        return frame->GetView();
    }
    std::uint8_t ByteAt(HexOffset offset)
    {
        std::uint8_t byte = 0;
        EXPECT_EQ(m_document->GetBuffer().ReadBytes(&byte, 1, offset), 1);
        return byte;
    }
    // Key presses carrying characters beyond ASCII, as a keyboard layout gives them.
    static void Type(QWidget* view, const QString& text)
    {
        for (const QChar character : text)
        {
            // Each event has key code 0 and carries only the text, so the view must act on the
            // event's text and not on a key code.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(view, &press);
        }
    }
    CBinaryEditDoc* m_document = nullptr;
};

// The character area reads and types bytes in the chosen set; a character the set lacks is refused.
TEST_F(HexViewSettingsTest, TheCharacterAreaTypesAndShowsTheChosenSet)
{
    CHexEditView* view = OpenEditor(std::string("\0\xC1", 2));
    ASSERT_NE(view, nullptr);
    view->SetCharSet(HexCharSet::Ebcdic);
    view->SetCaret(1);
    // With the EBCDIC set, the status line shows the byte in hex, decimal, octal and binary plus
    // its character. Byte 0 has no character, so it shows "none".
    EXPECT_TRUE(view->StatusText().contains(QStringLiteral("C1, 193, 301, 11000001, 'A'"))) << view->StatusText().toStdString();
    view->SetCaret(0);
    EXPECT_TRUE(view->StatusText().contains(QStringLiteral("00, 0, 000, 00000000, none"))) << view->StatusText().toStdString();

    // The caret is set at the end of the data, and Tab moves it to the character area, so each
    // accepted character appends a byte.
    view->SetCaret(2);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClicks(view, QStringLiteral("b"));
    EXPECT_EQ(ByteAt(2), 0x82);
    // The euro sign is refused in EBCDIC with a message, and the size stays 3.
    Type(view, QStringLiteral("\u20AC"));
    EXPECT_EQ(m_document->GetBuffer().GetSize(), 3);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), "The key is not a valid EBCDIC character");

    // The expected bytes come from the chosen set: "é" is 0x82 under OEM but 0xE9 under ANSI,
    // where "€" is accepted as 0x80.
    view->SetCharSet(HexCharSet::Oem);
    Type(view, QStringLiteral("\u00E9"));
    EXPECT_EQ(ByteAt(3), 0x82);
    view->SetCharSet(HexCharSet::Ansi);
    Type(view, QStringLiteral("\u00E9\u20AC"));
    EXPECT_EQ(ByteAt(4), 0xE9);
    EXPECT_EQ(ByteAt(5), 0x80);
}

// A row offset shifts where rows start: Home, End and a click land on the shifted rows.
TEST_F(HexViewSettingsTest, ARowOffsetShiftsTheRows)
{
    CHexEditView* view = OpenEditor(std::string(40, 'x'));
    ASSERT_NE(view, nullptr);
    view->SetRowSize(16);
    // With 16-byte rows and offset 3, the first row holds only 13 bytes (0 to 12), and later rows
    // start at 13, 29 and so on. From 20, Home therefore goes to 13 and End to 28, the last byte
    // of that row.
    view->SetRowOffset(3);
    view->SetCaret(20);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->GetCaret(), 13);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->GetCaret(), 28);
    view->SetCaret(1);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->GetCaret(), 0) << "the first row is short";

    const QFontMetrics metrics(view->font());
    // The x position is the cell's column times the width of "W", plus 2 to land inside the cell.
    // The click on the second row's fifth cell selects 13 + 5.
    const int x = view->Layout().HexColumn(5) * metrics.horizontalAdvance(QLatin1Char('W')) + 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, metrics.lineSpacing() + 2));
    EXPECT_EQ(view->GetCaret(), 13 + 5);
    // Cell 1 of the first row lies in the gap left by the offset, before any byte, so the caret
    // goes to 0.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->Layout().HexColumn(1) * metrics.horizontalAdvance(QLatin1Char('W')) + 2, 2));
    EXPECT_EQ(view->GetCaret(), 0) << "a cell before the first byte";

    // An offset of 99 is clamped below the row size, to 15. After the rows shrink to 8 bytes, the
    // offset becomes 7.
    view->SetRowOffset(99);
    EXPECT_EQ(view->GetRowOffset(), 15);
    view->SetRowSize(8);
    EXPECT_EQ(view->GetRowOffset(), 7);
}

TEST(HexLayoutTest, FitRowSizeIsTheLargestRowThatFits)
{
    HEX_LAYOUT layout; // 6 address characters, groups of 4, character area
    // FitRowSize gives the largest row whose RowWidth fits the width. 74 fits exactly 16, and one
    // character less gives 15, so row sizes are not limited to multiples of four. A width too
    // small for any row still gives 4, and a huge width stops at 1024.
    EXPECT_EQ(layout.FitRowSize(74), 16);
    EXPECT_EQ(layout.FitRowSize(73), 15);
    EXPECT_EQ(layout.FitRowSize(10), 4);
    EXPECT_EQ(layout.FitRowSize(100000), 1024);
    layout.m_bCharArea = false;
    // Without the character area, sixteen bytes need 58 characters.
    EXPECT_EQ(layout.FitRowSize(58), 16);
}

// With auto fit the rows fill the window's width without a horizontal scroll bar, and follow it.
TEST_F(HexViewSettingsTest, AutoFitFollowsTheWidth)
{
    CHexEditView* view = OpenEditor(std::string(5000, 'x'));
    ASSERT_NE(view, nullptr);
    m_host.m_window.show();
    QWidget* page = dynamic_cast<CQtFrame&>(*m_document->GetFrame()).GetPage();
    ASSERT_NE(page, nullptr);
    page->resize(1200, 600);
    QApplication::processEvents();
    const int charWidth = QFontMetrics(view->font()).horizontalAdvance(QLatin1Char('W'));
    // The lambda applies the view's fitting rule: RowWidth plus one character, times the character
    // width, must fit in the viewport's width.
    auto fits = [&](int rowSize) {
        HEX_LAYOUT layout = view->Layout();
        layout.m_nRowSize = rowSize;
        return (layout.RowWidth() + 1) * charWidth <= view->viewport()->width();
    };
    view->SetRowOffset(5);
    view->SetAutoFit(true);
    const int wide = view->GetRowSize();
    EXPECT_TRUE(fits(wide));
    // The chosen size fits and one more byte does not, so auto fit picked the largest row. A
    // horizontal scroll bar maximum of 0 means there is nothing to scroll.
    EXPECT_FALSE(fits(wide + 1));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    page->resize(600, 600);
    QApplication::processEvents();
    EXPECT_LT(view->GetRowSize(), wide);
    EXPECT_TRUE(fits(view->GetRowSize()));
    // When the width shrinks, the row size is refitted, but the row offset of 5 is kept.
    EXPECT_EQ(view->GetRowOffset(), 5);
    view->SetRowSize(16);
    EXPECT_FALSE(view->GetAutoFit()) << "a chosen row size ends auto fit";
}

TEST_F(HexViewSettingsTest, APrintedRowIsTheRowAsShown)
{
    CHexEditView* view = OpenEditor("ABC");
    ASSERT_NE(view, nullptr);
    view->SetRowSize(16);
    // "0000: 41 42 43" is 14 characters, and the gap pads it to column 58, where the character
    // area starts.
    const QString gap(58 - 14, QLatin1Char(' '));
    EXPECT_EQ(view->RowText(0), QStringLiteral("0000: 41 42 43") + gap + QStringLiteral("ABC"));
    view->SetRowOffset(1);
    EXPECT_EQ(view->RowText(0), QStringLiteral("0000:    41 42 43") + QString(59 - 17, QLatin1Char(' ')) + QStringLiteral("ABC"));
    view->SetCharSet(HexCharSet::Ebcdic);
    view->SetShowCharacterArea(false);
    // With the character area hidden, the row ends after its last cell with no padding, and the
    // character set no longer matters.
    EXPECT_EQ(view->RowText(0), QStringLiteral("0000:    41 42 43"));
}

// Printing writes every row of the chosen sides, each side from a page of its own.
TEST_F(BinaryWindowTest, PrintingWritesThePagesOfTheChosenSides)
{
    WriteFile(m_temp / "l.bin", std::string(20000, 'a'));
    WriteFile(m_temp / "r.bin", std::string(100, 'b'));
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    // UpdateCommand reports the print command as enabled for a comparison window.
    EXPECT_TRUE(m_app->UpdateCommand(ID_FILE_PRINT).m_bEnabled);
    auto pagesOf = [](const std::string& pdf) {
        const std::string content = ReadFile(pdf);
        int pages = 0;
        // Each "/Type /Page" is counted unless it is "/Type /Pages", which shares the prefix but
        // marks the page tree and not a page.
        for (std::size_t at = content.find("/Type /Page"); at != std::string::npos; at = content.find("/Type /Page", at + 1))
            if (content.compare(at, 12, "/Type /Pages") != 0)
                ++pages;
        return pages;
    };
    struct Case
    {
        int mode;
        const char* name;
    };
    for (const Case c : {Case{3, "both.pdf"}, Case{1, "left.pdf"}, Case{2, "right.pdf"}})
    {
        SCOPED_TRACE(c.name);
        HexOffset expected = 0;
        {
            QPdfWriter writer(QString::fromStdString(m_temp / c.name));
            writer.setResolution(300);
            const HexOffset left = frame->GetView(0)->PageCount(writer);
            const HexOffset right = frame->GetView(1)->PageCount(writer);
            EXPECT_GT(left, 1);
            EXPECT_EQ(right, 1);
            // Bit 1 of the mode selects the left side and bit 2 the right side. The expected count
            // is the sum of the selected sides' page counts, so both sides together must add up to
            // left plus right.
            expected = (c.mode & 1 ? left : 0) + (c.mode & 2 ? right : 0);
            // The mode must be set before PrintSides, which prints the sides the mode selects.
            frame->SetPrintMode(c.mode);
            ASSERT_TRUE(frame->PrintSides(writer));
        } // the writer finishes the file as it goes
        EXPECT_EQ(pagesOf(m_temp / c.name), expected);
    }
}

} // namespace
