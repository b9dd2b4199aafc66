/*
 * Builds the text comparison sheet from a Files page and a Rules page, then calls FinishPages; it
 * has no filters or methods page.
 */
#include "ui/sheets/TextComparisonSheet.h"

#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/QtText.h"

#include <QComboBox>

CTextComparisonSheet::CTextComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent)
    : CTabbedComparisonSheet(COMPARE_TYPE_TEXT, initial, std::move(sources), parent)
{
    AddPage(new CCmpObjectsPage(COMPARE_TYPE_TEXT, tr("Files"), m_sources, false, this));
    AddPage(new CCmpTextRulesPage(tr("Rules"), m_sources, this));
    FinishPages();
}
