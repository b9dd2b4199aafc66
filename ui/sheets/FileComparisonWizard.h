#pragma once

#include "ui/sheets/ComparisonSheet.h"

#include <QWizard>

class CCmpObjectsPage;
class CCmpTextRulesPage;

// The file comparison wizard of the folder views: the objects with the choice of text or binary,
// then the text rules; choosing binary makes the objects page the last one.
class CFileComparisonWizard : public QWizard, public CComparisonSheet
{
    Q_OBJECT

public:
    CFileComparisonWizard(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);

    CCmpObjectsPage* ObjectsPage() const { return m_pObjects; }
    CCmpTextRulesPage* RulesPage() const { return m_pRules; }

public slots:
    void accept() override;

private:
    void TypeChanged(int type);

    CCmpObjectsPage* m_pObjects = nullptr;
    CCmpTextRulesPage* m_pRules = nullptr;
    int m_nRulesId = -1;
};
