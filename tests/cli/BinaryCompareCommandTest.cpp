/*
 * Runs the compare command in binary mode and holds its output to what `cmp -l` says of the same
 * files. RangesOfCmp turns cmp's list of differing positions into runs, plus a tail range for the
 * longer file. RangesOfJson reads the command's JSON lines into the same shape. The tests compare
 * the two lists and also check the exit code, the summary line, the text listing, memory use on
 * large sparse files, and errors for sides that are not regular files.
 */
#include "cli/CompareRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

struct Range
{
    long long offset;
    long long length;
    std::string kind;
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << "{" << r.offset << ", " << r.length << ", " << r.kind << "}";
}

long long SizeOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return static_cast<long long>(st.st_size);
}

// The ranges as `cmp -l` gives them: its differing positions (from 1) joined into maximal runs,
// and the longer file's tail as one range.
std::vector<Range> RangesOfCmp(const std::string& left, const std::string& right)
{
    // cmp exits 0 for equal files and 1 for differing ones; higher codes mean trouble. Its output
    // lines give a 1-based position followed by both bytes.
    const ProgramRun cmp = RunProgram({"cmp", "-l", left, right});
    EXPECT_LE(cmp.m_nExitCode, 1) << cmp.m_strErr;
    std::vector<Range> ranges;
    std::istringstream lines(cmp.m_strOut);
    long long position = 0;
    std::string a;
    std::string b;
    while (lines >> position >> a >> b)
    {
        // A position directly after the last run extends it; any gap starts a new range with a
        // 0-based offset.
        if (!ranges.empty() && ranges.back().offset + ranges.back().length == position - 1)
            ++ranges.back().length;
        else
            ranges.push_back({position - 1, 1, "different"});
    }
    const long long leftSize = SizeOf(left);
    const long long rightSize = SizeOf(right);
    if (leftSize != rightSize)
        ranges.push_back({std::min(leftSize, rightSize), std::max(leftSize, rightSize) - std::min(leftSize, rightSize),
                          leftSize > rightSize ? "leftOnly" : "rightOnly"});
    return ranges;
}

long long NumberAfter(const std::string& line, const std::string& key)
{
    const std::size_t at = line.find("\"" + key + "\":");
    // The 3 skips the closing quote, the colon and the opening quote around the key. Returns -1
    // when the key is absent.
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + key.size() + 3));
}

std::vector<Range> RangesOfJson(const std::string& out, std::string& summary)
{
    std::istringstream lines(out);
    // The first line is the summary; every later line must be one range carrying a kind.
    std::getline(lines, summary);
    std::vector<Range> ranges;
    std::string line;
    while (std::getline(lines, line))
    {
        const std::size_t kind = line.find("\"kind\":\"");
        EXPECT_NE(kind, std::string::npos) << line;
        ranges.push_back({NumberAfter(line, "offset"), NumberAfter(line, "length"),
                          line.substr(kind + 8, line.find('"', kind + 8) - kind - 8)});
    }
    return ranges;
}

std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

void WriteAt(const std::string& path, long long offset, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // pwrite writes at the offset without truncating, so a sparse file keeps its size.
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

TEST(BinaryCompareCommandTest, TheRangesAreTheMaximalRunsOfCmp)
{
    TempDir dir;
    const std::string base = RandomBytes(70000, 3);
    std::string scattered = base;
    // Positions 0 to 2 form a run of 3, 4104 and 4105 a run of 2, and 4097 and 69999 single
    // ranges.
    for (std::size_t at : {0ul, 1ul, 2ul, 4097ul, 4104ul, 4105ul, 69999ul})
        scattered[at] = static_cast<char>(scattered[at] ^ 0x5a);
    struct Case
    {
        const char* name;
        std::string left;
        std::string right;
        int exit;
    };
    // The comparison is positional, so a byte inserted at the start turns almost every later byte
    // into a difference, exactly as cmp reports it.
    const Case cases[] = {
        {"byte inserted at the start", base, "\x7f" + base, 1},
        {"equal", base, base, 0},
        {"left empty", "", base, 1},
        {"right empty", base, "", 1},
        {"both empty", "", "", 0},
        {"scattered changes", base, scattered, 1},
        {"left longer", base + "tail", base, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(dir / "left", c.left);
        WriteFile(dir / "right", c.right);
        const ProgramRun run = Compare({"--json", "/t:binary", dir / "left", dir / "right"});
        EXPECT_EQ(run.m_nExitCode, c.exit) << run.m_strErr;
        EXPECT_EQ(run.m_strErr, "");
        std::string summary;
        EXPECT_EQ(RangesOfJson(run.m_strOut, summary), RangesOfCmp(dir / "left", dir / "right"));
        EXPECT_NE(summary.find(c.exit == 0 ? "\"result\":\"Identical\"" : "\"result\":\"Different\""),
                  std::string::npos)
            << summary;
        EXPECT_EQ(NumberAfter(summary, "leftSize"), static_cast<long long>(c.left.size()));
    }
}

TEST(BinaryCompareCommandTest, TheTextListingHasTheResultThenARangeALine)
{
    TempDir dir;
    WriteFile(dir / "a", "ABCDEF");
    WriteFile(dir / "b", "AXXDE");
    const ProgramRun run = Compare({"/t:binary", dir / "a", dir / "b"});
    EXPECT_EQ(run.m_nExitCode, 1);
    // "ABCDEF" against "AXXDE": offsets 1 and 2 differ, D and E match, and F is left-only at
    // offset 5, one range per line as offset, length and kind separated by tabs.
    EXPECT_EQ(run.m_strOut, dir / "a" + " : " + dir / "b" + ": Different\n6 and 5 bytes\n1\t2\tdifferent\n5\t1\tleftOnly\n");
}

// Sparse files past 2 and 4 GiB: 64-bit offsets all the way, and memory that does not grow with
// the files.
TEST(BinaryCompareCommandTest, SparseFilesPastTwoGigabytesCompareRightInLittleMemory)
{
    TempDir dir;
    const std::string left = dir / "left";
    const std::string right = dir / "right";
    WriteFile(left, "");
    WriteFile(right, "");
    constexpr long long kGiB = 1024LL * 1024 * 1024;
    ASSERT_EQ(::truncate(left.c_str(), 3 * kGiB), 0);
    ASSERT_EQ(::truncate(right.c_str(), 3 * kGiB + 3), 0);
    WriteAt(right, 2 * kGiB + 5, "Q");
    WriteAt(right, 2 * kGiB + 6, "R");
    WriteAt(right, 3 * kGiB - 7, "ST");
    // Expected ranges: the left's 'U' at 2 GiB - 1, the right's "QR" at 2 GiB + 5, the right's
    // "ST" at 3 GiB - 7, and the right's 3-byte tail, making four in all.
    WriteAt(left, 2 * kGiB - 1, "U");
    // Peak memory in kilobytes of a run, beside that of a run on two one-byte files: what the
    // program needs whatever the files (more under a sanitizer) is not counted against them.
    const auto peak = [](const std::string& a, const std::string& b, ProgramRun& run) {
        // /usr/bin/time writes "maxrss" followed by the peak in kilobytes to stderr, and rfind
        // takes its last occurrence. The registry directory points nowhere.
        run = RunProgram({"/usr/bin/time", "-f", "maxrss %M", QUORVANE_CLI_PATH, "compare", "--json", "/t:binary", a, b},
                         {"QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
        const std::size_t at = run.m_strErr.rfind("maxrss ");
        return at == std::string::npos ? -1LL : std::stoll(run.m_strErr.substr(at + 7));
    };
    WriteFile(dir / "small-left", "a");
    WriteFile(dir / "small-right", "b");
    ProgramRun small;
    const long long baseline = peak(dir / "small-left", dir / "small-right", small);
    ProgramRun run;
    const long long big = peak(left, right, run);
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    std::string summary;
    const std::vector<Range> ranges = RangesOfJson(run.m_strOut, summary);
    EXPECT_EQ(ranges, RangesOfCmp(left, right));
    EXPECT_EQ(ranges.size(), 4u);
    ASSERT_GT(baseline, 0) << small.m_strErr;
    ASSERT_GT(big, 0) << run.m_strErr;
    // 32 * 1024 kilobytes is 32 MiB of extra peak memory for the two 3 GiB files.
    EXPECT_LT(big - baseline, 32 * 1024) << "kilobytes for 2 x 3 GiB beyond two one-byte files";
}

TEST(BinaryCompareCommandTest, SidesThatAreNotFilesAreTroubleSaidAtOnce)
{
    TempDir dir;
    WriteFile(dir / "file", "x");
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::mkdir((dir / "folder").c_str(), 0700);
    struct Case
    {
        std::string side;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir / "missing", "No such file or directory"},
        // A folder beside a file stands for the file of the same name in it, as the program reads it.
        {dir / "folder", "folder/file: No such file or directory"},
    };
    for (const Case& c : cases)
    {
        // A hang would be the fault: the run is cut short well before a test timeout.
        const ProgramRun run = RunProgram({"timeout", "10", QUORVANE_CLI_PATH, "compare", "/t:binary", dir / "file", c.side},
                                          {"QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
        // Exit code 2 marks trouble: nothing goes to stdout, and stderr names the side and the
        // reason.
        EXPECT_EQ(run.m_nExitCode, 2) << c.side;
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_NE(run.m_strErr.find(c.side), std::string::npos) << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(c.reason), std::string::npos) << run.m_strErr;
    }
}

// Asked for a text comparison, a binary file makes it a binary one, which runs here.
TEST(BinaryCompareCommandTest, ATextComparisonOfABinaryFileRunsAsBinary)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a\n");
    // The embedded zero byte is what makes the second file binary.
    WriteFile(dir / "bin", std::string("a\0b", 3));
    const ProgramRun run = Compare({"--json", "/t:text", dir / "a.txt", dir / "bin"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("\"type\":\"binary\""), std::string::npos) << run.m_strOut;
}

} // namespace
