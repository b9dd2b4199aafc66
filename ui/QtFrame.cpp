/*
 * Links framework frames to the main window's tabs. A frame tells its host when it shows,
 * activates, changes its title or goes away. Factories registered by template id are bound to one
 * host when they are installed.
 */
#include "ui/QtFrame.h"

#include "app/framework/CommonDocTemplate.h"
#include "app/framework/FrameworkApp.h"

#include <map>

namespace
{
std::map<unsigned, QtFrameFactory>& Factories()
{
    // The map is built on its first call, so registering works whatever the order of static
    // initialisation.
    static std::map<unsigned, QtFrameFactory> factories;
    return factories;
}
} // namespace

CQtFrame::CQtFrame(CCommonDoc& document, IQtFrameHost& host) : CCommonFrame(document), m_host(host) {}

CQtFrame::~CQtFrame()
{
    if (m_bShown)
        m_host.RemoveFramePage(*this);
    // The QPointer is null if the page was already destroyed, and deleting null does nothing.
    delete m_page.data();
}

void CQtFrame::SetPage(QWidget* page)
{
    // Setting the same page again keeps it rather than deleting it.
    if (m_page != nullptr && m_page != page)
        delete m_page.data();
    m_page = page;
}

void CQtFrame::ShowFrame()
{
    if (m_bShown)
        return;
    m_bShown = true;
    m_host.AddFramePage(*this);
}

void CQtFrame::ActivateFrame()
{
    CCommonFrame::ActivateFrame();
    if (m_bShown)
        m_host.ActivateFramePage(*this);
}

void CQtFrame::OnUpdateFrameTitle()
{
    if (m_bShown)
        m_host.UpdateFramePage(*this);
}

void RegisterQtFrameFactory(unsigned templateId, QtFrameFactory factory)
{
    // Registering an id again replaces its factory.
    Factories()[templateId] = std::move(factory);
}

void InstallQtFrameFactories(CFrameworkApp& app, IQtFrameHost& host)
{
    // Ids with no matching template are skipped. Each lambda copies its factory but refers to
    // host, so the host must outlive the templates' use of it.
    for (const auto& [id, factory] : Factories())
        if (CCommonDocTemplate* docTemplate = app.FindDocTemplate(id); docTemplate != nullptr)
            docTemplate->SetFrameFactory(
                [factory = factory, &host](CCommonDoc& document) { return factory(document, host); });
}
