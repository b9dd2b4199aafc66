#pragma once

#include <string>

namespace platform
{

// Makes an empty file "<TMPDIR or /tmp>/<stem>-XXXXXX.html" with a unique name for a page the
// browser is to show; the caller removes it when done (the browser reads it after the call returns).
// 0 with the name in `path`, or the errno.
int CreateTemporaryHtmlFile(const char* stem, std::string& path);

// Opens `path` in the user's browser: xdg-open, started without a shell. False when it cannot start.
bool OpenInBrowser(const std::string& path);

} // namespace platform
