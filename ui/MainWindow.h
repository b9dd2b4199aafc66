#pragma once

#include "app/framework/MainFrame.h"
#include "ui/QtFrame.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

class CComboStatusBar;
class CGeneralOptions;
class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

// The program's main window: menus and a tool bar whose entries run the application's commands,
// one tab per open document, and the status bar with its progress area and result pane. It
// drains the workers' message queue on the GUI thread and runs the application's idle work.
class CMainWindow : public QMainWindow, public IMainFrame, public IQtFrameHost
{
    Q_OBJECT

public:
    // `options` keeps the bars' visibility and the Escape switch: the application's, which outlives
    // the events the window handles; null without an application, and the window keeps none.
    explicit CMainWindow(CGeneralOptions* options, QWidget* parent = nullptr);
    ~CMainWindow() override;

    // IMainFrame
    void SetTitle(std::string_view title) override;
    void ShowPlaced(const WINDOW_PLACEMENT& placement) override;
    // The window of the n-th instance running beside others is placed n steps down and right of
    // the stored position, so that it does not hide the first exactly.
    void SetCascadeStep(int step) { m_nCascadeStep = step; }
    void SetFullScreen(bool fullScreen) override;
    WINDOW_PLACEMENT GetPlacement() const override;
    void SetStatusText(std::string_view text) override;
    void SetResultText(std::string_view text) override;
    CProcessCallback& StatusProgress() override;
    void RefreshLists() override;

    // IQtFrameHost
    void AddFramePage(CQtFrame& frame) override;
    void ActivateFramePage(CQtFrame& frame) override;
    void UpdateFramePage(CQtFrame& frame) override;
    void RemoveFramePage(CQtFrame& frame) override;
    QIcon DocumentIcon(int iconId) const override;
    QWidget* HostWindow() override { return this; }

    QTabWidget* Tabs() const { return m_pTabs; }
    CComboStatusBar* ComboStatusBar() const { return m_pStatusBar; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    QMenu* RecentFilesMenu() const { return m_pRecentFiles; }
    QMenu* RecentComparisonsMenu() const { return m_pRecentComparisons; }
    // The frame shown in a tab; null for an index without one.
    CQtFrame* FrameAt(int index) const;
    // The menu or tool-bar action of a command id (the first one found).
    QAction* CommandAction(unsigned id) const;
    // The window's own actions, by object name ("CloseDocument", "NextDocument", ...).
    QAction* WindowAction(const char* name) const;

    // Opens each path as a dropped file.
    void OpenDroppedFiles(const std::vector<std::string>& paths);

    // Runs the application's idle work soon (after the events now queued).
    void ScheduleIdle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    QAction* AddCommand(QMenu* menu, unsigned id, const char* text, const QKeySequence& shortcut = {},
                        const char* statusText = nullptr);
    QAction* AddWindowAction(QMenu* menu, const char* name, const char* text,
                             const QList<QKeySequence>& shortcuts);
    void FillRecentMenu(QMenu* menu, unsigned firstId, bool comparisons);
    void FillWindowList();
    void OnCurrentTabChanged(int index);
    void ShowFrameMenus(CQtFrame* frame);
    void UpdateTitle();
    QString TabText(const CQtFrame& frame) const;
    void CloseActiveDocument();
    bool IsStartPageActive() const;
    void FitOnScreen();
    void ApplyDocumentOptions();
    void SaveOptions();
    void StepDocument(int step);
    void RememberNormalGeometry();
    // Where a window of that frame goes: where it is when enough of it is on a screen.
    static QPoint OnSomeScreen(const QRect& frame);
    // Pixels of the window that must be on a screen for it to stay where it was stored.
    static constexpr int kMinimumVisible = 64;
    // Room left for the window manager's frame when a window is made to fit its screen.
    static constexpr int kFrameAllowance = 32;
    // How far each further instance's window moves down and right: about a title bar's height.
    static constexpr int kCascadeOffset = 32;
    void DrainMessages();
    void OnIdle();

    CGeneralOptions* m_pOptions;
    QTabWidget* m_pTabs = nullptr;
    CComboStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pEditMenu = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    QMenu* m_pRecentFiles = nullptr;
    QMenu* m_pRecentComparisons = nullptr;
    QAction* m_pWindowListSeparator = nullptr;
    QAction* m_pFullScreen = nullptr;
    QList<QPointer<QMenu>> m_frameMenus;
    std::map<QWidget*, CQtFrame*> m_frames;
    std::string m_strTitle = "Quorvane";
    QRect m_normalGeometry;
    int m_nCascadeStep = 0; // where the window is when neither maximised nor full screen
    bool m_bMaximizedBeforeFullScreen = false;
    bool m_bActivating = false;
    QTimer m_idleTimer;
};
