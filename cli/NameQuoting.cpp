/*
 * Prepares names for printing in listings and messages. A name that begins with a double quote, or
 * holds a control byte, is wrapped in double quotes with C escapes. Any other name is returned
 * unchanged.
 */
#include "cli/NameQuoting.h"

#include <algorithm>
#include <cstdio>

namespace {

// C0 controls and DEL count as control bytes. Bytes 0x80 and above do not, so UTF-8 names pass
// through unquoted.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string QuoteName(std::string_view name)
{
    // A backslash by itself does not trigger quoting, so a\b prints raw. Backslashes are escaped
    // only once the name is quoted anyway.
    const bool needsQuotes = (!name.empty() && name.front() == '"') ||
                             std::any_of(name.begin(), name.end(),
                                         [](char c) { return IsControl(static_cast<unsigned char>(c)); });
    if (!needsQuotes)
        return std::string(name);
    std::string quoted = "\"";
    for (const char c : name)
    {
        switch (c)
        {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\a':
            quoted += "\\a";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\v':
            quoted += "\\v";
            break;
        default:
            // Control bytes without a letter escape become three octal digits. For example, ESC
            // (0x1B) becomes \033.
            if (IsControl(static_cast<unsigned char>(c)))
            {
                // Eight bytes hold the backslash, three digits and the terminating NUL.
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
                quoted += octal;
            }
            else
                quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
