#include "textcompare/ComparisonTextLoader.h"

#include "support/TestSupport.h"
#include "textfiles/UniMemFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// What the diff command and the folder text method ask for.
constexpr COMPARISON_TEXT_OPTIONS kAsTextFilesRead{.m_bKeepUtf16Nul = false, .m_bKeepOddByte = false};
constexpr COMPARISON_TEXT_OPTIONS kEveryByteCounts{.m_bKeepUtf16Nul = true, .m_bKeepOddByte = true};

struct LOAD_CASE
{
    const char* name;
    std::string bytes;
    int kind;
    std::string asTextFilesRead; // the text under kAsTextFilesRead
    std::string everyByteCounts; // under kEveryByteCounts
};

void PrintTo(const LOAD_CASE& c, std::ostream* os)
{
    *os << c.name;
}

const LOAD_CASE kLoadCases[] = {
    {"Empty", "", UNICODE_NONE, "", ""},
    {"Utf8WithoutMark", "caf\xC3\xA9\nb", UNICODE_NONE, "caf\xC3\xA9\nb", "caf\xC3\xA9\nb"},
    {"Utf8MarkIsDropped", "\xEF\xBB\xBF" "a\n", UNICODE_UTF8, "a\n", "a\n"},
    {"OnlyAUtf8Mark", "\xEF\xBB\xBF", UNICODE_UTF8, "", ""},
    {"CrLfAndMissingFinalNewlineKept", "a\r\nb\rc", UNICODE_NONE, "a\r\nb\rc", "a\r\nb\rc"},
    // NUL bytes outside UTF-16 stay whatever the options: the line comparison compares such files as bytes.
    {"NulBytesKept", std::string("a\0b\n", 4), UNICODE_NONE, std::string("a\0b\n", 4),
     std::string("a\0b\n", 4)},
    {"InvalidUtf8Kept", "\xFF\xC3(\n", UNICODE_NONE, "\xFF\xC3(\n", "\xFF\xC3(\n"},
    {"Utf16LeWithCrLf", std::string("\xFF\xFE" "a\0\r\0\n\0\xE9\0", 10), UNICODE_UCS2_LE,
     "a\r\n\xC3\xA9", "a\r\n\xC3\xA9"},
    // U+1F600 as a surrogate pair, then a lone CR.
    {"Utf16BeWithSurrogatePair", std::string("\xFE\xFF\xD8\x3D\xDE\x00\0\r\0x", 10), UNICODE_UCS2_BE,
     "\xF0\x9F\x98\x80\rx", "\xF0\x9F\x98\x80\rx"},
    {"OnlyAUtf16Mark", "\xFF\xFE", UNICODE_UCS2_LE, "", ""},
    {"Utf16NulCharacter", std::string("\xFF\xFE" "a\0\0\0b\0", 8), UNICODE_UCS2_LE, "ab",
     std::string("a\0b", 3)},
    // A NUL between two halves of a pair leaves two lone surrogates, also when the NUL is dropped.
    {"Utf16NulSplitsASurrogatePair", std::string("\xFF\xFE\x3D\xD8\0\0\x00\xDE", 8), UNICODE_UCS2_LE,
     "\xED\xA0\xBD\xED\xB8\x80", std::string("\xED\xA0\xBD\0\xED\xB8\x80", 7)},
    {"Utf16OddLastByte", std::string("\xFE\xFF\0a\x41", 5), UNICODE_UCS2_BE, "a\xEF\xBF\xBD", "aA"},
    {"Utf16MarkAndOneByte", "\xFF\xFE\x7F", UNICODE_UCS2_LE, "\xEF\xBF\xBD", "\x7F"},
    {"OneByteIsNoMark", "\xFF", UNICODE_NONE, "\xFF", "\xFF"},
};

class ComparisonTextLoad : public testing::TestWithParam<LOAD_CASE>
{
};

TEST_P(ComparisonTextLoad, GivesTheTextAndTheMarkFound)
{
    const LOAD_CASE& c = GetParam();
    TempDir dir;
    WriteFile(dir / "f", c.bytes);
    for (const bool everyByte : {false, true})
    {
        SCOPED_TRACE(everyByte ? "every byte counts" : "as the text files read");
        CComparisonTextLoader loader(everyByte ? kEveryByteCounts : kAsTextFilesRead);
        ASSERT_EQ(loader.Load(dir / "f"), 0);
        EXPECT_EQ(loader.GetText(), everyByte ? c.everyByteCounts : c.asTextFilesRead);
        EXPECT_EQ(loader.GetUnicodeKind(), c.kind);
        // The same from memory.
        std::string converted;
        int kind = -1;
        EXPECT_EQ(DecodeComparisonText(c.bytes, loader.GetOptions(), converted, &kind), loader.GetText());
        EXPECT_EQ(kind, c.kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComparisonTextLoad, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LOAD_CASE>& info) { return std::string(info.param.name); });

TEST(ComparisonTextLoader, TextWithoutUtf16IsAViewOfTheBytes)
{
    const std::string bytes = "\xEF\xBB\xBF" "abc\n";
    std::string converted;
    const std::string_view text = DecodeComparisonText(bytes, {}, converted);
    EXPECT_EQ(text.data(), bytes.data() + 3);
    EXPECT_TRUE(converted.empty());
}

// The text files' own line reading, joined: what "as the text files read it" must give.
std::string ReadThroughTheTextFiles(const std::string& path)
{
    UniMemFile file;
    EXPECT_TRUE(file.OpenRead(path));
    EXPECT_TRUE(file.ReadBom());
    std::string text;
    std::string line;
    std::string eol;
    for (;;)
    {
        const bool more = file.ReadLine(line, eol);
        text += line + eol;
        if (!more)
            return text;
    }
}

// Random UTF-16 dense in NULs, line ends, surrogates (paired and lone) and escaped bytes, in both
// byte orders, with and without an odd last byte.
TEST(ComparisonTextLoader, Utf16IsReadAsTheTextFilesReadIt)
{
    const char16_t alphabet[] = {u'a', u'\0', u'\r', u'\n', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xDCC3, 0xDCA9, 0xDC80};
    std::mt19937 rng(11);
    TempDir dir;
    for (int round = 0; round < 400; ++round)
    {
        const bool bigEndian = round % 2 != 0;
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        const int units = static_cast<int>(rng() % 40);
        for (int i = 0; i < units; ++i)
        {
            const char16_t u = alphabet[rng() % std::size(alphabet)];
            const char high = static_cast<char>(u >> 8);
            const char low = static_cast<char>(u & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        if (rng() % 4 == 0)
            bytes += static_cast<char>(rng());
        WriteFile(dir / "f", bytes);
        CComparisonTextLoader loader(kAsTextFilesRead);
        ASSERT_EQ(loader.Load(dir / "f"), 0);
        ASSERT_EQ(loader.GetText(), ReadThroughTheTextFiles(dir / "f")) << "round " << round;
    }
}

TEST(ComparisonTextLoader, FailuresGiveTheReasonAndNoText)
{
    TempDir dir;
    WriteFile(dir / "f", "text\n");
    CComparisonTextLoader loader;
    ASSERT_EQ(loader.Load(dir / "f"), 0);
    EXPECT_EQ(loader.Load(dir / "missing"), ENOENT);
    EXPECT_EQ(loader.GetText(), "");
    ASSERT_EQ(loader.Load(dir / "f"), 0);
    EXPECT_EQ(loader.Load(dir.Path()), EISDIR);
    EXPECT_EQ(loader.GetText(), "");
}

// As the folder text method meets it: a file that cannot be read is a reason, not an empty text.
TEST(ComparisonTextLoader, UnreadableFileGivesPermissionDenied)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    WriteFile(dir / "f", "\xFF\xFE" "a\0");
    ASSERT_EQ(::chmod((dir / "f").c_str(), 0), 0);
    const auto load = [&]
    {
        CComparisonTextLoader loader(kEveryByteCounts);
        if (loader.Load(dir / "f") != EACCES)
            return 1;
        return loader.GetText().empty() ? 0 : 2;
    };
    EXPECT_EQ(testsupport::RunAsUser(load), 0);
}

// The diff command compares what comes through pipes, as GNU diff does; the text files refuse them.
TEST(ComparisonTextLoader, ReadsAPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes("\xFF\xFE" "h\0i\0\n\0", 8);
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    CComparisonTextLoader loader;
    EXPECT_EQ(loader.Load("/proc/self/fd/" + std::to_string(fds[0])), 0);
    ::close(fds[0]);
    EXPECT_EQ(loader.GetText(), "hi\n");
    EXPECT_EQ(loader.GetUnicodeKind(), UNICODE_UCS2_LE);
}

} // namespace
