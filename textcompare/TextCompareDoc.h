#pragma once

#include "comparedoc/CompareDoc.h"
#include "comparedoc/SaveFilesChoice.h"
#include "definitions/TextCompareParams.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextCompareSideView.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTextComparer;

// Commands of a text comparison.
inline constexpr unsigned ID_TEXT_SELECT_BLOCK = 43000;
inline constexpr unsigned ID_TEXT_COPY_BLOCK = 43001;
inline constexpr unsigned ID_TEXT_DELETE_BLOCK = 43002;
inline constexpr unsigned ID_TEXT_COPY_TO_OTHER = 43100;   // context menu "Copy to Left/Right"
inline constexpr unsigned ID_TEXT_COPY_FROM_OTHER = 43101; // context menu "Copy from Left/Right"
inline constexpr unsigned ID_TEXT_COPY_TO_LEFT = 43102;
inline constexpr unsigned ID_TEXT_COPY_TO_RIGHT = 43103;
inline constexpr unsigned ID_TEXT_INSERT_TO_LEFT = 43110;
inline constexpr unsigned ID_TEXT_INSERT_TO_RIGHT = 43111;
inline constexpr unsigned ID_TEXT_COPY_ALL_TO_LEFT = 43170;
inline constexpr unsigned ID_TEXT_COPY_ALL_TO_RIGHT = 43171;
inline constexpr unsigned ID_TEXT_FIRST_DIFF = 43301;
inline constexpr unsigned ID_TEXT_PREV_DIFF = 43302;
inline constexpr unsigned ID_TEXT_NEXT_DIFF = 43303;
inline constexpr unsigned ID_TEXT_LAST_DIFF = 43304;
inline constexpr unsigned ID_TEXT_SHOW_ALL = 44149;
inline constexpr unsigned ID_TEXT_SHOW_DIFFERENT = 44150;
inline constexpr unsigned ID_TEXT_SHOW_IDENTICAL = 44151;
inline constexpr unsigned ID_TEXT_COPY_RIGHT_ADVANCE = 44154;
inline constexpr unsigned ID_TEXT_COPY_LEFT_ADVANCE = 44155;
inline constexpr unsigned ID_TEXT_QUICK_MERGE = 44171;
inline constexpr unsigned ID_TEXT_WRAP_LINES = 44615;
inline constexpr unsigned ID_TEXT_SAVE_LEFT = 40020;
inline constexpr unsigned ID_TEXT_SAVE_RIGHT = 40021;
inline constexpr unsigned ID_TEXT_SAVE_BOTH = 40022;
inline constexpr unsigned ID_TEXT_SAVE_LEFT_AS = 40023;
inline constexpr unsigned ID_TEXT_SAVE_RIGHT_AS = 40024;
inline constexpr unsigned ID_TEXT_PROPERTIES = 40120;
inline constexpr unsigned ID_TEXT_RECOMPARE = 40240;
inline constexpr unsigned ID_TEXT_REPORT = 40250; // "Comparison Report": the frame opens the report dialog
inline constexpr unsigned ID_TEXT_UNDO = 57643;
inline constexpr unsigned ID_TEXT_REDO = 57644;

// Display filters.
inline constexpr int TEXT_FILTER_ALL = 0;
inline constexpr int TEXT_FILTER_IDENTICAL = 1;
inline constexpr int TEXT_FILTER_DIFFERENT = 2;

// The choices of the save-as dialog for one side.
struct SAVE_AS_CHOICE
{
    std::string m_strPath;   // in: the side's path; out: the path chosen
    int m_nUnicodeKind = -1; // in: the side's kind; out: 1 to 3, or 0 with m_nCodePage
    int m_nCodePage = -1;    // -1: the default code page setting
    int m_nEolStyle = 0;     // in: the side's style; out: 0 keeps the lines' own, 1 to 3 for every line
};

// The document of one text comparison: two side buffers aligned with ghost rows, the sections of
// the last comparison, the current difference, merging between the sides, display filters, saving.
class CTextCompareDoc : public CCompareDoc
{
public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    // A side buffer that tells the document about its undo groups, edits and modified flag.
    class CTextCompareObjectEx : public CTextCompareObject
    {
    public:
        CTextCompareObjectEx(CTextCompareDoc& document, int side) : m_document(document), m_nSide(side) {}
        void AddUndoRecord(bool isInsert, CTextPosition start, CTextPosition end, std::string_view text,
                           int action, std::span<const std::uint32_t> savedRevisions) override;
        void FlushUndoGroup(ISyntaxTextView* view) override;
        void SetModified(bool modified = true) override;

    private:
        CTextCompareDoc& m_document;
        int m_nSide;
    };

    using SaveFilesQuestion = ::SaveFilesQuestion;
    // The save-as dialog with its encoding and line-end choices; false when cancelled.
    using SaveAsQuestion = std::function<bool(int side, SAVE_AS_CHOICE&)>;

    CTextCompareDoc(ICompareDocHost& host, const CGeneralOptions& options, CTextComparer& comparer,
                    CSyntaxEditContextEx::ParserChooser parsers = {});
    ~CTextCompareDoc() override;

    // --- opening and comparing
    bool OpenComparison(const CCompareParams& params) override;
    bool LoadFiles(const std::string& leftPath, const std::string& rightPath, bool leftReadOnly,
                   bool rightReadOnly, int leftCodePage = -1, int rightCodePage = -1);
    // Compares and aligns again; false when nothing was compared (a merge runs, or a side is binary).
    bool Rescan(bool force);
    bool Reload();
    bool ChangeFile(int side, const std::string& path);
    // "Comparison Properties...": the text comparison sheet on a copy of the definition; applies
    // what changed (reload for new paths, recompare for new rules or line filter).
    bool EditProperties();
    void SetSideReadOnly(int side, bool readOnly) override;
    void SetSidePath(int side, const std::string& path, bool addToRecent);
    // A watched side's file changed on disk: asks "%s is changed, reload it?" and reloads on Yes.
    void OnSideChangedOnDisk(int side);
    void OnPostedMessage(const CPostedMessage& message) override;

    // --- state the views read
    CTextCompareObject& GetSide(int side) { return *m_pSides[Index(side)]; }
    const CTextCompareObject& GetSide(int side) const { return *m_pSides[Index(side)]; }
    // What the side's view shows: the side buffer, or the display filter's copy.
    CGhostTextEditContext& GetDisplayBuffer(int side);
    CTextCompareContext& GetContext() { return m_context; }
    CCompareContext& GetResult() override { return m_context; }
    const CTextSectionList& GetSections() const { return m_context.m_sections; }
    int GetCurrentDifference() const { return m_nCurDiff; }
    bool IsModified() const override;
    bool IsSideModified(int side) const override;
    bool IsSideReadOnly(int side) const;
    bool IsMerging() const { return m_bMerging; }
    int GetDisplayFilter() const { return m_nDisplayFilter; }
    bool IsQuickMergeMode() const { return m_nMergeMode != 0; }
    void SetQuickMergeMode(bool on);
    // "Diff: %d/%d" with a current difference, "Diff: %d" without.
    std::string GetDiffStatusText() const;
    // Whether the side has been edited since the last comparison.
    bool IsSideChangedSinceCompare(int side) const { return m_bChangedSinceCompare[Index(side)]; }
    int GetDetailLevel() const { return m_nDetailLevel; }
    bool GetHighlightLineDifferences() const { return m_bHighlightLineDifferences; }
    bool GetHighlightTrivialDifferences() const;

    // --- views
    // The view of a side (null: the document's own headless state). The view is not owned.
    void SetSideView(int side, ITextCompareSideView* view);
    ITextCompareSideView& GetSideView(int side);
    // The side whose view issued the next command.
    void SetActiveSide(int side) { m_nActiveSide = Index(side); }
    int GetActiveSide() const { return m_nActiveSide; }
    // The view's one-second timer ran out: the document recompares at the application's next idle
    // moment; without an idle pass the view may call OnIdleRecompare itself.
    void OnRecompareTimer(int side);
    // Recompares when a timer asked for it and a whole second has passed since the last comparison.
    bool OnIdleRecompare();
    bool IsRecompareWaiting() const { return m_bRecompareWaiting; }
    // Tells the document that a side was edited with `action` (called for every recorded edit).
    void OnSideEdited(int side, int action);

    // --- navigation
    bool SelectDifference(int index);
    bool FirstDifference();
    bool LastDifference();
    bool NextDifference();
    bool PreviousDifference();
    bool CanNavigate() const;
    // The section whose rows hold `row`, or -1.
    int FindDifferenceAt(int row) const;

    // --- merging
    bool CopyDifference(bool toRight, bool fromLeftView, bool joinUndoGroup);
    // "Copy to Left/Right": the source view's selection, or the difference at the caret row.
    bool CopyToSide(bool toRight);
    bool CopyToSideAndAdvance(bool toRight);
    bool CopyAll(bool toRight);
    bool InsertDifference(bool toRight);
    bool DeleteBlock(int side);
    bool SelectBlock(int side);
    bool CopyBlockToClipboard(int side);
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // --- display filters
    void SetDisplayFilter(int filter);

    // --- saving
    // Saves a side to its path (asking for one when it has none) or to `path`; false when not saved.
    bool SaveSide(int side, const std::string& path = {});
    // The save-as dialog (the plain save prompt without one) with the side's path, encoding and line
    // ends; saves there with what was chosen.
    bool SaveSideAs(int side);
    // Saves a side under `path` with the choices of a save-as dialog: `unicodeKind` 1 to 3 (UTF-16
    // little- or big-endian, UTF-8 with its mark), or 0 with `codePage`; -1 keeps the side's
    // encoding. `eolStyle` 1 to 3 (CRLF, CR, LF) gives every line that line end; 0 keeps them.
    bool SaveSideAs(int side, const std::string& path, int unicodeKind, int codePage, int eolStyle);
    bool SaveModified() override;
    void SetSaveFilesQuestion(SaveFilesQuestion question) { m_saveFilesQuestion = std::move(question); }
    void SetSaveAsQuestion(SaveAsQuestion question) { m_saveAsQuestion = std::move(question); }
    void OnCloseDocument() override;

protected:
    static std::size_t Index(int side) { return side == kRight ? 1 : 0; }
    CTextCompareParams& TextParams() const;
    void DiscardContents();
    bool RunComparison();
    void MoveCaretAboveOneSidedBlock(const CTextSection& section, bool fromLeftView);
    bool BlockIsMarked(const CTextSection& section) const;
    // Whether start..end is the selection that selecting difference `index` makes.
    bool IsBlockSelection(int index, CTextPosition start, CTextPosition end) const;
    void RefreshFilterBuffers();
    void UpdateSideTitles();
    void ShowMessage(const std::string& text, unsigned type);
    void OnUndoGroupStarted(int side);
    void OnUndoGroupFlushed();
    void ReselectMergedDifference();

    CTextComparer& m_comparer;
    CSyntaxEditContextEx::ParserChooser m_parsers;
    std::array<std::unique_ptr<CTextCompareObjectEx>, 2> m_pSides;
    CTextCompareContext m_context;
    int m_nCurDiff = -1;
    int m_nMergeMode = 0;
    bool m_bMerging = false;
    bool m_bCopyingAll = false;
    int m_nDisplayFilter = TEXT_FILTER_ALL;
    std::array<std::unique_ptr<CGhostTextEditContext>, 2> m_pFilterBuffers;
    int m_nDetailLevel = 1;
    bool m_bHighlightLineDifferences = true;
    std::array<bool, 2> m_bChangedSinceCompare{false, false};
    std::array<bool, 2> m_bChangedOnDisk{false, false};
    bool m_bRecompareWaiting = false;
    bool m_bRescanAtFlush = false;
    std::time_t m_tLastCompare = 0;
    int m_nActiveSide = 0;

    // Which side made each undo group, in order, and the position in that list.
    std::vector<int> m_undoSides;
    int m_nUndoSidePos = 0;

    std::array<ITextCompareSideView*, 2> m_pViews{nullptr, nullptr};
    std::array<const CGhostTextEditContext*, 2> m_pShown{nullptr, nullptr};
    std::array<std::unique_ptr<CTextCompareSideState>, 2> m_pHeadless;
    SaveFilesQuestion m_saveFilesQuestion;
    SaveAsQuestion m_saveAsQuestion;
};

// The document the text comparison template creates: the commands and their shortcuts.
class CTextCompareDocEx : public CTextCompareDoc
{
public:
    CTextCompareDocEx(ICompareDocHost& host, const CGeneralOptions& options, CTextComparer& comparer,
                      CSyntaxEditContextEx::ParserChooser parsers = {});
};
