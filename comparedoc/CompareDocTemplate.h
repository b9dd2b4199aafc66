#pragma once

#include "app/framework/CommonDocTemplate.h"

#include <string>

class CCompareDoc;
class CCompareParams;

// The template of one comparison type. Besides creating documents it finds an open comparison of
// an equal definition, so that opening it again activates that document.
class CCompareDocTemplate : public CCommonDocTemplate
{
public:
    // `typeName` names the documents in messages ("Folder comparisons").
    CCompareDocTemplate(unsigned resourceId, int type, std::string docString, std::string typeName,
                        DocumentFactory documentFactory);

    int GetType() const { return m_nType; }
    const std::string& GetTypeName() const { return m_strTypeName; }
    CCompareDoc* FindEqualDocument(const CCompareParams& params) const;
    std::vector<CCompareDoc*> GetCompareDocuments() const;

private:
    int m_nType;
    std::string m_strTypeName;
};
