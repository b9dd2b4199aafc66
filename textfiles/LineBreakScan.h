#pragma once

#include <cstddef>
#include <cstdint>

struct UniLineView;

// The search for the NUL, CR and LF that end the lines of a text in memory. Bytes are searched 64 at
// a time with the widest vectors of the processor the program runs on, chosen when it starts; UTF-16
// lines are found and converted to internal text in one pass.
namespace linebreaks
{

// Splitting bytes into lines, between calls.
struct SByteSplit
{
    const char* text;
    std::size_t size;
    std::size_t pos;
    std::int32_t cr = 0;
    std::int32_t lf = 0;
    std::int32_t crlf = 0;
    std::size_t zero = ~std::size_t(0); // the NUL that ended the last line given, if any
};

// Puts up to `max` lines from the position into `lines` and returns how many; stops after a line
// that a NUL ends.
using SplitFunction = std::size_t (*)(SByteSplit& split, UniLineView* lines, std::size_t max);

// The splitter for the widest vectors allowed now. Callers keep it for a run of calls.
SplitFunction ChosenSplit();

// Allows vectors of at most `bits` bits (512, 256, 128, or 0 for none) to the splitter, so that tests
// and benchmarks can run every variant. Returns the width now used.
int LimitVectorWidth(int bits);

// Finds the NUL, CR and LF bytes of a text 64 at a time, one bit per byte, so that the many short
// lines of a file cost a bit search each rather than a scan.
class CLineBreakFinder
{
public:
    CLineBreakFinder(const char* text, std::size_t size) : m_pText(text), m_nSize(size) {}

    // The offset of the first break at or after `pos`; the size when there is none. Calls must ask
    // for positions that do not go back.
    std::size_t Next(std::size_t pos);

private:
    std::uint64_t WindowBits(std::size_t window) const;

    const char* m_pText;
    std::size_t m_nSize;
    std::size_t m_nWindow = ~std::size_t(0);
    std::uint64_t m_nBits = 0;
};

// The offset, in units, of the first NUL, CR or LF among the `n` UTF-16 units at `p`; `n` when
// there is none.
std::size_t FindUtf16LineBreak(const char* p, std::size_t n, bool bigEndian);

// Converts the UTF-16 line at `p` (`available` units up to the end of the file) as far as its NUL,
// CR or LF into `out`, which has room for kMaxTextPerUnit bytes per available unit; `units` receives
// the line's units. Returns the bytes written.
std::size_t ConvertUtf16Line(const char* p, std::size_t available, bool bigEndian, char* out,
                             std::size_t& units);

} // namespace linebreaks
