/*
 * Turns the user's search text into a byte pattern and finds it in an editor buffer.
 * ParseHexSearchText fills a HEX_SEARCH_PATTERN from literal text or from hexadecimal digits.
 * CHexSearch folds that pattern once through a 256-entry case table and builds a shift table for
 * each direction. Find then reads the buffer in overlapping chunks and scans each one with
 * SearchForward or SearchBackward. Between chunks it asks the caller's keepGoing whenever
 * HexSearchCheckDue says a check is due, and FoundAt and Message carry the outcome.
 */
#include "binarycompare/HexSearch.h"

#include "platform/NumberFormat.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>

namespace {

// UTF-8 text to UTF-16 little-endian. A byte that starts no valid sequence stands for no character
// and is left out; `missing` counts them.
std::vector<std::uint8_t> ToUtf16Le(std::string_view text, std::size_t& missing)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t len = platform::ValidUtf8SequenceLength(text.substr(i));
        // A rejected byte is skipped on its own, so scanning resumes at the very next byte and a
        // valid character after it is still kept.
        if (len == 0)
        {
            ++missing;
            ++i;
            continue;
        }
        for (const char16_t unit : platform::Utf16FromBytes(text.substr(i, len)))
        {
            // Each UTF-16 unit goes out low byte first, so 'A' (0x0041) becomes 41 00.
            out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        i += len;
    }
    return out;
}

// Whether moving from `previous` to `reached` passes a multiple of `step`.
bool Passes(HexOffset previous, HexOffset reached, HexOffset step)
{
    // Compares the step-sized buckets of the two positions. With a 128 KiB step, 100 KiB to 130
    // KiB is bucket 0 to bucket 1, so it passes; 130 KiB to 250 KiB stays in bucket 1 and does
    // not.
    return previous / step != reached / step;
}

} // namespace

std::string ParseHexSearchText(std::string_view text, bool unicode, HEX_SEARCH_PATTERN& pattern, HexCharSet set)
{
    pattern = {};
    pattern.m_charSet = set;
    // The prefix needs at least one character after it. A lone "=" or "~" falls through to the
    // hexadecimal reading, finds no digits and yields "There is no search text".
    if (text.size() >= 2 && (text[0] == '=' || text[0] == '~'))
    {
        pattern.m_bText = true;
        pattern.m_bCaseInsensitive = text[0] == '~';
        const std::string_view literal = text.substr(1);
        std::size_t missing = 0;
        if (unicode)
        {
            // Case folds byte by byte as in ANSI, whatever set the view shows.
            pattern.m_charSet = HexCharSet::Ansi;
            pattern.m_bytes = ToUtf16Le(literal, missing);
            // The notice is made only when something is left to search for; when every character
            // was dropped, the empty result below decides.
            if (missing != 0 && !pattern.m_bytes.empty())
            {
                std::u16string kept;
                for (std::size_t i = 0; i + 1 < pattern.m_bytes.size(); i += 2)
                    kept.push_back(static_cast<char16_t>(pattern.m_bytes[i] | (pattern.m_bytes[i + 1] << 8)));
                pattern.m_strNotice = "Invalid Unicode search characters ignored\nsearching for \"" +
                                      platform::BytesFromUtf16(kept) + "\"";
            }
        }
        else
        {
            // The literal is decoded as UTF-8 and mapped into `set`, which omits and counts the
            // characters it lacks. The notice shows the kept bytes read back through the same set.
            pattern.m_bytes = HexCharSetBytes(platform::Utf16FromBytes(literal), set, &missing);
            if (missing != 0 && !pattern.m_bytes.empty())
                pattern.m_strNotice =
                    std::string("Invalid ") + HexCharSetName(set) + " search characters ignored\nsearching for \"" +
                    platform::BytesFromUtf16(HexCharSetText(pattern.m_bytes.data(), pattern.m_bytes.size(), set)) +
                    "\"";
        }
        return pattern.m_bytes.empty() ? "Empty search sequence" : "";
    }
    // `high` holds a pending first digit, or -1. Non-digits are skipped without breaking a pair:
    // "1 2" and "12" both give 0x12, and "123" gives 0x12 and then 0x03 from the lone last digit.
    int high = -1;
    for (const char c : text)
    {
        const int digit = platform::HexDigitValue(c);
        if (digit < 0)
            continue;
        if (high < 0)
            high = digit;
        else
        {
            pattern.m_bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        pattern.m_bytes.push_back(static_cast<std::uint8_t>(high));
    return pattern.m_bytes.empty() ? "There is no search text" : "";
}

std::string HexSearchNotFoundText(bool forward, bool caseInsensitive, bool unicode, bool ebcdic)
{
    // Indexed [forward][case-insensitive]; the wording of each has always been its own.
    static const char* const plain[2][2] = {
        {"Search text not found (backward search)", "Search text not found (case insensitive backward search)"},
        {"Search text not found (forward search)", "Search text not found (case insensitive search)"}};
    static const char* const wide[2][2] = {
        {"Search text not found (backward Unicode search)", "Search text not found (insensitive backward Unicode search)"},
        {"Search text not found (forward Unicode search)", "Search text not found (case insensitive Unicode search)"}};
    static const char* const ebcdicTexts[2][2] = {
        {"Search text not found (backward EBCDIC search)", "Search text not found (insensitive backward EBCDIC search)"},
        {"Search text not found (forward EBCDIC search)", "Search text not found (case-insensitive EBCDIC search)"}};
    const auto& table = unicode ? wide : ebcdic ? ebcdicTexts : plain;
    return table[forward ? 1 : 0][caseInsensitive ? 1 : 0];
}

bool HexSearchCheckDue(HexOffset start, HexOffset previous, HexOffset reached, bool forward)
{
    // With the 2 MiB step, moving down from 5 MiB to 3.9 MiB passes 4 MiB, the highest multiple
    // below 5 MiB, so a check is due. A search already at 0 never checks.
    if (!forward) // going down passes the highest multiple below where it was
        return previous > 0 && (previous - 1) / kHexSearchLongStep * kHexSearchLongStep >= reached;
    // Often near the start, where a user who typed the wrong text presses Esc at once; seldom
    // further on, where checking would only slow a long search down.
    const HexOffset often = (start / kHexSearchFastRun + 2) * kHexSearchFastRun;
    return (previous < often && Passes(previous, std::min(reached, often), kHexSearchShortStep)) ||
           Passes(previous, reached, kHexSearchLongStep);
}

CHexSearch::CHexSearch(const CHexEditContext& buffer, const HEX_SEARCH_PATTERN& pattern)
    : m_buffer(buffer), m_pattern(pattern.m_bytes)
{
    // When case does not matter, each byte maps to its upper case in the pattern's set, and
    // otherwise to itself. Both the pattern and every text byte are compared through this table.
    for (int c = 0; c < 256; ++c)
        m_fold[c] = pattern.m_bCaseInsensitive ? HexCharSetUpper(static_cast<std::uint8_t>(c), pattern.m_charSet)
                                               : static_cast<std::uint8_t>(c);
    const auto m = static_cast<HexOffset>(m_pattern.size());
    for (auto& b : m_pattern)
        b = Fold(b);
    std::fill(std::begin(m_shift), std::end(m_shift), m);
    std::fill(std::begin(m_back), std::end(m_back), m);
    // m_shift gives each byte's distance from its last place in the pattern to the pattern's end,
    // and m for absent bytes. For "ABCA" (m = 4), A gets 0, B 2 and C 1.
    for (HexOffset i = 0; i < m; ++i)
        m_shift[m_pattern[static_cast<std::size_t>(i)]] = m - 1 - i;
    // m_back gives each byte's first index in the pattern, and m when absent. For "ABCA", A gets
    // 0, B 1 and C 2.
    for (HexOffset i = m - 1; i >= 0; --i)
        m_back[m_pattern[static_cast<std::size_t>(i)]] = i;
}

HexOffset CHexSearch::SearchForward(const std::uint8_t* text, HexOffset n) const
{
    const auto m = static_cast<HexOffset>(m_pattern.size());
    // Compares right to left within the window ending at t. After a mismatch at pattern index j, t
    // grows by the bad-character distance but by at least m - j, which puts the new window's end
    // at least one byte past the old one.
    HexOffset t = m - 1;
    HexOffset j = m - 1;
    while (t < n)
    {
        const std::uint8_t c = Fold(text[t]);
        if (c == m_pattern[static_cast<std::size_t>(j)])
        {
            if (j == 0)
                return t;
            --t;
            --j;
            continue;
        }
        t += std::max(m_shift[c], m - j);
        j = m - 1;
    }
    return -1;
}

HexOffset CHexSearch::SearchBackward(const std::uint8_t* text, HexOffset n) const
{
    const auto m = static_cast<HexOffset>(m_pattern.size());
    // Windows are tried from the chunk's end toward its start, matching left to right. t starts at
    // the last window's first byte; when n is below m, t is negative and nothing is scanned.
    HexOffset t = n - m;
    HexOffset j = 0;
    while (t >= 0)
    {
        const std::uint8_t c = Fold(text[t]);
        if (c == m_pattern[static_cast<std::size_t>(j)])
        {
            if (j == m - 1)
                return t - j;
            ++t;
            ++j;
            continue;
        }
        // t = window start + j, so lowering it by at least j + 1 moves it to before the failed
        // window's start.
        t -= std::max(m_back[c], j + 1);
        j = 0;
    }
    return -1;
}

CHexSearch::Result CHexSearch::Find(HexOffset from, bool forward, const std::function<bool(HexOffset)>& keepGoing)
{
    m_nFound = -1;
    const auto m = static_cast<HexOffset>(m_pattern.size());
    const HexOffset size = m_buffer.GetSize();
    if (m == 0)
    {
        m_strMessage = "Empty search sequence";
        return Result::Refused;
    }
    if (m > size)
    {
        m_strMessage = "Search byte sequence is longer than the file";
        return Result::Refused;
    }
    const HexOffset capacity = std::min(m + kChunkExtra, size);
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(capacity));
    if (forward)
    {
        const HexOffset begin = std::max<HexOffset>(from, 0);
        HexOffset previous = begin;
        // Each chunk overlaps the last by m - 1 bytes, so a match across a border is still whole in one.
        for (HexOffset at = begin; at + m <= size; at += capacity - (m - 1))
        {
            const HexOffset got = m_buffer.ReadBytes(chunk.data(), capacity, at);
            if (const HexOffset hit = SearchForward(chunk.data(), got); hit >= 0)
            {
                m_nFound = at + hit;
                return Result::Found;
            }
            // A short read means the content ended inside this chunk, so a miss there ends the
            // search without another read.
            if (got < capacity)
                return Result::NotFound;
            // For example, with at = 0 and m = 4, the chunk covers bytes 0..32770, the next chunk
            // starts at 32768, and keepGoing is asked with 32771 when a check is due.
            const HexOffset reached = at + got;
            if (keepGoing && HexSearchCheckDue(begin, previous, reached, true) && !keepGoing(reached))
                return Result::Aborted;
            previous = reached;
        }
        return Result::NotFound;
    }
    HexOffset previous = std::min(from, size);
    for (HexOffset end = previous; end >= m;)
    {
        const HexOffset start = std::max<HexOffset>(0, end - capacity);
        const HexOffset got = m_buffer.ReadBytes(chunk.data(), end - start, start);
        if (const HexOffset hit = SearchBackward(chunk.data(), got); hit >= 0)
        {
            m_nFound = start + hit;
            return Result::Found;
        }
        if (start == 0)
            break;
        if (keepGoing && HexSearchCheckDue(from, previous, start, false) && !keepGoing(start))
            return Result::Aborted;
        previous = start;
        // The next chunk ends m - 1 bytes past this chunk's start, so a match straddling the
        // border lies whole in it. The search still moves back, because a chunk with start > 0
        // held capacity bytes, which is more than m - 1.
        end = start + m - 1;
    }
    return Result::NotFound;
}
