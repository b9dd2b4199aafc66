/*
 * Watches files and folders for changes on behalf of documents or windows, and posts
 * WM_FILE_CHANGED to them when something changes. An inotify watch is placed on the folder holding
 * each watched path, and records in the same folder share that watch. A low-priority worker thread
 * polls inotify together with an eventfd that wakes it. In each round it takes m_mutex and gathers
 * events into a map keyed by watch descriptor. Writes are delayed until close or a settle time,
 * and folders whose watch was lost are watched again at intervals. A file is reported only when
 * its modification time has changed. Each CWatchedFile registers itself here so that the global
 * enable switch can start and stop its watch.
 */
#include "watch/FileWatcher.h"

#include "platform/PathKind.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Names created, deleted, moved in or out, written, closed after writing, or re-dated; the folder
// itself deleted or moved away (its watch is then armed again by path). Not recursive.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                        IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF |
                                        IN_ONLYDIR;

// The lowest priority a thread can give itself.
constexpr int kWorkerNice = 19;

// A path without a '/' has an empty folder, which stands for the current directory when inotify is
// given a path.
std::string NotifyPath(const std::string& folder)
{
    return folder.empty() ? std::string(".") : folder;
}

// Rounds up, so poll never wakes before the deadline. For example, 1.2 ms left gives 2, and a time
// already past gives 0. The result is capped to fit poll's int argument.
int MillisecondsUntil(std::chrono::steady_clock::time_point when, std::chrono::steady_clock::time_point now)
{
    if (when <= now)
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

} // namespace

// If either call fails, its descriptor stays negative and AddFileWatch then refuses every path.
CFileWatcher::CFileWatcher(CMessageQueue& queue)
    : m_queue(queue), m_nInotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      m_nWakeEvent(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

// The worker is joined first so that no thread uses the descriptors while they close. Zeroing the
// ids makes a later StopWatching on these objects return without calling back into this watcher.
CFileWatcher::~CFileWatcher()
{
    StopWorker();
    for (CWatchedFile* file : m_watchedFiles)
        file->m_nWatchId = 0;
    if (m_nInotify >= 0)
        ::close(m_nInotify);
    if (m_nWakeEvent >= 0)
        ::close(m_nWakeEvent);
}

CFileWatcher& CFileWatcher::Process()
{
    // Constructed on the first call, with the process-wide queue.
    static CFileWatcher watcher(CMessageQueue::Process());
    return watcher;
}

std::string CFileWatcher::FolderOfPath(const std::string& path)
{
    const std::size_t separator = path.rfind('/');
    // The trailing '/' is kept, so "a/b.txt" gives "a/", and the record's name becomes "b.txt". A
    // bare "b.txt" gives "".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool CFileWatcher::ReadLastWriteTime(const std::string& path, platform::FileTime& time)
{
    // Regular files only: a device is never opened (opening some has effects) and a FIFO would
    // never give a time worth comparing. The time is taken from the open file, as a reader sees it.
    if (!platform::StatPath(path).IsFile())
        return false;
    // The path may have changed between the stat and the open, so fstat checks again that the
    // opened object is a regular file. O_NONBLOCK keeps the open from waiting if the path is now a
    // FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (ok)
        time = platform::FileTimeFromTimespec(st.st_mtim);
    return ok;
}

std::uint32_t CFileWatcher::AddFileWatch(const std::string& path, WindowId window,
                                         IFileWatchDocument* document)
{
    std::lock_guard lock(m_mutex);
    // Returns 0 on every refusal, and 0 is never a valid id for the callers.
    if (m_nInotify < 0 || m_nWakeEvent < 0 || path.empty())
        return 0;
    const std::string folder = FolderOfPath(path);

    // Filled member by member: GCC 12 at -O3 takes the aggregate form for reading a moved-from string.
    WatchRecord record;
    record.m_item.m_strPath = path;
    record.m_item.m_window = window;
    record.m_item.m_pDocument = document;
    record.m_strFolder = folder;
    record.m_strName = path.substr(folder.size());
    // A folder stores no time, because it is reported on any event in its parent. A file whose
    // time cannot be read is refused.
    if (platform::StatPath(path).IsFolder())
        record.m_bDirectory = true;
    else if (!ReadLastWriteTime(path, record.m_item.m_ftLastWrite))
        return 0;

    // Folders are compared as strings. Two spellings of one folder get two entries, which can
    // carry the same descriptor because inotify reuses it for the same folder.
    const bool known = std::any_of(m_folders.begin(), m_folders.end(),
                                   [&](const FolderWatch& f) { return f.m_strFolder == folder; });
    if (!known)
    {
        // A folder that cannot be watched (no permission, no inotify watches left) is refused
        // rather than registered silently unwatched.
        const int wd = ::inotify_add_watch(m_nInotify, NotifyPath(folder).c_str(), kFolderEvents);
        if (wd < 0)
            return 0;
        m_folders.push_back({folder, wd});
    }

    const std::uint32_t id = m_nNextId++;
    m_mapWatches.emplace(id, std::move(record));
    // The worker is started by the first watch, while m_mutex is still held.
    if (!m_worker.joinable())
        StartWorker();
    return id;
}

// StopWorker is called after the lock is released, because it takes m_mutex itself and joins a
// worker that needs that lock. An unknown id still stops the worker when no watches remain.
void CFileWatcher::RemoveFileWatch(std::uint32_t id)
{
    bool empty = false;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_mapWatches.find(id);
        if (it != m_mapWatches.end())
        {
            const std::string folder = it->second.m_strFolder;
            m_mapWatches.erase(it);
            const bool folderInUse =
                std::any_of(m_mapWatches.begin(), m_mapWatches.end(),
                            [&](const auto& entry) { return entry.second.m_strFolder == folder; });
            if (!folderInUse)
                ReleaseFolder(folder);
        }
        empty = m_mapWatches.empty();
    }
    if (empty)
        StopWorker();
}

// A negative descriptor means the folder is not watched at the moment, so there is nothing to
// remove. Removing a watch later yields IN_IGNORED, which then finds no folder entry.
bool CFileWatcher::ReleaseFolder(const std::string& folder)
{
    const auto it = std::find_if(m_folders.begin(), m_folders.end(),
                                 [&](const FolderWatch& f) { return f.m_strFolder == folder; });
    if (it == m_folders.end())
        return false;
    const int wd = it->m_nWatch;
    m_folders.erase(it);
    // Another spelling of the same folder still needs the kernel's watch.
    const bool shared = wd >= 0 && std::any_of(m_folders.begin(), m_folders.end(),
                                               [&](const FolderWatch& f) { return f.m_nWatch == wd; });
    if (wd >= 0 && !shared)
        ::inotify_rm_watch(m_nInotify, wd);
    return true;
}

bool CFileWatcher::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_worker.joinable();
}

std::size_t CFileWatcher::WatchCount() const
{
    std::lock_guard lock(m_mutex);
    return m_mapWatches.size();
}

std::size_t CFileWatcher::FolderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_folders.size();
}

void CFileWatcher::SetFileWatchEnabled(bool enabled)
{
    // Runs on the caller's thread without m_mutex. Disabling drops every watch, and removing the
    // last one stops the worker. Enabling adds back only the files that have no id, and skips
    // paths that no longer exist.
    m_bFileWatch = enabled;
    for (CWatchedFile* file : m_watchedFiles)
    {
        if (!enabled)
            file->StopWatching();
        else if (file->m_nWatchId == 0)
            file->Watch();
    }
}

void CFileWatcher::Wake()
{
    const std::uint64_t one = 1;
    // Adds 1 to the eventfd counter, which makes it readable so the worker's poll returns at once.
    [[maybe_unused]] const ssize_t written = ::write(m_nWakeEvent, &one, sizeof one);
}

void CFileWatcher::StartWorker()
{
    // Called only while m_mutex is held and no worker is joinable.
    m_bStop = false;
    m_worker = std::thread([this] { WorkerMain(); });
}

void CFileWatcher::StopWorker()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_worker.joinable())
            return;
        // The flag is set under the lock, but the join happens outside it, because the worker must
        // take the lock to see the flag.
        m_bStop = true;
    }
    Wake();
    m_worker.join();
    std::lock_guard lock(m_mutex);
    m_worker = std::thread();
    m_nWorkerTid = 0;
}

void CFileWatcher::WorkerMain()
{
    const pid_t tid = ::gettid();
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kWorkerNice);
    ::pthread_setname_np(::pthread_self(), "qv-filewatch");
    // The worker lowers its own priority by thread id. Each round computes a timeout under the
    // lock, polls without it, drains the wake counter, then handles stop or the events under the
    // lock.
    m_nWorkerTid = tid;

    for (;;)
    {
        int timeout;
        {
            std::lock_guard lock(m_mutex);
            timeout = PollTimeoutMs();
        }
        pollfd fds[2] = {{m_nWakeEvent, POLLIN, 0}, {m_nInotify, POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0)
            fds[0].revents = fds[1].revents = 0; // interrupted: look at the state and wait again
        if (fds[0].revents & POLLIN)
        {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_nWakeEvent, &count, sizeof count);
        }

        std::lock_guard lock(m_mutex);
        if (m_bStop)
        {
            // The set collects shared descriptors once, so each one is removed a single time. All
            // state is cleared so that a later StartWorker begins empty.
            std::set<int> watches;
            for (const FolderWatch& folder : m_folders)
                if (folder.m_nWatch >= 0)
                    watches.insert(folder.m_nWatch);
            for (int wd : watches)
                ::inotify_rm_watch(m_nInotify, wd);
            m_mapWatches.clear();
            m_folders.clear();
            m_pendingWrites.clear();
            m_bUnarmed = false;
            return;
        }
        // Each step fills this map before CheckFolders uses it: events, expired writes, and
        // folders watched again with m_bAll.
        std::map<int, FolderEvents> due;
        if (fds[1].revents & POLLIN)
            ReadEvents(due);
        ProcessDueWrites(due);
        Rearm(due);
        CheckFolders(due);
    }
}

// Returns -1, meaning wait forever, when nothing is pending. Otherwise it returns the earliest
// deadline, so a write due in 300 ms and a rearm in 1000 ms give 300.
int CFileWatcher::PollTimeoutMs() const
{
    const auto now = std::chrono::steady_clock::now();
    int timeout = -1;
    auto consider = [&](std::chrono::steady_clock::time_point when)
    {
        const int ms = MillisecondsUntil(when, now);
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    for (const auto& [wd, names] : m_pendingWrites)
        for (const auto& [name, when] : names)
            consider(when);
    if (m_bUnarmed)
        consider(m_nextRearm);
    return timeout;
}

bool CFileWatcher::ReadEvents(std::map<int, FolderEvents>& due)
{
    alignas(inotify_event) char buffer[16 * 1024];
    const auto now = std::chrono::steady_clock::now();
    bool any = false;
    for (;;)
    {
        // The descriptor is non-blocking, so reading stops when the queue is empty instead of
        // waiting.
        const ssize_t length = ::read(m_nInotify, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: drained
        any = true;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Each record is a header followed by len name bytes, so the next record starts after
            // both.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const int wd = event->wd;

            if (event->mask & IN_Q_OVERFLOW)
            {
                // Events were lost: every folder is looked at again.
                for (const FolderWatch& folder : m_folders)
                    if (folder.m_nWatch >= 0)
                        due[folder.m_nWatch].m_bAll = true;
                // Pending writes are dropped because their folders are all marked for a full
                // check.
                m_pendingWrites.clear();
                continue;
            }
            if (event->mask & IN_IGNORED)
            {
                // The folder was deleted or its file system unmounted (or we removed the watch).
                ForgetWatchDescriptor(wd);
                continue;
            }
            if (event->mask & IN_MOVE_SELF)
            {
                // The watch would follow the folder to its new place; the paths stay where they were.
                ::inotify_rm_watch(m_nInotify, wd);
                ForgetWatchDescriptor(wd);
                continue;
            }
            if (event->len == 0)
                continue; // the folder's own attributes; its names are what is watched
            const std::string name(event->name);
            // This creates an entry even for events that add nothing to it, which is why an empty
            // entry is erased at the end of the loop.
            auto& pending = m_pendingWrites[wd];

            if ((event->mask & (IN_MODIFY | IN_CREATE)) && !(event->mask & IN_ISDIR))
            {
                // Being written: checked when the writer closes it, so that one save gives one
                // notice however many writes it takes; at the latest after the settle time.
                pending.try_emplace(name, now + std::chrono::milliseconds(kWriteSettleMs));
            }
            else if (event->mask & IN_ATTRIB)
            {
                // A name still being written is left to its close or its settle time.
                if (pending.find(name) == pending.end())
                    due[wd].m_names.insert(name);
            }
            else
            {
                // Closed after writing, deleted, moved in or out, a folder created.
                pending.erase(name);
                due[wd].m_names.insert(name);
            }
            // Empty folder entries are removed so that PollTimeoutMs sees only real deadlines.
            if (pending.empty())
                m_pendingWrites.erase(wd);
        }
    }
    return any;
}

void CFileWatcher::ForgetWatchDescriptor(int wd)
{
    m_pendingWrites.erase(wd);
    for (FolderWatch& folder : m_folders)
    {
        if (folder.m_nWatch != wd)
            continue;
        // Every spelling that shares the descriptor loses its watch. The rearm time is set only on
        // the first loss, so later losses do not push it back.
        folder.m_nWatch = -1;
        if (!m_bUnarmed)
            m_nextRearm = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRearmIntervalMs);
        m_bUnarmed = true;
    }
}

void CFileWatcher::ProcessDueWrites(std::map<int, FolderEvents>& due)
{
    const auto now = std::chrono::steady_clock::now();
    for (auto folder = m_pendingWrites.begin(); folder != m_pendingWrites.end();)
    {
        auto& names = folder->second;
        for (auto it = names.begin(); it != names.end();)
        {
            // Names whose settle time has passed become due as if the writer had closed them.
            if (it->second <= now)
            {
                due[folder->first].m_names.insert(it->first);
                it = names.erase(it);
            }
            else
                ++it;
        }
        folder = names.empty() ? m_pendingWrites.erase(folder) : std::next(folder);
    }
}

void CFileWatcher::Rearm(std::map<int, FolderEvents>& due)
{
    const auto now = std::chrono::steady_clock::now();
    // Rearming runs at most once per interval and only while some folder is unwatched.
    if (!m_bUnarmed || now < m_nextRearm)
        return;
    bool stillUnarmed = false;
    for (FolderWatch& folder : m_folders)
    {
        if (folder.m_nWatch >= 0)
            continue;
        folder.m_nWatch =
            ::inotify_add_watch(m_nInotify, NotifyPath(folder.m_strFolder).c_str(), kFolderEvents);
        if (folder.m_nWatch >= 0)
            due[folder.m_nWatch].m_bAll = true; // whatever happened while it was not watched
        else
            stillUnarmed = true;
    }
    m_bUnarmed = stillUnarmed;
    // Every folder that still fails waits one more interval.
    m_nextRearm = now + std::chrono::milliseconds(kRearmIntervalMs);
}

void CFileWatcher::CheckFolders(const std::map<int, FolderEvents>& due)
{
    for (const auto& [wd, events] : due)
    {
        // Collects every spelling that shares this descriptor, so that records filed under any of
        // them are checked.
        std::set<std::string> folders;
        for (const FolderWatch& folder : m_folders)
            if (folder.m_nWatch == wd)
                folders.insert(folder.m_strFolder);
        if (folders.empty())
            continue; // a watch removed since the event was queued
        for (auto& [id, record] : m_mapWatches)
        {
            if (folders.find(record.m_strFolder) == folders.end())
                continue;
            // A watched folder is posted on any event in its parent, without comparing times.
            if (record.m_bDirectory)
            {
                Post(record);
                continue;
            }
            if (!events.m_bAll && events.m_names.find(record.m_strName) == events.m_names.end())
                continue;
            platform::FileTime time = 0;
            // Unreadable (deleted, moved away): no notice, and the stored time stays so that the
            // file's return with a new time is reported.
            if (!ReadLastWriteTime(record.m_item.m_strPath, time) || time == record.m_item.m_ftLastWrite)
                continue;
            // Without a receiver the change stays unreported until one is there to be told.
            if (Post(record))
                record.m_item.m_ftLastWrite = time;
        }
    }
}

bool CFileWatcher::Post(const WatchRecord& record)
{
    const FILEWATCHITEM& item = record.m_item;
    // A document is asked for its receiver at posting time, so the window can change after the
    // watch was added. Otherwise the fixed window is used.
    const WindowId receiver = item.m_pDocument ? item.m_pDocument->GetFirstViewWindow() : item.m_window;
    if (receiver == kNoWindow)
        return false;
    // The path is sent as a copy.
    m_queue.Post(receiver, WM_FILE_CHANGED, 0, 0, std::string(item.m_strPath));
    return true;
}

CWatchedFile::CWatchedFile(CFileWatcher& watcher, IFileWatchDocument* document)
    : m_watcher(watcher), m_pDocument(document)
{
    // Registering lets SetFileWatchEnabled and the watcher's destructor reach this object. The set
    // is changed without m_mutex.
    m_watcher.m_watchedFiles.insert(this);
}

CWatchedFile::~CWatchedFile()
{
    StopWatching();
    m_watcher.m_watchedFiles.erase(this);
}

bool CWatchedFile::StartWatching(const std::string& path)
{
    StopWatching();
    // The path is kept even when watching fails, so enabling watching later can retry it.
    m_strPath = path;
    Watch();
    return m_nWatchId != 0;
}

void CWatchedFile::StopWatching()
{
    if (m_nWatchId == 0)
        return;
    // A zero id means no watch is held, so a second call does nothing.
    const std::uint32_t id = m_nWatchId;
    m_nWatchId = 0;
    m_watcher.RemoveFileWatch(id);
}

void CWatchedFile::Watch()
{
    if (!m_watcher.IsFileWatchEnabled() || !platform::StatPath(m_strPath).Exists())
        return;
    // Passes no window, so the document chooses the receiver each time a change is posted.
    m_nWatchId = m_watcher.AddFileWatch(m_strPath, kNoWindow, m_pDocument);
}
