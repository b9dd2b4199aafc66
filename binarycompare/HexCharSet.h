#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// The byte of the upper-case form of the byte's character in `set` (the byte itself when the
// character has no other case or the set lacks it): what case-insensitive searches compare.
std::uint8_t HexCharSetUpper(std::uint8_t byte, HexCharSet set);
// Bytes read as text of `set`, as the character area shows them. Tab, line feed and carriage
// return (in the set's own codes) stay; every other byte that stands for no character is left out.
std::u16string HexCharSetText(const std::uint8_t* bytes, std::size_t count, HexCharSet set);
// Text written in the bytes of `set`, tab, line feed and carriage return included. Characters the
// set lacks are left out; `missing` (when given) counts them.
std::vector<std::uint8_t> HexCharSetBytes(std::u16string_view text, HexCharSet set, std::size_t* missing = nullptr);
// The set's name in messages: "ANSI", "OEM" or "EBCDIC".
const char* HexCharSetName(HexCharSet set);
