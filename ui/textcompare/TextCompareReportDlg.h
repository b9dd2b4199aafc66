#pragma once

#include "ui/ComparisonReportDlg.h"

class CTextCompareDoc;
class CTextCompareReport;
class QCheckBox;
class QComboBox;

// "Text Comparison Report": which lines, syntax colours, line numbers, inline differences and the
// title, then save, copy or preview the page. It opens with the choices of the previous report of
// the program's run.
class CTextCompareReportDlg : public CComparisonReportDlg
{
    Q_OBJECT

public:
    CTextCompareReportDlg(CTextCompareDoc& document, CTextCompareReport& report, QWidget* parent = nullptr);

    QComboBox* IncludeList() const { return m_pInclude; }
    QCheckBox* SyntaxCheck() const { return m_pSyntax; }
    QCheckBox* LineNumbersCheck() const { return m_pLineNumbers; }
    QCheckBox* LineDifferencesCheck() const { return m_pLineDifferences; }

protected:
    void StoreChoices() override;
    bool WriteReport(const std::string& path, CProcessCallback* progress) override;
    bool PreviewReport(CProcessCallback* progress) override;
    std::string BuildReport(CProcessCallback* progress) override;
    std::string LastError() const override;

private:
    CTextCompareDoc& m_document;
    CTextCompareReport& m_report;
    QComboBox* m_pInclude = nullptr;
    QCheckBox* m_pSyntax = nullptr;
    QCheckBox* m_pLineNumbers = nullptr;
    QCheckBox* m_pLineDifferences = nullptr;
};
