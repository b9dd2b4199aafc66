/*
 * Computes the text geometry of a hex view's rows from the content length and display settings.
 * Address width and address text both take a digit count from the length's size, hex or decimal,
 * with the width larger than the digits of the same length. FitRowSize tries row sizes on a copy
 * of the layout to find the largest that fits a number of characters. HexByteColourClass sorts a
 * byte value into one of four classes.
 */
#include "ui/binarycompare/HexLayout.h"

#include <cinttypes>
#include <cstdio>

int HEX_LAYOUT::AddressWidth() const
{
    const HexOffset n = m_nLength;
    if (!m_bDecimal)
    {
        // Thresholds follow FormatAddress's digit counts for the same length, plus room for the
        // colon and spacing.
        if (n <= 0xFFFF)
            return 6;
        if (n <= 0xFFFFFF)
            return 9;
        // Past 4 GiB the address needs more digits than eight.
        if (n <= 0xFFFFFFFFLL)
            return 11;
        return 13;
    }
    if (n <= 9999)
        return 7;
    if (n <= 99999)
        return 8;
    if (n <= 999999)
        return 9;
    if (n <= 9999999)
        return 11;
    if (n <= 99999999)
        return 12;
    if (n <= 999999999)
        return 13;
    if (n <= 9999999999LL)
        return 15;
    return 17;
}

std::string HEX_LAYOUT::FormatAddress(HexOffset offset) const
{
    char text[32];
    const HexOffset n = m_nLength;
    const auto value = static_cast<std::int64_t>(offset);
    if (!m_bDecimal)
    {
        // Hex addresses are zero-padded to 4, 6, 8 or 10 digits by the content length. Example:
        // length 0x12345 gives 6 digits, so offset 0x1A prints as "00001a:".
        const int digits = n <= 0xFFFF ? 4 : n <= 0xFFFFFF ? 6 : n <= 0xFFFFFFFFLL ? 8 : 10;
        if (m_bUppercase)
            std::snprintf(text, sizeof text, "%0*" PRIX64 ":", digits, static_cast<std::uint64_t>(value));
        else
            std::snprintf(text, sizeof text, "%0*" PRIx64 ":", digits, static_cast<std::uint64_t>(value));
        return text;
    }
    const int digits = n <= 9999        ? 4
                       : n <= 99999     ? 5
                       : n <= 999999    ? 6
                       : n <= 9999999   ? 7
                       : n <= 99999999  ? 8
                       : n <= 999999999 ? 9
                       : n <= 9999999999LL ? 10
                                           : 12;
    // Decimal addresses are padded with spaces, not zeros, to the digit count.
    std::snprintf(text, sizeof text, "%*" PRId64 ":", digits, value);
    return text;
}

int HEX_LAYOUT::FitRowSize(int characters) const
{
    // Trial sizes are tried on a copy, so this layout keeps its own row size. The scan stops at
    // the first size too wide, and it returns 4 even when not even 4 fits.
    HEX_LAYOUT trial = *this;
    int best = 4;
    for (int size = 4; size <= 1024; ++size)
    {
        trial.m_nRowSize = size;
        if (trial.RowWidth() > characters)
            break;
        best = size;
    }
    return best;
}

int HexByteColourClass(std::uint8_t byte)
{
    // Printable ASCII is class 1; tab, line feed and carriage return are class 2; the listed high
    // ranges are class 3; every other value is class 4.
    if (byte >= 0x20 && byte <= 0x7E)
        return 1;
    if (byte == 0x09 || byte == 0x0A || byte == 0x0D)
        return 2;
    if ((byte >= 0x82 && byte <= 0x8C) || (byte >= 0x91 && byte <= 0x9C) || byte >= 0x9F)
        return 3;
    return 4;
}
