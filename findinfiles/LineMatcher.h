#pragma once

#include "findinfiles/FindInFilesParams.h"
#include "platform/Regex.h"

#include <cstddef>
#include <string>
#include <string_view>

// Decides which lines match a search text. Lines are searched inside a larger buffer: the buffer is
// scanned for the next possible match first (memmem for plain text, the compiled expression
// otherwise) and only the line around it is examined, so that lines without a match cost no more
// than the scan.
class CLineMatcher
{
public:
    // `regularExpression`: the text is an extended regular expression. Returns the matcher; when
    // the expression does not compile, `error` holds the engine's message and the text is searched
    // as plain text.
    CLineMatcher(std::string_view text, bool regularExpression, const FIND_OPTIONS& options,
                 std::string* error = nullptr);

    bool IsRegularExpression() const { return m_regex.IsCompiled() && !m_bLiteralOnly; }

    // The first position in buffer[from, to) at or after which a matching line may begin its match,
    // or npos. `from` is the start of a line.
    std::size_t FindCandidate(std::string_view buffer, std::size_t from, std::size_t to) const;
    // Whether buffer[lineStart, lineEnd) (a line without its line feed) matches.
    bool MatchLine(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const;
    // Plain text, matched as it is, that can hold no line end: any occurrence is a matching line.
    bool IsSimpleLiteral() const
    {
        return m_bLiteralOnly && !m_bFolded && !m_options.m_bWholeWord &&
               m_strText.find_first_of(std::string_view("\n\0", 2)) == std::string::npos;
    }
    // Whether the candidate found by FindCandidate needs MatchLine to confirm it.
    bool NeedsConfirmation() const { return m_bConfirm; }

private:
    bool FindLiteral(std::string_view buffer, std::size_t from, std::size_t to, std::size_t& start) const;
    bool MatchWholeWordLiteral(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const;
    bool MatchWholeWordRegex(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd) const;
    bool IsWordBoundary(std::string_view buffer, std::size_t lineStart, std::size_t lineEnd, std::size_t start,
                        std::size_t end) const;

    std::string m_strText;
    FIND_OPTIONS m_options;
    platform::CRegex m_regex;
    bool m_bLiteralOnly = true;   // no expression: the text is searched as it is
    bool m_bLiteralToo = false;   // an expression, and lines holding the text literally match too
    bool m_bConfirm = false;
    bool m_bFolded = false;       // plain text without regard to case: the engine searches it, escaped
};

// Whether the character that ends at `end` (before) or starts at `start` (after) is a word
// character: a letter, a digit or "_"; with `utf8`, letters and digits of any script.
bool IsWordCharBefore(std::string_view text, std::size_t end, bool utf8);
bool IsWordCharAt(std::string_view text, std::size_t start, bool utf8);
