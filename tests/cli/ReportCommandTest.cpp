/*
 * Runs the report subcommand, which writes an HTML page comparing two folders, two text files or
 * two projects, and reads the page back with a small Python checker. The fixture builds two trees
 * whose root and file names hold markup characters, quotes, non-ASCII text and a byte that is not
 * UTF-8. The tests require that each such name appear in a table cell exactly as written, that the
 * page be valid UTF-8 with no script element or event attribute, and that options choose rows,
 * columns and title. On trouble the program must exit with 2 and leave an existing output file
 * untouched.
 */
#include "platform/Utf8.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// Reads a page with python's HTML parser: whether it declares UTF-8, what is wrong with its
// structure (a script element, an event attribute, a tag closed that was never opened, a tag left
// open other than the summary's bold labels) and the text of every table cell and of the title.
constexpr const char* kChecker = R"PY(
import sys, html.parser
raw = open(sys.argv[1], 'rb').read()
try:
    text = raw.decode('utf-8')
except UnicodeDecodeError:
    print('PROBLEM not UTF-8')
    sys.exit(0)
VOID = {'br', 'col', 'meta', 'hr', 'img', 'input', 'link'}
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.problems, self.cells = [], [], []
        self.cell, self.title, self.in_title, self.charset = None, '', False, False
    def handle_starttag(self, tag, attrs):
        if tag in ('script', 'iframe', 'object', 'embed', 'svg', 'img'):
            self.problems.append('element ' + tag)
        for name, value in attrs:
            if name.startswith('on') or 'javascript:' in (value or '').lower():
                self.problems.append('attribute ' + name)
        if tag == 'meta' and any(n == 'content' and 'charset=utf-8' in (v or '').lower() for n, v in attrs):
            self.charset = True
        if tag == 'title':
            self.in_title = True
        if tag == 'td':
            self.cell = ''
        if tag not in VOID:
            self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag == 'title':
            self.in_title = False
        if tag == 'td' and self.cell is not None:
            self.cells.append(self.cell)
            self.cell = None
        if tag in VOID:
            return
        if tag not in self.stack:
            self.problems.append('stray </%s>' % tag)
            return
        while self.stack:
            top = self.stack.pop()
            if top == tag:
                break
            if top != 'b':
                self.problems.append('unclosed <%s>' % top)
    def handle_data(self, data):
        if self.in_title:
            self.title += data
        if self.cell is not None:
            self.cell += data
page = Page()
page.feed(text)
page.close()
if page.stack:
    page.problems.append('open at the end: ' + ' '.join(page.stack))
print('charset' if page.charset else 'PROBLEM no charset')
for problem in page.problems:
    print('PROBLEM', problem)
print('TITLE', page.title)
for cell in page.cells:
    print('CELL', cell.replace('\xa0', ' ').strip())
)PY";

// What the checker found in one page, split from its output by line prefix.
struct PAGE
{
    // Text after each PROBLEM line; the checker's charset line is dropped, but a missing charset
    // arrives here as a problem.
    std::vector<std::string> m_problems;
    std::string m_strTitle;
    // Cell text as the checker prints it: stripped, with non-breaking spaces made plain.
    std::vector<std::string> m_cells;
    bool Has(const std::string& cell) const
    {
        // Exact match against one whole cell, so a name must fill its cell alone.
        return std::find(m_cells.begin(), m_cells.end(), cell) != m_cells.end();
    }
};

PAGE ParsePage(const std::string& path)
{
    // PYTHONIOENCODING makes Python print UTF-8, so cell text compares with the UTF-8 literals in
    // the tests; the script exits 0 on its own, so another code means it failed.
    const ProgramRun run = RunProgram({"python3", "-c", kChecker, path}, {"PYTHONIOENCODING=utf-8"});
    EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    PAGE page;
    for (std::size_t at = 0; at < run.m_strOut.size();)
    {
        std::size_t end = run.m_strOut.find('\n', at);
        // A last line without a newline runs to the end of the output.
        if (end == std::string::npos)
            end = run.m_strOut.size();
        const std::string line = run.m_strOut.substr(at, end - at);
        // rfind from position 0 only tests whether the line starts with the prefix; the substr
        // counts skip that prefix and its space.
        if (line.rfind("PROBLEM ", 0) == 0)
            page.m_problems.push_back(line.substr(8));
        else if (line.rfind("TITLE ", 0) == 0)
            page.m_strTitle = line.substr(6);
        else if (line.rfind("CELL ", 0) == 0)
            page.m_cells.push_back(line.substr(5));
        at = end + 1;
    }
    return page;
}

ProgramRun Report(std::vector<std::string> args)
{
    // Puts the program path and the subcommand ahead of the test's own arguments.
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "report"});
    return RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
}

void Write(const std::string& path, std::string_view text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, text);
}

// Two trees with names a browser would take for markup, quotes, non-ASCII and bytes that are not
// UTF-8, on both sides, on one side and deeper down.
class ReportCommandTest : public ::testing::Test
{
protected:
    ReportCommandTest()
    {
        // Both roots' last names hold markup characters, so the title and root cells test escaping
        // too.
        m_left = m_dir / "left <b>";
        m_right = m_dir / "right&co";
        Both("same.txt", "same\n", "same\n");
        // Named like a script element; its two sides differ in content and size.
        Both("<script>alert(1).txt", "one\n", "two two\n");
        Both("a&b \"q\" caf\xc3\xa9"
             ".txt",
             "short\n", "longer text\n");
        // Differs two folders down, so its row sits under rows for sub and deep.
        Both("sub/deep/x.txt", "x\n", "xyz\n");
        Write(m_left + "/only<left>.txt", "l\n");
        Write(m_right + "/\xc3\xbc"
                        "n\xc3\xaf"
                        "code.txt",
              "r\n");
        // A lone \xff byte is not valid UTF-8; this file exists only on the right.
        Write(m_right + "/bad\xff"
                        "name.txt",
              "b\n");
    }
    void Both(const std::string& name, std::string_view left, std::string_view right)
    {
        Write(m_left + "/" + name, left);
        Write(m_right + "/" + name, right);
    }

    TempDir m_dir;
    std::string m_left;
    std::string m_right;
};

TEST_F(ReportCommandTest, FolderPageNamesEveryDifferenceLiterallyAndRunsNothing)
{
    const std::string out = m_dir / "out.html";
    const ProgramRun run = Report({"/t:folder", "/m:crc", m_left, m_right, "-o", out});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const std::string bytes = ReadFile(out);
    // Valid even though one name on disk is not UTF-8.
    EXPECT_TRUE(platform::IsValidUtf8(bytes));
    // A raw <script anywhere would mean a name went out unescaped.
    EXPECT_EQ(bytes.find("<script"), std::string::npos);
    const PAGE page = ParsePage(out);
    // The message operand is evaluated only when the check fails, so front() is never reached on
    // an empty list.
    EXPECT_TRUE(page.m_problems.empty()) << page.m_problems.front();
    // The title joins the last name of each root with " : ", read as plain text once the parser
    // decodes it.
    EXPECT_EQ(page.m_strTitle, "left <b> : right&co");
    EXPECT_TRUE(page.Has(m_left)) << "the left root, escaped, reads as itself";
    EXPECT_TRUE(page.Has(m_right));
    // Every differing and one-sided file, with the folders above the deep one.
    for (const std::string name : {"<script>alert(1).txt",
                                   "a&b \"q\" caf\xc3\xa9"
                                   ".txt",
                                   "only<left>.txt",
                                   "\xc3\xbc"
                                   "n\xc3\xaf"
                                   "code.txt",
                                   "bad\xef\xbf\xbd"
                                   "name.txt",
                                   "- sub", "- deep", "x.txt", "same.txt"})
        EXPECT_TRUE(page.Has(name)) << name;
    EXPECT_TRUE(page.Has("Different"));
}

TEST_F(ReportCommandTest, OptionsChooseRowsColumnsAndTitle)
{
    const std::string out = m_dir / "out.html";
    ProgramRun run =
        Report({"--include=orphans", "--columns=name", "--title=<i>mine</i>", m_left, m_right, "-o", out});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    std::string bytes = ReadFile(out);
    // With only the name column, the table has two columns of equal width.
    EXPECT_NE(bytes.find("<col width=\"50%\" /><col width=\"50%\" /><tr>"), std::string::npos);
    EXPECT_EQ(bytes.find("<b>Size</b>"), std::string::npos);
    PAGE page = ParsePage(out);
    // The parser reads the given markup as title text, so it was escaped rather than inserted.
    EXPECT_EQ(page.m_strTitle, "<i>mine</i>");
    EXPECT_TRUE(page.Has("only<left>.txt"));
    EXPECT_TRUE(page.Has("\xc3\xbc"
                         "n\xc3\xaf"
                         "code.txt"));
    // Orphans keeps one-sided files only: the identical same.txt and the differing script-named
    // file are left out.
    EXPECT_FALSE(page.Has("same.txt"));
    EXPECT_FALSE(page.Has("<script>alert(1).txt"));

    // --output works like -o and may come before the folders.
    run = Report({"--columns=size,time,version", "--output", out, m_left, m_right});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    EXPECT_NE(ReadFile(out).find("<b>Version</b>"), std::string::npos);

    // The rows the window shows (every level expanded, the window's own display filters) take the
    // place of --include.
    run = Report({"--visible", "--include=orphans", m_left, m_right, "-o", out});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    page = ParsePage(out);
    EXPECT_TRUE(page.Has("same.txt"));
    EXPECT_TRUE(page.Has("x.txt"));
}

TEST_F(ReportCommandTest, TextPageShowsLinesLiterally)
{
    const std::string left = m_dir / "l.txt";
    const std::string right = m_dir / "r.txt";
    // The left has a tab-led script line the right lacks; the right changes the shared line and
    // adds a markup-like last line.
    WriteFile(left, "\t<script>alert(\"x\")</script>\nR&D caf\xc3\xa9\nsame\n");
    WriteFile(right, "R&D caf\xc3\xa9"
                     "!\nsame\nnew <b> line\n");
    const std::string out = m_dir / "text.html";
    const ProgramRun run = Report({left, right, "-o", out});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const std::string bytes = ReadFile(out);
    EXPECT_EQ(bytes.find("<script"), std::string::npos);
    // This label's <b> is never closed, which is why the checker tolerates open b tags.
    EXPECT_NE(bytes.find("<td><b>File Comparison:</td>"), std::string::npos);
    const PAGE page = ParsePage(out);
    EXPECT_TRUE(page.m_problems.empty()) << page.m_problems.front();
    // The leading tab is gone because the checker strips every cell.
    EXPECT_TRUE(page.Has("<script>alert(\"x\")</script>"));
    EXPECT_TRUE(page.Has("R&D caf\xc3\xa9"));
    EXPECT_TRUE(page.Has("R&D caf\xc3\xa9"
                         "!"));
    EXPECT_TRUE(page.Has("new <b> line"));
    // The left file's path appears as a cell of its own.
    EXPECT_TRUE(page.Has(left));
}

TEST_F(ReportCommandTest, ProjectsReportThroughTheFolderPage)
{
    for (const char* side : {"pl", "pr"})
    {
        // Both sides list the same form and a module whose part after the semicolon is the file
        // name, with an ampersand in it.
        Write(m_dir / (std::string(side) + "/P.vbp"), "Form=Main.frm\r\nModule=M<1>;Mod&.bas\r\n");
        // The form's text names its side, so Main.frm differs.
        Write(m_dir / (std::string(side) + "/Main.frm"), std::string("form ") + side + "\n");
    }
    // The module file exists only on the left.
    Write(m_dir / "pl/Mod&.bas", "m\n");
    const std::string out = m_dir / "p.html";
    const ProgramRun run =
        Report({"/t:project", "/m:crc", m_dir / "pl/P.vbp", m_dir / "pr/P.vbp", "-o", out});
    ASSERT_EQ(run.m_nExitCode, 0) << run.m_strErr;
    const std::string bytes = ReadFile(out);
    EXPECT_NE(bytes.find("<td><b>Project Comparison:</td>"), std::string::npos);
    EXPECT_NE(bytes.find("<td><b>Left Project:</b></td>"), std::string::npos);
    const PAGE page = ParsePage(out);
    EXPECT_TRUE(page.m_problems.empty()) << page.m_problems.front();
    EXPECT_TRUE(page.Has("Main.frm"));
    EXPECT_TRUE(page.Has("Mod&.bas"));
}

TEST_F(ReportCommandTest, TroubleExitsWithTwoAndLeavesTheOutputAsItWas)
{
    const std::string out = m_dir / "keep.html";
    WriteFile(out, "old page");
    struct CASE
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{m_left, m_right}, "-o"},
        {{"--bogus", m_left, m_right, "-o", out}, "unknown option of report"},
        {{"--include=newest", m_left, m_right, "-o", out}, "unknown --include"},
        {{"--columns=size,colour", m_left, m_right, "-o", out}, "unknown column"},
        {{m_dir / "missing", m_right, "-o", out}, "missing"},
        {{"/t:binary", m_left + "/same.txt", m_right + "/same.txt", "-o", out}, "binary"},
        {{m_left, m_right, "-o", m_dir / "no/such/folder/out.html"}, "out.html"},
        {{m_left, m_right, "-o", m_dir.Path()}, "quorvane-cli"},
    };
    for (const CASE& c : cases)
    {
        const ProgramRun run = Report(c.args);
        EXPECT_EQ(run.m_nExitCode, 2) << c.message;
        EXPECT_NE(run.m_strErr.find(c.message), std::string::npos) << run.m_strErr;
        // Checked after every case, including those that name another output or none at all.
        EXPECT_EQ(ReadFile(out), "old page");
    }
}

TEST_F(ReportCommandTest, AFolderThatRefusesTheTemporaryFileKeepsTheOldPage)
{
    const std::string folder = m_dir / "locked";
    std::filesystem::create_directories(folder);
    const std::string out = folder + "/out.html";
    WriteFile(out, "old page");
    // The file itself stays writable; only the folder refuses new entries.
    ASSERT_EQ(::chmod(out.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    for (const std::string& path : {m_dir.Path(), m_left, m_right})
        ::chmod(path.c_str(), 0755);
    // setpriv drops to uid and gid 65534, since a root process would ignore the folder's missing
    // write bit.
    const ProgramRun run = RunProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                       QUORVANE_CLI_PATH, "report", m_left, m_right, "-o", out},
                                      {"TZ=UTC", "QUORVANE_REGISTRY_DIR=/nonexistent/registry"});
    EXPECT_EQ(run.m_nExitCode, 2) << run.m_strOut;
    EXPECT_NE(run.m_strErr.find("out.html"), std::string::npos) << run.m_strErr;
    EXPECT_EQ(ReadFile(out), "old page");
    // Only out.html remains in the folder, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    ::chmod(folder.c_str(), 0755);
}

TEST(ReportCommandHelp, ListsTheReportAndItsOptions)
{
    const ProgramRun run = RunProgram({QUORVANE_CLI_PATH, "--help"});
    // Each usage string and option name must appear somewhere in the help text.
    for (const char* word : {"report [OPTIONS] [SWITCHES] LEFT RIGHT -o OUT.html", "--title=", "--include=",
                             "--columns=", "--visible", "--no-line-numbers", "--no-syntax", "--no-inline"})
        EXPECT_NE(run.m_strOut.find(word), std::string::npos) << word;
}

} // namespace
