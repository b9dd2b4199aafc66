#include "ui/ComboStatusBar.h"

#include "ui/GuiThread.h"
#include "ui/ProcessDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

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
    ui::RunOnObjectThread(this,
                          [this]
                          {
                              m_bInProgress = true;
                              m_pProgress->setValue(m_pProgress->minimum());
                              m_pProgress->setVisible(true);
                              Show(this);
                          });
    return 0;
}

int CComboStatusBar::EndProgress()
{
    ui::RunOnObjectThread(this,
                          [this]
                          {
                              m_bInProgress = false;
                              m_pProgress->setVisible(false);
                              m_pText->setText(IdleText());
                              Show(this);
                          });
    return 0;
}

int CComboStatusBar::SetProgressText(std::string_view text)
{
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    ui::RunOnObjectThread(this,
                          [this, value]
                          {
                              m_pText->setText(value);
                              Show(m_pText);
                          });
    return 0;
}

int CComboStatusBar::SetProgress(int kind, std::int32_t value)
{
    if (kind != kSetRange && kind != kSetPosition)
        return 0;
    ui::RunOnObjectThread(this,
                          [this, kind, value]
                          {
                              if (kind == kSetRange)
                                  SetProgressRange(m_pProgress, value);
                              else
                                  m_pProgress->setValue(value);
                              Show(m_pProgress);
                          });
    return 0;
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
