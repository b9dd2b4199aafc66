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
}

QString CComboStatusBar::IdleText()
{
    return QCoreApplication::translate("CComboStatusBar", "Ready");
}

void CComboStatusBar::Show(QWidget* widget)
{
    if (widget->isVisible() && widget->thread() == QThread::currentThread())
        widget->repaint();
}

int CComboStatusBar::BeginProgress()
{
    Apply({OpKind::Begin, 0, {}});
    return 0;
}

int CComboStatusBar::EndProgress()
{
    Apply({OpKind::End, 0, {}});
    return 0;
}

int CComboStatusBar::SetProgressText(std::string_view text)
{
    Apply({OpKind::Text, 0, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))});
    return 0;
}

int CComboStatusBar::SetProgress(int kind, std::int32_t value)
{
    if (kind == kSetRange)
        Apply({OpKind::Range, value, {}});
    else if (kind == kSetPosition)
        Apply({OpKind::Position, value, {}});
    return 0;
}

void CComboStatusBar::Apply(PROGRESS_OP op)
{
    if (thread() == QThread::currentThread())
    {
        ApplyNow(op);
        return;
    }
    std::lock_guard lock(m_queueLock);
    const bool flushPosted = !m_queue.empty();
    if (flushPosted && m_queue.back().m_kind == op.m_kind &&
        (op.m_kind == OpKind::Position || op.m_kind == OpKind::Text))
        m_queue.back() = std::move(op);
    else
        m_queue.push_back(std::move(op));
    // One flush event for the whole queue; dropped by Qt when the status bar is gone.
    if (!flushPosted)
        QMetaObject::invokeMethod(this, [this] { ApplyQueued(); }, Qt::QueuedConnection);
}

void CComboStatusBar::ApplyQueued()
{
    std::vector<PROGRESS_OP> ops;
    {
        std::lock_guard lock(m_queueLock);
        ops.swap(m_queue);
    }
    for (const PROGRESS_OP& op : ops)
        ApplyNow(op);
}

void CComboStatusBar::ApplyNow(const PROGRESS_OP& op)
{
    switch (op.m_kind)
    {
    case OpKind::Begin:
        m_bInProgress = true;
        m_pProgress->setValue(m_pProgress->minimum());
        m_pProgress->setVisible(true);
        Show(this);
        break;
    case OpKind::End:
        m_bInProgress = false;
        m_pProgress->setVisible(false);
        m_pText->setText(IdleText());
        Show(this);
        break;
    case OpKind::Text:
        m_pText->setText(op.m_strText);
        Show(m_pText);
        break;
    case OpKind::Range:
        SetProgressRange(m_pProgress, op.m_nValue);
        Show(m_pProgress);
        break;
    case OpKind::Position:
        m_pProgress->setValue(op.m_nValue);
        Show(m_pProgress);
        break;
    }
}

void CComboStatusBar::SetResultText(const QString& text)
{
    m_pResult->setText(text);
    m_pResult->setVisible(!text.isEmpty());
}

void CComboStatusBar::changeEvent(QEvent* event)
{
    // A new translation in force renames the idle text.
    if (event->type() == QEvent::LanguageChange && !m_bInProgress)
        m_pText->setText(IdleText());
    QStatusBar::changeEvent(event);
}
