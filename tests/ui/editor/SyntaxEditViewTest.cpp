/*
 * Tests the editor widget and the column helpers it relies on. The TextColumns tests use tab stops
 * of 4 to map byte columns in UTF-8 lines to screen cells and back, and they step by character and
 * by word. The fixture builds a CSyntaxEditContext buffer, attaches a CSyntaxEditView and shows it
 * with the focus. It then sends synthetic key and mouse events and checks the text, caret, anchor,
 * selection and clipboard. Positions are CTextPosition values written as column, then line.
 */
#include "ui/editor/SyntaxEditView.h"

#include "editing/SyntaxEditContext.h"
#include "editing/syntax/SyntaxParserFactory.h"
#include "ui/editor/TextColumns.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace texteditor;

// One CellOfColumn case: columns are byte offsets into text, and cells are screen positions.
struct ColumnCase
{
    const char* name;
    std::string text;
    int column;
    int cell; // CellOfColumn(text, column, 4)
};

TEST(TextColumns, CellsCountTabStopsAndWholeCharacters)
{
    // With tab size 4: in "ab\tx" the tab starts at cell 2 and runs to the stop at 4, so column 3
    // is cell 4. In "abcd\tx" the tab starts on a stop and takes all 4 cells, up to 8. A stray or
    // cut-off byte takes one cell each. A column past the end gives the cell of the line's end.
    const ColumnCase cases[] = {
        {"plain", "abc", 2, 2},
        {"tab at start", "\tx", 1, 4},
        {"tab after two", "ab\tx", 3, 4},
        {"tab at a stop", "abcd\tx", 5, 8},
        {"two-byte char", "\xC3\xA9z", 2, 1},
        {"four-byte char", "\xF0\x9F\x98\x80z", 4, 1},
        {"stray continuation byte", "\x80z", 1, 1},
        {"cut-off sequence", "\xE2\x82", 2, 2},
        {"past the end", "ab", 9, 2},
    };
    for (const ColumnCase& c : cases)
        EXPECT_EQ(CellOfColumn(c.text, c.column, 4), c.cell) << c.name;
}

TEST(TextColumns, CellsMapBackToTheNearestCharacterBoundary)
{
    // "a\tb": the tab runs from cell 1 to 4.
    const std::string text = "a\tb";
    // Cell 2 is one cell from the tab's start and two from its end, so it maps to column 1. Cell 3
    // is the reverse case and maps to column 2. Cell 40 is past the line and gives its length, 3.
    EXPECT_EQ(ColumnOfCell(text, 0, 4), 0);
    EXPECT_EQ(ColumnOfCell(text, 1, 4), 1);
    EXPECT_EQ(ColumnOfCell(text, 2, 4), 1) << "nearer the tab's start";
    EXPECT_EQ(ColumnOfCell(text, 3, 4), 2) << "nearer the tab's end";
    EXPECT_EQ(ColumnOfCell(text, 4, 4), 2);
    EXPECT_EQ(ColumnOfCell(text, 40, 4), 3);
    // Never inside a multi-byte character.
    EXPECT_EQ(ColumnOfCell("\xC3\xA9\xC3\xA9", 1, 4), 2);
}

TEST(TextColumns, StepsAndWordsKeepToCharacterBoundaries)
{
    // NextColumn steps from 1 straight to 4 over one whole sequence. The continuation byte at 4,
    // which has no lead byte, is stepped over alone.
    const std::string text = "x\xE2\x82\xAC\x80y";
    EXPECT_EQ(NextColumn(text, 1), 4);
    EXPECT_EQ(PrevColumn(text, 4), 1);
    EXPECT_EQ(NextColumn(text, 4), 5) << "a stray byte is a character of its own";
    EXPECT_EQ(PrevColumn(text, 5), 4);

    // foo_bar covers columns 2 to 8, so the underscore belongs to the word, and "(" at 9 is a step
    // of its own. PrevWordColumn from the end, 23, lands on "end" at 20. WordAt on column 4 gives
    // the range 2 to 9.
    const std::string line = "  foo_bar(baz, 12)  end";
    EXPECT_EQ(NextWordColumn(line, 0), 2);
    EXPECT_EQ(NextWordColumn(line, 2), 9);
    EXPECT_EQ(NextWordColumn(line, 9), 10);
    EXPECT_EQ(PrevWordColumn(line, 9), 2);
    EXPECT_EQ(PrevWordColumn(line, static_cast<int>(line.size())), 20);
    EXPECT_EQ(PrevWordColumn(line, 2), 0);
    int start = 0, end = 0;
    WordAt(line, 4, start, end);
    EXPECT_EQ(line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), "foo_bar");
}

// An editor view over a small buffer, shown offscreen with the focus.
class SyntaxEditViewTest : public ::testing::Test
{
protected:
    // The modified flag is cleared after the insert, so later IsModified checks see only what the
    // keys did. processEvents lets the show, activation and focus take effect before any key is
    // sent.
    void Load(std::string_view text, int eolStyle = 3)
    {
        m_buffer.InitNew(eolStyle);
        int line = 0, column = 0;
        m_buffer.InsertText(nullptr, 0, 0, text, line, column, UNDO_UNKNOWN, false);
        m_buffer.SetModified(false);
        m_view.SetBuffer(&m_buffer);
        m_view.resize(400, 10 * m_view.GetLineHeight() + 4);
        m_view.show();
        m_view.activateWindow();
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

    void Keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
    {
        for (const auto& [key, mods] : keys)
            QTest::keyClick(&m_view, key, mods);
    }

    // Turns the column into a cell so that tabs count. The point is one pixel into the cell and
    // two pixels into the row, counted from the top visible line. With three lines the margin is 2
    // char widths plus 4.
    QPoint PointAt(int column, int line) const
    {
        const std::string_view text = m_buffer.GetLineText(line);
        const int cell = CellOfColumn(text, column, m_view.GetTabSize());
        // The margin is as wide as the digits of the last line number plus one, plus a gap.
        const int margin = (QString::number(m_buffer.GetLineCount()).size() + 1) * m_view.GetCharWidth() + 4;
        return {margin + cell * m_view.GetCharWidth() + 1, (line - m_view.GetTopLine()) * m_view.GetLineHeight() + 2};
    }

    // The buffer is declared before the view, so the view is destroyed first and never outlives
    // the buffer it points at.
    CSyntaxEditContext m_buffer;
    CSyntaxEditView m_view;
};

TEST_F(SyntaxEditViewTest, TypingEnterAndBackspaceEditTheBuffer)
{
    Load("    int x;");
    Keys({{Qt::Key_End, Qt::NoModifier}});
    // é, as a keyboard layout sends it: a key event with text and no key code of its own.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(&m_view, &press);
    // End puts the caret at 10 and é takes bytes 10 and 11. Enter copies the four leading blanks,
    // and y follows them.
    Keys({{Qt::Key_Return, Qt::NoModifier}});
    QTest::keyClicks(&m_view, "y");
    EXPECT_EQ(Text(), "    int x;\xC3\xA9\n    y") << "Enter keeps the indentation";
    // The caret after the indentation: Home goes to column 0.
    Keys({{Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
          {Qt::Key_Backspace, Qt::NoModifier}});
    EXPECT_EQ(Text(), "    int x;    ") << "backspace at column 0 joins the lines, then removes é whole";
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{10, 0}));
    // Delete removes one blank after column 10. Tab then inserts a tab character, not blanks.
    Keys({{Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}});
    EXPECT_EQ(Text(), "    int x;\t   ");
    EXPECT_TRUE(m_buffer.IsModified());
}

TEST_F(SyntaxEditViewTest, UndoTakesBackTypedWordsAsOneStepAndRedoRestoresThem)
{
    Load("a");
    Keys({{Qt::Key_End, Qt::NoModifier}});
    QTest::keyClicks(&m_view, "bcd");
    // Left between "bcd" and X splits them into separate undo steps.
    Keys({{Qt::Key_Left, Qt::NoModifier}});
    QTest::keyClicks(&m_view, "X");
    ASSERT_EQ(Text(), "abcXd");
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(Text(), "abcd") << "moving the caret starts a new undo step";
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(Text(), "a") << "the typed run is one step";
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(Text(), "a") << "nothing more to undo";
    Keys({{Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(Text(), "abcXd");
    EXPECT_EQ(m_view.GetCursorPos().line, 0);
}

struct MoveCase
{
    const char* name;
    CTextPosition from;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    CTextPosition anchor;
    CTextPosition cursor;
};

TEST_F(SyntaxEditViewTest, KeysMoveTheCaretAndShiftSelects)
{
    Load("first line\n\tsecond\nx\n  last one");
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // Every case expects the anchor at from, even after shift cases, so SetCursorPos also resets
    // the anchor. With three Downs the caret goes from cell 5 to column 2 behind the tab, then to
    // the end of the one-byte line, then back to column 5, because the wanted cell is kept.
    const MoveCase cases[] = {
        {"right wraps to the next line", {10, 0}, {{Qt::Key_Right, none}}, {0, 1}, {0, 1}},
        {"left wraps to the previous end", {0, 1}, {{Qt::Key_Left, none}}, {10, 0}, {10, 0}},
        {"down keeps the screen column across a tab", {5, 0}, {{Qt::Key_Down, none}}, {2, 1}, {2, 1}},
        {"down then down again returns to the wanted column", {5, 0},
         {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}, {5, 3}, {5, 3}},
        {"ctrl+right steps over a word", {0, 0}, {{Qt::Key_Right, ctrl}}, {6, 0}, {6, 0}},
        {"ctrl+left steps back a word", {10, 0}, {{Qt::Key_Left, ctrl}}, {6, 0}, {6, 0}},
        {"home goes to the indentation, then to column 0", {6, 3},
         {{Qt::Key_Home, none}}, {2, 3}, {2, 3}},
        {"second home", {2, 3}, {{Qt::Key_Home, none}}, {0, 3}, {0, 3}},
        {"end", {0, 1}, {{Qt::Key_End, none}}, {7, 1}, {7, 1}},
        {"ctrl+end and ctrl+home", {3, 1}, {{Qt::Key_End, ctrl}}, {10, 3}, {10, 3}},
        {"ctrl+home", {3, 2}, {{Qt::Key_Home, ctrl}}, {0, 0}, {0, 0}},
        {"shift+end selects to the end", {2, 0}, {{Qt::Key_End, shift}}, {2, 0}, {10, 0}},
        {"shift+down extends over lines", {2, 0}, {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}}, {2, 0}, {1, 2}},
        {"ctrl+shift+end selects to the end of the text", {0, 2}, {{Qt::Key_End, ctrl | shift}}, {0, 2}, {10, 3}},
        {"left on a selection goes to its start", {2, 0},
         {{Qt::Key_End, shift}, {Qt::Key_Left, none}}, {2, 0}, {2, 0}},
        {"page down stops at the last line", {0, 0}, {{Qt::Key_PageDown, none}}, {0, 3}, {0, 3}},
        {"up on the first line goes to its start", {4, 0}, {{Qt::Key_Up, none}}, {0, 0}, {0, 0}},
    };
    for (const MoveCase& c : cases)
    {
        m_view.SetCursorPos(c.from);
        for (const auto& [key, mods] : c.keys)
            QTest::keyClick(&m_view, key, mods);
        EXPECT_EQ(m_view.GetAnchor(), c.anchor) << c.name;
        EXPECT_EQ(m_view.GetCursorPos(), c.cursor) << c.name;
    }
    Keys({{Qt::Key_A, ctrl}});
    EXPECT_EQ(m_view.GetSelectedText(), "first line\n\tsecond\nx\n  last one");
}

TEST_F(SyntaxEditViewTest, ClipboardKeysCopyCutAndPasteWithTheBuffersLineEnds)
{
    Load("one\r\ntwo\r\nthree", 1);
    m_view.SetSelection({1, 0}, {2, 1});
    Keys({{Qt::Key_C, Qt::ControlModifier}});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ne\ntw"));
    Keys({{Qt::Key_Delete, Qt::ShiftModifier}}); // cut
    EXPECT_EQ(m_buffer.GetLineText(0), "oo");
    EXPECT_EQ(m_buffer.GetLineCount(), 2);
    Keys({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}});
    ASSERT_EQ(m_buffer.GetLineCount(), 3);
    EXPECT_EQ(m_buffer.GetLineText(1), "threene");
    EXPECT_EQ(m_buffer.GetLineEol(1), "\r\n") << "pasted line ends follow the file's";
    EXPECT_EQ(m_buffer.GetLineText(2), "tw");

    QApplication::clipboard()->setText(QStringLiteral("A\nB"));
    m_view.SetSelection({0, 0}, {2, 0});
    Keys({{Qt::Key_V, Qt::ControlModifier}});
    EXPECT_EQ(m_buffer.GetLineText(0), "A");
    EXPECT_EQ(m_buffer.GetLineText(1), "B");
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(m_buffer.GetLineText(0), "oo") << "one undo takes back the whole paste";
    m_view.SetSelection({0, 0}, {1, 0});
    Keys({{Qt::Key_Insert, Qt::ControlModifier}});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("o"));
}

TEST_F(SyntaxEditViewTest, AReadOnlyBufferMovesButRefusesEveryEdit)
{
    Load("keep\nme");
    m_buffer.SetReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    Keys({{Qt::Key_Down, Qt::NoModifier}});
    QTest::keyClicks(&m_view, "zz");
    Keys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_V, Qt::ControlModifier},
          {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}});
    EXPECT_EQ(Text(), "keep\nme");
    EXPECT_FALSE(m_buffer.IsModified());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted")) << "a refused cut copies nothing";
}

TEST_F(SyntaxEditViewTest, TheMouseClicksDragsAndDoubleClicksToSelect)
{
    Load("alpha beta\n\tgamma\nend");
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(3, 0));
    EXPECT_EQ(m_view.GetCursorPos(), (CTextPosition{3, 0}));
    // Dragging from line 0 to the middle of "gamma" on line 1 (behind a tab).
    QTest::mousePress(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(6, 0));
    QMouseEvent move(QEvent::MouseMove, PointAt(3, 1), m_view.viewport()->mapToGlobal(PointAt(3, 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &move);
    QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(3, 1));
    EXPECT_EQ(m_view.GetSelectedText(), "beta\n\tga");
    // Shift+click extends from the anchor.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::ShiftModifier, PointAt(1, 2));
    EXPECT_EQ(m_view.GetSelectedText(), "beta\n\tgamma\ne");
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(3, 1));
    EXPECT_EQ(m_view.GetSelectedText(), "gamma");
    // The margin selects a whole line.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, m_view.GetLineHeight() + 2));
    EXPECT_EQ(m_view.GetSelectedText(), "\tgamma\n");
}

TEST_F(SyntaxEditViewTest, TheCaretStaysVisibleAndOtherViewsFollowEdits)
{
    std::string text;
    // The text ends with a line end, so there are 201 lines and the last one, 200, is empty.
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    Load(text);
    Keys({{Qt::Key_End, Qt::ControlModifier}});
    const int last = m_buffer.GetLineCount() - 1;
    EXPECT_GE(last, m_view.GetTopLine());
    EXPECT_LT(last, m_view.GetTopLine() + m_view.GetScreenLines());
    EXPECT_EQ(m_view.verticalScrollBar()->value(), m_view.GetTopLine());
    Keys({{Qt::Key_PageUp, Qt::NoModifier}});
    EXPECT_EQ(m_view.GetCursorPos().line, last - m_view.GetScreenLines());

    // A second view on the same buffer keeps its caret on the same text when lines go in above it.
    CSyntaxEditView other;
    other.SetBuffer(&m_buffer);
    other.SetCursorPos({2, 100});
    m_view.SetCursorPos({0, 10});
    QApplication::clipboard()->setText(QStringLiteral("new\nnew\n"));
    Keys({{Qt::Key_V, Qt::ControlModifier}});
    EXPECT_EQ(other.GetCursorPos(), (CTextPosition{2, 102}));
    other.SetBuffer(nullptr);
}

TEST_F(SyntaxEditViewTest, RowsAreColouredByTheBuffersParser)
{
    CSyntaxParserFactory parsers;
    parsers.CreateParsers();
    Load("int x; // note");
    m_buffer.SetParser(parsers.FindParserForExtension("cpp"));
    m_view.clearFocus(); // no caret in the picture
    QImage shot(m_view.viewport()->size(), QImage::Format_RGB32);
    m_view.viewport()->render(&shot);
    // The keyword is blue, the comment green: look for both in the first row.
    bool blue = false, green = false;
    // Only the first row is scanned. The thresholds accept any strong blue and any strong green,
    // not exact colours.
    for (int y = 0; y < m_view.GetLineHeight(); ++y)
        for (int x = 0; x < shot.width(); ++x)
        {
            const QColor pixel = shot.pixelColor(x, y);
            blue |= pixel.blue() > 150 && pixel.red() < 80 && pixel.green() < 80;
            green |= pixel.green() > 90 && pixel.red() < 60 && pixel.blue() < 60;
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(green);
}

} // namespace
