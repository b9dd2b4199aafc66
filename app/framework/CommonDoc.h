#pragma once

#include "app/framework/CmdTarget.h"

#include <memory>
#include <string>
#include <vector>

class CCommonDocTemplate;
class CCommonFrame;
class CView;
struct CPostedMessage;

// Hints a document passes to its views.
inline constexpr long kHintEverything = 0;

// A document: what a frame shows, with its title, path name, modified flag, icon and views. The
// document template that created it owns it; the document owns its frame, which owns the views.
class CCommonDoc : public CCmdTarget
{
public:
    CCommonDoc();
    ~CCommonDoc() override;

    CCommonDoc(const CCommonDoc&) = delete;
    CCommonDoc& operator=(const CCommonDoc&) = delete;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(std::string title);
    const std::string& GetPathName() const { return m_strPathName; }
    // The path the document was opened from or saved to; the title becomes its last element.
    virtual void SetPathName(std::string path, bool addToRecent = true);

    virtual bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);

    // The icon shown in the document's frame and tab (an id of the user interface's icons).
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int id) { m_nIconId = id; }

    CCommonDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    CCommonFrame* GetFrame() const { return m_pFrame.get(); }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but `sender` gets OnUpdate(sender, hint, object).
    void UpdateAllViews(CView* sender, long hint = kHintEverything, void* object = nullptr);

    // A new, empty document; clears the path name and the modified flag.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    // The document's own saving; the default has nothing to save.
    virtual bool OnSaveDocument(const std::string& path);
    // A message a worker posted to the document's frame.
    virtual void OnPostedMessage(const CPostedMessage& message);
    // Called once before the document is destroyed, while its frame still exists.
    virtual void OnCloseDocument();
    // Gives the user the chance to save a modified document: true when it may close now.
    virtual bool SaveModified();
    // Saves to the path name, or asks for one when there is none.
    virtual bool DoFileSave();
    // The file name to save under when the document has no path name; empty when refused.
    virtual std::string AskSavePath();

private:
    friend class CCommonDocTemplate;
    void UpdateFrameTitle();

    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    int m_nIconId = 0;
    CCommonDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    std::unique_ptr<CCommonFrame> m_pFrame;
};
