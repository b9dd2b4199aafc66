/*
 * Runs the textinfo command. For each file it reads the text as the editors load it and prints the
 * encoding, the line-end style and whether line ends are mixed. It also prints the NUL count with
 * the offsets of the first and last NUL, the number of lines and the number of conversion losses.
 * Files without a mark are read in the code page from `--codepage`, or else in the default code
 * page from the user's settings. A file that cannot be opened is reported and makes the exit
 * status 2, while the other files are still printed.
 */
#include "cli/Commands.h"
#include "cli/NameQuoting.h"
#include "cli/JsonWriter.h"

#include "platform/CodePages.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "textfiles/DefaultCodePage.h"
#include "textfiles/EncodingChoice.h"
#include "textfiles/UniMemFile.h"
#include "textfiles/UnicodeConversion.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kTextInfoUsage = "usage: quorvane-cli textinfo [--json] [--codepage N] FILE...";

const char* EolWord(EolStyle style)
{
    // Any style other than CR or LF is said as "CRLF".
    return style == EOL_CR ? "CR" : style == EOL_LF ? "LF" : "CRLF";
}

struct TextInfo
{
    int m_nUnicodeKind = UNICODE_UNKNOWN;
    int m_nCodePage = 0;
    TextStats m_stats;
    long long m_nLines = 0;
};

// Reads the file the way the editors load it: the mark decides the kind, else the code page asked.
bool Examine(const std::string& path, int codePage, TextInfo& info, std::string& why)
{
    UniMemFile file;
    if (!file.OpenRead(path))
    {
        why = file.GetLastError().GetMessage();
        return false;
    }
    // A byte order mark decides the encoding; only without one is the chosen code page applied.
    if (!file.ReadBom())
        file.SetCodePage(codePage);
    std::string line;
    std::string eol;
    bool lastOpen = false; // the last piece read had text but no line end
    // Example: "a\nb" counts 1 for "a" with its line end, then leaves "b" open, for 2 lines in
    // all. "a\n" counts 1. A piece with no text and no line end keeps the open state as it was.
    while (file.ReadLine(line, eol))
    {
        if (!eol.empty())
        {
            ++info.m_nLines;
            lastOpen = false;
        }
        else
            lastOpen = !line.empty() || lastOpen;
    }
    if (lastOpen)
        ++info.m_nLines;
    info.m_nUnicodeKind = file.GetUnicodeKind();
    info.m_nCodePage = file.GetCodePage();
    info.m_stats = file.GetStats();
    return true;
}

std::string EncodingWord(const TextInfo& info)
{
    // A file without Unicode is named by its code page, as "cp" followed by the number.
    if (info.m_nUnicodeKind == UNICODE_NONE)
        return "cp" + std::to_string(info.m_nCodePage);
    return GetUnicodeKindName(info.m_nUnicodeKind);
}

} // namespace

int RunTextInfoCommand(const std::vector<std::string>& args)
{
    bool json = false;
    int codePage = -1; // from the settings unless given
    std::vector<std::string> paths;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (!optionsDone && arg == "--json")
            json = true;
        else if (!optionsDone && arg == "--codepage")
        {
            char* end = nullptr;
            // `value` is -1 when no argument follows, so that case fails the check below.
            const long value = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : -1;
            // The check refuses a missing or empty value, any characters after the digits (as in
            // "12x"), a number outside 0 to 65535, and a code page that, once resolved, is not
            // installed.
            if (i + 1 >= args.size() || args[i + 1].empty() || *end != '\0' || value < 0 || value > 65535 ||
                !platform::IsCodePageInstalled(platform::ResolveCodePage(static_cast<unsigned>(value))))
            {
                ReportProblem(i + 1 < args.size() ? args[i + 1] : arg,
                              "not a code page that can be converted");
                return 2;
            }
            codePage = static_cast<int>(value);
            ++i;
        }
        else if (!optionsDone && arg == "--")
            optionsDone = true;
        else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
        {
            ReportProblem(arg, std::string("unknown option of textinfo (") + kTextInfoUsage + ")");
            return 2;
        }
        else
            paths.push_back(arg);
    }
    if (paths.empty())
    {
        ReportProblem("textinfo", std::string("no file given (") + kTextInfoUsage + ")");
        return 2;
    }

    // This applies only when `--codepage` was not given.
    if (codePage < 0)
    {
        // Files without a mark are read as the editors read them: in the default code page setting.
        platform::Registry registry(platform::Registry::DefaultDirectory());
        // A run from a script reads the user's settings and never changes them.
        registry.SetReadOnly(true);
        LoadDefaultCodePageSetting(platform::Profile(registry));
        ReportSettingsProblems(registry);
        codePage = GetDefaultCodePageSetting();
    }

    // Status becomes 2 on the first file that cannot be read and stays 2; the loop goes on with
    // the remaining files.
    int status = 0;
    for (const std::string& path : paths)
    {
        TextInfo info;
        std::string why;
        if (!Examine(path, codePage, info, why))
        {
            ReportProblem(path, why);
            status = 2;
            continue;
        }
        const TextStats& stats = info.m_stats;
        const char* eol = EolWord(EolStyleFromStats(stats));
        const bool mixed = HasMixedEols(stats);
        if (json)
        {
            CJsonObject object;
            object.AddPath("path", path, "pathBytes")
                .Add("unicodeKind", info.m_nUnicodeKind)
                .Add("codePage", info.m_nCodePage)
                .Add("eol", eol)
                .Add("mixedEols", mixed)
                .Add("zeroCount", stats.zeroCount)
                .Add("firstZeroOffset", stats.firstZeroOffset)
                .Add("lastZeroOffset", stats.lastZeroOffset)
                .Add("lines", static_cast<std::int64_t>(info.m_nLines))
                .Add("losses", stats.lossCount);
            std::printf("%s\n", object.Str().c_str());
        }
        else
        {
            std::string nuls = std::to_string(stats.zeroCount);
            if (stats.zeroCount > 0)
                nuls += " (" + std::to_string(stats.firstZeroOffset) + ".." +
                        std::to_string(stats.lastZeroOffset) + ")";
            std::printf("%s\t%s\t%s\tNUL %s\t%lld lines\t%d losses\t%s\n", EncodingWord(info).c_str(), eol,
                        mixed ? "mixed" : "-", nuls.c_str(), info.m_nLines, stats.lossCount, QuoteName(path).c_str());
        }
    }
    return status;
}
