#pragma once

#include "app/framework/ProcessCallback.h"
#include "comparedoc/CompareDoc.h"
#include "foldercompare/FolderCompareContext.h"
#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderCompareRows.h"

#include <array>
#include <atomic>
#include <mutex>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CFolderCompareItem;
class CFolderComparer;
class CTextComparer;
class CFolderCompareParams;
class CProcessCallback;
struct CPostedMessage;

// Hints the document gives its views (the object is the item concerned, or null).
inline constexpr long kHintFolderRows = 100;    // the rows changed: show them again
inline constexpr long kHintFolderRefresh = 101; // the item's row (or every row) shows new values
inline constexpr long kHintFolderColumns = 102; // the visible columns changed
inline constexpr long kHintFolderPaths = 103;   // a root path or a read-only state changed
inline constexpr long kHintFolderStatus = 104;  // the comparison status changed
inline constexpr long kHintFolderDetail = 105;  // the detail list is to be cleared
inline constexpr long kHintFolderRunStarts = 106; // a run on a worker empties the rows next, until it ends

// What the user is told when a side's folder (or `what` else) is not there: which side, the path and why.
std::string MissingSideText(int side, const std::string& path, const std::string& reason,
                            std::string_view what = "folder");

// The document of one folder comparison: the definition, the context with the root item, the
// rows both panes show, and the per-document display settings. Comparisons run on the caller's
// thread with the progress in the main window's status bar.
class CFolderCompareDoc : public CCompareDoc
{
public:
    static constexpr std::string_view kBinaryAsTextQuestion = "Binary file(s) cannot compare as text.\nCompare as binary?";

    // The application's holders; they outlive the document.
    CFolderCompareDoc(ICompareDocHost& host, const CGeneralOptions& options, CFolderComparer& folderComparer,
                      const CTextComparer& textComparer);
    ~CFolderCompareDoc() override;

    CFolderCompareParams* GetFolderParams() const;
    CFolderCompareContext* GetContext() const { return m_pContext.get(); }
    CCompareContext& GetResult() override;
    CFolderCompareItem* GetRootItem() const;
    CFolderCompareRows& GetRows() { return m_rows; }
    const CFolderCompareRows& GetRows() const { return m_rows; }

    virtual bool IsSideReadOnly(int side) const;
    virtual bool HasSide(int side) const;
    virtual bool HasBothSides() const;
    void SetSideReadOnly(int side, bool readOnly) override;
    bool OpenComparison(const CCompareParams& params) override;
    // The first comparison, rescanning, once the frame shows.
    void OnFirstShown() override { CompareAndRefresh(true); }
    virtual CFolderCompareItem* GetRowItem(int row) const { return m_rows.GetRowItem(row); }
    virtual void SetSidePath(int side, const std::string& path, bool addToRecent);
    virtual void CompareAndRefresh(bool rescan);
    virtual bool Reopen();
    virtual void CompareAll(bool rescan);
    virtual void CompareItemTree(CFolderCompareItem* item, int mode, bool reload, bool recompare);
    virtual void CompareItem(CFolderCompareItem* item, bool reload, bool recompare);
    virtual void CompareItemChildren(CFolderCompareItem* item, int mode, bool rescan, bool rebuild);
    // Opens the comparison again with new roots (null keeps a side); false when a new root cannot
    // be a side of this comparison.
    bool ChangeFolders(const std::string* left, const std::string* right);
    // Whether `path` can be a root of this comparison: an existing folder here.
    virtual bool CanBeSide(const std::string& path) const;

    // Row synchronisation, for both panes at once (they share the rows).
    void SetViewMode(int mode);
    void InsertChildRows(CFolderCompareItem* item, int mode, bool all);
    void RefreshRows(CFolderCompareItem* item);
    void RefreshSubtreeRows(CFolderCompareItem* item, int mode);
    void RemoveRows(CFolderCompareItem* item);
    void RemoveItemRows(CFolderCompareItem* item);
    void CollapseRows(CFolderCompareItem* item);

    // A pane asks to expand a folder row: its children are built first when they are not.
    bool ExpandItem(CFolderCompareItem* item);
    // "Expand All": every folder, building what is not built; "Collapse All".
    void ExpandAll();
    void CollapseAll();
    // The pane commands on the selected items.
    void RecompareItems(const std::vector<CFolderCompareItem*>& items, bool reload);
    void HideItems(const std::vector<CFolderCompareItem*>& items);
    void ExcludeItems(const std::vector<CFolderCompareItem*>& items);
    // "Compare": a comparison of the item's two objects in a window of its own.
    virtual void CompareItemObjects(CFolderCompareItem* item);
    // "Open": the item's object on `side` in the program that shows it.
    void OpenItemSide(CFolderCompareItem* item, int side);

    // The display-filter word, the visible-column mask and the switches.
    std::uint32_t GetDisplayFilters() const { return m_dwDisplayFilters; }
    virtual void SetDisplayFilters(std::uint32_t filters);
    std::uint32_t GetVisibleColumns() const { return m_dwVisibleColumns; }
    bool IsColumnVisible(int column) const { return (m_dwVisibleColumns & (1u << column)) != 0; }
    void ToggleColumn(int column);
    bool IsSuppressFilters() const { return m_bSuppressFilters; }
    void SetSuppressFilters(bool suppress);
    bool IsQuickMergeMode() const { return m_bQuickMergeMode; }
    int GetPrintTarget() const { return m_nPrintTarget; }
    void SwapPanes();
    void ShowHiddenItems();
    // "Comparison Properties": the definition dialog edits a copy; changed roots reopen the
    // comparison, changed methods, options or filters compare again, read-only states apply.
    void EditProperties();
    void ApplyProperties(const CFolderCompareParams& edited);

    // Item messages posted by workers and file operations (WM_ITEM_EXPAND ... WM_ITEM_REINSERT_ALL).
    void OnItemMessage(unsigned message, std::uintptr_t wParam, CFolderCompareItem* item);
    // The preparation run before a report: every level, on a progress dialog's worker thread.
    bool PrepareCompleteComparison();
    // The comparison's overall result again, after file operations changed items in place.
    void RecomputeStatus() { UpdateContextStatus(); }

    // The items of the built tree that could not be compared (the root included), as of the last
    // status update.
    int GetErrorCount() const { return m_nErrorCount; }

    // The comparison's mode for the definition: 2 with auto-scan, else 1.
    int GetCompareMode() const;

    // Whether a comparison runs on a worker thread now; the items are the worker's until it ends,
    // so the rows are empty meanwhile and commands that touch items wait.
    bool IsRunning() const { return m_bRunning; }
    // The run that starts or runs only adds items (a folder's first level): the items the views
    // had before are still there when it ends.
    bool RunKeepsItems() const { return m_bRunKeepsItems; }
    // Reload is between dropping the items and comparing the new ones: the views keep what they
    // remembered until the rows come back.
    bool IsReopening() const { return m_bReopening; }
    // Asks the running comparison to stop after the item it is comparing; the rows come back
    // with what was compared.
    void RequestCancel() { m_cancel = 1; }
    // How far the running comparison is: the items compared so far and what it compares now.
    std::int64_t GetRunItemCount() const;
    std::string GetRunProgressText() const;
    void OnPostedMessage(const CPostedMessage& message) override;

protected:
    // The end of opening once the context has opened: the methods, the rows, a word for each missing
    // side (a `what` of that side), the paths and the read-only flags, then the comparison itself.
    bool FinishOpening(const CCompareParams& params, std::string_view what);
    // For the documents of other comparison types built on this one (projects).
    CFolderCompareDoc(int type, ICompareDocHost& host, const CGeneralOptions& options, CFolderComparer& folderComparer,
                      const CTextComparer& textComparer);
    // The document's display settings from the folder comparison settings.
    void TakeSettings();
    void StoreSetting(const char* name, std::uint32_t value) const;
    virtual void ResetDocument();
    void UpdateContextStatus();
    void BeginRun();
    CProcessCallback* StatusProgress() const;

    CFolderComparer& m_folderComparer;
    const CTextComparer& m_textComparer;
    std::unique_ptr<CFolderCompareContext> m_pContext;
    CFolderCompareRows m_rows;
    std::uint32_t m_dwDisplayFilters = 0x333;
    std::uint32_t m_dwVisibleColumns = 0xFF;
    bool m_bSuppressFilters = false;
    int m_nPrintTarget = 3;
    bool m_bQuickMergeMode = false;
    std::array<bool, 2> m_bReadOnly{false, false};
    CancelFlag m_cancel{0};
    bool m_bRunning = false;
    bool m_bRunKeepsItems = false;
    int m_nErrorCount = 0;
    bool m_bReopening = false;
    std::thread m_worker;
    std::function<void()> m_finish;

    // Passes a run's progress on to the status bar and keeps a count of the items and the last
    // text, for the panes to show while the run empties them; written by the run's thread.
    class CRunProgress : public CProcessCallback
    {
    public:
        // The run begins and ends the progress of `next` once, whatever its levels do.
        void Start(CProcessCallback* next);
        void Finish();
        int BeginProgress() override;
        int EndProgress() override;
        int SetProgressText(std::string_view text) override;
        int SetProgress(int kind, std::int32_t value) override;
        std::int64_t GetCount() const { return m_nCount; }
        std::string GetText() const;

    private:
        CProcessCallback* m_pNext = nullptr;
        std::atomic<std::int64_t> m_nCount{0};
        mutable std::mutex m_mutex;
        std::string m_strText;
    };
    CRunProgress m_runProgress;

    // Runs `work` on the items, then `finish` and the status update: on a worker thread when the
    // user interface keeps drawing meanwhile, else at once.
    void RunOnItems(std::function<void(CProcessCallback*, const CancelFlag*)> work, std::function<void()> finish,
                    bool keepsItems = false);
    // Stops a running comparison and waits for it (the document is going away).
    void CancelRun();

private:
    // The rows are laid out at once where a window shows them, else when next asked for.
    bool LaysOutRowsNow() const;
    // The rows again after the items changed.
    void RebuildRows();
    void RegisterCommands();
    void ApplyDisplayFilterCommand(unsigned id);
    void UpdateDisplayFilterCommand(unsigned id, CCmdUI& ui) const;
    void UpOneLevelBoth();
    void ApplyFilters();
    // CompareAll, also building the levels of the folders the rows keep expanded.
    void CompareAllKeeping(bool rescan);
};

// The document the folder comparison template creates: it takes the visible columns and the
// display filters from the settings and carries the folder comparison icon.
class CFolderCompareDocEx : public CFolderCompareDoc
{
public:
    static constexpr int kIconId = 121;
    CFolderCompareDocEx(ICompareDocHost& host, const CGeneralOptions& options, CFolderComparer& folderComparer,
                        const CTextComparer& textComparer);
};
