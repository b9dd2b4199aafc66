/*
 * Converts comparison definitions to and from the plain fields of the definition pages. Each Read
 * fills the fields from a definition and each Write stores them back into one, so a page edits the
 * fields between the two calls. Methods and Rules turn the check boxes back into flag words,
 * keeping only one content method and one whitespace choice. PairedPath looks up the right path
 * paired with a given left one.
 */
#include "definitions/ComparisonPageFields.h"

OBJECTS_PAGE_FIELDS OBJECTS_PAGE_FIELDS::Read(const CCompareParams& params)
{
    OBJECTS_PAGE_FIELDS fields;
    for (std::size_t side = 0; side < 2; ++side)
    {
        fields.m_strPath[side] = params.m_objects[side].m_strPath;
        fields.m_bReadOnly[side] = params.m_objects[side].IsReadOnly();
    }
    return fields;
}

void OBJECTS_PAGE_FIELDS::Write(CCompareParams& params) const
{
    for (std::size_t side = 0; side < 2; ++side)
    {
        params.m_objects[side].m_strPath = m_strPath[side];
        // The whole flag word is replaced, so any object flag other than read-only is cleared.
        params.m_objects[side].m_dwFlags = m_bReadOnly[side] ? OBJECT_READONLY : 0;
    }
}

METHODS_PAGE_FIELDS METHODS_PAGE_FIELDS::Read(const CFolderCompareParams& params)
{
    const std::uint32_t methods = params.m_dwMethods;
    METHODS_PAGE_FIELDS fields;
    fields.m_bTime = (methods & METHOD_LMTIME) != 0;
    fields.m_bSize = (methods & METHOD_SIZE) != 0;
    fields.m_bAttributes = (methods & METHOD_ATTRIBUTES) != 0;
    fields.m_bVersion = (methods & METHOD_VERSION) != 0;
    fields.m_bContents = (methods & (METHOD_CRC32 | METHOD_BINARY | METHOD_TEXT)) != 0;
    // When several content bits are set, the last check wins: text over binary, and binary over
    // CRC. Example: METHOD_CRC32 together with METHOD_TEXT reads as Text.
    if ((methods & METHOD_CRC32) != 0)
        fields.m_contentMethod = ContentMethod::Crc;
    if ((methods & METHOD_BINARY) != 0)
        fields.m_contentMethod = ContentMethod::Binary;
    if ((methods & METHOD_TEXT) != 0)
        fields.m_contentMethod = ContentMethod::Text;
    fields.m_bAutoScanSubfolders = (params.m_dwOptions & OPTION_AUTOSCANSUBFOLDERS) != 0;
    return fields;
}

std::uint32_t METHODS_PAGE_FIELDS::Methods() const
{
    std::uint32_t methods = 0;
    if (m_bTime)
        methods |= METHOD_LMTIME;
    if (m_bSize)
        methods |= METHOD_SIZE;
    if (m_bAttributes)
        methods |= METHOD_ATTRIBUTES;
    if (m_bVersion)
        methods |= METHOD_VERSION;
    // Without the contents box, no content method is written, whatever m_contentMethod holds.
    if (m_bContents)
        switch (m_contentMethod)
        {
        case ContentMethod::Crc:
            methods |= METHOD_CRC32;
            break;
        case ContentMethod::Binary:
            methods |= METHOD_BINARY;
            break;
        case ContentMethod::Text:
            methods |= METHOD_TEXT;
            break;
        }
    return methods;
}

void METHODS_PAGE_FIELDS::Write(CFolderCompareParams& params) const
{
    params.m_dwMethods = Methods();
    // The whole option word is replaced, so auto-scan is the only option that survives a Write.
    params.m_dwOptions = m_bAutoScanSubfolders ? OPTION_AUTOSCANSUBFOLDERS : 0;
}

RULES_PAGE_FIELDS RULES_PAGE_FIELDS::Read(const CTextCompareParams& params)
{
    const std::uint32_t rules = params.m_dwRules;
    RULES_PAGE_FIELDS fields;
    fields.m_bAllSpace = (rules & RULE_IGNOREALLSPACE) != 0;
    fields.m_bSpaceDifferences = (rules & RULE_IGNORESPACEDIFFERENCES) != 0;
    fields.m_bTabExpansion = (rules & RULE_IGNORETABEXPANSION) != 0;
    fields.m_bLeadingSpace = (rules & RULE_IGNORELEADINGSPACE) != 0;
    fields.m_bTrailingSpace = (rules & RULE_IGNORETRAILINGSPACE) != 0;
    fields.m_bCase = (rules & RULE_IGNORECASE) != 0;
    fields.m_bLineEndings = (rules & RULE_IGNOREEOL) != 0;
    fields.m_bBlankLines = (rules & RULE_IGNOREBLANKLINES) != 0;
    fields.m_bComments = (rules & RULE_IGNORECOMMENTS) != 0;
    fields.m_bLinesMatchingFilter = (rules & RULE_IGNORELINESMATCHINGFILTER) != 0;
    fields.m_strLineFilter = params.m_strLineFilter;
    return fields;
}

std::uint32_t RULES_PAGE_FIELDS::Rules() const
{
    std::uint32_t rules = 0;
    // The whitespace rules exclude each other by precedence: ignoring all space beats ignoring
    // space differences, which beats the three finer rules. Example: all-space and leading-space
    // both checked give RULE_IGNOREALLSPACE alone.
    if (m_bAllSpace)
        rules |= RULE_IGNOREALLSPACE;
    else if (m_bSpaceDifferences)
        rules |= RULE_IGNORESPACEDIFFERENCES;
    else
    {
        if (m_bTabExpansion)
            rules |= RULE_IGNORETABEXPANSION;
        if (m_bLeadingSpace)
            rules |= RULE_IGNORELEADINGSPACE;
        if (m_bTrailingSpace)
            rules |= RULE_IGNORETRAILINGSPACE;
    }
    if (m_bCase)
        rules |= RULE_IGNORECASE;
    if (m_bLineEndings)
        rules |= RULE_IGNOREEOL;
    if (m_bBlankLines)
        rules |= RULE_IGNOREBLANKLINES;
    if (m_bComments)
        rules |= RULE_IGNORECOMMENTS;
    if (m_bLinesMatchingFilter)
        rules |= RULE_IGNORELINESMATCHINGFILTER;
    return rules;
}

void RULES_PAGE_FIELDS::Write(CTextCompareParams& params) const
{
    // Read keeps every whitespace bit, but only the winning one is stored here, so a Read followed
    // by a Write can drop bits.
    params.m_dwRules = Rules();
    params.m_strLineFilter = m_strLineFilter;
}

std::string PairedPath(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& first)
{
    // The first pair whose left path is equal wins; when there is none the result is an empty
    // string.
    for (const auto& [left, right] : pairs)
        if (left == first)
            return right;
    return {};
}
