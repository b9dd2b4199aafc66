/*
 * Decides which lines of a buffer match the search text. The constructor fixes once which path
 * each search takes: a compiled extended expression, plain bytes, or plain text escaped and
 * compiled without regard to case; an expression that fails to compile becomes plain text.
 * FindCandidate finds the earliest place a match may start, and MatchLine examines one line, using
 * the word-character helpers for whole words.
 */
#include "findinfiles/LineMatcher.h"

#include "findinfiles/ByteScan.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace {

// An extended expression that matches `text` as it is.
std::string EscapeForExpression(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        // strchr finds the terminating NUL when searched for '\0', so without this test a NUL byte
        // would be escaped; "a.b" becomes "a\.b".
        if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr && c != '\0')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

bool IsAsciiWordChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Letters and digits of any script, by the C library's UTF-8 classification (never the process's
// own locale, which stays "C").
bool IsWideWordChar(char32_t codePoint)
{
    // The locale is made on the first call and kept; when "C.UTF-8" cannot be made, no character
    // outside ASCII is a word character.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr))
        return false;
    return iswalnum_l(static_cast<wint_t>(codePoint), utf8) != 0;
}

// Decodes the UTF-8 sequence text[start, start + length); false when it is not one.
bool DecodeAt(std::string_view text, std::size_t start, std::size_t length, char32_t& codePoint)
{
    // The lead byte must fit the asked length, so at most one length succeeds for a given start.
    const auto lead = static_cast<unsigned char>(text[start]);
    if (length == 2 && lead >= 0xC2 && lead <= 0xDF)
        codePoint = lead & 0x1F;
    else if (length == 3 && lead >= 0xE0 && lead <= 0xEF)
        codePoint = lead & 0x0F;
    else if (length == 4 && lead >= 0xF0 && lead <= 0xF4)
        codePoint = lead & 0x07;
    else
        return false;
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(text[start + i]);
        if ((c & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past 0x10FFFF and
    // surrogate halves.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return codePoint >= least && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

} // namespace

bool IsWordCharAt(std::string_view text, std::size_t start, bool utf8)
{
    if (start >= text.size())
        return false;
    const auto c = static_cast<unsigned char>(text[start]);
    if (c < 0x80 || !utf8)
        return IsAsciiWordChar(c);
    // A truncated or malformed sequence is not a word character.
    for (std::size_t length = 2; length <= 4 && start + length <= text.size(); ++length)
    {
        char32_t codePoint = 0;
        if (DecodeAt(text, start, length, codePoint))
            return IsWideWordChar(codePoint);
    }
    return false;
}

bool IsWordCharBefore(std::string_view text, std::size_t end, bool utf8)
{
    if (end == 0)
        return false;
    const auto c = static_cast<unsigned char>(text[end - 1]);
    if (c < 0x80 || !utf8)
        return IsAsciiWordChar(c);
    // Looks back 2, 3 then 4 bytes for a sequence ending at end; "é" as C3 A9 decodes at length 2.
    for (std::size_t length = 2; length <= 4 && length <= end; ++length)
    {
        char32_t codePoint = 0;
        if (DecodeAt(text, end - length, length, codePoint))
            return IsWideWordChar(codePoint);
    }
    return false;
}

CLineMatcher::CLineMatcher(std::string_view text, bool regularExpression, const FIND_OPTIONS& options,
                           std::string* error)
    : m_strText(text), m_options(options)
{
    if (regularExpression)
    {
        m_bLiteralOnly = !m_regex.Compile(text, platform::CRegex::Syntax::ExtendedLines, error,
                                          options.m_bIgnoreCase);
        // The literal fallback applies only to a valid expression; a failed one already searches
        // the text as it is.
        m_bLiteralToo = !m_bLiteralOnly && options.m_bLiteralFallback;
    }
    // Plain text without regard to case goes through the engine too, escaped.
    if (m_bLiteralOnly && options.m_bIgnoreCase)
        m_bFolded = m_regex.Compile(EscapeForExpression(text), platform::CRegex::Syntax::ExtendedLines, nullptr, true);
    // Whole-word searches and expressions with the literal fallback are confirmed by MatchLine;
    // other candidates need no confirmation.
    m_bConfirm = options.m_bWholeWord || m_bLiteralToo;
}

bool CLineMatcher::FindLiteral(std::string_view buffer, std::size_t from, std::size_t to, std::size_t& start) const
{
    if (m_bFolded)
    {
        std::size_t end = 0;
        return m_regex.Find(buffer, from, to, false, start, end);
    }
    // An empty text matches at from, even in an empty range.
    if (m_strText.empty())
    {
        start = from;
        return from <= to;
    }
    const char* found = FindBytes(buffer.data() + from, to - from, m_strText.data(), m_strText.size());
    if (found == nullptr)
        return false;
    start = static_cast<std::size_t>(found - buffer.data());
    return true;
}

std::size_t CLineMatcher::FindCandidate(std::string_view buffer, std::size_t from, std::size_t to) const
{
    std::size_t start = 0;
    std::size_t end = 0;
    if (m_bLiteralOnly)
        return FindLiteral(buffer, from, to, start) ? start : std::string_view::npos;
    std::size_t best = std::string_view::npos;
    if (m_regex.Find(buffer, from, to, false, start, end))
        best = start;
    if (m_bLiteralToo && !m_strText.empty())
    {
        // Only an occurrence starting at or before best can win, and it ends by best plus the text
        // size; with best 100 and "abc" the scan stops at 103.
        const std::size_t limit = best == std::string_view::npos ? to : std::min(to, best + m_strText.size());
        const void* found = memmem(buffer.data() + from, limit - from, m_strText.data(), m_strText.size());
        if (found != nullptr)
            best = std::min(best, static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data()));
    }
    return best;
}

bool CLineMatcher::IsWordBoundary(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd,
                                  std::size_t start, std::size_t end) const
{
    // The line is cut at lineEnd, so a match reaching the line end has no character after it;
    // bytes before lineStart are never read because start == lineStart decides first.
    const std::string_view line = buffer.substr(0, lineEnd);
    return (start == lineStart || !IsWordCharBefore(line, start, m_options.m_bUtf8)) &&
           !IsWordCharAt(line, end, m_options.m_bUtf8);
}

bool CLineMatcher::MatchWholeWordLiteral(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const
{
    // A literal match has one length, so trying every occurrence is the whole search.
    std::size_t from = lineStart;
    std::size_t start = 0;
    while (from <= lineEnd && FindLiteral(buffer, from, lineEnd, start))
    {
        std::size_t end = start + m_strText.size();
        // Case-folded matches take their end from the engine rather than from the text's length.
        if (m_bFolded) // the engine knows the length
        {
            std::size_t matchStart = 0;
            m_regex.Find(buffer, start, lineEnd, false, matchStart, end);
        }
        if (end > lineEnd)
            return false;
        if (IsWordBoundary(buffer, lineStart, lineEnd, start, end))
            return true;
        // Moving one byte on finds overlapping occurrences: "ab" in "abab ab" fails at 0 and 2 and
        // succeeds at 5.
        from = start + 1;
    }
    return false;
}

bool CLineMatcher::MatchWholeWordRegex(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const
{
    // As grep does: take the leftmost-longest match; when it is not a whole word, try shorter
    // matches from the same start, then matches that start further on.
    std::size_t from = lineStart;
    while (from <= lineEnd)
    {
        std::size_t start = 0;
        std::size_t end = 0;
        if (!m_regex.Find(buffer, from, lineEnd, false, start, end))
            return false;
        std::size_t limit = end;
        for (;;)
        {
            if (IsWordBoundary(buffer, lineStart, lineEnd, start, end))
                return true;
            // An empty match, or a limit that leaves no shorter non-empty match, ends the tries
            // from this start.
            if (end == start || limit <= start + 1)
                break;
            limit = end - 1;
            std::size_t shorterStart = 0;
            std::size_t shorterEnd = 0;
            // A shorter match counts only if it begins at the same start; limit then shrinks to
            // its end so each try is shorter.
            if (!m_regex.Find(buffer, start, limit, true, shorterStart, shorterEnd) || shorterStart != start)
                break;
            end = shorterEnd;
            limit = std::min(limit, end);
        }
        from = start + 1;
    }
    return false;
}

bool CLineMatcher::MatchLine(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const
{
    if (m_options.m_bWholeWord)
    {
        if (m_bLiteralOnly)
            return MatchWholeWordLiteral(buffer, lineStart, lineEnd);
        return MatchWholeWordRegex(buffer, lineStart, lineEnd) ||
               (m_bLiteralToo && !m_strText.empty() && MatchWholeWordLiteral(buffer, lineStart, lineEnd));
    }
    std::size_t start = 0;
    std::size_t end = 0;
    if (m_bLiteralOnly)
        return FindLiteral(buffer, lineStart, lineEnd, start);
    if (m_regex.Find(buffer, lineStart, lineEnd, false, start, end))
        return true;
    // With the literal fallback, a line holding the text as it is matches even when the expression
    // does not.
    return m_bLiteralToo && memmem(buffer.data() + lineStart, lineEnd - lineStart, m_strText.data(),
                                   m_strText.size()) != nullptr;
}
