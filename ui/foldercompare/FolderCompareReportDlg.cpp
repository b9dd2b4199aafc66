/*
 * Lets the user choose the folder or project comparison report's contents on top of the shared
 * comparison report dialog. The constructor fills an include list, a "just visible" switch and a
 * column checklist from the CFolderCompareReport object, so the dialog reopens with the previous
 * choices. StoreChoices writes them back. The write, preview and build calls then pass the report
 * and document to CFolderCompareReport. ShowFolderCompareReport completes the comparison before
 * opening the dialog modally.
 */
#include "ui/foldercompare/FolderCompareReportDlg.h"

#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{

bool IsProject(const CFolderCompareDoc& document)
{
    // A document without parameters is treated as a folder comparison.
    return document.GetParams() != nullptr && document.GetParams()->m_nType == COMPARE_TYPE_PROJECT;
}

std::string DisplayName(const CFolderCompareDoc& document)
{
    // Without parameters the report's title starts empty.
    return document.GetParams() != nullptr ? document.GetParams()->GetTitle() : std::string();
}

// The rows of the column list after the name, and the switch of each.
constexpr int kSizeRow = 1;
constexpr int kTimeRow = 2;
constexpr int kVersionRow = 3;

} // namespace

CFolderCompareReportDlg::CFolderCompareReportDlg(CFolderCompareDoc& document, CFolderCompareReport& report,
                                                 QWidget* parent)
    : CComparisonReportDlg(tr("Folder Comparison Report"),
                           tr("Generate Folder Comparison Report (Html Format)"), DisplayName(document),
                           IsProject(document) ? tr("Project Comparison") : tr("Folder Comparison"), parent),
      m_document(document), m_report(report)
{
    setObjectName(QStringLiteral("FolderCompareReportDlg"));
    auto* includeLabel = new QLabel(tr("&Include Files:"), this);
    m_pInclude = new QComboBox(this);
    m_pInclude->setObjectName(QStringLiteral("IncludeFiles"));
    for (const char* text :
         {QT_TR_NOOP("All files"), QT_TR_NOOP("Just different"), QT_TR_NOOP("Just identical"),
          QT_TR_NOOP("All but orphans"), QT_TR_NOOP("Different but orphans"), QT_TR_NOOP("Just orphans"),
          QT_TR_NOOP("Just left newer"), QT_TR_NOOP("Just right newer"),
          QT_TR_NOOP("Just left newer and orphans"), QT_TR_NOOP("Just right newer and orphans")})
        m_pInclude->addItem(tr(text));
    includeLabel->setBuddy(m_pInclude);
    int include = 0;
    // Finds the choice whose filter equals the stored one. If none matches, "All files" stays
    // selected; if several match, the last one wins.
    for (int i = 0; i < CFolderCompareReport::kIncludeChoiceCount; ++i)
        if (CFolderCompareReport::kIncludeFilters[i] == m_report.m_dwReportDisplayFilters)
            include = i;
    m_pInclude->setCurrentIndex(include);

    m_pJustVisible = new QCheckBox(tr("&Just visible items in comparison views"), this);
    m_pJustVisible->setObjectName(QStringLiteral("JustVisible"));
    m_pJustVisible->setChecked(m_report.m_bJustVisibleItems);
    // Showing only the visible items makes the include filter irrelevant, so the list starts
    // disabled when that switch is on, and the toggled connection keeps it in step.
    m_pInclude->setEnabled(!m_report.m_bJustVisibleItems);
    connect(m_pJustVisible, &QCheckBox::toggled, m_pInclude,
            [this](bool on) { m_pInclude->setEnabled(!on); });

    auto* columnsLabel = new QLabel(tr("C&olumns:"), this);
    m_pColumns = new QListWidget(this);
    m_pColumns->setObjectName(QStringLiteral("Columns"));
    const bool checks[] = {true, m_report.m_bSizeColumn, m_report.m_bTimeColumn, m_report.m_bVersionColumn};
    const char* names[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("Size"), QT_TR_NOOP("Time"), QT_TR_NOOP("Version")};
    for (int row = 0; row < 4; ++row)
    {
        auto* item = new QListWidgetItem(tr(names[row]), m_pColumns);
        // The name is always there.
        item->setFlags(row == 0 ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(checks[row] ? Qt::Checked : Qt::Unchecked);
    }
    // Fits exactly the four rows plus the frame on both sides and a few pixels of slack, so the
    // list does not take up spare height.
    m_pColumns->setMaximumHeight(m_pColumns->sizeHintForRow(0) * 4 + 2 * m_pColumns->frameWidth() + 4);
    columnsLabel->setBuddy(m_pColumns);

    Body()->addWidget(includeLabel);
    Body()->addWidget(m_pInclude);
    Body()->addWidget(m_pJustVisible);
    Body()->addWidget(columnsLabel);
    Body()->addWidget(m_pColumns);
    FinishLayout();
}

void CFolderCompareReportDlg::StoreChoices()
{
    const int include = m_pInclude->currentIndex();
    // An index of -1 (nothing chosen) leaves the stored filter unchanged.
    if (include >= 0 && include < CFolderCompareReport::kIncludeChoiceCount)
        m_report.m_dwReportDisplayFilters = CFolderCompareReport::kIncludeFilters[include];
    m_report.m_bJustVisibleItems = m_pJustVisible->isChecked();
    m_report.m_bSizeColumn = m_pColumns->item(kSizeRow)->checkState() == Qt::Checked;
    m_report.m_bTimeColumn = m_pColumns->item(kTimeRow)->checkState() == Qt::Checked;
    m_report.m_bVersionColumn = m_pColumns->item(kVersionRow)->checkState() == Qt::Checked;
    m_report.m_strTitle = ChosenTitle();
}

bool CFolderCompareReportDlg::WriteReport(const std::string& path, CProcessCallback* progress)
{
    return m_report.WriteReport(path, &m_document, progress);
}

bool CFolderCompareReportDlg::PreviewReport(CProcessCallback* progress)
{
    return m_report.PreviewReport(&m_document, progress);
}

std::string CFolderCompareReportDlg::BuildReport(CProcessCallback* progress)
{
    return m_report.ReportToString(&m_document, progress);
}

std::string CFolderCompareReportDlg::LastError() const
{
    return m_report.GetLastError();
}

void ShowFolderCompareReport(CFolderCompareDoc& document, CFolderCompareReport& report, QWidget* parent)
{
    // While a comparison runs, the command returns silently without opening anything.
    if (document.IsRunning())
        return;
    // The comparison must be completed before the dialog exists, because the report is written
    // from the document's items.
    document.PrepareCompleteComparison();
    CFolderCompareReportDlg dialog(document, report, parent);
    dialog.exec();
}
