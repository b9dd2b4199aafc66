/*
 * Shows the program's HTML help in a main window whose centre is a QTextBrowser, with a toolbar of
 * Back, Forward and Contents actions wired to the browser's history slots. The browser's
 * availability signals enable and disable Back and Forward. Each time the browser's source
 * changes, the window title is rebuilt from the page's own title. ShowHelp checks that the files
 * exist, loads the contents page as the start of the history when the help file differs from the
 * last one, and then moves to the requested page. RetranslateUi runs once at construction and
 * again on each language change.
 */
#include "ui/HelpViewer.h"

#include "app/MultiLanguage.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace
{

constexpr QSize kDefaultSize(760, 560);

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CHelpViewer::CHelpViewer(QWidget* parent) : QMainWindow(parent)
{
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setObjectName(QStringLiteral("browser"));
    // Pages of the help stay here; a link to a web site opens in the user's browser.
    m_pBrowser->setOpenExternalLinks(true);
    setCentralWidget(m_pBrowser);

    // The bar gets no title of its own; the action texts are set by RetranslateUi.
    auto* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString(), m_pBrowser,
                             &QTextBrowser::backward);
    m_pBack->setShortcut(QKeySequence::Back);
    m_pForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString(), m_pBrowser,
                                &QTextBrowser::forward);
    m_pForward->setShortcut(QKeySequence::Forward);
    m_pHome = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString(), m_pBrowser,
                             &QTextBrowser::home);
    // Both actions start disabled because nothing has been visited yet. From then on the two
    // connections below keep them in step with the browser's history.
    m_pBack->setEnabled(false);
    m_pForward->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForward, &QAction::setEnabled);
    // documentTitle is the loaded page's <title>. A page without one leaves the plain window
    // title.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this,
            [this]
            {
                const QString title = m_pBrowser->documentTitle();
                setWindowTitle(title.isEmpty() ? tr("Quorvane Help") : tr("Quorvane Help - %1").arg(title));
            });

    // Runs after the actions exist, because it sets their texts.
    RetranslateUi();
    resize(kDefaultSize);
}

void CHelpViewer::RetranslateUi()
{
    m_pBack->setText(tr("Back"));
    m_pForward->setText(tr("Forward"));
    m_pHome->setText(tr("Contents"));
    // Only the empty window gets the plain title here. A window showing a page keeps the title
    // built from that page.
    if (m_pBrowser->source().isEmpty())
        setWindowTitle(tr("Quorvane Help"));
}

// True only for an existing regular file. An empty path fails at once, and so does a folder.
bool CHelpViewer::HelpFileExists(const std::string& helpFile)
{
    return !helpFile.empty() && QFileInfo(ToQString(helpFile)).isFile();
}

bool CHelpViewer::ShowHelp(const std::string& helpFile, std::string_view topic)
{
    if (!HelpFileExists(helpFile))
        return false;
    // An empty topic opens the contents file itself. Otherwise GetHelpTopic maps the topic to a
    // page path, which must exist too, before anything on screen changes.
    const std::string page = topic.empty() ? helpFile : CMultiLanguage::GetHelpTopic(helpFile, topic);
    if (page.empty() || !QFileInfo(ToQString(page)).isFile())
        return false;
    // Both URLs are built from absolute paths, so the comparisons below match however the caller
    // spelled the path.
    const QUrl index = QUrl::fromLocalFile(QFileInfo(ToQString(helpFile)).absoluteFilePath());
    const QUrl target = QUrl::fromLocalFile(QFileInfo(ToQString(page)).absoluteFilePath());
    // Home is always the table of contents, even when the window opens at a topic.
    if (m_homeUrl != index)
    {
        // Clearing the history after the contents load makes Back start from the contents, not
        // from pages of an earlier help file.
        m_pBrowser->setSource(index);
        m_pBrowser->clearHistory();
        m_homeUrl = index;
    }
    // Skips reloading a page that is already shown.
    if (m_pBrowser->source() != target)
        m_pBrowser->setSource(target);
    return true;
}

void CHelpViewer::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange to every top-level widget when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}
