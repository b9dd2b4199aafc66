/*
 * Maps each dialog kind to the wizard or tabbed sheet that serves it, runs it through the caller's
 * exec function and returns the definition it produced. The sheet lives only for the call; the
 * returned definition is a separate object made by Result. A properties sheet opens on the type of
 * the given definition, and a typed sheet on the type its kind names.
 */
#include "ui/sheets/ComparisonSheets.h"

#include "definitions/CompareParams.h"
#include "ui/sheets/BinaryComparisonSheet.h"
#include "ui/sheets/ComboComparisonWizard.h"
#include "ui/sheets/FileComparisonWizard.h"
#include "ui/sheets/FolderComparisonSheet.h"
#include "ui/sheets/ProjectComparisonSheet.h"
#include "ui/sheets/TextComparisonSheet.h"

namespace
{
// Returns null only for a type outside the four comparison types.
std::unique_ptr<CTabbedComparisonSheet> TypedSheet(int type, const CCompareParams* initial,
                                                   const COMPARISON_SHEET_SOURCES& sources, QWidget* parent)
{
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        return std::make_unique<CFolderComparisonSheet>(initial, sources, parent);
    case COMPARE_TYPE_PROJECT:
        return std::make_unique<CProjectComparisonSheet>(initial, sources, parent);
    case COMPARE_TYPE_TEXT:
        return std::make_unique<CTextComparisonSheet>(initial, sources, parent);
    case COMPARE_TYPE_BINARY:
        return std::make_unique<CBinaryComparisonSheet>(initial, sources, parent);
    default:
        return nullptr;
    }
}

// exec runs the dialog; any result other than Accepted, such as a cancel, returns null.
template <typename Sheet>
std::unique_ptr<CCompareParams> Run(Sheet& sheet, const std::function<int(QDialog&)>& exec)
{
    if (exec(sheet) != QDialog::Accepted)
        return nullptr;
    return sheet.Result();
}

} // namespace

std::unique_ptr<CCompareParams> RunComparisonSheet(ComparisonDialog kind, const CCompareParams* initial,
                                                   const COMPARISON_SHEET_SOURCES& sources, QWidget* parent,
                                                   const std::function<int(QDialog&)>& exec)
{
    switch (kind)
    {
    case ComparisonDialog::NewComparisonWizard:
    {
        CComboComparisonWizard wizard(initial, sources, parent);
        return Run(wizard, exec);
    }
    case ComparisonDialog::FileComparisonWizard:
    {
        CFileComparisonWizard wizard(initial, sources, parent);
        return Run(wizard, exec);
    }
    case ComparisonDialog::ComparisonProperties:
    {
        // A properties sheet needs a definition to show; without one, or for an unknown type,
        // nothing is run.
        if (initial == nullptr)
            return nullptr;
        std::unique_ptr<CTabbedComparisonSheet> sheet = TypedSheet(initial->m_nType, initial, sources, parent);
        if (sheet == nullptr)
            return nullptr;
        sheet->SetPropertiesTitle();
        return Run(*sheet, exec);
    }
    case ComparisonDialog::FolderSheet:
    case ComparisonDialog::ProjectSheet:
    case ComparisonDialog::TextSheet:
    case ComparisonDialog::BinarySheet:
        // The typed kinds leave the switch and are mapped to a type below.
        break;
    }
    // Any kind that is not folder, project or text ends up binary; only the four typed kinds reach
    // here, so TypedSheet returns a sheet.
    const int type = kind == ComparisonDialog::FolderSheet    ? COMPARE_TYPE_FOLDER
                     : kind == ComparisonDialog::ProjectSheet ? COMPARE_TYPE_PROJECT
                     : kind == ComparisonDialog::TextSheet    ? COMPARE_TYPE_TEXT
                                                              : COMPARE_TYPE_BINARY;
    std::unique_ptr<CTabbedComparisonSheet> sheet = TypedSheet(type, initial, sources, parent);
    return Run(*sheet, exec);
}
