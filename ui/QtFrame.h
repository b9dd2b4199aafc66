#pragma once

#include "app/framework/CommonFrame.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CFrameworkApp;
class CQtFrame;

// Where the frames of the Qt program live: the main window's tabbed document area. The main
// window implements it; frames tell it when they show, change their title or icon, become active
// and go away.
class IQtFrameHost
{
public:
    virtual ~IQtFrameHost() = default;
    // A new tab with the frame's page, icon and title; it becomes the current one.
    virtual void AddFramePage(CQtFrame& frame) = 0;
    virtual void ActivateFramePage(CQtFrame& frame) = 0;
    // The document's title, modified state or icon changed.
    virtual void UpdateFramePage(CQtFrame& frame) = 0;
    // The frame is going away: its tab goes, the page is deleted by the frame.
    virtual void RemoveFramePage(CQtFrame& frame) = 0;
    // The icon of a document kind (CCommonDoc::GetIconId).
    virtual QIcon DocumentIcon(int iconId) const = 0;
    // The main window, as the parent of dialogs the frames open.
    virtual QWidget* HostWindow() = 0;
};

// The frame of one document in the Qt program: it owns the page widget shown in the document's
// tab (the views are children of the page).
class CQtFrame : public CCommonFrame
{
public:
    CQtFrame(CCommonDoc& document, IQtFrameHost& host);
    ~CQtFrame() override;

    QWidget* GetPage() const { return m_page; }
    // Takes ownership of the page.
    void SetPage(QWidget* page);
    IQtFrameHost& GetHost() const { return m_host; }

    void ActivateFrame() override;
    void OnUpdateFrameTitle() override;
    // The menus of this kind of document, shown in the menu bar while the frame is active (after
    // "&Edit"); the frame owns them.
    virtual QList<QMenu*> FrameMenus() const { return {}; }
    // The text of the main window's difference pane while the frame is active; empty hides it.
    virtual QString StatusPaneText() const { return {}; }

protected:
    void ShowFrame() override;

private:
    IQtFrameHost& m_host;
    QPointer<QWidget> m_page;
    bool m_bShown = false;
};

// Makes the frame of a document kind. Each owner of a document kind registers its factory by the
// template's resource id before the main window installs them.
using QtFrameFactory = std::function<std::unique_ptr<CCommonFrame>(CCommonDoc&, IQtFrameHost&)>;
void RegisterQtFrameFactory(unsigned templateId, QtFrameFactory factory);
// Gives every template of the application whose id has a registered factory a frame factory for
// `host`; templates without one keep windowless frames.
void InstallQtFrameFactories(CFrameworkApp& app, IQtFrameHost& host);
