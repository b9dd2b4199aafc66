#include "cli/OutputCheck.h"

#include "cli/Commands.h"

#include <cerrno>
#include <cstring>

bool OutputFailed(std::FILE* stream)
{
    return std::ferror(stream) != 0;
}

bool CloseStandardOutput()
{
    // A write that failed earlier leaves the error flag; the flush of what is left usually fails
    // the same way and gives the reason.
    bool failed = OutputFailed(stdout);
    int reason = 0;
    errno = 0;
    if (std::fflush(stdout) != 0)
    {
        failed = true;
        reason = errno;
    }
    errno = 0;
    if (std::fclose(stdout) != 0 && !(errno == EBADF && !failed))
    {
        // A standard output that was never open (">&-") is no fault while nothing was written to it.
        failed = true;
        if (reason == 0)
            reason = errno;
    }
    if (failed)
        ReportProblem("standard output", std::strerror(reason != 0 ? reason : EIO));
    return !failed;
}
