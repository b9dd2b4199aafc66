#include "ui/HelpViewer.h"

#include "app/MultiLanguage.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace
{

std::string HelpFile()
{
    return ProgramDir() + "/Help/index.html";
}

QString PageName(const CHelpViewer& viewer)
{
    return QFileInfo(viewer.Browser()->source().toLocalFile()).fileName();
}

TEST(HelpViewer, HelpFileExists)
{
    EXPECT_TRUE(CHelpViewer::HelpFileExists(HelpFile()));
    EXPECT_FALSE(CHelpViewer::HelpFileExists(ProgramDir() + "/NoHelp/index.html"));
    EXPECT_FALSE(CHelpViewer::HelpFileExists(ProgramDir() + "/Help")); // a folder is not a file
    EXPECT_FALSE(CHelpViewer::HelpFileExists(""));
}

TEST(HelpViewer, TopicsAndNavigation)
{
    CHelpViewer viewer;
    ASSERT_TRUE(viewer.ShowHelp(HelpFile(), CMultiLanguage::kTopicCommandLine));
    EXPECT_EQ(PageName(viewer), QStringLiteral("command_line.html"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Quorvane Help - The Command Line"));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("quorvane -c -t:text")));
    viewer.show();
    SaveShot(viewer, QStringLiteral("help_command_line"));

    // Opened at a topic, Back and Home still lead to the table of contents.
    ASSERT_TRUE(viewer.BackAction()->isEnabled());
    viewer.BackAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
    EXPECT_TRUE(viewer.ForwardAction()->isEnabled());
    viewer.ForwardAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("command_line.html"));

    ASSERT_TRUE(viewer.ShowHelp(HelpFile(), CMultiLanguage::kTopicKeyboardShortcuts));
    EXPECT_EQ(PageName(viewer), QStringLiteral("keyboard_shortcuts.html"));
    SaveShot(viewer, QStringLiteral("help_keyboard_shortcuts"));
    viewer.HomeAction()->trigger();
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
    SaveShot(viewer, QStringLiteral("help_contents"));

    ASSERT_TRUE(viewer.ShowHelp(HelpFile()));
    EXPECT_EQ(PageName(viewer), QStringLiteral("index.html"));
}

TEST(HelpViewer, MissingHelpOrTopicShowsNothing)
{
    CHelpViewer viewer;
    EXPECT_FALSE(viewer.ShowHelp(ProgramDir() + "/NoHelp/index.html"));
    EXPECT_FALSE(viewer.ShowHelp(HelpFile(), "::/no_such_topic.html"));
    EXPECT_TRUE(viewer.Browser()->source().isEmpty());
}

// Every local link of every page leads to a page that is shipped.
TEST(HelpViewer, LinksResolve)
{
    const QString folder = QString::fromStdString(ProgramDir() + "/Help/");
    const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)[^\"]*\""));
    int links = 0;
    for (const char* page : {"index.html", "command_line.html", "keyboard_shortcuts.html"})
    {
        QFile file(folder + QLatin1String(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();)
        {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(folder + target)) << page << " -> " << target.toStdString();
            ++links;
        }
    }
    EXPECT_GE(links, 4);
}

} // namespace
