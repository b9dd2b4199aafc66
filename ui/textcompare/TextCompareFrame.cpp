/*
 * Builds and wires the text comparison window. The constructor creates two side views over the
 * document's display buffers, the splitter with the merge bar, the map bar and the detail pane,
 * then links them to each other and to the document. Document updates reach the window through a
 * small CView observer that calls Refresh. Caret moves and scrolling reach it through the Qt
 * connections made in ConnectViews, and both paths end in FollowCaret, which moves the detail pane
 * and the map. The frame is also the map bar's data source, and it registers its menu, command
 * handlers and its own factory.
 */
#include "ui/textcompare/TextCompareFrame.h"
#include "ui/textcompare/TextCompareReportDlg.h"

#include "app/VandrelApp.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/GeneralOptions.h"
#include "app/framework/View.h"
#include "platform/Profile.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextComparer.h"
#include "ui/CommandAction.h"
#include "ui/QtText.h"
#include "ui/editor/EditorOptionsPage.h"
#include "ui/textcompare/SaveFileDlg.h"
#include "ui/textcompare/SaveFilesDialog.h"
#include "ui/textcompare/TextCompareDetailView.h"
#include "ui/textcompare/TextCompareSplitterWnd.h"
#include "ui/textcompare/TextCompareView.h"
#include "ui/textcompare/TextMergeToolBar.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
// Translates in the "TextCompare" context, the same one the QT_TRANSLATE_NOOP markers in BuildMenu
// use, so the marked strings are found at run time.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TextCompare", text);
}

// The frame's observer of the document: every update of the document refreshes the window.
class CTextCompareFrameView : public CView
{
public:
    explicit CTextCompareFrameView(CTextCompareFrame& frame) : m_frame(frame) {}
    // The arguments are ignored: any update, whatever its hint, refreshes the whole window.
    void OnUpdate(CView*, long, void*) override { m_frame.Refresh(); }

private:
    CTextCompareFrame& m_frame;
};
} // namespace

CTextCompareFrame::CTextCompareFrame(CCommonDoc& document, IQtFrameHost& host, CTextComparer& comparer,
                                     const CGeneralOptions& options, const platform::Profile* profile)
    : CQtFrame(document, host), m_doc(dynamic_cast<CTextCompareDoc&>(document)), m_comparer(comparer)
{
    // The colours are loaded before any widget is built, because the views, the map and the detail
    // pane keep a reference to m_colors. Without a profile the defaults stay.
    if (profile != nullptr)
        m_colors.Load(*profile);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TextComparePage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The system fixed-width font, a tab size of 4 and no wrapping hold when there is no
    // application object of the expected type.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int tabSize = 4;
    bool wrap = false;
    if (auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr)
    {
        const CSyntaxEditOptions& editor = app->GetSyntaxEditOptions();
        // An empty face keeps the system family, but the size is always taken from the editor
        // options.
        if (!editor.m_strFontFace.empty())
            font.setFamily(ui::FromUtf8(editor.m_strFontFace));
        font.setPointSize(editor.m_nFontSize);
        tabSize = editor.m_nTabSize;
        wrap = editor.m_bWordWrap;
    }

    // Each side's view draws that side's display buffer and is registered with the document.
    for (int side = 0; side < 2; ++side)
    {
        m_pViews[side] = new CTextCompareViewEx(m_doc, side, m_colors, m_comparer);
        m_pViews[side]->SetEditorFont(font);
        ApplyEditorSettings(*m_pViews[side]);
        m_doc.GetSide(side).SetTabSize(tabSize);
        m_pViews[side]->SetBuffer(&m_doc.GetDisplayBuffer(side));
        m_doc.SetSideView(side, m_pViews[side]);
    }
    // Pairing the views needs both of them, hence a second loop.
    for (int side = 0; side < 2; ++side)
    {
        m_pViews[side]->SetFacingView(m_pViews[1 - side]);
        m_pViews[side]->SetWordWrap(wrap);
    }
    m_pMergeBar = new CTextMergeToolBar(m_doc);
    m_pSplitter = new CTextCompareSplitterWnd(m_pViews[0], m_pViews[1], m_pMergeBar);
    m_pSplitter->SetMergeBarShown(options.m_bShowMergeBar);

    auto* top = new QWidget(page);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_pMap = new CTextCompareMapView(*this, m_colors, top);
    // For example, a stored size of 200 becomes 120, 10 becomes 24, and zero or less gives 40.
    m_pMap->setFixedWidth(options.m_nMapBarSize > 0 ? std::clamp(options.m_nMapBarSize, 24, 120) : 40);
    m_pMap->setVisible(options.m_bShowMapBar);
    topLayout->addWidget(m_pMap);
    topLayout->addWidget(m_pSplitter, 1);
    layout->addWidget(top, 1);

    m_pDetail = new CTextCompareDetailView(m_doc, m_colors, m_comparer, page);
    m_pDetail->SetEditorFont(font);
    ApplyEditorSettings(*m_pDetail);
    // The height is set again after the font change, because the detail view's constructor set it
    // from the line height of its default font.
    m_pDetail->setFixedHeight(2 * m_pDetail->GetLineHeight() + 6 + m_pDetail->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(m_pDetail);

    // The document asks its save questions through these callbacks, with the host window as
    // parent. The destructor clears them again.
    m_doc.SetSaveFilesQuestion([this](SAVE_FILES_CHOICE& choice) { return AskSaveFiles(choice, GetHost().HostWindow()); });
    m_doc.SetSaveAsQuestion([this](int side, SAVE_AS_CHOICE& choice)
                            { return AskSaveAs(side, choice, GetHost().HostWindow()); });
    // The map bar's context menu is the comparison's menu.
    m_pMap->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda reads m_pMenu only when the menu is requested, so it may be built later by
    // BuildMenu.
    QObject::connect(m_pMap, &QWidget::customContextMenuRequested, m_pMap,
                     [this](const QPoint& point) { m_pMenu->exec(m_pMap->mapToGlobal(point)); });
    // All the widgets exist before the connections, the menu and the commands are made. The
    // Refresh at the end shows the document's current state.
    ConnectViews();
    BuildMenu();
    RegisterCommands();
    m_pView = std::make_unique<CTextCompareFrameView>(*this);
    m_doc.AddView(m_pView.get());
    SetActiveView(m_pView.get());
    // Focus given to the page goes to the right-hand view.
    page->setFocusProxy(m_pViews[1]);
    SetPage(page);
    Refresh();
}

CTextCompareFrame::~CTextCompareFrame()
{
    // Drops each link the constructor gave the document: the observer, both question callbacks and
    // both side views.
    m_doc.RemoveView(m_pView.get());
    m_doc.SetSaveFilesQuestion({});
    m_doc.SetSaveAsQuestion({});
    for (int side = 0; side < 2; ++side)
    {
        m_doc.SetSideView(side, nullptr);
        // The buffers belong to the document, so the views are only detached from them.
        m_pViews[side]->SetBuffer(nullptr);
    }
}

QList<QMenu*> CTextCompareFrame::FrameMenus() const
{
    // The window adds a single menu, owned by m_pMenu.
    return {m_pMenu.get()};
}

void CTextCompareFrame::ConnectViews()
{
    for (int side = 0; side < 2; ++side)
    {
        CTextCompareView* view = m_pViews[side];
        CTextCompareView* other = m_pViews[1 - side];
        // The two sides scroll together: their rows face each other, display line by display line
        // when they wrap (a wrapped row takes the same height on both sides).
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, other,
                         [this, other](int value)
                         {
                             // Setting the other bar emits its own valueChanged, which sets this
                             // bar to the value it already has. QScrollBar emits only on a real
                             // change, so the echo stops there.
                             other->verticalScrollBar()->setValue(value);
                             m_pMergeBar->Invalidate();
                             m_pMap->UpdatePosition();
                         });
        QObject::connect(view, &CSyntaxEditView::WrapChanged, other,
                         [this, other]
                         {
                             // The other side's wrap is worked out again, so wrapped rows keep the
                             // same height on both sides.
                             other->InvalidateWrap(false);
                             m_pMergeBar->Invalidate();
                             m_pMap->UpdatePosition();
                         });
        // Horizontal scrolling is mirrored straight from one bar to the other.
        QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, other->horizontalScrollBar(),
                         &QScrollBar::setValue);
        QObject::connect(view, &CSyntaxEditView::CursorMoved, view,
                         [this, side]
                         {
                             // A caret move in an unfocused view still refreshes the detail pane,
                             // but it keeps the current active side.
                             if (m_pViews[side]->hasFocus())
                                 m_nActiveSide = side;
                             FollowCaret();
                         });
        QObject::connect(view, &CTextCompareView::Activated, view,
                         [this](int activated)
                         {
                             m_nActiveSide = activated;
                             FollowCaret();
                         });
        QObject::connect(view, &CSyntaxEditView::BufferChanged, view,
                         [this]
                         {
                             // An edit changes row colours, so the map's cached runs are dropped
                             // and the merge bar is redrawn.
                             m_pMap->InvalidateRows();
                             m_pMergeBar->Invalidate();
                         });
    }
}

CTextCompareView* CTextCompareFrame::ActiveView() const
{
    return m_pViews[m_nActiveSide];
}

void CTextCompareFrame::FollowCaret()
{
    // The detail pane follows the active side's caret row. A row that is out of range leaves the
    // pane empty.
    m_pDetail->ShowRow(ActiveView()->GetCursorPos().line);
    // Navigation moves the carets without a document update: the counter and the map follow here.
    GetHost().UpdateFramePage(*this);
    m_pMap->UpdatePosition();
}

QString CTextCompareFrame::StatusPaneText() const
{
    return ui::FromUtf8(m_doc.GetDiffStatusText());
}

void CTextCompareFrame::Refresh()
{
    // Without parameters of the expected type, both path bars show an empty path.
    const auto* params = dynamic_cast<const CTextCompareParams*>(m_doc.GetParams());
    for (int side = 0; side < 2; ++side)
    {
        const std::string path = params != nullptr ? params->m_objects[static_cast<std::size_t>(side)].m_strPath : std::string();
        m_pSplitter->SetPath(side, ui::PathText(path), m_doc.IsSideReadOnly(side));
    }
    m_pMap->InvalidateRows();
    m_pMergeBar->Invalidate();
    // Each viewport is repainted, so new colours show even where no text changed.
    for (CTextCompareView* view : m_pViews)
        view->viewport()->update();
    // FollowCaret runs last, so the detail pane shows the new content of the caret row.
    FollowCaret();
}

// --- map bar -------------------------------------------------------------------------------------

int CTextCompareFrame::GetMapRowCount() const
{
    // The shorter side's count is used, so each map row has a row on both sides.
    return std::min(m_pViews[0]->GetRowCount(), m_pViews[1]->GetRowCount());
}

int CTextCompareFrame::GetMapRowColor(int side, int row) const
{
    return m_pViews[side]->RowColorIndex(row);
}

bool CTextCompareFrame::GetCurrentBlock(int& firstRow, int& lastRow) const
{
    CTextSection section;
    // No block is reported while a display filter is active or when the current difference has no
    // section.
    if (m_doc.GetDisplayFilter() != TEXT_FILTER_ALL || !m_doc.GetSections().GetAt(m_doc.GetCurrentDifference(), section))
        return false;
    // The left side's apparent rows serve both bars. The max keeps an empty block one row tall:
    // first 10 and last 9 give rows 10 to 10.
    firstRow = section.nLeftApparentFirst;
    lastRow = std::max(section.nLeftApparentLast, section.nLeftApparentFirst);
    return m_doc.GetCurrentDifference() >= 0;
}

void CTextCompareFrame::GetVisibleRows(int& topRow, int& rowCount) const
{
    // The left view stands for both sides, because ConnectViews keeps the two scroll positions in
    // step.
    topRow = m_pViews[0]->GetTopLine();
    rowCount = m_pViews[0]->GetVisibleRowCount();
}

int CTextCompareFrame::GetCaretRow() const
{
    return ActiveView()->GetCursorPos().line;
}

ITextCompareMapSource::EResult CTextCompareFrame::GetMapResult() const
{
    // GetContext is reached through a non-const reference; the context is only read here.
    const CTextCompareContext& context = const_cast<CTextCompareDoc&>(m_doc).GetContext();
    // Binary content gives kOther first. Any remaining section gives kDifferent, otherwise trivial
    // differences decide between kOnlyTrivial and kIdentical.
    if (context.m_bBinary)
        return kOther;
    if (m_doc.GetSections().GetCount() > 0)
        return kDifferent;
    return context.m_nTrivialDifferences > 0 ? kOnlyTrivial : kIdentical;
}

int CTextCompareFrame::GetLineHeight() const
{
    return m_pViews[0]->GetLineHeight();
}

void CTextCompareFrame::ScrollToRow(int row, int side)
{
    // The row lands in the middle of the views.
    const int top = std::max(0, row - m_pViews[0]->GetVisibleRowCount() / 2);
    // For example, row 100 with 40 visible rows gives top 80, and rows near the start clamp to 0.
    m_pViews[0]->ScrollToLine(top);
    m_pViews[1]->ScrollToLine(top);
    // The clicked bar's side becomes active, but the caret does not move, so the detail pane keeps
    // its row.
    m_nActiveSide = side;
    m_pMap->UpdatePosition();
}

// --- commands ------------------------------------------------------------------------------------

void CTextCompareFrame::RegisterCommands()
{
    // Each command gets a run action and, where it has a check state, an update action that sets
    // the menu's check mark.
    OnCommand(ID_TEXT_SWAP_PANES, [this] { m_pSplitter->SwapPanes(); },
              [this](CCmdUI& ui) { ui.SetCheck(m_pSplitter->IsSwapped() ? 1 : 0); });
    OnCommand(ID_TEXT_SIDE_BY_SIDE, [this] { m_pSplitter->SetSideBySide(true); },
              [this](CCmdUI& ui) { ui.SetCheck(m_pSplitter->IsSideBySide() ? 1 : 0); });
    OnCommand(ID_TEXT_OVER_UNDER, [this] { m_pSplitter->SetSideBySide(false); },
              [this](CCmdUI& ui) { ui.SetCheck(m_pSplitter->IsSideBySide() ? 0 : 1); });
    OnCommand(ID_TEXT_TOGGLE_ORIENTATION, [this] { m_pSplitter->SetSideBySide(!m_pSplitter->IsSideBySide()); });
    // The report dialog is modal, parented to the splitter, and gets the comparer's report
    // settings.
    OnCommand(ID_TEXT_REPORT, [this] {
        CTextCompareReportDlg dialog(m_doc, m_comparer.m_report, m_pSplitter);
        dialog.exec();
    });
    // The left view's wrap state stands for both, since SetWordWrap always sets the two together.
    OnCommand(ID_TEXT_WRAP_LINES, [this] { SetWordWrap(!m_pViews[0]->GetWordWrap()); },
              [this](CCmdUI& ui) { ui.SetCheck(m_pViews[0]->GetWordWrap() ? 1 : 0); });
}

void CTextCompareFrame::SetWordWrap(bool wrap)
{
    // Both views change together, so facing rows keep equal heights. The merge bar and the map are
    // then redrawn for the new row positions.
    for (CTextCompareView* view : m_pViews)
        view->SetWordWrap(wrap);
    m_pMergeBar->Invalidate();
    m_pMap->UpdatePosition();
    // The choice is the text editor's setting: the next window opens the same way.
    if (auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr)
    {
        // The option is saved to the profile right away.
        app->GetSyntaxEditOptions().m_bWordWrap = wrap;
        app->GetSyntaxEditOptions().SaveToRegistry(app->GetProfile());
    }
}

void CTextCompareFrame::BuildMenu()
{
    m_pMenu = std::make_unique<QMenu>(Tr("&Compare"));
    m_pMenu->setObjectName(QStringLiteral("TextCompareMenu"));
    QMenu* menu = m_pMenu.get();
    // add puts a command action for id into target, with the translated text and an optional
    // shortcut.
    const auto add = [](QMenu* target, unsigned id, const char* text, const QKeySequence& key = QKeySequence())
    { target->addAction(CreateCommandAction(id, Tr(text), target, key)); };
    add(menu, ID_TEXT_RECOMPARE, QT_TRANSLATE_NOOP("TextCompare", "&Recompare"), QKeySequence(Qt::Key_F5));
    add(menu, ID_TEXT_PROPERTIES, QT_TRANSLATE_NOOP("TextCompare", "Comparison &Properties..."));
    add(menu, ID_TEXT_REPORT, QT_TRANSLATE_NOOP("TextCompare", "Comparison Re&port..."));
    menu->addSeparator();
    add(menu, ID_TEXT_FIRST_DIFF, QT_TRANSLATE_NOOP("TextCompare", "&First Difference"), QKeySequence(Qt::ALT | Qt::Key_Home));
    add(menu, ID_TEXT_PREV_DIFF, QT_TRANSLATE_NOOP("TextCompare", "&Previous Difference"), QKeySequence(Qt::ALT | Qt::Key_Up));
    add(menu, ID_TEXT_NEXT_DIFF, QT_TRANSLATE_NOOP("TextCompare", "&Next Difference"), QKeySequence(Qt::ALT | Qt::Key_Down));
    add(menu, ID_TEXT_LAST_DIFF, QT_TRANSLATE_NOOP("TextCompare", "&Last Difference"), QKeySequence(Qt::ALT | Qt::Key_End));
    menu->addSeparator();
    add(menu, ID_TEXT_COPY_TO_LEFT, QT_TRANSLATE_NOOP("TextCompare", "Copy to &Left"), QKeySequence(Qt::ALT | Qt::Key_Left));
    add(menu, ID_TEXT_COPY_TO_RIGHT, QT_TRANSLATE_NOOP("TextCompare", "Copy to &Right"), QKeySequence(Qt::ALT | Qt::Key_Right));
    add(menu, ID_TEXT_COPY_LEFT_ADVANCE, QT_TRANSLATE_NOOP("TextCompare", "Copy to Left and Advance"),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left));
    add(menu, ID_TEXT_COPY_RIGHT_ADVANCE, QT_TRANSLATE_NOOP("TextCompare", "Copy to Right and Advance"),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right));
    add(menu, ID_TEXT_COPY_ALL_TO_LEFT, QT_TRANSLATE_NOOP("TextCompare", "Copy All to Left"));
    add(menu, ID_TEXT_COPY_ALL_TO_RIGHT, QT_TRANSLATE_NOOP("TextCompare", "Copy All to Right"));
    add(menu, ID_TEXT_INSERT_TO_LEFT, QT_TRANSLATE_NOOP("TextCompare", "Insert different block from right to left"));
    add(menu, ID_TEXT_INSERT_TO_RIGHT, QT_TRANSLATE_NOOP("TextCompare", "Insert different block from left to right"));
    add(menu, ID_TEXT_DELETE_BLOCK, QT_TRANSLATE_NOOP("TextCompare", "&Delete Block"), QKeySequence(Qt::ALT | Qt::Key_Delete));
    add(menu, ID_TEXT_SELECT_BLOCK, QT_TRANSLATE_NOOP("TextCompare", "Select different block"));
    add(menu, ID_TEXT_COPY_BLOCK, QT_TRANSLATE_NOOP("TextCompare", "Copy different block"));
    add(menu, ID_TEXT_QUICK_MERGE, QT_TRANSLATE_NOOP("TextCompare", "Quick Merge Mode"), QKeySequence(Qt::Key_F9));
    menu->addSeparator();
    add(menu, ID_TEXT_UNDO, QT_TRANSLATE_NOOP("TextCompare", "&Undo"));
    add(menu, ID_TEXT_REDO, QT_TRANSLATE_NOOP("TextCompare", "Red&o"));
    menu->addSeparator();
    QMenu* display = menu->addMenu(Tr("Display &Filters"));
    add(display, ID_TEXT_SHOW_ALL, QT_TRANSLATE_NOOP("TextCompare", "Show &All"));
    add(display, ID_TEXT_SHOW_DIFFERENT, QT_TRANSLATE_NOOP("TextCompare", "Show Just &Different"));
    add(display, ID_TEXT_SHOW_IDENTICAL, QT_TRANSLATE_NOOP("TextCompare", "Show Just &Identical"));
    UpdateCommandsBeforeShowing(display);
    QMenu* layout = menu->addMenu(Tr("La&yout"));
    add(layout, ID_TEXT_SIDE_BY_SIDE, QT_TRANSLATE_NOOP("TextCompare", "Side-by-side layout"));
    add(layout, ID_TEXT_OVER_UNDER, QT_TRANSLATE_NOOP("TextCompare", "Over-under layout"));
    add(layout, ID_TEXT_TOGGLE_ORIENTATION, QT_TRANSLATE_NOOP("TextCompare", "Toggle the splitter orientation"));
    add(layout, ID_TEXT_SWAP_PANES, QT_TRANSLATE_NOOP("TextCompare", "Swap the positions of the two panes"));
    UpdateCommandsBeforeShowing(layout);
    add(menu, ID_TEXT_WRAP_LINES, QT_TRANSLATE_NOOP("TextCompare", "W&rap Lines"));
    menu->addSeparator();
    add(menu, ID_TEXT_SAVE_LEFT, QT_TRANSLATE_NOOP("TextCompare", "Save &Left File"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    add(menu, ID_TEXT_SAVE_RIGHT, QT_TRANSLATE_NOOP("TextCompare", "Save R&ight File"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2));
    add(menu, ID_TEXT_SAVE_BOTH, QT_TRANSLATE_NOOP("TextCompare", "Save &Both Files"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    add(menu, ID_TEXT_SAVE_LEFT_AS, QT_TRANSLATE_NOOP("TextCompare", "Save Left File &As..."));
    add(menu, ID_TEXT_SAVE_RIGHT_AS, QT_TRANSLATE_NOOP("TextCompare", "Save Right File A&s..."));
    UpdateCommandsBeforeShowing(menu);
    // The states are worked out when the menu shows; once it closes, the keys must reach the
    // document again whatever the state was then (the document checks when the command runs).
    for (QMenu* each : {menu, display, layout})
        QObject::connect(each, &QMenu::aboutToHide, each,
                         [each]
                         {
                             // Actions without a command id are left as they are.
                             for (QAction* action : each->actions())
                                 if (CommandIdOf(action) != 0)
                                     action->setEnabled(true);
                         });
}

void RegisterTextCompareFrame()
{
    // The factory falls back to a plain frame when the document is not a text comparison or the
    // application object is not the expected type. This check keeps the constructor's reference
    // cast from throwing std::bad_cast.
    RegisterQtFrameFactory(IDR_TEXTCOMPARE,
                           [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame>
                           {
                               auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App())
                                                                   : nullptr;
                               if (dynamic_cast<CTextCompareDoc*>(&document) == nullptr || app == nullptr)
                                   return std::make_unique<CQtFrame>(document, host);
                               return std::make_unique<CTextCompareFrame>(document, host, app->GetTextComparer(),
                                                                          app->GetGeneralOptions(), &app->GetProfile());
                           });
}
