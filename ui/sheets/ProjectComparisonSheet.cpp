/*
 * Builds the project comparison sheet with Projects, Filters and Methods pages, then calls
 * FinishPages. Its filters page browses the folders that contain the two project files, as
 * ProjectFolders works them out from the objects page at call time.
 */
#include "ui/sheets/ProjectComparisonSheet.h"

#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/QtText.h"

#include <QComboBox>

#include <filesystem>

namespace
{
// Returns one entry per side, left then right: the parent directory of the typed path. For
// example, "/a/b/x.prj" gives "/a/b", and a bare "x.prj" gives an empty string.
std::vector<std::string> ProjectFolders(const CCmpObjectsPage* objects)
{
    std::vector<std::string> folders;
    for (int side = 0; side < 2; ++side)
        folders.push_back(std::filesystem::path(ui::PathBytes(objects->PathBox(side)->currentText())).parent_path().string());
    return folders;
}
} // namespace

CProjectComparisonSheet::CProjectComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent)
    : CTabbedComparisonSheet(COMPARE_TYPE_PROJECT, initial, std::move(sources), parent)
{
    // Created before the filters page, whose callback captures this pointer.
    auto* objects = new CCmpObjectsPage(COMPARE_TYPE_PROJECT, tr("Projects"), m_sources, false, this);
    AddPage(objects);
    // The names in use are those beside the two project files.
    AddPage(new CCmpFileFiltersPage(COMPARE_TYPE_PROJECT, tr("Filters"), m_sources,
                                    [objects] { return ProjectFolders(objects); }, this));
    AddPage(new CCmpMethodsPage(COMPARE_TYPE_PROJECT, tr("Methods"), this));
    FinishPages();
}
