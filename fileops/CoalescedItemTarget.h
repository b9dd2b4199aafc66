#pragma once

#include "foldercompare/ItemMessageTarget.h"

#include <chrono>
#include <cstdint>

// Passes the item messages of a long run on to `target`, but the refreshes of rows only now and
// then. A refresh makes the views rebuild the rows of the whole comparison, so a run over 100,000
// files that refreshed after each file would cost the square of it. Every other message goes at
// once, after the refresh held back, so that the views never keep a row of an item that is gone.
// The views are brought up to date by Flush, which the owner calls when the run ends.
class CCoalescedItemTarget : public CItemMessageTarget
{
public:
    using Clock = std::chrono::steady_clock;

    // Refreshes are passed on at most once per `interval`, and never more often than four times
    // the cost of the last one allows.
    explicit CCoalescedItemTarget(CItemMessageTarget& target,
                                  Clock::duration interval = std::chrono::milliseconds(200))
        : m_target(target), m_interval(interval)
    {
    }

    void SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item) override;
    platform::FileOperationObserver* GetFileOperationObserver() override { return m_target.GetFileOperationObserver(); }

    // Passes on the refresh held back, if any.
    void Flush();

private:
    CItemMessageTarget& m_target;
    Clock::duration m_interval;
    Clock::time_point m_next{};
    CFolderCompareItem* m_pPending = nullptr;
    int m_nPendingParam = 0;
};
