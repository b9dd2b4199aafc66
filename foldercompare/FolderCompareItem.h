#pragma once

#include "filesystem/Folder.h"
#include "filesystem/ObjectPool.h"
#include "foldercompare/FolderCompareDiffCode.h"
#include "foldercompare/FolderCompareMethods.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class CComboFilters;
class CFolderCompareItem;
class CFolderCompareParams;
class CItemMessageTarget;
class CProcessCallback;

// Flags of a comparison item.
inline constexpr std::uint32_t ITEM_FLAG_MAYHAVECHILDREN = 0x1; // its folders hold an entry the filters keep
inline constexpr std::uint32_t ITEM_FLAG_HIDDEN = 0x10;         // hidden by the user
inline constexpr std::uint32_t ITEM_FLAG_EXCLUDED = 0x20;       // by the filters or by the user
inline constexpr std::uint32_t ITEM_FLAG_COMPARED = 0x100;
inline constexpr std::uint32_t ITEM_FLAG_CHILDRENBUILT = 0x200; // scanned, paired, filtered, compared

// Display-filter word: which rows the views show.
inline constexpr std::uint32_t DISPLAY_IDENTICAL = 0x1;
inline constexpr std::uint32_t DISPLAY_DIFFERENT = 0x2;
inline constexpr std::uint32_t DISPLAY_LEFTORPHANS = 0x10;
inline constexpr std::uint32_t DISPLAY_RIGHTORPHANS = 0x20;
inline constexpr std::uint32_t DISPLAY_LEFTNEWER = 0x100;
inline constexpr std::uint32_t DISPLAY_RIGHTNEWER = 0x200;
inline constexpr std::uint32_t DISPLAY_ALL = 0x333;

// Modes of CompareChildren and CompareTree.
inline constexpr int COMPARE_MODE_ITEM = 0;    // the item alone
inline constexpr int COMPARE_MODE_LEVEL = 1;   // its children, one level
inline constexpr int COMPARE_MODE_SUBTREE = 2; // the whole subtree

// Selection commands of the comparison views.
inline constexpr int ID_SELECT_ALLFILES = 43510;
inline constexpr int ID_SELECT_ALLDIFFERENT = 43511;
inline constexpr int ID_SELECT_DIFFERENTBUTORPHANS = 43512;
inline constexpr int ID_SELECT_ORPHANS = 43513;
inline constexpr int ID_SELECT_LEFTORPHANS = 43514;
inline constexpr int ID_SELECT_RIGHTORPHANS = 43515;
inline constexpr int ID_SELECT_LEFTNEWER = 43516;
inline constexpr int ID_SELECT_RIGHTNEWER = 43517;
inline constexpr int ID_SELECT_LEFTNEWERANDORPHANS = 43518;
inline constexpr int ID_SELECT_RIGHTNEWERANDORPHANS = 43519;

// The flags of a comparison item in one byte: the ITEM_FLAG_* bits (other bits are not kept) and the
// item's own two. Reads and writes like the flags word.
class CItemFlagBits
{
public:
    operator std::uint32_t() const { return Unpack(m_bits); }
    CItemFlagBits& operator=(std::uint32_t flags)
    {
        m_bits = static_cast<std::uint8_t>(Pack(flags) | (m_bits & kOwnBits));
        return *this;
    }
    CItemFlagBits& operator|=(std::uint32_t flags) { return *this = Unpack(m_bits) | flags; }
    CItemFlagBits& operator&=(std::uint32_t flags) { return *this = Unpack(m_bits) & flags; }

    bool OwnsSides() const { return (m_bits & kOwnsSides) != 0; }
    bool HasMethods() const { return (m_bits & kHasMethods) != 0; }
    void SetOwnsSides(bool on) { SetOwn(kOwnsSides, on); }
    void SetHasMethods(bool on) { SetOwn(kHasMethods, on); }

private:
    static constexpr std::uint32_t kFlags[] = {ITEM_FLAG_MAYHAVECHILDREN, ITEM_FLAG_HIDDEN,
                                               ITEM_FLAG_EXCLUDED, ITEM_FLAG_COMPARED,
                                               ITEM_FLAG_CHILDRENBUILT};
    static constexpr std::uint8_t kOwnsSides = 0x20;
    static constexpr std::uint8_t kHasMethods = 0x40;
    static constexpr std::uint8_t kOwnBits = kOwnsSides | kHasMethods;

    static std::uint32_t Pack(std::uint32_t flags)
    {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < std::size(kFlags); ++i)
            if ((flags & kFlags[i]) != 0)
                bits |= 1u << i;
        return bits;
    }
    static std::uint32_t Unpack(std::uint32_t bits)
    {
        std::uint32_t flags = 0;
        for (std::size_t i = 0; i < std::size(kFlags); ++i)
            if ((bits & (1u << i)) != 0)
                flags |= kFlags[i];
        return flags;
    }
    void SetOwn(std::uint8_t bit, bool on)
    {
        m_bits = static_cast<std::uint8_t>(on ? (m_bits | bit) : (m_bits & ~bit));
    }

    std::uint8_t m_bits = 0;
};

// The cancel flag of a comparison: written by the user-interface thread, read between children.
using CancelFlag = std::atomic<int>;

inline bool IsCancelled(const CancelFlag* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) != 0;
}

// What was done for one child before its turn came (the children of a level are read and listed
// ahead on several threads): the binary method's outcome for a file pair, m_bDone when it was read;
// for a folder pair whose folders were all listed, whether they hold an entry the filters keep
// (m_nChildren 1 or 0; -1 when not listed ahead).
struct BINARY_READ_AHEAD
{
    int m_nResult = 0;
    std::uint32_t m_dwContent = 0;
    bool m_bDone = false;
    std::int8_t m_nChildren = -1;
};

// The children of an item, in pairing order. The item owns them.
class CFolderCompareItemPtrArray : public std::vector<CFolderCompareItem*>
{
public:
    QUORVANE_POOLED_ALLOCATION
};

// One pair of a folder comparison: the left and the right tree object at the same place under the
// two roots (either may be missing), the outcome of comparing them, and for a folder pair the
// aggregate of its children. Side index 0 is the left side, 1 the right side. CFolderPairing builds
// the children; the file operations that change items live in fileops/, above this folder.
class CFolderCompareItem : public CFolderCompareDiffCode
{
public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    QUORVANE_POOLED_ALLOCATION

    CFolderCompareItem(CFolderItem* left, CFolderItem* right);
    // Destroys the children (not the tree objects, which their folders own).
    ~CFolderCompareItem() override;
    CFolderCompareItem(const CFolderCompareItem&) = delete;
    CFolderCompareItem& operator=(const CFolderCompareItem&) = delete;

    virtual bool IsPending() const { return m_dwStatus == ITEM_STATUS_PENDING; }
    virtual bool IsSamePath() const { return m_dwStatus == ITEM_STATUS_SAMEPATH; }
    virtual bool IsIdentical() const { return m_dwStatus == ITEM_STATUS_IDENTICAL; }
    virtual bool IsDifferent() const { return m_dwStatus == ITEM_STATUS_DIFFERENT; }
    virtual bool IsError() const { return m_dwStatus == ITEM_STATUS_ERROR; }
    virtual std::uint32_t GetStatus() const { return m_dwStatus; }
    // Detaches the item from its parent and destroys it with its children.
    virtual void Remove();
    // Every present side is a folder.
    virtual bool IsFolderItem() const;
    // The directory attribute of the left side, or of the right one when the left is missing.
    virtual bool IsFolder() const;
    virtual bool IsFile() const { return !IsFolder(); }
    // 2 with child items; else 1 when the item may have children; else 0.
    virtual int GetChildState() const;
    virtual int GetChildCount() const;
    virtual bool HasSide(int index) const { return m_sides[index] != nullptr; }
    virtual bool HasBothSides() const { return HasSide(kLeft) && HasSide(kRight); }
    virtual bool SideExists(int index) const;
    virtual bool BothSidesExist() const { return SideExists(kLeft) && SideExists(kRight); }
    virtual bool IsSideAvailable(int index) const { return HasSide(index) && SideExists(index); }
    virtual bool AreBothSidesAvailable() const { return IsSideAvailable(kLeft) && IsSideAvailable(kRight); }
    virtual bool IsSideOnDisk(int index) const { return IsSideAvailable(index); }
    virtual bool AreBothSidesOnDisk() const { return IsSideOnDisk(kLeft) && IsSideOnDisk(kRight); }
    // For the Type column: 4 for a folder; with both sides the left type unless it is text, then the
    // right one; with one side its type; 0 without sides.
    virtual int GetFileType() const;
    virtual int DetectFileType();
    virtual std::string GetName() const;
    // The same, without a copy: valid while the item's sides are.
    std::string_view GetNameView() const;
    virtual bool IsExcluded() const { return (m_dwFlags & ITEM_FLAG_EXCLUDED) != 0; }
    virtual bool IsHidden() const { return (m_dwFlags & ITEM_FLAG_HIDDEN) != 0; }
    virtual void UpdateStatus();
    virtual void Exclude();
    virtual void SetHidden(bool hidden);
    virtual void UnhideChildren();
    virtual int AddChild(CFolderCompareItem* item);
    virtual CFolderCompareItem* CreateChild(CFolderItem* left, CFolderItem* right);
    // The first child (only folder children with `foldersOnly`) whose side opposite to `index`
    // pairs with `object`; null when there is none.
    virtual CFolderCompareItem* FindChildByOtherSide(int index, const CFolderItem* object,
                                                     bool foldersOnly) const;
    // Compares the item unless it is compared already (or `recompare`), then its children down to
    // `mode`, then re-aggregates the ancestors. Returns the item's status.
    virtual int CompareTree(const CFolderCompareParams& params, int mode, bool reload, bool recompare,
                            CProcessCallback* progress, const CancelFlag* cancel);
    // Compares the item alone; a folder item drops its children first when `reload` or `recompare`.
    virtual int CompareOne(const CFolderCompareParams& params, bool reload, bool recompare,
                           const CancelFlag* cancel);
    // Builds (scan with `rescan`, pair, filter) and compares the children one level or, in mode 2,
    // the whole subtree (CFolderPairing). 0 on success, -1 when this level cannot be built.
    virtual int CompareChildren(const CFolderCompareParams& params, int mode, bool rescan, bool rebuild,
                                CProcessCallback* progress, const CancelFlag* cancel);
    // Aggregates the children into the state, updates the status, and does the same for every
    // ancestor up to the root.
    virtual int UpdateState();
    // Runs the definition's methods on this pair; returns the difference bits. `readAhead` is the
    // binary method's outcome when it was read ahead for this pair.
    virtual std::uint32_t Compare(const CFolderCompareParams& params, const CancelFlag* cancel,
                                  const BINARY_READ_AHEAD* readAhead = nullptr);
    virtual int CompareFileType();
    virtual int CompareTime();
    virtual int CompareSize();
    virtual int CompareAttributes();
    virtual int CompareVersion();
    virtual int CompareCRC();
    // Reads both files unless their outcome was read ahead.
    virtual int CompareBinary(const BINARY_READ_AHEAD* readAhead = nullptr);
    virtual int CompareText();
    // The order in which the pairing walks the two folders' entries; 0 pairs them.
    virtual int CompareNames(const CFolderItem& a, const CFolderItem& b) const;
    // For a folder item: sets ITEM_FLAG_MAYHAVECHILDREN when either folder holds an entry the
    // filters keep, found without building children.
    virtual void ProbeChildren(const CComboFilters& filters);
    // A copy of side `source` over the other side that the item makes itself (0 or -1), or
    // kCopyLeftToFileOperations when the file operations copy it as a folder comparison's item.
    static constexpr int kCopyLeftToFileOperations = -2;
    virtual int CopyToOtherSideItself(int /*source*/, std::uint32_t /*shellFlags*/, int /*mode*/,
                                      CItemMessageTarget* /*window*/)
    {
        return kCopyLeftToFileOperations;
    }

    static constexpr int OtherSide(int index) { return 1 - index; }
    CFolderItem* GetSide(int index) const { return m_sides[index]; }
    // Points side `index` at another tree object (or none); the object stays its folder's.
    void SetSide(int index, CFolderItem* side) { m_sides[index] = side; }
    CFolderCompareItem* GetParent() const { return m_pParent; }
    const CFolderCompareItemPtrArray* GetChildren() const { return m_pChildren.get(); }
    CFolderCompareItem* GetChild(int index) const { return (*m_pChildren)[static_cast<std::size_t>(index)]; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    void SetFlags(std::uint32_t flags, bool on)
    {
        m_dwFlags = on ? (m_dwFlags | flags) : (m_dwFlags & ~flags);
    }
    // A root item owns its two root folders and destroys them with itself.
    void SetOwnsSides(bool owns) { m_dwFlags.SetOwnsSides(owns); }
    int FindChild(const CFolderCompareItem* item) const;
    // Removes the child from the array without destroying it; false when it is not a child.
    bool DetachChild(CFolderCompareItem* item);
    void RemoveAllChildren();
    // Makes room for `count` more children ahead of a pairing that creates them one by one.
    void ReserveChildren(std::size_t count);
    // Detaches and destroys, keeping the others in order, every child for which `remove` is true.
    // `remove` sees each child once and must leave this item's children as they are.
    void RemoveChildrenIf(const std::function<bool(CFolderCompareItem&)>& remove);
    // A present side that cannot be read: an entry in error, or a folder that cannot be listed.
    bool HasSideError() const;
    // Why the item is in error, for listings: the side's path and the system's reason, or that the
    // contents could not be read. Empty when the item is not in error.
    std::string GetErrorText() const;
    // Swaps the sides of the whole subtree.
    void SwapSides();
    // The methods (with the settings they read) used below this item; an item without its own
    // uses its parent's, and the root falls back to the default settings.
    void SetMethods(const CFolderCompareMethods& methods);
    const CFolderCompareMethods& GetMethods() const;
    // The aggregation of this item alone (UpdateState without the ancestors); false when nothing
    // could be aggregated.
    bool AggregateChildren();
    // Both sides are one object on the disk (the same device and inode, or one name in one folder),
    // however their paths are written. Needs both sides.
    bool IsSameObjectOnDisk() const;

protected:
    void RefreshSides();

    // In the byte behind the codes. An item with methods of its own (a root, usually) keeps them
    // apart, by item.
    CItemFlagBits m_dwFlags;
    std::array<CFolderItem*, 2> m_sides{};
    CFolderCompareItem* m_pParent = nullptr;
    std::unique_ptr<CFolderCompareItemPtrArray> m_pChildren;
};

// Whether the display-filter word hides the item in the views.
bool IsHiddenByDisplayFilter(std::uint32_t filters, CFolderCompareItem& item);
// Whether a selection command (43510 to 43519) selects the item.
bool MatchesSelection(int command, CFolderCompareItem& item);
