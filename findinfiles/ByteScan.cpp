/*
 * Counts line feeds, finds a byte string and tests for pure ASCII in raw buffers, each a
 * stand-alone function with no shared state. With SSE2, counting and finding take 16 bytes per
 * step, and each ends with a plain byte loop for what the wide loop leaves.
 */
#include "findinfiles/ByteScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t CountLineFeeds(const char* begin, const char* end)
{
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    // Byte counters overflow after 255 steps; they are summed before that.
    constexpr std::size_t kBlock = 16 * 255;
    while (static_cast<std::size_t>(end - begin) >= 16)
    {
        // At most 255 steps per pass, so no byte counter wraps: 5000 bytes give 255 steps (4080
        // bytes), then 57 steps, and the last 8 bytes go to std::count.
        const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(end - begin), kBlock) / 16;
        __m128i counters = _mm_setzero_si128();
        for (std::size_t i = 0; i < steps; ++i, begin += 16)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, newline)); // a match is -1
        }
        // Summing absolute differences against zero adds the 16 byte counters into two 64-bit
        // halves, eight bytes each, and both halves are added below.
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    return count + static_cast<std::size_t>(std::count(begin, end, '\n'));
}

const char* FindBytes(const char* text, std::size_t size, const char* needle, std::size_t needleSize)
{
    if (needleSize == 0)
        return text;
    if (needleSize > size)
        return nullptr;
    if (needleSize == 1)
        return static_cast<const char*>(std::memchr(text, needle[0], size));
    const std::size_t last = needleSize - 1;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Candidates are the places where both the first and the last byte of the needle stand; only
    // those are compared whole.
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i lastByte = _mm_set1_epi8(needle[last]);
    // The bound keeps the second load, at text + at + last, inside the text.
    for (; at + last + 16 <= size; at += 16)
    {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + last));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, lastByte))));
        while (mask != 0)
        {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
            // The first and last bytes already match, so only the last - 1 bytes between them are
            // compared; for a two-byte needle that is none.
            if (std::memcmp(text + at + bit + 1, needle + 1, last - 1) == 0)
                return text + at + bit;
            mask &= mask - 1;
        }
    }
#endif
    // Resumes where the wide loop stopped; at + last < size keeps the whole needle inside the
    // text.
    for (; at + last < size; ++at)
        if (text[at] == needle[0] && text[at + last] == needle[last] && std::memcmp(text + at, needle, needleSize) == 0)
            return text + at;
    return nullptr;
}

bool IsAscii(const char* text, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        // One bit per byte, the top one: any set bit is a byte of 0x80 or more.
        if ((word & 0x8080808080808080ULL) != 0)
            return false;
    }
    for (; i < size; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0x80) != 0)
            return false;
    return true;
}
