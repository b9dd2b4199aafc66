#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform
{

// Text from names, paths and files as HTML that shows it literally: "<", ">", "&", '"' and "'" as
// character references, bytes that are not UTF-8 and control characters other than tabs as U+FFFD,
// so that the page is valid UTF-8 whatever the bytes were.
void AppendHtmlText(std::string& out, std::string_view text);

// A table cell's text: as AppendHtmlText, and blanks and tabs at its start kept visible as
// non-breaking spaces (a tab as four); an empty text becomes one non-breaking space, so the cell
// keeps its height.
void AppendHtmlCellText(std::string& out, std::string_view text);

// A colour (red in the low byte) as "#rrggbb" in lower-case hexadecimal; black as "0".
std::string HtmlColor(std::uint32_t color);

} // namespace platform
