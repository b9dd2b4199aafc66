#pragma once

#include <array>
#include <cstdint>
#include <string>

class CFolderCompareItem;

// The columns of a folder comparison pane, in display order.
enum FolderCompareColumn
{
    FOLDER_COLUMN_NAME,
    FOLDER_COLUMN_SIZE,
    FOLDER_COLUMN_MODIFIED,
    FOLDER_COLUMN_EXT,
    FOLDER_COLUMN_ATTR,
    FOLDER_COLUMN_VERSION,
    FOLDER_COLUMN_CRC,
    FOLDER_COLUMN_TYPE,
    FOLDER_COLUMN_COUNT
};

inline constexpr std::array<const char*, FOLDER_COLUMN_COUNT> kFolderColumnTitles = {
    "Name", "Size", "Modified", "Ext", "Attr", "Version", "CRC", "Type"};
// Size and CRC are right-aligned, the others left-aligned.
bool IsFolderColumnRightAligned(int column);

// What one pane shows of an item: the texts of its side object per column (all empty without
// one).
std::array<std::string, FOLDER_COLUMN_COUNT> FolderRowTexts(CFolderCompareItem& item, int side);

// The find rule of a pane: `text`, lower-cased, occurs in the lower-cased text of any column of
// the item's row on `side`. An empty text matches nothing.
bool FolderRowMatchesText(CFolderCompareItem& item, int side, const std::string& text);

// Palette entries (of the folder comparison colours) for a pane's row background and cell texts;
// -1 for the default colour. `methods` is the definition's methods word.
int FolderRowColourIndex(CFolderCompareItem& item, int side);
int FolderCellColourIndex(CFolderCompareItem& item, int side, int column, std::uint32_t methods);
// The detail list: row 0 the left side, row 1 the right side.
int FolderDetailRowColourIndex(CFolderCompareItem& item, int side);
int FolderDetailCellColourIndex(CFolderCompareItem& item, int side, int column, std::uint32_t methods);

// The sort order of two sibling rows by a column: folders first, then by the column's value of
// each item's left object (its right one when there is no left one). Negative, 0 or positive;
// sizes, checksums and types that are equal count as "less", as they always have.
int CompareFolderRows(CFolderCompareItem& a, CFolderCompareItem& b, int column);
