// Copy All and its undo on a generated pair with many blocks of every kind: the merged side must be
// the source side's text, and the undo must give back every row (ghost rows included) and the file.
#include "textcompare/TextCompareDoc.h"

#include "definitions/TextCompareParams.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using testsupport::ReadFile;
using testsupport::WriteFile;

// The real lines of a side, without its ghost rows.
std::vector<std::string> Lines(const CGhostTextEditContext& side)
{
    std::vector<std::string> lines;
    for (int row = 0; row < side.GetLineCount(); ++row)
        if (!side.IsGhostRow(row))
            lines.emplace_back(side.GetLineText(row));
    return lines;
}

std::vector<std::string> Rows(const CGhostTextEditContext& side)
{
    std::vector<std::string> rows;
    for (int row = 0; row < side.GetLineCount(); ++row)
        rows.push_back(side.IsGhostRow(row) ? "~" : std::string(side.GetLineText(row)));
    return rows;
}

// A text of `lines` numbered lines and a copy with runs inserted, deleted and changed, spread out so
// that blocks of one, two and several rows alternate with long equal stretches.
void MakePair(int lines, unsigned seed, std::string& left, std::string& right)
{
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < lines;)
    {
        const int same = 1 + pick(12);
        for (int k = 0; k < same && i < lines; ++k, ++i)
        {
            const std::string line = "line " + std::to_string(i) + "\n";
            left += line;
            right += line;
        }
        const int kind = pick(3), count = 1 + pick(4);
        for (int k = 0; k < count; ++k)
        {
            if (kind != 1)
                left += "left " + std::to_string(i) + "." + std::to_string(k) + "\n";
            if (kind != 0 && k % 2 == 0)
                right += "right " + std::to_string(i) + "." + std::to_string(k) + "\n";
        }
    }
}

class CopyAllRoundTripTest : public ::testing::TestWithParam<bool>, protected testsupport::TestApplication
{
protected:
    CopyAllRoundTripTest()
    {
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }
};

TEST_P(CopyAllRoundTripTest, MergedSideIsTheSourceAndUndoGivesBackEveryRow)
{
    const bool toRight = GetParam();
    for (const unsigned seed : {1u, 2u, 3u})
    {
        std::string left, right;
        MakePair(1500, seed, left, right);
        WriteFile(m_temp / "left.txt", left);
        WriteFile(m_temp / "right.txt", right);
        CTextCompareParams params;
        params.m_nType = COMPARE_TYPE_TEXT;
        params.m_objects[0] = {m_temp / "left.txt", 0};
        params.m_objects[1] = {m_temp / "right.txt", 0};
        params.m_dwRules = RULE_IGNOREEOL;
        auto* doc = dynamic_cast<CTextCompareDoc*>(m_app->OpenComparison(params));
        ASSERT_NE(doc, nullptr);
        const int blocks = doc->GetSections().GetCount();
        ASSERT_GT(blocks, 200) << "seed " << seed;
        const int target = toRight ? 1 : 0;
        const std::vector<std::string> before = Rows(doc->GetSide(target));
        const std::vector<std::string> sourceBefore = Lines(doc->GetSide(1 - target));

        ASSERT_TRUE(doc->CopyAll(toRight));
        EXPECT_EQ(doc->GetSections().GetCount(), 0);
        EXPECT_EQ(Lines(doc->GetSide(1 - target)), sourceBefore) << "the source side is untouched";
        ASSERT_TRUE(doc->SaveSide(target));
        EXPECT_EQ(ReadFile(m_temp / (toRight ? "right.txt" : "left.txt")), toRight ? left : right)
            << "seed " << seed;

        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(Rows(doc->GetSide(target)), before) << "seed " << seed;
        EXPECT_EQ(doc->GetSections().GetCount(), blocks);
        ASSERT_TRUE(doc->SaveSide(target));
        EXPECT_EQ(ReadFile(m_temp / (toRight ? "right.txt" : "left.txt")), toRight ? right : left)
            << "seed " << seed;

        ASSERT_TRUE(doc->Redo());
        EXPECT_EQ(doc->GetSections().GetCount(), 0);
        m_app->CloseAllDocuments();
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, CopyAllRoundTripTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ToRight" : "ToLeft"; });

} // namespace
