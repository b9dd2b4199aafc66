#include "cli/StandardOutput.h"

#include "cli/Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

int g_nWriteError = 0; // the errno of the first failed write

} // namespace

bool WriteStandardOutput(std::string_view text)
{
    if (g_nWriteError != 0)
        return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    {
        g_nWriteError = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool FinishStandardOutput()
{
    int error = g_nWriteError;
    errno = 0;
    if (std::fflush(stdout) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (std::ferror(stdout) && error == 0)
        error = EIO;
    errno = 0;
    // A standard output that was never open (">&-") is no fault while nothing was written to it.
    if (std::fclose(stdout) != 0 && error == 0 && errno != EBADF)
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return true;
    ReportProblem("standard output", std::strerror(error));
    return false;
}
