#include "findinfiles/FileSearcher.h"

#include "findinfiles/ByteScan.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Large reads keep the number of system calls low; most source files fit in one.
constexpr std::size_t kInitialBuffer = 256 * 1024;

} // namespace

CFileSearcher::CFileSearcher(const CLineMatcher& matcher, const FIND_OPTIONS& options, const std::atomic<bool>* stop)
    : m_matcher(matcher), m_options(options), m_pStop(stop)
{
}

bool CFileSearcher::Fill(int fd, std::size_t& filled, bool& atEnd, int& error)
{
    while (filled < m_buffer.size())
    {
        const ssize_t got = read(fd, m_buffer.data() + filled, m_buffer.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (got == 0)
        {
            atEnd = true;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

FILE_SEARCH_RESULT CFileSearcher::Search(int fd, const LineHandler& onLine)
{
    FILE_SEARCH_RESULT result;
    if (m_buffer.size() < kInitialBuffer)
        m_buffer.resize(kInitialBuffer);
    m_strLine.clear();
    std::size_t filled = 0;
    std::uint64_t lineNumber = 1;
    bool atEnd = false;
    bool binary = false;
    while (!atEnd)
    {
        const std::size_t before = filled;
        if (!Fill(fd, filled, atEnd, result.m_nError))
            return result;
        if (m_options.m_bGrepLines && !binary && std::memchr(m_buffer.data() + before, 0, filled - before) != nullptr)
            binary = true;
        // Only whole lines are scanned; the rest waits for the next read. The program's own lines
        // carry a partial line over by themselves.
        std::size_t end = filled;
        if (!atEnd && m_options.m_bGrepLines)
        {
            const auto* last = static_cast<const char*>(memrchr(m_buffer.data(), '\n', filled));
            if (last == nullptr)
            {
                m_buffer.resize(m_buffer.size() * 2); // one line longer than the buffer
                continue;
            }
            end = static_cast<std::size_t>(last - m_buffer.data()) + 1;
        }
        std::size_t used = 0;
        if (m_options.m_bGrepLines)
        {
            if (binary && m_matcher.IsSimpleLiteral())
            {
                // Where lines end does not matter to plain text: one occurrence is the answer.
                if (m_matcher.FindCandidate(std::string_view(m_buffer.data(), end), 0, end) != std::string_view::npos)
                {
                    result.m_bBinaryMatch = true;
                    return result;
                }
                used = end;
            }
            else
            {
                if (binary)
                {
                    // In a binary file a NUL byte ends a line too, as grep reads such files.
                    char* const data = m_buffer.data();
                    for (char* nul = static_cast<char*>(std::memchr(data, 0, end)); nul != nullptr;
                         nul = static_cast<char*>(std::memchr(nul + 1, 0, end - static_cast<std::size_t>(nul + 1 - data))))
                        *nul = '\n';
                }
                FILE_SEARCH_RESULT chunk;
                used = ScanGrepLines(end, atEnd, lineNumber, binary ? chunk : result, binary ? LineHandler() : onLine);
                result.m_bStopped = chunk.m_bStopped || result.m_bStopped;
                if (binary && (chunk.m_nMatches > 0 || chunk.m_bBinaryMatch))
                {
                    // A binary file's lines are not shown; one match is all there is to say.
                    result.m_bBinaryMatch = true;
                    return result;
                }
            }
        }
        else
            used = ScanClassicLines(end, atEnd, lineNumber, result, onLine);
        if (result.m_bStopped || Stopped())
        {
            result.m_bStopped = true;
            return result;
        }
        std::memmove(m_buffer.data(), m_buffer.data() + used, filled - used);
        filled -= used;
    }
    return result;
}

std::size_t CFileSearcher::ScanGrepLines(std::size_t end, bool atEnd, std::uint64_t& lineNumber,
                                         FILE_SEARCH_RESULT& result, const LineHandler& onLine)
{
    const std::string_view buffer(m_buffer.data(), end);
    const char* data = m_buffer.data();
    std::size_t counted = 0; // lineNumber is the number of the line that starts here
    std::size_t pos = 0;
    while (pos < end)
    {
        const std::size_t candidate = m_matcher.FindCandidate(buffer, pos, end);
        if (candidate == std::string_view::npos || candidate >= end)
            break;
        std::size_t lineStart = candidate;
        while (lineStart > pos && data[lineStart - 1] != '\n')
            --lineStart;
        const auto* newline = static_cast<const char*>(std::memchr(data + candidate, '\n', end - candidate));
        const std::size_t lineEnd = newline != nullptr ? static_cast<std::size_t>(newline - data) : end;
        if (!m_matcher.NeedsConfirmation() || m_matcher.MatchLine(buffer, lineStart, lineEnd))
        {
            lineNumber += CountLineFeeds(data + counted, data + lineStart);
            counted = lineStart;
            const std::string_view text = buffer.substr(lineStart, lineEnd - lineStart);
            if (m_options.m_bUtf8 && !IsAscii(text.data(), text.size()) && !platform::IsValidUtf8(text))
                result.m_bBinaryMatch = true; // such a line is not printed, as in a binary file
            else
            {
                ++result.m_nMatches;
                if (onLine)
                    onLine(lineNumber, text);
            }
            if (!onLine && (result.m_nMatches > 0 || result.m_bBinaryMatch))
                return end; // a binary chunk: the first match is all that counts
        }
        if (Stopped())
        {
            result.m_bStopped = true;
            return end;
        }
        pos = lineEnd + 1;
    }
    // The rest of the chunk is counted only when another chunk follows.
    if (!atEnd)
        lineNumber += CountLineFeeds(data + counted, data + end);
    return end;
}

std::size_t CFileSearcher::ScanClassicLines(std::size_t end, bool atEnd, std::uint64_t& lineNumber,
                                            FILE_SEARCH_RESULT& result, const LineHandler& onLine)
{
    const char* data = m_buffer.data();
    std::size_t pos = 0;
    const auto emit = [&] {
        std::string_view text = m_strLine;
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        if (m_matcher.MatchLine(text, 0, text.size()))
        {
            ++result.m_nMatches;
            if (onLine)
                onLine(lineNumber, text);
        }
        ++lineNumber;
        m_strLine.clear();
    };
    while (pos < end)
    {
        // The line ends after its line feed or once it holds kMaxLineLength characters; carriage
        // returns are not part of it. Runs without a carriage return are copied whole.
        const auto* newline = static_cast<const char*>(std::memchr(data + pos, '\n', end - pos));
        const std::size_t segmentEnd = newline != nullptr ? static_cast<std::size_t>(newline - data) + 1 : end;
        while (pos < segmentEnd)
        {
            if (data[pos] == '\r')
            {
                ++pos;
                continue;
            }
            const auto* cr = static_cast<const char*>(std::memchr(data + pos, '\r', segmentEnd - pos));
            const std::size_t pieceEnd = cr != nullptr ? static_cast<std::size_t>(cr - data) : segmentEnd;
            const std::size_t take = std::min(pieceEnd - pos, kMaxLineLength - m_strLine.size());
            m_strLine.append(data + pos, take);
            pos += take;
            if (m_strLine.size() == kMaxLineLength || m_strLine.back() == '\n')
            {
                emit();
                if (Stopped())
                {
                    result.m_bStopped = true;
                    return pos;
                }
            }
        }
    }
    if (atEnd && !m_strLine.empty())
        emit();
    return pos;
}
