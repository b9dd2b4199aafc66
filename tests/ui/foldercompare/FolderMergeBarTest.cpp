// The merge bar between the panes: which rows get which arrows, and what a click does.
#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include "foldercompare/FolderCompareCommands.h"
#include "support/TestSupport.h"
#include "ui/fileops/FolderMergeToolBar.h"

#include <QApplication>

#include <set>

namespace
{

using foldercomparetest::FolderCompareWindowTest;

// "name>" for a copy-to-right arrow, "<name" for a copy-to-left one, "*" when drawn highlighted.
std::set<std::string> Arrows(const CFolderMergeToolBar& bar)
{
    // The panes are laid out at their size first: the arrows are those of the rows in sight.
    QApplication::processEvents();
    std::set<std::string> arrows;
    for (const CFolderMergeToolBar::SButton& button : bar.Buttons())
    {
        const std::string name = button.item->GetName();
        arrows.insert((button.source == 0 ? name + ">" : "<" + name) + (button.newer ? "*" : ""));
    }
    return arrows;
}

// The bar of a shown window, laid out at its size.
CFolderMergeToolBar* MergeBar(CFolderCompareFrameEx* frame)
{
    frame->GetSplitter()->window()->show();
    QApplication::processEvents();
    return qobject_cast<CFolderMergeToolBar*>(frame->GetSplitter()->widget(1));
}

TEST_F(FolderCompareWindowTest, TheMergeBarOffersCopiesForDifferentRowsOnly)
{
    Both("same.txt", "same\n", "same\n");
    Both("diff.txt", "left, newer\n", "right\n");
    foldercomparetest::SetTime(m_left + "/diff.txt", foldercomparetest::kTime + 3600);
    File(m_left + "/leftOnly.txt", "l\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderMergeToolBar* bar = MergeBar(frame);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(frame->GetSplitter()));
    // The newer left file is the one to copy over the older right one.
    EXPECT_EQ(Arrows(*bar), (std::set<std::string>{"diff.txt>*", "<diff.txt", "leftOnly.txt>"}));

    // A read-only left side cannot be copied to.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_LEFT));
    EXPECT_EQ(Arrows(*bar), (std::set<std::string>{"diff.txt>*", "leftOnly.txt>"}));

    // Panes one above the other have no room for it.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_TOGGLE_ORIENTATION));
    EXPECT_FALSE(bar->isVisibleTo(frame->GetSplitter()));
}

TEST_F(FolderCompareWindowTest, AMergeBarClickInQuickMergeModeCopiesTheRowAndUpdatesIt)
{
    Both("diff.txt", "left\n", "right, newer\n");
    foldercomparetest::SetTime(m_right + "/diff.txt", foldercomparetest::kTime + 3600);
    Both("other.txt", "a\n", "longer\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    CFolderMergeToolBar* bar = MergeBar(frame);
    ASSERT_NE(bar, nullptr);
    bool pressed = false;
    QApplication::processEvents();
    for (const CFolderMergeToolBar::SButton& button : bar->Buttons())
        if (button.item->GetName() == "diff.txt" && button.source == 1)
        {
            EXPECT_TRUE(button.newer);
            bar->Press(button, false);
            pressed = true;
            break;
        }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(testsupport::ReadFile(m_left + "/diff.txt"), "right, newer\n");
    EXPECT_EQ(testsupport::ReadFile(m_right + "/diff.txt"), "right, newer\n");
    // The row is identical now, without a rescan: only the other row keeps its arrows.
    EXPECT_EQ(Arrows(*bar), (std::set<std::string>{"other.txt>", "<other.txt"}));
}

} // namespace

namespace
{

using foldercomparetest::FolderCompareWindowTest;

// Copying the last difference away makes the whole comparison identical without a rescan.
TEST_F(FolderCompareWindowTest, TheLastCopyTurnsTheComparisonIdentical)
{
    Both("same.txt", "same\n", "same\n");
    Both("diff.txt", "left\n", "right, longer\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_doc->GetResultText(), "Different");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    CFolderMergeToolBar* bar = MergeBar(frame);
    ASSERT_NE(bar, nullptr);
    const std::vector<CFolderMergeToolBar::SButton> buttons = bar->Buttons();
    ASSERT_FALSE(buttons.empty());
    bar->Press(buttons.front(), false);
    EXPECT_EQ(m_doc->GetResultText(), "Identical");
}

} // namespace
