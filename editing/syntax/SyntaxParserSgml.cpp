#include "editing/syntax/SyntaxParserSgml.h"

#include "editing/syntax/HtmlKeywords.h"

namespace {

// Set 1, tag words: 55 words, compared in any case.
constexpr std::string_view kSet1[] = {
    "ABSTRACT", "ARTICLE", "AUTHOR", "BF", "BOOK", "CHAPT", "CODE", "COPYRIGHT", "DATE", "DEBIANDOC",
    "DESCRIP", "DOCTYPE", "EM", "EMAIL", "ENUM", "ENUMLIST", "EXAMPLE", "FOOTNOTE", "FTPSITE", "FTPPATH",
    "HEADING", "HTMLURL", "HTTPSITE", "HTTPPATH", "IT", "ITEM", "ITEMIZE", "LABEL", "LIST", "MANREF", "NAME",
    "P", "PRGN", "PUBLIC", "QREF", "QUOTE", "REF", "SECT", "SECT1", "SECT2", "SECT3", "SECT4", "STRONG",
    "SYSTEM", "TAG", "TAGLIST", "TITLE", "TITLEPAG", "TOC", "TSCREEN", "TT", "URL", "VAR", "VERB", "VERSION",
};

// Set 2, attribute words: 4 words, compared in any case.
constexpr std::string_view kSet2[] = {
    "COMPACT", "ID", "NAME", "SECTION",
};

// Built on first use: the shared entity list lives in another unit, whose span is not a constant here.
std::span<const SKeywordSet> KeywordSets()
{
    static const SKeywordSet sets[] = {
        {kSet1, SYNTAX_KEYWORD, true},
        {kSet2, SYNTAX_KEYWORD2, true},
        {HtmlEntityNames(), SYNTAX_KEYWORD3, true},
    };
    return sets;
}

} // namespace

CSyntaxParserSgml::CSyntaxParserSgml() : CSyntaxParserMarkup(CSyntaxParserMarkup::Dialect::Sgml)
{
    SetDefinition(21, "Sgml", "sgml", 0x30, "<!--", "-->", "'");
    SetKeywordSets(KeywordSets());
}
