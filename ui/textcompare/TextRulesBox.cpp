/*
 * Builds a group box with one check box for each comparison rule, taken from a fixed table, and
 * converts between a rule bit mask and the check states. The last rule is paired with a text field
 * for its pattern, and that field is enabled only while its box is checked.
 */
#include "ui/textcompare/TextRulesBox.h"

#include "definitions/CompareParams.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <iterator>

namespace
{
// Pairs one rule bit with the untranslated label of its check box.
struct RULE_ROW
{
    std::uint32_t rule;
    const char* text;
};

constexpr RULE_ROW kRules[] = {
    {RULE_IGNOREALLSPACE, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore all white space")},
    {RULE_IGNORESPACEDIFFERENCES, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore changes in amount of white space")},
    {RULE_IGNORETABEXPANSION, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore changes due to tab expansion")},
    {RULE_IGNORELEADINGSPACE, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore leading white space")},
    {RULE_IGNORETRAILINGSPACE, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore trailing white space")},
    {RULE_IGNORECASE, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore case")},
    {RULE_IGNOREEOL, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore line endings")},
    {RULE_IGNOREBLANKLINES, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore blank lines")},
    {RULE_IGNORECOMMENTS, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore comments")},
    {RULE_IGNORELINESMATCHINGFILTER, QT_TRANSLATE_NOOP("CTextRulesBox", "Ignore lines matching:")},
};
// Keeps the table's length equal to the ten check boxes that CTextRulesBox holds.
static_assert(std::size(kRules) == 10);
} // namespace

CTextRulesBox::CTextRulesBox(QWidget* parent) : QGroupBox(tr("Rules"), parent)
{
    setObjectName(QStringLiteral("TextRules"));
    auto* grid = new QGridLayout(this);
    // The first nine boxes fill two columns, box i at row i/2 and column i%2. Rows 0 to 3 are
    // full, and box 8 sits alone at row 4, column 0.
    for (int i = 0; i < kRuleCount; ++i)
    {
        m_pRules[i] = new QCheckBox(tr(kRules[i].text), this);
        // The name is "Rule" followed by the rule bit in hexadecimal, so a test can find each box
        // by its bit.
        m_pRules[i]->setObjectName(QStringLiteral("Rule%1").arg(kRules[i].rule, 0, 16));
        if (i + 1 < kRuleCount)
            grid->addWidget(m_pRules[i], i / 2, i % 2);
    }
    // The value is (10 - 1 + 1) / 2 = 5, so the last box and the pattern field share row 5, below
    // the grid of nine.
    const int row = (kRuleCount - 1 + 1) / 2;
    grid->addWidget(m_pRules[kRuleCount - 1], row, 0);
    m_pLineFilter = new QLineEdit(this);
    m_pLineFilter->setObjectName(QStringLiteral("LineFilter"));
    grid->addWidget(m_pLineFilter, row, 1);
    connect(m_pRules[kRuleCount - 1], &QCheckBox::toggled, m_pLineFilter, &QWidget::setEnabled);
    // The field starts disabled to match the unchecked box. Checking the box, by the user or
    // through SetRules, emits toggled(true) and enables it.
    m_pLineFilter->setEnabled(false);
}

// Bits that are not in the table are ignored. The pattern text is set even when its rule is off.
void CTextRulesBox::SetRules(std::uint32_t rules, const std::string& lineFilter)
{
    for (int i = 0; i < kRuleCount; ++i)
        m_pRules[i]->setChecked((rules & kRules[i].rule) != 0);
    m_pLineFilter->setText(ui::FromUtf8(lineFilter));
}

// Only the table's bits can appear in the result, so SetRules followed by Rules drops any other
// bits.
std::uint32_t CTextRulesBox::Rules() const
{
    std::uint32_t rules = 0;
    for (int i = 0; i < kRuleCount; ++i)
        if (m_pRules[i]->isChecked())
            rules |= kRules[i].rule;
    return rules;
}

std::string CTextRulesBox::LineFilter() const
{
    return m_pLineFilter->text().toStdString();
}

// Needs exactly one rule value. A mask that combines bits, or a bit not in the table, gives
// nullptr.
QCheckBox* CTextRulesBox::RuleBox(std::uint32_t rule) const
{
    for (int i = 0; i < kRuleCount; ++i)
        if (kRules[i].rule == rule)
            return m_pRules[i];
    return nullptr;
}
