#include "findinfiles/FindInFiles.h"
#include "findinfiles/FindInFilesThread.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Records every result as one line: "file P", "line P:N:TEXT", "binary P", "problem P".
class CRecordingSink final : public IFindInFilesSink
{
public:
    void OnFile(const std::string& path) override { m_lines.push_back("file " + path); }
    void OnLine(const std::string& path, std::uint64_t lineNumber, std::string_view text) override
    {
        m_lines.push_back("line " + path + ":" + std::to_string(lineNumber) + ":" + std::string(text));
    }
    void OnBinaryMatch(const std::string& path) override { m_lines.push_back("binary " + path); }
    void OnProblem(const std::string& path, int) override { m_lines.push_back("problem " + path); }

    std::vector<std::string> m_lines;
};

struct SearchRun
{
    std::vector<std::string> m_lines;
    FIND_SUMMARY m_summary;
};

SearchRun Search(const std::string& folder, const std::string& text, std::uint32_t flags,
                 const std::string& fileTypes = "*.*", const FIND_OPTIONS& options = {})
{
    FIND_IN_FILES_PARAMS params;
    params.m_strFind = text;
    params.m_strFolder = folder;
    params.m_strFileTypes = fileTypes;
    params.m_dwFlags = flags;
    CFindInFiles search(params, options);
    CRecordingSink sink;
    SearchRun run;
    run.m_summary = search.Run(sink);
    run.m_lines = sink.m_lines;
    return run;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(FindInFiles, MatchesLinesByTheProgramsOwnRules)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "Abc\nabc\r\nxabcx\nnone\n");
    WriteFile(dir / "Makefile", "all: abc\n");
    WriteFile(dir / "quiet.txt", "nothing here\n");
    struct Case
    {
        const char* name;
        std::string text;
        std::uint32_t flags;
        Lines expected;
    };
    const std::string a = dir / "a.txt";
    const std::string make = dir / "Makefile";
    const Case cases[] = {
        // "Match case" cleared still tells upper from lower case; the CR is not part of the line;
        // "*.*" takes the name without a dot; a file without a match gets no file line.
        {"plain", "abc", 0,
         {"file " + make, "line " + make + ":1:all: abc", "file " + a, "line " + a + ":2:abc", "line " + a + ":3:xabcx"}},
        {"match case", "abc", FIND_MATCHCASE,
         {"file " + make, "line " + make + ":1:all: abc", "file " + a, "line " + a + ":2:abc", "line " + a + ":3:xabcx"}},
        {"expression", "^a.c$", FIND_REGEXP, {"file " + a, "line " + a + ":2:abc"}},
        {"group and alternation", "(^A|x)b", FIND_REGEXP, {"file " + a, "line " + a + ":1:Abc"}},
        // Not an expression: searched as the text it is.
        {"lone parenthesis", "(", FIND_REGEXP, {}},
        // Lines that hold the text literally match in expression mode too.
        {"literal in expression mode", "all:", FIND_REGEXP, {"file " + make, "line " + make + ":1:all: abc"}},
    };
    for (const Case& c : cases)
    {
        const SearchRun run = Search(dir.Path(), c.text, c.flags);
        EXPECT_EQ(run.m_lines, c.expected) << c.name;
    }
    WriteFile(dir / "paren.txt", "f(x)\n");
    EXPECT_EQ(Search(dir.Path(), "(", FIND_REGEXP).m_lines,
              (Lines{"file " + (dir / "paren.txt"), "line " + (dir / "paren.txt") + ":1:f(x)"}));
}

TEST(FindInFiles, FileTypesSubfoldersAndOrder)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "sub/deeper");
    WriteFile(dir / "b.c", "hit\n");
    WriteFile(dir / "a.h", "hit\n");
    WriteFile(dir / "README", "hit\n");
    WriteFile(dir / "sub/x.c", "hit\n");
    WriteFile(dir / "sub/deeper/y.C", "hit\n");

    auto files = [](const SearchRun& run) {
        Lines names;
        for (const std::string& line : run.m_lines)
            if (line.rfind("file ", 0) == 0)
                names.push_back(line.substr(5));
        return names;
    };
    const std::string root = dir.Path() + "/"; // a trailing separator is not doubled
    // Each pattern in turn, names in byte order, then the subfolders; "*.*" takes names without a dot.
    EXPECT_EQ(files(Search(root, "hit", FIND_SUBFOLDERS, "*.c;*.h")),
              (Lines{dir / "b.c", dir / "a.h", dir / "sub/x.c", dir / "sub/deeper/y.C"}));
    EXPECT_EQ(files(Search(dir.Path(), "hit", 0, "*.*")), (Lines{dir / "README", dir / "a.h", dir / "b.c"}));
    // A name that two patterns match is searched twice.
    const SearchRun twice = Search(dir.Path(), "hit", 0, "*.c;b*");
    EXPECT_EQ(files(twice), (Lines{dir / "b.c", dir / "b.c"}));
    EXPECT_EQ(twice.m_summary.m_nMatches, 2u);
}

TEST(FindInFiles, LongLinesAreCutIntoNumberedPieces)
{
    TempDir dir;
    const std::size_t max = CFileSearcher::kMaxLineLength;
    // A line one character longer than the limit, its last character the one searched for, and
    // a line after it, all through reads that end in the middle of lines.
    std::string text(max, 'a');
    text += "Z\nnext Z\n";
    WriteFile(dir / "long.txt", text);
    const SearchRun run = Search(dir.Path(), "Z", 0);
    const std::string path = dir / "long.txt";
    EXPECT_EQ(run.m_lines, (Lines{"file " + path, "line " + path + ":2:Z", "line " + path + ":3:next Z"}));

    // Carriage returns anywhere in a line are dropped, also next to the cut.
    TempDir crDir;
    WriteFile(crDir / "cr.txt", "x\ry\r\n" + std::string(max - 1, 'a') + "\r\rb\r\nxy\r");
    const std::string cr = crDir / "cr.txt";
    EXPECT_EQ(Search(crDir.Path(), "xy", 0).m_lines,
              (Lines{"file " + cr, "line " + cr + ":1:xy", "line " + cr + ":4:xy"}));
    // Without its carriage returns the second line is exactly full, so "b" ends it and its line feed
    // makes an empty third line.
    const Lines withB = Search(crDir.Path(), "b", 0).m_lines;
    ASSERT_EQ(withB.size(), 2u);
    EXPECT_TRUE(withB[1] == "line " + cr + ":2:" + std::string(max - 1, 'a') + "b") << withB[1].substr(0, 80);

    // Matches far into a file bigger than one read keep their line numbers.
    std::string big;
    for (int i = 1; i <= 100000; ++i)
        big += (i % 25000 == 0 ? "needle " : "hay ") + std::to_string(i) + "\n";
    WriteFile(dir / "big.txt", big);
    for (const bool grepLines : {false, true})
    {
        FIND_OPTIONS options;
        options.m_bGrepLines = grepLines;
        const SearchRun found = Search(dir.Path(), "needle", 0, "big.txt", options);
        const std::string bigPath = dir / "big.txt";
        EXPECT_EQ(found.m_lines, (Lines{"file " + bigPath, "line " + bigPath + ":25000:needle 25000",
                                        "line " + bigPath + ":50000:needle 50000",
                                        "line " + bigPath + ":75000:needle 75000",
                                        "line " + bigPath + ":100000:needle 100000"}))
            << grepLines;
    }
}

TEST(FindInFiles, GrepLinesKeepCarriageReturnsAndNameBinaryFiles)
{
    TempDir dir;
    WriteFile(dir / "crlf.txt", "abc\r\nabc");
    WriteFile(dir / "bin.dat", std::string("abc\0abc\n", 8));
    WriteFile(dir / "latin1.txt", "abc \xff\nabc ok\n");
    FIND_OPTIONS options;
    options.m_bGrepLines = true;
    options.m_bLiteralFallback = false;
    const SearchRun run = Search(dir.Path(), "abc", 0, "*", options);
    const std::string crlf = dir / "crlf.txt";
    const std::string latin1 = dir / "latin1.txt";
    EXPECT_EQ(run.m_lines, (Lines{"binary " + (dir / "bin.dat"), "file " + crlf, "line " + crlf + ":1:abc\r",
                                  "line " + crlf + ":2:abc", "file " + latin1, "line " + latin1 + ":1:abc \xff",
                                  "line " + latin1 + ":2:abc ok"}));
    // In a UTF-8 locale a line that is not UTF-8 is not printed: the file is named as binary.
    options.m_bUtf8 = true;
    const SearchRun utf8 = Search(dir.Path(), "abc", 0, "latin1.txt", options);
    EXPECT_EQ(utf8.m_lines, (Lines{"file " + latin1, "line " + latin1 + ":2:abc ok", "binary " + latin1}));
}

TEST(FindInFiles, WholeWordsAndCaseAsGrepTakesThem)
{
    TempDir dir;
    WriteFile(dir / "w.txt", "int x;\nprint(y)\nint_t z\ncaf\xC3\xA9\nSTAT stat\nfoo-bar\n");
    struct Case
    {
        const char* text;
        bool regex;
        bool ignoreCase;
        bool utf8;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"int", false, false, false, {1}},
        // "é" is a letter in UTF-8, a non-word byte otherwise.
        {"caf", false, false, true, {}},
        {"caf", false, false, false, {4}},
        {"stat", false, true, false, {5}},
        {"STAT", false, false, false, {5}},
        // The longest match "foo-b" is no word, the shorter "foo" from the same start is.
        {"foo-b|foo", true, false, false, {6}},
        {"oo-b|oo", true, false, false, {}},
        {"in[a-z]*", true, false, false, {1}},
        {"pri", true, false, false, {}},
    };
    for (const Case& c : cases)
    {
        FIND_OPTIONS options;
        options.m_bGrepLines = true;
        options.m_bLiteralFallback = false;
        options.m_bWholeWord = true;
        options.m_bIgnoreCase = c.ignoreCase;
        options.m_bUtf8 = c.utf8;
        const SearchRun run = Search(dir.Path(), c.text, c.regex ? FIND_REGEXP : 0, "*", options);
        std::vector<int> lines;
        for (const std::string& line : run.m_lines)
            if (line.rfind("line ", 0) == 0)
                lines.push_back(std::stoi(line.substr(line.find(':') + 1)));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(FindInFiles, LinksAreFollowedWithoutLoopingOrSkipped)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "real");
    WriteFile(dir / "real/f.txt", "hit\n");
    std::filesystem::create_symlink("real", dir / "link");
    std::filesystem::create_symlink("..", dir / "real/up"); // a loop back to the top
    std::filesystem::create_symlink("nowhere", dir / "dangling");
    const SearchRun followed = Search(dir.Path(), "hit", FIND_SUBFOLDERS);
    EXPECT_EQ(followed.m_summary.m_nMatches, 2u); // link/f.txt and real/f.txt, each once
    EXPECT_FALSE(followed.m_summary.m_bTrouble);

    FIND_OPTIONS options;
    options.m_bFollowLinks = false;
    const SearchRun skipped = Search(dir.Path(), "hit", FIND_SUBFOLDERS, "*", options);
    EXPECT_EQ(skipped.m_lines, (Lines{"file " + (dir / "real/f.txt"), "line " + (dir / "real/f.txt") + ":1:hit"}));
}

TEST(FindInFiles, MissingFolderIsAProblem)
{
    TempDir dir;
    const SearchRun run = Search(dir / "absent", "x", FIND_SUBFOLDERS);
    EXPECT_TRUE(run.m_summary.m_bTrouble);
    EXPECT_EQ(run.m_lines, (Lines{"problem " + (dir / "absent")}));
}

namespace {

std::vector<FIND_OUTPUT> RunThread(const FIND_IN_FILES_PARAMS& params)
{
    CMessageQueue queue;
    CFindInFilesThread thread(queue, 7);
    EXPECT_TRUE(thread.Start(params));
    std::vector<FIND_OUTPUT> outputs;
    CPostedMessage message;
    while (queue.WaitAndTake(message, std::chrono::seconds(10)))
    {
        EXPECT_EQ(message.m_window, 7u);
        if (message.m_nMessage == WM_FIND_ENDED)
            break;
        outputs.push_back(std::any_cast<FIND_OUTPUT>(message.m_payload));
    }
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    return outputs;
}

} // namespace

TEST(FindInFilesThread, PostsTheResultLinesInOrder)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "one\ntwo\n");
    FIND_IN_FILES_PARAMS params;
    params.m_strFind = "o";
    params.m_strFolder = dir.Path();
    std::vector<std::string> texts;
    for (const FIND_OUTPUT& output : RunThread(params))
        texts.push_back(std::to_string(output.m_nKind) + " " + output.m_strText);
    EXPECT_EQ(texts, (Lines{"0 Searching for \"o\" in " + dir.Path() + " ...", "1 " + (dir / "a.txt"),
                            "2 (   1): one", "2 (   2): two", "3 2 occurrence(s) have been found.\n"}));
    params.m_strFind = "zzz";
    const auto none = RunThread(params);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].m_strText, "Cannot find the string \"zzz\".");
}

TEST(FindInFilesThread, StoppingASearchEndsItWithCanceled)
{
    TempDir dir;
    // Enough work that the search is still running when it is stopped.
    std::filesystem::create_directories(dir / "many");
    const std::string lines(200000, '\n');
    for (int i = 0; i < 400; ++i)
        WriteFile(dir / ("many/f" + std::to_string(i)), lines);
    CMessageQueue queue;
    CFindInFilesThread thread(queue, 3);
    FIND_IN_FILES_PARAMS params;
    params.m_strFind = "x";
    params.m_strFolder = dir.Path();
    ASSERT_TRUE(thread.Start(params));
    EXPECT_FALSE(thread.Start(params)); // one search at a time
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    std::vector<CPostedMessage> messages = queue.TakeAll();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.back().m_nMessage, WM_FIND_ENDED);
    const auto& summary = std::any_cast<const FIND_OUTPUT&>(messages[messages.size() - 2].m_payload);
    EXPECT_EQ(summary.m_nKind, FIND_OUTPUT_SUMMARY);
    EXPECT_EQ(summary.m_strText, "Canceled");
    // The thread can search again afterwards.
    EXPECT_TRUE(thread.Start(params));
    thread.Stop();
}
