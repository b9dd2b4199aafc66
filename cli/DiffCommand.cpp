/*
 * Runs the diff command: GNU diff style options are parsed into DIFF_OPTIONS, a folder operand is
 * resolved to the file of the other side's name, and the -I expressions are compiled into one
 * filter before either file is opened. A NUL byte in a side's first block, or a brief request
 * without rules, sends both sides to a byte comparison; otherwise the texts are read in full, an
 * identical leading run may be skipped, and CTextCompare finds the sections. CDiffOutput prints
 * them in normal or unified form, buffering output and flushing every megabyte, and RunDiffCommand
 * turns a failed final write into status 2.
 */
#include "cli/Commands.h"
#include "cli/DiffText.h"
#include "cli/StandardOutput.h"

#include "definitions/CompareParams.h"
#include "editing/syntax/SyntaxParserFactory.h"
#include "platform/Regex.h"
#include "textcompare/ComparisonText.h"
#include "textcompare/StringCompare.h"
#include "textcompare/TextScan.h"
#include "textcompare/TextCompare.h"
#include "textcompare/TextHunks.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kDiffUsage = "usage: quorvane-cli diff [OPTION]... LEFT RIGHT";

constexpr const char* kDiffHelp =
    "usage: quorvane-cli diff [OPTION]... LEFT RIGHT\n"
    "Compares two text files line by line and prints the differences as GNU diff does.\n"
    "LEFT or RIGHT may be \"-\" for standard input; when one is a folder, the file of the\n"
    "other's name in it is compared.\n"
    "\n"
    "  -q, --brief                   report only whether the files differ\n"
    "  -u                            unified format with 3 lines of context\n"
    "  -U N, --unified[=N]           unified format with N lines of context (3 without N)\n"
    "  -i, --ignore-case             ignore case differences\n"
    "  -E, --ignore-tab-expansion    ignore changes due to tab expansion\n"
    "  -Z, --ignore-trailing-space   ignore white space at line end\n"
    "  -b, --ignore-space-change     ignore changes in the amount of white space\n"
    "  -w, --ignore-all-space        ignore all white space\n"
    "  -B, --ignore-blank-lines      ignore changes whose lines are all blank\n"
    "  -I RE, --ignore-matching-lines=RE\n"
    "                                ignore changes whose lines all match RE (GNU diff's\n"
    "                                basic expression syntax; several -I are alternatives)\n"
    "  --strip-trailing-cr           strip a carriage return at line end\n"
    "  --ignore-leading-space        ignore white space at line start\n"
    "  --ignore-comments             ignore comments, found by each file's syntax (its extension)\n"
    "  --tabsize=N                   tab stops every N columns for -E (default 8)\n"
    "  --inline                      mark the differing words of changed lines [-old-] {+new+}\n"
    "  --decode                      read files by their byte-order mark: drop a UTF-8 mark and\n"
    "                                convert UTF-16 to UTF-8 (the output is then UTF-8, which\n"
    "                                patch cannot apply to the UTF-16 file); without it bytes are\n"
    "                                compared as they are\n"
    "  --help                        print this help and exit\n"
    "\n"
    "A file with a NUL byte in its first block is binary: only whether it differs is told.\n"
    "Exit status: 0 no differences, 1 differences, 2 trouble.\n";

// Everything the command line sets. m_dwRules collects the RULE_ bits; m_filters keeps the -I
// expressions as typed until CompileLineFilters joins them; m_paths gets every operand, and
// anything other than exactly two is refused after parsing.
struct DIFF_OPTIONS
{
    std::uint32_t m_dwRules = 0;
    std::vector<std::string> m_filters;
    int m_nContext = -1; // unified context lines; -1 for the normal format
    bool m_bBrief = false;
    bool m_bInline = false;
    bool m_bDecode = false;
    bool m_bHelp = false;
    // Tab stop width for -E; ParseOptions refuses 0.
    int m_nTabSize = 8;
    std::vector<std::string> m_paths;
};

// Accepts only 1 to 9 decimal digits, so std::stoi never sees a sign or letter and cannot overflow
// an int: 999999999 is the largest value. On refusal value is left as it was.
bool ParseNumber(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// GNU diff's spelling of the options that have a rule twin; short options may be grouped.
int ParseOptions(const std::vector<std::string>& args, DIFF_OPTIONS& options)
{
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so that argument is
        // not read again as a path or option; at the end of the list it reports and fails.
        const auto value = [&](const std::string& name, std::string& out) {
            if (i + 1 >= args.size())
            {
                ReportProblem(name, "option needs a value");
                return false;
            }
            out = args[++i];
            return true;
        };
        // A lone - is an operand for standard input, as is every argument after --.
        if (optionsDone || arg.size() < 2 || arg[0] != '-')
        {
            options.m_paths.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsDone = true;
            continue;
        }
        if (arg.rfind("--", 0) == 0)
        {
            // Long options may carry a value after =: --tabsize=4 gives name --tabsize and
            // attached 4.
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const bool hasValue = equals != std::string::npos;
            const std::string attached = hasValue ? arg.substr(equals + 1) : std::string();
            if (name == "--ignore-all-space")
                options.m_dwRules |= RULE_IGNOREALLSPACE;
            else if (name == "--ignore-space-change")
                options.m_dwRules |= RULE_IGNORESPACEDIFFERENCES;
            else if (name == "--ignore-tab-expansion")
                options.m_dwRules |= RULE_IGNORETABEXPANSION;
            else if (name == "--ignore-case")
                options.m_dwRules |= RULE_IGNORECASE;
            else if (name == "--ignore-blank-lines")
                options.m_dwRules |= RULE_IGNOREBLANKLINES;
            else if (name == "--strip-trailing-cr")
                options.m_dwRules |= RULE_IGNOREEOL;
            else if (name == "--ignore-leading-space")
                options.m_dwRules |= RULE_IGNORELEADINGSPACE;
            else if (name == "--ignore-trailing-space")
                options.m_dwRules |= RULE_IGNORETRAILINGSPACE;
            else if (name == "--ignore-comments")
                options.m_dwRules |= RULE_IGNORECOMMENTS;
            else if (name == "--brief")
                options.m_bBrief = true;
            else if (name == "--inline")
                options.m_bInline = true;
            else if (name == "--decode")
                options.m_bDecode = true;
            else if (name == "--help")
                options.m_bHelp = true;
            else if (name == "--ignore-matching-lines")
            {
                // A value after = is used as it is, even when empty; without = the next argument
                // is the expression.
                std::string filter = attached;
                if (!hasValue && !value(name, filter))
                    return 2;
                options.m_filters.push_back(filter);
            }
            else if (name == "--unified")
            {
                // --unified alone means 3 lines of context; only --unified=N changes it, as the
                // following argument is never taken as its count.
                options.m_nContext = 3;
                if (hasValue && !ParseNumber(attached, options.m_nContext))
                {
                    ReportProblem(arg, "invalid context length");
                    return 2;
                }
            }
            else if (name == "--tabsize")
            {
                // --tabsize takes its value after = or from the next argument; 0 is refused as a
                // width.
                std::string size = attached;
                if ((!hasValue && !value(name, size)) || !ParseNumber(size, options.m_nTabSize) ||
                    options.m_nTabSize == 0)
                {
                    ReportProblem(arg, "invalid tab size");
                    return 2;
                }
            }
            else
            {
                ReportProblem(arg, "unknown option of diff");
                return 2;
            }
            continue;
        }
        // Grouped short options: each letter is handled in turn, so -wB sets both rules, and
        // continue moves to the next letter, not the next argument.
        for (std::size_t k = 1; k < arg.size(); ++k)
        {
            const char c = arg[k];
            // The rest of the argument after this letter; -I and -U use it as their value (-U5
            // gives 5) and then set k to the end so no more letters are read.
            const std::string rest = arg.substr(k + 1);
            switch (c)
            {
            case 'w':
                options.m_dwRules |= RULE_IGNOREALLSPACE;
                continue;
            case 'b':
                options.m_dwRules |= RULE_IGNORESPACEDIFFERENCES;
                continue;
            case 'E':
                options.m_dwRules |= RULE_IGNORETABEXPANSION;
                continue;
            case 'i':
                options.m_dwRules |= RULE_IGNORECASE;
                continue;
            case 'B':
                options.m_dwRules |= RULE_IGNOREBLANKLINES;
                continue;
            case 'Z':
                options.m_dwRules |= RULE_IGNORETRAILINGSPACE;
                continue;
            case 'q':
                options.m_bBrief = true;
                continue;
            // -u is -U 3; a later -U or --unified=N replaces it, since the last one set wins.
            case 'u':
                options.m_nContext = 3;
                continue;
            case 'I': {
                std::string filter = rest;
                if (rest.empty() && !value("-I", filter))
                    return 2;
                options.m_filters.push_back(filter);
                k = arg.size();
                continue;
            }
            case 'U': {
                std::string count = rest;
                if ((rest.empty() && !value("-U", count)) || !ParseNumber(count, options.m_nContext))
                {
                    ReportProblem("-U", "invalid context length");
                    return 2;
                }
                k = arg.size();
                continue;
            }
            default:
                ReportProblem(arg, "unknown option of diff");
                return 2;
            }
        }
    }
    // --help is honoured whatever the operands: their count is not checked when it is given.
    if (options.m_bHelp)
        return 0;
    if (options.m_paths.size() != 2)
    {
        ReportProblem("diff", options.m_paths.size() < 2 ? "two files are needed" : "extra operand");
        std::fprintf(stderr, "%s\n", kDiffUsage);
        return 2;
    }
    // CompileLineFilters sets this bit again when it adds the blank-line pattern without any -I.
    if (!options.m_filters.empty())
        options.m_dwRules |= RULE_IGNORELINESMATCHINGFILTER;
    return 0;
}

// The name as the unified header shows it: within double quotes, with C escapes, when it has a
// space, a control or non-ASCII byte, a quote or a backslash, so that the line reads back.
std::string QuotedName(const std::string& name)
{
    std::string quoted;
    bool quote = false;
    for (const char c : name)
    {
        // As unsigned, bytes above 127 compare as 128 to 255 rather than as negative chars.
        const auto byte = static_cast<unsigned char>(c);
        const char* escape = nullptr;
        switch (c)
        {
        case '\a': escape = "\\a"; break;
        case '\b': escape = "\\b"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\v': escape = "\\v"; break;
        case '\f': escape = "\\f"; break;
        case '\r': escape = "\\r"; break;
        case '"': escape = "\\\""; break;
        case '\\': escape = "\\\\"; break;
        default: break;
        }
        if (escape != nullptr)
            quoted += escape;
        else if (byte < 32 || byte >= 128)
        {
            // Three octal digits, high bits first: byte 200 gives backslash 310, as 3*64 + 1*8 + 0
            // = 200.
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7))};
            quoted.append(octal, sizeof octal);
        }
        else
            quoted.push_back(c);
        // A space needs only the quotes, not an escape; any escaped or octal byte also turns
        // quoting on. A name with none of these comes back unchanged.
        quote = quote || c == ' ' || escape != nullptr || byte < 32 || byte >= 128;
    }
    return quote ? "\"" + quoted + "\"" : name;
}

// Newlines plus one for a last line without one: a\nb is 2 lines, a\n is 1, an empty text 0.
int CountLines(std::string_view text)
{
    const std::size_t newlines = CountNewlines(text);
    return static_cast<int>(newlines + (!text.empty() && text.back() != '\n' ? 1 : 0));
}

// Writes a comparison's sections in GNU diff's normal or unified form into m_out, which goes to
// standard output once it reaches 1 MiB and a last time from the destructor. It holds a reference
// to the two DIFF_TEXTs, so they must outlive it, and reads each side's lines through CDiffLines.
class CDiffOutput
{
public:
    // `lineBase`: lines left out before the texts' start, added to every line number shown.
    CDiffOutput(const DIFF_TEXT (&sides)[2], std::uint32_t rules, bool inlineMarks, std::size_t lineBase)
        : m_sides(sides), m_lines{CDiffLines(sides[0].m_text), CDiffLines(sides[1].m_text)},
          m_bStripCr((rules & RULE_IGNOREEOL) != 0), m_dwRules(rules), m_bInline(inlineMarks),
          m_nLineBase(static_cast<long long>(lineBase))
    {
    }
    // The last partial block is written when the object leaves scope, which in RunDiff comes
    // before RunDiffCommand checks the output.
    ~CDiffOutput() { Flush(); }

    // Each hunk gives a command line such as 4a5,6 or 3,4c3: left range, a letter (c when both
    // sides have lines, d for left only, a for right only), right range; then the left lines after
    // < and, for a change, --- and the right lines after >.
    void Normal(const CTextSectionList& sections)
    {
        for (const STextHunk& hunk : NormalHunks(sections))
        {
            // The lines listed are those of the hunk's first section, while the ranges come from
            // the hunk itself.
            const CTextSection& s = sections.Sections()[hunk.nFirstSection];
            const int deleted = hunk.LeftCount();
            const int inserted = hunk.RightCount();
            Range(hunk.nLeftFirst + 1, hunk.nLeftEnd);
            m_out.push_back(deleted && inserted ? 'c' : deleted ? 'd' : 'a');
            Range(hunk.nRightFirst + 1, hunk.nRightEnd);
            m_out.push_back('\n');
            const auto marks = InlineMarks(s);
            for (int i = s.nLeftFirst; i <= s.nLeftLast; ++i)
                Line("< ", 0, i, marks, i - s.nLeftFirst);
            if (deleted && inserted)
                m_out += "---\n";
            for (int i = s.nRightFirst; i <= s.nRightLast; ++i)
                Line("> ", 1, i, marks, i - s.nRightFirst);
            FlushIfLarge();
        }
    }

    // The two header lines are written every time, which is why RunDiff calls this only when a
    // section is shown.
    void Unified(const CTextSectionList& sections, int context)
    {
        Header("--- ", 0);
        Header("+++ ", 1);
        for (const STextHunk& hunk : GroupUnifiedHunks(sections, context, CountLines(m_sides[0].m_text)))
            Hunk(sections.Sections(), hunk);
    }

    void Append(const std::string& text) { m_out += text; }

private:
    // first is 1-based and last is the end index, which equals the last 1-based line. For an empty
    // side first exceeds last and only last is shown, the line after which the change goes:
    // nLeftFirst 4 and nLeftEnd 4 give Range(5, 4), printed 4. Both are shifted by m_nLineBase.
    void Range(int first, int last)
    {
        if (last > first)
            m_out += std::to_string(m_nLineBase + first) + "," + std::to_string(m_nLineBase + last);
        else
            m_out += std::to_string(m_nLineBase + last);
    }

    // The inline differences of the row pairs of a changed section (line k of each side), empty
    // without --inline.
    std::vector<std::vector<STRINGDIFFERENCE>> InlineMarks(const CTextSection& s)
    {
        // Rows pair line k of the left with line k of the right up to the shorter side; lines
        // beyond have no entry and print unmarked. A pair whose differences give no inline colours
        // gets an empty list and prints plain too.
        std::vector<std::vector<STRINGDIFFERENCE>> rows;
        if (!m_bInline)
            return rows;
        const int pairs = std::min(s.LeftCount(), s.RightCount());
        for (int k = 0; k < pairs; ++k)
        {
            std::vector<STRINGDIFFERENCE> differences;
            const std::string left(m_lines[0].Line(s.nLeftFirst + k));
            const std::string right(m_lines[1].Line(s.nRightFirst + k));
            // Words break at punctuation, with ,;:. given as the break characters; the
            // comparison's own rules are passed along.
            ComputeRowDifferences(left, right, m_dwRules, WORDBREAK_PUNCTUATION, ",;:.", true, differences);
            if (!HasInlineColours(differences, left, right))
                differences.clear();
            rows.push_back(std::move(differences));
        }
        return rows;
    }

    // The line's newline, and under --strip-trailing-cr a carriage return just before it, are
    // removed and a newline written back; a last line without one gets GNU diff's No newline at
    // end of file marker. marks and row pick the inline differences, if any.
    void Line(const char* flag, int side, int index, const std::vector<std::vector<STRINGDIFFERENCE>>& marks = {},
              int row = 0)
    {
        std::string_view line = m_lines[side].Line(index);
        const bool newline = !line.empty() && line.back() == '\n';
        if (newline)
            line.remove_suffix(1);
        // Only a CR right before the newline goes; one on a last line without a newline is kept.
        if (m_bStripCr && newline && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_out += flag;
        if (row < static_cast<int>(marks.size()) && !marks[static_cast<std::size_t>(row)].empty())
            AppendMarked(line, side, marks[static_cast<std::size_t>(row)]);
        else
            m_out.append(line);
        m_out += newline ? "\n" : "\n\\ No newline at end of file\n";
        // A hunk may be as long as the files: the listing never holds more than a block of it.
        FlushIfLarge();
    }

    // The line with each differing part between "[-" and "-]" on the left, "{+" and "+}" on the
    // right (as word diffs mark them).
    void AppendMarked(std::string_view line, int side, const std::vector<STRINGDIFFERENCE>& differences)
    {
        // Differences are taken in order; each range is end-inclusive, clipped to the line and
        // started no earlier than the previous close, so overlapping ranges repeat no text. Left
        // abc def with start 4 and end 6 gives abc [-def-].
        const char* open = side == 0 ? "[-" : "{+";
        const char* close = side == 0 ? "-]" : "+}";
        std::size_t at = 0;
        for (const STRINGDIFFERENCE& d : differences)
        {
            const int start = side == 0 ? d.nStart1 : d.nStart2;
            const int end = side == 0 ? d.nEnd1 : d.nEnd2;
            // A range that is negative, reversed or starts past the line's end is left out.
            if (start < 0 || end < start || static_cast<std::size_t>(start) >= line.size())
                continue;
            const std::size_t from = std::max(at, static_cast<std::size_t>(start));
            const std::size_t to = std::min(line.size(), static_cast<std::size_t>(end) + 1);
            if (from >= to)
                continue;
            m_out.append(line.substr(at, from - at));
            m_out += open;
            m_out.append(line.substr(from, to - from));
            m_out += close;
            at = to;
        }
        m_out.append(line.substr(at));
    }

    // Mark, name quoted by QuotedName, a tab, then the modification time as date, time with
    // nine-digit nanoseconds and UTC offset. When local time cannot be computed the stamp is empty
    // but the tab is still written.
    void Header(const char* mark, int side)
    {
        const DIFF_TEXT& text = m_sides[side];
        char stamp[96] = "";
        const std::time_t t = static_cast<std::time_t>(text.m_nMtimeSeconds);
        std::tm tm{};
        if (localtime_r(&t, &tm))
        {
            char date[64];
            char zone[16];
            std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &tm);
            std::strftime(zone, sizeof zone, "%z", &tm);
            std::snprintf(stamp, sizeof stamp, "%s.%09ld %s", date, text.m_nMtimeNanoseconds, zone);
        }
        m_out += mark + QuotedName(text.m_strPath) + "\t" + stamp + "\n";
    }

    // first is 1-based. An empty side shows the line before with count 0, and one line shows no
    // count: first 5 gives 4,0 for 0 lines, 5 for 1, and 5,3 for 3.
    std::string UnifiedRange(int first, int count) const
    {
        const long long line = m_nLineBase + first;
        if (count == 0)
            return std::to_string(line - 1) + ",0";
        if (count == 1)
            return std::to_string(line);
        return std::to_string(line) + "," + std::to_string(count);
    }

    // Walks the hunk's sections in left-line order: at0 prints the unchanged left lines before
    // each section as context, then the section's - and + lines, then the trailing context up to
    // nLeftEnd. Context lines are always taken from the left text.
    void Hunk(const std::vector<CTextSection>& all, const STextHunk& hunk)
    {
        m_out += "@@ -" + UnifiedRange(hunk.nLeftFirst + 1, hunk.LeftCount()) + " +" +
                 UnifiedRange(hunk.nRightFirst + 1, hunk.RightCount()) + " @@\n";
        int at0 = hunk.nLeftFirst;
        for (std::size_t k = hunk.nFirstSection; k <= hunk.nLastSection; ++k)
        {
            for (; at0 < all[k].nLeftFirst; ++at0)
                Line(" ", 0, at0);
            const auto marks = InlineMarks(all[k]);
            for (int i = all[k].nLeftFirst; i <= all[k].nLeftLast; ++i)
                Line("-", 0, i, marks, i - all[k].nLeftFirst);
            for (int i = all[k].nRightFirst; i <= all[k].nRightLast; ++i)
                Line("+", 1, i, marks, i - all[k].nRightFirst);
            at0 = all[k].nLeftLast + 1;
        }
        for (; at0 < hunk.nLeftEnd; ++at0)
            Line(" ", 0, at0);
        FlushIfLarge();
    }

    void FlushIfLarge()
    {
        // 1 MiB bounds the buffer however long the output grows.
        if (m_out.size() >= (1u << 20))
            Flush();
    }

    void Flush()
    {
        WriteStandardOutput(m_out);
        m_out.clear();
    }

    // The texts stay in RunDiff's sides array; only a reference is kept.
    const DIFF_TEXT (&m_sides)[2];
    CDiffLines m_lines[2];
    bool m_bStripCr;
    std::uint32_t m_dwRules;
    bool m_bInline;
    // Lines skipped before the compared texts, added to every number shown; long long so that
    // adding it to an int line index cannot overflow.
    long long m_nLineBase;
    std::string m_out;
};

// SECTION_IGNORED sections are changes the rules let pass; only another kind makes the files
// differ, which decides exit status 1 and whether unified output is written.
bool HasShownSection(const CTextSectionList& sections)
{
    for (const CTextSection& s : sections.Sections())
        if (s.nKind != SECTION_IGNORED)
            return true;
    return false;
}

// Standard input, -, never counts as a folder, nor does a path stat cannot read.
bool IsFolder(const std::string& path)
{
    struct stat st{};
    return path != "-" && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file against a folder compares with the file of the same name in the folder, as diff does. 0, or
// 2 after a message.
int ResolveFolderOperand(std::vector<std::string>& paths)
{
    const bool folder[2] = {IsFolder(paths[0]), IsFolder(paths[1])};
    // Both or neither side a folder leaves the paths unchanged.
    if (folder[0] == folder[1])
        return 0;
    const int dir = folder[0] ? 0 : 1;
    const std::string& file = paths[static_cast<std::size_t>(1 - dir)];
    if (file == "-")
    {
        std::fputs("quorvane-cli: cannot compare '-' to a directory\n", stderr);
        return 2;
    }
    // The file's last name component, trailing slashes removed: src/a.txt/ gives a.txt, so folder
    // dir becomes dir/a.txt. A lone / stays as it is.
    std::string base = file;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (const std::size_t slash = base.rfind('/'); slash != std::string::npos && base.size() > 1)
        base = base.substr(slash + 1);
    std::string& joined = paths[static_cast<std::size_t>(dir)];
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += base;
    return 0;
}

// The -I expressions as one, alternatives in GNU diff's basic syntax; with -B and -w or -b a line of
// blanks only is blank too, as diff counts it. False after GNU's message for an invalid expression.
bool CompileLineFilters(DIFF_OPTIONS& options, platform::CRegex& filter)
{
    // Every expression is compiled into the same filter in turn, only to check it; the joined
    // pattern replaces it at the end.
    for (const auto& f : options.m_filters)
    {
        // Each expression alone first, so that the message names the one at fault.
        std::string error;
        if (!filter.Compile(f, platform::CRegex::Syntax::GnuBasic, &error))
        {
            ReportProblem(f, error);
            return false;
        }
    }
    std::vector<std::string> alternatives = options.m_filters;
    // With -B and -w or -b, a line holding only spaces, tabs, vertical tabs, form feeds and
    // carriage returns matches too, even without any -I.
    if ((options.m_dwRules & RULE_IGNOREBLANKLINES) &&
        (options.m_dwRules & (RULE_IGNOREALLSPACE | RULE_IGNORESPACEDIFFERENCES)))
        alternatives.push_back("^[ \t\v\f\r]*$");
    if (alternatives.empty())
        return true;
    std::string pattern;
    // Alternatives are joined with backslash-bar, GNU's basic alternation: -I a -I b gives a,
    // backslash-bar, b.
    for (const auto& a : alternatives)
        pattern += (pattern.empty() ? "" : "\\|") + a;
    std::string error;
    if (!filter.Compile(pattern, platform::CRegex::Syntax::GnuBasic, &error))
    {
        ReportProblem(pattern, error);
        return false;
    }
    // Set here as well for the blank-line pattern alone, when ParseOptions saw no -I.
    options.m_dwRules |= RULE_IGNORELINESMATCHINGFILTER;
    return true;
}

// Prints only for files that differ and returns diff's status, 0 same or 1 different; --brief
// words it as for text files.
int ReportBinary(const DIFF_OPTIONS& options, int differ)
{
    if (differ == 0)
        return 0;
    const std::string text = std::string(options.m_bBrief ? "Files " : "Binary files ") + options.m_paths[0] +
                             " and " + options.m_paths[1] + " differ\n";
    WriteStandardOutput(text);
    return 1;
}

// Returns 0, 1 or 2. Options, help, folder resolution and filter compiling all come before a file
// is opened, so a bad option or expression is reported without reading any file.
int RunDiff(const std::vector<std::string>& args)
{
    DIFF_OPTIONS options;
    if (const int status = ParseOptions(args, options); status != 0)
        return status;
    if (options.m_bHelp)
    {
        WriteStandardOutput(kDiffHelp);
        return 0;
    }
    if (const int status = ResolveFolderOperand(options.m_paths); status != 0)
        return status;

    platform::CRegex filter;
    if (!CompileLineFilters(options, filter))
        return 2;

    DIFF_TEXT sides[2];
    for (int s = 0; s < 2; ++s)
    {
        std::string error;
        if (!OpenDiffText(options.m_paths[static_cast<std::size_t>(s)], sides[s], error))
        {
            ReportProblem(options.m_paths[static_cast<std::size_t>(s)], error);
            return 2;
        }
    }
    // One file (or standard input twice) is not read at all.
    if (IsSameDiffFile(sides[0], sides[1]))
        return 0;

    // The first block of each file decides whether it is binary; a UTF-16 mark makes a text for --decode.
    bool binary = false;
    // The loop stops at the first binary side, and a failed read of a probed block is trouble. A
    // UTF-16 mark keeps a side with NUL bytes as text only under --decode.
    for (int s = 0; s < 2 && !binary; ++s)
    {
        if (const int failure = ReadDiffTextUpTo(sides[s], DiffProbeSize(sides[s])); failure != 0)
        {
            ReportProblem(options.m_paths[static_cast<std::size_t>(s)], std::strerror(failure));
            return 2;
        }
        const std::string_view start = sides[s].m_buffer.View();
        const bool utf16 = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
        binary = HasNulByte(sides[s]) && !(options.m_bDecode && utf16);
    }
    // Without a rule that lets different bytes count as equal, two texts differ exactly when their
    // bytes do: a brief answer needs no line comparison, and stops at the first difference.
    const bool bytesDecide = options.m_bBrief && options.m_dwRules == 0 && !options.m_bDecode;
    if (binary || bytesDecide)
    {
        int failure = 0;
        int failedSide = 0;
        // A negative result is a read failure, with failure the error number for strerror and
        // failedSide the side that failed.
        const int differ = BinaryDiffTextsDiffer(sides[0], sides[1], failure, failedSide);
        if (differ < 0)
        {
            ReportProblem(options.m_paths[static_cast<std::size_t>(failedSide)], std::strerror(failure));
            return 2;
        }
        return ReportBinary(options, differ);
    }
    for (int s = 0; s < 2; ++s)
    {
        // FinishDiffText is told whether to decode; m_text is what the line comparison below
        // reads.
        if (const int failure = FinishDiffText(sides[s], options.m_bDecode); failure != 0)
        {
            ReportProblem(options.m_paths[static_cast<std::size_t>(s)], std::strerror(failure));
            return 2;
        }
    }

    // The common start beyond the context takes no part in the comparison, and its lines are counted
    // back into the numbers shown, so that no length of it overflows the comparison's line numbers.
    // Comments are the exception: one may open in the common start.
    const std::size_t skippedLines =
        (options.m_dwRules & RULE_IGNORECOMMENTS)
            ? 0
            : SkipIdenticalLeadingLines(sides[0], sides[1], static_cast<std::size_t>(std::max(options.m_nContext, 0)) + 1);

    // The context plus one handed to SkipIdenticalLeadingLines above is 4 for -u and 1 for the
    // normal format, where m_nContext is -1.
    CTextCompare compare;
    ApplyRules(compare, options.m_dwRules, &filter, options.m_nTabSize);
    // GNU diff's own search settings, so that the same hunks come out.
    compare.m_bHeuristic = false;
    compare.m_nMinimumTooExpensive = 4096;
    // Follows the context length, 0 for the normal format.
    compare.m_nHorizonLines = std::max(options.m_nContext, 0);
    compare.m_bNulIsBinary = false; // decided by the first blocks

    // comparisonTexts owns rewritten texts when rules need them, and texts views either those or
    // the files' own text, so both must live until Compare returns.
    std::string comparisonTexts[2];
    std::array<std::string_view, 2> texts{sides[0].m_text, sides[1].m_text};
    if (options.m_dwRules & kComparisonTextRules)
    {
        // Comments are found by each file's own syntax, chosen by its extension.
        CSyntaxParserFactory parsers;
        // Parsers are created only for --ignore-comments; other comparison-text rules get a null
        // parser.
        if (options.m_dwRules & RULE_IGNORECOMMENTS)
            parsers.CreateParsers();
        for (int s = 0; s < 2; ++s)
        {
            const ISyntaxLineParser* parser =
                (options.m_dwRules & RULE_IGNORECOMMENTS) ? parsers.FindParserForFile(sides[s].m_strPath) : nullptr;
            texts[static_cast<std::size_t>(s)] =
                ComparisonTextOf(sides[s].m_text, options.m_dwRules, parser, comparisonTexts[s]);
        }
    }
    // diff finds the identical ends before it trims the lines' ends, so an ambiguous change lands
    // where it puts it. Comments are left to the comparison text: a comment may open in one file's
    // identical lines and not in the other's.
    // The carriage returns go first, as diff drops them while it reads.
    std::array<std::string_view, 2> originals{sides[0].m_text, sides[1].m_text};
    std::string withoutCr[2];
    // Originals are handed over only for -Z without --ignore-comments; under --strip-trailing-cr
    // their carriage returns are first removed into withoutCr.
    if ((options.m_dwRules & RULE_IGNORETRAILINGSPACE) && !(options.m_dwRules & RULE_IGNORECOMMENTS))
    {
        if (options.m_dwRules & RULE_IGNOREEOL)
            for (std::size_t s = 0; s < 2; ++s)
                originals[s] = ComparisonTextOf(sides[s].m_text, RULE_IGNOREEOL, nullptr, withoutCr[s]);
        compare.m_pOriginalTexts = &originals;
    }
    int binaryResult = 0;
    CTextSectionList sections;
    compare.Compare(texts, binaryResult, sections);
    if (binaryResult != 0)
    {
        // Texts whose differing part is too long for the line comparison (4 GiB, or 2^31 lines): equal
        // ones are equal, different ones cannot be listed.
        if (binaryResult > 0)
            return 0;
        ReportProblem(options.m_paths[0], "too many lines after the first difference to compare");
        return 2;
    }
    const bool differ = HasShownSection(sections);
    // After a line comparison --brief prints only Files X and Y differ and exits 1, or nothing and
    // 0.
    if (options.m_bBrief)
    {
        if (differ)
            WriteStandardOutput("Files " + options.m_paths[0] + " and " + options.m_paths[1] + " differ\n");
        return differ ? 1 : 0;
    }
    // skippedLines becomes the line base, so every number shown counts the lines skipped from the
    // common start.
    CDiffOutput output(sides, options.m_dwRules, options.m_bInline, skippedLines);
    // Unified output only when something differs, since Unified writes its headers every time;
    // Normal is called either way and prints only what NormalHunks yields.
    if (options.m_nContext >= 0)
    {
        if (differ)
            output.Unified(sections, options.m_nContext);
    }
    else
    {
        output.Normal(sections);
    }
    // The buffer's remainder is written by output's destructor as this returns.
    return differ ? 1 : 0;
}

} // namespace

int RunDiffCommand(const std::vector<std::string>& args)
{
    // The output object inside RunDiff is destroyed by the time FinishStandardOutput runs, so its
    // last block is already written.
    const int status = RunDiff(args);
    // A listing cut short by a full disk or a closed pipe is trouble, whatever the comparison found.
    return FinishStandardOutput() ? status : 2;
}
