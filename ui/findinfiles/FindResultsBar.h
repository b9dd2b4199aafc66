#pragma once

#include "app/framework/MessageQueue.h"
#include "findinfiles/FindInFilesParams.h"
#include "findinfiles/FindInFilesThread.h"

#include <QDockWidget>
#include <QStringList>

#include <atomic>

class QMainWindow;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The output bar with its "Find in Files" page: a tree of searches, the files with matches under
// each and the matching lines under each file. A search runs on a worker thread whose results come
// back through a queue of this bar's own; a double click on a line opens its file at that line.
class CFindResultsBar : public QDockWidget
{
    Q_OBJECT

public:
    explicit CFindResultsBar(QWidget* parent = nullptr);
    ~CFindResultsBar() override;

    // The Find in Files command: stops a running search, otherwise asks for a new one.
    void NewFind();
    // Starts a search at once (the dialog's "Find"); false while another runs.
    bool StartSearch(const FIND_IN_FILES_PARAMS& params);
    // Stops the running search and waits until its last results are shown.
    void StopSearch();
    bool IsSearching() const { return m_thread.IsRunning(); }
    void Clear();

    // Opens the file of a result: a line item at its line, a file item at its start.
    void OpenResult(QTreeWidgetItem* item);

    QTreeWidget* Tree() const { return m_pTree; }
    // Takes what the worker has posted so far (also called by itself through the queue's wake-up).
    void Drain();

signals:
    void SearchEnded();

private:
    // Adds the item of one result line; returns it (null when it has no place).
    QTreeWidgetItem* Show(const FIND_OUTPUT& output);
    void ShowContextMenu(const QPoint& position);

    QTabWidget* m_pPages = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QTreeWidgetItem* m_pSearchItem = nullptr;
    QTreeWidgetItem* m_pFileItem = nullptr;
    FIND_IN_FILES_PARAMS m_last;
    QStringList m_recentTexts;
    QStringList m_recentFolders;
    // One drain is scheduled at a time, however many results the worker posts meanwhile.
    std::atomic<bool> m_bDrainPending{false};
    CMessageQueue m_queue;
    CFindInFilesThread m_thread; // after the queue it posts to
};

// Puts the output bar at the bottom of `window` and the "Find in Files" command into `editMenu`
// and the bar's switch into `viewMenu`.
CFindResultsBar* InstallFindInFiles(QMainWindow* window, QMenu* editMenu, QMenu* viewMenu);
