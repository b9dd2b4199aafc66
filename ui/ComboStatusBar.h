#pragma once

#include "app/ProcessCallback.h"

#include <QStatusBar>
#include <QString>

class QLabel;
class QProgressBar;

// The main window's status bar: a text pane (the idle text "Ready" or the progress text), a
// progress area shown while an operation runs, and a pane with the active comparison's result.
// Its CProcessCallback operations may be called from any thread; from a worker they wait until
// the GUI thread has applied them.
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

    QLabel* m_pText = nullptr;
    QLabel* m_pResult = nullptr;
    QProgressBar* m_pProgress = nullptr;
    bool m_bInProgress = false;
};
