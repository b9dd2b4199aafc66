/*
 * Writes comparison definitions as an XML comparison file using tinyxml2. BuildDocument creates
 * the declaration and a versioned Comparisons root, adds one Comparison element per definition
 * through WriteEntry, and prints the whole document to a string. WriteEntry writes the type, the
 * last compared time and both objects, then hands folder definitions to WriteFolderValues and text
 * definitions to WriteTextValues. WriteFlags writes a flag set as one attribute per bit, in a
 * fixed order.
 */
#include "definitions/ComparisonFileWriter.h"

#include "definitions/DefinitionNames.h"
#include "definitions/ProjectCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "definitions/XmlText.h"
#include "filesystem/FilterText.h"

#include <cstdio>
#include <cstdlib>
#include <tinyxml2.h>

using tinyxml2::XMLElement;

namespace {

const char* EntryTypeName(int type)
{
    // Returns null for any type outside these four, and WriteEntry then leaves the entry's element
    // empty.
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        return "Folder";
    case COMPARE_TYPE_PROJECT:
        return "Project";
    case COMPARE_TYPE_TEXT:
        return "Text";
    case COMPARE_TYPE_BINARY:
        return "Binary";
    default:
        return nullptr;
    }
}

// The written order of the method flags differs from the table order.
constexpr std::uint32_t kMethodWriteOrder[] = {METHOD_LMTIME,  METHOD_SIZE,   METHOD_VERSION, METHOD_ATTRIBUTES,
                                               METHOD_CRC32,   METHOD_BINARY, METHOD_TEXT,    METHOD_TYPE};
// Rule attributes are likewise written in this order, whatever the order of the table that
// RuleNames returns.
constexpr std::uint32_t kRuleWriteOrder[] = {
    RULE_IGNOREALLSPACE,    RULE_IGNORESPACEDIFFERENCES, RULE_IGNORELEADINGSPACE, RULE_IGNORETRAILINGSPACE,
    RULE_IGNORETABEXPANSION, RULE_IGNOREBLANKLINES,     RULE_IGNORECASE,         RULE_IGNOREEOL,
    RULE_IGNORECOMMENTS,    RULE_IGNORELINESMATCHINGFILTER};

void WriteFlags(XMLElement& element, std::span<const DEFINITION_BIT_NAME> names, std::span<const std::uint32_t> order,
                std::uint32_t bits)
{
    // Each bit in `order` is looked up in the name table and written as a true or false attribute
    // under its file name. A bit missing from the table writes nothing, and table bits absent from
    // `order` are never written.
    for (const std::uint32_t bit : order)
        for (const auto& entry : names)
            if (entry.m_dwBit == bit)
                SetFlagAttribute(element, std::string(entry.m_strFileName).c_str(), (bits & bit) != 0);
}

void WriteNameFilter(XMLElement& parent, const CNameFilter& filter)
{
    // The Name child holds the include and exclude patterns and the match-case flag, shared by the
    // file and folder filters.
    XMLElement* name = parent.InsertNewChildElement("Name");
    SetTextAttribute(*name, "Include", filter.m_strInclude);
    SetTextAttribute(*name, "Exclude", filter.m_strExclude);
    SetFlagAttribute(*name, "MatchCase", filter.m_bMatchCase != 0);
}

} // namespace

bool CComparisonFileWriter::BuildDocument(const std::vector<std::unique_ptr<CCompareParams>>& list, int maxCount,
                                          std::string& text)
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    XMLElement* root = doc.NewElement("Comparisons");
    if (root == nullptr)
        return false;
    root->SetAttribute("Version", kVersion);
    doc.InsertEndChild(root);
    int written = 0;
    for (const auto& params : list)
    {
        // With a maxCount of -1 every definition is written; otherwise at most maxCount are. Null
        // entries are skipped before counting, so they never use up the limit.
        if (maxCount != -1 && written >= maxCount)
            break;
        if (!params)
            continue;
        XMLElement* entry = root->InsertNewChildElement("Comparison");
        if (entry == nullptr)
            return false;
        WriteEntry(doc, *entry, *params);
        ++written;
    }
    // Printed through a memory stream by the library's own printer: a printer object made here would
    // tie this code to the library's class layout, which the command line loads only on demand.
    char* printed = nullptr;
    std::size_t printedSize = 0;
    // open_memstream allocates and grows the buffer itself, and `printed` and `printedSize` are
    // valid only after fclose, so the text is copied only after the stream is closed.
    std::FILE* stream = open_memstream(&printed, &printedSize);
    if (stream == nullptr)
        return false;
    const bool saved = doc.SaveFile(stream) == tinyxml2::XML_SUCCESS;
    const bool closed = std::fclose(stream) == 0;
    // On any failure `text` is left unchanged.
    if (saved && closed)
        text.assign(printed, printedSize);
    // The buffer is freed on every path once the stream was opened, whether or not saving
    // succeeded.
    std::free(printed);
    return saved && closed && !doc.Error();
}

void CComparisonFileWriter::WriteEntry(tinyxml2::XMLDocument&, XMLElement& entry, const CCompareParams& params)
{
    const char* type = EntryTypeName(params.m_nType);
    if (type == nullptr)
        return; // a definition of an unknown kind leaves its element empty
    entry.SetAttribute("Type", type);
    entry.SetAttribute("LastComparedTime", FormatDateTime(params.m_tLastCompared).c_str());
    XMLElement* objects = entry.InsertNewChildElement("Objects");
    // One Object element is written per side, in the order of m_objects, each holding its path and
    // read-only flag.
    for (const auto& side : params.m_objects)
    {
        XMLElement* object = objects->InsertNewChildElement("Object");
        SetTextAttribute(*object, "Path", side.m_strPath);
        SetFlagAttribute(*object, "ReadOnly", side.IsReadOnly());
    }
    // The first cast that succeeds decides which extra values are written; any other definition
    // gets only the common part.
    if (const auto* folder = dynamic_cast<const CFolderCompareParams*>(&params))
        WriteFolderValues(entry, *folder);
    else if (const auto* textParams = dynamic_cast<const CTextCompareParams*>(&params))
        WriteTextValues(entry, *textParams);
}

void CComparisonFileWriter::WriteFolderValues(XMLElement& entry, const CFolderCompareParams& params)
{
    WriteFlags(*entry.InsertNewChildElement("Methods"), MethodNames(), kMethodWriteOrder, params.m_dwMethods);

    XMLElement* filters = entry.InsertNewChildElement("Filters");
    const CFileFilters& fileFilters = params.m_filters.m_fileFilters;
    XMLElement* files = filters->InsertNewChildElement("Files");
    WriteNameFilter(*files, fileFilters);
    XMLElement* time = files->InsertNewChildElement("Time");
    // The file filter's date and size bounds are stored as text through the bound formatters.
    time->SetAttribute("From", FormatDateBound(fileFilters.m_tFrom).c_str());
    time->SetAttribute("To", FormatDateBound(fileFilters.m_tTo).c_str());
    XMLElement* size = files->InsertNewChildElement("Size");
    size->SetAttribute("Min", FormatSizeBound(fileFilters.m_nMinSize).c_str());
    size->SetAttribute("Max", FormatSizeBound(fileFilters.m_nMaxSize).c_str());
    files->InsertNewChildElement("Attributes")
        ->SetAttribute("Exclude", FormatAttributeLetters(fileFilters.m_dwExcludeAttributes).c_str());
    files->InsertNewChildElement("Type")->SetAttribute("Exclude", FormatTypeWords(fileFilters.m_dwExcludeTypes).c_str());

    const CFolderFilters& folderFilters = params.m_filters.m_folderFilters;
    XMLElement* folders = filters->InsertNewChildElement("Folders");
    WriteNameFilter(*folders, folderFilters);
    folders->InsertNewChildElement("Attributes")
        ->SetAttribute("Exclude", FormatAttributeLetters(folderFilters.m_dwExcludeAttributes).c_str());

    // Of m_dwOptions, only the auto-scan bit is written; any other option bits are not stored.
    SetFlagAttribute(*entry.InsertNewChildElement("Options"), "AutoScanSubfolders",
                     (params.m_dwOptions & OPTION_AUTOSCANSUBFOLDERS) != 0);
}

void CComparisonFileWriter::WriteTextValues(XMLElement& entry, const CTextCompareParams& params)
{
    WriteFlags(*entry.InsertNewChildElement("Rules"), RuleNames(), kRuleWriteOrder, params.m_dwRules);
    // The Filters element appears only when the line filter is not empty.
    if (!params.m_strLineFilter.empty())
        SetTextAttribute(*entry.InsertNewChildElement("Filters")->InsertNewChildElement("LineFilter"), "RegExp",
                         params.m_strLineFilter);
}
