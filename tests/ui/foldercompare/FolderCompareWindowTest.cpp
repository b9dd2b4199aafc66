#include "app/AppCommands.h"
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/CommonDocTemplate.h"
#include "app/framework/CommonFrame.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderComparer.h"
#include "support/ScriptedUserInterface.h"
#include "support/TestSupport.h"
#include "ui/QtText.h"
#include "ui/UiTestSupport.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/FolderCompareFrameEx.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"
#include "ui/foldercompare/PathBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

// The main window's side of the frames, without a main window: the page of the frame that shows
// is kept in a plain top-level widget.
class TestFrameHost : public IQtFrameHost
{
public:
    void AddFramePage(CQtFrame& frame) override
    {
        m_pages.push_back(&frame);
        frame.GetPage()->setParent(&m_window);
        frame.GetPage()->resize(m_window.size());
        frame.GetPage()->show();
    }
    void ActivateFramePage(CQtFrame&) override { ++m_nActivations; }
    void UpdateFramePage(CQtFrame&) override {}
    void RemoveFramePage(CQtFrame& frame) override { std::erase(m_pages, &frame); }
    QIcon DocumentIcon(int) const override { return {}; }
    QWidget* HostWindow() override { return &m_window; }

    QWidget m_window;
    std::vector<CQtFrame*> m_pages;
    int m_nActivations = 0;
};

constexpr std::time_t kTime = 1700000000;

void SetTime(const std::string& path, std::time_t time)
{
    const timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class FolderCompareWindowTest : public ::testing::Test
{
protected:
    FolderCompareWindowTest() : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data"), m_registry(m_temp / "registry")
    {
        m_left = m_temp / "left";
        m_right = m_temp / "right";
        std::filesystem::create_directories(m_left);
        std::filesystem::create_directories(m_right);
        m_host.m_window.resize(1000, 560);
        RegisterFolderCompareFrames();
        m_app = std::make_unique<CVandrelApp>(m_ui, m_registry, m_languages);
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(m_app->InitInstance({"quorvane"}));
        InstallQtFrameFactories(*m_app, m_host);
    }

    ~FolderCompareWindowTest() override { m_app->ExitInstance(); }

    void Both(const std::string& rel, std::string_view left, std::string_view right)
    {
        File(m_left + "/" + rel, left);
        File(m_right + "/" + rel, right);
    }

    static void File(const std::string& path, std::string_view bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
        SetTime(path, kTime);
    }

    CFolderCompareFrameEx* Open(const std::string& left, const std::string& right)
    {
        auto params = std::make_unique<CFolderCompareParams>();
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        params->m_dwMethods = METHOD_LMTIME | METHOD_SIZE;
        m_doc = dynamic_cast<CFolderCompareDoc*>(m_app->OpenComparison(*params));
        if (m_doc == nullptr)
            return nullptr;
        auto* frame = dynamic_cast<CFolderCompareFrameEx*>(m_doc->GetFrame());
        if (frame != nullptr)
            QApplication::processEvents();
        return frame;
    }

    void CopySamples() { ::CopySamples(m_left, m_right); }

    int RowOf(const std::string& name) const
    {
        const CFolderCompareRows& rows = m_doc->GetRows();
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (rows.GetRowItem(row)->GetName() == name)
                return row;
        return -1;
    }

    static QString Text(CFolderCompareViewEx* view, int row, int column)
    {
        return view->GetModel()->index(row, column).data().toString();
    }

    static QColor Background(CFolderCompareViewEx* view, int row)
    {
        return view->GetModel()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    void ClickHeader(CFolderCompareViewEx* view, int column)
    {
        QHeaderView* header = view->GetTree()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        // Apart by more than a double-click interval: two separate clicks.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at, 600);
    }

    static void Drop(CFolderCompareViewEx* view, const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QWidget* target = view->GetTree()->viewport();
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    TempDir m_temp;
    testsupport::ScopedEnv m_dataDir;
    platform::Registry m_registry;
    CBuiltInLanguageLoader m_languages;
    testsupport::ScriptedUserInterface m_ui;
    TestFrameHost m_host;
    std::unique_ptr<CVandrelApp> m_app;
    CFolderCompareDoc* m_doc = nullptr;
    std::string m_left;
    std::string m_right;
};

TEST_F(FolderCompareWindowTest, ALeftOrphanShowsAnEmptyRightRowInTheOrphanColours)
{
    Both("same.txt", "same\n", "same\n");
    File(m_left + "/only-left.txt", "left\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(m_host.m_pages.size(), 1u);
    const int row = RowOf("only-left.txt");
    ASSERT_GE(row, 0);
    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);
    EXPECT_EQ(Text(left, row, FOLDER_COLUMN_NAME), "only-left.txt");
    EXPECT_EQ(Text(left, row, FOLDER_COLUMN_SIZE), "5");
    for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
        EXPECT_EQ(Text(right, row, column), "") << column;
    EXPECT_EQ(Background(left, row), FolderPaletteColor(m_app->GetFolderComparer(), 7));
    EXPECT_EQ(Background(right, row), FolderPaletteColor(m_app->GetFolderComparer(), 8));
    EXPECT_NE(FolderPaletteColor(m_app->GetFolderComparer(), 7), FolderPaletteColor(m_app->GetFolderComparer(), 8));
    // An identical row keeps the list's own background, and no icon shows on the empty side.
    const int same = RowOf("same.txt");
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
    EXPECT_EQ(recent->itemText(0).toStdString(), m_right);
    EXPECT_EQ(recent->findText(QString::fromStdString(m_left)), -1);
}

TEST_F(FolderCompareWindowTest, SuppressFiltersBringsBackHiddenAndExcludedRows)
{
    Both("a.txt", "a\n", "a\n");
    Both("b.txt", "b\n", "bb\n");
    Both("c.txt", "c\n", "c\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    ASSERT_EQ(left->GetModel()->rowCount(), 3);

    left->SelectOnly(RowOf("a.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_HIDE_SELECTED));
    EXPECT_EQ(RowOf("a.txt"), -1);
    left->SelectOnly(RowOf("c.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_EXCLUDE_SELECTED));
    EXPECT_EQ(RowOf("c.txt"), -1);
    EXPECT_EQ(left->GetModel()->rowCount(), 1);
    EXPECT_EQ(frame->GetView(1)->GetModel()->rowCount(), 1);

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_SUPPRESS_FILTERS));
    EXPECT_EQ(left->GetModel()->rowCount(), 3);
    EXPECT_EQ(frame->GetView(1)->GetModel()->rowCount(), 3);
    EXPECT_GE(RowOf("a.txt"), 0);
    EXPECT_GE(RowOf("c.txt"), 0);
}

TEST_F(FolderCompareWindowTest, SortingBySizeTwiceSortsDescendingWithFilesBeforeFolders)
{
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
    left->SelectOnly(RowOf("medium.txt"));

    ClickHeader(left, FOLDER_COLUMN_SIZE);
    EXPECT_EQ(Text(left, 0, 0), "folder");
    EXPECT_EQ(Text(left, 1, 0), "small.txt");
    EXPECT_EQ(Text(left, 3, 0), "large.txt");
    EXPECT_TRUE(left->GetTree()->header()->isSortIndicatorShown());
    EXPECT_EQ(left->GetTree()->header()->sortIndicatorOrder(), Qt::AscendingOrder);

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
    EXPECT_TRUE(m_app->UpdateCommand(ID_FC_FIRST_DIFFERENCE).m_bEnabled);

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_FIRST_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), 0);
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt")); // no further difference
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), 0);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_LAST_DIFFERENCE));
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));

    // Ctrl with the wheel towards the user is "Next Difference".
    left->SelectOnly(0);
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
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_FIRST_DIFFERENCE).m_bEnabled);
}

TEST_F(FolderCompareWindowTest, FindingReadFindsTheReadme)
{
    CopySamples();
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* left = frame->GetView(0);
    EXPECT_TRUE(left->FindText("READ", true));
    ASSERT_NE(left->GetFocusedItem(), nullptr);
    EXPECT_EQ(left->GetFocusedItem()->GetName(), "readme.txt");
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), left->GetSelectedRows());
    EXPECT_FALSE(left->FindText("no such text", true));
    ASSERT_FALSE(m_app->GetFolderComparer().RecentFind().Items().empty());
    EXPECT_EQ(m_app->GetFolderComparer().RecentFind().Items().front(), "no such text");
}

TEST_F(FolderCompareWindowTest, DroppingAFileChangesNothingAndAFolderChangesThatSide)
{
    Both("a.txt", "a\n", "a\n");
    File(m_temp / "other/b.txt", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* right = frame->GetView(1);

    Drop(right, QString::fromStdString(m_temp / "other/b.txt"));
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, m_right);
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left);
    EXPECT_GE(RowOf("a.txt"), 0);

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

    EXPECT_FALSE(bar->IsReadOnlyShown());
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_LEFT));
    EXPECT_TRUE(bar->IsReadOnlyShown());
    EXPECT_FALSE(frame->GetView(1)->GetPathBar()->IsReadOnlyShown());
}

TEST_F(FolderCompareWindowTest, PathBarKeepsTheBytesOfARootThatIsNotUtf8)
{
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
    mime.setData(QStringLiteral("text/uri-list"),
                 "file://" + QByteArray::fromStdString(oddRight).toPercentEncoding("/") + "\r\n");
    QWidget* target = frame->GetView(1)->GetTree()->viewport();
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[1].m_strPath, oddRight);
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

    left->SelectOnly(1);
    EXPECT_EQ(right->GetSelectedRows(), std::vector<int>{1});
    EXPECT_EQ(right->GetFocusedRow(), 1);
    right->SetRowSelected(2, true);
    EXPECT_EQ(left->GetSelectedRows(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m_app->ExecuteCommand(42100)); // invert
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(right->GetSelectedRows(), std::vector<int>{0});

    // Enter on the folder row expands it in both panes (one row list); the selection follows the item.
    right->SelectOnly(0);
    right->GetTree()->setFocus();
    QTest::keyClick(right->GetTree(), Qt::Key_Return);
    ASSERT_EQ(left->GetModel()->rowCount(), 4);
    EXPECT_EQ(Text(left, 1, 0), "inner.txt");
    EXPECT_EQ(Text(right, 1, 0), "inner.txt");
    EXPECT_EQ(left->GetModel()->index(1, 0).data(CFolderCompareModel::LevelRole).toInt(), 1);
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{0});
    // Left collapses it again.
    QTest::keyClick(right->GetTree(), Qt::Key_Left);
    EXPECT_EQ(left->GetModel()->rowCount(), 3);

    // The detail list follows the focused item of the left pane.
    left->SelectOnly(RowOf("a.txt"));
    ASSERT_EQ(frame->GetDetailView()->topLevelItemCount(), 2);
    EXPECT_EQ(frame->GetDetailView()->topLevelItem(0)->text(0), "a.txt");
    EXPECT_EQ(frame->GetDetailView()->topLevelItem(1)->text(8).toStdString(), m_right);
}

TEST_F(FolderCompareWindowTest, ColumnsFollowTheDocumentsMask)
{
    Both("a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    const bool shown = m_doc->IsColumnVisible(FOLDER_COLUMN_CRC);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_COLUMN_FIRST + FOLDER_COLUMN_CRC));
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(frame->GetView(side)->GetTree()->isColumnHidden(FOLDER_COLUMN_CRC), shown) << side;
    // The Name column stays.
    m_app->ExecuteCommand(ID_FC_COLUMN_FIRST + FOLDER_COLUMN_NAME);
    EXPECT_FALSE(frame->GetView(0)->GetTree()->isColumnHidden(FOLDER_COLUMN_NAME));
}

TEST_F(FolderCompareWindowTest, BothOrientationsRenderTheSamples)
{
    CopySamples();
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
    EXPECT_EQ(m_app->GetProfile().GetProfileInt("Settings", "PanesOrientation", 0), 2);
    SaveShot(*frame->GetPage(), "folder_one_above_other");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_GRID_LINES));
    SaveShot(*frame->GetPage(), "folder_grid_lines");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_GRID_LINES));

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_MAP_BAR));
    EXPECT_TRUE(frame->GetMapView()->isHidden());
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
    for (QAction* action : menus.front()->actions())
        if (action->text() == "&Grid Lines")
            grid = action;
    ASSERT_NE(grid, nullptr);
    const bool before = m_app->GetFolderComparer().m_bShowGridLines;
    grid->trigger();
    EXPECT_NE(m_app->GetFolderComparer().m_bShowGridLines, before);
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
    for (QAction* action : menu->actions())
        actions[action->text()] = action;
    ASSERT_TRUE(actions.count("Comparison &Properties..."));
    EXPECT_TRUE(actions["Comparison &Properties..."]->isEnabled());
    ASSERT_TRUE(actions.count("&Report..."));
    EXPECT_FALSE(actions["&Report..."]->isEnabled()); // reports are not built yet
    ASSERT_TRUE(actions.count("Quick Merge Mode"));
    QAction* quickMerge = actions["Quick Merge Mode"];
    EXPECT_FALSE(quickMerge->isChecked());
    quickMerge->trigger();
    emit menu->aboutToShow();
    EXPECT_TRUE(quickMerge->isChecked());
    EXPECT_TRUE(m_doc->IsQuickMergeMode());
    ASSERT_TRUE(actions.count("Folder Propert&ies"));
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
    EXPECT_EQ(left->GetFocusedRow(), RowOf("b.txt"));
    left->SelectOnly(0);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    QTest::keyClick(left->GetTree(), Qt::Key_Down);
    EXPECT_EQ(left->GetFocusedRow(), RowOf("c.txt"));
    QTest::keyClick(left->GetTree(), Qt::Key_Up);
    EXPECT_EQ(left->GetFocusedRow(), RowOf("a.txt"));
    // Without a copy command to run, Right is still the key that opens a folder.
    Both("sub/x.txt", "x\n", "y\n");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
    EXPECT_TRUE(m_doc->IsQuickMergeMode());
    left->SelectOnly(RowOf("sub"));
    QTest::keyClick(left->GetTree(), Qt::Key_Right);
    EXPECT_TRUE(m_doc->GetRows().GetRow(RowOf("sub")).m_bExpanded);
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
    right->GetTree()->setFocus();
    struct Case
    {
        const char* name;
        ComparisonDialog dialog;
        int type;
    };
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
        EXPECT_EQ(m_ui.m_dialogInitials.back(), std::make_pair(c.type, m_right + "/" + c.name)) << c.name;
    }
    // A definition from the dialog opens.
    auto params = std::make_unique<CFolderCompareParams>();
    params->m_objects[0].m_strPath = m_right + "/sub";
    params->m_objects[1].m_strPath = m_left;
    m_ui.m_dialogAnswers.push_back(std::move(params));
    right->SelectOnly(RowOf("sub"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_COMPARE_SELECTED_TO));
    EXPECT_EQ(m_app->FindDocTemplate(IDR_FOLDERCOMPARE)->GetDocuments().size(), 2u);
}

TEST_F(FolderCompareWindowTest, FolderPropertiesShowTheRootOfTheirSide)
{
    Both("a.txt", "a\n", "a\n");
    File(m_right + "/only/inside.txt", "x");
    // A dangling link counts as an entry and does not end the count.
    ASSERT_EQ(symlink("nowhere", (m_left + "/dangling").c_str()), 0);
    File(m_left + "/z.txt", "z\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_temp / "missing");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_app->UpdateCommand(ID_FC_FOLDER_PROPERTIES_LEFT).m_bEnabled);
    EXPECT_FALSE(m_app->UpdateCommand(ID_FC_FOLDER_PROPERTIES_RIGHT).m_bEnabled);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_FOLDER_PROPERTIES_LEFT));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_TRUE(m_ui.m_messages.back().starts_with(m_left + "\n")) << m_ui.m_messages.back();
    EXPECT_NE(m_ui.m_messages.back().find("Contains: 3 files, 0 folders"), std::string::npos) << m_ui.m_messages.back();
}

TEST_F(FolderCompareWindowTest, AHundredThousandFilesLoadAndScrollWithRowsMadeOnDemand)
{
    for (int folder = 0; folder < 100; ++folder)
    {
        const std::string name = "/f" + std::to_string(folder);
        std::filesystem::create_directories(m_left + name);
        std::filesystem::create_directories(m_right + name);
        for (int file = 0; file < 1000; ++file)
        {
            const std::string path = name + "/" + std::to_string(file);
            const int fd = ::open((m_left + path).c_str(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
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
    ASSERT_EQ(left->GetModel()->rowCount(), 100100);
    QApplication::processEvents();
    left->GetTree()->verticalScrollBar()->setValue(left->GetTree()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(frame->GetView(1)->GetTree()->verticalScrollBar()->value(),
              left->GetTree()->verticalScrollBar()->value());
    left->SelectOnly(100099);
    QApplication::processEvents();
    EXPECT_FALSE(Text(left, 100099, 0).isEmpty());
    frame->GetMapView()->repaint();
    EXPECT_GT(left->GetModel()->CachedRowCount(), 0u);
    EXPECT_LT(left->GetModel()->CachedRowCount(), 5000u);
}

TEST_F(FolderCompareWindowTest, ClosingTheWindowWritesTheColumnWidthsBack)
{
    Both("a.txt", "a\n", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    frame->GetView(0)->GetTree()->setColumnWidth(FOLDER_COLUMN_SIZE, 111);
    frame->GetView(1)->GetTree()->setColumnWidth(FOLDER_COLUMN_SIZE, 122);
    ASSERT_TRUE(m_app->CloseDocument(*m_doc));
    EXPECT_TRUE(m_host.m_pages.empty());
    EXPECT_EQ(m_app->GetFolderComparer().m_columnWidths[FOLDER_COLUMN_SIZE][CFolderCompareOptions::LeftPane], 111);
    EXPECT_EQ(m_app->GetFolderComparer().m_columnWidths[FOLDER_COLUMN_SIZE][CFolderCompareOptions::RightPane], 122);
}

TEST_F(FolderCompareWindowTest, WhileAComparisonRunsThePanesOfferCancel)
{
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 50; ++file)
            Both("f" + std::to_string(folder) + "/" + std::to_string(file) + ".txt", "a\n", "b\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_ui.m_bBackgroundWork = true;
    m_doc->ExpandAll();
    ASSERT_TRUE(m_doc->IsRunning());
    for (int side = 0; side < 2; ++side)
        EXPECT_TRUE(frame->GetView(side)->IsShowingBusy()) << side;
    auto* cancel = frame->GetView(0)->findChild<QPushButton*>("cancelComparison");
    ASSERT_NE(cancel, nullptr);
    m_host.m_window.show();
    SaveShot(*frame->GetPage(), "folder_comparing");
    cancel->click();
    // The end of the run arrives as a posted message.
    CPostedMessage message;
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
    for (int side = 0; side < 2; ++side)
        EXPECT_FALSE(frame->GetView(side)->IsShowingBusy()) << side;
    EXPECT_GT(frame->GetView(0)->GetModel()->rowCount(), 0);
}

TEST_F(FolderCompareWindowTest, ExpandingAFolderRunsOnAWorkerAndKeepsThePanesPlace)
{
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
    ASSERT_EQ(folderRow, 0);
    left->SelectOnly(RowOf("file150.txt"));
    ASSERT_GT(left->GetTree()->verticalScrollBar()->value(), 0);

    m_ui.m_bBackgroundWork = true;
    left->ExpandRow(folderRow, true);
    ASSERT_TRUE(m_doc->IsRunning());
    EXPECT_TRUE(left->IsShowingBusy());
    CPostedMessage message;
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
    EXPECT_FALSE(left->IsShowingBusy());
    EXPECT_TRUE(m_doc->GetRows().GetRow(folderRow).m_bExpanded);
    EXPECT_EQ(m_doc->GetRows().GetRow(folderRow + 1).m_nLevel, 1);
    // The same file is still the selection, in both panes, and still in sight: the pane did not
    // jump to the top.
    ASSERT_NE(left->GetFocusedItem(), nullptr);
    EXPECT_EQ(left->GetFocusedItem()->GetName(), "file150.txt");
    EXPECT_EQ(left->GetSelectedRows(), std::vector<int>{RowOf("file150.txt")});
    EXPECT_EQ(frame->GetView(1)->GetSelectedRows(), left->GetSelectedRows());
    EXPECT_GT(left->GetTree()->verticalScrollBar()->value(), 0);
    const QRect shown = left->GetTree()->visualRect(left->GetModel()->index(RowOf("file150.txt"), 0));
    EXPECT_TRUE(left->GetTree()->viewport()->rect().intersects(shown));

    // A folder whose files went away since the scan builds an empty level: the rows come back all
    // the same, only that folder stays closed.
    File(m_left + "/gone/x.txt", "x");
    File(m_right + "/gone/x.txt", "x");
    m_ui.m_bBackgroundWork = false;
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_RELOAD));
    const int rowsBefore = m_doc->GetRows().GetRowCount();
    const int gone = RowOf("gone");
    ASSERT_GE(gone, 0);
    std::filesystem::remove(m_left + "/gone/x.txt");
    std::filesystem::remove(m_right + "/gone/x.txt");
    m_ui.m_bBackgroundWork = true;
    left->ExpandRow(gone, true);
    while (m_doc->IsRunning())
        if (CMessageQueue::Process().WaitAndTake(message, std::chrono::milliseconds(100)))
            m_app->DispatchPostedMessage(message);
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
        for (CFolderCompareItem* item : left->GetSelectedItems())
            names.push_back(item->GetName());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.m_names) << c.m_nCommand;
        EXPECT_EQ(right->GetSelectedRows(), left->GetSelectedRows()) << c.m_nCommand;
    }
    EXPECT_TRUE(m_app->ExecuteCommand(57642)); // Select All
    EXPECT_EQ(right->GetSelectedRows().size(), 4u);

    // The right pane copies its own side's path; a missing side leaves the command disabled.
    right->SelectOnly(RowOf("both.txt"));
    right->GetTree()->setFocus();
    frame->SetActiveView(right);
    EXPECT_TRUE(m_app->ExecuteCommand(42600));
    EXPECT_EQ(m_ui.m_strClipboard, m_right + "/both.txt");
    EXPECT_TRUE(m_app->ExecuteCommand(43162));
    EXPECT_EQ(m_ui.m_strClipboard, m_left + "/both.txt\r\n" + m_right + "/both.txt");
    right->SelectOnly(RowOf("left-only.txt"));
    EXPECT_FALSE(m_app->UpdateCommand(42600).m_bEnabled);
    EXPECT_TRUE(m_app->UpdateCommand(43160).m_bEnabled);
    EXPECT_FALSE(m_app->UpdateCommand(43162).m_bEnabled);

    // The row menu of a file offers Compare first; the menu of the empty area the properties.
    std::unique_ptr<QMenu> fileMenu(left->CreateContextMenu(RowOf("both.txt"), left));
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
    left->SelectOnly(RowOf("z.bin"));
    left->GetTree()->setFocus();
    QTest::keyClick(left->GetTree(), Qt::Key_Return);
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back(), CFolderCompareDoc::kBinaryAsTextQuestion);

    // Ctrl with a double click on a folder row compares the folder pair in a window of its own.
    CCommonDocTemplate* folders = m_app->FindDocTemplate(IDR_FOLDERCOMPARE);
    ASSERT_EQ(folders->GetDocuments().size(), 1u);
    const QRect cell = left->GetTree()->visualRect(left->GetModel()->index(RowOf("sub"), FOLDER_COLUMN_SIZE));
    QTest::mouseDClick(left->GetTree()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    ASSERT_EQ(folders->GetDocuments().size(), 2u);
    EXPECT_EQ(m_host.m_pages.size(), 2u);
    // A plain double click expands it instead.
    QTest::mouseDClick(left->GetTree()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(m_doc->GetRows().IsExpanded(m_doc->GetRows().GetRowItem(RowOf("sub"))));
    EXPECT_EQ(folders->GetDocuments().size(), 2u);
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
    const int row = map->RowAt(bottom.y());
    ASSERT_GT(row, 250);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, bottom);
    const QScrollBar* scroll = frame->GetView(0)->GetTree()->verticalScrollBar();
    EXPECT_GT(scroll->value(), 0);
    EXPECT_EQ(right->GetTree()->verticalScrollBar()->value(), scroll->value());
    const QRect shown = right->GetTree()->visualRect(right->GetModel()->index(row, 0));
    EXPECT_TRUE(right->GetTree()->viewport()->rect().intersects(shown));

    // The bands: the first row differs (row colour 3), the second is identical (the list's own
    // colour); the strips are framed in red since the comparison differs.
    const QImage image = map->grab().toImage();
    const QRect leftStrip = map->StripRect(0);
    const int rowsTop = leftStrip.top() + 1;
    ASSERT_EQ(map->RowAt(rowsTop + 1), 0);
    int firstBandEnd = rowsTop;
    while (map->RowAt(firstBandEnd + 1) == 0)
        ++firstBandEnd;
    EXPECT_EQ(image.pixelColor(leftStrip.center().x(), rowsTop), FolderPaletteColor(m_app->GetFolderComparer(), 3));
    EXPECT_EQ(image.pixelColor(leftStrip.center().x(), firstBandEnd + 2), map->palette().color(QPalette::Base));
    EXPECT_EQ(image.pixelColor(leftStrip.left(), leftStrip.center().y()), QColor(Qt::red));

    QTest::mouseDClick(map, Qt::LeftButton, Qt::NoModifier, bottom);
    EXPECT_EQ(right->GetFocusedRow(), row);
    EXPECT_EQ(frame->GetView(0)->GetSelectedRows(), std::vector<int>{row});
}

TEST_F(FolderCompareWindowTest, TheStoredOrientationAndScrollSettingsApplyToANewWindow)
{
    for (int file = 0; file < 200; ++file)
        Both("f" + std::to_string(1000 + file) + ".txt", "a\n", "a\n");
    m_app->GetGeneralOptions().m_nPanesOrientation = 2;
    m_app->GetGeneralOptions().m_bSynchronizeScrolling = false;
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    QApplication::processEvents();
    EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Vertical);
    QScrollBar* left = frame->GetView(0)->GetTree()->verticalScrollBar();
    ASSERT_GT(left->maximum(), 10);
    left->setValue(10);
    EXPECT_EQ(frame->GetView(1)->GetTree()->verticalScrollBar()->value(), 0);
}

} // namespace
