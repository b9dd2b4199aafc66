/*
 * Maps between the rows of the encoding and line-ending combo boxes and a buffer's values. The
 * encoding rows pair with a (Unicode kind, code page) pair: the three Unicode rows come first,
 * then the code page list from kFirstCodePageRow on. A code page of -1 stands for the default
 * setting. The Apply functions change the buffer's values only when the choice differs, and report
 * whether they did.
 */
#include "textfiles/EncodingChoice.h"

#include "textfiles/TextStats.h"
#include "textfiles/UnicodeConversion.h"

const char* GetUnicodeKindName(int kind)
{
    switch (kind)
    {
    case UNICODE_UCS2_LE:
        return "UNI16_LE";
    case UNICODE_UCS2_BE:
        return "UNI16_BE";
    case UNICODE_UTF8:
        return "UTF-8";
    default:
        return "";
    }
}

std::vector<std::string> GetEncodingRowNames(const std::vector<CODEPAGEINFO>& list)
{
    std::vector<std::string> rows = {"UNI16_LE", "UNI16_BE", "UTF-8"};
    for (const CODEPAGEINFO& entry : list)
        rows.emplace_back(entry.name);
    return rows;
}

int GetEncodingRowForBuffer(int kind, int codePage, const std::vector<CODEPAGEINFO>& list,
                            int defaultCodePage)
{
    if (kind >= UNICODE_UCS2_LE && kind <= UNICODE_UTF8)
        return kind - 1;
    const int index = FindCodePageInList(list, codePage == -1 ? defaultCodePage : codePage);
    // A code page at list index 4 gives row 7.
    return index < 0 ? -1 : index + kFirstCodePageRow;
}

bool GetEncodingChoiceFromRow(int row, const std::vector<CODEPAGEINFO>& list, ENCODING_CHOICE& choice)
{
    // With an empty list only rows 0 to 2 are valid.
    if (row < 0 || row >= kFirstCodePageRow + static_cast<int>(list.size()))
        return false;
    if (row < kFirstCodePageRow)
    {
        choice.kind = row + 1;
        choice.codePage = -1;
    }
    else
    {
        choice.kind = -1;
        choice.codePage = static_cast<int>(list[static_cast<std::size_t>(row - kFirstCodePageRow)].codePage);
    }
    return true;
}

bool ApplyEncodingChoice(const ENCODING_CHOICE& choice, int& kind, int& codePage, int defaultCodePage)
{
    if (choice.kind == -1)
    {
        // A buffer at -1 counts as the default page, so picking the default page's row changes
        // nothing.
        const int current = codePage == -1 ? defaultCodePage : codePage;
        if (kind == UNICODE_NONE && SameCodePage(current, choice.codePage))
            return false;
        // Picking a code page always drops any Unicode kind.
        kind = UNICODE_NONE;
        codePage = choice.codePage;
        return true;
    }
    if (kind == choice.kind)
        return false;
    // The code page is left as it was; only the kind changes.
    kind = choice.kind;
    return true;
}

std::vector<std::string> GetLineEndingRowNames()
{
    return {"Current Setting", "Windows (CRLF)", "Macintosh (CR)", "Unix (LF)"};
}

int GetLineEndingRowForStyle(int style)
{
    // Styles 1 to 3 keep their own number as the row.
    return style >= EOL_CRLF && style <= EOL_LF ? style : 0;
}

bool ApplyLineEndingChoice(int row, int& style)
{
    // Row 0, rows out of range and the current style all return false and leave the style
    // unchanged.
    if (row < EOL_CRLF || row > EOL_LF || style == row)
        return false;
    style = row;
    return true;
}

std::string GetEolIndicatorText(std::string_view eol)
{
    std::string text = "EOL: ";
    if (eol == "\r\n")
        text += "CRLF";
    else if (eol == "\n")
        text += "LF";
    else if (eol == "\r")
        text += "CR";
    else if (!eol.empty())
        text += "?";
    return text;
}
