/*
 * Tests the options pages that edit external comparison tools, and the page that switches the
 * shell and git integration. On the tool page, edits stay in the page until the dialog is
 * accepted; only then is the comparer's list replaced. The tool dialog is seeded from a tool and
 * rebuilds one from what was typed. The integration test runs a real git with HOME and
 * XDG_CONFIG_HOME pointed into a temporary folder and the system config disabled. It writes menu
 * files into a private share folder and opens the options dialog several times, checking that each
 * accepted state is written out and read back when the page next opens.
 */
#include "ui/ExternalToolDialog.h"
#include "ui/FileComparisonOptionsPage.h"
#include "ui/IntegrationOptionsPage.h"
#include "ui/OptionsDialog.h"

#include "app/IntegrationSettings.h"
#include "app/framework/GeneralOptions.h"
#include "foldercompare/FileComparer.h"
#include "support/TestSupport.h"
#include "ui/UiTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

template <class T> T* Find(QWidget& root, const char* name)
{
    // A missing child is recorded as a test failure with its name, and null is returned to the
    // caller.
    T* child = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

std::unique_ptr<CExternalTool> Tool(const char* name, const char* extensions)
{
    // Every tool made here runs /usr/bin/<name> with the arguments "%1 %2", so only the name and
    // extensions vary between them.
    return std::make_unique<CExternalTool>(
        CExternalTool{name, extensions, "/usr/bin/" + std::string(name), "%1 %2"});
}

TEST(FileComparisonOptionsPage, ListsTheToolsAndApplyingReplacesTheListInItsOrder)
{
    CFileComparer comparer;
    comparer.m_externalTools.push_back(Tool("first", ".png;.jpg"));
    comparer.m_externalTools.push_back(Tool("second", ".pdf"));
    comparer.m_externalTools.push_back(Tool("third", ".odt"));
    COptionsDialog dialog;
    auto* page = new CFileComparisonOptionsPage(comparer);
    dialog.AddPage(page);
    QTreeWidget* list = page->ToolList();
    // The page reads the comparer's tools when it is built, so its list shows the three tools in
    // the order they were pushed.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("first"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral(".png;.jpg"));

    // Selecting the first and third rows and deleting them leaves only "second". AddTool then
    // appends "added", and SetTool rewrites row 0, which by now is the former "second".
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    page->DeleteSelected();
    page->AddTool(CExternalTool{"added", ".svg", "/opt/a b/view", "--diff \"%1\" %2"});
    page->SetTool(list->topLevelItem(0), CExternalTool{"renamed", ".pdf;.ps", "/usr/bin/second", "%2 %1"});
    EXPECT_EQ(comparer.m_externalTools.size(), 3u) << "nothing changes before the dialog is confirmed";

    // Accepting the dialog applies the page: the comparer's list becomes the page's two rows in
    // list order, with the renamed tool first.
    dialog.accept();
    ASSERT_EQ(comparer.m_externalTools.size(), 2u);
    EXPECT_EQ(*comparer.m_externalTools[0],
              (CExternalTool{"renamed", ".pdf;.ps", "/usr/bin/second", "%2 %1"}));
    EXPECT_EQ(*comparer.m_externalTools[1],
              (CExternalTool{"added", ".svg", "/opt/a b/view", "--diff \"%1\" %2"}));
}

TEST(ExternalToolDialog, StartsFromTheToolAndGivesBackWhatWasTyped)
{
    CExternalToolDialog dialog(CExternalTool{"", "", "", "%1 %2"});
    EXPECT_EQ(dialog.ArgumentsEdit()->text(), QStringLiteral("%1 %2"));
    // While the name, extensions and command are empty, the tool read back is not complete.
    EXPECT_FALSE(dialog.Tool().IsComplete());
    dialog.NameEdit()->setText(QStringLiteral(" Pictures "));
    dialog.ExtensionsEdit()->setText(QStringLiteral(".png"));
    dialog.CommandEdit()->setText(QStringLiteral("/usr/bin/compare"));
    // Tool() builds its result from the edits and trims the name, so " Pictures " comes back as
    // "Pictures".
    EXPECT_EQ(dialog.Tool(), (CExternalTool{"Pictures", ".png", "/usr/bin/compare", "%1 %2"}));
}

// The page against a real git, in a home of its own.
TEST(IntegrationOptionsPage, TheSwitchesInstallAndRemoveTheMenuFilesAndTheGitTool)
{
    testsupport::TempDir dir;
    ::mkdir((dir / "home").c_str(), 0700);
    // Each ScopedEnv lasts only for this test. HOME and XDG_CONFIG_HOME keep git and the user
    // menus inside the temporary home, and GIT_CONFIG_NOSYSTEM leaves the machine-wide git config
    // out.
    testsupport::ScopedEnv home("HOME", dir / "home");
    testsupport::ScopedEnv xdg("XDG_CONFIG_HOME", dir / "home/.config");
    testsupport::ScopedEnv noSystem("GIT_CONFIG_NOSYSTEM", "1");
    // This is an existing diff tool setting, which the test later expects to survive when the git
    // integration is removed.
    testsupport::WriteFile(dir / "home/.gitconfig", "[diff]\n\ttool = meld\n");
    platform::Registry registry(dir / "registry");
    platform::Profile profile(registry);
    CIntegrationSettings integration(profile, "/opt/quorvane/quorvane");
    // The program's menu files, and the user's data folder they are installed into.
    for (const char* folder : {"share", "share/kio", "share/kio/servicemenus", "share/nautilus-python",
                               "share/nautilus-python/extensions"})
        ::mkdir((dir / folder).c_str(), 0755);
    for (const char* name : {"kio/servicemenus/quorvane-compare-one.desktop", "kio/servicemenus/quorvane-compare-two.desktop"})
        testsupport::WriteFile(dir / ("share/" + std::string(name)), "Exec=quorvane-shell-menu --invoke 4 -- %F\n");
    testsupport::WriteFile(dir / "share/nautilus-python/extensions/quorvane-compare.py", "quorvane_shell_menu_create\n");
    const std::string userMenu = dir / "home/.local/share/kio/servicemenus/quorvane-compare-one.desktop";
    // Menus are installed from the share folder into the home's .local/share, which is the layout
    // the user file paths below assume.
    integration.Menus() = CFileManagerMenus(dir / "share", dir / "home/.local/share");
    CGeneralOptions options;
    options.m_bShellCascaded = true;
    options.m_bShellBackground = false;

    // Each call builds a fresh page from the same options and integration, so a page always reads
    // the state left by the previous accepted dialog.
    auto openPage = [&](COptionsDialog& dialog)
    {
        auto* page = new CIntegrationOptionsPage(options, integration);
        dialog.AddPage(page);
        return page;
    };
    {
        COptionsDialog dialog;
        CIntegrationOptionsPage* page = openPage(dialog);
        ASSERT_TRUE(page->GitBox()->isEnabled());
        EXPECT_FALSE(page->GitBox()->isChecked());
        EXPECT_FALSE(page->ShellBox()->isChecked());
        // At first, git is not integrated and no menus are installed, so both boxes start
        // unchecked. The cascaded sub-option stays disabled while the menu box is off.
        EXPECT_FALSE(Find<QCheckBox>(dialog, "cascaded")->isEnabled()) << "sub-options follow the menu box";
        page->GitBox()->setChecked(true);
        page->ShellBox()->setChecked(true);
        Find<QCheckBox>(dialog, "background")->setChecked(true);
        dialog.accept();
    }
    // After accepting, git is integrated, both the shell query and the menu query read 2, and the
    // user's copy carries the source file's marker.
    EXPECT_TRUE(integration.IsGitIntegrated());
    EXPECT_EQ(integration.QueryShellIntegration(), 2);
    EXPECT_EQ(integration.QueryFileManagerMenus(), 2) << "ticking the box installs the menu files";
    EXPECT_NE(testsupport::ReadFile(userMenu).find("quorvane-shell-menu"), std::string::npos);
    // The background box is written into the options object when the dialog is accepted.
    EXPECT_TRUE(options.m_bShellBackground);
    {
        COptionsDialog dialog;
        CIntegrationOptionsPage* page = openPage(dialog);
        EXPECT_TRUE(page->GitBox()->isChecked());
        EXPECT_TRUE(page->ShellBox()->isChecked());
        // Only git is unticked. The program must leave .gitconfig while the earlier tool line
        // stays, and the shell state must stay as it was.
        page->GitBox()->setChecked(false);
        dialog.accept();
    }
    EXPECT_FALSE(integration.IsGitIntegrated());
    EXPECT_EQ(testsupport::ReadFile(dir / "home/.gitconfig").find("quorvane"), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(dir / "home/.gitconfig").find("tool = meld"), std::string::npos);
    EXPECT_EQ(integration.QueryShellIntegration(), 2) << "an unchanged box changes nothing";
    EXPECT_EQ(integration.QueryFileManagerMenus(), 2);

    // The box shows the files, not the entries: with the files gone by hand it opens unchecked.
    ASSERT_EQ(::unlink(userMenu.c_str()), 0);
    ASSERT_EQ(::unlink((dir / "home/.local/share/kio/servicemenus/quorvane-compare-two.desktop").c_str()), 0);
    ASSERT_EQ(::unlink((dir / "home/.local/share/nautilus-python/extensions/quorvane-compare.py").c_str()), 0);
    {
        COptionsDialog dialog;
        CIntegrationOptionsPage* page = openPage(dialog);
        EXPECT_FALSE(page->ShellBox()->isChecked());
        // Ticking the box again reinstalls the files, so the menu query reads 2 once more.
        page->ShellBox()->setChecked(true);
        dialog.accept();
    }
    EXPECT_EQ(integration.QueryFileManagerMenus(), 2);
    {
        COptionsDialog dialog;
        CIntegrationOptionsPage* page = openPage(dialog);
        // Unticking removes the user's copies but leaves the program's own source files untouched,
        // as the last check shows.
        page->ShellBox()->setChecked(false);
        dialog.accept();
    }
    EXPECT_EQ(integration.QueryFileManagerMenus(), 0) << "unticking removes the menu files";
    EXPECT_EQ(integration.QueryShellIntegration(), 0);
    EXPECT_EQ(testsupport::ReadFile(dir / "share/nautilus-python/extensions/quorvane-compare.py"),
              "quorvane_shell_menu_create\n");
}

} // namespace
