#pragma once

#include "binarycompare/BinaryCompare.h"
#include "ui/QtFrame.h"
#include "ui/binarycompare/BinaryEditFrame.h"
#include "ui/binarycompare/HexViewCommands.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

class CBinaryCompareDetailView;
class CBinaryCompareDoc;
class CBinaryCompareView;
class CBinaryMapBar;
class CHexEditOptions;
class CView;
class QLabel;
class QPagedPaintDevice;
class QSplitter;

// Commands of the binary comparison window besides the document's.
inline constexpr unsigned ID_BINARY_FIRST_DIFFERENCE = 44601;
inline constexpr unsigned ID_BINARY_PREVIOUS_DIFFERENCE = 44602;
inline constexpr unsigned ID_BINARY_NEXT_DIFFERENCE = 44603;
inline constexpr unsigned ID_BINARY_LAST_DIFFERENCE = 44604;
inline constexpr unsigned ID_BINARY_TOGGLE_ORIENTATION = 44162;
inline constexpr unsigned ID_BINARY_PRINT_BOTH = 40600;
inline constexpr unsigned ID_BINARY_PRINT_LEFT = 40601;
inline constexpr unsigned ID_BINARY_PRINT_RIGHT = 40602;
inline constexpr unsigned ID_BINARY_PREVIEW_BOTH = 44131;
inline constexpr unsigned ID_BINARY_PREVIEW_LEFT = 44128;
inline constexpr unsigned ID_BINARY_PREVIEW_RIGHT = 44129;
inline constexpr unsigned ID_BINARY_GOTO_TEXT = 44501;
inline constexpr unsigned ID_BINARY_GOTO_FOLDER = 44504;

// The window of one binary comparison: both sides' hex views in a splitter, the map bar of the
// differences beside them, the detail pane of the caret row and a status line below. The ranges
// for the map bar and for moving between differences are found on a thread of their own, so that
// large files never block; all of them are kept, however many.
class CBinaryCompareFrame : public CQtFrame
{
public:
    CBinaryCompareFrame(CCommonDoc& document, IQtFrameHost& host, const CHexEditOptions* options);
    ~CBinaryCompareFrame() override;

    QList<QMenu*> FrameMenus() const override;

    CBinaryCompareDoc& GetDoc() const { return m_doc; }
    CBinaryCompareView* GetView(int side) const { return m_pViews[side == 0 ? 0 : 1]; }
    CBinaryMapBar* GetMapBar() const { return m_pMap; }
    CBinaryCompareDetailView* GetDetailView() const { return m_pDetail; }
    QLabel* GetStatus() const { return m_pStatus; }
    // The ranges found so far; complete once the walk has ended.
    const BinaryDiffRangeList& Ranges() const { return m_ranges; }
    bool RangesComplete() const { return m_bRangesComplete; }
    // Waits for the walk of the ranges to end and takes its result (tests, navigation).
    void WaitForRanges();

    void GoToDifference(unsigned id);
    void CopySelection(int target);
    // Opens the pair as a text comparison when both are text files; says why not otherwise.
    void GoToTextComparison();
    void GoToFolderComparison();
    // Which sides print: 1 left, 2 right, 3 both.
    int GetPrintMode() const { return m_nPrintMode; }
    void SetPrintMode(int mode) { m_nPrintMode = mode; }
    // Prints the sides of the print mode onto `device`, each from a new page; false when cancelled.
    bool PrintSides(QPagedPaintDevice& device);
    // Asks for a printer (or shows the preview) and prints the sides of `mode`.
    void Print(int mode, bool preview);

private:
    friend class CBinaryCompareFrameView;
    void OnDocumentHint(long hint);
    void StartRangeScan();
    void StopRangeScan();
    void TakeRanges(unsigned generation);
    void UpdateStatus();
    void SyncCaret(int from);
    void BuildMenu(const CHexEditOptions* options);
    void RegisterPrintCommands();
    // The detail pane follows the active pane's caret row; `force` after the bytes changed.
    void UpdateDetail(bool force);

    CBinaryCompareDoc& m_doc;
    CBinaryCompareView* m_pViews[2] = {nullptr, nullptr};
    std::unique_ptr<CView> m_pObserver;
    CBinaryMapBar* m_pMap = nullptr;
    CBinaryCompareDetailView* m_pDetail = nullptr;
    std::unique_ptr<CHexViewCommands> m_pDisplay;
    QLabel* m_pStatus = nullptr;
    QLabel* m_pPaths[2] = {nullptr, nullptr};
    QSplitter* m_pSplitter = nullptr;
    std::unique_ptr<QMenu> m_pMenu;
    int m_nActiveSide = 0;
    int m_nPrintMode = 3;
    bool m_bSyncing = false;

    BinaryDiffRangeList m_ranges;
    bool m_bRangesComplete = false;
    std::thread m_scan;
    BinaryStopFlag m_nStopScan{0};
    std::shared_ptr<BinaryDiffRangeList> m_pScanResult;
    std::atomic<bool> m_bScanDone{false};
    unsigned m_nScanGeneration = 0; // a result posted by an older walk is not taken
};

// Registers the frames of binary comparisons and of the binary editor with the Qt frames.
void RegisterBinaryFrames();
