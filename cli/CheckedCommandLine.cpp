/*
 * Wraps the program's command-line grammar so that a switch it would quietly ignore becomes a
 * refusal. ParseCommandLine records argv and resets a counter, then hands over to the base parser.
 * Each ParseParam call here advances that counter to find the argument as typed, treats arguments
 * from the first operand on as paths, and asks WhyIgnored about every other switch. Only the first
 * refusal is kept, and every argument is still passed on to the base grammar. WhyIgnored checks
 * switch values with small parsers and by probing throwaway CCommandLine objects.
 */
#include "cli/CheckedCommandLine.h"

#include "cli/Commands.h"

#include "definitions/CommandLineText.h"

#include <array>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> Items(std::string_view list, char separator = '|')
{
    const std::vector<std::string_view> items = SplitSwitchList(list, separator);
    return {items.begin(), items.end()};
}

// The value of a switch that has one, by either of its names; false for another switch.
bool ValueOf(std::string_view text, std::string_view longKey, std::string_view shortKey, std::string_view& value)
{
    // The long name is tried first; "type:text" and "t:text" both give "text".
    for (const auto key : {longKey, shortKey})
        if (StartsWith(text, key))
        {
            value = text.substr(key.size());
            return true;
        }
    return false;
}

// Why a switch that needs a type is ignored under `type`, or "" when it is not.
std::string WrongType(int type, bool wantsFolder, bool wantsText)
{
    // Method and filter switches are accepted in folder or project comparisons, and rules and line
    // filters only in text comparisons. A switch given before any type switch gets its own
    // message.
    const bool folder = type == CMDTYPE_FOLDER || type == CMDTYPE_PROJECT;
    if ((wantsFolder && folder) || (wantsText && type == CMDTYPE_TEXT))
        return {};
    const char* first = wantsFolder ? "/t:folder or /t:project" : "/t:text";
    if (type == CMDTYPE_AUTO)
        return std::string("comes before any type switch, and the program ignores it there (give ") + first +
               " before it)";
    return std::string("the program ignores it in a ") + CommandTypeWord(type) + " comparison (it needs " + first +
           " before it)";
}

// The grammar's own parser tells whether a word of a list means something: a fresh command line of
// the right type takes the one word and either sets a bit or does not.
bool MethodWordKnown(const std::string& word)
{
    // The probe is given the folder type that WrongType requires for methods. A word counts as
    // known only when m_dwMethods is non-zero after parsing.
    CCommandLine probe;
    probe.m_nType = CMDTYPE_FOLDER;
    probe.ParseSwitch("m:" + word);
    return probe.m_dwMethods != 0;
}

bool RuleWordKnown(const std::string& word)
{
    CCommandLine probe;
    probe.m_nType = CMDTYPE_TEXT;
    probe.ParseSwitch("r:" + word);
    return probe.m_dwRules != 0;
}

bool OptionWordKnown(const std::string& word)
{
    CCommandLine probe;
    probe.ParseSwitch("o:" + word);
    return probe.m_dwOptions != 0;
}

bool TypeWordKnown(const std::string& word)
{
    // The word is known only when parsing it moves the probe's type away from CMDTYPE_AUTO.
    CCommandLine probe;
    probe.ParseSwitch("t:" + word);
    return probe.m_nType != CMDTYPE_AUTO;
}

// Name and attribute items are accepted in both file and folder filters, and size items only in
// file filters.
constexpr std::array<std::string_view, 6> kNameAndAttributeKeys{"nameinclude=", "ni=", "nameexclude=", "ne=",
                                                                "attributesexclude=", "ae="};
constexpr std::array<std::string_view, 4> kSizeKeys{"sizemin=", "si=", "sizemax=", "sa="};

bool AnyKey(std::string_view item, const auto& keys)
{
    for (const auto key : keys)
        if (StartsWith(item, key))
            return true;
    return false;
}

std::string FilterItemProblem(const std::string& item, bool fileFilter)
{
    // value is everything after the first "=", or empty when there is none; "tf=12-31-2006" gives
    // "12-31-2006".
    const std::string_view value = std::string_view(item).substr(item.find('=') == std::string::npos ? item.size()
                                                                                                       : item.find('=') + 1);
    if (AnyKey(item, kNameAndAttributeKeys))
        return {};
    if (fileFilter && AnyKey(item, kSizeKeys))
        return {};
    if (fileFilter && (StartsWith(item, "timefrom=") || StartsWith(item, "tf=") || StartsWith(item, "timeto=") ||
                       StartsWith(item, "tt=")))
    {
        std::int64_t time = 0;
        // An empty date is let through; only a non-empty date that ParseDate rejects is refused.
        if (!value.empty() && !CCommandLine::ParseDate(value, time))
            return "\"" + item + "\" is not a date the program reads (month-day-year, e.g. 12-31-2006)";
        return {};
    }
    if (fileFilter && (StartsWith(item, "typeexclude=") || StartsWith(item, "te=")))
    {
        // The type list splits on ";". "te=text;b" passes, while "te=txt" is refused, naming
        // "txt".
        for (const std::string& type : Items(value, ';'))
            if (type != "text" && type != "t" && type != "binary" && type != "b")
                return "\"" + type + "\" is not a file type (text or binary)";
        return {};
    }
    return "\"" + item + "\" is not a " + (fileFilter ? "file" : "folder") + " filter item";
}

} // namespace

void CCheckedCommandLine::ParseCommandLine(const std::vector<std::string>& argv, const COMMAND_LINE_DEFAULTS& defaults)
{
    // m_argv and m_nIndex are set before the base parse so that ParseParam can look arguments up
    // by position from the first call.
    m_argv = argv;
    m_nIndex = 0;
    CCommandLine::ParseCommandLine(argv, defaults);
}

void CCheckedCommandLine::ParseParam(const std::string& text, bool isSwitch, bool isLast)
{
    // The counter is advanced before use, so the first call reads argv[1] and argv[0] stays the
    // program. Past the end of argv, the text handed in is used instead.
    ++m_nIndex;
    const bool operand = m_nIndex >= m_nFirstOperand && m_nIndex < m_argv.size();
    const std::string& argument = m_nIndex < m_argv.size() ? m_argv[m_nIndex] : text;
    std::string why;
    if (operand || !isSwitch)
    {
        if (m_nPaths == 2)
            why = "a third path, which the program ignores (it compares two)";
    }
    else
        why = WhyIgnored(text);
    // Later refusals still parse but leave the reported argument and reason unchanged.
    if (!why.empty() && m_strRefused.empty())
    {
        m_strRefused = argument;
        m_strReason = why;
    }
    // An operand goes to the grammar in its typed form as a non-switch, so a file named "-x" after
    // the first operand is taken as a path.
    if (operand)
        CCommandLine::ParseParam(argument, false, isLast);
    else
        CCommandLine::ParseParam(text, isSwitch, isLast);
}

std::string CCheckedCommandLine::WhyIgnored(const std::string& text) const
{
    if (!IsCommandLineSwitchWord(text))
        return "not a switch of the program, which ignores it";
    std::string_view value;
    if (ValueOf(text, "type:", "t:", value))
        return TypeWordKnown(std::string(value)) ? "" : "\"" + std::string(value) + "\" is not a comparison type (text, binary, folder or project)";
    if (ValueOf(text, "readonly:", "ro:", value))
    {
        for (const std::string& item : Items(value))
            if (item != "1" && item != "2")
                return "\"" + item + "\" is not a side (1 or 2)";
        return {};
    }
    if (ValueOf(text, "option:", "o:", value))
    {
        for (const std::string& item : Items(value))
            if (!OptionWordKnown(item))
                return "\"" + item + "\" is not an option (autoscansubfolders or asf)";
        return {};
    }
    // An empty list still drops the user's defaults wherever it stands, so it is never ignored.
    const bool method = ValueOf(text, "method:", "m:", value);
    const bool fileFilter = !method && ValueOf(text, "filefilter:", "ff:", value);
    const bool folderFilter = !method && !fileFilter && ValueOf(text, "folderfilter:", "df:", value);
    if (method || fileFilter || folderFilter)
    {
        const std::vector<std::string> items = method ? Items(value) : SplitFilterItems(value);
        if (items.empty())
            return {};
        // The type is checked before the words, so a method given before /t:folder is refused for
        // its position even when all its words are known.
        if (std::string wrong = WrongType(m_nType, true, false); !wrong.empty())
            return wrong;
        for (const std::string& item : items)
        {
            if (method && !MethodWordKnown(item))
                return "\"" + item + "\" is not a comparison method";
            if (!method)
                if (std::string problem = FilterItemProblem(item, fileFilter); !problem.empty())
                    return problem;
        }
        return {};
    }
    if (ValueOf(text, "rule:", "r:", value))
    {
        if (Items(value).empty())
            return {};
        if (std::string wrong = WrongType(m_nType, false, true); !wrong.empty())
            return wrong;
        for (const std::string& item : Items(value))
            if (!RuleWordKnown(item))
                return "\"" + item + "\" is not a comparison rule";
        return {};
    }
    if (ValueOf(text, "linefilter:", "lf:", value))
    {
        if (value.empty())
            return {};
        if (std::string wrong = WrongType(m_nType, false, true); !wrong.empty())
            return wrong;
        // The value must begin with "regexp=" or "re=" and carry an expression after it. "re=^#"
        // passes, while "re=" alone is refused.
        for (const std::string_view key : {"regexp=", "re="})
            if (StartsWith(value, key) && value.size() > key.size())
                return {};
        return "a line filter is written re=EXPRESSION, which the program needs to take it";
    }
    return {};
}
