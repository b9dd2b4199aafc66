#pragma once

#include "ui/OptionsPage.h"

class CBinaryComparer;
class QCheckBox;

// "Binary Comparison": whether an edit starts a new comparison by itself.
class CBinaryComparisonOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `comparer` must outlive the page.
    explicit CBinaryComparisonOptionsPage(CBinaryComparer& comparer, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    QCheckBox* AutoRecompareBox() const { return m_pAutoRecompare; }

private:
    CBinaryComparer& m_comparer;
    QCheckBox* m_pAutoRecompare = nullptr;
};
