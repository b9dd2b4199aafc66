/*
 * Builds and runs the window of one folder comparison: a vertical splitter holds the map bar with
 * the two comparison panes on top and the detail list below, and a horizontal splitter lays out
 * the panes and the merge bar between them. The constructor creates the widgets, links the two
 * panes to each other and to the map, wires their callbacks to the frame, then registers the
 * frame's commands and builds its menu. The focused item of the left pane is shown in the detail
 * list and on the main frame's status line. The display switches update the shared option holders
 * and are written to the profile, and the destructor stores column and map widths and clears the
 * callbacks.
 */
#include "ui/foldercompare/FolderCompareFrameEx.h"
#include "ui/foldercompare/FolderCompareReportDlg.h"

#include "ui/fileops/FolderMergeToolBar.h"

#include "app/VandrelApp.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/MainFrame.h"
#include "definitions/FolderCompareParams.h"
#include "fileops/SyncPlan.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderComparer.h"
#include "platform/Profile.h"
#include "ui/CommandAction.h"
#include "ui/foldercompare/FolderCompareDetailView.h"
#include "ui/foldercompare/FolderCompareMapView.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"
#include "ui/foldercompare/PathBar.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace
{
// Keeps the detail list below the panes from taking more than a quarter of the height when the
// window is made small: the panes are what the window is for.
class CDetailShare : public QObject
{
public:
    using QObject::QObject;

protected:
    // Watches the vertical splitter it is installed on; it never consumes the event, so the
    // splitter still handles its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The count check keeps Limit away from splitters that do not hold exactly the panes and
        // the detail list, since it reads sizes[0] and sizes[1].
        auto* splitter = qobject_cast<QSplitter*>(watched);
        // After the splitter has laid itself out at its new size.
        if (event->type() == QEvent::Resize && splitter != nullptr && splitter->count() == 2)
            QMetaObject::invokeMethod(splitter, [splitter] { Limit(*splitter); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    // Caps the detail list at a quarter of the splitter, but never below its own minimum. Example:
    // a total of 800 with the detail at 300 gives most = 200 and sizes {600, 200}; a total of 100
    // with a minimum of 40 gives most = 40.
    static void Limit(QSplitter& splitter)
    {
        const QList<int> sizes = splitter.sizes();
        const int total = sizes[0] + sizes[1];
        const QWidget* detail = splitter.widget(1);
        // An explicit minimum height, as the frame sets, wins over the size hint.
        const int least = detail->minimumHeight() > 0 ? detail->minimumHeight() : detail->minimumSizeHint().height();
        const int most = std::max(least, total / 4);
        if (total > 0 && sizes[1] > most)
            splitter.setSizes({total - most, most});
    }
};

// Translates in the same "FolderCompare" context the QT_TRANSLATE_NOOP marks use, so the tables
// below hold only source texts and are translated when the menu is built.
QString Tr(const char* text)
{
    return QCoreApplication::translate("FolderCompare", text);
}

struct MENU_ENTRY
{
    // A separator entry has a null text, which is never translated or read.
    unsigned m_nId; // 0: separator
    const char* m_text;
};

// Entries appear in the display filter submenu in this order, with each zero id becoming a
// separator.
constexpr MENU_ENTRY kDisplayEntries[] = {
    {ID_FC_SHOW_ALL, QT_TRANSLATE_NOOP("FolderCompare", "Show &All")},
    {0, nullptr},
    {45001, QT_TRANSLATE_NOOP("FolderCompare", "Show &Identical")},
    {45002, QT_TRANSLATE_NOOP("FolderCompare", "Show &Different")},
    {45003, QT_TRANSLATE_NOOP("FolderCompare", "Show Left &Orphans")},
    {45004, QT_TRANSLATE_NOOP("FolderCompare", "Show Right Orphans")},
    {45005, QT_TRANSLATE_NOOP("FolderCompare", "Show Left &Newer")},
    {45006, QT_TRANSLATE_NOOP("FolderCompare", "Show Right Newer")},
    {0, nullptr},
    {45103, QT_TRANSLATE_NOOP("FolderCompare", "Show All But Identical")},
    {45104, QT_TRANSLATE_NOOP("FolderCompare", "Show All &Different But Orphans")},
    {45105, QT_TRANSLATE_NOOP("FolderCompare", "Show &All But Orphans")},
    {45106, QT_TRANSLATE_NOOP("FolderCompare", "Show Just &Orphans")},
    {45107, QT_TRANSLATE_NOOP("FolderCompare", "Show Just Left Orphans")},
    {45108, QT_TRANSLATE_NOOP("FolderCompare", "Show Just Right Orphans")},
    {45109, QT_TRANSLATE_NOOP("FolderCompare", "Show Just &Left Newer")},
    {45110, QT_TRANSLATE_NOOP("FolderCompare", "Show Just &Right Newer")},
    {45111, QT_TRANSLATE_NOOP("FolderCompare", "Show Just Left Newer and Orphans")},
    {45112, QT_TRANSLATE_NOOP("FolderCompare", "Show Just Right Newer and Orphans")},
    {45113, QT_TRANSLATE_NOOP("FolderCompare", "Show Just Identical")},
};

// Column i becomes the command ID_FC_COLUMN_FIRST + i in the columns submenu, so the order here
// fixes which column each item toggles.
constexpr const char* kColumnTexts[] = {
    QT_TRANSLATE_NOOP("FolderCompare", "&Name"),      QT_TRANSLATE_NOOP("FolderCompare", "&Size"),
    QT_TRANSLATE_NOOP("FolderCompare", "&Modified"),  QT_TRANSLATE_NOOP("FolderCompare", "&Extension"),
    QT_TRANSLATE_NOOP("FolderCompare", "&Attributes"), QT_TRANSLATE_NOOP("FolderCompare", "&Version"),
    QT_TRANSLATE_NOOP("FolderCompare", "&CRC"),       QT_TRANSLATE_NOOP("FolderCompare", "&Type")};
} // namespace

// ---------------------------------------------------------------------------------------------

CFolderCompareSplitterWnd::CFolderCompareSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setObjectName("folderSplitter");
    // Neither pane nor the merge bar can be dragged down to nothing.
    setChildrenCollapsible(false);
    setHandleWidth(5);
}

void CFolderCompareSplitterWnd::SetPanesOrientation(int orientation)
{
    // Orientation 2 is vertical and any other value is horizontal, so an unknown stored value
    // falls back to side by side.
    setOrientation(orientation == kOneAboveTheOther ? Qt::Vertical : Qt::Horizontal);
    // Equal halves whichever way the panes lie.
    const int extent = orientation == kOneAboveTheOther ? height() : width();
    if (m_pMergeBar == nullptr)
    {
        // Before the merge bar is added the splitter has only the two panes, each given at least
        // 400 pixels.
        setSizes({std::max(400, extent / 2), std::max(400, extent / 2)});
        return;
    }
    // The bar only fits between panes that lie side by side; one above the other it is hidden
    // whatever the option says.
    const bool showBar = m_bShowMergeBar && orientation != kOneAboveTheOther;
    m_pMergeBar->setVisible(showBar);
    const int bar = showBar ? m_pMergeBar->width() : 0;
    // Three sizes: pane, bar, pane. Example: a width of 1000 with a 30-pixel bar gives {485, 30,
    // 485}; without the bar it gives {500, 0, 500}.
    setSizes({std::max(400, (extent - bar) / 2), bar, std::max(400, (extent - bar) / 2)});
}

void CFolderCompareSplitterWnd::SetMergeBar(QWidget* bar, bool show)
{
    m_pMergeBar = bar;
    m_bShowMergeBar = show;
    // Index 1 puts the bar between the panes, so both panes must already be added, as the frame's
    // constructor does.
    insertWidget(1, bar);
    setCollapsible(1, false);
    // Reapplies the current orientation so the sizes include the bar and its visibility follows
    // the rule above.
    SetPanesOrientation(GetPanesOrientation());
}

// ---------------------------------------------------------------------------------------------

CFolderCompareFrameEx::CFolderCompareFrameEx(CCommonDoc& document, IQtFrameHost& host,
                                             CFolderComparer& comparer, CGeneralOptions& options,
                                             platform::Profile& profile)
    : CQtFrame(document, host), m_doc(dynamic_cast<CFolderCompareDoc&>(document)), m_comparer(comparer),
      m_options(options), m_profile(profile)
{
    auto* page = new QWidget;
    page->setObjectName("folderComparePage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* vertical = new QSplitter(Qt::Vertical, page);
    vertical->setChildrenCollapsible(false);
    auto* top = new QWidget(vertical);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);

    m_pMap = new CFolderCompareMapView(m_doc, m_comparer, top);
    // A stored width outside 24 to 120 is clamped, and zero or below means the default of 40.
    // Example: 200 becomes 120.
    const int mapWidth = m_options.m_nMapBarSize > 0 ? std::clamp(m_options.m_nMapBarSize, 24, 120) : 40;
    m_pMap->setFixedWidth(mapWidth);
    topLayout->addWidget(m_pMap);

    m_pSplitter = new CFolderCompareSplitterWnd(top);
    for (int side = 0; side < 2; ++side)
    {
        // Side 0 is the left pane and side 1 the right one, the same index GetView and the command
        // handlers use.
        m_pViews[side] = new CFolderCompareViewEx(m_doc, m_comparer, m_options, side, m_pSplitter);
        m_pViews[side]->setObjectName(side == 0 ? "leftPane" : "rightPane");
        m_pViews[side]->resize(400, 400);
        m_pSplitter->addWidget(m_pViews[side]);
    }
    // Each pane is told of the other.
    m_pViews[0]->SetPeer(m_pViews[1]);
    m_pViews[1]->SetPeer(m_pViews[0]);
    // The merge bar needs both panes, so it is made only after they exist.
    m_pSplitter->SetMergeBar(new CFolderMergeToolBar(m_doc, m_pViews[0], m_pViews[1], m_pSplitter),
                             m_options.m_bShowMergeBar);
    topLayout->addWidget(m_pSplitter, 1);
    m_pMap->SetPanes(m_pViews[0], m_pViews[1]);

    m_pDetail = new CFolderCompareDetailView(m_doc, m_comparer, vertical);
    vertical->addWidget(top);
    vertical->addWidget(m_pDetail);
    // When the window grows or shrinks, the extra height goes to the panes and the detail list
    // keeps its size.
    vertical->setStretchFactor(0, 1);
    vertical->setStretchFactor(1, 0);
    // Room for both sides and the line that says why an item could not be compared.
    const int line = m_pDetail->fontMetrics().height() + 6;
    // Four detail lines plus a margin, a header and the two sides among them; the panes take 600
    // only as a starting ratio.
    vertical->setSizes({600, line * 4 + 8});
    // At the least, the header and one item.
    m_pDetail->setMinimumHeight(line * 2 + 4);
    // The filter is a child of the splitter, so it is deleted along with it.
    vertical->installEventFilter(new CDetailShare(vertical));
    layout->addWidget(vertical);

    // Applied after SetMergeBar so the stored orientation also decides whether the bar is shown.
    m_pSplitter->SetPanesOrientation(m_options.m_nPanesOrientation);
    m_pMap->setVisible(m_options.m_bShowMapBar);

    for (const QPointer<CFolderCompareViewEx>& view : m_pViews)
    {
        // Both panes report activation and scrolling; the scroll callback only repaints the map so
        // its frame of visible rows follows.
        view->m_onActivated = [this](CFolderCompareViewEx& active) { SetActiveView(&active); };
        view->m_onScrolled = [this] { m_pMap->update(); };
    }
    // Only the left pane reports focus changes; the detail list and the status line show both
    // sides of an item anyway.
    m_pViews[0]->m_onFocusChanged = [this](CFolderCompareItem* item) { OnFocusedItem(item); };
    // Tab goes from one tree to the other and on to the detail list; the path bars follow.
    QWidget::setTabOrder(m_pViews[0]->GetTree(), m_pViews[1]->GetTree());
    QWidget::setTabOrder(m_pViews[1]->GetTree(), m_pDetail);
    // The left pane starts as the active view.
    SetActiveView(m_pViews[0]);
    SetPage(page);

    RegisterCommands();
    BuildMenu();
}

CFolderCompareFrameEx::~CFolderCompareFrameEx()
{
    for (const QPointer<CFolderCompareViewEx>& view : m_pViews)
        if (view != nullptr)
        {
            // The QPointer checks skip views already destroyed with the page.
            view->StoreColumnWidths();
            // The page outlives this part of the frame: its views must not call back into it.
            view->m_onActivated = nullptr;
            view->m_onFocusChanged = nullptr;
            view->m_onScrolled = nullptr;
        }
    if (m_pDetail != nullptr)
        m_pDetail->StoreColumnWidths();
    if (m_pMap != nullptr)
        m_options.m_nMapBarSize = m_pMap->width();
    // The frame no longer has an active view once it is gone.
    SetActiveView(nullptr);
}

void CFolderCompareFrameEx::OnFocusedItem(CFolderCompareItem* item)
{
    // Called with null as well, so the detail list follows even when no item is focused; the
    // status line is only set for a real item.
    if (m_pDetail != nullptr)
        m_pDetail->ShowItem(item);
    // Without a framework application or a main frame there is no status line to write to.
    IMainFrame* main = CFrameworkApp::Exists() ? CFrameworkApp::App().GetMainFrame() : nullptr;
    if (main == nullptr || item == nullptr)
        return;
    std::string text = item->GetName();
    if (!item->IsFolder())
    {
        const auto left = FolderRowTexts(*item, 0);
        const auto right = FolderRowTexts(*item, 1);
        // For files the status line reads the name, then the left and right size, then the left
        // and right modified time, each pair joined by " : " and the groups by four spaces, for
        // example "a.txt    12 : 14    <left time> : <right time>".
        text += "    " + left[FOLDER_COLUMN_SIZE] + " : " + right[FOLDER_COLUMN_SIZE];
        text += "    " + left[FOLDER_COLUMN_MODIFIED] + " : " + right[FOLDER_COLUMN_MODIFIED];
    }
    // The error text is added for folders too.
    if (item->IsError())
        text += "    " + item->GetErrorText();
    main->SetStatusText(text);
}

void CFolderCompareFrameEx::ToggleOrientation()
{
    // Flips between the two orientations; the stored value is kept in the options and in the
    // profile so new windows start the same way.
    const int orientation = m_pSplitter->GetPanesOrientation() == CFolderCompareSplitterWnd::kSideBySide
                                ? CFolderCompareSplitterWnd::kOneAboveTheOther
                                : CFolderCompareSplitterWnd::kSideBySide;
    m_pSplitter->SetPanesOrientation(orientation);
    m_options.m_nPanesOrientation = orientation;
    StoreInt("Settings", "PanesOrientation", orientation);
    // Rows move when the panes change shape, so each tree scrolls its current row back into view.
    for (const QPointer<CFolderCompareViewEx>& view : m_pViews)
        if (const QModelIndex current = view->GetTree()->currentIndex(); current.isValid())
            view->GetTree()->scrollTo(current);
}

void CFolderCompareFrameEx::ToggleMapBar()
{
    // The current state is read from the widget, so the option cannot drift from what is shown.
    const bool show = m_pMap->isHidden();
    m_pMap->setVisible(show);
    m_options.m_bShowMapBar = show;
    StoreInt("Settings", "ShowMapBar", show ? 1 : 0);
}

void CFolderCompareFrameEx::ToggleGridLines()
{
    // The switch lives on the shared comparer, so it is stored under the comparer's options
    // section rather than "Settings", and each pane reapplies it.
    m_comparer.m_bShowGridLines = !m_comparer.m_bShowGridLines;
    StoreInt(CFolderCompareOptions::kSettingsSection, "ShowGridLines", m_comparer.m_bShowGridLines ? 1 : 0);
    for (const QPointer<CFolderCompareViewEx>& view : m_pViews)
        view->ApplyGridLines();
}

void CFolderCompareFrameEx::StoreInt(std::string_view section, std::string_view name, int value)
{
    m_profile.WriteProfileInt(section, name, value);
}

void CFolderCompareFrameEx::UpOneLevel(int side)
{
    m_pViews[side]->GetPathBar()->UpOneLevel();
}

void CFolderCompareFrameEx::RegisterCommands()
{
    // Each command pairs a handler with an update handler that sets the check or enabled state of
    // its menu item.
    OnCommand(ID_FC_TOGGLE_ORIENTATION, [this] { ToggleOrientation(); }, [this](CCmdUI& ui) {
        ui.SetCheck(m_pSplitter->GetPanesOrientation() == CFolderCompareSplitterWnd::kOneAboveTheOther ? 1 : 0);
    });
    OnCommand(ID_FC_MAP_BAR, [this] { ToggleMapBar(); }, [this](CCmdUI& ui) { ui.SetCheck(m_pMap->isHidden() ? 0 : 1); });
    OnCommand(ID_FC_GRID_LINES, [this] { ToggleGridLines(); },
              [this](CCmdUI& ui) { ui.SetCheck(m_comparer.m_bShowGridLines ? 1 : 0); });
    for (int side = 0; side < 2; ++side)
        OnCommand(
            side == 0 ? ID_FC_FOLDER_PROPERTIES_LEFT : ID_FC_FOLDER_PROPERTIES_RIGHT,
            [this, side] {
                // GetView can return null once the page and its views are gone.
                if (CFolderCompareViewEx* view = GetView(side); view != nullptr)
                    view->ShowRootProperties();
            },
            [this, side](CCmdUI& ui) {
                const CFolderCompareViewEx* view = GetView(side);
                ui.Enable(view != nullptr && view->HasRootFolder());
            });
    // A report needs a finished comparison with a root item.
    OnCommand(ID_FC_REPORT, [this] { ShowFolderCompareReport(m_doc, m_comparer, m_pSplitter); },
              [this](CCmdUI& ui) { ui.Enable(!m_doc.IsRunning() && m_doc.GetRootItem() != nullptr); });
    for (int side = 0; side < 2; ++side)
        OnCommand(side == 0 ? ID_FC_UP_LEFT : ID_FC_UP_RIGHT, [this, side] { UpOneLevel(side); }, [this, side](CCmdUI& ui) {
            const CFolderCompareParams* params = m_doc.GetFolderParams();
            // A path with no relative part, such as "/" or "C:\", is already a root and cannot go
            // up; "/home/a" has the relative part "home/a" and enables the command. It is also off
            // while a comparison runs or without folder parameters.
            ui.Enable(!m_doc.IsRunning() && params != nullptr &&
                      std::filesystem::path(params->m_objects[static_cast<std::size_t>(side)].m_strPath).has_relative_path());
        });
}

void CFolderCompareFrameEx::BuildMenu()
{
    // The menu has no parent widget; the frame owns it through m_pMenu and it is deleted with the
    // frame.
    m_pMenu = std::make_unique<QMenu>(QCoreApplication::translate("FolderCompare", "&Compare"));
    QMenu* menu = m_pMenu.get();
    // Texts are passed untranslated and translated here through Tr, so callers use the
    // QT_TRANSLATE_NOOP marks or table entries.
    auto add = [](QMenu* target, unsigned id, const char* text, const QKeySequence& key = QKeySequence()) {
        target->addAction(CreateCommandAction(id, Tr(text), target, key));
    };
    add(menu, ID_FC_RECOMPARE, QT_TRANSLATE_NOOP("FolderCompare", "&Recompare"), QKeySequence(Qt::Key_F5));
    add(menu, ID_FC_RELOAD, QT_TRANSLATE_NOOP("FolderCompare", "Re&load"), QKeySequence(Qt::CTRL | Qt::Key_R));
    add(menu, ID_FC_PROPERTIES, QT_TRANSLATE_NOOP("FolderCompare", "Comparison &Properties..."));
    add(menu, ID_FC_REPORT, QT_TRANSLATE_NOOP("FolderCompare", "&Report..."));
    menu->addSeparator();
    // Project comparisons get their own synchronization commands, with the same menu texts.
    const bool project = IsProjectComparison(m_doc);
    add(menu, project ? ID_SYNC_PROJECT_TO_RIGHT : ID_SYNC_TO_RIGHT, QT_TRANSLATE_NOOP("FolderCompare", "Synchronize to Right..."));
    add(menu, project ? ID_SYNC_PROJECT_TO_LEFT : ID_SYNC_TO_LEFT, QT_TRANSLATE_NOOP("FolderCompare", "Synchronize to Left..."));
    add(menu, project ? ID_SYNC_PROJECT_CUSTOM : ID_SYNC_CUSTOM, QT_TRANSLATE_NOOP("FolderCompare", "Custom &Synchronization..."));
    menu->addSeparator();

    QMenu* display = menu->addMenu(QCoreApplication::translate("FolderCompare", "&Display Filters"));
    for (const MENU_ENTRY& entry : kDisplayEntries)
        if (entry.m_nId == 0)
            display->addSeparator();
        else
            add(display, entry.m_nId, entry.m_text);
    UpdateCommandsBeforeShowing(display);
    QMenu* columns = menu->addMenu(QCoreApplication::translate("FolderCompare", "C&olumns"));
    for (unsigned column = 0; column < std::size(kColumnTexts); ++column)
        add(columns, ID_FC_COLUMN_FIRST + column, kColumnTexts[column]);
    UpdateCommandsBeforeShowing(columns);
    add(menu, ID_FC_SUPPRESS_FILTERS, QT_TRANSLATE_NOOP("FolderCompare", "&Suppress Filters"));
    add(menu, ID_FC_SHOW_HIDDEN, QT_TRANSLATE_NOOP("FolderCompare", "Show &Hidden Items"));
    menu->addSeparator();

    add(menu, ID_FC_SWAP_PANES, QT_TRANSLATE_NOOP("FolderCompare", "Swap Panes"));
    QMenu* readOnly = menu->addMenu(QCoreApplication::translate("FolderCompare", "Read-&only"));
    add(readOnly, ID_FC_READONLY_LEFT, QT_TRANSLATE_NOOP("FolderCompare", "&Left"));
    add(readOnly, ID_FC_READONLY_RIGHT, QT_TRANSLATE_NOOP("FolderCompare", "&Right"));
    UpdateCommandsBeforeShowing(readOnly);
    QMenu* properties = menu->addMenu(QCoreApplication::translate("FolderCompare", "Folder Propert&ies"));
    add(properties, ID_FC_FOLDER_PROPERTIES_LEFT, QT_TRANSLATE_NOOP("FolderCompare", "&Left"));
    add(properties, ID_FC_FOLDER_PROPERTIES_RIGHT, QT_TRANSLATE_NOOP("FolderCompare", "&Right"));
    UpdateCommandsBeforeShowing(properties);
    QMenu* up = menu->addMenu(QCoreApplication::translate("FolderCompare", "&Up One Level"));
    add(up, ID_FC_UP_LEFT, QT_TRANSLATE_NOOP("FolderCompare", "&Left"));
    add(up, ID_FC_UP_RIGHT, QT_TRANSLATE_NOOP("FolderCompare", "&Right"));
    add(up, ID_FC_UP_BOTH, QT_TRANSLATE_NOOP("FolderCompare", "&Both"));
    UpdateCommandsBeforeShowing(up);
    menu->addSeparator();

    add(menu, ID_FC_EXPAND_ALL, QT_TRANSLATE_NOOP("FolderCompare", "E&xpand All"));
    add(menu, ID_FC_COLLAPSE_ALL, QT_TRANSLATE_NOOP("FolderCompare", "Co&llapse All"));
    add(menu, ID_FC_QUICK_MERGE, QT_TRANSLATE_NOOP("FolderCompare", "Quick Merge Mode"));
    menu->addSeparator();
    add(menu, ID_FC_FIRST_DIFFERENCE, QT_TRANSLATE_NOOP("FolderCompare", "&First Difference"), QKeySequence(Qt::ALT | Qt::Key_Home));
    add(menu, ID_FC_PREVIOUS_DIFFERENCE, QT_TRANSLATE_NOOP("FolderCompare", "&Previous Difference"), QKeySequence(Qt::ALT | Qt::Key_Up));
    add(menu, ID_FC_NEXT_DIFFERENCE, QT_TRANSLATE_NOOP("FolderCompare", "&Next Difference"), QKeySequence(Qt::ALT | Qt::Key_Down));
    add(menu, ID_FC_LAST_DIFFERENCE, QT_TRANSLATE_NOOP("FolderCompare", "L&ast Difference"), QKeySequence(Qt::ALT | Qt::Key_End));
    menu->addSeparator();
    add(menu, ID_FC_TOGGLE_ORIENTATION, QT_TRANSLATE_NOOP("FolderCompare", "Toggle &Orientation"));
    add(menu, ID_FC_MAP_BAR, QT_TRANSLATE_NOOP("FolderCompare", "&Map Bar"));
    add(menu, ID_FC_GRID_LINES, QT_TRANSLATE_NOOP("FolderCompare", "&Grid Lines"));
    UpdateCommandsBeforeShowing(menu);
}

QList<QMenu*> CFolderCompareFrameEx::FrameMenus() const
{
    // The frame offers only this one menu and keeps owning it.
    return {m_pMenu.get()};
}

void RegisterFolderCompareFrames()
{
    RegisterQtFrameFactory(IDR_FOLDERCOMPARE, [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame> {
        // Documents that are not folder comparisons get a plain frame, so the
        // CFolderCompareFrameEx constructor's cast never fails.
        if (dynamic_cast<CFolderCompareDoc*>(&document) == nullptr)
            return std::make_unique<CQtFrame>(document, host);
        // The application's option holders reach the window's views from here.
        CVandrelApp& app = CVandrelApp::Get();
        return std::make_unique<CFolderCompareFrameEx>(document, host, app.GetFolderComparer(),
                                                       app.GetGeneralOptions(), app.GetProfile());
    });
}
