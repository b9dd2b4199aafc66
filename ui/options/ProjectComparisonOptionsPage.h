#pragma once

#include "ui/OptionsPage.h"

class CProjectComparer;
class QListWidget;
class QPushButton;
class QTreeWidget;

// "Project Comparison": which project types are read, and which extensions count as the same type.
class CProjectComparisonOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `comparer` must outlive the page.
    explicit CProjectComparisonOptionsPage(CProjectComparer& comparer, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    QTreeWidget* TypeList() const { return m_pTypes; }
    QListWidget* GroupList() const { return m_pGroups; }

private:
    void EditGroup(bool add);
    void UpdateButtons();

    CProjectComparer& m_comparer;
    QTreeWidget* m_pTypes = nullptr;
    QListWidget* m_pGroups = nullptr;
    QPushButton* m_pEdit = nullptr;
    QPushButton* m_pDelete = nullptr;
};
