/*
 * Holds the fixed HTML word lists that the markup parsers turn into keyword sets, and hands each
 * out as a read-only span. The arrays have static storage in an unnamed namespace, so every
 * returned span stays valid for the whole run and only views the words, never owning or copying
 * them. Callers wrap a span in an SKeywordSet, and that set's flag, not this file, decides whether
 * case matters.
 */
#include "editing/syntax/HtmlKeywords.h"

namespace {

// Entries are upper case, so a set compared byte for byte would match only upper-case tags.
// Lower-case markup needs a set marked anyCase.
constexpr std::string_view kTagNames[] = {
    "DOCTYPE", "PUBLIC", "HTML", "FRAMESET", "FRAME", "NOFRAMES", "IFRAME", "HEAD", "TITLE", "ISINDEX",
    "META", "LINK", "BASE", "BASEFONT", "SCRIPT", "NOSCRIPT", "STYLE", "BODY", "H1", "H2", "H3", "H4", "H5",
    "H6", "UL", "OL", "DIR", "MENU", "LI", "DL", "DT", "DD", "P", "PRE", "BLOCKQUOTE", "ADDRESS", "DIV",
    "SPAN", "CENTER", "HR", "EM", "STRONG", "DFN", "CODE", "SAMP", "KBD", "VAR", "CITE", "Q", "ACRONYM",
    "ABBR", "INS", "DEL", "BDO", "TT", "I", "B", "U", "STRIKE", "S", "BIG", "SMALL", "SUB", "SUP", "A",
    "IMG", "APPLET", "OBJECT", "PARAM", "FONT", "BR", "MAP", "AREA", "FORM", "INPUT", "TEXTAREA", "SELECT",
    "OPTION", "OPTGROUP", "BUTTON", "FIELDSET", "LEGEND", "LABEL", "TABLE", "TR", "TH", "TD", "COLGROUP",
    "COL", "THEAD", "TBODY", "TFOOT", "CAPTION",
};

// Besides letters and digits, some entries contain "-". Those can match only when the caller cuts
// a word that includes the hyphen.
constexpr std::string_view kAttributeNames[] = {
    "ABBR", "ACCEPT", "ACCEPT-CHARSET", "ACCESSKEY", "ACTION", "ALIGN", "ALINK", "ALT", "ARCHIVE", "AXIS",
    "BACKGROUND", "BGCOLOR", "BORDER", "CELLPADDING", "CELLSPACING", "CHAR", "CHAROFF", "CHARSET", "CHECKED",
    "CITE", "CLASS", "CLASSID", "CLEAR", "CODE", "CODEBASE", "CODETYPE", "COLOR", "COLS", "COLSPAN",
    "COMPACT", "CONTENT", "COORDS", "DATA", "DATAFLD", "DATAFORMATAS", "DATASRC", "DATETIME", "DECLARE",
    "DEFER", "DIR", "DISABLED", "ENCTYPE", "EVENT", "FACE", "FOR", "FRAME", "FRAMEBORDER", "HEADERS",
    "HEIGHT", "HREF", "HREFLANG", "HSPACE", "HTTP-EQUIV", "ID", "ISMAP", "LABEL", "LANG", "LANGUAGE", "LINK",
    "LONGDESC", "MARGINHEIGHT", "MARGINWIDTH", "MAXLENGTH", "MEDIA", "METHOD", "MULTIPLE", "NAME", "NOHREF",
    "NORESIZE", "NOSHADE", "NOWRAP", "ONBLUR", "ONCHANGE", "ONCLICK", "ONDBLCLICK", "ONFOCUS", "ONKEYDOWN",
    "ONKEYPRESS", "ONKEYUP", "ONLOAD", "ONMOUSEDOWN", "ONMOUSEMOVE", "ONMOUSEOUT", "ONMOUSEOVER",
    "ONMOUSEUP", "ONRESET", "ONSELECT", "ONSUBMIT", "ONUNLOAD", "PROFILE", "PROMPT", "READONLY", "REL",
    "REV", "ROWS", "ROWSPAN", "RULES", "SCHEME", "SCOPE", "SCROLLING", "SELECTED", "SHAPE", "SIZE", "SPAN",
    "SRC", "STANDBY", "START", "STYLE", "SUMMARY", "TABINDEX", "TARGET", "TEXT", "TITLE", "TYPE", "USEMAP",
    "VALIGN", "VALUE", "VALUETYPE", "VERSION", "VLINK", "VSPACE", "WIDTH",
};

// Entity names keep their case, so "Agrave" and "agrave" are separate entries. A set compared in
// any case folds both into a single index entry, and the duplicate insert is simply ignored.
constexpr std::string_view kEntityNames[] = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
    "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute",
    "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
    "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde",
    "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
    "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
    "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml", "quot", "amp", "lt", "gt",
};

} // namespace

// Each accessor converts its array to a span whose size comes from the array bound. Adding or
// removing a word therefore needs no count to be kept in step.
std::span<const std::string_view> HtmlTagNames()
{
    return kTagNames;
}

std::span<const std::string_view> HtmlAttributeNames()
{
    return kAttributeNames;
}

std::span<const std::string_view> HtmlEntityNames()
{
    return kEntityNames;
}
