#pragma once

#include <string>
#include <utility>
#include <vector>

class CFolderComparer;
class CProjectComparer;
class CSyntaxParserFactory;
class CTextComparer;
class CVandrelApp;

// Where the pages of a comparison sheet find their histories, presets and browse filters. A null
// holder offers nothing; the holders must outlive the sheet.
struct COMPARISON_SHEET_SOURCES
{
    CFolderComparer* m_pFolders = nullptr;
    CTextComparer* m_pTexts = nullptr;
    CProjectComparer* m_pProjects = nullptr;
    const CSyntaxParserFactory* m_pSyntax = nullptr;
    // The binary pairs of the recent comparisons, newest first.
    std::vector<std::pair<std::string, std::string>> m_binaryPairs;
    bool m_bAutoPick = true;

    static COMPARISON_SHEET_SOURCES Of(CVandrelApp& app);

    // The recent pairs of a comparison type, newest first.
    std::vector<std::pair<std::string, std::string>> RecentPairs(int type) const;
    // The recent paths of one side: that side of the pairs, then the side's own history.
    std::vector<std::string> RecentPaths(int type, int side) const;
};
