#pragma once

#include "ui/sheets/ComparisonSheet.h"

// The text comparison sheet: objects and rules.
class CTextComparisonSheet : public CTabbedComparisonSheet
{
    Q_OBJECT

public:
    CTextComparisonSheet(const CCompareParams* initial, COMPARISON_SHEET_SOURCES sources, QWidget* parent = nullptr);
};
