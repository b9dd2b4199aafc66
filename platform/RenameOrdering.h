#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Whether a file written under a temporary name and renamed over an existing file reaches the disk
// before the rename does, so that a crash can never leave the old name holding an empty or partial
// file. Where the file system does not promise it, the copy must flush the file itself first.

// One line of /proc/self/mountinfo, as far as that question needs it.
struct MountEntry
{
    unsigned m_nMajor = 0;
    unsigned m_nMinor = 0;
    std::string m_strMountPoint; // with the "\040"-style escapes undone
    std::string m_strType;
    std::string m_strSuperOptions;
};

// The mount holding `path` (absolute, links resolved): the line whose mount point is the longest
// whole-element prefix of it, the later line when two mount the same point (the one on top).
std::optional<MountEntry> FindMount(std::string_view mountInfo, std::string_view path);

// The answer for a file on `mount` whose device is major:minor. `ext4Options` is the complete option
// list the file system reports for itself (/proc/fs/ext4/<device>/options), nothing when it could
// not be read. False whenever anything is unknown or not plainly safe.
bool RenameOrdersData(const MountEntry& mount, unsigned major, unsigned minor,
                      const std::optional<std::string>& ext4Options);

// The answer for files in `folder` on this system.
bool RenameOrdersData(const std::string& folder);

// The same for `folder` on the file system `device`, remembered per device for a while: the answer
// reads the mount tables, and a synchronisation asks it for every file it replaces. (Kept for a
// minute, not for the life of the program, so that a remount with other options is seen.)
bool RenameOrdersDataOnDevice(dev_t device, const std::string& folder);

} // namespace platform
