/*
 * Builds the window that edits one text document: a syntax edit view bound to the document's
 * buffer, a Text menu whose actions call that view, and a document view that applies the editor
 * settings when the document is reloaded. The frame holds the editor and the document; a holder
 * object parented to the editor registers the document view and removes it again when the editor
 * is destroyed. The modified state passes from the buffer to the document on each edit. The file's
 * existence is checked each time the window or the program becomes active. Save writes through the
 * document, and Save As first asks for a path through the framework's user interface.
 */
#include "ui/editor/TextEditFrame.h"

#include "app/TextEditDoc.h"
#include "app/VandrelApp.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "app/framework/View.h"
#include "ui/QtText.h"
#include "ui/editor/EditorOptionsPage.h"
#include "ui/editor/SyntaxEditView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <optional>
#include <utility>

namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("TextEditor", text);
}

// Gives the editor the font and tab size of the text editor settings whenever the document
// tells its views that everything changed (opened, reloaded).
class CTextEditView : public CView
{
public:
    explicit CTextEditView(CSyntaxEditView* editor) : m_pEditor(editor) {}

    void OnUpdate(CView*, long hint, void*) override
    {
        // The reload hint only stores the caret and the top line; they are set back when the next
        // full-update hint arrives.
        if (hint == kHintBeforeReload)
        {
            // The text is read again: the caret and the scroll position stay where they were.
            m_kept = {m_pEditor->GetCursorPos(), m_pEditor->GetTopLine()};
            return;
        }
        if (hint != kHintEverything)
            return;
        auto* document = static_cast<CTextEditDoc*>(GetDocument());
        // Settings are applied only when a framework application exists and is of the editor's
        // application type; otherwise only the kept position is restored and the viewport
        // repainted.
        if (auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr;
            app != nullptr)
        {
            const CSyntaxEditOptions& options = app->GetSyntaxEditOptions();
            document->GetBuffer().SetTabSize(options.m_nTabSize);
            ApplyEditorSettings(*m_pEditor);
        }
        // The settings are applied before the kept caret and top line are set back.
        if (m_kept)
        {
            m_pEditor->SetCursorPos(m_kept->first);
            m_pEditor->ScrollToLine(m_kept->second);
            m_kept.reset();
        }
        m_pEditor->viewport()->update();
    }

private:
    CSyntaxEditView* m_pEditor;
    // Caret position and top line, kept from a reload hint until the next full update.
    std::optional<std::pair<CTextPosition, int>> m_kept;
};

// The views live as long as their frame: the holder keeps them and detaches them first.
struct ViewHolder : QObject
{
    // Owned by its Qt parent, so it is destroyed along with the editor.
    ViewHolder(CCommonDoc& document, std::unique_ptr<CView> view, QObject* parent)
        : QObject(parent), m_document(document), m_view(std::move(view))
    {
        m_document.AddView(m_view.get());
    }
    // The view is removed from the document in the destructor body, before the member that owns it
    // frees it.
    ~ViewHolder() override { m_document.RemoveView(m_view.get()); }
    CCommonDoc& m_document;
    std::unique_ptr<CView> m_view;
};

// Ctrl+S is the main window's "Save Comparison" too: while the editor has the focus, the file's
// own save takes the key.
class CSaveKeys : public QObject
{
public:
    CSaveKeys(CTextEditFrame& frame, QObject* parent) : QObject(parent), m_frame(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting ShortcutOverride makes Qt send the key to the editor instead of firing the
        // window's shortcut. The save itself runs only on the KeyPress that follows, so it happens
        // once.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl, Shift and Alt are compared, so keypad or Meta flags do not stop a match,
        // while Ctrl+Alt+S passes through.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        const bool save = key->key() == Qt::Key_S && mods == Qt::ControlModifier;
        const bool saveAs = key->key() == Qt::Key_S && mods == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!save && !saveAs)
            return QObject::eventFilter(watched, event);
        event->accept();
        if (event->type() == QEvent::KeyPress)
            save ? m_frame.Save() : m_frame.SaveAs();
        return true;
    }

private:
    CTextEditFrame& m_frame;
};
} // namespace

// The reference cast throws std::bad_cast for a document of another type; RegisterTextEditFrame
// creates this frame only for text edit documents.
CTextEditFrame::CTextEditFrame(CCommonDoc& document, IQtFrameHost& host)
    : CQtFrame(document, host), m_doc(dynamic_cast<CTextEditDoc&>(document))
{
    auto* editor = new CSyntaxEditView;
    editor->setObjectName(QStringLiteral("TextEditor"));
    editor->SetBuffer(&m_doc.GetBuffer());
    m_pEditor = editor;
    // The title's " *" follows the buffer: set by edits, cleared by a save or by undoing back to it.
    QObject::connect(editor, &CSyntaxEditView::Edited, editor,
                     [this] { m_doc.SetModifiedFlag(m_doc.GetBuffer().IsModified()); });
    editor->installEventFilter(new CSaveKeys(*this, editor));

    m_pMenu = std::make_unique<QMenu>(Tr("&Text"));
    m_pMenu->setObjectName(QStringLiteral("TextEditMenu"));
    // Each action's keys follow a tab in its label, which Qt shows as shortcut text; no shortcut
    // is set on the action here. The enabled test runs each time the menu is about to show. The
    // triggered handler has the editor as its context, so it is dropped along with the editor.
    const auto add = [this](const char* text, const QString& keys, auto handler, auto enabled)
    {
        QAction* action = m_pMenu->addAction(Tr(text) + QLatin1Char('\t') + keys);
        QObject::connect(action, &QAction::triggered, m_pEditor, handler);
        QObject::connect(m_pMenu.get(), &QMenu::aboutToShow, action, [action, enabled] { action->setEnabled(enabled()); });
    };
    const auto always = [] { return true; };
    add(QT_TRANSLATE_NOOP("TextEditor", "&Save"), QStringLiteral("Ctrl+S"), [this] { Save(); }, always);
    add(QT_TRANSLATE_NOOP("TextEditor", "Save &As..."), QStringLiteral("Ctrl+Shift+S"), [this] { SaveAs(); }, always);
    m_pMenu->addSeparator();
    add(QT_TRANSLATE_NOOP("TextEditor", "&Undo"), QStringLiteral("Ctrl+Z"), [this] { m_pEditor->Undo(); },
        [this] { return m_pEditor->CanUndo(); });
    add(QT_TRANSLATE_NOOP("TextEditor", "&Redo"), QStringLiteral("Ctrl+Y"), [this] { m_pEditor->Redo(); },
        [this] { return m_pEditor->CanRedo(); });
    m_pMenu->addSeparator();
    add(QT_TRANSLATE_NOOP("TextEditor", "Cu&t"), QStringLiteral("Ctrl+X"), [this] { m_pEditor->Cut(); },
        [this] { return m_pEditor->IsEditable() && m_pEditor->HasSelection(); });
    add(QT_TRANSLATE_NOOP("TextEditor", "&Copy"), QStringLiteral("Ctrl+C"), [this] { m_pEditor->Copy(); },
        [this] { return m_pEditor->HasSelection(); });
    add(QT_TRANSLATE_NOOP("TextEditor", "&Paste"), QStringLiteral("Ctrl+V"), [this] { m_pEditor->Paste(); },
        [this] { return m_pEditor->IsEditable(); });
    add(QT_TRANSLATE_NOOP("TextEditor", "Select A&ll"), QStringLiteral("Ctrl+A"), [this] { m_pEditor->SelectAll(); },
        always);
    m_pMenu->addSeparator();
    QAction* wrap = m_pMenu->addAction(Tr(QT_TRANSLATE_NOOP("TextEditor", "W&rap Lines")));
    wrap->setObjectName(QStringLiteral("WrapLines"));
    wrap->setCheckable(true);
    // Without the application, wrapping stays as the editor has it and a toggle is not stored.
    auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr;
    if (app != nullptr)
        editor->SetWordWrap(app->GetSyntaxEditOptions().m_bWordWrap);
    // The check mark is read from the editor each time the menu opens.
    QObject::connect(m_pMenu.get(), &QMenu::aboutToShow, wrap, [this, wrap] { wrap->setChecked(m_pEditor->GetWordWrap()); });
    QObject::connect(wrap, &QAction::triggered, m_pEditor,
                     [this, app](bool on)
                     {
                         m_pEditor->SetWordWrap(on);
                         // The text editor's setting: the next window opens the same way.
                         if (app != nullptr)
                         {
                             app->GetSyntaxEditOptions().m_bWordWrap = on;
                             app->GetSyntaxEditOptions().SaveToRegistry(app->GetProfile());
                         }
                     });

    // A file deleted by another program gives no notice: it is noticed when the window or the
    // program comes to the front again.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, editor,
                     [this](Qt::ApplicationState state)
                     {
                         if (state == Qt::ApplicationActive && CFrameworkApp::Exists() &&
                             CFrameworkApp::App().GetActiveFrame() == this)
                             QTimer::singleShot(0, m_pEditor, [this] { m_doc.CheckFileStillThere(); });
                     });

    // The raw pointer is taken before the view moves into the holder, which the editor owns as its
    // Qt parent.
    auto view = std::make_unique<CTextEditView>(editor);
    SetActiveView(view.get());
    new ViewHolder(document, std::move(view), editor);
    SetPage(editor);
}

void CTextEditFrame::ActivateFrame()
{
    CQtFrame::ActivateFrame();
    if (m_pEditor != nullptr)
        QTimer::singleShot(0, m_pEditor, [this] { m_doc.CheckFileStillThere(); });
}

CTextEditFrame::~CTextEditFrame()
{
    // The editor stops pointing at the document's buffer once the frame goes.
    if (m_pEditor != nullptr)
        m_pEditor->SetBuffer(nullptr);
}

QList<QMenu*> CTextEditFrame::FrameMenus() const
{
    return {m_pMenu.get()};
}

bool CTextEditFrame::Save()
{
    return m_doc.DoFileSave();
}

bool CTextEditFrame::SaveAs()
{
    FILE_DIALOG_REQUEST request;
    // Without a path, the title is offered as the file name.
    request.m_strInitialPath = m_doc.GetPathName().empty() ? m_doc.GetTitle() : m_doc.GetPathName();
    request.m_strFilter = "All Files (*.*)|*.*||";
    std::string path;
    // A cancelled dialog or an empty path leaves the document as it was.
    if (!CFrameworkApp::App().UI().GetSaveFileName(request, path) || path.empty())
        return false;
    if (!m_doc.OnSaveDocument(path))
        return false;
    // The path is set and the modified flag cleared only after the write succeeded.
    m_doc.SetPathName(path);
    m_doc.SetModifiedFlag(false);
    return true;
}

void RegisterTextEditFrame()
{
    RegisterQtFrameFactory(IDR_TEXTEDIT,
                           [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame>
                           {
                               // Documents of other types get a plain frame, so the reference cast
                               // in the constructor never sees them.
                               if (dynamic_cast<CTextEditDoc*>(&document) == nullptr)
                                   return std::make_unique<CQtFrame>(document, host);
                               return std::make_unique<CTextEditFrame>(document, host);
                           });
}
