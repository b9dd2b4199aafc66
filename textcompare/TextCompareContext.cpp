#include "textcompare/TextCompareContext.h"

#include "definitions/CompareParams.h"
#include "textcompare/ComparisonText.h"
#include "textcompare/SideAlignment.h"
#include "textcompare/TextCompare.h"
#include "textcompare/TextCompareObject.h"

#include <string>

namespace {

// The white-space rules (bits 0 to 15) and the blank-line rule make a missing final line end count
// for nothing, as they make other blank space count for nothing.
constexpr std::uint32_t kRulesIgnoringFinalEol = 0xFFFF | RULE_IGNOREBLANKLINES;

} // namespace

CTextCompareContext::CTextCompareContext(CTextCompareObject& left, CTextCompareObject& right)
    : m_pSides{&left, &right}
{
}

int CTextCompareContext::GetResult() const
{
    if (m_sections.GetCount() > 0)
        return RESULT_DIFFERENT;
    return m_nTrivialDifferences == 0 ? RESULT_IDENTICAL : RESULT_SIMILAR;
}

void CTextCompareContext::Reset()
{
    m_sections.RemoveAll();
    m_nTrivialDifferences = 0;
    m_bBinary = false;
    m_bIdentical = false;
    m_bNoFinalEol = {false, false};
    SetStatus(RESULT_UNKNOWN);
}

bool CTextCompareContext::Compare(std::uint32_t rules, const platform::CRegex* lineFilter, int tabSize)
{
    Reset();
    std::array<std::string, 2> texts;
    for (std::size_t s = 0; s < 2; ++s)
    {
        m_pSides[s]->RemoveAllGhostLines();
        m_pSides[s]->ClearAllMarks();
        m_pSides[s]->WriteComparisonText(texts[s], rules);
    }
    CTextCompare compare;
    ApplyRules(compare, rules, lineFilter, tabSize);
    int binary = 0;
    compare.Compare({texts[0], texts[1]}, binary, m_sections);
    if (binary != 0)
    {
        m_bBinary = true;
        m_sections.RemoveAll();
        for (CTextCompareObject* side : m_pSides)
            side->RecomputeRealityMapping();
        SetStatus(RESULT_ERROR);
        return false;
    }

    // A file that ends with a line end has a final empty line that the other lacks: it joins the
    // last difference, or becomes one, so that merging carries the line end over.
    const std::array<int, 2> lines{m_pSides[0]->GetFileLineCount(), m_pSides[1]->GetFileLineCount()};
    const std::array<bool, 2> eol{m_pSides[0]->EndsWithLineEnd(), m_pSides[1]->EndsWithLineEnd()};
    for (std::size_t s = 0; s < 2; ++s)
        m_bNoFinalEol[s] = lines[s] > 0 && !eol[s];
    if (eol[0] != eol[1] && !(rules & kRulesIgnoringFinalEol) && lines[0] > 0 && lines[1] > 0)
    {
        const int withEol = eol[0] ? 0 : 1;
        CTextSection last;
        const int count = m_sections.GetCount();
        const bool lastAtEnd = count > 0 && m_sections.GetAt(count - 1, last) &&
                               last.nLeftLast == lines[0] - 1 && last.nRightLast == lines[1] - 1;
        if (!lastAtEnd)
        {
            // The last lines differ by their line end: they become a changed block.
            last = CTextSection();
            last.nLeftFirst = lines[0] - 1;
            last.nRightFirst = lines[1] - 1;
            last.nLeftLast = lines[0] - 1;
            last.nRightLast = lines[1] - 1;
            last.nKind = SECTION_CHANGED;
        }
        (withEol == 0 ? last.nLeftLast : last.nRightLast) += 1;
        const int kind = last.nKind & 0xFF;
        if (kind == SECTION_IGNORED || kind == SECTION_TRIVIAL)
            last.nKind = SECTION_CHANGED;
        else if (kind == SECTION_LEFTONLY && withEol == 1)
            last.nKind = SECTION_CHANGED;
        else if (kind == SECTION_RIGHTONLY && withEol == 0)
            last.nKind = SECTION_CHANGED;
        if (lastAtEnd)
            m_sections.SetAt(count - 1, last);
        else
            m_sections.Add(last);
    }

    m_nTrivialDifferences = AlignSides(*m_pSides[0], *m_pSides[1], m_sections, (rules & RULE_IGNOREEOL) != 0);
    m_bIdentical = m_sections.GetCount() == 0;
    SetStatus(static_cast<std::uint32_t>(GetResult()));
    return true;
}
