#pragma once

#include "app/framework/ProcessCallback.h"
#include "app/framework/ProcessDialogState.h"

#include <QDialog>
#include <QString>

#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

// Kind 0 of SetProgress on a bar: range 0..value, position 0.
void SetProgressRange(QProgressBar* bar, std::int32_t value);

// A modal dialog that runs a worker function on a thread of its own and shows the progress the
// worker reports through CProcessCallback. The worker's callbacks arrive on the worker thread and
// reach the controls as blocking queued calls; the dialog ends only when the worker has returned.
class CProcessDialog : public QDialog, public CProcessCallback
{
    Q_OBJECT

public:
    using WorkerFunction = int (*)(void* userData, CProcessCallback* callback);

    CProcessDialog(WorkerFunction worker, void* userData, const QString& caption, const QString& message,
                   unsigned flags, QWidget* parent = nullptr);
    // Waits for the worker thread without limit: the worker is never killed.
    ~CProcessDialog() override;

    // Starts the worker and runs the dialog modally: 1 when the worker ended without a cancel
    // request, 2 when a cancel was requested or the worker thread could not be started.
    int DoModal();

    // For a worker that polls: the user asked to cancel. Callable from any thread.
    bool IsCancelRequested() const { return m_state.IsCancelRequested(); }
    const CProcessDialogState& GetState() const { return m_state; }

    int BeginProgress() override;
    int EndProgress() override;
    int SetProgressText(std::string_view text) override;
    int SetProgress(int kind, std::int32_t value) override;

    // The controls, for tests and screenshots.
    QLabel* MessageLabel() const { return m_pMessage; }
    QLabel* StatusLabel() const { return m_pStatus; }
    QProgressBar* ProgressBar() const { return m_pProgress; }
    QProgressBar* Animation() const { return m_pAnimation; }
    QPushButton* CancelButton() const { return m_pCancel; }

public slots:
    // Escape, the Cancel button and the window manager all come here.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnWorkerFinished();

    WorkerFunction m_pfnWorker;
    void* m_pUserData;
    CProcessDialogState m_state;
    std::thread m_worker;
    QLabel* m_pMessage = nullptr;
    QLabel* m_pStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QProgressBar* m_pAnimation = nullptr;
    QPushButton* m_pCancel = nullptr;
};
