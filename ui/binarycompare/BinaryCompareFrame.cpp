/*
 * Shows a binary comparison as a window of Qt widgets: two hex views in a splitter, a map bar, a
 * detail pane and a status line, all fed by one comparison document. The document's hints reach
 * the frame through a small observer view; each hint rebinds views, refreshes the path labels and
 * restarts or stops the walk of difference ranges. The walk runs on its own thread, writes into a
 * shared list and posts its end back to the page's thread, where the result is taken only if its
 * generation is still current. Caret and vertical scroll moves in one view are copied to the other
 * under one reentrancy flag.
 */
#include "ui/binarycompare/BinaryCompareFrame.h"

#include "app/VandrelApp.h"
#include "app/framework/CmdUI.h"
#include "app/framework/UserInterface.h"
#include "app/framework/View.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "binarycompare/BinaryEditDoc.h"
#include "definitions/CompareParams.h"
#include "filesystem/FileHelpers.h"
#include "ui/CommandAction.h"
#include "ui/QtText.h"
#include "ui/binarycompare/BinaryCompareDetailView.h"
#include "ui/binarycompare/BinaryCompareView.h"
#include "ui/binarycompare/BinaryMapBar.h"
#include "ui/textcompare/SaveFilesDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("BinaryCompare", text);
}

void Add(QMenu* menu, unsigned id, const char* text, const QKeySequence& key = QKeySequence())
{
    menu->addAction(CreateCommandAction(id, Tr(text), menu, key));
}

// Builds a pane's header, e.g. an empty path of size 0 gives "(none)  (0 bytes)"; the size is cast
// to qlonglong so that arg formats it as a 64-bit number.
QString SideLabel(const std::string& path, HexOffset size)
{
    return ui::PathText(path.empty() ? std::string("(none)") : path) +
           QStringLiteral("  (%1 bytes)").arg(static_cast<qlonglong>(size));
}

} // namespace

// Hears the document's hints for the frame.
class CBinaryCompareFrameView : public CView
{
public:
    // Holds a reference only, so the frame must remove this observer from the document before it
    // is destroyed, as its destructor does.
    explicit CBinaryCompareFrameView(CBinaryCompareFrame& frame) : m_frame(frame) {}
    // Every hint goes to the frame; the sender and the extra pointer are ignored.
    void OnUpdate(CView*, long hint, void*) override { m_frame.OnDocumentHint(hint); }

private:
    CBinaryCompareFrame& m_frame;
};

CBinaryCompareFrame::CBinaryCompareFrame(CCommonDoc& document, IQtFrameHost& host, const CHexEditOptions* options)
    : CQtFrame(document, host), m_doc(static_cast<CBinaryCompareDoc&>(document))
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BinaryComparePage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* middle = new QHBoxLayout;
    m_pSplitter = new QSplitter(Qt::Horizontal, page);
    // Side 0 is the left pane and side 1 the right; each pane stacks its path label over its hex
    // view, and the view is registered with the document both as a view and as that side's view.
    for (int side : {0, 1})
    {
        auto* pane = new QWidget(m_pSplitter);
        auto* paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        paneLayout->setSpacing(1);
        m_pPaths[side] = new QLabel(pane);
        m_pPaths[side]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        paneLayout->addWidget(m_pPaths[side]);
        auto* view = new CBinaryCompareView(m_doc, side, options, pane);
        paneLayout->addWidget(view, 1);
        m_pViews[side] = view;
        m_doc.AddView(view);
        m_doc.SetView(side, view);
        // Clicking or focusing a view makes its side the one that navigation, copying, the detail
        // pane and the status line refer to.
        view->m_onActivated = [this, side](CHexEditView& active) {
            m_nActiveSide = side;
            SetActiveView(&active);
            UpdateStatus();
        };
        view->m_onCaretChanged = [this, side] { SyncCaret(side); };
        view->m_onStatusMessage = [this](const QString& text) { m_pStatus->setText(text); };
        // Only the active side's horizontal scroll is copied to the detail pane, so that the pane
        // shows the same columns as the view being worked in.
        QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, page, [this, side](int value) {
            if (side == m_nActiveSide)
                m_pDetail->horizontalScrollBar()->setValue(value);
        });
        // Setting the other view's scroll bar fires its own valueChanged; m_bSyncing stops that
        // from setting this bar back, so each move is copied once. The status is still updated on
        // both signals.
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, page, [this, side](int value) {
            if (!m_bSyncing)
            {
                m_bSyncing = true;
                m_pViews[1 - side]->verticalScrollBar()->setValue(value);
                m_bSyncing = false;
            }
            UpdateStatus();
        });
    }
    middle->addWidget(m_pSplitter, 1);
    m_pMap = new CBinaryMapBar(page);
    // A click in the map bar moves the active view's caret to the offset and gives it the focus;
    // the caret callback then moves the other view too.
    m_pMap->m_onJump = [this](HexOffset offset) {
        m_pViews[m_nActiveSide]->SetCaret(offset);
        m_pViews[m_nActiveSide]->setFocus();
    };
    middle->addWidget(m_pMap);
    layout->addLayout(middle, 1);
    m_pDetail = new CBinaryCompareDetailView(options, page);
    // Fixed at two rows, one for each side's caret row.
    m_pDetail->setFixedHeight(m_pDetail->HeightFor(2));
    layout->addWidget(m_pDetail);
    m_pStatus = new QLabel(page);
    m_pStatus->setObjectName(QStringLiteral("BinaryStatus"));
    layout->addWidget(m_pStatus);
    // Focus given to the page lands in the left view.
    page->setFocusProxy(m_pViews[0]);

    // The observer is owned here but registered with the document, so hints raised by the document
    // reach OnDocumentHint.
    m_pObserver = std::make_unique<CBinaryCompareFrameView>(*this);
    m_doc.AddView(m_pObserver.get());
    SetActiveView(m_pViews[0]);

    OnCommand(ID_BINARY_FIRST_DIFFERENCE, [this] { GoToDifference(ID_BINARY_FIRST_DIFFERENCE); });
    OnCommand(ID_BINARY_PREVIOUS_DIFFERENCE, [this] { GoToDifference(ID_BINARY_PREVIOUS_DIFFERENCE); });
    OnCommand(ID_BINARY_NEXT_DIFFERENCE, [this] { GoToDifference(ID_BINARY_NEXT_DIFFERENCE); });
    OnCommand(ID_BINARY_LAST_DIFFERENCE, [this] { GoToDifference(ID_BINARY_LAST_DIFFERENCE); });
    // Copying is offered only when the active view has a non-empty selection and the other side,
    // which receives the bytes, is not read only. Both copy commands use this same test.
    auto hasSelection = [this](CCmdUI& ui) {
        const CHexEditView* view = m_pViews[m_nActiveSide];
        ui.Enable(view->SelectionEnd() > view->SelectionStart() && !m_doc.IsReadOnly(1 - m_nActiveSide));
    };
    OnCommand(ID_BINARY_COPY_TO_RIGHT, [this] { CopySelection(1); }, hasSelection);
    OnCommand(ID_BINARY_COPY_TO_LEFT, [this] { CopySelection(0); }, hasSelection);
    OnCommand(ID_BINARY_TOGGLE_ORIENTATION, [this] {
        // The stored option is 2 for one pane above the other and 1 for side by side, matching the
        // check made when a window opens.
        const bool sideBySide = m_pSplitter->orientation() == Qt::Horizontal;
        m_pSplitter->setOrientation(sideBySide ? Qt::Vertical : Qt::Horizontal);
        // Windows opened later take the new orientation.
        CVandrelApp::Get().GetGeneralOptions().m_nPanesOrientation = sideBySide ? 2 : 1;
    });
    // The display commands act on both views at once and refresh the status after each change.
    m_pDisplay = std::make_unique<CHexViewCommands>(std::vector<CHexEditView*>{m_pViews[0], m_pViews[1]}, m_pSplitter,
                                                    [this] { UpdateStatus(); });
    m_pDisplay->Register([this](unsigned id, std::function<void()> run, std::function<void(CCmdUI&)> update) {
        OnCommand(id, std::move(run), std::move(update));
    });
    RegisterPrintCommands();
    OnCommand(ID_BINARY_GOTO_TEXT, [this] { GoToTextComparison(); });
    // Enabled when at least one side has a path, since the folder comparison is built from the
    // parent folders of the paths.
    OnCommand(ID_BINARY_GOTO_FOLDER, [this] { GoToFolderComparison(); },
              [this](CCmdUI& ui) { ui.Enable(!m_doc.GetSidePath(0).empty() || !m_doc.GetSidePath(1).empty()); });
    // Side by side unless the user chose one above the other.
    if (CVandrelApp::Get().GetGeneralOptions().m_nPanesOrientation == 2)
        m_pSplitter->setOrientation(Qt::Vertical);
    // The document asks these questions through callbacks; both are cleared in the destructor
    // because they refer to the page and the dialogs of this window.
    m_doc.SetSaveFilesQuestion([page](SAVE_FILES_CHOICE& choice) { return AskSaveFiles(choice, page); });
    m_doc.SetPropertiesQuestion(
        [](CBinaryCompareParams& params)
        {
            // A null result means the dialog was cancelled and the parameters stay as they were;
            // otherwise the edited copy is written back into the document's parameters.
            const std::unique_ptr<CCompareParams> edited =
                CVandrelApp::Get().Dialogs().RunComparisonDialog(ComparisonDialog::ComparisonProperties, &params);
            if (edited == nullptr)
                return false;
            params.CopyFrom(*edited);
            return true;
        });
    BuildMenu(options);
    SetPage(page);
    // Treated as a change of sides so that the views bind, the labels fill and the first walk of
    // ranges starts.
    OnDocumentHint(kHintBinarySides);
}

CBinaryCompareFrame::~CBinaryCompareFrame()
{
    // The walk's thread uses this frame and the document's context, so it is stopped and joined
    // before anything else is torn down.
    StopRangeScan();
    m_doc.SetSaveFilesQuestion({});
    m_doc.SetPropertiesQuestion({});
    m_doc.RemoveView(m_pObserver.get());
    // Each view is removed from the document and its side slot is emptied, so the document keeps
    // no pointer to a destroyed view.
    for (auto* view : m_pViews)
    {
        m_doc.RemoveView(view);
        m_doc.SetView(view->GetSide(), nullptr);
    }
    SetActiveView(nullptr);
}

void CBinaryCompareFrame::BuildMenu(const CHexEditOptions*)
{
    m_pMenu = std::make_unique<QMenu>(Tr("&Binary"));
    QMenu* menu = m_pMenu.get();
    Add(menu, ID_BINARY_SAVE_LEFT, QT_TRANSLATE_NOOP("BinaryCompare", "Save &Left"));
    Add(menu, ID_BINARY_SAVE_RIGHT, QT_TRANSLATE_NOOP("BinaryCompare", "Save &Right"));
    Add(menu, ID_BINARY_SAVE_BOTH, QT_TRANSLATE_NOOP("BinaryCompare", "Save &Both\tCtrl+S"));
    Add(menu, ID_BINARY_SAVE_LEFT_AS, QT_TRANSLATE_NOOP("BinaryCompare", "Save Left As..."));
    Add(menu, ID_BINARY_SAVE_RIGHT_AS, QT_TRANSLATE_NOOP("BinaryCompare", "Save Right As..."));
    menu->addSeparator();
    Add(menu, ID_EDIT_UNDO, QT_TRANSLATE_NOOP("BinaryCompare", "&Undo\tCtrl+Z"));
    Add(menu, ID_EDIT_REDO, QT_TRANSLATE_NOOP("BinaryCompare", "Re&do\tCtrl+Y"));
    Add(menu, ID_BINARY_COPY_TO_RIGHT, QT_TRANSLATE_NOOP("BinaryCompare", "Copy to &Right"), QKeySequence(Qt::ALT | Qt::Key_Right));
    Add(menu, ID_BINARY_COPY_TO_LEFT, QT_TRANSLATE_NOOP("BinaryCompare", "Copy to &Left"), QKeySequence(Qt::ALT | Qt::Key_Left));
    menu->addSeparator();
    Add(menu, ID_BINARY_FIRST_DIFFERENCE, QT_TRANSLATE_NOOP("BinaryCompare", "&First Difference"), QKeySequence(Qt::ALT | Qt::Key_Home));
    Add(menu, ID_BINARY_PREVIOUS_DIFFERENCE, QT_TRANSLATE_NOOP("BinaryCompare", "&Previous Difference"), QKeySequence(Qt::ALT | Qt::Key_Up));
    Add(menu, ID_BINARY_NEXT_DIFFERENCE, QT_TRANSLATE_NOOP("BinaryCompare", "&Next Difference"), QKeySequence(Qt::ALT | Qt::Key_Down));
    Add(menu, ID_BINARY_LAST_DIFFERENCE, QT_TRANSLATE_NOOP("BinaryCompare", "L&ast Difference"), QKeySequence(Qt::ALT | Qt::Key_End));
    menu->addSeparator();
    Add(menu, ID_BINARY_RECOMPARE, QT_TRANSLATE_NOOP("BinaryCompare", "&Recompare"), QKeySequence(Qt::Key_F5));
    Add(menu, ID_BINARY_AUTO_RECOMPARE, QT_TRANSLATE_NOOP("BinaryCompare", "&Auto Recompare"));
    Add(menu, ID_BINARY_RELOAD, QT_TRANSLATE_NOOP("BinaryCompare", "Re&load"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    Add(menu, ID_BINARY_PROPERTIES, QT_TRANSLATE_NOOP("BinaryCompare", "Comparison &Properties..."));
    Add(menu, ID_BINARY_GOTO_TEXT, QT_TRANSLATE_NOOP("BinaryCompare", "Go To &Text Comparison"));
    Add(menu, ID_BINARY_GOTO_FOLDER, QT_TRANSLATE_NOOP("BinaryCompare", "Go To Containing &Folder Comparison"));
    Add(menu, ID_BINARY_SWAP_PANES, QT_TRANSLATE_NOOP("BinaryCompare", "Swap Panes"));
    Add(menu, ID_BINARY_TOGGLE_ORIENTATION, QT_TRANSLATE_NOOP("BinaryCompare", "Toggle &Orientation"));
    CHexViewCommands::AddToMenu(menu);
    QMenu* print = menu->addMenu(Tr("&Print"));
    Add(print, ID_BINARY_PRINT_BOTH, QT_TRANSLATE_NOOP("BinaryCompare", "Print &Both..."));
    Add(print, ID_BINARY_PRINT_LEFT, QT_TRANSLATE_NOOP("BinaryCompare", "Print &Left..."));
    Add(print, ID_BINARY_PRINT_RIGHT, QT_TRANSLATE_NOOP("BinaryCompare", "Print &Right..."));
    print->addSeparator();
    Add(print, ID_BINARY_PREVIEW_BOTH, QT_TRANSLATE_NOOP("BinaryCompare", "Print Pre&view Both"));
    Add(print, ID_BINARY_PREVIEW_LEFT, QT_TRANSLATE_NOOP("BinaryCompare", "Print Preview Left"));
    Add(print, ID_BINARY_PREVIEW_RIGHT, QT_TRANSLATE_NOOP("BinaryCompare", "Print Preview Right"));
    QMenu* readOnly = menu->addMenu(Tr("Read Only"));
    Add(readOnly, ID_BINARY_READONLY_LEFT, QT_TRANSLATE_NOOP("BinaryCompare", "&Left"));
    Add(readOnly, ID_BINARY_READONLY_RIGHT, QT_TRANSLATE_NOOP("BinaryCompare", "&Right"));
    // Both the submenu and the main menu refresh the enabled state of their commands before they
    // are shown.
    UpdateCommandsBeforeShowing(readOnly);
    UpdateCommandsBeforeShowing(menu);
}

QList<QMenu*> CBinaryCompareFrame::FrameMenus() const
{
    return {m_pMenu.get()};
}

void CBinaryCompareFrame::OnDocumentHint(long hint)
{
    // Only a change of sides rebinds the views to the document's buffers.
    if (hint == kHintBinarySides)
        for (auto* view : m_pViews)
            view->Rebind();
    // New bytes or new sides must refill the detail pane although the caret row did not move,
    // hence force.
    if (hint == kHintBinaryContent || hint == kHintBinarySides)
        UpdateDetail(true);
    // The labels are refreshed on every hint, since any of them may come with a new path or size.
    for (int side : {0, 1})
        m_pPaths[side]->setText(SideLabel(m_doc.GetSidePath(side), m_doc.GetSide(side).GetSize()));
    // A finished comparison or new sides always start a new walk; an edit starts one only when
    // auto recompare is off.
    if (hint == kHintBinaryCompared || hint == kHintBinarySides ||
        (hint == kHintBinaryContent && !m_doc.GetAutoRecompare()))
        StartRangeScan();
    else if (hint == kHintBinaryContent)
        StopRangeScan(); // the recomparison the edit started brings the next walk
    UpdateStatus();
}

void CBinaryCompareFrame::StopRangeScan()
{
    // Nothing to stop when no walk has been started or its thread has already been joined.
    if (!m_scan.joinable())
        return;
    // The flag asks ScanRanges to end early; it is reset after the join so the next walk starts
    // unstopped.
    m_nStopScan = 1;
    m_scan.join();
    m_nStopScan = 0;
}

void CBinaryCompareFrame::StartRangeScan()
{
    // Only one walk runs at a time: the old one is stopped and joined before the list is cleared.
    StopRangeScan();
    m_ranges.clear();
    m_bRangesComplete = false;
    m_bScanDone = false;
    // The map gets the empty list as incomplete, scaled to the larger side, e.g. sides of 100 and
    // 250 bytes give a map of 250.
    m_pMap->SetRanges(&m_ranges, std::max(m_doc.GetSide(0).GetSize(), m_doc.GetSide(1).GetSize()), false);
    // The thread writes into this list, not into m_ranges, which the UI thread reads meanwhile;
    // both hold a share so the list outlives whichever ends first.
    auto result = std::make_shared<BinaryDiffRangeList>();
    m_pScanResult = result;
    // A guarded pointer: once the page is destroyed it reads null and the walk posts nothing.
    QPointer<QWidget> page = GetPage();
    CBinaryCompareContext& context = m_doc.GetContext();
    // Each walk gets a new number; a completion posted by an earlier walk carries the older number
    // and is ignored by TakeRanges.
    const unsigned generation = ++m_nScanGeneration;
    m_scan = std::thread([this, result, page, &context, generation] {
        // Each range found is appended and the callback returns true to keep the walk going; the
        // stop flag lets StopRangeScan end it.
        const bool ended = context.ScanRanges(
            [&](const BinaryDiffRange& range) {
                result->push_back(range);
                return true;
            },
            &m_nStopScan);
        // Only a walk that ran to its end is posted; a stopped walk leaves its result untaken.
        m_bScanDone = ended;
        if (ended && page != nullptr)
            QMetaObject::invokeMethod(page, [this, generation] { TakeRanges(generation); }, Qt::QueuedConnection);
    });
}

void CBinaryCompareFrame::TakeRanges(unsigned generation)
{
    // Stale completions and a walk already taken by WaitForRanges end here, so a result is never
    // taken twice.
    if (generation != m_nScanGeneration || !m_scan.joinable())
        return;
    // The worker has finished or is about to, so this join is short when reached through the
    // posted call; from WaitForRanges it waits for the whole walk.
    m_scan.join();
    if (!m_bScanDone || m_pScanResult == nullptr)
        return;
    // The list is moved into m_ranges and the shared copy dropped, and the map is told the ranges
    // are now complete.
    m_ranges = std::move(*m_pScanResult);
    m_pScanResult.reset();
    m_bRangesComplete = true;
    m_pMap->SetRanges(&m_ranges, std::max(m_doc.GetSide(0).GetSize(), m_doc.GetSide(1).GetSize()), true);
    UpdateStatus();
}

// Blocks until the current walk ends; a walk that had been stopped yields no ranges, and m_ranges
// stays as it was.
void CBinaryCompareFrame::WaitForRanges()
{
    if (m_scan.joinable())
        TakeRanges(m_nScanGeneration);
}

void CBinaryCompareFrame::GoToDifference(unsigned id)
{
    // Moving between differences needs the full list, so this waits for the walk instead of using
    // a partial list.
    WaitForRanges();
    if (m_ranges.empty())
        return;
    CHexEditView* view = m_pViews[m_nActiveSide];
    const HexOffset caret = view->GetCaret();
    const BinaryDiffRange* target = nullptr;
    if (id == ID_BINARY_FIRST_DIFFERENCE)
        target = &m_ranges.front();
    else if (id == ID_BINARY_LAST_DIFFERENCE)
        target = &m_ranges.back();
    else if (id == ID_BINARY_NEXT_DIFFERENCE)
        target = NextDiffRange(m_ranges, caret);
    else
        target = PreviousDiffRange(m_ranges, caret);
    if (target == nullptr)
        return;
    // The difference selected with the caret at its start, ready for Copy to Right or Left.
    view->SetCaret(std::min(target->m_nEnd, view->GetBuffer()->GetSize()));
    view->SetCaret(target->m_nStart, true);
    view->setFocus();
}

void CBinaryCompareFrame::CopySelection(int target)
{
    // The source is always the side opposite the target, so Copy to Right copies the left pane's
    // selection.
    CHexEditView* source = m_pViews[1 - target];
    const HexOffset start = source->SelectionStart();
    const HexOffset end = source->SelectionEnd();
    if (end <= start)
        return;
    // After a successful copy the same offsets are selected on the target side, showing the bytes
    // that were written.
    if (m_doc.CopyToSide(target, start, end))
        m_pViews[target]->Select(start, end);
}

void CBinaryCompareFrame::GoToTextComparison()
{
    const std::string left = m_doc.GetSidePath(0);
    const std::string right = m_doc.GetSidePath(1);
    // The message names the left path when it fails the check, otherwise the right.
    if (DetectFileType(left) != 1 || DetectFileType(right) != 1)
    {
        CFrameworkApp::App().UI().MessageBox("Only two text files can be compared as text; " +
                                                 std::string(DetectFileType(left) != 1 ? left : right) +
                                                 " is not a text file.",
                                             MB_OK | MB_ICONINFORMATION);
        return;
    }
    CVandrelApp::Get().OpenComparisonByType(COMPARE_TYPE_TEXT, left, right);
}

void CBinaryCompareFrame::GoToFolderComparison()
{
    // Each side is replaced by its parent folder, e.g. "/a/b/f.bin" gives "/a/b"; an empty path
    // stays empty.
    const auto folder = [](const std::string& path) {
        return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
    };
    CVandrelApp::Get().OpenComparisonByType(COMPARE_TYPE_FOLDER, folder(m_doc.GetSidePath(0)),
                                            folder(m_doc.GetSidePath(1)));
}

void CBinaryCompareFrame::SyncCaret(int from)
{
    // The guard stops the other view's caret callback, which fires from SetCaret, from calling
    // back into this method and moving the first view again.
    if (!m_bSyncing)
    {
        m_bSyncing = true;
        CHexEditView* other = m_pViews[1 - from];
        // The caret is copied only when it differs, which avoids a redundant move and its
        // callbacks.
        if (other->GetCaret() != m_pViews[from]->GetCaret())
            other->SetCaret(m_pViews[from]->GetCaret());
        m_bSyncing = false;
    }
    UpdateStatus();
}

void CBinaryCompareFrame::UpdateStatus()
{
    QString ranges;
    // Until the walk's result is taken, the count would describe a partial list, so a placeholder
    // is shown instead.
    if (m_bRangesComplete)
        ranges = QStringLiteral("%1 ranges").arg(static_cast<qulonglong>(m_ranges.size()));
    else
        ranges = QStringLiteral("finding ranges...");
    const QString side = m_nActiveSide == 0 ? QStringLiteral("Left") : QStringLiteral("Right");
    m_pStatus->setText(ui::FromUtf8(std::string(m_doc.GetResultText())) + QStringLiteral(" | ") + ranges +
                       QStringLiteral(" | ") + side + QStringLiteral(": ") +
                       m_pViews[m_nActiveSide]->StatusText());
    const CHexEditView* view = m_pViews[m_nActiveSide];
    // The vertical scroll value is taken as a row index; e.g. with 16-byte rows, RowStart 160 and
    // a page step of 30 rows, the map marks bytes 160 to 640. Negative starts clamp to 0.
    const HexOffset top = std::max<HexOffset>(0, view->RowStart(view->verticalScrollBar()->value()));
    m_pMap->SetVisibleRange(top, top + static_cast<HexOffset>(view->verticalScrollBar()->pageStep()) *
                                           view->Layout().m_nRowSize);
    // Not forced: the detail pane refills only if the caret row moved.
    UpdateDetail(false);
}

void CBinaryCompareFrame::UpdateDetail(bool force)
{
    // The pane takes its layout and caret row from the active view and shows both sides' bytes for
    // it.
    m_pDetail->ShowCaretRow(*m_pViews[m_nActiveSide], {&m_doc.GetSide(0), &m_doc.GetSide(1)}, force);
    m_pDetail->horizontalScrollBar()->setValue(m_pViews[m_nActiveSide]->horizontalScrollBar()->value());
}

void RegisterBinaryFrames()
{
    // A document of another type gets a plain frame rather than a comparison frame built on a
    // wrong cast.
    RegisterQtFrameFactory(IDR_BINARYCOMPARE, [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame> {
        if (dynamic_cast<CBinaryCompareDoc*>(&document) == nullptr)
            return std::make_unique<CQtFrame>(document, host);
        return std::make_unique<CBinaryCompareFrame>(document, host, &CVandrelApp::Get().GetHexEditOptions());
    });
    RegisterQtFrameFactory(IDR_BINARYEDIT, [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame> {
        if (dynamic_cast<CBinaryEditDoc*>(&document) == nullptr)
            return std::make_unique<CQtFrame>(document, host);
        return std::make_unique<CBinaryEditFrame>(document, host, &CVandrelApp::Get().GetHexEditOptions());
    });
}
