#pragma once

#include "definitions/CompareParams.h"
#include "ui/sheets/SheetSources.h"

#include <QDialog>

#include <map>
#include <memory>
#include <vector>

class CCommonPageEx;
class QDialogButtonBox;
class QTabWidget;

// What every comparison sheet shares: one definition per type it can produce, made with that
// type's defaults and given the values of the definition it was opened on; the pages, which read
// those definitions when the sheet opens and write the chosen type's one when it closes with OK or
// Finish.
class CComparisonSheet
{
public:
    CComparisonSheet(int type, const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources);
    virtual ~CComparisonSheet();
    CComparisonSheet(const CComparisonSheet&) = delete;
    CComparisonSheet& operator=(const CComparisonSheet&) = delete;

    int ChosenType() const { return m_nType; }
    void SetChosenType(int type) { m_nType = type; }
    CCompareParams& DefinitionOf(int type);
    // A copy of the chosen type's definition as the pages wrote it.
    std::unique_ptr<CCompareParams> Result();
    // The sheet's name for a comparison type ("Compare Folders", ...).
    static QString NameOfType(int type, bool fileWizard);

protected:
    void RegisterPage(CCommonPageEx* page);
    void ReadPages();
    // The pages of the chosen type write, in the order they were registered.
    void CommitPages();

    COMPARISON_SHEET_SOURCES m_sources;
    std::vector<CCommonPageEx*> m_pages;

private:
    int m_nType;
    std::map<int, std::unique_ptr<CCompareParams>> m_definitions;
};

// A typed sheet: the pages of one comparison type on tabs, with OK and Cancel.
class CTabbedComparisonSheet : public QDialog, public CComparisonSheet
{
    Q_OBJECT

public:
    CTabbedComparisonSheet(int type, const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources,
                           QWidget* parent = nullptr);

    // Shown on an open comparison: another title, the same pages.
    void SetPropertiesTitle();

    QTabWidget* Tabs() const { return m_pTabs; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }
    template <typename Page>
    Page* FindPage() const
    {
        for (CCommonPageEx* page : m_pages)
            if (auto* found = dynamic_cast<Page*>(page); found != nullptr)
                return found;
        return nullptr;
    }

public slots:
    void accept() override;

protected:
    // Adds the page as a tab; the first page's completeness enables OK.
    void AddPage(CCommonPageEx* page);
    // Call once every page is added.
    void FinishPages();

private:
    void UpdateOk();

    QTabWidget* m_pTabs = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
