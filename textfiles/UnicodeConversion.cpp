/*
 * Converts between internal text and the encodings a file may have: UTF-16 in either byte order,
 * UTF-8, or a code page handled by platform::ConvertCodePage. Internal text holds UTF-8 bytes, but
 * it may also carry invalid bytes and the three-byte forms of surrogates. UTF-16 input is turned
 * into text by AppendUtf16Step. For the way back, Utf16FromText maps an invalid byte b to the unit
 * U+DC00 + b and a surrogate form back to its unit. A byte or unit therefore survives a round trip
 * even when it is not valid Unicode. EffectiveKind makes kind 0 files in the UTF-16 or UTF-8 code
 * pages behave like the matching Unicode kind. ConvertText then chooses between copying, swapping
 * bytes, or going through internal text.
 */
#include "textfiles/UnicodeConversion.h"

#include "platform/CodePages.h"
#include "platform/Utf8.h"
#include "textfiles/DefaultCodePage.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr const char* kReplacementText = "\xEF\xBF\xBD";

unsigned Resolve(int codePage)
{
    // The cast would turn a negative code page into a huge unsigned value, so callers check for
    // negative values first.
    return platform::ResolveCodePage(static_cast<unsigned>(codePage));
}

bool IsUtf8CodePage(int codePage)
{
    return codePage >= 0 && Resolve(codePage) == 65001;
}

// Kind 0 files in the UTF-16 code pages are read and written as the matching Unicode kind.
int EffectiveKind(int kind, int codePage)
{
    // Example: kind 0 with a code page resolving to 1201 becomes UNICODE_UCS2_BE. Any other kind,
    // a negative code page, or another resolved value is returned unchanged.
    if (kind == UNICODE_NONE && codePage >= 0)
    {
        const unsigned resolved = Resolve(codePage);
        if (resolved == 1200)
            return UNICODE_UCS2_LE;
        if (resolved == 1201)
            return UNICODE_UCS2_BE;
        if (resolved == 65001)
            return UNICODE_UTF8;
    }
    return kind;
}

bool IsSurrogate(char32_t u)
{
    return u >= 0xD800 && u <= 0xDFFF;
}

bool IsSurrogateFormAt(std::string_view text, std::size_t i)
{
    // Matches ED, then A0 to BF, then a continuation byte. These are the three-byte encodings of
    // U+D800 to U+DFFF, which strict UTF-8 validation rejects. At least three bytes must remain.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xED &&
           (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0 &&
           (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80;
}

// Escaped bytes may be written back as themselves only when the encoder will see each of them as
// an invalid byte again: no valid sequence and no surrogate form may start inside the run.
bool EscapedRunIsSafe(std::string_view run)
{
    // Every offset is tried because a valid sequence can begin mid-run. For example, the bytes C3
    // A9 written raw would read back as one character, not two escaped units.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (platform::ValidUtf8SequenceLength(run.substr(i)) != 0 || IsSurrogateFormAt(run, i))
            return false;
    return true;
}

std::u16string UnitsFromBytes(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // An odd last byte is dropped. GetUnicodeChar passes at most four bytes, so it gets at most
    // two units.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    return units;
}

// One step of the UTF-16 conversion at unit `i`: a character, a surrogate pair, or a run of lone
// surrogates; advances `i` and returns the new end of the output.
template <class UnitAt> char* AppendUtf16Step(const UnitAt& unitAt, std::size_t n, std::size_t& i, char* out)
{
    const char16_t u = unitAt(i);
    // Units below U+0800 take one or two bytes. For example, U+00E9 gives C3 A9.
    if (u < 0x80)
    {
        *out++ = static_cast<char>(u);
        ++i;
        return out;
    }
    if (u < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (u >> 6));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
        ++i;
        return out;
    }
    if (!IsSurrogate(u))
    {
        *out++ = static_cast<char>(0xE0 | (u >> 12));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
        ++i;
        return out;
    }
    // A high surrogate needs a low one right after it. For example, D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
    if (u <= 0xDBFF && i + 1 < n && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF)
    {
        const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        i += 2;
        return out;
    }
    // A lone surrogate. A run of escaped bytes (U+DC80 to U+DCFF) becomes those bytes when they come
    // back as the same units; everything else keeps its surrogate form.
    std::size_t end = i;
    std::string run;
    // Each unit in U+DC80 to U+DCFF stands for one escaped byte 0x80 to 0xFF; minus 0xDC00 gives
    // the byte back.
    while (end < n && unitAt(end) >= 0xDC80 && unitAt(end) <= 0xDCFF)
        run += static_cast<char>(unitAt(end++) - 0xDC00);
    if (end > i && EscapedRunIsSafe(run))
    {
        std::memcpy(out, run.data(), run.size());
        i = end;
        return out + run.size();
    }
    // A run that is not safe is written whole in surrogate form. A surrogate outside that range,
    // or a high surrogate without its partner, takes a single unit. Either way each unit costs
    // three bytes.
    const std::size_t stop = end > i ? end : i + 1;
    for (; i < stop; ++i)
    {
        const char16_t unit = unitAt(i);
        *out++ = static_cast<char>(0xE0 | (unit >> 12));
        *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
    return out;
}

// The bulk of a file is plain ASCII: eight units at a time go through as bytes while they are all
// below U+0080; the blocks that are not go unit by unit.
template <class UnitAt>
std::size_t AppendUtf16Bytes(const UnitAt& unitAt, const char* bytes, std::size_t n, bool bigEndian,
                             char* out)
{
    char* const start = out;
    std::size_t i = 0;
#ifdef __SSE2__
    // A unit ANDed with FF80 is zero only below U+0080.
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (i < n)
    {
        for (; i + 8 <= n; i += 8, out += 8)
        {
            // Sixteen bytes hold eight units; an unaligned load is fine because `i` may resume
            // anywhere.
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
            if (bigEndian)
                v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, highBits), zero)) != 0xFFFF)
                break;
            // All eight units are below 0x80, so the saturating pack yields exactly their bytes;
            // only the low eight are stored.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
        }
        // The block that failed, or the last fewer than eight units, goes unit by unit. A pair or
        // an escaped run may carry `i` past blockEnd, and the vector loop then resumes from there.
        const std::size_t blockEnd = std::min(i + 8, n);
        while (i < blockEnd)
            out = AppendUtf16Step(unitAt, n, i, out);
    }
#else
    (void)bytes;
    (void)bigEndian;
    while (i < n)
        out = AppendUtf16Step(unitAt, n, i, out);
#endif
    return static_cast<std::size_t>(out - start);
}

void AppendUnits(std::string& out, std::u16string_view units, bool bigEndian)
{
    out.reserve(out.size() + units.size() * 2);
    for (char16_t u : units)
    {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        // Writes each unit as two bytes, high byte first when big-endian and low byte first
        // otherwise.
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
}

// Bytes of a file in (kind, codePage) to internal text.
bool ToInternal(int kind, int codePage, std::string_view bytes, std::string& text, std::size_t& losses)
{
    switch (EffectiveKind(kind, codePage))
    {
    case UNICODE_UCS2_LE:
    case UNICODE_UCS2_BE:
        // Sized for the worst case, then shrunk to the length actually produced.
        text.resize(bytes.size() / 2 * kMaxTextPerUnit);
        text.resize(TextFromUtf16Bytes(bytes.data(), bytes.size() / 2,
                                       EffectiveKind(kind, codePage) == UNICODE_UCS2_BE, text.data()));
        if (bytes.size() % 2 != 0)
        {
            // Half a unit cannot be represented; it is reported, not silently dropped.
            text += kReplacementText;
            ++losses;
        }
        return true;
    case UNICODE_UTF8:
        text.assign(bytes);
        return true;
    case UNICODE_NONE:
    {
        // A negative code page has nothing to resolve, so the conversion fails.
        if (codePage < 0)
            return false;
        platform::ConversionResult result = platform::ConvertCodePage(bytes, Resolve(codePage), 65001);
        if (!result.m_bOk)
            return false;
        text = std::move(result.m_strOutput);
        losses += result.m_nLosses;
        return true;
    }
    default:
        return false;
    }
}

bool FromInternal(int kind, int codePage, std::string_view text, std::string& out, std::size_t& losses)
{
    switch (EffectiveKind(kind, codePage))
    {
    case UNICODE_UCS2_LE:
    case UNICODE_UCS2_BE:
        out.clear();
        // Utf16FromText turns escaped bytes and surrogate forms back into the units they came
        // from.
        AppendUnits(out, Utf16FromText(text), EffectiveKind(kind, codePage) == UNICODE_UCS2_BE);
        return true;
    case UNICODE_UTF8:
        out.assign(text);
        return true;
    case UNICODE_NONE:
    {
        if (codePage < 0)
            return false;
        platform::ConversionResult result = platform::ConvertCodePage(text, 65001, Resolve(codePage));
        if (!result.m_bOk)
            return false;
        out = std::move(result.m_strOutput);
        losses += result.m_nLosses;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::string TextFromUtf16(std::u16string_view units)
{
    // Sized for the worst case; the scalar step only, since there are no raw bytes for the vector
    // path.
    std::string out(units.size() * kMaxTextPerUnit, '\0');
    const auto unitAt = [units](std::size_t i) -> char16_t { return units[i]; };
    std::size_t i = 0;
    char* end = out.data();
    while (i < units.size())
        end = AppendUtf16Step(unitAt, units.size(), i, end);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::size_t TextFromUtf16Bytes(const char* bytes, std::size_t units, bool bigEndian, char* out)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    // `bytes` must hold 2 * `units` bytes; the lambdas assemble each unit in the chosen byte
    // order.
    const auto le = [b](std::size_t i) -> char16_t
    { return static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8)); };
    const auto be = [b](std::size_t i) -> char16_t
    { return static_cast<char16_t>((b[2 * i] << 8) | b[2 * i + 1]); };
    return bigEndian ? AppendUtf16Bytes(be, bytes, units, true, out)
                     : AppendUtf16Bytes(le, bytes, units, false, out);
}

std::u16string Utf16FromText(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        if (IsSurrogateFormAt(text, i))
        {
            // Example: ED A0 80 gives 0xD000 | (0x20 << 6) | 0 = U+D800.
            out += static_cast<char16_t>(0xD000 | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                         (static_cast<unsigned char>(text[i + 2]) & 0x3F));
            i += 3;
            continue;
        }
        std::size_t length = 0;
        const char32_t cp = DecodeUtf8(text.substr(i), &length);
        // A real U+FFFD is a valid sequence and is kept. Only an invalid byte becomes U+DC00 +
        // byte; for example, a lone FF becomes U+DCFF.
        if (cp == kReplacementChar && platform::ValidUtf8SequenceLength(text.substr(i)) == 0)
        {
            out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000)
        {
            // Code points above U+FFFF are split into a pair; U+1F600 gives D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        else
            out += static_cast<char16_t>(cp);
        i += length;
    }
    return out;
}

bool ConvertText(int fromKind, int fromCodePage, const char* src, std::size_t n, int toKind, int toCodePage,
                 std::string& out, std::size_t* losses)
{
    // A null source counts as empty whatever `n` is.
    const std::string_view bytes(src, src ? n : 0);
    std::size_t lost = 0;
    bool ok = true;
    const int from = EffectiveKind(fromKind, fromCodePage);
    const int to = EffectiveKind(toKind, toCodePage);
    // The same effective kind is copied. For kind 0 the code pages must also resolve alike, since
    // different code pages need real conversion.
    if (from == to && (from != UNICODE_NONE || SameCodePage(fromCodePage, toCodePage)))
        out.assign(bytes);
    else if ((from == UNICODE_UCS2_LE && to == UNICODE_UCS2_BE) ||
             (from == UNICODE_UCS2_BE && to == UNICODE_UCS2_LE))
    {
        out.assign(bytes);
        // An odd last byte stays where it is.
        for (std::size_t i = 0; i + 1 < out.size(); i += 2)
            std::swap(out[i], out[i + 1]);
    }
    else
    {
        std::string text;
        // FromInternal runs only after ToInternal succeeds, so a failed decode leaves `out`
        // untouched. Losses from both steps are summed.
        ok = ToInternal(fromKind, fromCodePage, bytes, text, lost) &&
             FromInternal(toKind, toCodePage, text, out, lost);
    }
    if (losses)
        *losses += lost;
    return ok;
}

bool IsSingleByteCodePage(int codePage)
{
    // Resolved code pages in this list count as multi-byte; any other resolved value counts as
    // single-byte, and a negative code page as neither.
    if (codePage < 0)
        return false;
    const unsigned cp = Resolve(codePage);
    static constexpr unsigned kMultiByte[] = {932,   936,   949,   950,   1200,  1201,  1361,  10001, 10002,
                                              10003, 10008, 12000, 12001, 20000, 20001, 20002, 20003, 20004,
                                              20005, 20261, 20269, 20932, 20936, 50220, 50221, 50222, 50225,
                                              50227, 50229, 50930, 50931, 50933, 50935, 50936, 50937, 50939,
                                              51932, 51936, 51949, 51950, 52936, 54936, 65000, 65001};
    return std::find(std::begin(kMultiByte), std::end(kMultiByte), cp) == std::end(kMultiByte);
}

std::string CodePointToText(char32_t codePoint, bool& lossy)
{
    // Uses the default code page setting.
    return CodePointToText(codePoint, lossy, GetDefaultCodePageSetting());
}

std::string CodePointToText(char32_t codePoint, bool& lossy, int codePage)
{
    // The result is always the UTF-8 of the code point, or U+FFFD. The code page only decides
    // `lossy`.
    lossy = false;
    std::string text;
    if (codePoint > 0x10FFFF || IsSurrogate(codePoint))
    {
        lossy = true;
        return kReplacementText;
    }
    platform::AppendUtf8(text, codePoint);
    if (codePoint < 0x80 || IsUtf8CodePage(codePage))
        return text;
    const unsigned cp = codePage < 0 ? 0 : Resolve(codePage);
    // For these code pages the result is never marked lossy, and no conversion is tried.
    if (cp == 1200 || cp == 1201 || cp == 12000 || cp == 12001 || cp == 54936 || cp == 65000)
        return text;
    const platform::ConversionResult result = platform::ConvertCodePage(text, 65001, cp);
    // Lossy when converting fails, loses characters, or gives nothing. In a single-byte code page
    // it is also lossy when the result is not exactly one byte.
    if (!result.m_bOk || result.m_nLosses != 0 || result.m_strOutput.empty() ||
        (IsSingleByteCodePage(codePage) && result.m_strOutput.size() != 1))
        lossy = true;
    return text;
}

int Utf8SequenceLength(unsigned char leadByte)
{
    if (leadByte < 0x80)
        return 1;
    // Continuation bytes 80 to BF, and FE and FF, cannot start a sequence and give 0. F8 to FD
    // give the five- and six-byte lengths.
    if (leadByte <= 0xBF)
        return 0;
    if (leadByte <= 0xDF)
        return 2;
    if (leadByte <= 0xEF)
        return 3;
    if (leadByte <= 0xF7)
        return 4;
    if (leadByte <= 0xFB)
        return 5;
    if (leadByte <= 0xFD)
        return 6;
    return 0;
}

char32_t DecodeUtf8(std::string_view bytes, std::size_t* length)
{
    const std::size_t n = platform::ValidUtf8SequenceLength(bytes);
    if (length)
        *length = n == 0 ? std::min<std::size_t>(1, bytes.size()) : n;
    if (n == 0)
        return kReplacementChar;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (n == 1)
        return b0;
    // Keeps the payload bits of the lead byte. For example, C3 A9 gives (0x03 << 6) | 0x29 =
    // U+00E9.
    char32_t cp = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return cp;
}

char32_t GetUnicodeChar(std::string_view bytes, int kind, int codePage, std::size_t* length)
{
    std::size_t used = 0;
    char32_t cp = kReplacementChar;
    const int effective = EffectiveKind(kind, codePage);
    if (effective == UNICODE_UCS2_LE || effective == UNICODE_UCS2_BE)
    {
        // At most four bytes are read, enough for one pair.
        const std::u16string units = UnitsFromBytes(bytes.substr(0, 4), effective == UNICODE_UCS2_BE);
        if (!units.empty())
        {
            used = 2;
            cp = units[0];
            if (cp >= 0xD800 && cp <= 0xDBFF && units.size() == 2 && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
            {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[1] - 0xDC00);
                used = 4;
            }
            else if (IsSurrogate(cp))
                cp = kReplacementChar;
        }
        else
            used = bytes.size();
    }
    else if (effective == UNICODE_UTF8)
        cp = DecodeUtf8(bytes, &used);
    else if (effective == UNICODE_NONE && !bytes.empty())
    {
        // If no prefix converts, the result is U+FFFD with one byte used. A failed conversion
        // stops the search early. Empty input and unknown kinds report 0 bytes used.
        used = 1;
        // The shortest prefix that converts to exactly one character without loss.
        for (std::size_t n = 1; n <= std::min<std::size_t>(4, bytes.size()); ++n)
        {
            const platform::ConversionResult result =
                platform::ConvertCodePage(bytes.substr(0, n), codePage < 0 ? 0 : Resolve(codePage), 65001);
            if (!result.m_bOk)
                break;
            std::size_t decoded = 0;
            const char32_t c = DecodeUtf8(result.m_strOutput, &decoded);
            if (result.m_nLosses == 0 && !result.m_strOutput.empty() && decoded == result.m_strOutput.size())
            {
                cp = c;
                used = n;
                break;
            }
        }
    }
    if (length)
        *length = used;
    return cp;
}

bool SameCodePage(int a, int b)
{
    // Equal numbers match even when negative. A negative one never matches a different number.
    if (a == b)
        return true;
    if (a < 0 || b < 0)
        return false;
    return Resolve(a) == Resolve(b);
}

EolStyle EolStyleFromStats(const TextStats& stats)
{
    // CR wins only with more than each other kind. A tie with CR LF gives CR LF, so does a file
    // with no line ends. Example: 3 CR and 3 LF gives LF.
    if (stats.crCount > stats.crlfCount && stats.crCount > stats.lfCount)
        return EOL_CR;
    if (stats.crlfCount < stats.lfCount)
        return EOL_LF;
    return EOL_CRLF;
}

bool HasMixedEols(const TextStats& stats)
{
    // Counts how many of the three kinds occur at all; more than one is mixed.
    const int kinds = (stats.crCount != 0) + (stats.lfCount != 0) + (stats.crlfCount != 0);
    return kinds > 1;
}
