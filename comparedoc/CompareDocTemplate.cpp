/*
 * Finds comparison documents among the template's open documents, and among them one whose
 * definition equals a given one. Both methods walk the framework's document list and keep only
 * those that really are comparison documents.
 */
#include "comparedoc/CompareDocTemplate.h"

#include "comparedoc/CompareDoc.h"

CCompareDocTemplate::CCompareDocTemplate(unsigned resourceId, int type, std::string docString, std::string typeName,
                                         DocumentFactory documentFactory)
    : CCommonDocTemplate(resourceId, std::move(docString), std::move(documentFactory)), m_nType(type),
      m_strTypeName(std::move(typeName))
{
}

CCompareDoc* CCompareDocTemplate::FindEqualDocument(const CCompareParams& params) const
{
    // The first match in document order wins, and a document that has no definition yet is never
    // matched.
    for (CCompareDoc* document : GetCompareDocuments())
        if (const CCompareParams* own = document->GetParams(); own != nullptr && own->IsEqual(params))
            return document;
    return nullptr;
}

std::vector<CCompareDoc*> CCompareDocTemplate::GetCompareDocuments() const
{
    std::vector<CCompareDoc*> documents;
    for (CCommonDoc* document : GetDocuments())
        if (auto* compareDoc = dynamic_cast<CCompareDoc*>(document); compareDoc != nullptr)
            documents.push_back(compareDoc);
    return documents;
}
