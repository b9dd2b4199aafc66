/*
 * Tests the per-pair comparison methods of a folder compare: time, size, attributes, version, file
 * type, checksum, binary, text, the RunMethods call that combines them, and the batched binary
 * comparison of many pairs. Most tests build CFileInfoEx descriptions by loading real files
 * written into a TempDir; some fill fields in by hand instead. Each test checks two things: the
 * signed int a method returns, and the difference bits or content outcome it writes through its
 * out-parameters. Many tests change, grow, replace or delete files after loading them. They expect
 * reads that disagree with the recorded description to give -1 with CONTENT_ERROR, while size
 * differences alone give 1 without any read.
 */
#include "foldercompare/FolderCompareMethods.h"

#include "definitions/CompareParams.h"
#include "filesystem/FileInfoEx.h"
#include "filesystem/Folder.h"
#include "filesystem/FolderDescriptors.h"
#include "platform/WholeFileReads.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Offsets in the time cases are written as multiples of this, while sub-second offsets such as 1
// or 9'999'999 are raw ticks.
constexpr std::int64_t kSecond = platform::kTicksPerSecond;
constexpr platform::FileTime kBaseTime = 133'000'000'000'000'000ULL; // a whole second in 2022

// Records a non-fatal failure naming the path if loading fails, but still returns the description,
// so the calling test goes on and fails on its own expectations.
CFileInfoEx Loaded(const std::string& path)
{
    CFileInfoEx info;
    EXPECT_TRUE(info.LoadFromPath(path)) << path;
    return info;
}

// A file description with a chosen version, as if read from the file's version resource.
class CVersionedInfo : public CFileInfoEx
{
public:
    // Sets both version words directly and marks the version as loaded in m_dwLoaded, so these
    // objects carry a version without any file on disk behind them.
    CVersionedInfo(std::uint32_t ms, std::uint32_t ls)
    {
        m_dwVersionMS = ms;
        m_dwVersionLS = ls;
        m_dwLoaded |= FILE_LOADED_VERSION;
    }
};

// Packs two 16-bit parts into one word with a in the high half, so Version(1, 2) is 0x00010002; b
// is not masked, so every call here keeps it within 16 bits.
std::uint32_t Version(int a, int b)
{
    return static_cast<std::uint32_t>(a) << 16 | static_cast<std::uint32_t>(b);
}

// One row of the time table: the offset moves only the left side, tolerance is in whole seconds,
// and expected is the sign CompareTime returns for (left, right).
struct TIME_CASE
{
    const char* name;
    std::int64_t leftOffset; // ticks added to the base time on the left; the right is the base time
    int tolerance;
    bool isFolder;
    bool ignoreFolderDifferences;
    int expected;
};

// Lets gtest print a parameter by its case name in failure messages instead of dumping the
// struct's bytes.
void PrintTo(const TIME_CASE& c, std::ostream* os)
{
    *os << c.name;
}

// Empty fixture that only binds TIME_CASE as the parameter type for TEST_P.
class TimeMethod : public testing::TestWithParam<TIME_CASE>
{
};

TEST_P(TimeMethod, DecidesByToleranceAndFolderRule)
{
    // Each case is run in both orders, so one row checks the sign of the result in both
    // directions.
    const TIME_CASE& c = GetParam();
    CFileInfoEx left, right;
    left.m_ftLastWriteTime =
        static_cast<platform::FileTime>(static_cast<std::int64_t>(kBaseTime) + c.leftOffset);
    right.m_ftLastWriteTime = kBaseTime;
    FOLDER_METHOD_SETTINGS settings;
    settings.m_nTimeTolerance = c.tolerance;
    settings.m_bIgnoreFolderDifferences = c.ignoreFolderDifferences;
    // The methods object takes the settings at construction, so each case builds its own from that
    // row's tolerance and folder rule.
    const CFolderCompareMethods methods(settings);

    // Other bits survive; the method's own bit is cleared before it decides.
    std::uint32_t bits = ~0u;
    // CompareTime is a member because it reads the tolerance and folder rule from the settings,
    // unlike the static size and version methods.
    EXPECT_EQ(methods.CompareTime(left, right, c.isFolder, bits), c.expected);
    // Starting from all bits set, a difference leaves the word unchanged because DIFF_LMTIME is
    // set again, while equality clears exactly DIFF_LMTIME and nothing else.
    EXPECT_EQ(bits, c.expected != 0 ? ~0u : ~DIFF_LMTIME);
    // Swapped sides give the opposite sign.
    bits = 0;
    // Starting from zero, the word can only gain DIFF_LMTIME, which shows the method never sets
    // any other bit.
    EXPECT_EQ(methods.CompareTime(right, left, c.isFolder, bits), -c.expected);
    EXPECT_EQ(bits, c.expected != 0 ? DIFF_LMTIME : 0u);
}

// The tolerance bound is inclusive: an offset of 2 s with tolerance 2 gives 0, and 3 s gives 1.
// With tolerance 0, a single tick of difference already counts, either way round, so sub-second
// times are not rounded away there. A folder pair 100 s apart gives 0 only while folder
// differences are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeMethod,
    testing::Values(TIME_CASE{"Equal", 0, 2, false, true, 0},
                    TIME_CASE{"ExactlyTheTolerance", 2 * kSecond, 2, false, true, 0},
                    TIME_CASE{"OneSecondMore", 3 * kSecond, 2, false, true, 1},
                    TIME_CASE{"RightLaterBeyond", -3 * kSecond, 2, false, true, -1},
                    // Whole seconds: 2.9 s after the base time is 2 whole seconds, within the tolerance.
                    TIME_CASE{"FractionsAreCutOff", 2 * kSecond + 9'999'999, 2, false, true, 0},
                    TIME_CASE{"ZeroToleranceSubSecond", 1, 0, false, true, 1},
                    TIME_CASE{"ZeroToleranceHundredMs", -1'000'000, 0, false, true, -1},
                    TIME_CASE{"ZeroToleranceEqual", 0, 0, false, true, 0},
                    TIME_CASE{"FolderIgnored", 100 * kSecond, 2, true, true, 0},
                    TIME_CASE{"FolderCompared", 100 * kSecond, 2, true, false, 1},
                    TIME_CASE{"LargeTolerance", 3599 * kSecond, 3600, false, true, 0}),
    [](const testing::TestParamInfo<TIME_CASE>& info) { return std::string(info.param.name); });

// The two sizes have equal low 32 bits (0x1'0000'0001 against 1), so the expected 1 shows the full
// 64-bit sizes are compared.
TEST(SizeMethod, SignAndBit)
{
    CFileInfoEx left, right;
    left.m_nSize = 0x1'0000'0001ULL; // above 32 bits
    right.m_nSize = 1;
    // DIFF_CRC is preset to show that the size method adds or removes only DIFF_SIZE and keeps the
    // other bits.
    std::uint32_t bits = DIFF_CRC;
    EXPECT_EQ(CFolderCompareMethods::CompareSize(left, right, bits), 1);
    EXPECT_EQ(bits, DIFF_CRC | DIFF_SIZE);
    // Only the sign is checked here; bits already hold DIFF_SIZE from the previous call.
    EXPECT_EQ(CFolderCompareMethods::CompareSize(right, left, bits), -1);
    right.m_nSize = left.m_nSize;
    EXPECT_EQ(CFolderCompareMethods::CompareSize(left, right, bits), 0);
    EXPECT_EQ(bits, DIFF_CRC);
}

// Default settings ignore folder differences: the same differing attribute words give 1 for files
// but 0 for folders until m_bIgnoreFolderDifferences is set to false.
TEST(AttributesMethod, WholeWordAndFolderRule)
{
    CFileInfoEx left, right;
    left.m_dwAttributes = platform::FILE_ATTRIBUTE_ARCHIVE;
    right.m_dwAttributes = 0;
    FOLDER_METHOD_SETTINGS settings;
    std::uint32_t bits = 0;
    EXPECT_EQ(CFolderCompareMethods(settings).CompareAttributes(left, right, false, bits), 1);
    EXPECT_EQ(bits, DIFF_ATTRIBUTES);
    // The equal result also clears the DIFF_ATTRIBUTES bit left by the previous call, so bits
    // return to 0.
    EXPECT_EQ(CFolderCompareMethods(settings).CompareAttributes(left, right, true, bits), 0);
    EXPECT_EQ(bits, 0u);
    settings.m_bIgnoreFolderDifferences = false;
    EXPECT_EQ(CFolderCompareMethods(settings).CompareAttributes(left, right, true, bits), 1);
    right.m_dwAttributes = left.m_dwAttributes;
    EXPECT_EQ(CFolderCompareMethods(settings).CompareAttributes(left, right, false, bits), 0);
    EXPECT_EQ(bits, 0u);
}

// The high word decides before the low word, and within each word the first part sits in the high
// half. In the fourth row, 0xFFFF in the high half makes the low word 0xFFFF0000. That word beats
// 0x00010000, so the words are compared as unsigned.
TEST(VersionMethod, MostSignificantWordsDecideFirst)
{
    struct
    {
        std::uint32_t lms, lls, rms, rls;
        int expected;
    } cases[] = {
        {Version(2, 0), Version(0, 0), Version(1, 0), Version(5, 0), 1},  // 2.0.0.0 against 1.0.5.0
        {Version(1, 0), Version(9, 9), Version(1, 1), Version(0, 0), -1}, // the first words decide
        {Version(1, 2), Version(3, 4), Version(1, 2), Version(3, 5), -1}, // then the second words
        {Version(1, 2), Version(0xFFFF, 0), Version(1, 2), Version(1, 0), 1},
        {Version(1, 2), Version(3, 4), Version(1, 2), Version(3, 4), 0},
    };
    for (const auto& c : cases)
    {
        CVersionedInfo left(c.lms, c.lls), right(c.rms, c.rls);
        // DIFF_SIZE is preset to show that only DIFF_VERSION is added or left out.
        std::uint32_t bits = DIFF_SIZE;
        EXPECT_EQ(CFolderCompareMethods::CompareVersion(left, right, bits), c.expected);
        EXPECT_EQ(bits, c.expected ? DIFF_SIZE | DIFF_VERSION : DIFF_SIZE);
    }
}

// Plain text files carry no version resource, and the test expects two such files to compare equal
// with no DIFF_VERSION bit.
TEST(VersionMethod, FilesWithoutVersionAreEqual)
{
    TempDir dir;
    WriteFile(dir / "a", "not an executable");
    WriteFile(dir / "b", "neither");
    CFileInfoEx left = Loaded(dir / "a"), right = Loaded(dir / "b");
    std::uint32_t bits = 0;
    EXPECT_EQ(CFolderCompareMethods::CompareVersion(left, right, bits), 0);
    EXPECT_EQ(bits, 0u);
}

// A single NUL byte is enough to make the second file binary in the test's expectations. Text
// against binary gives 1 with the text side on the left, and two texts give 0 even though their
// contents differ.
TEST(TypeMethod, TextAgainstBinary)
{
    TempDir dir;
    WriteFile(dir / "t", "text\n");
    // The length argument keeps the embedded NUL; a plain literal would end the string at it.
    WriteFile(dir / "b", std::string("bin\0ary", 7));
    WriteFile(dir / "t2", "other text\n");
    CFileInfoEx text = Loaded(dir / "t"), binary = Loaded(dir / "b"), text2 = Loaded(dir / "t2");
    std::uint32_t bits = 0;
    EXPECT_EQ(CFolderCompareMethods::CompareFileType(text, binary, bits), 1);
    EXPECT_EQ(bits, DIFF_TYPE);
    EXPECT_EQ(CFolderCompareMethods::CompareFileType(text, text2, bits), 0);
    EXPECT_EQ(bits, 0u);
}

TEST(CrcMethod, SameDifferentEmptyAndVanished)
{
    TempDir dir;
    WriteFile(dir / "a", "contents");
    WriteFile(dir / "b", "contents");
    // Same length as "contents" and differing only in the case of the first letter, so only the
    // checksum can tell a and c apart.
    WriteFile(dir / "c", "Contents");
    // Two empty files have equal checksums and give CONTENT_SAME.
    WriteFile(dir / "e1", "");
    WriteFile(dir / "e2", "");
    CFileInfoEx a = Loaded(dir / "a"), b = Loaded(dir / "b"), c = Loaded(dir / "c");
    std::uint32_t bits = 0, content = 0;
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(a, b, bits, content), 0);
    EXPECT_EQ(content, CONTENT_SAME);
    EXPECT_EQ(bits, 0u);
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(a, c, bits, content), 1);
    EXPECT_EQ(content, CONTENT_DIFFERENT);
    EXPECT_EQ(bits, DIFF_CRC);

    CFileInfoEx e1 = Loaded(dir / "e1"), e2 = Loaded(dir / "e2");
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(e1, e2, bits, content), 0);
    EXPECT_EQ(content, CONTENT_SAME);
    EXPECT_EQ(bits, 0u);

    // A file that is gone by the time its checksum is needed is an error, not a checksum of 0.
    CFileInfoEx gone = Loaded(dir / "b");
    ASSERT_EQ(::unlink((dir / "b").c_str()), 0);
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(e1, gone, bits, content), -1);
    EXPECT_EQ(content, CONTENT_ERROR);
}

// The new contents "two" have the same length as "one". Without a reload, the second comparison
// still gives 0 from the held checksums. Only Refresh makes the changed bytes count.
TEST(CrcMethod, ChecksumIsCachedUntilReload)
{
    TempDir dir;
    WriteFile(dir / "a", "one");
    WriteFile(dir / "b", "one");
    CFileInfoEx a = Loaded(dir / "a"), b = Loaded(dir / "b");
    std::uint32_t bits = 0, content = 0;
    ASSERT_EQ(CFolderCompareMethods::CompareCRC(a, b, bits, content), 0);
    WriteFile(dir / "b", "two");
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(a, b, bits, content), 0) << "recompare without reload";
    ASSERT_TRUE(b.Refresh());
    EXPECT_EQ(CFolderCompareMethods::CompareCRC(a, b, bits, content), 1);
}

// Fixture that writes the two sides as l and r in a per-test temporary directory and runs
// CompareBinary on their loaded descriptions.
class BinaryMethod : public testing::Test
{
protected:
    // Sizes around the read block, so that first, middle and last blocks are all exercised.
    static std::string Pattern(std::size_t size)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        return bytes;
    }

    // The outcome word starts at 99, so a test that checks it can tell whether CompareBinary wrote
    // one; passing no content pointer skips that check.
    int Compare(const std::string& leftBytes, const std::string& rightBytes, std::uint32_t* content = nullptr)
    {
        WriteFile(m_dir / "l", leftBytes);
        WriteFile(m_dir / "r", rightBytes);
        const CFileInfoEx left = Loaded(m_dir / "l"), right = Loaded(m_dir / "r");
        std::uint32_t result = 99;
        // CompareBinary is static: it needs no settings, only the two descriptions and the outcome
        // word.
        const int r = CFolderCompareMethods::CompareBinary(left, right, result);
        if (content)
            *content = result;
        return r;
    }

    // Each Compare call overwrites l and r, so one test can run many pairs in the same directory.
    TempDir m_dir;
};

TEST_F(BinaryMethod, SameAndDifferentAcrossBlocks)
{
    // Files up to 1 MiB are read in blocks of 64 KiB, larger ones in blocks of 256 KiB.
    constexpr std::size_t kSmall = 64 * 1024, kLarge = 256 * 1024, kMiB = 1024 * 1024;
    // The sizes sit just below, at and just above 64 KiB and 1 MiB. 1 MiB is the last size read in
    // small blocks and 1 MiB + 1 the first read in large blocks. 3 * kSmall + 17 ends with a
    // partial block of 17 bytes.
    for (const std::size_t size : {std::size_t{1}, kSmall - 1, kSmall, kSmall + 1, 3 * kSmall + 17, kMiB,
                                   kMiB + 1, kMiB + kLarge, kMiB + 3 * kLarge + 17})
    {
        const std::string bytes = Pattern(size);
        std::uint32_t content = 0;
        EXPECT_EQ(Compare(bytes, bytes, &content), 0) << size;
        EXPECT_EQ(content, CONTENT_SAME);
        // One byte is flipped at the first, middle and last position of each size. For size 1 all
        // three positions are 0, so that pair is simply checked three times.
        for (const std::size_t at : {std::size_t{0}, size / 2, size - 1})
        {
            std::string other = bytes;
            // XOR with 0x40 always changes the byte, so the copy differs in exactly one position.
            other[at] = static_cast<char>(other[at] ^ 0x40);
            EXPECT_EQ(Compare(bytes, other, &content), 1) << size << " at " << at;
            EXPECT_EQ(content, CONTENT_DIFFERENT);
        }
    }
}

TEST_F(BinaryMethod, EmptyFilesAreTheSame)
{
    std::uint32_t content = 0;
    // Two empty files give 0 and CONTENT_SAME; there are no blocks to compare.
    EXPECT_EQ(Compare("", "", &content), 0);
    EXPECT_EQ(content, CONTENT_SAME);
}

TEST_F(BinaryMethod, DifferentSizesAreNeverRead)
{
    WriteFile(m_dir / "l", "abc");
    WriteFile(m_dir / "r", "abcd");
    const CFileInfoEx left = Loaded(m_dir / "l"), right = Loaded(m_dir / "r");
    // Both files are gone: reading them would be an error, so a result of "different" shows that
    // neither was opened.
    ::unlink((m_dir / "l").c_str());
    ::unlink((m_dir / "r").c_str());
    std::uint32_t content = 0;
    // The recorded sizes, 3 and 4, alone decide the result as 1 with CONTENT_DIFFERENT.
    EXPECT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), 1);
    EXPECT_EQ(content, CONTENT_DIFFERENT);
}

TEST_F(BinaryMethod, VanishedOrChangedFilesAreErrors)
{
    const std::string bytes = Pattern(1000);
    WriteFile(m_dir / "l", bytes);
    WriteFile(m_dir / "r", bytes);
    // Both descriptions record 1000 bytes; every later step changes only the left file on disk,
    // never the description.
    const CFileInfoEx left = Loaded(m_dir / "l"), right = Loaded(m_dir / "r");
    std::uint32_t content = 0;

    // Grown after the scan: the reads return different counts.
    WriteFile(m_dir / "l", bytes + "more");
    EXPECT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), -1);
    EXPECT_EQ(content, CONTENT_ERROR);
    // Cut to nothing after the scan.
    WriteFile(m_dir / "l", "");
    // The content outcome is not checked again here; only the -1 result is.
    EXPECT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), -1);
    // Gone.
    ::unlink((m_dir / "l").c_str());
    EXPECT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), -1);
    EXPECT_EQ(content, CONTENT_ERROR);
}

TEST_F(BinaryMethod, GrowthIsSeenAfterWholeBlocksAndEmptyFiles)
{
    // Every size is 0 or an exact multiple of a block size. A read that stops at the recorded size
    // ends exactly on a block boundary. The test still expects one extra byte on the right side to
    // be reported as an error.
    for (const std::size_t size : {std::size_t{0}, std::size_t{64 * 1024}, std::size_t{2 * 64 * 1024},
                                   std::size_t{1024 * 1024}, std::size_t{1024 * 1024 + 2 * 256 * 1024}})
    {
        const std::string bytes = Pattern(size);
        WriteFile(m_dir / "l", bytes);
        WriteFile(m_dir / "r", bytes);
        const CFileInfoEx left = Loaded(m_dir / "l"), right = Loaded(m_dir / "r");
        std::uint32_t content = 0;
        // The unchanged pair must first compare equal, so the -1 that follows comes from the added
        // byte alone.
        ASSERT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), 0) << size;
        WriteFile(m_dir / "r", bytes + "x"); // the right side this time
        EXPECT_EQ(CFolderCompareMethods::CompareBinary(left, right, content), -1) << size;
        EXPECT_EQ(content, CONTENT_ERROR);
    }
}

TEST_F(BinaryMethod, SpecialFilesAreErrorsAndDoNotBlock)
{
    // A named pipe has no contents to read and, with no writer, could hold a plain read open
    // indefinitely; the test finishing shows the comparison did not wait on it.
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    WriteFile(m_dir / "r", "");
    CFileInfoEx fifo = Loaded(m_dir / "fifo");
    const CFileInfoEx right = Loaded(m_dir / "r");
    // Forcing the recorded size to 0 matches the empty file, so the sizes cannot decide the result
    // and the method has to try reading.
    fifo.m_nSize = 0; // same recorded size as the empty file
    std::uint32_t content = 0;
    EXPECT_EQ(CFolderCompareMethods::CompareBinary(fifo, right, content), -1);
    EXPECT_EQ(content, CONTENT_ERROR);
}

TEST_F(BinaryMethod, UnreadableFileIsAnError)
{
    // The directory is opened to others and only r is made unreadable (mode 0), so the failure
    // comes from reading that file and not from reaching the directory.
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    WriteFile(m_dir / "l", "same");
    WriteFile(m_dir / "r", "same");
    ASSERT_EQ(::chmod((m_dir / "l").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((m_dir / "r").c_str(), 0), 0);
    // Encodes the outcome as an int that RunAsUser hands back: 0 for the expected error, 1 if the
    // result is not -1, 2 if the content outcome is not CONTENT_ERROR.
    const auto compare = [&]
    {
        const CFileInfoEx left = Loaded(m_dir / "l"), right = Loaded(m_dir / "r");
        std::uint32_t content = 0;
        if (CFolderCompareMethods::CompareBinary(left, right, content) != -1)
            return 1;
        return content == CONTENT_ERROR ? 0 : 2;
    };
    EXPECT_EQ(testsupport::RunAsUser(compare), 0);
}

// Many pairs compared together, read through the ring where the files open relative to their
// folders and the usual way otherwise, give what each pair gives alone, whatever happened to the
// files since the scan.
TEST(BinaryPairs, ManyPairsGetTheResultsOfOneByOneWithAndWithoutTheRing)
{
    // Pairs below kPacked bytes are read packed together; larger ones one by one in blocks.
    constexpr std::size_t kPacked = 64 * 1024, kBlock = 256 * 1024;
    // The seed shifts every byte, so patterns made from different seeds differ; the i / 251 term
    // keeps the sequence from repeating with a short period.
    const auto pattern = [](std::size_t size, char seed) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(seed + static_cast<char>(i * 7 + i / 251));
        return bytes;
    };
    // expected is the result after the changes made once the scan has run, which is why several
    // equal pairs expect -1.
    struct PAIR_CASE
    {
        std::string name;
        std::string left, right;
        int expected;
    };
    // Each "Grown", "shrunk", "vanished" or "fifo" pair starts with identical files and is changed
    // only after the scan. "lastByte" has equal lengths of 5000 bytes and differs only at the end.
    // The kPacked pairs sit exactly at the packing threshold, and the kBlock pairs sit at exactly
    // one large block.
    std::vector<PAIR_CASE> cases = {
        {"same", "abc", "abc", 0},
        {"firstByte", "xbc", "abc", 1},
        {"lastByte", pattern(5000, 'a'), pattern(4999, 'a') + "!", 1},
        {"sizes", "abc", "abcd", 1},
        {"grown", "same size", "same size", -1},
        {"shrunk", "same size", "same size", -1},
        {"vanished", "same size", "same size", -1},
        {"fifo", "same size", "same size", -1},
        {"wholeBlock", pattern(kBlock, 'q'), pattern(kBlock, 'q'), 0},
        {"blockGrown", pattern(kBlock, 'q'), pattern(kBlock, 'q'), -1},
        {"packedBlock", pattern(kPacked, 'p'), pattern(kPacked, 'p'), 0},
        {"packedBlockGrown", pattern(kPacked, 'p'), pattern(kPacked, 'p'), -1},
        {"packedBlockDiffers", pattern(kPacked, 'p'), pattern(kPacked - 1, 'p') + "#", 1},
        {"largeSame", pattern(kBlock + 10, 'z'), pattern(kBlock + 10, 'z'), 0},
        {"largeDiffers", pattern(kBlock + 10, 'z'), pattern(kBlock + 9, 'z') + "#", 1},
    };
    // Enough small pairs for several submissions and several fillings of the read buffers.
    for (int i = 0; i < 90; ++i)
    {
        // Sizes run from 1000 to 1000 + 89 * 97 = 9633 bytes, all well below kPacked.
        std::string bytes = pattern(static_cast<std::size_t>(1000 + i * 97), static_cast<char>(i));
        std::string other = bytes;
        // Every third pair (i = 0, 3, …, 87, so 30 of the 90) gets one bit flipped in the middle
        // and expects 1; the rest expect 0.
        if (i % 3 == 0)
            other[other.size() / 2] ^= 1;
        cases.push_back({"many" + std::to_string(i), bytes, other, i % 3 == 0 ? 1 : 0});
    }
    TempDir dir;
    // Each case becomes a file of the same name under L and under R, so the two folders can be
    // paired by name.
    ASSERT_EQ(::mkdir((dir / "L").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "R").c_str(), 0755), 0);
    for (const PAIR_CASE& c : cases)
    {
        WriteFile(dir / ("L/" + c.name), c.left);
        WriteFile(dir / ("R/" + c.name), c.right);
    }
    const std::unique_ptr<CFolder> left(OpenRootFolder(dir / "L")), right(OpenRootFolder(dir / "R"));
    // The scan records each file's size, and those recorded sizes are what the changes below go
    // behind.
    left->Scan(false);
    right->Scan(false);
    // Changed after the scan, behind the recorded sizes.
    WriteFile(dir / "L/grown", "same size!");
    WriteFile(dir / "R/shrunk", "same");
    ASSERT_EQ(::unlink((dir / "L/vanished").c_str()), 0);
    ASSERT_EQ(::unlink((dir / "R/fifo").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "R/fifo").c_str(), 0600), 0);
    WriteFile(dir / "R/blockGrown", pattern(kBlock, 'q') + "+");
    WriteFile(dir / "L/packedBlockGrown", pattern(kPacked, 'p') + "+");

    // A linear search over a folder's children by name; it gives nullptr when the name is not
    // found, which the ASSERT_NE checks below turn into a stop.
    const auto named = [](const CFolder& folder, const std::string& name) -> CFolderItem* {
        for (CFolderItem* child : *folder.GetChildren())
            if (child->GetName() == name)
                return child;
        return nullptr;
    };
    std::vector<CFolderCompareMethods::BINARY_PAIR> pairs;
    for (const PAIR_CASE& c : cases)
    {
        pairs.push_back({named(*left, c.name), named(*right, c.name)});
        ASSERT_NE(pairs.back().m_pLeft, nullptr);
        ASSERT_NE(pairs.back().m_pRight, nullptr);
    }
    // The batch runs twice, once with the read ring allowed and once without it, and each round
    // must match the same expected results.
    for (const bool ring : {true, false})
    {
        // The scope puts both root folders' descriptors in place, so files can be opened relative
        // to their folders during the batch.
        CFolderDescriptorScope folders(left.get(), right.get());
        platform::AllowFileRing(ring);
        // Each round works on a fresh copy of the pairs, so results from the first round cannot
        // leak into the second.
        std::vector<CFolderCompareMethods::BINARY_PAIR> results = pairs;
        CFolderCompareMethods::CompareBinaryPairs(results);
        // The ring is allowed again right after the batch, so the one-by-one comparisons below and
        // any later test run with it allowed.
        platform::AllowFileRing(true);
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            std::uint32_t alone = 0;
            EXPECT_EQ(results[i].m_nResult, cases[i].expected) << cases[i].name << (ring ? " ring" : " usual");
            // The same items are compared alone with CompareBinary. That result must match the
            // expectation, and its content outcome must equal the one the batch wrote.
            EXPECT_EQ(CFolderCompareMethods::CompareBinary(*pairs[i].m_pLeft, *pairs[i].m_pRight, alone),
                      cases[i].expected)
                << cases[i].name;
            EXPECT_EQ(results[i].m_dwContent, alone) << cases[i].name;
        }
    }
}

namespace
{

// The count includes "." and ".." and the listing's own descriptor. These add the same amount to
// every count, so only differences between counts matter. If the directory cannot be opened, every
// count is 0.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    if (DIR* listing = ::opendir("/proc/self/fd"))
    {
        while (::readdir(listing) != nullptr)
            ++count;
        ::closedir(listing);
    }
    return count;
}

} // namespace

TEST(BinaryPairs, FilesListedWithoutDescriptionAreDescribedAsTheyAreReadAndClosed)
{
    // The files are listed by name only, then changed before the pairs are read: what the reads see
    // is what the description says, and no descriptor stays open whatever became of a file.
    constexpr std::size_t kBlock = 256 * 1024;
    // expected here describes each side as it is when read. A file gone since the listing, or now
    // a folder, gives 1. A link to "contents" gives 0 because it is described by its target.
    struct CASE
    {
        std::string name;
        std::string left, right;
        int expected;
    };
    const std::vector<CASE> cases = {
        {"same", "contents", "contents", 0},
        {"differs", "contents", "Contents", 1},
        {"sizes", "short", "longer one", 1},
        {"empty", "", "", 0},
        {"largeSame", std::string(kBlock + 10, 'z'), std::string(kBlock + 10, 'z'), 0},
        {"largeDiffers", std::string(kBlock + 10, 'z'), std::string(kBlock + 9, 'z') + "#", 1},
        {"vanished", "contents", "contents", 1},
        {"nowAFolder", "contents", "contents", 1},
        {"nowALink", "contents", "contents", 0},
    };
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "L").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "R").c_str(), 0755), 0);
    for (const CASE& c : cases)
    {
        WriteFile(dir / ("L/" + c.name), c.left);
        WriteFile(dir / ("R/" + c.name), c.right);
    }
    // Target of the symbolic link that replaces R/nowALink; its 8 bytes equal the left file's
    // contents.
    WriteFile(dir / "target", "contents");
    using LISTED = CFolderCompareMethods::LISTED_SIDES;
    // Four rounds cover every combination of ring or usual reads with opening to describe or
    // describing by name. Every round lists and changes the same files again.
    for (const auto& [ring, listed] : {std::pair{true, LISTED::kOpenToDescribe}, {false, LISTED::kOpenToDescribe},
                                       {true, LISTED::kDescribeByName}, {false, LISTED::kDescribeByName}})
    {
        const std::string how = std::string(ring ? " ring" : " usual") +
                                (listed == LISTED::kOpenToDescribe ? ", opened" : ", by name");
        const std::unique_ptr<CFolder> left(OpenRootFolder(dir / "L")), right(OpenRootFolder(dir / "R"));
        // Listing by name only leaves each item's description pending, so the changes made next
        // are not reflected in any recorded size.
        ASSERT_TRUE(left->ScanFilesUndescribed());
        ASSERT_TRUE(right->ScanFilesUndescribed());
        ASSERT_EQ(::unlink((dir / "L/vanished").c_str()), 0);
        ASSERT_EQ(::unlink((dir / "R/nowAFolder").c_str()), 0);
        ASSERT_EQ(::mkdir((dir / "R/nowAFolder").c_str(), 0755), 0);
        ASSERT_EQ(::unlink((dir / "R/nowALink").c_str()), 0);
        ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "R/nowALink").c_str()), 0);
        std::vector<CFolderCompareMethods::BINARY_PAIR> pairs;
        for (const CASE& c : cases)
        {
            CFolderItem* sides[2] = {};
            for (int side = 0; side < 2; ++side)
                for (CFolderItem* child : *(side == 0 ? left : right)->GetChildren())
                    if (child->GetName() == c.name)
                        sides[side] = child;
            ASSERT_NE(sides[0], nullptr);
            ASSERT_NE(sides[1], nullptr);
            // Only the left side's pending state is checked before the batch; after it, both sides
            // must be described.
            EXPECT_TRUE(sides[0]->IsDescriptionPending()) << c.name;
            pairs.push_back({sides[0], sides[1]});
        }
        // The thread's read ring is made on first use and kept: it is not a file left open.
        platform::PrepareWholeFileReads();
        // The baseline is taken after the ring exists, so the ring's own descriptor is counted in
        // every later comparison.
        const std::size_t descriptors = OpenDescriptors();
        {
            CFolderDescriptorScope folders(left.get(), right.get());
            // OpenAll opens the folders' descriptors, and withFolders is counted after that, so
            // the check after the batch sees only files left open by the reads.
            folders.OpenAll();
            const std::size_t withFolders = OpenDescriptors();
            platform::AllowFileRing(ring);
            CFolderCompareMethods::CompareBinaryPairs(pairs, listed);
            platform::AllowFileRing(true);
            // After the batch, the count must equal withFolders, meaning no file descriptor stays
            // open, including those for the gone, replaced and linked files.
            EXPECT_EQ(OpenDescriptors(), withFolders) << how;
        }
        // Once the scope ends, the count must be back to the baseline, so the scope's folder
        // descriptors are closed as well.
        EXPECT_EQ(OpenDescriptors(), descriptors);
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            const CASE& c = cases[i];
            EXPECT_EQ(pairs[i].m_nResult, c.expected) << c.name << how;
            for (const CFolderItem* side : {pairs[i].m_pLeft, pairs[i].m_pRight})
                EXPECT_FALSE(side->IsDescriptionPending()) << c.name << how;
        }
        const auto sizeOf = [&](std::size_t i, int side) {
            return (side == 0 ? pairs[i].m_pLeft : pairs[i].m_pRight)->GetSize();
        };
        // Index 2 is "sizes": the right side is "longer one", 10 bytes.
        EXPECT_EQ(sizeOf(2, 1), 10u) << how;
        EXPECT_EQ(sizeOf(4, 0), kBlock + 10) << how;
        // Index 6 is "vanished": its left file was unlinked after the listing, so describing it
        // records ENOENT.
        EXPECT_EQ(pairs[6].m_pLeft->GetError(), ENOENT) << "gone since the listing" << how;
        EXPECT_TRUE(pairs[7].m_pRight->HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY)) << how;
        // Index 8 is "nowALink": the size is 8, the length of "contents" in the link's target.
        EXPECT_EQ(sizeOf(8, 1), 8u) << "a link is described by its target" << how;
        // Back to what the next round lists.
        ASSERT_EQ(::rmdir((dir / "R/nowAFolder").c_str()), 0);
        ASSERT_EQ(::unlink((dir / "R/nowALink").c_str()), 0);
        WriteFile(dir / "L/vanished", "contents");
        WriteFile(dir / "R/nowAFolder", "contents");
        WriteFile(dir / "R/nowALink", "contents");
    }
}

// rules is a set of RULE_ flags; lineFilter is a pattern that the cases show taking effect only
// together with RULE_IGNORELINESMATCHINGFILTER.
struct TEXT_CASE
{
    const char* name;
    std::string left;
    std::string right;
    std::uint32_t rules;
    const char* lineFilter;
    int expected; // number of difference sections
};

void PrintTo(const TEXT_CASE& c, std::ostream* os)
{
    *os << c.name;
}

class TextMethod : public testing::TestWithParam<TEXT_CASE>
{
};

// The returned count of difference sections doubles as the verdict: 0 means CONTENT_SAME and any
// other count means CONTENT_DIFFERENT.
TEST_P(TextMethod, CountsDifferenceSectionsUnderTheRuleSubset)
{
    const TEXT_CASE& c = GetParam();
    TempDir dir;
    WriteFile(dir / "l", c.left);
    WriteFile(dir / "r", c.right);
    CFileInfoEx left = Loaded(dir / "l"), right = Loaded(dir / "r");
    FOLDER_METHOD_SETTINGS settings;
    // SetTextRules takes the flags together with the filter pattern, so a filter is held only when
    // its rule is set.
    settings.SetTextRules(c.rules, c.lineFilter);
    std::uint32_t content = 0;
    EXPECT_EQ(CFolderCompareMethods(settings).CompareText(left, right, content), c.expected);
    EXPECT_EQ(content, c.expected == 0 ? CONTENT_SAME : CONTENT_DIFFERENT);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMethod,
    testing::Values(TEXT_CASE{"Identical", "a\nb\n", "a\nb\n", 0, "", 0},
                    TEXT_CASE{"TwoSeparateChanges", "a\nb\nc\nd\ne\n", "A\nb\nc\nd\nE\n", 0, "", 2},
                    TEXT_CASE{"AllSpaceIgnored", "int  x = 1;\n", "int x=1;\n", RULE_IGNOREALLSPACE, "", 0},
                    TEXT_CASE{"SpaceChangesIgnored", "a  b\n", "a b\n", RULE_IGNORESPACEDIFFERENCES, "", 0},
                    TEXT_CASE{"SpaceMatters", "a  b\n", "a b\n", 0, "", 1},
                    TEXT_CASE{"CaseIgnored", "Hello\n", "hELLO\n", RULE_IGNORECASE, "", 0},
                    TEXT_CASE{"BlankLinesIgnored", "a\n\nb\n", "a\nb\n\n\n", RULE_IGNOREBLANKLINES, "", 0},
                    TEXT_CASE{"FilteredLinesIgnored", "x\n# one\ny\n", "x\n# two\ny\n",
                              RULE_IGNORELINESMATCHINGFILTER, "^#", 0},
                    TEXT_CASE{"FilterWithoutItsRule", "x\n# one\n", "x\n# two\n", 0, "^#", 1},
                    // Leading and trailing space, line ends and comments are not rules of this method.
                    TEXT_CASE{"LeadingSpaceRuleNotApplied", "  a\n", "a\n", RULE_IGNORELEADINGSPACE, "", 1},
                    TEXT_CASE{"TrailingSpaceRuleNotApplied", "a  \n", "a\n", RULE_IGNORETRAILINGSPACE, "", 1},
                    TEXT_CASE{"LineEndRuleNotApplied", "a\r\nb\r\n", "a\nb\n", RULE_IGNOREEOL, "", 1},
                    TEXT_CASE{"SameTextInUtf16AndUtf8",
                              std::string("\xFF\xFE"
                                          "a\0\n\0b\0\n\0",
                                          10),
                              "\xEF\xBB\xBF"
                              "a\nb\n",
                              0, "", 0},
                    TEXT_CASE{"Utf16BigEndianDiffers", std::string("\xFE\xFF\0a\0\n", 6), "b\n", 0, "", 1}),
    [](const testing::TestParamInfo<TEXT_CASE>& info) { return std::string(info.param.name); });

// When one side is binary, the text method falls back to the binary method, so the result is that
// method's 1 or 0.
TEST(TextMethodFallback, BinarySideUsesTheBinaryMethod)
{
    TempDir dir;
    WriteFile(dir / "t", "abc\n");
    WriteFile(dir / "b", std::string("ab\0\n", 4));
    CFileInfoEx text = Loaded(dir / "t"), binary = Loaded(dir / "b");
    std::uint32_t content = 0;
    // The binary method's outcome stands: 1, not a number of sections.
    EXPECT_EQ(CFolderCompareMethods().CompareText(text, binary, content), 1);
    EXPECT_EQ(content, CONTENT_DIFFERENT);
    CFileInfoEx binary2 = Loaded(dir / "b");
    // A second description of the same binary file compares equal through the same fallback.
    EXPECT_EQ(CFolderCompareMethods().CompareText(binary, binary2, content), 0);
    EXPECT_EQ(content, CONTENT_SAME);
}

// A byte-order mark makes a file text however many NUL bytes follow, so such a file reaches the line
// comparison, which compares texts holding NUL as bytes and reports equal or different without any
// section. The method takes that verdict: counting sections alone would call every such pair "same".
// The rules play no part then, as the bytes decide.
TEST(TextMethodWithNul, MarkedTextHoldingNulIsComparedAsBytes)
{
    struct CASE
    {
        const char* name;
        std::string left;
        std::string right;
        std::uint32_t rules;
        int expected;
    };
    const std::string utf8Mark = "\xEF\xBB\xBF";
    const std::string utf16Mark = "\xFF\xFE";
    // The third case differs only in letter case, yet with RULE_IGNORECASE set it still expects 1,
    // because the NUL bytes make the byte comparison decide.
    const CASE cases[] = {
        {"Utf8AgainstSameTextWithoutNul", utf8Mark + std::string("a\0b\n", 4), utf8Mark + "ab\n", 0, 1},
        {"Utf16AgainstSameTextWithoutNul", utf16Mark + std::string("a\0\0\0b\0\n\0", 8),
         utf16Mark + std::string("a\0b\0\n\0", 6), 0, 1},
        {"NulOnBothSidesEqualUnderTheRules", utf8Mark + std::string("A\0b\n", 4),
         utf8Mark + std::string("a\0b\n", 4), RULE_IGNORECASE, 1},
        {"IdenticalBytes", utf8Mark + std::string("a\0b\n", 4), utf8Mark + std::string("a\0b\n", 4), 0, 0},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir / "l", c.left);
        WriteFile(dir / "r", c.right);
        CFileInfoEx left = Loaded(dir / "l"), right = Loaded(dir / "r");
        // Both sides are confirmed as text first, so the result below comes from the line
        // comparison and not from the binary fallback.
        ASSERT_EQ(left.DetectFileType(), 1);
        ASSERT_EQ(right.DetectFileType(), 1);
        FOLDER_METHOD_SETTINGS settings;
        settings.SetTextRules(c.rules, "");
        std::uint32_t content = 0;
        EXPECT_EQ(CFolderCompareMethods(settings).CompareText(left, right, content), c.expected);
        EXPECT_EQ(content, c.expected == 0 ? CONTENT_SAME : CONTENT_DIFFERENT);
    }
}

TEST(TextMethodFallback, VanishedTextFileIsAnError)
{
    TempDir dir;
    WriteFile(dir / "l", "a\n");
    WriteFile(dir / "r", "a\n");
    CFileInfoEx left = Loaded(dir / "l"), right = Loaded(dir / "r");
    // The file types are detected while both files exist, so the text path is chosen; the read
    // that follows then fails on the missing right file.
    ASSERT_EQ(left.DetectFileType(), 1);
    ASSERT_EQ(right.DetectFileType(), 1);
    ::unlink((dir / "r").c_str());
    std::uint32_t content = 0;
    EXPECT_EQ(CFolderCompareMethods().CompareText(left, right, content), -1);
    EXPECT_EQ(content, CONTENT_ERROR);
}

// A pattern that does not compile leaves no filter. A valid pattern is dropped again when the rule
// flag is cleared.
TEST(MethodSettings, InvalidLineFilterLeavesNoFilter)
{
    FOLDER_METHOD_SETTINGS settings;
    settings.SetTextRules(RULE_IGNORELINESMATCHINGFILTER, "\\(");
    EXPECT_EQ(settings.m_lineFilter, nullptr);
    settings.SetTextRules(RULE_IGNORELINESMATCHINGFILTER, "^#");
    EXPECT_NE(settings.m_lineFilter, nullptr);
    settings.SetTextRules(0, "^#");
    EXPECT_EQ(settings.m_lineFilter, nullptr);
}

// l and r have the same 11-byte length and differ in one byte, while r2 equals l. The left side's
// time is set 100 s after the other two.
class RunMethods : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_dir / "l", "same bytes\n");
        WriteFile(m_dir / "r", "same bytez\n");
        WriteFile(m_dir / "r2", "same bytes\n");
        m_left = Loaded(m_dir / "l");
        m_right = Loaded(m_dir / "r");
        m_equal = Loaded(m_dir / "r2");
        m_left.m_ftLastWriteTime = kBaseTime + 100 * kSecond;
        m_right.m_ftLastWriteTime = m_equal.m_ftLastWriteTime = kBaseTime;
    }

    TempDir m_dir;
    CFileInfoEx m_left, m_right, m_equal;
};

TEST_F(RunMethods, SizeAloneCannotSeeEqualSizedChanges)
{
    std::uint32_t bits = ~0u, content = 99;
    // With equal sizes the size method finds nothing. RunMethods returns 0 and leaves the bit word
    // at 0, even though it started at all bits set.
    EXPECT_EQ(CFolderCompareMethods().RunMethods(m_left, m_right, false, METHOD_SIZE, bits, content), 0u);
    EXPECT_EQ(bits, 0u);
    // No content method ran, so the content outcome is CONTENT_NONE rather than the 99 it started
    // with.
    EXPECT_EQ(content, CONTENT_NONE);
}

TEST_F(RunMethods, ContentResultAndTimeBitTogether)
{
    std::uint32_t bits = 0, content = 0;
    const CFolderCompareMethods methods;
    // The returned word carries only DIFF_LMTIME, because the checksums agree; the checksum still
    // sets the content outcome to CONTENT_SAME.
    EXPECT_EQ(methods.RunMethods(m_left, m_equal, false, METHOD_LMTIME | METHOD_CRC32, bits, content),
              DIFF_LMTIME);
    EXPECT_EQ(content, CONTENT_SAME);
    methods.RunMethods(m_left, m_right, false, METHOD_LMTIME | METHOD_SIZE | METHOD_CRC32 | METHOD_BINARY,
                       bits, content);
    // DIFF_SIZE is absent because the sizes are equal. The checksum and binary methods both run on
    // the one-byte difference, and the outcome is CONTENT_DIFFERENT.
    EXPECT_EQ(bits, DIFF_LMTIME | DIFF_CRC);
    EXPECT_EQ(content, CONTENT_DIFFERENT);
}

TEST_F(RunMethods, FoldersRunOnlyTimeAndAttributes)
{
    TempDir a, b;
    CFileInfoEx left = Loaded(a.Path()), right = Loaded(b.Path());
    left.m_ftLastWriteTime = kBaseTime + 100 * kSecond;
    right.m_ftLastWriteTime = kBaseTime;
    left.m_dwAttributes |= platform::FILE_ATTRIBUTE_READONLY;
    FOLDER_METHOD_SETTINGS settings;
    settings.m_bIgnoreFolderDifferences = false;
    std::uint32_t bits = 0, content = 0;
    // Every method bit is requested, yet for folders only time and attributes give bits and the
    // content outcome stays CONTENT_NONE.
    EXPECT_EQ(CFolderCompareMethods(settings).RunMethods(left, right, true, 0xFFFFFFFF, bits, content),
              DIFF_LMTIME | DIFF_ATTRIBUTES);
    EXPECT_EQ(content, CONTENT_NONE);
    settings.m_bIgnoreFolderDifferences = true;
    // With folder differences ignored, the same folder pair gives no bits at all.
    EXPECT_EQ(CFolderCompareMethods(settings).RunMethods(left, right, true, 0xFFFFFFFF, bits, content), 0u);
}

TEST_F(RunMethods, AReadErrorIsNotOverwrittenByALaterMethod)
{
    // The checksum cannot be computed (the file is gone); the text method that follows falls back to
    // the binary method, which fails as well, and the error stays either way.
    CFileInfoEx gone = Loaded(m_dir / "r2");
    ::unlink((m_dir / "r2").c_str());
    std::uint32_t bits = 0, content = 0;
    // The checksum fails first, and the text method that follows does not replace CONTENT_ERROR.
    CFolderCompareMethods().RunMethods(m_left, gone, false, METHOD_CRC32 | METHOD_TEXT, bits, content);
    EXPECT_EQ(content, CONTENT_ERROR);
    WriteFile(m_dir / "r2", "same bytes\n"); // back, but the checksum method already failed
    // Even with the file written back, the pair with the binary method after the checksum still
    // ends with CONTENT_ERROR.
    CFolderCompareMethods().RunMethods(m_left, gone, false, METHOD_CRC32 | METHOD_BINARY, bits, content);
    EXPECT_EQ(content, CONTENT_ERROR);
}

} // namespace
