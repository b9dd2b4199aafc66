#include "fileops/CoalescedItemTarget.h"

#include <algorithm>

void CCoalescedItemTarget::SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item)
{
    if (message != ITEMMSG_REFRESH)
    {
        Flush();
        m_target.SendItemMessage(message, param, item);
        return;
    }
    // A subtree refresh covers a plain one; the last item stands for them all, since the rows are
    // rebuilt from the tree whichever item is named.
    m_nPendingParam = m_pPending != nullptr ? std::max(m_nPendingParam, param) : param;
    m_pPending = item;
    if (Clock::now() >= m_next)
        Flush();
}

void CCoalescedItemTarget::Flush()
{
    if (m_pPending == nullptr)
        return;
    CFolderCompareItem* item = m_pPending;
    const int param = m_nPendingParam;
    m_pPending = nullptr;
    m_nPendingParam = 0;
    const Clock::time_point start = Clock::now();
    m_target.SendItemMessage(ITEMMSG_REFRESH, param, item);
    const Clock::time_point end = Clock::now();
    m_next = end + std::max(m_interval, 4 * (end - start));
}
