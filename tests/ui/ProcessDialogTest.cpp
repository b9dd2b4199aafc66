/*
 * Exercises CProcessDialog, which runs a worker function on a thread of its own while a modal
 * dialog shows, and carries the worker's progress calls through CProcessCallback to the GUI
 * thread. Job adapts an inline std::function to the function pointer and user data the dialog
 * takes, and records that it returned and on which thread it ran. The tests expect DoModal to
 * return 1 after a normal run and 2 after a cancel, in both cases only once the worker has
 * returned. Tests that must act while the worker is still inside its function block it on a
 * shared_future, post their checks to the GUI thread with a queued call, and release the worker as
 * their last step.
 */
#include "ui/ProcessDialog.h"

#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace
{

// A worker built from a std::function, so that each test writes its job inline.
struct Job
{
    std::function<void(CProcessCallback*)> m_run;
    // Atomic because the worker thread writes it while the GUI thread reads it.
    std::atomic<bool> m_bReturned{false};
    // Written by the worker; the tests read it only after DoModal has returned.
    std::thread::id m_thread;

    // Matches the dialog's worker signature, and the user data is the Job itself. The result is
    // always 0.
    static int Run(void* userData, CProcessCallback* callback)
    {
        auto* job = static_cast<Job*>(userData);
        job->m_thread = std::this_thread::get_id();
        job->m_run(callback);
        job->m_bReturned = true;
        return 0;
    }
};

TEST(ProcessDialog, FlagsChooseTheControls)
{
    const struct
    {
        unsigned m_flags;
        bool m_bBar, m_bAnimation, m_bCancel;
    } cases[] = {
        {1, true, false, false}, {2, false, true, false}, {3, true, false, false},
        {4, false, false, true}, {7, true, false, true},
    };
    for (const auto& c : cases)
    {
        Job job;
        job.m_run = [](CProcessCallback*) {};
        CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Processing"),
                              QStringLiteral("Processing..., Please wait"), c.m_flags);
        // isHidden is used because the dialog has not been shown yet; it reflects whether each
        // control was hidden explicitly.
        EXPECT_EQ(!dialog.ProgressBar()->isHidden(), c.m_bBar) << c.m_flags;
        EXPECT_EQ(!dialog.Animation()->isHidden(), c.m_bAnimation) << c.m_flags;
        EXPECT_EQ(!dialog.CancelButton()->isHidden(), c.m_bCancel) << c.m_flags;
        // No case may offer the window's close button.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint) << c.m_flags;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Processing"));
        EXPECT_EQ(dialog.MessageLabel()->text(), QStringLiteral("Processing..., Please wait"));
        // The job returns at once and nothing cancels it, so DoModal ends with 1.
        EXPECT_EQ(dialog.DoModal(), 1) << c.m_flags;
        EXPECT_TRUE(job.m_bReturned);
        EXPECT_NE(job.m_thread, std::this_thread::get_id()) << "the worker runs on a thread of its own";
    }
}

// Cancel only asks: the button goes grey, the dialog stays until the worker returns, then says 2.
TEST(ProcessDialog, CancelWaitsForTheWorker)
{
    // The worker waits on this future until the GUI-side checks have run, so they see it still
    // inside its function.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    CProcessDialog* running = nullptr;
    bool checked = false;
    Job job;
    // Checks made on the GUI thread while the worker is still inside its function.
    auto whileRunning = [&]
    {
        CProcessDialog& dialog = *running;
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        // The first click greys the button and records the request, but the worker keeps running.
        EXPECT_FALSE(dialog.CancelButton()->isEnabled());
        EXPECT_TRUE(dialog.IsCancelRequested());
        // Neither a second Cancel, Escape nor the window manager ends it early.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.GetState().IsFinished());
        EXPECT_FALSE(job.m_bReturned);
        // The status label shows the text the worker passed to SetProgressText.
        EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("waiting"));
        SaveShot(dialog, QStringLiteral("process_dialog_cancelled"));
        checked = true;
        // Releasing the worker is the last step. Once it returns, the dialog ends with 2.
        release.set_value();
    };
    job.m_run = [&](CProcessCallback* callback)
    {
        callback->SetProgressText("waiting");
        // A queued call on the dialog runs whileRunning on the GUI thread, inside DoModal's event
        // loop.
        QMetaObject::invokeMethod(running, whileRunning, Qt::QueuedConnection);
        released.wait();
    };
    CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Preparing"),
                          QStringLiteral("Preparing..., Please wait"),
                          CProcessDialogState::kShowProgressBar | CProcessDialogState::kShowCancel);
    running = &dialog;
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(job.m_bReturned);
    EXPECT_TRUE(dialog.GetState().IsFinished());
}

// Without a Cancel button, Escape and the window manager's close still ask to cancel: the dialog
// waits for the worker all the same and then ends with Cancel.
TEST(ProcessDialog, EscapeWithoutCancelButtonWaitsForTheWorkerThenCancels)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Job job;
    job.m_run = [&](CProcessCallback*) { released.wait(); };
    CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Processing"),
                          QStringLiteral("Processing..., Please wait"),
                          CProcessDialogState::kShowProgressBar);
    // A zero single shot runs once DoModal's event loop is going, while the worker is blocked.
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           QTest::keyClick(&dialog, Qt::Key_Escape);
                           dialog.close();
                           QApplication::processEvents();
                           EXPECT_TRUE(dialog.isVisible());
                           release.set_value();
                       });
    // Escape asked to cancel, so the result is 2 even though the dialog has no Cancel button.
    EXPECT_EQ(dialog.DoModal(), 2);
}

TEST(ProcessDialog, OnlyKindsZeroAndOneMoveTheBar)
{
    Job job;
    job.m_run = [](CProcessCallback* callback)
    {
        // A position set before any range call is still overwritten by the position set next.
        callback->SetProgress(CProcessCallback::kSetPosition, 5); // outside the default range start
        callback->SetProgress(CProcessCallback::kSetRange, 200);
        callback->SetProgress(CProcessCallback::kSetPosition, 40);
        // Kinds 2, -1 and 99 are ignored, so the bar stays at range 200 and value 40 rather than
        // ending at 7.
        callback->SetProgress(2, 150);
        callback->SetProgress(-1, 0);
        callback->SetProgress(99, 7);
    };
    CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Processing"),
                          QStringLiteral("Processing..., Please wait"),
                          CProcessDialogState::kShowProgressBar);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 200);
    EXPECT_EQ(dialog.ProgressBar()->value(), 40);

    // Without the bar flag, progress is ignored altogether.
    Job quiet;
    quiet.m_run = [](CProcessCallback* callback)
    {
        callback->SetProgress(CProcessCallback::kSetRange, 10);
        callback->SetProgress(CProcessCallback::kSetPosition, 3);
    };
    CProcessDialog noBar(&Job::Run, &quiet, QStringLiteral("Processing"),
                         QStringLiteral("Processing..., Please wait"), CProcessDialogState::kShowAnimation);
    ASSERT_EQ(noBar.DoModal(), 1);
    // Without the bar flag the bar keeps its initial 100 and 0, whatever the worker sends.
    EXPECT_EQ(noBar.ProgressBar()->maximum(), 100);
    EXPECT_EQ(noBar.ProgressBar()->value(), 0);
}

// Many updates from the worker: each reaches the bar on the GUI thread, in order, and the GUI
// thread keeps handling its own events meanwhile (the worker waits for one of them to run).
TEST(ProcessDialog, ManyUpdatesArriveInOrderOnTheGuiThread)
{
    constexpr int kUpdates = 2000;
    std::atomic<bool> guiTicked{false};
    Job job;
    job.m_run = [&](CProcessCallback* callback)
    {
        callback->SetProgress(CProcessCallback::kSetRange, kUpdates);
        for (int i = 1; i <= kUpdates; ++i)
        {
            // 2000 position updates plus 20 texts, one for every hundredth item.
            callback->SetProgress(CProcessCallback::kSetPosition, i);
            if (i % 100 == 0)
                callback->SetProgressText("item " + std::to_string(i));
        }
        // The worker returns only after the timer has fired, which shows that the GUI thread kept
        // running its own events meanwhile.
        while (!guiTicked)
            std::this_thread::yield();
    };
    CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Processing"),
                          QStringLiteral("Processing..., Please wait"),
                          CProcessDialogState::kShowProgressBar);
    std::vector<int> values;
    bool wrongThread = false;
    QObject::connect(dialog.ProgressBar(), &QProgressBar::valueChanged,
                     [&](int value)
                     {
                         values.push_back(value);
                         // Each change must run on the dialog's thread, which is the GUI thread.
                         wrongThread |= QThread::currentThread() != dialog.thread();
                     });
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { guiTicked = true; });
    ticker.start();
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_FALSE(wrongThread);
    // The bar starts at 0, so the range's reset to 0 changes nothing; then 1..N, each once.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kUpdates));
    for (int i = 1; i <= kUpdates; ++i)
        ASSERT_EQ(values[static_cast<std::size_t>(i - 1)], i);
    // 2000 % 100 == 0, so the last text sent is "item 2000".
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("item 2000"));
}

TEST(ProcessDialog, Screenshots)
{
    const struct
    {
        unsigned m_flags;
        const char* m_name;
    } cases[] = {{1, "process_dialog_bar"}, {6, "process_dialog_animation_cancel"}};
    for (const auto& c : cases)
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        CProcessDialog* shown = nullptr;
        Job job;
        job.m_run = [&](CProcessCallback* callback)
        {
            callback->SetProgress(CProcessCallback::kSetRange, 10);
            callback->SetProgress(CProcessCallback::kSetPosition, 4);
            callback->SetProgressText("/home/user/projects/quorvane/src/foldercompare/FolderCompareItem.cpp");
            // The calls above have been applied; the picture is taken with them on screen.
            QMetaObject::invokeMethod(
                shown,
                [&]
                {
                    SaveShot(*shown, QString::fromLatin1(c.m_name));
                    release.set_value();
                },
                Qt::QueuedConnection);
            released.wait();
        };
        CProcessDialog dialog(&Job::Run, &job, QStringLiteral("Processing"),
                              QStringLiteral("Processing..., Please wait"), c.m_flags);
        shown = &dialog;
        // The worker returns normally after the screenshot, so each dialog ends with 1.
        EXPECT_EQ(dialog.DoModal(), 1);
    }
}

} // namespace
