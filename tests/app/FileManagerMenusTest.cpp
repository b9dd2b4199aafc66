/*
 * Tests how the file-manager context-menu files are installed into the user's data folder. The
 * fixture builds an installed layout in a temporary folder, with menu files under prefix/share and
 * a separate data folder, and points CFileManagerMenus at the share folder that FindShareFolder
 * finds from prefix/lib/quorvane. Install links each menu file into the same relative place under
 * the data folder. Query reports 0 when nothing is installed, 2 when everything is, and 1 after
 * one file is taken away. Remove deletes the program's links, broken ones included, but leaves a
 * regular file of the same name. The tests also check that a refused call leaves no half
 * installation, and that CIntegrationSettings drives the same work.
 */
#include "app/FileManagerMenus.h"

#include "app/IntegrationSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using testsupport::ReadFile;
using testsupport::WriteFile;

// lstat rather than stat, so a broken symbolic link still counts as existing.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// lstat inspects the link itself, not its target.
bool IsLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// An installed layout in a temporary folder: prefix/lib/quorvane/ holds the program, prefix/share/
// the menu files; the user's data folder is apart.
class FileManagerMenusTest : public ::testing::Test
{
protected:
    FileManagerMenusTest()
    {
        // Folders are listed parent first, so each parent exists before its child is made; the
        // results of mkdir are not checked.
        for (const char* folder : {"prefix", "prefix/lib", "prefix/lib/quorvane", "prefix/share", "prefix/share/kio",
                                   "prefix/share/kio/servicemenus", "prefix/share/nautilus-python",
                                   "prefix/share/nautilus-python/extensions", "data"})
            ::mkdir((m_dir / folder).c_str(), 0755);
        // FindShareFolder looks at the contents of these files, as the changed-content case below
        // shows, so their text is what lets the folder be recognised.
        WriteFile(m_dir / "prefix/share/kio/servicemenus/quorvane-compare-one.desktop",
                  "[Desktop Entry]\nExec=quorvane-shell-menu --compare-to %f\n");
        WriteFile(m_dir / "prefix/share/kio/servicemenus/quorvane-compare-two.desktop",
                  "[Desktop Entry]\nExec=quorvane-shell-menu --invoke 4 -- %F\n");
        WriteFile(m_dir / "prefix/share/nautilus-python/extensions/quorvane-compare.py",
                  "library.quorvane_shell_menu_create.restype = None\n");
        // m_menus starts out with empty folders and is replaced here once the layout exists.
        m_menus = CFileManagerMenus(CFileManagerMenus::FindShareFolder(m_dir / "prefix/lib/quorvane"), m_dir / "data");
    }

    std::string User(const std::string& name) const { return m_dir / ("data/" + name); }

    testsupport::TempDir m_dir;
    CFileManagerMenus m_menus{"", ""};
};

TEST_F(FileManagerMenusTest, TheShareFolderIsFoundFromTheProgramsFolder)
{
    // realpath resolves the ".." steps and any links in the temporary folder's path, matching the
    // canonical path that FindShareFolder returns. The buffer realpath allocates is released with
    // free.
    char* real = ::realpath((m_dir / "prefix/share").c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string share(real);
    std::free(real);
    EXPECT_EQ(m_menus.ShareFolder(), share) << "installed: lib/quorvane -> ../../share";
    ::mkdir((m_dir / "prefix/ui").c_str(), 0755);
    // Two layouts are accepted: lib/quorvane, two levels below the prefix, and a folder one level
    // below it, such as ui.
    EXPECT_EQ(CFileManagerMenus::FindShareFolder(m_dir / "prefix/ui"), share) << "build tree: ui/ -> ../share";

    // A share folder without all the menu files (or with a stranger's) is not the program's.
    WriteFile(m_dir / "prefix/share/nautilus-python/extensions/quorvane-compare.py", "print('hello')\n");
    // One file with foreign content is enough to reject the folder, and an empty program folder
    // gives an empty result.
    EXPECT_EQ(CFileManagerMenus::FindShareFolder(m_dir / "prefix/lib/quorvane"), "");
    EXPECT_EQ(CFileManagerMenus::FindShareFolder(""), "");
}

TEST_F(FileManagerMenusTest, InstallLinksEveryFileAndRemoveTakesThemAway)
{
    EXPECT_EQ(m_menus.Query(), 0);
    std::string error;
    ASSERT_TRUE(m_menus.Install(error)) << error;
    EXPECT_EQ(m_menus.Query(), 2);
    for (const char* name : {"kio/servicemenus/quorvane-compare-one.desktop",
                             "kio/servicemenus/quorvane-compare-two.desktop",
                             "nautilus-python/extensions/quorvane-compare.py"})
    {
        EXPECT_TRUE(IsLink(User(name))) << name;
        // Reading through the link gives the share file's content, so each link leads to the
        // program's own copy.
        EXPECT_EQ(ReadFile(User(name)), ReadFile(m_dir / ("prefix/share/" + std::string(name)))) << name;
    }
    // A second installation replaces the links without complaint.
    ASSERT_TRUE(m_menus.Install(error)) << error;
    EXPECT_EQ(m_menus.Query(), 2);
    // Replacing the links leaves no temporary file with a ".#" prefix behind.
    EXPECT_FALSE(Exists(User("kio/servicemenus/.#quorvane-compare-one.desktop")));

    ::unlink(User("kio/servicemenus/quorvane-compare-two.desktop").c_str());
    // Taking away one of the three files drops the report from 2 to 1.
    EXPECT_EQ(m_menus.Query(), 1);

    ASSERT_TRUE(m_menus.Remove(error)) << error;
    EXPECT_EQ(m_menus.Query(), 0);
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop")));
    EXPECT_FALSE(Exists(User("nautilus-python/extensions/quorvane-compare.py")));
    EXPECT_TRUE(Exists(m_dir / "prefix/share/nautilus-python/extensions/quorvane-compare.py"))
        << "the program's own copy stays";
    ASSERT_TRUE(m_menus.Remove(error)) << "nothing left to remove is no failure: " << error;
}

TEST_F(FileManagerMenusTest, AFileOfTheSameNameThatIsNotOursIsLeftAlone)
{
    ::mkdir(User("kio").c_str(), 0755);
    ::mkdir(User("kio/servicemenus").c_str(), 0755);
    const std::string foreign = User("kio/servicemenus/quorvane-compare-two.desktop");
    WriteFile(foreign, "[Desktop Entry]\nExec=my-own-script %F\n");

    std::string error;
    // The foreign desktop file makes Install fail with that file's path in the message. Neither
    // the other desktop link nor the extension folder is created, so every target is checked
    // before anything is written.
    EXPECT_FALSE(m_menus.Install(error));
    EXPECT_NE(error.find(foreign), std::string::npos) << error;
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop"))) << "nothing half installed";
    EXPECT_FALSE(Exists(User("nautilus-python")));
    EXPECT_EQ(m_menus.Query(), 0);

    // Removal takes only what is ours: a link of ours beside the stranger's file goes, it stays.
    ASSERT_EQ(::symlink((m_dir / "prefix/share/kio/servicemenus/quorvane-compare-one.desktop").c_str(),
                        User("kio/servicemenus/quorvane-compare-one.desktop").c_str()),
              0);
    // Remove succeeds even with the foreign file present.
    ASSERT_TRUE(m_menus.Remove(error)) << error;
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop")));
    EXPECT_EQ(ReadFile(foreign), "[Desktop Entry]\nExec=my-own-script %F\n");
}

TEST_F(FileManagerMenusTest, ALinkLeftBrokenByAMovedProgramIsStillOurs)
{
    std::string error;
    ASSERT_TRUE(m_menus.Install(error)) << error;
    // Moving the prefix breaks every link without deleting any.
    ASSERT_EQ(::rename((m_dir / "prefix").c_str(), (m_dir / "moved").c_str()), 0);
    EXPECT_EQ(m_menus.Query(), 0) << "broken links show no menu";

    CFileManagerMenus moved(CFileManagerMenus::FindShareFolder(m_dir / "moved/lib/quorvane"), m_dir / "data");
    // Install treats broken links of its own names as its own and replaces them, not as foreign
    // files.
    ASSERT_TRUE(moved.Install(error)) << "the broken links are replaced: " << error;
    EXPECT_EQ(moved.Query(), 2);
    // Moving the prefix again breaks the new links, and Remove still takes them away.
    ASSERT_EQ(::rename((m_dir / "moved").c_str(), (m_dir / "gone").c_str()), 0);
    ASSERT_TRUE(moved.Remove(error)) << error;
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop")));
    EXPECT_FALSE(Exists(User("nautilus-python/extensions/quorvane-compare.py")));
}

TEST_F(FileManagerMenusTest, AFolderThatCannotBeMadeGivesAMessageAndNoHalfState)
{
    // A file stands where the Nautilus folder belongs: the service menus made before are taken back.
    WriteFile(User("nautilus-python"), "not a folder");
    std::string error;
    EXPECT_FALSE(m_menus.Install(error));
    // The message names the folder that could not be made.
    EXPECT_NE(error.find("nautilus-python/extensions"), std::string::npos) << error;
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop")));
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-two.desktop")));
    EXPECT_EQ(m_menus.Query(), 0);
    // The file standing in the way is left untouched.
    EXPECT_EQ(ReadFile(User("nautilus-python")), "not a folder");
}

TEST_F(FileManagerMenusTest, AnUnwritableFolderGivesAMessageAndNoHalfState)
{
    // The superuser can write whatever the mode bits say, so the refusal would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ::mkdir(User("nautilus-python").c_str(), 0555);
    std::string error;
    EXPECT_FALSE(m_menus.Install(error));
    EXPECT_NE(error.find("nautilus-python/extensions"), std::string::npos) << error;
    EXPECT_EQ(m_menus.Query(), 0);
    EXPECT_FALSE(Exists(User("kio/servicemenus/quorvane-compare-one.desktop")));

    // Installed, then one folder locked: removal refuses before taking anything away.
    ::chmod(User("nautilus-python").c_str(), 0755);
    ASSERT_TRUE(m_menus.Install(error)) << error;
    ::chmod(User("nautilus-python/extensions").c_str(), 0555);
    error.clear();
    EXPECT_FALSE(m_menus.Remove(error));
    EXPECT_NE(error.find("nautilus-python/extensions"), std::string::npos) << error;
    EXPECT_EQ(m_menus.Query(), 2);
    ::chmod(User("nautilus-python/extensions").c_str(), 0755);
}

TEST_F(FileManagerMenusTest, WithoutTheProgramsMenuFilesInstallFailsAndWritesNothing)
{
    // An empty share folder, which is what FindShareFolder gives on failure, leaves Install with
    // no source files.
    CFileManagerMenus nowhere("", m_dir / "data");
    std::string error;
    EXPECT_FALSE(nowhere.Install(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Exists(User("kio")));
}

TEST_F(FileManagerMenusTest, TheIntegrationFindsTheUsersDataFolderAndKeepsWritingItsEntries)
{
    // Each ScopedEnv sets a variable for the rest of the test; HOME and XDG_DATA_HOME decide where
    // the user folder is.
    testsupport::ScopedEnv home("HOME", m_dir / "home");
    testsupport::ScopedEnv xdg("XDG_DATA_HOME", m_dir / "data");
    platform::Registry registry(m_dir / "registry");
    platform::Profile profile(registry);
    // Install succeeds below, so the share folder is found from the program's path, while the user
    // folder comes from XDG_DATA_HOME.
    CIntegrationSettings integration(profile, m_dir / "prefix/lib/quorvane/quorvane");
    EXPECT_EQ(integration.Menus().UserFolder(), m_dir / "data");
    EXPECT_EQ(integration.QueryFileManagerMenus(), 0);

    std::string error;
    ASSERT_TRUE(integration.SetFileManagerMenus(true, error)) << error;
    EXPECT_EQ(integration.QueryFileManagerMenus(), 2);
    // The shell-integration query follows the menus, reporting 2 after installing and 0 after
    // removing.
    EXPECT_EQ(integration.QueryShellIntegration(), 2);
    ASSERT_TRUE(integration.SetFileManagerMenus(false, error)) << error;
    EXPECT_EQ(integration.QueryFileManagerMenus(), 0);
    EXPECT_EQ(integration.QueryShellIntegration(), 0);

    // A refused installation leaves the handler entries as they were too.
    WriteFile(User("nautilus-python/extensions/quorvane-compare.py"), "# the user's own\n");
    // The user's file at the extension's path makes the install fail.
    EXPECT_FALSE(integration.SetFileManagerMenus(true, error));
    EXPECT_EQ(integration.QueryShellIntegration(), 0);

    // Without XDG_DATA_HOME (or with a relative one) the folder is ~/.local/share.
    testsupport::ScopedEnv relative("XDG_DATA_HOME", "data");
    // A relative XDG_DATA_HOME is not used, and HOME's .local/share takes its place.
    EXPECT_EQ(CFileManagerMenus::UserDataHome(), m_dir / "home/.local/share");
}

} // namespace
