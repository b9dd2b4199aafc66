/*
 * Tests how bytes and characters convert in each of three character sets. A byte maps to the
 * character shown for it, where 0 means none is shown, and a character maps back to its byte,
 * where -1 means the set lacks it. Byte runs become text for copying, text becomes bytes for
 * pasting with a count of characters that could not be stored, and a byte maps to its upper-case
 * byte within its own set.
 */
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
    // Each row gives a set, a byte and the character expected for it, with 0 where the set shows
    // nothing for that byte.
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
    // Every byte of every set that shows a character must map back to that very byte, so no two
    // bytes of one set may show the same character.
    for (HexCharSet set : {HexCharSet::Ansi, HexCharSet::Oem, HexCharSet::Ebcdic})
        for (int byte = 0; byte < 256; ++byte)
        {
            const char16_t character = HexCharSetCharacter(static_cast<std::uint8_t>(byte), set);
            if (character != 0)
            {
                EXPECT_EQ(HexCharSetByte(character, set), byte) << static_cast<int>(set);
            }
        }
    // A character the set lacks gives -1, as does a control character such as the newline.
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Ebcdic), -1);
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Oem), -1);
    EXPECT_EQ(HexCharSetByte(u'\u20AC', HexCharSet::Ansi), 0x80);
    EXPECT_EQ(HexCharSetByte(u'\n', HexCharSet::Ansi), -1);
}

// Copying the character area gives the text it shows; pasting text gives back the same bytes.
TEST(HexCharSetTest, TextAndBytesGoThroughTheChosenSet)
{
    using namespace std::string_literals;
    struct Case
    {
        HexCharSet set;
        std::string bytes;
        std::u16string text; // as copied: controls other than tab and line ends left out
    };
    const Case cases[] = {
        {HexCharSet::Ebcdic, "\xC8\x85\x93\x93\x96\x25\x05\x0D\x43"s, u"Hello\n\t\r\u00E4"},
        {HexCharSet::Ebcdic, "\x00\x01\xF1"s, u"1"},
        {HexCharSet::Oem, "\x82t\x82\x0A\xB0"s, u"\u00E9t\u00E9\n\u2591"},
        {HexCharSet::Ansi, "\x80 \xE9\x00\x07\x09"s, u"\u20AC \u00E9\t"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(HexCharSetName(c.set));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        EXPECT_EQ(HexCharSetText(bytes, c.bytes.size(), c.set), c.text);
        // missing is preset to 9 so the check proves the call wrote 0 rather than leaving the
        // value alone.
        std::size_t missing = 9;
        const std::vector<std::uint8_t> back = HexCharSetBytes(c.text, c.set, &missing);
        EXPECT_EQ(missing, 0u);
        // The bytes are read back as text and compared with the text, not with the original bytes,
        // since controls left out of the text cannot come back.
        EXPECT_EQ(HexCharSetText(back.data(), back.size(), c.set), c.text) << "the bytes read back as the same text";
    }
    std::size_t missing = 0;
    // The character the set lacks is skipped and counted in missing, while the characters around
    // it are still converted.
    const std::vector<std::uint8_t> ebcdic = HexCharSetBytes(u"A\u20ACb", HexCharSet::Ebcdic, &missing);
    EXPECT_EQ(ebcdic, (std::vector<std::uint8_t>{0xC1, 0x82}));
    EXPECT_EQ(missing, 1u);
}

TEST(HexCharSetTest, UpperCaseIsTheSetsOwnByte)
{
    struct Case
    {
        HexCharSet set;
        int byte;
        int upper;
    };
    // Bytes with no upper-case form within the set, such as EBCDIC 0xF1 or Ansi 0xF7, must come
    // back unchanged.
    const Case cases[] = {
        {HexCharSet::Ebcdic, 0x81, 0xC1}, {HexCharSet::Ebcdic, 0xA9, 0xE9}, {HexCharSet::Ebcdic, 0xC1, 0xC1},
        {HexCharSet::Ebcdic, 0xF1, 0xF1}, {HexCharSet::Ansi, 'a', 'A'},     {HexCharSet::Ansi, 0xE9, 0xC9},
        {HexCharSet::Ansi, 0xF7, 0xF7},   {HexCharSet::Oem, 0x82, 0x90},    {HexCharSet::Oem, 'z', 'Z'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexCharSetUpper(static_cast<std::uint8_t>(c.byte), c.set), c.upper)
            << HexCharSetName(c.set) << " byte " << c.byte;
}

} // namespace
