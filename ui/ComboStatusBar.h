#pragma once

#include "app/framework/ProcessCallback.h"

#include <QElapsedTimer>
#include <QStatusBar>
#include <QString>

#include <mutex>
#include <optional>

class QLabel;
class QProgressBar;

// The main window's status bar: a text pane (the idle text "Ready" or the progress text), a
// progress area shown while an operation runs, and a pane with the active comparison's result.
// Its CProcessCallback operations may be called from any thread. From a worker they are merged
// into one pending state that the GUI thread applies later, and the call returns at once: the GUI
// thread may be waiting for that worker (a document that closes cancels its run and joins it), and
// a fast worker cannot flood the event loop.
class CComboStatusBar : public QStatusBar, public CProcessCallback
{
    Q_OBJECT

public:
    explicit CComboStatusBar(QWidget* parent = nullptr);

    int BeginProgress() override;
    int EndProgress() override;
    int SetProgressText(std::string_view text) override;
    int SetProgress(int kind, std::int32_t value) override;

    // The result pane ("Identical", "Different", ...; "" hides it).
    void SetResultText(const QString& text);
    // The difference pane of the active comparison ("Diff: 2/5"; "" hides it).
    void SetDifferenceText(const QString& text);

    static QString IdleText();

    // The panes, for tests and screenshots.
    QLabel* TextPane() const { return m_pText; }
    QLabel* ResultPane() const { return m_pResult; }
    QLabel* DifferencePane() const { return m_pDifference; }
    QProgressBar* ProgressBar() const { return m_pProgress; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool OnGuiThread() const;

    // What workers asked for since the GUI thread last looked: only the end state matters, since
    // nothing is drawn in between.
    struct PENDING_STATE
    {
        std::optional<bool> m_shown;
        std::optional<std::int32_t> m_range;
        std::optional<std::int32_t> m_position;
        std::optional<QString> m_text;
        bool m_bFlushPosted = false;
    };
    // Draws at once, but not more often than a person can see, while the GUI thread runs the job.
    void Repaint(QWidget* widget, bool always = false);
    void ApplyPending();
    void PostFlush(); // with m_pendingLock held

    std::mutex m_pendingLock;
    PENDING_STATE m_pending;
    QElapsedTimer m_sinceRepaint;

    QLabel* m_pText = nullptr;
    QLabel* m_pResult = nullptr;
    QLabel* m_pDifference = nullptr;
    QProgressBar* m_pProgress = nullptr;
    bool m_bInProgress = false;
};
