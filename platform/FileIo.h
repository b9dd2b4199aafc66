#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// Small POSIX file helpers shared by the settings store, the file operations and the Trash.

// openat, read and close for the many small files of a folder comparison, as plain system calls
// without the C library's cancellation points: once a process has a second thread, the library
// brackets every cancellable call with two more calls, which over tens of thousands of files is a
// cost of its own. Nothing in this program cancels a thread. Results and errno as the usual calls.
int OpenAtPlain(int folder, const char* name, int flags);
ssize_t ReadPlain(int fd, void* buffer, std::size_t size);
int ClosePlain(int fd);

// Grows the process's descriptor table now to hold at least `count` descriptors (fewer where the
// descriptor limit is lower). The table grows by doubling as descriptors are opened, and once threads
// share it each growth waits for a grace period of the kernel's read-copy-update (milliseconds, during
// which every thread opening a file waits too); a program about to open many at once on several
// threads grows it first. Nothing stays open.
void ReserveDescriptors(int count);

// Gives the calling thread a descriptor table of its own, holding only the standard streams, and its
// own copy of the process's credentials (the same values). Threads sharing the process's table and
// credentials contend for them on every open and close: the table's lock and bitmap, and the
// credentials' reference count that each open file holds. A worker that opens files it alone uses
// then costs per file what a single thread does. Descriptors opened on such a thread are valid on
// it only, and it sees none of the process's. False, changing nothing, where the system refuses.
bool UseOwnDescriptorTable();
// Which descriptor table the calling thread uses: 0 for the process's, another number for each
// thread that took one of its own.
int DescriptorTableId();

// Prefix of the temporary names a copy is written under beside the file it replaces.
inline constexpr const char* kCopyTempPrefix = ".quorvane-copy-";

// Copies everything from `in` to `out` from their current offsets, through the kernel where both
// file systems allow it. False with errno set.
bool CopyFileData(int in, int out);

// Writes all of `data`, going on after short writes and interrupts; false with errno set (ENOSPC
// for a write that takes nothing).
bool WriteAll(int fd, std::string_view data);
// The same at `offset`, leaving the file position alone.
bool WriteAllAt(int fd, std::string_view data, off_t offset);

// Creates a folder and its missing parents with `mode`; true when a folder (or a link to one) is
// there afterwards, else false with errno set (ENOTDIR when something else stands there).
bool MakeFolders(const std::string& path, mode_t mode);

// Renames without replacing an entry that appeared since it was looked at. 0, or -1 with errno.
int RenameNoReplace(const std::string& from, const std::string& to);

// Puts `data` in place of the file at `path` through a temporary file in the same folder, synced and
// renamed over it, so the old contents stay whole until the new ones are complete. A symbolic link
// keeps pointing at its (replaced) target; an existing file keeps its permission bits, a new one gets
// `newMode` less the umask. Returns 0, or the errno of the step that failed (nothing is changed).
int ReplaceFileContents(const std::string& path, std::string_view data, mode_t newMode = 0666);

// The names in a folder, without "." and "..". Returns 0 or the errno of opening or reading it;
// after a read error the names read before it are kept. `opened` tells the two failures apart.
int ReadFolderNames(const std::string& path, std::vector<std::string>& names, bool* opened = nullptr);

} // namespace platform
