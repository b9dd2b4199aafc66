#include "ui/MainWindowFixture.h"

#include "editing/SyntaxEditOptions.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/ComboStatusBar.h"
#include "ui/textcompare/TextCompareFrame.h"
#include "ui/textcompare/TextCompareView.h"
#include "ui/textcompare/TextMergeToolBar.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <string>

namespace mainwindowtest
{
namespace
{
// A changed row that is long on the left and short on the right, then equal rows.
class TextCompareWrapTest : public MainWindowTest
{
protected:
    TextCompareWrapTest()
    {
        RegisterTextCompareFrame();
        m_app->SetDocumentFactory(IDR_TEXTCOMPARE, [this] {
            return std::make_unique<CTextCompareDocEx>(*m_app, m_app->GetGeneralOptions(), m_app->GetTextComparer());
        });
        std::string longLine;
        for (int i = 0; i < 60; ++i)
            longLine += "word" + std::to_string(i) + " ";
        std::string tail; // enough rows to scroll
        for (int i = 0; i < 100; ++i)
            tail += "same " + std::to_string(i) + "\n";
        WriteFile(m_temp / "left.txt", "top\n" + longLine + "\n" + tail);
        WriteFile(m_temp / "right.txt", "top\nshort\n" + tail);
    }

    CTextCompareFrame* Open()
    {
        if (!Start())
            return nullptr;
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = m_temp / "left.txt";
        params->m_objects[1].m_strPath = m_temp / "right.txt";
        if (m_app->OpenComparison(*params) == nullptr)
            return nullptr;
        auto* frame = dynamic_cast<CTextCompareFrame*>(m_app->GetActiveFrame());
        QApplication::processEvents();
        return frame;
    }
};

TEST_F(TextCompareWrapTest, WrapLinesKeepsTheRowsOfBothSidesFacingEachOther)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTextCompareView* left = frame->GetView(0);
    CTextCompareView* right = frame->GetView(1);
    m_app->ExecuteCommand(ID_TEXT_WRAP_LINES);
    QApplication::processEvents();
    ASSERT_TRUE(left->GetWordWrap());
    ASSERT_TRUE(right->GetWordWrap());
    const int span = left->OwnRowSpan(1);
    ASSERT_GT(span, 2) << "the long line wraps in the left view";
    EXPECT_EQ(right->OwnRowSpan(1), 1);
    // The short right row takes the height of the long left one: the rows below stay side by side.
    for (int row = 0; row <= 4; ++row)
        EXPECT_EQ(left->RowTopY(row), right->RowTopY(row)) << row;
    EXPECT_EQ(right->RowTopY(2), (1 + span) * right->GetLineHeight());
    EXPECT_EQ(left->DisplayLineCount(), right->DisplayLineCount());

    // The merge bar's buttons of the changed row are as tall as the wrapped row on each side.
    for (const CTextMergeToolBar::SButton& button : frame->GetMergeBar()->Buttons())
        EXPECT_EQ(button.rect.height(), span * left->GetLineHeight());

    // Scrolling one side by a display line scrolls the other by the same.
    left->verticalScrollBar()->setValue(2);
    EXPECT_EQ(right->verticalScrollBar()->value(), 2);
    EXPECT_EQ(right->GetTopLine(), 1) << "inside the wrapped row";

    // Moving down from the short right row goes to the row below, past the wrapped row's extra lines.
    right->setFocus();
    right->SetCursorPos({0, 1});
    QTest::keyClick(right, Qt::Key_Down);
    EXPECT_EQ(right->GetCursorPos().line, 2);

    // The choice is the editor's setting, and the command shows it checked.
    EXPECT_EQ(m_app->GetProfile().GetProfileInt(CSyntaxEditOptions::kSection, "WordWrap", 0), 1);
    m_app->ExecuteCommand(ID_TEXT_WRAP_LINES);
    EXPECT_FALSE(left->GetWordWrap());
    EXPECT_EQ(left->RowTopY(2), 2 * left->GetLineHeight());
    EXPECT_EQ(m_app->GetProfile().GetProfileInt(CSyntaxEditOptions::kSection, "WordWrap", 1), 0);
}

TEST_F(TextCompareWrapTest, AnEditThatLengthensALineWrapsTheFacingRowToo)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    m_app->ExecuteCommand(ID_TEXT_WRAP_LINES);
    CTextCompareView* left = frame->GetView(0);
    CTextCompareView* right = frame->GetView(1);
    QApplication::processEvents();
    const int before = right->RowTopY(3);
    right->setFocus();
    right->SetCursorPos({0, 2}); // "same 0"
    QTest::keyClicks(right, std::string(300, 'x').c_str());
    QApplication::processEvents();
    EXPECT_GT(right->RowTopY(3), before + right->GetLineHeight());
    EXPECT_EQ(left->RowTopY(3), right->RowTopY(3));
}
TEST_F(TextCompareWrapTest, AnotherFontMovesTheMergeBarsButtonsWithTheRows)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    QFont font = frame->GetView(0)->font();
    font.setPointSize(font.pointSize() * 2);
    for (int side = 0; side < 2; ++side)
        frame->GetView(side)->SetEditorFont(font);
    const int lineHeight = frame->GetView(0)->GetLineHeight();
    const auto& buttons = frame->GetMergeBar()->Buttons();
    ASSERT_FALSE(buttons.empty());
    for (const CTextMergeToolBar::SButton& button : buttons)
        EXPECT_EQ(button.rect.top(), lineHeight) << "the changed row is row 1";
}

TEST_F(TextCompareWrapTest, TheDifferencePaneOfTheStatusBarFollowsTheActiveComparison)
{
    CTextCompareFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    QLabel* pane = Window().ComboStatusBar()->DifferencePane();
    EXPECT_TRUE(pane->isVisibleTo(&Window()));
    EXPECT_EQ(pane->text(), QStringLiteral("Diff: 1"));
    m_app->ExecuteCommand(ID_TEXT_NEXT_DIFF);
    EXPECT_EQ(pane->text(), QStringLiteral("Diff: 1/1"));
    EXPECT_EQ(frame->GetPage()->findChildren<QLabel*>(QStringLiteral("DiffStatus")).size(), 0)
        << "not a label of the comparison window";
    // Another page hides it; back on the comparison it shows again.
    Tabs().setCurrentIndex(0);
    EXPECT_FALSE(pane->isVisibleTo(&Window()));
    Tabs().setCurrentIndex(Tabs().indexOf(frame->GetPage()));
    EXPECT_EQ(pane->text(), QStringLiteral("Diff: 1/1"));
    EXPECT_TRUE(pane->isVisibleTo(&Window()));
    m_app->CloseDocument(frame->GetDocument());
    EXPECT_FALSE(pane->isVisibleTo(&Window()));
}
} // namespace
} // namespace mainwindowtest
