/*
 * Builds the text of generated command lines and reads back the lists they carry. CCommandLineText
 * starts with the program name, and each Add call then appends one piece that begins with a blank,
 * quoting values with QuoteText for the chosen kind of script. PathArgument rewrites paths so the
 * command line does not take them for switches, using IsCommandLineSwitchWord to decide. Filter
 * lists are escaped by JoinFilterItems and read back by SplitFilterItems, while SplitSwitchList
 * splits plain lists.
 */
#include "definitions/CommandLineText.h"

#include "platform/ProgramPath.h"

#include <array>

namespace {

constexpr std::string_view kProgramName = "quorvane";

} // namespace

std::string CommandLineProgramFolder()
{
    return platform::RunningProgramFolder();
}

std::string CCommandLineText::QuoteText(std::string_view text, CommandLineQuoting quoting)
{
    if (quoting == CommandLineQuoting::Batch)
        return "\"" + std::string(text) + "\"";
    // Inside single quotes nothing is special; a single quote itself closes, escapes and reopens.
    std::string quoted = "'";
    for (const char c : text)
    {
        // Example: it's becomes 'it'\''s', which the shell reads back as the same four characters.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

CCommandLineText::CCommandLineText(bool fullPath, bool abbreviated, CommandLineQuoting quoting)
    : m_bAbbreviated(abbreviated), m_quoting(quoting)
{
    if (fullPath)
    {
        std::string program = CommandLineProgramFolder();
        // A folder without a trailing slash gets one, so an empty folder yields "/" followed by
        // the program name.
        if (program.empty() || program.back() != '/')
            program.push_back('/');
        program.append(kProgramName);
        m_strText = QuoteText(program, quoting);
    }
    else
    {
        // Without the full path, the bare program name is used unquoted.
        m_strText = kProgramName;
    }
}

void CCommandLineText::AddCommandAndType(std::string_view shortType, std::string_view longType)
{
    m_strText += m_bAbbreviated ? " -c /t:" : " -compare /type:";
    m_strText += Pick(shortType, longType);
}

namespace
{

constexpr std::array<std::string_view, 9> kPlainSwitches{"?", "help", "h", "compare", "c", "edit", "e", "readonly", "ro"};
constexpr std::array<std::string_view, 17> kValueSwitches{"readonly:", "ro:", "type:", "t:", "method:", "m:",
                                                          "rule:", "r:", "filefilter:", "ff:", "folderfilter:",
                                                          "df:", "linefilter:", "lf:", "option:", "o:", "saveto:"};

// A path as an argument that the command line cannot take for a switch: "-" always starts one,
// and "/" does when the path reads as a switch ("/e", "/ro:1"), so those are written as "./-name"
// and "//e", the same files.
std::string PathArgument(const std::string& path)
{
    // Only non-empty paths reach here, since AddObjects skips empty ones. Example: "-x" becomes
    // "./-x", and "/e" becomes "//e", while "/home" stays as it is because "home" is no switch
    // word.
    if (path.front() == '-')
        return "./" + path;
    if (path.front() == '/' && IsCommandLineSwitchWord(std::string_view(path).substr(1)))
        return "/" + path;
    return path;
}

} // namespace

bool IsCommandLineSwitchWord(std::string_view text)
{
    // Plain switches match only as whole words, while value switches match as prefixes, so both
    // "type:text" and "ro:1" count.
    for (const auto word : kPlainSwitches)
        if (text == word)
            return true;
    for (const auto word : kValueSwitches)
        if (text.substr(0, word.size()) == word)
            return true;
    return false;
}

void CCommandLineText::AddObjects(const CCompareParams& params)
{
    for (const auto& object : params.m_objects)
        if (!object.m_strPath.empty())
            m_strText += " " + QuoteText(PathArgument(object.m_strPath), m_quoting);
    // Read-only sides are listed by number, 1 and 2; when neither side is read-only the list is
    // empty and AddList writes no switch.
    std::vector<std::string> readOnly;
    if (params.m_objects[CCompareParams::kLeft].IsReadOnly())
        readOnly.emplace_back("1");
    if (params.m_objects[CCompareParams::kRight].IsReadOnly())
        readOnly.emplace_back("2");
    AddList("ro", "readonly", readOnly);
}

void CCommandLineText::AddList(std::string_view shortSwitch, std::string_view longSwitch,
                               const std::vector<std::string>& items)
{
    if (items.empty())
        return;
    std::string joined;
    for (const auto& item : items)
    {
        if (!joined.empty())
            joined.push_back('|');
        joined += item;
    }
    m_strText += " /";
    m_strText += Pick(shortSwitch, longSwitch);
    // The joined items are quoted as a single value, so "time|size" stays one argument.
    m_strText += ":" + QuoteText(joined, m_quoting);
}

std::string JoinFilterItems(const std::vector<std::string>& items)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            joined.push_back('|');
        const std::string& item = items[i];
        // Example: the items "x\" and "y" are joined as "x\\|y", and SplitFilterItems reads the
        // doubled run back as the single backslash of "x\".
        std::size_t backslashes = 0;
        for (const char c : item)
        {
            // Before a "|" inside a value, the run of backslashes already written is doubled and
            // one more is added, which makes the run odd: "a\|b" is written "a\\\|b" and reads
            // back as "a\|b".
            if (c == '|')
            {
                joined.append(backslashes + 1, '\\');
                backslashes = 0;
            }
            else
                backslashes = c == '\\' ? backslashes + 1 : 0;
            joined.push_back(c);
        }
        // A separator follows: the run before it must not read as an escape.
        if (i + 1 < items.size())
            joined.append(backslashes, '\\');
    }
    return joined;
}

std::vector<std::string_view> SplitSwitchList(std::string_view list, char separator)
{
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // The loop runs up to the size inclusive so that the text after the last separator is taken,
    // and empty pieces are dropped. Example: "time||size|" gives "time" and "size", and an empty
    // list gives no items.
    while (start <= list.size())
    {
        std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos)
            end = list.size();
        if (end > start)
            items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::vector<std::string> SplitFilterItems(std::string_view list)
{
    std::vector<std::string> items;
    std::string item;
    std::size_t backslashes = 0;
    // Pending backslashes are written once a non-backslash arrives: halved before a "|", and as
    // they are anywhere else.
    const auto flushRun = [&](bool beforeBar) {
        item.append(beforeBar ? backslashes / 2 : backslashes, '\\');
        backslashes = 0;
    };
    for (const char c : list)
    {
        if (c == '\\')
        {
            ++backslashes;
            continue;
        }
        if (c == '|')
        {
            // An odd run escapes the "|", which then stays in the value; an even run leaves it a
            // separator. Example: a, two backslashes, |, b gives "a\" and "b".
            const bool escaped = backslashes % 2 == 1;
            flushRun(true);
            if (escaped)
            {
                item.push_back('|');
                continue;
            }
            if (!item.empty())
                items.push_back(std::move(item));
            item.clear();
            continue;
        }
        flushRun(false);
        item.push_back(c);
    }
    // Backslashes at the very end of the list are kept as they are.
    flushRun(false);
    if (!item.empty())
        items.push_back(std::move(item));
    return items;
}

void CCommandLineText::AddFilterList(std::string_view shortSwitch, std::string_view longSwitch,
                                     const std::vector<std::string>& items)
{
    if (items.empty())
        return;
    m_strText += " /";
    m_strText += Pick(shortSwitch, longSwitch);
    m_strText += ":" + QuoteText(JoinFilterItems(items), m_quoting);
}

void CCommandLineText::AddQuoted(std::string_view switchText, std::string_view value)
{
    m_strText += " ";
    m_strText += switchText;
    // The value follows the switch text directly, with no blank between them.
    m_strText += QuoteText(value, m_quoting);
}
