/*
 * Gives each document frame a process-wide window number, runs the views' first update, shows the
 * frame, and keeps the application's active-frame pointer in step by reporting activation and
 * destruction.
 */
#include "app/framework/CommonFrame.h"

#include "app/framework/CommonDoc.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/View.h"

#include <atomic>

namespace
{
WindowId NextWindowId()
{
    // Starts one past kNoWindow, so no frame ever receives the number that means "no window".
    static std::atomic<WindowId> next{kNoWindow + 1};
    return next++;
}
} // namespace

CCommonFrame::CCommonFrame(CCommonDoc& document) : m_document(document), m_nWindowId(NextWindowId()) {}

CCommonFrame::~CCommonFrame()
{
    if (CFrameworkApp::Exists())
        CFrameworkApp::App().OnFrameDestroyed(this);
}

void CCommonFrame::InitialUpdateFrame(bool makeVisible)
{
    // Iterates a copy, so a view that changes the document's view list during OnInitialUpdate does
    // not invalidate the loop.
    for (CView* view : std::vector<CView*>(m_document.GetViews()))
        view->OnInitialUpdate();
    if (m_pActiveView == nullptr && !m_document.GetViews().empty())
        m_pActiveView = m_document.GetViews().front();
    if (makeVisible)
    {
        m_bVisible = true;
        ShowFrame();
        ActivateFrame();
    }
}

void CCommonFrame::ActivateFrame()
{
    CFrameworkApp::App().SetActiveFrame(this);
}

void CCommonFrame::OnUpdateFrameTitle() {}

void CCommonFrame::OnPostedMessage(const CPostedMessage& message)
{
    m_document.OnPostedMessage(message);
}

void CCommonFrame::ShowFrame() {}
