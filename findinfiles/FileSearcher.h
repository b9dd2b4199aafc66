#pragma once

#include "findinfiles/FindInFilesParams.h"
#include "findinfiles/LineMatcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// What searching one file found.
struct FILE_SEARCH_RESULT
{
    std::uint64_t m_nMatches = 0; // matching lines reported
    bool m_bBinaryMatch = false;  // a match was found in a binary file (or a line that is not UTF-8)
    bool m_bStopped = false;
    int m_nError = 0;             // errno of a failed read, else 0
};

// Searches the lines of one open file, reading it through one buffer that is kept from file to file.
class CFileSearcher
{
public:
    // A matching line (without its line feed) and its number, from 1.
    using LineHandler = std::function<void(std::uint64_t lineNumber, std::string_view text)>;

    CFileSearcher(const CLineMatcher& matcher, const FIND_OPTIONS& options, const std::atomic<bool>* stop = nullptr);

    FILE_SEARCH_RESULT Search(int fd, const LineHandler& onLine);

    // The longest line of the program's own line rules; a longer one is reported as several lines.
    static constexpr std::size_t kMaxLineLength = 65535;

private:
    // Reads until the buffer is full or the file ends; false with `error` set on a read failure.
    bool Fill(int fd, std::size_t& filled, bool& atEnd, int& error);
    bool Stopped() const { return m_pStop != nullptr && m_pStop->load(std::memory_order_relaxed); }
    // Lines as grep reads them: the buffer is scanned for matches, lines are cut around them.
    std::size_t ScanGrepLines(std::size_t end, bool atEnd, std::uint64_t& lineNumber, FILE_SEARCH_RESULT& result,
                              const LineHandler& onLine);
    // The program's own lines: one at a time, carriage returns dropped, cut at kMaxLineLength.
    std::size_t ScanClassicLines(std::size_t end, bool atEnd, std::uint64_t& lineNumber, FILE_SEARCH_RESULT& result,
                                 const LineHandler& onLine);

    const CLineMatcher& m_matcher;
    FIND_OPTIONS m_options;
    const std::atomic<bool>* m_pStop;
    std::vector<char> m_buffer;
    std::string m_strLine;
};
