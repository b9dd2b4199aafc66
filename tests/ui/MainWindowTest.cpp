#include "ui/MainWindow.h"
#include "ui/DocumentFrames.h"
#include "ui/NewComparisonDialog.h"
#include "ui/QtUserInterface.h"

#include "app/AppCommands.h"
#include "comparedoc/CompareDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "app/StartPageDoc.h"
#include "app/TextEditDoc.h"
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/View.h"
#include "foldercompare/FolderCompareDoc.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/ComparisonFile.h"
#include "platform/Profile.h"
#include "support/TestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/ComboStatusBar.h"
#include "ui/CommandAction.h"
#include "ui/UiTestSupport.h"
#include "ui/UriList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

// A text comparison that takes its definition without comparing: the window around it is under
// test. It records the messages workers post to its frame.
class StubCompareDoc : public CCompareDoc
{
public:
    StubCompareDoc() : CCompareDoc(COMPARE_TYPE_TEXT) {}
    bool OpenComparison(const CCompareParams& params) override
    {
        if (!CCompareDoc::OpenComparison(params))
            return false;
        m_result.SetStatus(RESULT_DIFFERENT);
        return true;
    }
    void OnPostedMessage(const CPostedMessage& message) override { m_received.push_back(message.m_nMessage); }
    std::vector<unsigned> m_received;
};

// Records the broadcasts the application's idle work sends to the views.
class TimerView : public CView
{
public:
    void OnTimer(unsigned id) override { m_timers.push_back(id); }
    std::vector<unsigned> m_timers;
};

// A comparison frame with a menu of its own, shown while it is active.
class StubCompareFrame : public CQtFrame
{
public:
    StubCompareFrame(CCommonDoc& document, IQtFrameHost& host)
        : CQtFrame(document, host), m_menu(QStringLiteral("&Compare"))
    {
        SetPage(new QLabel(QStringLiteral("comparison")));
        document.AddView(&m_view);
        SetActiveView(&m_view);
    }
    QList<QMenu*> FrameMenus() const override { return {const_cast<QMenu*>(&m_menu)}; }
    TimerView m_view;
    QMenu m_menu;
};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Ends the test program with a message when its scope is not left within two minutes: a hang would
// otherwise stop the whole suite.
class Watchdog
{
public:
    explicit Watchdog(const char* what)
        : m_thread(
              [this, what]
              {
                  std::unique_lock lock(m_lock);
                  if (!m_left.wait_for(lock, std::chrono::minutes(2), [this] { return m_bDone; }))
                  {
                      std::fprintf(stderr, "%s\n", what);
                      std::abort();
                  }
              })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_lock);
            m_bDone = true;
        }
        m_left.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_left;
    bool m_bDone = false;
    std::thread m_thread; // last: starts once the members it uses exist
};

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest() : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data")
    {
        WriteFile(m_temp / "a.txt", "first line\nsecond line\n");
        WriteFile(m_temp / "b.txt", "other\n");
        RegisterDocumentFrames();
        RegisterQtFrameFactory(
            IDR_TEXTCOMPARE, [](CCommonDoc& document, IQtFrameHost& host)
            { return std::unique_ptr<CCommonFrame>(std::make_unique<StubCompareFrame>(document, host)); });
        CreateApp();
    }

    ~MainWindowTest() override { Stop(); }

    void CreateApp()
    {
        m_registry = std::make_unique<platform::Registry>(m_temp / "registry");
        m_ui = std::make_unique<CQtUserInterface>();
        // Message boxes and dialogs never block: each is recorded and answered as told.
        m_ui->SetModalHook(
            [this](QDialog& dialog)
            {
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                {
                    m_messages.push_back(box->text().toStdString());
                    return static_cast<int>(m_messageAnswer);
                }
                m_dialogs.push_back(dialog.metaObject()->className());
                return m_dialogAnswer ? m_dialogAnswer(dialog) : static_cast<int>(QDialog::Rejected);
            });
        m_app = std::make_unique<CVandrelApp>(*m_ui, *m_registry, m_languages);
        m_app->SetDocumentFactory(IDR_TEXTCOMPARE, [] { return std::make_unique<StubCompareDoc>(); });
    }

    void Stop()
    {
        if (m_app == nullptr)
            return;
        m_app->ExitInstance();
        m_app.reset();
        m_ui.reset();
        m_registry.reset();
    }

    void Restart()
    {
        Stop();
        CreateApp();
    }

    void SetSetting(const char* name, int value)
    {
        platform::Profile profile(*m_registry);
        profile.WriteProfileInt(CGeneralOptions::kSection, name, value);
    }

    bool Start(std::vector<std::string> args = {})
    {
        args.insert(args.begin(), "quorvane");
        return m_app->InitInstance(args);
    }

    CMainWindow& Window() const { return *m_ui->MainWindow(); }
    QTabWidget& Tabs() const { return *Window().Tabs(); }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tabs().count(); ++i)
            texts << Tabs().tabText(i);
        return texts;
    }

    CCompareDoc* OpenText(const std::string& left, const std::string& right)
    {
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        return m_app->OpenComparison(*params);
    }

    void Trigger(unsigned id)
    {
        QAction* action = Window().CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }

    TempDir m_temp;
    testsupport::ScopedEnv m_dataDir;
    CBuiltInLanguageLoader m_languages;
    std::unique_ptr<platform::Registry> m_registry;
    std::unique_ptr<CQtUserInterface> m_ui;
    std::unique_ptr<CVandrelApp> m_app;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_dialogs;
    QMessageBox::StandardButton m_messageAnswer = QMessageBox::Ok;
    std::function<int(QDialog&)> m_dialogAnswer;
};

TEST_F(MainWindowTest, StartsWithTheStartPageAndTheFileNamedAfterE)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("Start Page"), QStringLiteral("a.txt")}));
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane - a.txt"));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().isMaximized()) << "a window never placed starts maximised";

    auto* frame = dynamic_cast<CTextEditFrame*>(Window().FrameAt(1));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Editor()->toPlainText(), QStringLiteral("first line\nsecond line\n"));
    EXPECT_TRUE(frame->Editor()->isReadOnly());
    EXPECT_EQ(m_app->GetActiveDocument(), &frame->GetDocument());
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(MainWindowTest, AFolderComparisonFromTheCommandLineRunsInItsTab)
{
    const std::string left = m_temp / "left";
    const std::string right = m_temp / "right";
    CopySamples(left, right);
    ASSERT_TRUE(Start({left, right}));
    ASSERT_EQ(TabTexts(), (QStringList{QStringLiteral("Start Page"), QStringLiteral("left : right")}));
    auto* doc = dynamic_cast<CFolderCompareDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The comparison runs on a worker; its end comes back through the message queue.
    for (int i = 0; i < 2000 && doc->IsRunning(); ++i)
        QTest::qWait(5);
    ASSERT_FALSE(doc->IsRunning());
    QApplication::processEvents();
    EXPECT_EQ(Window().ComboStatusBar()->ResultPane()->text(), QStringLiteral("Unknown"));
    EXPECT_GT(doc->GetRows().GetRowCount(), 8);
    // The comparison's own menu stands in the menu bar while its tab is active.
    QStringList menus;
    for (QAction* action : Window().menuBar()->actions())
        menus << action->text();
    EXPECT_TRUE(menus.contains(QStringLiteral("&Compare"))) << menus.join(QLatin1Char(' ')).toStdString();
    Window().resize(1100, 640);
    SaveShot(Window(), QStringLiteral("main_window_folder_comparison"));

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
            const std::string path = m_temp / (std::string(side) + "/f" + std::to_string(folder));
            std::filesystem::create_directories(path);
            for (int file = 0; file < 40; ++file)
                WriteFile(path + "/" + std::to_string(file), side);
        }
    ASSERT_TRUE(Start({"/t:folder", m_temp / "left", m_temp / "right"}));
    auto* doc = dynamic_cast<CFolderCompareDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsRunning());
    {
        // A worker that waits for the GUI thread while the GUI thread waits for it would hang the suite.
        const Watchdog watchdog("closing a running comparison did not return");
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
    CCompareDoc* first = OpenText(m_temp / "a.txt", m_temp / "b.txt");
    CCompareDoc* second = OpenText(m_temp / "b.txt", m_temp / "a.txt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Tabs().count(), 3);
    EXPECT_EQ(Tabs().currentIndex(), 2);

    EXPECT_EQ(OpenText(m_temp / "a.txt", m_temp / "b.txt"), first);
    EXPECT_EQ(Tabs().count(), 3);
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(m_app->GetActiveDocument(), first);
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
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().empty());
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    (void)comparison;

    // Closing the active tab makes its neighbour active.
    Tabs().setCurrentIndex(1);
    Window().WindowAction("CloseDocument")->trigger();
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Start Page")});
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
}

TEST_F(MainWindowTest, NextAndPreviousDocumentGoRound)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    OpenText(m_temp / "a.txt", m_temp / "b.txt");
    ASSERT_EQ(Tabs().currentIndex(), 2);
    QAction* next = Window().WindowAction("NextDocument");
    QAction* previous = Window().WindowAction("PreviousDocument");
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(previous->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    next->trigger();
    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    previous->trigger();
    previous->trigger();
    EXPECT_EQ(Tabs().currentIndex(), 1);
}

TEST_F(MainWindowTest, EscapeClosesTheDocumentOnlyWhenTheOptionIsOn)
{
    for (bool escToClose : {false, true})
    {
        Restart();
        SetSetting("EscToClose", escToClose ? 1 : 0);
        ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
        QCoreApplication::processEvents();
        EXPECT_EQ(Window().WindowAction("EscapeClose")->isEnabled(), escToClose);
        Window().WindowAction("EscapeClose")->trigger();
        EXPECT_EQ(Tabs().count(), escToClose ? 1 : 2) << escToClose;
    }
}

TEST_F(MainWindowTest, RecentListsShowMaxFilesEntriesThatOpenTheirFiles)
{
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
        ASSERT_TRUE(CComparisonFile().SaveComparisons(file + ".cmp", list));
        m_app->AddRecentComparisonFile(file + ".cmp");
    }

    struct Case
    {
        QMenu* m_menu;
        unsigned m_nFirstId;
        std::string m_strSuffix;
    };
    for (const Case& c : {Case{Window().RecentFilesMenu(), ID_RECENT_FILE_FIRST, ""},
                          Case{Window().RecentComparisonsMenu(), ID_RECENT_COMPARISON_FIRST, ".cmp"}})
    {
        const QList<QAction*> actions = c.m_menu->actions();
        ASSERT_EQ(actions.size(), 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(CommandIdOf(actions[i]), c.m_nFirstId + static_cast<unsigned>(i));
            // Newest first, shortened as menus show paths.
            const std::string path = files[static_cast<std::size_t>(5 - i)] + c.m_strSuffix;
            EXPECT_EQ(actions[i]->text(),
                      QStringLiteral("&%1 ").arg(i + 1) + Text(CRecentFileList::MenuText(path)));
        }
    }

    // Entry 3 of the recent comparison files opens its comparison.
    Window().RecentComparisonsMenu()->actions()[2]->trigger();
    const auto comparisons = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(comparisons.size(), 1u);
    EXPECT_EQ(comparisons[0]->GetSidePath(0), files[3]);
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
                          Case{50, 60, 640, 480, true, false}, Case{20, 20, 900, 650, false, true}})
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
        EXPECT_EQ(Window().isMaximized(), c.m_bMaximized && !c.m_bFullScreen) << name;
        EXPECT_EQ(Window().isFullScreen(), c.m_bFullScreen) << name;
        if (!c.m_bMaximized && !c.m_bFullScreen)
        {
            EXPECT_EQ(Window().size(), QSize(c.m_cx, c.m_cy)) << name;
        }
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
    m_app->ExitInstance();
    platform::Profile profile(*m_registry);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowSizeCX", 0), 800);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowSizeCY", 0), 600);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowPosX", 0), 40);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowFullScreen", 0), 1);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "WindowMaximized", 1), 0);
    m_app.reset();
}

TEST_F(MainWindowTest, APositionOffEveryScreenOpensTheWindowOnThePrimaryScreen)
{
    SetSetting("WindowPosX", 100000);
    SetSetting("WindowPosY", -100000);
    SetSetting("WindowSizeCX", 400);
    SetSetting("WindowSizeCY", 300);
    SetSetting("WindowMaximized", 0);
    SetSetting("WindowFullScreen", 0);
    ASSERT_TRUE(Start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Window().geometry().center()))
        << Window().geometry().x() << "," << Window().geometry().y();
    EXPECT_EQ(Window().size(), QSize(400, 300));
}

TEST_F(MainWindowTest, ToolBarAndStatusBarKeepTheStoredVisibility)
{
    SetSetting("ShowStandardBar", 0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Window().WindowAction("ShowToolBar")->isChecked());
    EXPECT_TRUE(Window().WindowAction("ShowStatusBar")->isChecked());
    const auto* toolBar = Window().findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_TRUE(Window().ComboStatusBar()->isVisible());

    Window().WindowAction("ShowToolBar")->trigger();
    Window().WindowAction("ShowStatusBar")->trigger();
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_FALSE(Window().ComboStatusBar()->isVisible());
    m_app->ExitInstance();
    platform::Profile profile(*m_registry);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "ShowStandardBar", 0), 1);
    EXPECT_EQ(profile.GetProfileInt(CGeneralOptions::kSection, "ShowStatusBar", 1), 0);
    m_app.reset();
}

TEST_F(MainWindowTest, NewComparisonCommandOpensTheDefinitionOfTheDialog)
{
    ASSERT_TRUE(Start());
    m_dialogAnswer = [this](QDialog& dialog)
    {
        auto* comparison = qobject_cast<CNewComparisonDialog*>(&dialog);
        if (comparison == nullptr)
            return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(comparison->Type(), COMPARE_TYPE_TEXT) << "the text sheet presets its type";
        comparison->PathBox(0)->setEditText(Text(m_temp / "a.txt"));
        EXPECT_FALSE(comparison->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
        comparison->PathBox(1)->setEditText(Text(m_temp / "b.txt"));
        comparison->ReadOnlyBox(1)->setChecked(true);
        EXPECT_TRUE(comparison->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
        return static_cast<int>(QDialog::Accepted);
    };
    Trigger(ID_COMPARE_TEXT);
    const auto comparisons = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(comparisons.size(), 1u);
    const CCompareParams* params = comparisons[0]->GetParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_objects[0].m_strPath, m_temp / "a.txt");
    EXPECT_FALSE(params->m_objects[0].IsReadOnly());
    EXPECT_TRUE(params->m_objects[1].IsReadOnly());
    EXPECT_EQ(Tabs().count(), 2);

    // The pair is now among the recent pairs a new text comparison offers.
    CNewComparisonDialog again(COMPARE_TYPE_TEXT, nullptr, CNewComparisonDialog::RecentSourcesOf(*m_app));
    EXPECT_GE(again.PathBox(1)->findText(Text(m_temp / "b.txt")), 0);

    // A kind whose document is not built yet says so and opens nothing.
    m_dialogAnswer = [this](QDialog& dialog)
    {
        auto* comparison = qobject_cast<CNewComparisonDialog*>(&dialog);
        if (comparison == nullptr)
            return static_cast<int>(QDialog::Rejected);
        comparison->PathBox(0)->setEditText(Text(m_temp / "a.txt"));
        comparison->PathBox(1)->setEditText(Text(m_temp / "b.txt"));
        return static_cast<int>(QDialog::Accepted);
    };
    m_messages.clear();
    Trigger(ID_COMPARE_BINARY);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("not available"), std::string::npos) << m_messages[0];
    EXPECT_EQ(Tabs().count(), 2);
}

TEST_F(MainWindowTest, CommandsRunThroughTheirActions)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Window().CommandAction(ID_NEW_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(Window().CommandAction(ID_OPEN_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Window().CommandAction(ID_SAVE_COMPARISON)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Window().CommandAction(ID_HELP_CONTENTS)->shortcut(), QKeySequence(Qt::Key_F1));

    Window().WindowAction("CloseDocument")->trigger();
    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quorvane"));
    Trigger(ID_OPEN_START_PAGE);
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Start Page")});

    Trigger(ID_APP_ABOUT);
    Trigger(ID_OPTIONS);
    Trigger(ID_PAGE_SETUP);
    EXPECT_EQ(m_dialogs, (std::vector<std::string>{"CAboutDialog", "COptionsDialog", "QPageSetupDialog"}));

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
    comparison->SetModifiedFlag(true);
    EXPECT_TRUE(Tabs().tabText(1).endsWith(QStringLiteral(" *"))) << Tabs().tabText(1).toStdString();
    m_messageAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].rfind("Save changes to ", 0), 0u) << m_messages[0];
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().size(), 1u);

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

    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().size(), 1u);
    EXPECT_EQ(TabTexts().size(), 3);
    EXPECT_EQ(TabTexts().back(), QStringLiteral("b.txt"));
}

TEST(MainWindowUriList, PathsAreBytesOfLocalFilesOnly)
{
    const QByteArray list = "# a comment\r\n"
                            "file:///tmp/a%20b.txt\r\n"
                            "file://localhost/tmp/x\r\n"
                            "file:///tmp/bad%FFname\r\n"
                            "file://otherhost/tmp/remote\r\n"
                            "https://example.org/page\r\n"
                            "file:/tmp/short\n";
    EXPECT_EQ(ui::PathsOfUriList(list),
              (std::vector<std::string>{"/tmp/a b.txt", "/tmp/x", "/tmp/bad\xFFname", "/tmp/short"}));
}

TEST_F(MainWindowTest, WorkersMessagesReachTheirFrameOnTheGuiThread)
{
    ASSERT_TRUE(Start());
    auto* comparison = static_cast<StubCompareDoc*>(OpenText(m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_NE(comparison, nullptr);
    const WindowId window = comparison->GetFrame()->GetWindowId();
    std::thread worker([window] { CMessageQueue::Process().Post(window, WM_BINARY_COMPARE_DONE); });
    worker.join();
    EXPECT_TRUE(comparison->m_received.empty()) << "delivered on the event loop, not on the worker";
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
    EXPECT_EQ(menuTexts(),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Compare"),
                           QStringLiteral("&View"), QStringLiteral("&Window"), QStringLiteral("&Help")}));
    Tabs().setCurrentIndex(0);
    EXPECT_EQ(menuTexts(), plain);
    Tabs().setCurrentIndex(1);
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
    EXPECT_TRUE(frame->m_view.m_timers.empty());
    m_app->RequestViewRefresh();
    QTest::keyClick(&Window(), Qt::Key_Shift);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->m_view.m_timers.empty(); }));
    EXPECT_EQ(frame->m_view.m_timers, std::vector<unsigned>{CFrameworkApp::kRefreshTimerId});
}

TEST_F(MainWindowTest, StatusBarShowsTextAndResult)
{
    ASSERT_TRUE(Start());
    Window().SetStatusText("Comparing a.txt");
    Window().SetResultText("Different");
    EXPECT_EQ(Window().ComboStatusBar()->TextPane()->text(), QStringLiteral("Comparing a.txt"));
    EXPECT_EQ(Window().ComboStatusBar()->ResultPane()->text(), QStringLiteral("Different"));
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
    EXPECT_EQ(frame->List()->topLevelItemCount(), 0);
    EXPECT_FALSE(frame->EmptyNote()->isHidden());

    // Closing comparisons enters them into the list, which the page shows at once.
    for (const char* right : {"b.txt", "c.txt", "d.txt"})
    {
        CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / right);
        ASSERT_NE(comparison, nullptr);
        m_app->CloseDocument(*comparison);
    }
    QTreeWidget* list = frame->List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(frame->EmptyNote()->isHidden());
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Object 1"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), Text(m_temp / "d.txt"));
    EXPECT_FALSE(list->topLevelItem(0)->text(3).isEmpty());

    // Enter on the second row opens it.
    Tabs().setCurrentIndex(0);
    list->setCurrentItem(list->topLevelItem(1));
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
    for (const char* right : {"b.txt", "notes/changes.txt", "release/readme.txt"})
    {
        CCompareDoc* comparison = OpenText(m_temp / "a.txt", m_temp / right);
        ASSERT_NE(comparison, nullptr);
        m_app->CloseDocument(*comparison);
    }
    Window().showNormal();
    Window().resize(1000, 620);
    Tabs().setCurrentIndex(0);
    SaveShot(Window(), QStringLiteral("main_window_start_page"));

    WriteFile(m_temp / "sample.cpp",
              "#include <cstdio>\n\nint main()\n{\n    std::puts(\"hello\");\n    return 0;\n}\n");
    ASSERT_NE(m_app->OpenFileForEdit(m_temp / "sample.cpp", 1, false), nullptr);
    SaveShot(Window(), QStringLiteral("main_window_text_file"));

    CNewComparisonDialog dialog(COMPARE_TYPE_TEXT, nullptr, CNewComparisonDialog::RecentSourcesOf(*m_app), &Window());
    dialog.PathBox(0)->setEditText(Text(m_temp / "a.txt"));
    dialog.PathBox(1)->setEditText(Text(m_temp / "b.txt"));
    dialog.ReadOnlyBox(0)->setChecked(true);
    SaveShot(dialog, QStringLiteral("new_comparison_dialog"));
}

TEST(QtUserInterfaceMapping, MessageBoxTypesAndAnswers)
{
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_OK), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_OKCANCEL | MB_ICONWARNING),
              QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_YESNO), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_YESNOCANCEL | MB_ICONQUESTION),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONERROR), QMessageBox::Critical);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_YESNO | MB_ICONQUESTION), QMessageBox::Question);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONWARNING), QMessageBox::Warning);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONINFORMATION), QMessageBox::Information);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_OK), QMessageBox::NoIcon);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Ok), IDOK);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Yes), IDYES);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::No), IDNO);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Cancel), IDCANCEL);
    EXPECT_EQ(CQtUserInterface::AnswerOf(0), IDCANCEL);

    // The box shows the exact text with the asked buttons and icon.
    CQtUserInterface ui;
    ui.SetModalHook(
        [](QDialog& dialog)
        {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            EXPECT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Save changes to a & b.txt?"));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            return static_cast<int>(QMessageBox::No);
        });
    EXPECT_EQ(ui.MessageBox("Save changes to a & b.txt?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
}

TEST(QtUserInterfaceMapping, FiltersAndDefaultExtension)
{
    EXPECT_EQ(CQtUserInterface::NameFilters("Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||"),
              (QStringList{QStringLiteral("Comparison Files (*.cmp)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(CQtUserInterface::NameFilters("Web Pages (*.htm;*.html)|*.htm;*.html||"),
              QStringList{QStringLiteral("Web Pages (*.htm *.html)")});
    EXPECT_TRUE(CQtUserInterface::NameFilters("").isEmpty());

    struct Case
    {
        const char* m_path;
        const char* m_expected;
    };
    for (const Case& c : {Case{"/tmp/list", "/tmp/list.cmp"}, Case{"/tmp/list.cmp", "/tmp/list.cmp"},
                          Case{"/tmp/list.txt", "/tmp/list.txt"}, Case{"/tmp/.hidden", "/tmp/.hidden.cmp"},
                          Case{"/tmp/dir.d/list", "/tmp/dir.d/list.cmp"}, Case{"", ""}})
        EXPECT_EQ(CQtUserInterface::WithDefaultExtension(c.m_path, "cmp"), c.m_expected) << c.m_path;
}

TEST(QtUserInterfaceMapping, SaveDialogAddsTheDefaultExtension)
{
    TempDir temp;
    CQtUserInterface ui;
    ui.SetModalHook(
        [&](QDialog& dialog)
        {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            EXPECT_EQ(files->nameFilters(), (QStringList{QStringLiteral("Comparison Files (*.cmp)"),
                                                         QStringLiteral("All Files (*)")}));
            files->selectFile(Text(temp / "saved"));
            return static_cast<int>(QDialog::Accepted);
        });
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "cmp";
    request.m_strFilter = "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||";
    request.m_strInitialPath = temp.Path();
    std::string path;
    ASSERT_TRUE(ui.GetSaveFileName(request, path));
    EXPECT_EQ(path, temp / "saved.cmp");
}

TEST(QtUserInterfaceMapping, OpenForEditReturnsTheChosenTypeAndReadOnly)
{
    TempDir temp;
    WriteFile(temp / "one.txt", "1\n");
    WriteFile(temp / "two.txt", "2\n");
    CQtUserInterface ui;
    ui.SetModalHook(
        [&](QDialog& dialog)
        {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            files->setDirectory(Text(temp.Path()));
            files->selectFile(QStringLiteral("\"one.txt\" \"two.txt\""));
            auto* type = dialog.findChild<QComboBox*>(QStringLiteral("EditorType"));
            auto* readOnly = dialog.findChild<QCheckBox*>(QStringLiteral("ReadOnly"));
            EXPECT_NE(type, nullptr);
            EXPECT_NE(readOnly, nullptr);
            if (type == nullptr || readOnly == nullptr)
                return static_cast<int>(QDialog::Rejected);
            type->setCurrentIndex(type->findData(2));
            readOnly->setChecked(true);
            return static_cast<int>(QDialog::Accepted);
        });
    OPEN_FOR_EDIT_CHOICE choice;
    ASSERT_TRUE(ui.ChooseFilesForEdit(choice));
    EXPECT_EQ(choice.m_nType, 2);
    EXPECT_TRUE(choice.m_bReadOnly);
    std::vector<std::string> paths = choice.m_paths;
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{temp / "one.txt", temp / "two.txt"}));
}

TEST(QtUserInterfaceMapping, ProcessDialogRunsTheWorkerOnItsOwnThread)
{
    CQtUserInterface ui;
    std::thread::id workerThread;
    const int result = ui.RunProcessDialog(
        [&](CProcessCallback& callback)
        {
            workerThread = std::this_thread::get_id();
            callback.SetProgress(0, 10);
            callback.SetProgress(1, 5);
            return 0;
        },
        "Processing", "Processing..., Please wait", 1);
    EXPECT_EQ(result, 1);
    EXPECT_NE(workerThread, std::thread::id());
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST(QtUserInterfaceMapping, HelpPagesShareOneWindow)
{
    CQtUserInterface ui;
    const std::string help = ProgramDir() + "/Help/";
    ASSERT_TRUE(ui.ShowHelpPage(help + "index.html"));
    CHelpViewer* viewer = ui.HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_TRUE(ui.ShowHelpPage(help + "command_line.html"));
    EXPECT_EQ(ui.HelpViewer(), viewer);
    EXPECT_TRUE(viewer->Browser()->source().toLocalFile().endsWith(QStringLiteral("command_line.html")));
    EXPECT_FALSE(ui.ShowHelpPage(help + "missing.html"));
}

} // namespace
