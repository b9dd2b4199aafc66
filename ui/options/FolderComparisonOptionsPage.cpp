/*
 * Options page for the defaults that new folder comparisons start with, edited on widgets and kept
 * on the folder comparer. The constructor builds five method boxes with three content radios under
 * the Contents box, four filter edits and the remaining view options. ReadOptions turns the
 * comparer's method flags into box states through METHODS_PAGE_FIELDS. WriteOptions rebuilds the
 * flags the same way, stores every field and then publishes the defaults. Nothing reaches the
 * comparer until WriteOptions runs.
 */
#include "ui/options/FolderComparisonOptionsPage.h"

#include "definitions/ComparisonPageFields.h"
#include "foldercompare/FolderComparer.h"
#include "ui/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
using ui::FromUtf8;

// Flags for each method box, in box order; the last entry joins all three content methods, so
// MethodBox maps any of them to the Contents box.
constexpr std::uint32_t kMethods[5] = {METHOD_LMTIME, METHOD_SIZE, METHOD_ATTRIBUTES, METHOD_VERSION,
                                       METHOD_CRC32 | METHOD_BINARY | METHOD_TEXT};
} // namespace

CFolderComparisonOptionsPage::CFolderComparisonOptionsPage(CFolderComparer& comparer, QWidget* parent)
    : COptionsPage(parent), m_comparer(comparer)
{
    auto* layout = new QVBoxLayout(this);
    auto* methods = new QGroupBox(tr("Default comparison methods"), this);
    auto* methodLayout = new QVBoxLayout(methods);
    const QString names[5] = {tr("Last-&modified time"), tr("&Size"), tr("&Attributes"), tr("&Version"),
                              tr("&Contents")};
    for (int i = 0; i < 5; ++i)
    {
        m_pMethods[i] = new QCheckBox(names[i], methods);
        methodLayout->addWidget(m_pMethods[i]);
    }
    // The group makes the three content radios mutually exclusive.
    auto* group = new QButtonGroup(this);
    const QString contents[3] = {tr("C&RC"), tr("&Binary (byte-by-byte)"), tr("&Text")};
    for (int i = 0; i < 3; ++i)
    {
        m_pContent[i] = new QRadioButton(contents[i], methods);
        group->addButton(m_pContent[i]);
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(24, 0, 0, 0);
        indented->addWidget(m_pContent[i]);
        methodLayout->addLayout(indented);
        // The radios follow the Contents box, so unchecking it greys them out.
        connect(m_pMethods[4], &QCheckBox::toggled, m_pContent[i], &QWidget::setEnabled);
    }
    m_pAutoScan = new QCheckBox(tr("A&utomatically scan all subfolders"), methods);
    methodLayout->addWidget(m_pAutoScan);
    layout->addWidget(methods);

    auto* filters = new QGroupBox(tr("Default filters"), this);
    auto* filterForm = new QFormLayout(filters);
    const QString filterLabels[4] = {tr("&Include files:"), tr("E&xclude files:"), tr("I&nclude folders:"),
                                     tr("Exclude f&olders:")};
    for (int i = 0; i < 4; ++i)
    {
        m_pFilters[i] = new QLineEdit(filters);
        filterForm->addRow(filterLabels[i], m_pFilters[i]);
    }
    layout->addWidget(filters);

    auto* form = new QFormLayout;
    m_pIgnoreFolderDifferences = new QCheckBox(tr("Ignore &differences of folders themselves"), this);
    m_pTimeTolerance = new QSpinBox(this);
    // The tolerance is in whole seconds, from 0 to 3600.
    m_pTimeTolerance->setRange(0, 3600);
    m_pTimeTolerance->setSuffix(tr(" s"));
    m_pGridLines = new QCheckBox(tr("Show &grid lines"), this);
    m_pQuickMerge = new QCheckBox(tr("&Quick merge mode"), this);
    form->addRow(m_pIgnoreFolderDifferences);
    form->addRow(tr("Time toleranc&e:"), m_pTimeTolerance);
    form->addRow(m_pGridLines);
    form->addRow(m_pQuickMerge);
    layout->addLayout(form);
    layout->addStretch(1);
}

QString CFolderComparisonOptionsPage::PageTitle() const
{
    return tr("Folder Comparison");
}

QCheckBox* CFolderComparisonOptionsPage::MethodBox(std::uint32_t method) const
{
    // Returns the first box whose flags overlap `method`: METHOD_BINARY gives the Contents box,
    // and a flag that no box holds gives null.
    for (int i = 0; i < 5; ++i)
        if ((kMethods[i] & method) != 0)
            return m_pMethods[i];
    return nullptr;
}

void CFolderComparisonOptionsPage::ReadOptions()
{
    // A params object carries the comparer's defaults so that METHODS_PAGE_FIELDS::Read can split
    // the flags into booleans and a content choice.
    CFolderCompareParams defaults;
    defaults.m_dwMethods = m_comparer.m_dwMethods;
    defaults.m_dwOptions = m_comparer.m_bAutoScanFolders ? OPTION_AUTOSCANSUBFOLDERS : 0;
    const METHODS_PAGE_FIELDS fields = METHODS_PAGE_FIELDS::Read(defaults);
    const bool boxes[5] = {fields.m_bTime, fields.m_bSize, fields.m_bAttributes, fields.m_bVersion, fields.m_bContents};
    for (int i = 0; i < 5; ++i)
        m_pMethods[i]->setChecked(boxes[i]);
    // The content method's integer value indexes the radios directly, so it must be 0, 1 or 2 in
    // the order CRC, Binary, Text.
    m_pContent[static_cast<int>(fields.m_contentMethod)]->setChecked(true);
    // Enabled states are set directly because setChecked on the Contents box emits toggled only
    // when its state changes, which could leave the radios out of step with it.
    for (QRadioButton* choice : m_pContent)
        choice->setEnabled(fields.m_bContents);
    m_pAutoScan->setChecked(fields.m_bAutoScanSubfolders);
    const CComboFilters& filters = m_comparer.m_filterSettings.m_defaultFilters;
    m_pFilters[0]->setText(FromUtf8(filters.m_fileFilters.m_strInclude));
    m_pFilters[1]->setText(FromUtf8(filters.m_fileFilters.m_strExclude));
    m_pFilters[2]->setText(FromUtf8(filters.m_folderFilters.m_strInclude));
    m_pFilters[3]->setText(FromUtf8(filters.m_folderFilters.m_strExclude));
    m_pIgnoreFolderDifferences->setChecked(m_comparer.m_bIgnoreFolderDifferences);
    m_pTimeTolerance->setValue(m_comparer.m_nTimeTolerance);
    m_pGridLines->setChecked(m_comparer.m_bShowGridLines);
    m_pQuickMerge->setChecked(m_comparer.m_bQuickMergeMode);
}

void CFolderComparisonOptionsPage::WriteOptions()
{
    METHODS_PAGE_FIELDS fields;
    fields.m_bTime = m_pMethods[0]->isChecked();
    fields.m_bSize = m_pMethods[1]->isChecked();
    fields.m_bAttributes = m_pMethods[2]->isChecked();
    fields.m_bVersion = m_pMethods[3]->isChecked();
    fields.m_bContents = m_pMethods[4]->isChecked();
    // When neither CRC nor Text is checked, Binary is chosen.
    fields.m_contentMethod = m_pContent[0]->isChecked()   ? ContentMethod::Crc
                             : m_pContent[2]->isChecked() ? ContentMethod::Text
                                                          : ContentMethod::Binary;
    // Methods() joins the booleans and the content choice back into a single flag set.
    m_comparer.m_dwMethods = fields.Methods();
    m_comparer.m_bAutoScanFolders = m_pAutoScan->isChecked();
    CComboFilters& filters = m_comparer.m_filterSettings.m_defaultFilters;
    // An empty include list would leave nothing to compare; it means "everything", as when stored.
    auto include = [](const QLineEdit* edit) { return edit->text().isEmpty() ? std::string("*") : edit->text().toStdString(); };
    filters.m_fileFilters.m_strInclude = include(m_pFilters[0]);
    filters.m_fileFilters.m_strExclude = m_pFilters[1]->text().toStdString();
    filters.m_folderFilters.m_strInclude = include(m_pFilters[2]);
    filters.m_folderFilters.m_strExclude = m_pFilters[3]->text().toStdString();
    m_comparer.m_bIgnoreFolderDifferences = m_pIgnoreFolderDifferences->isChecked();
    m_comparer.m_nTimeTolerance = m_pTimeTolerance->value();
    m_comparer.m_bShowGridLines = m_pGridLines->isChecked();
    m_comparer.m_bQuickMergeMode = m_pQuickMerge->isChecked();
    // This runs after all fields are stored, so what it publishes includes every change made on
    // the page.
    m_comparer.PublishDefaults();
}
