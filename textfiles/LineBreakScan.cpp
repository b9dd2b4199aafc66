#include "textfiles/LineBreakScan.h"

#include "textfiles/UniMemFile.h"
#include "textfiles/UnicodeConversion.h"

#include <atomic>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Line breaks are searched with the widest vectors of the processor the program runs on.
#define QUORVANE_X86_DISPATCH 1
#include <immintrin.h>
// The C library's record of the processor's usable features, made by the dynamic loader at start:
// the compiler's own feature test queries the processor again, which in a virtual machine costs a
// trap to the host per query, at the start of every run. C libraries without it get that test.
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define QUORVANE_HAS_CPU_FEATURE(name, compiler) CPU_FEATURE_ACTIVE(name)
#else
#define QUORVANE_HAS_CPU_FEATURE(name, compiler) (__builtin_cpu_init(), __builtin_cpu_supports(compiler))
#endif
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linebreaks
{

namespace
{

// The NUL, CR and LF bytes among 64 bytes, one bit each: byte by byte, and below with vectors of
// 128, 256 and 512 bits.
struct SPortableBreakBits
{
    static std::uint64_t Get(const char* p)
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            if (p[i] == '\r' || p[i] == '\n' || p[i] == '\0')
                bits |= std::uint64_t(1) << i;
        return bits;
    }
};

#ifdef __SSE2__
struct SSse2BreakBits
{
    static std::uint64_t Get(const char* p)
    {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i nul = _mm_setzero_si128();
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                             _mm_cmpeq_epi8(v, nul));
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * i);
        }
        return bits;
    }
};
using SDefaultBreakBits = SSse2BreakBits;
#else
using SDefaultBreakBits = SPortableBreakBits;
#endif

#ifdef QUORVANE_X86_DISPATCH
struct SAvx2BreakBits
{
    __attribute__((target("avx2"))) static std::uint64_t Get(const char* p)
    {
        const __m256i cr = _mm256_set1_epi8('\r');
        const __m256i lf = _mm256_set1_epi8('\n');
        const __m256i nul = _mm256_setzero_si256();
        std::uint64_t bits = 0;
        for (int i = 0; i < 2; ++i)
        {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
            const __m256i hit =
                _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf)),
                                _mm256_cmpeq_epi8(v, nul));
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(hit))) << (32 * i);
        }
        return bits;
    }
};

struct SAvx512BreakBits
{
    __attribute__((target("avx512bw"))) static std::uint64_t Get(const char* p)
    {
        const __m512i v = _mm512_loadu_si512(p);
        return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')) |
               _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n')) |
               _mm512_cmpeq_epi8_mask(v, _mm512_setzero_si512());
    }
};
#endif

// The break bits of the 64-byte window at `window`; the last window of a text may be shorter.
template <class Bits> std::uint64_t WindowBreakBits(const char* text, std::size_t size, std::size_t window)
{
    const char* p = text + window;
    if (window + 64 <= size)
        return Bits::Get(p);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size - window; ++i)
        if (p[i] == '\r' || p[i] == '\n' || p[i] == '\0')
            bits |= std::uint64_t(1) << i;
    return bits;
}

// Up to `max` lines from the position; stops after a line that a NUL ends. Goes through the text a
// window of 64 bytes at a time and through each window's breaks a bit at a time, so that a line costs
// a few instructions.
template <class Bits> std::size_t SplitBytes(SByteSplit& split, UniLineView* lines, std::size_t max)
{
    const char* const text = split.text;
    const std::size_t size = split.size;
    std::size_t pos = split.pos;
    if (max == 0 || pos >= size)
        return 0;
    std::int32_t cr = 0, lf = 0, crlf = 0;
    std::size_t n = 0;
    std::size_t window = pos & ~std::size_t(63);
    std::uint64_t bits = WindowBreakBits<Bits>(text, size, window) & (~std::uint64_t(0) << (pos - window));
    bool more = true; // breaks may follow
    for (;;)
    {
        while (bits == 0 && more)
        {
            window += 64;
            more = window < size;
            // A CR LF across two windows leaves the position one byte into the second.
            if (more)
                bits = WindowBreakBits<Bits>(text, size, window) & ~std::uint64_t(pos > window);
        }
        if (!more)
        {
            // The last line, without a line end.
            if (pos < size)
            {
                lines[n++] = {text + pos, static_cast<std::uint32_t>(size - pos), 0};
                pos = size;
            }
            break;
        }
        const std::size_t stop = window + static_cast<std::size_t>(__builtin_ctzll(bits));
        bits &= bits - 1;
        UniLineView& line = lines[n++];
        line.text = text + pos;
        line.length = static_cast<std::uint32_t>(stop - pos);
        line.eolLength = 1;
        const char c = text[stop];
        pos = stop + 1;
        if (c == '\n')
            ++lf;
        else if (c == '\r')
        {
            if (pos < size && text[pos] == '\n')
            {
                line.eolLength = 2;
                ++pos;
                ++crlf;
                // The LF's own bit, when it lies in this window (a CR that ends it has none after).
                bits &= bits - 1;
            }
            else
                ++cr;
        }
        else
        {
            line.eolLength = 0;
            split.zero = stop;
            break;
        }
        if (n == max || pos == size)
            break;
    }
    split.pos = pos;
    split.cr += cr;
    split.lf += lf;
    split.crlf += crlf;
    return n;
}

std::size_t SplitBytesDefault(SByteSplit& split, UniLineView* lines, std::size_t max)
{
    return SplitBytes<SDefaultBreakBits>(split, lines, max);
}

#ifdef QUORVANE_X86_DISPATCH
// `flatten` inlines the generic loop into these, so that it is compiled for their instructions.
__attribute__((target("avx2"), flatten)) std::size_t SplitBytesAvx2(SByteSplit& split, UniLineView* lines,
                                                                    std::size_t max)
{
    return SplitBytes<SAvx2BreakBits>(split, lines, max);
}

__attribute__((target("avx512bw"), flatten)) std::size_t SplitBytesAvx512(SByteSplit& split,
                                                                          UniLineView* lines, std::size_t max)
{
    return SplitBytes<SAvx512BreakBits>(split, lines, max);
}
#endif

std::size_t SplitBytesPortable(SByteSplit& split, UniLineView* lines, std::size_t max)
{
    return SplitBytes<SPortableBreakBits>(split, lines, max);
}

// The splitter for vectors of at most `bits` bits that this processor has.
SplitFunction ChooseSplit(int bits)
{
#ifdef QUORVANE_X86_DISPATCH
    if (bits >= 512 && QUORVANE_HAS_CPU_FEATURE(AVX512BW, "avx512bw"))
        return SplitBytesAvx512;
    if (bits >= 256 && QUORVANE_HAS_CPU_FEATURE(AVX2, "avx2"))
        return SplitBytesAvx2;
#endif
    return bits >= 128 ? SplitBytesDefault : SplitBytesPortable;
}

std::atomic<SplitFunction> s_splitBytes{ChooseSplit(512)};

} // namespace

SplitFunction ChosenSplit()
{
    return s_splitBytes.load(std::memory_order_relaxed);
}

int LimitVectorWidth(int bits)
{
    const SplitFunction split = ChooseSplit(bits);
    s_splitBytes.store(split, std::memory_order_relaxed);
#ifdef QUORVANE_X86_DISPATCH
    if (split == SplitBytesAvx512)
        return 512;
    if (split == SplitBytesAvx2)
        return 256;
#endif
    return split == SplitBytesDefault ? 128 : 0;
}

std::size_t CLineBreakFinder::Next(std::size_t pos)
{
    const std::size_t window = pos & ~std::size_t(63);
    if (window != m_nWindow)
    {
        m_nWindow = window;
        m_nBits = WindowBits(window);
    }
    m_nBits &= ~std::uint64_t(0) << (pos - window);
    while (m_nBits == 0)
    {
        m_nWindow += 64;
        if (m_nWindow >= m_nSize)
            return m_nSize;
        m_nBits = WindowBits(m_nWindow);
    }
    return m_nWindow + static_cast<std::size_t>(__builtin_ctzll(m_nBits));
}

std::uint64_t CLineBreakFinder::WindowBits(std::size_t window) const
{
    return WindowBreakBits<SDefaultBreakBits>(m_pText, m_nSize, window);
}

std::size_t FindUtf16LineBreak(const char* p, std::size_t n, bool bigEndian)
{
    std::size_t i = 0;
#ifdef __SSE2__
    // Units are loaded as they lie in memory: a big-endian CR reads as 0x0D00 here.
    const __m128i cr = _mm_set1_epi16(static_cast<short>(bigEndian ? 0x0D00 : 0x000D));
    const __m128i lf = _mm_set1_epi16(static_cast<short>(bigEndian ? 0x0A00 : 0x000A));
    const __m128i nul = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)),
                                         _mm_cmpeq_epi16(v, nul));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
    }
#endif
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    for (; i < n; ++i)
    {
        const unsigned u = bigEndian ? (b[2 * i] << 8) | b[2 * i + 1] : (b[2 * i + 1] << 8) | b[2 * i];
        if (u == '\r' || u == '\n' || u == 0)
            return i;
    }
    return n;
}

// ASCII goes eight units at a time, in one pass with the search for the line's end; from the first
// other character on, the rest of the line is found first and then converted whole, so that
// surrogate pairs and runs of escaped bytes stay together.
std::size_t ConvertUtf16Line(const char* p, std::size_t available, bool bigEndian, char* out,
                             std::size_t& units)
{
    std::size_t i = 0;
    char* o = out;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i zero = _mm_setzero_si128();
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (i + 8 <= available)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
        if (bigEndian)
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        const unsigned breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)), _mm_cmpeq_epi16(v, zero))));
        const unsigned other =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, highBits), zero))) &
            0xFFFF;
        // Eight bytes go out whatever the units are; only those before the first break or other
        // character count, and the room of three bytes a unit takes the rest.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
        const unsigned stop = breaks | other;
        if (stop == 0)
        {
            i += 8;
            o += 8;
            continue;
        }
        const unsigned k = static_cast<unsigned>(__builtin_ctz(stop)) / 2;
        i += k;
        o += k;
        if (breaks & (1u << (2 * k)))
        {
            units = i;
            return static_cast<std::size_t>(o - out);
        }
        break;
    }
#endif
    const std::size_t rest = FindUtf16LineBreak(p + 2 * i, available - i, bigEndian);
    o += TextFromUtf16Bytes(p + 2 * i, rest, bigEndian, o);
    units = i + rest;
    return static_cast<std::size_t>(o - out);
}

} // namespace linebreaks
