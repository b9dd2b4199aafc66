#pragma once

#include "filesystem/ComboFilters.h"
#include "ui/sheets/CommonPageEx.h"
#include "ui/sheets/SheetSources.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

// The file and folder filters of a folder or project comparison: include and exclude patterns for
// files and folders, each with its presets and a pick from the names in use, and the full filter
// sheet behind "More Filters...".
class CCmpFileFiltersPage : public CCommonPageEx
{
    Q_OBJECT

public:
    // The four pattern boxes, in the order of the folder comparer's filter histories.
    enum Box
    {
        FileInclude,
        FileExclude,
        FolderInclude,
        FolderExclude,
        BoxCount
    };
    // The two roots the pick lists scan: the paths on the objects page.
    using RootsSource = std::function<std::vector<std::string>()>;

    CCmpFileFiltersPage(int type, const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources,
                        RootsSource roots, QWidget* parent = nullptr);

    void ReadFrom(const CCompareParams& params) override;
    void WriteTo(CCompareParams& params) override;

    QComboBox* PatternBox(Box box) const { return m_pPattern[box]; }
    QPushButton* PresetsButton(Box box) const { return m_pPresets[box]; }
    QPushButton* PickButton(Box box) const { return m_pPick[box]; }
    QPushButton* IncludeAllButton() const { return m_pIncludeAll; }
    QPushButton* ExcludeFoldersButton() const { return m_pExcludeFolders; }
    QPushButton* MoreFiltersButton() const { return m_pMore; }
    // The filters as the page shows them.
    CComboFilters Filters() const;

private:
    void ShowFilters();
    void ChoosePreset(Box box);
    void PickNames(Box box);
    void MoreFilters();

    const COMPARISON_SHEET_SOURCES& m_sources;
    RootsSource m_roots;
    CComboFilters m_filters;
    QComboBox* m_pPattern[BoxCount] = {};
    QPushButton* m_pPresets[BoxCount] = {};
    QPushButton* m_pPick[BoxCount] = {};
    QPushButton* m_pIncludeAll = nullptr;
    QPushButton* m_pExcludeFolders = nullptr;
    QPushButton* m_pMore = nullptr;
};
