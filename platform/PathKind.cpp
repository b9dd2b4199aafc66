/*
 * Answers what is at a path with one stat or lstat call, turning the result into a PathStatus: the
 * mode gives the kind, the errno gives a PathProblem. A failed follow with ENOENT costs a second
 * lstat to tell a dangling link from a missing name.
 */
#include "platform/PathKind.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

PathKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::File;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISLNK(mode))
        return PathKind::Link;
    return PathKind::Other;
}

PathProblem ProblemOfError(int error)
{
    switch (error)
    {
    case ENOENT:
        return PathProblem::NotFound;
    case ENOTDIR:
        return PathProblem::NotAFolder;
    case EACCES:
    case EPERM:
        return PathProblem::NoPermission;
    case ELOOP:
        return PathProblem::LinkLoop;
    default:
        // Every code not listed above lands here; m_nError keeps the exact one.
        return PathProblem::Other;
    }
}

} // namespace

const char* PathStatus::Reason() const
{
    return m_nError == 0 ? "" : std::strerror(m_nError);
}

PathStatus StatPath(const std::string& path, FollowLinks links)
{
    PathStatus status;
    struct stat st{};
    const int result = links == FollowLinks::Yes ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0)
    {
        status.m_nError = errno;
        status.m_problem = ProblemOfError(status.m_nError);
        // The name itself may be there as a link to nothing; only lstat can tell.
        struct stat link{};
        // Only when following: in the no-follow form the lstat itself already failed.
        if (status.m_nError == ENOENT && links == FollowLinks::Yes && ::lstat(path.c_str(), &link) == 0 &&
            S_ISLNK(link.st_mode))
            status.m_problem = PathProblem::DanglingLink;
        return status;
    }
    status.m_kind = KindOfMode(st.st_mode);
    status.m_nSize = static_cast<std::uint64_t>(st.st_size);
    status.m_nMode = st.st_mode;
    // Packed as FindData keeps it: major 8, minor 1 gives 0x800000001.
    status.m_nDevice = (static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev);
    status.m_nInode = st.st_ino;
    status.m_nUser = st.st_uid;
    status.m_nGroup = st.st_gid;
    status.m_tLastAccess = st.st_atim;
    status.m_tLastWrite = st.st_mtim;
    status.m_tStatusChange = st.st_ctim;
    return status;
}

} // namespace platform
