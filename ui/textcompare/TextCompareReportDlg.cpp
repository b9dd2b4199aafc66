/*
 * Builds the text report dialog on the shared comparison report dialog. The constructor adds an
 * include-lines list and three check boxes, each preset from the report object's stored choices.
 * StoreChoices writes the controls back to that object together with the chosen title. The write,
 * preview and build hooks pass the document to the report object, which also supplies the last
 * error message.
 */
#include "ui/textcompare/TextCompareReportDlg.h"

#include "definitions/CompareParams.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Without comparison parameters the title is an empty string; otherwise it is the parameters' own
// title.
std::string Title(const CTextCompareDoc& document)
{
    return document.GetParams() != nullptr ? document.GetParams()->GetTitle() : std::string();
}

} // namespace

CTextCompareReportDlg::CTextCompareReportDlg(CTextCompareDoc& document, CTextCompareReport& report,
                                             QWidget* parent)
    : CComparisonReportDlg(tr("Text Comparison Report"), tr("Generate Text Comparison Report (Html Format)"),
                           Title(document), tr("File Comparison"), parent),
      m_document(document), m_report(report)
{
    setObjectName(QStringLiteral("TextCompareReportDlg"));
    auto* includeLabel = new QLabel(tr("&Include Lines:"), this);
    m_pInclude = new QComboBox(this);
    m_pInclude->setObjectName(QStringLiteral("IncludeLines"));
    m_pInclude->addItems({tr("All lines"), tr("Just different"), tr("Just identical")});
    // A stored choice outside 0 to 2 (say 5 or -1) falls back to index 0, all lines; the item
    // indices are the values that StoreChoices writes back.
    m_pInclude->setCurrentIndex(
        m_report.m_nIncludeLines >= 0 && m_report.m_nIncludeLines <= 2 ? m_report.m_nIncludeLines : 0);
    includeLabel->setBuddy(m_pInclude);
    m_pSyntax = new QCheckBox(tr("S&yntax highlighting"), this);
    m_pSyntax->setChecked(m_report.m_bSyntaxHighlighting);
    m_pLineNumbers = new QCheckBox(tr("I&nclude line numbers"), this);
    m_pLineNumbers->setChecked(m_report.m_bLineNumbers);
    m_pLineDifferences = new QCheckBox(tr("&Highlight line differences"), this);
    m_pLineDifferences->setChecked(m_report.m_bHighlightLineDifferences);
    Body()->addWidget(includeLabel);
    Body()->addWidget(m_pInclude);
    Body()->addWidget(m_pSyntax);
    Body()->addWidget(m_pLineNumbers);
    Body()->addWidget(m_pLineDifferences);
    FinishLayout();
}

void CTextCompareReportDlg::StoreChoices()
{
    // currentIndex() is -1 when nothing is selected; max turns that into 0, all lines, so the
    // stored value never goes below 0.
    m_report.m_nIncludeLines = std::max(0, m_pInclude->currentIndex());
    m_report.m_bSyntaxHighlighting = m_pSyntax->isChecked();
    m_report.m_bLineNumbers = m_pLineNumbers->isChecked();
    m_report.m_bHighlightLineDifferences = m_pLineDifferences->isChecked();
    // The title comes from the base dialog's title field, so the next report of the run opens with
    // it as well.
    m_report.m_strTitle = ChosenTitle();
}

bool CTextCompareReportDlg::WriteReport(const std::string& path, CProcessCallback* progress)
{
    return m_report.WriteToFile(path, &m_document, progress);
}

bool CTextCompareReportDlg::PreviewReport(CProcessCallback* progress)
{
    return m_report.Preview(&m_document, progress);
}

std::string CTextCompareReportDlg::BuildReport(CProcessCallback* progress)
{
    return m_report.ReportToString(&m_document, progress);
}

std::string CTextCompareReportDlg::LastError() const
{
    return m_report.GetLastError();
}
