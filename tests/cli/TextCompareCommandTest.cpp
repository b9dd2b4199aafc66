/*
 * Checks quorvane-cli's text comparison against GNU diff. ExpectRowsAgreeWithDiff runs compare
 * --rows --json and parses the rows with ParseRows. It then checks that every line of each side
 * appears once and in order, and that "same" rows join equal lines. It also checks that the line
 * numbers off "same" rows equal the lines diff reports as changed, which GnuChanges reads from
 * diff's normal-format headers. The other tests pin the exact text and JSON summaries, exit 0 or 1
 * for identical or different files, and exit 2 for a missing side.
 */
#include "cli/CompareRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// getline drops each newline, and a last line without a newline still counts; an empty text gives
// no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of a file as GNU diff counts them.
std::vector<std::string> FileLines(const std::string& path)
{
    return Lines(ReadFile(path));
}

struct ROW
{
    int left = 0; // 0 for null
    int right = 0;
    std::string mark;
};

std::vector<ROW> ParseRows(const std::vector<std::string>& json)
{
    // Each row must match the whole line; element 0 is the header, so the loop starts at 1.
    const std::regex row(R"re(^\{"row":(\d+),"left":(\d+|null),"right":(\d+|null),"mark":"(same|changed|trivial|onesided)"\}$)re");
    std::vector<ROW> rows;
    for (std::size_t i = 1; i < json.size(); ++i)
    {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(json[i], m, row)) << json[i];
        // A row that failed the pattern is reported by the check above and then left out.
        if (m.empty())
            continue;
        // Row numbers must run 1, 2, 3 and so on, without gaps.
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(rows.size()) + 1);
        // null becomes 0, which no real line takes, because lines count from 1.
        rows.push_back({m[2] == "null" ? 0 : std::stoi(m[2]), m[3] == "null" ? 0 : std::stoi(m[3]), m[4]});
    }
    return rows;
}

// What `diff LEFT RIGHT` changes, per side.
void GnuChanges(const std::string& left, const std::string& right, std::set<int> (&changed)[2])
{
    const ProgramRun run = testsupport::RunProgram({"diff", left, right});
    // Matches change headers such as "3,5c4" or "2d1"; content lines, which start with "<", ">" or
    // "---", fail the pattern and are skipped.
    const std::regex header(R"(^(\d+)(?:,(\d+))?([acd])(\d+)(?:,(\d+))?$)");
    for (const std::string& line : Lines(run.m_strOut))
    {
        std::smatch m;
        if (!std::regex_match(line, m, header))
            continue;
        // A single number stands for a one-line range, so "3c4" gives a1 = a2 = 3.
        const int a1 = std::stoi(m[1]), a2 = m[2].matched ? std::stoi(m[2]) : a1;
        const int b1 = std::stoi(m[4]), b2 = m[5].matched ? std::stoi(m[5]) : b1;
        for (int i = a1; m[3] != "a" && i <= a2; ++i)
            changed[0].insert(i);
        for (int i = b1; m[3] != "d" && i <= b2; ++i)
            changed[1].insert(i);
    }
}

// The rows of `compare --rows --json` against GNU diff: each side's lines once and in order, equal
// lines on "same" rows, and exactly the lines diff changes marked.
void ExpectRowsAgreeWithDiff(const std::string& left, const std::string& right)
{
    const ProgramRun run = Compare({"--rows", "--json", left, right});
    const std::vector<std::string> out = Lines(run.m_strOut);
    ASSERT_FALSE(out.empty()) << run.m_strErr;
    const std::vector<std::string> lines[2] = {FileLines(left), FileLines(right)};
    // The exit code must be 0 for byte-identical files and 1 otherwise.
    EXPECT_EQ(run.m_nExitCode, ReadFile(left) == ReadFile(right) ? 0 : 1) << left;
    EXPECT_NE(out[0].find("\"type\":\"text\""), std::string::npos) << out[0];
    const std::vector<ROW> rows = ParseRows(out);
    int next[2] = {1, 1};
    std::set<int> marked[2];
    for (const ROW& row : rows)
    {
        const int numbers[2] = {row.left, row.right};
        for (int s = 0; s < 2; ++s)
        {
            if (numbers[s] == 0)
                continue;
            // next counts through each side's lines, so a skipped or repeated line number fails
            // here.
            EXPECT_EQ(numbers[s], next[s]++) << left;
            if (row.mark != "same")
                marked[s].insert(numbers[s]);
        }
        // A row with a line on only one side must be marked onesided.
        if (row.left == 0 || row.right == 0)
        {
            EXPECT_EQ(row.mark, "onesided") << left << " row with one line";
        }
        if (row.mark == "same")
        {
            ASSERT_TRUE(row.left > 0 && row.right > 0) << left;
            EXPECT_EQ(lines[0][static_cast<std::size_t>(row.left - 1)], lines[1][static_cast<std::size_t>(row.right - 1)]);
        }
    }
    // Once all rows are read, every line of each side must have been used.
    EXPECT_EQ(next[0] - 1, static_cast<int>(lines[0].size())) << left;
    EXPECT_EQ(next[1] - 1, static_cast<int>(lines[1].size())) << left;
    std::set<int> gnu[2];
    GnuChanges(left, right, gnu);
    EXPECT_EQ(marked[0], gnu[0]) << left;
    EXPECT_EQ(marked[1], gnu[1]) << right;
}

TEST(TextCompareCommandTest, RowsAgreeWithDiffOnTheAlignmentCases)
{
    const std::string cases = std::string(QUORVANE_TEST_DATA_DIR) + "/textalign";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cases))
    {
        // Cases with rules of their own are not diff's comparisons.
        if (!entry.is_directory() || std::filesystem::exists(entry.path() / "rules"))
            continue;
        ExpectRowsAgreeWithDiff(entry.path() / "left", entry.path() / "right");
        ++run;
    }
    // More than ten cases must have run, so an empty or misplaced data folder fails the test.
    EXPECT_GT(run, 10);
}

TEST(TextCompareCommandTest, RowsAgreeWithDiffOnEditedSource)
{
    // A real file with light edits: lines changed, removed, added and moved.
    TempDir dir;
    std::string left, right;
    // Each line is unique but repeats a pattern every 17 lines. Every 41st line from 5 is removed,
    // every 29th from 3 is edited, and a line is added after every 37th from 0.
    for (int i = 0; i < 300; ++i)
    {
        const std::string line = "line " + std::to_string(i % 17) + " of " + std::to_string(i / 17) + "\n";
        left += line;
        if (i % 41 == 5)
            continue;
        right += i % 29 == 3 ? "edited " + line : line;
        if (i % 37 == 0)
            right += "added after " + std::to_string(i) + "\n";
    }
    WriteFile(dir / "l", left);
    WriteFile(dir / "r", right);
    ExpectRowsAgreeWithDiff(dir / "l", dir / "r");
}

TEST(TextCompareCommandTest, ListsTheDifferencesWithTheirLines)
{
    TempDir dir;
    WriteFile(dir / "l", "a\nb\nc\nd\n");
    WriteFile(dir / "r", "a\nc\nX\ne\n");
    const ProgramRun run = Compare({"/t:text", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1) << run.m_strErr;
    // The side with no lines shows a dash, as in "leftOnly 2 -".
    EXPECT_EQ(run.m_strOut, (dir / "l") + " : " + (dir / "r") +
                                ": Different\n2 differences: 1 changed, 1 left only, 0 right only, 0 trivial\n"
                                "leftOnly 2 -\nchanged 4 3-4\n");
    const ProgramRun json = Compare({"--json", dir / "l", dir / "r"});
    const std::vector<std::string> out = Lines(json.m_strOut);
    ASSERT_EQ(out.size(), 3u);
    // An empty range is written with its last line one below its first, here rightFirst 2 and
    // rightLast 1.
    EXPECT_EQ(out[1], "{\"kind\":\"leftOnly\",\"leftFirst\":2,\"leftLast\":2,\"rightFirst\":2,\"rightLast\":1}");
    EXPECT_EQ(out[2], "{\"kind\":\"changed\",\"leftFirst\":4,\"leftLast\":4,\"rightFirst\":3,\"rightLast\":4}");
}

TEST(TextCompareCommandTest, IdenticalFilesExitZero)
{
    TempDir dir;
    WriteFile(dir / "l", "x\ny\n");
    WriteFile(dir / "r", "x\ny\n");
    const ProgramRun run = Compare({"--rows", dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    // The --rows text form lists the row, left line, right line and mark, separated by tabs.
    EXPECT_EQ(run.m_strOut, (dir / "l") + " : " + (dir / "r") +
                                ": Identical\n0 differences: 0 changed, 0 left only, 0 right only, 0 trivial\n"
                                "1\t1\t1\tsame\n2\t2\t2\tsame\n");
}

TEST(TextCompareCommandTest, MissingSideIsTrouble)
{
    TempDir dir;
    WriteFile(dir / "l", "x\n");
    const ProgramRun run = Compare({"--rows", "--json", "/t:text", dir / "l", dir / "missing"});
    // A missing side gives exit 2, nothing on standard output, and its path named on standard
    // error.
    EXPECT_EQ(run.m_nExitCode, 2);
    EXPECT_EQ(run.m_strOut, "");
    EXPECT_NE(run.m_strErr.find(dir / "missing"), std::string::npos) << run.m_strErr;
}

} // namespace
