#include "textcompare/ComparisonTextLoader.h"

#include "textfiles/UnicodeConversion.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";

// The units after the mark through the text files' conversion, which keeps every unit (invalid ones
// included) and turns a NUL character into a NUL byte and nothing else.
void ConvertUtf16(std::string_view bytes, bool bigEndian, const COMPARISON_TEXT_OPTIONS& options,
                  std::string& converted)
{
    const std::string_view units = bytes.substr(2);
    const std::size_t count = units.size() / 2;
    converted.resize(count * kMaxTextPerUnit);
    converted.resize(TextFromUtf16Bytes(units.data(), count, bigEndian, converted.data()));
    // The text files end a line at a NUL character and drop it. Dropping the NUL bytes after the
    // conversion gives the same text: a NUL, like a line end, already ends a surrogate pair or a run
    // of escaped bytes.
    if (!options.m_bKeepUtf16Nul && std::memchr(converted.data(), '\0', converted.size()) != nullptr)
        converted.erase(std::remove(converted.begin(), converted.end(), '\0'), converted.end());
    if (units.size() % 2 != 0)
    {
        if (options.m_bKeepOddByte)
            converted.push_back(units.back());
        else
            converted.append(kReplacementText);
    }
    // The room for three bytes a unit is mostly unused: ASCII takes one.
    converted.shrink_to_fit();
}

} // namespace

std::string_view DecodeComparisonText(std::string_view bytes, const COMPARISON_TEXT_OPTIONS& options,
                                      std::string& converted, int* unicodeKind)
{
    int kind = UNICODE_NONE;
    std::string_view text = bytes;
    if (bytes.starts_with(kUtf8Mark))
    {
        kind = UNICODE_UTF8;
        text = bytes.substr(kUtf8Mark.size());
    }
    else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark))
    {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        kind = bigEndian ? UNICODE_UCS2_BE : UNICODE_UCS2_LE;
        ConvertUtf16(bytes, bigEndian, options, converted);
        text = converted;
    }
    if (unicodeKind != nullptr)
        *unicodeKind = kind;
    return text;
}

int CComparisonTextLoader::Load(const std::string& path)
{
    m_text = {};
    m_nUnicodeKind = UNICODE_NONE;
    m_strConverted.clear();
    if (const int failure = platform::ReadWholeFile(path, m_buffer); failure != 0)
    {
        m_buffer.SetSize(0);
        return failure;
    }
    m_text = DecodeComparisonText(m_buffer.View(), m_options, m_strConverted, &m_nUnicodeKind);
    // Converted text no longer needs the bytes it came from.
    if (m_nUnicodeKind == UNICODE_UCS2_LE || m_nUnicodeKind == UNICODE_UCS2_BE)
        m_buffer = platform::CLargeBuffer();
    return 0;
}
