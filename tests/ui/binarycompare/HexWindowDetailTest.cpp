/*
 * Drives binary comparison and binary editor windows through the shared fixture and checks what a
 * user would see: the detail pane's copy of the caret row, background colours grabbed from the
 * painted viewports, the display and print commands, and text search, clipboard, range mapping and
 * navigation. Each test writes files to the fixture's temporary directory, opens them through the
 * application, then sets carets, clicks keys and executes commands. Modal dialogs are answered by
 * timers queued before the command that opens them.
 */
#include "app/AppCommands.h"
#include "binarycompare/HexDetailBuffer.h"
#include "ui/binarycompare/BinaryCompareDetailView.h"
#include "ui/binarycompare/BinaryMapBar.h"

#include "ui/binarycompare/BinaryWindowFixture.h"

#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QPdfWriter>

#include <string>

namespace {

using binarywindowtest::BinaryWindowTest;
using binarywindowtest::WhenDialogShows;
using testsupport::ReadFile;
using testsupport::WriteFile;
using namespace std::string_literals;

// Expected backgrounds for bytes the two sides hold differently and for bytes only one side has.
const QColor kDiffer(255, 200, 200);
const QColor kOrphan(200, 215, 255);

// Copies every byte of the buffer, from offset 0, so contents with zero bytes can be compared
// against string literals.
std::string Bytes(const CHexEditContext& buffer)
{
    std::string bytes(static_cast<std::size_t>(buffer.GetSize()), '?');
    buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), buffer.GetSize(), 0);
    return bytes;
}

// The detail pane holds the caret row of both sides, follows the caret, the edits and their
// undo, colours what differs and leaves blank what a side lacks.
TEST_F(BinaryWindowTest, TheDetailPaneShowsTheCaretRowOfBothSides)
{
    // Twenty bytes against eighteen: at offset 16 the second rows differ only in case, and offsets
    // 18 and 19 exist only on the left.
    WriteFile(m_temp / "l.bin", "0123456789ABCDEFGHIJ");
    WriteFile(m_temp / "r.bin", "0123456789ABCDEFgH");
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    CBinaryCompareDetailView* detail = frame->GetDetailView();
    ASSERT_NE(detail, nullptr);
    const CHexDetailBuffer& rows = detail->GetRows();
    // Every offset below assumes 16-byte rows. The detail buffer holds the left row in its first
    // 16 bytes and the right row in the next 16.
    ASSERT_EQ(frame->GetView(0)->GetRowSize(), 16);
    EXPECT_EQ(rows.RowStart(), 0) << "the caret starts on the first row";
    EXPECT_EQ(Bytes(rows.GetBuffer()), "0123456789ABCDEF0123456789ABCDEF");

    CBinaryCompareView* left = frame->GetView(0);
    left->setFocus();
    // Offset 17 lies on the second row, so both sides' bytes 16..31 are read. Each side is padded
    // past its end with zero bytes, and RealEnd counts only the real ones.
    left->SetCaret(17);
    EXPECT_EQ(rows.RowStart(), 16);
    EXPECT_EQ(Bytes(rows.GetBuffer()), "GHIJ"s + std::string(12, '\0') + "gH" + std::string(14, '\0'));
    EXPECT_EQ(rows.RealEnd(0), 4);
    EXPECT_EQ(rows.RealEnd(1), 2);
    // Offsets into the pane run 0..15 for the left row and 16 onwards for the right row, so 16 + 2
    // is the right side's missing third byte.
    EXPECT_EQ(BackgroundOf(detail, 0), kDiffer) << "G against g";
    EXPECT_EQ(BackgroundOf(detail, 1), QColor(Qt::white)) << "H against H";
    EXPECT_EQ(BackgroundOf(detail, 2), kOrphan) << "I is on the left only";
    EXPECT_EQ(BackgroundOf(detail, 16 + 2), QColor(Qt::white)) << "the right side has no byte there";
    SaveShot(m_host.m_window, QStringLiteral("binary-detail-pane"));
    // In the panes only a side's own extra bytes are coloured, never the cells past both ends.
    EXPECT_EQ(BackgroundOf(left, 18), kOrphan);
    // Offset 18 is just past the right side's 18 bytes, and 21 is past both ends.
    EXPECT_EQ(BackgroundOf(frame->GetView(1), 18), QColor(Qt::white));
    EXPECT_EQ(BackgroundOf(frame->GetView(1), 21), QColor(Qt::white));

    // Typing G before the right side's g: the pane reads the edited bytes at once.
    CBinaryCompareView* right = frame->GetView(1);
    right->setFocus();
    right->SetCaret(16);
    // Hex digits 4 and 7 make one byte, 0x47, which is inserted at 16 ahead of g. The right row
    // then has three real bytes, and its first byte matches the left G.
    QTest::keyClicks(right, "47");
    EXPECT_EQ(rows.RowStart(), 16);
    EXPECT_EQ(rows.RealEnd(1), 3);
    EXPECT_EQ(Bytes(rows.GetBuffer()).substr(16, 3), "GgH");
    EXPECT_EQ(BackgroundOf(detail, 0), QColor(Qt::white));
    EXPECT_EQ(BackgroundOf(detail, 1), kDiffer);
    // One undo removes the whole inserted byte, not one digit.
    QTest::keyClick(right, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bytes(rows.GetBuffer()).substr(16, 3), "gH\0"s);

    right->SetCaret(3);
    EXPECT_EQ(rows.RowStart(), 0);
}

// The binary editor offers the comparison window's display and print commands; its detail pane
// shows the caret row in the view's layout and character set.
TEST_F(BinaryWindowTest, TheEditorHasTheDisplayAndPrintCommandsOfTheComparison)
{
    const std::string path = m_temp / "edit.bin";
    WriteFile(path, std::string(100, 'x') + "\xC1\xC2");
    auto* document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(path, false));
    ASSERT_NE(document, nullptr);
    auto* frame = dynamic_cast<CBinaryEditFrame*>(document->GetFrame());
    ASSERT_NE(frame, nullptr);
    CHexEditView* view = frame->GetView();

    // Each command is checked by its effect on the view and by the check mark its update handler
    // reports.
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_CHARSET_EBCDIC));
    EXPECT_EQ(view->GetCharSet(), HexCharSet::Ebcdic);
    EXPECT_EQ(m_app->UpdateCommand(ID_BINARY_CHARSET_EBCDIC).m_nCheck, 1);
    EXPECT_EQ(m_app->UpdateCommand(ID_BINARY_CHARSET_ANSI).m_nCheck, 0);
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_AUTO_FIT));
    EXPECT_TRUE(view->GetAutoFit());
    EXPECT_EQ(m_app->UpdateCommand(ID_BINARY_AUTO_FIT).m_nCheck, 1);
    // The detail pane takes the row size auto fit gives, also when the window is resized.
    m_host.m_window.show();
    QWidget* page = frame->GetPage();
    page->resize(1200, 400);
    QApplication::processEvents();
    // Auto fit derives the row size from the page width, so going from 1200 to 500 pixels must
    // shrink it, and the pane must follow each resize.
    const int wide = view->GetRowSize();
    EXPECT_EQ(frame->GetDetailView()->GetRowSize(), wide);
    page->resize(500, 400);
    QApplication::processEvents();
    EXPECT_LT(view->GetRowSize(), wide);
    EXPECT_EQ(frame->GetDetailView()->GetRowSize(), view->GetRowSize());
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_DECIMAL_ADDRESSES));
    EXPECT_TRUE(view->GetDecimalAddresses());
    // The character area is switched off and on again, so it is shown when the row text is read
    // below.
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_CHARACTER_AREA));
    EXPECT_FALSE(view->GetShowCharacterArea());
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_CHARACTER_AREA));

    // The handler is queued first because the command blocks in the modal input dialog until it is
    // accepted.
    WhenDialogShows<QInputDialog>([](QInputDialog& dialog) {
        dialog.setIntValue(8);
        dialog.accept();
    });
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_ROW_SIZE));
    EXPECT_EQ(view->GetRowSize(), 8);
    EXPECT_FALSE(view->GetAutoFit());
    WhenDialogShows<QInputDialog>([](QInputDialog& dialog) {
        dialog.setIntValue(3);
        dialog.accept();
    });
    // With rows of 8 and an offset of 3, the first row holds five bytes, and later rows start at
    // 5, 13, …, 93.
    ASSERT_TRUE(m_app->ExecuteCommand(ID_BINARY_ROW_OFFSET));
    EXPECT_EQ(view->GetRowOffset(), 3);

    // Offset 100 lies on the shifted row 93..100: its bytes are "xxxxxxx" and EBCDIC A.
    view->SetCaret(100);
    CBinaryCompareDetailView* detail = frame->GetDetailView();
    // An editor has one side, so the buffer holds only this row's eight bytes.
    EXPECT_EQ(detail->GetRows().RowStart(), 93);
    EXPECT_EQ(Bytes(detail->GetRows().GetBuffer()), "xxxxxxx\xC1");
    EXPECT_EQ(detail->GetCharSet(), HexCharSet::Ebcdic);
    EXPECT_EQ(detail->GetRowSize(), 8);
    EXPECT_TRUE(detail->GetDecimalAddresses());
    EXPECT_TRUE(detail->RowText(0).endsWith(QLatin1Char('A'))) << detail->RowText(0).toStdString();
    view->SetCaret(96);
    // The typed byte is inserted at 96. This pushes 0xC1 out to 101, and the caret, now at 97,
    // keeps the pane on row 93.
    QTest::keyClicks(view, "42");
    EXPECT_EQ(Bytes(detail->GetRows().GetBuffer()), "xxxBxxxx") << "the pane sees the typed byte";

    EXPECT_TRUE(m_app->UpdateCommand(ID_FILE_PRINT).m_bEnabled);
    {
        // The writer is destroyed at the end of the block, before the file is read back.
        QPdfWriter writer(QString::fromStdString(m_temp / "edit.pdf"));
        ASSERT_TRUE(frame->PrintFile(writer));
    }
    const std::string pdf = ReadFile(m_temp / "edit.pdf");
    EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
}

class HexCharSetClipboardTest : public BinaryWindowTest
{
protected:
    CHexEditView* OpenEditor(const std::string& content)
    {
        WriteFile(m_temp / "sets.bin", content);
        m_document = dynamic_cast<CBinaryEditDoc*>(m_app->OpenBinaryFile(m_temp / "sets.bin", false));
        EXPECT_NE(m_document, nullptr);
        // A document that opens is assumed to have a binary edit frame, because the cast is used
        // unchecked.
        return m_document != nullptr ? dynamic_cast<CBinaryEditFrame*>(m_document->GetFrame())->GetView() : nullptr;
    }
    CBinaryEditDoc* m_document = nullptr;
};

// "Hello, HELLO" in EBCDIC: text searches look for EBCDIC bytes, in either case.
TEST_F(HexCharSetClipboardTest, TextSearchesLookForTheBytesOfTheShownSet)
{
    CHexEditView* view = OpenEditor("Hello \xC8\x85\x93\x93\x96\x6B\x40\xC8\xC5\xD3\xD3\xD6"s);
    ASSERT_NE(view, nullptr);
    view->SetCharSet(HexCharSet::Ebcdic);
    // = searches case sensitively and ~ ignores case. Each search runs forward from the current
    // selection, so the third finds nothing after 13.
    ASSERT_TRUE(view->FindText("=Hello", true));
    EXPECT_EQ(view->SelectionStart(), 6);
    EXPECT_TRUE(view->InCharacterArea());
    ASSERT_TRUE(view->FindText("~hello", true));
    EXPECT_EQ(view->SelectionStart(), 13);
    EXPECT_FALSE(view->FindText("=Hello", true));
    EXPECT_EQ(m_ui.m_messages.back(), "Search text not found (forward EBCDIC search)");
    view->SetCaret(0);
    // A character the set cannot encode is dropped and reported with the text actually searched,
    // and the search still goes ahead.
    ASSERT_TRUE(view->FindText("=H\u20ACello", true));
    EXPECT_EQ(m_ui.m_messages.back(), "Invalid EBCDIC search characters ignored\nsearching for \"Hello\"");
    EXPECT_EQ(view->SelectionStart(), 6);
    view->SetCharSet(HexCharSet::Ansi);
    view->SetCaret(0);
    ASSERT_TRUE(view->FindText("=Hello", true));
    EXPECT_EQ(view->SelectionStart(), 0);
}

// Copying reads the bytes in the shown set; text pasted into the character area becomes that
// set's bytes, and text the set cannot hold is refused whole.
TEST_F(HexCharSetClipboardTest, TheClipboardCarriesTextInTheShownSet)
{
    CHexEditView* view = OpenEditor("\xC8\x85\x93\x93\x96\x25\x00\x01"s);
    ASSERT_NE(view, nullptr);
    view->SetCharSet(HexCharSet::Ebcdic);
    // All eight bytes copy as Hello and a newline, so the last two add no text. Copying those two
    // alone places no text at all.
    view->Select(0, 8);
    ASSERT_TRUE(view->CopySelection());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello\n"));
    view->Select(6, 8);
    ASSERT_TRUE(view->CopySelection());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    auto* status = dynamic_cast<CBinaryEditFrame*>(m_document->GetFrame())->GetStatus();
    EXPECT_EQ(status->text(), QStringLiteral("Warning: no valid text bytes - no text placed on clipboard"));

    struct Case
    {
        HexCharSet set;
        QString text;
        std::string bytes;   // what lands at the end of the file; "" when refused
        const char* message; // the refusal
    };
    // The last three are refused whole, even the one whose A is encodable. Their messages tell a
    // partly invalid text apart from one with nothing valid.
    const Case cases[] = {
        {HexCharSet::Ebcdic, QStringLiteral("Ab\n"), "\xC1\x82\x25", ""},
        {HexCharSet::Oem, QStringLiteral("\u00E9t\u00E9"), "\x82t\x82", ""},
        {HexCharSet::Ansi, QStringLiteral("\u00E9\u20AC"), "\xE9\x80", ""},
        {HexCharSet::Ebcdic, QStringLiteral("A\u20AC"), "", "Text on clipboard is not valid EBCDIC text!"},
        {HexCharSet::Ebcdic, QStringLiteral("\u20AC\u2591"), "", "No valid EBCDIC characters to paste"},
        {HexCharSet::Oem, QStringLiteral("\u20AC"), "", "Text on clipboard is not valid OEM text!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        view->SetCharSet(c.set);
        // The size is read again on each pass because successful pastes lengthen the file. Each
        // case therefore checks only its own tail, which stays empty on refusal.
        const HexOffset size = m_document->GetBuffer().GetSize();
        view->SetCaret(size);
        view->SetCharacterArea(true);
        QGuiApplication::clipboard()->setText(c.text);
        EXPECT_EQ(view->Paste(), c.bytes != "");
        EXPECT_EQ(Bytes(m_document->GetBuffer()).substr(static_cast<std::size_t>(size)), c.bytes);
        if (*c.message != '\0')
        {
            EXPECT_EQ(m_ui.m_messages.back(), c.message);
        }
    }
    // In the hex area text must still be ASCII.
    view->SetCharSet(HexCharSet::Oem);
    view->SetCharacterArea(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00E9"));
    EXPECT_FALSE(view->Paste());
    EXPECT_EQ(m_ui.m_messages.back(), "Text on clipboard is not valid ASCII text!");
}

// Two and a half million ranges: all of them reach the map bar, the count and the navigation.
TEST_F(BinaryWindowTest, MillionsOfRangesAreMappedAndNavigatedToTheEnd)
{
    constexpr HexOffset kSize = 6000000;
    std::string left(static_cast<std::size_t>(kSize), 'a');
    std::string right = left;
    // Changing only even offsets makes every changed byte its own range. That gives 1000000 +
    // 1500000 ranges, and the right-only four-byte tail makes 2500001.
    for (HexOffset i = 0; i < kSize; i += 2)
        if (i < 2000000 || i >= 3000000)
            right[static_cast<std::size_t>(i)] = 'b';
    right += "tail";
    WriteFile(m_temp / "l.bin", left);
    WriteFile(m_temp / "r.bin", right);
    CBinaryCompareFrame* frame = OpenComparison(m_temp / "l.bin", m_temp / "r.bin");
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    // The counts below need the complete range list, so the test waits for it first.
    frame->WaitForRanges();
    ASSERT_EQ(frame->Ranges().size(), 2500001u);
    EXPECT_EQ(frame->Ranges().back(), (BinaryDiffRange{kSize, kSize + 4, BYTE_RIGHT_ONLY}));
    EXPECT_NE(frame->GetStatus()->text().indexOf(QStringLiteral("2500001 ranges")), -1)
        << frame->GetStatus()->text().toStdString();

    // The map marks the top third, leaves the equal sixth blank and marks the rest to the bottom.
    const std::vector<int>& pixels = frame->GetMapBar()->PixelClasses();
    const auto height = static_cast<HexOffset>(pixels.size());
    ASSERT_GT(height, 20);
    // Each pixel row covers bytes (kSize+4)*y/height up to (kSize+4)*(y+1)/height, and only rows
    // wholly inside 2000000..3000000 must be blank. With over 20 rows, each covers under 300000
    // bytes, so at least two rows lie inside that band.
    for (HexOffset y = 0; y < height; ++y)
    {
        const HexOffset begin = (kSize + 4) * y / height;
        const HexOffset end = (kSize + 4) * (y + 1) / height;
        const bool equal = begin >= 2000000 && end <= 3000000;
        EXPECT_EQ(pixels[static_cast<std::size_t>(y)], equal ? 0 : BYTE_DIFFERENT) << "pixel row " << y;
    }

    CBinaryCompareView* view = frame->GetView(0);
    // The last range is the right-only tail, so the right view's caret goes to kSize.
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_LAST_DIFFERENCE));
    EXPECT_EQ(frame->GetView(1)->GetCaret(), kSize) << "the right side's tail";
    view->setFocus();
    // Navigation starts from the focused left view's caret. From odd 5000001 the next changed byte
    // is 5000002. From 2500000 the previous one is 1999998, the last even offset before the band.
    view->SetCaret(5000001);
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_NEXT_DIFFERENCE));
    EXPECT_EQ(view->GetCaret(), 5000002);
    view->SetCaret(2500000);
    ASSERT_TRUE(frame->OnCmdMsg(ID_BINARY_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(view->GetCaret(), 1999998);
}

} // namespace
