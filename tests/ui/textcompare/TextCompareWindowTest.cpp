/*
 * Drives the text comparison window end to end through the main-window fixture. Each test opens
 * two small temporary files as a text comparison, then acts through keys, wheel events, commands
 * or dialog answers. It then checks the document, both views, the merge bar, the status bar and
 * the bytes on disk. The fixture registers the comparison frame and a document factory and writes
 * both inputs; Open then starts the application, opens the comparison and keeps the frame's
 * document in m_doc. A test that expects a dialog sets m_dialogAnswer before the command that
 * shows it.
 */
#include "ui/MainWindowFixture.h"

#include "textcompare/TextCompareDoc.h"
#include "ui/CommandAction.h"
#include "ui/ComboStatusBar.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/sheets/TextComparisonSheet.h"
#include "ui/textcompare/SaveFileDlg.h"
#include "ui/textcompare/SaveFilesDialog.h"
#include "ui/textcompare/TextRulesBox.h"
#include "ui/textcompare/TextCompareDetailView.h"
#include "ui/textcompare/TextCompareFrame.h"
#include "ui/textcompare/TextCompareSplitterWnd.h"
#include "ui/textcompare/TextCompareView.h"
#include "ui/textcompare/TextMergeToolBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <QTest>

#include <fstream>
#include <sstream>

namespace mainwindowtest
{
namespace
{
// Reads in binary mode so that CRLF line ends and UTF-16 bytes come back exactly as written, which
// the save tests compare byte for byte.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Left "a b c d", right "a B c x d": a changed row (b/B) and a line only on the right (x), which
// faces a ghost row on the left.
class TextCompareWindowTest : public MainWindowTest
{
protected:
    // The factory must be in place before Open, so that OpenComparison builds a CTextCompareDocEx
    // from the application's options and comparer for IDR_TEXTCOMPARE.
    TextCompareWindowTest()
    {
        RegisterTextCompareFrame();
        m_app->SetDocumentFactory(IDR_TEXTCOMPARE, [this] {
            return std::make_unique<CTextCompareDocEx>(*m_app, m_app->GetGeneralOptions(), m_app->GetTextComparer());
        });
        m_left = m_temp / "left.txt";
        m_right = m_temp / "right.txt";
        WriteFile(m_left, "a\nb\nc\nd\n");
        WriteFile(m_right, "a\nB\nc\nx\nd\n");
    }

    // Returns null when the application does not start, when the comparison does not open, or when
    // the active frame is no text comparison frame. On success the right view (1) holds the focus,
    // so key clicks in a test that calls no setFocus go to the right side. processEvents lets
    // queued layout and repaint work run before the test asserts.
    CTextCompareFrame* Open(bool rightReadOnly = false)
    {
        if (!Start())
            return nullptr;
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = m_left;
        params->m_objects[1].m_strPath = m_right;
        if (rightReadOnly)
            params->m_objects[1].m_dwFlags |= OBJECT_READONLY;
        if (m_app->OpenComparison(*params) == nullptr)
            return nullptr;
        auto* frame = dynamic_cast<CTextCompareFrame*>(m_app->GetActiveFrame());
        if (frame != nullptr)
        {
            // m_doc stays null unless a text comparison frame opened; the tests assert the frame
            // first, so they never use a null m_doc.
            m_doc = dynamic_cast<CTextCompareDoc*>(&frame->GetDocument());
            frame->GetView(1)->setFocus();
        }
        QApplication::processEvents();
        return frame;
    }

    std::string m_left;
    std::string m_right;
    // Not owned; it points into the frame's document and is only valid while that comparison stays
    // open.
    CTextCompareDoc* m_doc = nullptr;
};

// With the fixture's files the aligned view has five rows. Equal rows have colour index 0. The
// left ghost row carries kGhost and no number, and faces the one-sided "x" numbered 4 on the
// right. After it the left numbering resumes at 4 while the right is at 5, because a ghost row
// takes no number.
TEST_F(TextCompareWindowTest, RowsTakeTheColoursOfTheirMarksAndGhostRowsHaveNoNumber)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    CTextCompareView* right = frame->GetView(1);
    ASSERT_EQ(left->GetRowCount(), right->GetRowCount());
    struct Row
    {
        int left;
        int right;
        const char* leftNumber;
        const char* rightNumber;
    };
    const Row rows[] = {
        {0, 0, "1", "1"},
        {CTextCompareColors::kChanged, CTextCompareColors::kChanged, "2", "2"},
        {0, 0, "3", "3"},
        {CTextCompareColors::kGhost, CTextCompareColors::kOneSided, "", "4"},
        {0, 0, "4", "5"},
    };
    // Five rows: the right file's five lines, and the left's four plus one ghost row.
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ(left->RowColorIndex(row), rows[row].left) << row;
        EXPECT_EQ(right->RowColorIndex(row), rows[row].right) << row;
        EXPECT_EQ(left->LineNumberText(row).toStdString(), rows[row].leftNumber) << row;
        EXPECT_EQ(right->LineNumberText(row).toStdString(), rows[row].rightNumber) << row;
    }
    // The inline difference of the changed row is its one character, on both sides.
    std::vector<std::pair<int, int>> ranges;
    // The pair {0, 1} covers only column 0, the single letter b/B. The second call reuses the
    // vector, and its empty result shows that each call refills ranges rather than appending.
    CTextCompareView::InlineRanges(*m_doc, m_app->GetTextComparer(), 1, 1, ranges);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 1}}));
    CTextCompareView::InlineRanges(*m_doc, m_app->GetTextComparer(), 1, 2, ranges);
    EXPECT_TRUE(ranges.empty()) << "an equal row has none";
    // With no difference selected the pane shows only the total, two blocks.
    EXPECT_EQ(Window().ComboStatusBar()->DifferencePane()->text(), QStringLiteral("Diff: 2"));
}

// Alt+Home selects block 0 and puts the caret at column 0 of row 1 (b/B), and the detail view
// shows that row. Ctrl+Alt+Right then copies the left "b" over "B" and removes that block. The
// former second block becomes index 0, and the caret jumps to its row 3 ("x"). Only Ctrl+Alt+2
// writes the right file, and the left file is never touched.
TEST_F(TextCompareWindowTest, KeysStepToADifferenceCopyItAdvanceAndSaveTheRightFile)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* right = frame->GetView(1);
    QTest::keyClick(right, Qt::Key_Home, Qt::AltModifier); // First Difference
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0);
    EXPECT_EQ(right->GetCursorPos(), (CTextPosition{0, 1})) << "the caret on the block's first row";
    EXPECT_EQ(frame->GetDetailView()->GetShownRow(), 1);
    EXPECT_EQ(Window().ComboStatusBar()->DifferencePane()->text(), QStringLiteral("Diff: 1/2"));

    QTest::keyClick(right, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier); // Copy to Right and Advance
    EXPECT_EQ(right->GetBuffer()->GetLineText(1), "b");
    EXPECT_EQ(m_doc->GetSections().GetCount(), 1) << "the copied block is no difference any more";
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0) << "advanced to the block that was second";
    EXPECT_EQ(right->GetCursorPos().line, 3);
    EXPECT_EQ(Window().ComboStatusBar()->DifferencePane()->text(), QStringLiteral("Diff: 1/1"));
    EXPECT_TRUE(m_doc->IsSideModified(1));
    EXPECT_EQ(ReadAll(m_right), "a\nB\nc\nx\nd\n") << "nothing saved yet";

    QTest::keyClick(right, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier); // Save Right File
    EXPECT_EQ(ReadAll(m_right), "a\nb\nc\nx\nd\n");
    EXPECT_FALSE(m_doc->IsSideModified(1));
    EXPECT_EQ(ReadAll(m_left), "a\nb\nc\nd\n");
    // The streamed front() is only evaluated when the expectation fails, that is when the message
    // list is not empty.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

// Left rows count ghost rows: "d" sits on row 4 behind the ghost row. Typing "new" and Return
// before "a" pushes "d" to row 5, where the caret is put after it. After the rescan the rows may
// realign, but the caret must still be after the "d" (column 1), and both views must keep equal
// row counts.
TEST_F(TextCompareWindowTest, TheCaretKeepsItsLineWhenLinesGoInAboveItAndTheSidesAreComparedAgain)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    left->setFocus();
    left->SetCursorPos({1, 4}); // after "d"
    left->ScrollToLine(0);
    left->SetCursorPos({0, 0});
    QTest::keyClicks(left, "new");
    QTest::keyClick(left, Qt::Key_Return);
    left->SetCursorPos({1, 5});
    ASSERT_EQ(left->GetBuffer()->GetLineText(5), "d");
    ASSERT_TRUE(m_doc->Rescan(true));
    const CTextPosition caret = left->GetCursorPos();
    EXPECT_EQ(left->GetBuffer()->GetLineText(caret.line), "d");
    EXPECT_EQ(caret.column, 1);
    EXPECT_EQ(left->GetRowCount(), frame->GetView(1)->GetRowCount());
}

// F9 toggles quick merge mode. In it, Down selects the next difference and Right copies the
// current block to the right, so block 0 turns the right "B" into "b". After a second F9, Down
// moves the caret one line again.
TEST_F(TextCompareWindowTest, QuickMergeModeTurnsArrowsIntoMergeCommands)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    left->setFocus();
    QTest::keyClick(left, Qt::Key_F9);
    ASSERT_TRUE(m_doc->IsQuickMergeMode());
    QTest::keyClick(left, Qt::Key_Down); // Next Difference
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0);
    QTest::keyClick(left, Qt::Key_Right); // Copy to Right
    EXPECT_EQ(frame->GetView(1)->GetBuffer()->GetLineText(1), "b");
    QTest::keyClick(left, Qt::Key_F9);
    EXPECT_FALSE(m_doc->IsQuickMergeMode());
    const CTextPosition before = left->GetCursorPos();
    QTest::keyClick(left, Qt::Key_Down);
    EXPECT_EQ(left->GetCursorPos().line, before.line + 1) << "arrows move the caret again";
}

// Two blocks, each copyable in both directions, give four buttons. A button's top is its block's
// first row times the line height: row 1 for block 0 and row 3 for block 1. Copying block 1 to the
// right copies the left ghost row over "x", so the saved right file loses that line.
TEST_F(TextCompareWindowTest, TheMergeBarHasAButtonPerEditableTargetAndCopiesItsBlock)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextMergeToolBar* bar = frame->GetMergeBar();
    const std::vector<CTextMergeToolBar::SButton> buttons = bar->Buttons();
    ASSERT_EQ(buttons.size(), 4u) << "two blocks, each copied either way";
    const CTextMergeToolBar::SButton* toRight = nullptr;
    for (const auto& button : buttons)
    {
        EXPECT_EQ(button.rect.top(), (button.section == 0 ? 1 : 3) * frame->GetView(0)->GetLineHeight());
        if (button.section == 1 && button.toRight)
            toRight = &button;
    }
    ASSERT_NE(toRight, nullptr);
    EXPECT_LT(toRight->rect.left(), bar->width() / 2) << "the left edge copies to the right";
    bar->Press(*toRight, false);
    EXPECT_EQ(m_doc->GetSections().GetCount(), 1);
    ASSERT_TRUE(m_doc->SaveSide(1));
    EXPECT_EQ(ReadAll(m_right), "a\nB\nc\nd\n") << "the line facing the ghost row is gone";
}

// With the right side read-only, only copies to the left remain: one button per block, none
// toRight. Typing "zz" into the right view leaves its first line "a".
TEST_F(TextCompareWindowTest, AReadOnlySideGetsNoMergeButtonsAndRefusesTyping)
{
    CTextCompareFrame* frame = Open(true);
    ASSERT_NE(frame, nullptr);
    for (const auto& button : frame->GetMergeBar()->Buttons())
        EXPECT_FALSE(button.toRight);
    EXPECT_EQ(frame->GetMergeBar()->Buttons().size(), 2u);
    CTextCompareView* right = frame->GetView(1);
    right->setFocus();
    QTest::keyClicks(right, "zz");
    EXPECT_EQ(right->GetBuffer()->GetLineText(0), "a");
    EXPECT_TRUE(frame->GetSplitter()->PathBar(1)->text().endsWith(QStringLiteral("right.txt")));
}

TEST_F(TextCompareWindowTest, ShowJustDifferentNumbersTheFilteredRowsByTheirOwnLines)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    CTextCompareView* right = frame->GetView(1);
    const int rows = left->GetRowCount();
    m_doc->SetDisplayFilter(TEXT_FILTER_DIFFERENT);
    QApplication::processEvents();
    EXPECT_FALSE(left->IsEditable());
    EXPECT_EQ(left->LineNumberText(0).toStdString(), "2");
    EXPECT_EQ(left->LineNumberText(1).toStdString(), "");
    EXPECT_EQ(right->LineNumberText(1).toStdString(), "4");
    m_doc->SetDisplayFilter(TEXT_FILTER_ALL);
    EXPECT_TRUE(left->IsEditable());
    EXPECT_EQ(left->GetRowCount(), rows);
}

// After ID_TEXT_SWAP_PANES the right view comes first, so the merge bar's left-edge buttons now
// serve the right side and copy to the left. The over-under layout hides the merge bar, and
// toggling the orientation back to side by side shows it again.
TEST_F(TextCompareWindowTest, SwappingAndTheLayoutsMoveThePanesAndTheMergeBar)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareSplitterWnd* splitter = frame->GetSplitter();
    EXPECT_TRUE(splitter->IsMergeBarShown());
    m_app->ExecuteCommand(ID_TEXT_SWAP_PANES);
    EXPECT_EQ(splitter->FirstView(), frame->GetView(1));
    // After the swap the left edge of the merge bar serves the right side: it copies to the left.
    for (const auto& button : frame->GetMergeBar()->Buttons())
        EXPECT_EQ(button.toRight, button.rect.left() > 0);
    m_app->ExecuteCommand(ID_TEXT_OVER_UNDER);
    EXPECT_FALSE(splitter->IsSideBySide());
    EXPECT_FALSE(splitter->IsMergeBarShown());
    m_app->ExecuteCommand(ID_TEXT_TOGGLE_ORIENTATION);
    EXPECT_TRUE(splitter->IsSideBySide());
    EXPECT_TRUE(splitter->IsMergeBarShown());
}

// The lambda sends a vertical wheel event straight to the left viewport at point (50, 10). A
// negative angle delta (-120) is one notch down, a positive one a notch up. Ctrl down selects
// block 0, Alt down block 1, and Ctrl up goes back to block 0.
TEST_F(TextCompareWindowTest, TheWheelWithCtrlOrAltStepsThroughDifferences)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    const auto wheel = [&](int amount, Qt::KeyboardModifiers mods)
    {
        const QPointF at(50, 10);
        QWheelEvent event(at, left->viewport()->mapToGlobal(at), QPoint(), QPoint(0, amount), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(left->viewport(), &event);
    };
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0);
    wheel(-120, Qt::AltModifier);
    EXPECT_EQ(m_doc->GetCurrentDifference(), 1);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0);
    // With both, the caret goes to the next changed row.
    left->SetCursorPos({0, 0});
    wheel(-120, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(left->GetCursorPos().line, 1);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(m_doc->GetCurrentDifference(), 0) << "a plain wheel only scrolls";
}

// aboutToShow refreshes the enabled state of the menu's actions, so Save Right is disabled while
// nothing has changed. After typing "z" at the start of the right text, the same shortcut still
// saves. This shows that the key is not held back by the state the menu left behind.
TEST_F(TextCompareWindowTest, AKeyWhoseCommandWasDisabledWhenTheMenuShowedWorksLater)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    QMenu* menu = frame->FrameMenus().front();
    QAction* saveRight = nullptr;
    for (QAction* action : menu->actions())
        if (CommandIdOf(action) == ID_TEXT_SAVE_RIGHT)
            saveRight = action;
    ASSERT_NE(saveRight, nullptr);
    emit menu->aboutToShow();
    EXPECT_FALSE(saveRight->isEnabled()) << "nothing to save yet";
    emit menu->aboutToHide();
    CTextCompareView* right = frame->GetView(1);
    right->setFocus();
    QTest::keyClicks(right, "z");
    QTest::keyClick(right, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ReadAll(m_right), "za\nB\nc\nx\nd\n");
}

// Typing "new " modifies only the right side, so Ctrl+W opens the save dialog. The first answer
// reads its state and cancels. Once the right side is also set to discard there is nothing to
// save, so OK is disabled, and the comparison tab stays open. The second answer accepts the preset
// choice, which saves only the right file and closes the tab. Any other dialog is rejected.
TEST_F(TextCompareWindowTest, ClosingWithChangesAsksWhichSidesToSave)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* right = frame->GetView(1);
    right->setFocus();
    QTest::keyClicks(right, "new ");
    bool leftEnabled = true, okEnabled = false;
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* files = qobject_cast<CSaveFilesDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(QDialog::Rejected);
        leftEnabled = files->SaveButton(0)->isEnabled();
        EXPECT_TRUE(files->SaveButton(1)->isChecked()) << "a modified side is preset to be saved";
        files->DiscardButton(1)->setChecked(true);
        okEnabled = files->OkButton()->isEnabled();
        return static_cast<int>(QDialog::Rejected); // Cancel
    };
    QTest::keyClick(right, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_FALSE(leftEnabled) << "the unchanged side has nothing to save";
    EXPECT_FALSE(okEnabled) << "OK saves nothing while both sides are discarded";
    EXPECT_EQ(Tabs().count(), 2) << "Cancel keeps the comparison";

    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* files = qobject_cast<CSaveFilesDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(QDialog::Rejected);
        files->accept(); // OK with the preset choice
        return static_cast<int>(QDialog::Accepted);
    };
    QTest::keyClick(right, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_EQ(ReadAll(m_right), "new a\nB\nc\nx\nd\n");
    EXPECT_EQ(ReadAll(m_left), "a\nb\nc\nd\n");
}

// The Save As dialog preselects the side's own line ends (row 3, LF) and shows its current
// encoding. The answer picks a new path, CRLF (row 1) and encoding row 0. The written file must be
// the little-endian UTF-16 byte-order mark followed by the text with CRLF ends. Afterwards side 1
// and its path bar name the new file.
TEST_F(TextCompareWindowTest, SaveAsOffersTheSidesEncodingAndLineEndsAndSavesWithTheChoice)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const std::string target = m_temp / "saved.txt";
    int eolRow = -1;
    QString encodingText;
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* save = qobject_cast<CSaveFileDlg*>(&dialog);
        if (save == nullptr)
            return static_cast<int>(QDialog::Rejected);
        eolRow = save->LineEndings()->currentIndex();
        encodingText = save->Encoding()->currentText();
        save->selectFile(QString::fromStdString(target));
        save->LineEndings()->setCurrentIndex(1); // Windows (CRLF)
        save->Encoding()->setCurrentIndex(0);    // UNI16_LE
        return static_cast<int>(QDialog::Accepted);
    };
    m_app->ExecuteCommand(ID_TEXT_SAVE_RIGHT_AS);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(eolRow, 3) << "the side's LF line ends are preselected";
    EXPECT_TRUE(encodingText.contains(QStringLiteral("65001"))) << encodingText.toStdString();
    const std::string text = "a\r\nB\r\nc\r\nx\r\nd\r\n";
    // Each ASCII character becomes one little-endian 16-bit unit, the character then a zero byte;
    // "a\r\n" becomes 61 00 0D 00 0A 00.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text)
        utf16 += std::string{c, '\0'};
    EXPECT_EQ(ReadAll(target), utf16);
    EXPECT_EQ(m_doc->GetSidePath(1), target);
    EXPECT_EQ(frame->GetSplitter()->PathBar(1)->text().toStdString(), target);
    EXPECT_EQ(ReadAll(m_right), "a\nB\nc\nx\nd\n") << "the old file stays as it was";

    // Cancelled: nothing is written.
    m_dialogAnswer = [&](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    // A rejected Save As for the left side keeps its path and writes nothing.
    m_app->ExecuteCommand(ID_TEXT_SAVE_LEFT_AS);
    EXPECT_EQ(m_doc->GetSidePath(0), m_left);
    EXPECT_EQ(ReadAll(m_left), "a\nb\nc\nd\n");
}

// The properties sheet shows the current rules and paths. The answer turns on ignore-case and
// makes the left side read-only, then accepts. The rules afterwards must be the old ones plus
// RULE_IGNORECASE only. Rescanning with ignore-case merges b/B, so one block remains.
TEST_F(TextCompareWindowTest, PropertiesChangeTheRulesAndReadOnlyFlagsAndRecompare)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(m_doc->GetSections().GetCount(), 2); // b/B and x
    const std::uint32_t rulesBefore = dynamic_cast<const CTextCompareParams*>(m_doc->GetParams())->m_dwRules;
    bool shownRule = false;
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* properties = qobject_cast<CTextComparisonSheet*>(&dialog);
        if (properties == nullptr)
            return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(properties->windowTitle(), "Comparison Properties");
        auto* objects = properties->FindPage<CCmpObjectsPage>();
        auto* rules = properties->FindPage<CCmpTextRulesPage>();
        EXPECT_EQ(objects->PathBox(1)->currentText().toStdString(), m_right);
        shownRule = rules->RuleBox(RULE_IGNOREEOL)->isChecked();
        rules->RuleBox(RULE_IGNORECASE)->setChecked(true);
        objects->ReadOnlyBox(0)->setChecked(true);
        properties->accept();
        // After accept() this is QDialog::Accepted, which the command treats as OK.
        return properties->result();
    };
    m_app->ExecuteCommand(ID_TEXT_PROPERTIES);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(shownRule, (rulesBefore & RULE_IGNOREEOL) != 0);
    const auto* params = dynamic_cast<const CTextCompareParams*>(m_doc->GetParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_dwRules, rulesBefore | RULE_IGNORECASE) << "the other rules are kept";
    EXPECT_EQ(m_doc->GetSections().GetCount(), 1) << "b and B are equal ignoring case";
    EXPECT_TRUE(m_doc->IsSideReadOnly(0));
    EXPECT_FALSE(m_doc->IsSideReadOnly(1));
}

} // namespace
} // namespace mainwindowtest
