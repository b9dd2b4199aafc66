#pragma once

#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform
{

// Copies that will replace existing files, written ahead and put on the disk together. Where a
// file system needs a replacing copy on the disk before it is renamed over the old file, one flush
// per file is one wait per file; a batch starts every copy's write-out and then waits once.
//
// While a batch is open on a thread, a copy made on that thread (ShellFileOperation) that replaces
// `destination` with `source` renames the staged copy into place instead of copying again, when
// `source` is still the file that was staged. Staged copies not taken are removed when the batch
// ends, so an abandoned run leaves nothing behind.
class CReplacementBatch
{
public:
    CReplacementBatch();
    ~CReplacementBatch();
    CReplacementBatch(const CReplacementBatch&) = delete;
    CReplacementBatch& operator=(const CReplacementBatch&) = delete;

    // Stages the copy of the regular file `source` over the existing file `destination`: written
    // under a temporary name beside it with the source's mode and times, its write-out started.
    // False when nothing was staged: no file to replace, a file system that needs no flush, or a
    // failure (the copy then goes the usual way and meets the failure there).
    bool Stage(const std::string& source, const std::string& destination);
    // Waits until every staged copy is on the disk; a copy that fails to get there is dropped.
    void Flush();

    // The batch open on this thread, or null.
    static CReplacementBatch* Current();
    // The temporary path of the flushed copy of `source` staged for `destination`, which the caller
    // renames into place; empty when there is none or `source` (`now`: its stat now) has changed
    // since it was staged.
    std::string Take(const std::string& source, const std::string& destination, const struct stat& now);

private:
    struct STAGED
    {
        std::string m_strSource;
        std::string m_strDestination;
        std::string m_strTemp;
        int m_fd = -1; // open until flushed
        struct stat m_source
        {
        };
    };
    static void Discard(STAGED& staged);

    std::vector<STAGED> m_staged;
    CReplacementBatch* m_pPrevious;
};

} // namespace platform
