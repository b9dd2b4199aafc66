#pragma once

#include <cstdint>

// The single-byte character sets the character area of a hex view can show. A byte is one
// character of such a set, never part of a longer UTF-8 sequence.
enum class HexCharSet
{
    Ansi,   // Windows-1252
    Oem,    // code page 437
    Ebcdic, // code page 037
};

// The character a byte stands for in `set`, or 0 when it is a control code or has none.
char16_t HexCharSetCharacter(std::uint8_t byte, HexCharSet set);
// The byte of `set` that stands for `character`, or -1 when the set has none.
int HexCharSetByte(char16_t character, HexCharSet set);
