/*
 * Runs binary comparisons on one worker thread that lives as long as the object, coordinated
 * through one mutex, one condition variable and start, idle and quit flags. Start creates the
 * thread on first use, or stops the running comparison, then raises the start flag. Run waits for
 * that flag, compares with the shared stop flag, marks itself idle and posts the done message.
 * EndThread must run before the derived object's context goes, since Run reaches the context
 * through GetCompareContext.
 */
#include "binarycompare/BinaryCompareThread.h"

#include "binarycompare/BinaryCompareContext.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The comparison only answers "identical or not" in the background: it must never slow the
// window or the rest of the machine.
void LowerThisThreadPriority()
{
    sched_param param{};
    // SCHED_IDLE needs a static priority of 0, which the zeroed param gives; where it is refused,
    // the nice value of this thread alone (by its thread id) is raised to 19 instead.
    if (::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &param) == 0)
        return;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
}

} // namespace

CBinaryCompareThread::~CBinaryCompareThread()
{
    EndThread();
}

bool CBinaryCompareThread::Start(WindowId window)
{
    if (m_thread.joinable())
    {
        if (!StopAndWait())
            return false;
    }
    else
    {
        try
        {
            m_thread = std::thread([this] { Run(); });
        }
        catch (const std::system_error&)
        {
            return false;
        }
    }
    std::lock_guard<std::mutex> hold(m_mutex);
    m_window = window;
    m_nStop = 0;
    m_bQuit = false;
    m_bIdle = false;
    m_bStart = true;
    m_changed.notify_all();
    return true;
}

bool CBinaryCompareThread::StopAndWait()
{
    std::unique_lock<std::mutex> hold(m_mutex);
    m_nStop = 1;
    m_changed.wait(hold, [this] { return m_bIdle; });
    // Cleared again so that the next comparison does not begin already stopped.
    m_nStop = 0;
    return true;
}

bool CBinaryCompareThread::IsComparing() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return !m_bIdle;
}

void CBinaryCompareThread::EndThread()
{
    if (!m_thread.joinable())
        return;
    StopAndWait();
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_bQuit = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

void CBinaryCompareThread::Run()
{
    LowerThisThreadPriority();
    for (;;)
    {
        WindowId window = kNoWindow;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            m_changed.wait(hold, [this] { return m_bStart || m_bQuit; });
            if (m_bQuit)
                return;
            m_bStart = false;
            window = m_window;
        }
        if (CBinaryCompareContext* context = GetCompareContext(); context != nullptr)
            context->Compare(&m_nStop);
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            // Idle is set before the message is posted, so whoever handles it finds IsComparing
            // false.
            m_bIdle = true;
            m_changed.notify_all();
        }
        if (window != kNoWindow)
            CMessageQueue::Process().Post(window, WM_BINARY_COMPARE_DONE);
    }
}
