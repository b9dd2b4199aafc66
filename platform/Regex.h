#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A regular expression compiled once with the C library's engine and searched many times.
// The syntax is chosen per expression: the line filters use the classic syntax ("\(", "\|", "+" and
// "?" as operators, literal "{"), find in files the extended one, and the command line's diff GNU
// diff's basic one ("\(", "\|", "\{m,n\}", "\+", "\?", "[[:class:]]", literal "+" and "?", a
// newline between alternatives).
class CRegex
{
public:
    enum class Syntax
    {
        Classic,
        Extended,
        GnuBasic,
        // The extended syntax for searching many lines at once: "." and "[^...]" never match a
        // newline, so no match runs from one line into the next. Characters are those of the
        // process's LC_CTYPE locale (bytes in "C", code points in a UTF-8 locale), case too.
        ExtendedLines,
    };

    CRegex();
    ~CRegex();
    CRegex(CRegex&&) noexcept;
    CRegex& operator=(CRegex&&) noexcept;

    // False with the engine's message in `error` when the pattern is not valid; the expression is
    // then empty and matches nothing.
    bool Compile(std::string_view pattern, Syntax syntax, std::string* error = nullptr, bool ignoreCase = false);
    bool IsCompiled() const { return m_pBuffer != nullptr; }
    // True when the expression matches anywhere in `text` ("^" and "$" at its ends).
    bool Search(std::string_view text) const;
    // The leftmost-longest match in text[from, to). The text before `from` is context: "^" matches
    // at the text's start and after a newline, "$" at `to` (unless `notEol`) and before a newline. False when there is none; otherwise the
    // match is text[start, end). Safe to call from several threads on one expression.
    bool Find(std::string_view text, std::size_t from, std::size_t to, bool notEol, std::size_t& start,
              std::size_t& end) const;

private:
    struct Buffer;
    std::unique_ptr<Buffer> m_pBuffer;
};

} // namespace platform
