/*
 * Shows the application's recent comparisons as a start page. GetRows turns each entry of the
 * application's list into display strings, OpenEntry opens one through the application, and
 * Refresh redraws the views with kHintRecentComparisons. On close and on destruction the document
 * clears the application's m_pStartPage when that pointer is this document.
 */
#include "app/StartPageDoc.h"

#include "comparedoc/CompareDoc.h"
#include "app/VandrelApp.h"
#include "definitions/CompareParamsFactory.h"

#include <ctime>

CStartPageDoc::CStartPageDoc() = default;

CStartPageDoc::~CStartPageDoc()
{
    // The application may already be gone when the document is destroyed, so its existence is
    // checked before Get.
    if (CFrameworkApp::Exists() && CVandrelApp::Get().m_pStartPage == this)
        CVandrelApp::Get().m_pStartPage = nullptr;
}

bool CStartPageDoc::OnNewDocument()
{
    CCommonDoc::OnNewDocument();
    SetTitle("Start Page");
    return true;
}

bool CStartPageDoc::OnOpenDocument(const std::string& path)
{
    // The list itself is the application's; the file is where it lives.
    CCommonDoc::OnOpenDocument(path);
    return true;
}

void CStartPageDoc::OnCloseDocument()
{
    if (CVandrelApp::Get().m_pStartPage == this)
        CVandrelApp::Get().m_pStartPage = nullptr;
}

std::vector<CStartPageDoc::Row> CStartPageDoc::GetRows() const
{
    std::vector<Row> rows;
    const CRecentComparisonList* list = CVandrelApp::Get().GetRecentComparisons();
    if (list == nullptr)
        return rows;
    for (const auto& entry : list->Entries())
    {
        Row row;
        // Numbers are one-based, in list order.
        row.m_strNumber = std::to_string(rows.size() + 1);
        row.m_strLeft = entry->m_objects[0].m_strPath;
        row.m_strRight = entry->m_objects[1].m_strPath;
        row.m_nType = entry->m_nType;
        // A time of 0 leaves the column empty. So do a failed conversion and a text that does not
        // fit the 32-byte buffer, for which strftime returns 0.
        if (entry->m_tLastCompared != 0)
        {
            const std::time_t time = static_cast<std::time_t>(entry->m_tLastCompared);
            std::tm local{};
            char text[32];
            if (localtime_r(&time, &local) != nullptr &&
                std::strftime(text, sizeof text, kTimeFormat.data(), &local) != 0)
                row.m_strTime = text;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool CStartPageDoc::OpenEntry(std::size_t index)
{
    CVandrelApp& app = CVandrelApp::Get();
    const CRecentComparisonList* list = app.GetRecentComparisons();
    if (list == nullptr || index >= list->Entries().size())
        return false;
    // A copy: opening and closing comparisons rearrange the list.
    const CCompareParams& entry = *list->Entries()[index];
    // False when the factory knows no parameters for the entry's type.
    std::unique_ptr<CCompareParams> params = CreateCompareParams(entry.m_nType);
    if (params == nullptr)
        return false;
    params->CopyFrom(entry);
    return app.OpenComparison(*params) != nullptr;
}

void CStartPageDoc::Refresh()
{
    UpdateAllViews(nullptr, kHintRecentComparisons);
}
