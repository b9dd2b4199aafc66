#pragma once

#include "textcompare/TextSection.h"

#include <cstddef>
#include <vector>

// One hunk of a difference listing: a run of sections and the lines it shows on each side, the
// context lines included. Line numbers are zero-based; the ends are one past the last line.
struct STextHunk
{
    std::size_t nFirstSection = 0;
    std::size_t nLastSection = 0; // included
    int nLeftFirst = 0;
    int nLeftEnd = 0;
    int nRightFirst = 0;
    int nRightEnd = 0;

    int LeftCount() const { return nLeftEnd - nLeftFirst; }
    int RightCount() const { return nRightEnd - nRightFirst; }
    bool operator==(const STextHunk&) const = default;
};

// The hunks of the unified format with `context` lines around each change, as GNU diff groups them:
// a section joins the one before when the gap on the left is at most twice the context, or, for an
// ignored section, below the context; a hunk is left out when
// all its sections are ignored (ignored sections inside a shown hunk belong to it). The context stops
// at the start of the texts and after `leftLineCount` lines on the left; the right side follows.
std::vector<STextHunk> GroupUnifiedHunks(const CTextSectionList& sections, int context, int leftLineCount);

// The hunks of the normal format: every section that is not ignored, alone and without context.
std::vector<STextHunk> NormalHunks(const CTextSectionList& sections);
