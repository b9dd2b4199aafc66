/*
 * Keeps the single application object in a global pointer, owns the document templates, and routes
 * commands, command states, posted messages and idle refreshes through the active frame and the
 * open documents. Frames report activation and destruction, so m_pActiveFrame is either null or a
 * frame that still exists. Document lists are gathered fresh from the templates, template by
 * template. The loops that close documents or deliver messages walk these snapshots, not the
 * templates' own storage.
 */
#include "app/framework/FrameworkApp.h"

#include "app/framework/CommonDoc.h"
#include "app/framework/CommonDocTemplate.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/View.h"

#include <cassert>

namespace
{
CFrameworkApp* g_pApp = nullptr;
}

CFrameworkApp::CFrameworkApp(IUserInterface& ui) : m_ui(ui)
{
    assert(g_pApp == nullptr && "one application object at a time");
    g_pApp = this;
}

CFrameworkApp::~CFrameworkApp()
{
    // Documents go before the application they reach through App().
    m_templates.clear();
    g_pApp = nullptr;
}

CFrameworkApp& CFrameworkApp::App()
{
    assert(g_pApp != nullptr && "no application object");
    return *g_pApp;
}

bool CFrameworkApp::Exists()
{
    return g_pApp != nullptr;
}

CCommonDocTemplate& CFrameworkApp::AddDocTemplate(std::unique_ptr<CCommonDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
    return *m_templates.back();
}

CCommonDocTemplate* CFrameworkApp::FindDocTemplate(unsigned resourceId) const
{
    for (const auto& docTemplate : m_templates)
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate.get();
    return nullptr;
}

std::vector<CCommonDoc*> CFrameworkApp::GetAllDocuments() const
{
    std::vector<CCommonDoc*> documents;
    for (const auto& docTemplate : m_templates)
        for (CCommonDoc* document : docTemplate->GetDocuments())
            documents.push_back(document);
    return documents;
}

CCommonDoc* CFrameworkApp::GetActiveDocument() const
{
    return m_pActiveFrame != nullptr ? &m_pActiveFrame->GetDocument() : nullptr;
}

CView* CFrameworkApp::GetActiveView() const
{
    return m_pActiveFrame != nullptr ? m_pActiveFrame->GetActiveView() : nullptr;
}

void CFrameworkApp::OnFrameDestroyed(CCommonFrame* frame)
{
    if (m_pActiveFrame == frame)
        m_pActiveFrame = nullptr;
}

bool CFrameworkApp::ExecuteCommand(unsigned id)
{
    CCommonFrame* frame = m_pActiveFrame;
    if (frame != nullptr)
    {
        if (CView* view = frame->GetActiveView(); view != nullptr && view->OnCmdMsg(id))
            return true;
        if (frame->GetDocument().OnCmdMsg(id))
            return true;
        // The handler may have closed the document; the frame is looked up again.
        if (m_pActiveFrame == frame && frame->OnCmdMsg(id))
            return true;
    }
    // Reached with no active frame, or when no view, document or frame claimed the id.
    return OnCmdMsg(id);
}

CCmdUI CFrameworkApp::UpdateCommand(unsigned id)
{
    CCmdUI ui(id);
    if (CCommonFrame* frame = m_pActiveFrame; frame != nullptr)
    {
        if (CView* view = frame->GetActiveView(); view != nullptr && view->OnUpdateCmdMsg(id, ui))
            return ui;
        // The document is asked before the frame; the || stops at the first one that claims the
        // id.
        if (frame->GetDocument().OnUpdateCmdMsg(id, ui) || frame->OnUpdateCmdMsg(id, ui))
            return ui;
    }
    if (!OnUpdateCmdMsg(id, ui))
        ui.Enable(false);
    return ui;
}

bool CFrameworkApp::CloseDocument(CCommonDoc& document)
{
    // SaveModified returning false means the user kept the document, and then nothing is
    // destroyed.
    if (!document.SaveModified())
        return false;
    CCommonDocTemplate* docTemplate = document.GetDocTemplate();
    assert(docTemplate != nullptr && "a document without its template");
    docTemplate->CloseDocument(document);
    return true;
}

bool CFrameworkApp::CloseAllDocuments(const CCommonDoc* except)
{
    bool allClosed = true;
    // Walks a snapshot taken before any close, so destroying documents does not disturb the loop.
    // A refusal makes the result false, but the remaining documents are still offered for closing.
    for (CCommonDoc* document : GetAllDocuments())
        if (document != except && !CloseDocument(*document))
            allClosed = false;
    return allClosed;
}

bool CFrameworkApp::DispatchPostedMessage(const CPostedMessage& message)
{
    // Linear search by window number. A message for a frame already destroyed finds no match and
    // is dropped by returning false.
    for (CCommonDoc* document : GetAllDocuments())
        if (CCommonFrame* frame = document->GetFrame(); frame != nullptr && frame->GetWindowId() == message.m_window)
        {
            frame->OnPostedMessage(message);
            return true;
        }
    return false;
}

void CFrameworkApp::OnIdle()
{
    if (!m_bRefreshViews)
        return;
    // Cleared before delivery, so a refresh requested by a view during OnTimer waits for the next
    // idle call instead of being lost.
    m_bRefreshViews = false;
    for (CCommonDoc* document : GetAllDocuments())
        for (CView* view : document->GetViews())
            view->OnTimer(kRefreshTimerId);
}
