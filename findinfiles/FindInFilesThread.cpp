/*
 * Runs one CFindInFiles per worker thread and turns its callbacks into FIND_OUTPUT messages posted
 * to the target window: a heading, the results, a summary, then WM_FIND_ENDED. m_bStop doubles as
 * the search's stop flag, and m_bRunning is cleared by the worker just before its last message.
 */
#include "findinfiles/FindInFilesThread.h"

#include "findinfiles/FindInFiles.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Hands each result to the worker's poster as a view line.
class CPostingSink final : public IFindInFilesSink
{
public:
    explicit CPostingSink(const std::function<void(FIND_OUTPUT)>& post) : m_post(post) {}

    void OnFile(const std::string& path) override { m_post({FIND_OUTPUT_FILE, path, path, 0}); }
    void OnLine(const std::string& path, std::uint64_t lineNumber, std::string_view text) override
    {
        char number[32];
        std::snprintf(number, sizeof number, "(%4" PRIu64 "): ", lineNumber);
        m_post({FIND_OUTPUT_LINE, number + std::string(text), path, lineNumber});
    }

private:
    // Refers to the std::function in Work, which outlives the sink.
    const std::function<void(FIND_OUTPUT)>& m_post;
};

} // namespace

CFindInFilesThread::CFindInFilesThread(CMessageQueue& queue, WindowId target) : m_queue(queue), m_target(target) {}

CFindInFilesThread::~CFindInFilesThread()
{
    Stop();
}

bool CFindInFilesThread::Start(const FIND_IN_FILES_PARAMS& params)
{
    if (m_bRunning.load())
        return false;
    // An ended worker not yet collected is joined first, since assigning to a joinable std::thread
    // terminates the program.
    Join();
    m_bStop = false;
    m_bRunning = true;
    // The worker takes its own copy of the parameters before this returns.
    m_thread = std::thread(&CFindInFilesThread::Work, this, params);
    return true;
}

void CFindInFilesThread::Stop()
{
    m_bStop = true;
    Join();
    m_bStop = false;
}

void CFindInFilesThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CFindInFilesThread::Post(FIND_OUTPUT output)
{
    m_queue.Post(m_target, WM_FIND_OUTPUT, static_cast<std::uintptr_t>(output.m_nKind), 0, std::move(output));
}

void CFindInFilesThread::Work(FIND_IN_FILES_PARAMS params)
{
    Post({FIND_OUTPUT_SEARCH, "Searching for \"" + params.m_strFind + "\" in " + params.m_strFolder + " ...", {}, 0});
    CFindInFiles search(params, FIND_OPTIONS{}, &m_bStop);
    const std::function<void(FIND_OUTPUT)> post = [this](FIND_OUTPUT output) { Post(std::move(output)); };
    CPostingSink sink(post);
    const FIND_SUMMARY summary = search.Run(sink);
    std::string text;
    // The flag is checked too, so a stop raised after the walk returned still reads Canceled.
    if (summary.m_bStopped || m_bStop.load())
        text = "Canceled";
    else if (summary.m_nMatches > 0)
        text = std::to_string(summary.m_nMatches) + " occurrence(s) have been found.\n";
    else
        text = "Cannot find the string \"" + params.m_strFind + "\".";
    Post({FIND_OUTPUT_SUMMARY, text, {}, 0});
    // Cleared before WM_FIND_ENDED is posted, so IsRunning is already false when the window
    // handles that message.
    m_bRunning = false;
    m_queue.Post(m_target, WM_FIND_ENDED);
}
