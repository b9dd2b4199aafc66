#pragma once

#include "binarycompare/BinaryCompareContext.h"
#include "binarycompare/BinaryCompareObject.h"
#include "binarycompare/BinaryCompareThread.h"
#include "comparedoc/CompareDoc.h"
#include "comparedoc/SaveFilesChoice.h"
#include "definitions/BinaryCompareParams.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBinaryComparer;
class CHexEditOptions;

// Commands of the binary comparison window.
inline constexpr unsigned ID_BINARY_SAVE_LEFT = 40020;
inline constexpr unsigned ID_BINARY_SAVE_RIGHT = 40021;
inline constexpr unsigned ID_BINARY_SAVE_BOTH = 40022;
inline constexpr unsigned ID_BINARY_SAVE_LEFT_AS = 40023;
inline constexpr unsigned ID_BINARY_SAVE_RIGHT_AS = 40024;
inline constexpr unsigned ID_BINARY_READONLY_LEFT = 42501;
inline constexpr unsigned ID_BINARY_READONLY_RIGHT = 42502;
inline constexpr unsigned ID_BINARY_SWAP_PANES = 44020;
inline constexpr unsigned ID_BINARY_AUTO_RECOMPARE = 40230;
inline constexpr unsigned ID_BINARY_RECOMPARE = 40240;
inline constexpr unsigned ID_BINARY_RELOAD = 40060;
inline constexpr unsigned ID_BINARY_COPY_TO_RIGHT = 43103;
inline constexpr unsigned ID_BINARY_COPY_TO_LEFT = 43102;
inline constexpr unsigned ID_BINARY_PROPERTIES = 40120;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;

// Hints the document gives its framework views.
inline constexpr long kHintBinaryContent = 0x2201;  // a side's bytes changed
inline constexpr long kHintBinaryCompared = 0x2202; // a comparison ended: colours and status
inline constexpr long kHintBinarySides = 0x2203;    // sides reopened or swapped

// One binary comparison window: two files compared position by position, each editable, with one
// undo order across both sides. The document owns both side buffers, the context and the worker.
class CBinaryCompareDoc : public CCompareDoc, public CBinaryCompareThread
{
public:
    static constexpr int kIconId = 123;
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    // The side buffer: tells the document of its changes and of the records it pushes and pops.
    class CBinaryCompareObjectEx : public CBinaryCompareObject
    {
    public:
        CBinaryCompareObjectEx(CBinaryCompareDoc& document, int side);
        int GetSideIndex() const { return m_nSide; }
        void SetSideIndex(int side) { m_nSide = side; }

        void SetModified(bool modified) override;
        void Edit(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes, int mergeCounter,
                  IHexEditView* view) override;
        int Undo(IHexEditView* view, int value) override;
        bool Redo(IHexEditView* view) override;
        int PushEditRecord(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes) override;
        int PopEditRecord() override;

    private:
        CBinaryCompareDoc& m_document;
        int m_nSide;
    };

    // `comparer` and `hexOptions` belong to the application and outlive the document.
    CBinaryCompareDoc(ICompareDocHost& host, const CGeneralOptions& options, CBinaryComparer& comparer,
                      const CHexEditOptions& hexOptions);
    ~CBinaryCompareDoc() override;

    bool OpenComparison(const CCompareParams& params) override;
    void CloseComparison();
    // Starts a comparison: on the worker when the program draws meanwhile, else at once.
    void Recompare();
    bool Reload();
    bool SaveSide(int side);
    bool SaveSideAs(int side, std::string path, bool remember);
    bool SaveSideTo(int side, const std::string& path);
    void SetSidePath(int side, const std::string& path, bool remember);
    void SetSideReadOnly(int side, bool readOnly) override;
    bool ReplaceSideFile(int side, const std::string& path);
    bool IsReadOnly(int side) const;
    CBinaryCompareObjectEx& GetSide(int side) { return *m_sides[static_cast<std::size_t>(side)]; }
    const CBinaryCompareObjectEx& GetSide(int side) const { return *m_sides[static_cast<std::size_t>(side)]; }
    CBinaryCompareContext& GetContext() { return m_context; }
    CCompareContext& GetResult() override { return m_context; }
    bool IsSideModified(int side) const override;

    // The views of the two sides, as the frame creates them (null when none).
    void SetView(int side, IHexEditView* view);
    IHexEditView* GetView(int side) const { return m_views[static_cast<std::size_t>(side)]; }

    // Undo across both sides: the most recent edit of either side goes first.
    bool CanUndo() const { return !m_undoOrder.empty(); }
    bool Undo();
    bool CanRedo() const;
    bool Redo();
    // Copies [start, end) of the other side onto `target` (appending when it starts past its end).
    bool CopyToSide(int target, HexOffset start, HexOffset end);
    void SwapPanes();
    bool GetAutoRecompare() const { return m_bAutoRecompare; }
    void SetAutoRecompare(bool on);

    // Every difference range of the current contents, in order, read in large chunks.
    bool ScanRanges(const BinaryDiffRangeSink& sink, BinaryStopFlag* stop = nullptr);

    // The "Save Files" question on closing with changes; without one, a question per modified side.
    void SetSaveFilesQuestion(SaveFilesQuestion question) { m_saveFilesQuestion = std::move(question); }
    // Edits a copy of the definition; false when the user cancels.
    using PropertiesQuestion = std::function<bool(CBinaryCompareParams&)>;
    void SetPropertiesQuestion(PropertiesQuestion question) { m_propertiesQuestion = std::move(question); }
    // Shows the definition's paths and read-only flags and applies the answer.
    bool EditProperties();
    // Takes a new definition: changed read-only flags apply at once, changed paths reopen both sides.
    bool ApplyProperties(const CCompareParams& params);

    void OnPostedMessage(const CPostedMessage& message) override;
    bool SaveModified() override;
    void OnCloseDocument() override;

protected:
    CBinaryCompareContext* GetCompareContext() override { return &m_context; }

private:
    void AppendUndoSide(int side);
    void RemoveLastUndoSide();
    void SideModifiedChanged();
    void AfterEdit();
    bool OpenSides();
    void FinishComparison();
    void RegisterCommands();
    // A watched side's file was written by another program.
    void OnSideFileChanged();

    CBinaryComparer& m_comparer;
    const CHexEditOptions& m_hexOptions;
    CBinaryCompareContext m_context;
    std::array<std::unique_ptr<CBinaryCompareObjectEx>, 2> m_sides;
    std::array<IHexEditView*, 2> m_views{nullptr, nullptr};
    std::vector<int> m_undoOrder; // the side of every record pushed, oldest first
    std::vector<int> m_redoOrder;
    bool m_bAutoRecompare;
    SaveFilesQuestion m_saveFilesQuestion;
    PropertiesQuestion m_propertiesQuestion;
    bool m_bReplaying = false; // an undo or redo is under way: its pops and pushes keep the orders
};
