#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <dirent.h>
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
