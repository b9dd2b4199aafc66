/*
 * Tests how CProcessDialogState turns its constructor flags into what the dialog shows, how it
 * takes cancel requests, and which progress kinds it accepts. The cases show that a set bit 1
 * drops bit 2: 3 becomes 1 and 7 becomes 5, while 2, 4 and 6 pass unchanged. A cancel request is
 * taken once and only while the worker runs. The result reads cancel only after SetFinished
 * follows an accepted request.
 */
#include "app/framework/ProcessDialogState.h"

#include <gtest/gtest.h>

namespace
{

struct FlagsCase
{
    unsigned m_in;
    unsigned m_expected;
};

class ProcessDialogFlags : public testing::TestWithParam<FlagsCase>
{
};

// Besides the exact flag value, each case checks the rule itself: progress bar and animation are
// never reported together.
TEST_P(ProcessDialogFlags, BarClearsAnimation)
{
    const CProcessDialogState state(GetParam().m_in);
    EXPECT_EQ(state.GetFlags(), GetParam().m_expected);
    EXPECT_FALSE(state.ShowsProgressBar() && state.ShowsAnimation());
}

INSTANTIATE_TEST_SUITE_P(Flags, ProcessDialogFlags,
                         testing::Values(FlagsCase{0, 0}, FlagsCase{1, 1}, FlagsCase{2, 2}, FlagsCase{3, 1},
                                         FlagsCase{4, 4}, FlagsCase{6, 6}, FlagsCase{7, 5}));

TEST(ProcessDialogState, CancelIsTakenOnceWithOrWithoutTheButton)
{
    // The loop runs once with the cancel flag and once with the progress bar alone, so the cancel
    // logic is checked both with and without a visible button.
    for (const unsigned flags : {CProcessDialogState::kShowProgressBar | CProcessDialogState::kShowCancel,
                                 unsigned{CProcessDialogState::kShowProgressBar}})
    {
        CProcessDialogState state(flags);
        // Until the dialog is finished the result reads ok, even though nothing has been cancelled
        // yet.
        EXPECT_EQ(state.GetResult(), CProcessDialogState::kResultOk) << flags;
        // Escape and the window manager's close ask too when there is no button to press.
        EXPECT_TRUE(state.RequestCancel()) << flags;
        EXPECT_FALSE(state.RequestCancel()) << flags; // the button is already disabled
        EXPECT_TRUE(state.IsCancelRequested()) << flags;
        EXPECT_FALSE(state.IsFinished()) << flags; // a request does not end the dialog
        state.SetFinished();
        // Only the finish turns the earlier accepted request into the cancel result.
        EXPECT_EQ(state.GetResult(), CProcessDialogState::kResultCancel) << flags;
    }
}

TEST(ProcessDialogState, CancelAfterTheWorkerEndedChangesNothing)
{
    CProcessDialogState state(CProcessDialogState::kShowCancel);
    // Once the worker has ended, a late request is refused and cannot turn an ok result into
    // cancel.
    state.SetFinished();
    EXPECT_FALSE(state.RequestCancel());
    EXPECT_EQ(state.GetResult(), CProcessDialogState::kResultOk);
}

TEST(ProcessDialogState, ProgressKinds)
{
    const CProcessDialogState bar(CProcessDialogState::kShowProgressBar);
    const CProcessDialogState animation(CProcessDialogState::kShowAnimation |
                                        CProcessDialogState::kShowCancel);
    // Kinds 0 and 1 are the only ones a bar dialog accepts; 2, negatives and large values are all
    // refused, and an animation dialog refuses every kind.
    const struct
    {
        int m_nKind;
        bool m_bAccepted;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {1000, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(bar.AcceptsProgress(c.m_nKind), c.m_bAccepted) << "kind " << c.m_nKind;
        EXPECT_FALSE(animation.AcceptsProgress(c.m_nKind)) << "kind " << c.m_nKind;
    }
}

} // namespace
