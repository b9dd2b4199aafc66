/*
 * Checks the program's diff command against GNU diff and patch. Random pairs of texts must give
 * GNU diff's output and status for the options both share, and unified output must rebuild the
 * right file through patch. Fixed cases cover the normal format, comment syntax, inline word
 * marks, decoding, binary files and trouble. RandomLines and Mutate draw from seeded generators,
 * so every run sees the same texts.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

ProgramRun Diff(std::vector<std::string> args)
{
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "diff"});
    return RunProgram(args, {"TZ=UTC"});
}

ProgramRun GnuDiff(std::vector<std::string> args)
{
    args.insert(args.begin(), "diff");
    return RunProgram(args, {"TZ=UTC", "LC_ALL=C"});
}

// Draws each line from the vocabulary and ends it with a newline; one time in four the last
// newline is dropped, so the no-newline-at-end case comes up, and a count of 0 gives an empty
// text.
std::string RandomLines(std::mt19937& rng, const std::vector<std::string>& vocabulary, int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += vocabulary[rng() % vocabulary.size()] + "\n";
    if (!text.empty() && rng() % 4 == 0)
        text.pop_back();
    return text;
}

std::string Mutate(std::mt19937& rng, const std::string& text, const std::vector<std::string>& vocabulary)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size())
    {
        // end is one past the line's newline or, for a last line without one, the text's size. For
        // "a\nb", start 0 gives min(1, 2) + 1 = 2, the line "a\n", and start 2 gives min(npos, 2)
        // + 1 = 3, the line "b".
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        // Of ten draws, one deletes the line, one inserts a vocabulary line before it, one
        // replaces it, and the rest keep it; a replacement always ends in a newline, even for a
        // last line that had none.
        switch (rng() % 10)
        {
        case 0:
            break; // deleted
        case 1:
            out += vocabulary[rng() % vocabulary.size()] + "\n" + line;
            break;
        case 2:
            out += vocabulary[rng() % vocabulary.size()] + "\n";
            break;
        default:
            out += line;
        }
    }
    if (!out.empty() && rng() % 4 == 0 && out.back() == '\n')
        out.pop_back();
    return out;
}

// The same hunks as GNU diff, byte for byte, on random pairs with repeated and blank lines, for the
// options whose meaning is the same as the rules'.
TEST(DiffCommandTest, PrintsWhatGnuDiffPrints)
{
    // Repeated words, an empty line, and lines that differ only in spacing, tabs, case or a
    // trailing carriage return, so each option in optionSets has something to ignore.
    const std::vector<std::string> vocabulary{"a", "b", "}", "", "x y", "x  y", " x\ty", "Foo", "foo", "bar\r",
                                              "\tindent", "    indent", "int main()", "INT MAIN()"};
    const std::vector<std::vector<std::string>> optionSets{{}, {"-w"}, {"-b"}, {"-i"}, {"-B"}, {"-E"},
                                                           {"-wi"}, {"-q"}, {"-qw"}, {"-q", "-B"}, {"-U0"},
                                                           {"-I", "^x"}};
    TempDir dir;
    std::mt19937 rng(2024);
    for (int round = 0; round < 25; ++round)
    {
        // Every fifth round draws up to 2999 lines, the others up to 79.
        const std::string left = RandomLines(rng, vocabulary, static_cast<int>(rng() % (round % 5 == 0 ? 3000 : 80)));
        // Now and then the same text, or the same but for blanks, which the rules may not see.
        const std::string right = round % 6 == 3   ? left
                                  : round % 6 == 4 ? left + "\n \n"
                                                   : Mutate(rng, left, vocabulary);
        WriteFile(dir / "left", left);
        WriteFile(dir / "right", right);
        for (const auto& options : optionSets)
        {
            std::vector<std::string> args = options;
            args.push_back(dir / "left");
            args.push_back(dir / "right");
            const ProgramRun ours = Diff(args);
            const ProgramRun gnu = GnuDiff(args);
            std::string label = "round " + std::to_string(round) + " with";
            for (const auto& o : options)
                label += " " + o;
            // ASSERT stops at the first mismatch, and the label names the round and options to
            // repeat it.
            ASSERT_EQ(ours.m_nExitCode, gnu.m_nExitCode) << label << "\n" << ours.m_strErr;
            ASSERT_EQ(ours.m_strOut, gnu.m_strOut) << label;
        }
    }
}

TEST(DiffCommandTest, FormatsOfTheNormalOutput)
{
    TempDir dir;
    WriteFile(dir / "l", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    WriteFile(dir / "r", "1\n2\n3\nnew\nnew\nnew\n4\nX\nY\nZ\n8\n");
    const ProgramRun run = Diff({dir / "l", dir / "r"});
    EXPECT_EQ(run.m_nExitCode, 1);
    EXPECT_EQ(run.m_strOut, "3a4,6\n> new\n> new\n> new\n5,7c8,10\n< 5\n< 6\n< 7\n---\n> X\n> Y\n> Z\n9d11\n< 9\n");
    WriteFile(dir / "a", "same\nlast");
    WriteFile(dir / "b", "same\nlast\n");
    // A last line without a newline differs from the same line with one, and the marker line
    // follows the side that lacks it.
    EXPECT_EQ(Diff({dir / "a", dir / "b"}).m_strOut, "2c2\n< last\n\\ No newline at end of file\n---\n> last\n");
    EXPECT_EQ(Diff({dir / "l", dir / "l"}).m_nExitCode, 0);
}

TEST(DiffCommandTest, UnifiedOutputAppliesWithPatch)
{
    TempDir dir;
    std::mt19937 rng(99);
    const std::vector<std::string> vocabulary{"a", "b", "c", "", "}", "{", "x"};
    for (int round = 0; round < 10; ++round)
    {
        const std::string left = RandomLines(rng, vocabulary, 200);
        // Now and then the same text, or the same but for blanks, which the rules may not see.
        const std::string right = round % 6 == 3   ? left
                                  : round % 6 == 4 ? left + "\n \n"
                                                   : Mutate(rng, left, vocabulary);
        WriteFile(dir / "left", left);
        WriteFile(dir / "right", right);
        // The context count cycles through 0 to 3, so patch must also apply hunks with no context.
        const ProgramRun unified = Diff({"-U", std::to_string(round % 4), dir / "left", dir / "right"});
        ASSERT_EQ(unified.m_nExitCode, left == right ? 0 : 1);
        WriteFile(dir / "patch", unified.m_strOut);
        // patch -s -o writes the result to "patched" and leaves "left" as it is; the result must
        // equal right byte for byte, including a missing final newline.
        const ProgramRun applied = RunProgram({"patch", "-s", "-o", dir / "patched", dir / "left", dir / "patch"});
        ASSERT_EQ(applied.m_nExitCode, 0) << applied.m_strOut << applied.m_strErr;
        EXPECT_EQ(testsupport::ReadFile(dir / "patched"), right) << "round " << round;
    }
}

TEST(DiffCommandTest, RulesOnTheComparisonText)
{
    TempDir dir;
    WriteFile(dir / "crlf", "a\r\nb\r\nc\r\n");
    WriteFile(dir / "lf", "a\nb\nd\n");
    EXPECT_EQ(Diff({"--strip-trailing-cr", dir / "crlf", dir / "lf"}).m_strOut, "3c3\n< c\n---\n> d\n");
    EXPECT_EQ(Diff({dir / "crlf", dir / "lf"}).m_strOut.substr(0, 6), "1,3c1,");

    WriteFile(dir / "spaces", "  a\nb  \nc\n");
    WriteFile(dir / "plain", "a\nb\nc\n");
    // Only both rules together make "  a" and "b  " equal to "a" and "b".
    EXPECT_EQ(Diff({"--ignore-leading-space", "--ignore-trailing-space", dir / "spaces", dir / "plain"}).m_nExitCode, 0);
    const ProgramRun leading = Diff({"--ignore-leading-space", dir / "spaces", dir / "plain"});
    EXPECT_EQ(leading.m_nExitCode, 1);
    EXPECT_EQ(leading.m_strOut, "2c2\n< b  \n---\n> b\n"); // the original lines are printed
}

TEST(DiffCommandTest, CommentsAreFoundByEachFilesSyntax)
{
    TempDir dir;
    WriteFile(dir / "a.cpp", "int a; // old note\n/* block\n   comment */ int b;\nint c;\n");
    WriteFile(dir / "b.cpp", "int a; // new note\n/* other\n   words */ int b;\nint d;\n");
    const ProgramRun run = Diff({"--ignore-comments", dir / "a.cpp", dir / "b.cpp"});
    EXPECT_EQ(run.m_nExitCode, 1);
    EXPECT_EQ(run.m_strOut, "4c4\n< int c;\n---\n> int d;\n");
    // In a file without a known syntax nothing is a comment.
    WriteFile(dir / "a.unknown", "x // one\n");
    WriteFile(dir / "b.unknown", "x // two\n");
    EXPECT_EQ(Diff({"--ignore-comments", dir / "a.unknown", dir / "b.unknown"}).m_nExitCode, 1);
}

TEST(DiffCommandTest, InlineMarksTheDifferingWordsOfChangedLines)
{
    TempDir dir;
    WriteFile(dir / "l", "int a = 1;\nsame\nold line\n");
    WriteFile(dir / "r", "int b = 1;\nsame\nold line\nadded\n");
    // Changed words are bracketed [- -] on the left and {+ +} on the right; an added line gets no
    // marks.
    EXPECT_EQ(Diff({"--inline", dir / "l", dir / "r"}).m_strOut,
              "1c1\n< int [-a-] = 1;\n---\n> int {+b+} = 1;\n3a4\n> added\n");
    // A line against an empty one shows no inline marks.
    WriteFile(dir / "e", "\nsame\nold line\n");
    EXPECT_EQ(Diff({"--inline", dir / "l", dir / "e"}).m_strOut, "1c1\n< int a = 1;\n---\n> \n");
}

TEST(DiffCommandTest, DecodeComparesTextWithAByteOrderMarkAsItsText)
{
    TempDir dir;
    // The length of 20 is given because the literal holds NUL bytes, which would end a plain C
    // string early.
    WriteFile(dir / "utf16", std::string("\xFF\xFE" "h\0i\0\n\0t\0h\0e\0r\0e\0\n\0", 20));
    WriteFile(dir / "utf8", "hi\nthere\n");
    WriteFile(dir / "bom8", "\xEF\xBB\xBFhi\nthere\n");
    // With --decode the marked files compare as their text, so both pairs are equal (status 0).
    EXPECT_EQ(Diff({"--decode", dir / "utf16", dir / "utf8"}).m_nExitCode, 0);
    EXPECT_EQ(Diff({"--decode", dir / "bom8", dir / "utf8"}).m_nExitCode, 0);
    WriteFile(dir / "other", "hi\nthem\n");
    EXPECT_EQ(Diff({"--decode", dir / "utf16", dir / "other"}).m_strOut, "2c2\n< there\n---\n> them\n");
}

TEST(DiffCommandTest, BinaryFilesAndTrouble)
{
    TempDir dir;
    WriteFile(dir / "bin1", std::string("a\0b", 3));
    WriteFile(dir / "bin2", std::string("a\0c", 3));
    // The NUL byte makes the files binary: one line naming both, status 1, and no status 1 for a
    // file against itself.
    const ProgramRun binary = Diff({dir / "bin1", dir / "bin2"});
    EXPECT_EQ(binary.m_nExitCode, 1);
    EXPECT_EQ(binary.m_strOut, "Binary files " + (dir / "bin1") + " and " + (dir / "bin2") + " differ\n");
    EXPECT_EQ(Diff({dir / "bin1", dir / "bin1"}).m_nExitCode, 0);
    EXPECT_EQ(Diff({dir / "bin1", dir / "bin1"}).m_strOut, "");

    const ProgramRun missing = Diff({dir / "bin1", dir / "nothing"});
    EXPECT_EQ(missing.m_nExitCode, 2);
    EXPECT_EQ(missing.m_strErr, "quorvane-cli: " + (dir / "nothing") + ": No such file or directory\n");
    // Two folders, a single operand and an unknown option are each trouble, status 2.
    EXPECT_EQ(Diff({dir.Path(), dir.Path()}).m_nExitCode, 2);
    EXPECT_EQ(Diff({dir / "bin1"}).m_nExitCode, 2);
    EXPECT_EQ(Diff({"--no-such-option", dir / "bin1", dir / "bin2"}).m_nExitCode, 2);

    // An invalid line filter is trouble, named with the engine's reason, and nothing is compared.
    WriteFile(dir / "t1", "a\n#x\n");
    WriteFile(dir / "t2", "a\n#y\n");
    // "\(" opens a group that is never closed in basic syntax; the message quotes the pattern and
    // the engine's reason, and nothing is printed on standard output.
    const ProgramRun filter = Diff({"-I", "\\(", dir / "t1", dir / "t2"});
    EXPECT_EQ(filter.m_nExitCode, 2);
    EXPECT_EQ(filter.m_strErr, "quorvane-cli: \\(: Unmatched ( or \\(\n");
    EXPECT_EQ(filter.m_strOut, "");
}

} // namespace
