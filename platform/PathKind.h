#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// What a path names.
enum class PathKind
{
    Missing, // nothing could be described there: PathStatus::m_problem says why
    File,    // a regular file
    Folder,
    Other,   // FIFO, socket, character or block device
    Link,    // only from the no-follow form: the path itself is a symbolic link
};

// Why a path is missing, from the system's error.
enum class PathProblem
{
    None,
    NotFound,     // nothing of that name (also the empty path)
    DanglingLink, // a symbolic link whose target is not there
    NotAFolder,   // an element on the way is not a folder ("file/x")
    NoPermission, // a folder on the way cannot be searched
    LinkLoop,     // too many symbolic links on the way
    Other,        // any other error: m_nError tells which
};

enum class FollowLinks
{
    Yes, // as stat: a link is described by its target
    No,  // as lstat: a link is described by itself
};

// The answer to "what is at this path", with what callers need of the object so that they ask once.
// A default-constructed status is Missing with no problem: a path nobody asked about.
struct PathStatus
{
    PathKind m_kind = PathKind::Missing;
    PathProblem m_problem = PathProblem::None;
    int m_nError = 0;            // errno behind m_problem; 0 when the path was described
    std::uint64_t m_nSize = 0;   // bytes; for a link (no-follow form) the length of its target text
    std::uint32_t m_nMode = 0;   // st_mode
    std::uint64_t m_nDevice = 0; // major << 32 | minor, as FindData keeps it
    std::uint64_t m_nInode = 0;
    std::uint32_t m_nUser = 0;   // owner's user and group ids
    std::uint32_t m_nGroup = 0;
    std::timespec m_tLastAccess{};
    std::timespec m_tLastWrite{};
    std::timespec m_tStatusChange{};

    bool Exists() const { return m_kind != PathKind::Missing; }
    bool IsFile() const { return m_kind == PathKind::File; }
    bool IsFolder() const { return m_kind == PathKind::Folder; }
    // The system's text for m_nError; "" when there is no error.
    const char* Reason() const;
};

// Describes the object at `path`. A path that cannot be described is Missing with the reason; a
// link whose target is missing is told apart from a plain missing name (DanglingLink).
PathStatus StatPath(const std::string& path, FollowLinks links = FollowLinks::Yes);

} // namespace platform
