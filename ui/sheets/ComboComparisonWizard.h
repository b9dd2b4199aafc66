#pragma once

#include "ui/sheets/ComparisonSheet.h"

#include <QWizard>

#include <map>

class CCmpStartPage;

// The Compare Wizard: the start page asks for the kind of comparison, then the chain of that type's
// pages follows (folders and projects: objects, filters, methods; text: objects, rules; binary:
// objects).
class CComboComparisonWizard : public QWizard, public CComparisonSheet
{
    Q_OBJECT

public:
    CComboComparisonWizard(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);

    CCmpStartPage* StartPage() const { return m_pStart; }
    // Chooses the type as its link on the start page does.
    void ChooseType(int type);
    // The id of the first page of a type's chain.
    int FirstPageOf(int type) const { return m_firstPage.at(type); }

public slots:
    void accept() override;

private:
    void AddChain(int type, const std::vector<CCommonPageEx*>& pages);
    void PageChanged(int id);

    CCmpStartPage* m_pStart = nullptr;
    int m_nStartId = -1;
    std::map<int, int> m_firstPage;
};
