/*
 * Describes file system entries through statx and lists folders with getdents64 into a reused
 * buffer. Describe is the common core: ReadEntry, ReadEntryAt and DirectoryReader::Next hand it a
 * folder descriptor and a name, and it fills a FindData through Fill, following links but keeping
 * a dangling link as an entry. OpenAndDescribe and the reader's describe-later mode let a caller
 * that opens regular files anyway describe them from the descriptor instead of by name. Next
 * returns false until a folder is open, and the buffer moves to a per-thread spare when the reader
 * ends.
 */
#include "platform/FileSystemEntry.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Every field Fill reads; the kernel may still leave STATX_BTIME out of stx_mask where the file
// system keeps no birth time, which is why Fill checks the mask.
constexpr unsigned kStatxMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME |
                                STATX_CTIME | STATX_BTIME | STATX_INO;

FileTime FromStatx(const struct statx_timestamp& ts)
{
    return FileTimeFromUnix(ts.tv_sec, ts.tv_nsec);
}

void Fill(const struct statx& sx, std::string_view name, FindData& out)
{
    out.m_strName.assign(name);
    out.m_nMode = sx.stx_mode;
    out.m_dwAttributes = AttributesFromMode(sx.stx_mode, name);
    out.m_nSize = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
    out.m_ftCreationTime = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : FromStatx(sx.stx_ctime);
    out.m_ftLastAccessTime = FromStatx(sx.stx_atime);
    out.m_ftLastWriteTime = FromStatx(sx.stx_mtime);
    out.m_nDevice = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    out.m_nInode = sx.stx_ino;
    out.m_nError = 0;
}

// Describes `name` relative to `dirfd`, following a link; a link that cannot be followed is
// described by itself with the error kept.
int Describe(int dirfd, const char* pathname, std::string_view name, FindData& out)
{
    struct statx sx{};
    // AT_NO_AUTOMOUNT keeps a listing from mounting an automount point it passes; a failure here
    // means the name itself cannot be described, and its errno is the result.
    if (statx(dirfd, pathname, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxMask, &sx) != 0)
        return errno;
    out.m_bSymlink = S_ISLNK(sx.stx_mode);
    if (!out.m_bSymlink)
    {
        Fill(sx, name, out);
        return 0;
    }
    struct statx target{};
    if (statx(dirfd, pathname, AT_NO_AUTOMOUNT, kStatxMask, &target) == 0)
    {
        Fill(target, name, out);
        return 0;
    }
    const int error = errno;
    Fill(sx, name, out);
    out.m_nSize = 0;
    out.m_nError = error;
    return 0;
}

} // namespace

bool FindData::IsRegularFile() const
{
    return S_ISREG(m_nMode);
}

std::uint32_t AttributesFromMode(std::uint32_t mode, std::string_view name)
{
    std::uint32_t attributes = 0;
    if (S_ISDIR(mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

std::string_view NameOfPathView(std::string_view path)
{
    // Trailing separators are dropped, but never the first character. Traces: "/a/b//" ends at 4,
    // the last slash is at 2, the name is "b"; "/" finds its only slash at 0 and yields ""; "abc"
    // has no slash and comes back whole.
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == kPathSeparator)
        --end;
    const void* found = end == 0 ? nullptr : ::memrchr(path.data(), kPathSeparator, end);
    if (found == nullptr)
        return path.substr(0, end);
    const auto slash = static_cast<std::size_t>(static_cast<const char*>(found) - path.data());
    if (slash + 1 >= end)
        return {};
    return path.substr(slash + 1, end - slash - 1);
}

std::string NameOfPath(const std::string& path)
{
    return std::string(NameOfPathView(path));
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string PercentEncodePath(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kKept = "/-._~!$&'()*+,;=:@";
    std::string out;
    for (const char c : path)
    {
        const auto b = static_cast<unsigned char>(c);
        // Letters, digits and the kept punctuation pass; every other byte, UTF-8 ones included,
        // becomes upper-case hex: a space is "%20", byte 0xC3 is "%C3".
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            kKept.find(c) != std::string_view::npos)
            out += c;
        else
        {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

int ReadEntry(const std::string& path, FindData& out)
{
    out = FindData{};
    if (path.empty())
        return ENOENT;
    return Describe(AT_FDCWD, path.c_str(), NameOfPathView(path), out);
}

int ReadEntryAt(int dirfd, const char* name, FindData& out)
{
    out = FindData{};
    return Describe(dirfd, name, name, out);
}

int OpenAndDescribe(int dirfd, const char* name, int flags, FindData& out, int& error)
{
    // O_NOFOLLOW makes a link fail to open, so a descriptor returned here is never reached through
    // a link.
    const int fd = OpenAtPlain(dirfd, name, flags | O_NOFOLLOW);
    if (fd >= 0)
    {
        struct statx sx{};
        if (statx(fd, "", AT_EMPTY_PATH, kStatxMask, &sx) == 0)
        {
            out = FindData{};
            Fill(sx, name, out);
            error = 0;
            return fd;
        }
        ClosePlain(fd);
    }
    // A failed open or statx falls back to a description by name, which follows links; -1 still
    // tells the caller that nothing is open.
    error = ReadEntryAt(dirfd, name, out);
    return -1;
}

namespace {

// Large enough that a folder of a few hundred entries is listed in one call.
constexpr std::size_t kListingBufferSize = 32 * 1024;

// The buffer of the last reader that ended on this thread, for the next one: a comparison lists
// thousands of folders one after another, and a fresh buffer for each would come and go through the
// allocator and leave it fragmented.
thread_local std::unique_ptr<char[]> t_pSpareBuffer;

} // namespace

DirectoryReader::~DirectoryReader()
{
    Close();
    // One spare per thread: when another reader has already returned its buffer, this one is freed
    // with the reader.
    if (m_pBuffer && !t_pSpareBuffer)
        t_pSpareBuffer = std::move(m_pBuffer);
}

bool DirectoryReader::Open(const std::string& folder)
{
    return OpenAt(AT_FDCWD, folder.empty() ? "." : folder.c_str());
}

bool DirectoryReader::OpenAt(int parent, const char* name)
{
    Close();
    m_nError = 0;
    const int fd = OpenAtPlain(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        m_nError = errno;
        return false;
    }
    m_fd = fd;
    // The buffer survives Close and reopening; a new one is left uninitialised, since getdents64
    // writes what is read.
    if (!m_pBuffer)
        m_pBuffer = t_pSpareBuffer ? std::move(t_pSpareBuffer)
                                   : std::make_unique_for_overwrite<char[]>(kListingBufferSize);
    return true;
}

bool DirectoryReader::Fill()
{
    for (;;)
    {
        const ssize_t n = ::getdents64(m_fd, m_pBuffer.get(), kListingBufferSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // A count of 0 is the end of the folder and leaves no error; only a failed read sets
            // one.
            m_nError = n < 0 ? errno : 0;
            return false;
        }
        m_nFilled = static_cast<std::size_t>(n);
        m_nAt = 0;
        return true;
    }
}

bool DirectoryReader::Next()
{
    if (m_fd < 0)
        return false;
    for (;;)
    {
        if (m_nAt >= m_nFilled && !Fill())
            return false;
        const auto* entry = reinterpret_cast<const dirent64*>(m_pBuffer.get() + m_nAt);
        // Advanced before the entry is examined, so a skipped or vanished entry never stalls the
        // loop.
        m_nAt += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // The name's buffer is kept from entry to entry: most names are longer than a short string.
        std::string kept = std::move(m_current.m_strName);
        m_current = FindData{};
        m_current.m_strName = std::move(kept);
        if (m_bDescribeFilesLater && entry->d_type == DT_REG)
        {
            m_current.m_strName.assign(name);
            m_current.m_nMode = S_IFREG;
            // Only what the name tells: the permission bits are not known yet.
            m_current.m_dwAttributes = AttributesFromMode(S_IFREG | S_IWUSR, name);
            m_current.m_bDescribeLater = true;
            return true;
        }
        const int error = Describe(m_fd, name, name, m_current);
        if (error == ENOENT)
            continue; // removed between the listing and the stat: it is no longer there
        if (error != 0)
        {
            // Describe returns an error only when its first statx failed, before Fill set the
            // name, so the name is set here.
            m_current.m_strName = name;
            m_current.m_nError = error;
        }
        return true;
    }
}

int DirectoryReader::Release()
{
    const int fd = m_fd;
    // Cleared before Close so that Close leaves the descriptor open for the caller while still
    // dropping the buffered entries.
    m_fd = -1;
    Close();
    return fd;
}

void DirectoryReader::Close()
{
    if (m_fd >= 0)
    {
        ClosePlain(m_fd);
        m_fd = -1;
    }
    m_nFilled = m_nAt = 0;
}

} // namespace platform
