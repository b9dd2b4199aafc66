/*
 * Defines the fixed numeric ids of the commands the application handles, shared by the menus that
 * send them and the code that handles them; each is a compile-time constant that can serve as a
 * switch label.
 */
#pragma once

// Commands the application handles, numbered as the menus have always numbered them.
inline constexpr unsigned ID_NEW_COMPARISON = 40100;
// The order of this list is not numeric order; only the values matter.
inline constexpr unsigned ID_COMPARE_FOLDERS = 40102;
inline constexpr unsigned ID_COMPARE_PROJECTS = 40101;
inline constexpr unsigned ID_COMPARE_TEXT = 44165;
inline constexpr unsigned ID_COMPARE_BINARY = 44166;
inline constexpr unsigned ID_COMPARE_SELECTED_TO = 40204;
inline constexpr unsigned ID_OPEN_COMPARISON = 40104;
inline constexpr unsigned ID_NEW_TEXT_FILE = 40000;
inline constexpr unsigned ID_NEW_BINARY_FILE = 40001;
inline constexpr unsigned ID_FILE_OPEN = 57601;
// The fifteen recent-comparison ids run from 40500 through 40514 inclusive, one for each possible
// entry.
inline constexpr unsigned ID_RECENT_COMPARISON_FIRST = 40500;
inline constexpr unsigned ID_RECENT_COMPARISON_LAST = ID_RECENT_COMPARISON_FIRST + 14; // "MaxFiles" is at most 15
// The recent-file ids run from 57616 through 57630 inclusive. Every id in this list is distinct,
// and none falls inside either recent range; a new id must keep it so.
inline constexpr unsigned ID_RECENT_FILE_FIRST = 57616;
inline constexpr unsigned ID_RECENT_FILE_LAST = ID_RECENT_FILE_FIRST + 14;
inline constexpr unsigned ID_SAVE_ALL_COMPARISONS = 40111;
inline constexpr unsigned ID_SAVE_ALL_DOCUMENTS = 40025;
inline constexpr unsigned ID_CLOSE_ALL_DOCUMENTS = 40011;
inline constexpr unsigned ID_CLOSE_ALL_BUT_THIS = 40010;
inline constexpr unsigned ID_OPEN_START_PAGE = 47100;
inline constexpr unsigned ID_OPTIONS = 47000;
inline constexpr unsigned ID_CHOOSE_LANGUAGE = 47001;
inline constexpr unsigned ID_HELP_CONTENTS = 47200;
inline constexpr unsigned ID_HELP_KEYBOARD = 47206;
inline constexpr unsigned ID_HELP_COMMAND_LINE = 44123;
inline constexpr unsigned ID_CHECK_UPDATES = 47204;
inline constexpr unsigned ID_HOME_PAGE = 47205;
inline constexpr unsigned ID_SEND_QUESTION = 47201;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_PAGE_SETUP = 57605;
// Handled by the windows whose documents print; disabled elsewhere.
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
