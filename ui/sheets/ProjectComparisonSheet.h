#pragma once

#include "ui/sheets/ComparisonSheet.h"

// The project comparison sheet: objects, filters and methods.
class CProjectComparisonSheet : public CTabbedComparisonSheet
{
    Q_OBJECT

public:
    CProjectComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);
};
