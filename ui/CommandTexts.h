#pragma once

#include <QtGlobal>

// The texts of the main menus and of the application commands, kept in one place so that the
// main window and the translations use exactly the same source strings. The main window shows
// them through QCoreApplication::translate(kCommandContext, text).
namespace ui
{

inline constexpr const char* kCommandContext = "Command";

struct COMMAND_TEXT
{
    unsigned m_nId;     // the command's number; 0 for a menu
    const char* m_text; // source text, "&" before the mnemonic
};

// The main menus, in menu-bar order.
inline constexpr COMMAND_TEXT kMainMenus[] = {
    {0, QT_TRANSLATE_NOOP("Command", "&File")}, {0, QT_TRANSLATE_NOOP("Command", "&Edit")},
    {0, QT_TRANSLATE_NOOP("Command", "&View")}, {0, QT_TRANSLATE_NOOP("Command", "&Window")},
    {0, QT_TRANSLATE_NOOP("Command", "&Help")},
};

// The submenus of the File menu.
inline constexpr const char* kMenuNew = QT_TRANSLATE_NOOP("Command", "&New");
inline constexpr const char* kMenuRecentFiles = QT_TRANSLATE_NOOP("Command", "Recent &Files");
inline constexpr const char* kMenuRecentComparisons = QT_TRANSLATE_NOOP("Command", "Recent &Comparisons");

// The application's commands: menu text or, where the command has no menu text of its own, the
// text the status bar shows for it.
inline constexpr COMMAND_TEXT kApplicationCommands[] = {
    {40100, QT_TRANSLATE_NOOP("Command", "&New Comparison...")},
    {40102, QT_TRANSLATE_NOOP("Command", "Compare &Folders...")},
    {40101, QT_TRANSLATE_NOOP("Command", "Compare &Projects...")},
    {44165, QT_TRANSLATE_NOOP("Command", "Compare Files as &Text...")},
    {44166, QT_TRANSLATE_NOOP("Command", "Compare Files as &Binary...")},
    {40204, QT_TRANSLATE_NOOP("Command", "Compare the selected file/folders to a specified file/folder")},
    {40104, QT_TRANSLATE_NOOP("Command", "&Open Comparison...")},
    {40000, QT_TRANSLATE_NOOP("Command", "&Text File")},
    {40001, QT_TRANSLATE_NOOP("Command", "&Binary File")},
    {57601, QT_TRANSLATE_NOOP("Command", "&Open File...")},
    {40500, QT_TRANSLATE_NOOP("Command", "Open this comparison")},
    {40110, QT_TRANSLATE_NOOP("Command", "Save the active comparison")},
    {40111, QT_TRANSLATE_NOOP("Command", "Save all open comparisons to a single file")},
    {40025, QT_TRANSLATE_NOOP("Command", "Save all open documents")},
    {40011, QT_TRANSLATE_NOOP("Command", "Close all documents")},
    {40010, QT_TRANSLATE_NOOP("Command", "Close all open documents but this")},
    {47100, QT_TRANSLATE_NOOP("Command", "Open the start page")},
    {47000, QT_TRANSLATE_NOOP("Command", "Change the program options")},
    {47200, QT_TRANSLATE_NOOP("Command", "Display the table of contents for the online documentation")},
    {47206, QT_TRANSLATE_NOOP("Command", "Display the table of keyboard shortcuts")},
    {44123, QT_TRANSLATE_NOOP("Command", "Display the usage of the command line")},
    {47204, QT_TRANSLATE_NOOP("Command", "Check the program web site for product updates")},
    {47205, QT_TRANSLATE_NOOP("Command", "Go to the program home page")},
    {47201, QT_TRANSLATE_NOOP("Command", "Send your questions about the program to us")},
    {57664, QT_TRANSLATE_NOOP("Command", "&About Quorvane...")},
    {57605, QT_TRANSLATE_NOOP("Command", "Change the printing options")},
};

// The source text of a command; nullptr for a number without one.
inline const char* CommandText(unsigned id)
{
    for (const COMMAND_TEXT& entry : kApplicationCommands)
        if (entry.m_nId == id)
            return entry.m_text;
    return nullptr;
}

} // namespace ui

namespace ui
{

// Menu texts of the main window's own entries, and of commands whose text above is what the
// status bar says.
inline constexpr const char* kTextSaveComparison = QT_TRANSLATE_NOOP("Command", "&Save Comparison...");
inline constexpr const char* kTextSaveAllComparisons =
    QT_TRANSLATE_NOOP("Command", "Save All Co&mparisons...");
inline constexpr const char* kTextSaveAllDocuments = QT_TRANSLATE_NOOP("Command", "Save All &Documents");
inline constexpr const char* kTextPageSetup = QT_TRANSLATE_NOOP("Command", "Page Set&up...");
inline constexpr const char* kTextPrint = QT_TRANSLATE_NOOP("Command", "&Print...");
inline constexpr const char* kTextPrintPreview = QT_TRANSLATE_NOOP("Command", "Print Pre&view");
inline constexpr const char* kTextExit = QT_TRANSLATE_NOOP("Command", "E&xit");
inline constexpr const char* kTextCopyLeftPath = QT_TRANSLATE_NOOP("Command", "Copy &Left Path");
inline constexpr const char* kTextCopyRightPath = QT_TRANSLATE_NOOP("Command", "Copy &Right Path");
inline constexpr const char* kTextCopyBothPaths = QT_TRANSLATE_NOOP("Command", "Copy &Both Paths");
inline constexpr const char* kTextToolBar = QT_TRANSLATE_NOOP("Command", "&Tool Bar");
inline constexpr const char* kTextStatusBar = QT_TRANSLATE_NOOP("Command", "&Status Bar");
inline constexpr const char* kTextFullScreen = QT_TRANSLATE_NOOP("Command", "F&ull Screen");
inline constexpr const char* kTextStartPage = QT_TRANSLATE_NOOP("Command", "Start &Page");
inline constexpr const char* kTextOptions = QT_TRANSLATE_NOOP("Command", "&Options...");
inline constexpr const char* kTextLanguage = QT_TRANSLATE_NOOP("Command", "&Language...");
inline constexpr const char* kTextNextDocument = QT_TRANSLATE_NOOP("Command", "&Next Document");
inline constexpr const char* kTextPreviousDocument = QT_TRANSLATE_NOOP("Command", "&Previous Document");
inline constexpr const char* kTextCloseDocument = QT_TRANSLATE_NOOP("Command", "&Close");
inline constexpr const char* kTextCloseAll = QT_TRANSLATE_NOOP("Command", "Close &All");
inline constexpr const char* kTextCloseAllButThis = QT_TRANSLATE_NOOP("Command", "Close All &But This");
inline constexpr const char* kTextHelpContents = QT_TRANSLATE_NOOP("Command", "&Contents");
inline constexpr const char* kTextHelpKeyboard = QT_TRANSLATE_NOOP("Command", "&Keyboard Shortcuts");
inline constexpr const char* kTextHelpCommandLine = QT_TRANSLATE_NOOP("Command", "Command &Line");
inline constexpr const char* kTextCheckUpdates = QT_TRANSLATE_NOOP("Command", "Check for &Updates");
inline constexpr const char* kTextHomePage = QT_TRANSLATE_NOOP("Command", "&Home Page");
inline constexpr const char* kTextSendQuestion = QT_TRANSLATE_NOOP("Command", "Send a &Question...");
inline constexpr const char* kTextEmptyList = QT_TRANSLATE_NOOP("Command", "(empty)");

} // namespace ui
