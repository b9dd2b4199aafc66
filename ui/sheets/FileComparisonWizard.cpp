#include "ui/sheets/FileComparisonWizard.h"

#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/sheets/WizardLook.h"

namespace
{
int FileTypeOf(const CCompareParams* initial)
{
    return initial != nullptr && initial->m_nType == COMPARE_TYPE_BINARY ? COMPARE_TYPE_BINARY : COMPARE_TYPE_TEXT;
}
} // namespace

CFileComparisonWizard::CFileComparisonWizard(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources,
                                             QWidget* parent)
    : QWizard(parent), CComparisonSheet(FileTypeOf(initial), initial, std::move(sources))
{
    SetUpComparisonWizard(*this);
    const QString name = NameOfType(0, true);
    setWindowTitle(name);
    m_pObjects = new CCmpObjectsPage(ChosenType(), name, m_sources, true, this);
    m_pRules = new CCmpTextRulesPage(name, m_sources, this);
    addPage(m_pObjects);
    m_nRulesId = addPage(m_pRules);
    RegisterPage(m_pObjects);
    RegisterPage(m_pRules);
    // The objects page reads the definition of the type it starts with; the rules always the text one.
    ReadPages();
    AllowFinishOnEveryPage(*this);
    connect(m_pObjects, &CCmpObjectsPage::FileTypeChanged, this, &CFileComparisonWizard::TypeChanged);
    TypeChanged(ChosenType());
}

void CFileComparisonWizard::TypeChanged(int type)
{
    SetChosenType(type);
    m_pObjects->SetNextPage(type == COMPARE_TYPE_BINARY ? -1 : m_nRulesId);
    // The wizard reads the next page again when the page says its state changed.
    emit m_pObjects->completeChanged();
}

void CFileComparisonWizard::accept()
{
    CommitPages();
    QWizard::accept();
}
