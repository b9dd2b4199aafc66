#include "textfiles/UniMemFile.h"

#include "platform/CodePages.h"
#include "platform/LargeBuffer.h"
#include "textfiles/LineBreakScan.h"
#include "textfiles/UnicodeConversion.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A file whose size is not known (a kernel file reports 0) starts with this much room.
constexpr std::size_t kReadChunk = 1 << 16;
// Text memory from this size (one huge page) on is mapped and asked for huge pages: the first touch
// of a 4 KiB page costs about as much as copying 40 KiB, which would dominate reading big files.
constexpr std::size_t kMapThreshold = 2u << 20;

std::size_t PageRound(std::size_t bytes)
{
    constexpr std::size_t kPage = 4096;
    return (bytes + kPage - 1) / kPage * kPage;
}

// At least `size` bytes, not cleared; `size` becomes what was allocated. Blocks of kMapThreshold
// bytes and more are mapped, smaller ones come from the heap: ReleaseText tells them apart by size.
char* AllocateText(std::size_t& size)
{
    if (size < kMapThreshold)
        return static_cast<char*>(std::malloc(size));
    size = PageRound(size);
    return static_cast<char*>(platform::MapHugePageMemory(size));
}

void ReleaseText(char* data, std::size_t size)
{
    if (data == nullptr)
        return;
    if (size >= kMapThreshold)
        munmap(data, size);
    else
        std::free(data);
}

// Grows a block from AllocateText to at least `size` bytes, keeping the first `used`; null (and the
// block unchanged) when there is no memory.
char* GrowText(char* data, std::size_t used, std::size_t& capacity, std::size_t size)
{
    if (capacity >= kMapThreshold)
    {
        // mremap moves the pages instead of copying them.
        size = PageRound(size);
        void* p = mremap(data, capacity, size, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            return nullptr;
        capacity = size;
        return static_cast<char*>(p);
    }
    if (size < kMapThreshold)
    {
        char* p = static_cast<char*>(std::realloc(data, size));
        if (p != nullptr)
            capacity = size;
        return p;
    }
    char* p = AllocateText(size);
    if (p == nullptr)
        return nullptr;
    std::memcpy(p, data, used);
    std::free(data);
    capacity = size;
    return p;
}

[[noreturn]] void OutOfMemory()
{
    std::fputs("out of memory while reading a text\n", stderr);
    std::abort();
}

} // namespace

UniMemFile::~UniMemFile()
{
    Close();
}

bool UniMemFile::OpenRead(const std::string& path)
{
    return Open(path, O_RDONLY);
}

bool UniMemFile::OpenUpdate(const std::string& path)
{
    return Open(path, O_RDWR);
}

bool UniMemFile::Open(const std::string& path, int openFlags)
{
    if (DoOpen(path, openFlags))
        return true;
    // Keep the reason across the cleanup.
    const UniFileError error = m_lastError;
    Close();
    m_lastError = error;
    return false;
}

bool UniMemFile::Close()
{
    bool ok = true;
    if (m_nFd >= 0 && close(m_nFd) != 0 && errno != EINTR)
    {
        SetApiError("close", errno);
        ok = false;
    }
    m_nFd = -1;
    m_bOpen = false;
    FreeMemory();
    m_nTextStart = 0;
    m_nPosition = 0;
    m_nLineNumber = -1;
    return ok;
}

bool UniMemFile::FetchStatus()
{
    if (m_nFd < 0)
        return FetchStatusByPath();
    return FetchStatus(m_nFd);
}

bool UniMemFile::DoOpen(const std::string& path, int openFlags)
{
    Close();
    SetPath(path);
    ResetForOpen();
    if (path.empty())
    {
        SetApiError("open", ENOENT);
        return false;
    }
    // Non-blocking so that a FIFO cannot hang the opening; regular files ignore the flag.
    m_nFd = open(m_strPath.c_str(), (openFlags & O_ACCMODE) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_nFd < 0)
    {
        SetApiError("open", errno);
        return false;
    }
    struct stat st;
    if (fstat(m_nFd, &st) != 0)
    {
        SetApiError("fstat", errno);
        return false;
    }
    if (S_ISDIR(st.st_mode))
    {
        SetApiError("read", EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        SetCustomError("not a regular file");
        return false;
    }
    m_nFileSize = st.st_size;
    m_bStatusFetched = true;
    if (m_nFileSize >= kMaxFileSize)
    {
        SetCustomError("UniMemFile cannot handle files over 2 gigabytes");
        return false;
    }
    if (!ReadAll())
        return false;
    m_bOpen = true;
    m_nLineNumber = 0;
    return true;
}

void UniMemFile::FreeMemory()
{
    ReleaseText(m_pContent, m_nContentCapacity);
    m_pContent = nullptr;
    m_nContentSize = 0;
    m_nContentCapacity = 0;
    ReleaseText(m_pText, m_nTextCapacity);
    m_pText = nullptr;
    m_nTextSize = 0;
    m_nTextCapacity = 0;
    m_bContentViewed = false;
    m_strScratch.clear();
    m_strScratch.shrink_to_fit();
}

// Reads to the end of the file rather than to the size fetched: a file that shrinks or grows while
// it is read gives what was there, never bytes that are not. The bytes go into memory that is not
// cleared first, with room for a NUL after them.
bool UniMemFile::ReadAll()
{
    FreeMemory();
    std::size_t capacity = static_cast<std::size_t>(m_nFileSize) + 1;
    if (m_nFileSize == 0)
        capacity = kReadChunk;
    m_pContent = AllocateText(capacity);
    if (m_pContent == nullptr)
    {
        SetApiError("read", ENOMEM);
        return false;
    }
    m_nContentCapacity = capacity;
    std::size_t used = 0;
    for (;;)
    {
        char probe[4096];
        const bool full = used + 1 == m_nContentCapacity;
        // Once the room is used up, a small read tells whether the file has grown.
        char* into = full ? probe : m_pContent + used;
        const std::size_t room = full ? sizeof probe : m_nContentCapacity - 1 - used;
        const ssize_t got = read(m_nFd, into, room);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            SetApiError("read", errno);
            FreeMemory();
            return false;
        }
        if (got == 0)
            break;
        if (full)
        {
            char* grown = GrowText(m_pContent, used, m_nContentCapacity,
                                   std::max(m_nContentCapacity * 2, used + 1 + kReadChunk));
            if (grown == nullptr)
            {
                SetApiError("read", ENOMEM);
                FreeMemory();
                return false;
            }
            m_pContent = grown;
            std::memcpy(m_pContent + used, probe, static_cast<std::size_t>(got));
        }
        used += static_cast<std::size_t>(got);
        if (static_cast<std::int64_t>(used) >= kMaxFileSize)
        {
            SetCustomError("UniMemFile cannot handle files over 2 gigabytes");
            FreeMemory();
            return false;
        }
    }
    m_pContent[used] = '\0';
    m_nContentSize = used;
    m_nFileSize = static_cast<std::int64_t>(used);
    return true;
}

int UniMemFile::LimitVectorWidth(int bits)
{
    return linebreaks::LimitVectorWidth(bits);
}

bool UniMemFile::ReadBom()
{
    m_nCharSize = 1;
    m_nTextStart = 0;
    bool found = true;
    const std::string_view data = GetContent();
    if (data.size() >= 2 && data.substr(0, 2) == "\xFF\xFE")
    {
        SetUnicodeKind(UNICODE_UCS2_LE);
        m_nTextStart = 2;
    }
    else if (data.size() >= 2 && data.substr(0, 2) == "\xFE\xFF")
    {
        SetUnicodeKind(UNICODE_UCS2_BE);
        m_nTextStart = 2;
    }
    else if (data.size() >= 3 && data.substr(0, 3) == "\xEF\xBB\xBF")
    {
        SetUnicodeKind(UNICODE_UTF8);
        m_nTextStart = 3;
    }
    else
    {
        found = false;
        m_nCharSize = m_nUnicodeKind == UNICODE_UCS2_LE || m_nUnicodeKind == UNICODE_UCS2_BE ? 2 : 1;
    }
    m_nPosition = m_nTextStart;
    m_bBomChecked = true;
    // Reading starts again: the converted lines of an earlier pass go.
    ReleaseText(m_pText, m_nTextCapacity);
    m_pText = nullptr;
    m_nTextSize = 0;
    m_nTextCapacity = 0;
    m_bContentViewed = false;
    return found;
}

UniMemFile::EReadWay UniMemFile::GetReadWay() const
{
    int kind = m_nUnicodeKind;
    if (kind == UNICODE_NONE && m_nCodePage >= 0)
    {
        // The UTF-16 code pages without a mark read as their Unicode kinds; UTF-8 is internal text.
        const unsigned cp = platform::ResolveCodePage(static_cast<unsigned>(m_nCodePage));
        if (cp == 1200)
            kind = UNICODE_UCS2_LE;
        else if (cp == 1201)
            kind = UNICODE_UCS2_BE;
        else if (cp == 65001)
            kind = UNICODE_UTF8;
    }
    switch (kind)
    {
    case UNICODE_UCS2_LE:
        return EReadWay::Utf16Le;
    case UNICODE_UCS2_BE:
        return EReadWay::Utf16Be;
    case UNICODE_UTF8:
        return EReadWay::Bytes;
    default:
        return EReadWay::Converted;
    }
}

bool UniMemFile::KeepsText() const
{
    return GetReadWay() != EReadWay::Converted;
}

bool UniMemFile::ReadLine(std::string& line)
{
    std::string eol;
    return ReadLine(line, eol);
}

bool UniMemFile::ReadLine(std::string& line, std::string& eol)
{
    line.clear();
    eol.clear();
    if (!m_bOpen || m_nPosition >= m_nContentSize)
        return false;
    const EReadWay way = GetReadWay();
    switch (way)
    {
    case EReadWay::Bytes:
    {
        UniLineView view;
        ReadBytesLines(&view, 1);
        line.assign(view.text, view.length);
        eol.assign(view.text + view.length, view.eolLength);
        break;
    }
    case EReadWay::Utf16Le:
    case EReadWay::Utf16Be:
    {
        const bool bigEndian = way == EReadWay::Utf16Be;
        const std::size_t units = ScanUtf16Line(bigEndian);
        line.resize(units * kMaxTextPerUnit + 3);
        std::size_t eolLength = 0;
        const std::size_t length = ReadUtf16Line(units, bigEndian, line.data(), eolLength);
        eol.assign(line, length, eolLength);
        line.resize(length);
        break;
    }
    case EReadWay::Converted:
    {
        const std::size_t eolLength = ReadConvertedLine(line);
        eol.assign(line, line.size() - eolLength);
        line.resize(line.size() - eolLength);
        break;
    }
    }
    return true;
}

bool UniMemFile::ReadLineView(std::string_view& line, std::string_view& eol)
{
    line = {};
    eol = {};
    if (!m_bOpen || m_nPosition >= m_nContentSize)
        return false;
    const EReadWay way = GetReadWay();
    switch (way)
    {
    case EReadWay::Bytes:
    {
        UniLineView view;
        ReadLineViews(&view, 1);
        line = {view.text, view.length};
        eol = {view.text + view.length, view.eolLength};
        break;
    }
    case EReadWay::Utf16Le:
    case EReadWay::Utf16Be:
    {
        UniLineView view;
        ReadUtf16Lines(&view, 1, way == EReadWay::Utf16Be);
        line = {view.text, view.length};
        eol = {view.text + view.length, view.eolLength};
        break;
    }
    case EReadWay::Converted:
    {
        const std::size_t eolLength = ReadConvertedLine(m_strScratch);
        const std::size_t length = m_strScratch.size() - eolLength;
        line = {m_strScratch.data(), length};
        eol = {m_strScratch.data() + length, eolLength};
        break;
    }
    }
    return true;
}

std::size_t UniMemFile::ReadLineViews(UniLineView* lines, std::size_t max)
{
    if (!m_bOpen)
        return 0;
    const EReadWay way = GetReadWay();
    if (way == EReadWay::Converted)
    {
        assert(false && "converted lines do not stay");
        return 0;
    }
    if (way == EReadWay::Bytes)
    {
        assert(m_pText == nullptr && "views of one pass come from one kind");
        const std::size_t n = ReadBytesLines(lines, max);
        m_bContentViewed = m_bContentViewed || n != 0;
        return n;
    }
    return ReadUtf16Lines(lines, max, way == EReadWay::Utf16Be);
}

std::size_t UniMemFile::ReadUtf16Lines(UniLineView* lines, std::size_t max, bool bigEndian)
{
    assert(!m_bContentViewed && "views of one pass come from one kind");
    if (m_nPosition >= m_nContentSize || max == 0)
        return 0;
    if (m_pText == nullptr)
    {
        // Room for the whole rest of the file, so that the lines never move: pages that the text
        // does not reach are never touched.
        std::size_t capacity = (m_nContentSize - m_nPosition) / 2 * kMaxTextPerUnit + 3 + 1;
        m_pText = AllocateText(capacity);
        if (m_pText == nullptr)
            OutOfMemory();
        m_nTextCapacity = capacity;
    }
    std::size_t n = 0;
    while (n < max && m_nPosition < m_nContentSize)
    {
        char* out = m_pText + m_nTextSize;
        const std::size_t available = (m_nContentSize - m_nPosition) / 2;
        assert(m_nTextSize + available * kMaxTextPerUnit + 3 < m_nTextCapacity &&
               "room for the rest of the file");
        std::size_t units = 0;
        std::size_t length =
            linebreaks::ConvertUtf16Line(m_pContent + m_nPosition, available, bigEndian, out, units);
        m_nPosition += 2 * units;
        std::size_t eolLength = 0;
        length = EndUtf16Line(bigEndian, out, length, eolLength);
        lines[n++] = {out, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(eolLength)};
        m_nTextSize += length + eolLength;
    }
    return n;
}

UniTextMemory UniMemFile::TakeText()
{
    UniTextMemory memory;
    if (m_pText != nullptr)
    {
        m_pText[m_nTextSize] = '\0';
        memory = {m_pText, m_nTextCapacity, &ReleaseText};
        m_pText = nullptr;
        m_nTextSize = 0;
        m_nTextCapacity = 0;
    }
    else if (m_bContentViewed)
    {
        memory = {m_pContent, m_nContentCapacity, &ReleaseText};
        m_pContent = nullptr;
        m_nContentSize = 0;
        m_nContentCapacity = 0;
        m_bContentViewed = false;
    }
    m_nPosition = std::max(m_nPosition, m_nContentSize);
    return memory;
}

std::size_t UniMemFile::TakeEol(std::size_t unit, bool bigEndian)
{
    auto unitAt = [&](std::size_t pos) -> unsigned
    {
        if (pos + unit > m_nContentSize)
            return 0xFFFF;
        const auto b0 = static_cast<unsigned char>(m_pContent[pos]);
        if (unit == 1)
            return b0;
        const auto b1 = static_cast<unsigned char>(m_pContent[pos + 1]);
        return bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0;
    };
    const unsigned first = unitAt(m_nPosition);
    if (first == '\r')
    {
        m_nPosition += unit;
        ++m_nLineNumber;
        if (unitAt(m_nPosition) == '\n')
        {
            m_nPosition += unit;
            ++m_stats.crlfCount;
            return 2;
        }
        ++m_stats.crCount;
        return 1;
    }
    if (first == '\n')
    {
        m_nPosition += unit;
        ++m_nLineNumber;
        ++m_stats.lfCount;
        return 1;
    }
    return 0;
}

// UTF-8 files and files in the UTF-8 code page are internal text already: the bytes are taken as
// they are, invalid sequences included, so that saving gives the same file back. A NUL ends the
// line without a line end.
std::size_t UniMemFile::ReadBytesLines(UniLineView* lines, std::size_t max)
{
    const linebreaks::SplitFunction split = linebreaks::ChosenSplit();
    linebreaks::SByteSplit state{m_pContent, m_nContentSize, m_nPosition};
    std::size_t n = 0;
    while (n < max && state.pos < state.size)
    {
        n += split(state, lines + n, max - n);
        if (state.zero != ~std::size_t(0))
        {
            RecordZero(static_cast<std::int64_t>(state.zero));
            state.zero = ~std::size_t(0);
        }
    }
    m_stats.crCount += state.cr;
    m_stats.lfCount += state.lf;
    m_stats.crlfCount += state.crlf;
    m_nLineNumber += state.cr + state.lf + state.crlf;
    m_nPosition = state.pos;
    return n;
}

std::size_t UniMemFile::ScanUtf16Line(bool bigEndian) const
{
    return linebreaks::FindUtf16LineBreak(m_pContent + m_nPosition, (m_nContentSize - m_nPosition) / 2,
                                          bigEndian);
}

std::size_t UniMemFile::ReadUtf16Line(std::size_t units, bool bigEndian, char* out, std::size_t& eolLength)
{
    const std::size_t length = TextFromUtf16Bytes(m_pContent + m_nPosition, units, bigEndian, out);
    m_nPosition += 2 * units;
    return EndUtf16Line(bigEndian, out, length, eolLength);
}

std::size_t UniMemFile::EndUtf16Line(bool bigEndian, char* out, std::size_t length, std::size_t& eolLength)
{
    eolLength = 0;
    if (m_nPosition + 2 <= m_nContentSize)
    {
        // Stopped at a NUL, CR or LF.
        const char low = m_pContent[m_nPosition + (bigEndian ? 1 : 0)];
        if (low == '\0')
        {
            RecordZero(static_cast<std::int64_t>(m_nPosition));
            m_nPosition += 2;
        }
        else
        {
            eolLength = TakeEol(2, bigEndian);
            out[length] = low;
            if (eolLength == 2)
                out[length + 1] = '\n';
        }
    }
    else if (m_nPosition < m_nContentSize)
    {
        // An odd byte at the end is half a character: shown as U+FFFD and counted as a loss.
        std::memcpy(out + length, "\xEF\xBF\xBD", 3);
        length += 3;
        ++m_stats.lossCount;
        m_nPosition = m_nContentSize;
    }
    return length;
}

std::size_t UniMemFile::ReadConvertedLine(std::string& text)
{
    const std::size_t start = m_nPosition;
    const std::size_t size = m_nContentSize;
    // NUL bytes are counted and stay in the line; only CR and LF end it.
    linebreaks::CLineBreakFinder finder(m_pContent, size);
    std::size_t stop = finder.Next(start);
    while (stop < size && m_pContent[stop] == '\0')
    {
        RecordZero(static_cast<std::int64_t>(stop));
        stop = finder.Next(stop + 1);
    }
    m_nPosition = stop;
    const char* bytes = m_pContent + start;
    const std::size_t n = stop - start;
    std::size_t losses = 0;
    if (!ConvertText(UNICODE_NONE, m_nCodePage, bytes, n, UNICODE_UTF8, 65001, text, &losses))
    {
        // A code page that cannot be converted: the bytes are kept and each non-ASCII one is a loss.
        text.assign(bytes, n);
        for (char c : text)
            losses += static_cast<unsigned char>(c) >= 0x80;
    }
    m_stats.lossCount += static_cast<std::int32_t>(losses);
    const std::size_t eolLength = TakeEol(1, false);
    text.append(m_pContent + stop, eolLength);
    return eolLength;
}

bool UniMemFile::WriteText(std::string_view)
{
    SetCustomError("UniMemFile cannot write");
    return false;
}
