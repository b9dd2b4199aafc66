/*
 * Numeric command ids for the folder comparison menu, its panes and the operations on their
 * selected items. Several commands form ranges of which only the first and last ids are named, so
 * a handler has to test ranges rather than single constants. The ids are plain values with no type
 * or link to the enums they act on; `ID_FC_COLUMN_FIRST..LAST`, for example, match
 * `FolderCompareColumn` only by having as many entries.
 */
#pragma once

// Commands of the folder comparison menu and of its panes.
inline constexpr unsigned ID_FC_SHOW_ALL = 45000;
// Together with `ID_FC_TOGGLE_RIGHTNEWER` this bounds six toggle commands; `ID_FC_SHOW_ALL` sits
// just below the range, so it is not one of them.
inline constexpr unsigned ID_FC_TOGGLE_IDENTICAL = 45001;
inline constexpr unsigned ID_FC_TOGGLE_RIGHTNEWER = 45006; // 45001..45006 toggle one bit each
// The range holds twelve ids, 45102 to 45113 inclusive; only its two ends are named.
inline constexpr unsigned ID_FC_SET_FIRST = 45102;         // 45102..45113 set the whole word
inline constexpr unsigned ID_FC_SET_LAST = 45113;
// The ids below are not in numeric order and do not form ranges, so each one has to be matched on
// its own.
inline constexpr unsigned ID_FC_RECOMPARE = 40240;
inline constexpr unsigned ID_FC_RELOAD = 40060;
inline constexpr unsigned ID_FC_PROPERTIES = 40120;
inline constexpr unsigned ID_FC_REPORT = 40250;
// The three "up one level" commands come as a trio: one for both sides and one for each side.
inline constexpr unsigned ID_FC_UP_BOTH = 40423;
inline constexpr unsigned ID_FC_UP_LEFT = 40421;
inline constexpr unsigned ID_FC_UP_RIGHT = 40422;
inline constexpr unsigned ID_FC_FOLDER_PROPERTIES_LEFT = 40041;
inline constexpr unsigned ID_FC_FOLDER_PROPERTIES_RIGHT = 40042;
inline constexpr unsigned ID_FC_READONLY_LEFT = 42501;
inline constexpr unsigned ID_FC_READONLY_RIGHT = 42502;
inline constexpr unsigned ID_FC_SWAP_PANES = 44020;
inline constexpr unsigned ID_FC_SHOW_HIDDEN = 44222;
inline constexpr unsigned ID_FC_SUPPRESS_FILTERS = 44223;
inline constexpr unsigned ID_FC_QUICK_MERGE = 44171;
// Eight ids, the same count as `FOLDER_COLUMN_COUNT`, so 45300 + n can stand for column n of
// `FolderCompareColumn`.
inline constexpr unsigned ID_FC_COLUMN_FIRST = 45300; // 45300..45307, one per column
inline constexpr unsigned ID_FC_COLUMN_LAST = 45307;
// Printing and previewing each come as a both/left/right trio.
inline constexpr unsigned ID_FC_PRINT_BOTH = 40600;
inline constexpr unsigned ID_FC_PRINT_LEFT = 40601;
inline constexpr unsigned ID_FC_PRINT_RIGHT = 40602;
inline constexpr unsigned ID_FC_PREVIEW_BOTH = 44131;
inline constexpr unsigned ID_FC_PREVIEW_LEFT = 44128;
inline constexpr unsigned ID_FC_PREVIEW_RIGHT = 44129;
// Commands of the panes on their selected items.
inline constexpr unsigned ID_FC_RECOMPARE_SELECTED = 40241;
inline constexpr unsigned ID_FC_RELOAD_SELECTED = 40061;
inline constexpr unsigned ID_FC_HIDE_SELECTED = 44221;
inline constexpr unsigned ID_FC_EXCLUDE_SELECTED = 44220;
inline constexpr unsigned ID_FC_EXPAND_ALL = 44200;
inline constexpr unsigned ID_FC_EXPAND_COLLAPSE = 44201;
inline constexpr unsigned ID_FC_COLLAPSE_ALL = 44202;
inline constexpr unsigned ID_FC_COMPARE_ITEM = 40200;
inline constexpr unsigned ID_FC_OPEN_ITEM = 40310;
inline constexpr unsigned ID_FC_FIRST_DIFFERENCE = 43301;
inline constexpr unsigned ID_FC_PREVIOUS_DIFFERENCE = 43302;
inline constexpr unsigned ID_FC_NEXT_DIFFERENCE = 43303;
inline constexpr unsigned ID_FC_LAST_DIFFERENCE = 43304;
// The file operations on the selection that quick merge mode puts on the arrow keys.
inline constexpr unsigned ID_FC_COPY_TO_LEFT = 43102;
inline constexpr unsigned ID_FC_COPY_TO_RIGHT = 43103;
inline constexpr unsigned ID_FC_GRID_LINES = 44210;
inline constexpr unsigned ID_FC_SELECT_ALL = 57642;
inline constexpr unsigned ID_FC_INVERT_SELECTION = 42100;
inline constexpr unsigned ID_FC_DESELECT_ALL = 43500;
inline constexpr unsigned ID_FC_COPY_PATH = 42600;
inline constexpr unsigned ID_FC_COPY_LEFT_PATH = 43160;
inline constexpr unsigned ID_FC_COPY_RIGHT_PATH = 43161;
inline constexpr unsigned ID_FC_COPY_BOTH_PATHS = 43162;
inline constexpr unsigned ID_FC_TOGGLE_ORIENTATION = 44162;
inline constexpr unsigned ID_FC_MAP_BAR = 44006;
