// What a user meets in the window when something is wrong: items that could not be compared, a
// side that is not there, and the place in the tree kept over a reload.
#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include "app/framework/MessageQueue.h"
#include "foldercompare/FolderCompareColors.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderComparer.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/PathBar.h"

#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace foldercomparetest
{
namespace
{

class FolderCompareTroubleTest : public FolderCompareWindowTest
{
protected:
    CFolderCompareFrameEx* OpenWith(const std::string& left, const std::string& right, std::uint32_t options,
                                    std::uint32_t methods = METHOD_LMTIME | METHOD_SIZE)
    {
        auto params = std::make_unique<CFolderCompareParams>();
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        params->m_dwOptions = options;
        params->m_dwMethods = methods;
        m_doc = dynamic_cast<CFolderCompareDoc*>(m_app->OpenComparison(*params));
        if (m_doc == nullptr)
            return nullptr;
        QApplication::processEvents();
        return dynamic_cast<CFolderCompareFrameEx*>(m_doc->GetFrame());
    }

    void WaitForRun()
    {
        CPostedMessage message;
        while (m_doc->IsRunning())
            if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
                m_app->DispatchPostedMessage(message);
        QApplication::processEvents();
    }

    bool Told(const std::string& text) const
    {
        return std::find(m_ui.m_messages.begin(), m_ui.m_messages.end(), text) != m_ui.m_messages.end();
    }
};

// A link to nothing cannot be compared even by root: it stands for every file that cannot be read.
TEST_F(FolderCompareTroubleTest, AnItemThatCannotBeComparedIsAnErrorRowWithItsReasonAndMakesTheResultError)
{
    Both("same.txt", "a\n", "a\n");
    Both("sub/inner.txt", "b\n", "b\n");
    // The link points at a path under the temporary folder that is never made, so reading through
    // it fails with ENOENT. The right side holds a plain file of the same name.
    std::filesystem::create_symlink(m_temp / "nowhere", m_left + "/sub/broken");
    File(m_right + "/sub/broken", "x\n");
    m_host.m_window.resize(1000, 420);
    // Subfolders are scanned on opening, so the link inside sub is compared without any expansion.
    // The binary method has to read the contents, and that read is what fails.
    CFolderCompareFrameEx* frame = OpenWith(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS, METHOD_BINARY);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();

    // Deep in an otherwise identical tree, the error is still the verdict, and it is counted.
    EXPECT_EQ(m_doc->GetResult().GetStatus(), RESULT_ERROR);
    EXPECT_EQ(m_doc->GetResultText(), "Error");
    // The tree is otherwise identical, so this single unreadable item is the whole error count.
    EXPECT_EQ(m_doc->GetErrorCount(), 1);

    const int row = RowOf("broken");
    ASSERT_GE(row, 0);
    CFolderCompareViewEx* left = frame->GetView(0);
    const QModelIndex name = left->GetModel()->index(row, FOLDER_COLUMN_NAME);
    const QColor errorBack = FolderColor(CFolderCompareColors::kErrorBackground);
    // Both sides of the row carry the error background, not only the side whose item failed.
    EXPECT_EQ(Background(left, row), errorBack);
    EXPECT_EQ(Background(frame->GetView(1), row), errorBack);
    EXPECT_NE(Background(left, RowOf("inner.txt")), errorBack);
    // The reason is the left path, a colon and the C library's text for ENOENT, so the expectation
    // follows whatever the platform says.
    const std::string reason = m_left + "/sub/broken: " + std::strerror(ENOENT);
    EXPECT_EQ(name.data(Qt::ToolTipRole).toString().toStdString(), reason);
    EXPECT_FALSE(name.data(Qt::DecorationRole).isNull());

    // Selecting another row leaves the error row unselected, so its background is checked without
    // the selection colour drawn over it.
    left->SelectOnly(RowOf("same.txt"));
    QApplication::processEvents();
    EXPECT_EQ(Background(left, row), errorBack);
    SaveShot(*frame->GetPage(), "folder_error_row_unselected");
    // The map has a band for the error too.
    CFolderCompareMapView* map = frame->GetMapView();
    // Grabbed once before the search, and every pixel below is read from this image.
    const QImage image = map->grab().toImage();
    // Walks down from the top of the first strip one pixel at a time, to the first y that maps to
    // the error row.
    int y = map->StripRect(0).top();
    while (y < map->height() && map->RowAt(y) != row)
        ++y;
    // The next pixel must still map to the row, so the sample at y + 1 lies inside the band and
    // not on its first edge.
    ASSERT_EQ(map->RowAt(y + 1), row);
    EXPECT_EQ(image.pixelColor(map->StripRect(0).center().x(), y + 1).rgb(),
              MapTone(FolderColor(CFolderCompareColors::kErrorText)).rgb());
    left->SelectOnly(row);
    QApplication::processEvents();
    CFolderCompareDetailView* detail = frame->GetDetailView();
    // Selecting the error row fills the detail list, and its third top-level item repeats the
    // tooltip's reason.
    ASSERT_EQ(detail->topLevelItemCount(), 3);
    EXPECT_EQ(detail->topLevelItem(2)->text(0).toStdString(), "Error: " + reason);
    SaveShot(*frame->GetPage(), "folder_error_row");
}

TEST_F(FolderCompareTroubleTest, AMissingSideIsToldAndAPathBarSaysWhyItRefusesAPath)
{
    Both("a.txt", "a\n", "a\n");
    // This path is never created, so opening it as the left side fails with ENOENT.
    const std::string missing = m_temp / "missing";
    CFolderCompareFrameEx* frame = OpenWith(missing, m_right, 0);
    ASSERT_NE(frame, nullptr);
    // The message names side 0. On failure, every recorded message is printed.
    EXPECT_TRUE(Told(MissingSideText(0, missing, std::strerror(ENOENT)))) << testing::PrintToString(m_ui.m_messages);
    // Shown as a missing side: what the other side holds is one-sided, so the two differ.
    EXPECT_EQ(m_doc->GetResult().GetStatus(), RESULT_DIFFERENT);

    // From here m_doc points at this second comparison, so the root check at the end of the loop
    // reads this document.
    CFolderCompareFrameEx* second = OpenWith(m_left, m_right, 0);
    ASSERT_NE(second, nullptr);
    // Cleared so that only messages from the path bar are searched.
    m_ui.m_messages.clear();
    CPathBar* bar = second->GetView(1)->GetPathBar();
    const std::string file = m_right + "/a.txt";
    // One path that does not exist and one that is a file, each with its own reason.
    for (const auto& [typed, reason] : {std::pair{missing, std::string(std::strerror(ENOENT))},
                                        std::pair{file, std::string("not a folder")}})
    {
        bar->SetPathText(QString::fromStdString(typed));
        // Go reports the refusal through its return value.
        EXPECT_FALSE(bar->Go());
        EXPECT_TRUE(Told(NotAFolderText(typed, reason))) << testing::PrintToString(m_ui.m_messages);
        // A refused path leaves the right root as it was.
        EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, m_right);
    }
}

TEST_F(FolderCompareTroubleTest, AOneSidedFolderIsOrphanColouredBeforeItIsExpandedAndTheResultIsDifferent)
{
    Both("same.txt", "a\n", "a\n");
    File(m_right + "/extra/x.txt", "x\n");
    // Without the subfolder option the folder's contents are not compared on opening, so these are
    // its colours before any expansion.
    CFolderCompareFrameEx* frame = OpenWith(m_left, m_right, 0);
    ASSERT_NE(frame, nullptr);
    const int row = RowOf("extra");
    ASSERT_GE(row, 0);
    CFolderCompareViewEx* right = frame->GetView(1);
    // Entry 7 of the palette, the present side of an orphan; not entry 1, "not compared yet".
    EXPECT_EQ(Background(right, row), FolderPaletteColor(m_app->GetFolderComparer(), 7));
    // The empty left side of the same row takes the next palette entry.
    EXPECT_EQ(Background(frame->GetView(0), row), FolderPaletteColor(m_app->GetFolderComparer(), 8));
    EXPECT_EQ(m_doc->GetResult().GetStatus(), RESULT_DIFFERENT);
}

TEST_F(FolderCompareTroubleTest, JustRightOrphansLeavesNoFoldersWithoutOne)
{
    // plain is identical, holder also has a right-only file, and gone exists only on the left.
    Both("plain/a.txt", "a\n", "a\n");
    Both("holder/a.txt", "a\n", "a\n");
    File(m_right + "/holder/new.txt", "n\n");
    File(m_left + "/gone/x.txt", "x\n");
    // Subfolders are scanned on opening, so the file inside holder is known without expanding it.
    CFolderCompareFrameEx* frame = OpenWith(m_left, m_right, OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(frame, nullptr);
    // With this filter mask only the right orphan and the folder holding it stay. The identical
    // folder and the left-only folder drop out.
    m_doc->SetDisplayFilters(0x20);
    QApplication::processEvents();
    std::vector<std::string> names;
    // Names are collected in row order, so the expectation also fixes holder above its own file.
    for (int row = 0; row < m_doc->GetRows().GetRowCount(); ++row)
        names.push_back(m_doc->GetRows().GetRowItem(row)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"holder", "new.txt"}));
}

TEST_F(FolderCompareTroubleTest, ReloadKeepsTheExpandedFoldersAndTheSelection)
{
    // Forty differing files, file100 to file139, make the list long enough that selecting file135
    // scrolls the pane.
    for (int file = 0; file < 40; ++file)
        Both("file" + std::to_string(100 + file) + ".txt", "a\n", "b\n");
    Both("aa/deep/inner.txt", "a\n", "a\n");
    Both("aa/x.txt", "a\n", "b\n");
    CFolderCompareFrameEx* frame = OpenWith(m_left, m_right, 0);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    CFolderCompareViewEx* left = frame->GetView(0);
    // The first pass reloads in the foreground and the second on a worker. Both must keep the same
    // place.
    for (const bool background : {false, true})
    {
        // Expansion runs in the foreground, so the rows exist by the time RowOf looks for them.
        m_ui.m_bBackgroundWork = false;
        left->ExpandRow(RowOf("aa"), true);
        left->ExpandRow(RowOf("deep"), true);
        ASSERT_GE(RowOf("inner.txt"), 0);
        left->SelectOnly(RowOf("file135.txt"));
        // Read after the selection has scrolled the pane, to compare with the position after the
        // reload.
        const int scroll = left->GetTree()->verticalScrollBar()->value();

        m_ui.m_bBackgroundWork = background;
        EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
        // In the foreground pass the document is no longer running, so this only processes pending
        // events.
        WaitForRun();
        EXPECT_GE(RowOf("inner.txt"), 0) << background;
        EXPECT_TRUE(m_doc->GetRows().GetRow(RowOf("aa")).m_bExpanded) << background;
        ASSERT_NE(left->GetFocusedItem(), nullptr) << "background " << background << " rows " << m_doc->GetRows().GetRowCount();
        EXPECT_EQ(left->GetFocusedItem()->GetName(), "file135.txt");
        EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{RowOf("file135.txt")});
        EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), left->GetSelectedRows());
        EXPECT_EQ(left->GetTree()->verticalScrollBar()->value(), scroll) << background;
        // Clearing the selection and collapsing everything returns the tree to its opened state.
        // The second pass then starts from the same point as the first.
        left->GetTree()->selectionModel()->clearSelection();
        m_doc->CollapseAll();
    }
}

TEST_F(FolderCompareTroubleTest, AFolderHasNoExtensionAndTheNameColumnHasTheRoom)
{
    // A folder whose name contains a dot.
    Both("cmake-3.25/a.txt", "a\n", "a\n");
    Both("notes.txt", "a\n", "b\n");
    // This file exists only on the left.
    File(m_left + "/two\nlines.txt", "x\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    EXPECT_EQ(Text(left, RowOf("cmake-3.25"), FOLDER_COLUMN_EXT), QString());
    EXPECT_EQ(Text(left, RowOf("notes.txt"), FOLDER_COLUMN_EXT), QStringLiteral("txt"));
    // A newline in a name is drawn as its picture, on the row's one line.
    EXPECT_EQ(Text(left, RowOf("two\nlines.txt"), FOLDER_COLUMN_NAME), QString::fromUtf8("two\u240Alines.txt"));

    const QTreeView* tree = left->GetTree();
    const int name = tree->columnWidth(FOLDER_COLUMN_NAME);
    // The name column fits at least a long sample name, measured in the tree's own font.
    EXPECT_GE(name, tree->fontMetrics().horizontalAdvance(QStringLiteral("a-rather-long-file-name_v2.hpp")));
    // Each of these three columns is less than half as wide as the name column.
    for (const int column : {FOLDER_COLUMN_VERSION, FOLDER_COLUMN_CRC, FOLDER_COLUMN_TYPE})
        EXPECT_LT(tree->columnWidth(column) * 2, name) << column;
}

TEST_F(FolderCompareTroubleTest, ARunCountsTheItemsItComparesAndTheMapExplainsTheColours)
{
    for (int file = 0; file < 30; ++file)
        Both("f" + std::to_string(file) + ".txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // With background work on, CompareAndRefresh returns while the run still goes, as the
    // assertion checks.
    m_ui.m_bBackgroundWork = true;
    m_doc->CompareAndRefresh(true);
    ASSERT_TRUE(m_doc->IsRunning());
    WaitForRun();
    // The count is the 30 files compared.
    EXPECT_EQ(m_doc->GetRunItemCount(), 30);
    EXPECT_NE(m_doc->GetRunProgressText().find("Comparing folders: "), std::string::npos) << m_doc->GetRunProgressText();
    // The map's tooltip is its legend of colours.
    const QString legend = frame->GetMapView()->toolTip();
    for (const char* meaning : {"Different", "Only on this side", "Could not be compared"})
        EXPECT_TRUE(legend.contains(QString::fromLatin1(meaning))) << meaning;
}

TEST_F(FolderCompareTroubleTest, QuickMergeModeIsShownWhileItIsOn)
{
    Both("a.txt", "a\n", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    // The starting mode is read rather than assumed, so the test holds whichever state the
    // document starts in.
    const bool initially = m_doc->IsQuickMergeMode();
    for (int side : {0, 1})
        EXPECT_EQ(frame->GetView(side)->GetPathBar()->IsQuickMergeShown(), initially);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    // One command flips the mode.
    ASSERT_NE(m_doc->IsQuickMergeMode(), initially);
    for (int side : {0, 1})
        EXPECT_EQ(frame->GetView(side)->GetPathBar()->IsQuickMergeShown(), !initially) << side;
    // The screenshot is taken only while the mode is on.
    if (!initially)
        SaveShot(*frame->GetPage(), "folder_quick_merge_mode");
    // A second command restores the starting state.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    EXPECT_EQ(frame->GetView(0)->GetPathBar()->IsQuickMergeShown(), initially);
}

} // namespace
} // namespace foldercomparetest
