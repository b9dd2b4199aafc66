#pragma once

#include "ui/OptionsPage.h"

class CFolderComparer;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Folder Comparison": the methods, filters and options new folder comparisons start with, and how
// the comparison judges and shows its items.
class CFolderComparisonOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `comparer` must outlive the page.
    explicit CFolderComparisonOptionsPage(CFolderComparer& comparer, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    QCheckBox* MethodBox(std::uint32_t method) const;
    QLineEdit* FilterEdit(int list) const { return m_pFilters[list]; }
    QSpinBox* TimeToleranceBox() const { return m_pTimeTolerance; }

private:
    CFolderComparer& m_comparer;
    QCheckBox* m_pMethods[5] = {};
    QRadioButton* m_pContent[3] = {};
    QCheckBox* m_pAutoScan = nullptr;
    QCheckBox* m_pIgnoreFolderDifferences = nullptr;
    QSpinBox* m_pTimeTolerance = nullptr;
    QCheckBox* m_pGridLines = nullptr;
    QCheckBox* m_pQuickMerge = nullptr;
    QLineEdit* m_pFilters[4] = {};
};
