/*
 * Turns one side of a folder comparison item into its row in the list and detail views: cell
 * texts, palette indices for row and cell colours, the order of two rows by a column, and a text
 * filter. kNone leaves the default colour. Cell colours for both views come from CellColour, which
 * differs between them only in the CRC column. Sorting puts items without either side last and
 * folders before files, then compares by the column.
 */
#include "foldercompare/FolderCompareCells.h"

#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareItem.h"

#include <cstring>

namespace
{

constexpr int kNone = -1;
// Palette entries of the folder comparison colours.
constexpr int kPending = 1;
constexpr int kSamePath = 2;
constexpr int kDifferent = 3;
constexpr int kDifferentText = 4;
constexpr int kWinningText = 6;
constexpr int kOrphanPresent = 7;
constexpr int kOrphanAbsent = 8;
constexpr int kNotOnDiskText = 9;
constexpr int kNotOnDisk = 10;

// A CRC equal to this leaves the CRC cell empty.
constexpr std::uint32_t kUnknownCrc = 0xFFFFFFFF;

std::string ExtensionWithoutDot(const CFolderItem& object)
{
    // A folder has no type: "cmake-3.25" is not a "25" file.
    if (object.IsFolder())
        return {};
    // Only one leading dot is removed.
    std::string extension = object.GetExtension();
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return extension;
}

std::uint64_t VersionNumber(const CFolderItem& object)
{
    std::uint32_t ms = 0;
    std::uint32_t ls = 0;
    object.GetVersion(ms, ls);
    // ms goes in the high half, so versions order by ms first: ms 1, ls 0 is above ms 0, ls
    // 0xFFFFFFFF.
    return (static_cast<std::uint64_t>(ms) << 32) | ls;
}

// 6 on the side that wins the comparison (`leftWins` > 0: the left one), 4 on the other.
int WinnerColour(int side, int leftWins)
{
    if (leftWins == 0)
        return kDifferentText;
    // The sign follows Order(left, right): left size 10 and right 20 give -1, so the right cell
    // gets 6 and the left 4; the larger value wins.
    const bool sideWins = (leftWins > 0) == (side == CFolderCompareItem::kLeft);
    return sideWins ? kWinningText : kDifferentText;
}

template <typename T>
int Order(T a, T b)
{
    // Only operator< is needed.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CellColour(CFolderCompareItem& item, int side, int column, std::uint32_t methods, bool detail)
{
    if (item.IsExcluded() || !item.HasSide(side))
        return kNone;
    // A side that is present but not on disk gets this text colour in every column.
    if (!item.IsSideOnDisk(side))
        return kNotOnDiskText;
    const CFolderItem* left = item.GetSide(CFolderCompareItem::kLeft);
    const CFolderItem* right = item.GetSide(CFolderCompareItem::kRight);
    switch (column)
    {
    case FOLDER_COLUMN_NAME:
        return item.HasBothSides() && item.GetContentResult() == CONTENT_DIFFERENT ? kDifferentText : kNone;
    case FOLDER_COLUMN_SIZE:
        if (!item.HasDiff(DIFF_SIZE) || !item.HasBothSides())
            return kNone;
        return WinnerColour(side, Order(left->GetSize(), right->GetSize()));
    case FOLDER_COLUMN_MODIFIED:
        if (!item.HasDiff(DIFF_LMTIME) || !item.HasBothSides())
            return kNone;
        // CompareTime's sign stands in for Order here.
        return WinnerColour(side, item.CompareTime());
    case FOLDER_COLUMN_ATTR:
        // Attribute and type cells are coloured only when their method is on; size, time and
        // version need only the diff flag and both sides.
        return (methods & METHOD_ATTRIBUTES) != 0 && item.HasDiff(DIFF_ATTRIBUTES) ? kDifferentText : kNone;
    case FOLDER_COLUMN_VERSION:
        if (!item.HasDiff(DIFF_VERSION) || !item.HasBothSides())
            return kNone;
        return WinnerColour(side, Order(VersionNumber(*left), VersionNumber(*right)));
    case FOLDER_COLUMN_CRC:
        // The detail view colours CRC cells only when the CRC method is on; the list view by the
        // diff flag alone.
        if (detail && (methods & METHOD_CRC32) == 0)
            return kNone;
        return item.HasDiff(DIFF_CRC) ? kDifferentText : kNone;
    case FOLDER_COLUMN_TYPE:
        return (methods & METHOD_TYPE) != 0 && item.HasDiff(DIFF_TYPE) ? kDifferentText : kNone;
    default:
        return kNone;
    }
}

// The background of a pair whose sides are both there: by its verdict.
int PairBackground(const CFolderCompareItem& item)
{
    switch (item.GetStatus())
    {
    case ITEM_STATUS_PENDING:
        return kPending;
    case ITEM_STATUS_SAMEPATH:
        return kSamePath;
    case ITEM_STATUS_DIFFERENT:
        return kDifferent;
    default:
        return kNone;
    }
}

const CFolderItem* SortObject(const CFolderCompareItem& item)
{
    const CFolderItem* left = item.GetSide(CFolderCompareItem::kLeft);
    // Rows sort by their left side, or the right when there is no left.
    return left != nullptr ? left : item.GetSide(CFolderCompareItem::kRight);
}

int Collate(const std::string& a, const std::string& b)
{
    // strcoll orders by the current locale's collation; the result is narrowed to -1, 0 or 1.
    const int order = std::strcoll(a.c_str(), b.c_str());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

bool IsFolderColumnRightAligned(int column)
{
    return column == FOLDER_COLUMN_SIZE || column == FOLDER_COLUMN_CRC;
}

std::array<std::string, FOLDER_COLUMN_COUNT> FolderRowTexts(CFolderCompareItem& item, int side)
{
    std::array<std::string, FOLDER_COLUMN_COUNT> texts;
    const CFolderItem* object = item.GetSide(side);
    if (object == nullptr)
        return texts;
    texts[FOLDER_COLUMN_NAME] = object->GetName();
    texts[FOLDER_COLUMN_EXT] = ExtensionWithoutDot(*object);
    // A side that does not exist shows only its name and extension.
    if (!object->Exists())
        return texts;
    const bool folderItem = item.IsFolderItem();
    // Folder items have no size or type text.
    if (!folderItem)
        texts[FOLDER_COLUMN_SIZE] = object->GetSizeString();
    texts[FOLDER_COLUMN_MODIFIED] = object->FormatLastWriteTime();
    if (object->GetCRC() != kUnknownCrc)
        texts[FOLDER_COLUMN_CRC] = object->GetCRCString(true);
    texts[FOLDER_COLUMN_ATTR] = object->GetAttributesString(true);
    if (VersionNumber(*object) != 0)
        texts[FOLDER_COLUMN_VERSION] = object->GetVersionString();
    if (!folderItem)
    {
        const int type = item.GetFileType();
        // File type 2 reads "Binary", 1 "Text", anything else empty.
        texts[FOLDER_COLUMN_TYPE] = type == 2 ? "Binary" : type == 1 ? "Text" : "";
    }
    return texts;
}

int FolderRowColourIndex(CFolderCompareItem& item, int side)
{
    if (item.IsExcluded())
        return kNone;
    if (item.HasBothSides())
    {
        // In a pair, an unavailable side shows kNotOnDisk and an available one the pair's verdict.
        if (!item.IsSideAvailable(side))
            return kNotOnDisk;
        return PairBackground(item);
    }
    if (!item.HasSide(side))
        return kOrphanAbsent;
    if (!item.IsSideAvailable(side))
        return kNotOnDisk;
    // A one-sided item differs whatever it holds: a folder not scanned yet is no less one-sided.
    return kOrphanPresent;
}

int FolderCellColourIndex(CFolderCompareItem& item, int side, int column, std::uint32_t methods)
{
    return CellColour(item, side, column, methods, false);
}

int FolderDetailRowColourIndex(CFolderCompareItem& item, int side)
{
    if (!item.HasBothSides())
        return item.HasSide(side) ? kOrphanPresent : kOrphanAbsent;
    if (item.AreBothSidesOnDisk())
        return PairBackground(item);
    // Of a pair with one side off disk, the side on disk is coloured like a one-sided item.
    return item.IsSideOnDisk(side) ? kOrphanPresent : kNotOnDisk;
}

int FolderDetailCellColourIndex(CFolderCompareItem& item, int side, int column, std::uint32_t methods)
{
    return CellColour(item, side, column, methods, true);
}

int CompareFolderRows(CFolderCompareItem& a, CFolderCompareItem& b, int column)
{
    const CFolderItem* x = SortObject(a);
    const CFolderItem* y = SortObject(b);
    // Order(false, true) is -1, so a row without sides sorts after one with a side; two such rows
    // are equal.
    if (x == nullptr || y == nullptr)
        return Order(x == nullptr, y == nullptr);
    const bool xFolder = a.IsFolder();
    const bool yFolder = b.IsFolder();
    // Folders come before files whichever column is sorted.
    if (xFolder != yFolder)
        return xFolder ? -1 : 1;
    switch (column)
    {
    case FOLDER_COLUMN_SIZE:
        return Order(x->GetSize(), y->GetSize());
    case FOLDER_COLUMN_MODIFIED:
        return Order(x->GetLastWriteFileTime(), y->GetLastWriteFileTime());
    case FOLDER_COLUMN_EXT:
        return Collate(ExtensionWithoutDot(*x), ExtensionWithoutDot(*y));
    case FOLDER_COLUMN_ATTR:
        return Collate(x->GetAttributesString(true), y->GetAttributesString(true));
    case FOLDER_COLUMN_VERSION:
        return Order(VersionNumber(*x), VersionNumber(*y));
    case FOLDER_COLUMN_CRC:
        return Order(x->GetCRC(), y->GetCRC());
    case FOLDER_COLUMN_TYPE:
        return Order(a.GetFileType(), b.GetFileType());
    default:
        // Name, and any column not listed, sort by collated name.
        return Collate(x->GetName(), y->GetName());
    }
}

namespace
{
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

bool FolderRowMatchesText(CFolderCompareItem& item, int side, const std::string& text)
{
    // An empty text matches no row.
    if (text.empty())
        return false;
    const std::string wanted = LowerAscii(text);
    // Both sides are lowered in ASCII only, so the match ignores case for A to Z alone; a side
    // without an object has only empty cells and never matches.
    for (const std::string& cell : FolderRowTexts(item, side))
        if (LowerAscii(cell).find(wanted) != std::string::npos)
            return true;
    return false;
}
