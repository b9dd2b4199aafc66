/*
 * Creates a uniquely named empty HTML file in the temporary folder and has xdg-open show a file in
 * the user's browser.
 */
#include "platform/BrowserPreview.h"

#include "platform/Process.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace platform
{

int CreateTemporaryHtmlFile(const char* stem, std::string& path)
{
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + stem +
                       "-XXXXXX.html";
    // The 5 keeps the ".html" suffix after the six X's, which mkstemps replaces in place; only the
    // name is wanted, so the descriptor is closed at once.
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0)
        return errno;
    ::close(fd);
    path = std::move(name);
    return 0;
}

bool OpenInBrowser(const std::string& path)
{
    return StartProcess({"xdg-open", path}).m_bStarted;
}

} // namespace platform
