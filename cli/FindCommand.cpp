#include "cli/Commands.h"
#include "cli/StandardOutput.h"

#include "findinfiles/FindInFiles.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kFindUsage = "find [-r] [-i] [-w] PATTERN FOLDER";

// Whether the user's locale reads text as UTF-8 (as grep decides which letters make words and
// which lines are text), from the environment alone: the program's own locale stays "C".
bool LocaleIsUtf8()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    {
        value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            break;
    }
    if (value == nullptr)
        return false;
    std::string lower;
    for (const char* p = value; *p != '\0'; ++p)
        lower.push_back(static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Prints each match as "path:line:text"; a single file given as the folder is printed without its
// name, as grep prints one file.
class CGrepSink final : public IFindInFilesSink
{
public:
    explicit CGrepSink(bool withNames) : m_bWithNames(withNames) {}

    void OnLine(const std::string& path, std::uint64_t lineNumber, std::string_view text) override
    {
        if (m_bWithNames)
        {
            m_strOut += path;
            m_strOut.push_back(':');
        }
        char number[24];
        const auto written = std::to_chars(number, number + sizeof number, lineNumber);
        m_strOut.append(number, written.ptr);
        m_strOut.push_back(':');
        m_strOut += text;
        m_strOut.push_back('\n');
        if (m_strOut.size() >= kFlushSize)
            Flush();
    }
    void OnBinaryMatch(const std::string& path) override
    {
        Flush(); // on a terminal the notice stands after the lines found before it
        ReportProblem(path, "binary file matches");
    }
    void OnProblem(const std::string& path, int error) override
    {
        Flush();
        ReportProblem(path, std::strerror(error));
    }
    void Flush()
    {
        WriteStandardOutput(m_strOut);
        m_strOut.clear();
    }

private:
    static constexpr std::size_t kFlushSize = 64 * 1024;
    bool m_bWithNames;
    std::string m_strOut;
};

} // namespace

int RunFindCommand(const std::vector<std::string>& args)
{
    FIND_IN_FILES_PARAMS params;
    params.m_strFileTypes = "*";
    params.m_dwFlags = FIND_SUBFOLDERS | FIND_MATCHCASE;
    FIND_OPTIONS options;
    options.m_bGrepLines = true;
    options.m_bLiteralFallback = false;
    options.m_bFollowLinks = false;
    options.m_bUtf8 = LocaleIsUtf8();
    std::vector<std::string> operands;
    bool optionsDone = false;
    for (const std::string& arg : args)
    {
        if (optionsDone || arg.size() < 2 || arg[0] != '-')
        {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsDone = true;
            continue;
        }
        for (std::size_t i = 1; i < arg.size(); ++i)
        {
            switch (arg[i])
            {
            case 'r':
                params.m_dwFlags |= FIND_REGEXP;
                break;
            case 'i':
                options.m_bIgnoreCase = true;
                break;
            case 'w':
                options.m_bWholeWord = true;
                break;
            default:
                ReportProblem(arg, std::string("unknown option of find (usage: quorvane-cli ") + kFindUsage + ")");
                return 2;
            }
        }
    }
    if (operands.size() != 2)
    {
        ReportProblem("find", std::string("give a pattern and a folder (usage: quorvane-cli ") + kFindUsage + ")");
        return 2;
    }
    params.m_strFind = operands[0];
    params.m_strFolder = operands[1];
    // In a UTF-8 locale grep's "." and "[^...]" take a whole character and -i folds every script.
    // The expression engine does that once the process's locale is UTF-8, at several times the cost
    // of its byte mode, so only where it can change what matches: a pattern with a character
    // outside ASCII, or an expression that may match one.
    const std::string& pattern = params.m_strFind;
    const bool anyCharacter = (params.m_dwFlags & FIND_REGEXP) != 0 &&
                              (pattern.find('.') != std::string::npos || pattern.find("[^") != std::string::npos);
    const bool nonAscii = std::any_of(pattern.begin(), pattern.end(), [](char c) { return (c & 0x80) != 0; });
    if (options.m_bUtf8 && (anyCharacter || nonAscii) && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        std::setlocale(LC_CTYPE, "");

    struct stat st{};
    const bool singleFile = stat(params.m_strFolder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
    CFindInFiles search(params, options);
    if (!search.ExpressionError().empty())
        ReportProblem(params.m_strFind, "not a valid expression (" + search.ExpressionError() +
                                            "); searched as plain text");
    CGrepSink sink(!singleFile);
    const FIND_SUMMARY summary = search.Run(sink);
    sink.Flush();
    if (summary.m_bTrouble)
        return 2;
    return summary.m_nMatches > 0 ? 0 : 1;
}
