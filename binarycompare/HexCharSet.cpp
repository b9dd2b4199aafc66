#include "binarycompare/HexCharSet.h"

#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <array>
#include <string>

namespace {

using CharTable = std::array<char16_t, 256>;

// Each byte converted alone by the code page converter; control codes and bytes the set does not
// assign are 0.
CharTable MakeTable(unsigned codePage)
{
    CharTable table{};
    for (int byte = 0; byte < 256; ++byte)
    {
        const platform::ConversionResult converted =
            platform::ConvertCodePage(std::string(1, static_cast<char>(byte)), codePage, platform::kAnsiCodePage);
        if (!converted.m_bOk || converted.m_nLosses != 0)
            continue;
        const std::u16string character = platform::Utf16FromBytes(converted.m_strOutput);
        if (character.size() != 1)
            continue;
        const char16_t c = character[0];
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        table[static_cast<std::size_t>(byte)] = control ? 0 : c;
    }
    return table;
}

const CharTable& Table(HexCharSet set)
{
    static const CharTable ansi = MakeTable(1252);
    static const CharTable oem = MakeTable(platform::kOemCodePage);
    static const CharTable ebcdic = MakeTable(37);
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
    return Table(set)[byte];
}

int HexCharSetByte(char16_t character, HexCharSet set)
{
    if (character == 0)
        return -1;
    const CharTable& table = Table(set);
    for (int byte = 0; byte < 256; ++byte)
        if (table[static_cast<std::size_t>(byte)] == character)
            return byte;
    return -1;
}
