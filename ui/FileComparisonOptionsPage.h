#pragma once

#include "ui/OptionsPage.h"

class CFileComparer;
class QTreeWidget;
class QTreeWidgetItem;
struct CExternalTool;

// The "File Comparison" page of the options dialog: the external programs that compare files of
// given types in place of the built-in comparisons, in the order that decides which one wins.
class CFileComparisonOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `comparer` must outlive the page.
    explicit CFileComparisonOptionsPage(CFileComparer& comparer, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    QTreeWidget* ToolList() const { return m_pList; }
    // Adds a row for a tool (the Add button after its dialog).
    void AddTool(const CExternalTool& tool);
    // Replaces the selected row's tool (the Edit button after its dialog).
    void SetTool(QTreeWidgetItem* row, const CExternalTool& tool);
    void DeleteSelected();

private:
    void OnAdd();
    void OnEdit();

    CFileComparer& m_comparer;
    QTreeWidget* m_pList = nullptr;
};
