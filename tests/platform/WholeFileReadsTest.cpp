/*
 * Checks platform::ReadWholeFiles. It takes a batch of WHOLE_FILE_READ entries, each naming a file
 * relative to a directory descriptor or carrying one already open, fills each buffer up to its
 * limit, and leaves a byte count or a negative errno in m_nResult. The tests cover a batch larger
 * than one submission, errors from the open and from the read, descriptors that are passed in and
 * then closed, and the AllowFileRing switch, which makes the call return false and change nothing.
 * They also cover a forked child reading alongside its parent.
 */
#include "platform/WholeFileReads.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// O_NONBLOCK lets the fifo open at once with no writer, and its read then gives 0 instead of
// waiting, as the fifo row below expects.
constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// A temporary directory plus an O_PATH descriptor to it, against which every read names its file.
// dir is declared before fd, so it exists when fd's initializer opens its path.
struct FOLDER
{
    TempDir dir;
    int fd = ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ~FOLDER() { ::close(fd); }
};

// Distinct contents for file i: i*37%500+1 copies of a letter cycling through the alphabet, then i
// in decimal, so 1 to 503 bytes. For i = 3 that is 112 'd' characters then "3", 113 bytes.
std::string Contents(int i)
{
    return std::string(static_cast<std::size_t>(i * 37 % 500 + 1), static_cast<char>('a' + i % 26)) +
           std::to_string(i);
}

} // namespace

TEST(WholeFileReads, EachFileIsReadUpToItsLimitOrSaysWhyNot)
{
    FOLDER folder;
    // More files than one submission takes, each with its own contents.
    constexpr int kFiles = 150;
    // Filled completely before any entry is built, because entries hold c_str() pointers into
    // these strings, and a reallocating push_back could move them.
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i)
    {
        names.push_back("f" + std::to_string(i));
        WriteFile(folder.dir / names.back(), Contents(i));
    }
    WriteFile(folder.dir / "long", std::string(100, 'x'));
    ASSERT_EQ(::mkdir((folder.dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((folder.dir / "fifo").c_str(), 0600), 0);
    struct EXPECTED
    {
        const char* name;
        std::size_t limit;
        long result;
    };
    const EXPECTED others[] = {
        {"long", 10, 10},         // cut at the limit
        {"long", 200, 100},       // the end comes first
        {"missing", 10, -ENOENT}, // the open's error
        {"folder", 10, -EISDIR},  // the read's error
        {"fifo", 10, 0},          // no writer: nothing, at once
    };
    // 600 bytes each, more than the largest Contents (503) and every limit in others, so no read
    // can run past its buffer.
    std::vector<std::string> buffers(kFiles + std::size(others), std::string(600, '\0'));
    std::vector<platform::WHOLE_FILE_READ> reads;
    // The limit is one byte over the file size, so the file's end stops each read and the result
    // must equal the size. 12345 is a starting value each result has to overwrite.
    for (int i = 0; i < kFiles; ++i)
        reads.push_back({folder.fd, names[static_cast<std::size_t>(i)].c_str(),
                         buffers[static_cast<std::size_t>(i)].data(), Contents(i).size() + 1, 12345});
    for (std::size_t k = 0; k < std::size(others); ++k)
        reads.push_back({folder.fd, others[k].name, buffers[kFiles + k].data(), others[k].limit, 12345});

    ASSERT_TRUE(platform::ReadWholeFiles(reads, kFlags));
    for (int i = 0; i < kFiles; ++i)
    {
        const platform::WHOLE_FILE_READ& read = reads[static_cast<std::size_t>(i)];
        const std::string expected = Contents(i);
        ASSERT_EQ(read.m_nResult, static_cast<long>(expected.size())) << i;
        EXPECT_EQ(std::string(read.m_pBuffer, expected.size()), expected) << i;
    }
    for (std::size_t k = 0; k < std::size(others); ++k)
        EXPECT_EQ(reads[kFiles + k].m_nResult, others[k].result) << others[k].name << " " << others[k].limit;

    // The same ring serves the next batch: its file slots were all given back.
    std::string again(8, '\0');
    platform::WHOLE_FILE_READ one{folder.fd, "long", again.data(), again.size(), 0};
    ASSERT_TRUE(platform::ReadWholeFiles({&one, 1}, kFlags));
    EXPECT_EQ(one.m_nResult, 8);
}

TEST(WholeFileReads, FilesOpenAlreadyAreReadThroughTheirDescriptorAndClosed)
{
    FOLDER folder;
    WriteFile(folder.dir / "a", "first");
    WriteFile(folder.dir / "b", "second file");
    const int a = ::open((folder.dir / "a").c_str(), kFlags);
    ASSERT_GE(a, 0);
    // Renamed after the open: the read goes through the descriptor, not the name.
    ASSERT_EQ(::rename((folder.dir / "a").c_str(), (folder.dir / "renamed").c_str()), 0);
    char first[16] = {}, second[16] = {};
    // The first entry carries a descriptor already open as its last initializer, m_nFile; the
    // second is opened by name against folder.fd.
    platform::WHOLE_FILE_READ reads[2] = {{folder.fd, "a", first, sizeof first, 0, a},
                                          {folder.fd, "b", second, sizeof second, 0}};
    ASSERT_TRUE(platform::ReadWholeFiles(reads, kFlags));
    EXPECT_EQ(reads[0].m_nResult, 5);
    EXPECT_EQ(std::string(first, 5), "first");
    EXPECT_EQ(reads[1].m_nResult, 11);
    EXPECT_EQ(std::string(second, 11), "second file");
    EXPECT_EQ(reads[0].m_nFile, -1) << "closed by the batch";
    errno = 0;
    // F_GETFD on a closed descriptor fails with EBADF, showing that the batch really closed a.
    EXPECT_EQ(::fcntl(a, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);

    // Where there is no ring the descriptor stays the caller's.
    const int b = ::open((folder.dir / "b").c_str(), kFlags);
    ASSERT_GE(b, 0);
    platform::WHOLE_FILE_READ kept{folder.fd, "b", second, sizeof second, 0, b};
    // With the ring refused, the call returns false and leaves b open in m_nFile for the caller to
    // close.
    platform::AllowFileRing(false);
    EXPECT_FALSE(platform::ReadWholeFiles({&kept, 1}, kFlags));
    platform::AllowFileRing(true);
    EXPECT_EQ(kept.m_nFile, b);
    EXPECT_EQ(::close(b), 0);
}

TEST(WholeFileReads, NothingIsReadWhereTheRingIsNotAllowed)
{
    FOLDER folder;
    WriteFile(folder.dir / "f", "abc");
    char buffer[4] = {'-', '-', '-', '-'};
    // 77 and the '-' bytes are markers: a refused batch must leave both the result and the buffer
    // as they were.
    platform::WHOLE_FILE_READ read{folder.fd, "f", buffer, sizeof buffer, 77};
    platform::AllowFileRing(false);
    const bool done = platform::ReadWholeFiles({&read, 1}, kFlags);
    platform::AllowFileRing(true);
    EXPECT_FALSE(done);
    EXPECT_EQ(read.m_nResult, 77);
    EXPECT_EQ(std::string(buffer, 4), "----");
}

// A child made by fork shares the memory of the parent's ring; it must read through one of its own,
// and the parent's must go on working afterwards.
TEST(WholeFileReads, AForkedChildAndItsParentEachReadThroughTheirOwnRing)
{
    FOLDER folder;
    WriteFile(folder.dir / "f", "parent and child");
    // True only if all 16 bytes of the text came back.
    const auto readOnce = [&folder]
    {
        char buffer[32] = {};
        platform::WHOLE_FILE_READ read{folder.fd, "f", buffer, sizeof buffer, 0};
        return platform::ReadWholeFiles({&read, 1}, kFlags) && read.m_nResult == 16 &&
               std::string(buffer, 16) == "parent and child";
    };
    ASSERT_TRUE(readOnce());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, and _exit ends it without running the exit
    // handlers of the copied process.
    if (child == 0)
    {
        bool ok = true;
        for (int i = 0; i < 20; ++i)
            ok = ok && readOnce();
        ::_exit(ok ? 0 : 1);
    }
    bool parentOk = true;
    for (int i = 0; i < 20; ++i)
        parentOk = parentOk && readOnce();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(parentOk);
    EXPECT_TRUE(readOnce());
}
