/*
 * Implements report. The report's own options fill a REPORT_OPTIONS, while the program switches
 * and paths are collected into an argv for RunOnComparisonDefinition. Its callback chooses the
 * writer by comparison type: folder and project comparisons go to WriteFolderReport, text goes to
 * WriteTextReport, and binary or unknown types are refused. Each writer first checks the --include
 * word against its own list, then opens the document through the app. It then sets the app's
 * report object from the options and writes the output page. Every failure is status 2 and success
 * is 0.
 */
#include "cli/Commands.h"

#include "app/VandrelApp.h"
#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareReport.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareReport.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Repeated in the message given when -o is missing.
constexpr const char* kUsage = "report [OPTIONS] [SWITCHES] LEFT RIGHT -o OUT.html";

// The include words of a folder report, in the order of the report dialog's list.
constexpr std::array<std::string_view, CFolderCompareReport::kIncludeChoiceCount> kFolderIncludeWords = {
    "all",     "different",  "identical",   "all-but-orphans",        "different-but-orphans",
    "orphans", "left-newer", "right-newer", "left-newer-and-orphans", "right-newer-and-orphans"};
// A word's position becomes the text report's m_nIncludeLines: 0 all, 1 different, 2 identical.
constexpr std::array<std::string_view, 3> kTextIncludeWords = {"all", "different", "identical"};

// The defaults match the usage text: include all, size and time columns, and line numbers, syntax
// colours and inline differences on. m_title stays empty until --title is given. m_strOutput stays
// empty until -o or --output is given.
struct REPORT_OPTIONS
{
    std::string m_strOutput;
    std::optional<std::string> m_title;
    std::string m_strInclude = "all";
    bool m_bVisible = false;
    bool m_bSize = true;
    bool m_bTime = true;
    bool m_bVersion = false;
    bool m_bLineNumbers = true;
    bool m_bSyntax = true;
    bool m_bInline = true;
};

// "--name=value" or "--name value": the value, taking the next argument in the second form.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                 std::string& value, bool& matched)
{
    // Matches by prefix. The exact name takes the next argument and advances i past it. "name="
    // takes the rest of the argument, so "--title=" gives an empty value. Any other continuation,
    // such as "--titles", leaves matched false, and the caller tries its later options. Returns
    // false only when the exact name is the last argument.
    const std::string& arg = args[i];
    matched = false;
    if (arg.compare(0, name.size(), name) != 0)
        return true;
    if (arg.size() == name.size())
    {
        matched = true;
        if (i + 1 >= args.size())
        {
            ReportProblem(arg, "option needs a value");
            return false;
        }
        value = args[++i];
        return true;
    }
    if (arg[name.size()] != '=')
        return true;
    matched = true;
    value = arg.substr(name.size() + 1);
    return true;
}

// Clears all three flags first, so the list replaces the defaults and a later --columns overrides
// an earlier one. For example, "size,version" gives size and version without time. "modified" is
// accepted for time, and "name" is accepted but changes nothing.
bool ParseColumns(const std::string& list, REPORT_OPTIONS& options)
{
    options.m_bSize = options.m_bTime = options.m_bVersion = false;
    std::size_t start = 0;
    // Using <= makes the loop run once more after the last comma. An empty list or a trailing
    // comma therefore yields an empty word, which is refused as an unknown column.
    while (start <= list.size())
    {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string word = list.substr(start, comma - start);
        if (word == "size")
            options.m_bSize = true;
        else if (word == "time" || word == "modified")
            options.m_bTime = true;
        else if (word == "version")
            options.m_bVersion = true;
        else if (word != "name")
        {
            ReportProblem(word, "unknown column (name, size, time, version)");
            return false;
        }
        start = comma + 1;
    }
    return true;
}

// Exact, case-sensitive linear search. Returns -1 when the word is not in the list.
int IncludeIndex(std::string_view word, const std::string_view* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (words[i] == word)
            return static_cast<int>(i);
    return -1;
}

int WriteFolderReport(CVandrelApp& app, const CCompareParams& definition, const REPORT_OPTIONS& options)
{
    // The word is checked before the comparison is opened, so a bad --include fails without any
    // comparing.
    const int include =
        IncludeIndex(options.m_strInclude, kFolderIncludeWords.data(), kFolderIncludeWords.size());
    if (include < 0)
    {
        ReportProblem(options.m_strInclude,
                      "unknown --include of a folder report (all, different, identical, "
                      "all-but-orphans, different-but-orphans, orphans, left-newer, "
                      "right-newer, left-newer-and-orphans, right-newer-and-orphans)");
        return 2;
    }
    auto* document = dynamic_cast<CFolderCompareDoc*>(app.OpenComparison(definition));
    if (document == nullptr)
    {
        // Only a project comparison gets a message here.
        if (definition.m_nType == COMPARE_TYPE_PROJECT)
            ReportProblem("report",
                          "the project comparison could not be opened (are both paths project files?)");
        return 2; // a folder document has said why
    }
    // Every level, whatever the definition's scanning option: the report is of the whole tree.
    document->ExpandAll();
    // The report object belongs to the app. Each of these fields is set on every call from the
    // options.
    CFolderCompareReport& report = app.GetFolderComparer();
    // Without --title, an empty string is passed as the title.
    report.m_strTitle = options.m_title.value_or(std::string());
    report.m_bJustVisibleItems = options.m_bVisible;
    // The include word's position selects the display filter bits for the report.
    report.m_dwReportDisplayFilters = CFolderCompareReport::kIncludeFilters[include];
    report.m_bSizeColumn = options.m_bSize;
    report.m_bTimeColumn = options.m_bTime;
    report.m_bVersionColumn = options.m_bVersion;
    // On failure, the report's own last error is shown with the output path.
    if (!report.WriteReport(options.m_strOutput, document, nullptr))
    {
        ReportProblem(options.m_strOutput, report.GetLastError());
        return 2;
    }
    return 0;
}

int WriteTextReport(CVandrelApp& app, const CCompareParams& definition, const REPORT_OPTIONS& options)
{
    const int include =
        IncludeIndex(options.m_strInclude, kTextIncludeWords.data(), kTextIncludeWords.size());
    if (include < 0)
    {
        ReportProblem(options.m_strInclude, "unknown --include of a text report (all, different, identical)");
        return 2;
    }
    auto* document = dynamic_cast<CTextCompareDoc*>(app.OpenComparison(definition));
    // Opening failed, or the document is not a text document.
    if (document == nullptr)
        return 2; // the document has said why
    CTextCompareReport& report = app.GetTextComparer().m_report;
    report.m_strTitle = options.m_title.value_or(std::string());
    // The word's position is used directly as the include setting.
    report.m_nIncludeLines = include;
    report.m_bLineNumbers = options.m_bLineNumbers;
    report.m_bSyntaxHighlighting = options.m_bSyntax;
    report.m_bHighlightLineDifferences = options.m_bInline;
    if (!report.WriteToFile(options.m_strOutput, document, nullptr))
    {
        ReportProblem(options.m_strOutput, report.GetLastError());
        return 2;
    }
    return 0;
}

} // namespace

// Collects the report's own options and passes every other argument, in order, to the program's
// command-line handling.
int RunReportCommand(const std::vector<std::string>& args)
{
    REPORT_OPTIONS options;
    bool haveOutput = false;
    // argv starts with a program name, as the program's own command line would.
    std::vector<std::string> argv{"quorvane"};
    // Unless "--" appears, this is larger than any index argv can reach, so no position is marked.
    std::size_t firstOperand = args.size() + 2;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (optionsDone)
        {
            argv.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsDone = true;
            // Marks the index in argv of the first argument after "--". Every later argument is
            // passed on unchanged.
            firstOperand = argv.size();
            continue;
        }
        // -o always takes the next argument, even one that starts with "-".
        if (arg == "-o")
        {
            if (i + 1 >= args.size())
            {
                ReportProblem(arg, "option needs a value");
                return 2;
            }
            options.m_strOutput = args[++i];
            haveOutput = true;
            continue;
        }
        // Anything that does not begin with "--" followed by more text is passed to the program:
        // switches such as /t:text, paths, and single-dash words.
        if (arg.size() <= 2 || arg.compare(0, 2, "--") != 0)
        {
            argv.push_back(arg);
            continue;
        }
        std::string value;
        bool matched = false;
        // The valued options are tried in turn. A failure means the option had no value.
        if (!OptionValue(args, i, "--output", value, matched))
            return 2;
        if (matched)
        {
            options.m_strOutput = value;
            haveOutput = true;
            continue;
        }
        if (!OptionValue(args, i, "--title", value, matched))
            return 2;
        if (matched)
        {
            options.m_title = value;
            continue;
        }
        if (!OptionValue(args, i, "--include", value, matched))
            return 2;
        if (matched)
        {
            options.m_strInclude = value;
            continue;
        }
        if (!OptionValue(args, i, "--columns", value, matched))
            return 2;
        if (matched)
        {
            if (!ParseColumns(value, options))
                return 2;
            continue;
        }
        // Flags without values. Any other "--" word is refused.
        if (arg == "--visible")
            options.m_bVisible = true;
        else if (arg == "--no-line-numbers")
            options.m_bLineNumbers = false;
        else if (arg == "--no-syntax")
            options.m_bSyntax = false;
        else if (arg == "--no-inline")
            options.m_bInline = false;
        else
        {
            ReportProblem(arg, "unknown option of report (--title, --include, --columns, --visible, "
                               "--no-line-numbers, --no-syntax, --no-inline, -o)");
            return 2;
        }
    }
    // A missing -o is refused, and so is an explicitly empty one such as -o "".
    if (!haveOutput || options.m_strOutput.empty())
    {
        ReportProblem("report",
                      std::string("give the page to write with -o (usage: quorvane-cli ") + kUsage + ")");
        return 2;
    }
    // The command's status is whatever RunOnComparisonDefinition returns, given the callback
    // below.
    return RunOnComparisonDefinition(
        "report", argv, firstOperand,
        [&options](CVandrelApp& app, const CCompareParams& definition)
        {
            // Project comparisons share the folder writer because their document is opened as a
            // folder comparison document there.
            switch (definition.m_nType)
            {
            case COMPARE_TYPE_FOLDER:
            case COMPARE_TYPE_PROJECT:
                return WriteFolderReport(app, definition, options);
            case COMPARE_TYPE_TEXT:
                return WriteTextReport(app, definition, options);
            // Binary comparisons are refused before any output is written.
            case COMPARE_TYPE_BINARY:
                ReportProblem("report", "binary comparisons have no report (compare them with /t:text, or "
                                        "use compare /t:binary)");
                return 2;
            default:
                ReportProblem("report", "the command line names no known comparison type");
                return 2;
            }
        });
}
