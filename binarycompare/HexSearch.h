#pragma once

#include "binarycompare/HexCharSet.h"
#include "binarycompare/HexEditContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the user's search text stands for.
struct HEX_SEARCH_PATTERN
{
    std::vector<std::uint8_t> m_bytes;
    bool m_bText = false;            // "=" or "~" text, not hexadecimal digits
    bool m_bCaseInsensitive = false; // "~" text
    HexCharSet m_charSet = HexCharSet::Ansi; // the set literal text was written in (and folds by)
    std::string m_strNotice;           // characters were left out: what to tell before searching
};

// Reads a search text: "=text" (exact) and "~text" (any case) are literal text, anything else is
// hexadecimal digits taken two by two (other characters ignored, an odd last digit a byte of its
// own). `unicode` turns literal text into UTF-16 little-endian, otherwise it becomes the bytes of
// `set`, leaving out the characters the set lacks (the pattern's notice says so). Returns "" or the
// message to show instead of searching.
std::string ParseHexSearchText(std::string_view text, bool unicode, HEX_SEARCH_PATTERN& pattern,
                               HexCharSet set = HexCharSet::Ansi);
// The message of a search that found nothing.
std::string HexSearchNotFoundText(bool forward, bool caseInsensitive, bool unicode, bool ebcdic);

// A long search looks at the keyboard each time it passes a multiple of kHexSearchShortStep until
// it passes the second multiple of kHexSearchFastRun above its start, then at each multiple of
// kHexSearchLongStep; backward it looks at each multiple of kHexSearchLongStep.
inline constexpr HexOffset kHexSearchShortStep = 128 * 1024;
inline constexpr HexOffset kHexSearchFastRun = 8 * 1024 * 1024;
inline constexpr HexOffset kHexSearchLongStep = 2 * 1024 * 1024;
// Whether a search that began at `start` and moved from `previous` to `reached` is due to look.
bool HexSearchCheckDue(HexOffset start, HexOffset previous, HexOffset reached, bool forward);

// Boyer-Moore search with the bad-character rule, run in chunks over a buffer's content so that a
// file of any size is searched in little memory. Forward finds the first match starting at or
// after `from`; backward the last match lying wholly before `from`. `keepGoing` is asked with the
// position reached whenever HexSearchCheckDue says so; false ends the search as aborted.
class CHexSearch
{
public:
    enum class Result
    {
        Found,
        NotFound,
        Aborted,
        Refused, // the pattern cannot be searched for: Message() says why
    };
    // Content read per chunk beyond the pattern's length.
    static constexpr HexOffset kChunkExtra = 32767;

    CHexSearch(const CHexEditContext& buffer, const HEX_SEARCH_PATTERN& pattern);

    Result Find(HexOffset from, bool forward, const std::function<bool(HexOffset)>& keepGoing = {});
    HexOffset FoundAt() const { return m_nFound; }
    const std::string& Message() const { return m_strMessage; }

private:
    std::uint8_t Fold(std::uint8_t c) const { return m_fold[c]; }
    HexOffset SearchForward(const std::uint8_t* text, HexOffset n) const;
    HexOffset SearchBackward(const std::uint8_t* text, HexOffset n) const;

    const CHexEditContext& m_buffer;
    std::vector<std::uint8_t> m_pattern; // folded to upper case when case does not matter
    std::uint8_t m_fold[256]; // the byte compared for each byte: its upper case when case does not matter
    HexOffset m_shift[256];
    HexOffset m_back[256];
    HexOffset m_nFound = -1;
    std::string m_strMessage;
};
