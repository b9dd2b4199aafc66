#include "platform/RenameOrdering.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Fields split at any of `separators`, empty ones dropped.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool Has(const std::vector<std::string_view>& options, std::string_view option)
{
    for (std::string_view o : options)
        if (o == option)
            return true;
    return false;
}

// Mount points are written with blanks, tabs, newlines and backslashes as "\ooo".
std::string Unescape(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7')
        {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        }
        else
            out += field[i];
    }
    return out;
}

// "id parent major:minor root mount-point options [optional fields] - type source super-options"
std::optional<MountEntry> ParseLine(std::string_view line)
{
    const std::vector<std::string_view> fields = Split(line, " ");
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-")
        ++dash;
    if (fields.size() < 6 || dash + 3 >= fields.size())
        return std::nullopt;
    MountEntry entry;
    const std::string device(fields[2]);
    char* end = nullptr;
    entry.m_nMajor = static_cast<unsigned>(std::strtoul(device.c_str(), &end, 10));
    if (*end != ':')
        return std::nullopt;
    entry.m_nMinor = static_cast<unsigned>(std::strtoul(end + 1, &end, 10));
    if (*end != '\0')
        return std::nullopt;
    entry.m_strMountPoint = Unescape(fields[4]);
    entry.m_strType = fields[dash + 1];
    entry.m_strSuperOptions = fields[dash + 3];
    return entry;
}

bool Holds(const std::string& mountPoint, std::string_view path)
{
    if (mountPoint == "/")
        return !path.empty() && path[0] == '/';
    return path.substr(0, mountPoint.size()) == mountPoint &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// A small file of /proc or /sys, whole; nothing when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            close(fd);
            return n == 0 ? std::optional<std::string>(std::move(text)) : std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::optional<MountEntry> FindMount(std::string_view mountInfo, std::string_view path)
{
    std::optional<MountEntry> found;
    for (std::string_view line : Split(mountInfo, "\n"))
    {
        std::optional<MountEntry> entry = ParseLine(line);
        if (entry && Holds(entry->m_strMountPoint, path) &&
            (!found || entry->m_strMountPoint.size() >= found->m_strMountPoint.size()))
            found = std::move(entry);
    }
    return found;
}

bool RenameOrdersData(const MountEntry& mount, unsigned major, unsigned minor,
                      const std::optional<std::string>& ext4Options)
{
    // ext4 documents that, unless mounted with noauto_da_alloc, a new file renamed over an existing
    // one has its delayed blocks allocated at the rename, so that in data=ordered mode the journal
    // commit holding the rename writes the file's data first; in data=journal mode the data goes
    // through the journal ahead of the rename anyway. Both need a journal: ext4 without one reports
    // no data= mode at all. With dioread_nolock the write-back allocates unwritten extents, which
    // the commit does not wait for, so the file could be found full of zeros after a crash.
    if (mount.m_strType != "ext4" || mount.m_nMajor != major || mount.m_nMinor != minor || !ext4Options)
        return false;
    const std::vector<std::string_view> mounted = Split(mount.m_strSuperOptions, ",");
    if (Has(mounted, "data=writeback") || Has(mounted, "noauto_da_alloc") || Has(mounted, "auto_da_alloc=0"))
        return false;
    const std::vector<std::string_view> options = Split(*ext4Options, " \t\n,");
    if (Has(options, "data=journal"))
        return true;
    return Has(options, "data=ordered") && Has(options, "auto_da_alloc") && !Has(options, "noauto_da_alloc") &&
           !Has(options, "dioread_nolock");
}

bool RenameOrdersData(const std::string& folder)
{
    const std::string where = folder.empty() ? "." : folder;
    struct statfs fs{};
    if (statfs(where.c_str(), &fs) != 0 || fs.f_type != EXT4_SUPER_MAGIC)
        return false;
    char resolved[PATH_MAX];
    struct stat st{};
    if (realpath(where.c_str(), resolved) == nullptr || stat(resolved, &st) != 0)
        return false;
    const std::optional<std::string> mountInfo = ReadSmallFile("/proc/self/mountinfo");
    if (!mountInfo)
        return false;
    const std::optional<MountEntry> mount = FindMount(*mountInfo, resolved);
    if (!mount || mount->m_strType != "ext4")
        return false;
    // The file system reports its options under the name of its block device.
    const std::string device = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    char link[PATH_MAX];
    const ssize_t n = readlink(("/sys/dev/block/" + device).c_str(), link, sizeof link - 1);
    if (n <= 0)
        return false;
    const std::string target(link, static_cast<std::size_t>(n));
    const std::string name = target.substr(target.rfind('/') + 1);
    return RenameOrdersData(*mount, major(st.st_dev), minor(st.st_dev),
                            ReadSmallFile("/proc/fs/ext4/" + name + "/options"));
}

bool RenameOrdersDataOnDevice(dev_t device, const std::string& folder)
{
    struct KNOWN
    {
        bool m_bOrders;
        std::chrono::steady_clock::time_point m_asked;
    };
    static std::mutex lock;
    static std::map<dev_t, KNOWN> known;
    constexpr auto kKept = std::chrono::minutes(1);
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard guard(lock);
        if (const auto it = known.find(device); it != known.end() && now - it->second.m_asked < kKept)
            return it->second.m_bOrders;
    }
    const bool orders = RenameOrdersData(folder);
    const std::lock_guard guard(lock);
    known[device] = {orders, now};
    return orders;
}

} // namespace platform
