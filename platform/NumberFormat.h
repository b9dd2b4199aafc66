#pragma once

#include <string>

namespace platform {

// Digit grouping of the C library's current numeric locale, in the form the number formatter
// takes: a group size (3, or 32 for the "3;2;0" grouping of the Indian system) and the separator.
struct NumberGrouping
{
    int m_nGrouping = 3;
    std::string m_strSeparator = ",";
    std::string m_strNegativeSign = "-";
};

// The C locale has no grouping; then the defaults above apply.
NumberGrouping CurrentNumberGrouping();

// The value of a hexadecimal digit in either case, or -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace platform
