// The application around the comparison windows: start-up choices, options that reach the disk,
// the language choice, the file dialogs and the window's keys.
#include "ui/MainWindowFixture.h"

#include "app/AppCommands.h"
#include "app/StartPageDoc.h"
#include "ui/ComboStatusBar.h"
#include "ui/InstanceSlot.h"
#include "ui/LanguageDialog.h"
#include "ui/options/FolderComparisonOptionsPage.h"
#include "ui/options/ProjectComparisonOptionsPage.h"
#include "ui/options/TextComparisonOptionsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/FileComparisonWizard.h"
#include "ui/sheets/FolderComparisonSheet.h"
#include "ui/sheets/TextComparisonSheet.h"
#include "ui/QtLanguageLoader.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace
{

using mainwindowtest::MainWindowTest;
using mainwindowtest::Text;
using testsupport::TempDir;
using testsupport::WriteFile;

TEST_F(MainWindowTest, OptionsReachTheDiskWhenAcceptedAndWhenTheWindowChangesThem)
{
    ASSERT_TRUE(Start());
    // Reads through a fresh Registry on the same folder, so the value comes from what has been
    // written out and not from this instance's options in memory; -1 is the default passed for a
    // key that was never written.
    auto stored = [this](const char* name)
    {
        // A second reader of the settings folder: what this instance has written so far.
        platform::Registry other(m_registry->Directory());
        return platform::Profile(other).GetProfileInt(CGeneralOptions::kSection, name, -1);
    };
    // Set before the dialog opens, so accepting it with no edits must still write 7 out: accepting
    // is what saves the options.
    m_app->GetGeneralOptions().m_nMaxFiles = 7;
    // The fixture hands each dialog the application runs to this answer, and here every one is
    // accepted at once; m_dialogs then lists the class of each dialog run.
    m_dialogAnswer = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    Trigger(ID_OPTIONS);
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"COptionsDialog"});
    EXPECT_EQ(stored("MaxFiles"), 7);

    // Toggling the window's menu action, with no dialog at all, must also write the setting, as 0
    // for the unchecked status bar.
    Window().WindowAction("ShowStatusBar")->setChecked(false);
    EXPECT_EQ(stored("ShowStatusBar"), 0);
}

TEST_F(MainWindowTest, TabbedDocumentsOffHidesTheTabs)
{
    // -e opens a.txt in an editor, so the window holds the start page and that editor: the two
    // tabs counted below.
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    Window().show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Tabs().tabBar()->isVisible());
    // The changed option takes effect only through the accepted options dialog; processEvents lets
    // the tab bar's visibility settle before it is read.
    m_app->GetGeneralOptions().m_bTabbedDocuments = false;
    m_dialogAnswer = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    Trigger(ID_OPTIONS);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Tabs().tabBar()->isVisible());
    EXPECT_EQ(Tabs().count(), 2); // the documents stay, reached through the Window menu
}

TEST_F(MainWindowTest, CtrlQQuitsAndTheStartPageListHasTheFocus)
{
    ASSERT_TRUE(Start());
    OpenText(m_temp / "a.txt", m_temp / "b.txt");
    Window().show();
    Window().activateWindow();
    // The shortcut is read off the Exit action instead of being pressed, so the application keeps
    // running for the rest of the test.
    EXPECT_TRUE(Window().WindowAction("Exit")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // A comparison was opened first, so the focus must move to the start page's list even though
    // another document had it before.
    Trigger(ID_OPEN_START_PAGE);
    QCoreApplication::processEvents();
    auto* list = Window().findChild<QTreeWidget*>(QStringLiteral("RecentComparisons"));
    ASSERT_NE(list, nullptr);
    // "press Enter to open it again" works without a click first.
    EXPECT_EQ(QApplication::focusWidget(), list);
    SaveShot(Window(), QStringLiteral("main_window_start_page_focus"));
}

TEST_F(MainWindowTest, TheLanguageCommandShowsTheLanguagesWithTheCurrentOneSelected)
{
    ASSERT_TRUE(Start());
    QStringList rows;
    // Records each row as its first column, '|' and its third column, then the current item, so
    // the checks below see both the list and the selection; a dialog without the 'languages' tree
    // is rejected, leaving rows empty so the size check fails.
    m_dialogAnswer = [&rows](QDialog& dialog)
    {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("languages"));
        if (list == nullptr)
            return static_cast<int>(QDialog::Rejected);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(2);
        if (list->currentItem() != nullptr)
            rows << QStringLiteral("current ") + list->currentItem()->text(0);
        return static_cast<int>(QDialog::Accepted);
    };
    Trigger(ID_CHOOSE_LANGUAGE);
    ASSERT_EQ(m_dialogs, std::vector<std::string>{"CLanguageDialog"});
    // Only one language is listed, so its row and the 'current' line make two.
    ASSERT_EQ(rows.size(), 2) << rows.join(QStringLiteral(", ")).toStdString();
    // A row starts with the language id and its names in parentheses; the third column holds the
    // comments, 'Default' here.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1033 ("))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|Default"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("current 1033")));
    // Confirming the language in force changes nothing and says nothing.
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainWindowTest, GermanReachesTheDialogButtonsTheResultAndTheShortcutsInMenus)
{
    ASSERT_TRUE(Start());
    CQtLanguageLoader german;
    ASSERT_TRUE(german.LoadLanguageLibrary(ProgramDir() + "/Languages/German.qm"));
    // The sheet is built after the German catalogue is loaded, so its button texts come out
    // translated.
    CTextComparisonSheet dialog(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
    const auto* buttons = dialog.Buttons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    SaveShot(dialog, QStringLiteral("new_comparison_dialog_german"));
    // Menus write shortcuts as the start page does ("Strg+N"), not "Ctrl+O".
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), QStringLiteral("Strg+O"));
    // The result is given in English and shown in German, so SetResultText passes it through the
    // loaded translation.
    Window().SetResultText("Unknown");
    EXPECT_EQ(Window().ComboStatusBar()->ResultPane()->text(), QStringLiteral("Unbekannt"));
    // Released at the end so the German catalogue is in force only for this test.
    german.ReleaseLanguageLibrary();
}

// The letters after "&" in the texts of a dialog's buttons and labels, lower-cased.
std::vector<QChar> MnemonicsOf(const QWidget& dialog)
{
    std::vector<QChar> letters;
    QStringList texts;
    // Labels count as well as buttons, since a label's letter takes Alt to its buddy control and
    // so competes with the buttons' letters.
    for (const auto* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const auto* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    // Each '&' takes the next character as its letter; '&&' stands for a literal ampersand and is
    // passed over whole, so 'Save && &Quit' yields only 'q', and a '&' at the very end has no
    // letter.
    for (const QString& text : texts)
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (text[i] == QLatin1Char('&'))
            {
                if (text[i + 1] != QLatin1Char('&'))
                    letters.push_back(text[i + 1].toLower());
                // Skips the character after every '&', so the second '&' of a pair is never read
                // as the start of a mnemonic.
                ++i;
            }
    return letters;
}

// Alt and a letter reaches one control: a letter used twice only ever reaches the first.
TEST_F(MainWindowTest, EveryMnemonicOfTheComparisonSheetsIsItsOwnInEveryLanguage)
{
    ASSERT_TRUE(Start());
    CQtLanguageLoader german;
    // Each round builds fresh sheets and pages, so the second round checks the texts made with the
    // German catalogue loaded.
    for (const bool inGerman : {false, true})
    {
        if (inGerman)
        {
            ASSERT_TRUE(german.LoadLanguageLibrary(ProgramDir() + "/Languages/German.qm"));
        }
        // Only the page on show takes Alt and a letter, so each page of each sheet is its own set.
        CFolderComparisonSheet folders(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
        CTextComparisonSheet texts(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
        CFileComparisonWizard files(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
        std::vector<QWidget*> pages;
        // Every tab page of the folder and text sheets, the wizard's objects page and the three
        // options pages are checked one by one, each as its own set of letters.
        for (const QTabWidget* tabs : {folders.Tabs(), texts.Tabs()})
            for (int i = 0; i < tabs->count(); ++i)
                pages.push_back(tabs->widget(i));
        pages.push_back(files.ObjectsPage());
        CFolderComparisonOptionsPage folderOptions(m_app->GetFolderComparer());
        CTextComparisonOptionsPage textOptions(m_app->GetTextComparer());
        CProjectComparisonOptionsPage projectOptions(m_app->GetProjectComparer());
        pages.insert(pages.end(), {&folderOptions, &textOptions, &projectOptions});
        for (QWidget* page : pages)
        {
            std::vector<QChar> letters = MnemonicsOf(*page);
            // Four letters at least, so a page whose texts lost their '&' markers fails instead of
            // passing for having no duplicates.
            EXPECT_GE(letters.size(), 4u) << page->metaObject()->className();
            // Sorting puts equal letters side by side, so adjacent_find finds any letter used
            // twice on the page.
            std::sort(letters.begin(), letters.end());
            EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end())
                << (inGerman ? "German " : "English ") << page->metaObject()->className() << ": a letter is used twice";
        }
    }
    german.ReleaseLanguageLibrary();
}

TEST_F(MainWindowTest, WebCommandsSayWhenNoProgramOpensThemAndStayOutOfTheMenu)
{
    // No browser and no mail program can be found.
    testsupport::ScopedEnv path("PATH", m_temp / "nothing");
    testsupport::ScopedEnv browser("BROWSER", "");
    testsupport::ScopedEnv defaultBrowser("DEFAULT_BROWSER", "");
    ASSERT_TRUE(Start());
    // With nothing to open them, the home page and send-question commands get no actions in the
    // window.
    EXPECT_EQ(Window().CommandAction(ID_HOME_PAGE), nullptr);
    EXPECT_EQ(Window().CommandAction(ID_SEND_QUESTION), nullptr);
    // Executed directly, the command still counts as handled and reports the failure in exactly
    // one message naming the mailto link.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_SEND_QUESTION));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("No program could be started to open mailto:"), std::string::npos) << m_messages[0];
}

TEST_F(MainWindowTest, FileDialogsStartAtHomeThenInTheLastFolderAndSuggestAName)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenText(m_temp / "a.txt", m_temp / "b.txt"), nullptr);
    QString folder, name;
    // Notes the folder the file dialog starts in and the name it proposes, then rejects it so
    // nothing is saved or opened.
    m_dialogAnswer = [&](QDialog& dialog)
    {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog))
        {
            folder = files->directory().absolutePath();
            name = files->selectedFiles().isEmpty() ? QString() : QFileInfo(files->selectedFiles().first()).fileName();
        }
        return static_cast<int>(QDialog::Rejected);
    };
    // Before any folder is remembered the save dialog starts at home and proposes the two file
    // names joined by ' - ' with '.cmp' added.
    m_app->ExecuteCommand(ID_SAVE_COMPARISON);
    EXPECT_EQ(folder, QDir::homePath());
    EXPECT_EQ(name, QStringLiteral("a.txt - b.txt.cmp"));

    // Remembering a file's path makes its folder the start of the next file dialog, here the
    // temporary folder for opening a comparison.
    CQtUserInterface::RememberFolder(Text(m_temp / "chosen.cmp"));
    Trigger(ID_OPEN_COMPARISON);
    EXPECT_EQ(folder, QDir(Text(m_temp.Path())).absolutePath());
}

TEST_F(MainWindowTest, TheNewComparisonHistoryLeavesOutPathsThatAreGone)
{
    ASSERT_TRUE(Start());
    // One path of the pair exists and one does not; the sheet's history keeps the first and drops
    // the second.
    m_app->GetTextComparer().AddRecentPair(m_temp / "a.txt", m_temp / "gone.txt");
    CTextComparisonSheet dialog(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app), &Window());
    const CCmpObjectsPage* objects = dialog.FindPage<CCmpObjectsPage>();
    QStringList left, right;
    // PathBox(0) and PathBox(1) are the left and right path lists.
    for (int i = 0; i < objects->PathBox(0)->count(); ++i)
        left << objects->PathBox(0)->itemText(i);
    for (int i = 0; i < objects->PathBox(1)->count(); ++i)
        right << objects->PathBox(1)->itemText(i);
    EXPECT_TRUE(left.contains(Text(m_temp / "a.txt"))) << left.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(right.contains(Text(m_temp / "gone.txt"))) << right.join(QStringLiteral(", ")).toStdString();
}

TEST_F(MainWindowTest, TheCommandLinesComparisonKeepsTheFocusOverTheReopenedOne)
{
    WriteFile(m_temp / "c.txt", "third\n");
    ASSERT_TRUE(Start());
    CCompareDoc* last = OpenText(m_temp / "a.txt", m_temp / "b.txt");
    ASSERT_NE(last, nullptr);
    // Closing the comparison before the restart leaves it as the last one, which
    // LoadLastFileComparison reopens at the next start.
    m_app->CloseDocument(*last);
    Restart();
    SetSetting("LoadLastFileComparison", 1);
    // With -c and two files the window holds the start page, the reopened a/b comparison and the
    // command line's c/a comparison: three tabs.
    ASSERT_TRUE(Start({"-c", m_temp / "c.txt", m_temp / "a.txt"}));
    QCoreApplication::processEvents();
    ASSERT_EQ(Tabs().count(), 3) << TabTexts().join(QStringLiteral(", ")).toStdString();
    // The command line's comparison must be the active one even though the last comparison is
    // reopened alongside it.
    auto* active = dynamic_cast<CCompareDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetParams()->m_objects[0].m_strPath, m_temp / "c.txt");
    EXPECT_TRUE(Tabs().tabText(Tabs().currentIndex()).startsWith(QStringLiteral("c.txt")))
        << TabTexts().join(QStringLiteral(", ")).toStdString();
}

TEST_F(MainWindowTest, EscapeIsOffByDefaultAndNeverClosesTheStartPage)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_app->GetGeneralOptions().m_bEscToClose);
    // While the option is off the EscapeClose action is disabled, so Escape does nothing at all.
    EXPECT_FALSE(Window().WindowAction("EscapeClose")->isEnabled());

    // With the option on, the first press closes the editor; the next ones leave the start page.
    Restart();
    SetSetting("EscToClose", 1);
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    QCoreApplication::processEvents();
    // Three presses: the first closes the editor opened with -e, and the other two find only the
    // start page, which stays open.
    for (int press = 0; press < 3; ++press)
    {
        Window().WindowAction("EscapeClose")->trigger();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
}

TEST_F(MainWindowTest, AStoredSizeLargerThanTheScreenIsMadeToFit)
{
    // 1100x720 stored at scale factor 1 is larger than this screen in logical pixels, as it is on
    // a 1920x1080 screen at scale factor 2.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int maximized : {0, 1})
    {
        SetSetting("WindowPosX", 20);
        SetSetting("WindowPosY", 20);
        // The stored size is 300 wider and 120 taller than the available area, placed at 20,20, so
        // it cannot fit as stored.
        SetSetting("WindowSizeCX", screen.width() + 300);
        SetSetting("WindowSizeCY", screen.height() + 120);
        SetSetting("WindowMaximized", maximized);
        SetSetting("WindowFullScreen", 0);
        ASSERT_TRUE(Start());
        // Maximised, the normal size is what the window returns to: it must fit as well.
        const WINDOW_PLACEMENT placement = Window().GetPlacement();
        const QRect normal(placement.m_nPosX, placement.m_nPosY, placement.m_nSizeCX, placement.m_nSizeCY);
        EXPECT_EQ(placement.m_bMaximized, maximized == 1);
        EXPECT_TRUE(screen.contains(normal)) << "maximized " << maximized << ": " << normal.x() << "," << normal.y()
                                             << " " << normal.width() << "x" << normal.height();
        // Fitting must not shrink the window to a sliver: at least half the screen's width is
        // kept.
        EXPECT_GE(normal.width(), screen.width() / 2);
        // Each round starts the application afresh so the settings written for it are read at
        // start-up.
        Restart();
    }
}

// A second instance started beside the first does not open exactly on top of it.
TEST_F(MainWindowTest, AFurtherInstancesWindowIsPlacedAStepAwayFromTheStoredPosition)
{
    SetSetting("WindowPosX", 40);
    SetSetting("WindowPosY", 30);
    SetSetting("WindowSizeCX", 500);
    SetSetting("WindowSizeCY", 400);
    SetSetting("WindowMaximized", 0);
    SetSetting("WindowFullScreen", 0);
    for (const int instance : {0, 2})
    {
        m_ui->SetInstanceNumber(instance);
        ASSERT_TRUE(Start());
        // Instance 0 keeps the stored position; instance 2 is moved 64 pixels right and down, 32
        // per instance number.
        EXPECT_EQ(Window().pos(), QPoint(40, 30) + QPoint(1, 1) * (32 * instance)) << "instance " << instance;
        Restart();
        // The position is written again after each restart so both rounds start from the same
        // stored 40,30.
        SetSetting("WindowPosX", 40);
        SetSetting("WindowPosY", 30);
    }
}

// Instances find their numbers through lock files: the first free number, free again once its
// instance has ended.
TEST(InstanceSlot, EachRunningInstanceHasItsOwnNumber)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir / "run");
    // The first slot is held on the heap so it can be released mid-test, ending that instance
    // while the second still runs.
    auto first = std::make_unique<CInstanceSlot>(folder);
    const CInstanceSlot second(folder);
    EXPECT_EQ(first->Number(), 0);
    EXPECT_EQ(second.Number(), 1);
    // Releasing the first slot frees number 0, so the next slot takes 0 rather than 2: the lowest
    // free number is chosen.
    first.reset();
    const CInstanceSlot third(folder);
    EXPECT_EQ(third.Number(), 0);
    // Without a folder to meet in, every instance is the first.
    EXPECT_EQ(CInstanceSlot(QString()).Number(), 0);
}

TEST(LanguageDialog, ListsEveryLanguageAndADoubleClickChoosesOne)
{
    LANGUAGE_ENTRY english;
    english.m_nLanguageId = 1033;
    english.m_strEnglishName = english.m_strNativeName = english.m_strLocalizedName = "English";
    english.m_strTranslator = "Melkwen";
    english.m_strComments = "Default";
    LANGUAGE_ENTRY german;
    german.m_nLanguageId = 1031;
    german.m_strEnglishName = "German";
    german.m_strNativeName = german.m_strLocalizedName = "Deutsch";
    german.m_strTranslator = "Hans";
    // Built with 1033 as the current language, so English starts out selected.
    CLanguageDialog dialog({english, german}, 1033);
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The first column joins the id with the English, native and localized names; the second holds
    // the translator.
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("1031 (German - Deutsch - Deutsch)"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Hans"));
    EXPECT_EQ(dialog.SelectedLanguage(), 1033);
    SaveShot(dialog, QStringLiteral("language_dialog"));

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    list->setCurrentItem(list->topLevelItem(1));
    // The double-click alone accepts the dialog and chooses the language of the item clicked, 1031
    // here.
    emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.SelectedLanguage(), 1031);
}

} // namespace
