#pragma once

#include <cstddef>
#include <span>

namespace platform
{

// One file to read from its start: opened relative to a folder descriptor, read once into a buffer.
struct WHOLE_FILE_READ
{
    int m_nFolder = -1;            // descriptor `m_pName` is relative to
    const char* m_pName = nullptr; // one path element, NUL-terminated
    char* m_pBuffer = nullptr;
    std::size_t m_nLimit = 0; // bytes asked for
    long m_nResult = 0;       // bytes read, or -errno of the open or the read
    // Or the file open already: read through this descriptor, which the batch closes (and sets to -1
    // once closed; one still set after a failed batch is the caller's to read and close).
    int m_nFile = -1;
};

// Opens, reads and closes many small files together through the kernel's submission ring: a batch
// costs one system call instead of three per file, and the files never enter the process's descriptor
// table, which a comparison's threads otherwise contend for on every open and close. `openFlags` as
// for openat (O_CLOEXEC is implied: nothing outside the ring ever sees these files).
// Each file gets one read of up to m_nLimit bytes. A regular file fills it up to its end, but a
// caller that needs the whole file must treat a short count as "read it again the usual way".
// Returns false, having read nothing, where this system offers no ring (an old kernel, a sandbox
// that forbids it); the caller then reads the usual way. One ring per thread, made on first use.
bool ReadWholeFiles(std::span<WHOLE_FILE_READ> files, int openFlags);

// Makes this thread's ring now, where it may have one, so that its first batch does not wait for it.
void PrepareWholeFileReads();

// For tests: whether ReadWholeFiles may use the ring on this thread (it may by default).
void AllowFileRing(bool allow);

} // namespace platform
