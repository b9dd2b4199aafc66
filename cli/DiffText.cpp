#include "cli/DiffText.h"

#include "textcompare/TextScan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr std::size_t kBinaryChunk = std::size_t{1} << 16;

// One read, retried when interrupted: the count read (0 at the end), or -1 with errno set.
ssize_t ReadSome(int fd, char* data, std::size_t size)
{
    for (;;)
    {
        const ssize_t n = read(fd, data, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Reads up to `size` bytes, fewer only at the end of the file. 0 or the errno.
int ReadFully(DIFF_TEXT& text, char* data, std::size_t size, std::size_t& got)
{
    got = 0;
    while (got < size && !text.m_bEnd)
    {
        const ssize_t n = ReadSome(text.m_fd, data + got, size - got);
        if (n < 0)
            return errno;
        if (n == 0)
            text.m_bEnd = true;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// Moves up to `want` more bytes of `text` into `pending`, first those already read. 0 or the errno.
int TakeMore(DIFF_TEXT& text, std::size_t& taken, std::string& pending, std::size_t want)
{
    const std::string_view buffered = text.m_buffer.View();
    if (taken < buffered.size())
    {
        const std::size_t n = std::min(want, buffered.size() - taken);
        pending.append(buffered.substr(taken, n));
        taken += n;
        return 0;
    }
    const std::size_t before = pending.size();
    pending.resize(before + want);
    std::size_t got = 0;
    const int error = ReadFully(text, pending.data() + before, want, got);
    pending.resize(before + got);
    return error;
}

} // namespace

DIFF_TEXT::~DIFF_TEXT()
{
    if (m_fd > STDIN_FILENO)
        close(m_fd);
}

bool OpenDiffText(const std::string& path, DIFF_TEXT& text, std::string& error)
{
    text.m_strPath = path;
    const bool standardInput = path == "-";
    text.m_fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (text.m_fd < 0 || fstat(text.m_fd, &text.m_stat) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(text.m_stat.st_mode))
    {
        error = std::strerror(EISDIR);
        return false;
    }
    timespec stamp = text.m_stat.st_mtim;
    // What comes from standard input has no time of its own: it is stamped now.
    if (standardInput)
        clock_gettime(CLOCK_REALTIME, &stamp);
    text.m_nMtimeSeconds = stamp.tv_sec;
    text.m_nMtimeNanoseconds = stamp.tv_nsec;
    return true;
}

bool IsSameDiffFile(const DIFF_TEXT& left, const DIFF_TEXT& right)
{
    return left.m_stat.st_dev == right.m_stat.st_dev && left.m_stat.st_ino == right.m_stat.st_ino;
}

std::size_t DiffProbeSize(const DIFF_TEXT& text)
{
    return text.m_stat.st_blksize > 0 ? static_cast<std::size_t>(text.m_stat.st_blksize) : 4096;
}

int ReadDiffTextUpTo(DIFF_TEXT& text, std::size_t bytes)
{
    const std::size_t have = text.m_buffer.Size();
    if (have >= bytes || text.m_bEnd)
        return 0;
    if (!text.m_buffer.Reserve(bytes))
        return ENOMEM;
    std::size_t got = 0;
    const int error = ReadFully(text, text.m_buffer.Data() + have, bytes - have, got);
    text.m_buffer.SetSize(have + got);
    return error;
}

bool HasNulByte(const DIFF_TEXT& text)
{
    const std::string_view read = text.m_buffer.View();
    return std::memchr(read.data(), '\0', read.size()) != nullptr;
}

int FinishDiffText(DIFF_TEXT& text, bool decode)
{
    // The size is a hint only: the file may grow or shrink while it is read, and pipes have none.
    std::size_t capacity =
        S_ISREG(text.m_stat.st_mode) ? static_cast<std::size_t>(text.m_stat.st_size) + 1 : 1 << 16;
    capacity = std::max(capacity, text.m_buffer.Size() + 1);
    while (!text.m_bEnd)
    {
        if (text.m_buffer.Size() == capacity)
            capacity *= 2;
        if (const int error = ReadDiffTextUpTo(text, capacity); error != 0)
            return error;
    }
    text.m_text = text.m_buffer.View();
    if (decode)
    {
        int kind = UNICODE_NONE;
        text.m_text = DecodeComparisonText(text.m_text, kDiffTextOptions, text.m_strConverted, &kind);
        // Converted text no longer needs the bytes it came from.
        if (kind == UNICODE_UCS2_LE || kind == UNICODE_UCS2_BE)
            text.m_buffer = platform::CLargeBuffer();
    }
    return 0;
}

int BinaryDiffTextsDiffer(DIFF_TEXT& left, DIFF_TEXT& right, int& error, int& failedSide)
{
    DIFF_TEXT* sides[2] = {&left, &right};
    // Regular files of different sizes differ; an empty size may be a file the kernel makes up.
    if (S_ISREG(left.m_stat.st_mode) && S_ISREG(right.m_stat.st_mode) &&
        left.m_stat.st_size != right.m_stat.st_size && left.m_stat.st_size > 0 && right.m_stat.st_size > 0)
        return 1;
    std::size_t taken[2] = {0, 0};
    std::string pending[2];
    for (;;)
    {
        for (int s = 0; s < 2; ++s)
        {
            if (pending[s].size() < kBinaryChunk &&
                (error = TakeMore(*sides[s], taken[s], pending[s], kBinaryChunk - pending[s].size())) != 0)
            {
                failedSide = s;
                return -1;
            }
        }
        const std::size_t common = std::min(pending[0].size(), pending[1].size());
        if (std::memcmp(pending[0].data(), pending[1].data(), common) != 0)
            return 1;
        if (common == 0)
            return pending[0].size() != pending[1].size() ? 1 : 0;
        pending[0].erase(0, common);
        pending[1].erase(0, common);
    }
}

std::size_t SkipIdenticalLeadingLines(DIFF_TEXT& left, DIFF_TEXT& right, std::size_t keep)
{
    const std::string_view a = left.m_text;
    const std::string_view b = right.m_text;
    const std::size_t same = CommonPrefixLength(a, b);
    // Back to the start of the line that differs, then `keep` lines further back.
    std::size_t start = same;
    for (std::size_t k = 0; k <= keep && start > 0; ++k)
    {
        const void* newline = k == 0 ? memrchr(a.data(), '\n', start) : memrchr(a.data(), '\n', start - 1);
        start = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - a.data()) + 1 : 0;
    }
    if (start == 0)
        return 0;
    const std::size_t skipped = CountNewlines(a.substr(0, start));
    left.m_text.remove_prefix(start);
    right.m_text.remove_prefix(start);
    return skipped;
}

bool CDiffLines::HasLine(int index)
{
    return !Line(index).empty();
}

std::string_view CDiffLines::Line(int index)
{
    if (index < m_nIndex)
    {
        m_nIndex = 0;
        m_nStart = 0;
    }
    if (m_nIndex < index)
    {
        const std::size_t start = SkipLines(m_text, m_nStart, static_cast<std::size_t>(index - m_nIndex));
        // Only a text that ends early stops short of the wanted line.
        m_nIndex = index;
        m_nStart = start;
    }
    if (m_nStart >= m_text.size())
        return {};
    const void* found = std::memchr(m_text.data() + m_nStart, '\n', m_text.size() - m_nStart);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data()) + 1 : m_text.size();
    return m_text.substr(m_nStart, end - m_nStart);
}
