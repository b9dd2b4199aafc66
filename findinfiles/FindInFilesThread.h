#pragma once

#include "app/framework/MessageQueue.h"
#include "findinfiles/FindInFilesParams.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// The worker's messages to the result view: one per result line (payload FIND_OUTPUT), and one
// when the search has ended.
inline constexpr unsigned WM_FIND_OUTPUT = WM_USER + 411;
inline constexpr unsigned WM_FIND_ENDED = WM_USER + 412;

// Kinds of result lines.
inline constexpr int FIND_OUTPUT_SEARCH = 0;  // "Searching for ..." heads a search
inline constexpr int FIND_OUTPUT_FILE = 1;    // a file with matches
inline constexpr int FIND_OUTPUT_LINE = 2;    // a matching line of that file
inline constexpr int FIND_OUTPUT_SUMMARY = 3; // how the search ended

struct FIND_OUTPUT
{
    int m_nKind = FIND_OUTPUT_SEARCH;
    std::string m_strText;     // as the result view shows it
    std::string m_strPath;     // kinds 1 and 2: the file, bytes as on disk
    std::uint64_t m_nLine = 0; // kind 2: the line number, from 1
};

// One search at a time on a worker thread of its own. The worker posts its results to a window
// through the message queue, in order, and WM_FIND_ENDED last.
class CFindInFilesThread
{
public:
    CFindInFilesThread(CMessageQueue& queue, WindowId target);
    ~CFindInFilesThread();
    CFindInFilesThread(const CFindInFilesThread&) = delete;
    CFindInFilesThread& operator=(const CFindInFilesThread&) = delete;

    // Starts a search with a copy of `params`; false when one is still running.
    bool Start(const FIND_IN_FILES_PARAMS& params);
    // Asks a running search to stop and waits for its worker to end; its summary says "Canceled".
    void Stop();
    // True from Start until the worker has ended.
    bool IsRunning() const { return m_bRunning.load(); }
    // Collects an ended worker (on WM_FIND_ENDED); does nothing when none has ended.
    void Join();

private:
    void Work(FIND_IN_FILES_PARAMS params);
    void Post(FIND_OUTPUT output);

    CMessageQueue& m_queue;
    WindowId m_target;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
    std::thread m_thread;
};
