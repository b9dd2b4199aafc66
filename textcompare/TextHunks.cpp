#include "textcompare/TextHunks.h"

#include <algorithm>

namespace {

STextHunk HunkOf(const std::vector<CTextSection>& all, std::size_t first, std::size_t last, int context,
                 int leftLineCount)
{
    STextHunk hunk;
    hunk.nFirstSection = first;
    hunk.nLastSection = last;
    // The context lines are the same lines on both sides, so the right side moves by as many.
    hunk.nLeftFirst = std::max(0, all[first].nLeftFirst - context);
    hunk.nRightFirst = all[first].nRightFirst - (all[first].nLeftFirst - hunk.nLeftFirst);
    hunk.nLeftEnd = std::min(leftLineCount, all[last].nLeftLast + 1 + context);
    hunk.nRightEnd = all[last].nRightLast + 1 + (hunk.nLeftEnd - (all[last].nLeftLast + 1));
    return hunk;
}

} // namespace

std::vector<STextHunk> GroupUnifiedHunks(const CTextSectionList& sections, int context, int leftLineCount)
{
    std::vector<STextHunk> hunks;
    const auto& all = sections.Sections();
    std::size_t i = 0;
    while (i < all.size())
    {
        std::size_t last = i;
        // An ignorable section joins only when its gap is below the context: it would not be shown
        // for itself, so it must not pull in lines that no shown change needs.
        while (last + 1 < all.size())
        {
            const int gap = all[last + 1].nLeftFirst - (all[last].nLeftLast + 1);
            if (gap > 2 * context || (all[last + 1].nKind == SECTION_IGNORED && gap >= context))
                break;
            ++last;
        }
        const bool shown = std::any_of(all.begin() + static_cast<std::ptrdiff_t>(i),
                                       all.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                       [](const CTextSection& s) { return s.nKind != SECTION_IGNORED; });
        if (shown)
            hunks.push_back(HunkOf(all, i, last, context, leftLineCount));
        i = last + 1;
    }
    return hunks;
}

std::vector<STextHunk> NormalHunks(const CTextSectionList& sections)
{
    std::vector<STextHunk> hunks;
    const auto& all = sections.Sections();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].nKind != SECTION_IGNORED)
            hunks.push_back(
                {i, i, all[i].nLeftFirst, all[i].nLeftLast + 1, all[i].nRightFirst, all[i].nRightLast + 1});
    return hunks;
}
