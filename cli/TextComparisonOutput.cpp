/*
 * Prints a compared text document. First comes a summary of the result, the line counts and the
 * number of differences of each kind. Then come either the difference blocks with their line
 * ranges, or, with `rows`, every aligned row with its left and right line numbers and mark. Both
 * forms are plain text or one JSON object per line. `KindWord` classifies each block the same way
 * for the counts and for the listing. Each `CRowWalker` numbers one side's real lines as rows go
 * by, so it must be called once for every row, in increasing order.
 */
#include "cli/TextComparisonOutput.h"

#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"
#include "textcompare/TextCompareDoc.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace {

// A changed block with lines on one side only is said as one-sided.
const char* KindWord(const CTextSection& s)
{
    // The kind is kept in the low eight bits of `nKind`.
    const int kind = s.nKind & 0xFF;
    // A changed block with, for example, three left lines and no right lines is counted and listed
    // as "leftOnly".
    if (kind == SECTION_LEFTONLY || (kind == SECTION_CHANGED && s.RightCount() <= 0))
        return "leftOnly";
    if (kind == SECTION_RIGHTONLY || (kind == SECTION_CHANGED && s.LeftCount() <= 0))
        return "rightOnly";
    return "changed";
}

const char* MarkWord(std::uint32_t flags)
{
    // The marks are tested in order of weight: changed over one-sided over trivial. A row with no
    // marks is "same".
    if (flags & LF_CHANGED)
        return "changed";
    if (flags & LF_ONESIDED)
        return "onesided";
    if (flags & LF_TRIVIAL)
        return "trivial";
    return "same";
}

// Lines first..last (zero-based, last < first for none) as "a-b", "a", or "-".
std::string Range(int first, int last)
{
    // Output is one-based. For example, `Range(4, 6)` gives "5-7", `Range(4, 4)` gives "5", and
    // `Range(4, 3)` gives "-".
    if (last < first)
        return "-";
    if (first == last)
        return std::to_string(first + 1);
    return std::to_string(first + 1) + "-" + std::to_string(last + 1);
}

// The line of a row: from 1, or 0 for a ghost row and for the final empty line after a last line end.
class CRowWalker
{
public:
    explicit CRowWalker(const CTextCompareObject& side) : m_side(side), m_nFileLines(side.GetFileLineCount()) {}
    int Next(int row)
    {
        // Rows past this side's line count have no line, so they are numbered 0 like ghost rows.
        if (m_side.IsGhostRow(row) || row >= m_side.GetLineCount())
            return 0;
        ++m_nReal;
        // `m_nReal` counts the real rows seen so far. Once it passes the file's line count, the
        // row is the final empty line and gets 0. Example: a side with 3 lines but 2 file lines
        // numbers its real rows 1, 2, 0.
        return m_nReal <= m_nFileLines ? m_nReal : 0;
    }

private:
    const CTextCompareObject& m_side;
    int m_nFileLines;
    int m_nReal = 0;
};

} // namespace

int PrintTextComparison(CTextCompareDoc& document, bool json, bool rows, std::FILE* out)
{
    const CCompareParams& params = *document.GetParams();
    const CTextSectionList& sections = document.GetSections();
    const CTextCompareObject& left = document.GetSide(0);
    const CTextCompareObject& right = document.GetSide(1);
    const int status = document.GetContext().GetResult();
    const std::string result(ResultCodeText(status));
    const std::array<int, 2> fileLines{left.GetFileLineCount(), right.GetFileLineCount()};
    int changed = 0, leftOnly = 0, rightOnly = 0;
    for (const CTextSection& s : sections.Sections())
    {
        const std::string_view kind = KindWord(s);
        (kind == "leftOnly" ? leftOnly : kind == "rightOnly" ? rightOnly : changed) += 1;
    }
    if (json)
    {
        CJsonObject summary;
        summary.Add("type", "text")
            .Add("result", result)
            .AddPath("left", params.m_objects[0].m_strPath, "leftBytes")
            .AddPath("right", params.m_objects[1].m_strPath, "rightBytes")
            .Add("leftLines", fileLines[0])
            .Add("rightLines", fileLines[1])
            .Add("differences", sections.GetCount())
            .Add("changed", changed)
            .Add("leftOnly", leftOnly)
            .Add("rightOnly", rightOnly)
            .Add("trivial", document.GetContext().m_nTrivialDifferences);
        std::fprintf(out, "%s\n", summary.Str().c_str());
    }
    else
    {
        std::fprintf(out, "%s : %s: %s\n", QuoteName(params.m_objects[0].m_strPath).c_str(),
                     QuoteName(params.m_objects[1].m_strPath).c_str(), result.c_str());
        std::fprintf(out, "%d differences: %d changed, %d left only, %d right only, %d trivial\n",
                     sections.GetCount(), changed, leftOnly, rightOnly, document.GetContext().m_nTrivialDifferences);
    }
    if (rows)
    {
        CRowWalker walkers[2] = {CRowWalker(left), CRowWalker(right)};
        // Rows run to the longer side, and each walker gives 0 beyond its own side.
        const int count = std::max(left.GetLineCount(), right.GetLineCount());
        std::string chunk;
        // Printed row numbers count the rows shown, not the row indices, so skipped rows leave no
        // gaps.
        int shown = 0;
        for (int row = 0; row < count; ++row)
        {
            const int l = walkers[0].Next(row);
            const int r = walkers[1].Next(row);
            // A row with no line on either side is not shown.
            if (l == 0 && r == 0)
                continue;
            std::uint32_t flags = 0;
            if (row < left.GetLineCount())
                flags |= left.LineAt(row).flags;
            if (row < right.GetLineCount())
                flags |= right.LineAt(row).flags;
            // A line facing no line (a ghost row, or the final empty line after a last line end)
            // is one-sided, whatever its block.
            if ((l == 0 || r == 0) && (flags & LF_DIFFERENCE_MARKS) != 0)
                flags = LF_ONESIDED;
            ++shown;
            // Written with to_chars: a million rows go out in a blink, not in a million strings.
            char line[96];
            char* at = line;
            auto number = [&at, &line, json](int value) {
                if (value == 0)
                {
                    const std::string_view none = json ? "null" : "-";
                    at = std::copy(none.begin(), none.end(), at);
                }
                else
                    at = std::to_chars(at, line + sizeof line, value).ptr;
            };
            auto text = [&at](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
            const std::string_view mark = MarkWord(flags);
            if (json)
            {
                text("{\"row\":");
                number(shown);
                text(",\"left\":");
                number(l);
                text(",\"right\":");
                number(r);
                text(",\"mark\":\"");
                text(mark);
                text("\"}\n");
            }
            else
            {
                number(shown);
                text("\t");
                number(l);
                text("\t");
                number(r);
                text("\t");
                text(mark);
                text("\n");
            }
            chunk.append(line, at);
            // The text is written in chunks of just over 64 KiB; whatever is left is written after
            // the loop.
            if (chunk.size() > (1u << 16))
            {
                std::fputs(chunk.c_str(), out);
                chunk.clear();
            }
        }
        std::fputs(chunk.c_str(), out);
    }
    else
    {
        for (const CTextSection& s : sections.Sections())
        {
            // The final empty line after a last line end is no line of the file.
            const int leftLast = std::min(s.nLeftLast, fileLines[0] - 1);
            const int rightLast = std::min(s.nRightLast, fileLines[1] - 1);
            if (json)
            {
                CJsonObject object;
                object.Add("kind", KindWord(s))
                    .Add("leftFirst", s.nLeftFirst + 1)
                    .Add("leftLast", leftLast + 1)
                    .Add("rightFirst", s.nRightFirst + 1)
                    .Add("rightLast", rightLast + 1);
                std::fprintf(out, "%s\n", object.Str().c_str());
            }
            else
                std::fprintf(out, "%s %s %s\n", KindWord(s), Range(s.nLeftFirst, leftLast).c_str(),
                             Range(s.nRightFirst, rightLast).c_str());
        }
    }
    // Any status other than identical, whatever it is, gives exit status 1.
    return status == RESULT_IDENTICAL ? 0 : 1;
}
