/*
 * Escapes text for HTML output: AppendHtmlText walks it once, copying valid UTF-8 sequences whole
 * and escaping or replacing single bytes, and AppendHtmlCellText makes leading blanks visible
 * before handing the rest to it; HtmlColor formats colour values.
 */
#include "platform/HtmlText.h"

#include "platform/Utf8.h"

#include <cstdio>

namespace platform
{

namespace
{

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kSpace = "&nbsp;";

} // namespace

void AppendHtmlText(std::string& out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
        {
            const std::size_t length = ValidUtf8SequenceLength(text.substr(i));
            if (length == 0)
            {
                out += kReplacement;
                ++i;
            }
            else
            {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (byte)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        // Tabs are copied before the default case, where every other control byte is replaced.
        case '\t':
            out += '\t';
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                out += kReplacement;
            else
                out += static_cast<char>(byte);
        }
        ++i;
    }
}

void AppendHtmlCellText(std::string& out, std::string_view text)
{
    if (text.empty())
    {
        out += kSpace;
        return;
    }
    std::size_t lead = 0;
    // A leading " \tx" becomes five non-breaking spaces, one for the blank and four for the tab,
    // followed by "x".
    for (; lead < text.size() && (text[lead] == ' ' || text[lead] == '\t'); ++lead)
    {
        out += kSpace;
        if (text[lead] == '\t')
        {
            out += kSpace;
            out += kSpace;
            out += kSpace;
        }
    }
    AppendHtmlText(out, text.substr(lead));
}

std::string HtmlColor(std::uint32_t color)
{
    if (color == 0)
        return "0";
    char text[16];
    // Red sits in the low byte and is printed first: 0x336699 gives "#996633".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

} // namespace platform
