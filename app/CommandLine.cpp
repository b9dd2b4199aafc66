/*
 * Turns the program's arguments into a CCommandOptions: each argument is classed as a switch or a
 * path, switches set the command, type, read-only flags, methods, rules, filters and save target,
 * and paths fill at most two sides. After the last argument, ResolveCommand picks a command when
 * no switch named one and settles the comparison type from what StatPath reports, completing a
 * folder side with the other side's file name or reducing a file to its folder. Whatever the
 * switches left at its default then takes the user's defaults, and CreateDefinitionFromCommandLine
 * builds the comparison definition from the result.
 */
#include "app/CommandLine.h"

#include "definitions/CommandLineText.h"

#include "definitions/CompareDefaults.h"
#include "definitions/CompareParams.h"
#include "definitions/ComparisonFile.h"
#include "definitions/ProjectCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "definitions/BinaryCompareParams.h"
#include "filesystem/FileHelpers.h"
#include "filesystem/FilterText.h"
#include "platform/FileSystemEntry.h"
#include "platform/PathKind.h"
#include "projectcompare/ProjectFactory.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Keywords without a value, and keywords whose value follows their colon.

struct SWITCH_WORD
{
    std::string_view word;
    std::uint32_t bit;
};

// Long and short spellings map to the same method bit; an item found in neither table sets nothing
// and is dropped without an error.
constexpr std::array<SWITCH_WORD, 10> kMethodWords{{
    {"time", METHOD_LMTIME},
    {"size", METHOD_SIZE},
    {"attributes", METHOD_ATTRIBUTES},
    {"attr", METHOD_ATTRIBUTES},
    {"version", METHOD_VERSION},
    {"ver", METHOD_VERSION},
    {"crc32", METHOD_CRC32},
    {"crc", METHOD_CRC32},
    {"binary", METHOD_BINARY},
    {"bin", METHOD_BINARY},
}};
constexpr std::array<SWITCH_WORD, 3> kMoreMethodWords{{{"text", METHOD_TEXT}, {"txt", METHOD_TEXT}, {"type", METHOD_TYPE}}};

constexpr std::array<SWITCH_WORD, 20> kRuleWords{{
    {"ignoreallspace", RULE_IGNOREALLSPACE},
    {"ias", RULE_IGNOREALLSPACE},
    {"ignorespacedifferences", RULE_IGNORESPACEDIFFERENCES},
    {"isd", RULE_IGNORESPACEDIFFERENCES},
    {"ignoreleadingspace", RULE_IGNORELEADINGSPACE},
    {"ils", RULE_IGNORELEADINGSPACE},
    {"ignoretrailingspace", RULE_IGNORETRAILINGSPACE},
    {"its", RULE_IGNORETRAILINGSPACE},
    {"ignoretabexpansion", RULE_IGNORETABEXPANSION},
    {"ite", RULE_IGNORETABEXPANSION},
    {"ignorecase", RULE_IGNORECASE},
    {"icc", RULE_IGNORECASE},
    {"ignorelineendings", RULE_IGNOREEOL},
    {"ieol", RULE_IGNOREEOL},
    {"ignoreblanklines", RULE_IGNOREBLANKLINES},
    {"ibl", RULE_IGNOREBLANKLINES},
    {"ignorecomments", RULE_IGNORECOMMENTS},
    {"ic", RULE_IGNORECOMMENTS},
    {"ignorelinesmatchingfilter", RULE_IGNORELINESMATCHINGFILTER},
    {"ilmf", RULE_IGNORELINESMATCHINGFILTER},
}};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string StripQuotes(std::string_view value)
{
    // Every leading and trailing double quote goes, not just one pair: ""a"" becomes a, and a
    // value made only of quotes becomes empty.
    while (!value.empty() && value.front() == '"')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == '"')
        value.remove_suffix(1);
    return std::string(value);
}

std::uint32_t AttributeLetters(std::string_view value)
{
    std::uint32_t attributes = 0;
    // Each letter counts wherever it appears, and case matters: "rh" gives read-only and hidden,
    // "R" gives nothing, and other letters are ignored.
    if (value.find('r') != std::string_view::npos)
        attributes |= platform::FILE_ATTRIBUTE_READONLY;
    if (value.find('h') != std::string_view::npos)
        attributes |= platform::FILE_ATTRIBUTE_HIDDEN;
    if (value.find('s') != std::string_view::npos)
        attributes |= platform::FILE_ATTRIBUTE_SYSTEM;
    if (value.find('a') != std::string_view::npos)
        attributes |= platform::FILE_ATTRIBUTE_ARCHIVE;
    return attributes;
}

std::string ParentFolder(const std::string& path)
{
    std::size_t end = path.size();
    // Trailing slashes are dropped, but never the first character, so a root "/" keeps its slash.
    // For "/a/b/", end stops at 4, the last slash before it is at 2, and the result is "/a"; "/a"
    // gives "/"; a name without any slash gives an empty string.
    while (end > 1 && path[end - 1] == '/')
        --end;
    const std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder comparison of a file means the folder it is in. A path that names nothing stays as
// it is: its parent would compare a different folder (a missing "/x" would become "/", the
// whole file system), and the folder document shows a missing side for what it is.
std::string FolderOf(const std::string& path, const platform::PathStatus& status)
{
    if (!status.Exists() || status.IsFolder())
        return path;
    return ParentFolder(path);
}

// A folder side becomes the file of the same name as the other side's file.
std::string Completed(const std::string& folder, const std::string& other)
{
    std::string path = folder;
    // The separator is added only when it is missing, so "/d" and "/d/" both give "/d/f.txt" when
    // the other side is "/x/f.txt".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path + platform::NameOfPath(other);
}

// Only a regular file is read to tell: anything else is never text.
bool IsText(const std::string& path, const platform::PathStatus& status)
{
    return status.IsFile() && DetectFileType(path) == 1;
}

// A side that names nothing has no contents to call binary: the other side decides.
bool MayBeText(const std::string& path, const platform::PathStatus& status)
{
    return !status.Exists() || IsText(path, status);
}

} // namespace

COMMAND_LINE_DEFAULTS CurrentCommandLineDefaults()
{
    const COMPARE_DEFAULTS& current = CurrentCompareDefaults();
    COMMAND_LINE_DEFAULTS defaults;
    defaults.m_dwMethods = current.m_dwFolderMethods;
    defaults.m_bAutoScanSubfolders = current.m_bAutoScanSubfolders;
    defaults.m_filters = current.m_folderFilters;
    defaults.m_dwRules = current.m_dwTextRules;
    defaults.m_strLineFilter = current.m_strTextLineFilter;
    return defaults;
}

bool CCommandLine::IsSwitchWord(std::string_view text)
{
    return IsCommandLineSwitchWord(text);
}

void CCommandLine::ParseCommandLine(const std::vector<std::string>& argv, const COMMAND_LINE_DEFAULTS& defaults)
{
    if (argv.size() < 2)
        return;
    for (std::size_t i = 1; i < argv.size(); ++i)
    {
        // "--word" drops both dashes only when word is a switch word; any other argument starting
        // with "-" is a switch, and an unknown one changes nothing. "/word" is a switch only when
        // word is one, so "/c" compares and "/home/x" is a path.
        const std::string& arg = argv[i];
        const bool isLast = i + 1 == argv.size();
        // "--help" as terminal users write it: a second "-" before a switch word is dropped too.
        if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-' && IsSwitchWord(std::string_view(arg).substr(2)))
            ParseParam(arg.substr(2), true, isLast);
        else if (arg.size() >= 1 && arg[0] == '-')
            ParseParam(arg.substr(1), true, isLast);
        else if (arg.size() >= 2 && arg[0] == '/' && IsSwitchWord(std::string_view(arg).substr(1)))
            ParseParam(arg.substr(1), true, isLast);
        else
            ParseParam(arg, false, isLast);
    }
    // Defaults fill in only after every argument is read, so a switch anywhere in the line
    // overrides them.
    if (m_bDefaultMethods)
        m_dwMethods = defaults.m_dwMethods;
    if (m_bDefaultOptions && defaults.m_bAutoScanSubfolders)
        m_dwOptions |= OPTION_AUTOSCANSUBFOLDERS;
    if (m_bDefaultRules)
        m_dwRules = defaults.m_dwRules;
    if (m_bDefaultFilters)
        m_filters = defaults.m_filters;
    if (m_bDefaultLineFilter)
        m_strLineFilter = defaults.m_strLineFilter;
}

void CCommandLine::ParseParam(const std::string& text, bool isSwitch, bool isLast)
{
    if (isSwitch)
        ParseSwitch(text);
    else
        AddPath(text);
    ResolveCommand(isLast);
}

void CCommandLine::AddPath(const std::string& text)
{
    // A third path and any later ones are ignored without notice.
    if (m_nPaths < 2)
        m_strPaths[m_nPaths++] = text;
}

void CCommandLine::ParseSwitch(std::string_view text)
{
    // Read once, from the type that earlier switches set, so type-dependent switches count only
    // after -t:. For "-m:size -t:f" the method is dropped, yet m_bDefaultMethods is cleared, so
    // m_dwMethods stays 0.
    const bool folderType = m_nType == CMDTYPE_FOLDER || m_nType == CMDTYPE_PROJECT;
    const auto valueOf = [text](std::string_view longKey, std::string_view shortKey, std::string_view& value) {
        for (const auto key : {longKey, shortKey})
            if (StartsWith(text, key))
            {
                value = text.substr(key.size());
                return true;
            }
        return false;
    };
    std::string_view value;
    // Exact words are tested before keyed ones, so "ro" marks both sides while "ro:2" reaches the
    // keyed branch.
    if (text == "?" || text == "help" || text == "h")
        m_nCommand = CMD_HELP;
    else if (text == "compare" || text == "c")
        m_nCommand = CMD_COMPARE;
    else if (text == "edit" || text == "e")
        m_nCommand = CMD_EDIT;
    else if (text == "readonly" || text == "ro")
        m_bReadOnly[0] = m_bReadOnly[1] = true;
    else if (valueOf("readonly:", "ro:", value))
    {
        for (const auto item : SplitSwitchList(value))
        {
            if (item == "1")
                m_bReadOnly[0] = true;
            else if (item == "2")
                m_bReadOnly[1] = true;
        }
    }
    else if (valueOf("type:", "t:", value))
    {
        // An unknown type leaves m_nType as it was, and that earlier value is still copied into
        // m_nAskedType.
        if (value == "text" || value == "t")
            m_nType = CMDTYPE_TEXT;
        else if (value == "binary" || value == "b")
            m_nType = CMDTYPE_BINARY;
        else if (value == "folder" || value == "f")
            m_nType = CMDTYPE_FOLDER;
        else if (value == "project" || value == "p")
            m_nType = CMDTYPE_PROJECT;
        m_nAskedType = m_nType;
    }
    else if (valueOf("method:", "m:", value))
    {
        // Cleared even when the type ignores methods, so the defaults are not applied afterwards
        // either.
        m_bDefaultMethods = false;
        if (folderType)
            for (const auto item : SplitSwitchList(value))
            {
                for (const auto& entry : kMethodWords)
                    if (item == entry.word)
                        m_dwMethods |= entry.bit;
                for (const auto& entry : kMoreMethodWords)
                    if (item == entry.word)
                        m_dwMethods |= entry.bit;
            }
    }
    else if (valueOf("rule:", "r:", value))
    {
        // As with methods, the flag clears whatever the type, but the rules land only for a text
        // comparison.
        m_bDefaultRules = false;
        if (m_nType == CMDTYPE_TEXT)
            for (const auto item : SplitSwitchList(value))
                for (const auto& entry : kRuleWords)
                    if (item == entry.word)
                        m_dwRules |= entry.bit;
    }
    else if (valueOf("filefilter:", "ff:", value))
    {
        // Any filter switch drops the default filters of both kinds.
        if (m_bDefaultFilters)
            m_filters.SetDefaults();
        // Cleared after the reset, so a later filter switch adds to what earlier ones set rather
        // than resetting again.
        m_bDefaultFilters = false;
        if (folderType)
            for (const std::string& item : SplitFilterItems(value))
                ParseFileFilterItem(item);
    }
    else if (valueOf("folderfilter:", "df:", value))
    {
        if (m_bDefaultFilters)
            m_filters.SetDefaults();
        m_bDefaultFilters = false;
        if (folderType)
            for (const std::string& item : SplitFilterItems(value))
                ParseFolderFilterItem(item);
    }
    else if (valueOf("linefilter:", "lf:", value))
    {
        m_bDefaultLineFilter = false;
        // Only a text type takes a line filter, and only as "regexp=" or "re=" with a non-empty
        // expression: "-lf:re=^#" sets "^#", while "-lf:re=" leaves the filter empty and still
        // keeps the default from being applied.
        if (m_nType == CMDTYPE_TEXT)
            for (const std::string_view key : {"regexp=", "re="})
                if (StartsWith(value, key) && value.size() > key.size())
                {
                    m_strLineFilter = std::string(value.substr(key.size()));
                    break;
                }
    }
    else if (valueOf("saveto:", "saveto:", value))
        m_strSaveTarget = std::string(value);
    else if (valueOf("option:", "o:", value))
    {
        // Only "autoscansubfolders" and "asf" are known; any option switch, even one naming
        // neither, keeps the default from adding the subfolder bit.
        m_bDefaultOptions = false;
        for (const auto item : SplitSwitchList(value))
            if (item == "autoscansubfolders" || item == "asf")
                m_dwOptions |= OPTION_AUTOSCANSUBFOLDERS;
    }
}

void CCommandLine::ParseFileFilterItem(std::string_view item)
{
    CFileFilters& files = m_filters.m_fileFilters;
    const std::size_t equals = item.find('=');
    // The value is everything after the first "=", or empty when there is none; the key itself is
    // matched by prefix below.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
    const auto is = [item](std::string_view longKey, std::string_view shortKey) {
        return StartsWith(item, longKey) || StartsWith(item, shortKey);
    };
    std::int64_t time = 0;
    if (is("nameinclude=", "ni="))
        files.m_strInclude = StripQuotes(value);
    else if (is("nameexclude=", "ne="))
        files.m_strExclude = StripQuotes(value);
    else if (is("timefrom=", "tf="))
    {
        // An empty or unparsable date leaves the bound as it was.
        if (!value.empty() && ParseDate(value, time))
            files.m_tFrom = time;
    }
    else if (is("timeto=", "tt="))
    {
        if (!value.empty() && ParseDate(value, time))
            files.m_tTo = time;
    }
    else if (is("sizemin=", "si="))
    {
        if (!value.empty())
            files.m_nMinSize = ParseSizeBound(value);
    }
    else if (is("sizemax=", "sa="))
    {
        if (!value.empty())
            files.m_nMaxSize = ParseSizeBound(value);
    }
    else if (is("attributesexclude=", "ae="))
        files.m_dwExcludeAttributes |= AttributeLetters(value);
    else if (is("typeexclude=", "te="))
    {
        // Types are split on ";" here: "te=t;b" excludes both text and binary files.
        for (const auto type : SplitSwitchList(value, ';'))
        {
            if (type == "text" || type == "t")
                files.m_dwExcludeTypes |= FILTER_TYPE_TEXT;
            else if (type == "binary" || type == "b")
                files.m_dwExcludeTypes |= FILTER_TYPE_BINARY;
        }
    }
}

void CCommandLine::ParseFolderFilterItem(std::string_view item)
{
    CFolderFilters& folders = m_filters.m_folderFilters;
    const std::size_t equals = item.find('=');
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
    // Folder filters accept only name include, name exclude and attributes; time, size and type
    // items are ignored for folders.
    if (StartsWith(item, "nameinclude=") || StartsWith(item, "ni="))
        folders.m_strInclude = StripQuotes(value);
    else if (StartsWith(item, "nameexclude=") || StartsWith(item, "ne="))
        folders.m_strExclude = StripQuotes(value);
    else if (StartsWith(item, "attributesexclude=") || StartsWith(item, "ae="))
        folders.m_dwExcludeAttributes |= AttributeLetters(value);
}

bool CCommandLine::ParseDate(std::string_view text, std::int64_t& out)
{
    const auto parts = SplitSwitchList(text, '-');
    if (parts.size() != 3)
        return false;
    long values[3];
    for (int i = 0; i < 3; ++i)
    {
        bool ok = false;
        const std::int64_t v = ParseDecimal(parts[static_cast<std::size_t>(i)], &ok);
        // Each part must be a decimal from 1 to 100000; a month of 13 is not refused here, because
        // mktime normalizes out-of-range fields into the next year.
        if (!ok || v <= 0 || v > 100000)
            return false;
        values[i] = static_cast<long>(v);
    }
    std::tm tm{};
    tm.tm_mon = static_cast<int>(values[0] - 1);
    tm.tm_mday = static_cast<int>(values[1]);
    tm.tm_year = static_cast<int>(values[2] - 1900);
    // -1 lets mktime decide whether daylight saving applies, so the result is local midnight of
    // that day.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return false;
    out = t;
    return true;
}

void CCommandLine::ResolveCommand(bool isLast)
{
    if (!isLast)
        return;
    // Without a command switch: two paths compare, one path opens a comparison file or else edits
    // the file, and no path at all opens.
    if (m_nCommand == CMD_NONE)
    {
        if (m_nPaths == 2)
            m_nCommand = CMD_COMPARE;
        else if (m_nPaths == 1)
            m_nCommand = IsComparisonFile(m_strPaths[0]) ? CMD_OPEN : CMD_EDIT;
        else
            m_nCommand = CMD_OPEN;
    }
    else if (m_nCommand != CMD_COMPARE)
    {
        // An explicit help, edit or open switch leaves the paths and type as given, with no status
        // asked.
        return;
    }
    // Reached for a command picked just above, even open or edit, or for an asked compare; each
    // given path is asked about once.
    for (int side = 0; side < m_nPaths; ++side)
        m_pathStatus[side] = platform::StatPath(m_strPaths[side]);
    if (m_nPaths == 2)
        ResolveTwoPaths();
    else if (m_nPaths == 1)
        ResolveOnePath();
}

void CCommandLine::ResolveTwoPaths()
{
    std::string& left = m_strPaths[0];
    std::string& right = m_strPaths[1];
    const bool l = m_pathStatus[0].IsFolder();
    const bool r = m_pathStatus[1].IsFolder();
    // A folder side becomes that folder joined with the other side's file name, e.g. "/d" beside
    // "/x/f.txt" becomes "/d/f.txt".
    const auto completeSides = [&] {
        if (l)
            ReplacePath(0, Completed(left, right));
        if (r)
            ReplacePath(1, Completed(right, left));
    };
    const auto textOrBinary = [&] {
        // Text needs both sides to be text or missing, so two missing sides count as text and a
        // single binary side makes the whole comparison binary.
        const bool text = MayBeText(left, m_pathStatus[0]) && MayBeText(right, m_pathStatus[1]);
        m_nType = text ? CMDTYPE_TEXT : CMDTYPE_BINARY;
    };
    switch (m_nType)
    {
    case CMDTYPE_AUTO:
        // A folder beside a path that names nothing is a folder comparison with a missing side,
        // which its document reports; completing the missing name inside the folder would turn it
        // into a comparison of two files that are both absent.
        if ((l && r) || (l && !m_pathStatus[1].Exists()) || (r && !m_pathStatus[0].Exists()))
        {
            m_nType = CMDTYPE_FOLDER;
            return;
        }
        completeSides();
        // The type is project only when both sides, after completion, are project files; one
        // project file beside another file compares as text or binary.
        if (IsProjectFile(left) && IsProjectFile(right))
            m_nType = CMDTYPE_PROJECT;
        else
            textOrBinary();
        return;
    // An asked text comparison still becomes binary when a side's contents are not text.
    case CMDTYPE_TEXT:
        completeSides();
        textOrBinary();
        return;
    case CMDTYPE_BINARY:
        completeSides();
        return;
    // A side that exists and is not a folder is replaced by its parent folder; a folder or a
    // missing path stays as given.
    case CMDTYPE_FOLDER:
        ReplacePath(0, FolderOf(left, m_pathStatus[0]));
        ReplacePath(1, FolderOf(right, m_pathStatus[1]));
        return;
    case CMDTYPE_PROJECT:
        // Two project files keep the asked type; otherwise the sides are treated as for an asked
        // text comparison.
        if (IsProjectFile(left) && IsProjectFile(right))
            return;
        m_nType = CMDTYPE_TEXT;
        completeSides();
        textOrBinary();
        return;
    default:
        return;
    }
}

void CCommandLine::ResolveOnePath()
{
    std::string& path = m_strPaths[0];
    const bool f = m_pathStatus[0].IsFolder();
    const auto text = [&] { return IsText(path, m_pathStatus[0]); };
    switch (m_nType)
    {
    case CMDTYPE_AUTO:
        // A folder wins, then a project file, then the contents: text for a regular file read as
        // text, and binary otherwise, including for a missing path.
        m_nType = f ? CMDTYPE_FOLDER : IsProjectFile(path) ? CMDTYPE_PROJECT : text() ? CMDTYPE_TEXT : CMDTYPE_BINARY;
        return;
    case CMDTYPE_TEXT:
        m_nType = f ? CMDTYPE_FOLDER : text() ? CMDTYPE_TEXT : CMDTYPE_BINARY;
        return;
    case CMDTYPE_BINARY:
        if (f)
            m_nType = CMDTYPE_FOLDER;
        return;
    case CMDTYPE_FOLDER:
        ReplacePath(0, FolderOf(path, m_pathStatus[0]));
        return;
    case CMDTYPE_PROJECT:
        if (IsProjectFile(path))
            return;
        m_nType = f ? CMDTYPE_FOLDER : text() ? CMDTYPE_TEXT : CMDTYPE_BINARY;
        return;
    default:
        return;
    }
}

// A path the resolution replaced names another object: that one is asked about instead.
void CCommandLine::ReplacePath(int side, std::string path)
{
    std::string& current = m_strPaths[side];
    // An unchanged path keeps its status; a changed one is asked about again, so the status
    // matches the new path.
    if (path == current)
        return;
    current = std::move(path);
    m_pathStatus[side] = platform::StatPath(current);
}

std::unique_ptr<CCompareParams> CreateDefinitionFromCommandLine(const CCommandOptions& options)
{
    std::unique_ptr<CCompareParams> params;
    // Only a resolved text, binary, folder or project type builds a definition; an unresolved type
    // returns null.
    switch (options.m_nType)
    {
    case CMDTYPE_TEXT: {
        auto text = std::make_unique<CTextCompareParams>();
        if (options.m_dwRules != 0)
            text->m_dwRules = options.m_dwRules;
        text->m_strLineFilter = options.m_strLineFilter;
        params = std::move(text);
        break;
    }
    case CMDTYPE_BINARY:
        params = std::make_unique<CBinaryCompareParams>();
        break;
    case CMDTYPE_FOLDER:
    case CMDTYPE_PROJECT: {
        std::unique_ptr<CFolderCompareParams> folder;
        if (options.m_nType == CMDTYPE_PROJECT)
            folder = std::make_unique<CProjectCompareParams>();
        else
            folder = std::make_unique<CFolderCompareParams>();
        // Zero methods keep the definition's own methods, as after "-m:" given before "-t:f".
        if (options.m_dwMethods != 0)
            folder->m_dwMethods = options.m_dwMethods;
        folder->m_dwOptions = options.m_dwOptions;
        folder->m_filters = options.m_filters;
        params = std::move(folder);
        break;
    }
    default:
        return nullptr;
    }
    const int paths = options.m_nPaths;
    params->m_objects[0].m_strPath = paths > 0 ? options.m_strPaths[0] : std::string();
    params->m_objects[1].m_strPath = paths > 1 ? options.m_strPaths[1] : std::string();
    params->m_objects[0].m_dwFlags = options.m_bReadOnly[0] ? OBJECT_READONLY : 0;
    // With one path only the left side's flag is used.
    params->m_objects[1].m_dwFlags = paths > 1 && options.m_bReadOnly[1] ? OBJECT_READONLY : 0;
    return params;
}

// Single quotes take everything up to the next single quote literally; inside double quotes a
// backslash escapes only $, `, " and \; elsewhere a backslash takes the next character. Quotes
// make a word even when empty: a 'b c' "d\"e" '' gives a, b c, d"e and an empty word.
std::vector<std::string> SplitPosixCommandLine(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\'')
        {
            const std::size_t end = text.find('\'', i + 1);
            word.append(text.substr(i + 1, (end == std::string_view::npos ? text.size() : end) - i - 1));
            // An unterminated single quote takes the rest of the text; otherwise i lands on the
            // closing quote and the loop steps past it.
            i = end == std::string_view::npos ? text.size() : end;
            inWord = true;
        }
        else if (c == '"')
        {
            // Runs to the closing double quote or to the end of the text; a backslash before any
            // other character stays in the word.
            for (++i; i < text.size() && text[i] != '"'; ++i)
            {
                if (text[i] == '\\' && i + 1 < text.size() && std::string_view("$`\"\\").find(text[i + 1]) != std::string_view::npos)
                    ++i;
                word.push_back(text[i]);
            }
            inWord = true;
        }
        else if (c == '\\' && i + 1 < text.size())
        {
            // A backslash as the last character has no next character, so it falls to the plain
            // branch and stays in the word.
            word.push_back(text[++i]);
            inWord = true;
        }
        else if (c == ' ' || c == '\t' || c == '\n')
        {
            // Only space, tab and newline separate words; runs of them produce no empty words.
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        }
        else
        {
            word.push_back(c);
            inWord = true;
        }
    }
    // The last word has no trailing separator to push it, so it is added here.
    if (inWord)
        words.push_back(std::move(word));
    return words;
}
