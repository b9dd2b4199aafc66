#include "ui/ComboStatusBar.h"

#include "ui/UiTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{

class ComboStatusBarTest : public testing::Test
{
protected:
    ComboStatusBarTest()
    {
        m_window.setCentralWidget(new QTextEdit);
        m_window.setStatusBar(m_bar);
        m_window.resize(640, 200);
        m_window.show();
    }

    bool ProgressShown() const { return m_bar->ProgressBar()->isVisibleTo(&m_window); }

    QMainWindow m_window;
    CComboStatusBar* m_bar = new CComboStatusBar;
};

TEST_F(ComboStatusBarTest, ProgressCycleEndsWithReady)
{
    EXPECT_EQ(m_bar->TextPane()->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(ProgressShown());

    m_bar->BeginProgress();
    EXPECT_TRUE(ProgressShown());
    m_bar->SetProgressText("Comparing src/main.cpp");
    m_bar->SetProgress(CProcessCallback::kSetRange, 50);
    m_bar->SetProgress(CProcessCallback::kSetPosition, 20);
    EXPECT_EQ(m_bar->TextPane()->text(), QStringLiteral("Comparing src/main.cpp"));
    EXPECT_EQ(m_bar->ProgressBar()->maximum(), 50);
    EXPECT_EQ(m_bar->ProgressBar()->value(), 20);
    m_bar->SetResultText(QStringLiteral("Different"));
    SaveShot(m_window, QStringLiteral("status_bar_progress"));

    m_bar->EndProgress();
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(m_bar->TextPane()->text(), QStringLiteral("Ready"));
    EXPECT_EQ(m_bar->ResultPane()->text(), QStringLiteral("Different")); // the result stays
    SaveShot(m_window, QStringLiteral("status_bar_ready"));
}

TEST_F(ComboStatusBarTest, OtherKindsChangeNothing)
{
    m_bar->BeginProgress();
    m_bar->SetProgress(CProcessCallback::kSetRange, 10);
    m_bar->SetProgress(CProcessCallback::kSetPosition, 7);
    for (int kind : {2, 3, -1, 1000})
        m_bar->SetProgress(kind, 1);
    EXPECT_EQ(m_bar->ProgressBar()->maximum(), 10);
    EXPECT_EQ(m_bar->ProgressBar()->value(), 7);
    // Kind 0 always resets the position.
    m_bar->SetProgress(CProcessCallback::kSetRange, 30);
    EXPECT_EQ(m_bar->ProgressBar()->value(), 0);
}

// A worker thread drives the bar while the GUI thread runs its event loop: the updates land on the
// GUI thread, in order (merged while the GUI thread was busy), and the end restores the idle text.
TEST_F(ComboStatusBarTest, WorkerThreadUpdates)
{
    constexpr int kUpdates = 1000;
    std::vector<int> values;
    bool wrongThread = false;
    QObject::connect(m_bar->ProgressBar(), &QProgressBar::valueChanged,
                     [&](int value)
                     {
                         values.push_back(value);
                         wrongThread |= QThread::currentThread() != m_bar->thread();
                     });
    QEventLoop loop;
    std::thread worker(
        [&]
        {
            m_bar->BeginProgress();
            m_bar->SetProgress(CProcessCallback::kSetRange, kUpdates);
            for (int i = 1; i <= kUpdates; ++i)
                m_bar->SetProgress(CProcessCallback::kSetPosition, i);
            m_bar->SetProgressText("last item");
            m_bar->EndProgress();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    loop.exec();
    worker.join();
    EXPECT_FALSE(wrongThread);
    EXPECT_EQ(m_bar->ProgressBar()->maximum(), kUpdates);
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    EXPECT_EQ(values.back(), kUpdates);
    EXPECT_EQ(m_bar->TextPane()->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(ProgressShown());
}

// A worker that runs while the GUI thread waits for it (a closing document joins its run) must not
// wait for the GUI thread in turn.
TEST_F(ComboStatusBarTest, AWorkerNeverWaitsForTheGuiThread)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker(
        [&]
        {
            m_bar->BeginProgress();
            m_bar->SetProgressText("item");
            m_bar->SetProgress(CProcessCallback::kSetRange, 3);
            m_bar->SetProgress(CProcessCallback::kSetPosition, 2);
            m_bar->EndProgress();
            done.set_value();
        });
    // No events are processed meanwhile, as while the GUI thread joins a worker.
    const bool returnedAlone = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A worker stuck on the GUI thread is let go, so that the test fails instead of hanging.
    while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    worker.join();
    EXPECT_TRUE(returnedAlone);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(m_bar->TextPane()->text(), QStringLiteral("Ready"));
    EXPECT_EQ(m_bar->ProgressBar()->maximum(), 3);
    EXPECT_EQ(m_bar->ProgressBar()->value(), 2);
}

} // namespace
