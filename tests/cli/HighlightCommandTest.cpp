/*
 * Runs the built program's highlight subcommand on small files and checks the HTML page it writes:
 * the exact token spans inside the pre block, escaping of markup characters in the text and in the
 * title, line-number width, how NUL and non-UTF-8 bytes come out, input marked as UTF-16, and the
 * one-line message with exit code 2 for each kind of trouble. Highlight builds the command line,
 * Body cuts the pre content out of a page, and ExpectWellFormed checks tag balance and character
 * references. Each test works in its own TempDir.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;
using namespace std::string_literals;

namespace {

ProgramRun Highlight(std::vector<std::string> args)
{
    // args is taken by value, so prepending here leaves the caller's vector alone; {"x.c"} runs as
    // {QUORVANE_CLI_PATH, "highlight", "x.c"}.
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "highlight"});
    return RunProgram(args);
}

std::string Body(const std::string& page)
{
    const std::string start = "<pre class=\"hl\">\r\n";
    const std::size_t from = page.find(start);
    const std::size_t to = page.rfind("</pre></body>\r\n</html>\r\n");
    // A missing or misordered marker gives "<no body>" instead of calling substr with bad bounds,
    // so the comparing test fails with a readable value.
    if (from == std::string::npos || to == std::string::npos || to < from)
        return "<no body>";
    return page.substr(from + start.size(), to - from - start.size());
}

// Start and end tags balance and every "&" starts a character reference: the page parses as it reads.
void ExpectWellFormed(const std::string& page)
{
    std::vector<std::string> open;
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1))
    {
        const std::size_t end = page.find('>', at);
        ASSERT_NE(end, std::string::npos);
        const std::string tag = page.substr(at + 1, end - at - 1);
        // Declarations and comments ("<!") and meta tags are never closed, so they are kept off
        // the stack.
        if (tag.starts_with("!") || tag.starts_with("meta"))
            continue;
        // The name runs from after an optional '/' to the first blank. For span class="tk" that is
        // "span". For "/span", where no blank is found, npos takes the rest, which is again
        // "span".
        const std::string name = tag.substr(tag[0] == '/' ? 1 : 0, tag.find_first_of(" >", 1) - (tag[0] == '/' ? 1 : 0));
        if (tag[0] != '/')
            open.push_back(name);
        else
        {
            ASSERT_FALSE(open.empty()) << tag;
            ASSERT_EQ(open.back(), name);
            open.pop_back();
        }
    }
    EXPECT_TRUE(open.empty());
    for (std::size_t at = page.find('&'); at != std::string::npos; at = page.find('&', at + 1))
    {
        // Each reference runs from '&' to the next ';'. A wrongly escaped '&' gives some other
        // text and fails the check.
        const std::string ref = page.substr(at, page.find(';', at) - at + 1);
        EXPECT_TRUE(ref == "&lt;" || ref == "&gt;" || ref == "&amp;" || ref == "&quot;" || ref == "&#39;") << ref;
    }
}

TEST(HighlightCommandTest, WritesTheColouredPageToStandardOutput)
{
    TempDir dir;
    // The file name carries <, & and > to test escaping in the title, and the source ends inside a
    // block comment with no final line feed.
    WriteFile(dir / "a<&>.cpp", "#include <x>\nint main() { return 0; } // done\n/* open\n \"q\" 'c'");
    const ProgramRun run = Highlight({dir / "a<&>.cpp"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "");
    EXPECT_NE(run.m_strOut.find("<title>a&lt;&amp;&gt;.cpp</title>"), std::string::npos);
    EXPECT_NE(run.m_strOut.find("charset=UTF-8"), std::string::npos);
    // Each line starts with a line-number span and ends with CRLF, even the last one, which had no
    // line feed in the source. The whole preprocessor line is one span, main gets the same class
    // as the keywords, and quotes become &quot; and &#39;.
    EXPECT_EQ(Body(run.m_strOut),
              "<span class=\"tl\">1 </span><span class=\"tp\">#include &lt;x&gt;</span>\r\n"
              "<span class=\"tl\">2 </span><span class=\"tk\">int</span><span class=\"to\"> </span>"
              "<span class=\"tk\">main</span><span class=\"to\">(</span><span class=\"to\">)</span>"
              "<span class=\"to\"> </span><span class=\"to\">{</span><span class=\"to\"> </span>"
              "<span class=\"tk\">return</span><span class=\"to\"> </span><span class=\"tn\">0</span>"
              "<span class=\"to\">;</span><span class=\"to\"> </span><span class=\"to\">}</span>"
              "<span class=\"to\"> </span><span class=\"tc\">// done</span>\r\n"
              "<span class=\"tl\">3 </span><span class=\"tc\">/* open</span>\r\n"
              "<span class=\"tl\">4 </span><span class=\"tc\"> &quot;q&quot; &#39;c&#39;</span>\r\n")
        << "the unterminated comment runs to the end of the file";
    ExpectWellFormed(run.m_strOut);
}

TEST(HighlightCommandTest, WritesTheOutputFileInPlaceOfAnOldOne)
{
    TempDir dir;
    // The string ends in a backslash before the line feed, and the page must show it as a string
    // span that ends with that backslash.
    WriteFile(dir / "s.py", "def f():\n    return \"unterminated\\\n");
    WriteFile(dir / "out.html", "old");
    const ProgramRun run = Highlight({dir / "s.py", "-o", dir / "out.html"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strOut, "");
    const std::string page = ReadFile(dir / "out.html");
    EXPECT_NE(page.find("<title>out.html</title>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"tk\">def</span>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"ts\">&quot;unterminated\\</span>"), std::string::npos);
    ExpectWellFormed(page);
}

TEST(HighlightCommandTest, UnknownExtensionIsPlainTextWithNoSpans)
{
    TempDir dir;
    // With an unknown extension only the line-number span appears, markup characters are still
    // escaped, and the tab passes through as it is.
    WriteFile(dir / "notes.zzz", "int x; <b>\"a\" & 'b'\tc\n");
    const ProgramRun run = Highlight({dir / "notes.zzz"});
    ASSERT_EQ(run.m_nExitCode, 0);
    EXPECT_EQ(Body(run.m_strOut), "<span class=\"tl\">1 </span>int x; &lt;b&gt;&quot;a&quot; &amp; &#39;b&#39;\tc\r\n");
}

TEST(HighlightCommandTest, NulsInvalidBytesAndAMegabyteLine)
{
    TempDir dir;
    const std::string longLine(1 << 20, 'a');
    // The s suffix makes a std::string literal, so the NUL after x is kept instead of ending the
    // text.
    WriteFile(dir / "bad.c", "x\0y \xFF\xFE\n"s + longLine + "\n\"open string");
    const ProgramRun run = Highlight({dir / "bad.c"});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const std::string body = Body(run.m_strOut);
    // The NUL becomes U+FFFD (EF BF BD) inside a "to" span, while 0xFF and 0xFE each become one
    // U+FFFD outside any span.
    EXPECT_TRUE(body.starts_with("<span class=\"tl\">1 </span>x<span class=\"to\">\xEF\xBF\xBD</span>"
                                 "y<span class=\"to\"> </span>\xEF\xBF\xBD\xEF\xBF\xBD\r\n"))
        << "the NUL stays in its line, shown as U+FFFD like the bytes that are not UTF-8"
        << body.substr(0, 200);
    EXPECT_NE(body.find("<span class=\"tl\">2 </span>" + longLine + "\r\n"), std::string::npos);
    EXPECT_TRUE(body.ends_with("<span class=\"tl\">3 </span><span class=\"ts\">&quot;open string</span>\r\n"));
    EXPECT_EQ(run.m_strOut.find('\0'), std::string::npos);
}

TEST(HighlightCommandTest, LineCountsFollowTheFileNotItsFinalLineEnd)
{
    TempDir dir;
    std::string nine;
    for (int k = 0; k < 9; ++k)
        nine += "x\n";
    WriteFile(dir / "nine.txt", nine);
    WriteFile(dir / "ten.txt", nine + "x");
    WriteFile(dir / "empty.txt", "");
    // A final line feed does not start an empty tenth line, so nine.txt numbers in one column. Ten
    // lines widen the numbers to two columns, padding 1 as " 1 ".
    EXPECT_TRUE(Body(Highlight({dir / "nine.txt"}).m_strOut).ends_with("<span class=\"tl\">9 </span>x\r\n"));
    EXPECT_TRUE(Body(Highlight({dir / "ten.txt"}).m_strOut).starts_with("<span class=\"tl\"> 1 </span>x\r\n"));
    EXPECT_EQ(Body(Highlight({dir / "empty.txt"}).m_strOut), "Empty");
}

TEST(HighlightCommandTest, UnicodeFilesAreReadThroughTheirMark)
{
    TempDir dir;
    // FF FE is the UTF-16 little-endian byte-order mark, and each character is followed by a zero
    // byte. The text reads "select é", and é must come out as UTF-8 C3 A9.
    WriteFile(dir / "u.sql", "\xFF\xFE" "s\0e\0l\0e\0c\0t\0 \0\xE9\0\n\0"s);
    const ProgramRun run = Highlight({dir / "u.sql"});
    ASSERT_EQ(run.m_nExitCode, 0);
    EXPECT_EQ(Body(run.m_strOut),
              "<span class=\"tl\">1 </span><span class=\"tk\">select</span><span class=\"to\"> </span>\xC3\xA9\r\n");
}

TEST(HighlightCommandTest, TroubleIsReportedWithThePathAndExitTwo)
{
    TempDir dir;
    WriteFile(dir / "a.c", "x");
    // The cases are a missing input, a folder as input, an output in a missing folder, an output
    // that is a folder, no file, -o without a value, an unknown option and two inputs.
    struct
    {
        std::vector<std::string> args;
        std::string messageStart;
    } cases[] = {
        {{dir / "missing.c"}, "quorvane-cli: " + dir / "missing.c" + ": "},
        {{dir.Path()}, "quorvane-cli: " + dir.Path() + ": "},
        {{dir / "a.c", "-o", dir / "no/such/out.html"}, "quorvane-cli: " + dir / "no/such/out.html" + ": "},
        {{dir / "a.c", "-o", dir.Path()}, "quorvane-cli: " + dir.Path() + ": "},
        {{}, "quorvane-cli: highlight: no file given"},
        {{dir / "a.c", "-o"}, "quorvane-cli: -o: no output file given"},
        {{dir / "a.c", "--bogus"}, "quorvane-cli: --bogus: unknown option"},
        {{dir / "a.c", dir / "a.c"}, "quorvane-cli: " + dir / "a.c" + ": only one file"},
    };
    // Each case must give exit code 2 and a single-line message that starts with its prefix. A
    // reason must follow the prefix, so the message is longer than the prefix plus its line feed,
    // and nothing goes to standard output.
    for (const auto& c : cases)
    {
        const ProgramRun run = Highlight(c.args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.messageStart;
        EXPECT_TRUE(run.m_strErr.starts_with(c.messageStart)) << run.m_strErr;
        EXPECT_EQ(std::count(run.m_strErr.begin(), run.m_strErr.end(), '\n'), 1) << run.m_strErr;
        EXPECT_GT(run.m_strErr.size(), c.messageStart.size() + 1) << "a reason follows";
        EXPECT_EQ(run.m_strOut, "");
    }
    struct stat st;
    // The missing parent folder of the output must not have been created on the way to the error.
    EXPECT_EQ(::stat((dir / "no").c_str(), &st), -1) << "no folders made for the output";
}

TEST(HighlightCommandTest, UnreadableFile)
{
    TempDir dir;
    // The folder stays searchable, so the unprivileged user reaches the file and the failure comes
    // from the file's mode 0, not from the path.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    WriteFile(dir / "secret.c", "int x;");
    ::chmod((dir / "secret.c").c_str(), 0);
    // Root reads files without read permission: then an unprivileged user runs the program.
    std::vector<std::string> args{QUORVANE_CLI_PATH, "highlight", dir / "secret.c"};
    if (testsupport::RunningAsRoot())
        args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.m_nExitCode, 2);
    EXPECT_TRUE(run.m_strErr.starts_with("quorvane-cli: " + dir / "secret.c" + ": ")) << run.m_strErr;
}

TEST(HighlightCommandTest, DashDashEndsOptions)
{
    TempDir dir;
    WriteFile(dir / "-o.c", "int");
    // "--" is accepted before the file, and the file after it is highlighted as C.
    const ProgramRun run = RunProgram({QUORVANE_CLI_PATH, "highlight", "--", dir / "-o.c"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_NE(run.m_strOut.find("<span class=\"tk\">int</span>"), std::string::npos);
}

} // namespace
