#pragma once

#include "binarycompare/HexEditContext.h"

#include <string>

// Where things stand in a row of a hex view, in characters: the address column, then the hex area
// (three characters a byte and a blank between groups), then the character area.
struct HEX_LAYOUT
{
    int m_nRowSize = 16;
    int m_nGroupSize = 4;
    bool m_bCharArea = true;
    bool m_bDecimal = false;
    bool m_bUppercase = true;
    HexOffset m_nLength = 0; // content length: decides the address format

    int AddressWidth() const;
    std::string FormatAddress(HexOffset offset) const;
    int HexColumn(int column) const { return column / m_nGroupSize + AddressWidth() + 3 * column; }
    int CharColumn(int column) const { return column + m_nRowSize / m_nGroupSize + AddressWidth() + 3 * m_nRowSize; }
    // The largest row size whose row fits `characters` (at least 4, at most 1024).
    int FitRowSize(int characters) const;
    int RowWidth() const { return m_nRowSize / m_nGroupSize + (m_bCharArea ? 4 : 3) * m_nRowSize + AddressWidth(); }
};

// The colour class (1 to 4) of a byte in the hex editor's default table.
int HexByteColourClass(std::uint8_t byte);
