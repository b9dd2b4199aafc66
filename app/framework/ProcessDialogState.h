#pragma once

#include <atomic>

// The toolkit-free rules of the modal progress dialog: which controls it shows, the finished and
// cancel-requested flags, and its result. The dialog reads and sets them from the user-interface
// thread; the worker may poll IsCancelRequested from its own thread.
class CProcessDialogState
{
public:
    // Display flags.
    static constexpr unsigned kShowProgressBar = 0x1;
    static constexpr unsigned kShowAnimation = 0x2;
    static constexpr unsigned kShowCancel = 0x4;
    // Modal results.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;

    // A dialog shows either a progress bar or an animation, never both: the bar wins.
    explicit CProcessDialogState(unsigned flags);

    unsigned GetFlags() const { return m_dwFlags; }
    bool ShowsProgressBar() const { return (m_dwFlags & kShowProgressBar) != 0; }
    bool ShowsAnimation() const { return (m_dwFlags & kShowAnimation) != 0; }
    bool ShowsCancel() const { return (m_dwFlags & kShowCancel) != 0; }

    // A request to close before the worker has ended (the Cancel button, Escape, the window
    // manager): the dialog still waits for the worker, then ends with Cancel. True when the request
    // was taken, i.e. the Cancel button is to be disabled now.
    bool RequestCancel();
    bool IsCancelRequested() const { return m_bCancelRequested.load(); }

    // The worker has ended.
    void SetFinished() { m_bFinished.store(true); }
    bool IsFinished() const { return m_bFinished.load(); }

    // OK when the worker ended without a cancel request, Cancel otherwise.
    int GetResult() const { return IsCancelRequested() ? kResultCancel : kResultOk; }

    // Whether SetProgress of this kind changes the progress bar: only kinds 0 and 1, and only
    // when the bar is shown.
    bool AcceptsProgress(int kind) const;

private:
    unsigned m_dwFlags;
    std::atomic<bool> m_bFinished{false};
    std::atomic<bool> m_bCancelRequested{false};
};
