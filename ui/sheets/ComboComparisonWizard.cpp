/*
 * Builds the Compare Wizard: a start page of type links, followed by one chain of pages per
 * comparison type, all added up front and linked through their next ids. Choosing a type records
 * it as the sheet's chosen type and points the start page at that chain's first page. Every page
 * reads its type's definition once at construction; on Finish only the chosen type's pages write
 * back.
 */
#include "ui/sheets/ComboComparisonWizard.h"

#include "ui/QtText.h"
#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpStartPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/sheets/WizardLook.h"

#include <QComboBox>

#include <filesystem>

namespace
{
// The filters page calls this when it needs roots, so it reads the two path boxes as they are at
// that moment. For projects each path names a project file and its parent folder becomes the root,
// e.g. /src/app.proj gives /src.
std::vector<std::string> Roots(const CCmpObjectsPage* objects, bool projects)
{
    std::vector<std::string> roots;
    for (int side = 0; side < 2; ++side)
    {
        std::string path = ui::PathBytes(objects->PathBox(side)->currentText());
        roots.push_back(projects ? std::filesystem::path(path).parent_path().string() : path);
    }
    return roots;
}
} // namespace

// Without an initial definition the folder type is chosen until a link is used.
CComboComparisonWizard::CComboComparisonWizard(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources,
                                               QWidget* parent)
    : QWizard(parent),
      CComparisonSheet(initial != nullptr ? initial->m_nType : COMPARE_TYPE_FOLDER, initial, std::move(sources))
{
    SetUpComparisonWizard(*this);
    setWindowTitle(NameOfType(0, false));
    m_pStart = new CCmpStartPage(this);
    // The start page's id is kept so PageChanged and accept can treat that page specially.
    m_nStartId = addPage(m_pStart);
    connect(m_pStart, &CCmpStartPage::TypeChosen, this, &CComboComparisonWizard::ChooseType);

    for (int type : {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT})
    {
        const QString name = NameOfType(type, false);
        auto* objects = new CCmpObjectsPage(type, name, m_sources, false, this);
        const bool projects = type == COMPARE_TYPE_PROJECT;
        // The objects page is created first so the filters page's root callback can capture it.
        AddChain(type, {objects,
                        new CCmpFileFiltersPage(type, name, m_sources, [objects, projects] { return Roots(objects, projects); },
                                                this),
                        new CCmpMethodsPage(type, name, this)});
    }
    AddChain(COMPARE_TYPE_TEXT,
             {new CCmpObjectsPage(COMPARE_TYPE_TEXT, NameOfType(COMPARE_TYPE_TEXT, false), m_sources, false, this),
              new CCmpTextRulesPage(NameOfType(COMPARE_TYPE_TEXT, false), m_sources, this)});
    AddChain(COMPARE_TYPE_BINARY,
             {new CCmpObjectsPage(COMPARE_TYPE_BINARY, NameOfType(COMPARE_TYPE_BINARY, false), m_sources, false, this)});
    // All chains read their own type's definition now, so switching types later finds them already
    // filled.
    ReadPages();
    AllowFinishOnEveryPage(*this);
    connect(this, &QWizard::currentIdChanged, this, &CComboComparisonWizard::PageChanged);
    setStartId(m_nStartId);
}

// Pages are linked in the given order: with ids 1, 2 and 3, id 1 is recorded as the type's first
// page, page 1 leads to 2, page 2 leads to 3, and page 3 keeps -1, which ends the wizard there.
void CComboComparisonWizard::AddChain(int type, const std::vector<CCommonPageEx*>& pages)
{
    CCommonPageEx* previous = nullptr;
    for (CCommonPageEx* page : pages)
    {
        const int id = addPage(page);
        RegisterPage(page);
        if (previous == nullptr)
            m_firstPage[type] = id;
        else
            previous->SetNextPage(id);
        previous = page;
    }
}

// Records the type so CommitPages writes only its pages, and rewires the start page; it advances
// only when the start page is showing, so a call made elsewhere just changes where the start page
// leads.
void CComboComparisonWizard::ChooseType(int type)
{
    SetChosenType(type);
    m_pStart->SetNextPage(FirstPageOf(type));
    if (currentId() == m_nStartId)
        next();
}

void CComboComparisonWizard::PageChanged(int id)
{
    // The start page offers its links and Cancel only.
    if (id == m_nStartId)
    {
        setButtonLayout({QWizard::Stretch, QWizard::CancelButton});
        setWindowTitle(NameOfType(0, false));
        return;
    }
    setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                     QWizard::CancelButton});
    setWindowTitle(NameOfType(ChosenType(), false));
}

void CComboComparisonWizard::accept()
{
    // On the start page no chain has been entered, so accepting there does nothing and the wizard
    // stays open.
    if (currentId() == m_nStartId)
        return;
    // Pages write before the dialog closes, so Result() sees their values.
    CommitPages();
    QWizard::accept();
}
