/*
 * Tests the ghost-row model of an aligned text pair. Each test loads two texts into the fixture's
 * left and right sides through files in a temporary directory and aligns them with the comparison
 * context. It then checks the rows each side shows, including the ghost rows that pad a side
 * opposite a line it lacks. The helpers render a side as strings, with "~" for a ghost row plus
 * mark letters, so expected layouts can be written as vectors. ExpectInvariants checks the row
 * bookkeeping after each edit. Edits, saving and undo/redo go through the side objects, and
 * Compare can be run again between them to realign.
 */
#include "textcompare/GhostTextEditContext.h"

#include "definitions/CompareParams.h"
#include "support/TestSupport.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Loads `text` into a side through a file, as the document does.
void Load(CTextCompareObject& side, const std::string& text, TempDir& dir, const std::string& name = "f.txt")
{
    // The text goes through a real file so the side is loaded exactly as a document loads it; an
    // ASSERT in this void helper leaves only the helper, and the calling test carries on.
    WriteFile(dir / name, text);
    bool lossy = false;
    std::string error;
    ASSERT_NE(side.LoadFromFile(dir / name, 0, -1, lossy, error), CSyntaxEditContextEx::kLoadFailed) << error;
}

// The rows of a side as "text" or "~" for a ghost row, with a mark letter when marked.
std::vector<std::string> Rows(const CGhostTextEditContext& side)
{
    std::vector<std::string> rows;
    for (int row = 0; row < side.GetLineCount(); ++row)
    {
        // Marks are appended in a fixed order (C, O, T), so an expected row reads like "b O" or "a
        // T".
        const std::uint32_t flags = side.LineAt(row).flags;
        std::string text = (flags & LF_GHOST) ? "~" : std::string(side.GetLineText(row));
        if (flags & LF_CHANGED)
            text += " C";
        if (flags & LF_ONESIDED)
            text += " O";
        if (flags & LF_TRIVIAL)
            text += " T";
        rows.push_back(text);
    }
    return rows;
}

// The rows as text (with their line ends) or "~" for a ghost row; marks left out.
std::vector<std::string> TextRows(const CGhostTextEditContext& side)
{
    std::vector<std::string> rows;
    for (int row = 0; row < side.GetLineCount(); ++row)
        rows.push_back(side.IsGhostRow(row) ? "~" : std::string(side.LineAt(row).Chars()));
    return rows;
}

// Checks the invariants: ghost rows have no text and no line end; every real row but the last has a
// line end, the last none; the blocks cover exactly the real rows.
void ExpectInvariants(const CGhostTextEditContext& side)
{
    // A text ending in "\n" gets a final empty real row with no line end, e.g. "a\nb\n" gives rows
    // a, b, "".
    const int lastReal = side.GetLastRealRow();
    int real = 0;
    for (int row = 0; row < side.GetLineCount(); ++row)
    {
        const CSyntaxTextLine& line = side.LineAt(row);
        if (line.flags & LF_GHOST)
        {
            EXPECT_EQ(line.length, 0) << "ghost row " << row;
            EXPECT_EQ(line.eolLength, 0u) << "ghost row " << row;
            continue;
        }
        // real counts the real rows seen so far, so these two checks make the real-to-row and
        // row-to-real maps inverse on every real row.
        EXPECT_EQ(side.ComputeApparentLine(real), row);
        EXPECT_EQ(side.ComputeRealLine(row), real);
        ++real;
        if (row == lastReal)
            EXPECT_EQ(line.eolLength, 0u) << "last real row " << row;
        else
            EXPECT_NE(line.eolLength, 0u) << "real row " << row;
    }
    EXPECT_EQ(side.GetRealLineCount(), real);
}

// m_context is built from m_left and m_right, so it must stay declared after them to be
// constructed once both exist.
class GhostTextEditContextTest : public ::testing::Test
{
protected:
    // Compares left and right under the rules, as the document does.
    void Compare(const std::string& left, const std::string& right, std::uint32_t rules = RULE_IGNOREEOL)
    {
        Load(m_left, left, m_dir, "left.txt");
        Load(m_right, right, m_dir, "right.txt");
        // Running this again reloads both files and realigns, so a test can start over on new
        // texts within one fixture.
        ASSERT_TRUE(m_context.Compare(rules, nullptr, 4));
    }

    TempDir m_dir;
    CTextCompareObject m_left;
    CTextCompareObject m_right;
    CTextCompareContext m_context{m_left, m_right};
};

TEST_F(GhostTextEditContextTest, MissingLineGetsAGhostRowOpposite)
{
    Compare("a\nb\nc\n", "a\nc\n");
    EXPECT_EQ(Rows(m_left), (std::vector<std::string>{"a", "b O", "c", ""}));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", "~", "c", ""}));
    EXPECT_EQ(m_right.ComputeRealLine(1), 1);
    int adjustment = 0;
    EXPECT_EQ(m_right.ComputeRealLineAndGhostAdjustment(1, adjustment), 1);
    EXPECT_EQ(adjustment, 1);
    // ComputeApparentLine(real, adjustment) steps up from the real line's row: c is at row 2, so
    // adjustment 1 gives row 1 and adjustment 0 gives row 2.
    EXPECT_EQ(m_right.ComputeApparentLine(1, 1), 1);
    EXPECT_EQ(m_right.ComputeApparentLine(1, 0), 2);
    ASSERT_EQ(m_context.m_sections.GetCount(), 1);
    CTextSection section;
    m_context.m_sections.GetAt(0, section);
    EXPECT_EQ(section.nLeftApparentFirst, 1);
    EXPECT_EQ(section.nLeftApparentLast, 1);
    EXPECT_EQ(section.nRightGhostFirst, 1);
    // -1 marks that the left side has no ghost rows in this block.
    EXPECT_EQ(section.nLeftGhostFirst, -1);
    EXPECT_EQ(m_context.GetResult(), RESULT_DIFFERENT);
    ExpectInvariants(m_left);
    ExpectInvariants(m_right);
}

TEST_F(GhostTextEditContextTest, MappingAroundGhostRuns)
{
    // Right: ghost rows before the first block, between blocks and after the last one.
    Compare("x\ny\na\nb\nc\nd\ne", "a\nb\ne");
    // Two ghost rows stand before a, two between b and e; e has no line end, so no empty row
    // follows it and the side has 7 rows.
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"~", "~", "a", "b", "~", "~", "e"}));
    struct CASE
    {
        int row, real, adjustment;
    };
    // A ghost row maps to the next real line, and its adjustment counts the rows down to it, e.g.
    // row 4 gives real 2 (e at row 6) and adjustment 2.
    for (const CASE& c : {CASE{0, 0, 2}, CASE{1, 0, 1}, CASE{2, 0, 0}, CASE{3, 1, 0}, CASE{4, 2, 2}, CASE{5, 2, 1},
                          CASE{6, 2, 0}})
    {
        int adjustment = -1;
        EXPECT_EQ(m_right.ComputeRealLineAndGhostAdjustment(c.row, adjustment), c.real) << "row " << c.row;
        EXPECT_EQ(adjustment, c.adjustment) << "row " << c.row;
        // Back from (real line, adjustment) to the same row.
        EXPECT_EQ(m_right.ComputeApparentLine(c.real, c.adjustment), c.row) << "row " << c.row;
    }
    // A line after the last maps to the number of rows; an adjustment never crosses the block above.
    EXPECT_EQ(m_right.ComputeApparentLine(3), 7);
    // e is at row 6 with only two ghost rows above it, so adjustment 10 stops at row 4 instead of
    // reaching b at row 3.
    EXPECT_EQ(m_right.ComputeApparentLine(2, 10), 4);
    // b at row 3 directly follows a at row 2, so there is no ghost row to step into and the row
    // stays 3.
    EXPECT_EQ(m_right.ComputeApparentLine(1, 5), 3); // not the first of its block
    EXPECT_EQ(m_right.GetLastRealRow(), 6);
    EXPECT_EQ(m_right.GetGhostLineCount(), 4);
}

TEST_F(GhostTextEditContextTest, TypingIntoAGhostRowMakesItRealWithoutMovingWhatFollows)
{
    Compare("a\nb\nc\n", "a\nc\n");
    int endLine = 0, endColumn = 0;
    // The typed text fills ghost row 1, so c stays at row 2 and the row count stays the same.
    ASSERT_TRUE(m_right.InsertText(nullptr, 1, 0, "B", endLine, endColumn, UNDO_TYPING));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", "B", "c", ""}));
    ExpectInvariants(m_right);
    // A pasted line with its line end takes the ghost row, too.
    Compare("a\nb\nb2\nc\n", "a\nc\n");
    // The right now has two ghost rows opposite b and b2; the pasted line takes only the first,
    // and the second stays a ghost row.
    ASSERT_TRUE(m_right.InsertText(nullptr, 1, 0, "x\n", endLine, endColumn, UNDO_PASTE));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", "x", "~", "c", ""}));
    ExpectInvariants(m_right);
}

TEST_F(GhostTextEditContextTest, TypingAfterTheLastLineGivesThePreviousLastLineItsLineEnd)
{
    Compare("a\nb", "a");
    // Right "a" has no line end while left "a\n" has one, so row 0 is marked changed and b faces a
    // ghost row.
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a C", "~"}));
    m_right.SetEolStyle(3);
    int endLine = 0, endColumn = 0;
    // Typing into the ghost row after the last real line makes z the new last line, so a gets a
    // line end and z has none.
    ASSERT_TRUE(m_right.InsertText(nullptr, 1, 0, "z", endLine, endColumn, UNDO_TYPING));
    ExpectInvariants(m_right);
    EXPECT_EQ(m_right.GetLineEol(0), "\n");
    std::string error;
    ASSERT_EQ(m_right.SaveToFile(m_dir / "out.txt", false, error), 0) << error;
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), "a\nz");
}

TEST_F(GhostTextEditContextTest, SavingWritesOnlyRealLines)
{
    struct CASE
    {
        const char* left;
        const char* right;
        const char* savedRight;
    };
    // The cases cover a missing line in the middle, missing leading lines, an empty right file and
    // CRLF line ends, which are saved as they were.
    for (const CASE& c : {CASE{"a\nb\nc\n", "a\nc\n", "a\nc\n"}, CASE{"x\na\nb\nc", "a\nc", "a\nc"},
                          CASE{"a\n", "", ""}, CASE{"a\r\nb\r\n", "b\r\n", "b\r\n"}})
    {
        Compare(c.left, c.right);
        EXPECT_GT(m_right.GetGhostLineCount(), 0) << c.left;
        std::string error;
        ASSERT_EQ(m_right.SaveToFile(m_dir / "out.txt", false, error), 0) << error;
        EXPECT_EQ(ReadFile(m_dir / "out.txt"), c.savedRight) << c.left;
    }
}

TEST_F(GhostTextEditContextTest, UndoOfADeletionAcrossAGhostRowRestoresTheGhostRow)
{
    // Right rows are a, ~, ~, d, "" against left a, b, c, d, "".
    Compare("a\nb\nc\nd\n", "a\nd\n");
    const std::vector<std::string> before = Rows(m_right);
    ASSERT_EQ(before, (std::vector<std::string>{"a", "~", "~", "d", ""}));
    // From the end of "a" to the end of "d": a's line end, two ghost rows and d.
    ASSERT_TRUE(m_right.DeleteText(nullptr, 0, 1, 3, 1, UNDO_DELETE));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", ""}));
    ExpectInvariants(m_right);
    CTextPosition caret;
    ASSERT_TRUE(m_right.Undo(nullptr, caret));
    std::vector<std::string> unmarked = before;
    EXPECT_EQ(Rows(m_right), unmarked);
    EXPECT_TRUE(m_right.IsGhostRow(1) && m_right.IsGhostRow(2));
    ExpectInvariants(m_right);
    // Undoing the only edit puts the side back in its unmodified state, and Redo makes it modified
    // again.
    EXPECT_FALSE(m_right.IsModified());
    ASSERT_TRUE(m_right.Redo(nullptr, caret));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(m_right.IsModified());
}

TEST_F(GhostTextEditContextTest, UndoSurvivesARealignment)
{
    Compare("a\nb\nc\n", "a\nc\n");
    int endLine = 0, endColumn = 0;
    // Type into the ghost row, align again (the typed line now faces b), then undo.
    ASSERT_TRUE(m_right.InsertText(nullptr, 1, 0, "q", endLine, endColumn, UNDO_TYPING));
    // After realigning, the typed q faces b as a changed line instead of filling a ghost row, yet
    // the undo below must still remove it.
    ASSERT_TRUE(m_context.Compare(RULE_IGNOREEOL, nullptr, 4));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", "q C", "c", ""}));
    CTextPosition caret;
    ASSERT_TRUE(m_right.Undo(nullptr, caret));
    ExpectInvariants(m_right);
    std::string error;
    ASSERT_EQ(m_right.SaveToFile(m_dir / "out.txt", false, error), 0);
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), "a\nc\n");
    // Once q is undone, realigning puts the ghost row back opposite b.
    ASSERT_TRUE(m_context.Compare(RULE_IGNOREEOL, nullptr, 4));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a", "~", "c", ""}));
    ASSERT_TRUE(m_right.Redo(nullptr, caret));
    ASSERT_EQ(m_right.SaveToFile(m_dir / "out.txt", false, error), 0);
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), "a\nq\nc\n");
}

TEST_F(GhostTextEditContextTest, UndoWhoseTextNoLongerMatchesEmptiesTheHistory)
{
    Compare("a\n", "a\n");
    int endLine = 0, endColumn = 0;
    // The insert makes row 0 "abc"; the next two calls, whose last argument is false, replace "bc"
    // with "zz" and leave the history's record unchanged.
    ASSERT_TRUE(m_right.InsertText(nullptr, 0, 1, "bc", endLine, endColumn, UNDO_TYPING));
    // Changed behind the history's back.
    ASSERT_TRUE(m_right.DeleteText(nullptr, 0, 1, 0, 3, UNDO_UNKNOWN, false));
    ASSERT_TRUE(m_right.InsertText(nullptr, 0, 1, "zz", endLine, endColumn, UNDO_UNKNOWN, false));
    CTextPosition caret;
    // The recorded insert no longer matches the text, so Undo fails, drops every record and leaves
    // "azz" as it is.
    EXPECT_FALSE(m_right.Undo(nullptr, caret));
    EXPECT_EQ(m_right.GetUndoRecordCount(), 0);
    EXPECT_EQ(m_right.GetLineText(0), "azz");
    EXPECT_TRUE(m_right.IsModified());
}

TEST_F(GhostTextEditContextTest, LineEndsOnlyDifferenceIsTrivial)
{
    // Rules 0 keep line ends significant: every line differs only by CRLF against LF, so no block
    // is formed, the three lines count as trivial, and the result is similar rather than
    // identical.
    Compare("a\r\nb\r\nc\r\n", "a\nb\nc\n", 0);
    EXPECT_EQ(m_context.m_sections.GetCount(), 0);
    EXPECT_EQ(Rows(m_left), (std::vector<std::string>{"a T", "b T", "c T", ""}));
    EXPECT_EQ(Rows(m_right), (std::vector<std::string>{"a T", "b T", "c T", ""}));
    EXPECT_EQ(m_context.m_nTrivialDifferences, 3);
    EXPECT_EQ(m_context.GetResult(), RESULT_SIMILAR);
    // Ignored when the rule says so.
    Compare("a\r\nb\r\n", "a\nb\n", RULE_IGNOREEOL);
    EXPECT_EQ(m_context.GetResult(), RESULT_IDENTICAL);
}

TEST_F(GhostTextEditContextTest, ReplaceLineCarriesTheLineEnd)
{
    // Right "c" is the last real row, with no line end.
    Compare("a\nb\n", "a\nc");
    // Right "c" has no line end; replacing it with "b\n" gives the file its final line end.
    ASSERT_TRUE(m_right.ReplaceLine(nullptr, 1, "b\n", UNDO_MERGE));
    ExpectInvariants(m_right);
    std::string error;
    ASSERT_EQ(m_right.SaveToFile(m_dir / "out.txt", false, error), 0);
    EXPECT_EQ(ReadFile(m_dir / "out.txt"), "a\nb\n");
}

TEST_F(GhostTextEditContextTest, EditsOnAReadOnlySideAreRefused)
{
    Compare("a\nb\n", "a\n");
    m_right.SetReadOnly(true);
    const std::vector<std::string> before = Rows(m_right);
    int endLine = 0, endColumn = 0;
    // Each kind of edit, including adding a ghost line, must return false on a read-only side and
    // leave the rows unchanged.
    EXPECT_FALSE(m_right.InsertText(nullptr, 1, 0, "x", endLine, endColumn));
    EXPECT_FALSE(m_right.DeleteText(nullptr, 0, 0, 1, 0));
    EXPECT_FALSE(m_right.ReplaceLine(nullptr, 0, "z\n", UNDO_MERGE));
    EXPECT_FALSE(m_right.InsertGhostLine(nullptr, 0));
    EXPECT_EQ(Rows(m_right), before);
}

// Random edits on an aligned side (a fixed seed): every undo gives back the rows, ghost rows
// included, as they were before the edit; every redo the rows after it; the invariants hold throughout.
TEST_F(GhostTextEditContextTest, RandomEditsUndoAndRedoExactly)
{
    // A fixed seed makes each round repeat exactly, so a failure names a round that can be
    // replayed.
    std::mt19937 random(5551212);
    // pick returns 0 for n <= 0, so an empty choice never takes a modulo by zero.
    auto pick = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"x", "yz", "\n", "p\n", "\nq", "r\ns\n", ""};
    for (int round = 0; round < 30; ++round)
    {
        // The right text alternates between ghost rows in the middle and ghost rows around the
        // lines; every third round edits the left side instead.
        Compare("a\nb\nc\nd\ne\nf\ng\n", round % 2 ? "a\nd\ng" : "c\nx\n");
        CTextCompareObject& side = (round % 3) ? m_right : m_left;
        // states[0] is the side before any edit, and states[i] is the side after the edit that
        // made undo record i.
        std::vector<std::vector<std::string>> states{TextRows(side)};
        for (int step = 0; step < 12; ++step)
        {
            // The line can be a ghost row, and the column can reach one past the line's last
            // character.
            const int line = pick(side.GetLineCount());
            const int column = pick(side.GetLineLength(line) + 1);
            if (pick(2) == 0)
            {
                int endLine = 0, endColumn = 0;
                ASSERT_TRUE(side.InsertText(nullptr, line, column, pieces[pick(6)], endLine, endColumn, UNDO_TYPING));
            }
            else
            {
                // The end row is clamped to the last row; on the same row the end column is never
                // before the start column, so the range can be empty.
                const int endLine = std::min(side.GetLineCount() - 1, line + pick(3));
                const int endColumn = endLine == line ? column + pick(side.GetLineLength(line) - column + 1)
                                                      : pick(side.GetLineLength(endLine) + 1);
                ASSERT_TRUE(side.DeleteText(nullptr, line, column, endLine, endColumn, UNDO_DELETE));
            }
            ExpectInvariants(side);
            // When the record count did not grow, the newest snapshot replaces the last entry, so
            // each entry stays the state after its record.
            if (side.GetUndoRecordCount() > static_cast<int>(states.size()) - 1)
                states.push_back(TextRows(side));
            else
                states.back() = TextRows(side); // an empty edit records nothing
        }
        CTextPosition caret;
        // One undo is needed for each recorded state beyond states[0].
        for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i)
        {
            ASSERT_TRUE(side.Undo(nullptr, caret)) << "round " << round << " undo to " << i;
            EXPECT_EQ(TextRows(side), states[static_cast<std::size_t>(i)]) << "round " << round << " undo to " << i;
            ExpectInvariants(side);
        }
        EXPECT_FALSE(side.IsModified());
        for (std::size_t i = 1; i < states.size(); ++i)
        {
            ASSERT_TRUE(side.Redo(nullptr, caret)) << "round " << round << " redo to " << i;
            EXPECT_EQ(TextRows(side), states[i]) << "round " << round << " redo to " << i;
        }
    }
}

// The same with the sides aligned again between edits: undoing everything gives back the file's
// text, and redoing everything the edited text.
TEST_F(GhostTextEditContextTest, RandomEditsUndoAcrossRealignment)
{
    std::mt19937 random(77);
    auto pick = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"x", "yz", "\n", "p\n", "\nq", "r\ns\n"};
    // fileText joins the real rows with their line ends and skips ghost rows, so it is unaffected
    // by any realignment.
    auto fileText = [](const CGhostTextEditContext& side) {
        std::string text;
        for (int row = 0; row < side.GetLineCount(); ++row)
            if (!side.IsGhostRow(row))
                text += side.LineAt(row).Chars();
        return text;
    };
    for (int round = 0; round < 40; ++round)
    {
        Compare("a\nb\nc\nd\ne\nf\ng\n", round % 2 ? "a\nd\ng" : "c\nx\n");
        CTextCompareObject& side = (round % 3) ? m_right : m_left;
        const std::string original = fileText(side);
        int edits = 0;
        for (int step = 0; step < 10; ++step)
        {
            const int line = pick(side.GetLineCount());
            const int column = pick(side.GetLineLength(line) + 1);
            int endLine = 0, endColumn = 0;
            if (pick(2) == 0)
            {
                ASSERT_TRUE(side.InsertText(nullptr, line, column, pieces[pick(6)], endLine, endColumn, UNDO_TYPING));
            }
            else
            {
                // A deletion here always reaches at least the next row, unless it starts on the
                // last row.
                endLine = std::min(side.GetLineCount() - 1, line + 1 + pick(2));
                endColumn = endLine == line ? column + pick(side.GetLineLength(line) - column + 1)
                                            : pick(side.GetLineLength(endLine) + 1);
                ASSERT_TRUE(side.DeleteText(nullptr, line, column, endLine, endColumn, UNDO_DELETE));
            }
            // edits holds the record count after the latest edit, and both loops below undo and
            // redo exactly that many.
            edits = side.GetUndoRecordCount();
            // Realigning on about half of the steps moves ghost rows between edits, and undo must
            // still find its text.
            if (pick(2) == 0)
            {
                ASSERT_TRUE(m_context.Compare(RULE_IGNOREEOL, nullptr, 4));
            }
            ExpectInvariants(side);
        }
        const std::string edited = fileText(side);
        // One more realignment runs before undoing, so undo starts from a fresh alignment.
        ASSERT_TRUE(m_context.Compare(RULE_IGNOREEOL, nullptr, 4));
        CTextPosition caret;
        for (int i = 0; i < edits; ++i)
        {
            ASSERT_TRUE(side.Undo(nullptr, caret)) << "round " << round << " undo " << i;
            ExpectInvariants(side);
            if (pick(3) == 0)
            {
                ASSERT_TRUE(m_context.Compare(RULE_IGNOREEOL, nullptr, 4));
            }
        }
        EXPECT_EQ(fileText(side), original) << "round " << round;
        for (int i = 0; i < edits; ++i)
            ASSERT_TRUE(side.Redo(nullptr, caret)) << "round " << round << " redo " << i;
        EXPECT_EQ(fileText(side), edited) << "round " << round;
    }
}

} // namespace
