/*
 * Implements the document base. Changes to the title, path name or modified flag push a title
 * update to the frame, and the view list is kept in step with each view's back-pointer. Saving
 * runs through SaveModified, DoFileSave and the overridable OnSaveDocument, with questions and the
 * save dialog coming from the application's user interface.
 */
#include "app/framework/CommonDoc.h"

#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "app/framework/View.h"
#include "platform/FileSystemEntry.h"

#include <algorithm>

CCommonDoc::CCommonDoc() = default;

CCommonDoc::~CCommonDoc()
{
    // The frame's views point at this document: they go first.
    m_pFrame.reset();
    // Any view still listed after the frame is gone gets a null document, so none keeps a dangling
    // pointer.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CCommonDoc::SetTitle(std::string title)
{
    m_strTitle = std::move(title);
    UpdateFrameTitle();
}

void CCommonDoc::SetPathName(std::string path, bool)
{
    m_strPathName = std::move(path);
    SetTitle(platform::NameOfPath(m_strPathName));
}

void CCommonDoc::SetModifiedFlag(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    UpdateFrameTitle();
}

// A view belongs to at most one document. Adding it elsewhere first removes it from its old
// document, and adding it to the same document twice does nothing.
void CCommonDoc::AddView(CView* view)
{
    if (view->m_pDocument == this)
        return;
    if (view->m_pDocument != nullptr)
        view->m_pDocument->RemoveView(view);
    view->m_pDocument = this;
    m_views.push_back(view);
}

void CCommonDoc::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // A removed view that was the frame's active view is also cleared from the frame.
    if (m_pFrame != nullptr && m_pFrame->GetActiveView() == view)
        m_pFrame->SetActiveView(nullptr);
}

void CCommonDoc::UpdateAllViews(CView* sender, long hint, void* object)
{
    // A view may add or remove views while it updates: walk a copy.
    const std::vector<CView*> views = m_views;
    // The membership check skips views that an earlier view's update removed.
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, object);
}

bool CCommonDoc::OnNewDocument()
{
    m_strPathName.clear();
    m_bModified = false;
    return true;
}

bool CCommonDoc::OnOpenDocument(const std::string&)
{
    m_bModified = false;
    return true;
}

bool CCommonDoc::OnSaveDocument(const std::string&)
{
    return false;
}

void CCommonDoc::OnPostedMessage(const CPostedMessage&) {}

void CCommonDoc::OnCloseDocument() {}

// The question names the path, or the title for a document never saved. Yes saves, No allows
// closing without saving, and Cancel or any other answer returns false so the document stays open.
bool CCommonDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    switch (CFrameworkApp::App().UI().MessageBox("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// A document without a path name asks for one. An empty answer or a failed OnSaveDocument leaves
// the path and the modified flag unchanged. Because the base OnSaveDocument returns false, a
// document that does not override it never saves.
bool CCommonDoc::DoFileSave()
{
    std::string path = m_strPathName;
    if (path.empty())
    {
        path = AskSavePath();
        if (path.empty())
            return false;
    }
    if (!OnSaveDocument(path))
        return false;
    if (path != m_strPathName)
        SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

std::string CCommonDoc::AskSavePath()
{
    FILE_DIALOG_REQUEST request;
    request.m_strInitialPath = m_strTitle;
    request.m_strFilter = "All Files (*.*)|*.*||";
    std::string path;
    if (!CFrameworkApp::App().UI().GetSaveFileName(request, path))
        return {};
    return path;
}

void CCommonDoc::UpdateFrameTitle()
{
    if (m_pFrame != nullptr)
        m_pFrame->OnUpdateFrameTitle();
}
