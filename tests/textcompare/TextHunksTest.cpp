/*
 * Checks how sections are gathered into hunks. GroupUnifiedHunks widens each shown section by the
 * context, clips it at 0 and at the left line count, and joins sections whose gap is at most twice
 * the context; NormalHunks gives each shown section alone. A hunk holds an inclusive section index
 * range and left and right line ranges whose end is one past the last line. The table cases fix
 * exact results, and a random test applies the hunks to the left text the way a patch would and
 * requires the right text back.
 */
#include "textcompare/TextHunks.h"

#include "textcompare/TextCompare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

void PrintTo(const STextHunk& h, std::ostream* os)
{
    *os << "{sections " << h.nFirstSection << ".." << h.nLastSection << ", L " << h.nLeftFirst << ".."
        << h.nLeftEnd << ", R " << h.nRightFirst << ".." << h.nRightEnd << "}";
}

namespace {

// Sections given as (left first, left count, right first, right count, kind).
CTextSectionList Sections(std::initializer_list<std::array<int, 5>> list)
{
    CTextSectionList sections;
    for (const auto& [l0, lCount, r0, rCount, kind] : list)
    {
        CTextSection s;
        s.nLeftFirst = l0;
        // A count of 0 gives a last line one below the first, the empty-range form the comparison
        // itself produces.
        s.nLeftLast = l0 + lCount - 1;
        s.nRightFirst = r0;
        s.nRightLast = r0 + rCount - 1;
        s.nKind = kind;
        sections.Add(s);
    }
    return sections;
}

constexpr int C = SECTION_CHANGED;
constexpr int I = SECTION_IGNORED;

struct HUNK_CASE
{
    const char* name;
    CTextSectionList sections;
    int context;
    int leftLines;
    std::vector<STextHunk> expected;
};

TEST(TextHunks, UnifiedHunksGatherChangesWithinTwiceTheContext)
{
    // Worked example for the first row: left 10..10 and right 10..11, widened by 3, give left
    // 7..14 and right 7..15 with exclusive ends. In the second row the left start clips to 0, and
    // the right bounds follow by the section's offset of 2, giving 2..7. In the third, the left
    // end clips at 30 and the right end stays at the right's next line, 28.
    const HUNK_CASE cases[] = {
        {"one change in the middle", Sections({{10, 1, 10, 2, C}}), 3, 30, {{0, 0, 7, 14, 7, 15}}},
        {"clipped at the start; the right side follows", Sections({{1, 1, 3, 1, C}}), 3, 30, {{0, 0, 0, 5, 2, 7}}},
        {"clipped at the end of the left text", Sections({{28, 2, 28, 0, C}}), 3, 30, {{0, 0, 25, 30, 25, 28}}},
        {"an insertion", Sections({{5, 0, 5, 2, C}}), 1, 10, {{0, 0, 4, 6, 4, 8}}},
        {"a gap of twice the context joins", Sections({{4, 1, 4, 1, C}, {11, 1, 11, 1, C}}), 3, 30,
         {{0, 1, 1, 15, 1, 15}}},
        {"one line more parts", Sections({{4, 1, 4, 1, C}, {12, 1, 12, 1, C}}), 3, 30,
         {{0, 0, 1, 8, 1, 8}, {1, 1, 9, 16, 9, 16}}},
        {"no context: only touching changes join", Sections({{2, 1, 2, 1, C}, {3, 1, 3, 1, C}, {5, 1, 5, 1, C}}), 0,
         9, {{0, 1, 2, 4, 2, 4}, {2, 2, 5, 6, 5, 6}}},
        {"only ignored: left out", Sections({{2, 1, 2, 0, I}, {20, 1, 19, 1, C}}), 3, 30, {{1, 1, 17, 24, 16, 23}}},
        {"ignored inside a shown hunk belongs to it", Sections({{2, 1, 2, 0, I}, {5, 1, 4, 1, C}}), 3, 30,
         {{0, 1, 0, 9, 0, 8}}},
        {"no sections", Sections({}), 3, 30, {}},
        // An ignored section joins the change before it only when the gap is below the context.
        {"ignored at a gap of the context stays out", Sections({{4, 1, 4, 1, C}, {8, 1, 8, 1, I}}), 3, 30,
         {{0, 0, 1, 8, 1, 8}}},
        {"ignored below the context joins", Sections({{4, 1, 4, 1, C}, {7, 1, 7, 1, I}}), 3, 30,
         {{0, 1, 1, 11, 1, 11}}},
        {"a change after an ignored one joins within twice the context",
         Sections({{2, 1, 2, 1, I}, {9, 1, 9, 1, C}}), 3, 30, {{0, 1, 0, 13, 0, 13}}},
    };
    for (const HUNK_CASE& c : cases)
        EXPECT_EQ(GroupUnifiedHunks(c.sections, c.context, c.leftLines), c.expected) << c.name;
}

TEST(TextHunks, NormalHunksAreTheShownSectionsAlone)
{
    const CTextSectionList sections = Sections({{2, 1, 2, 1, C}, {3, 2, 3, 0, I}, {5, 0, 3, 2, C}});
    // Only the shown sections appear, each with no context: the ignored section 1 is skipped, and
    // the insertion keeps an empty left range 5..5 against right 3..5.
    const std::vector<STextHunk> expected{{0, 0, 2, 3, 2, 3}, {2, 2, 5, 5, 3, 5}};
    EXPECT_EQ(NormalHunks(sections), expected);
}

// One-letter lines from four choices make duplicates common, so the comparison has to choose among
// many matches.
std::vector<std::string> RandomLines(std::mt19937& rng, int count)
{
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    for (auto& line : lines)
        line = std::string(1, static_cast<char>('a' + rng() % 4));
    return lines;
}

// Every line gets '\n', so no incomplete last line reaches the comparison.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Applying the hunks to the left lines, as a patch does, gives the right lines: the ranges, the
// context and the right side's offsets all have to be right for that.
TEST(TextHunks, UnifiedHunksTurnTheLeftTextIntoTheRight)
{
    std::mt19937 rng(17);
    for (int round = 0; round < 300; ++round)
    {
        const auto left = RandomLines(rng, static_cast<int>(rng() % 30));
        auto right = left;
        // Up to four edits, each deleting a line or inserting "new", which never equals a random
        // line.
        for (int edits = static_cast<int>(rng() % 5); edits > 0; --edits)
        {
            const std::size_t at = right.empty() ? 0 : rng() % right.size();
            if (rng() % 2 && !right.empty())
                right.erase(right.begin() + static_cast<std::ptrdiff_t>(at));
            else
                right.insert(right.begin() + static_cast<std::ptrdiff_t>(at), "new");
        }
        CTextSectionList sections;
        int binary = 0;
        CTextCompare().Compare({Join(left), Join(right)}, binary, sections);
        const int context = static_cast<int>(rng() % 4);
        const auto hunks = GroupUnifiedHunks(sections, context, static_cast<int>(left.size()));

        std::vector<std::string> patched;
        int leftAt = 0;
        int shift = 0; // right line number minus left line number outside the hunks
        for (const STextHunk& hunk : hunks)
        {
            ASSERT_GE(hunk.nLeftFirst, leftAt) << "round " << round;
            // Lines between hunks are unchanged, so each hunk's right start must keep the offset
            // left by the previous hunk.
            ASSERT_EQ(hunk.nRightFirst - hunk.nLeftFirst, shift) << "round " << round;
            patched.insert(patched.end(), left.begin() + leftAt, left.begin() + hunk.nLeftFirst);
            int at = hunk.nLeftFirst;
            // Inside a hunk, copies the left lines up to each section, then puts the section's
            // right lines in place of its left ones.
            for (std::size_t k = hunk.nFirstSection; k <= hunk.nLastSection; ++k)
            {
                const CTextSection& s = sections.Sections()[k];
                patched.insert(patched.end(), left.begin() + at, left.begin() + s.nLeftFirst);
                patched.insert(patched.end(), right.begin() + s.nRightFirst, right.begin() + s.nRightLast + 1);
                at = s.nLeftLast + 1;
            }
            patched.insert(patched.end(), left.begin() + at, left.begin() + hunk.nLeftEnd);
            // patched is built in right-side numbering, so after each hunk its size must equal the
            // hunk's right end.
            ASSERT_EQ(static_cast<int>(patched.size()), hunk.nRightEnd) << "round " << round;
            leftAt = hunk.nLeftEnd;
            shift = hunk.nRightEnd - hunk.nLeftEnd;
        }
        // Left lines after the last hunk are unchanged and finish the text.
        patched.insert(patched.end(), left.begin() + leftAt, left.end());
        ASSERT_EQ(patched, right) << "round " << round << " context " << context;
    }
}

} // namespace
