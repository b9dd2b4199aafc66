/*
 * Keeps a target's command table. OnCommand and OnCommandRange append entries, Find picks the
 * entry whose inclusive range holds an id, and OnCmdMsg and OnUpdateCmdMsg run its handlers. A
 * single-id command is stored as a one-id range whose wrappers drop the id.
 */
#include "app/framework/CmdTarget.h"

#include <utility>

bool CCmdTarget::OnCmdMsg(unsigned id)
{
    const Entry* entry = Find(id);
    if (entry == nullptr)
        return false;
    // A disabled command is not run even when it reaches the target by a shortcut.
    CCmdUI ui(id);
    // Without an update handler the CCmdUI keeps its default enabled state, so the command runs.
    if (entry->m_update)
        entry->m_update(id, ui);
    if (ui.m_bEnabled)
        entry->m_handler(id);
    return true;
}

bool CCmdTarget::OnUpdateCmdMsg(unsigned id, CCmdUI& ui)
{
    const Entry* entry = Find(id);
    if (entry == nullptr)
        return false;
    if (entry->m_update)
        entry->m_update(id, ui);
    return true;
}

void CCmdTarget::OnCommand(unsigned id, std::function<void()> handler, std::function<void(CCmdUI&)> update)
{
    std::function<void(unsigned, CCmdUI&)> rangeUpdate;
    if (update)
        rangeUpdate = [update = std::move(update)](unsigned, CCmdUI& ui) { update(ui); };
    m_handlers.push_back(Entry{id, id, [handler = std::move(handler)](unsigned) { handler(); },
                               std::move(rangeUpdate)});
}

void CCmdTarget::OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler,
                                std::function<void(unsigned, CCmdUI&)> update)
{
    m_handlers.push_back(Entry{first, last, std::move(handler), std::move(update)});
}

const CCmdTarget::Entry* CCmdTarget::Find(unsigned id) const
{
    // Searches linearly in registration order, so when ranges overlap the earliest registered
    // entry wins.
    for (const Entry& entry : m_handlers)
        if (id >= entry.m_nFirst && id <= entry.m_nLast)
            return &entry;
    return nullptr;
}
