#pragma once

#include "findinfiles/FileSearcher.h"
#include "findinfiles/FindInFilesParams.h"
#include "findinfiles/LineMatcher.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

// Receives what a search finds, in the order it is found. Paths are the searched folder joined
// with the names below it by "/", bytes as on disk.
class IFindInFilesSink
{
public:
    virtual ~IFindInFilesSink() = default;
    // Before the first matching line of a file.
    virtual void OnFile(const std::string& path) { (void)path; }
    virtual void OnLine(const std::string& path, std::uint64_t lineNumber, std::string_view text) = 0;
    // A binary file holds a match; its lines are not reported.
    virtual void OnBinaryMatch(const std::string& path) { (void)path; }
    // A file or folder that could not be read (errno).
    virtual void OnProblem(const std::string& path, int error) { (void)path, (void)error; }
};

struct FIND_SUMMARY
{
    std::uint64_t m_nMatches = 0;      // matching lines, binary matches included
    std::uint64_t m_nFilesMatched = 0;
    bool m_bStopped = false;
    bool m_bTrouble = false;           // something could not be read
};

// Searches the files of a folder, and with FIND_SUBFOLDERS of its subfolders, for a text. Within a
// folder the names of each ";"-separated file type come in byte order, then the subfolders in byte
// order; "*.*" matches every name, with or without a dot. A name that two file types match is
// searched twice.
class CFindInFiles
{
public:
    CFindInFiles(const FIND_IN_FILES_PARAMS& params, const FIND_OPTIONS& options,
                 const std::atomic<bool>* stop = nullptr);

    // The engine's message when the text was meant as an expression and is not one ("" otherwise);
    // such a text is searched as plain text.
    const std::string& ExpressionError() const { return m_strExpressionError; }

    // Searches params.m_strFolder; when it names a file, that file alone.
    FIND_SUMMARY Run(IFindInFilesSink& sink);

private:
    enum class EntryKind
    {
        Other,
        File,
        Folder,
    };
    struct Entry
    {
        std::string m_strName;
        EntryKind m_kind = EntryKind::Other;
    };

    void SearchFolder(int folderFd, const std::string& shownPath, IFindInFilesSink& sink);
    void SearchFile(int folderFd, const char* name, const std::string& shownPath, IFindInFilesSink& sink,
                    bool followLink = false);
    EntryKind KindOf(int folderFd, const char* name, unsigned char type) const;
    bool Stopped() const { return m_pStop != nullptr && m_pStop->load(std::memory_order_relaxed); }

    FIND_IN_FILES_PARAMS m_params;
    FIND_OPTIONS m_options;
    const std::atomic<bool>* m_pStop;
    std::string m_strExpressionError;
    CLineMatcher m_matcher;
    CFileSearcher m_searcher;
    std::vector<std::string> m_patterns;
    // The folders being searched, by device and inode, so that a link never leads back into one.
    std::vector<std::pair<dev_t, ino_t>> m_ancestors;
    FIND_SUMMARY m_summary;
};

// The path of `name` inside the folder shown as `folder` ("dir/" and "dir" give "dir/name").
std::string JoinShownPath(std::string_view folder, std::string_view name);
