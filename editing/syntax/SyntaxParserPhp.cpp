#include "editing/syntax/SyntaxParserPhp.h"

#include "editing/syntax/HtmlKeywords.h"

namespace {

// Set 4: 48 words, compared in any case.
constexpr std::string_view kSet4[] = {
    "exception", "php_user_filter", "array", "as", "break", "case", "cfunction", "class", "const",
    "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty", "enddeclare", "endfor",
    "endforeach", "endif", "endswitch", "endwhile", "eval", "exit", "extends", "for", "foreach", "function",
    "global", "if", "include", "include_once", "isset", "list", "new", "old_function", "print", "require",
    "require_once", "return", "static", "switch", "unset", "use", "var", "while",
};

// Set 5: 3 words, compared in any case.
constexpr std::string_view kSet5[] = {
    "OR", "AND", "XOR",
};

// Set 6: 5 words, compared in any case.
constexpr std::string_view kSet6[] = {
    "__LINE__", "__FILE__", "__FUNCTION__", "__CLASS__", "__METHOD__",
};

// The markup sets are HTML's. Built on first use: the shared word lists live in another unit, whose
// spans are not constants here.
std::span<const SKeywordSet> KeywordSets()
{
    static const SKeywordSet sets[] = {
        {HtmlTagNames(), SYNTAX_KEYWORD, true},
        {HtmlAttributeNames(), SYNTAX_KEYWORD2, true},
        {HtmlEntityNames(), SYNTAX_KEYWORD3, true},
        {kSet4, SYNTAX_KEYWORD, true},
        {kSet5, SYNTAX_OPERATOR, true},
        {kSet6, SYNTAX_KEYWORD3, true},
    };
    return sets;
}

} // namespace

CSyntaxParserPhp::CSyntaxParserPhp() : CSyntaxParserMarkup(CSyntaxParserMarkup::Dialect::Php)
{
    SetDefinition(17, "PHP", "php,php3,php4,php5,phtml", 0x50, "/*", "*/", "//");
    SetKeywordSets(KeywordSets());
}
