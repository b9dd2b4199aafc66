/*
 * Implements the shared sheet state and the tabbed dialog that shows one type's pages. The base
 * keeps one definition per comparison type, and each registered page reads its own type's
 * definition. Committing writes only the pages of the chosen type, after which Result hands out a
 * copy. The tabbed sheet adds each page as a tab, enables OK only while every page is complete,
 * and validates pages in order before committing.
 */
#include "ui/sheets/ComparisonSheet.h"

#include "definitions/CompareDefaults.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/FolderCompareParams.h"
#include "ui/sheets/CommonPageEx.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CComparisonSheet::CComparisonSheet(int type, const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources)
    : m_sources(std::move(sources)), m_nType(type)
{
    // A definition for each of the four types exists from the start, so DefinitionOf finds all of
    // them.
    for (int each : {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT, COMPARE_TYPE_TEXT, COMPARE_TYPE_BINARY})
        m_definitions[each] = CreateCompareParams(each);
    // A new folder or project comparison starts with the user's default filters, as one from the
    // command line without filter switches does.
    for (int each : {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT})
        static_cast<CFolderCompareParams&>(*m_definitions[each]).m_filters = CurrentCompareDefaults().m_folderFilters;
    // The given definition fills in the one of its own type only: a folder's filters mean nothing
    // to a text comparison.
    if (initial != nullptr)
        if (auto found = m_definitions.find(initial->m_nType); found != m_definitions.end())
            found->second->CopyFrom(*initial);
}

CComparisonSheet::~CComparisonSheet() = default;

// An unknown type falls back to the folder definition, which the constructor always creates.
CCompareParams& CComparisonSheet::DefinitionOf(int type)
{
    auto found = m_definitions.find(type);
    if (found == m_definitions.end())
        found = m_definitions.find(COMPARE_TYPE_FOLDER);
    return *found->second;
}

// Makes a new object of the chosen definition's type and copies into it, so the caller owns a
// result independent of the sheet; it is null when the factory gives no object.
std::unique_ptr<CCompareParams> CComparisonSheet::Result()
{
    const CCompareParams& chosen = DefinitionOf(m_nType);
    std::unique_ptr<CCompareParams> result = CreateCompareParams(chosen.m_nType);
    if (result != nullptr)
        result->CopyFrom(chosen);
    return result;
}

QString CComparisonSheet::NameOfType(int type, bool fileWizard)
{
    // The file wizard has one name whatever the type.
    if (fileWizard)
        return QCoreApplication::translate("CComparisonSheet", "Compare Files");
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        return QCoreApplication::translate("CComparisonSheet", "Compare Folders");
    case COMPARE_TYPE_PROJECT:
        return QCoreApplication::translate("CComparisonSheet", "Compare Projects");
    case COMPARE_TYPE_TEXT:
        return QCoreApplication::translate("CComparisonSheet", "Compare Files as Text");
    case COMPARE_TYPE_BINARY:
        return QCoreApplication::translate("CComparisonSheet", "Compare Files as Binary");
    default:
        return QCoreApplication::translate("CComparisonSheet", "Compare Wizard");
    }
}

// Registration order is the order in which ReadPages and CommitPages visit the pages.
void CComparisonSheet::RegisterPage(CCommonPageEx* page)
{
    m_pages.push_back(page);
}

void CComparisonSheet::ReadPages()
{
    // Each page reads the definition of its own type, not the chosen one.
    for (CCommonPageEx* page : m_pages)
        page->ReadFrom(DefinitionOf(page->Type()));
}

void CComparisonSheet::CommitPages()
{
    for (CCommonPageEx* page : m_pages)
        if (page->Type() == m_nType)
            page->WriteTo(DefinitionOf(m_nType));
}

CTabbedComparisonSheet::CTabbedComparisonSheet(int type, const CCompareParams* initial,
                                               COMPARISON_SHEET_SOURCES sources, QWidget* parent)
    : QDialog(parent), CComparisonSheet(type, initial, std::move(sources))
{
    setWindowTitle(NameOfType(type, false));
    m_pTabs = new QTabWidget(this);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button texts are set through this class's tr, so they are translated with the sheet's
    // other strings.
    m_pButtons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CTabbedComparisonSheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
}

void CTabbedComparisonSheet::SetPropertiesTitle()
{
    setWindowTitle(tr("Comparison Properties"));
}

void CTabbedComparisonSheet::AddPage(CCommonPageEx* page)
{
    RegisterPage(page);
    m_pTabs->addTab(page, page->ShortTitle());
    // Any page's completeChanged re-evaluates OK.
    connect(page, &QWizardPage::completeChanged, this, &CTabbedComparisonSheet::UpdateOk);
}

void CTabbedComparisonSheet::FinishPages()
{
    // Pages read only after all are added; UpdateOk then sets the first OK state, since no
    // completeChanged has fired yet.
    ReadPages();
    UpdateOk();
}

void CTabbedComparisonSheet::UpdateOk()
{
    // OK is enabled only when every registered page is complete; one incomplete page out of three
    // disables it.
    bool complete = true;
    for (CCommonPageEx* page : m_pages)
        complete = complete && page->isComplete();
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(complete);
}

void CTabbedComparisonSheet::accept()
{
    // The first page that refuses validation is brought to the front, and nothing is committed.
    for (CCommonPageEx* page : m_pages)
        if (!page->validatePage())
        {
            m_pTabs->setCurrentWidget(page);
            return;
        }
    CommitPages();
    QDialog::accept();
}
