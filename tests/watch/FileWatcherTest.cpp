/*
 * Tests CFileWatcher against real inotify behaviour. Files in a temporary folder are changed by
 * separate shell processes. Each test waits for the notices the watcher posts to a CMessageQueue,
 * then counts them by window and path payload. Counts are read only after Barrier has pushed two
 * sentinel changes through, so an exact count also shows that no late extra notice followed. The
 * cases cover which writes give a notice, shared and differently spelled folder watches, folders
 * that vanish and return, ids and worker lifetime, the worker's priority, and CWatchedFile
 * following the FileWatch switch.
 */
#include "watch/FileWatcher.h"

#include "app/framework/GeneralOptions.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// Only bounds how long a failing test waits; nothing is asserted about how fast a notice comes.
constexpr auto kGenerousWait = std::chrono::seconds(60);

// The window under which Barrier's sentinel file posts its notices and under which Barrier counts
// them.
constexpr WindowId kSentinelWindow = 999;
constexpr std::int64_t kOldTime = 946684800; // 2000-01-01: far from any time a write gives

// Stands in for a document: a watch added with kNoWindow and this document posts its notice to the
// window GetFirstViewWindow returns (42 in the writer tests). The field is atomic, so it can be
// read from another thread without a lock.
class FakeDocument : public IFileWatchDocument
{
public:
    explicit FakeDocument(WindowId view) : m_view(view) {}
    WindowId GetFirstViewWindow() const override { return m_view.load(); }
    std::atomic<WindowId> m_view;
};

// Sets both access and modification time to whole seconds with zero nanoseconds, following
// symlinks (flags 0). A failure names the path.
void SetWriteTime(const std::string& path, std::int64_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A file with an old write time, so that the first write to it surely gives a new one.
void MakeOldFile(const std::string& path, std::string_view content = "old text\n")
{
    WriteFile(path, content);
    SetWriteTime(path, kOldTime);
}

// Runs a shell command in another process with the path as $1.
void ChangeFromOutside(const std::string& command, const std::string& path)
{
    // "sh" becomes $0 and the path $1, so the command text is never spliced with the path in C++,
    // and quoting "$1" inside the command copes with any file name. A nonzero exit shows the
    // command and its stderr.
    const auto run = RunProgram({"/bin/sh", "-c", command, "sh", path});
    ASSERT_EQ(run.m_nExitCode, 0) << command << ": " << run.m_strErr;
}

// Puts content with a given write time in place in one step (a single rename event).
void ReplaceWithTime(const std::string& path, std::string_view content, std::int64_t seconds)
{
    // The temporary file lies in the same folder, so the rename stays on one filesystem. Its time
    // is set before the rename, so the file arrives already carrying it.
    const std::string temp = path + ".new";
    WriteFile(temp, content);
    SetWriteTime(temp, seconds);
    ASSERT_EQ(::rename(temp.c_str(), path.c_str()), 0);
}

// Watches the kernel holds for this process's inotify instances, from /proc/self/fdinfo.
int KernelWatchCount()
{
    // Each open descriptor has an fdinfo file. An inotify descriptor lists one "inotify wd:" line
    // per kernel watch and other descriptors list none, so the sum counts watches across every
    // inotify instance in the process.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fdinfo"))
    {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("inotify wd:", 0) == 0)
                ++count;
    }
    return count;
}

std::string PayloadText(const CPostedMessage& message)
{
    // The pointer form of any_cast yields null for a payload that is not a std::string; the
    // placeholder then fails path comparisons instead of throwing.
    const auto* text = std::any_cast<std::string>(&message.m_payload);
    return text ? *text : std::string("<no text payload>");
}

// Member order matters: m_queue is built before m_watcher, which takes it, and the watcher is
// destroyed first. m_sentinelDir is initialised from m_dir, which is declared before it.
class FileWatcherTest : public ::testing::Test
{
protected:
    // Takes posted messages until `done` holds; false when it never did.
    bool WaitUntil(const std::function<bool()>& done)
    {
        // The remaining time is recomputed each pass, so the total wait stays bounded by
        // kGenerousWait however many messages arrive. Every message taken is kept in m_notices,
        // whatever its window, so later Count calls see everything. The result is false only on
        // timeout.
        const auto limit = std::chrono::steady_clock::now() + kGenerousWait;
        while (!done())
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            CPostedMessage message;
            if (m_queue.WaitAndTake(message, left))
                m_notices.push_back(std::move(message));
        }
        return true;
    }

    // An empty path counts every notice for the window; otherwise the payload must equal the path
    // exactly.
    int Count(WindowId window, const std::string& path = {}) const
    {
        int count = 0;
        for (const CPostedMessage& m : m_notices)
            if (m.m_window == window && (path.empty() || PayloadText(m) == path))
                ++count;
        return count;
    }

    // Returns once every notice caused by what happened before the call has been posted and
    // taken: inotify gives events in order, so two changes of a sentinel file, each awaited,
    // come after everything earlier has been checked.
    void Barrier()
    {
        // The sentinel is created on the first call, in a folder of its own, so it adds one folder
        // entry (hence FolderCount 2 in the shared-folder test). Each replace gives a distinct
        // write time (1000000000 plus the running count), so each gives exactly one notice. The
        // first call waits for counts 1 then 2, the next for 3 then 4.
        if (m_nSentinelId == 0)
        {
            ASSERT_EQ(::mkdir(m_sentinelDir.c_str(), 0700), 0);
            MakeOldFile(m_sentinel);
            m_nSentinelId = m_watcher.AddFileWatch(m_sentinel, kSentinelWindow, nullptr);
            ASSERT_NE(m_nSentinelId, 0u);
        }
        for (int round = 0; round < 2; ++round)
        {
            const int expected = ++m_nSentinelChanges;
            ReplaceWithTime(m_sentinel, "sentinel", 1'000'000'000 + expected);
            ASSERT_TRUE(WaitUntil([&] { return Count(kSentinelWindow) >= expected; }));
        }
    }

    TempDir m_dir;
    CMessageQueue m_queue;
    CFileWatcher m_watcher{m_queue};
    std::vector<CPostedMessage> m_notices;
    std::string m_sentinelDir = m_dir / "sentinel";
    std::string m_sentinel = m_sentinelDir + "/sentinel.txt";
    std::uint32_t m_nSentinelId = 0;
    int m_nSentinelChanges = 0;
};

// One named shell command; the name becomes the test's suffix.
struct WriterCase
{
    const char* m_pszName;
    const char* m_pszCommand; // $1 is the watched file
};

// gtest prints a parameter with this overload, so failure messages name the case instead of
// dumping bytes.
void PrintTo(const WriterCase& c, std::ostream* os)
{
    *os << c.m_pszName;
}

class OutsideWriterTest : public FileWatcherTest, public ::testing::WithParamInterface<WriterCase>
{
};

// Whatever events a writer causes (one append, many small writes, a truncate, a rename), the
// change must reach the document's first view (42) as one WM_FILE_CHANGED notice whose payload is
// the path. The message number itself is also pinned.
TEST_P(OutsideWriterTest, OneChangeGivesExactlyOneNoticeToTheFirstView)
{
    const std::string path = m_dir / "watched.txt";
    MakeOldFile(path);
    FakeDocument document(42);
    const std::uint32_t id = m_watcher.AddFileWatch(path, kNoWindow, &document);
    ASSERT_NE(id, 0u);

    ChangeFromOutside(GetParam().m_pszCommand, path);
    ASSERT_TRUE(WaitUntil([&] { return Count(42) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(42, path), 1);
    EXPECT_EQ(Count(42), 1);
    const CPostedMessage& notice = m_notices.front();
    EXPECT_EQ(notice.m_nMessage, WM_FILE_CHANGED);
    EXPECT_EQ(notice.m_nMessage, 1445u);

    // The stored time moved on: a further change is one more notice, not a repeat of the first.
    ReplaceWithTime(path, "third", kOldTime + 5);
    ASSERT_TRUE(WaitUntil([&] { return Count(42) >= 2; }));
    Barrier();
    EXPECT_EQ(Count(42), 2);
}

// The writers touch the file in different ways: appending, truncating and rewriting, twenty
// separate writes, touch (time only), replacing by rename, and cp -p, which sets a chosen time
// different from kOldTime. Each must give exactly one notice.
const WriterCase kWriters[] = {
    {"append", "printf 'more\\n' >> \"$1\""},
    {"truncate_and_write", "printf 'new text\\n' > \"$1\""},
    {"many_small_writes",
     "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do printf x; done > \"$1\""},
    {"touch", "touch \"$1\""},
    {"replace_by_rename", "printf 'saved\\n' > \"$1.tmp\" && mv \"$1.tmp\" \"$1\""},
    {"copy_keeping_times",
     "printf 'copy\\n' > \"$1.src\" && touch -d @1234567890 \"$1.src\" && cp -p \"$1.src\" \"$1\""},
};

// Names each instance after m_pszName, for example
// Writers/OutsideWriterTest.OneChangeGivesExactlyOneNoticeToTheFirstView/append.
INSTANTIATE_TEST_SUITE_P(Writers, OutsideWriterTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.m_pszName); });

// The message is left in the queue until after RemoveFileWatch. Reading it afterwards still gives
// window 7 and the full path, so the payload holds its own copy of the path text.
TEST_F(FileWatcherTest, TheNoticeOwnsItsPathWhenTheWatchIsGoneBeforeItIsRead)
{
    const std::string path = m_dir / "a.txt";
    MakeOldFile(path);
    const std::uint32_t id = m_watcher.AddFileWatch(path, 7, nullptr);
    ASSERT_NE(id, 0u);
    ChangeFromOutside("printf x >> \"$1\"", path);
    // Wait for the message without taking it, then drop the watch, then read the message.
    const auto limit = std::chrono::steady_clock::now() + kGenerousWait;
    while (m_queue.Size() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    m_watcher.RemoveFileWatch(id);
    const auto messages = m_queue.TakeAll();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().m_window, 7u);
    EXPECT_EQ(PayloadText(messages.front()), path);
}

// The replace keeps the old write time, and the file beside it is not watched, so neither gives a
// notice even though the folder saw events.
TEST_F(FileWatcherTest, UnchangedWriteTimeGivesNoNoticeEvenWhenTheContentOrSizeChanged)
{
    const std::string path = m_dir / "same.txt";
    MakeOldFile(path, "short");
    ASSERT_NE(m_watcher.AddFileWatch(path, 5, nullptr), 0u);
    ReplaceWithTime(path, "a longer content with the same write time", kOldTime);
    WriteFile(m_dir / "other.txt", "a file beside it grows");
    Barrier();
    EXPECT_EQ(Count(5), 0);
}

// Unlinking gives no notice. Recreating the file gives it a current write time, which differs from
// the stored old one, and so gives exactly one notice.
TEST_F(FileWatcherTest, DeletedFileGivesNoNoticeAndItsReturnWithANewTimeGivesOne)
{
    const std::string path = m_dir / "gone.txt";
    MakeOldFile(path);
    ASSERT_NE(m_watcher.AddFileWatch(path, 5, nullptr), 0u);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    Barrier();
    EXPECT_EQ(Count(5), 0);

    ChangeFromOutside("printf 'back\\n' > \"$1\"", path);
    ASSERT_TRUE(WaitUntil([&] { return Count(5) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(5, path), 1);
}

// Moving the file away and back with its write time unchanged gives no notice, and the
// registration still reports the next real change.
TEST_F(FileWatcherTest, FileRenamedAwayAndBackUnchangedGivesNoNotice)
{
    const std::string path = m_dir / "moved.txt";
    MakeOldFile(path);
    ASSERT_NE(m_watcher.AddFileWatch(path, 5, nullptr), 0u);
    ChangeFromOutside("mv \"$1\" \"$1.away\"", path);
    Barrier();
    ChangeFromOutside("mv \"$1.away\" \"$1\"", path);
    Barrier();
    EXPECT_EQ(Count(5), 0);

    // Still watched after coming back.
    ChangeFromOutside("printf x >> \"$1\"", path);
    ASSERT_TRUE(WaitUntil([&] { return Count(5) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(5), 1);
}

// Three registrations in one folder share one folder entry. Both documents registered on a.txt get
// one notice each, and the b.txt registration gets none. After idFirst is removed the folder entry
// remains for the others, alongside the sentinel folder that Barrier added, and window 11 gets
// nothing more.
TEST_F(FileWatcherTest, TwoDocumentsShareTheFolderWatchAndEachGetsItsNotice)
{
    const std::string a = m_dir / "a.txt";
    const std::string b = m_dir / "b.txt";
    MakeOldFile(a);
    MakeOldFile(b);
    FakeDocument first(11), second(12);
    const std::uint32_t idFirst = m_watcher.AddFileWatch(a, kNoWindow, &first);
    const std::uint32_t idSecond = m_watcher.AddFileWatch(a, kNoWindow, &second);
    const std::uint32_t idThird = m_watcher.AddFileWatch(b, kNoWindow, &second);
    ASSERT_NE(idFirst, 0u);
    ASSERT_NE(idSecond, 0u);
    ASSERT_NE(idThird, 0u);
    EXPECT_EQ(m_watcher.FolderCount(), 1u);

    ChangeFromOutside("printf x >> \"$1\"", a);
    ASSERT_TRUE(WaitUntil([&] { return Count(11) >= 1 && Count(12) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(11, a), 1);
    EXPECT_EQ(Count(12, a), 1);
    EXPECT_EQ(Count(12, b), 0);

    // Removing one registration keeps the folder's watch for the others.
    m_watcher.RemoveFileWatch(idFirst);
    EXPECT_EQ(m_watcher.FolderCount(), 2u); // the folder, and the sentinel's
    ChangeFromOutside("printf x >> \"$1\"", b);
    ASSERT_TRUE(WaitUntil([&] { return Count(12, b) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(12, b), 1);
    EXPECT_EQ(Count(11), 1);
}

// The watcher keeps one folder entry per path text, so m_dir and m_dir/. are two entries. The
// kernel returns one watch for one folder however it is named, so KernelWatchCount stays 1 after
// one entry is dropped, and a.txt is still reported.
TEST_F(FileWatcherTest, TwoSpellingsOfOneFolderAreTwoEntriesAndDroppingOneKeepsTheOther)
{
    const std::string a = m_dir / "a.txt";
    MakeOldFile(a);
    MakeOldFile(m_dir / "b.txt");
    const std::string otherSpelling = m_dir.Path() + "/./b.txt";
    ASSERT_NE(m_watcher.AddFileWatch(a, 1, nullptr), 0u);
    const std::uint32_t idOther = m_watcher.AddFileWatch(otherSpelling, 2, nullptr);
    ASSERT_NE(idOther, 0u);
    EXPECT_EQ(m_watcher.FolderCount(), 2u);
    EXPECT_EQ(KernelWatchCount(), 1);

    // Both texts name one folder, so the kernel gave them one watch: it must outlive this removal.
    m_watcher.RemoveFileWatch(idOther);
    EXPECT_EQ(m_watcher.FolderCount(), 1u);
    EXPECT_EQ(KernelWatchCount(), 1);
    ChangeFromOutside("printf x >> \"$1\"", a);
    ASSERT_TRUE(WaitUntil([&] { return Count(1, a) >= 1; }));
}

// Without a trailing slash the watched folder is the parent m_dir: a file created there reaches
// window 1 with "sub" as payload, and window 2 gets nothing. With the slash the folder is sub
// itself: a file created inside it reaches window 2 with "sub/" as payload.
TEST_F(FileWatcherTest, WatchedDirectoryIsToldOfChangesInTheFolderPartOfItsPath)
{
    const std::string sub = m_dir / "sub";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    ASSERT_NE(m_watcher.AddFileWatch(sub, 1, nullptr), 0u);       // folder: the parent
    ASSERT_NE(m_watcher.AddFileWatch(sub + "/", 2, nullptr), 0u); // folder: the directory itself

    ChangeFromOutside("printf x > \"$1/in-parent.txt\"", m_dir.Path());
    ASSERT_TRUE(WaitUntil([&] { return Count(1, sub) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(2), 0);

    ChangeFromOutside("printf x > \"$1/in-sub.txt\"", sub);
    ASSERT_TRUE(WaitUntil([&] { return Count(2, sub + "/") >= 1; }));
}

class LostFolderTest : public FileWatcherTest, public ::testing::WithParamInterface<WriterCase>
{
};

// Here $1 is the folder, which is deleted or moved away. That gives no notice, and the file's
// registration stays beside the sentinel's (WatchCount 2). The folder then returns by one rename
// of a staged copy whose file has time kOldTime + 100, different from the stored time, giving
// exactly one notice. A later append gives the second.
TEST_P(LostFolderTest, TheFolderIsWatchedAgainWhenItComesBack)
{
    const std::string folder = m_dir / "project";
    const std::string path = folder + "/main.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    MakeOldFile(path);
    ASSERT_NE(m_watcher.AddFileWatch(path, 3, nullptr), 0u);

    ChangeFromOutside(GetParam().m_pszCommand, folder);
    Barrier();
    EXPECT_EQ(Count(3), 0);
    EXPECT_EQ(m_watcher.WatchCount(), 2u); // the registration stays, waiting for the folder

    // The folder returns with the file in one step, then the file changes again.
    const std::string staged = m_dir / "staged";
    ASSERT_EQ(::mkdir(staged.c_str(), 0700), 0);
    WriteFile(staged + "/main.txt", "restored\n");
    SetWriteTime(staged + "/main.txt", kOldTime + 100);
    ASSERT_EQ(::rename(staged.c_str(), folder.c_str()), 0);
    ASSERT_TRUE(WaitUntil([&] { return Count(3, path) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(3, path), 1);

    ChangeFromOutside("printf x >> \"$1\"", path);
    ASSERT_TRUE(WaitUntil([&] { return Count(3, path) >= 2; }));
    Barrier();
    EXPECT_EQ(Count(3, path), 2);
}

const WriterCase kFolderLosses[] = {
    {"deleted", "rm -rf \"$1\""},
    {"moved_away", "mv \"$1\" \"$1.old\""},
};

INSTANTIATE_TEST_SUITE_P(Losses, LostFolderTest, ::testing::ValuesIn(kFolderLosses),
                         [](const auto& info) { return std::string(info.param.m_pszName); });

// One folder holds all 1000 registrations, with windows 100 to 1099. A single shell process
// appends to every file, and each window must get exactly one notice naming its own file.
TEST_F(FileWatcherTest, AThousandFilesInOneFolderEachGetOneNotice)
{
    constexpr int kFiles = 1000;
    std::vector<std::string> argv = {"/bin/sh", "-c", "for f in \"$@\"; do printf x >> \"$f\"; done", "sh"};
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string path = m_dir / ("file" + std::to_string(i) + ".txt");
        MakeOldFile(path);
        ASSERT_NE(m_watcher.AddFileWatch(path, 100 + static_cast<WindowId>(i), nullptr), 0u);
        argv.push_back(path);
    }
    EXPECT_EQ(m_watcher.FolderCount(), 1u);

    const auto run = RunProgram(argv);
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(m_notices.size()) >= kFiles; }));
    Barrier();
    // argv[4 + i] is file i's path, because argv begins with "/bin/sh", "-c", the script and "sh".
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(Count(100 + static_cast<WindowId>(i), argv[4 + static_cast<std::size_t>(i)]), 1) << i;
}

// Ids start at 1 and keep counting across a stopped and restarted worker. A missing file, an empty
// path, a FIFO and a missing folder are refused with 0 and consume no id, so the next id after 1
// and 2 is 3. The worker starts with the first watch and stops with the last, while unknown ids
// (77, 0) are ignored.
TEST_F(FileWatcherTest, IdsCountUpAndTheWorkerLivesWhileSomethingIsWatched)
{
    const std::string a = m_dir / "a.txt";
    MakeOldFile(a);
    EXPECT_FALSE(m_watcher.IsRunning());
    EXPECT_EQ(m_watcher.AddFileWatch(a, 1, nullptr), 1u);
    EXPECT_TRUE(m_watcher.IsRunning());
    EXPECT_EQ(m_watcher.AddFileWatch(a, 1, nullptr), 2u);

    // Refused paths take no id.
    EXPECT_EQ(m_watcher.AddFileWatch(m_dir / "missing.txt", 1, nullptr), 0u);
    EXPECT_EQ(m_watcher.AddFileWatch("", 1, nullptr), 0u);
    const std::string fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(m_watcher.AddFileWatch(fifo, 1, nullptr), 0u);
    EXPECT_EQ(m_watcher.AddFileWatch(m_dir / "missing-folder/a.txt", 1, nullptr), 0u);

    m_watcher.RemoveFileWatch(77); // unknown: ignored
    m_watcher.RemoveFileWatch(1);
    EXPECT_TRUE(m_watcher.IsRunning());
    m_watcher.RemoveFileWatch(2);
    EXPECT_FALSE(m_watcher.IsRunning());
    EXPECT_EQ(m_watcher.FolderCount(), 0u);
    m_watcher.RemoveFileWatch(0);

    // A new worker, ids continuing, and it still reports.
    EXPECT_EQ(m_watcher.AddFileWatch(a, 9, nullptr), 3u);
    EXPECT_TRUE(m_watcher.IsRunning());
    ChangeFromOutside("printf x >> \"$1\"", a);
    ASSERT_TRUE(WaitUntil([&] { return Count(9, a) >= 1; }));
}

// The command name in parentheses may contain spaces, so parsing starts after the last ')' plus
// the following space, at field 3. The loop walks to field 19 and parses it. -100, outside the
// nice range, means the file was unreadable or too short.
int NiceOfThread(int tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the parenthesised name start with field 3 (state); nice is field 19.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i)
        if (i == 19)
            return std::stoi(field);
    return -100;
}

// 19 is the highest nice value on Linux, the lowest scheduling priority. The id stays 0 until the
// worker publishes it, so the loop waits for that.
TEST_F(FileWatcherTest, TheWorkerRunsAtTheLowestPriority)
{
    const std::string a = m_dir / "a.txt";
    MakeOldFile(a);
    ASSERT_NE(m_watcher.AddFileWatch(a, 1, nullptr), 0u);
    // The thread id is published by the worker itself once it has lowered its priority.
    const auto limit = std::chrono::steady_clock::now() + kGenerousWait;
    while (m_watcher.WorkerThreadId() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_NE(m_watcher.WorkerThreadId(), 0);
    EXPECT_EQ(NiceOfThread(m_watcher.WorkerThreadId()), 19);
}

// A shell process appends to four files in 200 rounds while this thread adds and removes watches
// on them in 200 rounds. After the writer is joined, no watch or folder entry may remain and the
// worker must have stopped.
TEST_F(FileWatcherTest, RemovingWatchesWhileFilesChangeIsSafe)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
    {
        paths.push_back(m_dir / ("f" + std::to_string(i)));
        MakeOldFile(paths.back());
    }
    std::thread writer(
        [&]
        {
            RunProgram({"/bin/sh", "-c",
                        "i=0; while [ $i -lt 200 ]; do for f in \"$@\"; do printf x >> \"$f\"; done; "
                        "i=$((i+1)); done",
                        "sh", paths[0], paths[1], paths[2], paths[3]});
        });
    for (int round = 0; round < 200; ++round)
    {
        std::vector<std::uint32_t> ids;
        for (const std::string& path : paths)
            ids.push_back(m_watcher.AddFileWatch(path, 1, nullptr));
        for (std::uint32_t id : ids)
            m_watcher.RemoveFileWatch(id);
    }
    writer.join();
    EXPECT_FALSE(m_watcher.IsRunning());
    EXPECT_EQ(m_watcher.WatchCount(), 0u);
    EXPECT_EQ(m_watcher.FolderCount(), 0u);
}

// The switch is stored as 0 in a registry under its own temporary folder and read back through
// CGeneralOptions. While it is off, StartWatching refuses and the side has no id. Turning it on
// gives the already created CWatchedFile an id and notices; turning it off again takes the id away
// and stops the worker.
TEST_F(FileWatcherTest, DocumentsWatchOnlyWhileFileWatchIsOnAndFollowItsSwitch)
{
    const std::string path = m_dir / "doc.txt";
    MakeOldFile(path);
    FakeDocument document(21);

    // "FileWatch" off in the stored settings.
    TempDir registryDir;
    platform::Registry registry(registryDir.Path());
    platform::Profile profile(registry);
    ASSERT_TRUE(profile.WriteProfileInt(CGeneralOptions::kFileComparisonSection, "FileWatch", 0));
    CGeneralOptions options;
    ASSERT_TRUE(options.LoadFromRegistry(profile));
    m_watcher.SetFileWatchEnabled(options.m_bFileWatch);

    CWatchedFile side(m_watcher, &document);
    EXPECT_FALSE(side.StartWatching(path));
    EXPECT_EQ(side.GetWatchId(), 0u);
    EXPECT_EQ(m_watcher.WatchCount(), 0u);

    m_watcher.SetFileWatchEnabled(true);
    EXPECT_NE(side.GetWatchId(), 0u);
    ChangeFromOutside("printf x >> \"$1\"", path);
    ASSERT_TRUE(WaitUntil([&] { return Count(21, path) >= 1; }));

    m_watcher.SetFileWatchEnabled(false);
    EXPECT_EQ(side.GetWatchId(), 0u);
    EXPECT_EQ(m_watcher.WatchCount(), 0u);
    EXPECT_FALSE(m_watcher.IsRunning());

    // A path that does not exist is not watched, even with the switch on.
    m_watcher.SetFileWatchEnabled(true);
    CWatchedFile missing(m_watcher, &document);
    EXPECT_FALSE(missing.StartWatching(m_dir / "missing.txt"));
    EXPECT_EQ(missing.GetWatchId(), 0u);
}

// The side stops watching before writing and starts again afterwards, so the write time the
// program itself gave the file raises no notice. The second watched file keeps the folder watched,
// so the save's events do reach the worker. The next outside append then gives exactly one notice.
TEST_F(FileWatcherTest, TheDocumentsOwnSaveGivesNoNotice)
{
    const std::string path = m_dir / "doc.txt";
    MakeOldFile(path);
    FakeDocument document(31);
    CWatchedFile side(m_watcher, &document);
    ASSERT_TRUE(side.StartWatching(path));
    // Another document keeps the folder watched, so the save's own events do arrive.
    MakeOldFile(m_dir / "other.txt");
    CWatchedFile other(m_watcher, &document);
    ASSERT_TRUE(other.StartWatching(m_dir / "other.txt"));

    side.StopWatching();
    WriteFile(path, "saved by the program\n");
    ASSERT_TRUE(side.StartWatching(path));
    Barrier();
    EXPECT_EQ(Count(31), 0);

    ChangeFromOutside("printf x >> \"$1\"", path);
    ASSERT_TRUE(WaitUntil([&] { return Count(31, path) >= 1; }));
    Barrier();
    EXPECT_EQ(Count(31), 1);
}

} // namespace
