#pragma once

#include "app/framework/CmdTarget.h"
#include "app/framework/MessageQueue.h"

#include <memory>
#include <string>
#include <vector>

class CCommonDoc;
class CCommonDocTemplate;
class CCommonFrame;
class CView;
class IMainFrame;
class IUserInterface;

// The application as the framework sees it: the document templates in the order they were added,
// the active frame, the user interface, and command routing. Commands travel active view →
// document → frame → application; the first with a handler takes the command. One application
// object exists at a time and is reachable through App().
class CFrameworkApp : public CCmdTarget
{
public:
    explicit CFrameworkApp(IUserInterface& ui);
    ~CFrameworkApp() override;

    CFrameworkApp(const CFrameworkApp&) = delete;
    CFrameworkApp& operator=(const CFrameworkApp&) = delete;

    // The application object; asserts that one exists.
    static CFrameworkApp& App();
    static bool Exists();

    IUserInterface& UI() const { return m_ui; }
    IMainFrame* GetMainFrame() const { return m_pMainFrame; }
    void SetMainFrame(IMainFrame* frame) { m_pMainFrame = frame; }

    CCommonDocTemplate& AddDocTemplate(std::unique_ptr<CCommonDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CCommonDocTemplate>>& GetDocTemplates() const { return m_templates; }
    CCommonDocTemplate* FindDocTemplate(unsigned resourceId) const;
    // Every open document, template by template.
    std::vector<CCommonDoc*> GetAllDocuments() const;

    CCommonFrame* GetActiveFrame() const { return m_pActiveFrame; }
    CCommonDoc* GetActiveDocument() const;
    CView* GetActiveView() const;
    // Called by frames: when they are activated, and when they go away.
    void SetActiveFrame(CCommonFrame* frame) { m_pActiveFrame = frame; }
    void OnFrameDestroyed(CCommonFrame* frame);

    // Runs a command through the route; false when nobody handles it.
    bool ExecuteCommand(unsigned id);
    // Asks the route for the command's state; a command nobody handles is disabled.
    CCmdUI UpdateCommand(unsigned id);

    // Closes a document after giving the user the chance to save it; false when kept open.
    bool CloseDocument(CCommonDoc& document);
    // Closes every document (`except` stays); false when the user kept one open.
    bool CloseAllDocuments(const CCommonDoc* except = nullptr);

    // Hands a message posted by a worker to the frame it names; false when that frame is gone.
    bool DispatchPostedMessage(const CPostedMessage& message);

    // Marks the views for a refresh after a settings change; the next idle time delivers it.
    void RequestViewRefresh() { m_bRefreshViews = true; }
    // The application's idle work: a pending refresh reaches every view as timer kRefreshTimerId.
    virtual void OnIdle();
    static constexpr unsigned kRefreshTimerId = 9754;

private:
    IUserInterface& m_ui;
    IMainFrame* m_pMainFrame = nullptr;
    std::vector<std::unique_ptr<CCommonDocTemplate>> m_templates;
    CCommonFrame* m_pActiveFrame = nullptr;
    bool m_bRefreshViews = false;
};
