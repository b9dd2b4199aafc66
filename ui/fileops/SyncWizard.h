#pragma once

#include "fileops/SyncPlan.h"

#include <QWizard>
#include <QWizardPage>

class CFolderCompareDoc;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QTreeWidget;

class CSyncWizard;

// Page 1: the type of synchronisation.
class CSyncTypePage : public QWizardPage
{
public:
    explicit CSyncTypePage(CSyncWizard& wizard);
    void initializePage() override;
    bool validatePage() override;

private:
    CSyncWizard& m_wizard;
    QButtonGroup* m_pTypes;
    QLabel* m_pDescription;
};

// Page 2: the plan, two checked lists with their summaries, and the options of the run.
class CSyncPreparePage : public QWizardPage
{
public:
    explicit CSyncPreparePage(CSyncWizard& wizard);
    void initializePage() override;

    QTreeWidget* List(int side) const { return m_pLists[side]; }
    QCheckBox* NoConfirmation() const { return m_pNoConfirmation; }
    QCheckBox* UseTrash() const { return m_pUseTrash; }

private:
    void UpdateSummaries();

    CSyncWizard& m_wizard;
    QTreeWidget* m_pLists[2];
    QLabel* m_pSummaries[2];
    QCheckBox* m_pNoConfirmation;
    QCheckBox* m_pUseTrash;
};

// Page 3: the run, with its log.
class CSyncProcessPage : public QWizardPage
{
public:
    explicit CSyncProcessPage(CSyncWizard& wizard);
    void initializePage() override;
    bool isComplete() const override { return m_bDone; }

    QListWidget* Log() const { return m_pLog; }
    QLabel* Action() const { return m_pAction; }

private:
    void Run();

    CSyncWizard& m_wizard;
    QLabel* m_pAction;
    QLabel* m_pName;
    QProgressBar* m_pProgress;
    QListWidget* m_pLog;
    bool m_bDone = false;
};

// "Synchronize Folders": type, plan, run. The comparison is updated item by item as files change.
class CSyncWizard : public QWizard
{
public:
    static constexpr int kTypePage = 0;
    static constexpr int kPreparePage = 1;
    static constexpr int kProcessPage = 2;

    CSyncWizard(CFolderCompareDoc& document, int type, bool startWithType, QWidget* parent = nullptr);

    CFolderCompareDoc& GetDoc() const { return m_doc; }
    int m_nType;
    CSyncPlan m_plan;
    CSyncPreparePage* m_pPrepare;
    CancelFlag m_cancel{0};

private:
    CFolderCompareDoc& m_doc;
};

// The synchronisation commands: prepares the whole comparison, then runs the wizard.
void RunSyncCommand(CFolderCompareDoc& document, unsigned id, QWidget* parent);
