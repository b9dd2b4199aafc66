#pragma once

#include "comparedoc/CompareDoc.h"
#include "textcompare/TextSection.h"

#include <array>
#include <cstdint>

class CTextCompareObject;
namespace platform {
class CRegex;
}

// The comparison of two side buffers: the sections of the last run and what it found.
class CTextCompareContext : public CCompareContext
{
public:
    CTextCompareContext(CTextCompareObject& left, CTextCompareObject& right);

    CTextCompareObject& GetSide(int side) const { return *m_pSides[side == 0 ? 0 : 1]; }

    // RESULT_DIFFERENT with sections, else RESULT_IDENTICAL without trivial differences and
    // RESULT_SIMILAR with them.
    int GetResult() const;

    // Removes the ghost rows and marks, compares the sides' comparison texts under the rules, aligns
    // them and marks the differences. False when a side is binary (nothing is aligned then).
    bool Compare(std::uint32_t rules, const platform::CRegex* lineFilter, int tabSize);
    void Reset();

    CTextSectionList m_sections;
    int m_nTrivialDifferences = 0;
    bool m_bBinary = false;
    bool m_bIdentical = false;
    std::array<bool, 2> m_bNoFinalEol{false, false};

private:
    std::array<CTextCompareObject*, 2> m_pSides;
};
