#pragma once

#include "app/framework/MessageQueue.h"
#include "binarycompare/BinaryCompare.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class CBinaryCompareContext;

// The worker of a binary comparison: one thread per document, at the lowest priority, created by
// the first Start and reused by every recomparison. When a comparison ends it posts
// WM_BINARY_COMPARE_DONE to the window given to Start.
class CBinaryCompareThread
{
public:
    CBinaryCompareThread() = default;
    virtual ~CBinaryCompareThread();
    CBinaryCompareThread(const CBinaryCompareThread&) = delete;
    CBinaryCompareThread& operator=(const CBinaryCompareThread&) = delete;

    // Stops a running comparison and starts the next; false when the thread cannot be created.
    bool Start(WindowId window);
    // Asks a running comparison to stop and waits until it has.
    bool StopAndWait();
    bool IsComparing() const;

protected:
    // The context the thread compares; called on the worker.
    virtual CBinaryCompareContext* GetCompareContext() = 0;
    // Ends the thread; a derived class calls it before its own members go.
    void EndThread();

private:
    void Run();

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bStart = false; // the start event
    bool m_bIdle = true;   // the idle event
    bool m_bQuit = false;  // the quit event
    BinaryStopFlag m_nStop = 0;
    WindowId m_window = kNoWindow;
};
