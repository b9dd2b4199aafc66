/*
 * Builds the code page list offered to the user from the table, keeping only the pages the
 * platform reports installed. It also finds a code page's index in such a list.
 */
#include "textfiles/CodePageList.h"

#include "platform/CodePages.h"
#include "textfiles/CodePageTable.h"

#include <cstdio>

void BuildCodePageList(std::vector<CODEPAGEINFO>& list)
{
    list.clear();
    std::size_t count = 0;
    const CODEPAGE_DESCRIPTION* table = GetCodePageTable(count);
    // The table is ascending by number, so the list is too.
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned codePage = table[i].codePage;
        if (!platform::IsCodePageInstalled(codePage))
            continue;
        CODEPAGEINFO entry{};
        entry.codePage = codePage;
        // A name longer than the 260-byte field is cut short and stays zero-terminated.
        std::snprintf(entry.name, sizeof entry.name,
                      codePage == platform::kAnsiCodePage ? "* %u\t(%s)" : "%u\t(%s)", codePage,
                      table[i].description);
        list.push_back(entry);
    }
}

int FindCodePageInList(const std::vector<CODEPAGEINFO>& list, int codePage)
{
    // A linear search that returns the first match.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(list[i].codePage) == codePage)
            return static_cast<int>(i);
    return -1;
}
