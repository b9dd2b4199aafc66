#pragma once

#include "ui/OptionsPage.h"
#include "ui/sheets/SheetSources.h"

class CCmpTextRulesPage;
class CTextComparer;
class QCheckBox;

// "Text Comparison": the rules and line filter new text comparisons start with, and how the
// comparison behaves while the user edits.
class CTextComparisonOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `comparer` must outlive the page.
    explicit CTextComparisonOptionsPage(CTextComparer& comparer, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    CCmpTextRulesPage* Rules() const { return m_pRules; }
    QCheckBox* AutoRecompareBox() const { return m_pAutoRecompare; }

private:
    CTextComparer& m_comparer;
    COMPARISON_SHEET_SOURCES m_sources;
    CCmpTextRulesPage* m_pRules = nullptr;
    QCheckBox* m_pHighlightSyntax = nullptr;
    QCheckBox* m_pAutoRecompare = nullptr;
    QCheckBox* m_pQuickMerge = nullptr;
    QCheckBox* m_pJumpToFirst = nullptr;
    QCheckBox* m_pLineDifferences = nullptr;
};
