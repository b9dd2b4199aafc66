/*
 * Builds the folder comparison sheet with its Folders, Filters and Methods pages, in that order,
 * and then calls FinishPages. The filters page gets a callback that reads both path boxes of the
 * objects page whenever it is called, so it sees the paths as they stand at that moment.
 */
#include "ui/sheets/FolderComparisonSheet.h"

#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/QtText.h"

#include <QComboBox>

CFolderComparisonSheet::CFolderComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent)
    : CTabbedComparisonSheet(COMPARE_TYPE_FOLDER, initial, std::move(sources), parent)
{
    // The objects page is created first because the filters page's callback captures it; both
    // pages are children of the sheet.
    auto* objects = new CCmpObjectsPage(COMPARE_TYPE_FOLDER, tr("Folders"), m_sources, false, this);
    AddPage(objects);
    AddPage(new CCmpFileFiltersPage(COMPARE_TYPE_FOLDER, tr("Filters"), m_sources,
                                    [objects] { return std::vector<std::string>{ui::PathBytes(objects->PathBox(0)->currentText()),
                                                                                ui::PathBytes(objects->PathBox(1)->currentText())}; },
                                    this));
    AddPage(new CCmpMethodsPage(COMPARE_TYPE_FOLDER, tr("Methods"), this));
    FinishPages();
}
