#pragma once

#include <QByteArray>

#include <string>
#include <vector>

namespace ui
{

// The type of data a file manager drops.
inline constexpr const char* kUriListMime = "text/uri-list";

// The paths of the local files of a "text/uri-list" (what a file manager drops), as the bytes the
// file system has: percent-decoded, so that names that are not UTF-8 arrive whole. Other hosts,
// other schemes and comments are left out.
std::vector<std::string> PathsOfUriList(const QByteArray& uriList);

} // namespace ui
