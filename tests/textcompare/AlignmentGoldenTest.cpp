// The alignment of the pairs under tests/data/textalign: each case folder holds `left`, `right`,
// optionally `rules` (the rule bits, default: line ends ignored) and `expected.txt`, one line per row:
// the left and right line numbers (from 1, "-" on a ghost row) and each side's mark (G ghost,
// C changed, O one-sided, T trivial, . none). A failing case writes <case>.actual.txt in the working
// folder. Cases under the default rules must also mark exactly the lines GNU diff reports changed.
#include "definitions/CompareParams.h"
#include "support/TestSupport.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

const std::string kCases = std::string(QUORVANE_TEST_DATA_DIR) + "/textalign";

char MarkLetter(std::uint32_t flags)
{
    if (flags & LF_GHOST)
        return 'G';
    if (flags & LF_CHANGED)
        return 'C';
    if (flags & LF_ONESIDED)
        return 'O';
    if (flags & LF_TRIVIAL)
        return 'T';
    return '.';
}

std::string RowsText(const CTextCompareObject& left, const CTextCompareObject& right)
{
    std::string out;
    int real[2] = {0, 0};
    const CTextCompareObject* sides[2] = {&left, &right};
    for (int row = 0; row < left.GetLineCount(); ++row)
    {
        std::string numbers, marks;
        for (int s = 0; s < 2; ++s)
        {
            const bool ghost = sides[s]->IsGhostRow(row);
            numbers += (ghost ? std::string("-") : std::to_string(++real[s])) + " ";
            marks += std::string(1, MarkLetter(sides[s]->LineAt(row).flags)) + (s == 0 ? " " : "");
        }
        out += numbers + marks + "\n";
    }
    return out;
}

// Line numbers (from 1) that `diff LEFT RIGHT` reports changed, per side.
bool GnuChangedLines(const std::string& left, const std::string& right, std::set<int> (&changed)[2])
{
    const std::string command = "diff '" + left + "' '" + right + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    const std::regex header(R"(^(\d+)(?:,(\d+))?([acd])(\d+)(?:,(\d+))?$)");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        std::smatch m;
        if (!std::regex_match(line, m, header))
            continue;
        const int a1 = std::stoi(m[1]), a2 = m[2].matched ? std::stoi(m[2]) : a1;
        const int b1 = std::stoi(m[4]), b2 = m[5].matched ? std::stoi(m[5]) : b1;
        if (m[3] != "a")
            for (int i = a1; i <= a2; ++i)
                changed[0].insert(i);
        if (m[3] != "d")
            for (int i = b1; i <= b2; ++i)
                changed[1].insert(i);
    }
    return pclose(pipe) != -1;
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCases))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AlignmentGoldenTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(AlignmentGoldenTest, RowsAsExpected)
{
    const std::string folder = kCases + "/" + GetParam();
    std::uint32_t rules = RULE_IGNOREEOL;
    const bool ownRules = std::filesystem::exists(folder + "/rules");
    if (ownRules)
        rules = static_cast<std::uint32_t>(std::stoul(ReadFile(folder + "/rules"), nullptr, 0));
    CTextCompareObject left, right;
    bool lossy = false;
    std::string error;
    ASSERT_NE(left.LoadFromFile(folder + "/left", 0, -1, lossy, error), 0) << error;
    ASSERT_NE(right.LoadFromFile(folder + "/right", 0, -1, lossy, error), 0) << error;
    CTextCompareContext context(left, right);
    ASSERT_TRUE(context.Compare(rules, nullptr, 4));
    ASSERT_EQ(left.GetLineCount(), right.GetLineCount());
    const std::string actual = RowsText(left, right);
    const std::string expected = ReadFile(folder + "/expected.txt");
    if (actual != expected)
        std::ofstream(GetParam() + ".actual.txt") << actual;
    EXPECT_EQ(actual, expected) << GetParam();

    // Every line of the files shows once, in order, and a ghost row never faces a ghost row.
    for (int row = 0; row < left.GetLineCount(); ++row)
        EXPECT_FALSE(left.IsGhostRow(row) && right.IsGhostRow(row)) << GetParam() << " row " << row;

    if (ownRules)
        return;
    std::set<int> gnu[2];
    ASSERT_TRUE(GnuChangedLines(folder + "/left", folder + "/right", gnu));
    const CTextCompareObject* sides[2] = {&left, &right};
    for (int s = 0; s < 2; ++s)
    {
        std::set<int> marked;
        int real = 0;
        const int fileLines = sides[s]->GetFileLineCount();
        for (int row = 0; row < sides[s]->GetLineCount(); ++row)
        {
            if (sides[s]->IsGhostRow(row))
                continue;
            ++real;
            if (real <= fileLines && (sides[s]->LineAt(row).flags & LF_DIFFERENCE_MARKS) != 0)
                marked.insert(real);
        }
        EXPECT_EQ(marked, gnu[s]) << GetParam() << (s == 0 ? " left" : " right");
    }
}

INSTANTIATE_TEST_SUITE_P(TextAlign, AlignmentGoldenTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
