#pragma once

#include <QGroupBox>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

// The comparison rules of a text definition as check boxes, with the line filter's pattern.
class CTextRulesBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit CTextRulesBox(QWidget* parent = nullptr);

    void SetRules(std::uint32_t rules, const std::string& lineFilter);
    std::uint32_t Rules() const;
    std::string LineFilter() const;
    QCheckBox* RuleBox(std::uint32_t rule) const;
    QLineEdit* LineFilterEdit() const { return m_pLineFilter; }

private:
    static constexpr int kRuleCount = 10;
    QCheckBox* m_pRules[kRuleCount] = {};
    QLineEdit* m_pLineFilter = nullptr;
};
