/*
 * Provides the free helpers the file classes use: folder creation, locale-grouped number text, and
 * two whole-file scans, a CRC-32 and a text/binary guess. Both scans open the path through
 * OpenRegularFile, which rejects anything but a regular file. They read it through ReadBlock in
 * kReadBlock chunks into one heap buffer and stop at the first short block. Errors come back as
 * false or -1, and ComputeFileCRC can also hand back the errno.
 */
#include "filesystem/FileHelpers.h"

#include "platform/NumberFormat.h"
#include "platform/PathKind.h"

#include <isa-l/crc.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool PathExists(const std::string& path)
{
    return platform::StatPath(path).Exists();
}

// Large reads into one reused buffer: page-cache reads then run at memory speed instead of
// paying a system call per 4 KiB.
constexpr std::size_t kReadBlock = 256 * 1024;

// Opens a regular file for reading without ever blocking on a FIFO or device; -1 with errno set.
int OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK keeps open() from waiting on a FIFO that has no writer; the type check below then
    // rejects such a file anyway.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        // A directory reports EISDIR; every other non-regular kind, or a failed fstat, reports
        // EINVAL. errno is set after close() so that close cannot overwrite it.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return -1;
    }
    // Only a read-ahead hint; its result is not checked.
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads into `buffer` until it is full or the file ends; the byte count, or -1 on an error.
ssize_t ReadBlock(int fd, unsigned char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size)
    {
        // A short read does not end the loop, which repeats until the buffer is full, so only the
        // last block of a file comes back short; EINTR retries the same read.
        const ssize_t n = read(fd, buffer + done, size - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero bytes means end of file; the count so far, possibly 0, is returned.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

bool EnsureFolder(const std::string& path, bool parentsOnly)
{
    if (path.empty())
        return false;
    // A path that already exists needs no work, so no mkdir is attempted.
    if (PathExists(path))
        return true;
    // Every prefix that ends just before a separator, from the second character on, so that the
    // root itself is never created.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0777);
    // The mkdir results are ignored; success is judged afterwards by whether the path or its
    // parent exists, so a folder made meanwhile by another process also counts. Example "/a/b/c":
    // the loop tries "/a" and "/a/b".
    if (parentsOnly)
    {
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/')
            trimmed.pop_back();
        const std::size_t slash = trimmed.rfind('/');
        // Trailing slashes are dropped first, so "/a/b/" checks "/a"; the parent of "/x" is "/",
        // and a bare name with no slash has no parent to check and yields true.
        return slash == std::string::npos || PathExists(slash == 0 ? std::string("/") : trimmed.substr(0, slash));
    }
    // Without parentsOnly, the last element is created too.
    mkdir(path.c_str(), 0777);
    return PathExists(path);
}

std::string FormatNumber(const std::string& text)
{
    std::size_t start = 0;
    // A leading '-' is set aside here and replaced by the locale's negative sign at the end.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        start = 1;
    // Anything but an optional '-' followed by at least one digit comes back unchanged: "", "-",
    // "1.5", "+7".
    if (start >= text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
        return text;
    const platform::NumberGrouping grouping = platform::CurrentNumberGrouping();
    const std::string digits = text.substr(start);

    // Group sizes from the right: "3;2;0" (32) is one group of 3, then groups of 2.
    const int first = grouping.m_nGrouping == 32 ? 3 : grouping.m_nGrouping;
    // Any other value is one group size for every group, and 0 or less means no grouping. With 32,
    // "1234567" gives 567 first, then 34 and 12, so "12,34,567" with "," as separator; with 3 it
    // gives "1,234,567".
    const int rest = grouping.m_nGrouping == 32 ? 2 : grouping.m_nGrouping;
    std::string reversed;
    int inGroup = 0;
    int groupSize = first;
    // Digits are walked from the right and the text is built backwards, so the separator is
    // appended reversed and comes out in order after the final reversal, even when it has several
    // characters.
    for (std::size_t i = digits.size(); i-- > 0;)
    {
        // A separator goes in only before a digit that starts a new group, so the result never
        // begins or ends with one.
        if (groupSize > 0 && inGroup == groupSize)
        {
            reversed.append(grouping.m_strSeparator.rbegin(), grouping.m_strSeparator.rend());
            inGroup = 0;
            groupSize = rest;
        }
        reversed += digits[i];
        ++inGroup;
    }
    std::string result(reversed.rbegin(), reversed.rend());
    return negative ? grouping.m_strNegativeSign + result : result;
}

std::string FormatNumber(std::uint64_t value)
{
    return FormatNumber(std::to_string(value));
}

bool ComputeFileCRC(const std::string& path, std::uint32_t& crc, int* error)
{
    // crc is 0 on every failure; the one-argument overload below relies on this to return 0 for a
    // file it cannot read.
    crc = 0;
    const int fd = OpenRegularFile(path);
    if (fd < 0)
    {
        if (error)
            *error = errno;
        return false;
    }
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kReadBlock]);
    std::uint32_t value = 0;
    for (;;)
    {
        const ssize_t n = ReadBlock(fd, buffer.get(), kReadBlock);
        if (n < 0)
        {
            if (error)
                *error = errno;
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        // crc32_gzip_refl is ISA-L's gzip CRC-32. Passing the previous value continues it across
        // blocks, and an empty file keeps the starting 0.
        value = crc32_gzip_refl(value, buffer.get(), static_cast<std::uint64_t>(n));
        // ReadBlock fills the buffer unless the file ended, so a short block is the last one;
        // stopping here saves a further read that would return 0.
        if (static_cast<std::size_t>(n) < kReadBlock)
            break;
    }
    close(fd);
    crc = value;
    if (error)
        *error = 0;
    return true;
}

std::uint32_t ComputeFileCRC(const std::string& path)
{
    std::uint32_t crc = 0;
    ComputeFileCRC(path, crc);
    return crc;
}

int DetectFileType(const std::string& path)
{
    if (path.empty())
        return -1;
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return -1;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kReadBlock]);
    // Results: -1 when the file cannot be opened or read, 2 once a zero byte appears in any block,
    // else 1, which an empty file also gets.
    int type = 1;
    bool first = true;
    for (;;)
    {
        const ssize_t n = ReadBlock(fd, buffer.get(), kReadBlock);
        if (n < 0)
        {
            type = -1;
            break;
        }
        const auto* p = buffer.get();
        if (first)
        {
            first = false;
            // Only the start of the first block is checked for a byte-order mark. A UTF-16 or
            // UTF-8 mark ends the scan as type 1, since UTF-16 text normally holds zero bytes.
            const bool utf16 = n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
            const bool utf8 = n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
            if (utf16 || utf8)
                break;
        }
        if (n > 0 && std::memchr(p, 0, static_cast<std::size_t>(n)) != nullptr)
        {
            type = 2;
            break;
        }
        if (static_cast<std::size_t>(n) < kReadBlock)
            break;
    }
    close(fd);
    return type;
}
