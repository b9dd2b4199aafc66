/*
 * Turns one comparison definition into a JSON object. Gather picks the fields only folder or text
 * definitions have, and DefinitionJson adds them after the common fields; the helper builders nest
 * a folder definition's file and folder filters as sub-objects. Every key is written for every
 * type, with empty CJsonObjects as the filters of a definition that is not a folder one.
 */
#include "cli/DefinitionJson.h"

#include "definitions/DefinitionNames.h"
#include "definitions/ProjectCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "filesystem/FilterText.h"

// Folder parameters are checked before text ones; a definition of neither kind returns the listing
// as default-constructed. m_pFolder points into params, so the listing must not outlive that
// definition.
DefinitionListing Gather(const CCompareParams& params)
{
    DefinitionListing listing;
    if (const auto* folder = dynamic_cast<const CFolderCompareParams*>(&params))
    {
        listing.m_methods = NamesOfBits(MethodNames(), folder->m_dwMethods);
        listing.m_options = NamesOfBits(OptionNames(), folder->m_dwOptions);
        listing.m_pFolder = folder;
    }
    else if (const auto* text = dynamic_cast<const CTextCompareParams*>(&params))
    {
        listing.m_rules = NamesOfBits(RuleNames(), text->m_dwRules);
        listing.m_strLineFilter = text->m_strLineFilter;
    }
    return listing;
}

namespace {

// MatchCase becomes a JSON boolean, any nonzero stored flag counting as true.
CJsonObject NameJson(const CNameFilter& filter)
{
    CJsonObject name;
    name.Add("Include", filter.m_strInclude).Add("Exclude", filter.m_strExclude).Add("MatchCase", filter.m_bMatchCase != 0);
    return name;
}

// The single-key shape that both attribute and type exclusions take.
CJsonObject ExcludeJson(const std::string& text)
{
    CJsonObject exclude;
    exclude.Add("Exclude", text);
    return exclude;
}

// The filters object itself goes to NameJson, which reads its name-filter members.
CJsonObject FileFiltersJson(const CFileFilters& filters)
{
    CJsonObject time;
    time.Add("From", FormatDateBound(filters.m_tFrom)).Add("To", FormatDateBound(filters.m_tTo));
    CJsonObject size;
    size.Add("Min", FormatSizeBound(filters.m_nMinSize)).Add("Max", FormatSizeBound(filters.m_nMaxSize));
    CJsonObject json;
    json.Add("Name", NameJson(filters))
        .Add("Time", time)
        .Add("Size", size)
        .Add("Attributes", ExcludeJson(FormatAttributeLetters(filters.m_dwExcludeAttributes)))
        .Add("Type", ExcludeJson(FormatTypeWords(filters.m_dwExcludeTypes)));
    return json;
}

// Only Name and Attributes: folder filters get no Time, Size or Type keys.
CJsonObject FolderFiltersJson(const CFolderFilters& filters)
{
    CJsonObject json;
    json.Add("Name", NameJson(filters))
        .Add("Attributes", ExcludeJson(FormatAttributeLetters(filters.m_dwExcludeAttributes)));
    return json;
}

} // namespace

// The key set is the same for every type, so readers need not test for a key.
CJsonObject DefinitionJson(const CCompareParams& params)
{
    const DefinitionListing listing = Gather(params);
    CJsonObject object;
    object.Add("type", TypeWord(params.m_nType))
        .AddPath("title", params.GetTitle(), "titleBytes")
        .AddPath("left", params.m_objects[0].m_strPath, "leftBytes")
        .AddPath("right", params.m_objects[1].m_strPath, "rightBytes")
        .Add("leftReadOnly", params.m_objects[0].IsReadOnly())
        .Add("rightReadOnly", params.m_objects[1].IsReadOnly())
        .Add("methods", listing.m_methods)
        .Add("options", listing.m_options)
        .Add("rules", listing.m_rules)
        .Add("lineFilter", listing.m_strLineFilter)
        .Add("fileFilters", listing.m_pFolder ? FileFiltersJson(listing.m_pFolder->m_filters.m_fileFilters) : CJsonObject())
        .Add("folderFilters",
             listing.m_pFolder ? FolderFiltersJson(listing.m_pFolder->m_filters.m_folderFilters) : CJsonObject())
        .Add("lastCompared", FormatDateTime(params.m_tLastCompared))
        .AddPath("commandLine", params.GetCommandLine(false, true), "commandLineBytes");
    return object;
}

