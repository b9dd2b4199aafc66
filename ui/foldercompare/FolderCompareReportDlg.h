#pragma once

#include "ui/ComparisonReportDlg.h"

class CFolderCompareDoc;
class CFolderCompareReport;
class QCheckBox;
class QComboBox;
class QListWidget;

// "Folder Comparison Report" (and "Project Comparison" for projects): which items, which columns
// and the title, then save, copy or preview the page. It opens with the choices of the previous
// report of the program's run.
class CFolderCompareReportDlg : public CComparisonReportDlg
{
    Q_OBJECT

public:
    CFolderCompareReportDlg(CFolderCompareDoc& document, CFolderCompareReport& report,
                            QWidget* parent = nullptr);

    QComboBox* IncludeList() const { return m_pInclude; }
    QCheckBox* JustVisibleCheck() const { return m_pJustVisible; }
    QListWidget* ColumnList() const { return m_pColumns; }

protected:
    void StoreChoices() override;
    bool WriteReport(const std::string& path, CProcessCallback* progress) override;
    bool PreviewReport(CProcessCallback* progress) override;
    std::string BuildReport(CProcessCallback* progress) override;
    std::string LastError() const override;

private:
    CFolderCompareDoc& m_document;
    CFolderCompareReport& m_report;
    QComboBox* m_pInclude = nullptr;
    QCheckBox* m_pJustVisible = nullptr;
    QListWidget* m_pColumns = nullptr;
};

// The "Report..." command of a folder or project comparison: the document is compared through first
// (its "Preparing" dialog), then the report dialog opens.
void ShowFolderCompareReport(CFolderCompareDoc& document, CFolderCompareReport& report, QWidget* parent);
