/*
 * Performs disk operations on the described entry: copy, move, delete and rename go through
 * platform::ShellFileOperation in Run, while subfolder creation, write time and the read-only bit
 * use system calls directly. The error text and last result live in a side table keyed by the
 * object's address, and m_bHasOperationState tells whether an entry exists. State() creates the
 * entry, FindState only looks it up, and DropState erases it. Failures before the operation starts
 * go through Fail, which records a message and returns -1.
 */
#include "filesystem/FileObject.h"

#include "filesystem/FileHelpers.h"
#include "filesystem/ObjectSideTable.h"
#include "platform/PathKind.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

CFileObject::CFileObject(const CFileObject& other) : CFileInfoEx(other)
{
    // The new object gets state only when the source has some; otherwise no table entry is made.
    if (const OPERATION_STATE* state = other.FindState())
        State() = *state;
}

CFileObject& CFileObject::operator=(const CFileObject& other)
{
    if (this != &other)
    {
        CFileInfoEx::operator=(other);
        // Without source state, this object's old state is erased rather than kept.
        if (const OPERATION_STATE* state = other.FindState())
            State() = *state;
        else
            DropState();
    }
    return *this;
}

CFileObject::~CFileObject()
{
    // Erased so that a later object at the same address finds no stale state.
    DropState();
}

CFileObject::OPERATION_STATE& CFileObject::State()
{
    // Get creates the entry on first use, so the flag is set first to keep them in step.
    m_bHasOperationState = 1;
    return CObjectSideTable<OPERATION_STATE>::Instance().Get(this);
}

const CFileObject::OPERATION_STATE* CFileObject::FindState() const
{
    return m_bHasOperationState != 0 ? CObjectSideTable<OPERATION_STATE>::Instance().Find(this) : nullptr;
}

void CFileObject::DropState()
{
    if (m_bHasOperationState == 0)
        return;
    CObjectSideTable<OPERATION_STATE>::Instance().Erase(this);
    m_bHasOperationState = 0;
}

const std::string& CFileObject::GetLastError() const
{
    // A static empty string lets objects without state return a reference that stays valid.
    static const std::string none;
    const OPERATION_STATE* state = FindState();
    return state != nullptr ? state->m_strLastError : none;
}

const platform::FileOperationResult& CFileObject::GetLastResult() const
{
    static const platform::FileOperationResult none;
    const OPERATION_STATE* state = FindState();
    return state != nullptr ? state->m_lastResult : none;
}

int CFileObject::Fail(const std::string& message)
{
    State().m_strLastError = message;
    return -1;
}

int CFileObject::Run(platform::FileOperationKind kind, const std::string& to, std::uint32_t flags,
                     platform::FileOperationObserver* observer)
{
    OPERATION_STATE& state = State();
    // The previous message is cleared so a successful run leaves none, and the whole result is
    // replaced.
    state.m_strLastError.clear();
    state.m_lastResult = platform::ShellFileOperation(kind, GetPath(), to, flags, observer);
    // Only the first error message becomes the last error; every message stays in GetLastResult().
    if (!state.m_lastResult.m_errors.empty())
        state.m_strLastError = state.m_lastResult.m_errors.front().m_strMessage;
    return state.m_lastResult.m_nCode;
}

int CFileObject::CopyTo(const std::string& destFolder, std::uint32_t flags, platform::FileOperationObserver* observer)
{
    // The destination and any missing parents are created before the operation runs.
    if (!EnsureFolder(destFolder))
        return Fail("Cannot create the folder " + destFolder + ": " + std::strerror(errno));
    return Run(platform::FileOperationKind::Copy, destFolder, flags, observer);
}

int CFileObject::MoveTo(const std::string& destFolder, std::uint32_t flags, platform::FileOperationObserver* observer)
{
    if (!EnsureFolder(destFolder))
        return Fail("Cannot create the folder " + destFolder + ": " + std::strerror(errno));
    return Run(platform::FileOperationKind::Move, destFolder, flags, observer);
}

int CFileObject::Delete(std::uint32_t flags, platform::FileOperationObserver* observer)
{
    return Run(platform::FileOperationKind::Delete, std::string(), flags, observer);
}

int CFileObject::RenameTo(const std::string& newPath, std::uint32_t flags, platform::FileOperationObserver* observer)
{
    return Run(platform::FileOperationKind::Rename, newPath, flags, observer);
}

int CFileObject::CreateSubfolder(const std::string& name)
{
    if (!IsFolder())
        return Fail(GetPath() + " is not a folder.");
    // The name must stay inside this folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return Fail("\"" + name + "\" is not a valid folder name.");
    // No second slash is added when this folder's path already ends with one.
    const std::string path = GetPath() + (GetPath().ends_with('/') ? "" : "/") + name;
    // An existing folder gives 1; an existing entry of another kind fails.
    if (const platform::PathStatus at = platform::StatPath(path); at.Exists())
        return at.IsFolder() ? 1 : Fail(path + " exists and is not a folder.");
    if (!EnsureFolder(path))
        return Fail("Cannot create the folder " + path + ": " + std::strerror(errno));
    return 0;
}

int CFileObject::SetLastWriteTime(std::time_t time)
{
    struct timespec times[2]{};
    // UTIME_OMIT leaves the access time unchanged; the new write time has no fraction of a second.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time;
    times[1].tv_nsec = 0;
    if (utimensat(AT_FDCWD, GetPath().c_str(), times, 0) != 0)
        return Fail("Cannot set the time of " + GetPath() + ": " + std::strerror(errno));
    // The cached time changes only after utimensat succeeded.
    m_ftLastWriteTime = platform::FileTimeFromUnix(time, 0);
    return 0;
}

int CFileObject::SetAttributes(std::uint32_t mask)
{
    const platform::PathStatus at = platform::StatPath(GetPath());
    if (!at.Exists())
        return Fail("Cannot read the attributes of " + GetPath() + ": " + at.Reason());
    // The current bits come from the mode and the name; hidden, per the message below, means a
    // leading dot.
    const std::uint32_t current = platform::AttributesFromMode(at.m_nMode, GetName());
    constexpr std::uint32_t kFixed =
        platform::FILE_ATTRIBUTE_HIDDEN | platform::FILE_ATTRIBUTE_SYSTEM | platform::FILE_ATTRIBUTE_ARCHIVE;
    // The XOR flags any bit where the request differs from the disk. Example: for ".x", which is
    // hidden, a mask without the hidden bit fails and nothing changes.
    if (((mask ^ current) & kFixed) != 0)
        return Fail("Only the read-only attribute can be changed on this system (hidden means a name that "
                    "starts with a dot).");
    mode_t mode = at.m_nMode & 07777;
    // Setting read-only removes every write bit; clearing it adds only the owner's.
    if (mask & platform::FILE_ATTRIBUTE_READONLY)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    // chmod is skipped when the mode would not change.
    if (mode != (at.m_nMode & 07777) && chmod(GetPath().c_str(), mode) != 0)
        return Fail("Cannot change the attributes of " + GetPath() + ": " + std::strerror(errno));
    // Only the read-only bit of the cached attributes is updated.
    m_dwAttributes = (m_dwAttributes & ~platform::FILE_ATTRIBUTE_READONLY) | (mask & platform::FILE_ATTRIBUTE_READONLY);
    return 0;
}
