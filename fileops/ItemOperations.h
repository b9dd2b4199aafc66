#pragma once

#include "foldercompare/FolderCompareItem.h"

#include <cstdint>
#include <ctime>
#include <string>

class CItemMessageTarget;

// Side masks of the file operations.
inline constexpr int SIDE_MASK_LEFT = 1;
inline constexpr int SIDE_MASK_RIGHT = 2;
inline constexpr int SIDE_MASK_BOTH = 3;

// The file operations on one comparison item. Each changes the disk through the item's tree
// objects, then keeps both trees and the items' codes in step with it, so that the comparison stays
// right without a rescan, and tells `window` (may be null) which rows changed. Each returns 0 on
// success, -1 on failure (the item is then unchanged).
namespace itemops
{

// Copies side `source` over to the other side; mode 0 makes just the folder of a folder item,
// mode 2 copies it with its contents. Missing parent folders on the other side are made first.
int CopyToOtherSide(CFolderCompareItem& item, int source, std::uint32_t shellFlags, int mode,
                    CItemMessageTarget* window, const CancelFlag* cancel);
// Moves side `source` over to the other side: the item becomes an orphan of the other side.
int MoveToOtherSide(CFolderCompareItem& item, int source, std::uint32_t shellFlags,
                    CItemMessageTarget* window, const CancelFlag* cancel);
// Deletes the sides of `mask` (1 left, 2 right). An item left without sides is destroyed, unless
// it is a root, which its document keeps.
int DeleteSides(CFolderCompareItem& item, int mask, std::uint32_t shellFlags, CItemMessageTarget* window,
                const CancelFlag* cancel);
// Renames the sides of `mask` within their folders. When only one side is renamed the item no
// longer pairs: the parent is asked to rebuild its children, which destroys this item.
int RenameSides(CFolderCompareItem& item, int mask, const std::string& newName, std::uint32_t shellFlags,
                CItemMessageTarget* window, const CancelFlag* cancel);
// Sets the last write time of side `target` to `time`, or with `copyFromOther` to the other side's.
int SetTime(CFolderCompareItem& item, int target, bool copyFromOther, std::time_t time,
            CItemMessageTarget* window);
// On the sides of `mask`: the `controlled` attribute bits become those of `toSet`. A side that
// would not change is left alone.
int SetAttributes(CFolderCompareItem& item, int mask, std::uint32_t controlled, std::uint32_t toSet,
                  CItemMessageTarget* window);
// Creates the folder `name` in this folder item's sides of `mask`.
int CreateFolder(CFolderCompareItem& item, int mask, const std::string& name, CItemMessageTarget* window);
// Runs one content method (METHOD_CRC32, METHOD_BINARY or METHOD_TEXT), on a folder item over
// every child that is not excluded.
int CompareContents(CFolderCompareItem& item, std::uint32_t method, CItemMessageTarget* window,
                    const CancelFlag* cancel);

// Makes the other side mirror side `index` after a copy (mode 2: the whole subtree).
void CloneSideToOther(CFolderCompareItem& item, int index, int mode);
// CloneSideToOther of the whole subtree, then RemoveSide: what a move leaves.
void MirrorAndRemoveSide(CFolderCompareItem& item, int index);
// Drops side `index` from the item and its subtree and destroys its tree object.
void RemoveSide(CFolderCompareItem& item, int index);

} // namespace itemops
