/*
 * Builds the binary editor window as a page that stacks one hex view over the document's buffer, a
 * detail pane sized to a single row, and a status label. The view's caret callback and an observer
 * registered on the buffer both lead to Refresh. Refresh rewrites the status text, shows the
 * caret's row in the detail pane and copies the view's horizontal scroll onto it. Display commands
 * come from a shared CHexViewCommands helper and printing from the hex printing functions, all
 * bound through OnCommand and listed in the frame's one menu. The destructor unregisters the
 * observer and the view from what they were added to in the constructor.
 */
#include "ui/binarycompare/BinaryEditFrame.h"

#include "app/AppCommands.h"
#include "binarycompare/BinaryEditDoc.h"
#include "ui/CommandAction.h"
#include "ui/QtText.h"
#include "ui/binarycompare/BinaryCompareDetailView.h"
#include "ui/binarycompare/HexEditView.h"
#include "ui/binarycompare/HexPrinting.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Uses the "BinaryCompare" context, the same one the QT_TRANSLATE_NOOP markers below name, so the
// marked menu texts find their translations at run time.
QString Tr(const char* text)
{
    return QCoreApplication::translate("BinaryCompare", text);
}

// The action is created with the menu as its parent, so the menu owns it.
void Add(QMenu* menu, unsigned id, const char* text)
{
    menu->addAction(CreateCommandAction(id, Tr(text), menu));
}

// Tells the frame when the buffer's bytes change, so that the detail pane reads them again.
class CEditObserver : public IHexEditView
{
public:
    explicit CEditObserver(std::function<void()> changed) : m_changed(std::move(changed)) {}
    // The sender and hint are ignored: every update the buffer reports runs the callback.
    void OnHexUpdate(IHexEditView*, long, const CHexHintBase*) override { m_changed(); }

private:
    std::function<void()> m_changed;
};

} // namespace

CBinaryEditFrame::CBinaryEditFrame(CCommonDoc& document, IQtFrameHost& host, const CHexEditOptions* options)
    : CQtFrame(document, host)
{
    // The cast assumes the frame is only ever made for a CBinaryEditDoc.
    auto& doc = static_cast<CBinaryEditDoc&>(document);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BinaryEditPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pView = new CHexEditView(&doc.GetBuffer(), options, page);
    m_pView->setObjectName(QStringLiteral("HexEditView"));
    layout->addWidget(m_pView, 1);
    m_pDetail = new CBinaryEditDetailView(options, page);
    // The pane is fixed to one row's height because it only ever shows the caret's row.
    m_pDetail->setFixedHeight(m_pDetail->HeightFor(1));
    layout->addWidget(m_pDetail);
    m_pStatus = new QLabel(page);
    m_pStatus->setObjectName(QStringLiteral("BinaryStatus"));
    layout->addWidget(m_pStatus);
    // Focus given to the page passes to the hex view, so keystrokes reach the editor.
    page->setFocusProxy(m_pView);
    document.AddView(m_pView);
    SetActiveView(m_pView);
    // Caret moves refresh with force false, while buffer edits (below) pass true so that the
    // detail pane reads the bytes again.
    m_pView->m_onCaretChanged = [this] { Refresh(false); };
    m_pView->m_onStatusMessage = [this](const QString& text) { m_pStatus->setText(text); };
    // Keeps the detail pane's columns lined up with the hex view's while scrolling sideways; the
    // page is the connection's context, so the link ends when the page is destroyed.
    QObject::connect(m_pView->horizontalScrollBar(), &QScrollBar::valueChanged, page,
                     [this](int value) { m_pDetail->horizontalScrollBar()->setValue(value); });
    // The frame owns the observer and adds it straight to the buffer, so any edit the buffer
    // reports refreshes the detail pane and status.
    m_pObserver = std::make_unique<CEditObserver>([this] { Refresh(true); });
    doc.GetBuffer().AddView(m_pObserver.get());

    // The helper takes a list of views; the editor passes its single view, and its callback
    // refreshes after a display setting changes.
    m_pDisplay = std::make_unique<CHexViewCommands>(std::vector<CHexEditView*>{m_pView}, page, [this] { Refresh(false); });
    // Each command the helper defines is entered into the frame's own command table through
    // OnCommand.
    m_pDisplay->Register([this](unsigned id, std::function<void()> run, std::function<void(CCmdUI&)> update) {
        OnCommand(id, std::move(run), std::move(update));
    });
    // Print and print preview differ only in the last argument, true for the preview.
    OnCommand(ID_FILE_PRINT, [this] {
        PrintHexViewsInteractively(GetPage(), ui::FromUtf8(GetDocument().GetTitle()),
                                   {{m_pView, ui::PathText(GetDocument().GetPathName())}}, false);
    });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] {
        PrintHexViewsInteractively(GetPage(), ui::FromUtf8(GetDocument().GetTitle()),
                                   {{m_pView, ui::PathText(GetDocument().GetPathName())}}, true);
    });

    // The menu has no Qt parent; the frame's unique_ptr owns it.
    m_pMenu = std::make_unique<QMenu>(Tr("&Binary"));
    QMenu* menu = m_pMenu.get();
    Add(menu, ID_BINARY_EDIT_SAVE, QT_TRANSLATE_NOOP("BinaryCompare", "&Save\tCtrl+S"));
    Add(menu, ID_BINARY_EDIT_UNDO, QT_TRANSLATE_NOOP("BinaryCompare", "&Undo\tCtrl+Z"));
    Add(menu, ID_BINARY_EDIT_REDO, QT_TRANSLATE_NOOP("BinaryCompare", "Re&do\tCtrl+Y"));
    menu->addSeparator();
    CHexViewCommands::AddToMenu(menu);
    menu->addSeparator();
    Add(menu, ID_FILE_PRINT, QT_TRANSLATE_NOOP("BinaryCompare", "&Print..."));
    Add(menu, ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("BinaryCompare", "Print Pre&view"));
    // Runs the update handlers once so that enabled and checked states are already correct when
    // the menu is first shown.
    UpdateCommandsBeforeShowing(menu);
    SetPage(page);
    // A forced first refresh fills the status and detail pane before any caret move or edit
    // happens.
    Refresh(true);
}

CBinaryEditFrame::~CBinaryEditFrame()
{
    // The observer must leave the buffer before its unique_ptr member destroys it; otherwise, a
    // later buffer update would call a destroyed object.
    static_cast<CBinaryEditDoc&>(GetDocument()).GetBuffer().RemoveView(m_pObserver.get());
    GetDocument().RemoveView(m_pView);
    SetActiveView(nullptr);
}

QList<QMenu*> CBinaryEditFrame::FrameMenus() const
{
    return {m_pMenu.get()};
}

bool CBinaryEditFrame::PrintFile(QPagedPaintDevice& device)
{
    // Unlike the print commands, this prints without any dialog.
    return PrintHexViews(device, {{m_pView, ui::PathText(GetDocument().GetPathName())}});
}

void CBinaryEditFrame::Refresh(bool force)
{
    // Refresh reads everything from the view, so it can run after any caret move, edit or display
    // change.
    m_pStatus->setText(m_pView->StatusText());
    m_pDetail->ShowCaretRow(*m_pView, {m_pView->GetBuffer()}, force);
    m_pDetail->horizontalScrollBar()->setValue(m_pView->horizontalScrollBar()->value());
}
