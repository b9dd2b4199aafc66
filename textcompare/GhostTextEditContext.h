#pragma once

#include "editing/SyntaxEditContextEx.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Line marks of a compared side (bits of CSyntaxTextLine::flags).
inline constexpr std::uint32_t LF_GHOST = 0x1000000;   // a filler row: no text, no line end, not in the file
inline constexpr std::uint32_t LF_CHANGED = 0x2000000; // a real line facing a real line in a changed block
inline constexpr std::uint32_t LF_TRIVIAL =
    0x4000000; // a row of a trivial block, or only its line end differs
inline constexpr std::uint32_t LF_ONESIDED =
    0x8000000; // a real line facing a ghost row, or of a one-sided block
inline constexpr std::uint32_t LF_DIFFERENCE_MARKS = LF_CHANGED | LF_TRIVIAL | LF_ONESIDED;
inline constexpr std::uint32_t LF_ANY_MARK = LF_GHOST | LF_DIFFERENCE_MARKS;

// One maximal run of consecutive real lines.
struct RealityBlock
{
    int nStartReal = 0;     // real line number of its first line
    int nStartApparent = 0; // its row
    int nCount = 0;

    bool operator==(const RealityBlock&) const = default;
};

// A text buffer that holds ghost rows among its real lines, so that two sides can be shown row by
// row. Rows are what the views show; real lines are the lines of the file. Editing keeps the rows of
// the other side in place (typing into a ghost row makes it real without moving what follows); saving
// writes only the real lines. The undo history keeps positions as real lines plus ghost adjustments, so
// that it stays valid when the sides are aligned again.
class CGhostTextEditContext : public CSyntaxEditContextEx
{
public:
    // The ghost part of an undo record, kept beside the base record of the same index.
    struct SGhostUndoRecord
    {
        // Where the change lies now (after it for a change done or redone, before it once undone):
        // the start as (column, real line, ghost adjustment); for an insertion the rows its text covers.
        int nStartColumn = 0;
        int nStartReal = 0;
        int nStartAdjust = 0;
        int nEndColumn = 0;
        int nEndReal = 0;
        int nEndAdjust = 0;
        // The redo start and end (column, real line, adjustment), stored when the record is undone.
        int nRedoStartColumn = 0;
        int nRedoStartReal = 0;
        int nRedoStartAdjust = 0;
        int nRedoEndColumn = 0;
        int nRedoEndReal = 0;
        int nRedoEndAdjust = 0;
        // Insertion: real lines created; deletion: real lines in the deleted block.
        int nRealLines = 0;
        // Insertion: line breaks in the text; deletion: rows of the deleted range.
        int nRows = 0;
        // Insertion: whether it started on a ghost row, and the ghost rows below it that it took up.
        bool bStartGhost = false;
        int nRemovedGhosts = 0;
        // Deletion: offsets (from the start row) of the ghost rows of the range.
        std::vector<int> ghostRows;
    };

    explicit CGhostTextEditContext(const STuning& tuning = {});
    ~CGhostTextEditContext() override;

    // --- mapping between rows and real lines (binary searches over the reality blocks)
    int ComputeRealLine(int row) const;
    int ComputeApparentLine(int realLine) const;
    int ComputeRealLineAndGhostAdjustment(int row, int& adjustment) const;
    int ComputeApparentLine(int realLine, int adjustment) const;
    int GetLastRealRow() const;
    bool IsGhostRow(int row) const;
    const std::vector<RealityBlock>& GetRealityBlocks() const { return m_aRealityBlocks; }
    void RecomputeRealityMapping();
    // The mapping after a change that touched only rows firstRow..lastRow (numbered after it).
    void UpdateRealityMapping(int firstRow, int lastRow);

    virtual int GetRealLineCount() const;
    virtual int GetGhostLineCount() const;

    // --- rows
    bool InsertGhostLine(ISyntaxTextView* view, int row);
    void RemoveAllGhostLines();
    // Removes rows without undo.
    bool RemoveRows(ISyntaxTextView* view, int row, int count);
    // Replaces a whole row with its line end by `text`, which may carry a line end (merging).
    bool ReplaceLine(ISyntaxTextView* view, int row, std::string_view text, int action);
    // Clears the difference marks of a row; nothing here (a plain buffer has none).
    virtual void ClearLineMarks(int line);

    // Whether a save with no line-end style writes every line's own line end.
    void SetKeepOwnLineEnds(bool keep) { m_bKeepOwnLineEnds = keep; }
    bool GetKeepOwnLineEnds() const { return m_bKeepOwnLineEnds; }

    const SGhostUndoRecord& GetGhostUndoRecord(int index) const
    {
        return m_aGhostUndo[static_cast<std::size_t>(index)];
    }

    // --- the buffer's operations, ghost-aware
    void FreeAll() override;
    void InitNew(int eolStyle = 1) override;
    void FinishLoading() override;
    bool GetText(int startLine, int startCol, int endLine, int endCol, std::string& out,
                 int eolStyle = 1) const override;
    bool InsertText(ISyntaxTextView* view, int line, int column, std::string_view text, int& outEndLine,
                    int& outEndColumn, int action = UNDO_UNKNOWN, bool recordUndo = true) override;
    bool DeleteText(ISyntaxTextView* view, int startLine, int startCol, int endLine, int endCol,
                    int action = UNDO_UNKNOWN, bool recordUndo = true) override;
    bool Undo(ISyntaxTextView* view, CTextPosition& outPosition) override;
    bool Redo(ISyntaxTextView* view, CTextPosition& outPosition) override;
    void BeginUndoGroup(bool merge = false) override;
    void FlushUndoGroup(ISyntaxTextView* view) override;
    void TrimRedoHistory() override;
    // Adds the base record and the ghost record prepared by the change that calls it.
    void AddUndoRecord(bool isInsert, CTextPosition start, CTextPosition end, std::string_view text,
                       int action, std::span<const std::uint32_t> savedRevisions) override;
    int SaveToFile(const std::string& path, bool isTemporary, std::string& outError, int eolStyle = 0,
                   bool clearModified = true) override;

    // Rows with their marks and the blocks, compactly, for tests.
    std::string DumpGhostState() const;

protected:
    bool WriteLines(const std::string& path, int eolStyle, std::string& outError) override;
    // Gives rows a..b the line ends the invariants ask for.
    void RepairLineEnds(int first, int last);
    void SetGhost(int row, bool ghost);
    // Inserts an empty ghost row at `row` with no undo and no view update.
    void InsertGhostRow(int row);

    std::vector<RealityBlock> m_aRealityBlocks;
    int m_nMappedRows = -1; // rows when the blocks were computed; -1: no mapping to update
    std::vector<SGhostUndoRecord> m_aGhostUndo;
    bool m_bKeepOwnLineEnds = false;
    bool m_bWriteOwnEols = false; // while saving

private:
    // The base operations without a record and without touching the save point.
    bool BaseInsert(ISyntaxTextView* view, CTextPosition at, std::string_view text,
                    std::span<const std::uint32_t> crSplits, CTextPosition& outEnd);
    bool BaseDelete(ISyntaxTextView* view, CTextPosition start, CTextPosition end);
    // The row of a (real line, adjustment) position; inserts a ghost row there first when the position
    // lay on a ghost row that is no longer there.
    int RowOfPosition(int real, int adjustment, bool wantGhost);
    bool InsertUnrecorded(ISyntaxTextView* view, CTextPosition at, std::string_view text,
                          std::span<const std::uint32_t> crSplits, int action, SGhostUndoRecord& ghost,
                          CTextPosition& outEnd);
    bool DeleteUnrecorded(ISyntaxTextView* view, CTextPosition start, CTextPosition end,
                          SGhostUndoRecord& ghost, std::string* outText,
                          std::vector<std::uint32_t>* outCrSplits);
    bool UndoInsertion(ISyntaxTextView* view, const SUndoRecord& record, SGhostUndoRecord& ghost,
                       CTextPosition& outPosition);
    bool UndoDeletion(ISyntaxTextView* view, const SUndoRecord& record, SGhostUndoRecord& ghost,
                      CTextPosition& outPosition);
    void FailUndo();
    // Appends the blocks from `row` (whose real line is `real`) on; past `resyncAfter` (>= 0) it takes
    // the rest from `oldTail`, the blocks of the last mapping from there on.
    void ScanRealityBlocks(int row, int real, int resyncAfter, const std::vector<RealityBlock>& oldTail);

    SGhostUndoRecord m_pendingGhost;
};
