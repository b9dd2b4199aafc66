/*
 * Maps the bytes of three single-byte sets to UTF-16 characters and back. Each set's tables are
 * built once by converting every byte alone through the platform code page converter; after that
 * the functions only index or scan them. A byte with no character, control codes included, has 0
 * in the shown table. For that reason 0 means "none" everywhere, and a zero character is never
 * looked up.
 */
#include "binarycompare/HexCharSet.h"

#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <array>
#include <string>

namespace {

struct CharTables
{
    std::array<char16_t, 256> m_shown{};      // 0 for control codes and unassigned bytes
    std::array<char16_t, 256> m_layout{};     // tab, line feed and carriage return; 0 otherwise
    std::array<std::uint8_t, 256> m_upper{};  // the byte of the upper-case form
};

// Upper case of the letters the three sets share: ASCII and the Latin-1 accented letters.
char16_t UpperOf(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    // Latin-1 lower-case accented letters sit 0x20 above their capitals, e.g. U+00E9 gives U+00C9;
    // U+00F7 is a sign, and U+00FF is left alone since its capital lies outside this range.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    return c;
}

// Each byte converted alone by the code page converter.
CharTables MakeTables(unsigned codePage)
{
    CharTables tables;
    for (int byte = 0; byte < 256; ++byte)
    {
        const auto index = static_cast<std::size_t>(byte);
        tables.m_upper[index] = static_cast<std::uint8_t>(byte);
        const platform::ConversionResult converted =
            platform::ConvertCodePage(std::string(1, static_cast<char>(byte)), codePage, platform::kAnsiCodePage);
        // A failed or lossy conversion leaves the byte with no character, no layout code and
        // itself as its upper case.
        if (!converted.m_bOk || converted.m_nLosses != 0)
            continue;
        const std::u16string character = platform::Utf16FromBytes(converted.m_strOutput);
        if (character.size() != 1)
            continue;
        const char16_t c = character[0];
        // Layout is recorded before the control test, so tab, line feed and carriage return keep a
        // layout code even though their shown entry becomes 0.
        if (c == u'\t' || c == u'\n' || c == u'\r')
            tables.m_layout[index] = c;
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        tables.m_shown[index] = control ? 0 : c;
    }
    for (std::size_t byte = 0; byte < 256; ++byte)
    {
        const char16_t upper = UpperOf(tables.m_shown[byte]);
        if (upper == tables.m_shown[byte])
            continue;
        // The first byte showing the capital wins: in code page 1252, byte 0x61 shows 'a', whose
        // capital 'A' is found at 0x41. When no byte shows the capital, the byte stays its own
        // upper case.
        for (std::size_t other = 0; other < 256; ++other)
            if (tables.m_shown[other] == upper)
            {
                tables.m_upper[byte] = static_cast<std::uint8_t>(other);
                break;
            }
    }
    return tables;
}

const CharTables& Tables(HexCharSet set)
{
    // Function-local statics: all three sets are built together on the first call of any function,
    // and initialised once even when threads race.
    static const CharTables ansi = MakeTables(1252);
    static const CharTables oem = MakeTables(platform::kOemCodePage);
    static const CharTables ebcdic = MakeTables(37);
    switch (set)
    {
    case HexCharSet::Oem:
        return oem;
    case HexCharSet::Ebcdic:
        return ebcdic;
    case HexCharSet::Ansi:
    default:
        return ansi;
    }
}

} // namespace

char16_t HexCharSetCharacter(std::uint8_t byte, HexCharSet set)
{
    return Tables(set).m_shown[byte];
}

int HexCharSetByte(char16_t character, HexCharSet set)
{
    if (character == 0)
        return -1;
    const CharTables& tables = Tables(set);
    for (int byte = 0; byte < 256; ++byte)
        if (tables.m_shown[static_cast<std::size_t>(byte)] == character)
            return byte;
    return -1;
}

std::uint8_t HexCharSetUpper(std::uint8_t byte, HexCharSet set)
{
    return Tables(set).m_upper[byte];
}

std::u16string HexCharSetText(const std::uint8_t* bytes, std::size_t count, HexCharSet set)
{
    const CharTables& tables = Tables(set);
    std::u16string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const char16_t shown = tables.m_shown[bytes[i]];
        const char16_t c = shown != 0 ? shown : tables.m_layout[bytes[i]];
        if (c != 0)
            text += c;
    }
    return text;
}

std::vector<std::uint8_t> HexCharSetBytes(std::u16string_view text, HexCharSet set, std::size_t* missing)
{
    const CharTables& tables = Tables(set);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    std::size_t lacking = 0;
    for (const char16_t c : text)
    {
        int byte = HexCharSetByte(c, set);
        // A character with no shown byte may still be tab, line feed or carriage return, found
        // through the layout table; the c != 0 test keeps a zero character from matching empty
        // entries.
        for (int b = 0; byte < 0 && b < 256; ++b)
            if (c != 0 && tables.m_layout[static_cast<std::size_t>(b)] == c)
                byte = b;
        if (byte < 0)
            ++lacking;
        else
            bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    if (missing != nullptr)
        *missing = lacking;
    return bytes;
}

const char* HexCharSetName(HexCharSet set)
{
    switch (set)
    {
    case HexCharSet::Oem:
        return "OEM";
    case HexCharSet::Ebcdic:
        return "EBCDIC";
    case HexCharSet::Ansi:
    default:
        return "ANSI";
    }
}
