/*
 * Shows one check box per text comparison rule, plus an editable line-filter expression with a
 * menu of presets, and moves them to and from a text comparison definition. The rule table drives
 * construction, lookup and bit collection, so the box at index i always stands for kRules[i].rule.
 * Ticking any box recomputes which whitespace boxes may be used. ReadFrom fills the controls.
 * WriteTo, or leaving the page, stores a non-empty expression in the recent filters of the shared
 * text sources.
 */
#include "ui/sheets/CmpTextRulesPage.h"

#include "definitions/ComparisonPageFields.h"
#include "textcompare/TextComparer.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace
{
using ui::FromUtf8;

// Pairs a rule bit with the untranslated label of its box; tr() translates the label when the box
// is made.
struct RULE_BOX
{
    std::uint32_t rule;
    const char* text;
};

// In the order the page shows them.
constexpr RULE_BOX kRules[] = {
    {RULE_IGNOREALLSPACE, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &all whitespace")},
    {RULE_IGNORESPACEDIFFERENCES, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &whitespace differences")},
    {RULE_IGNORELEADINGSPACE, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &leading whitespace")},
    {RULE_IGNORETRAILINGSPACE, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &trailing whitespace")},
    {RULE_IGNORETABEXPANSION, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore tab e&xpansion")},
    {RULE_IGNORECASE, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore c&haracter case")},
    {RULE_IGNOREEOL, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore line &endings")},
    {RULE_IGNOREBLANKLINES, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &blank lines")},
    {RULE_IGNORECOMMENTS, QT_TRANSLATE_NOOP("CCmpTextRulesPage", "Ignore &comments")},
    {RULE_IGNORELINESMATCHINGFILTER,
     QT_TRANSLATE_NOOP("CCmpTextRulesPage", "&Ignore lines matching the regular expression:")},
};
// The header's kRuleCount is also 10, and every loop indexes both this table and m_pRules by it,
// so a rule added here needs both changed.
static_assert(std::size(kRules) == 10);

// Builds a throwaway text definition so the page can ask RULES_PAGE_FIELDS about rule bits, or
// write through it, without touching the sheet's definition.
RULES_PAGE_FIELDS FieldsOf(std::uint32_t rules, std::string filter)
{
    CTextCompareParams params;
    params.m_dwRules = rules;
    params.m_strLineFilter = std::move(filter);
    return RULES_PAGE_FIELDS::Read(params);
}

} // namespace

CCmpTextRulesPage::CCmpTextRulesPage(const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources,
                                     QWidget* parent)
    : CCommonPageEx(COMPARE_TYPE_TEXT, shortTitle, parent), m_sources(sources)
{
    setTitle(tr("Comparison Rules"));
    setSubTitle(tr("Select the comparison rules for comparing text files"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kRuleCount; ++i)
    {
        m_pRules[i] = new QCheckBox(tr(kRules[i].text), this);
        // The box is named after the hex form of its rule bit, so a bit 0x20 would give Rule20.
        m_pRules[i]->setObjectName(QStringLiteral("Rule%1").arg(kRules[i].rule, 0, 16));
        layout->addWidget(m_pRules[i]);
        // Every toggle, whether by the user, ReadFrom or a preset, recomputes the interlocks.
        connect(m_pRules[i], &QCheckBox::toggled, this, &CCmpTextRulesPage::UpdateInterlocks);
    }
    auto* expression = new QHBoxLayout;
    expression->setContentsMargins(24, 0, 0, 0);
    m_pExpression = new QComboBox(this);
    m_pExpression->setObjectName(QStringLiteral("LineFilter"));
    m_pExpression->setEditable(true);
    // Typed text is not added to the list; recent filters enter it only from the text sources when
    // the page is built.
    m_pExpression->setInsertPolicy(QComboBox::NoInsert);
    m_pExpression->setMinimumContentsLength(36);
    // Without text sources the list and the preset menu stay empty, and nothing is remembered.
    if (m_sources.m_pTexts != nullptr)
        for (const std::string& recent : m_sources.m_pTexts->RecentFilters().Items())
            m_pExpression->addItem(FromUtf8(recent));
    m_pPresets = new QPushButton(tr("&Presets"), this);
    m_pPresets->setObjectName(QStringLiteral("LineFilterPresets"));
    auto* menu = new QMenu(m_pPresets);
    if (m_sources.m_pTexts != nullptr)
        for (const PRESET_LINE_FILTER& preset : m_sources.m_pTexts->m_presetLineFilters)
        {
            const QString filter = FromUtf8(preset.strFilter);
            // A preset fills the expression and ticks the filter rule, whose toggled signal then
            // updates the interlocks.
            menu->addAction(FromUtf8(preset.strName), this,
                            [this, filter]
                            {
                                m_pExpression->setEditText(filter);
                                RuleBox(RULE_IGNORELINESMATCHINGFILTER)->setChecked(true);
                            });
        }
    // An empty menu, as with no presets, leaves the button disabled.
    m_pPresets->setEnabled(!menu->isEmpty());
    m_pPresets->setMenu(menu);
    expression->addWidget(m_pExpression, 1);
    expression->addWidget(m_pPresets);
    layout->addLayout(expression);
    layout->addStretch(1);
}

// Linear search over the table; returns null for a bit that has no box.
QCheckBox* CCmpTextRulesPage::RuleBox(std::uint32_t rule) const
{
    for (int i = 0; i < kRuleCount; ++i)
        if (kRules[i].rule == rule)
            return m_pRules[i];
    return nullptr;
}

void CCmpTextRulesPage::UpdateInterlocks()
{
    // Collects the ticked bits and lets RULES_PAGE_FIELDS decide which whitespace boxes stay
    // usable; a disabled box keeps its check state.
    std::uint32_t ticked = 0;
    for (int i = 0; i < kRuleCount; ++i)
        if (m_pRules[i]->isChecked())
            ticked |= kRules[i].rule;
    const RULES_PAGE_FIELDS fields = FieldsOf(ticked, {});
    RuleBox(RULE_IGNORESPACEDIFFERENCES)->setEnabled(fields.IsSpaceDifferencesEnabled());
    for (std::uint32_t rule : {RULE_IGNORELEADINGSPACE, RULE_IGNORETRAILINGSPACE, RULE_IGNORETABEXPANSION})
        RuleBox(rule)->setEnabled(fields.IsPartialSpaceEnabled());
}

void CCmpTextRulesPage::ReadFrom(const CCompareParams& params)
{
    // Definitions of other types are ignored, and the controls keep their state.
    const auto* text = dynamic_cast<const CTextCompareParams*>(&params);
    if (text == nullptr)
        return;
    for (int i = 0; i < kRuleCount; ++i)
        m_pRules[i]->setChecked((text->m_dwRules & kRules[i].rule) != 0);
    m_pExpression->setEditText(FromUtf8(text->m_strLineFilter));
    // Run once more at the end because setChecked emits toggled only when a box's state changes;
    // if every box already matched, the enablement would not be recomputed.
    UpdateInterlocks();
}

void CCmpTextRulesPage::WriteTo(CCompareParams& params)
{
    // Only a text definition is written; any other type is left untouched.
    auto* text = dynamic_cast<CTextCompareParams*>(&params);
    if (text == nullptr)
        return;
    std::uint32_t ticked = 0;
    for (int i = 0; i < kRuleCount; ++i)
        if (m_pRules[i]->isChecked())
            ticked |= kRules[i].rule;
    // The ticked bits and the typed expression are written through RULES_PAGE_FIELDS, the same
    // type the interlocks consult.
    FieldsOf(ticked, m_pExpression->currentText().toStdString()).Write(*text);
    RememberExpression();
}

bool CCmpTextRulesPage::validatePage()
{
    // Always lets the wizard move on; its only work here is remembering the expression.
    RememberExpression();
    return true;
}

void CCmpTextRulesPage::RememberExpression()
{
    const std::string expression = m_pExpression->currentText().toStdString();
    // An empty expression is never recorded.
    if (!expression.empty() && m_sources.m_pTexts != nullptr)
        m_sources.m_pTexts->AddRecentFilter(expression);
}
