/*
 * Splits a file-dialog filter at each "|" into alternating description and pattern items and lists
 * the non-empty descriptions, then one "All Files (*.*)" entry; PatternsOfChoice takes back the
 * text inside a description's parentheses.
 */
#include "findinfiles/FileTypeList.h"

std::vector<std::string> FileTypeChoices(std::string_view dialogFilter)
{
    std::vector<std::string> choices;
    std::size_t start = 0;
    bool description = true;
    while (start < dialogFilter.size())
    {
        std::size_t end = dialogFilter.find('|', start);
        if (end == std::string_view::npos)
            end = dialogFilter.size();
        const std::string_view item = dialogFilter.substr(start, end - start);
        // Only every other item, from the first, is a description; one starting with "All Files"
        // is dropped so that the appended entry is the only one.
        if (description && !item.empty() && item.rfind("All Files", 0) != 0)
            choices.emplace_back(item);
        description = !description;
        start = end + 1;
    }
    choices.emplace_back("All Files (*.*)");
    return choices;
}

std::string PatternsOfChoice(std::string_view choice)
{
    const std::size_t open = choice.find('(');
    const std::size_t close = choice.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return std::string(choice);
    return std::string(choice.substr(open + 1, close - open - 1));
}
