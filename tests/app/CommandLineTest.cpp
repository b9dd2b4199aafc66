/*
 * Tests CCommandLine, which parses an argument vector into a command, a compare type, up to two
 * paths with read-only flags and status, rules and filters, then resolves the command and type
 * from what is on disk. The Parse helper supplies argv[0], and most tests build files in a TempDir
 * so that content and kind decide the resolution. The last tests check SplitPosixCommandLine and
 * that command lines generated by definitions parse back to equal definitions, under both saved
 * and changed defaults.
 */
#include "app/CommandLine.h"

#include "definitions/BinaryCompareParams.h"
#include "definitions/CompareDefaults.h"
#include "definitions/ProjectCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "filesystem/FilterText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Prepends the program name, since ParseCommandLine takes the whole vector with argv[0] first.
CCommandLine Parse(std::vector<std::string> args, const COMMAND_LINE_DEFAULTS& defaults = {})
{
    args.insert(args.begin(), "quorvane");
    CCommandLine line;
    line.ParseCommandLine(args, defaults);
    return line;
}

TEST(CommandLine, ProgramNameOnlyDoesNothing)
{
    COMMAND_LINE_DEFAULTS defaults;
    defaults.m_dwRules = RULE_IGNORECASE;
    CCommandLine line;
    // The rule defaults are not copied in: with no /r switch the rules stay 0, and m_bDefaultRules
    // marks that the defaults apply.
    line.ParseCommandLine({"quorvane"}, defaults);
    EXPECT_EQ(line.m_nCommand, CMD_NONE);
    EXPECT_EQ(line.m_dwRules, 0u);
    EXPECT_TRUE(line.m_bDefaultRules);
}

TEST(CommandLine, SwitchesAndAbsolutePaths)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    // Switches may stand between the paths; /ro:2 marks only the second side read-only, and the
    // unknown rule name nope is dropped while ias and icc set their flags.
    const CCommandLine line = Parse({"-c", dir / "a.txt", "/t:text", dir / "b.txt", "/ro:2", "/r:ias|icc|nope"});
    EXPECT_EQ(line.m_nCommand, CMD_COMPARE);
    EXPECT_EQ(line.m_nType, CMDTYPE_TEXT);
    ASSERT_EQ(line.m_nPaths, 2);
    EXPECT_EQ(line.m_strPaths[0], dir / "a.txt");
    EXPECT_EQ(line.m_strPaths[1], dir / "b.txt");
    EXPECT_FALSE(line.m_bReadOnly[0]);
    EXPECT_TRUE(line.m_bReadOnly[1]);
    EXPECT_EQ(line.m_dwRules, RULE_IGNOREALLSPACE | RULE_IGNORECASE);
    // "/tmp/x" is a path, "/c" a switch, "/?" the help.
    EXPECT_TRUE(CCommandLine::IsSwitchWord("c"));
    // The word is given without its leading slash; a value may follow after a colon, while a
    // further slash makes the word a path.
    EXPECT_TRUE(CCommandLine::IsSwitchWord("ff:ni=*.c"));
    EXPECT_FALSE(CCommandLine::IsSwitchWord("tmp/x"));
    EXPECT_EQ(Parse({"/?"}).m_nCommand, CMD_HELP);
    EXPECT_EQ(Parse({"/?", "-e"}).m_nCommand, CMD_EDIT); // the last command switch wins
}

TEST(CommandLine, TypeDependentSwitchesBeforeTheTypeAreIgnoredButDropTheirDefaults)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "l").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "r").c_str(), 0755), 0);
    COMMAND_LINE_DEFAULTS defaults;
    defaults.m_filters.m_fileFilters.m_strExclude = "*.o";
    defaults.m_filters.m_folderFilters.m_strExclude = ".git";
    // With the type first, /ff: applies, and its presence drops both the file and the folder
    // filter defaults.
    const CCommandLine after = Parse({"/t:folder", "/ff:ni=*.c", "-c", dir / "l", dir / "r"}, defaults);
    EXPECT_EQ(after.m_nType, CMDTYPE_FOLDER);
    EXPECT_EQ(after.m_filters.m_fileFilters.m_strInclude, "*.c");
    EXPECT_EQ(after.m_filters.m_fileFilters.m_strExclude, "");
    EXPECT_EQ(after.m_filters.m_folderFilters.m_strExclude, ""); // both kinds of default dropped
    // With /ff: before /t:folder the include stays at *, yet the defaults are still dropped.
    const CCommandLine before = Parse({"/ff:ni=*.c", "/t:folder", "-c", dir / "l", dir / "r"}, defaults);
    EXPECT_EQ(before.m_filters.m_fileFilters.m_strInclude, "*");
    EXPECT_EQ(before.m_filters.m_folderFilters.m_strExclude, "");
    // Without any filter switch the defaults stay.
    const CCommandLine none = Parse({"/t:folder", "-c", dir / "l", dir / "r"}, defaults);
    EXPECT_EQ(none.m_filters.m_fileFilters.m_strExclude, "*.o");

    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    defaults.m_dwRules = RULE_IGNOREEOL;
    // /r: given before any type, here detected as text, is ignored and leaves the rules at 0
    // instead of the RULE_IGNOREEOL default.
    const CCommandLine rules = Parse({"/r:ias", dir / "a.txt", dir / "b.txt"}, defaults);
    EXPECT_EQ(rules.m_nType, CMDTYPE_TEXT);
    EXPECT_EQ(rules.m_dwRules, 0u);
    // The definition then takes its rules from the current compare defaults, not from the command
    // line.
    const auto params = CreateDefinitionFromCommandLine(rules);
    EXPECT_EQ(dynamic_cast<CTextCompareParams&>(*params).m_dwRules, CurrentCompareDefaults().m_dwTextRules);

    const CCommandLine lf = Parse({"/t:text", "/lf:re=a|b", dir / "a.txt", dir / "b.txt"});
    EXPECT_EQ(lf.m_strLineFilter, "a|b");
    // /lf: follows the same order rule: before /t:text the line filter stays empty.
    EXPECT_EQ(Parse({"/lf:re=a|b", "/t:text", dir / "a.txt", dir / "b.txt"}).m_strLineFilter, "");
}

TEST(CommandLine, FilterItems)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "l").c_str(), 0755), 0);
    // Quotes around a filter value are removed, so the ; inside it stays part of the value; tf
    // reads month-day-year, an impossible tt date leaves 0, sa reads the leading digits of 12x,
    // and the unknown item bogus is ignored. /t:f is the folder type.
    const CCommandLine line = Parse({"/t:f", "/ff:ni=\"*.c;*.h\"|ne=test*|tf=12-31-2006|tt=0-1-2007|si=10|sa=12x|ae=rhq|te=t;b;d|bogus=1",
                                     "/df:ni=src|ne=.svn|ae=h|tf=1-1-2000", dir / "l", dir / "l"});
    const CFileFilters& files = line.m_filters.m_fileFilters;
    EXPECT_EQ(files.m_strInclude, "*.c;*.h");
    EXPECT_EQ(files.m_strExclude, "test*");
    EXPECT_EQ(files.m_tFrom, ParseDateBound("2006-12-31"));
    EXPECT_EQ(files.m_tTo, 0);
    EXPECT_EQ(files.m_nMinSize, 10u);
    EXPECT_EQ(files.m_nMaxSize, 12u);
    EXPECT_EQ(files.m_dwExcludeAttributes, 0x3u);
    EXPECT_EQ(files.m_dwExcludeTypes, 0x3u);
    EXPECT_EQ(line.m_filters.m_folderFilters.m_strInclude, "src");
    EXPECT_EQ(line.m_filters.m_folderFilters.m_strExclude, ".svn");
    EXPECT_EQ(line.m_filters.m_folderFilters.m_dwExcludeAttributes, 0x2u);
}

TEST(CommandLine, Dates)
{
    std::int64_t t = 0;
    // Dates are month-day-year and equal the bound ParseDateBound gives for the same day.
    EXPECT_TRUE(CCommandLine::ParseDate("12-31-2006", t));
    EXPECT_EQ(t, ParseDateBound("2006-12-31"));
    EXPECT_TRUE(CCommandLine::ParseDate("2-30-2007", t)); // normalised by the calendar
    EXPECT_EQ(t, ParseDateBound("2007-03-02"));
    t = 5;
    // A zero month or day, a missing or extra part, an empty string or non-digits fail and leave t
    // as it was.
    for (const char* bad : {"0-1-2007", "1-0-2007", "1-1", "", "a-b-c", "1-1-2007-1"})
    {
        EXPECT_FALSE(CCommandLine::ParseDate(bad, t)) << bad;
        EXPECT_EQ(t, 5);
    }
}

TEST(CommandLine, ResolvingCommandsAndTypes)
{
    TempDir dir;
    WriteFile(dir / "t1.txt", "text\n");
    WriteFile(dir / "t2.txt", "text\n");
    WriteFile(dir / "bin", std::string("a\0b", 3));
    WriteFile(dir / "x.cmp", "<Comparisons/>");
    WriteFile(dir / "p.dsp", "# project\n");
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "other").c_str(), 0755), 0);
    WriteFile(dir / "other/t1.txt", "text\n");

    // Each case gives the arguments and the command, type and paths they resolve to; an empty path
    // means there is no second side.
    struct CASE
    {
        std::vector<std::string> args;
        int command;
        int type;
        std::string left;
        std::string right;
    };
    // Content decides text or binary even against /t:text; a folder against a file compares the
    // file of the same name inside the folder; with /t:f a file stands for its parent folder; a
    // project type with a non-project side becomes text; one path alone opens a .cmp file or edits
    // a file; and a third path is dropped.
    const CASE cases[] = {
        {{dir / "t1.txt", dir / "t2.txt"}, CMD_COMPARE, CMDTYPE_TEXT, dir / "t1.txt", dir / "t2.txt"},
        {{"/t:text", dir / "t1.txt", dir / "bin"}, CMD_COMPARE, CMDTYPE_BINARY, dir / "t1.txt", dir / "bin"},
        {{dir / "sub", dir / "other"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "sub", dir / "other"},
        {{dir / "other", dir / "t1.txt"}, CMD_COMPARE, CMDTYPE_TEXT, dir / "other/t1.txt", dir / "t1.txt"},
        {{"/t:f", dir / "t1.txt", dir / "other"}, CMD_COMPARE, CMDTYPE_FOLDER, dir.Path(), dir / "other"},
        // A folder beside nothing is a folder comparison with a missing side, not two absent files.
        {{"/nonexistent-quorvane", dir / "sub"}, CMD_COMPARE, CMDTYPE_FOLDER, "/nonexistent-quorvane", dir / "sub"},
        {{dir / "sub", dir / "gone"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "sub", dir / "gone"},
        // A missing side does not make a text file binary.
        {{dir / "gone", dir / "t1.txt"}, CMD_COMPARE, CMDTYPE_TEXT, dir / "gone", dir / "t1.txt"},
        {{dir / "gone", dir / "bin"}, CMD_COMPARE, CMDTYPE_BINARY, dir / "gone", dir / "bin"},
        // Only a file stands for its folder: a missing side stays missing, never its parent.
        {{"/t:f", dir / "sub", dir / "gone"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "sub", dir / "gone"},
        {{"/t:f", "/nonexistent-quorvane", dir / "t1.txt"},
         CMD_COMPARE,
         CMDTYPE_FOLDER,
         "/nonexistent-quorvane",
         dir.Path()},
        {{"/t:f", dir / "t1.txt/x", dir / "sub"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "t1.txt/x", dir / "sub"},
        {{"/t:p", dir / "p.dsp", dir / "t1.txt"}, CMD_COMPARE, CMDTYPE_TEXT, dir / "p.dsp", dir / "t1.txt"},
        {{"/t:p", dir / "p.dsp", dir / "p.dsp"}, CMD_COMPARE, CMDTYPE_PROJECT, dir / "p.dsp", dir / "p.dsp"},
        // A resolved command goes on to the type rules, whatever it became.
        {{dir / "x.cmp"}, CMD_OPEN, CMDTYPE_TEXT, dir / "x.cmp", ""},
        {{dir / "t1.txt"}, CMD_EDIT, CMDTYPE_TEXT, dir / "t1.txt", ""},
        {{dir / "bin"}, CMD_EDIT, CMDTYPE_BINARY, dir / "bin", ""},
        {{"-e", dir / "t1.txt"}, CMD_EDIT, CMDTYPE_AUTO, dir / "t1.txt", ""},
        {{"-e"}, CMD_EDIT, CMDTYPE_AUTO, "", ""},
        {{"-c", dir / "sub"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "sub", ""},
        {{"-c", "/t:f", dir / "t1.txt"}, CMD_COMPARE, CMDTYPE_FOLDER, dir.Path(), ""},
        {{"-c", "/t:f", dir / "gone"}, CMD_COMPARE, CMDTYPE_FOLDER, dir / "gone", ""},
        {{dir / "t1.txt", dir / "t2.txt", dir / "bin"},
         CMD_COMPARE,
         CMDTYPE_TEXT,
         dir / "t1.txt",
         dir / "t2.txt"},
    };
    // The label joins the arguments, so a failed expectation shows its case.
    for (const auto& c : cases)
    {
        const CCommandLine line = Parse(c.args);
        std::string label;
        for (const auto& a : c.args)
            label += a + " ";
        EXPECT_EQ(line.m_nCommand, c.command) << label;
        EXPECT_EQ(line.m_nType, c.type) << label;
        EXPECT_EQ(line.m_strPaths[0], c.left) << label;
        EXPECT_EQ(line.m_strPaths[1], c.right) << label;
    }
    // What was asked is kept beside what it became.
    const CCommandLine project = Parse({"/t:p", dir / "p.dsp", dir / "t1.txt"});
    EXPECT_EQ(project.m_nType, CMDTYPE_TEXT);
    EXPECT_EQ(project.m_nAskedType, CMDTYPE_PROJECT);
    // Without /t the asked type is CMDTYPE_AUTO.
    EXPECT_EQ(Parse({dir / "t1.txt", dir / "t2.txt"}).m_nAskedType, CMDTYPE_AUTO);
}

// The answer travels with the path it belongs to: a side the resolution replaced carries what is at
// its new path, and a command that leaves its paths as given has asked nothing.
TEST(CommandLine, EachResolvedPathCarriesWhatIsAtIt)
{
    TempDir dir;
    WriteFile(dir / "t1.txt", "text\n");
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "other").c_str(), 0755), 0);
    WriteFile(dir / "other/t1.txt", "text\n");
    // A link to nothing, so the status can tell a dangling link from a plain missing path.
    ASSERT_EQ(symlink("nothing", (dir / "dangling").c_str()), 0);

    using platform::PathKind;
    using platform::PathProblem;
    struct CASE
    {
        std::vector<std::string> args;
        PathKind left;
        PathProblem leftProblem;
        PathKind right;
        PathProblem rightProblem;
    };
    // Each case lists the kind and problem for both sides; a path running through a file is
    // NotAFolder, a side never given, like the second of -c gone, is Missing with no problem, and
    // -e, which keeps its path as given, records nothing for either side.
    const CASE cases[] = {
        {{dir / "sub", dir / "other"}, PathKind::Folder, PathProblem::None, PathKind::Folder, PathProblem::None},
        // The folder side became the file of the same name: there is one in "other", none in "sub".
        {{dir / "other", dir / "t1.txt"}, PathKind::File, PathProblem::None, PathKind::File, PathProblem::None},
        {{dir / "sub", dir / "t1.txt"}, PathKind::Missing, PathProblem::NotFound, PathKind::File, PathProblem::None},
        // The file side became its folder.
        {{"/t:f", dir / "t1.txt", dir / "other"}, PathKind::Folder, PathProblem::None, PathKind::Folder,
         PathProblem::None},
        {{"/t:f", dir / "t1.txt/x", dir / "dangling"}, PathKind::Missing, PathProblem::NotAFolder, PathKind::Missing,
         PathProblem::DanglingLink},
        {{"-c", dir / "gone"}, PathKind::Missing, PathProblem::NotFound, PathKind::Missing, PathProblem::None},
        {{"-e", dir / "t1.txt"}, PathKind::Missing, PathProblem::None, PathKind::Missing, PathProblem::None},
    };
    for (const auto& c : cases)
    {
        const CCommandLine line = Parse(c.args);
        std::string label;
        for (const auto& a : c.args)
            label += a + " ";
        EXPECT_EQ(line.m_pathStatus[0].m_kind, c.left) << label;
        EXPECT_EQ(line.m_pathStatus[0].m_problem, c.leftProblem) << label;
        EXPECT_EQ(line.m_pathStatus[1].m_kind, c.right) << label;
        EXPECT_EQ(line.m_pathStatus[1].m_problem, c.rightProblem) << label;
    }
}

TEST(CommandLine, PosixSplitting)
{
    // Covers single quotes, a backslash-escaped double quote inside double quotes, a
    // backslash-escaped space and the '\'' form of an apostrophe.
    EXPECT_EQ(SplitPosixCommandLine("a 'b c' \"d\\\"e\" f\\ g 'it'\\''s'"),
              (std::vector<std::string>{"a", "b c", "d\"e", "f g", "it's"}));
    // Blanks alone give no words, while '' gives one empty word.
    EXPECT_EQ(SplitPosixCommandLine("  "), std::vector<std::string>{});
    EXPECT_EQ(SplitPosixCommandLine("''"), std::vector<std::string>{""});
}

// Generated command lines, split as a shell splits them, parse back into equal definitions.
TEST(CommandLine, GeneratedCommandLinesParseBack)
{
    TempDir dir;
    // The left path holds an apostrophe, double quotes and a literal $HOME, which must survive
    // quoting without being expanded.
    const std::string left = dir / "it's a \"left\" $HOME";
    const std::string right = dir / "right side";
    ASSERT_EQ(mkdir(left.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(right.c_str(), 0755), 0);
    WriteFile(left + "/x.txt", "x\n");
    WriteFile(right + "/x.txt", "y\n");
    WriteFile(dir / "a.dsp", "# p\n");
    WriteFile(dir / "b.dsp", "# p\n");

    std::vector<std::unique_ptr<CCompareParams>> definitions;
    auto folder = std::make_unique<CFolderCompareParams>();
    folder->m_objects[0] = {left, OBJECT_READONLY};
    folder->m_objects[1] = {right, 0};
    folder->m_dwMethods = METHOD_CRC32 | METHOD_TYPE | METHOD_VERSION;
    folder->m_dwOptions = OPTION_AUTOSCANSUBFOLDERS;
    folder->m_filters.m_fileFilters.m_strInclude = "*.c;*.h";
    folder->m_filters.m_fileFilters.m_strExclude = "te st*";
    folder->m_filters.m_fileFilters.m_tFrom = ParseDateBound("2020-02-03");
    folder->m_filters.m_fileFilters.m_tTo = ParseDateBound("2021-04-05");
    folder->m_filters.m_fileFilters.m_nMinSize = 5;
    // A maximum of 2^35 bytes checks sizes beyond 32 bits.
    folder->m_filters.m_fileFilters.m_nMaxSize = 1ull << 35;
    folder->m_filters.m_fileFilters.m_dwExcludeAttributes = 0x27;
    folder->m_filters.m_fileFilters.m_dwExcludeTypes = 0x3;
    folder->m_filters.m_folderFilters.m_strExclude = ".svn";
    folder->m_filters.m_folderFilters.m_dwExcludeAttributes = 0x2;
    definitions.push_back(std::move(folder));

    // Bars and backslashes inside filter values, wherever they stand.
    auto bars = std::make_unique<CFolderCompareParams>();
    bars->m_objects[0].m_strPath = left;
    bars->m_objects[1].m_strPath = right;
    bars->m_filters.m_fileFilters.m_strInclude = "a|b*;|c\\|";
    bars->m_filters.m_fileFilters.m_strExclude = "ends\\";
    bars->m_filters.m_folderFilters.m_strInclude = "\\\\|x\\";
    bars->m_filters.m_folderFilters.m_strExclude = "mid\\dle||";
    definitions.push_back(std::move(bars));

    auto plainFolder = std::make_unique<CFolderCompareParams>();
    plainFolder->m_objects[0].m_strPath = left;
    plainFolder->m_objects[1].m_strPath = right;
    definitions.push_back(std::move(plainFolder));

    auto project = std::make_unique<CProjectCompareParams>();
    project->m_objects[0].m_strPath = dir / "a.dsp";
    project->m_objects[1] = {dir / "b.dsp", OBJECT_READONLY};
    project->m_dwMethods = METHOD_SIZE;
    definitions.push_back(std::move(project));

    auto text = std::make_unique<CTextCompareParams>();
    text->m_objects[0] = {left + "/x.txt", OBJECT_READONLY};
    text->m_objects[1] = {right + "/x.txt", OBJECT_READONLY};
    text->m_dwRules = RULE_IGNORECASE | RULE_IGNORELINESMATCHINGFILTER | RULE_IGNOREBLANKLINES;
    // The line filter mixes backslashes, both quote kinds, a $ and a bar.
    text->m_strLineFilter = "^\\(#\\|//\\) 'q' \"d\" $x |y";
    definitions.push_back(std::move(text));

    auto binary = std::make_unique<CBinaryCompareParams>();
    binary->m_objects[0].m_strPath = left + "/x.txt";
    binary->m_objects[1] = {right + "/x.txt", OBJECT_READONLY};
    definitions.push_back(std::move(binary));

    // Also when the user's defaults differ from the definitions' values.
    COMPARE_DEFAULTS changed;
    changed.m_bAutoScanSubfolders = true;
    changed.m_folderFilters.m_fileFilters.m_strExclude = "*.o";
    changed.m_strTextLineFilter = "^REM";
    const COMPARE_DEFAULTS saved = CurrentCompareDefaults();
    // Every definition is generated both abbreviated and in full, under the saved defaults and
    // under changed ones, and must parse back equal.
    for (const COMPARE_DEFAULTS& defaults : {saved, changed})
    for (const auto& original : definitions)
        for (const bool abbreviated : {true, false})
        {
            // Generation and parsing both run under the chosen defaults, and the parser gets
            // CurrentCommandLineDefaults() while they are set.
            CurrentCompareDefaults() = defaults;
            const std::string text = original->GetCommandLine(false, abbreviated);
            const CCommandLine line = Parse(
                [&] {
                    auto words = SplitPosixCommandLine(text);
                    // The first word, the program, is dropped because Parse adds its own.
                    words.erase(words.begin());
                    return words;
                }(),
                CurrentCommandLineDefaults());
            const auto parsed = CreateDefinitionFromCommandLine(line);
            // The saved defaults are restored before the assertions, so a failing ASSERT_NE, which
            // returns from the test, leaves no changed defaults behind.
            CurrentCompareDefaults() = saved;
            ASSERT_NE(parsed, nullptr) << text;
            EXPECT_TRUE(parsed->IsEqual(*original)) << text;
        }
}

} // namespace

TEST(CommandLine, PathsThatReadAsSwitchesStayPathsInGeneratedCommandLines)
{
    // "/e" is the edit switch and "-x" a switch of its own; as paths they must come back as the
    // same files.
    struct Case
    {
        std::string left;
        std::string right;
        std::string parsedLeft;
        std::string parsedRight;
    };
    // Each case gives the paths and what they parse back as: /e and /ro:2 and /h get a second
    // leading slash, -left gets ./ in front, and /tmp/c, which is no switch word, stays as it is.
    const Case cases[] = {
        {"/e", "/ro:2", "//e", "//ro:2"},
        {"-left", "/no/such/q", "./-left", "/no/such/q"},
        {"/tmp/c", "/h", "/tmp/c", "//h"},
    };
    for (const Case& c : cases)
    {
        CBinaryCompareParams params;
        params.m_objects[0].m_strPath = c.left;
        params.m_objects[1].m_strPath = c.right;
        CCommandLine line;
        // ParseCommandLine gets the split words with the program name still first, and its default
        // defaults.
        line.ParseCommandLine(SplitPosixCommandLine(params.GetCommandLine(false, true)));
        EXPECT_EQ(line.m_nCommand, CMD_COMPARE) << c.left;
        ASSERT_EQ(line.m_nPaths, 2) << c.left;
        EXPECT_EQ(line.m_strPaths[0], c.parsedLeft);
        EXPECT_EQ(line.m_strPaths[1], c.parsedRight);
        // The parsed path must name the same file as the original, or be the original with ./
        // before it.
        EXPECT_TRUE(IsSamePath(line.m_strPaths[0], c.left) || line.m_strPaths[0] == "./" + c.left);
    }
}
