/*
 * Runs a worker function on a thread of its own behind a modal dialog and passes its progress
 * reports on to the labels and bars. DoModal starts the thread and enters the event loop. When the
 * worker returns, OnWorkerFinished is queued back to the dialog's thread, and that is the only
 * path that closes the dialog. Cancel, Escape and the window's close only record a cancel request.
 * Progress text and values reach the widgets only inside closures handed to ui::RunOnObjectThread.
 */
#include "ui/ProcessDialog.h"

#include "ui/GuiThread.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <system_error>

namespace
{

// Wide enough that a long item path in the status line does not make the dialog jump.
constexpr int kMinimumWidth = 420;

} // namespace

void SetProgressRange(QProgressBar* bar, std::int32_t value)
{
    // Qt draws a range of 0..0 as a busy indicator; an empty job shows an empty bar instead.
    bar->setRange(0, value > 0 ? value : 1);
    bar->setValue(0);
}

CProcessDialog::CProcessDialog(WorkerFunction worker, void* userData, const QString& caption,
                               const QString& message, unsigned flags, QWidget* parent)
    : QDialog(parent), m_pfnWorker(worker), m_pUserData(userData), m_state(flags)
{
    // No close button: the dialog ends when the worker does.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(caption);
    setMinimumWidth(kMinimumWidth);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    m_pMessage = new QLabel(message, this);
    m_pMessage->setObjectName(QStringLiteral("message"));
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pStatus->setTextFormat(Qt::PlainText);
    // Long paths are cut, not allowed to widen the dialog.
    m_pStatus->setMinimumWidth(1);
    // The Ignored policy lets the layout give the label less width than its text needs;
    // SetProgressText then elides the text to the width it got.
    m_pStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    // A busy bar (range 0..0) plays the animation.
    m_pAnimation = new QProgressBar(this);
    m_pAnimation->setObjectName(QStringLiteral("animation"));
    m_pAnimation->setRange(0, 0);
    m_pAnimation->setTextVisible(false);

    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("cancel"));
    m_pCancel->setAutoDefault(false);
    connect(m_pCancel, &QPushButton::clicked, this, &CProcessDialog::reject);

    // The state built from the flags decides once which of the bar, the animation and the button
    // appear; nothing later changes this.
    m_pProgress->setVisible(m_state.ShowsProgressBar());
    m_pAnimation->setVisible(m_state.ShowsAnimation());
    m_pCancel->setVisible(m_state.ShowsCancel());

    auto* text = new QVBoxLayout;
    text->addWidget(m_pMessage);
    text->addWidget(m_pStatus);
    text->addWidget(m_pProgress);
    text->addWidget(m_pAnimation);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

CProcessDialog::~CProcessDialog()
{
    // The thread's closure uses this, so the members must outlive it.
    if (m_worker.joinable())
        m_worker.join();
}

int CProcessDialog::DoModal()
{
    try
    {
        // After the worker returns, the closure queues OnWorkerFinished on the dialog's thread. It
        // runs inside exec's event loop, and its done() ends exec with the state's result.
        m_worker = std::thread(
            [this]
            {
                m_pfnWorker(m_pUserData, this);
                QMetaObject::invokeMethod(
                    this, [this] { OnWorkerFinished(); }, Qt::QueuedConnection);
            });
    }
    catch (const std::system_error&)
    {
        // If the thread cannot start, no dialog is shown and the call reports a cancel.
        return CProcessDialogState::kResultCancel;
    }
    return exec();
}

void CProcessDialog::OnWorkerFinished()
{
    m_state.SetFinished();
    if (m_state.ShowsAnimation())
        m_pAnimation->setRange(0, 1); // stops the busy animation
    done(m_state.GetResult());
}

void CProcessDialog::reject()
{
    // The button is disabled only when the state accepts the request. Either way the dialog stays
    // open until the worker returns.
    if (m_state.RequestCancel())
        m_pCancel->setEnabled(false);
}

void CProcessDialog::closeEvent(QCloseEvent* event)
{
    // Only the worker's completion ends the dialog.
    event->ignore();
    reject();
}

int CProcessDialog::BeginProgress()
{
    return 0;
}

int CProcessDialog::EndProgress()
{
    return 0;
}

int CProcessDialog::SetProgressText(std::string_view text)
{
    // The conversion happens here on the worker's thread, so the closure carries its own copy of
    // the text.
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    ui::RunOnObjectThread(
        this,
        [this, value]
        {
            // A long path keeps its beginning and its file name.
            const int width = m_pStatus->contentsRect().width();
            // Before layout the label is 0 wide, so the full text is set. Later, a path wider than
            // the label loses its middle, while the tooltip always keeps the whole text.
            m_pStatus->setText(width > 0 ? m_pStatus->fontMetrics().elidedText(value, Qt::ElideMiddle, width)
                                         : value);
            m_pStatus->setToolTip(value);
        });
    return 0;
}

int CProcessDialog::SetProgress(int kind, std::int32_t value)
{
    // Kinds the state does not accept are dropped here on the worker's thread, with no call to the
    // dialog's thread.
    if (!m_state.AcceptsProgress(kind))
        return 0;
    ui::RunOnObjectThread(this,
                          [this, kind, value]
                          {
                              if (kind == kSetRange)
                              {
                                  SetProgressRange(m_pProgress, value);
                              }
                              else
                              {
                                  m_pProgress->setValue(value);
                              }
                          });
    return 0;
}
