#pragma once

#include "fileops/SyncPlan.h"

#include <QWizard>
#include <QWizardPage>

#include <atomic>
#include <thread>

class CFolderCompareDoc;
class CSyncPlanModel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QTimer;
class QTreeView;

class CSyncWizard;

// Page 1: the type of synchronisation.
class CSyncTypePage : public QWizardPage
{
public:
    explicit CSyncTypePage(CSyncWizard& wizard);
    void initializePage() override;
    bool validatePage() override;

    QButtonGroup* Types() const { return m_pTypes; }
    QLabel* Description() const { return m_pDescription; }

private:
    QString DescriptionOf(int type) const;

    CSyncWizard& m_wizard;
    QButtonGroup* m_pTypes;
    QLabel* m_pDescription;
};

// Page 2: the plan, two checked lists with their summaries, and the options of the run. The plan
// is built on a worker thread each time the page is shown, so that the wizard answers while a
// large comparison is planned; leaving the page stops the worker after its current candidate.
class CSyncPreparePage : public QWizardPage
{
public:
    explicit CSyncPreparePage(CSyncWizard& wizard);
    ~CSyncPreparePage() override;
    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override { return !m_bBuilding; }

    QTreeView* List(int side) const { return m_pLists[side]; }
    CSyncPlanModel* Model(int side) const { return m_pModels[side]; }
    QLabel* Summary(int side) const { return m_pSummaries[side]; }
    QProgressBar* Progress() const { return m_pProgress; }
    QCheckBox* NoConfirmation() const { return m_pNoConfirmation; }
    QCheckBox* UseTrash() const { return m_pUseTrash; }
    bool IsBuilding() const { return m_bBuilding; }

    // Stops a plan being built (after its current candidate) and waits for the worker.
    void StopBuilding();

private:
    void StartBuilding();
    void OnPlanBuilt(unsigned generation, CSyncPlan plan);
    void ShowPlan();
    void UpdateSummaries();

    CSyncWizard& m_wizard;
    QTreeView* m_pLists[2];
    CSyncPlanModel* m_pModels[2];
    QLabel* m_pSummaries[2];
    QLabel* m_pDirection;
    QProgressBar* m_pProgress;
    QTimer* m_pProgressTimer;
    QCheckBox* m_pNoConfirmation;
    QCheckBox* m_pUseTrash;

    std::thread m_worker;
    CancelFlag m_stop{0};
    std::atomic<std::size_t> m_nDone{0};
    // Tells a completion that arrives after the page was left (or shown anew) from the current one.
    unsigned m_nGeneration = 0;
    bool m_bBuilding = false;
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

// "Synchronize Folders" (or "Synchronize Projects"): type, plan, run. The comparison is updated
// item by item as files change. A project comparison offers no mirroring (there is no project on
// the other side to add a file to or take one from) and plans only pairs of listed files.
class CSyncWizard : public QWizard
{
public:
    static constexpr int kTypePage = 0;
    static constexpr int kPreparePage = 1;
    static constexpr int kProcessPage = 2;

    CSyncWizard(CFolderCompareDoc& document, int type, bool startWithType, QWidget* parent = nullptr);

    CFolderCompareDoc& GetDoc() const { return m_doc; }
    bool IsProject() const { return m_bProject; }
    void done(int result) override;

    int m_nType;
    CSyncPlan m_plan;
    CSyncTypePage* m_pTypePage;
    CSyncPreparePage* m_pPrepare;
    CancelFlag m_cancel{0};

private:
    CFolderCompareDoc& m_doc;
    bool m_bProject;
};

// Whether `id` is one of the synchronisation commands (of folder or of project comparisons).
bool IsSyncCommand(unsigned id);
// The synchronisation commands: prepares the whole comparison, then runs the wizard.
void RunSyncCommand(CFolderCompareDoc& document, unsigned id, QWidget* parent);
