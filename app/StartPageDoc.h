#pragma once

#include "app/framework/CommonDoc.h"

#include <string>
#include <vector>

class CCompareParams;

// Hint of the start page's views: the recent comparisons changed.
inline constexpr long kHintRecentComparisons = 1;

// The start page: the recent comparisons, newest first, one of which the user opens.
class CStartPageDoc : public CCommonDoc
{
public:
    static constexpr std::string_view kTimeFormat = "%Y-%m-%d %H:%M:%S";

    // One row of the list: "#", "Object 1", "Object 2", "Time".
    struct Row
    {
        std::string m_strNumber;
        std::string m_strLeft;
        std::string m_strRight;
        std::string m_strTime;
        int m_nType = 0;
    };

    CStartPageDoc();
    ~CStartPageDoc() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    void OnCloseDocument() override;

    std::vector<Row> GetRows() const;
    // Opens entry `index` of the list through the application; false when nothing opened.
    bool OpenEntry(std::size_t index);
    // The list changed: the views show it again.
    void Refresh();
};
