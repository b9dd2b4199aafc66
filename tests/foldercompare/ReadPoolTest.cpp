#include "foldercompare/ReadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// Runs the pool over `count` indices and counts how often each was handed out.
std::vector<int> Visits(std::size_t count)
{
    std::vector<std::atomic<int>> seen(count);
    readpool::RunShared(count, [&](const readpool::NextIndex& next) {
        for (std::size_t index = 0; next(index);)
            seen[index].fetch_add(1);
    });
    std::vector<int> visits;
    for (const std::atomic<int>& value : seen)
        visits.push_back(value.load());
    return visits;
}

TEST(ReadPool, EveryIndexIsHandedOutExactlyOnce)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{997}})
        for (int round = 0; round < 3; ++round) // the threads are reused between calls
            EXPECT_EQ(Visits(count), std::vector<int>(count, 1)) << count;
}

TEST(ReadPool, TheBodiesRunAtTheSameTime)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: the caller runs alone";
    // Each body waits for a second one to start: that only ends well when they run together.
    std::mutex lock;
    std::condition_variable started;
    std::set<std::thread::id> threads;
    readpool::RunShared(64, [&](const readpool::NextIndex& next) {
        {
            std::unique_lock guard(lock);
            threads.insert(std::this_thread::get_id());
            started.notify_all();
            started.wait_for(guard, std::chrono::seconds(10), [&] { return threads.size() >= 2; });
        }
        for (std::size_t index = 0; next(index);)
        {
        }
    });
    EXPECT_GE(threads.size(), 2u);
}

TEST(ReadPool, WhatAPoolThreadThrowsReachesTheCallerAndThePoolRunsOn)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: the caller runs alone";
    const std::thread::id caller = std::this_thread::get_id();
    // The caller's body waits until a pool thread has thrown, so the throw is surely off the
    // caller's thread (which would end the program if it left the thread).
    std::atomic<bool> thrown{false};
    const auto body = [&](const readpool::NextIndex& next) {
        if (std::this_thread::get_id() != caller)
        {
            thrown = true;
            throw std::bad_alloc();
        }
        for (int k = 0; k < 10000 && !thrown; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (std::size_t index = 0; next(index);)
        {
        }
    };
    EXPECT_THROW(readpool::RunShared(64, body), std::bad_alloc);
    EXPECT_TRUE(thrown.load());
    // The pool is whole afterwards.
    const std::vector<int> visits = Visits(1000);
    EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), 1000);
}

TEST(ReadPool, ABodyThatAsksForThePoolAgainRunsThatWorkAlone)
{
    std::atomic<int> inner{0};
    readpool::RunShared(4, [&](const readpool::NextIndex& next) {
        for (std::size_t index = 0; next(index);)
            readpool::RunShared(10, [&](const readpool::NextIndex& innerNext) {
                for (std::size_t k = 0; innerNext(k);)
                    inner.fetch_add(1);
            });
    });
    EXPECT_EQ(inner.load(), 40);
}

TEST(ReadPool, AForkedChildRunsWithoutTheParentsThreads)
{
    ASSERT_EQ(Visits(100), std::vector<int>(100, 1)); // the parent's threads exist now
    const pid_t child = fork();
    if (child == 0)
        _exit(Visits(100) == std::vector<int>(100, 1) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
