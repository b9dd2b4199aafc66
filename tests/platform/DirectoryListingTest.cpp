/*
 * Checks that a directory reader told to describe files later returns regular files with only
 * their name, kind and hidden flag, while every other entry matches a full listing. It also checks
 * that OpenAndDescribe, given a folder descriptor and a name, yields the same description
 * ReadEntryAt gives for that name, plus a close-on-exec descriptor of that same object. A FOLDER
 * fixture builds one entry of each kind in a temporary directory and holds an O_PATH descriptor to
 * it. List reads a folder into a map keyed by name, so two listings can be compared entry by
 * entry.
 */
#include "platform/FileSystemEntry.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// The test expects FD_CLOEXEC on every descriptor returned. With O_NONBLOCK, opening the FIFO
// entry read-only returns at once instead of waiting for a writer.
constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Six entries in all: two regular files (one of them dot-named), a folder, a link to a file, a
// dangling link and a FIFO. The size checks below count on exactly six.
struct FOLDER
{
    TempDir dir;
    int fd = -1;

    FOLDER()
    {
        // The content is twelve bytes, which the last check of the open test reads back as
        // m_nSize.
        WriteFile(dir / "file", "twelve bytes");
        WriteFile(dir / ".hidden", "h");
        EXPECT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        EXPECT_EQ(::symlink("file", (dir / "link").c_str()), 0);
        EXPECT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
        EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
        // The descriptor serves only as the base that the *At calls resolve names from; it stays
        // -1 if the open fails.
        fd = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~FOLDER() { ::close(fd); }
};

// Copies Current after each successful Next into the map, so a name seen twice keeps its last
// copy. The test fails if Open fails, or if the reader ends with a nonzero LastError, so an error
// in the middle of the listing is not taken for its end.
std::map<std::string, FindData> List(const std::string& folder, bool later)
{
    std::map<std::string, FindData> entries;
    DirectoryReader reader;
    reader.DescribeFilesLater(later);
    EXPECT_TRUE(reader.Open(folder));
    while (reader.Next())
        entries[reader.Current().m_strName] = reader.Current();
    EXPECT_EQ(reader.LastError(), 0);
    return entries;
}

// Compares every described field, and requires only b to be fully described, so a may come from
// either listing.
void ExpectSameDescription(const FindData& a, const FindData& b, const std::string& what)
{
    EXPECT_EQ(a.m_strName, b.m_strName) << what;
    EXPECT_EQ(a.m_nMode, b.m_nMode) << what;
    EXPECT_EQ(a.m_dwAttributes, b.m_dwAttributes) << what;
    EXPECT_EQ(a.m_nSize, b.m_nSize) << what;
    EXPECT_EQ(a.m_ftLastWriteTime, b.m_ftLastWriteTime) << what;
    EXPECT_EQ(a.m_ftCreationTime, b.m_ftCreationTime) << what;
    EXPECT_EQ(a.m_nDevice, b.m_nDevice) << what;
    EXPECT_EQ(a.m_nInode, b.m_nInode) << what;
    EXPECT_EQ(a.m_nError, b.m_nError) << what;
    EXPECT_FALSE(b.m_bDescribeLater) << what;
}

} // namespace

TEST(DirectoryListing, FilesListedForLaterCarryTheirNameAndKindOnly)
{
    FOLDER folder;
    const auto now = List(folder.dir.Path(), false);
    const auto later = List(folder.dir.Path(), true);
    // Six entries were created, so . and .. must not be among those listed.
    ASSERT_EQ(now.size(), 6u);
    ASSERT_EQ(later.size(), now.size());
    for (const auto& [name, entry] : later)
    {
        // Only regular files are deferred; the dot-named file is a regular file too.
        const bool file = name == "file" || name == ".hidden";
        EXPECT_EQ(entry.m_bDescribeLater, file) << name;
        if (!file)
        {
            // Folders, links and other kinds are described at once, as without the option.
            ExpectSameDescription(now.at(name), entry, name);
            continue;
        }
        // A deferred file has its kind as S_IFREG alone, with no permission bits, and a size of 0
        // rather than its 12 bytes.
        EXPECT_EQ(entry.m_nMode, static_cast<std::uint32_t>(S_IFREG)) << name;
        EXPECT_TRUE(entry.IsRegularFile()) << name;
        EXPECT_FALSE(entry.IsDirectory()) << name;
        EXPECT_EQ(entry.m_nSize, 0u) << name;
        // The hidden flag comes from the name alone, so it is set even without a description.
        EXPECT_EQ(entry.m_dwAttributes, name == ".hidden" ? FILE_ATTRIBUTE_HIDDEN : 0u) << name;
    }
}

TEST(DirectoryListing, AFileOpenedAndDescribedIsDescribedAsByItsName)
{
    FOLDER folder;
    // Mode 0444 makes the file read-only, which the last check reads back as
    // FILE_ATTRIBUTE_READONLY; the owner can still open it for reading in the cases.
    ASSERT_EQ(::chmod((folder.dir / "file").c_str(), 0444), 0);
    struct CASE
    {
        const char* name;
        bool opens;
        int error;
    };
    // A link is not opened (the listing said "file"; a link there now is described through), nor is
    // a name gone since the listing.
    const CASE cases[] = {
        {"file", true, 0},      {".hidden", true, 0},  {"fifo", true, 0},
        {"link", false, 0},     {"dangling", false, 0}, {"missing", false, ENOENT},
    };
    for (const CASE& c : cases)
    {
        FindData byName, opened;
        const int expected = ReadEntryAt(folder.fd, c.name, byName);
        EXPECT_EQ(expected, c.error) << c.name;
        // It starts at -1, so a call that leaves error untouched fails against every case,
        // including those expecting 0.
        int error = -1;
        const int fd = OpenAndDescribe(folder.fd, c.name, kFlags, opened, error);
        EXPECT_EQ(fd >= 0, c.opens) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // The comparison runs whenever error is 0, so links that are not opened must still be
        // described just as by name.
        if (error == 0)
            ExpectSameDescription(byName, opened, c.name);
        if (fd >= 0)
        {
            struct stat st{};
            ASSERT_EQ(::fstat(fd, &st), 0);
            // A matching inode shows the descriptor and the description refer to the same object.
            EXPECT_EQ(st.st_ino, opened.m_nInode) << "the descriptor is of the described file";
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        }
    }
    // A separate open of the read-only file, because the case loop only compares the two calls
    // with each other, never with fixed values.
    FindData readOnly;
    int error = 0;
    const int fd = OpenAndDescribe(folder.fd, "file", kFlags, readOnly, error);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(readOnly.m_dwAttributes, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(readOnly.m_nSize, 12u);
}
