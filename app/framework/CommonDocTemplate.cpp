/*
 * Creates and owns the documents of one kind. OpenDocumentFile builds a document with the factory
 * and gives it a frame. It then either starts the document empty under a default title or opens
 * the path, and finally shows the frame. A failed step closes the half-built document through
 * CloseDocument and returns null. Documents are kept as unique pointers in creation order, and the
 * destructor and CloseDocument both destroy a document's frame, which owns the views, before the
 * document itself.
 */
#include "app/framework/CommonDocTemplate.h"

#include "app/framework/CommonDoc.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"

#include <algorithm>
#include <cassert>
#include <set>

CCommonDocTemplate::CCommonDocTemplate(unsigned resourceId, std::string docString, DocumentFactory documentFactory)
    : m_nResourceId(resourceId), m_strDocString(std::move(docString)), m_documentFactory(std::move(documentFactory))
{
}

CCommonDocTemplate::~CCommonDocTemplate()
{
    // Frames and views first, documents after, newest first.
    while (!m_documents.empty())
    {
        m_documents.back()->m_pFrame.reset();
        m_documents.pop_back();
    }
}

// Doc strings are newline-separated fields, and a field is reached by skipping as many newlines as
// its index. For "A\nB\nC", index 1 skips one newline, starts at "B" and stops at the next
// newline, giving "B". An index past the last field returns an empty string.
std::string CCommonDocTemplate::GetDocString(DocStringIndex index) const
{
    std::size_t start = 0;
    for (int field = 0; field < index; ++field)
    {
        start = m_strDocString.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = m_strDocString.find('\n', start);
    return m_strDocString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Returns null when there is no factory or the factory returns null; otherwise the template takes
// ownership and records itself as the document's template.
CCommonDoc* CCommonDocTemplate::CreateNewDocument()
{
    if (!m_documentFactory)
        return nullptr;
    std::unique_ptr<CCommonDoc> document = m_documentFactory();
    if (document == nullptr)
        return nullptr;
    document->m_pDocTemplate = this;
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

// A frame factory set on the template takes precedence over a plain CCommonFrame; the new frame
// replaces any frame the document already had.
CCommonFrame* CCommonDocTemplate::CreateNewFrame(CCommonDoc& document)
{
    assert(Owns(document) && "a frame for a document of another template");
    std::unique_ptr<CCommonFrame> frame =
        m_frameFactory ? m_frameFactory(document) : std::make_unique<CCommonFrame>(document);
    if (frame == nullptr)
        return nullptr;
    document.m_pFrame = std::move(frame);
    return document.m_pFrame.get();
}

// Numbers titles from 1 and skips those used by this template's other documents. With the name
// "Text" and "Text1" and "Text3" open, the new document gets "Text2". Without a name field every
// new document is "Untitled".
void CCommonDocTemplate::SetDefaultTitle(CCommonDoc& document)
{
    const std::string name = GetDocString(docName);
    if (name.empty())
    {
        document.SetTitle("Untitled");
        return;
    }
    std::set<std::string> used;
    for (const auto& other : m_documents)
        if (other.get() != &document)
            used.insert(other->GetTitle());
    for (int number = 1;; ++number)
    {
        std::string title = name + std::to_string(number);
        if (used.count(title) == 0)
        {
            document.SetTitle(std::move(title));
            return;
        }
    }
}

void CCommonDocTemplate::InitialUpdateFrame(CCommonDoc& document, bool makeVisible)
{
    if (CCommonFrame* frame = document.GetFrame(); frame != nullptr)
        frame->InitialUpdateFrame(makeVisible);
}

CCommonDoc* CCommonDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible)
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    CCommonDoc* document = CreateNewDocument();
    if (document == nullptr)
    {
        ui.MessageBox(kCreateFailedMessage, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    if (CreateNewFrame(*document) == nullptr)
    {
        ui.MessageBox(kCreateFailedMessage, MB_OK | MB_ICONERROR);
        CloseDocument(*document);
        return nullptr;
    }
    if (path.empty())
    {
        // The default title is set before OnNewDocument, whose base version clears only the path
        // name and the modified flag.
        SetDefaultTitle(*document);
        if (!document->OnNewDocument())
        {
            CloseDocument(*document);
            return nullptr;
        }
    }
    else
    {
        if (!document->OnOpenDocument(path))
        {
            // The document has told the user why.
            CloseDocument(*document);
            return nullptr;
        }
        // The path is stored only after a successful open, and SetPathName also derives the title
        // from it.
        document->SetPathName(path);
    }
    InitialUpdateFrame(*document, makeVisible);
    return document;
}

// OnCloseDocument runs while the frame still exists. The document is then moved out of the list
// before its frame is destroyed, so during teardown the template no longer lists it but the
// document is still alive.
void CCommonDocTemplate::CloseDocument(CCommonDoc& document)
{
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [&](const std::unique_ptr<CCommonDoc>& owned) { return owned.get() == &document; });
    assert(it != m_documents.end() && "closing a document of another template");
    document.OnCloseDocument();
    // Keep the document alive while its frame and views go.
    std::unique_ptr<CCommonDoc> owned = std::move(*it);
    m_documents.erase(it);
    owned->m_pFrame.reset();
}

// Stops at the first document the user refuses to leave, so later documents are not asked.
bool CCommonDocTemplate::SaveAllModified()
{
    for (CCommonDoc* document : GetDocuments())
        if (!document->SaveModified())
            return false;
    return true;
}

// Loops over the snapshot from GetDocuments, so closing documents does not disturb the loop. A
// document whose save question is cancelled stays open, the rest still get their turn, and the
// result is then false.
bool CCommonDocTemplate::CloseAllDocuments()
{
    bool allClosed = true;
    for (CCommonDoc* document : GetDocuments())
    {
        if (!document->SaveModified())
        {
            allClosed = false;
            continue;
        }
        CloseDocument(*document);
    }
    return allClosed;
}

std::vector<CCommonDoc*> CCommonDocTemplate::GetDocuments() const
{
    std::vector<CCommonDoc*> documents;
    documents.reserve(m_documents.size());
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

bool CCommonDocTemplate::Owns(const CCommonDoc& document) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [&](const std::unique_ptr<CCommonDoc>& owned) { return owned.get() == &document; });
}
