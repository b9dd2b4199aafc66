#pragma once

#include "ui/sheets/ComparisonSheet.h"

// The binary comparison sheet: the objects only.
class CBinaryComparisonSheet : public CTabbedComparisonSheet
{
    Q_OBJECT

public:
    CBinaryComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);
};
