/*
 * Walks a folder tree by descriptor: entries are classified with fstatat and opened with openat
 * relative to their open folder, and the shown path serves only the reports. Run opens the start
 * folder, or searches it alone when it names a file; SearchFolder lists and sorts a folder, hands
 * matching files to SearchFile pattern by pattern, then recurses into subfolders; SearchFile runs
 * CFileSearcher on the open file and tells the sink. m_summary gathers counts over one Run, which
 * resets it along with m_ancestors.
 */
#include "findinfiles/FindInFiles.h"

#include "filesystem/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor it owns when it leaves scope, so each early return in the walk releases
// it; a negative value is not closed.
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string JoinShownPath(std::string_view folder, std::string_view name)
{
    // Every trailing "/" goes first: "dir//" and "a" give "dir/a", and "/" gives "/a".
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    std::string path(folder);
    path.push_back('/');
    path.append(name);
    return path;
}

CFindInFiles::CFindInFiles(const FIND_IN_FILES_PARAMS& params, const FIND_OPTIONS& options,
                           const std::atomic<bool>* stop)
    : m_params(params), m_options(options), m_pStop(stop),
      m_matcher(params.m_strFind, (params.m_dwFlags & FIND_REGEXP) != 0, options, &m_strExpressionError),
      m_searcher(m_matcher, options, stop)
{
    // Patterns keep their order and their duplicates, which is why a name matched by two file
    // types is searched twice.
    ForEachPattern(params.m_strFileTypes, [this](std::string_view pattern) {
        // "*.*" means every file, as it always has, names without a dot included.
        m_patterns.emplace_back(pattern == "*.*" ? std::string_view("*") : pattern);
        return false;
    });
}

// readdir's d_type settles regular files and folders without a system call; only DT_UNKNOWN, and
// DT_LNK when links are followed, fall through to fstatat, which then reports the link's target.
CFindInFiles::EntryKind CFindInFiles::KindOf(int folderFd, const char* name, unsigned char type) const
{
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
    if (type != DT_UNKNOWN && (type != DT_LNK || !m_options.m_bFollowLinks))
        return EntryKind::Other;
    struct stat st{};
    const int flags = m_options.m_bFollowLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(folderFd, name, &st, flags) != 0)
        return EntryKind::Other; // a dangling link
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

FIND_SUMMARY CFindInFiles::Run(IFindInFilesSink& sink)
{
    m_summary = {};
    m_ancestors.clear();
    const std::string& folder = m_params.m_strFolder;
    // O_DIRECTORY makes open fail with ENOTDIR when the path names a file; that file is then
    // opened by its path as given and followed even if it is a link.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR)
    {
        SearchFile(AT_FDCWD, folder.c_str(), folder, sink, true);
        return m_summary;
    }
    if (fd < 0)
    {
        m_summary.m_bTrouble = true;
        sink.OnProblem(folder, errno);
        return m_summary;
    }
    const CFd guard(fd);
    SearchFolder(fd, folder, sink);
    m_summary.m_bStopped = Stopped();
    return m_summary;
}

void CFindInFiles::SearchFolder(int folderFd, const std::string& shownPath, IFindInFilesSink& sink)
{
    bool entered = false;
    // The device and inode pair is checked against the folders above; when fstat fails the folder
    // is searched without being recorded.
    if (m_options.m_bFollowLinks)
    {
        struct stat st{};
        if (fstat(folderFd, &st) == 0)
        {
            const std::pair<dev_t, ino_t> id(st.st_dev, st.st_ino);
            if (std::find(m_ancestors.begin(), m_ancestors.end(), id) != m_ancestors.end())
                return; // a link back into a folder on the path
            m_ancestors.push_back(id);
            entered = true;
        }
    }
    std::vector<Entry> entries;
    {
        // The listing gets a descriptor of its own; `folderFd` stays for opening the entries.
        const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // fdopendir takes over listFd, so it is closed by hand only when fdopendir fails, and by
        // closedir otherwise.
        DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
        if (dir == nullptr)
        {
            const int error = errno;
            if (listFd >= 0)
                close(listFd);
            m_summary.m_bTrouble = true;
            sink.OnProblem(shownPath, error);
            return;
        }
        // readdir returns null both at the end and on error, so errno is cleared before each call
        // and only a nonzero value afterwards is an error.
        errno = 0;
        while (const dirent* entry = readdir(dir))
        {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            entries.push_back({std::string(name), KindOf(folderFd, entry->d_name, entry->d_type)});
            errno = 0;
        }
        const int error = errno;
        closedir(dir);
        if (error != 0)
        {
            m_summary.m_bTrouble = true;
            sink.OnProblem(shownPath, error);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.m_strName < b.m_strName; });

    // Patterns outer, names inner: with "*.h;*.cpp" every .h file of the folder comes before any
    // .cpp file.
    for (const std::string& pattern : m_patterns)
    {
        const bool all = pattern == "*";
        for (const Entry& entry : entries)
        {
            // Returning here skips the pop of m_ancestors; Run clears it before the next walk.
            if (Stopped())
                return;
            if (entry.m_kind == EntryKind::File && (all || MatchWildcard(pattern, entry.m_strName)))
                SearchFile(folderFd, entry.m_strName.c_str(), JoinShownPath(shownPath, entry.m_strName), sink);
        }
    }
    if ((m_params.m_dwFlags & FIND_SUBFOLDERS) != 0)
    {
        for (const Entry& entry : entries)
        {
            if (Stopped())
                return;
            if (entry.m_kind != EntryKind::Folder)
                continue;
            const std::string path = JoinShownPath(shownPath, entry.m_strName);
            // Without following, O_NOFOLLOW makes openat refuse a link at this name.
            const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (m_options.m_bFollowLinks ? 0 : O_NOFOLLOW);
            const int fd = openat(folderFd, entry.m_strName.c_str(), flags);
            if (fd < 0)
            {
                m_summary.m_bTrouble = true;
                sink.OnProblem(path, errno);
                continue;
            }
            const CFd guard(fd);
            SearchFolder(fd, path, sink);
        }
    }
    if (entered)
        m_ancestors.pop_back();
}

void CFindInFiles::SearchFile(int folderFd, const char* name, const std::string& shownPath, IFindInFilesSink& sink,
                              bool followLink)
{
    // Non-blocking, so that a fifo swapped in after the listing cannot hang the search.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink || m_options.m_bFollowLinks ? 0 : O_NOFOLLOW);
    // followLink is true only for a start path that names a file; otherwise O_NOFOLLOW refuses
    // links unless the options follow them.
    const int fd = openat(folderFd, name, flags);
    if (fd < 0)
    {
        m_summary.m_bTrouble = true;
        sink.OnProblem(shownPath, errno);
        return;
    }
    const CFd guard(fd);
    // announced makes OnFile fire once, before the first line, and the file count rise once.
    bool announced = false;
    const FILE_SEARCH_RESULT result = m_searcher.Search(fd, [&](std::uint64_t lineNumber, std::string_view text) {
        if (!announced)
        {
            announced = true;
            ++m_summary.m_nFilesMatched;
            sink.OnFile(shownPath);
        }
        sink.OnLine(shownPath, lineNumber, text);
    });
    m_summary.m_nMatches += result.m_nMatches;
    // A binary match adds one match and counts the file unless its lines already did.
    if (result.m_bBinaryMatch)
    {
        if (!announced)
            ++m_summary.m_nFilesMatched;
        ++m_summary.m_nMatches;
        sink.OnBinaryMatch(shownPath);
    }
    // An error is reported after any lines already sent for the file.
    if (result.m_nError != 0)
    {
        m_summary.m_bTrouble = true;
        sink.OnProblem(shownPath, result.m_nError);
    }
}
