#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The size of this process's descriptor table, as the kernel reports it.
long TableSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("FDSize:", 0) == 0)
            return std::stol(line.substr(7));
    return -1;
}

int OpenCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

} // namespace

TEST(DescriptorTable, ReservingGrowsTheTableAndLeavesNothingOpen)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur < 3000)
        GTEST_SKIP() << "the descriptor limit is below what this test reserves";
    const int before = OpenCount();
    ASSERT_LT(TableSize(), 3000) << "already grown: the test would show nothing";
    platform::ReserveDescriptors(3000);
    EXPECT_GE(TableSize(), 3000);
    EXPECT_EQ(OpenCount(), before);
}

TEST(DescriptorTable, ReservingBeyondTheLimitStopsAtTheLimit)
{
    // In a child, whose limit can be lowered without touching the test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 100;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(3);
        const int before = OpenCount();
        platform::ReserveDescriptors(5000);
        // Grown as far as the limit allows, and nothing left open.
        _exit(TableSize() >= 100 && OpenCount() == before ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DescriptorTable, AThreadWithATableOfItsOwnSharesNoDescriptorWithTheProcess)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK), 0);
    const int before = ::open("/", O_PATH | O_CLOEXEC);
    ASSERT_GE(before, 0);
    int table = 0;
    int ownFile = -1;
    bool took = false, sawBefore = true, stderrOpen = false;
    std::mutex lock;
    std::condition_variable changed;
    bool ready = false, writeEndClosed = false, done = false;
    std::thread thread(
        [&]
        {
            took = platform::UseOwnDescriptorTable();
            table = platform::DescriptorTableId();
            // What the process had open is not in the thread's table, the standard streams are.
            sawBefore = ::fcntl(before, F_GETFD) != -1;
            stderrOpen = ::fcntl(STDERR_FILENO, F_GETFD) != -1;
            ownFile = ::open("/", O_PATH | O_CLOEXEC);
            std::unique_lock wait(lock);
            ready = true;
            changed.notify_all();
            changed.wait(wait, [&] { return writeEndClosed; });
            ::close(ownFile);
            done = true;
            changed.notify_all();
        });
    {
        std::unique_lock wait(lock);
        changed.wait(wait, [&] { return ready; });
    }
    if (!took)
    {
        {
            const std::lock_guard guard(lock);
            writeEndClosed = true;
        }
        changed.notify_all();
        thread.join();
        GTEST_SKIP() << "this system gives no thread a table of its own";
    }
    EXPECT_NE(table, 0);
    EXPECT_EQ(platform::DescriptorTableId(), 0) << "the caller keeps the process's table";
    EXPECT_FALSE(sawBefore);
    EXPECT_TRUE(stderrOpen);
    // The pipe's write end was in the table the thread copied: closing it here must end the pipe,
    // which it would not if the thread's copy still held it.
    ASSERT_EQ(::close(pipeEnds[1]), 0);
    pollfd readable{pipeEnds[0], POLLIN, 0};
    EXPECT_EQ(::poll(&readable, 1, 2000), 1);
    char byte = 0;
    EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 0) << "end of file: no writer is left";
    {
        std::unique_lock wait(lock);
        writeEndClosed = true;
        changed.notify_all();
        changed.wait(wait, [&] { return done; });
    }
    thread.join();
    ::close(pipeEnds[0]);
    ::close(before);
}
