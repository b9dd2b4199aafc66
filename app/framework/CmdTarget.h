#pragma once

#include "app/framework/CmdUI.h"

#include <functional>
#include <vector>

// An object that handles commands by their numeric ids. Each target keeps a small table of
// handlers (one id or a range of ids, with an optional update handler); the application routes a
// command from the active view to its document, its frame and finally the application, and the
// first target with a handler for the id takes it.
class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler for `id`; false when this target has none.
    virtual bool OnCmdMsg(unsigned id);
    // Fills `ui` from the update handler for `id` (a handler without one leaves the command
    // enabled); false when this target has no handler for the id.
    virtual bool OnUpdateCmdMsg(unsigned id, CCmdUI& ui);

protected:
    void OnCommand(unsigned id, std::function<void()> handler, std::function<void(CCmdUI&)> update = {});
    // Ids first..last inclusive; the handlers receive the id.
    void OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler,
                        std::function<void(unsigned, CCmdUI&)> update = {});

private:
    struct Entry
    {
        unsigned m_nFirst;
        unsigned m_nLast;
        std::function<void(unsigned)> m_handler;
        std::function<void(unsigned, CCmdUI&)> m_update;
    };
    const Entry* Find(unsigned id) const;

    std::vector<Entry> m_handlers;
};
