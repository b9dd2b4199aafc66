#pragma once

#include "foldercompare/FolderCompareItem.h"
#include "foldercompare/FolderCompareMethods.h"
#include "foldercompare/ReadPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

class CComboFilters;
class CFolderDescriptorScope;
class CFolderCompareParams;
class CProcessCallback;

// Builds the children of folder items and compares them: lists the two folders of a pair, pairs
// their entries by name into child items, marks the children the filters exclude and compares the
// others, for one level or level after level through a subtree. One object serves one run, with
// its definition, progress callback and cancel flag.
class CFolderPairing
{
public:
    // A left and a right entry that stand at the same place; either may be missing.
    using ENTRY_PAIR = std::array<CFolderItem*, 2>;

    CFolderPairing(const CFolderCompareParams& params, CProcessCallback* progress, const CancelFlag* cancel);

    // Builds (scan with `rescan`, pair, filter) and compares the item's children one level or, in
    // COMPARE_MODE_SUBTREE, the whole subtree; then re-aggregates the item and its ancestors. 0 on
    // success, -1 when the item's own level cannot be built.
    int CompareChildren(CFolderCompareItem& item, int mode, bool rescan, bool rebuild) const;

    // The merge walk over two folders' entries, each sorted in the order of `item.CompareNames`:
    // equal names pair, the one that orders first is an orphan, and whatever is left of one list
    // after the other ends is orphans.
    static std::vector<ENTRY_PAIR> PairEntries(const CFolderItems& left, const CFolderItems& right,
                                               const CFolderCompareItem& item);

private:
    // One level, in its steps: nothing when it is built already (unless `rebuild`) or nothing can
    // be below; -1 when it cannot be built.
    int BuildLevel(CFolderCompareItem& item, bool rescan, bool rebuild, CProcessCallback* progress) const;
    // The levels below `item` (built already), depth first on this thread, aggregating each.
    void BuildLevelsInOrder(CFolderCompareItem& item, bool rescan, bool rebuild) const;
    // The same on the read pool's threads, one level at a time each; aggregated once all are built.
    void BuildLevelsShared(CFolderCompareItem& item, bool rescan, bool rebuild) const;
    // Whether `folder` was listed ahead in this run and not used since; uses it up, handing over the
    // descriptor it was listed through in `fd`, which the caller then closes (-1 when none was kept,
    // or it is in another thread's descriptor table).
    bool TakeScannedAhead(CFolder* folder, int& fd) const;
    // A descriptor a folder was listed through, and the descriptor table it is in
    // (platform::DescriptorTableId): only a thread on that table can use or close it.
    struct KEPT_DESCRIPTOR
    {
        int m_fd = -1;
        int m_nTable = 0;
    };
    // Records each folder as listed ahead, with the descriptor it was listed through (or -1).
    void KeepScannedAhead(std::span<const std::pair<CFolder*, KEPT_DESCRIPTOR>> listed) const;
    // Forgets every folder listed ahead, closing the descriptors kept; the files they list are
    // described, as their level will not be built in this run. On the caller's thread.
    void ReleaseScannedAhead() const;
    // Closes a kept descriptor on its own table, or leaves it for a thread on that table to close;
    // `counted`: whether m_nHeldDescriptors counts it already. Under m_scannedLock.
    void DropKeptDescriptor(const KEPT_DESCRIPTOR& kept, bool counted) const;
    // Closes the descriptors other threads left for the calling thread's table. Under m_scannedLock.
    void CloseOwnForeignDescriptors() const;
    // Closes every kept descriptor in the calling thread's table: a read thread does so before its
    // part of the run ends, as no other thread can.
    void CloseOwnKeptDescriptors() const;
    // Drops the children and lists each present side's folder again; false for a file item.
    // `listedThrough`: per side, the descriptor a folder listed ahead was listed through, or -1.
    bool ScanSides(CFolderCompareItem& item, std::array<int, 2>& listedThrough) const;
    // The work of a level that can run on the read pool before its children are compared in order:
    // the binary method on the file pairs it will read (both sides there, equal sizes, not empty)
    // and, in a run that scans the subtree, the listing of the children's folders. One result per
    // child, or none when there is too little to share.
    std::vector<BINARY_READ_AHEAD> WorkAhead(const CFolderCompareItemPtrArray& children,
                                             CFolderDescriptorScope& folders) const;
    // The binary method on a batch of file pairs read ahead, choosing how the files listed without a
    // description are described from the share of pairs of unequal sizes this run has met.
    void ComparePairsAhead(std::span<CFolderCompareMethods::BINARY_PAIR> pairs) const;
    // Runs `body` over the pieces [0, count) of a level's work: on the read pool, or, while the
    // levels are built on the pool's threads, with the help of the threads that have no level to
    // build (one large level would otherwise keep one thread busy while the others wait). Alone
    // while the pool has no threads and the pieces' `weight` is below kPiecesWorthThreads.
    void RunPieces(std::size_t count, std::size_t weight,
                   const std::function<void(const readpool::NextIndex&)>& body) const;
    // Drops the children and creates one child per pair of the two folders' sorted entries; false
    // for a file item.
    static bool PairChildren(CFolderCompareItem& item);
    // Marks the children that the filters exclude, until the cancel flag is set.
    void ApplyFiltersToChildren(CFolderCompareItem& item) const;
    // Excluded only when every present side is; a child that may have children never is.
    static bool IsExcludedByFilters(CFolderCompareItem& child, const CComboFilters& filters);
    // Compares each child that is not excluded, in order, until the cancel flag is set; then marks
    // the level built, even after a cancel.
    // `listedThrough`: descriptors of the item's folders to read the children through (the level
    // takes them over), or -1.
    void CompareChildItems(CFolderCompareItem& item, CProcessCallback* progress,
                           const std::array<int, 2>& listedThrough) const;

    const CFolderCompareParams& m_params;
    CProcessCallback* m_pProgress;
    const CancelFlag* m_pCancel;
    mutable bool m_bScanAhead = false;
    // BuildLevelsShared works on this thread alone, before the threads are made.
    mutable bool m_bBuildingAlone = false;
    // The run lists regular files without their description, which the reads of the binary method
    // then take from the files they open, and CompareChildItems from a lookup for the rest.
    mutable bool m_bFilesUndescribed = false;
    // The file pairs this run read ahead, and how many of them had files of unequal sizes: which way
    // the files listed without a description are best described (CompareBinaryPairs).
    mutable std::atomic<std::uint64_t> m_nPairsSeen{0};
    mutable std::atomic<std::uint64_t> m_nPairsOfUnequalSize{0};
    // While BuildLevelsShared runs: the levels waiting to be built and the pieces offered.
    struct LEVEL_SHARING;
    mutable LEVEL_SHARING* m_pSharing = nullptr;
    // The folders listed ahead whose level has not been built yet, with the descriptor each was
    // listed through (-1 when not kept).
    mutable std::unordered_map<CFolder*, KEPT_DESCRIPTOR> m_scannedAhead;
    // Kept descriptors open, in any table: those waiting in m_scannedAhead and m_foreignDescriptors.
    mutable std::size_t m_nHeldDescriptors = 0;
    // Kept descriptors that threads on another table let go of, for a thread on theirs to close.
    mutable std::vector<KEPT_DESCRIPTOR> m_foreignDescriptors;
    mutable std::mutex m_scannedLock;
    static constexpr std::size_t kMostHeldDescriptors = 256;
    // Until the read pool's threads are made, a run works alone: starting them and sharing the
    // process with them costs about as much as comparing a hundred small files. A level's pieces, or
    // the entries of the levels built so far, from which on they are worth it.
    static constexpr std::size_t kPiecesWorthThreads = 128;
    static constexpr std::size_t kEntriesWorthThreads = 64;
};
