/*
 * Builds the binary comparison sheet with a single objects page, created without the
 * text-or-binary choice (fileWizard false); FinishPages runs once that page has been added.
 */
#include "ui/sheets/BinaryComparisonSheet.h"

#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/QtText.h"

#include <QComboBox>

CBinaryComparisonSheet::CBinaryComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent)
    : CTabbedComparisonSheet(COMPARE_TYPE_BINARY, initial, std::move(sources), parent)
{
    AddPage(new CCmpObjectsPage(COMPARE_TYPE_BINARY, tr("Files"), m_sources, false, this));
    FinishPages();
}
