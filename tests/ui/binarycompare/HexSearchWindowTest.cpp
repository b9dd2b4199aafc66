#include "ui/binarycompare/BinaryEditFrame.h"
#include "ui/binarycompare/HexFindDialog.h"

#include "ui/binarycompare/BinaryWindowFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include <string>

namespace {

using binarywindowtest::BinaryWindowTest;
using binarywindowtest::WhenDialogShows;
using testsupport::WriteFile;
using namespace std::string_literals;

class HexSearchWindowTest : public BinaryWindowTest
{
protected:
    CHexEditView* OpenEditor(const std::string& content)
    {
        m_path = m_temp / "search.bin";
        WriteFile(m_path, content);
        CCommonDoc* document = m_app->OpenBinaryFile(m_path, false);
        EXPECT_NE(document, nullptr);
        m_document = document;
        m_frame = document != nullptr ? dynamic_cast<CBinaryEditFrame*>(document->GetFrame()) : nullptr;
        return m_frame != nullptr ? m_frame->GetView() : nullptr;
    }
    // Runs the find dialog with `text`, Unicode and direction as given.
    static void FindWithDialog(CHexEditView* view, const QString& text, bool unicode, bool backward)
    {
        WhenDialogShows<CHexFindDialog>([text, unicode, backward](CHexFindDialog& dialog) {
            dialog.TextEdit()->setText(text);
            dialog.UnicodeBox()->setChecked(unicode);
            dialog.BackwardBox()->setChecked(backward);
            dialog.accept();
        });
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    }
    std::string m_path;
    CBinaryEditFrame* m_frame = nullptr;
    CCommonDoc* m_document = nullptr;
};

// Text chosen as Unicode is looked for as UTF-16; F3 repeats the search as it was asked, and the
// dialog offers the last choice again.
TEST_F(HexSearchWindowTest, TheFindDialogSearchesUnicodeTextWhenAsked)
{
    CHexEditView* view = OpenEditor("xcd.c\0D\0"s);
    ASSERT_NE(view, nullptr);
    FindWithDialog(view, QStringLiteral("~cd"), true, false);
    EXPECT_EQ(view->SelectionStart(), 4);
    EXPECT_EQ(view->SelectionEnd(), 8);
    EXPECT_TRUE(view->InCharacterArea());
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(m_ui.m_messages.back(), "Search text not found (case insensitive Unicode search)");

    bool offeredUnicode = false;
    QString offeredText;
    WhenDialogShows<CHexFindDialog>([&offeredUnicode, &offeredText](CHexFindDialog& dialog) {
        offeredUnicode = dialog.IsUnicode();
        offeredText = dialog.Text();
        dialog.UnicodeBox()->setChecked(false);
        dialog.BackwardBox()->setChecked(true);
        dialog.accept();
    });
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(offeredUnicode);
    EXPECT_EQ(offeredText, QStringLiteral("~cd"));
    EXPECT_EQ(view->SelectionStart(), 1);
    EXPECT_EQ(view->SelectionEnd(), 3);

    // Hex digits are bytes whether or not Unicode is chosen; a Unicode text that is not found
    // says which search failed.
    FindWithDialog(view, QStringLiteral("63 00 44"), true, false);
    EXPECT_EQ(view->SelectionStart(), 4);
    EXPECT_EQ(view->SelectionEnd(), 7);
    view->SetCaret(0);
    FindWithDialog(view, QStringLiteral("=xc"), true, false);
    EXPECT_EQ(m_ui.m_messages.back(), "Search text not found (forward Unicode search)");
    FindWithDialog(view, QStringLiteral("=\u00e9"), true, true);
    EXPECT_EQ(m_ui.m_messages.back(), "Search text not found (backward Unicode search)");
}

// Esc during a long search asks whether to stop: No goes on, Yes ends it with the selection as it
// was and "Search aborted" in the status line.
TEST_F(HexSearchWindowTest, EscapeAsksWhetherToAbortALongSearch)
{
    std::string content(1024 * 1024, '.');
    content.replace(content.size() - 3, 3, "END");
    CHexEditView* view = OpenEditor(content);
    ASSERT_NE(view, nullptr);
    view->Select(1, 2);
    int looks = 0;
    view->m_searchEscapePressed = [&looks] { return ++looks == 2 || looks == 4; };
    m_ui.m_answers = {IDNO, IDYES};
    EXPECT_FALSE(view->FindText("=END", true));
    EXPECT_EQ(looks, 4);
    EXPECT_EQ(std::count(m_ui.m_messages.begin(), m_ui.m_messages.end(), "Abort search?"), 2);
    EXPECT_EQ(m_ui.m_messages.back(), "Abort search?") << "an aborted search reports no 'not found'";
    EXPECT_EQ(m_frame->GetStatus()->text(), QStringLiteral("Search aborted"));
    EXPECT_EQ(view->SelectionStart(), 1);
    EXPECT_EQ(view->SelectionEnd(), 2);

    view->m_searchEscapePressed = [] { return false; };
    m_ui.m_messages.clear();
    ASSERT_TRUE(view->FindText("=END", true));
    EXPECT_EQ(view->SelectionStart(), static_cast<HexOffset>(content.size() - 3));
    EXPECT_TRUE(m_ui.m_messages.empty());
}

// Without a hook the search watches the keyboard itself: a key typed while it runs edits nothing,
// and Esc reaches the question.
TEST_F(HexSearchWindowTest, KeysPressedDuringASearchAreHeldBackAndEscapeIsSeen)
{
    std::string content(1024 * 1024, '.');
    content.replace(content.size() - 3, 3, "END");
    CHexEditView* view = OpenEditor(content);
    ASSERT_NE(view, nullptr);
    view->SetCaret(0);
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0")));
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    m_ui.m_answers = {IDYES};
    EXPECT_FALSE(view->FindText("=END", true));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), "Abort search?");
    EXPECT_EQ(m_frame->GetStatus()->text(), QStringLiteral("Search aborted"));
    EXPECT_FALSE(m_document->IsModified());
    QApplication::processEvents();
    EXPECT_FALSE(m_document->IsModified()) << "the held-back key must not arrive later";

    // After the search the keyboard is the view's again.
    QTest::keyClick(view, Qt::Key_4);
    EXPECT_TRUE(m_document->IsModified());
}

} // namespace
