/*
 * Exercises CIntegrationSettings against a registry kept in a temporary directory. It covers three
 * things: the shell handler keys under ClassesRoot, replacing and restoring the diff and merge
 * commands that SetTortoiseSvnIntegration and SetTortoiseCvsIntegration manage under CurrentUser,
 * and ShellQuote. The fixture gives each test its own registry, and the settings object writes the
 * program path "/opt/my tools/quorvane" into the commands it sets.
 */
#include "app/IntegrationSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{

using platform::RegistryRoot;

// The four handler keys share one leaf name under different parent classes.
constexpr const char* kAllFiles = "*\\ShellEx\\ContextMenuHandlers\\Quorvane";
constexpr const char* kFolder = "Folder\\ShellEx\\ContextMenuHandlers\\Quorvane";
constexpr const char* kDrop = "Folder\\ShellEx\\DragDropHandlers\\Quorvane";
constexpr const char* kBackground = "Directory\\Background\\ShellEx\\ContextMenuHandlers\\Quorvane";

// Members are built in declaration order: the registry needs the directory's path, the profile
// needs the registry, and the settings object needs the profile.
class IntegrationSettingsTest : public ::testing::Test
{
protected:
    testsupport::TempDir m_dir;
    platform::Registry m_registry{m_dir.Path()};
    platform::Profile m_profile{m_registry};
    CIntegrationSettings m_integration{m_profile, "/opt/my tools/quorvane"};
};

TEST_F(IntegrationSettingsTest, ShellStateCountsTheThreeHandlerEntries)
{
    // With no keys the result is 0. With only the folder entry it is 1. After SetShellIntegration
    // creates the entries, including the background key, it is 2.
    EXPECT_EQ(m_integration.QueryShellIntegration(), 0);
    m_registry.CreateKey(RegistryRoot::ClassesRoot, kFolder);
    EXPECT_EQ(m_integration.QueryShellIntegration(), 1);
    ASSERT_TRUE(m_integration.SetShellIntegration(true));
    EXPECT_EQ(m_integration.QueryShellIntegration(), 2);
    EXPECT_TRUE(m_registry.KeyExists(RegistryRoot::ClassesRoot, kBackground));

    // One entry already gone: the others are still removed, the background entry stays, and the
    // removal reports that it was not complete.
    m_registry.DeleteKey(RegistryRoot::ClassesRoot, kDrop);
    // The missing drag-drop key makes the call return false, yet it goes on to delete the other
    // entries.
    EXPECT_FALSE(m_integration.SetShellIntegration(false));
    EXPECT_FALSE(m_registry.KeyExists(RegistryRoot::ClassesRoot, kAllFiles));
    EXPECT_FALSE(m_registry.KeyExists(RegistryRoot::ClassesRoot, kFolder));
    EXPECT_TRUE(m_registry.KeyExists(RegistryRoot::ClassesRoot, kBackground));
    EXPECT_EQ(m_integration.QueryShellIntegration(), 0);
}

TEST_F(IntegrationSettingsTest, TortoiseSvnKeepsTheUsersCommandThroughTwoInstallations)
{
    // Without any value under the key, the integration counts as absent.
    EXPECT_FALSE(m_integration.IsTortoiseSvnPresent());
    m_registry.SetString(RegistryRoot::CurrentUser, "Software\\TortoiseSVN", "Diff",
                         "C:\\merge.exe %base %mine");
    ASSERT_TRUE(m_integration.IsTortoiseSvnPresent());
    EXPECT_FALSE(m_integration.IsTortoiseSvnIntegrated());
    // Calling twice must not save the tool's own command over the user's. If it did, the removal
    // below would bring back the tool instead of "C:\merge.exe".
    ASSERT_TRUE(m_integration.SetTortoiseSvnIntegration(true));
    ASSERT_TRUE(m_integration.SetTortoiseSvnIntegration(true));
    EXPECT_TRUE(m_integration.IsTortoiseSvnIntegrated());
    // Only the executable is replaced, by the double-quoted program path; the user's arguments
    // %base %mine are kept.
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, "Software\\TortoiseSVN", "Diff"),
              "\"/opt/my tools/quorvane\" %base %mine");
    ASSERT_TRUE(m_integration.SetTortoiseSvnIntegration(false));
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, "Software\\TortoiseSVN", "Diff"),
              "C:\\merge.exe %base %mine");
    // Nothing kept any more: a second removal does not erase the user's command.
    EXPECT_FALSE(m_integration.SetTortoiseSvnIntegration(false));
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, "Software\\TortoiseSVN", "Diff"),
              "C:\\merge.exe %base %mine");
}

TEST_F(IntegrationSettingsTest, TortoiseCvsWithoutAllFourValuesIsLeftAlone)
{
    // All four values must exist before the integration writes anything. With three, the call
    // fails and changes nothing.
    const char* key = "Software\\TortoiseCVS";
    m_registry.SetString(RegistryRoot::CurrentUser, key, "External Diff Application", "diff.exe");
    m_registry.SetString(RegistryRoot::CurrentUser, key, "External Diff2 Params", "%1 %2");
    m_registry.SetString(RegistryRoot::CurrentUser, key, "External Merge Application", "merge.exe");
    EXPECT_FALSE(m_integration.SetTortoiseCvsIntegration(true));
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, key, "External Diff Application"), "diff.exe");

    m_registry.SetString(RegistryRoot::CurrentUser, key, "External Merge2 Params", "%mine");
    ASSERT_TRUE(m_integration.SetTortoiseCvsIntegration(true));
    EXPECT_TRUE(m_integration.IsTortoiseCvsIntegrated());
    // Merge2 Params becomes the quoted %mine and %yours pair whatever the user had.
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, key, "External Merge2 Params"),
              "\"%mine\" \"%yours\"");
    // Removal restores each value as it was before integration.
    ASSERT_TRUE(m_integration.SetTortoiseCvsIntegration(false));
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, key, "External Diff Application"), "diff.exe");
    EXPECT_EQ(m_registry.GetString(RegistryRoot::CurrentUser, key, "External Merge2 Params"), "%mine");
}

TEST(IntegrationShellQuote, QuotesForAPosixShell)
{
    // The whole string goes inside single quotes, so the space and $x stay literal. An embedded
    // quote becomes a close quote, an escaped quote and a reopening quote. An empty string gives
    // two quotes, so the argument is not dropped.
    EXPECT_EQ(CIntegrationSettings::ShellQuote("/a b/it's $x"), "'/a b/it'\\''s $x'");
    EXPECT_EQ(CIntegrationSettings::ShellQuote(""), "''");
}

} // namespace
