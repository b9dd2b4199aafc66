/*
 * Applies the dialog's flag rules and takes a cancel request at most once.
 */
#include "app/framework/ProcessDialogState.h"

#include "app/framework/ProcessCallback.h"

CProcessDialogState::CProcessDialogState(unsigned flags)
    : m_dwFlags((flags & kShowProgressBar) != 0 ? (flags & ~kShowAnimation) : flags)
{
}

bool CProcessDialogState::RequestCancel()
{
    if (IsFinished())
        return false;
    // Only the first request before the worker finishes returns true, because exchange reports any
    // earlier one.
    return !m_bCancelRequested.exchange(true);
}

bool CProcessDialogState::AcceptsProgress(int kind) const
{
    return ShowsProgressBar() &&
           (kind == CProcessCallback::kSetRange || kind == CProcessCallback::kSetPosition);
}
