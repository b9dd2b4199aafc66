/*
 * An edit buffer whose rows are either real lines or ghost rows (LF_GHOST): empty rows without
 * line ends that hold places for alignment. m_aRealityBlocks lists runs of consecutive real rows
 * as first real line, first row and count, sorted by row. ComputeRealLine and ComputeApparentLine
 * binary-search these blocks to convert between rows and real line numbers. InsertGhostLine,
 * RemoveRows and RemoveAllGhostLines rebuild the blocks, while SetGhost and InsertGhostRow leave
 * them stale until RecomputeRealityMapping or UpdateRealityMapping runs. GetText and WriteLines
 * skip ghost rows, and RepairLineEnds keeps the last real row without a line end.
 */
#include "textcompare/GhostTextEditContext.h"

#include "textfiles/UniStdioFile.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace
{

// Lines are handed to the file in pieces of about this size rather than one call per line.
constexpr std::size_t kWriteChunk = 256u << 10;

} // namespace

CGhostTextEditContext::CGhostTextEditContext(const STuning& tuning) : CSyntaxEditContextEx(tuning) {}

CGhostTextEditContext::~CGhostTextEditContext() = default;

// --- mapping -------------------------------------------------------------------------------------------

bool CGhostTextEditContext::IsGhostRow(int row) const
{
    // Rows outside the buffer count as real.
    return row >= 0 && row < GetLineCount() && (LineAt(row).flags & LF_GHOST) != 0;
}

void CGhostTextEditContext::RecomputeRealityMapping()
{
    m_aRealityBlocks.clear();
    ScanRealityBlocks(0, 0, -1, {});
}

void CGhostTextEditContext::ScanRealityBlocks(int row, int real, int resyncAfter,
                                              const std::vector<RealityBlock>& oldTail)
{
    // Rows past `resyncAfter` are the rows of the last mapping moved by `rowShift`: from the first of
    // them on, the old blocks give the rest, moved.
    const int count = GetLineCount();
    // This is the number of rows added (or, when negative, removed) since the last mapping: with
    // 10 rows mapped and 12 now, old row 5 is now row 7.
    const int rowShift = count - m_nMappedRows;
    RealityBlock block;
    bool inBlock = false;
    // Pushes the open run, if there is one; with no run open it does nothing.
    auto endBlock = [&]
    {
        if (inBlock)
            m_aRealityBlocks.push_back(block);
        inBlock = false;
    };
    while (row < count)
    {
        const int oldRow = row - rowShift;
        // Past the changed rows, a row that existed in the old mapping means that everything from
        // here on is the old mapping moved.
        if (resyncAfter >= 0 && row > resyncAfter && oldRow >= 0 && oldRow < m_nMappedRows)
        {
            // The first old block that ends after the old row: it holds the row, or follows it.
            auto old = std::upper_bound(oldTail.begin(), oldTail.end(), oldRow,
                                        [](int at, const RealityBlock& b) { return at < b.nStartApparent + b.nCount; });
            // The row lies inside an old block, so the current run grows to that block's end: for
            // an old block at row 20 of 5 rows and old row 22, rest is 3.
            if (old != oldTail.end() && old->nStartApparent <= oldRow)
            {
                if (!inBlock)
                    block = {real, row, 0};
                inBlock = true;
                const int rest = old->nStartApparent + old->nCount - oldRow;
                block.nCount += rest;
                real += rest;
                endBlock();
                ++old;
            }
            else
                endBlock();
            if (old != oldTail.end())
            {
                // The rows between here and the next old block are ghost rows.
                const int realShift = real - old->nStartReal;
                for (; old != oldTail.end(); ++old)
                    m_aRealityBlocks.push_back(
                        {old->nStartReal + realShift, old->nStartApparent + rowShift, old->nCount});
            }
            // The row count the blocks describe, which gives the next update its rowShift.
            m_nMappedRows = count;
            return;
        }
        if (LineAt(row).flags & LF_GHOST)
            endBlock();
        else
        {
            if (!inBlock)
                block = {real, row, 0};
            inBlock = true;
            ++block.nCount;
            ++real;
        }
        ++row;
    }
    endBlock();
    m_nMappedRows = count;
}

void CGhostTextEditContext::UpdateRealityMapping(int firstRow, int lastRow)
{
    // Only rows firstRow..lastRow (numbered as they are now) changed since the last mapping: the rows
    // above are as they were, the rows below are the old ones moved. Scanning only the changed part
    // keeps an edit's cost from growing with the whole buffer.
    if (m_nMappedRows < 0)
    {
        RecomputeRealityMapping();
        return;
    }
    // Blocks that end before the row above firstRow cannot have grown into the changed rows.
    const auto keepEnd = std::lower_bound(m_aRealityBlocks.begin(), m_aRealityBlocks.end(), firstRow,
                                          [](const RealityBlock& block, int row)
                                          { return block.nStartApparent + block.nCount < row; });
    int row = 0, real = 0;
    if (keepEnd != m_aRealityBlocks.begin())
    {
        const RealityBlock& last = *(keepEnd - 1);
        // The scan resumes at the kept block's end, carrying its real count, so the ghost rows
        // between it and firstRow are scanned again.
        row = last.nStartApparent + last.nCount;
        real = last.nStartReal + last.nCount;
    }
    // The tail is copied before the erase, because the scan reads it while it appends new blocks.
    const std::vector<RealityBlock> oldTail(keepEnd, m_aRealityBlocks.end());
    m_aRealityBlocks.erase(keepEnd, m_aRealityBlocks.end());
    ScanRealityBlocks(row, real, lastRow, oldTail);
#ifndef NDEBUG
    // Debug builds rebuild the whole mapping after each update and check it against the result of
    // the partial scan.
    const std::vector<RealityBlock> updated = m_aRealityBlocks;
    RecomputeRealityMapping();
    assert(updated == m_aRealityBlocks && "the updated reality blocks are the recomputed ones");
#endif
}

int CGhostTextEditContext::ComputeRealLine(int row) const
{
    int adjustment = 0;
    return ComputeRealLineAndGhostAdjustment(row, adjustment);
}

int CGhostTextEditContext::ComputeRealLineAndGhostAdjustment(int row, int& adjustment) const
{
    adjustment = 0;
    if (m_aRealityBlocks.empty())
    {
        // With no real rows, every row from here to the end is a ghost row.
        adjustment = std::max(0, GetLineCount() - row);
        return 0;
    }
    // The first block that starts below the row.
    const auto next = std::upper_bound(m_aRealityBlocks.begin(), m_aRealityBlocks.end(), row,
                                       [](int r, const RealityBlock& b) { return r < b.nStartApparent; });
    if (next == m_aRealityBlocks.begin())
    {
        adjustment = next->nStartApparent - row;
        return next->nStartReal;
    }
    const RealityBlock& block = *(next - 1);
    if (row < block.nStartApparent + block.nCount)
        return block.nStartReal + (row - block.nStartApparent);
    if (next != m_aRealityBlocks.end())
    {
        adjustment = next->nStartApparent - row;
        return next->nStartReal;
    }
    // Past the last real row, the result is the real line count and the adjustment is the number
    // of rows left to the end.
    adjustment = std::max(0, GetLineCount() - row);
    return block.nStartReal + block.nCount;
}

int CGhostTextEditContext::ComputeApparentLine(int realLine) const
{
    if (realLine < 0)
        return -1;
    if (m_aRealityBlocks.empty())
        return realLine == 0 ? GetLineCount() : -1;
    const RealityBlock& last = m_aRealityBlocks.back();
    if (realLine >= last.nStartReal + last.nCount)
        return GetLineCount();
    const auto next = std::upper_bound(m_aRealityBlocks.begin(), m_aRealityBlocks.end(), realLine,
                                       [](int r, const RealityBlock& b) { return r < b.nStartReal; });
    const RealityBlock& block = *(next - 1);
    return block.nStartApparent + (realLine - block.nStartReal);
}

int CGhostTextEditContext::ComputeApparentLine(int realLine, int adjustment) const
{
    const int row = ComputeApparentLine(realLine);
    if (row < 0 || adjustment <= 0)
        return row;
    int floor = 0;
    if (!m_aRealityBlocks.empty())
    {
        const RealityBlock& last = m_aRealityBlocks.back();
        // For a line past the end, the floor is the row after the last real row, so the adjustment
        // reaches into the trailing ghost rows.
        if (realLine >= last.nStartReal + last.nCount)
            floor = last.nStartApparent + last.nCount;
        else
        {
            const auto next = std::upper_bound(m_aRealityBlocks.begin(), m_aRealityBlocks.end(), realLine,
                                               [](int r, const RealityBlock& b) { return r < b.nStartReal; });
            const auto block = next - 1;
            // Only the first line of a block has ghost rows right above it.
            if (realLine != block->nStartReal)
                return row;
            if (block != m_aRealityBlocks.begin())
                floor = (block - 1)->nStartApparent + (block - 1)->nCount;
        }
    }
    return std::max(floor, row - adjustment);
}

int CGhostTextEditContext::GetLastRealRow() const
{
    // No real rows at all gives -1.
    if (m_aRealityBlocks.empty())
        return -1;
    const RealityBlock& last = m_aRealityBlocks.back();
    return last.nStartApparent + last.nCount - 1;
}

int CGhostTextEditContext::GetRealLineCount() const
{
    if (m_aRealityBlocks.empty())
        return 0;
    const RealityBlock& last = m_aRealityBlocks.back();
    return last.nStartReal + last.nCount;
}

int CGhostTextEditContext::GetGhostLineCount() const
{
    return GetLineCount() - GetRealLineCount();
}

// --- rows ----------------------------------------------------------------------------------------------

void CGhostTextEditContext::SetGhost(int row, bool ghost)
{
    // Becoming a ghost drops the difference marks and the line end; a row that stops being a ghost
    // gets no line end here, since RepairLineEnds gives it one.
    CSyntaxTextLine& line = MutableLine(row);
    if (ghost)
    {
        line.flags = (line.flags & ~LF_DIFFERENCE_MARKS) | LF_GHOST;
        if (line.eolLength != 0)
            ReplaceLineEol(row, {});
    }
    else
        line.flags &= ~LF_GHOST;
}

void CGhostTextEditContext::InsertGhostRow(int row)
{
    // A row at or past the end is appended, and either way the new row's index is min(row, count -
    // 1).
    InsertLine("", 0, row >= GetLineCount() ? -1 : row, 1);
    MutableLine(std::min(row, GetLineCount() - 1)).flags = LF_GHOST;
}

bool CGhostTextEditContext::InsertGhostLine(ISyntaxTextView* view, int row)
{
    // row may equal the row count, which appends a ghost row.
    if (m_bReadOnly || row < 0 || row > GetLineCount())
        return false;
    InsertGhostRow(row);
    InvalidateParseCache(row);
    RecomputeRealityMapping();
    // Rows below move down like lines below an insertion.
    const CInsertContext context({0, row}, {0, row + 1});
    UpdateViews(view, &context, kUpdateLines, row);
    return true;
}

// Real rows are compacted upward in one pass and the tail is removed once: G R G R moves row 1 to
// 0 and row 3 to 1, then removes 2 rows from row 2.
void CGhostTextEditContext::RemoveAllGhostLines()
{
    const int count = GetLineCount();
    int to = 0;
    for (int from = 0; from < count; ++from)
    {
        if (LineAt(from).flags & LF_GHOST)
            continue;
        if (from != to)
            MoveLines(from, from, to);
        ++to;
    }
    if (to < count)
        RemoveLines(to, count - to);
    InvalidateParseCache(0);
    RecomputeRealityMapping();
}

bool CGhostTextEditContext::RemoveRows(ISyntaxTextView* view, int row, int count)
{
    if (m_bReadOnly || row < 0 || count <= 0 || row + count > GetLineCount())
        return false;
    RemoveLines(row, count);
    // The buffer is never left empty: an empty real row takes the place of the removed ones.
    if (GetLineCount() == 0)
        InsertLine("", 0, -1, 1);
    InvalidateParseCache(row);
    RecomputeRealityMapping();
    const CDeleteContext context({0, row}, {0, row + count});
    UpdateViews(view, &context, kUpdateLines, row);
    return true;
}

void CGhostTextEditContext::ClearLineMarks(int) {}

// Ghost rows and the last real row get no line end, other real rows without one get the buffer
// style, and a real row's own line end stays.
void CGhostTextEditContext::RepairLineEnds(int first, int last)
{
    const int count = GetLineCount();
    last = std::min(last, count - 1);
    first = std::max(first, 0);
    const int lastReal = GetLastRealRow();
    // When the range reaches the last real row, the real row above the range is repaired too,
    // since its line end depends on whether it is now the last.
    if (last >= lastReal)
    {
        // The real row above may have become the last one, or stopped being it.
        int previous = first - 1;
        while (previous >= 0 && (LineAt(previous).flags & LF_GHOST))
            --previous;
        if (previous >= 0)
            first = previous;
    }
    const std::string_view styleEol = EolText(m_nEolStyle);
    for (int row = last; row >= first; --row)
    {
        const CSyntaxTextLine& line = LineAt(row);
        std::string_view wanted = line.Eol();
        if (line.flags & LF_GHOST)
            wanted = {};
        else if (row == lastReal)
            wanted = {};
        else if (line.eolLength == 0)
            wanted = styleEol;
        if (wanted != line.Eol())
        {
            ReplaceLineEol(row, wanted);
            UpdateViews(nullptr, nullptr, kUpdateSingleLine, row);
        }
    }
}

bool CGhostTextEditContext::ReplaceLine(ISyntaxTextView* view, int row, std::string_view text, int action)
{
    if (m_bReadOnly || row < 0 || row >= GetLineCount())
        return false;
    // The text's own line end is split off: "\r\n" counts 2, a lone "\r" or "\n" counts 1, and
    // with none textEol is empty.
    std::size_t eolLength = 0;
    if (text.ends_with("\r\n"))
        eolLength = 2;
    else if (text.ends_with('\r') || text.ends_with('\n'))
        eolLength = 1;
    const std::string_view textEol = text.substr(text.size() - eolLength);
    const std::string_view chars = text.substr(0, text.size() - eolLength);
    int endLine = 0, endColumn = 0;
    // With the same line end on a real row, only the characters are replaced, through delete and
    // insert under the same action.
    if (textEol == GetLineEol(row) && !IsGhostRow(row))
    {
        if (GetLineLength(row) > 0 && !DeleteText(view, row, 0, row, GetLineLength(row), action))
            return false;
        return chars.empty() || InsertText(view, row, 0, chars, endLine, endColumn, action);
    }
    if (!IsGhostRow(row))
    {
        // The line's characters and line end go; the last row has nothing after it to join, so a
        // ghost row below takes the join.
        if (row + 1 >= GetLineCount())
            InsertGhostLine(view, row + 1);
        if (!DeleteText(view, row, 0, row + 1, 0, action))
            return false;
    }
    return text.empty() || InsertText(view, row, 0, text, endLine, endColumn, action);
}

// --- whole buffer --------------------------------------------------------------------------------------

void CGhostTextEditContext::FreeAll()
{
    // Setting m_nMappedRows to -1 makes the next UpdateRealityMapping a full rebuild.
    CSyntaxEditContextEx::FreeAll();
    m_aGhostUndo.clear();
    m_aRealityBlocks.clear();
    m_nMappedRows = -1;
}

void CGhostTextEditContext::InitNew(int eolStyle)
{
    CSyntaxEditContextEx::InitNew(eolStyle);
    m_aGhostUndo.clear();
    m_bStartGroup = true;
    RecomputeRealityMapping();
}

void CGhostTextEditContext::FinishLoading()
{
    m_aGhostUndo.clear();
    RecomputeRealityMapping();
}

bool CGhostTextEditContext::GetText(int startLine, int startCol, int endLine, int endCol, std::string& out,
                                    int eolStyle) const
{
    // Ghost rows in the range give nothing, and each real row's line end is written in the
    // requested style only when the row has one.
    out.clear();
    const CTextPosition start{startCol, startLine}, end{endCol, endLine};
    if (!IsValidPosition(start) || !IsValidPosition(end) || end < start)
        return false;
    const std::string_view eol = EolText(eolStyle);
    for (int row = startLine; row <= endLine; ++row)
    {
        const CSyntaxTextLine& line = LineAt(row);
        if (line.flags & LF_GHOST)
            continue;
        std::string_view text = line.Text();
        // The end is cut before the start, so on a single row both columns count from the line's
        // beginning.
        if (row == endLine)
            text = text.substr(0, static_cast<std::size_t>(endCol));
        if (row == startLine)
            text = text.substr(std::min(text.size(), static_cast<std::size_t>(startCol)));
        out.append(text);
        if (row < endLine && line.eolLength != 0)
            out.append(eol);
    }
    return true;
}

// --- saving --------------------------------------------------------------------------------------------

int CGhostTextEditContext::SaveToFile(const std::string& path, bool isTemporary, std::string& outError,
                                      int eolStyle, bool clearModified)
{
    // Style 0 means the buffer's style, or each line's own line end once the program keeps them.
    m_bWriteOwnEols = eolStyle == 0 && m_bKeepOwnLineEnds;
    const int result = CSyntaxEditContextEx::SaveToFile(path, isTemporary, outError, eolStyle, clearModified);
    // Reset after the save, so that later saves write the requested style.
    m_bWriteOwnEols = false;
    return result;
}

bool CGhostTextEditContext::WriteLines(const std::string& path, int eolStyle, std::string& outError)
{
    UniStdioFile file;
    if (!file.OpenCreate(path))
    {
        outError = file.GetLastError().GetMessage();
        return false;
    }
    // A negative kind is written as no Unicode mark.
    file.SetUnicodeKind(m_nUnicodeKind < 0 ? UNICODE_NONE : m_nUnicodeKind);
    file.SetCodePage(m_nCodePage);
    bool ok = file.WriteBom() >= 0;
    const std::string_view styleEol = EolText(eolStyle);
    const int lastReal = GetLastRealRow();
    std::string chunk;
    chunk.reserve(kWriteChunk + 1024);
    // Rows after the last real row are all ghosts, so the loop stops there, and ok turns false
    // after the first failed write. With no real rows, only the mark is written.
    for (int row = 0; ok && row <= lastReal; ++row)
    {
        const CSyntaxTextLine& line = LineAt(row);
        if (line.flags & LF_GHOST)
            continue;
        chunk += line.Text();
        // The last real row is written without a line end.
        if (row < lastReal)
            chunk += m_bWriteOwnEols ? line.Eol() : styleEol;
        if (chunk.size() >= kWriteChunk || row == lastReal)
        {
            ok = file.WriteText(chunk);
            chunk.clear();
        }
    }
    // The file is closed even after a failed write, and its last error becomes the message.
    if (!file.Close())
        ok = false;
    if (!ok)
        outError = file.GetLastError().GetMessage();
    return ok;
}

// --- dump ----------------------------------------------------------------------------------------------

std::string CGhostTextEditContext::DumpGhostState() const
{
    std::string out;
    for (int row = 0; row < GetLineCount(); ++row)
    {
        const CSyntaxTextLine& line = LineAt(row);
        // One letter per row, checked from G to C, O and T in that order, then the text with its
        // line end escaped, then the blocks as [real@row xcount].
        out += (line.flags & LF_GHOST)      ? "G"
               : (line.flags & LF_CHANGED)  ? "C"
               : (line.flags & LF_ONESIDED) ? "O"
               : (line.flags & LF_TRIVIAL)  ? "T"
                                            : "-";
        out += ' ';
        out += line.Text();
        for (char c : line.Eol())
            out += c == '\r' ? "\\r" : "\\n";
        out += '\n';
    }
    char buf[64];
    for (const RealityBlock& b : m_aRealityBlocks)
    {
        std::snprintf(buf, sizeof buf, "[%d@%d x%d]", b.nStartReal, b.nStartApparent, b.nCount);
        out += buf;
    }
    out += '\n';
    return out;
}
