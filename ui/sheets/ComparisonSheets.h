#pragma once

#include "comparedoc/CompareDocHost.h"
#include "ui/sheets/SheetSources.h"

#include <functional>
#include <memory>

class CCompareParams;
class QDialog;
class QWidget;

// Builds the sheet or wizard a dialog kind stands for, runs it with `exec` and returns the
// definition it produced, or null when cancelled.
std::unique_ptr<CCompareParams> RunComparisonSheet(ComparisonDialog kind, const CCompareParams* initial,
                                                   const COMPARISON_SHEET_SOURCES& sources, QWidget* parent,
                                                   const std::function<int(QDialog&)>& exec);
