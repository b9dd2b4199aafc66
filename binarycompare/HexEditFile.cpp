// The file side of CHexEditContext: opening, the outside-change check and saving.
#include "binarycompare/HexEditContext.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes read from the content and written per step when saving through a temporary file.
constexpr HexOffset kSaveChunk = 256 * 1024;

// Maps the errno of a failed stat or open to the text shown after the path.
std::string OpenFailureReason(int error, const std::string& path)
{
    switch (error)
    {
    case ENOENT:
        return "\ndoes not exist";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return "\nis an invalid file name or the drive/path does not exist";
    case EMFILE:
    case ENFILE:
        return "\n- too many files already open";
    case EISDIR:
        return "\nis a directory";
    case EIO:
        return "\n- hardware error";
    case EACCES:
    case EPERM: {
        struct stat st{};
        // When stat on the path also fails, the message says the file does not exist rather than
        // that permission was denied.
        if (::stat(path.c_str(), &st) != 0)
            return "\ndoes not exist";
        return "\ncannot be used (permission denied)";
    }
    default:
        return "\ncould not be opened (" + std::string(std::strerror(error)) + ")";
    }
}

std::string WriteFailureText(int error)
{
    // A full disk and an exhausted quota both read as a full disk.
    if (error == ENOSPC || error == EDQUOT)
        return "Error writing file\n- disk full";
    if (error == EIO)
        return "Error writing file\n- hardware error";
    return "Error writing file\n- " + std::string(std::strerror(error));
}

std::string CreateFailureText(const std::string& path, int error)
{
    std::string text = "File \"" + path + "\"";
    switch (error)
    {
    case ENOTDIR:
    case ENAMETOOLONG:
    case ENOENT:
        return text + "\nis an invalid file name";
    case EMFILE:
    case ENFILE:
        return text + "\n- too many files already open";
    case EISDIR:
        return text + "\nis a directory";
    case EROFS:
        return text + "\ncannot be created (the file system is read-only)";
    case EACCES:
    case EPERM:
        return text + "\ncannot be created (permission denied)";
    case ENOSPC:
    case EDQUOT:
        return text + "\n- directory is full";
    case EIO:
        return text + "\n- hardware error";
    default:
        return text + "\ncould not be opened (" + std::strerror(error) + ")";
    }
}

bool SameTime(const std::timespec& a, const std::timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Keeps the trailing slash so a name can be appended directly. "a/b.bin" gives "a/", and a bare
// name gives an empty string, which means the current directory.
std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A file another process holds open for writing refuses a read lease; our own descriptor must be
// read-only for the test. A file system without leases, or a file we do not own, tells nothing.
bool OpenForWritingElsewhere(int readOnlyFd)
{
    // A writer that opens the file while the lease is held makes the kernel signal us; SIGIO would
    // end the program, SIGURG is ignored unless handled.
    ::fcntl(readOnlyFd, F_SETSIG, SIGURG);
    if (::fcntl(readOnlyFd, F_SETLEASE, F_RDLCK) == 0)
    {
        ::fcntl(readOnlyFd, F_SETLEASE, F_UNLCK);
        // The lease is released at once, so it serves only as a probe.
        return false;
    }
    return errno == EAGAIN;
}

} // namespace

void CHexEditContext::RememberIdentity()
{
    struct stat st{};
    // When the file cannot be examined, the identity is zeroed, and a rebuild then creates no file
    // piece.
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
    {
        m_identity = {};
        return;
    }
    m_identity.m_device = st.st_dev;
    m_identity.m_inode = st.st_ino;
    m_identity.m_nSize = static_cast<HexOffset>(st.st_size);
    m_identity.m_tModified = st.st_mtim;
}

bool CHexEditContext::FileChangedOnDisk() const
{
    if (m_fd < 0)
        return false;
    struct stat st{};
    if (::fstat(m_fd, &st) != 0)
        return true;
    // It checks the open descriptor, so it sees a changed size or modification time of the same
    // file, not a different file put under its name. A failing fstat counts as changed.
    return static_cast<HexOffset>(st.st_size) != m_identity.m_nSize || !SameTime(st.st_mtim, m_identity.m_tModified);
}

bool CHexEditContext::Open(const std::string& path)
{
    return OpenFile(path, m_bQuietOpen);
}

bool CHexEditContext::OpenFile(const std::string& path, bool quiet)
{
    // Closing first means any failure below leaves the buffer closed and empty.
    Close();
    // A FIFO or a device would block the open or never end: only regular files are content here.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
    {
        ShowMessage(path + OpenFailureReason(errno, path));
        return false;
    }
    if (S_ISDIR(st.st_mode))
    {
        ShowMessage(path + "\nis a directory");
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        ShowMessage(path + "\nis a special file (not a regular file)");
        return false;
    }
    // O_NONBLOCK keeps the open from hanging if a special file replaced the regular one after the
    // stat.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        ShowMessage(path + OpenFailureReason(errno, path));
        return false;
    }
    struct stat opened{};
    // A second check on the opened descriptor catches a file swapped between the stat and the
    // open.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
    {
        ::close(fd);
        ShowMessage(path + "\nis a special file (not a regular file)");
        return false;
    }
    std::string notice;
    // The lease probe needs the read-only descriptor, so it runs before any read-write open.
    if (OpenForWritingElsewhere(fd))
    {
        m_bReadOnly = true;
        notice = path +
                 " is in use elsewhere for writing.\n\nIt can be opened as read only (no changes possible).\n"
                 "Note that file contents may change without warning.";
    }
    else
    {
        // A read-write descriptor replaces the read-only one only when it can be had.
        const int writable = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (writable >= 0)
        {
            ::close(fd);
            fd = writable;
            m_bReadOnly = false;
        }
        else
        {
            m_bReadOnly = true;
            notice = path + " is in use or is read only.\n\nIt can be opened as read only (no changes possible).";
        }
    }
    // Reads go on blocking as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_strPath = path;
    // The identity must be set before ResetToFile, because the rebuild takes the file piece's
    // length from it.
    RememberIdentity();
    ResetToFile();
    if (!notice.empty() && !quiet)
        ShowMessage(notice);
    return true;
}

bool CHexEditContext::CheckFileUnchanged(const std::string& path)
{
    bool changed = FileChangedOnDisk();
    // Saving to its own name over a file another program put there since would lose that file.
    if (!changed && m_fd >= 0 && path == m_strPath)
    {
        struct stat st{};
        // A name that can no longer be examined is not counted as changed here. Only a different
        // device or inode is.
        if (::stat(path.c_str(), &st) == 0 && (st.st_dev != m_identity.m_device || st.st_ino != m_identity.m_inode))
            changed = true;
    }
    if (!changed)
        return true;
    ShowMessage("File \"" + m_strPath +
                "\" was changed on disk by another program after it was opened.\n"
                "It was not saved, since its unchanged parts can no longer be read: reload it first.");
    return false;
}

bool CHexEditContext::WriteContentTo(int fd, HexOffset start, HexOffset end)
{
    // The buffer is the smaller of the chunk and the range, and at least 1 byte. A 100-byte range
    // uses 100 bytes, and 1 MiB takes four steps of 256 KiB.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(kSaveChunk, std::max<HexOffset>(end - start, 1))));
    for (HexOffset at = start; at < end;)
    {
        const HexOffset want = std::min<HexOffset>(static_cast<HexOffset>(buffer.size()), end - at);
        const HexOffset got = ReadBytes(buffer.data(), want, at);
        // A read of nothing means the file shrank under the buffer or the range runs past the
        // content, so the save stops.
        if (got <= 0)
        {
            ShowMessage("Error writing file\n- the content could not be read from \"" + m_strPath + "\"");
            return false;
        }
        if (!platform::WriteAll(fd, std::string_view(reinterpret_cast<const char*>(buffer.data()),
                                                     static_cast<std::size_t>(got))))
        {
            ShowMessage(WriteFailureText(errno));
            return false;
        }
        at += got;
    }
    // EINVAL is ignored because some descriptors cannot be synced at all.
    if (::fsync(fd) != 0 && errno != EINVAL)
    {
        ShowMessage(WriteFailureText(errno));
        return false;
    }
    return true;
}

bool CHexEditContext::WriteRange(const std::string& path, HexOffset start, HexOffset end, bool append)
{
    // Appending needs an existing file, because only the truncating open creates one.
    const int fd = append ? ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)
                          : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        ShowMessage(CreateFailureText(path, errno));
        return false;
    }
    const bool written = WriteContentTo(fd, start, end);
    ::close(fd);
    return written;
}

// It writes only the memory pieces, each at its own content offset. That is valid because
// CanSaveInPlace has confirmed that every file piece is unmoved.
bool CHexEditContext::SaveInPlace()
{
    // Room for every changed byte first (a sparse file's holes need it): a full disk then refuses
    // the save before any byte of the file changed.
    HexOffset at = 0;
    for (const Piece& piece : m_pieces)
    {
        // KEEP_SIZE reserves space without changing the file's length. File systems that lack
        // fallocate skip the reservation.
        if (piece.m_kind == PIECE_MEMORY &&
            ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at), static_cast<off_t>(piece.m_nLength)) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS)
        {
            ShowMessage(WriteFailureText(errno));
            return false;
        }
        at += piece.m_nLength;
    }
    at = 0;
    for (const Piece& piece : m_pieces)
    {
        if (piece.m_kind == PIECE_MEMORY)
        {
            const std::string_view bytes(reinterpret_cast<const char*>(piece.m_pData),
                                         static_cast<std::size_t>(piece.m_nLength));
            if (!platform::WriteAllAt(m_fd, bytes, static_cast<off_t>(at)))
            {
                ShowMessage(WriteFailureText(errno));
                return false;
            }
        }
        at += piece.m_nLength;
    }
    // The data is synced before success is reported.
    if (::fdatasync(m_fd) != 0)
    {
        ShowMessage(WriteFailureText(errno));
        return false;
    }
    return true;
}

bool CHexEditContext::SaveThroughTemporary(const std::string& path)
{
    // A link is saved through to the file it names, and stays a link.
    std::string target = path;
    struct stat linkStat{};
    if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode))
    {
        char resolved[PATH_MAX];
        // If the link cannot be resolved, the save goes to the path itself.
        if (::realpath(path.c_str(), resolved) != nullptr)
            target = resolved;
    }
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
    {
        ShowMessage("File \"" + path + "\"" + (S_ISDIR(old.st_mode) ? "\nis a directory" : "\nis a special file"));
        return false;
    }

    const std::string folder = FolderPart(target);
    std::string temporary;
    int fd = -1;
    // It tries ~HE000.tmp through ~HE999.tmp in the target's folder. O_EXCL never reuses an
    // existing name, and the shared folder keeps the final rename inside one directory.
    for (int counter = 0; counter < 1000 && fd < 0; ++counter)
    {
        char name[16];
        std::snprintf(name, sizeof name, "~HE%03d.tmp", counter);
        temporary = folder + name;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
        {
            ShowMessage(CreateFailureText(path, errno));
            return false;
        }
    }
    // If all 1000 names are taken, it returns false without a message.
    if (fd < 0)
        return false;
    if (exists)
    {
        // The new file takes the place of the old one with its permissions and, where we may, its owner.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    }
    // The content is read through the old file's descriptor, which stays open until the rename.
    const bool written = WriteContentTo(fd, 0, m_nSize);
    ::close(fd);
    if (!written)
    {
        ::unlink(temporary.c_str());
        return false;
    }

    const std::string backup = target + ".bak";
    bool backupByRename = false;
    if (exists && m_bBackupFile)
    {
        // An old backup is removed first, because link fails on an existing name.
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
        {
            ShowMessage("Could not remove previous backup file\n \"" + backup + "\"");
            ::unlink(temporary.c_str());
            return false;
        }
        // A second name for the old file keeps it whole while the new one is renamed over it.
        if (::link(target.c_str(), backup.c_str()) != 0)
        {
            // When a hard link is impossible, the old file is moved to the backup name. It is
            // moved back if the final rename fails.
            if (::rename(target.c_str(), backup.c_str()) != 0)
            {
                ShowMessage("Could not create backup file\n \"" + backup + "\"");
                ::unlink(temporary.c_str());
                return false;
            }
            backupByRename = true;
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const int error = errno;
        if (backupByRename)
            ::rename(backup.c_str(), target.c_str());
        ::unlink(temporary.c_str());
        ShowMessage("File \"" + temporary + "\" could not be renamed\n  to \"" + target + "\" (" + std::strerror(error) +
                    ")");
        return false;
    }
    // Syncing the folder makes the rename itself durable.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    // The saved file is the buffer's file from now on (the old one's pieces are no longer needed).
    const std::vector<IHexEditView*> views = m_views;
    const bool modified = m_bModified;
    // OpenFile's Close clears the log. It is held aside so that AfterSave can still report the
    // index of the last record.
    std::vector<EditRecord> log = std::move(m_editLog);
    if (!OpenFile(path, true))
    {
        m_editLog = std::move(log);
        // Close inside OpenFile reset the modified flag, so the flag is restored on failure.
        m_bModified = modified;
        return false;
    }
    m_editLog = std::move(log);
    m_views = views;
    return true;
}

bool CHexEditContext::Save(const std::string& path)
{
    // The last view is dropped because the log it referred to is about to be cleared.
    m_pLastView = nullptr;
    if (!CheckFileUnchanged(path))
        return false;
    // Patching in place needs four things: no backup wanted, a writable file, every file piece
    // unmoved, and the same name. Otherwise the content goes through a temporary file.
    if (!m_bBackupFile && !m_bReadOnly && CanSaveInPlace() && path == m_strPath)
    {
        if (!SaveInPlace())
            return false;
        // The identity is refreshed because the write changed the modification time. Without this,
        // FileChangedOnDisk would report this save as an outside change.
        RememberIdentity();
    }
    else if (!SaveThroughTemporary(path))
        return false;
    AfterSave();
    return true;
}

void CHexEditContext::AfterSave()
{
    // The hint carries the last record's index before ResetToFile clears the log. With an empty
    // log, the index is -1.
    const CRemoveHint hint(static_cast<int>(m_editLog.size()) - 1);
    UpdateAllViews(nullptr, 0, &hint);
    ResetToFile();
    SetModified(false);
}
