#pragma once

#include <string>
#include <string_view>

class CProcessCallback;

// Where the main window was and how it was shown, as the general options store it.
struct WINDOW_PLACEMENT
{
    int m_nPosX = -1;
    int m_nPosY = -1;
    int m_nSizeCX = -1;
    int m_nSizeCY = -1;
    bool m_bMaximized = false;
    bool m_bFullScreen = false;
};

// The program's main window as the application sees it: a title, a placement, a status bar with
// a result pane and a progress area, and menus whose commands it routes to the application.
class IMainFrame
{
public:
    virtual ~IMainFrame() = default;

    virtual void SetTitle(std::string_view title) = 0;
    // Maximised when asked or when the window was never placed (all four numbers -1).
    virtual void ShowPlaced(const WINDOW_PLACEMENT& placement) = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual WINDOW_PLACEMENT GetPlacement() const = 0;

    virtual void SetStatusText(std::string_view text) = 0;
    virtual void SetResultText(std::string_view text) = 0;
    // The status bar's progress area.
    virtual CProcessCallback& StatusProgress() = 0;

    // Something that menus or lists show changed: the recent lists, the open documents or their
    // results.
    virtual void RefreshLists() = 0;
};
