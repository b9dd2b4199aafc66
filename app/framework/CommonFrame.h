#pragma once

#include "app/framework/CmdTarget.h"
#include "app/framework/MessageQueue.h"

#include <string>

class CCommonDoc;
class CView;

// The child frame of one document: the page of the main window that holds the document's views.
// The user interface derives its frames from this class (through the template's frame factory);
// without a user interface the frame has no window, which is what tests and the command line use.
class CCommonFrame : public CCmdTarget
{
public:
    explicit CCommonFrame(CCommonDoc& document);
    ~CCommonFrame() override;

    CCommonFrame(const CCommonFrame&) = delete;
    CCommonFrame& operator=(const CCommonFrame&) = delete;

    CCommonDoc& GetDocument() const { return m_document; }
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view) { m_pActiveView = view; }

    // The number by which workers address this frame through the message queue.
    WindowId GetWindowId() const { return m_nWindowId; }

    // After the document is opened: every view gets OnInitialUpdate, then the frame shows.
    virtual void InitialUpdateFrame(bool makeVisible);
    // Makes this the active frame of the main window.
    virtual void ActivateFrame();
    bool IsVisible() const { return m_bVisible; }
    // The document's title or modified state changed.
    virtual void OnUpdateFrameTitle();
    // A message posted to this frame's window id; the document's by default.
    virtual void OnPostedMessage(const CPostedMessage& message);

protected:
    virtual void ShowFrame();

private:
    CCommonDoc& m_document;
    CView* m_pActiveView = nullptr;
    WindowId m_nWindowId;
    bool m_bVisible = false;
};
