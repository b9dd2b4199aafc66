#include "platform/ReplacementBatch.h"

#include "platform/FileIo.h"
#include "platform/RenameOrdering.h"
#include "platform/ShellFileOperation.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The names in a folder that are staged or half-made copies.
int TemporaryCopies(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            count += std::string(entry->d_name).rfind(kCopyTempPrefix, 0) == 0 ? 1 : 0;
        closedir(dir);
    }
    return count;
}

// The inode of the one staged copy in a folder, 0 when there is none.
ino_t StagedInode(const std::string& folder)
{
    ino_t inode = 0;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind(kCopyTempPrefix, 0) == 0)
                inode = entry->d_ino;
        closedir(dir);
    }
    return inode;
}

void SetTimes(const std::string& path, time_t mtime, long nsec)
{
    const struct timespec times[2] = {{mtime, nsec}, {mtime, nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

bool CopyInto(const std::string& source, const std::string& folder)
{
    return ShellFileOperation(FileOperationKind::Copy, source, folder, FOF_NOCONFIRMATION).Succeeded();
}

// Staging is for file systems that do not write a renamed file's data first; elsewhere nothing is staged
// and these tests have nothing to show.
#define SKIP_WHERE_NOTHING_IS_STAGED(folder)                                                                 \
    if (RenameOrdersData(folder))                                                                            \
    GTEST_SKIP() << "this file system writes a renamed file's data first: nothing is staged"

struct Trees
{
    TempDir dir;
    std::string from = dir / "from";
    std::string to = dir / "to";
    Trees()
    {
        mkdir(from.c_str(), 0755);
        mkdir(to.c_str(), 0755);
        WriteFile(from + "/f", "the new bytes");
        chmod((from + "/f").c_str(), 0640);
        SetTimes(from + "/f", 1300000000, 987654321);
        WriteFile(to + "/f", "the old bytes, longer ones");
    }
};

} // namespace

TEST(ReplacementBatchTest, AStagedReplacementArrivesWhole)
{
    Trees t;
    SKIP_WHERE_NOTHING_IS_STAGED(t.to);
    CReplacementBatch batch;
    EXPECT_EQ(CReplacementBatch::Current(), &batch);
    ASSERT_TRUE(batch.Stage(t.from + "/f", t.to + "/f"));
    // The old file is untouched until the copy itself.
    EXPECT_EQ(ReadFile(t.to + "/f"), "the old bytes, longer ones");
    EXPECT_EQ(TemporaryCopies(t.to), 1);
    const ino_t staged = StagedInode(t.to);
    batch.Flush();
    ASSERT_TRUE(CopyInto(t.from + "/f", t.to));
    EXPECT_EQ(ReadFile(t.to + "/f"), "the new bytes");
    struct stat st{};
    ASSERT_EQ(stat((t.to + "/f").c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, staged) << "the staged copy itself takes the name";
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1300000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
    EXPECT_EQ(TemporaryCopies(t.to), 0);
}

TEST(ReplacementBatchTest, ASourceChangedAfterStagingIsCopiedAsItIsNow)
{
    Trees t;
    SKIP_WHERE_NOTHING_IS_STAGED(t.to);
    CReplacementBatch batch;
    ASSERT_TRUE(batch.Stage(t.from + "/f", t.to + "/f"));
    batch.Flush();
    // Same size and the old modification time put back: only the change time tells.
    WriteFile(t.from + "/f", "the NEW bytes");
    SetTimes(t.from + "/f", 1300000000, 987654321);
    ASSERT_TRUE(CopyInto(t.from + "/f", t.to));
    EXPECT_EQ(ReadFile(t.to + "/f"), "the NEW bytes");
    EXPECT_EQ(TemporaryCopies(t.to), 0);
}

TEST(ReplacementBatchTest, WhatIsNotTakenIsRemovedAndNothingElseChanges)
{
    Trees t;
    SKIP_WHERE_NOTHING_IS_STAGED(t.to);
    WriteFile(t.from + "/g", "g");
    {
        CReplacementBatch batch;
        ASSERT_TRUE(batch.Stage(t.from + "/f", t.to + "/f"));
        // Nothing to replace: a new file needs no staging.
        EXPECT_FALSE(batch.Stage(t.from + "/g", t.to + "/g"));
        EXPECT_FALSE(batch.Stage(t.dir / "missing", t.to + "/f"));
        // Left unflushed and never taken, as when a run is cancelled.
    }
    EXPECT_EQ(CReplacementBatch::Current(), nullptr);
    EXPECT_EQ(TemporaryCopies(t.to), 0);
    EXPECT_EQ(ReadFile(t.to + "/f"), "the old bytes, longer ones");
    EXPECT_NE(access((t.to + "/g").c_str(), F_OK), 0);
}

TEST(ReplacementBatchTest, AStagedCopyIsTakenOnlyForItsOwnPair)
{
    Trees t;
    SKIP_WHERE_NOTHING_IS_STAGED(t.to);
    WriteFile(t.from + "/other", "other bytes");
    CReplacementBatch batch;
    ASSERT_TRUE(batch.Stage(t.from + "/f", t.to + "/f"));
    batch.Flush();
    // Another source for the same destination must not receive the staged bytes.
    ASSERT_EQ(rename((t.from + "/other").c_str(), (t.dir / "f").c_str()), 0);
    ASSERT_TRUE(CopyInto(t.dir / "f", t.to));
    EXPECT_EQ(ReadFile(t.to + "/f"), "other bytes");
}
