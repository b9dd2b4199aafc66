/*
 * Checks the help viewer and the help pages shipped beside the program. Most tests open pages
 * through CHelpViewer::ShowHelp and read back the browser's source and the window title. They also
 * walk the Back, Forward and Home actions. Other tests scan every shipped HTML page with regular
 * expressions: each local link must resolve, and the German pages must keep the English anchors,
 * links and layout tags. The fixture builds a registry in a temporary folder, a profile over it,
 * and a language object over a Qt loader. With these, the help file can be looked up with German
 * in force, and the loader and default locale are reset when each test ends.
 */
#include "ui/HelpViewer.h"

#include "app/MultiLanguage.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"
#include "ui/QtLanguageLoader.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace
{

std::string HelpFile()
{
    // This is the English table of contents. It is built from ProgramDir, so these tests need the
    // help pages installed beside the program.
    return ProgramDir() + "/Help/index.html";
}

QString PageName(const CHelpViewer& viewer)
{
    // Only the file name of the browser's current source is compared, so the checks do not depend
    // on where the program folder lies.
    return QFileInfo(viewer.Browser()->source().toLocalFile()).fileName();
}

TEST(HelpViewer, HelpFileExists)
{
    EXPECT_TRUE(CHelpViewer::HelpFileExists(HelpFile()));
    // Besides a folder in place of the file, a path under a folder that does not exist and an
    // empty path also report false.
    EXPECT_FALSE(CHelpViewer::HelpFileExists(ProgramDir() + "/NoHelp/index.html"));
    EXPECT_FALSE(CHelpViewer::HelpFileExists(ProgramDir() + "/Help")); // a folder is not a file
    EXPECT_FALSE(CHelpViewer::HelpFileExists(""));
}

TEST(HelpViewer, TopicsAndNavigation)
{
    CHelpViewer viewer;
    // ShowHelp takes the contents file and a topic and opens the topic's page, and the window
    // title is expected to carry that page's heading.
    ASSERT_TRUE(viewer.ShowHelp(HelpFile(), CMultiLanguage::kTopicCommandLine));
    EXPECT_EQ(PageName(viewer), QStringLiteral("command_line.html"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Quorvane Help - The Command Line"));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("quorvane -c -t:text")));
    viewer.show();
    SaveShot(viewer, QStringLiteral("help_command_line"));

    // Opened at a topic, Back and Home still lead to the table of contents.
    ASSERT_TRUE(viewer.BackAction()->isEnabled());
    // Back from the first topic reaches index.html, so ShowHelp must have put the contents page
    // into the history before the topic. Forward then returns to the topic.
    viewer.BackAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
    EXPECT_TRUE(viewer.ForwardAction()->isEnabled());
    viewer.ForwardAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("command_line.html"));

    // A second ShowHelp call on the same viewer replaces the page, and Home returns to the
    // contents from any topic.
    ASSERT_TRUE(viewer.ShowHelp(HelpFile(), CMultiLanguage::kTopicKeyboardShortcuts));
    EXPECT_EQ(PageName(viewer), QStringLiteral("keyboard_shortcuts.html"));
    SaveShot(viewer, QStringLiteral("help_keyboard_shortcuts"));
    viewer.HomeAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
    SaveShot(viewer, QStringLiteral("help_contents"));

    // Without a topic argument, ShowHelp opens the contents file itself.
    ASSERT_TRUE(viewer.ShowHelp(HelpFile()));
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
}

TEST(HelpViewer, MissingHelpOrTopicShowsNothing)
{
    CHelpViewer viewer;
    // A help file that does not exist makes ShowHelp return false, and so does an unknown topic on
    // an existing file.
    EXPECT_FALSE(viewer.ShowHelp(ProgramDir() + "/NoHelp/index.html"));
    EXPECT_FALSE(viewer.ShowHelp(HelpFile(), "::/no_such_topic.html"));
    // Neither failed call loads anything, so the browser's source stays empty.
    EXPECT_TRUE(viewer.Browser()->source().isEmpty());
}

// The folders that hold a complete set of help pages: the built-in English and the German beside
// its translation.
const char* const kHelpFolders[] = {"Help", "Languages/German"};

QString FolderPath(const char* folder)
{
    // The trailing slash lets callers append a page name directly, e.g. FolderPath("Help") +
    // "index.html".
    return QString::fromStdString(ProgramDir() + "/" + folder + "/");
}

QString ReadPage(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty string, which callers turn into a failed assertion.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The first group of every match, in page order.
QStringList Captures(const QString& html, const QString& pattern)
{
    QStringList found;
    // globalMatch walks the matches from left to right, so the list keeps page order. The German
    // comparison relies on this when it compares lists as wholes.
    for (auto it = QRegularExpression(pattern).globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Every local link of every page leads to a page that is shipped beside it.
TEST(HelpViewer, LinksResolve)
{
    for (const char* folder : kHelpFolders)
    {
        const QString path = FolderPath(folder);
        // Only regular files named *.html are checked. Anything else in the folder is ignored.
        const QStringList pages = QDir(path).entryList({QStringLiteral("*.html")}, QDir::Files);
        EXPECT_TRUE(pages.contains(QStringLiteral("index.html"))) << folder;
        int links = 0;
        for (const QString& page : pages)
        {
            const QString html = ReadPage(path + page);
            ASSERT_FALSE(html.isEmpty()) << folder << "/" << page.toStdString();
            // The group stops at the first quote, '#' or ':'. So "command_line.html#top" is
            // checked as "command_line.html", and a link that starts with '#' does not match at
            // all and is skipped.
            for (const QString& target : Captures(html, QStringLiteral("href=\"([^\"#:]+)[^\"]*\"")))
            {
                EXPECT_TRUE(QFileInfo(path + target).isFile())
                    << folder << "/" << page.toStdString() << " -> " << target.toStdString();
                ++links;
            }
        }
        // This keeps the pattern from silently matching nothing: each folder must yield at least
        // four checked links in total.
        EXPECT_GE(links, 4) << folder;
    }
}

// A translated page keeps the English page's anchors, links and layout, so a change to one that
// is not made to the other shows here.
TEST(HelpViewer, GermanPagesMatchTheEnglishOnes)
{
    const QString english = FolderPath("Help");
    const QString german = FolderPath("Languages/German");
    const QStringList pages = QDir(english).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    // Both folders must list the same page names in the same order. Otherwise a page present in
    // only one language fails here.
    EXPECT_EQ(QDir(german).entryList({QStringLiteral("*.html")}, QDir::Files), pages);

    // Each part pairs a label for the failure message with a pattern whose first group is compared
    // in page order.
    const struct
    {
        const char* m_what;
        QString m_pattern;
    } parts[] = {
        {"anchors", QStringLiteral("\\b(?:id|name)=\"([^\"]*)\"")},
        {"links", QStringLiteral("href=\"([^\"]*)\"")},
        {"layout", QStringLiteral("<(h[1-6]|table|tr|th|ul|ol|li|pre)\\b")},
    };
    for (const QString& page : pages)
    {
        const QString en = ReadPage(english + page);
        const QString de = ReadPage(german + page);
        // The German page must exist and be readable, since an empty string would compare as
        // having no anchors, links or layout.
        ASSERT_FALSE(de.isEmpty()) << page.toStdString();
        EXPECT_TRUE(en.contains(QStringLiteral("<html lang=\"en\">"))) << page.toStdString();
        EXPECT_TRUE(de.contains(QStringLiteral("<html lang=\"de\">"))) << page.toStdString();
        // The captures are joined by spaces into one string, so a mismatch prints both whole
        // sequences side by side.
        for (const auto& part : parts)
            EXPECT_EQ(Captures(de, part.m_pattern).join(QLatin1Char(' ')).toStdString(),
                      Captures(en, part.m_pattern).join(QLatin1Char(' ')).toStdString())
                << page.toStdString() << ": " << part.m_what;
    }
}

// With German in force the help command finds the German pages, and the window around them
// speaks German too.
class GermanHelpTest : public testing::Test
{
protected:
    // SetLanguage changes both the loaded translation and Qt's default locale, and neither is
    // undone by destroying the members. Teardown releases the translation and puts the locale back
    // to C.
    ~GermanHelpTest() override
    {
        m_loader.ReleaseLanguageLibrary();
        QLocale::setDefault(QLocale::c());
    }

    testsupport::TempDir m_registryDir;
    // Registry, profile, loader and language are built in declaration order, each from the ones
    // above it. The registry folder must therefore stay declared first.
    platform::Registry m_registry{m_registryDir.Path()};
    platform::Profile m_profile{m_registry};
    CQtLanguageLoader m_loader;
    CMultiLanguage m_language{m_loader, m_profile, ProgramDir()};
};

TEST_F(GermanHelpTest, HelpFileAndTopicsAreTheGermanPages)
{
    // Here 1031 is the German id. With it in force, GetHelpFile points at index.html in the German
    // folder instead of the Help folder.
    ASSERT_TRUE(m_language.SetLanguage(1031, false));
    const std::string folder = ProgramDir() + "/Languages/German/";
    const std::string help = m_language.GetHelpFile();
    EXPECT_EQ(help, folder + "index.html");
    EXPECT_TRUE(CHelpViewer::HelpFileExists(help));

    const struct
    {
        std::string_view m_topic;
        const char* m_page;
        const char* m_title;
    } topics[] = {
        {"", "index.html", "Quorvane-Hilfe - Inhalt"},
        {CMultiLanguage::kTopicCommandLine, "command_line.html", "Quorvane-Hilfe - Die Befehlszeile"},
        {CMultiLanguage::kTopicKeyboardShortcuts, "keyboard_shortcuts.html", "Quorvane-Hilfe - Tastenkürzel"},
    };
    CHelpViewer viewer;
    // Even before any page is shown, the viewer's title and the Home action's text come from the
    // German translation.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Quorvane-Hilfe"));
    EXPECT_EQ(viewer.HomeAction()->text(), QStringLiteral("Inhalt"));
    for (const auto& t : topics)
    {
        // An empty topic stands for the contents file itself. Any other topic is mapped by
        // GetHelpTopic into the same folder as help, e.g. Languages/German/command_line.html.
        const std::string page = t.m_topic.empty() ? help : CMultiLanguage::GetHelpTopic(help, t.m_topic);
        EXPECT_EQ(page, folder + t.m_page);
        // ShowHelp is given the topic, not the mapped path, and must land on the same file that
        // GetHelpTopic computed.
        ASSERT_TRUE(viewer.ShowHelp(help, t.m_topic)) << t.m_page;
        EXPECT_EQ(viewer.Browser()->source().toLocalFile().toStdString(), folder + t.m_page);
        EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8(t.m_title));
    }
    viewer.show();
    SaveShot(viewer, QStringLiteral("help_keyboard_shortcuts_de"));
    viewer.HomeAction()->trigger();
    EXPECT_EQ(viewer.Browser()->source().toLocalFile().toStdString(), folder + "index.html");

    // Back in English, the built-in pages serve again.
    ASSERT_TRUE(m_language.SetLanguage(1033, false));
    EXPECT_EQ(m_language.GetHelpFile(), ProgramDir() + "/Help/index.html");
}

} // namespace
