#pragma once

#include "ui/sheets/ComparisonSheet.h"

// The folder comparison sheet: objects, filters and methods.
class CFolderComparisonSheet : public CTabbedComparisonSheet
{
    Q_OBJECT

public:
    CFolderComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);
};
