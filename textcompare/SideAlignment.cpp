/*
 * Lays two compared sides out on shared rows and marks the rows that differ. AlignSides walks the
 * sections in order, collecting for each side runs of real lines and spans of ghost rows, hands
 * them to each side's ArrangeRows, then reads the arranged rows back to mark them. Sections must
 * come in ascending order, since each unchanged gap is measured from where the previous section
 * ended.
 */
#include "textcompare/SideAlignment.h"

#include "textcompare/TextCompareObject.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct SSideLayout
{
    std::vector<SRowRun> runs;
    std::vector<std::pair<int, int>> ghosts; // first row, count
};

// A count of zero or less adds nothing, so callers pass shortfalls without checking them.
void AddRun(SSideLayout& side, int real, int row, int count)
{
    if (count > 0)
        side.runs.push_back({real, row, count});
}

void AddGhosts(SSideLayout& side, int row, int count)
{
    if (count > 0)
        side.ghosts.emplace_back(row, count);
}

} // namespace

int AlignSides(CTextCompareObject& left, CTextCompareObject& right, CTextSectionList& sections, bool ignoreEol)
{
    std::array<CTextCompareObject*, 2> sides{&left, &right};
    std::array<SSideLayout, 2> layout;
    std::array<int, 2> next{0, 0}; // the next real line of each side
    int row = 0;
    int trivial = 0;

    // Rows of unchanged lines: both sides should have as many; a shortfall (one side's final empty
    // line with no partner) is filled with ghost rows at the end of the run.
    auto placeUnchanged = [&](std::array<int, 2> counts) {
        const int width = std::max(counts[0], counts[1]);
        for (std::size_t s = 0; s < 2; ++s)
        {
            AddRun(layout[s], next[s], row, counts[s]);
            AddGhosts(layout[s], row + counts[s], width - counts[s]);
            next[s] += counts[s];
        }
        row += width;
    };

    std::vector<CTextSection> list = sections.Sections();
    for (CTextSection& section : list)
    {
        placeUnchanged({section.nLeftFirst - next[0], section.nRightFirst - next[1]});
        const std::array<int, 2> counts{std::max(0, section.LeftCount()), std::max(0, section.RightCount())};
        // Example: 3 left lines against 1 right line take 3 rows; the right side gets ghosts at
        // row+1 and row+2, so nRightGhostFirst is row+1 and nLeftGhostFirst is -1.
        const int width = std::max(counts[0], counts[1]);
        for (std::size_t s = 0; s < 2; ++s)
        {
            AddRun(layout[s], next[s], row, counts[s]);
            AddGhosts(layout[s], row + counts[s], width - counts[s]);
            next[s] += counts[s];
        }
        section.nLeftApparentFirst = section.nRightApparentFirst = row;
        section.nLeftApparentLast = section.nRightApparentLast = row + width - 1;
        section.nLeftGhostFirst = counts[0] < width ? row + counts[0] : -1;
        section.nRightGhostFirst = counts[1] < width ? row + counts[1] : -1;
        row += width;
    }
    // The unchanged lines after the last section, up to each side's real line count.
    placeUnchanged({left.GetRealLineCount() - next[0], right.GetRealLineCount() - next[1]});

    // This must come before the marking below, because IsGhostRow and LineAt read the arranged
    // rows.
    for (std::size_t s = 0; s < 2; ++s)
        sides[s]->ArrangeRows(layout[s].runs, layout[s].ghosts, row);

    for (const CTextSection& section : list)
    {
        // The kind is the low byte of nKind. Ignored sections keep their aligned rows but get no
        // marks.
        const int kind = section.nKind & 0xFF;
        if (kind == SECTION_IGNORED)
            continue;
        if (kind == SECTION_TRIVIAL)
            ++trivial;
        for (int r = section.nLeftApparentFirst; r <= section.nLeftApparentLast; ++r)
        {
            const std::array<bool, 2> ghost{left.IsGhostRow(r), right.IsGhostRow(r)};
            for (std::size_t s = 0; s < 2; ++s)
            {
                // Trivial sections mark every row on both sides, ghost rows included. Otherwise a
                // real row is LF_CHANGED only when a real line faces it, else LF_ONESIDED.
                if (kind == SECTION_TRIVIAL)
                    sides[s]->AddLineMarks(r, LF_TRIVIAL);
                else if (!ghost[s])
                    sides[s]->AddLineMarks(r,
                                       (kind == SECTION_CHANGED && !ghost[1 - s]) ? LF_CHANGED : LF_ONESIDED);
            }
        }
    }

    CTextSectionList kept;
    for (const CTextSection& section : list)
        if ((section.nKind & 0xFF) != SECTION_IGNORED && (section.nKind & 0xFF) != SECTION_TRIVIAL)
            kept.Add(section);
    sections = kept;

    // Only rows with no mark yet are checked, so a row inside a marked section is never counted
    // twice.
    if (!ignoreEol)
    {
        for (int r = 0; r < row; ++r)
        {
            const CSyntaxTextLine& a = left.LineAt(r);
            const CSyntaxTextLine& b = right.LineAt(r);
            if (((a.flags | b.flags) & LF_ANY_MARK) != 0 || a.Eol() == b.Eol())
                continue;
            left.AddLineMarks(r, LF_TRIVIAL);
            right.AddLineMarks(r, LF_TRIVIAL);
            ++trivial;
        }
    }
    return trivial;
}
