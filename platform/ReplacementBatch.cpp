/*
 * Stages replacing copies ahead of time and flushes them together, then hands each flushed copy to
 * a later copy of the same source and destination on the same thread. A batch links itself into a
 * thread-local chain when built and unlinks itself when destroyed, so batches nest and must end in
 * reverse order on the thread that opened them. Stage writes a temporary copy and starts its
 * write-out. Flush waits for each copy and drops any that fail. Take gives the temporary name to
 * the caller to rename.
 */
#include "platform/ReplacementBatch.h"

#include "platform/FileIo.h"
#include "platform/FileSystemEntry.h"
#include "platform/RenameOrdering.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{

// The innermost open batch of this thread; each batch keeps the one it hid in m_pPrevious and
// restores it when it ends.
thread_local CReplacementBatch* t_pCurrent = nullptr;

bool SameFileState(const struct stat& a, const struct stat& b)
{
    // The change time moves with every write, also one that puts the modification time back.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec &&
           a.st_mode == b.st_mode;
}

} // namespace

CReplacementBatch::CReplacementBatch() : m_pPrevious(t_pCurrent)
{
    t_pCurrent = this;
}

CReplacementBatch::~CReplacementBatch()
{
    // Only entries never taken remain here, so every leftover temporary file is closed and
    // unlinked.
    for (STAGED& staged : m_staged)
        Discard(staged);
    t_pCurrent = m_pPrevious;
}

CReplacementBatch* CReplacementBatch::Current()
{
    return t_pCurrent;
}

void CReplacementBatch::Discard(STAGED& staged)
{
    if (staged.m_fd >= 0)
        ::close(staged.m_fd);
    staged.m_fd = -1;
    ::unlink(staged.m_strTemp.c_str());
}

bool CReplacementBatch::Stage(const std::string& source, const std::string& destination)
{
    struct stat target
    {
    };
    if (::lstat(destination.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    const std::string folder = FolderOfPath(destination);
    // True means the file system already writes the data before the rename, so a plain copy needs
    // no flush and nothing is staged.
    if (RenameOrdersDataOnDevice(target.st_dev, folder))
        return false;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (in < 0)
        return false;
    STAGED staged;
    staged.m_strSource = source;
    staged.m_strDestination = destination;
    staged.m_strTemp = folder + kCopyTempPrefix + "XXXXXX";
    if (::fstat(in, &staged.m_source) != 0 || !S_ISREG(staged.m_source.st_mode) ||
        (staged.m_fd = ::mkostemp(staged.m_strTemp.data(), O_CLOEXEC)) < 0)
    {
        ::close(in);
        return false;
    }
    const struct timespec times[2] = {staged.m_source.st_atim, staged.m_source.st_mtim};
    const bool ok = CopyFileData(in, staged.m_fd) &&
                    ::fchmod(staged.m_fd, staged.m_source.st_mode & 07777) == 0 &&
                    ::futimens(staged.m_fd, times) == 0;
    ::close(in);
    if (!ok)
    {
        Discard(staged);
        return false;
    }
    // The disk starts on it now; Flush then mostly finds it done.
    ::sync_file_range(staged.m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    m_staged.push_back(std::move(staged));
    return true;
}

void CReplacementBatch::Flush()
{
    for (STAGED& staged : m_staged)
    {
        if (staged.m_fd < 0)
            continue;
        const bool onDisk = ::fdatasync(staged.m_fd) == 0;
        const bool closed = ::close(staged.m_fd) == 0;
        staged.m_fd = -1;
        // A copy not surely on the disk is unlinked and its name cleared, which marks it for the
        // erase below.
        if (!onDisk || !closed)
        {
            ::unlink(staged.m_strTemp.c_str());
            staged.m_strTemp.clear();
        }
    }
    m_staged.erase(std::remove_if(m_staged.begin(), m_staged.end(),
                                  [](const STAGED& staged) { return staged.m_strTemp.empty(); }),
                   m_staged.end());
}

std::string CReplacementBatch::Take(const std::string& source, const std::string& destination,
                                    const struct stat& now)
{
    const auto it = std::find_if(m_staged.begin(), m_staged.end(),
                                 [&](const STAGED& staged) {
                                     // The m_fd < 0 test admits only flushed entries, so before
                                     // Flush nothing is found and the caller copies the usual way.
                                     return staged.m_fd < 0 && staged.m_strSource == source &&
                                            staged.m_strDestination == destination;
                                 });
    if (it == m_staged.end())
        return {};
    std::string temp;
    if (SameFileState(it->m_source, now))
        temp = std::move(it->m_strTemp);
    else
        Discard(*it);
    // The entry is erased either way: a taken path now belongs to the caller, so the destructor
    // will not unlink it.
    m_staged.erase(it);
    return temp;
}

} // namespace platform
