// The panes of a folder comparison: their rows and colours, sorting, navigation, finding,
// selection, expansion and the commands and keys on the focused row.
#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include "app/AppCommands.h"
#include "app/framework/CommonDocTemplate.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderComparer.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/PathBar.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>

namespace
{

using foldercomparetest::FolderCompareWindowTest;

TEST_F(FolderCompareWindowTest, ALeftOrphanShowsAnEmptyRightRowInTheOrphanColours)
{
    Both("same.txt", "same\n", "same\n");
    File(m_left + "/only-left.txt", "left\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // The host holds one page per opened comparison.
    ASSERT_EQ(m_host.m_pages.size(), 1u);
    const int row = RowOf("only-left.txt");
    ASSERT_GE(row, 0);
    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);
    EXPECT_EQ(Text(left, row, FOLDER_COLUMN_NAME), "only-left.txt");
    // "left\n" is five bytes.
    EXPECT_EQ(Text(left, row, FOLDER_COLUMN_SIZE), "5");
    // The empty side shows nothing in any column.
    for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
        EXPECT_EQ(Text(right, row, column), "") << column;
    EXPECT_EQ(Background(left, row), FolderPaletteColor(m_app->GetFolderComparer(), 7));
    EXPECT_EQ(Background(right, row), FolderPaletteColor(m_app->GetFolderComparer(), 8));
    // The two sides of an orphan row take different colours.
    EXPECT_NE(FolderPaletteColor(m_app->GetFolderComparer(), 7),
              FolderPaletteColor(m_app->GetFolderComparer(), 8));
    // An identical row keeps the list's own background, and no icon shows on the empty side.
    const int same = RowOf("same.txt");
    // The role is absent altogether, not merely a matching colour, and Background would read that
    // absence as black.
    EXPECT_FALSE(left->GetModel()->index(same, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(right->GetModel()->index(row, 0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(left->GetModel()->index(row, 0).data(Qt::DecorationRole).isValid());
    // The path bars show the roots.
    EXPECT_EQ(left->GetPathBar()->GetPathText().toStdString(), m_left);
    EXPECT_EQ(right->GetPathBar()->GetPathText().toStdString(), m_right);
    // Each bar offers its own side's recent folders.
    auto* recent = right->GetPathBar()->findChild<QComboBox*>();
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->count(), 1);
    // The first history entry is this side's root, and the other side's root does not appear at
    // all.
    EXPECT_EQ(recent->itemText(0).toStdString(), m_right);
    EXPECT_EQ(recent->findText(QString::fromStdString(m_left)), -1);
}

// The path bar's history offers only folders that are still there.
TEST_F(FolderCompareWindowTest, ThePathBarHistoryLeavesOutFoldersThatAreGone)
{
    // Opened once as the left root so it enters the history, then removed.
    const std::string gone = m_temp / "gone";
    std::filesystem::create_directories(gone);
    ASSERT_NE(Open(gone, m_right), nullptr);
    std::filesystem::remove(gone);
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    auto* recent = frame->GetView(0)->GetPathBar()->findChild<QComboBox*>();
    ASSERT_NE(recent, nullptr);
    EXPECT_GE(recent->findText(QString::fromStdString(m_left)), 0);
    // The removed folder is dropped from the history while the existing left root is kept.
    EXPECT_EQ(recent->findText(QString::fromStdString(gone)), -1);
}

TEST_F(FolderCompareWindowTest, SuppressFiltersBringsBackHiddenAndExcludedRows)
{
    Both("a.txt", "a\n", "a\n");
    Both("b.txt", "b\n", "bb\n");
    Both("c.txt", "c\n", "c\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    // Three rows to start with.
    ASSERT_EQ(left->GetModel()->rowCount(), 3);

    left->SelectOnly(RowOf("a.txt"));
    // Hiding and excluding both take the row out of the list, and afterwards both panes show the
    // same single row.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_HIDE_SELECTED));
    EXPECT_EQ(RowOf("a.txt"), -1);
    left->SelectOnly(RowOf("c.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_EXCLUDE_SELECTED));
    EXPECT_EQ(RowOf("c.txt"), -1);
    EXPECT_EQ(left->GetModel()->rowCount(), 1);
    EXPECT_EQ(frame->GetView(1)->GetModel()->rowCount(), 1);

    // Suppressing the filters brings back the rows removed either way.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SUPPRESS_FILTERS));
    EXPECT_EQ(left->GetModel()->rowCount(), 3);
    EXPECT_EQ(frame->GetView(1)->GetModel()->rowCount(), 3);
    EXPECT_GE(RowOf("a.txt"), 0);
    EXPECT_GE(RowOf("c.txt"), 0);
}

TEST_F(FolderCompareWindowTest, SortingBySizeTwiceSortsDescendingWithFilesBeforeFolders)
{
    // Sizes of 2, 11 and 6 bytes, plus one folder.
    Both("small.txt", "1\n", "1\n");
    Both("large.txt", "1234567890\n", "1234567890\n");
    Both("medium.txt", "12345\n", "12345\n");
    Both("folder/inner.txt", "x\n", "x\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);
    m_host.m_window.show();
    QApplication::processEvents();
    // Selected before sorting, to check afterwards that focus follows the item and not the row
    // number.
    left->SelectOnly(RowOf("medium.txt"));

    ClickHeader(left, FOLDER_COLUMN_SIZE);
    // The first click sorts ascending with the folder first. medium.txt, at row 2, is not checked.
    EXPECT_EQ(Text(left, 0, 0), "folder");
    EXPECT_EQ(Text(left, 1, 0), "small.txt");
    EXPECT_EQ(Text(left, 3, 0), "large.txt");
    EXPECT_TRUE(left->GetTree()->header()->isSortIndicatorShown());
    EXPECT_EQ(left->GetTree()->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    // A second click on the same column reverses the order: files run from largest to smallest,
    // and the folder moves last.
    ClickHeader(left, FOLDER_COLUMN_SIZE);
    const QStringList expected = {"large.txt", "medium.txt", "small.txt", "folder"};
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(Text(left, row, 0), expected[row]) << row;
        EXPECT_EQ(Text(right, row, 0), expected[row]) << row; // the other pane sorts the same way
    }
    EXPECT_EQ(left->GetTree()->header()->sortIndicatorSection(), FOLDER_COLUMN_SIZE);
    EXPECT_EQ(left->GetTree()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(right->GetTree()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The focused item stays focused at its new place.
    EXPECT_EQ(left->GetFocusedRow(), 1);
}

TEST_F(FolderCompareWindowTest, DifferenceNavigationStopsOnDifferentFilesOnly)
{
    Both("a.txt", "a\n", "aa\n");  // different, first row
    Both("b.txt", "b\n", "b\n");   // identical
    Both("c.txt", "c\n", "cc\n");  // different
    Both("d.txt", "d\n", "d\n");   // identical
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    // Enabled because two pairs differ.
    EXPECT_TRUE(m_app->UpdateCommand(ID_FC_FIRST_DIFFERENCE).m_bEnabled);

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_FIRST_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), 0);
    // Navigating also selects the row, in both panes.
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt")); // no further difference
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), 0);
    // The last difference is c.txt, because the fourth row is identical.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_LAST_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));

    // Ctrl with the wheel towards the user is "Next Difference".
    left->SelectOnly(0);
    // An angle delta of -120 on the y axis is one wheel notch towards the user, here with Ctrl
    // held.
    QWheelEvent wheel(QPointF(10, 10), left->GetTree()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(left->GetTree()->viewport(), &wheel);
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));
}

TEST_F(FolderCompareWindowTest, NavigationIsDisabledWhenEverythingIsIdentical)
{
    Both("a.txt", "a\n", "a\n");
    ASSERT_NE(Open(m_left, m_right), nullptr);
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_NEXT_DIFFERENCE).m_bEnabled);
    // There is nothing to navigate to, so both commands are disabled.
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_FIRST_DIFFERENCE).m_bEnabled);
}

TEST_F(FolderCompareWindowTest, FindingReadFindsTheReadme)
{
    // The sample files are copied into both roots.
    CopySamples();
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    // The upper-case text finds the lower-case readme.txt, and the selection is mirrored in the
    // right pane.
    EXPECT_TRUE(left->FindText("READ", true));
    ASSERT_NE(left->GetFocusedItem(), nullptr);
    EXPECT_EQ(left->GetFocusedItem()->GetName(), "readme.txt");
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), left->GetSelectedRows());
    // A failed search still enters the recent finds, newest first.
    EXPECT_FALSE(left->FindText("no such text", true));
    ASSERT_FALSE(m_app->GetFolderComparer().RecentFind().Items().empty());
    EXPECT_EQ(m_app->GetFolderComparer().RecentFind().Items().front(), "no such text");
}

TEST_F(FolderCompareWindowTest, SelectionAndExpansionAreMirrored)
{
    Both("folder/inner.txt", "x\n", "xy\n");
    Both("a.txt", "a\n", "a\n");
    Both("b.txt", "b\n", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);

    // The folder sorts first, so row 1 is a.txt. Selecting it on the left selects and focuses it
    // on the right.
    left->SelectOnly(1);
    EXPECT_EQ(right->GetSelectedRows(), std::vector<int>{1});
    EXPECT_EQ(right->GetFocusedRow(), 1);
    // A row added to the right pane's selection is added on the left too.
    right->SetRowSelected(2, true);
    EXPECT_EQ(left->GetSelectedRows(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m_app->ExecuteCommand(42100)); // invert
    // Inverting rows 1 and 2 of three rows leaves row 0, the folder.
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(right->GetSelectedRows(), std::vector<int>{0});

    // Enter on the folder row expands it in both panes (one row list); the selection follows the item.
    right->SelectOnly(0);
    right->GetTree()->setFocus();
    QTest::keyClick(right->GetTree(), Qt::Key_Return);
    // Expansion inserts the folder's one file at row 1 with level 1, and both panes show it.
    ASSERT_EQ(left->GetModel()->rowCount(), 4);
    EXPECT_EQ(Text(left, 1, 0), "inner.txt");
    EXPECT_EQ(Text(right, 1, 0), "inner.txt");
    EXPECT_EQ(left->GetModel()->index(1, 0).data(CFolderCompareModel::LevelRole).toInt(), 1);
    // The folder, still at row 0, stays the selection.
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    // Left collapses it again.
    QTest::keyClick(right->GetTree(), Qt::Key_Left);
    EXPECT_EQ(left->GetModel()->rowCount(), 3);

    // The detail list follows the focused item of the left pane.
    left->SelectOnly(RowOf("a.txt"));
    // One item per side, and column 8 of the second holds the right root.
    ASSERT_EQ(frame->GetDetailView()->topLevelItemCount(), 2);
    EXPECT_EQ(frame->GetDetailView()->topLevelItem(0)->text(0), "a.txt");
    EXPECT_EQ(frame->GetDetailView()->topLevelItem(1)->text(8).toStdString(), m_right);
}

// Tab walks from the left tree to the right tree and on to the detail list; Shift+Tab comes back.
TEST_F(FolderCompareWindowTest, TabGoesFromTreeToTreeThenToTheDetailList)
{
    Both("a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // The window must be active for Tab to move keyboard focus.
    QWidget* window = frame->GetView(0)->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* leftTree = frame->GetView(0)->GetTree();
    QWidget* rightTree = frame->GetView(1)->GetTree();
    leftTree->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), leftTree);
    QTest::keyClick(leftTree, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rightTree);
    QTest::keyClick(rightTree, Qt::Key_Tab);
    // Either the detail list itself or one of its children may take the focus.
    EXPECT_TRUE(QApplication::focusWidget() == frame->GetDetailView() ||
                frame->GetDetailView()->isAncestorOf(QApplication::focusWidget()));
    // Focus is put back on the right tree directly, and Shift+Tab then returns to the left.
    rightTree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rightTree, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), leftTree);
}

// Made small, the window gives its height to the panes: the detail list takes at most a quarter.
TEST_F(FolderCompareWindowTest, ASmallWindowKeepsMostOfItsHeightForThePanes)
{
    for (int i = 0; i < 30; ++i)
        Both("f" + std::to_string(i) + ".txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // The splitter between the panes (with the map bar) and the detail list.
    auto* vertical = qobject_cast<QSplitter*>(frame->GetDetailView()->parentWidget());
    ASSERT_NE(vertical, nullptr);
    QWidget* page = frame->GetPage();
    m_host.m_window.show();
    page->resize(800, 600);
    QApplication::processEvents();
    // Height at full size, to compare with after the window grows again.
    const int detail = frame->GetDetailView()->height();
    page->resize(800, 220);
    QApplication::processEvents();
    QApplication::processEvents();
    const QList<int> sizes = vertical->sizes();
    // The detail part may be at most a quarter of the total, plus a few pixels. For example, panes
    // 150 and detail 50 give 200 ≤ 204, which passes, while 148 and 52 give 208, which fails.
    EXPECT_LE(sizes[1] * 4, sizes[0] + sizes[1] + 4) << "panes " << sizes[0] << ", detail " << sizes[1];
    // Grown again, the panes take the room; the detail list stays as small as it became.
    page->resize(800, 600);
    QApplication::processEvents();
    QApplication::processEvents();
    // The detail list is no taller than it was before shrinking, and the panes get more than three
    // times its height.
    EXPECT_LE(frame->GetDetailView()->height(), detail);
    EXPECT_GT(vertical->sizes()[0], vertical->sizes()[1] * 3);
}

TEST_F(FolderCompareWindowTest, ColumnsFollowTheDocumentsMask)
{
    Both("a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // The current state is read, so the toggle is checked from whichever state it starts in.
    const bool shown = m_doc->IsColumnVisible(FOLDER_COLUMN_CRC);
    // The command for a column is the first column command plus the column's index.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_COLUMN_FIRST + FOLDER_COLUMN_CRC));
    // Both panes follow, and the column is hidden exactly when it was shown before.
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(frame->GetView(side)->GetTree()->isColumnHidden(FOLDER_COLUMN_CRC), shown) << side;
    // The Name column stays.
    m_app->ExecuteCommand(ID_FC_COLUMN_FIRST + FOLDER_COLUMN_NAME);
    EXPECT_FALSE(frame->GetView(0)->GetTree()->isColumnHidden(FOLDER_COLUMN_NAME));
}

TEST_F(FolderCompareWindowTest, InQuickMergeModeTheArrowsWalkTheDifferences)
{
    Both("a.txt", "a\n", "aa\n"); // different
    Both("b.txt", "b\n", "b\n");  // identical
    Both("c.txt", "c\n", "cc\n"); // different
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    CFolderCompareViewEx* left = frame->GetView(0);
    left->SelectOnly(0);
    left->GetTree()->setFocus();
    // Without the mode Down is the next row, identical or not.
    QTest::keyClick(left->GetTree(), Qt::Key_Down);
    // Down from a.txt lands on the identical b.txt.
    EXPECT_EQ(left->GetFocusedRow(), RowOf("b.txt"));
    left->SelectOnly(0);
    // With quick merge on, Down skips the identical b.txt.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    QTest::keyClick(left->GetTree(), Qt::Key_Down);
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));
    QTest::keyClick(left->GetTree(), Qt::Key_Up);
    EXPECT_EQ(left->GetFocusedRow(), RowOf("a.txt"));
    // Right copies the focused row to the right, at once in this mode; Left to the left.
    File(m_left + "/d.txt", "left only\n");
    // The reload picks up the new left-only file, and the mode survives it.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
    EXPECT_TRUE(m_doc->IsQuickMergeMode());
    left->SelectOnly(RowOf("d.txt"));
    // Right copies d.txt from left to right, after which the pair compares identical.
    QTest::keyClick(left->GetTree(), Qt::Key_Right);
    EXPECT_EQ(testsupport::ReadFile(m_right + "/d.txt"), "left only\n");
    EXPECT_TRUE(m_doc->GetRows().GetRowItem(RowOf("d.txt"))->IsIdentical());
    left->SelectOnly(RowOf("c.txt"));
    // Left on c.txt copies the right's "cc\n" over the left file.
    QTest::keyClick(left->GetTree(), Qt::Key_Left);
    EXPECT_EQ(testsupport::ReadFile(m_left + "/c.txt"), "cc\n");
}

TEST_F(FolderCompareWindowTest, CompareToPrefillsTheDialogWithThisSidesPath)
{
    Both("sub/x.txt", "x\n", "y\n");
    Both("z.bin", std::string_view("\0\1bin", 5), std::string_view("\0\1bin", 5));
    Both("t.txt", "t\n", "t\n");
    // Binary on the left, text on the right: the right pane's own file decides.
    Both("mixed.dat", std::string_view("\0\1bin", 5), "text\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* right = frame->GetView(1);
    // The right pane is the side whose path the dialog starts from.
    right->GetTree()->setFocus();
    struct Case
    {
        const char* name;
        ComparisonDialog dialog;
        int type;
    };
    // A folder opens the folder sheet, and a file opens the file wizard with a type of binary or
    // text.
    for (const Case& c : {Case{"sub", ComparisonDialog::FolderSheet, COMPARE_TYPE_FOLDER},
                          Case{"z.bin", ComparisonDialog::FileComparisonWizard, COMPARE_TYPE_BINARY},
                          Case{"t.txt", ComparisonDialog::FileComparisonWizard, COMPARE_TYPE_TEXT},
                          Case{"mixed.dat", ComparisonDialog::FileComparisonWizard, COMPARE_TYPE_TEXT}})
    {
        right->SelectOnly(RowOf(c.name));
        frame->SetActiveView(right);
        EXPECT_TRUE(m_app->UpdateCommand(ID_COMPARE_SELECTED_TO).m_bEnabled) << c.name;
        EXPECT_TRUE(m_app->ExecuteCommand(ID_COMPARE_SELECTED_TO)) << c.name;
        ASSERT_FALSE(m_ui.m_dialogs.empty());
        EXPECT_EQ(m_ui.m_dialogs.back(), c.dialog) << c.name;
        // The dialog starts with the type and this side's full path.
        EXPECT_EQ(m_ui.m_dialogInitials.back(), std::make_pair(c.type, m_right + "/" + c.name)) << c.name;
    }
    // A definition from the dialog opens.
    auto params = std::make_unique<CFolderCompareParams>();
    params->m_objects[0].m_strPath = m_right + "/sub";
    params->m_objects[1].m_strPath = m_left;
    // The answer the scripted dialog gives: the right's sub against the left root.
    m_ui.m_dialogAnswers.push_back(std::move(params));
    right->SelectOnly(RowOf("sub"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_COMPARE_SELECTED_TO));
    // The answer opens a second folder comparison beside the first.
    EXPECT_EQ(m_app->FindDocTemplate(IDR_FOLDERCOMPARE)->GetDocuments().size(), 2u);
}

TEST_F(FolderCompareWindowTest, AHundredThousandFilesLoadAndScrollWithRowsMadeOnDemand)
{
    // 100 folders of 1000 empty files each.
    for (int folder = 0; folder < 100; ++folder)
    {
        const std::string name = "/f" + std::to_string(folder);
        std::filesystem::create_directories(m_left + name);
        std::filesystem::create_directories(m_right + name);
        for (int file = 0; file < 1000; ++file)
        {
            const std::string path = name + "/" + std::to_string(file);
            // Each file is created and closed without being written, so it stays empty and keeps
            // the time of its creation.
            const int fd = ::open((m_left + path).c_str(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
            // Files whose number is a multiple of 100 are skipped on the right, leaving 10 per
            // folder and 1000 in all on the left only.
            if (file % 100 != 0) // a few left orphans for the map bar
            {
                const int other = ::open((m_right + path).c_str(), O_CREAT | O_WRONLY, 0644);
                ASSERT_GE(other, 0);
                ::close(other);
            }
        }
    }
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    m_doc->ExpandAll();
    CFolderCompareViewEx* left = frame->GetView(0);
    // 100 folder rows plus 100 × 1000 file rows make 100100.
    ASSERT_EQ(left->GetModel()->rowCount(), 100100);
    QApplication::processEvents();
    // Scrolling the left pane to its end must bring the right pane to the same value.
    left->GetTree()->verticalScrollBar()->setValue(left->GetTree()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(frame->GetView(1)->GetTree()->verticalScrollBar()->value(),
              left->GetTree()->verticalScrollBar()->value());
    left->SelectOnly(100099);
    QApplication::processEvents();
    // The last row's text is built when it is asked for.
    EXPECT_FALSE(Text(left, 100099, 0).isEmpty());
    frame->GetMapView()->repaint();
    // Even after the map repaints, the model has built only some of the 100100 rows, fewer than
    // 5000.
    EXPECT_GT(left->GetModel()->CachedRowCount(), 0u);
    EXPECT_LT(left->GetModel()->CachedRowCount(), 5000u);
}

TEST_F(FolderCompareWindowTest, ExpandingAFolderRunsOnAWorkerAndKeepsThePanesPlace)
{
    // file100 to file159 differ, and zz holds 30 identical files.
    for (int file = 0; file < 60; ++file)
        Both("file" + std::to_string(100 + file) + ".txt", "a\n", "b\n");
    for (int file = 0; file < 30; ++file)
        Both("zz/" + std::to_string(file) + ".txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    CFolderCompareViewEx* left = frame->GetView(0);
    // The folder comes first; a file far down is selected and scrolled to.
    const int folderRow = RowOf("zz");
    // The folder sorts above the files.
    ASSERT_EQ(folderRow, 0);
    left->SelectOnly(RowOf("file150.txt"));
    // Selecting file150 has scrolled the pane away from the top.
    ASSERT_GT(left->GetTree()->verticalScrollBar()->value(), 0);

    m_ui.m_bBackgroundWork = true;
    left->ExpandRow(folderRow, true);
    // With background work on, expanding starts a run and the pane shows it is busy.
    ASSERT_TRUE(m_doc->IsRunning());
    EXPECT_TRUE(left->IsShowingBusy());
    CPostedMessage message;
    // Pumps posted messages until the run ends, as the other test file's WaitForRun does.
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
    EXPECT_FALSE(left->IsShowingBusy());
    EXPECT_TRUE(m_doc->GetRows().GetRow(folderRow).m_bExpanded);
    // The row after the folder is one of its files, at level 1.
    EXPECT_EQ(m_doc->GetRows().GetRow(folderRow + 1).m_nLevel, 1);
    // The same file is still the selection, in both panes, and still in sight: the pane did not
    // jump to the top.
    ASSERT_NE(left->GetFocusedItem(), nullptr);
    EXPECT_EQ(left->GetFocusedItem()->GetName(), "file150.txt");
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{RowOf("file150.txt")});
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), left->GetSelectedRows());
    EXPECT_GT(left->GetTree()->verticalScrollBar()->value(), 0);
    const QRect shown = left->GetTree()->visualRect(left->GetModel()->index(RowOf("file150.txt"), 0));
    // The selected row's rectangle still meets the viewport.
    EXPECT_TRUE(left->GetTree()->viewport()->rect().intersects(shown));

    // A folder whose files went away since the scan builds an empty level: the rows come back all
    // the same, only that folder stays closed.
    File(m_left + "/gone/x.txt", "x");
    File(m_right + "/gone/x.txt", "x");
    m_ui.m_bBackgroundWork = false;
    // A foreground reload adds gone to the rows, and the count taken now is the baseline.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
    const int rowsBefore = m_doc->GetRows().GetRowCount();
    const int gone = RowOf("gone");
    ASSERT_GE(gone, 0);
    // The files are removed after the reload, so the expansion finds an empty folder.
    std::filesystem::remove(m_left + "/gone/x.txt");
    std::filesystem::remove(m_right + "/gone/x.txt");
    m_ui.m_bBackgroundWork = true;
    left->ExpandRow(gone, true);
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
    // The row count is unchanged, and gone stays collapsed.
    EXPECT_EQ(m_doc->GetRows().GetRowCount(), rowsBefore);
    EXPECT_EQ(left->GetModel()->rowCount(), rowsBefore);
    EXPECT_FALSE(m_doc->GetRows().GetRow(RowOf("gone")).m_bExpanded);
}

TEST_F(FolderCompareWindowTest, SelectionCommandsAndCopyPathsWorkOnTheFocusedPane)
{
    Both("both.txt", "a\n", "ab\n");
    Both("same.txt", "s\n", "s\n");
    File(m_left + "/left-only.txt", "l\n");
    File(m_right + "/right-only.txt", "r\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);

    struct CASE
    {
        unsigned m_nCommand;
        std::vector<std::string> m_names;
    };
    // Each selection command paired with the names it should select, in sorted order.
    const CASE cases[] = {
        {ID_SELECT_ALLDIFFERENT, {"both.txt", "left-only.txt", "right-only.txt"}},
        {ID_SELECT_DIFFERENTBUTORPHANS, {"both.txt"}},
        {ID_SELECT_ORPHANS, {"left-only.txt", "right-only.txt"}},
        {ID_SELECT_LEFTORPHANS, {"left-only.txt"}},
        {ID_SELECT_RIGHTORPHANS, {"right-only.txt"}},
    };
    for (const CASE& c : cases)
    {
        EXPECT_TRUE(m_app->ExecuteCommand(c.m_nCommand)) << c.m_nCommand;
        std::vector<std::string> names;
        // Names are taken from the left pane's selection and sorted before comparing. The right
        // pane's selected rows must match the left's.
        for (CFolderCompareItem* item : left->GetSelectedItems())
            names.push_back(item->GetName());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.m_names) << c.m_nCommand;
        EXPECT_EQ(right->GetSelectedRows(), left->GetSelectedRows()) << c.m_nCommand;
    }
    EXPECT_TRUE(m_app->ExecuteCommand(57642)); // Select All
    // Select All selects all four rows.
    EXPECT_EQ(right->GetSelectedRows().size(), 4u);

    // The right pane copies its own side's path; a missing side leaves the command disabled.
    right->SelectOnly(RowOf("both.txt"));
    right->GetTree()->setFocus();
    frame->SetActiveView(right);
    // From the right pane, the path copied is the right side's.
    EXPECT_TRUE(m_app->ExecuteCommand(42600));
    EXPECT_EQ(m_ui.m_strClipboard, m_right + "/both.txt");
    // This command copies both sides' paths.
    EXPECT_TRUE(m_app->ExecuteCommand(43162));
    // One path a line, as every program here reads lines.
    EXPECT_EQ(m_ui.m_strClipboard, m_left + "/both.txt\n" + m_right + "/both.txt");
    // For a row missing on the right, copying this side's path and copying both paths are
    // disabled, while 43160 stays enabled.
    right->SelectOnly(RowOf("left-only.txt"));
    EXPECT_FALSE(m_app->UpdateCommand(42600).m_bEnabled);
    EXPECT_TRUE(m_app->UpdateCommand(43160).m_bEnabled);
    EXPECT_FALSE(m_app->UpdateCommand(43162).m_bEnabled);

    // The row menu of a file offers Compare first; the menu of the empty area the properties.
    std::unique_ptr<QMenu> fileMenu(left->CreateContextMenu(RowOf("both.txt"), left));
    // A file row's menu has Compare as its default action, and the menu for no row (-1) starts
    // with the comparison properties.
    ASSERT_NE(fileMenu->defaultAction(), nullptr);
    EXPECT_EQ(fileMenu->defaultAction()->text(), "Com&pare");
    std::unique_ptr<QMenu> blankMenu(left->CreateContextMenu(-1, left));
    EXPECT_EQ(blankMenu->actions().front()->text(), "Comparison &Properties...");
}

TEST_F(FolderCompareWindowTest, EnterComparesAFileAndCtrlDoubleClickComparesAFolderPair)
{
    Both("sub/inner.txt", "x\n", "y\n");
    Both("z.bin", std::string_view("\0\1\2binary", 9), std::string_view("\0\1\3binary", 9));
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    CFolderCompareViewEx* left = frame->GetView(0);

    // A binary pair asks first whether to compare it as binary; "No" opens nothing.
    m_ui.m_answers.push_back(IDNO);
    // The binary pair is selected and Enter pressed, with the queued answer waiting for the
    // question that follows.
    left->SelectOnly(RowOf("z.bin"));
    left->GetTree()->setFocus();
    // Enter on the binary pair asks the question, which is the message recorded last.
    QTest::keyClick(left->GetTree(), Qt::Key_Return);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), CFolderCompareDoc::kBinaryAsTextQuestion);

    // Ctrl with a double click on a folder row compares the folder pair in a window of its own.
    CCommonDocTemplate* folders = m_app->FindDocTemplate(IDR_FOLDERCOMPARE);
    ASSERT_EQ(folders->GetDocuments().size(), 1u);
    // The click point is the centre of sub's size cell.
    const QRect cell = left->GetTree()->visualRect(left->GetModel()->index(RowOf("sub"), FOLDER_COLUMN_SIZE));
    QTest::mouseDClick(left->GetTree()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    // Ctrl with a double click opens a second folder comparison, with a page of its own.
    ASSERT_EQ(folders->GetDocuments().size(), 2u);
    EXPECT_EQ(m_host.m_pages.size(), 2u);
    // A plain double click expands it instead.
    QTest::mouseDClick(left->GetTree()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // m_doc still points at the first comparison, because the second was opened by the window and
    // not through Open. The plain double click expanded sub there.
    EXPECT_TRUE(m_doc->GetRows().IsExpanded(m_doc->GetRows().GetRowItem(RowOf("sub"))));
    // The plain double click opens no further document.
    EXPECT_EQ(folders->GetDocuments().size(), 2u);
}

} // namespace
