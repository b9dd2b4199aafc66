#pragma once

#include "platform/LargeBuffer.h"
#include "textcompare/ComparisonTextLoader.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

// With --decode, UTF-16 files read as the text files read their lines: NUL characters dropped, an
// odd last byte shown as U+FFFD.
inline constexpr COMPARISON_TEXT_OPTIONS kDiffTextOptions{.m_bKeepUtf16Nul = false, .m_bKeepOddByte = false};

// One side of `diff`, read as diff reads it: the first block decides whether the file is binary, a
// binary file is read no further than it must be, a text file is read whole.
struct DIFF_TEXT
{
    std::string m_strPath;   // as the output names it ("-" for standard input)
    std::string_view m_text; // into m_buffer or m_strConverted, once read whole
    platform::CLargeBuffer m_buffer;
    std::string m_strConverted;
    int m_fd = -1;
    bool m_bEnd = false; // nothing more to read
    struct stat m_stat
    {
    };
    long long m_nMtimeSeconds = 0;
    long m_nMtimeNanoseconds = 0;

    DIFF_TEXT() = default;
    ~DIFF_TEXT();
    DIFF_TEXT(const DIFF_TEXT&) = delete;
    DIFF_TEXT& operator=(const DIFF_TEXT&) = delete;
};

// Opens `path` ("-": standard input, stamped with the current time as diff stamps it). False with the
// reason in `error` when the file cannot be opened; a folder is refused ("Is a directory").
bool OpenDiffText(const std::string& path, DIFF_TEXT& text, std::string& error);

// Whether two opened sides are one file (same device and inode): diff does not read them.
bool IsSameDiffFile(const DIFF_TEXT& left, const DIFF_TEXT& right);

// Reads up to `bytes` in all into the buffer (fewer at the end of the file); 0 or the errno.
int ReadDiffTextUpTo(DIFF_TEXT& text, std::size_t bytes);

// How much of a file decides whether it is binary: one block of its own size, as diff reads first.
std::size_t DiffProbeSize(const DIFF_TEXT& text);

// Whether what has been read of the file has a NUL byte.
bool HasNulByte(const DIFF_TEXT& text);

// Reads the rest of the file and sets its text; with `decode`, a UTF-8 mark is dropped and a UTF-16
// file converted to UTF-8. 0 or the errno.
int FinishDiffText(DIFF_TEXT& text, bool decode);

// Whether the binary contents of two opened sides differ, reading block by block only as far as the
// first difference, so that endless inputs end. -1 with `error` and `failedSide` set when a read fails.
int BinaryDiffTextsDiffer(DIFF_TEXT& left, DIFF_TEXT& right, int& error, int& failedSide);

// Leaves out of both texts the lines before their first difference but the last `keep` of them.
// Those lines are byte-identical, so they only shift the line numbers: the count left out is
// returned for the caller to add back. Line numbers then fit the comparison's int lines however long
// the common start is.
std::size_t SkipIdenticalLeadingLines(DIFF_TEXT& left, DIFF_TEXT& right, std::size_t keep);

// Finds lines by number, as diff counts them (up to and including each "\n", the last one possibly
// without), walking forward from the last line asked for: output asks in ascending order.
class CDiffLines
{
public:
    explicit CDiffLines(std::string_view text) : m_text(text) {}

    std::string_view Line(int index);
    // Whether the text has a line of that number.
    bool HasLine(int index);

private:
    std::string_view m_text;
    int m_nIndex = 0;
    std::size_t m_nStart = 0;
};
