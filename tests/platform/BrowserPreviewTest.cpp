/*
 * Tests the creation of temporary HTML pages: each test points TMPDIR at a folder through
 * ScopedTmpDir, calls platform::CreateTemporaryHtmlFile and checks the path and status it gives
 * back. The destructor puts the old environment back so that later tests are not affected.
 */
#include "platform/BrowserPreview.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

using testsupport::TempDir;

namespace
{

// Sets TMPDIR for one test and puts the old value back.
class ScopedTmpDir
{
public:
    explicit ScopedTmpDir(const std::string& value)
    {
        // The old value is copied before setenv runs, because setenv may overwrite the storage
        // that getenv's pointer refers to.
        if (const char* old = std::getenv("TMPDIR"))
        {
            m_old = old;
            // This flag keeps an unset variable apart from one set to empty, so the destructor
            // unsets it rather than setting it to "".
            m_hadOld = true;
        }
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTmpDir()
    {
        if (m_hadOld)
            ::setenv("TMPDIR", m_old.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::string m_old;
    bool m_hadOld = false;
};

TEST(BrowserPreview, TemporaryPagesAreNewHtmlFilesInTheTemporaryFolder)
{
    TempDir dir;
    const ScopedTmpDir tmp(dir.Path());
    std::string first;
    std::string second;
    ASSERT_EQ(platform::CreateTemporaryHtmlFile("quorvane-report", first), 0);
    // The same prefix twice must still give two distinct files.
    ASSERT_EQ(platform::CreateTemporaryHtmlFile("quorvane-report", second), 0);
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second})
    {
        const std::filesystem::path file(path);
        EXPECT_EQ(file.parent_path(), std::filesystem::path(dir.Path()));
        EXPECT_EQ(file.extension(), ".html");
        EXPECT_TRUE(file.filename().string().starts_with("quorvane-report-"));
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
}

TEST(BrowserPreview, AMissingTemporaryFolderIsTheReasonAndNoPath)
{
    TempDir dir;
    // This subfolder is never created, so creation fails with ENOENT and the out path must stay as
    // it was.
    const ScopedTmpDir tmp(dir.Path() + "/missing");
    std::string path = "unchanged";
    EXPECT_EQ(platform::CreateTemporaryHtmlFile("quorvane-preview", path), ENOENT);
    EXPECT_EQ(path, "unchanged");
}

} // namespace
