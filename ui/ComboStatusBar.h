#pragma once

#include "app/ProcessCallback.h"

#include <QStatusBar>
#include <QString>

#include <mutex>
#include <vector>

class QLabel;
class QProgressBar;

// The main window's status bar: a text pane (the idle text "Ready" or the progress text), a
// progress area shown while an operation runs, and a pane with the active comparison's result.
// Its CProcessCallback operations may be called from any thread. From a worker they are queued
// and the call returns at once: the GUI thread may be waiting for that worker (a document that
// closes cancels its run and joins it). Consecutive position or text changes are merged, so a fast
// worker cannot flood the event loop.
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

    static QString IdleText();

    // The panes, for tests and screenshots.
    QLabel* TextPane() const { return m_pText; }
    QLabel* ResultPane() const { return m_pResult; }
    QProgressBar* ProgressBar() const { return m_pProgress; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // Drawn at once when called on the GUI thread: a comparison running there does not return
    // to the event loop until it is done.
    static void Show(QWidget* widget);

    enum class OpKind
    {
        Begin,
        End,
        Text,
        Range,
        Position
    };
    struct PROGRESS_OP
    {
        OpKind m_kind;
        std::int32_t m_nValue = 0;
        QString m_strText;
    };
    // Applies the operation on the GUI thread at once, or queues it from another thread.
    void Apply(PROGRESS_OP op);
    void ApplyNow(const PROGRESS_OP& op);
    void ApplyQueued();

    std::mutex m_queueLock;
    std::vector<PROGRESS_OP> m_queue; // waiting for the GUI thread, oldest first

    QLabel* m_pText = nullptr;
    QLabel* m_pResult = nullptr;
    QProgressBar* m_pProgress = nullptr;
    bool m_bInProgress = false;
};
