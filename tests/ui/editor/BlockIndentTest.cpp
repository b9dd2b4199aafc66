/*
 * Checks block indenting in the syntax edit view. Tab and Shift+Tab change every line a selection
 * covers as one undo step, Shift+Tab without a selection outdents the caret's line, and a
 * read-only buffer keeps its text. Each test loads text into the buffer, then shows and focuses
 * the view so simulated key clicks reach it, and compares the whole text afterwards.
 */
#include "ui/editor/SyntaxEditView.h"

#include "editing/SyntaxEditContext.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace
{
class BlockIndentTest : public ::testing::Test
{
protected:
    // The modified flag is cleared after loading, so only key edits count. Processing events lets
    // the view appear and take focus before keys are sent.
    void Load(std::string_view text)
    {
        m_buffer.InitNew(3);
        int line = 0, column = 0;
        m_buffer.InsertText(nullptr, 0, 0, text, line, column, UNDO_UNKNOWN, false);
        m_buffer.SetModified(false);
        m_view.SetBuffer(&m_buffer);
        m_view.resize(400, 200);
        m_view.show();
        m_view.setFocus();
        QApplication::processEvents();
    }

    std::string Text() const
    {
        std::string text;
        const int last = m_buffer.GetLineCount() - 1;
        m_buffer.GetText(0, 0, last, m_buffer.GetLineLength(last), text, 3);
        return text;
    }

    CSyntaxEditContext m_buffer;
    CSyntaxEditView m_view;
};

TEST_F(BlockIndentTest, TabIndentsEverySelectedLineAndUndoTakesItBackInOneStep)
{
    Load("one\n\ntwo\nthree\nfour");
    // From the middle of "one" to the start of "three": "three" is not part of it.
    m_view.SetSelection({1, 0}, {0, 3});
    QSignalSpy edited(&m_view, &CSyntaxEditView::Edited);
    QTest::keyClick(&m_view, Qt::Key_Tab);
    EXPECT_EQ(Text(), "\tone\n\n\ttwo\nthree\nfour") << "empty lines get no tab";
    EXPECT_EQ(m_view.GetSelectedText(), "\tone\n\n\ttwo\n") << "the lines stay selected whole";
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), UNDO_INDENT);
    QTest::keyClick(&m_view, Qt::Key_Tab);
    EXPECT_EQ(Text(), "\t\tone\n\n\t\ttwo\nthree\nfour");
    QTest::keyClick(&m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "\tone\n\n\ttwo\nthree\nfour") << "one step per Tab";
    QTest::keyClick(&m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "one\n\ntwo\nthree\nfour");
    EXPECT_FALSE(m_buffer.CanUndo());
}

TEST_F(BlockIndentTest, ShiftTabTakesOffOneLevelATabOrBlanksUpToTheTabSize)
{
    Load("\tone\n      two\n  three\nfour\n \tfive");
    m_view.SetSelection({2, 4}, {0, 0}); // backwards, ending inside the last line
    // Six blanks lose four and two blanks lose both. On the last line only the blank before the
    // tab goes, because a level is either one tab or leading blanks.
    QTest::keyClick(&m_view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "one\n  two\nthree\nfour\n\tfive");
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{0, 0})) << "the caret stays at the selection's start";
    QTest::keyClick(&m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "\tone\n      two\n  three\nfour\n \tfive");

    // Without a selection, Shift+Tab outdents the caret's line (the caret keeps to its text) and
    // Tab types a tab.
    m_view.SetCursorPos({6, 1});
    QTest::keyClick(&m_view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m_buffer.GetLineText(1), "  two");
    // The caret was before t at column 6 and stays before it at column 2.
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{2, 1}));
    QTest::keyClick(&m_view, Qt::Key_Tab);
    EXPECT_EQ(m_buffer.GetLineText(1), "  \ttwo");
}

TEST_F(BlockIndentTest, AReadOnlyBufferKeepsItsLines)
{
    Load("a\nb\n");
    m_buffer.SetReadOnly(true);
    // Both keys are pressed on a two-line selection, and neither may change the text.
    m_view.SetSelection({0, 0}, {1, 1});
    QTest::keyClick(&m_view, Qt::Key_Tab);
    QTest::keyClick(&m_view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "a\nb\n");
}
} // namespace
