#include "foldercompare/ReadPool.h"

#include "platform/FileIo.h"
#include "platform/Process.h"
#include "platform/WholeFileReads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// Set while a body runs on this thread: a body that asks for the pool again runs that work alone.
// The pool's own re-entrancy guard, and per thread because the question is "am I inside a body":
// on the caller's thread the pool's busy lock is already held (locking it again is undefined), and
// on a pool thread waiting for the pool's threads would wait for itself.
thread_local bool t_bInBody = false;

class CPool
{
public:
    ~CPool()
    {
        if (InForkedChild())
        {
            // A forked child has none of these threads: they can be neither told nor joined.
            new std::vector<std::thread>(std::move(m_threads));
            return;
        }
        {
            std::lock_guard lock(m_lock);
            m_bStop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    bool HasThreads() const { return m_bHasThreads.load(std::memory_order_acquire) && !InForkedChild(); }

    bool TryRun(std::size_t count, const std::function<void(const readpool::NextIndex&)>& body)
    {
        std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock() || !Start())
            return false;
        {
            std::lock_guard lock(m_lock);
            m_pBody = &body;
            m_nCount = count;
            m_next = 0;
            m_nActive = m_threads.size();
            ++m_nGeneration;
        }
        m_wake.notify_all();
        RunBody();
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [this] { return m_nActive == 0; });
        m_pBody = nullptr;
        // What a body threw (out of memory, say) reaches the caller as if it had run the work alone.
        if (std::exception_ptr error = std::exchange(m_error, nullptr))
        {
            lock.unlock();
            std::rethrow_exception(error);
        }
        return true;
    }

private:
    // The threads, made once; false where there are none to make (one processor, a forked child,
    // which has only the thread that called fork).
    bool Start()
    {
        if (m_bStarted)
            return !InForkedChild() && !m_threads.empty();
        m_bStarted = true;
        m_nForkGeneration = platform::ForkGeneration();
        const unsigned threads = std::min(std::thread::hardware_concurrency(), readpool::kMostThreads);
        for (unsigned i = 1; i < threads; ++i)
            m_threads.emplace_back([this] { ThreadMain(); });
        m_bHasThreads.store(!m_threads.empty(), std::memory_order_release);
        return !m_threads.empty();
    }

    // In a child made by fork after the threads were: it has only the thread that called fork, so
    // the pool's threads can be neither woken nor joined there.
    bool InForkedChild() const { return m_bStarted && platform::ForkGeneration() != m_nForkGeneration; }

    void RunBody()
    {
        const readpool::NextIndex next = [this](std::size_t& index)
        {
            index = m_next.fetch_add(1, std::memory_order_relaxed);
            return index < m_nCount;
        };
        t_bInBody = true;
        try
        {
            (*m_pBody)(next);
        }
        catch (...)
        {
            // An exception must not leave a pool thread (that ends the program): the first one is
            // kept for the caller, and the work not yet taken is dropped.
            m_next.store(m_nCount, std::memory_order_relaxed);
            std::lock_guard lock(m_lock);
            if (!m_error)
                m_error = std::current_exception();
        }
        t_bInBody = false;
    }

    void ThreadMain()
    {
        // The files a thread opens are its own from open to close: with a table of its own it
        // does not contend with the others on each. Where the system refuses, it shares the process's.
        platform::UseOwnDescriptorTable();
        // The thread's read ring is made while it waits for its first work, not on that work's path.
        platform::PrepareWholeFileReads();
        std::uint64_t seen = 0;
        std::unique_lock lock(m_lock);
        for (;;)
        {
            m_wake.wait(lock, [&] { return m_bStop || m_nGeneration != seen; });
            if (m_bStop)
                return;
            seen = m_nGeneration;
            lock.unlock();
            RunBody();
            lock.lock();
            if (--m_nActive == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_busy; // one caller at a time
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    bool m_bStarted = false;
    std::atomic<bool> m_bHasThreads{false};
    unsigned m_nForkGeneration = 0;
    bool m_bStop = false;
    std::uint64_t m_nGeneration = 0;
    std::size_t m_nActive = 0;
    const std::function<void(const readpool::NextIndex&)>* m_pBody = nullptr;
    std::size_t m_nCount = 0;
    std::atomic<std::size_t> m_next{0};
    std::exception_ptr m_error; // under m_lock
};

CPool& Pool()
{
    static CPool pool;
    return pool;
}

} // namespace

namespace readpool
{

void RunShared(std::size_t count, const std::function<void(const NextIndex&)>& body)
{
    CPool& pool = Pool();
    if (count > 1 && !t_bInBody && pool.TryRun(count, body))
        return;
    std::size_t next = 0;
    body(
        [&next, count](std::size_t& index)
        {
            index = next++;
            return index < count;
        });
}

bool HasThreads()
{
    return Pool().HasThreads();
}

} // namespace readpool
