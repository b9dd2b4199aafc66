// The window around the panes of a folder comparison: the path bars, drops, the frame's menu and
// commands, the orientations, the map bar, the busy notice and the settings it reads and keeps.
#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include "app/AppCommands.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderComparer.h"
#include "ui/QtText.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/PathBar.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <map>

namespace
{

using foldercomparetest::FolderCompareWindowTest;

TEST_F(FolderCompareWindowTest, DroppingAFileChangesNothingAndAFolderChangesThatSide)
{
    Both("a.txt", "a\n", "a\n");
    File(m_temp / "other/b.txt", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* right = frame->GetView(1);

    // A dropped file changes nothing: both roots keep their paths, and a.txt is still listed.
    Drop(right, QString::fromStdString(m_temp / "other/b.txt"));
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, m_right);
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left);
    EXPECT_GE(RowOf("a.txt"), 0);

    // The folder replaces only the right root, and the path bar and the list follow it.
    Drop(right, QString::fromStdString(m_temp / "other"));
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, m_temp / "other");
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left);
    EXPECT_EQ(right->GetPathBar()->GetPathText().toStdString(), m_temp / "other");
    EXPECT_GE(RowOf("b.txt"), 0);
}

TEST_F(FolderCompareWindowTest, PathBarGoAndUpOneLevelChangeOnlyTheirSide)
{
    Both("sub/a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left + "/sub", m_right + "/sub");
    ASSERT_NE(frame, nullptr);
    CPathBar* bar = frame->GetView(0)->GetPathBar();
    // UpOneLevel moves the left root from sub to its parent, while the right root stays in sub.
    EXPECT_TRUE(bar->UpOneLevel());
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left);
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, m_right + "/sub");
    // A path that is no folder is refused and the bar shows the root again.
    bar->SetPathText(QString::fromStdString(m_left + "/sub/a.txt"));
    EXPECT_FALSE(bar->Go());
    EXPECT_EQ(bar->GetPathText().toStdString(), m_left);
    bar->SetPathText(QString::fromStdString(m_left + "/sub"));
    EXPECT_TRUE(bar->Go());
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left + "/sub");

    // The read-only mark is kept per side, so the left command sets it on the left bar only.
    EXPECT_FALSE(bar->IsReadOnlyShown());
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_LEFT));
    EXPECT_TRUE(bar->IsReadOnlyShown());
    EXPECT_FALSE(frame->GetView(1)->GetPathBar()->IsReadOnlyShown());
}

TEST_F(FolderCompareWindowTest, PathBarKeepsTheBytesOfARootThatIsNotUtf8)
{
    // The folder name ends in a byte that is not valid UTF-8, so the shown text must map back to
    // the same bytes through PathBytes.
    const std::string odd = m_temp / "L\xe9";
    File(odd + "/sub/a.txt", "a\n");
    File(m_right + "/sub/a.txt", "a\n");
    CFolderCompareFrameEx* frame = Open(odd, m_right);
    ASSERT_NE(frame, nullptr);
    CPathBar* bar = frame->GetView(0)->GetPathBar();
    EXPECT_EQ(ui::PathBytes(bar->GetPathText()), odd);
    // Going to the shown path changes nothing; going below it keeps the odd byte.
    EXPECT_TRUE(bar->Go());
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, odd);
    bar->SetPathText(bar->GetPathText() + QStringLiteral("/sub"));
    EXPECT_TRUE(bar->Go());
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, odd + "/sub");
    EXPECT_TRUE(bar->UpOneLevel());
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, odd);

    // A file manager drops the folder as percent-escaped bytes: they arrive whole.
    const std::string oddRight = m_temp / "R\xfc";
    File(oddRight + "/b.txt", "b\n");
    QMimeData mime;
    // Every byte except "/" is percent-encoded, so the odd byte travels as an escape in the URI,
    // and the entry ends with CRLF as text/uri-list expects.
    mime.setData(QStringLiteral("text/uri-list"),
                 "file://" + QByteArray::fromStdString(oddRight).toPercentEncoding("/") + "\r\n");
    QWidget* target = frame->GetView(1)->GetTree()->viewport();
    // The enter event is sent before the drop, as in a real drag, and both go to the same viewport
    // point.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, oddRight);
}

TEST_F(FolderCompareWindowTest, BothOrientationsRenderTheSamples)
{
    CopySamples();
    // The window size is set before the frame opens, and the page is given that size, so the shots
    // have fixed dimensions.
    m_host.m_window.resize(1180, 620);
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    frame->GetPage()->resize(m_host.m_window.size());
    m_doc->ExpandAll();
    QApplication::processEvents();
    frame->GetView(0)->SelectOnly(RowOf("readme.txt"));
    EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Horizontal);
    SaveShot(*frame->GetPage(), "folder_side_by_side");

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_TOGGLE_ORIENTATION));
    QApplication::processEvents();
    EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(m_app->GetGeneralOptions().m_nPanesOrientation, 2);
    // The profile is read with default 0, so 2 can only be a stored value.
    EXPECT_EQ(m_app->GetProfile().GetProfileInt("Settings", "PanesOrientation", 0), 2);
    SaveShot(*frame->GetPage(), "folder_one_above_other");
    // Grid lines are on for one shot and off again, so the later commands run with the starting
    // setting.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_GRID_LINES));
    SaveShot(*frame->GetPage(), "folder_grid_lines");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_GRID_LINES));

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_MAP_BAR));
    EXPECT_TRUE(frame->GetMapView()->isHidden());
    // The default of 1 means that 0 proves the hidden state was written.
    EXPECT_EQ(m_app->GetProfile().GetProfileInt("Settings", "ShowMapBar", 1), 0);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_TOGGLE_ORIENTATION));
    EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Horizontal);
}

TEST_F(FolderCompareWindowTest, FrameMenuRunsCommandsThroughTheRoute)
{
    Both("a.txt", "a\n", "aa\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    const QList<QMenu*> menus = frame->FrameMenus();
    ASSERT_EQ(menus.size(), 1);
    QAction* grid = nullptr;
    // The action is found by its menu text, including the mnemonic.
    for (QAction* action : menus.front()->actions())
        if (action->text() == "&Grid Lines")
            grid = action;
    ASSERT_NE(grid, nullptr);
    const bool before = m_app->GetFolderComparer().m_bShowGridLines;
    grid->trigger();
    EXPECT_NE(m_app->GetFolderComparer().m_bShowGridLines, before);
    // aboutToShow updates the actions' states from the current setting, so it is emitted before
    // they are read.
    emit menus.front()->aboutToShow();
    EXPECT_TRUE(grid->isCheckable());
    EXPECT_EQ(grid->isChecked(), !before);
}

TEST_F(FolderCompareWindowTest, TheCompareMenuHoldsPropertiesReportAndQuickMergeMode)
{
    Both("a.txt", "a\n", "aa\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    QMenu* menu = frame->FrameMenus().front();
    emit menu->aboutToShow();
    std::map<QString, QAction*> actions;
    // Actions are keyed by text, and each key is checked with count before operator[] is used.
    for (QAction* action : menu->actions())
        actions[action->text()] = action;
    ASSERT_TRUE(actions.count("Comparison &Properties..."));
    EXPECT_TRUE(actions["Comparison &Properties..."]->isEnabled());
    ASSERT_TRUE(actions.count("&Report..."));
    EXPECT_TRUE(actions["&Report..."]->isEnabled());
    ASSERT_TRUE(actions.count("Quick Merge Mode"));
    QAction* quickMerge = actions["Quick Merge Mode"];
    EXPECT_FALSE(quickMerge->isChecked());
    quickMerge->trigger();
    // The menu is refreshed again so that the checked state shows the mode the trigger set.
    emit menu->aboutToShow();
    EXPECT_TRUE(quickMerge->isChecked());
    EXPECT_TRUE(m_doc->IsQuickMergeMode());
    ASSERT_TRUE(actions.count("Folder Propert&ies"));
}

TEST_F(FolderCompareWindowTest, FolderPropertiesShowTheRootOfTheirSide)
{
    Both("a.txt", "a\n", "a\n");
    File(m_right + "/only/inside.txt", "x");
    // A dangling link counts as an entry and does not end the count.
    ASSERT_EQ(symlink("nowhere", (m_left + "/dangling").c_str()), 0);
    File(m_left + "/z.txt", "z\n");
    // The right root does not exist, so only the left properties command is enabled.
    CFolderCompareFrameEx* frame = Open(m_left, m_temp / "missing");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_app->UpdateCommand(ID_FC_FOLDER_PROPERTIES_LEFT).m_bEnabled);
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_FOLDER_PROPERTIES_RIGHT).m_bEnabled);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_FOLDER_PROPERTIES_LEFT));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_TRUE(m_ui.m_messages.back().starts_with(m_left + "\n")) << m_ui.m_messages.back();
    // The left root holds a.txt, z.txt and the dangling link, which counts as three files and no
    // folders.
    EXPECT_NE(m_ui.m_messages.back().find("Contains: 3 files, 0 folders"), std::string::npos) << m_ui.m_messages.back();
}

TEST_F(FolderCompareWindowTest, ClosingTheWindowWritesTheColumnWidthsBack)
{
    Both("a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // A width set in either pane is the width of both: they show one list.
    frame->GetView(0)->GetTree()->setColumnWidth(FOLDER_COLUMN_SIZE, 111);
    EXPECT_EQ(frame->GetView(1)->GetTree()->columnWidth(FOLDER_COLUMN_SIZE), 111);
    frame->GetView(1)->GetTree()->setColumnWidth(FOLDER_COLUMN_NAME, 222);
    EXPECT_EQ(frame->GetView(0)->GetTree()->columnWidth(FOLDER_COLUMN_NAME), 222);
    // Closing removes the page and stores each column's width for both panes in the comparer's
    // options.
    ASSERT_TRUE(m_app->CloseDocument(*m_doc));
    EXPECT_TRUE(m_host.m_pages.empty());
    const auto& widths = m_app->GetFolderComparer().m_columnWidths;
    EXPECT_EQ(widths[FOLDER_COLUMN_SIZE][CFolderCompareOptions::LeftPane], 111);
    EXPECT_EQ(widths[FOLDER_COLUMN_SIZE][CFolderCompareOptions::RightPane], 111);
    EXPECT_EQ(widths[FOLDER_COLUMN_NAME][CFolderCompareOptions::LeftPane], 222);
    EXPECT_EQ(widths[FOLDER_COLUMN_NAME][CFolderCompareOptions::RightPane], 222);
}

TEST_F(FolderCompareWindowTest, WhileAComparisonRunsThePanesOfferCancel)
{
    // Twenty folders of fifty files each, every file different on the two sides.
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 50; ++file)
            Both("f" + std::to_string(folder) + "/" + std::to_string(file) + ".txt", "a\n", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // With background work on, ExpandAll returns while the comparison is still running.
    m_ui.m_bBackgroundWork = true;
    m_doc->ExpandAll();
    ASSERT_TRUE(m_doc->IsRunning());
    for (int side = 0; side < 2; ++side)
        EXPECT_TRUE(frame->GetView(side)->IsShowingBusy()) << side;
    // The cancel button is found in the left pane by its object name.
    auto* cancel = frame->GetView(0)->findChild<QPushButton*>("cancelComparison");
    ASSERT_NE(cancel, nullptr);
    m_host.m_window.show();
    SaveShot(*frame->GetPage(), "folder_comparing");
    cancel->click();
    // The end of the run arrives as a posted message.
    CPostedMessage message;
    // Each message taken is dispatched to the application, and each try waits up to 100 ms.
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
    for (int side = 0; side < 2; ++side)
        EXPECT_FALSE(frame->GetView(side)->IsShowingBusy()) << side;
    EXPECT_GT(frame->GetView(0)->GetModel()->rowCount(), 0);
}

TEST_F(FolderCompareWindowTest, TheMapBarScrollsThePanesToTheRowUnderTheMouse)
{
    for (int file = 0; file < 300; ++file)
        Both("f" + std::to_string(1000 + file) + ".txt", "a\n", file % 7 == 0 ? "bb\n" : "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    CFolderCompareMapView* map = frame->GetMapView();
    CFolderCompareViewEx* right = frame->GetView(1);
    const QRect strip = map->StripRect(1);
    const QPoint bottom(strip.center().x(), strip.bottom() - 3);
    // A point three pixels above the strip's bottom maps to a row past 250 of the 300.
    const int row = map->RowAt(bottom.y());
    ASSERT_GT(row, 250);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, bottom);
    const QScrollBar* scroll = frame->GetView(0)->GetTree()->verticalScrollBar();
    EXPECT_GT(scroll->value(), 0);
    // Both panes scroll together, and the clicked row falls inside the right pane's viewport.
    EXPECT_EQ(right->GetTree()->verticalScrollBar()->value(), scroll->value());
    const QRect shown = right->GetTree()->visualRect(right->GetModel()->index(row, 0));
    EXPECT_TRUE(right->GetTree()->viewport()->rect().intersects(shown));

    // The bands: the first row differs (row colour 3, in the map's stronger tone of it), the
    // second is identical (the list's own colour); the strips are framed in red since the
    // comparison differs.
    const QImage image = map->grab().toImage();
    const QRect leftStrip = map->StripRect(0);
    // The rows start one pixel below the strip's top, inside the frame.
    const int rowsTop = leftStrip.top() + 1;
    ASSERT_EQ(map->RowAt(rowsTop + 1), 0);
    int firstBandEnd = rowsTop;
    // The loop walks down until the next y maps to another row, so firstBandEnd + 2 lies inside
    // row 1's band.
    while (map->RowAt(firstBandEnd + 1) == 0)
        ++firstBandEnd;
    const QColor different = FolderPaletteColor(m_app->GetFolderComparer(), 3);
    EXPECT_EQ(image.pixelColor(leftStrip.center().x(), rowsTop).rgb(), MapTone(different).rgb());
    EXPECT_GE(MapTone(different).hsvSaturation(), 120);
    EXPECT_EQ(MapTone(different).hsvHue(), different.hsvHue());
    EXPECT_EQ(image.pixelColor(leftStrip.center().x(), firstBandEnd + 2), map->palette().color(QPalette::Base));
    EXPECT_EQ(image.pixelColor(leftStrip.left(), leftStrip.center().y()), QColor(Qt::red));

    QTest::mouseDClick(map, Qt::LeftButton, Qt::NoModifier, bottom);
    // A double click also moves the right pane's focus to that row and selects only that row on
    // the left.
    EXPECT_EQ(right->GetFocusedRow(), row);
    EXPECT_EQ(frame->GetView(0)->GetSelectedRows(), std::vector<int>{row});
}

TEST_F(FolderCompareWindowTest, TheStoredOrientationAndScrollSettingsApplyToANewWindow)
{
    for (int file = 0; file < 200; ++file)
        Both("f" + std::to_string(1000 + file) + ".txt", "a\n", "a\n");
    // The options are set before Open, so the new frame reads them when it is made.
    m_app->GetGeneralOptions().m_nPanesOrientation = 2;
    m_app->GetGeneralOptions().m_bSynchronizeScrolling = false;
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Vertical);
    QScrollBar* left = frame->GetView(0)->GetTree()->verticalScrollBar();
    ASSERT_GT(left->maximum(), 10);
    // With synchronized scrolling off, moving the left pane leaves the right pane at the top.
    left->setValue(10);
    EXPECT_EQ(frame->GetView(1)->GetTree()->verticalScrollBar()->value(), 0);
}

} // namespace
