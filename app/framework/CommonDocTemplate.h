#pragma once

#include "app/framework/CmdTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCommonDoc;
class CCommonFrame;

// Creates documents of one kind and their frames, and keeps the open ones. The document factory
// belongs to the core; the frame factory is registered by the user interface (without one a frame
// has no window). A template without a document factory stands for a kind of document that this
// build cannot open.
class CCommonDocTemplate : public CCmdTarget
{
public:
    using DocumentFactory = std::function<std::unique_ptr<CCommonDoc>()>;
    using FrameFactory = std::function<std::unique_ptr<CCommonFrame>(CCommonDoc&)>;

    // The fields of the document string, separated by "\n".
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    static constexpr std::string_view kCreateFailedMessage = "Failed to create empty document.";

    CCommonDocTemplate(unsigned resourceId, std::string docString, DocumentFactory documentFactory);
    ~CCommonDocTemplate() override;

    unsigned GetResourceId() const { return m_nResourceId; }
    std::string GetDocString(DocStringIndex index) const;
    bool CanCreateDocuments() const { return static_cast<bool>(m_documentFactory); }
    void SetFrameFactory(FrameFactory factory) { m_frameFactory = std::move(factory); }
    void SetDocumentFactory(DocumentFactory factory) { m_documentFactory = std::move(factory); }

    // The steps of opening, for callers that need to run their own work between them. A created
    // document is owned by the template until CloseDocument.
    CCommonDoc* CreateNewDocument();
    CCommonFrame* CreateNewFrame(CCommonDoc& document);
    // "<docName><n>" with the lowest number not in use, or "Untitled" without a document name.
    void SetDefaultTitle(CCommonDoc& document);
    void InitialUpdateFrame(CCommonDoc& document, bool makeVisible);

    // A new document (empty `path`) or one opened from `path`, in its own frame. Shows the failure
    // message when the document or its frame cannot be created; null when nothing opened.
    virtual CCommonDoc* OpenDocumentFile(const std::string& path, bool makeVisible = true);

    // Destroys the document and its frame without asking anything (after OnCloseDocument).
    void CloseDocument(CCommonDoc& document);
    // Asks every modified document whether to save; false when the user cancelled.
    bool SaveAllModified();
    // Closes every document; false when the user kept one open.
    bool CloseAllDocuments();

    std::vector<CCommonDoc*> GetDocuments() const;
    bool Owns(const CCommonDoc& document) const;

private:
    unsigned m_nResourceId;
    std::string m_strDocString;
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    std::vector<std::unique_ptr<CCommonDoc>> m_documents;
};
