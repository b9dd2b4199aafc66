#include "ui/ComboStatusBar.h"

#include "ui/ProcessDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace
{

// Room for a result such as "Different" and a bar long enough to read at a glance.
constexpr int kResultPaneWidth = 110;
constexpr int kProgressWidth = 200;
// Twenty pictures a second is smooth to the eye.
constexpr qint64 kRepaintMs = 50;

} // namespace

CComboStatusBar::CComboStatusBar(QWidget* parent) : QStatusBar(parent)
{
    m_pText = new QLabel(IdleText(), this);
    m_pText->setObjectName(QStringLiteral("text"));
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setMinimumWidth(1);
    m_pText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_pText, 1);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setFixedWidth(kProgressWidth);
    m_pProgress->setMaximumHeight(fontMetrics().height() + 4);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setVisible(false);
    addPermanentWidget(m_pProgress);

    m_pResult = new QLabel(this);
    m_pResult->setObjectName(QStringLiteral("result"));
    m_pResult->setMinimumWidth(kResultPaneWidth);
    m_pResult->setAlignment(Qt::AlignCenter);
    m_pResult->setVisible(false);
    addPermanentWidget(m_pResult);

    m_pDifference = new QLabel(this);
    m_pDifference->setObjectName(QStringLiteral("difference"));
    m_pDifference->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Diff: 00000/00000")));
    m_pDifference->setAlignment(Qt::AlignCenter);
    m_pDifference->setVisible(false);
    addPermanentWidget(m_pDifference);
}

QString CComboStatusBar::IdleText()
{
    return QCoreApplication::translate("CComboStatusBar", "Ready");
}

bool CComboStatusBar::OnGuiThread() const
{
    return thread() == QThread::currentThread();
}

void CComboStatusBar::Repaint(QWidget* widget, bool always)
{
    // A comparison running on the GUI thread does not return to the event loop until it is done,
    // so the bar is drawn here; a repaint per item would cost more than comparing it.
    if (!widget->isVisible() || (!always && m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kRepaintMs))
        return;
    widget->repaint();
    m_sinceRepaint.start();
}

int CComboStatusBar::BeginProgress()
{
    if (!OnGuiThread())
    {
        std::lock_guard lock(m_pendingLock);
        m_pending.m_shown = true;
        m_pending.m_position = 0; // every range starts at 0
        PostFlush();
        return 0;
    }
    m_bInProgress = true;
    m_pProgress->setValue(m_pProgress->minimum());
    m_pProgress->setVisible(true);
    Repaint(this, true);
    return 0;
}

int CComboStatusBar::EndProgress()
{
    if (!OnGuiThread())
    {
        std::lock_guard lock(m_pendingLock);
        m_pending.m_shown = false;
        m_pending.m_text = IdleText();
        PostFlush();
        return 0;
    }
    {
        // What a worker queued before the end (its run has stopped) must not bring the run back.
        std::lock_guard lock(m_pendingLock);
        const bool posted = m_pending.m_bFlushPosted;
        m_pending = PENDING_STATE{};
        m_pending.m_bFlushPosted = posted;
    }
    m_bInProgress = false;
    m_pProgress->setVisible(false);
    m_pText->setText(IdleText());
    Repaint(this, true);
    return 0;
}

int CComboStatusBar::SetProgressText(std::string_view text)
{
    QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!OnGuiThread())
    {
        std::lock_guard lock(m_pendingLock);
        m_pending.m_text = std::move(value);
        PostFlush();
        return 0;
    }
    m_pText->setText(value);
    Repaint(m_pText);
    return 0;
}

int CComboStatusBar::SetProgress(int kind, std::int32_t value)
{
    if (kind != kSetRange && kind != kSetPosition)
        return 0;
    if (!OnGuiThread())
    {
        std::lock_guard lock(m_pendingLock);
        if (kind == kSetRange)
        {
            m_pending.m_range = value;
            m_pending.m_position = 0;
        }
        else
        {
            m_pending.m_position = value;
        }
        PostFlush();
        return 0;
    }
    if (kind == kSetRange)
        SetProgressRange(m_pProgress, value);
    else
        m_pProgress->setValue(value);
    Repaint(m_pProgress);
    return 0;
}

void CComboStatusBar::PostFlush()
{
    if (m_pending.m_bFlushPosted)
        return;
    m_pending.m_bFlushPosted = true;
    // Dropped by Qt when the status bar is gone.
    QMetaObject::invokeMethod(this, [this] { ApplyPending(); }, Qt::QueuedConnection);
}

void CComboStatusBar::ApplyPending()
{
    PENDING_STATE state;
    {
        std::lock_guard lock(m_pendingLock);
        state = std::move(m_pending);
        m_pending = PENDING_STATE{};
    }
    // The event loop draws what changed.
    if (state.m_range)
        SetProgressRange(m_pProgress, *state.m_range);
    if (state.m_position)
        m_pProgress->setValue(*state.m_position);
    if (state.m_text)
        m_pText->setText(*state.m_text);
    if (state.m_shown)
    {
        m_bInProgress = *state.m_shown;
        m_pProgress->setVisible(*state.m_shown);
    }
}

void CComboStatusBar::SetResultText(const QString& text)
{
    m_pResult->setText(text);
    m_pResult->setVisible(!text.isEmpty());
}

void CComboStatusBar::SetDifferenceText(const QString& text)
{
    m_pDifference->setText(text);
    m_pDifference->setVisible(!text.isEmpty());
}

void CComboStatusBar::changeEvent(QEvent* event)
{
    // A new translation in force renames the idle text.
    if (event->type() == QEvent::LanguageChange && !m_bInProgress)
        m_pText->setText(IdleText());
    QStatusBar::changeEvent(event);
}
