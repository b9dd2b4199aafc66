#include "editing/syntax/SyntaxParserHtml.h"

#include "editing/syntax/HtmlKeywords.h"

namespace {

// Built on first use: the shared word lists live in another unit, whose spans are not constants here.
std::span<const SKeywordSet> KeywordSets()
{
    static const SKeywordSet sets[] = {
        {HtmlTagNames(), SYNTAX_KEYWORD, true},
        {HtmlAttributeNames(), SYNTAX_KEYWORD2, true},
        {HtmlEntityNames(), SYNTAX_KEYWORD3, true},
    };
    return sets;
}

} // namespace

CSyntaxParserHtml::CSyntaxParserHtml() : CSyntaxParserMarkup(CSyntaxParserMarkup::Dialect::Html)
{
    SetDefinition(8, "HTML", "html,htm,shtml,ihtml,ssi,stm,stml", 0x30, "<!--", "-->", "'");
    SetKeywordSets(KeywordSets());
}
