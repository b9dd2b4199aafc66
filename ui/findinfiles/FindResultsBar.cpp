/*
 * Hosts the Find in Files results in a dock widget and runs each search on a CFindInFilesThread
 * that posts to the bar's own CMessageQueue. StartSearch starts the worker. Each post wakes the
 * bar, which schedules one queued Drain on the GUI thread. Drain turns output messages into tree
 * items through Show, and on the end message it joins the worker and emits SearchEnded. Show keeps
 * the current search and file items, so that files nest under the latest search line and matching
 * lines under the latest file. OpenResult opens the file stored on an item and moves the editor to
 * its line.
 */
#include "ui/findinfiles/FindResultsBar.h"

#include "app/VandrelApp.h"
#include "app/framework/CommonDoc.h"
#include "ui/QtText.h"
#include "ui/editor/SyntaxEditView.h"
#include "ui/editor/TextEditFrame.h"
#include "ui/findinfiles/FindInFilesDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Item data: the raw path bytes, and the 1-based line number of a matching line. A file item has
// no line, so it reads back as 0.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
// How many recent search texts and folders the combo boxes offer.
constexpr int kRecentCount = 16;

// Moves `text` to the front, dropping any earlier copy, then trims the list to kRecentCount.
// Example: remembering "foo" in [bar, foo, baz] gives [foo, bar, baz].
void Remember(QStringList& list, const QString& text)
{
    list.removeAll(text);
    list.prepend(text);
    while (list.size() > kRecentCount)
        list.removeLast();
}

} // namespace

// m_thread is built from m_queue, which the header declares before it, so the queue already exists
// when the thread receives it.
CFindResultsBar::CFindResultsBar(QWidget* parent) : QDockWidget(tr("Output"), parent), m_thread(m_queue, 1)
{
    setObjectName(QStringLiteral("OutputBar"));
    m_pPages = new QTabWidget(this);
    m_pPages->setTabPosition(QTabWidget::South);
    m_pTree = new QTreeWidget(m_pPages);
    m_pTree->setObjectName(QStringLiteral("FindInFilesResults"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pPages->addTab(m_pTree, tr("Find in Files"));
    setWidget(m_pPages);
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OpenResult(item); });
    connect(m_pTree, &QWidget::customContextMenuRequested, this, &CFindResultsBar::ShowContextMenu);
    // The worker wakes the bar on its own thread; the drain runs on the bar's.
    m_queue.SetWakeHandler([this] {
        // exchange returns the old value, so only the first wake after a Drain posts a call. Drain
        // clears the flag before taking messages, so a post that arrives during a drain schedules
        // the next one.
        if (!m_bDrainPending.exchange(true))
            QMetaObject::invokeMethod(this, &CFindResultsBar::Drain, Qt::QueuedConnection);
    });
}

CFindResultsBar::~CFindResultsBar()
{
    // Stops the worker while the bar, its queue and the wake handler that captures `this` still
    // exist.
    m_thread.Stop();
}

void CFindResultsBar::NewFind()
{
    // While a search runs the command acts as Stop and shows no dialog.
    if (IsSearching())
    {
        StopSearch();
        return;
    }
    CFindInFilesDialog dialog(m_last, m_recentTexts, m_recentFolders, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    StartSearch(dialog.Params());
}

bool CFindResultsBar::StartSearch(const FIND_IN_FILES_PARAMS& params)
{
    // The empty text is rejected here too, because StartSearch is public and can be called without
    // the dialog.
    if (IsSearching() || params.m_strFind.empty())
        return false;
    // m_last is kept even if Start fails, so the next dialog offers these values again. The recent
    // lists change only on success.
    m_last = params;
    show();
    m_pPages->setCurrentWidget(m_pTree);
    if (!m_thread.Start(params))
        return false;
    Remember(m_recentTexts, ui::FromUtf8(params.m_strFind));
    Remember(m_recentFolders, ui::PathText(params.m_strFolder));
    return true;
}

void CFindResultsBar::StopSearch()
{
    m_thread.Stop();
    // Draining right after Stop shows the results and the end message posted before the worker
    // stopped, without waiting for the queued call.
    Drain();
}

void CFindResultsBar::Clear()
{
    if (IsSearching())
        StopSearch();
    // clear() deletes the saved search and file items, so both pointers are reset. File and line
    // results that come next find no parent and are dropped until a new search line arrives.
    m_pTree->clear();
    m_pSearchItem = nullptr;
    m_pFileItem = nullptr;
}

void CFindResultsBar::Drain()
{
    // The flag is reset before the messages are taken, so that nothing posted meanwhile is left
    // without a scheduled drain.
    m_bDrainPending = false;
    QTreeWidgetItem* last = nullptr;
    for (const CPostedMessage& message : m_queue.TakeAll())
    {
        if (message.m_nMessage == WM_FIND_OUTPUT)
        {
            if (QTreeWidgetItem* item = Show(std::any_cast<const FIND_OUTPUT&>(message.m_payload)); item != nullptr)
                last = item;
        }
        else if (message.m_nMessage == WM_FIND_ENDED)
        {
            // The worker is joined before SearchEnded is emitted, so listeners see the thread
            // finished.
            m_thread.Join();
            emit SearchEnded();
        }
    }
    // The newest result comes into view once per batch, not once per line.
    if (last != nullptr)
        m_pTree->scrollToItem(last);
}

QTreeWidgetItem* CFindResultsBar::Show(const FIND_OUTPUT& output)
{
    QTreeWidgetItem* item = nullptr;
    // The text goes through ui::PathText, since it may carry a path that is not UTF-8, and loses
    // surrounding whitespace.
    const QString text = ui::PathText(output.m_strText).trimmed();
    switch (output.m_nKind)
    {
    case FIND_OUTPUT_SEARCH:
        item = new QTreeWidgetItem(m_pTree, {text});
        m_pSearchItem = item;
        m_pFileItem = nullptr;
        break;
    case FIND_OUTPUT_FILE:
        // With no search item, for example after Clear, the file is dropped. Returning null keeps
        // Drain from scrolling to it.
        if (m_pSearchItem == nullptr)
            return nullptr;
        item = new QTreeWidgetItem(m_pSearchItem, {text});
        // The path travels beside the text: a name that is not UTF-8 still opens.
        item->setData(0, kPathRole, QByteArray::fromStdString(output.m_strPath));
        m_pSearchItem->setExpanded(true);
        m_pFileItem = item;
        break;
    case FIND_OUTPUT_LINE:
        if (m_pFileItem == nullptr)
            return nullptr;
        item = new QTreeWidgetItem(m_pFileItem, {text});
        item->setData(0, kPathRole, QByteArray::fromStdString(output.m_strPath));
        item->setData(0, kLineRole, QVariant::fromValue<qulonglong>(output.m_nLine));
        m_pFileItem->setExpanded(true);
        break;
    // Any other kind goes directly under the current search, beside its files.
    default:
        if (m_pSearchItem == nullptr)
            return nullptr;
        item = new QTreeWidgetItem(m_pSearchItem, {text});
        break;
    }
    return item;
}

void CFindResultsBar::OpenResult(QTreeWidgetItem* item)
{
    // A top-level search line has nothing to open; nor is anything opened while no application
    // object exists.
    if (item == nullptr || item->parent() == nullptr || !CFrameworkApp::Exists())
        return;
    const std::string path = item->data(0, kPathRole).toByteArray().toStdString();
    struct stat st{};
    // Only an existing regular file is opened. A path that is gone, or that names a folder, is
    // ignored.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    auto* app = dynamic_cast<CVandrelApp*>(&CFrameworkApp::App());
    if (app == nullptr)
        return;
    CCommonDoc* document = app->OpenFileForEdit(path, 1, false);
    if (document == nullptr)
        return;
    const qulonglong line = item->data(0, kLineRole).toULongLong();
    auto* frame = dynamic_cast<CTextEditFrame*>(document->GetFrame());
    // A file item stores no line and so reads 0: the file is opened but the caret is left where
    // the editor put it.
    if (frame == nullptr || frame->Editor() == nullptr || line == 0)
        return;
    CSyntaxEditView* editor = frame->Editor();
    const int row = static_cast<int>(std::min<qulonglong>(line - 1, static_cast<qulonglong>(INT32_MAX)));
    editor->SetCursorPos({0, row});
    // The line stands in the middle of the view.
    editor->ScrollToLine(std::max(0, row - editor->GetScreenLines() / 2));
    editor->setFocus();
}

void CFindResultsBar::ShowContextMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.addAction(tr("&New Find..."), this, &CFindResultsBar::NewFind);
    QAction* clear = menu.addAction(tr("&Clear"), this, &CFindResultsBar::Clear);
    clear->setToolTip(tr("Clears the result view"));
    // The position from customContextMenuRequested is in viewport coordinates, hence the
    // viewport's mapping to the screen.
    menu.exec(m_pTree->viewport()->mapToGlobal(position));
}

CFindResultsBar* InstallFindInFiles(QMainWindow* window, QMenu* editMenu, QMenu* viewMenu)
{
    auto* bar = new CFindResultsBar(window);
    window->addDockWidget(Qt::BottomDockWidgetArea, bar);
    // The bar starts hidden; StartSearch shows it when a search begins.
    bar->hide();
    QAction* find = editMenu->addAction(CFindResultsBar::tr("Find in &Files..."), bar, &CFindResultsBar::NewFind);
    find->setObjectName(QStringLiteral("FindInFiles"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    find->setStatusTip(CFindResultsBar::tr("Search for a string in multiple files"));
    // The dock's own toggle action keeps the View menu item ticked in step with the bar's
    // visibility, however the bar is closed.
    QAction* toggle = bar->toggleViewAction();
    toggle->setText(CFindResultsBar::tr("&Output Bar"));
    viewMenu->addAction(toggle);
    return bar;
}
