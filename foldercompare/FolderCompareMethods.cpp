#include "foldercompare/FolderCompareMethods.h"

#include "definitions/CompareParams.h"
#include "filesystem/FileHelpers.h"
#include "filesystem/FileInfoEx.h"
#include "filesystem/FolderDescriptors.h"
#include "filesystem/FolderItem.h"
#include "platform/FileIo.h"
#include "platform/FileTime.h"
#include "platform/Regex.h"
#include "platform/WholeFileReads.h"
#include "textcompare/ComparisonText.h"
#include "textcompare/ComparisonTextLoader.h"
#include "textcompare/TextCompare.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads of 256 KiB: the 4096-byte reads of the original method spend most of their time in system
// calls (dd bs=4k runs at a twelfth of dd bs=1M here); two such blocks stay in the second-level cache.
constexpr std::size_t kBinaryBlockSize = 256 * 1024;
// Files up to this size are read in blocks of 64 KiB, into buffers of that size: the first touch of
// each fresh page of a buffer costs more than the system calls that larger blocks would save on them,
// and most trees hold no larger file. Small files are packed into such a buffer for batched reads.
constexpr std::size_t kSmallBlockSize = 64 * 1024;
constexpr std::uint64_t kSmallBlocksUpTo = 1024 * 1024;

// The rules the text method applies: white space, case, blank lines and the line filter. Leading
// and trailing space, line ends and comments are left to the text comparison itself.
constexpr std::uint32_t kTextMethodRules = RULE_IGNOREALLSPACE | RULE_IGNORESPACEDIFFERENCES |
                                           RULE_IGNORETABEXPANSION | RULE_IGNORECASE | RULE_IGNOREBLANKLINES |
                                           RULE_IGNORELINESMATCHINGFILTER;

// O_NONBLOCK: opening a FIFO would otherwise wait for a writer; it changes nothing for regular files.
constexpr int kBinaryOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

std::uint32_t ContentOf(int result)
{
    return result == 0 ? CONTENT_SAME : (result > 0 ? CONTENT_DIFFERENT : CONTENT_ERROR);
}

int Sign(std::int64_t difference)
{
    return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
}

template <typename T> int CompareValues(T left, T right)
{
    return left > right ? 1 : (left < right ? -1 : 0);
}

void SetBit(std::uint32_t& bits, std::uint32_t bit, bool set)
{
    bits = set ? (bits | bit) : (bits & ~bit);
}

// The two read buffers of the binary method, allocated once per thread and reused for every pair:
// fresh memory for each pair would cost a page fault per 4 KiB touched. One byte more than a block, so
// that the last read can ask for a byte beyond the recorded end.
struct BINARY_BUFFERS
{
    std::unique_ptr<char[]> m_data[2];
    std::size_t m_nBlock = 0;

    // The two buffers, each room for a block of `block` bytes and one byte more.
    std::array<char*, 2> Get(std::size_t block)
    {
        if (m_nBlock < block)
        {
            for (auto& data : m_data)
            {
                data.reset();
                data = std::make_unique_for_overwrite<char[]>(block + 1);
            }
            m_nBlock = block;
        }
        return {m_data[0].get(), m_data[1].get()};
    }
};

BINARY_BUFFERS& ThreadBinaryBuffers()
{
    thread_local BINARY_BUFFERS buffers;
    return buffers;
}

class CReadOnlyFile
{
public:
    CReadOnlyFile() = default;
    ~CReadOnlyFile()
    {
        if (m_fd >= 0)
            platform::ClosePlain(m_fd);
    }
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    // Opens the file, or takes `fd` when it is open already (as the file's description was read).
    // Only a file recorded as empty is checked to be a regular file: FIFOs and devices are
    // recorded with size 0, and whatever replaced a non-empty file since the scan shows in the reads.
    bool Open(const CFileInfoEx& info, std::uint64_t recordedSize, int fd)
    {
        m_fd = fd >= 0 ? fd : OpenFileOf(info, kBinaryOpenFlags);
        if (m_fd < 0)
            return false;
        if (recordedSize == 0)
        {
            struct stat st
            {
            };
            return ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
        }
        if (recordedSize > kBinaryBlockSize)
            ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return true;
    }

    // Reads up to `limit` bytes, stopping once at least `enough` have come or the file ends; the byte
    // count, or -1 on an error. A regular file gives short counts only at its end, so asking for one
    // byte more than expected tells in the same call whether the file goes on.
    long Read(char* buffer, std::size_t enough, std::size_t limit)
    {
        std::size_t done = 0;
        while (done < enough)
        {
            const ssize_t n = platform::ReadPlain(m_fd, buffer + done, limit - done);
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    }

private:
    int m_fd = -1;
};

// 0 same, 1 different, -1 error, for two files whose recorded sizes are both `size`. A file that ends
// before or goes on after the recorded size changed since the scan or while being read. The reads
// follow the recorded size, so that a small file costs one read. `open`: descriptors of the files
// when they are open already (-1 where not), which this takes over.
int CompareFileBytes(const CFileInfoEx& left, const CFileInfoEx& right, std::uint64_t size,
                     std::array<int, 2> open)
{
    CReadOnlyFile files[2];
    if (!files[0].Open(left, size, open[0]))
    {
        if (open[1] >= 0)
            platform::ClosePlain(open[1]);
        return -1;
    }
    if (!files[1].Open(right, size, open[1]))
        return -1;
    const std::size_t block = size <= kSmallBlocksUpTo ? kSmallBlockSize : kBinaryBlockSize;
    const std::array<char*, 2> blocks = ThreadBinaryBuffers().Get(block);
    for (std::uint64_t remaining = size; remaining > 0;)
    {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, block));
        const std::size_t limit = wanted == remaining ? wanted + 1 : wanted;
        const long left = files[0].Read(blocks[0], wanted, limit);
        const long right = files[1].Read(blocks[1], wanted, limit);
        if (left != static_cast<long>(wanted) || right != static_cast<long>(wanted))
            return -1;
        if (std::memcmp(blocks[0], blocks[1], wanted) != 0)
            return 1;
        remaining -= wanted;
    }
    return 0;
}

// CompareBinary on files that may be open already (`open` as for CompareFileBytes).
int CompareBinaryOpen(const CFileInfoEx& left, const CFileInfoEx& right, std::array<int, 2> open,
                      std::uint32_t& contentResult)
{
    int result = 1;
    if (left.GetSize() == right.GetSize())
        result = CompareFileBytes(left, right, left.GetSize(), open);
    else
        for (const int fd : open)
            if (fd >= 0)
                platform::ClosePlain(fd);
    contentResult = ContentOf(result);
    return result;
}

// The same text in two encodings compares equal: marks go, UTF-16 becomes internal text. Its NUL
// characters stay, so that a text holding them is compared as bytes, and so does an odd last byte,
// so that it still counts as a difference.
constexpr COMPARISON_TEXT_OPTIONS kTextMethodOptions{.m_bKeepUtf16Nul = true, .m_bKeepOddByte = true};

} // namespace

void FOLDER_METHOD_SETTINGS::SetTextRules(std::uint32_t rules, std::string_view lineFilter, int tabSize)
{
    m_dwTextRules = rules;
    m_nTabSize = tabSize;
    m_lineFilter.reset();
    if ((rules & RULE_IGNORELINESMATCHINGFILTER) && !lineFilter.empty())
    {
        auto filter = std::make_shared<platform::CRegex>();
        if (CompileLineFilter(lineFilter, *filter))
            m_lineFilter = std::move(filter);
    }
}

CFolderCompareMethods::CFolderCompareMethods(FOLDER_METHOD_SETTINGS settings)
    : m_settings(std::move(settings))
{
}

int CFolderCompareMethods::CompareFileType(CFileInfoEx& left, CFileInfoEx& right, std::uint32_t& diffBits)
{
    const bool differ = left.DetectFileType(false) != right.DetectFileType(false);
    SetBit(diffBits, DIFF_TYPE, differ);
    return differ ? 1 : 0;
}

int CFolderCompareMethods::CompareTime(const CFileInfoEx& left, const CFileInfoEx& right, bool isFolder,
                                       std::uint32_t& diffBits) const
{
    diffBits &= ~DIFF_LMTIME;
    if (isFolder && m_settings.m_bIgnoreFolderDifferences)
        return 0;
    const platform::FileTime leftTime = left.GetLastWriteFileTime();
    const platform::FileTime rightTime = right.GetLastWriteFileTime();
    int result = 0;
    if (m_settings.m_nTimeTolerance > 0)
    {
        // Both sides are shifted by the same local offset, so whole seconds since any epoch compare alike.
        const auto leftSeconds = static_cast<std::int64_t>(leftTime / platform::kTicksPerSecond);
        const auto rightSeconds = static_cast<std::int64_t>(rightTime / platform::kTicksPerSecond);
        const std::int64_t difference = leftSeconds - rightSeconds;
        if (difference > m_settings.m_nTimeTolerance || -difference > m_settings.m_nTimeTolerance)
            result = Sign(difference);
    }
    else
    {
        result = CompareValues(leftTime, rightTime);
    }
    SetBit(diffBits, DIFF_LMTIME, result != 0);
    return result;
}

int CFolderCompareMethods::CompareSize(const CFileInfoEx& left, const CFileInfoEx& right,
                                       std::uint32_t& diffBits)
{
    const int result = CompareValues(left.GetSize(), right.GetSize());
    SetBit(diffBits, DIFF_SIZE, result != 0);
    return result;
}

int CFolderCompareMethods::CompareAttributes(const CFileInfoEx& left, const CFileInfoEx& right, bool isFolder,
                                             std::uint32_t& diffBits) const
{
    diffBits &= ~DIFF_ATTRIBUTES;
    if (isFolder && m_settings.m_bIgnoreFolderDifferences)
        return 0;
    const bool differ = left.m_dwAttributes != right.m_dwAttributes;
    SetBit(diffBits, DIFF_ATTRIBUTES, differ);
    return differ ? 1 : 0;
}

int CFolderCompareMethods::CompareVersion(CFileInfoEx& left, CFileInfoEx& right, std::uint32_t& diffBits)
{
    left.LoadVersion(false);
    right.LoadVersion(false);
    std::uint32_t leftMS = 0, leftLS = 0, rightMS = 0, rightLS = 0;
    left.GetVersion(leftMS, leftLS);
    right.GetVersion(rightMS, rightLS);
    int result = CompareValues(leftMS, rightMS);
    if (result == 0)
        result = CompareValues(leftLS, rightLS);
    SetBit(diffBits, DIFF_VERSION, result != 0);
    return result;
}

namespace {

// The cached checksum, told apart from a failed read: the file information keeps 0 for both, so a 0
// is checked once more (the empty file's CRC-32 is 0 as well).
bool ChecksumOf(CFileInfoEx& info, std::uint32_t& crc)
{
    crc = info.ComputeCRC(false);
    if (crc != 0)
        return true;
    return ComputeFileCRC(info.GetPath(), crc) && crc == 0;
}

} // namespace

int CFolderCompareMethods::CompareCRC(CFileInfoEx& left, CFileInfoEx& right, std::uint32_t& diffBits,
                                      std::uint32_t& contentResult)
{
    diffBits &= ~DIFF_CRC;
    std::uint32_t leftCrc = 0, rightCrc = 0;
    if (!ChecksumOf(left, leftCrc) || !ChecksumOf(right, rightCrc))
    {
        contentResult = CONTENT_ERROR;
        return -1;
    }
    const bool differ = leftCrc != rightCrc;
    SetBit(diffBits, DIFF_CRC, differ);
    contentResult = differ ? CONTENT_DIFFERENT : CONTENT_SAME;
    return differ ? 1 : 0;
}

int CFolderCompareMethods::CompareBinary(const CFileInfoEx& left, const CFileInfoEx& right,
                                         std::uint32_t& contentResult)
{
    return CompareBinaryOpen(left, right, {-1, -1}, contentResult);
}

namespace {

// A pair of CompareBinaryPairs with the descriptors its sides were opened through when they were
// described (-1 where not).
struct OPEN_PAIR
{
    CFolderCompareMethods::BINARY_PAIR* m_pPair;
    std::array<int, 2> m_files;
};

// Reads a run of pairs of equal, small sizes whole through the ring, each side into its half of the
// thread's buffers, and compares them. A pair whose files do not both read back at their recorded
// size (an error, a change since the scan, a short read) is left at -2 for the usual path to decide.
void CompareSmallPairs(std::span<OPEN_PAIR> pairs, std::span<platform::WHOLE_FILE_READ> reads)
{
    const bool read = platform::ReadWholeFiles(reads, kBinaryOpenFlags);
    for (std::size_t i = 0; i < pairs.size(); ++i)
    {
        const platform::WHOLE_FILE_READ& left = reads[2 * i];
        const platform::WHOLE_FILE_READ& right = reads[2 * i + 1];
        // What the ring closed is no longer the pair's to read.
        pairs[i].m_files = {left.m_nFile, right.m_nFile};
        if (!read)
            continue;
        CFolderCompareMethods::BINARY_PAIR& pair = *pairs[i].m_pPair;
        const auto size = static_cast<long>(pair.m_pLeft->GetSize());
        if (left.m_nResult != size || right.m_nResult != size)
            continue;
        const int result =
            std::memcmp(left.m_pBuffer, right.m_pBuffer, static_cast<std::size_t>(size)) != 0 ? 1 : 0;
        pair.m_nResult = result;
        pair.m_dwContent = ContentOf(result);
    }
}

// Where the ring can read `item`'s file: through its open descriptor, else by its name relative to
// its folder's descriptor.
bool RingCanRead(const CFolderItem& item, int fd, platform::WHOLE_FILE_READ& read)
{
    read.m_nFile = fd;
    return fd >= 0 || FolderRelativeName(item, read.m_nFolder, read.m_pName);
}

} // namespace

void CFolderCompareMethods::CompareBinaryPairs(std::span<BINARY_PAIR> pairs, LISTED_SIDES listed)
{
    constexpr int kUndecided = -2;
    thread_local std::vector<OPEN_PAIR> open;
    open.clear();
    for (BINARY_PAIR& pair : pairs)
    {
        pair.m_nResult = kUndecided;
        std::array<int, 2> files{-1, -1};
        if (listed == LISTED_SIDES::kDescribeByName)
        {
            DescribeListedFile(*pair.m_pLeft);
            DescribeListedFile(*pair.m_pRight);
        }
        else
        {
            if (pair.m_pLeft->IsDescriptionPending())
                files[0] = OpenListedFile(*pair.m_pLeft, kBinaryOpenFlags);
            if (pair.m_pRight->IsDescriptionPending())
                files[1] = OpenListedFile(*pair.m_pRight, kBinaryOpenFlags);
        }
        open.push_back({&pair, files});
    }
    const std::array<char*, 2> arenas = ThreadBinaryBuffers().Get(kSmallBlockSize);
    // Each side's files are packed into one block-sized buffer, one byte more than recorded each, so
    // that a file that grew since the scan shows.
    constexpr std::size_t kArena = kSmallBlockSize + 1;
    thread_local std::vector<platform::WHOLE_FILE_READ> reads;
    std::size_t first = 0;
    std::size_t used = 0;
    reads.clear();
    const auto flush = [&](std::size_t end) {
        if (!reads.empty())
            CompareSmallPairs(std::span(open).subspan(first, end - first), reads);
        reads.clear();
        used = 0;
        first = end;
    };
    for (std::size_t i = 0; i < open.size(); ++i)
    {
        const BINARY_PAIR& pair = *open[i].m_pPair;
        const std::uint64_t size = pair.m_pLeft->GetSize();
        platform::WHOLE_FILE_READ left, right;
        const bool small = size != 0 && size == pair.m_pRight->GetSize() && size < kArena &&
                           RingCanRead(*pair.m_pLeft, open[i].m_files[0], left) &&
                           RingCanRead(*pair.m_pRight, open[i].m_files[1], right);
        if (!small)
        {
            // Left to the usual way, which runs once every run of small pairs is done: it reads
            // through the same buffers.
            flush(i);
            first = i + 1;
            continue;
        }
        if (used + size + 1 > kArena)
            flush(i);
        left.m_pBuffer = arenas[0] + used;
        right.m_pBuffer = arenas[1] + used;
        left.m_nLimit = right.m_nLimit = static_cast<std::size_t>(size) + 1;
        used += static_cast<std::size_t>(size) + 1;
        reads.push_back(left);
        reads.push_back(right);
    }
    flush(open.size());
    for (OPEN_PAIR& entry : open)
    {
        BINARY_PAIR& pair = *entry.m_pPair;
        if (pair.m_nResult == kUndecided)
            pair.m_nResult = CompareBinaryOpen(*pair.m_pLeft, *pair.m_pRight, entry.m_files, pair.m_dwContent);
        else
            for (const int fd : entry.m_files)
                if (fd >= 0)
                    platform::ClosePlain(fd);
    }
}

int CFolderCompareMethods::CompareText(CFileInfoEx& left, CFileInfoEx& right,
                                       std::uint32_t& contentResult) const
{
    if (left.DetectFileType(false) != 1 || right.DetectFileType(false) != 1)
        return CompareBinary(left, right, contentResult);

    CComparisonTextLoader files[2] = {CComparisonTextLoader(kTextMethodOptions),
                                      CComparisonTextLoader(kTextMethodOptions)};
    if (files[0].Load(left.GetPath()) != 0 || files[1].Load(right.GetPath()) != 0)
    {
        contentResult = CONTENT_ERROR;
        return -1;
    }
    const std::uint32_t rules = m_settings.m_dwTextRules & kTextMethodRules;
    std::string comparisonTexts[2];
    const std::array<std::string_view, 2> texts = {
        ComparisonTextOf(files[0].GetText(), rules, nullptr, comparisonTexts[0]),
        ComparisonTextOf(files[1].GetText(), rules, nullptr, comparisonTexts[1])};
    CTextCompare compare;
    ApplyRules(compare, rules, m_settings.m_lineFilter.get(), m_settings.m_nTabSize);
    int binaryResult = 0;
    CTextSectionList sections;
    compare.Compare(texts, binaryResult, sections);
    int result = 0;
    if (binaryResult != 0)
    {
        // A text with NUL bytes inside is compared as bytes by the line comparison.
        result = binaryResult == 1 ? 0 : 1;
    }
    else
    {
        for (const CTextSection& section : sections.Sections())
            result += (section.nKind & 0xFF) != SECTION_IGNORED ? 1 : 0;
    }
    contentResult = result == 0 ? CONTENT_SAME : CONTENT_DIFFERENT;
    return result;
}

std::uint32_t CFolderCompareMethods::RunMethods(CFileInfoEx& left, CFileInfoEx& right, bool isFolder,
                                                std::uint32_t methods, std::uint32_t& diffBits,
                                                std::uint32_t& contentResult) const
{
    diffBits = 0;
    contentResult = CONTENT_NONE;
    if (methods & METHOD_LMTIME)
        CompareTime(left, right, isFolder, diffBits);
    if (methods & METHOD_ATTRIBUTES)
        CompareAttributes(left, right, isFolder, diffBits);
    if (isFolder)
        return diffBits;
    if (methods & METHOD_TYPE)
        CompareFileType(left, right, diffBits);
    if (methods & METHOD_SIZE)
        CompareSize(left, right, diffBits);
    if (methods & METHOD_VERSION)
        CompareVersion(left, right, diffBits);
    // Each content method overwrites the result of the one before, but an error stays: a file that
    // could not be read is not reported the same because a later method happened to succeed.
    const auto update = [&contentResult](std::uint32_t result)
    {
        if (contentResult != CONTENT_ERROR)
            contentResult = result;
    };
    std::uint32_t result = CONTENT_NONE;
    if (methods & METHOD_CRC32)
    {
        CompareCRC(left, right, diffBits, result);
        update(result);
    }
    if (methods & METHOD_BINARY)
    {
        CompareBinary(left, right, result);
        update(result);
    }
    if (methods & METHOD_TEXT)
    {
        CompareText(left, right, result);
        update(result);
    }
    return diffBits;
}
