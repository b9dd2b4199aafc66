/*
 * Options page with one checkbox bound to the binary comparer's automatic recompare flag.
 * ReadOptions copies the flag into the box and WriteOptions copies it back, so the comparer
 * changes only when WriteOptions runs.
 */
#include "ui/options/BinaryComparisonOptionsPage.h"

#include "binarycompare/BinaryComparer.h"

#include <QCheckBox>
#include <QVBoxLayout>

CBinaryComparisonOptionsPage::CBinaryComparisonOptionsPage(CBinaryComparer& comparer, QWidget* parent)
    : COptionsPage(parent), m_comparer(comparer)
{
    auto* layout = new QVBoxLayout(this);
    m_pAutoRecompare = new QCheckBox(tr("Recompare a&utomatically after every change"), this);
    layout->addWidget(m_pAutoRecompare);
    layout->addStretch(1);
}

QString CBinaryComparisonOptionsPage::PageTitle() const
{
    return tr("Binary Comparison");
}

void CBinaryComparisonOptionsPage::ReadOptions()
{
    m_pAutoRecompare->setChecked(m_comparer.m_bAutoRecompare);
}

void CBinaryComparisonOptionsPage::WriteOptions()
{
    m_comparer.m_bAutoRecompare = m_pAutoRecompare->isChecked();
}
