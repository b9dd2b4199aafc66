/*
 * Provides the program's main frame: a tab widget holding one page per document frame, the menu
 * bar, a toolbar and a combined status bar. Commands are QActions that carry a command id; the
 * toolbar reuses the menu actions, and OnIdle refreshes their state after each user action. Frames
 * register their pages through AddFramePage, ActivateFramePage, UpdateFramePage and
 * RemoveFramePage, and m_frames maps each page back to its frame. Messages posted by workers are
 * drained on the GUI thread through a queued call. ShowPlaced restores the stored geometry and
 * state, and GetPlacement reports them, using the normal geometry kept by the move and resize
 * handlers.
 */
#include "ui/MainWindow.h"

#include "app/AppCommands.h"
#include "comparedoc/CompareDoc.h"
#include "app/RecentFileList.h"
#include "app/StartPageDoc.h"
#include "app/VandrelApp.h"
#include "app/framework/CommonDoc.h"
#include "app/framework/CommonDocTemplate.h"
#include "app/framework/MessageQueue.h"
#include "ui/ComboStatusBar.h"
#include "ui/CommandAction.h"
#include "ui/CommandTexts.h"
#include "ui/CoreTexts.h"
#include "ui/ProgramIcon.h"

#include "ui/QtText.h"
#include "ui/UriList.h"
#include "ui/CommandLineDialog.h"
#include "ui/findinfiles/FindResultsBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace
{
using ui::FromUtf8;
using ui::PathBytes;
using ui::PathText;
// Looks up texts in the command context shared with the command tables in ui/CommandTexts.
QString Tr(const char* text)
{
    return QCoreApplication::translate(ui::kCommandContext, text);
}

// A document title in a menu or tab: "&" is no mnemonic there.
QString Literal(const QString& text)
{
    // For example, a file "A&B.txt" shows as "A&B.txt" rather than as "AB.txt" with the B
    // underlined.
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// CreateMenus must run before CreateToolBar, because the toolbar looks up the actions the menus
// created.
CMainWindow::CMainWindow(CGeneralOptions* options, QWidget* parent) : QMainWindow(parent), m_pOptions(options)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QPixmap::fromImage(ui::DrawProgramIcon(64))));
    setAcceptDrops(true);
    resize(1100, 720);

    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("Documents"));
    m_pTabs->setDocumentMode(true);
    m_pTabs->setTabsClosable(true);
    m_pTabs->setMovable(true);
    // Eliding in the middle keeps both the start and the file name of a long title.
    m_pTabs->setElideMode(Qt::ElideMiddle);
    setCentralWidget(m_pTabs);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CMainWindow::OnCurrentTabChanged);
    // Closing goes through the application. The tab itself is removed only when RemoveFramePage is
    // called for its frame.
    connect(m_pTabs, &QTabWidget::tabCloseRequested, this,
            [this](int index)
            {
                if (CQtFrame* frame = FrameAt(index); frame != nullptr && CFrameworkApp::Exists())
                    CFrameworkApp::App().CloseDocument(frame->GetDocument());
            });

    m_pStatusBar = new CComboStatusBar(this);
    setStatusBar(m_pStatusBar);

    CreateMenus();
    CreateToolBar();
    UpdateTitle();

    // Workers post from their own threads; the drain runs on the GUI thread. The application
    // object outlives every window, so the call is queued there and finds this window gone
    // rather than dangling.
    QPointer<CMainWindow> self(this);
    CMessageQueue::Process().SetWakeHandler(
        [self]
        {
            QMetaObject::invokeMethod(
                qApp,
                [self]
                {
                    if (self != nullptr)
                        self->DrainMessages();
                },
                Qt::QueuedConnection);
        });

    // The idle work runs once the events of each user action are handled, not in a loop.
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &CMainWindow::OnIdle);
    // As an application-wide filter, it sees the input events of every widget, which drive
    // ScheduleIdle.
    qApp->installEventFilter(this);
}

// The filter and the wake handler are detached first, so nothing calls into the window while it is
// destroyed. The frames' menus are taken off the menu bar.
CMainWindow::~CMainWindow()
{
    qApp->removeEventFilter(this);
    CMessageQueue::Process().SetWakeHandler({});
    ShowFrameMenus(nullptr);
}

// The status tip is the explicit text, or else the command's default text, with '&' removed:
// "&Open" becomes "Open". CreateToolBar later copies these tips to the buttons' tool tips.
QAction* CMainWindow::AddCommand(QMenu* menu, unsigned id, const char* text, const QKeySequence& shortcut,
                                 const char* statusText)
{
    QAction* action = CreateCommandAction(id, Tr(text), this, shortcut);
    const char* tip = statusText != nullptr ? statusText : ui::CommandText(id);
    if (tip != nullptr)
        action->setStatusTip(Tr(tip).remove(QLatin1Char('&')));
    menu->addAction(action);
    return action;
}

// Makes a window-only action without a command id, found later by WindowAction through its object
// name. With no menu, it is added to the window so that its shortcut still works.
QAction* CMainWindow::AddWindowAction(QMenu* menu, const char* name, const char* text,
                                      const QList<QKeySequence>& shortcuts)
{
    auto* action = new QAction(Tr(text), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(shortcuts);
    if (menu != nullptr)
        menu->addAction(action);
    else
        addAction(action);
    return action;
}

// The five top-level menus take their titles from ui::kMainMenus in index order 0 to 4.
void CMainWindow::CreateMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(Tr(ui::kMainMenus[0].m_text));
    QMenu* newMenu = file->addMenu(Tr(ui::kMenuNew));
    AddCommand(newMenu, ID_NEW_COMPARISON, ui::CommandText(ID_NEW_COMPARISON),
               QKeySequence(Qt::CTRL | Qt::Key_N));
    newMenu->addSeparator();
    for (unsigned id : {ID_COMPARE_FOLDERS, ID_COMPARE_PROJECTS, ID_COMPARE_TEXT, ID_COMPARE_BINARY})
        AddCommand(newMenu, id, ui::CommandText(id));
    newMenu->addSeparator();
    AddCommand(newMenu, ID_NEW_TEXT_FILE, ui::CommandText(ID_NEW_TEXT_FILE));
    AddCommand(newMenu, ID_NEW_BINARY_FILE, ui::CommandText(ID_NEW_BINARY_FILE));
    AddCommand(file, ID_OPEN_COMPARISON, ui::CommandText(ID_OPEN_COMPARISON),
               QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, ID_FILE_OPEN, ui::CommandText(ID_FILE_OPEN));
    file->addSeparator();
    AddCommand(file, ID_SAVE_COMPARISON, ui::kTextSaveComparison, QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, ID_SAVE_ALL_COMPARISONS, ui::kTextSaveAllComparisons);
    AddCommand(file, ID_SAVE_ALL_DOCUMENTS, ui::kTextSaveAllDocuments);
    // Print and Print Preview are enabled where the active window prints.
    file->addSeparator();
    AddCommand(file, ID_FILE_PRINT, ui::kTextPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    AddCommand(file, ID_FILE_PRINT_PREVIEW, ui::kTextPrintPreview);
    AddCommand(file, ID_PAGE_SETUP, ui::kTextPageSetup);
    file->addSeparator();
    InstallCommandLineCommand(this, file);
    file->addSeparator();
    m_pRecentFiles = file->addMenu(Tr(ui::kMenuRecentFiles));
    m_pRecentFiles->setObjectName(QStringLiteral("RecentFiles"));
    m_pRecentComparisons = file->addMenu(Tr(ui::kMenuRecentComparisons));
    m_pRecentComparisons->setObjectName(QStringLiteral("RecentComparisons"));
    file->addSeparator();
    // close() goes through closeEvent, so Exit asks every document just as the title bar's close
    // does.
    QAction* exitAction = AddWindowAction(file, "Exit", ui::kTextExit, {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)});
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    UpdateCommandsBeforeShowing(file);
    UpdateCommandsBeforeShowing(newMenu);
    UpdateCommandsBeforeShowing(m_pRecentFiles);
    UpdateCommandsBeforeShowing(m_pRecentComparisons);
    // The recent menus are rebuilt each time File opens, so they show the lists as they are now.
    connect(file, &QMenu::aboutToShow, this, &CMainWindow::RefreshLists);

    m_pEditMenu = bar->addMenu(Tr(ui::kMainMenus[1].m_text));
    AddCommand(m_pEditMenu, ID_COPY_LEFT_PATH, ui::kTextCopyLeftPath);
    AddCommand(m_pEditMenu, ID_COPY_RIGHT_PATH, ui::kTextCopyRightPath);
    AddCommand(m_pEditMenu, ID_COPY_BOTH_PATHS, ui::kTextCopyBothPaths);
    UpdateCommandsBeforeShowing(m_pEditMenu);

    m_pViewMenu = bar->addMenu(Tr(ui::kMainMenus[2].m_text));
    QAction* toolBar = AddWindowAction(m_pViewMenu, "ShowToolBar", ui::kTextToolBar, {});
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    // The check state is the source of truth. Comparing it with the option first means that
    // ShowPlaced setting the check from the stored option triggers no save.
    connect(toolBar, &QAction::toggled, this,
            [this](bool on)
            {
                m_pToolBar->setVisible(on);
                if (m_pOptions != nullptr && m_pOptions->m_bShowStandardBar != on)
                {
                    m_pOptions->m_bShowStandardBar = on;
                    SaveOptions();
                }
            });
    QAction* statusBarAction = AddWindowAction(m_pViewMenu, "ShowStatusBar", ui::kTextStatusBar, {});
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);
    connect(statusBarAction, &QAction::toggled, this,
            [this](bool on)
            {
                m_pStatusBar->setVisible(on);
                if (m_pOptions != nullptr && m_pOptions->m_bShowStatusBar != on)
                {
                    m_pOptions->m_bShowStatusBar = on;
                    SaveOptions();
                }
            });
    m_pFullScreen =
        AddWindowAction(m_pViewMenu, "FullScreen", ui::kTextFullScreen, {QKeySequence(Qt::Key_F11)});
    m_pFullScreen->setCheckable(true);
    connect(m_pFullScreen, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
    m_pViewMenu->addSeparator();
    AddCommand(m_pViewMenu, ID_OPEN_START_PAGE, ui::kTextStartPage);
    AddCommand(m_pViewMenu, ID_OPTIONS, ui::kTextOptions);
    AddCommand(m_pViewMenu, ID_CHOOSE_LANGUAGE, ui::kTextLanguage);
    UpdateCommandsBeforeShowing(m_pViewMenu);
    // The check is synced again when the menu opens, because the window manager can change the
    // full-screen state too.
    connect(m_pViewMenu, &QMenu::aboutToShow, this, [this] { m_pFullScreen->setChecked(isFullScreen()); });
    InstallFindInFiles(this, m_pEditMenu, m_pViewMenu);

    m_pWindowMenu = bar->addMenu(Tr(ui::kMainMenus[3].m_text));
    QAction* next = AddWindowAction(m_pWindowMenu, "NextDocument", ui::kTextNextDocument,
                                    {QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(next, &QAction::triggered, this, [this] { StepDocument(1); });
    QAction* previous = AddWindowAction(m_pWindowMenu, "PreviousDocument", ui::kTextPreviousDocument,
                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(previous, &QAction::triggered, this, [this] { StepDocument(-1); });
    m_pWindowMenu->addSeparator();
    QAction* close =
        AddWindowAction(m_pWindowMenu, "CloseDocument", ui::kTextCloseDocument,
                        {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(close, &QAction::triggered, this, &CMainWindow::CloseActiveDocument);
    AddCommand(m_pWindowMenu, ID_CLOSE_ALL_DOCUMENTS, ui::kTextCloseAll);
    AddCommand(m_pWindowMenu, ID_CLOSE_ALL_BUT_THIS, ui::kTextCloseAllButThis);
    // This separator marks where the window list starts. FillWindowList deletes and rebuilds
    // everything after it.
    m_pWindowListSeparator = m_pWindowMenu->addSeparator();
    UpdateCommandsBeforeShowing(m_pWindowMenu);
    connect(m_pWindowMenu, &QMenu::aboutToShow, this, &CMainWindow::FillWindowList);

    QMenu* help = bar->addMenu(Tr(ui::kMainMenus[4].m_text));
    AddCommand(help, ID_HELP_CONTENTS, ui::kTextHelpContents, QKeySequence(Qt::Key_F1));
    AddCommand(help, ID_HELP_KEYBOARD, ui::kTextHelpKeyboard);
    AddCommand(help, ID_HELP_COMMAND_LINE, ui::kTextHelpCommandLine);
    // The product has no web site or support address yet: the web commands stay out of the menu
    // rather than lead nowhere.
    help->addSeparator();
    AddCommand(help, ID_APP_ABOUT, ui::CommandText(ID_APP_ABOUT));
    UpdateCommandsBeforeShowing(help);

    // Escape closes the active document when the user wants it to; not in a menu. It never
    // closes the start page: a second press would leave an empty window.
    QAction* escape =
        AddWindowAction(nullptr, "EscapeClose", ui::kTextCloseDocument, {QKeySequence(Qt::Key_Escape)});
    connect(escape, &QAction::triggered, this,
            [this]
            {
                if (m_pOptions != nullptr && m_pOptions->m_bEscToClose && !IsStartPageActive())
                    CloseActiveDocument();
            });
}

// The toolbar holds the same QAction objects as the menus, so enabling and shortcuts are shared.
// The icons are set on those actions but hidden in the menus.
void CMainWindow::CreateToolBar()
{
    m_pToolBar = addToolBar(Tr(ui::kTextToolBar).remove(QLatin1Char('&')));
    m_pToolBar->setObjectName(QStringLiteral("StandardBar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    struct Button
    {
        unsigned m_nId;
        QStyle::StandardPixmap m_icon;
    };
    const Button buttons[] = {
        {ID_NEW_COMPARISON, QStyle::SP_FileDialogNewFolder},
        {ID_OPEN_COMPARISON, QStyle::SP_DialogOpenButton},
        {ID_SAVE_COMPARISON, QStyle::SP_DialogSaveButton},
        {ID_FILE_OPEN, QStyle::SP_FileIcon},
        {ID_OPEN_START_PAGE, QStyle::SP_DirHomeIcon},
        {ID_HELP_CONTENTS, QStyle::SP_DialogHelpButton},
    };
    for (const Button& button : buttons)
    {
        QAction* source = CommandAction(button.m_nId);
        // A command with no action is simply left off the bar.
        if (source == nullptr)
            continue;
        source->setIcon(style()->standardIcon(button.m_icon));
        source->setIconVisibleInMenu(false);
        m_pToolBar->addAction(source);
        // Separators follow Save and the start page, splitting the buttons into three groups.
        if (button.m_nId == ID_SAVE_COMPARISON || button.m_nId == ID_OPEN_START_PAGE)
            m_pToolBar->addSeparator();
    }
    // The buttons show short names; the menus keep their full texts.
    for (QAction* action : m_pToolBar->actions())
        if (QWidget* widget = m_pToolBar->widgetForAction(action); widget != nullptr)
            widget->setToolTip(action->statusTip());
}

// A linear search over every child action, including the recent-list ones; it returns the first
// match, or null.
QAction* CMainWindow::CommandAction(unsigned id) const
{
    for (QAction* action : findChildren<QAction*>())
        if (CommandIdOf(action) == id)
            return action;
    return nullptr;
}

QAction* CMainWindow::WindowAction(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

// --- the main frame ---

void CMainWindow::SetTitle(std::string_view title)
{
    // The stored title is the base that UpdateTitle extends.
    m_strTitle = std::string(title);
    UpdateTitle();
}

void CMainWindow::UpdateTitle()
{
    // The result is "base - document" while a frame is active and just the base otherwise.
    QString title = FromUtf8(m_strTitle);
    if (CFrameworkApp::Exists())
        if (CCommonFrame* frame = CFrameworkApp::App().GetActiveFrame(); frame != nullptr)
            title += QStringLiteral(" - ") + ui::CoreText(frame->GetDocument().GetTitle());
    setWindowTitle(title);
}

void CMainWindow::ShowPlaced(const WINDOW_PLACEMENT& placement)
{
    // All four values at -1 mean that no placement was stored, and the window opens maximised at
    // its default size.
    const bool placed = !(placement.m_nPosX == -1 && placement.m_nPosY == -1 && placement.m_nSizeCX == -1 &&
                          placement.m_nSizeCY == -1);
    if (m_pOptions != nullptr)
    {
        WindowAction("ShowToolBar")->setChecked(m_pOptions->m_bShowStandardBar);
        WindowAction("ShowStatusBar")->setChecked(m_pOptions->m_bShowStatusBar);
        ApplyDocumentOptions();
    }
    if (placed)
    {
        // A size that no screen shows keeps the default size.
        if (placement.m_nSizeCX > 0 && placement.m_nSizeCY > 0)
            resize(placement.m_nSizeCX, placement.m_nSizeCY);
        // Unless maximised, the window is shifted down and right by kCascadeOffset ×
        // m_nCascadeStep pixels; step 2 moves it twice the offset in both directions.
        const QPoint cascade = placement.m_bMaximized ? QPoint() : QPoint(1, 1) * (kCascadeOffset * m_nCascadeStep);
        move(OnSomeScreen(QRect(QPoint(placement.m_nPosX, placement.m_nPosY) + cascade, size())));
        // Also when maximised: the normal size is what the window returns to.
        FitOnScreen();
        // Recorded here because RememberNormalGeometry ignores the moves and resizes of a window
        // that is not yet visible.
        m_normalGeometry = QRect(pos(), size());
    }
    if (placement.m_bMaximized || !placed)
        showMaximized();
    else
        showNormal();
    // Going full screen after the window is shown lets SetFullScreen record whether it was
    // maximised.
    if (placement.m_bFullScreen)
        SetFullScreen(true);
    ScheduleIdle();
}

// A frame counts as reachable when some screen shows at least kMinimumVisible pixels of it in both
// width and height. With no primary screen, the position is kept.
QPoint CMainWindow::OnSomeScreen(const QRect& frame)
{
    // A position stored on a screen that is gone (or out of range) would open the window where
    // nobody can reach it: then it is centred on the primary screen.
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect visible = screen->availableGeometry().intersected(frame);
        if (visible.width() >= kMinimumVisible && visible.height() >= kMinimumVisible)
            return frame.topLeft();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return frame.topLeft();
    QRect centred = frame;
    centred.moveCenter(primary->availableGeometry().center());
    return centred.topLeft();
}

void CMainWindow::FitOnScreen()
{
    // Sizes are stored in the screen's logical pixels: a size stored at a smaller scale factor (or
    // on a larger screen) can be larger than the screen now is. Such a window is made to fit.
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // Nothing changes when the window already fits.
    if (width() <= available.width() && height() <= available.height())
        return;
    // The frame the window manager adds is not known before the window is shown: leave room.
    const QSize room(kFrameAllowance, kFrameAllowance);
    // For example, with the allowance at A, a 2400×1300 window on a 1920×1040 work area becomes
    // (1920−A)×(1040−A). The clamps then move the window, plus room for its frame, inside the
    // area.
    resize(size().boundedTo(available.size() - room));
    QRect fitted(pos(), size() + room);
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    move(fitted.topLeft());
}

void CMainWindow::SetFullScreen(bool fullScreen)
{
    // When the state already matches, only the check is synced.
    if (fullScreen == isFullScreen())
    {
        m_pFullScreen->setChecked(fullScreen);
        return;
    }
    if (fullScreen)
    {
        m_bMaximizedBeforeFullScreen = isMaximized();
        showFullScreen();
    }
    else if (m_bMaximizedBeforeFullScreen)
        showMaximized();
    else
        showNormal();
    m_pFullScreen->setChecked(fullScreen);
}

// Without a recorded normal geometry, the placement keeps its default position and size. While
// full screen, "maximised" reports the state from before full screen.
WINDOW_PLACEMENT CMainWindow::GetPlacement() const
{
    WINDOW_PLACEMENT placement;
    if (m_normalGeometry.isValid())
    {
        placement.m_nPosX = m_normalGeometry.x();
        placement.m_nPosY = m_normalGeometry.y();
        placement.m_nSizeCX = m_normalGeometry.width();
        placement.m_nSizeCY = m_normalGeometry.height();
    }
    placement.m_bFullScreen = isFullScreen();
    placement.m_bMaximized = placement.m_bFullScreen ? m_bMaximizedBeforeFullScreen : isMaximized();
    return placement;
}

// Only a visible window in its normal state is recorded, so a maximised or full-screen size never
// replaces the size the window returns to.
void CMainWindow::RememberNormalGeometry()
{
    if (isVisible() &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) == 0)
        m_normalGeometry = QRect(pos(), size());
}

void CMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    RememberNormalGeometry();
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RememberNormalGeometry();
}

// Keeps the Full Screen check in step when the window manager changes the state. The null check
// covers events that arrive before CreateMenus.
void CMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_pFullScreen != nullptr)
        m_pFullScreen->setChecked(isFullScreen());
}

void CMainWindow::SetStatusText(std::string_view text)
{
    // An empty text brings back the bar's idle text.
    m_pStatusBar->TextPane()->setText(text.empty() ? CComboStatusBar::IdleText() : FromUtf8(text));
}

void CMainWindow::SetResultText(std::string_view text)
{
    m_pStatusBar->SetResultText(ui::CoreText(text));
}

CProcessCallback& CMainWindow::StatusProgress()
{
    return *m_pStatusBar;
}

// Also refreshes the tab texts, the title and the tab bar's visibility, so changed titles and
// options show up.
void CMainWindow::RefreshLists()
{
    FillRecentMenu(m_pRecentFiles, ID_RECENT_FILE_FIRST, false);
    FillRecentMenu(m_pRecentComparisons, ID_RECENT_COMPARISON_FIRST, true);
    for (auto& [page, frame] : m_frames)
        m_pTabs->setTabText(m_pTabs->indexOf(page), TabText(*frame));
    UpdateTitle();
    ApplyDocumentOptions();
}

void CMainWindow::FillRecentMenu(QMenu* menu, unsigned firstId, bool comparisons)
{
    // The previous entries are deleted before the menu is rebuilt from the current list.
    for (QAction* action : menu->actions())
        delete action;
    const CRecentFileList* list = nullptr;
    if (CFrameworkApp::Exists())
    {
        CVandrelApp& app = CVandrelApp::Get();
        list = comparisons ? static_cast<const CRecentFileList*>(app.GetRecentComparisonFiles())
                           : static_cast<const CRecentFileList*>(app.GetRecentFiles());
    }
    unsigned number = 0;
    if (list != nullptr)
        for (const CRecentFileList::Entry& entry : list->Entries())
        {
            // Entry n gets id firstId + n and the mnemonic (n+1) % 10: the first nine are &1 to
            // &9, the tenth is &0, and the eleventh starts again at &1.
            const QString text = QStringLiteral("&%1 ").arg((number + 1) % 10) +
                                 Literal(PathText(CRecentFileList::MenuText(entry.m_strPath)));
            QAction* action = CreateCommandAction(firstId + number, text, menu);
            action->setStatusTip(PathText(entry.m_strPath));
            menu->addAction(action);
            ++number;
        }
    // An empty list shows one disabled entry, so the submenu never opens blank.
    if (number == 0)
        menu->addAction(Tr(ui::kTextEmptyList))->setEnabled(false);
}

void CMainWindow::FillWindowList()
{
    const QList<QAction*> actions = m_pWindowMenu->actions();
    const qsizetype first = actions.indexOf(m_pWindowListSeparator) + 1;
    for (qsizetype i = first; i < actions.size(); ++i)
        delete actions[i];
    for (int index = 0; index < m_pTabs->count(); ++index)
    {
        QAction* action = m_pWindowMenu->addAction(
            m_pTabs->tabIcon(index), QStringLiteral("&%1 ").arg((index + 1) % 10) + m_pTabs->tabText(index));
        action->setCheckable(true);
        action->setChecked(index == m_pTabs->currentIndex());
        connect(action, &QAction::triggered, this, [this, index] { m_pTabs->setCurrentIndex(index); });
    }
    m_pWindowListSeparator->setVisible(m_pTabs->count() > 0);
}

// --- the document tabs ---

CQtFrame* CMainWindow::FrameAt(int index) const
{
    // An index of -1 yields a null widget, which is not in the map, so the result is null.
    const auto it = m_frames.find(m_pTabs->widget(index));
    return it != m_frames.end() ? it->second : nullptr;
}

QString CMainWindow::TabText(const CQtFrame& frame) const
{
    const CCommonDoc& document = frame.GetDocument();
    QString text = Literal(ui::CoreText(document.GetTitle()));
    // A comparison's title already marks each modified side with " *".
    if (document.IsModified() && !text.contains(QStringLiteral(" *")))
        text += QStringLiteral(" *");
    return text;
}

// Maps a document's resource id to a standard style icon. Any id not listed gets the plain file
// icon.
QIcon CMainWindow::DocumentIcon(int iconId) const
{
    switch (iconId)
    {
    case IDR_STARTPAGE:
        return style()->standardIcon(QStyle::SP_DirHomeIcon);
    case IDR_FOLDERCOMPARE:
        return style()->standardIcon(QStyle::SP_DirIcon);
    case IDR_PROJECTCOMPARE:
        return style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    case IDR_BINARYCOMPARE:
    case IDR_BINARYEDIT:
        return style()->standardIcon(QStyle::SP_DriveHDIcon);
    default:
        return style()->standardIcon(QStyle::SP_FileIcon);
    }
}

void CMainWindow::AddFramePage(CQtFrame& frame)
{
    QWidget* page = frame.GetPage();
    if (page == nullptr)
    {
        // A kind of document without a page of its own still gets a tab that says what it is.
        auto* placeholder = new QLabel(FromUtf8(frame.GetDocument().GetTitle()));
        placeholder->setAlignment(Qt::AlignCenter);
        frame.SetPage(placeholder);
        page = placeholder;
    }
    m_frames[page] = &frame;
    const CCommonDoc& document = frame.GetDocument();
    int iconId = document.GetIconId();
    // A document without an icon id of its own falls back to its template's resource id.
    if (iconId == 0 && document.GetDocTemplate() != nullptr)
        iconId = static_cast<int>(document.GetDocTemplate()->GetResourceId());
    // Signals are blocked so that addTab and setCurrentIndex do not call OnCurrentTabChanged. The
    // frame is then activated once, explicitly.
    const QSignalBlocker blocker(m_pTabs);
    const int index = m_pTabs->addTab(page, DocumentIcon(iconId), TabText(frame));
    m_pTabs->setTabToolTip(
        index, FromUtf8(document.GetPathName().empty() ? document.GetTitle() : document.GetPathName()));
    m_pTabs->setCurrentIndex(index);
    frame.ActivateFrame();
}

// Brings the frame's tab forward with signals blocked, then shows its menus, status text and
// title, and focuses its page.
void CMainWindow::ActivateFramePage(CQtFrame& frame)
{
    const int index = m_pTabs->indexOf(frame.GetPage());
    if (index >= 0 && index != m_pTabs->currentIndex())
    {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(index);
    }
    ShowFrameMenus(&frame);
    m_pStatusBar->SetDifferenceText(frame.StatusPaneText());
    UpdateTitle();
    if (index >= 0)
        m_pTabs->widget(index)->setFocus();
}

void CMainWindow::UpdateFramePage(CQtFrame& frame)
{
    const int index = m_pTabs->indexOf(frame.GetPage());
    // A frame whose page is not among the tabs is ignored.
    if (index < 0)
        return;
    m_pTabs->setTabText(index, TabText(frame));
    const CCommonDoc& document = frame.GetDocument();
    m_pTabs->setTabToolTip(
        index, FromUtf8(document.GetPathName().empty() ? document.GetTitle() : document.GetPathName()));
    if (index == m_pTabs->currentIndex())
        m_pStatusBar->SetDifferenceText(frame.StatusPaneText());
    UpdateTitle();
}

void CMainWindow::RemoveFramePage(CQtFrame& frame)
{
    QWidget* page = frame.GetPage();
    // When the active frame is being removed, its menus and status text go first and the
    // application's active frame is cleared.
    if (CFrameworkApp::Exists() && CFrameworkApp::App().GetActiveFrame() == &frame)
    {
        ShowFrameMenus(nullptr);
        m_pStatusBar->SetDifferenceText({});
        CFrameworkApp::App().SetActiveFrame(nullptr);
    }
    // The map entry goes before the tab does, so the page no longer maps to this frame once
    // removeTab changes the current tab.
    m_frames.erase(page);
    const int index = m_pTabs->indexOf(page);
    if (index >= 0)
        m_pTabs->removeTab(index); // the next tab becomes current and its frame active
    UpdateTitle();
}

void CMainWindow::OnCurrentTabChanged(int index)
{
    CQtFrame* frame = FrameAt(index);
    if (frame == nullptr)
        m_pStatusBar->SetDifferenceText({}); // a page without a document
    // m_bActivating stops re-entry when ActivateFrame itself changes the current tab.
    if (frame == nullptr || m_bActivating)
        return;
    m_bActivating = true;
    frame->ActivateFrame();
    m_bActivating = false;
}

void CMainWindow::ShowFrameMenus(CQtFrame* frame)
{
    // QPointer skips any frame menu that has already been deleted.
    for (const QPointer<QMenu>& menu : std::as_const(m_frameMenus))
        if (menu != nullptr)
            menuBar()->removeAction(menu->menuAction());
    m_frameMenus.clear();
    if (frame == nullptr)
        return;
    for (QMenu* menu : frame->FrameMenus())
    {
        // A frame's menus go in front of View, between Edit and View.
        menuBar()->insertMenu(m_pViewMenu->menuAction(), menu);
        UpdateCommandsBeforeShowing(menu);
        m_frameMenus.append(menu);
    }
}

void CMainWindow::CloseActiveDocument()
{
    if (!CFrameworkApp::Exists())
        return;
    if (CCommonDoc* document = CFrameworkApp::App().GetActiveDocument(); document != nullptr)
        CFrameworkApp::App().CloseDocument(*document);
}

void CMainWindow::ApplyDocumentOptions()
{
    // Without tabbed documents the documents are reached through the Window menu and Ctrl+Tab.
    if (m_pOptions != nullptr)
        m_pTabs->tabBar()->setVisible(m_pOptions->m_bTabbedDocuments);
}

void CMainWindow::SaveOptions()
{
    // Options changed from the window reach the disk at once, not only at a clean exit.
    if (CFrameworkApp::Exists())
        if (auto* app = dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()); app != nullptr)
            app->SaveOptions();
}

bool CMainWindow::IsStartPageActive() const
{
    return CFrameworkApp::Exists() &&
           dynamic_cast<CStartPageDoc*>(CFrameworkApp::App().GetActiveDocument()) != nullptr;
}

// Wraps around both ways: with 3 tabs, step -1 from index 0 gives (0 − 1 + 3) % 3 = 2. A single
// tab does not move.
void CMainWindow::StepDocument(int step)
{
    const int count = m_pTabs->count();
    if (count > 1)
        m_pTabs->setCurrentIndex((m_pTabs->currentIndex() + step + count) % count);
}

// --- closing, dropping, messages and idle work ---

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // Every document is asked; one the user keeps open keeps the program running.
    if (CFrameworkApp::Exists() && !CFrameworkApp::App().CloseAllDocuments())
    {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainWindow::OpenDroppedFiles(const std::vector<std::string>& paths)
{
    if (!CFrameworkApp::Exists())
        return;
    // Each dropped path is opened as its own document.
    for (const std::string& path : paths)
        CVandrelApp::Get().OpenDocumentFile(path);
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a URI list that yields at least one path is accepted, so other drops show as refused.
    if (event->mimeData()->hasFormat(QString::fromLatin1(ui::kUriListMime)) &&
        !ui::PathsOfUriList(event->mimeData()->data(QString::fromLatin1(ui::kUriListMime))).empty())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths =
        ui::PathsOfUriList(event->mimeData()->data(QString::fromLatin1(ui::kUriListMime)));
    if (paths.empty())
        return;
    event->acceptProposedAction();
    OpenDroppedFiles(paths);
}

void CMainWindow::DrainMessages()
{
    if (!CFrameworkApp::Exists())
        return;
    // Each message is handed to the application on the GUI thread, in the order TakeAll returns
    // them, and idle work is scheduled afterwards.
    for (const CPostedMessage& message : CMessageQueue::Process().TakeAll())
        CFrameworkApp::App().DispatchPostedMessage(message);
    ScheduleIdle();
}

void CMainWindow::ScheduleIdle()
{
    // An idle run already pending is not restarted, so a burst of events leads to a single OnIdle.
    if (!m_idleTimer.isActive())
        m_idleTimer.start();
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // These events end a user action. The filter only schedules idle work and never consumes an
    // event.
    switch (event->type())
    {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Shortcut:
    case QEvent::Drop:
        ScheduleIdle();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::OnIdle()
{
    if (!CFrameworkApp::Exists())
        return;
    // The application's idle work runs first, then the toolbar's actions are refreshed and the tab
    // bar option is applied again.
    CFrameworkApp::App().OnIdle();
    UpdateCommandActions(m_pToolBar->actions());
    ApplyDocumentOptions();
    // While the option is off, Escape stays with the widget that has the focus.
    if (QAction* escape = WindowAction("EscapeClose"); escape != nullptr && m_pOptions != nullptr)
        escape->setEnabled(m_pOptions->m_bEscToClose && !IsStartPageActive());
}
