#pragma once

#include <cstdint>
#include <string>

// Flag bits of a search, as the dialog records them.
inline constexpr std::uint32_t FIND_SUBFOLDERS = 0x1;
inline constexpr std::uint32_t FIND_REGEXP = 0x2;
inline constexpr std::uint32_t FIND_MATCHCASE = 0x4; // recorded; the search is case-sensitive anyway

// What the user asked for in the Find in Files dialog.
struct FIND_IN_FILES_PARAMS
{
    std::string m_strFind;
    std::string m_strFileTypes = "*.*"; // ";"-separated name patterns
    std::string m_strFolder;
    std::uint32_t m_dwFlags = FIND_SUBFOLDERS;
};

// How lines are read and matched. The dialog's search keeps the program's own line rules; the
// command line reads lines as grep does, so that the two tools' listings agree.
struct FIND_OPTIONS
{
    // Lines end at a line feed only, keep their carriage returns and have no length limit; a file
    // holding a NUL byte is binary and its matching lines are not printed. Otherwise carriage
    // returns are dropped and a line ends after 65535 characters.
    bool m_bGrepLines = false;
    // In regular-expression mode, a line that holds the text literally matches too; a text that is
    // not a valid expression is searched as plain text.
    bool m_bLiteralFallback = true;
    bool m_bIgnoreCase = false;  // ASCII letters only
    bool m_bWholeWord = false;   // the match stands between non-word characters
    // Letters outside ASCII count as word characters and a matching line that is not valid UTF-8
    // makes the file binary (grep's rules in a UTF-8 locale).
    bool m_bUtf8 = false;
    // Links to files and folders are followed (never into a folder already on the path); otherwise
    // links met inside the folder are skipped, as grep -r skips them.
    bool m_bFollowLinks = true;
};
