/*
 * Feeds item messages through a CCoalescedItemTarget into CRecorder, which writes each forwarded
 * call down as "message param item". Within the interval only the first refresh goes out at once,
 * and later ones are held and released as a single refresh. A remove releases the held refresh
 * ahead of itself, and Flush releases whatever is left. Refreshes sent further apart than the
 * interval all go out at once.
 */
#include "fileops/CoalescedItemTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

// Writes down what reaches the views.
class CRecorder : public CItemMessageTarget
{
public:
    // The item pointer is written as its integer value, so it matches what Line builds from the
    // same number.
    void SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item) override
    {
        m_lines.push_back(std::to_string(message) + " " + std::to_string(param) + " " +
                          std::to_string(reinterpret_cast<std::uintptr_t>(item)));
    }
    std::vector<std::string> m_lines;
};

// The pointers are only printed, never followed, so small integers serve as distinct items.
CFolderCompareItem* Fake(std::uintptr_t n)
{
    return reinterpret_cast<CFolderCompareItem*>(n);
}

std::string Line(std::uint32_t message, int param, std::uintptr_t item)
{
    return std::to_string(message) + " " + std::to_string(param) + " " + std::to_string(item);
}

TEST(CoalescedItemTarget, RefreshesWithinTheIntervalBecomeOneAndOtherMessagesGoFirstAfterThem)
{
    CRecorder views;
    // An interval no test outlasts: only the first refresh goes at once.
    CCoalescedItemTarget target(views, std::chrono::hours(1));
    target.SendItemMessage(ITEMMSG_REFRESH, 0, Fake(1));
    target.SendItemMessage(ITEMMSG_REFRESH, 0, Fake(2));
    // The merged refresh comes out with param 2 from this call and item 4 from the last call,
    // although that call's param is 0.
    target.SendItemMessage(ITEMMSG_REFRESH, 2, Fake(3));
    target.SendItemMessage(ITEMMSG_REFRESH, 0, Fake(4));
    EXPECT_EQ(views.m_lines, (std::vector<std::string>{Line(ITEMMSG_REFRESH, 0, 1)}));
    // An item about to go: the rows are brought up to date before they drop it.
    target.SendItemMessage(ITEMMSG_REMOVE, 0, Fake(5));
    target.SendItemMessage(ITEMMSG_REFRESH, 0, Fake(6));
    target.Flush();
    // A second flush adds no line, so nothing stays held after the first.
    target.Flush();
    EXPECT_EQ(views.m_lines, (std::vector<std::string>{Line(ITEMMSG_REFRESH, 0, 1), Line(ITEMMSG_REFRESH, 2, 4),
                                                       Line(ITEMMSG_REMOVE, 0, 5), Line(ITEMMSG_REFRESH, 0, 6)}));
}

TEST(CoalescedItemTarget, ARefreshAfterTheIntervalGoesAtOnce)
{
    CRecorder views;
    CCoalescedItemTarget target(views, std::chrono::milliseconds(1));
    for (std::uintptr_t n = 1; n <= 3; ++n)
    {
        target.SendItemMessage(ITEMMSG_REFRESH, 0, Fake(n));
        // Twenty milliseconds is far beyond the one-millisecond interval, so each refresh goes out
        // on its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(views.m_lines, (std::vector<std::string>{Line(ITEMMSG_REFRESH, 0, 1), Line(ITEMMSG_REFRESH, 0, 2),
                                                       Line(ITEMMSG_REFRESH, 0, 3)}));
    // Nothing is held back, so a flush adds nothing.
    target.Flush();
    EXPECT_EQ(views.m_lines.size(), 3u);
}

} // namespace
