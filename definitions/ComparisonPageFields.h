#pragma once

#include "definitions/CompareParams.h"
#include "definitions/FolderCompareParams.h"
#include "definitions/TextCompareParams.h"

#include <string>
#include <utility>
#include <vector>

// What the pages of the new-comparison sheets show, read from a definition and written back into
// one. The dialogs keep only widgets; every rule about which bit a box stands for lives here.

// The two objects: paths and read-only boxes.
struct OBJECTS_PAGE_FIELDS
{
    std::string m_strPath[2];
    bool m_bReadOnly[2] = {false, false};

    static OBJECTS_PAGE_FIELDS Read(const CCompareParams& params);
    // Each side's flags become exactly the read-only bit when its box is ticked.
    void Write(CCompareParams& params) const;
};

// How file contents are compared when "contents" is ticked.
enum class ContentMethod
{
    Crc,
    Binary,
    Text,
};

// The methods and the auto-scan option of a folder or project comparison.
struct METHODS_PAGE_FIELDS
{
    bool m_bTime = false;
    bool m_bSize = false;
    bool m_bAttributes = false;
    bool m_bVersion = false;
    bool m_bContents = false;
    ContentMethod m_contentMethod = ContentMethod::Binary;
    bool m_bAutoScanSubfolders = false;

    // Contents is ticked when any content bit is set; of several, the last (CRC, binary, text) wins.
    static METHODS_PAGE_FIELDS Read(const CFolderCompareParams& params);
    // The method word is rebuilt from the boxes alone, so bits without a box (the type) are dropped.
    void Write(CFolderCompareParams& params) const;
    std::uint32_t Methods() const;
};

// The text rules and the line filter.
struct RULES_PAGE_FIELDS
{
    bool m_bAllSpace = false;
    bool m_bSpaceDifferences = false;
    bool m_bLeadingSpace = false;
    bool m_bTrailingSpace = false;
    bool m_bTabExpansion = false;
    bool m_bCase = false;
    bool m_bLineEndings = false;
    bool m_bBlankLines = false;
    bool m_bComments = false;
    bool m_bLinesMatchingFilter = false;
    std::string m_strLineFilter;

    static RULES_PAGE_FIELDS Read(const CTextCompareParams& params);
    // The white-space rules are exclusive: all white space alone, else differences alone, else the
    // leading, trailing and tab rules. The line filter is kept even when its box is not ticked.
    void Write(CTextCompareParams& params) const;
    std::uint32_t Rules() const;

    // Which white-space boxes can be changed while the others are as they are.
    bool IsSpaceDifferencesEnabled() const { return !m_bAllSpace; }
    bool IsPartialSpaceEnabled() const { return !m_bAllSpace && !m_bSpaceDifferences; }
};

// The path last paired with `first` in `pairs` (newest first); empty when there is none. Paths are
// compared as the history stores them.
std::string PairedPath(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& first);
