#include "editing/syntax/SyntaxParserXml.h"

#include "editing/syntax/HtmlKeywords.h"

namespace {

// Set 1, tag words: 6 words, compared in any case.
constexpr std::string_view kSet1[] = {
    "xml", "DOCTYPE", "ELEMENT", "ATTLIST", "ENTITY", "NOTATION",
};

// Set 2, attribute words: 22 words, compared in any case.
constexpr std::string_view kSet2[] = {
    "version", "encoding", "standalone", "SYSTEM", "PUBLIC", "EMPTY", "ANY", "PCDATA", "CDATA", "ID",
    "IDREF", "IDREFS", "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS", "#REQUIRED", "#IMPLIED", "#FIXED",
    "NDATA", "INCLUDE", "IGNORE",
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

CSyntaxParserXml::CSyntaxParserXml() : CSyntaxParserMarkup(CSyntaxParserMarkup::Dialect::Xml)
{
    SetDefinition(27, "XML", "xml", 0x30, "<!--", "-->", "");
    SetKeywordSets(KeywordSets());
}
