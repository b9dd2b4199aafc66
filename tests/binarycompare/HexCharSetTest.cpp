#include "binarycompare/HexCharSet.h"

#include <gtest/gtest.h>

namespace {

TEST(HexCharSetTest, BytesShowTheCharacterOfTheChosenSet)
{
    struct Case
    {
        HexCharSet set;
        int byte;
        char16_t character; // 0: none shown
    };
    const Case cases[] = {
        {HexCharSet::Ansi, 0x41, u'A'},     {HexCharSet::Ansi, 0x80, u'\u20AC'}, {HexCharSet::Ansi, 0x81, 0},
        {HexCharSet::Ansi, 0xE9, u'\u00E9'}, {HexCharSet::Ansi, 0x0A, 0},        {HexCharSet::Ansi, 0x7F, 0},
        {HexCharSet::Oem, 0x41, u'A'},      {HexCharSet::Oem, 0x80, u'\u00C7'},  {HexCharSet::Oem, 0xB0, u'\u2591'},
        {HexCharSet::Oem, 0xFF, u'\u00A0'}, {HexCharSet::Ebcdic, 0xC1, u'A'},    {HexCharSet::Ebcdic, 0x81, u'a'},
        {HexCharSet::Ebcdic, 0x40, u' '},   {HexCharSet::Ebcdic, 0xF0, u'0'},    {HexCharSet::Ebcdic, 0x41, u'\u00A0'},
        {HexCharSet::Ebcdic, 0x25, 0},      {HexCharSet::Ebcdic, 0x00, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexCharSetCharacter(static_cast<std::uint8_t>(c.byte), c.set), c.character)
            << static_cast<int>(c.set) << " byte " << c.byte;
}

// Typing a character must store the very byte that shows it again.
TEST(HexCharSetTest, EveryShownCharacterTypesBackToItsByte)
{
    for (HexCharSet set : {HexCharSet::Ansi, HexCharSet::Oem, HexCharSet::Ebcdic})
        for (int byte = 0; byte < 256; ++byte)
        {
            const char16_t character = HexCharSetCharacter(static_cast<std::uint8_t>(byte), set);
            if (character != 0)
            {
                EXPECT_EQ(HexCharSetByte(character, set), byte) << static_cast<int>(set);
            }
        }
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Ebcdic), -1);
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Oem), -1);
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Ansi), 0x80);
    EXPECT_EQ(HexCharSetByte(u'\n', HexCharSet::Ansi), -1);
}

} // namespace
