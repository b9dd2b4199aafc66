/*
 * Exercises the edit context: opening a file, edits recorded in an undoable log, and reading
 * through the resulting pieces. It also covers saving either in place or through a temporary file,
 * backups, refusing a save when the file changed on disk, failed saves, and offsets past 4 GiB.
 * Content reads the whole buffer, keeping only the bytes ReadBytes returned. Apply passes a
 * string's length and bytes to Edit. RecordingView collects the hints the buffer sends to its
 * views.
 */
#include "binarycompare/HexEditContext.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Content(const CHexEditContext& buffer)
{
    std::string bytes(static_cast<std::size_t>(buffer.GetSize()), '\0');
    const HexOffset got = buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), buffer.GetSize(), 0);
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

const std::uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

void Apply(CHexEditContext& buffer, char op, HexOffset offset, const std::string& bytes, int counter = 0)
{
    // The last two arguments stay zero and null unless a test needs otherwise; only typing tests
    // pass a real counter.
    buffer.Edit(op, offset, static_cast<HexOffset>(bytes.size()), Bytes(bytes), counter, nullptr);
}

ino_t Inode(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// Records what the buffer tells its views.
struct RecordingView : IHexEditView
{
    // Only edit hints and remove hints are recorded; any other hint type is ignored.
    void OnHexUpdate(IHexEditView*, long, const CHexHintBase* hint) override
    {
        if (const auto* edit = dynamic_cast<const CHexHint*>(hint))
            edits.push_back(*edit);
        else if (dynamic_cast<const CRemoveHint*>(hint) != nullptr)
            ++removes;
    }
    std::vector<CHexHint> edits;
    int removes = 0;
};

class HexEditContextTest : public ::testing::Test
{
protected:
    CHexEditContext& OpenWith(const std::string& bytes, const std::string& name = "file.bin")
    {
        m_strPath = m_dir / name;
        WriteFile(m_strPath, bytes);
        EXPECT_TRUE(m_buffer.Open(m_strPath)) << m_buffer.LastMessage();
        return m_buffer;
    }

    TempDir m_dir;
    std::string m_strPath;
    CHexEditContext m_buffer;
};

// The same random edits, undos and redos applied to the buffer and to a plain string: the piece
// chain rebuilt from the log must always read as the string.
TEST_F(HexEditContextTest, RandomEditsUndoAndRedoMatchAPlainModel)
{
    std::string model = "0123456789abcdefghijklmnopqrstuvwxyz";
    OpenWith(model);
    std::vector<std::string> history{model};
    std::vector<std::string> undone;
    // The fixed seed makes every run take the same 400 steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step)
    {
        const auto size = static_cast<HexOffset>(model.size());
        // Values 4 and 5 undo or redo only when that is possible; otherwise they fall through to
        // the edit branch, where what % 4 turns them into an insert or a replace.
        const int what = static_cast<int>(random() % 6);
        // Offsets run from 0 to the size inclusive, so edits at the very end are covered.
        const HexOffset offset = size == 0 ? 0 : static_cast<HexOffset>(random() % (size + 1));
        const HexOffset length = 1 + static_cast<HexOffset>(random() % 5);
        std::string bytes;
        for (HexOffset i = 0; i < length; ++i)
            bytes.push_back(static_cast<char>('A' + random() % 26));
        if (what == 4 && m_buffer.CanUndo())
        {
            m_buffer.Undo(nullptr, 0);
            // history ends with the current content and undone holds what redo brings back; any
            // new edit clears undone, as the buffer drops its redo.
            undone.push_back(model);
            history.pop_back();
            model = history.back();
        }
        else if (what == 5 && m_buffer.CanRedo())
        {
            ASSERT_TRUE(m_buffer.Redo(nullptr));
            model = undone.back();
            undone.pop_back();
            history.push_back(model);
        }
        else
        {
            // The chosen letter is compared with EDIT_INSERT and EDIT_REPLACE; every other letter,
            // delete or backspace, is modelled as erasing length bytes from offset.
            const char op = "IRDB"[what % 4];
            const auto at = static_cast<std::size_t>(offset);
            if (op == EDIT_INSERT)
                model.insert(at, bytes);
            else if (op == EDIT_REPLACE)
                model.replace(at, std::min(bytes.size(), model.size() - at), bytes);
            else
                model.erase(at, static_cast<std::size_t>(length));
            // Deletes pass a run of zero bytes only for its length.
            Apply(m_buffer, op, offset, op == EDIT_DELETE || op == EDIT_BACKSPACE ? std::string(length, '\0') : bytes);
            history.push_back(model);
            undone.clear();
        }
        ASSERT_EQ(Content(m_buffer), model) << "step " << step;
        ASSERT_EQ(m_buffer.GetSize(), static_cast<HexOffset>(model.size()));
    }
}

// Typing hex digits: the counter is the view's count of the run before the key. The second digit
// of a byte replaces the byte the first made; a record holds at most 4 bytes.
TEST_F(HexEditContextTest, TypingHexDigitsMergesIntoRecordsOfAtMostFourBytes)
{
    OpenWith("");
    RecordingView view;
    m_buffer.AddView(&view);
    const std::string digits = "414243444546474849";
    HexOffset caret = 0;
    // Even counts insert the first digit's value as a byte. Odd counts send the full byte at the
    // same caret with an odd counter; the buffer folds that into the byte just made. For counts 0
    // and 1 the digits are '4' and '1', giving 4 and then 4*16+1 = 0x41, 'A'. The caret moves on
    // only after the second digit.
    for (int count = 0; count < static_cast<int>(digits.size()); ++count)
    {
        const int high = digits[static_cast<std::size_t>(count & ~1)] - '0';
        const int low = digits[static_cast<std::size_t>(count | 1)] - '0';
        const std::uint8_t byte = static_cast<std::uint8_t>(count % 2 == 0 ? high : high * 16 + low);
        m_buffer.Edit(EDIT_INSERT, caret, 1, &byte, count, nullptr);
        if (count % 2 == 1)
            ++caret;
        if (count == 1)
        {
            ASSERT_EQ(m_buffer.GetEditLog().size(), 1u);
            EXPECT_EQ(Content(m_buffer), "A");
            // The second digit made no new byte: the views hear of a one-byte replacement.
            EXPECT_EQ(view.edits.back().m_op, EDIT_REPLACE);
            EXPECT_EQ(view.edits.back().m_nLength, 1);
            EXPECT_EQ(view.edits.back().m_nRecord, -1);
        }
        if (count == 5)
        {
            ASSERT_EQ(m_buffer.GetEditLog().size(), 1u);
            EXPECT_EQ(m_buffer.GetEditLog()[0].m_nLength, 3);
        }
    }
    ASSERT_EQ(m_buffer.GetEditLog().size(), 3u); // the ninth digit started the third record
    EXPECT_EQ(m_buffer.GetEditLog()[1].m_nLength, 4);
    EXPECT_EQ(Content(m_buffer).substr(0, 8), "ABCDEFGH");
}

TEST_F(HexEditContextTest, UndoRemovesExactlyTheInsertAndClearsModifiedWithTheLastRecord)
{
    OpenWith("hello");
    Apply(m_buffer, EDIT_INSERT, 2, "XYZ");
    // "hello" with "XYZ" inserted at 2 is "heXYZllo"; deleting its first byte leaves "eXYZllo".
    Apply(m_buffer, EDIT_DELETE, 0, std::string(1, '\0'));
    EXPECT_EQ(Content(m_buffer), "eXYZllo");
    m_buffer.Undo(nullptr, 0);
    // One record is still in the log, so the buffer stays modified until the last undo.
    EXPECT_TRUE(m_buffer.IsModified());
    EXPECT_EQ(Content(m_buffer), "heXYZllo");
    m_buffer.Undo(nullptr, 0);
    EXPECT_EQ(Content(m_buffer), "hello");
    EXPECT_FALSE(m_buffer.IsModified());
}

// An overwrite that ran past the end grew the content; its undo must shrink it back, or reads
// would run past the content.
TEST_F(HexEditContextTest, UndoOfAnOverwritePastTheEndShrinksTheContentBack)
{
    OpenWith("abc");
    // The first byte overwrites 'c' and two are appended, growing the size from 3 to 5.
    Apply(m_buffer, EDIT_REPLACE, 2, "XYZ");
    EXPECT_EQ(Content(m_buffer), "abXYZ");
    m_buffer.Undo(nullptr, 0);
    EXPECT_EQ(m_buffer.GetSize(), 3);
    EXPECT_EQ(Content(m_buffer), "abc");
}

TEST_F(HexEditContextTest, AnEditAfterAnUndoEndsTheRedo)
{
    OpenWith("abc");
    Apply(m_buffer, EDIT_INSERT, 0, "1");
    m_buffer.Undo(nullptr, 0);
    EXPECT_TRUE(m_buffer.CanRedo());
    Apply(m_buffer, EDIT_INSERT, 3, "2");
    EXPECT_FALSE(m_buffer.Redo(nullptr));
    EXPECT_EQ(Content(m_buffer), "abc2");
}

TEST_F(HexEditContextTest, OverwritingSavesInPlaceKeepingTheFileAndItsOtherBytes)
{
    OpenWith("0123456789");
    // An unchanged inode after the save shows the same file was written, not replaced.
    const ino_t before = Inode(m_strPath);
    Apply(m_buffer, EDIT_REPLACE, 3, "ab");
    ASSERT_TRUE(m_buffer.CanSaveInPlace());
    RecordingView view;
    m_buffer.AddView(&view);
    ASSERT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    EXPECT_EQ(Inode(m_strPath), before);
    EXPECT_EQ(ReadFile(m_strPath), "012ab56789");
    // A save in place sends its views exactly one remove hint. It also empties the log and
    // collapses the pieces into a single file piece.
    EXPECT_EQ(view.removes, 1);
    EXPECT_FALSE(m_buffer.IsModified());
    EXPECT_TRUE(m_buffer.GetEditLog().empty());
    ASSERT_EQ(m_buffer.GetPieces().size(), 1u);
    EXPECT_EQ(m_buffer.GetPieces()[0].m_kind, PIECE_FILE);
    // The next save sees its own write, not an outside change.
    Apply(m_buffer, EDIT_REPLACE, 0, "Z");
    EXPECT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    EXPECT_EQ(ReadFile(m_strPath), "Z12ab56789");
}

TEST_F(HexEditContextTest, AnInsertSavesThroughATemporaryFileKeepingModeAndLeavingNoTemporary)
{
    OpenWith("0123456789");
    ASSERT_EQ(::chmod(m_strPath.c_str(), 0640), 0);
    const ino_t before = Inode(m_strPath);
    Apply(m_buffer, EDIT_INSERT, 0, "++");
    // An insert shifts every later byte, so this save cannot be done in place.
    EXPECT_FALSE(m_buffer.CanSaveInPlace());
    ASSERT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    // A new inode shows the saved content replaced the original file.
    EXPECT_NE(Inode(m_strPath), before);
    EXPECT_EQ(ReadFile(m_strPath), "++0123456789");
    struct stat st{};
    ASSERT_EQ(::stat(m_strPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // ~HE000.tmp is the temporary name checked here; it must not remain after a successful save.
    EXPECT_FALSE(testsupport::ReadFile(m_dir / "~HE000.tmp").size() > 0);
    EXPECT_NE(::access((m_dir / "~HE000.tmp").c_str(), F_OK), 0);
    // The buffer now reads the saved file.
    EXPECT_EQ(Content(m_buffer), "++0123456789");
}

TEST_F(HexEditContextTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    const std::string target = m_dir / "target.bin";
    WriteFile(target, "abcdef");
    const std::string link = m_dir / "link.bin";
    // The link holds a relative target, resolved within the same folder.
    ASSERT_EQ(::symlink("target.bin", link.c_str()), 0);
    ASSERT_TRUE(m_buffer.Open(link));
    Apply(m_buffer, EDIT_DELETE, 0, std::string(2, '\0'));
    ASSERT_TRUE(m_buffer.Save(link)) << m_buffer.LastMessage();
    struct stat st{};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // Deleting the first 2 bytes of "abcdef" leaves "cdef" in the target, while lstat shows the
    // link is still a link.
    EXPECT_EQ(ReadFile(target), "cdef");
}

TEST_F(HexEditContextTest, WithBackupOnSavingTwiceKeepsOnlyTheNewestBackup)
{
    OpenWith("one");
    m_buffer.SetBackupFile(true);
    Apply(m_buffer, EDIT_REPLACE, 0, "t");
    ASSERT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    EXPECT_EQ(ReadFile(m_strPath + ".bak"), "one");
    Apply(m_buffer, EDIT_REPLACE, 0, "T");
    ASSERT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    EXPECT_EQ(ReadFile(m_strPath), "Tne");
    // The second backup holds the content before that save ("tne"), not the original "one".
    EXPECT_EQ(ReadFile(m_strPath + ".bak"), "tne");
}

// Another program rewrote or replaced the file after it was opened: the file pieces no longer
// hold what the user saw, so the save refuses and changes nothing.
TEST_F(HexEditContextTest, ASaveRefusesWhenTheFileChangedOnDisk)
{
    struct Case
    {
        const char* name;
        void (*change)(const std::string& path);
    };
    const Case cases[] = {
        {"shrunk", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 3), 0); }},
        {"rewritten, same size",
         [](const std::string& path) {
             const int fd = ::open(path.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::pwrite(fd, "XX", 2, 5), 2);
             // The modification time is set far from the current time (access time untouched) so a
             // same-size rewrite is seen even when it falls within the same timestamp tick.
             const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
             ::futimens(fd, later);
             ::close(fd);
         }},
        {"replaced by another file",
         [](const std::string& path) {
             // The rename swaps in a different file of the same size and content, so only its
             // identity differs.
             WriteFile(path + ".new", "0123456789");
             ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHexEditContext buffer;
        const std::string path = m_dir / "changed.bin";
        WriteFile(path, "0123456789");
        ASSERT_TRUE(buffer.Open(path));
        buffer.Edit(EDIT_REPLACE, 0, 1, Bytes("#"), 0, nullptr);
        c.change(path);
        const std::string onDisk = ReadFile(path);
        EXPECT_FALSE(buffer.Save(path));
        EXPECT_NE(buffer.LastMessage().find("changed on disk"), std::string::npos) << buffer.LastMessage();
        EXPECT_EQ(ReadFile(path), onDisk);
        EXPECT_TRUE(buffer.IsModified());
        // A refused save keeps the edit and its log, so nothing the user did is lost.
        EXPECT_EQ(buffer.GetEditLog().size(), 1u);
    }
}

// A folder the user may not write to, and a disk that fills while the temporary file is written
// (a file-size limit stands in for it): the original stays byte for byte as it was.
TEST_F(HexEditContextTest, AFailedSaveLeavesTheOriginalUntouched)
{
    const std::string folder = m_dir / "locked";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The test folder and the file are opened up, while the inner folder is made read-only, so the
    // lambda can read and open the file but cannot create a temporary beside it.
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    const std::string path = folder + "/data.bin";
    const std::string original(100000, 'o');
    WriteFile(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The lambda's return value tells which step went wrong: 1 failed to open, 2 saved when it
    // should not, 3 gave the wrong message, 4 lost the edit.
    const int readOnlyFolder = testsupport::RunAsUser([&] {
        CHexEditContext buffer;
        if (!buffer.Open(path))
            return 1;
        // An insert forces a save through a temporary file, which the read-only folder forbids.
        buffer.Edit(EDIT_INSERT, 0, 1, Bytes("x"), 0, nullptr);
        if (buffer.Save(path))
            return 2;
        if (buffer.LastMessage().find("cannot be created") == std::string::npos)
            return 3;
        return buffer.IsModified() ? 0 : 4;
    });
    EXPECT_EQ(readOnlyFolder, 0);
    EXPECT_EQ(ReadFile(path), original);
    // With the folder writable again, the temporary file can be created, and the file-size limit
    // is now what makes the save fail.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);

    const int diskFull = testsupport::RunAsUser([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        CHexEditContext buffer;
        if (!buffer.Open(path))
            return 1;
        buffer.Edit(EDIT_INSERT, 50000, 1, Bytes("x"), 0, nullptr);
        // A 4096-byte limit is set only after opening, and it is far below the 100001 bytes the
        // temporary file would need.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (buffer.Save(path))
            return 2;
        if (buffer.LastMessage().find("Error writing file") == std::string::npos)
            return 3;
        return 0;
    });
    EXPECT_EQ(diskFull, 0);
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_NE(::access((folder + "/~HE000.tmp").c_str(), F_OK), 0) << "the partial temporary file is removed";
}

TEST_F(HexEditContextTest, OpenRefusesWhatIsNotARegularFileWithoutBlocking)
{
    const std::string fifo = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "is a special file"},
        {"/dev/null", "is a special file"},
        {m_dir.Path(), "is a directory"},
        {m_dir / "missing", "does not exist"},
    };
    for (const Case& c : cases)
    {
        CHexEditContext buffer;
        EXPECT_FALSE(buffer.Open(c.path)) << c.path;
        EXPECT_NE(buffer.LastMessage().find(c.reason), std::string::npos) << buffer.LastMessage();
        // rfind with position 0 checks that the message begins with the path.
        EXPECT_EQ(buffer.LastMessage().rfind(c.path, 0), 0u) << "the message names the path";
    }
}

TEST_F(HexEditContextTest, AFileOpenForWritingElsewhereOpensReadOnlyWithTheNotice)
{
    m_strPath = m_dir / "busy.bin";
    WriteFile(m_strPath, "data");
    // A second descriptor holds the file open for writing while the buffer opens it.
    const int writer = ::open(m_strPath.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    CHexEditContext buffer;
    ASSERT_TRUE(buffer.Open(m_strPath));
    ::close(writer);
    EXPECT_TRUE(buffer.IsReadOnly());
    EXPECT_NE(buffer.LastMessage().find("is in use elsewhere for writing"), std::string::npos) << buffer.LastMessage();

    // Once that writer is closed, a fresh open is writable and leaves no message.
    CHexEditContext free;
    ASSERT_TRUE(free.Open(m_strPath));
    EXPECT_FALSE(free.IsReadOnly());
    EXPECT_TRUE(free.LastMessage().empty());
}

// Offsets past 4 GiB, in a sparse file that needs no disk space.
TEST_F(HexEditContextTest, OffsetsPastFourGigabytesReadEditAndSaveInPlace)
{
    m_strPath = m_dir / "sparse.bin";
    WriteFile(m_strPath, "");
    constexpr HexOffset kSize = 5LL * 1024 * 1024 * 1024;
    ASSERT_EQ(::truncate(m_strPath.c_str(), kSize), 0);
    ASSERT_TRUE(m_buffer.Open(m_strPath));
    EXPECT_EQ(m_buffer.GetSize(), kSize);
    const HexOffset at = kSize - 10;
    // A same-length replace keeps the save in place; the read from one byte earlier expects a zero
    // byte, "QV", then another zero byte.
    Apply(m_buffer, EDIT_REPLACE, at, "QV");
    std::uint8_t got[4] = {};
    ASSERT_EQ(m_buffer.ReadBytes(got, 4, at - 1), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 4), std::string("\0QV\0", 4));
    ASSERT_TRUE(m_buffer.Save(m_strPath)) << m_buffer.LastMessage();
    const int fd = ::open(m_strPath.c_str(), O_RDONLY);
    char disk[2] = {};
    ASSERT_EQ(::pread(fd, disk, 2, at), 2);
    ::close(fd);
    EXPECT_EQ(std::string(disk, 2), "QV");
}

} // namespace
