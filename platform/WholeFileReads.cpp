#include "platform/WholeFileReads.h"

#include "platform/Process.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <liburing.h>

namespace platform
{

namespace
{

// Files in flight per submission: each takes a slot of the ring's own file table and up to three
// entries (open, read, close).
constexpr unsigned kSlots = 64;
constexpr unsigned kEntries = 4 * kSlots;

enum : std::uint64_t
{
    kOpen = 0,
    kRead = 1,
    kClose = 2
};

class CFileRing
{
public:
    ~CFileRing()
    {
        if (m_bReady && m_nForks == ForkGeneration())
            io_uring_queue_exit(&m_ring);
    }

    // Whether this thread has a ring, made on first use; false where none can be made.
    bool Ready()
    {
        if (m_bReady && m_nForks != ForkGeneration())
        {
            // Made before a fork, in the parent: its memory is shared with the parent, so it is left
            // alone (not even unmapped: the parent's use must not be disturbed) and a new one made.
            m_bReady = false;
            m_bTried = false;
        }
        if (!m_bTried)
        {
            m_bTried = true;
            m_nForks = ForkGeneration();
            if (Init())
            {
                if (io_uring_register_files_sparse(&m_ring, kSlots) == 0)
                    m_bReady = true;
                else
                    io_uring_queue_exit(&m_ring);
            }
        }
        return m_bReady;
    }

    bool Read(std::span<WHOLE_FILE_READ> files, int openFlags)
    {
        // Direct descriptors cannot be asked to close on exec: they are never in the table exec sees.
        openFlags &= ~O_CLOEXEC;
        while (!files.empty())
        {
            const std::size_t count = files.size() < kSlots ? files.size() : kSlots;
            if (!ReadBatch(files.first(count), openFlags))
                return false;
            files = files.subspan(count);
        }
        return true;
    }

private:
    bool Init()
    {
        // Only this thread submits, and it waits for every batch: completions and the step from a
        // file's open to its read then run on that wait, without the kernel's cross-task work queue.
        // Older kernels refuse these flags; a plain ring does the same work there.
        if (io_uring_queue_init(kEntries, &m_ring, IORING_SETUP_SINGLE_ISSUER | IORING_SETUP_DEFER_TASKRUN) ==
            0)
            return true;
        return io_uring_queue_init(kEntries, &m_ring, 0) == 0;
    }

    bool ReadBatch(std::span<WHOLE_FILE_READ> files, int openFlags)
    {
        unsigned expected = 0;
        for (std::size_t i = 0; i < files.size(); ++i)
        {
            WHOLE_FILE_READ& file = files[i];
            const auto slot = static_cast<unsigned>(i);
            file.m_nResult = 0;
            // The read runs only when the open succeeded; the close runs after the read whatever it
            // gave (a read shorter than asked would otherwise cancel the rest of a plain link).
            const bool open = file.m_nFile < 0;
            if (open)
            {
                io_uring_sqe* sqe = io_uring_get_sqe(&m_ring);
                io_uring_prep_openat_direct(sqe, file.m_nFolder, file.m_pName, openFlags, 0, slot);
                sqe->flags |= IOSQE_IO_LINK;
                io_uring_sqe_set_data64(sqe, (i << 2) | kOpen);
            }
            io_uring_sqe* read = io_uring_get_sqe(&m_ring);
            io_uring_prep_read(read, open ? static_cast<int>(slot) : file.m_nFile, file.m_pBuffer,
                               static_cast<unsigned>(file.m_nLimit), 0);
            read->flags |= (open ? IOSQE_FIXED_FILE : 0) | IOSQE_IO_HARDLINK;
            io_uring_sqe_set_data64(read, (i << 2) | kRead);
            io_uring_sqe* close = io_uring_get_sqe(&m_ring);
            if (open)
                io_uring_prep_close_direct(close, slot);
            else
                io_uring_prep_close(close, file.m_nFile);
            io_uring_sqe_set_data64(close, (i << 2) | kClose);
            expected += open ? 3 : 2;
        }
        unsigned submitted = 0;
        while (submitted < expected)
        {
            // An interrupted wait returns what it submitted; the completions are awaited below.
            const int ret = io_uring_submit_and_wait(&m_ring, expected - submitted);
            if (ret == -EINTR)
                continue;
            if (ret <= 0)
            {
                // Nothing more can be submitted: the ring is given up once what it holds is back.
                Drain(submitted, files);
                m_bReady = false;
                io_uring_queue_exit(&m_ring);
                return false;
            }
            submitted += static_cast<unsigned>(ret);
        }
        Drain(expected, files);
        return true;
    }

    // Waits for `count` completions and records them.
    void Drain(unsigned count, std::span<WHOLE_FILE_READ> files)
    {
        for (unsigned seen = 0; seen < count;)
        {
            io_uring_cqe* cqe = nullptr;
            const int ret = io_uring_wait_cqe(&m_ring, &cqe);
            if (ret == -EINTR)
                continue;
            if (ret < 0)
                return;
            const std::uint64_t data = io_uring_cqe_get_data64(cqe);
            const std::size_t index = data >> 2;
            const int res = cqe->res;
            io_uring_cqe_seen(&m_ring, cqe);
            ++seen;
            if (index >= files.size())
                continue;
            WHOLE_FILE_READ& file = files[index];
            switch (data & 3)
            {
            case kOpen:
                // The open's own error wins over the read's "cancelled".
                if (res < 0)
                    file.m_nResult = res;
                break;
            case kRead:
                if (file.m_nResult == 0)
                    file.m_nResult = res;
                break;
            default:
                // A descriptor is released by its close, whatever the close reports.
                file.m_nFile = -1;
                break;
            }
        }
    }

    io_uring m_ring{};
    bool m_bTried = false;
    bool m_bReady = false;
    unsigned m_nForks = 0;
};

thread_local CFileRing t_ring;
thread_local bool t_bAllowed = true;

} // namespace

bool ReadWholeFiles(std::span<WHOLE_FILE_READ> files, int openFlags)
{
    if (!t_bAllowed || !t_ring.Ready())
        return false;
    return t_ring.Read(files, openFlags);
}

void PrepareWholeFileReads()
{
    if (t_bAllowed)
        (void)t_ring.Ready();
}

void AllowFileRing(bool allow)
{
    t_bAllowed = allow;
}

} // namespace platform
