// The main window: its tabs, menus, tool and status bars, placement, drops, and the work it does
// for the application (worker messages, idle refreshes, the start page).
#include "ui/MainWindowFixture.h"

#include "app/AppCommands.h"
#include "app/StartPageDoc.h"
#include "app/TextEditDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "definitions/ComparisonFile.h"
#include "foldercompare/FolderCompareDoc.h"
#include "ui/AboutDialog.h"
#include "ui/ComboStatusBar.h"
#include "ui/CommandAction.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/TextComparisonSheet.h"
#include "ui/UiTestSupport.h"
#include "ui/UriList.h"
#include "ui/editor/SyntaxEditView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace
{

using mainwindowtest::MainWindowTest;
using mainwindowtest::StubCompareDoc;
using mainwindowtest::StubCompareFrame;
using mainwindowtest::Text;
using testsupport::WriteFile;

// Ends the test program with a message when its scope is not left within two minutes: a hang would
// otherwise stop the whole suite.
class Watchdog
{
public:
    // The thread is started from the member initializer and captures this, so it relies on
    // m_thread being declared after the mutex, the condition variable and the flag. Only the
    // pointer what is kept, so the string must stay valid for as long as the watchdog exists.
    explicit Watchdog(const char* what)
        : m_thread(
              [this, what]
              {
                  std::unique_lock lock(m_lock);
                  // With a predicate, wait_for returns false only when the two minutes have run
                  // out and m_bDone is still false. A notify sent before the wait began is not
                  // lost, because the predicate is checked first. abort then ends the whole test
                  // program rather than only this test.
                  if (!m_left.wait_for(lock, std::chrono::minutes(2), [this] { return m_bDone; }))
                  {
                      std::fprintf(stderr, "%s\n", what);
                      std::abort();
                  }
              })
    {
    }
    // The flag is set under the lock, so the waiting thread either sees it on its first predicate
    // check or is woken by the notify that follows.
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_lock);
            m_bDone = true;
        }
        m_left.notify_one();
        // join returns only after the thread has left its lambda, so it never touches the members
        // after they are destroyed.
        m_thread.join();
    }
    // The running thread holds this, so a copy would share a thread that watches the other object.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_left;
    // The flag the watchdog thread waits for; it is read and written only under m_lock.
    bool m_bDone = false;
    std::thread m_thread; // last: starts once the members it uses exist
};

TEST_F(MainWindowTest, StartsWithTheStartPageAndTheFileNamedAfterE)
{
    // "-e" followed by a path opens that file for editing next to the start page. The new tab
    // becomes the current one, so it is at index 1.
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("Start Page"), QStringLiteral("a.txt")}));
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane - a.txt"));
    EXPECT_TRUE(Window().isVisible());
    // The fixture is expected to leave the placement settings unset, so the streamed message
    // explains why maximised is the expected state.
    EXPECT_TRUE(Window().isMaximized()) << "a window never placed starts maximised";

    auto* frame = dynamic_cast<CTextEditFrame*>(Window().FrameAt(1));
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CTextEditDoc*>(&frame->GetDocument());
    ASSERT_NE(doc, nullptr);
    // The buffer holds the file's content, so the text at line index 1 comes from a.txt as the
    // fixture wrote it.
    EXPECT_EQ(doc->GetBuffer().GetLineText(1), "second line");
    // Comparing pointers shows that the editor works on the document's own buffer, not on a copy
    // of it.
    EXPECT_EQ(frame->Editor()->GetBuffer(), &doc->GetBuffer());
    EXPECT_TRUE(frame->Editor()->IsEditable());
    EXPECT_EQ(m_app->GetActiveDocument(), &frame->GetDocument());
    // gtest evaluates the streamed message only when the expectation fails, that is only when
    // m_messages is not empty, so front() is never called on an empty vector.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(MainWindowTest, AFolderComparisonFromTheCommandLineRunsInItsTab)
{
    const std::string left = m_temp / "left";
    const std::string right = m_temp / "right";
    CopySamples(left, right);
    // Two folder paths with no type switch start a folder comparison, and its tab is titled "left
    // : right".
    ASSERT_TRUE(Start({left, right}));
    ASSERT_EQ(TabTexts(), (QStringList{QStringLiteral("Start Page"), QStringLiteral("left : right")}));
    auto* doc = dynamic_cast<CFolderCompareDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The comparison runs on a worker; its end comes back through the message queue.
    for (int i = 0; i < 2000 && doc->IsRunning(); ++i)
        QTest::qWait(5);
    // The loop above gives the worker at most 2000 × 5 ms, about ten seconds, and qWait processes
    // events meanwhile so that the worker's end message can arrive. If the worker is still running
    // after that, the test stops here.
    ASSERT_FALSE(doc->IsRunning());
    // Applies whatever the worker posted right before it ended, such as the result text, before
    // the status bar is read.
    QApplication::processEvents();
    // The samples differ on the first level already: the result says so before sub-folders are read.
    EXPECT_EQ(Window().ComboStatusBar()->ResultPane()->text(), QStringLiteral("Different"));
    EXPECT_GT(doc->GetRows().GetRowCount(), 8);
    // The comparison's own menu stands in the menu bar while its tab is active.
    QStringList menus;
    // Collects the texts of the menu bar's top-level actions while the comparison tab is active.
    for (QAction* action : Window().menuBar()->actions())
        menus << action->text();
    EXPECT_TRUE(menus.contains(QStringLiteral("&Compare"))) << menus.join(QLatin1Char(' ')).toStdString();
    // The window is resized before the screenshot so that the picture has a fixed size.
    Window().resize(1100, 640);
    SaveShot(Window(), QStringLiteral("main_window_folder_comparison"));

    // Switching to the start page tab has to take the comparison's menu out of the menu bar again.
    Tabs().setCurrentIndex(0);
    menus.clear();
    for (QAction* action : Window().menuBar()->actions())
        menus << action->text();
    EXPECT_FALSE(menus.contains(QStringLiteral("&Compare")));
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(MainWindowTest, ClosingAComparisonWhileItRunsEndsItsWorker)
{
    // Enough files that the worker is still reporting progress when its tab closes.
    for (const char* side : {"left", "right"})
        for (int folder = 0; folder < 40; ++folder)
        {
            // 2 sides × 40 folders × 40 files give 3200 files, so the worker is still busy when
            // Start returns.
            const std::string path = m_temp / (std::string(side) + "/f" + std::to_string(folder));
            std::filesystem::create_directories(path);
            for (int file = 0; file < 40; ++file)
                WriteFile(path + "/" + std::to_string(file), side);
        }
    // "/t:folder" asks for a folder comparison explicitly rather than leaving the type to the
    // arguments.
    ASSERT_TRUE(Start({"/t:folder", m_temp / "left", m_temp / "right"}));
    auto* doc = dynamic_cast<CFolderCompareDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsRunning());
    {
        // A worker that waits for the GUI thread while the GUI thread waits for it would hang the suite.
        const Watchdog watchdog("closing a running comparison did not return");
        // The watchdog covers only this call. Its destructor runs at the closing brace, before any
        // check on the tabs.
        Window().WindowAction("CloseDocument")->trigger();
    }
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Start Page")});
    // What the worker queued for the status bar before it ended is applied, and ends idle.
    QApplication::processEvents();
    EXPECT_EQ(Window().ComboStatusBar()->TextPane()->text(), CComboStatusBar::IdleText());
    EXPECT_FALSE(Window().ComboStatusBar()->ProgressBar()->isVisible());
}

TEST_F(MainWindowTest, TheSameDefinitionTwiceActivatesTheFirstTab)
{
    ASSERT_TRUE(Start());
    // The sides are swapped in the second call, so it is a different definition and gets a tab of
    // its own.
    CCompareDoc* first = OpenText(m_temp / "a.txt", m_temp / "b.txt");
    CCompareDoc* second = OpenText(m_temp / "b.txt", m_temp / "a.txt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Tabs().count(), 3);
    EXPECT_EQ(Tabs().currentIndex(), 2);

    // Opening a/b again returns the existing document. No third comparison tab is added, and its
    // tab, index 1, becomes the current one.
    EXPECT_EQ(OpenText(m_temp / "a.txt", m_temp / "b.txt"), first);
    EXPECT_EQ(Tabs().count(), 3);
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(m_app->GetActiveDocument(), first);
    // The window title is the application name, " - ", and the active document's title.
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane - ") + Text(first->GetTitle()));
}

TEST_F(MainWindowTest, TabsActivateTheirDocumentsAndTheirCloseButtonsCloseThem)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / "b.txt");
    ASSERT_EQ(Tabs().count(), 3);

    Tabs().setCurrentIndex(0);
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane - Start Page"));

    // The comparison's close button: its document goes, the start page stays active.
    auto* close = qobject_cast<QAbstractButton*>(Tabs().tabBar()->tabButton(2, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(Tabs().count(), 2);
    // The text comparison template has no documents left, so the click closed the document, not
    // just its tab.
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().empty());
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    (void)comparison;

    // Closing the active tab makes its neighbour active.
    Tabs().setCurrentIndex(1);
    // With tab 1, the a.txt editor, current, closing it leaves only the start page, which becomes
    // active.
    Window().WindowAction("CloseDocument")->trigger();
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Start Page")});
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
}

TEST_F(MainWindowTest, NextAndPreviousDocumentGoRound)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    OpenText(m_temp / "a.txt", m_temp / "b.txt");
    // Tabs are 0 start page, 1 a.txt editor and 2 comparison, with the comparison current.
    ASSERT_EQ(Tabs().currentIndex(), 2);
    QAction* next = Window().WindowAction("NextDocument");
    QAction* previous = Window().WindowAction("PreviousDocument");
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(previous->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    // Next from the last tab, 2, wraps to tab 0.
    next->trigger();
    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    // Previous from tab 0 wraps to 2, and a second Previous goes to 1.
    previous->trigger();
    previous->trigger();
    EXPECT_EQ(Tabs().currentIndex(), 1);
}

TEST_F(MainWindowTest, EscapeClosesTheDocumentOnlyWhenTheOptionIsOn)
{
    for (bool escToClose : {false, true})
    {
        // Restart gives a fresh application, so the setting is written before Start reads it.
        Restart();
        SetSetting("EscToClose", escToClose ? 1 : 0);
        ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
        QCoreApplication::processEvents();
        // With the option off the action is disabled, and triggering a disabled QAction does
        // nothing, so both tabs stay.
        EXPECT_EQ(Window().WindowAction("EscapeClose")->isEnabled(), escToClose);
        Window().WindowAction("EscapeClose")->trigger();
        EXPECT_EQ(Tabs().count(), escToClose ? 1 : 2) << escToClose;
    }
}

TEST_F(MainWindowTest, RecentListsShowMaxFilesEntriesThatOpenTheirFiles)
{
    // Four entries at most, while six files and six comparison files are added below, so the two
    // oldest of each fall off.
    SetSetting("MaxFiles", 4);
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i)
    {
        files.push_back(m_temp / ("file" + std::to_string(i) + ".txt"));
        WriteFile(files.back(), "text " + std::to_string(i) + "\n");
    }
    ASSERT_TRUE(Start());
    for (const std::string& file : files)
        ASSERT_NE(m_app->OpenFileForEdit(file, 1, false), nullptr) << file;
    for (const std::string& file : files)
    {
        CComparisonFile::List list;
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = file;
        params->m_objects[1].m_strPath = m_temp / "b.txt";
        list.push_back(std::move(params));
        // Each .cmp file holds one text comparison of its file against b.txt and is then added to
        // the recent comparisons list.
        ASSERT_TRUE(CComparisonFile().SaveComparisons(file + ".cmp", list));
        m_app->AddRecentComparisonFile(file + ".cmp");
    }

    struct Case
    {
        QMenu* m_menu;
        unsigned m_nFirstId;
        std::string m_strSuffix;
    };
    // Both menus are checked the same way: the recent files with no suffix, the recent comparisons
    // with ".cmp".
    for (const Case& c : {Case{Window().RecentFilesMenu(), ID_RECENT_FILE_FIRST, ""},
                          Case{Window().RecentComparisonsMenu(), ID_RECENT_COMPARISON_FIRST, ".cmp"}})
    {
        const QList<QAction*> actions = c.m_menu->actions();
        ASSERT_EQ(actions.size(), 4);
        for (int i = 0; i < 4; ++i)
        {
            // Command ids run on from the first id, one per entry.
            EXPECT_EQ(CommandIdOf(actions[i]), c.m_nFirstId + static_cast<unsigned>(i));
            // Newest first, shortened as menus show paths.
            const std::string path = files[static_cast<std::size_t>(5 - i)] + c.m_strSuffix;
            // The label is the menu number with an ampersand mnemonic, a space, and the shortened
            // path.
            EXPECT_EQ(actions[i]->text(),
                      QStringLiteral("&%1 ").arg(i + 1) + Text(CRecentFileList::MenuText(path)));
        }
    }

    // Entry 3 of the recent comparison files opens its comparison.
    Window().RecentComparisonsMenu()->actions()[2]->trigger();
    const auto comparisons = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(comparisons.size(), 1u);
    // Entry index 2 is files[5 - 2], so the opened comparison's side 0 is file3.txt.
    EXPECT_EQ(comparisons[0]->GetSidePath(0), files[3]);
    // The new comparison's frame page is the current tab, so opening from the menu also activates
    // it.
    EXPECT_EQ(Tabs().currentWidget(), static_cast<CQtFrame*>(comparisons[0]->GetFrame())->GetPage());
}

TEST_F(MainWindowTest, PlacementIsRestoredAndExitStoresTheNormalGeometry)
{
    struct Case
    {
        int m_x, m_y, m_cx, m_cy;
        bool m_bMaximized;
        bool m_bFullScreen;
    };
    // Only all four at -1 means never placed: a lone -1 still places the window.
    for (const Case& c : {Case{40, 30, 800, 600, false, false}, Case{-1, 30, 700, 500, false, false},
                          Case{50, 60, 640, 480, true, false}, Case{20, 20, 700, 450, false, true}})
    {
        Restart();
        SetSetting("WindowPosX", c.m_x);
        SetSetting("WindowPosY", c.m_y);
        SetSetting("WindowSizeCX", c.m_cx);
        SetSetting("WindowSizeCY", c.m_cy);
        SetSetting("WindowMaximized", c.m_bMaximized);
        SetSetting("WindowFullScreen", c.m_bFullScreen);
        ASSERT_TRUE(Start());
        const std::string name = std::to_string(c.m_x) + "," + std::to_string(c.m_cx);
        // Full screen wins over maximised, so a window that is both is expected to report only
        // full screen.
        EXPECT_EQ(Window().isMaximized(), c.m_bMaximized && !c.m_bFullScreen) << name;
        EXPECT_EQ(Window().isFullScreen(), c.m_bFullScreen) << name;
        // Size is checked only for a normal window, since maximised and full screen windows take
        // the screen's size.
        if (!c.m_bMaximized && !c.m_bFullScreen)
        {
            EXPECT_EQ(Window().size(), QSize(c.m_cx, c.m_cy)) << name;
        }
        // The placement gives back the stored values unchanged, including the lone -1 of case 2
        // and the normal size under maximised or full screen.
        const WINDOW_PLACEMENT placement = Window().GetPlacement();
        EXPECT_EQ(placement.m_nPosX, c.m_x) << name;
        EXPECT_EQ(placement.m_nPosY, c.m_y) << name;
        EXPECT_EQ(placement.m_nSizeCX, c.m_cx) << name;
        EXPECT_EQ(placement.m_nSizeCY, c.m_cy) << name;
        EXPECT_EQ(placement.m_bMaximized, c.m_bMaximized) << name;
        EXPECT_EQ(placement.m_bFullScreen, c.m_bFullScreen) << name;
    }

    // Full screen and back through F11; exit keeps the normal geometry, not the screen's.
    Restart();
    SetSetting("WindowPosX", 40);
    SetSetting("WindowPosY", 30);
    SetSetting("WindowSizeCX", 800);
    SetSetting("WindowSizeCY", 600);
    SetSetting("WindowMaximized", 0);
    SetSetting("WindowFullScreen", 0);
    ASSERT_TRUE(Start());
    QAction* fullScreen = Window().WindowAction("FullScreen");
    EXPECT_EQ(fullScreen->shortcut(), QKeySequence(Qt::Key_F11));
    fullScreen->trigger();
    EXPECT_TRUE(Window().isFullScreen());
    // Exit writes the placement to the settings. It is read back through a Profile on the same
    // registry.
    m_app->ExitInstance();
    platform::Profile profile(*m_registry);
    // Each default differs from the expected value, for example 0 against 800 and 1 against
    // maximised 0, so a missing key fails the check.
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowSizeCX", 0), 800);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowSizeCY", 0), 600);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowPosX", 0), 40);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowFullScreen", 0), 1);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowMaximized", 1), 0);
    // The application is destroyed here, after its exit has stored the settings read above.
    m_app.reset();
}

TEST_F(MainWindowTest, APositionOffEveryScreenOpensTheWindowOnThePrimaryScreen)
{
    // Both coordinates lie far off any screen, so the window must be moved onto the primary
    // screen.
    SetSetting("WindowPosX", 100000);
    SetSetting("WindowPosY", -100000);
    SetSetting("WindowSizeCX", 400);
    SetSetting("WindowSizeCY", 300);
    SetSetting("WindowMaximized", 0);
    SetSetting("WindowFullScreen", 0);
    ASSERT_TRUE(Start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window centre has to fall inside the primary screen's available geometry, and the stored
    // size is kept.
    EXPECT_TRUE(screen.contains(Window().geometry().center()))
        << Window().geometry().x() << "," << Window().geometry().y();
    EXPECT_EQ(Window().size(), QSize(400, 300));
}

TEST_F(MainWindowTest, ToolBarAndStatusBarKeepTheStoredVisibility)
{
    // Only the tool bar is turned off. The status bar has no stored value, so it starts shown.
    SetSetting("ShowStandardBar", 0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Window().WindowAction("ShowToolBar")->isChecked());
    EXPECT_TRUE(Window().WindowAction("ShowStatusBar")->isChecked());
    const auto* toolBar = Window().findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_TRUE(Window().ComboStatusBar()->isVisible());

    // Each action toggles its bar, which flips the two visibilities.
    Window().WindowAction("ShowToolBar")->trigger();
    Window().WindowAction("ShowStatusBar")->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_FALSE(Window().ComboStatusBar()->isVisible());
    m_app->ExitInstance();
    platform::Profile profile(*m_registry);
    // The defaults are the opposites of the expected values, so only stored keys pass.
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "ShowStandardBar", 0), 1);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "ShowStatusBar", 1), 0);
    m_app.reset();
}

TEST_F(MainWindowTest, CommandsRunThroughTheirActions)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Window().CommandAction(ID_NEW_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(Window().CommandAction(ID_OPEN_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Window().CommandAction(ID_SAVE_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Window().CommandAction(ID_HELP_CONTENTS)->shortcut(), QKeySequence(Qt::Key_F1));

    // Closing the only tab, the start page, leaves no document, and the title is the bare
    // application name.
    Window().WindowAction("CloseDocument")->trigger();
    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane"));
    Trigger(ID_OPEN_START_PAGE);
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Start Page")});

    // About and Options open their dialogs, which the fixture records in m_dialogs by class name.
    Trigger(ID_APP_ABOUT);
    Trigger(ID_OPTIONS);
    // Page Setup is always there; Print waits for a window that prints.
    ASSERT_NE(Window().CommandAction(ID_PAGE_SETUP), nullptr);
    ASSERT_NE(Window().CommandAction(ID_FILE_PRINT), nullptr);
    // Enabled states are refreshed only on request, so the actions are updated before they are
    // read.
    UpdateCommandActions({Window().CommandAction(ID_FILE_PRINT), Window().CommandAction(ID_PAGE_SETUP)});
    EXPECT_FALSE(Window().CommandAction(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(Window().CommandAction(ID_PAGE_SETUP)->isEnabled());
    // ExecuteCommand returns true for a command it ran. Here it opens the page setup dialog, the
    // third entry recorded.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_PAGE_SETUP));
    EXPECT_EQ(m_dialogs, (std::vector<std::string>{"CAboutDialog", "COptionsDialog", "QPageSetupDialog"}));
    // Nothing is modified: Save All Documents has nothing to save.
    UpdateCommandActions({Window().CommandAction(ID_SAVE_ALL_DOCUMENTS)});
    EXPECT_FALSE(Window().CommandAction(ID_SAVE_ALL_DOCUMENTS)->isEnabled());

    // A new text file opens in its own tab; Save Comparison has nothing to save there.
    Trigger(ID_NEW_TEXT_FILE);
    EXPECT_EQ(Tabs().count(), 2);
    UpdateCommandActions({Window().CommandAction(ID_SAVE_COMPARISON)});
    EXPECT_FALSE(Window().CommandAction(ID_SAVE_COMPARISON)->isEnabled());
}

TEST_F(MainWindowTest, ClosingTheWindowAsksEveryDocumentAndCancelKeepsItOpen)
{
    ASSERT_TRUE(Start());
    CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / "b.txt");
    ASSERT_NE(comparison, nullptr);
    // A modified document gets " *" after its tab text and makes Save All Documents available.
    comparison->SetModifiedFlag(true);
    EXPECT_TRUE(Tabs().tabText(1).endsWith(QStringLiteral(" *"))) << Tabs().tabText(1).toStdString();
    UpdateCommandActions({Window().CommandAction(ID_SAVE_ALL_DOCUMENTS)});
    EXPECT_TRUE(Window().CommandAction(ID_SAVE_ALL_DOCUMENTS)->isEnabled());
    m_messageAnswer = QMessageBox::Cancel;
    // Cancel to the save question makes close() return false and keeps the window and the
    // comparison.
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    ASSERT_EQ(m_messages.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // "Save changes to ".
    EXPECT_EQ(m_messages[0].rfind("Save changes to ", 0), 0u) << m_messages[0];
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().size(), 1u);

    // No discards the changes, so the window closes and every document is closed with it.
    m_messageAnswer = QMessageBox::No;
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_TRUE(m_app->GetAllDocuments().empty());
}

TEST_F(MainWindowTest, DroppedFilesOpenByTheirKind)
{
    ASSERT_TRUE(Start());
    CComparisonFile::List list;
    std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
    params->m_objects[0].m_strPath = m_temp / "a.txt";
    params->m_objects[1].m_strPath = m_temp / "b.txt";
    list.push_back(std::move(params));
    const std::string comparisonFile = m_temp / "pair.cmp";
    ASSERT_TRUE(CComparisonFile().SaveComparisons(comparisonFile, list));

    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"),
                 QByteArray::fromStdString("file://" + comparisonFile + "\r\nfile://" +
                                           std::string(m_temp / "b.txt") + "\r\n"));
    // The window takes the drag when it enters, then the drop.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &drop);

    // The .cmp file opens as one text comparison and b.txt opens for editing, which gives three
    // tabs with b.txt last.
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().size(), 1u);
    EXPECT_EQ(TabTexts().size(), 3);
    EXPECT_EQ(TabTexts().back(), QStringLiteral("b.txt"));
}

TEST(MainWindowUriList, PathsAreBytesOfLocalFilesOnly)
{
    // The comment line, the other host and the https URL are dropped. localhost counts as local,
    // and the single-slash "file:/" form and a bare LF line ending are both accepted.
    const QByteArray list = "# a comment\r\n"
                            "file:///tmp/a%20b.txt\r\n"
                            "file://localhost/tmp/x\r\n"
                            "file:///tmp/bad%FFname\r\n"
                            "file://otherhost/tmp/remote\r\n"
                            "https://example.org/page\r\n"
                            "file:/tmp/short\n";
    // %20 decodes to a space and %FF to the raw byte 0xFF, with no check that the path is valid
    // UTF-8. The paths keep the order of the list.
    EXPECT_EQ(ui::PathsOfUriList(list),
              (std::vector<std::string>{"/tmp/a b.txt", "/tmp/x", "/tmp/bad\xFFname", "/tmp/short"}));
}

TEST_F(MainWindowTest, WorkersMessagesReachTheirFrameOnTheGuiThread)
{
    ASSERT_TRUE(Start());
    auto* comparison = static_cast<StubCompareDoc*>(OpenText(m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_NE(comparison, nullptr);
    // Messages are addressed by window id, so the worker thread needs only the id, not the frame.
    const WindowId window = comparison->GetFrame()->GetWindowId();
    // The message is posted from another thread and the thread is joined before any check.
    std::thread worker([window] { CMessageQueue::Process().Post(window, WM_BINARY_COMPARE_DONE); });
    worker.join();
    // Right after the join nothing has arrived, because delivery waits for the GUI thread's event
    // loop.
    EXPECT_TRUE(comparison->m_received.empty()) << "delivered on the event loop, not on the worker";
    // qWaitFor runs the event loop until the stub document has recorded the message or the wait
    // times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !comparison->m_received.empty(); }));
    EXPECT_EQ(comparison->m_received, std::vector<unsigned>{WM_BINARY_COMPARE_DONE});
}

TEST_F(MainWindowTest, TheActiveFramesMenusStandAfterEdit)
{
    ASSERT_TRUE(Start());
    auto menuTexts = [this]
    {
        QStringList texts;
        for (QAction* action : Window().menuBar()->actions())
            texts << action->text();
        return texts;
    };
    const QStringList plain{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                            QStringLiteral("&Window"), QStringLiteral("&Help")};
    EXPECT_EQ(menuTexts(), plain);
    ASSERT_NE(OpenText(m_temp / "a.txt", m_temp / "b.txt"), nullptr);
    // A comparison frame inserts its Compare menu right after Edit, and the other menus keep their
    // order.
    EXPECT_EQ(menuTexts(),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Compare"),
                           QStringLiteral("&View"), QStringLiteral("&Window"), QStringLiteral("&Help")}));
    Tabs().setCurrentIndex(0);
    EXPECT_EQ(menuTexts(), plain);
    Tabs().setCurrentIndex(1);
    // Closing the comparison while it is active must take its menu away, not leave it behind.
    Window().WindowAction("CloseDocument")->trigger();
    EXPECT_EQ(menuTexts(), plain) << "a closed frame's menus go with it";
}

TEST_F(MainWindowTest, IdleWorkDeliversAPendingRefreshToTheViews)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenText(m_temp / "a.txt", m_temp / "b.txt"), nullptr);
    auto* frame = static_cast<StubCompareFrame*>(Window().FrameAt(1));
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    // No timer has been started yet, so the one seen below can only come from the refresh request.
    EXPECT_TRUE(frame->m_view.m_timers.empty());
    m_app->RequestViewRefresh();
    // The Shift press gives the event loop input to handle, and qWaitFor then keeps it running
    // until the view has recorded its timer.
    QTest::keyClick(&Window(), Qt::Key_Shift);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->m_view.m_timers.empty(); }));
    // The refresh reaches the view as exactly one timer with the application's refresh id.
    EXPECT_EQ(frame->m_view.m_timers, std::vector<unsigned>{CFrameworkApp::kRefreshTimerId});
}

TEST_F(MainWindowTest, StatusBarShowsTextAndResult)
{
    ASSERT_TRUE(Start());
    Window().SetStatusText("Comparing a.txt");
    Window().SetResultText("Different");
    EXPECT_EQ(Window().ComboStatusBar()->TextPane()->text(), QStringLiteral("Comparing a.txt"));
    EXPECT_EQ(Window().ComboStatusBar()->ResultPane()->text(), QStringLiteral("Different"));
    // An empty status text puts the idle text back rather than leaving the pane blank.
    Window().SetStatusText("");
    EXPECT_EQ(Window().ComboStatusBar()->TextPane()->text(), CComboStatusBar::IdleText());
}

TEST_F(MainWindowTest, StartPageListsTheRecentComparisonsAndOpensOne)
{
    WriteFile(m_temp / "c.txt", "c\n");
    WriteFile(m_temp / "d.txt", "d\n");
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CStartPageFrame*>(m_app->GetStartPage()->GetFrame());
    ASSERT_NE(frame, nullptr);
    // With no recent comparisons the list is empty and the note saying so is shown.
    EXPECT_EQ(frame->List()->topLevelItemCount(), 0);
    EXPECT_FALSE(frame->EmptyNote()->isHidden());

    // Closing comparisons enters them into the list, which the page shows at once.
    for (const char* right : {"b.txt", "c.txt", "d.txt"})
    {
        CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / right);
        ASSERT_NE(comparison, nullptr);
        // Closing a comparison enters it into the recent list, so after three closes the list
        // holds a/b, a/c and a/d.
        m_app->CloseDocument(*comparison);
    }
    QTreeWidget* list = frame->List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(frame->EmptyNote()->isHidden());
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Object 1"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("1"));
    // Newest first: row 0 is the a/d comparison, numbered "1", and column 2 shows its second
    // object, d.txt.
    EXPECT_EQ(list->topLevelItem(0)->text(2), Text(m_temp / "d.txt"));
    EXPECT_FALSE(list->topLevelItem(0)->text(3).isEmpty());

    // Enter on the second row opens it.
    Tabs().setCurrentIndex(0);
    list->setCurrentItem(list->topLevelItem(1));
    // Row 1 is the a/c comparison, so Enter opens a comparison whose side 1 is c.txt.
    QTest::keyClick(list, Qt::Key_Return);
    const auto comparisons = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(comparisons.size(), 1u);
    EXPECT_EQ(comparisons[0]->GetSidePath(1), m_temp / "c.txt");
}

TEST_F(MainWindowTest, Screenshots)
{
    std::filesystem::create_directories(m_temp / "notes");
    std::filesystem::create_directories(m_temp / "release");
    WriteFile(m_temp / "notes/changes.txt", "changes\n");
    WriteFile(m_temp / "release/readme.txt", "readme\n");
    ASSERT_TRUE(Start());
    // The three closed comparisons fill the start page list for the picture.
    for (const char* right : {"b.txt", "notes/changes.txt", "release/readme.txt"})
    {
        CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / right);
        ASSERT_NE(comparison, nullptr);
        m_app->CloseDocument(*comparison);
    }
    // showNormal comes first, because a maximised window would not take the size set next.
    Window().showNormal();
    Window().resize(1000, 620);
    Tabs().setCurrentIndex(0);
    SaveShot(Window(), QStringLiteral("main_window_start_page"));

    WriteFile(m_temp / "sample.cpp",
              "#include <cstdio>\n\nint main()\n{\n    std::puts(\"hello\");\n    return 0;\n}\n");
    ASSERT_NE(m_app->OpenFileForEdit(m_temp / "sample.cpp", 1, false), nullptr);
    SaveShot(Window(), QStringLiteral("main_window_text_file"));

    // The comparison sheet is built but never run modally; its first path boxes and the read-only
    // box are filled only for the screenshot.
    CTextComparisonSheet dialog(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
    auto* objects = dialog.FindPage<CCmpObjectsPage>();
    objects->PathBox(0)->setEditText(Text(m_temp / "a.txt"));
    objects->PathBox(1)->setEditText(Text(m_temp / "b.txt"));
    objects->ReadOnlyBox(0)->setChecked(true);
    SaveShot(dialog, QStringLiteral("new_comparison_dialog"));
}

} // namespace
