#include "platform/FileIo.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform
{

int OpenAtPlain(int folder, const char* name, int flags)
{
    return static_cast<int>(::syscall(SYS_openat, folder, name, flags, 0));
}

ssize_t ReadPlain(int fd, void* buffer, std::size_t size)
{
    return static_cast<ssize_t>(::syscall(SYS_read, fd, buffer, size));
}

int ClosePlain(int fd)
{
    return static_cast<int>(::syscall(SYS_close, fd));
}

namespace
{

thread_local int t_nDescriptorTable = 0;
std::atomic<int> g_nLastDescriptorTable{0};

// Closes every descriptor from `first` on in the calling thread's table.
void CloseFrom(int first)
{
    if (::syscall(SYS_close_range, first, ~0U, 0) == 0)
        return;
    // Kernels before close_range: the table's open descriptors, as the system lists them.
    std::vector<int> open;
    if (DIR* listing = ::opendir("/proc/self/fd"))
    {
        const int own = ::dirfd(listing);
        while (const dirent* entry = ::readdir(listing))
        {
            const int fd = std::atoi(entry->d_name);
            if (fd >= first && fd != own)
                open.push_back(fd);
        }
        ::closedir(listing);
    }
    for (const int fd : open)
        ::close(fd);
}

} // namespace

bool UseOwnDescriptorTable()
{
    if (t_nDescriptorTable != 0)
        return true;
    if (::unshare(CLONE_FILES) != 0)
        return false;
    // The new table is a copy of the process's: the copies would keep the process's files open (a
    // pipe's end, a socket) after the process closes them.
    CloseFrom(STDERR_FILENO + 1);
    // Committing credentials, even unchanged ones, gives the thread a copy of its own.
    if (const int keep = ::prctl(PR_GET_KEEPCAPS); keep >= 0)
        ::prctl(PR_SET_KEEPCAPS, keep, 0, 0, 0);
    t_nDescriptorTable = g_nLastDescriptorTable.fetch_add(1, std::memory_order_relaxed) + 1;
    return true;
}

int DescriptorTableId()
{
    return t_nDescriptorTable;
}

void ReserveDescriptors(int count)
{
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(count) > limit.rlim_cur)
        count = static_cast<int>(limit.rlim_cur);
    const int anchor = ::open("/", O_PATH | O_CLOEXEC);
    if (anchor < 0)
        return;
    // A copy at the highest number wanted makes the kernel size the table for it.
    const int high = count > 1 ? ::fcntl(anchor, F_DUPFD_CLOEXEC, count - 1) : -1;
    if (high >= 0)
        ::close(high);
    ::close(anchor);
}

namespace
{

// Block of the read/write copy, used where the kernel cannot copy between the two files.
constexpr std::size_t kCopyBlock = 1 << 20;

} // namespace

bool CopyFileData(int in, int out)
{
    // The kernel copies without a round trip through user space where both file systems allow it;
    // it returns 0 at the end of the file, and an error where it cannot copy between the two.
    for (;;)
    {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyBlock * 64, 0);
        if (n == 0)
        {
            // Files of /proc and the like report no size and no data to the kernel copy; the
            // read below finds out whether there is more.
            break;
        }
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EBADF && errno != EPERM)
                return false;
            break;
        }
    }
    std::unique_ptr<char[]> buffer(new char[kCopyBlock]);
    for (;;)
    {
        const ssize_t n = read(in, buffer.get(), kCopyBlock);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!WriteAll(out, std::string_view(buffer.get(), static_cast<std::size_t>(n))))
            return false;
    }
}

namespace
{

template <typename Write> bool WriteEvery(std::string_view data, Write write)
{
    for (std::size_t done = 0; done < data.size();)
    {
        const ssize_t n = write(data.data() + done, data.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool WriteAll(int fd, std::string_view data)
{
    return WriteEvery(data, [fd](const char* p, std::size_t n, std::size_t) { return write(fd, p, n); });
}

bool WriteAllAt(int fd, std::string_view data, off_t offset)
{
    return WriteEvery(data, [fd, offset](const char* p, std::size_t n, std::size_t done)
                      { return pwrite(fd, p, n, offset + static_cast<off_t>(done)); });
}

bool MakeFolders(const std::string& path, mode_t mode)
{
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            if (mkdir(path.substr(0, i).c_str(), mode) != 0 && errno != EEXIST)
                return false;
    struct stat st
    {
    };
    if (stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode))
    {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // File systems without the flag: the check and the rename are two steps there.
    struct stat st
    {
    };
    if (lstat(to.c_str(), &st) == 0)
    {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

namespace
{

// The file a path finally names once its symbolic links are followed (relative targets are taken
// from the link's folder).
std::string ResolveLinks(const std::string& path)
{
    constexpr int kMaxLinks = 40; // as the kernel's own limit on nested links
    std::string current = path;
    for (int i = 0; i < kMaxLinks; ++i)
    {
        struct stat st
        {
        };
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(current.c_str(), target.data(), target.size());
        if (n <= 0)
            return current;
        target.resize(static_cast<std::size_t>(n));
        if (target[0] != '/')
        {
            const std::size_t slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
        }
        current = target;
    }
    return current;
}

int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        tempPath = folder + "." + name + "." + suffix + ".tmp";
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

int ReplaceFileContents(const std::string& path, std::string_view data, mode_t newMode)
{
    const std::string target = ResolveLinks(path);
    struct stat old
    {
    };
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    std::string temp;
    const int fd = CreateTemporaryBeside(target, exists ? (old.st_mode & 07777) : newMode, temp);
    if (fd < 0)
        return errno;
    int error = 0;
    if (exists)
    {
        // The umask applied at creation; the replacement keeps exactly the old bits and, where
        // allowed, the old owner.
        (void)!fchown(fd, old.st_uid, old.st_gid);
        if (fchmod(fd, old.st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0 && !WriteAll(fd, data))
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temp.c_str());
    return error;
}

int ReadFolderNames(const std::string& path, std::vector<std::string>& names, bool* opened)
{
    names.clear();
    DIR* dir = opendir(path.c_str());
    if (opened)
        *opened = dir != nullptr;
    if (dir == nullptr)
        return errno;
    int error = 0;
    for (;;)
    {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr)
        {
            error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(dir);
    return error;
}

} // namespace platform
