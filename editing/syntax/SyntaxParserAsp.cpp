/*
 * Sets up the ASP parser: it runs CSyntaxParserMarkup in its Asp dialect and supplies its own
 * definition and keyword sets. These are its own older tag and attribute lists, HTML's entity
 * names, and a list of script words. FindKeyword consults the sets in the order listed here, so a
 * word in several sets takes the first one's class. For example, "text" matches "TEXT" in the
 * attributes before "Text" in the script words and gets SYNTAX_KEYWORD2. Likewise "code" resolves
 * to SYNTAX_KEYWORD through the tag list.
 */
#include "editing/syntax/SyntaxParserAsp.h"

#include "editing/syntax/HtmlKeywords.h"

namespace {

// Set 1, tag names: 77 words, compared in any case.
constexpr std::string_view kSet1[] = {
    "DOCTYPE", "PUBLIC", "FRAME", "FRAMESET", "NOFRAMES", "HEAD", "TITLE", "ISINDEX", "META", "LINK", "BASE",
    "SCRIPT", "STYLE", "BODY", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL", "DIR", "MENU", "LI", "DL",
    "DT", "DD", "P", "PRE", "BLOCKQUOTE", "ADDRESS", "DIV", "SPAN", "CENTER", "HR", "FORM", "TABLE", "LEFT",
    "RIGHT", "TOP", "EM", "STRONG", "DFN", "CODE", "SAMP", "KBD", "VAR", "CITE", "TT", "I", "B", "U",
    "STRIKE", "BIG", "SMALL", "SUB", "SUP", "A", "BASEFONT", "IMG", "APPLET", "PARAM", "FONT", "BR", "MAP",
    "AREA", "INPUT", "SELECT", "OPTION", "TEXTAREA", "ONCLICK", "CAPTION", "TR", "TH", "TD", "HTML",
};

// Set 2, attributes: 57 words, compared in any case.
constexpr std::string_view kSet2[] = {
    "ACTION", "ALIGN", "ALINK", "BACKGROUND", "BGCOLOR", "COLOR", "COMPACT", "CONTENT", "ENCTYPE", "FACE",
    "HEIGHT", "HREF", "HTTP-EQUIV", "LINK", "METHOD", "NAME", "PROMPT", "REL", "REV", "START", "TEXT",
    "TYPE", "VALUE", "VLINK", "WIDTH", "ADD_DATE", "ALT", "BORDER", "CELLPADDING", "CELLSPACING", "CHECKED",
    "CLEAR", "CODE", "CODEBASE", "COLS", "COLSPAN", "COORDS", "FOLDED", "HSPACE", "ISMAP", "LAST_MODIFIED",
    "LAST_VISIT", "MAXLENGTH", "MULTIPLE", "NORESIZE", "NOSHADE", "NOWRAP", "ROWS", "ROWSPAN", "SELECTED",
    "SHAPE", "SIZE", "SRC", "TARGET", "USEMAP", "VALIGN", "VSPACE",
};


// Set 4, script words: 149 words, compared in any case.
constexpr std::string_view kSet4[] = {
    "If", "Function", "Else", "End", "For", "Next", "While", "Wend", "SMDoMenu", "GetAttrType",
    "GetAttrName", "GetAttrValString", "GetAttrValFloat", "GetAttrValInt", "GetAttrValBool",
    "GetAttrValEnumInt", "GetAttrValEnumString", "GetClassId", "GetGeoType", "SetAttrValString",
    "SetAttrValInt", "SetAttrValFloat", "SetAttrValBool", "SetAttrValEnumString", "SetAttrValEnumInt",
    "CreateVerifyItem", "VerifyCardinalities", "As", "Abs", "AppActivate", "Asc", "Atn", "Beep", "Call",
    "CDbl", "ChDir", "ChDrive", "CheckBox", "Chr", "CInt", "CLng", "Close", "Const", "Cos", "CreateObject",
    "CSng", "CStr", "CVar", "CurDir", "Date", "Declare", "Dialog", "Dim", "Dir", "DlgEnable", "DlgText",
    "DlgVisible", "Do", "Double", "Loop", "EOF", "Erase", "Exit", "Exp", "FileCopy", "FileLen", "Fix", "To",
    "Step", "Format", "GetObject", "Global", "GoSub", "Return", "GoTo", "Hex", "Hour", "Then", "Input",
    "InputBox", "InStr", "Int", "IsDate", "IsEmpty", "IsNull", "IsNumeric", "Kill", "LBound", "LCase",
    "LCase$", "Left", "Left$", "Len", "Let", "Line", "Input#", "Log", "Long", "Mid", "Minute", "MkDir",
    "Month", "MsgBox", "Name", "Now", "Oct", "On", "Error", "Open", "Option", "Base", "Print", "Rem",
    "Right", "RmDir", "Rnd", "Second", "Seek", "Select Case", "SendKeys", "Set", "Shell", "Sin", "Space",
    "Sqr", "Static", "Stop", "Str", "StrComp", "String", "StringFunction", "Sub", "Tan", "Text", "TextBox",
    "Time", "TimeSerial", "TimeValue", "Trim", "LTrim", "RTrim", "Type", "UBound", "UCase", "Val", "VarType",
    "With", "Write", "Year",
};

// Older tag and attribute lists of their own; the entities are HTML's. Built on first use: the shared
// word list lives in another unit, whose span is not a constant here.
std::span<const SKeywordSet> KeywordSets()
{
    // A function-local static is initialised on the first call, which C++ makes thread-safe. By
    // then the other unit's entity array exists, so the order of static initialisation between
    // units cannot leave this span empty.
    static const SKeywordSet sets[] = {
        {kSet1, SYNTAX_KEYWORD, true},
        {kSet2, SYNTAX_KEYWORD2, true},
        {HtmlEntityNames(), SYNTAX_KEYWORD3, true},
        {kSet4, SYNTAX_KEYWORD, true},
    };
    // The returned span views the static array, which lives for the whole run, as SetKeywordSets
    // requires.
    return sets;
}

} // namespace

CSyntaxParserAsp::CSyntaxParserAsp() : CSyntaxParserMarkup(CSyntaxParserMarkup::Dialect::Asp)
{
    // Sets type 1, the name "ASP", the extension "asp" and option bits 0x30. There are no block
    // comment delimiters, and the apostrophe starts a line comment.
    SetDefinition(1, "ASP", "asp", 0x30, "", "", "'");
    // This must run in the constructor, before any lookup, because the index is built once from
    // the sets present at the first IsKeyword call.
    SetKeywordSets(KeywordSets());
}
