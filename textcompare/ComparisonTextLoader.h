#pragma once

#include "platform/LargeBuffer.h"
#include "textfiles/TextStats.h"

#include <string>
#include <string_view>

// What the callers may choose about a file's comparison text. Everything else is the same for all: a
// UTF-8 mark is dropped; a file with a UTF-16 mark becomes internal text with its line ends; any
// other file is taken byte for byte, NUL bytes included, so that the line comparison sees it is binary.
struct COMPARISON_TEXT_OPTIONS
{
    // A UTF-16 NUL character stays a NUL byte, so that the line comparison compares the file as
    // bytes; otherwise it is dropped, as the text files drop it when they read lines.
    bool m_bKeepUtf16Nul = false;
    // The odd last byte of a UTF-16 file stays as it is, so that two different bytes still differ;
    // otherwise it becomes U+FFFD, as the text files show half a character.
    bool m_bKeepOddByte = false;
};

// The comparison text of a file's whole content `bytes`: a view into `bytes`, or into `converted`
// when the text had to be converted. `unicodeKind` (optional) receives the mark found: UNICODE_NONE,
// UNICODE_UTF8, UNICODE_UCS2_LE or UNICODE_UCS2_BE.
std::string_view DecodeComparisonText(std::string_view bytes, const COMPARISON_TEXT_OPTIONS& options,
                                      std::string& converted, int* unicodeKind = nullptr);

// Reads a file whole, once, and keeps its comparison text. Pipes and files of any size are read,
// as the command line's diff reads them; the text files refuse both.
class CComparisonTextLoader
{
public:
    explicit CComparisonTextLoader(COMPARISON_TEXT_OPTIONS options = {}) : m_options(options) {}

    // 0, or the errno of the failure (EISDIR for a folder); the text is then empty.
    int Load(const std::string& path);

    // Valid until the next Load.
    std::string_view GetText() const { return m_text; }
    int GetUnicodeKind() const { return m_nUnicodeKind; }
    const COMPARISON_TEXT_OPTIONS& GetOptions() const { return m_options; }

private:
    COMPARISON_TEXT_OPTIONS m_options;
    platform::CLargeBuffer m_buffer;
    std::string m_strConverted;
    std::string_view m_text;
    int m_nUnicodeKind = UNICODE_NONE;
};
