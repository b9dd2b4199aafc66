#pragma once

#include "ui/sheets/CommonPageEx.h"
#include "ui/sheets/SheetSources.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;

// The rules of a text comparison and the line filter's expression with its presets.
class CCmpTextRulesPage : public CCommonPageEx
{
    Q_OBJECT

public:
    CCmpTextRulesPage(const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources, QWidget* parent = nullptr);

    void ReadFrom(const CCompareParams& params) override;
    void WriteTo(CCompareParams& params) override;
    // Leaving the page keeps a typed expression in the recent line filters.
    bool validatePage() override;

    QCheckBox* RuleBox(std::uint32_t rule) const;
    QComboBox* ExpressionBox() const { return m_pExpression; }
    QPushButton* PresetsButton() const { return m_pPresets; }

private:
    void UpdateInterlocks();
    void RememberExpression();

    const COMPARISON_SHEET_SOURCES& m_sources;
    static constexpr int kRuleCount = 10;
    QCheckBox* m_pRules[kRuleCount] = {};
    QComboBox* m_pExpression = nullptr;
    QPushButton* m_pPresets = nullptr;
};
