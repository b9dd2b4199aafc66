/*
 * Shows and edits the text comparer's settings as one options page: a rules page inside a group
 * box, followed by five check boxes. ReadOptions copies the comparer's rules, line filter and
 * flags into the widgets. WriteOptions copies them back and also makes the rules and filter the
 * current comparison defaults. Both methods work directly on the comparer passed to the
 * constructor.
 */
#include "ui/options/TextComparisonOptionsPage.h"

#include "definitions/CompareDefaults.h"
#include "definitions/TextCompareParams.h"
#include "textcompare/TextComparer.h"
#include "ui/sheets/CmpTextRulesPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

CTextComparisonOptionsPage::CTextComparisonOptionsPage(CTextComparer& comparer, QWidget* parent)
    : COptionsPage(parent), m_comparer(comparer)
{
    // Filled in before the rules page is built from m_sources on the next lines.
    m_sources.m_pTexts = &comparer;
    auto* layout = new QVBoxLayout(this);
    auto* rules = new QGroupBox(tr("Default comparison rules"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    m_pRules = new CCmpTextRulesPage(QString(), m_sources, rules);
    rulesLayout->addWidget(m_pRules);
    layout->addWidget(rules);
    // Each call appends a box below the rules group, so the boxes appear in call order; the
    // stretch added last keeps them packed at the top.
    auto check = [this, layout](const QString& text)
    {
        auto* box = new QCheckBox(text, this);
        layout->addWidget(box);
        return box;
    };
    m_pHighlightSyntax = check(tr("Highlight s&yntax"));
    m_pAutoRecompare = check(tr("Recompare a&utomatically after editing"));
    m_pQuickMerge = check(tr("&Quick merge mode"));
    m_pJumpToFirst = check(tr("&Jump to the first difference"));
    m_pLineDifferences = check(tr("Highlight differences within li&nes"));
    layout->addStretch(1);
}

QString CTextComparisonOptionsPage::PageTitle() const
{
    return tr("Text Comparison");
}

void CTextComparisonOptionsPage::ReadOptions()
{
    // A fresh parameter set carries only the comparer's rules and line filter to the rules page;
    // its other fields stay as default-constructed.
    CTextCompareParams defaults;
    defaults.m_dwRules = m_comparer.m_dwRules;
    defaults.m_strLineFilter = m_comparer.m_strLineFilter;
    m_pRules->ReadFrom(defaults);
    m_pHighlightSyntax->setChecked(m_comparer.m_bHighlightSyntax);
    m_pAutoRecompare->setChecked(m_comparer.m_bAutoRecompare);
    m_pQuickMerge->setChecked(m_comparer.m_bQuickMergeMode);
    m_pJumpToFirst->setChecked(m_comparer.m_bJumpToFirstDifference);
    m_pLineDifferences->setChecked(m_comparer.m_bHighlightLineDifferences);
}

void CTextComparisonOptionsPage::WriteOptions()
{
    CTextCompareParams defaults;
    // The rules page fills a scratch parameter set, and only its rules and line filter are taken
    // from it.
    m_pRules->WriteTo(defaults);
    m_comparer.m_dwRules = defaults.m_dwRules;
    m_comparer.m_strLineFilter = defaults.m_strLineFilter;
    // New text definitions and command lines start from these rules from now on.
    CurrentCompareDefaults().m_dwTextRules = defaults.m_dwRules;
    CurrentCompareDefaults().m_strTextLineFilter = defaults.m_strLineFilter;
    m_comparer.m_bHighlightSyntax = m_pHighlightSyntax->isChecked();
    m_comparer.m_bAutoRecompare = m_pAutoRecompare->isChecked();
    m_comparer.m_bQuickMergeMode = m_pQuickMerge->isChecked();
    m_comparer.m_bJumpToFirstDifference = m_pJumpToFirst->isChecked();
    m_comparer.m_bHighlightLineDifferences = m_pLineDifferences->isChecked();
}
