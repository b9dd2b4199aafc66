/*
 * Checks StatPath on every kind of object and every way a path can fail to name one, both
 * following the last link and not. It also checks that the device, inode and mode it reports agree
 * with ReadEntry for the same path. A parameterized fixture builds a file with a fixed size and
 * time, a folder, a link to each, a dangling link, a self-referring link and a FIFO in a temporary
 * folder. Each PathCase gives the expected kind, problem and errno for both forms. Further tests
 * compare what a file and a link to it report, and run a permission check as an unprivileged user.
 */
#include "platform/PathKind.h"

#include "platform/FileSystemEntry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Prints a kind by name in failure messages. The cast indexes the array directly, so the names
// must stay in the order of the enum's values.
void PrintTo(PathKind kind, std::ostream* os)
{
    static constexpr const char* kNames[] = {"Missing", "File", "Folder", "Other", "Link"};
    *os << kNames[static_cast<int>(kind)];
}

// The same rule applies here: the names must follow the order of PathProblem's values.
void PrintTo(PathProblem problem, std::ostream* os)
{
    static constexpr const char* kNames[] = {"None",         "NotFound", "DanglingLink", "NotAFolder",
                                             "NoPermission", "LinkLoop", "Other"};
    *os << kNames[static_cast<int>(problem)];
}

} // namespace platform

using namespace platform;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

constexpr std::string_view kFileBytes = "12345";
constexpr struct timespec kFileTime = {1234567890, 123456789};
constexpr const char* kLinkToFileText = "./f";

// An error number is given only for the followed form; the no-follow form's error is not compared.
struct PathCase
{
    const char* m_name;
    const char* m_path; // below the fixture's folder; "" is the empty path itself
    PathKind m_followed;
    PathProblem m_followedProblem;
    int m_nFollowedError;
    PathKind m_unfollowed; // no-follow form
    PathProblem m_unfollowedProblem;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// Every kind of object, and every way of not being there, in one folder.
class PathKindTest : public ::testing::TestWithParam<PathCase>
{
protected:
    void SetUp() override
    {
        WriteFile(m_dir / "f", kFileBytes);
        const struct timespec times[2] = {kFileTime, kFileTime};
        // Both access and write times are set to kFileTime, so m_tLastWrite can be compared to the
        // nanosecond.
        ASSERT_EQ(utimensat(AT_FDCWD, (m_dir / "f").c_str(), times, 0), 0);
        ASSERT_EQ(mkdir((m_dir / "d").c_str(), 0755), 0);
        WriteFile(m_dir / "d/in.txt", "in");
        ASSERT_EQ(symlink(kLinkToFileText, (m_dir / "to_f").c_str()), 0);
        ASSERT_EQ(symlink("d", (m_dir / "to_d").c_str()), 0);
        ASSERT_EQ(symlink("nothing", (m_dir / "dangling").c_str()), 0);
        // A link to its own name, so following it fails with ELOOP.
        ASSERT_EQ(symlink("loop", (m_dir / "loop").c_str()), 0);
        ASSERT_EQ(mkfifo((m_dir / "fifo").c_str(), 0644), 0);
    }

    std::string PathOf(const PathCase& c) const
    {
        // An empty m_path gives the empty string rather than the fixture folder, so EmptyPath
        // tests StatPath on "".
        return *c.m_path == '\0' ? std::string() : m_dir / c.m_path;
    }

    TempDir m_dir;
};

TEST_P(PathKindTest, FollowedAndUnfollowed)
{
    const PathCase& c = GetParam();
    const std::string path = PathOf(c);

    const PathStatus followed = StatPath(path);
    EXPECT_EQ(followed.m_kind, c.m_followed);
    EXPECT_EQ(followed.m_problem, c.m_followedProblem);
    EXPECT_EQ(followed.m_nError, c.m_nFollowedError);
    // Reason is empty when there is no error, and otherwise the strerror text of m_nError.
    EXPECT_STREQ(followed.Reason(), c.m_nFollowedError == 0 ? "" : std::strerror(c.m_nFollowedError));

    const PathStatus unfollowed = StatPath(path, FollowLinks::No);
    EXPECT_EQ(unfollowed.m_kind, c.m_unfollowed);
    EXPECT_EQ(unfollowed.m_problem, c.m_unfollowedProblem);
    // Exists follows m_kind, so an unfollowed dangling or looping link, being a Link, exists.
    EXPECT_EQ(unfollowed.Exists(), c.m_unfollowed != PathKind::Missing);

    // Where the path names an object, the data is that object's: the same as a directory listing
    // reports for the followed form.
    if (followed.Exists())
    {
        FindData entry;
        ASSERT_EQ(ReadEntry(path, entry), 0);
        EXPECT_EQ(followed.m_nDevice, entry.m_nDevice);
        EXPECT_EQ(followed.m_nInode, entry.m_nInode);
        EXPECT_EQ(followed.m_nMode, entry.m_nMode);
    }
    else
    {
        // A path that names nothing must leave its data zeroed, and an inode of 0 is the sign
        // checked.
        EXPECT_EQ(followed.m_nInode, 0u) << "no data for a path that names nothing";
    }
}

// When the last element is a link, only the followed form resolves it. The unfollowed form reports
// Link with no problem, even for a dangling or looping link.
constexpr PathCase kPathCases[] = {
    {"RegularFile", "f", PathKind::File, PathProblem::None, 0, PathKind::File, PathProblem::None},
    {"Folder", "d", PathKind::Folder, PathProblem::None, 0, PathKind::Folder, PathProblem::None},
    {"LinkToFile", "to_f", PathKind::File, PathProblem::None, 0, PathKind::Link, PathProblem::None},
    {"LinkToFolder", "to_d", PathKind::Folder, PathProblem::None, 0, PathKind::Link, PathProblem::None},
    {"DanglingLink", "dangling", PathKind::Missing, PathProblem::DanglingLink, ENOENT, PathKind::Link,
     PathProblem::None},
    {"LinkLoop", "loop", PathKind::Missing, PathProblem::LinkLoop, ELOOP, PathKind::Link, PathProblem::None},
    {"Fifo", "fifo", PathKind::Other, PathProblem::None, 0, PathKind::Other, PathProblem::None},
    {"MissingName", "missing", PathKind::Missing, PathProblem::NotFound, ENOENT, PathKind::Missing,
     PathProblem::NotFound},
    {"EmptyPath", "", PathKind::Missing, PathProblem::NotFound, ENOENT, PathKind::Missing,
     PathProblem::NotFound},
    {"ThroughAFile", "f/x", PathKind::Missing, PathProblem::NotAFolder, ENOTDIR, PathKind::Missing,
     PathProblem::NotAFolder},
    // Only the last element can be a dangling link; below one, nothing is there at all.
    {"ThroughADanglingLink", "dangling/x", PathKind::Missing, PathProblem::NotFound, ENOENT,
     PathKind::Missing, PathProblem::NotFound},
    // A link before the last element is followed in both forms.
    {"ThroughALinkToAFolder", "to_d/in.txt", PathKind::File, PathProblem::None, 0, PathKind::File,
     PathProblem::None},
};

// Each instance is named by m_name, so a failure reads as
// Paths/PathKindTest.FollowedAndUnfollowed/LinkLoop.
INSTANTIATE_TEST_SUITE_P(Paths, PathKindTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(PathKindTest, AFileAndALinkToItCarryTheFilesDataAndTheLinkItsOwn)
{
    const PathStatus file = StatPath(m_dir / "f");
    const PathStatus viaLink = StatPath(m_dir / "to_f");
    const PathStatus link = StatPath(m_dir / "to_f", FollowLinks::No);
    for (const PathStatus* status : {&file, &viaLink})
    {
        EXPECT_EQ(status->m_nSize, kFileBytes.size());
        EXPECT_EQ(status->m_tLastWrite.tv_sec, kFileTime.tv_sec);
        EXPECT_EQ(status->m_tLastWrite.tv_nsec, kFileTime.tv_nsec);
        EXPECT_TRUE(S_ISREG(status->m_nMode));
        EXPECT_EQ(status->m_nUser, geteuid());
        EXPECT_EQ(status->m_nGroup, getegid());
    }
    EXPECT_EQ(viaLink.m_nInode, file.m_nInode);
    // The link is an object of its own, with its own inode.
    EXPECT_NE(link.m_nInode, file.m_nInode);
    EXPECT_EQ(link.m_nSize, std::strlen(kLinkToFileText)) << "a link's size is the length of its text";
    EXPECT_TRUE(S_ISLNK(link.m_nMode));
}

// Root searches every folder, so the check runs as an unprivileged user when the tests run as root.
TEST(PathKindPermissionTest, AFolderThatCannotBeSearchedHidesWhatIsInItWithItsReason)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    WriteFile(dir / "open.txt", "x");
    ASSERT_EQ(chmod((dir / "open.txt").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0755), 0);
    WriteFile(dir / "locked/f", "x");
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0), 0);
    // Returns a number naming the first step that failed, and 0 only when every step passed;
    // RunAsUser's result is compared with 0.
    const auto look = [&]
    {
        if (!StatPath(dir / "open.txt").IsFile())
            return 1; // the folder itself must be reachable, or the check below proves nothing
        if (!StatPath(dir / "locked").IsFolder())
            return 2; // the locked folder is still seen from outside
        const PathStatus inside = StatPath(dir / "locked/f");
        // A search refused in locked is reported as NoPermission with EACCES, not as a name that
        // is not found.
        if (inside.m_kind != PathKind::Missing || inside.m_problem != PathProblem::NoPermission ||
            inside.m_nError != EACCES)
            return 3;
        const PathStatus unfollowed = StatPath(dir / "locked/f", FollowLinks::No);
        // The no-follow form reports the same problem, because the refused search lies before the
        // last element.
        return unfollowed.m_problem == PathProblem::NoPermission ? 0 : 4;
    };
    EXPECT_EQ(testsupport::RunAsUser(look), 0);
    // Gives the folder back its permissions, so what is in it can be reached again after the test.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0755), 0);
}

} // namespace
