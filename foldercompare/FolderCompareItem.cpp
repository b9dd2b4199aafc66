/*
 * Holds the tree of comparison items: each item pairs a left and a right tree object (either may
 * be missing), records the outcome of comparing them, and for a folder pair sums up its children.
 * CompareTree and CompareOne call Compare. Compare runs the methods enabled in the parameters into
 * the difference bits and the content result, and UpdateStatus turns those and the state into one
 * status. UpdateState and AggregateChildren carry a child's outcome up through every ancestor.
 * Children are raw pointers owned through m_pChildren, with m_pParent as the back link, and an
 * item's own methods live in a side table keyed by the item's address.
 */
#include "foldercompare/FolderCompareItem.h"

#include "definitions/FolderCompareParams.h"
#include "filesystem/ComboFilters.h"
#include "filesystem/ObjectSideTable.h"
#include "foldercompare/FolderPairing.h"
#include "platform/FileSystemEntry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

// Flags start at zero, so a new item neither owns its sides nor has methods of its own until
// SetOwnsSides or SetMethods marks it.
CFolderCompareItem::CFolderCompareItem(CFolderItem* left, CFolderItem* right) : m_sides{left, right} {}

CFolderCompareItem::~CFolderCompareItem()
{
    // The children are destroyed first. The sides are deleted only by an item marked as owning
    // them; other items only point into trees their folders own.
    RemoveAllChildren();
    if (m_dwFlags.OwnsSides())
        for (CFolderItem* side : m_sides)
            delete side;
    // The table entry is keyed by this address. Erasing it keeps a later item allocated at the
    // same address from inheriting these methods, and GetMethods' per-thread cache compares the
    // table's erasure count.
    if (m_dwFlags.HasMethods())
        CObjectSideTable<CFolderCompareMethods>::Instance().Erase(this);
}

void CFolderCompareItem::RemoveAllChildren()
{
    if (!m_pChildren)
        return;
    // Without recursion: a deep tree must not cost stack.
    std::vector<CFolderCompareItem*> pending(m_pChildren->begin(), m_pChildren->end());
    // This item's array is released before any child is deleted, so nothing here still points at a
    // freed child.
    m_pChildren.reset();
    while (!pending.empty())
    {
        CFolderCompareItem* item = pending.back();
        pending.pop_back();
        if (item->m_pChildren)
        {
            // Each child's grandchildren move onto the stack and its array is reset before the
            // delete, so the child's destructor finds no children and returns at once instead of
            // recursing.
            pending.insert(pending.end(), item->m_pChildren->begin(), item->m_pChildren->end());
            item->m_pChildren.reset();
        }
        delete item;
    }
}

void CFolderCompareItem::ReserveChildren(std::size_t count)
{
    // A zero count creates no array. An array left empty by a reservation still counts as no
    // children in GetChildState and AggregateChildren.
    if (count == 0)
        return;
    if (!m_pChildren)
        m_pChildren = std::make_unique<CFolderCompareItemPtrArray>();
    // The reservation is on top of the present size: 3 children and a count of 5 reserve room for
    // 8.
    m_pChildren->reserve(m_pChildren->size() + count);
}

void CFolderCompareItem::RemoveChildrenIf(const std::function<bool(CFolderCompareItem&)>& remove)
{
    if (!m_pChildren)
        return;
    auto& children = *m_pChildren;
    // `kept` is the write index of an in-place compaction. For children A, B, C with B removed, A
    // stays at 0, C is written to 1, and the array shrinks to 2.
    std::size_t kept = 0;
    for (CFolderCompareItem* child : children)
    {
        if (!remove(*child))
        {
            children[kept++] = child;
            continue;
        }
        // The back link is cleared before the delete; the child's destructor then frees its own
        // subtree.
        child->m_pParent = nullptr;
        delete child;
    }
    children.resize(kept);
    // An emptied array is dropped, so "no array" keeps meaning "no children".
    if (children.empty())
        m_pChildren.reset();
}

void CFolderCompareItem::Remove()
{
    // The item is detached first so the parent's array keeps no dangling pointer. After `delete
    // this` the caller must not touch the item.
    if (m_pParent != nullptr)
        m_pParent->DetachChild(this);
    delete this;
}

bool CFolderCompareItem::IsFolderItem() const
{
    // Missing sides are skipped, so a folder with no partner still counts. A file on either side,
    // or no side at all, gives false.
    bool any = false;
    for (const CFolderItem* side : m_sides)
    {
        if (side == nullptr)
            continue;
        if (!side->IsFolder())
            return false;
        any = true;
    }
    return any;
}

bool CFolderCompareItem::IsFolder() const
{
    // Reads the directory attribute of the left side only, unless it is missing. A left file
    // paired with a right folder therefore gives false, unlike IsFolderItem.
    const CFolderItem* side = m_sides[kLeft] != nullptr ? m_sides[kLeft] : m_sides[kRight];
    return side != nullptr && side->HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY);
}

int CFolderCompareItem::GetChildState() const
{
    // Needs a non-empty array; a reserved but empty array falls through to the may-have-children
    // flag.
    if (m_pChildren && !m_pChildren->empty())
        return 2;
    return (m_dwFlags & ITEM_FLAG_MAYHAVECHILDREN) != 0 ? 1 : 0;
}

int CFolderCompareItem::GetChildCount() const
{
    return m_pChildren ? static_cast<int>(m_pChildren->size()) : 0;
}

bool CFolderCompareItem::SideExists(int index) const
{
    return m_sides[index] != nullptr && m_sides[index]->Exists();
}

int CFolderCompareItem::GetFileType() const
{
    if (IsFolder())
        return 4;
    if (HasBothSides())
    {
        const int left = m_sides[kLeft]->GetFileType();
        // Type 1 is the text type the header describes. Left 1 with right 3 gives 3; left 2 gives
        // 2 whatever the right is.
        return left != 1 ? left : m_sides[kRight]->GetFileType();
    }
    for (const CFolderItem* side : m_sides)
        if (side != nullptr)
            return side->GetFileType();
    return 0;
}

int CFolderCompareItem::DetectFileType()
{
    // Detection runs only on sides that are not folders, always with `false`; the result is then
    // read back through GetFileType.
    for (CFolderItem* side : m_sides)
        if (side != nullptr && !side->IsFolder())
            side->DetectFileType(false);
    return GetFileType();
}

std::string CFolderCompareItem::GetName() const
{
    // The left name wins when present. A pair's sides are expected to carry the same name, since
    // pairing matches them by CompareNames.
    for (const CFolderItem* side : m_sides)
        if (side != nullptr)
            return side->GetName();
    return {};
}

std::string_view CFolderCompareItem::GetNameView() const
{
    for (const CFolderItem* side : m_sides)
        if (side != nullptr)
            return side->GetNameView();
    return {};
}

bool CFolderCompareItem::HasSideError() const
{
    for (const CFolderItem* side : m_sides)
    {
        if (side == nullptr)
            continue;
        if (side->GetError() != 0)
            return true;
        // A folder can be free of its own error yet unlistable; that scan error counts as a side
        // error too.
        if (const CFolder* folder = side->AsFolder(); folder != nullptr && folder->GetScanError() != 0)
            return true;
    }
    return false;
}

std::string CFolderCompareItem::GetErrorText() const
{
    // Only an item whose status is error gets a text. The sides are tried left then right, and the
    // first cause found is reported.
    if (m_dwStatus != ITEM_STATUS_ERROR)
        return {};
    for (const CFolderItem* side : m_sides)
    {
        if (side == nullptr)
            continue;
        // ELOOP on a folder is a link leading back into its own path, which Compare refuses to
        // enter, so it gets its own message rather than the system's text.
        if (side->GetError() == ELOOP && side->IsFolder())
            return side->GetPath() + ": a link back into a folder of its own path is not followed";
        if (side->GetError() != 0)
            return side->GetPath() + ": " + std::strerror(side->GetError());
        if (const CFolder* folder = side->AsFolder(); folder != nullptr && folder->GetScanError() != 0)
            return side->GetPath() + ": cannot be listed: " + std::strerror(folder->GetScanError());
    }
    // Reached when the status is error but no side reports an error or scan error.
    return "The contents could not be read (a file is missing, unreadable, not a regular file, or changed "
           "while it was read).";
}

void CFolderCompareItem::UpdateStatus()
{
    if (HasBothSides())
    {
        // A same-path status set by Compare is kept; the state says nothing about such a pair.
        if (m_dwStatus == ITEM_STATUS_SAMEPATH)
            return;
        if (HasSideError())
        {
            m_dwStatus = ITEM_STATUS_ERROR;
            return;
        }
        switch (m_dwState)
        {
        case ITEM_STATE_UNDETERMINED:
            m_dwStatus = ITEM_STATUS_PENDING;
            break;
        case ITEM_STATE_EQUAL:
            // A content result is stored as the status itself. Without one, a folder pair counts
            // as identical whatever its difference bits (a time difference on folders alone does
            // not make them different), while a file pair needs zero bits.
            if (m_dwContentResult != CONTENT_NONE)
                m_dwStatus = m_dwContentResult;
            else
                m_dwStatus =
                    (IsFolderItem() || m_dwDiffBits == 0) ? ITEM_STATUS_IDENTICAL : ITEM_STATUS_DIFFERENT;
            break;
        default:
            m_dwStatus = m_dwContentResult != CONTENT_NONE ? m_dwContentResult : ITEM_STATUS_DIFFERENT;
            break;
        }
        return;
    }
    // An orphan has no content to compare. Once its state is determined it is different; until
    // then it is pending.
    m_dwContentResult = CONTENT_NONE;
    if (HasSideError())
        m_dwStatus = ITEM_STATUS_ERROR;
    else
        m_dwStatus = m_dwState != ITEM_STATE_UNDETERMINED ? ITEM_STATUS_DIFFERENT : ITEM_STATUS_PENDING;
}

void CFolderCompareItem::Exclude()
{
    // Only this item and its own sides are marked; children keep their flags.
    m_dwFlags |= ITEM_FLAG_EXCLUDED;
    for (CFolderItem* side : m_sides)
        if (side != nullptr)
            side->m_dwStatus |= FILE_STATUS_EXCLUDED;
}

void CFolderCompareItem::SetHidden(bool hidden)
{
    if (hidden)
        m_dwFlags |= ITEM_FLAG_HIDDEN;
    else
        m_dwFlags &= ~ITEM_FLAG_HIDDEN;
}

void CFolderCompareItem::UnhideChildren()
{
    if (m_pChildren)
        for (CFolderCompareItem* child : *m_pChildren)
            child->SetHidden(false);
}

int CFolderCompareItem::AddChild(CFolderCompareItem* item)
{
    if (!m_pChildren)
        m_pChildren = std::make_unique<CFolderCompareItemPtrArray>();
    m_pChildren->push_back(item);
    item->m_pParent = this;
    // Returns the new child's index: the first child gives 0. The child's previous parent, if any,
    // is not told.
    return static_cast<int>(m_pChildren->size()) - 1;
}

CFolderCompareItem* CFolderCompareItem::CreateChild(CFolderItem* left, CFolderItem* right)
{
    auto* item = new CFolderCompareItem(left, right);
    AddChild(item);
    // A new folder child has not been compared yet, so this item's state goes back to undetermined
    // until aggregation decides it.
    if (item->IsFolderItem())
        m_dwState = ITEM_STATE_UNDETERMINED;
    return item;
}

int CFolderCompareItem::FindChild(const CFolderCompareItem* item) const
{
    if (!m_pChildren)
        return -1;
    const auto it = std::find(m_pChildren->begin(), m_pChildren->end(), item);
    return it == m_pChildren->end() ? -1 : static_cast<int>(it - m_pChildren->begin());
}

bool CFolderCompareItem::DetachChild(CFolderCompareItem* item)
{
    const int index = FindChild(item);
    if (index < 0)
        return false;
    // Erasing keeps the remaining children in pairing order.
    m_pChildren->erase(m_pChildren->begin() + index);
    item->m_pParent = nullptr;
    if (m_pChildren->empty())
        m_pChildren.reset();
    return true;
}

CFolderCompareItem* CFolderCompareItem::FindChildByOtherSide(int index, const CFolderItem* object,
                                                             bool foldersOnly) const
{
    const int other = OtherSide(index);
    const CFolder* folder = m_sides[other] != nullptr ? m_sides[other]->AsFolder() : nullptr;
    // Returns null unless the opposite side is a folder that has been listed, even when child
    // items exist.
    if (object == nullptr || folder == nullptr || folder->GetChildren() == nullptr || !m_pChildren)
        return nullptr;
    for (CFolderCompareItem* child : *m_pChildren)
    {
        if (foldersOnly && !child->IsFolderItem())
            continue;
        const CFolderItem* side = child->m_sides[other];
        // Linear scan with the pairing order's test; the first child whose name compares as 0
        // wins.
        if (side != nullptr && CompareNames(*side, *object) == 0)
            return child;
    }
    return nullptr;
}

void CFolderCompareItem::RefreshSides()
{
    for (CFolderItem* side : m_sides)
        if (side != nullptr)
            side->Refresh();
}

int CFolderCompareItem::CompareTree(const CFolderCompareParams& params, int mode, bool reload, bool recompare,
                                    CProcessCallback* progress, const CancelFlag* cancel)
{
    // Clearing the compared flag is what makes Compare run again; `reload` alone does not.
    if (recompare)
        m_dwFlags &= ~ITEM_FLAG_COMPARED;
    if ((m_dwFlags & ITEM_FLAG_COMPARED) == 0)
    {
        if (reload)
            RefreshSides();
        Compare(params, cancel);
    }
    // Children are compared only when the item has or may have some and the mode goes past the
    // item itself.
    if (GetChildState() != 0 && mode != COMPARE_MODE_ITEM)
        CompareChildren(params, mode, reload, recompare, progress, cancel);
    // The parent's UpdateState re-aggregates it and every ancestor above it, so the new status
    // reaches the root.
    if (m_pParent != nullptr)
        m_pParent->UpdateState();
    return static_cast<int>(m_dwStatus);
}

int CFolderCompareItem::CompareOne(const CFolderCompareParams& params, bool reload, bool recompare,
                                   const CancelFlag* cancel)
{
    if (recompare)
        m_dwFlags &= ~ITEM_FLAG_COMPARED;
    // An item already compared returns its status at once, even with `reload`.
    if ((m_dwFlags & ITEM_FLAG_COMPARED) != 0)
        return static_cast<int>(m_dwStatus);
    if ((reload || recompare) && m_pChildren)
    {
        RemoveAllChildren();
        // Clearing this flag makes a later CompareChildren build the level again instead of
        // treating it as done.
        m_dwFlags &= ~ITEM_FLAG_CHILDRENBUILT;
    }
    if (reload)
        RefreshSides();
    Compare(params, cancel);
    if (m_pParent != nullptr)
        m_pParent->UpdateState();
    return static_cast<int>(m_dwStatus);
}

int CFolderCompareItem::CompareChildren(const CFolderCompareParams& params, int mode, bool rescan,
                                        bool rebuild, CProcessCallback* progress, const CancelFlag* cancel)
{
    // A new pairing object is made per call, holding the parameters, progress and cancel flag.
    return CFolderPairing(params, progress, cancel).CompareChildren(*this, mode, rescan, rebuild);
}

bool CFolderCompareItem::AggregateChildren()
{
    if (!m_pChildren || m_pChildren->empty())
    {
        // A level that was built and holds nothing (an empty or unreadable pair of folders, or
        // every entry gone) has nothing left to differ.
        if ((m_dwFlags & ITEM_FLAG_CHILDRENBUILT) == 0 || !IsFolderItem())
            return false;
        m_dwState = ITEM_STATE_EQUAL;
        UpdateStatus();
        return true;
    }
    std::uint32_t state = ITEM_STATE_UNDETERMINED;
    bool pending = false;
    for (const CFolderCompareItem* child : *m_pChildren)
    {
        // Excluded children never count. A pending child ends the scan, since the level cannot be
        // settled yet.
        if (child->IsExcluded())
            continue;
        if (child->m_dwStatus == ITEM_STATUS_PENDING)
        {
            pending = true;
            break;
        }
        // An orphan, or a paired child whose status is different, makes the level different.
        // Identical, same-path and error children do not.
        if (!child->HasBothSides() || child->m_dwStatus == ITEM_STATUS_DIFFERENT)
            state = ITEM_STATE_DIFFERENT;
    }
    // Pending wins over different: the children identical, orphan, pending give undetermined. With
    // only identical and excluded children the state is equal.
    if (pending)
        state = ITEM_STATE_UNDETERMINED;
    else if (state == ITEM_STATE_UNDETERMINED)
        state = ITEM_STATE_EQUAL;
    m_dwState = state;
    UpdateStatus();
    return true;
}

int CFolderCompareItem::UpdateState()
{
    // When nothing was aggregated, the child state (0, 1 or 2) is returned, not a state code.
    if (!AggregateChildren())
        return GetChildState();
    // Every ancestor is re-aggregated, even when one of them returns false.
    for (CFolderCompareItem* item = m_pParent; item != nullptr; item = item->m_pParent)
        item->AggregateChildren();
    return static_cast<int>(m_dwState);
}

bool CFolderCompareItem::IsSameObjectOnDisk() const
{
    const CFolderItem* left = m_sides[kLeft];
    const CFolderItem* right = m_sides[kRight];
    // Both sides are dereferenced, so both must be present.
    const CFolder* leftFolder = left->AsFolder();
    const CFolder* rightFolder = right->AsFolder();
    // A device and inode that are both zero mean the folder was never read from the disk, so its
    // identity cannot be trusted and the next test is tried.
    if (leftFolder != nullptr && rightFolder != nullptr &&
        (leftFolder->GetDevice() != 0 || leftFolder->GetInode() != 0))
        return leftFolder->IsSameFolder(*rightFolder);
    // A file is the same file when it has the same name in the same folder. Names that differ only
    // in case are different files here, so the test is exact.
    const CFolder* leftParent = left->GetParent();
    const CFolder* rightParent = right->GetParent();
    if (leftParent != nullptr && rightParent != nullptr &&
        (leftParent->GetDevice() != 0 || leftParent->GetInode() != 0))
        return leftParent->IsSameFolder(*rightParent) && left->GetNameView() == right->GetNameView();
    // Objects that were never read from the disk (project trees) have only their paths.
    return ::IsSamePath(left->GetPath(), right->GetPath());
}

std::uint32_t CFolderCompareItem::Compare(const CFolderCompareParams& params, const CancelFlag* /*cancel*/,
                                          const BINARY_READ_AHEAD* readAhead)
{
    // An excluded item keeps its status and flags and is not marked compared.
    if (IsExcluded())
        return 0;
    const bool folderItem = IsFolderItem();
    if (folderItem)
    {
        // A side that cannot be entered (a link looping back) has nothing to show below it.
        if (std::any_of(m_sides.begin(), m_sides.end(),
                        [](const CFolderItem* side) { return side != nullptr && side->GetError() != 0; }))
            m_dwFlags &= ~ITEM_FLAG_MAYHAVECHILDREN;
        else if (readAhead != nullptr && readAhead->m_nChildren >= 0)
            SetFlags(ITEM_FLAG_MAYHAVECHILDREN, readAhead->m_nChildren != 0);
        else
            ProbeChildren(params.m_filters);
        // Undetermined while children exist or may exist, else equal. Aggregation at the end may
        // overwrite this.
        m_dwState = GetChildState() != 0 ? ITEM_STATE_UNDETERMINED : ITEM_STATE_EQUAL;
    }
    if (HasBothSides() && IsSameObjectOnDisk())
    {
        // The pair is one object, so no method runs; the item is still marked compared.
        m_dwStatus = ITEM_STATUS_SAMEPATH;
        m_dwDiffBits = 0;
        m_dwContentResult = CONTENT_NONE;
        m_dwFlags |= ITEM_FLAG_COMPARED;
        return 0;
    }
    m_dwStatus = ITEM_STATUS_PENDING;
    m_dwDiffBits = 0;
    m_dwContentResult = CONTENT_NONE;
    // The methods run only when both sides exist and neither is in error; otherwise the status
    // comes from UpdateStatus alone.
    if (AreBothSidesAvailable() && !HasSideError())
    {
        const std::uint32_t methods = params.m_dwMethods;
        bool contentError = false;
        // Time and attributes are compared for folders too; the remaining methods are for files
        // only.
        if ((methods & METHOD_LMTIME) != 0)
            CompareTime();
        if ((methods & METHOD_ATTRIBUTES) != 0)
            CompareAttributes();
        if (!folderItem)
        {
            if ((methods & METHOD_TYPE) != 0)
                CompareFileType();
            if ((methods & METHOD_SIZE) != 0)
                CompareSize();
            if ((methods & METHOD_VERSION) != 0)
                CompareVersion();
            // Each contents method overwrites the result of the one before, but an error stays.
            if ((methods & METHOD_CRC32) != 0)
                contentError |= CompareCRC() < 0;
            if ((methods & METHOD_BINARY) != 0)
                contentError |= CompareBinary(readAhead) < 0;
            if ((methods & METHOD_TEXT) != 0)
                contentError |= CompareText() < 0;
            if (contentError)
                m_dwContentResult = CONTENT_ERROR;
        }
    }
    m_dwFlags |= ITEM_FLAG_COMPARED;
    // When children exist and can be aggregated, aggregation sets the status through UpdateStatus;
    // otherwise the status is updated here directly.
    if (!(m_pChildren && AggregateChildren()))
        UpdateStatus();
    return m_dwDiffBits;
}

int CFolderCompareItem::CompareFileType()
{
    // Each method returns 0 on an orphan and leaves the difference bits untouched.
    if (!HasBothSides())
        return 0;
    return CFolderCompareMethods::CompareFileType(*m_sides[kLeft], *m_sides[kRight], m_dwDiffBits);
}

int CFolderCompareItem::CompareTime()
{
    if (!HasBothSides())
        return 0;
    // Time, attributes and text use GetMethods, so they follow the settings of the nearest
    // ancestor that has methods; the others are static.
    return GetMethods().CompareTime(*m_sides[kLeft], *m_sides[kRight], IsFolderItem(), m_dwDiffBits);
}

int CFolderCompareItem::CompareSize()
{
    if (!HasBothSides())
        return 0;
    return CFolderCompareMethods::CompareSize(*m_sides[kLeft], *m_sides[kRight], m_dwDiffBits);
}

int CFolderCompareItem::CompareAttributes()
{
    if (!HasBothSides())
        return 0;
    return GetMethods().CompareAttributes(*m_sides[kLeft], *m_sides[kRight], IsFolderItem(), m_dwDiffBits);
}

int CFolderCompareItem::CompareVersion()
{
    if (!HasBothSides())
        return 0;
    return CFolderCompareMethods::CompareVersion(*m_sides[kLeft], *m_sides[kRight], m_dwDiffBits);
}

int CFolderCompareItem::CompareCRC()
{
    if (!HasBothSides())
        return 0;
    // The content result passes through a 32-bit local and is stored back as one byte.
    std::uint32_t content = m_dwContentResult;
    const int result =
        CFolderCompareMethods::CompareCRC(*m_sides[kLeft], *m_sides[kRight], m_dwDiffBits, content);
    m_dwContentResult = static_cast<std::uint8_t>(content);
    return result;
}

int CFolderCompareItem::CompareBinary(const BINARY_READ_AHEAD* readAhead)
{
    if (!HasBothSides())
        return 0;
    std::uint32_t content = m_dwContentResult;
    int result = 0;
    // A finished read-ahead supplies both the result and the content code, and the files are not
    // read again.
    if (readAhead != nullptr && readAhead->m_bDone)
    {
        result = readAhead->m_nResult;
        content = readAhead->m_dwContent;
    }
    else
    {
        result = CFolderCompareMethods::CompareBinary(*m_sides[kLeft], *m_sides[kRight], content);
    }
    m_dwContentResult = static_cast<std::uint8_t>(content);
    return result;
}

int CFolderCompareItem::CompareText()
{
    if (!HasBothSides())
        return 0;
    std::uint32_t content = m_dwContentResult;
    const int result = GetMethods().CompareText(*m_sides[kLeft], *m_sides[kRight], content);
    m_dwContentResult = static_cast<std::uint8_t>(content);
    return result;
}

int CFolderCompareItem::CompareNames(const CFolderItem& a, const CFolderItem& b) const
{
    return CompareFolderItems(a, b);
}

void CFolderCompareItem::ProbeChildren(const CComboFilters& filters)
{
    if (!IsFolderItem())
        return;
    // The flag is cleared first, so it stays clear when no side holds a kept entry.
    m_dwFlags &= ~ITEM_FLAG_MAYHAVECHILDREN;
    for (CFolderItem* side : m_sides)
    {
        if (side == nullptr || !side->Exists())
            continue;
        if (side->AsFolder()->ContainsUnfilteredEntry(filters))
        {
            m_dwFlags |= ITEM_FLAG_MAYHAVECHILDREN;
            // One side with a kept entry is enough; the other side is not probed.
            return;
        }
    }
}

void CFolderCompareItem::SwapSides()
{
    // An explicit stack walks the subtree so that depth costs no call stack. Statuses, difference
    // bits and content results stay as they were.
    std::vector<CFolderCompareItem*> pending{this};
    while (!pending.empty())
    {
        CFolderCompareItem* item = pending.back();
        pending.pop_back();
        std::swap(item->m_sides[kLeft], item->m_sides[kRight]);
        if (item->m_pChildren)
            pending.insert(pending.end(), item->m_pChildren->begin(), item->m_pChildren->end());
    }
}

void CFolderCompareItem::SetMethods(const CFolderCompareMethods& methods)
{
    // Get returns the item's entry, which is then overwritten with a copy of `methods`.
    CObjectSideTable<CFolderCompareMethods>::Instance().Get(this) = methods;
    m_dwFlags.SetHasMethods(true);
}

const CFolderCompareMethods& CFolderCompareItem::GetMethods() const
{
    // The walk stops at the nearest item, this one included, that has methods.
    for (const CFolderCompareItem* item = this; item != nullptr; item = item->m_pParent)
        if (item->m_dwFlags.HasMethods())
        {
            // Every item of a comparison asks for its root's methods: each thread keeps the last
            // entry it found, so that the threads comparing a level do not take the table's one lock
            // in turns for every file.
            struct LAST_FOUND
            {
                const CFolderCompareItem* m_pOwner = nullptr;
                std::uint64_t m_nErasures = 0;
                const CFolderCompareMethods* m_pMethods = nullptr;
            };
            thread_local LAST_FOUND t_last;
            auto& table = CObjectSideTable<CFolderCompareMethods>::Instance();
            const std::uint64_t erasures = table.Erasures();
            // The cache is refreshed when the owner changes or any erasure happened since, since
            // an erased entry's pointer may be stale and a new item may reuse the address.
            // Repeated calls under one root then only read the erasure count.
            if (t_last.m_pOwner != item || t_last.m_nErasures != erasures)
                t_last = {item, erasures, &table.Get(item)};
            return *t_last.m_pMethods;
        }
    // No item up to the root has methods, so the shared defaults apply.
    static const CFolderCompareMethods kDefaults;
    return kDefaults;
}

// Views and commands ----------------------------------------------------------------------------

bool IsHiddenByDisplayFilter(std::uint32_t filters, CFolderCompareItem& item)
{
    // Folder rows are never hidden by this filter.
    if (item.IsFolderItem())
        return false;
    if ((filters & DISPLAY_ALL) == DISPLAY_ALL)
        return false;
    const std::uint32_t status = item.GetStatus();
    if (status == ITEM_STATUS_IDENTICAL)
        return (filters & DISPLAY_IDENTICAL) == 0;
    // With no bit set besides identical, every row that is not identical is hidden.
    if ((filters & (DISPLAY_ALL & ~DISPLAY_IDENTICAL)) == 0)
        return true;
    // Pending, same-path and error items belong to no category but "everything".
    if (status != ITEM_STATUS_DIFFERENT)
        return true;
    if (item.HasBothSides())
    {
        // A time difference is decided only by the newer-side bits. For example, filters 0x2 with
        // the left side newer hide the row, and so does an equal time.
        if (item.HasDiff(DIFF_LMTIME))
        {
            const int newer = item.CompareTime();
            return !((newer > 0 && (filters & DISPLAY_LEFTNEWER) != 0) ||
                     (newer < 0 && (filters & DISPLAY_RIGHTNEWER) != 0));
        }
        return (filters & DISPLAY_DIFFERENT) == 0;
    }
    // An orphan is shown by the bit of the side that holds it.
    if (item.HasSide(CFolderCompareItem::kLeft))
        return (filters & DISPLAY_LEFTORPHANS) == 0;
    return (filters & DISPLAY_RIGHTORPHANS) == 0;
}

bool MatchesSelection(int command, CFolderCompareItem& item)
{
    // Folder rows are never selected.
    if (item.IsFolderItem())
        return false;
    const bool left = item.HasSide(CFolderCompareItem::kLeft);
    const bool right = item.HasSide(CFolderCompareItem::kRight);
    // Evaluated only in the cases that need it; it gives 0 when there is no time difference.
    const auto newer = [&item]() { return item.HasDiff(DIFF_LMTIME) ? item.CompareTime() : 0; };
    switch (command)
    {
    case ID_SELECT_ALLFILES:
        return true;
    case ID_SELECT_ALLDIFFERENT:
        return item.IsDifferent();
    case ID_SELECT_DIFFERENTBUTORPHANS:
        return item.IsDifferent() && left && right;
    case ID_SELECT_ORPHANS:
        return !(left && right);
    case ID_SELECT_LEFTORPHANS:
        return left && !right;
    case ID_SELECT_RIGHTORPHANS:
        return right && !left;
    case ID_SELECT_LEFTNEWER:
        return newer() > 0;
    case ID_SELECT_RIGHTNEWER:
        return newer() < 0;
    case ID_SELECT_LEFTNEWERANDORPHANS:
        // Left orphans, plus pairs whose left side is newer; status is not checked.
        return (left && !right) || (left && right && newer() > 0);
    case ID_SELECT_RIGHTNEWERANDORPHANS:
        return (right && !left) || (left && right && newer() < 0);
    default:
        return false;
    }
}
