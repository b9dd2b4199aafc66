/*
 * Runs a three-page wizard that picks a synchronisation type, computes and shows the plan, then
 * carries it out. The type page writes m_nType. The prepare page collects the visible candidate
 * items on the user-interface thread, builds a CSyncPlan on a worker std::thread, and takes the
 * result back through a queued call tagged with a generation number, so a result from an abandoned
 * build is dropped. The process page runs the plan on the user-interface thread and pumps events
 * now and then so Cancel works. StopBuilding must run before the items the worker reads can go
 * away, which is why the page's destructor, cleanupPage and the wizard's done call it.
 */
#include "ui/fileops/SyncWizard.h"

#include "fileops/CoalescedItemTarget.h"
#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/ShellFileOperation.h"
#include "projectcompare/ProjectCompareItem.h"
#include "ui/QtText.h"
#include "ui/fileops/FileProcessDlg.h"
#include "ui/fileops/SyncPlanModel.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("Synchronize", text);
}

// A null projectDescription also hides that type's radio button in a project comparison.
struct SYNC_TYPE_TEXT
{
    const char* radio;
    const char* description;
    const char* projectDescription; // null where a project comparison does not offer the type
};

// Indexed by type value, the same order in which the radio buttons are created and given their
// ids.
constexpr SYNC_TYPE_TEXT kTypes[SYNC_TYPE_COUNT] = {
    {"&Update Target on Right",
     "Copy newer and orphan files/folders from left to right.\nOrphans on right will not be deleted. Newer files on "
     "right will not be replaced.",
     "Copy all newer files from left to right."},
    {"U&pdate Target on Left",
     "Copy newer and orphan files/folders from right to left.\nOrphans on left will not be deleted. Newer files on "
     "left will not be replaced.",
     "Copy all newer files from right to left."},
    {"&Bidirectional Update", "Replace older files with newer ones and copy orphan files/folders both ways.",
     "Replace older files with newer ones both ways."},
    {"&Mirror Left to Right",
     "Replace all different files on right, delete any orphans on right, copy any orphans on left.", nullptr},
    {"M&irror Right to Left",
     "Replace all different files on left, delete any orphans on left, copy any orphans on right.", nullptr},
};

bool IsMirror(int type)
{
    return type == SYNC_MIRROR_TO_RIGHT || type == SYNC_MIRROR_TO_LEFT;
}

// How often the progress bar follows the worker: often enough to move smoothly, rarely enough
// that 100,000 candidates cost the user-interface thread nothing.
constexpr int kProgressIntervalMs = 50;

// How often a run lets the window draw and hear Cancel between its entries.
constexpr qint64 kEventIntervalMs = 40;

} // namespace

CSyncTypePage::CSyncTypePage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setTitle(Tr("Select Type of Synchronization"));
    auto* layout = new QVBoxLayout(this);
    m_pTypes = new QButtonGroup(this);
    for (int type = 0; type < SYNC_TYPE_COUNT; ++type)
    {
        auto* button = new QRadioButton(Tr(kTypes[type].radio), this);
        button->setObjectName(QString("syncType%1").arg(type));
        // Mirroring deletes orphans: in a project comparison there is no project to take them from.
        button->setVisible(!wizard.IsProject() || kTypes[type].projectDescription != nullptr);
        // The button id is the type, so checkedId() yields the type directly.
        m_pTypes->addButton(button, type);
        layout->addWidget(button);
    }
    m_pDescription = new QLabel(this);
    m_pDescription->setObjectName("syncDescription");
    m_pDescription->setWordWrap(true);
    layout->addSpacing(12);
    layout->addWidget(m_pDescription);
    layout->addStretch(1);
    // The description follows a clicked radio button. initializePage sets it for the preselected
    // one.
    connect(m_pTypes, &QButtonGroup::idClicked, this, [this](int type) { m_pDescription->setText(DescriptionOf(type)); });
}

QString CSyncTypePage::DescriptionOf(int type) const
{
    const SYNC_TYPE_TEXT& text = kTypes[type];
    // In a project comparison the project text replaces the folder text where it exists. The
    // mirror types have none and fall back to the folder text.
    return Tr(m_wizard.IsProject() && text.projectDescription != nullptr ? text.projectDescription : text.description);
}

void CSyncTypePage::initializePage()
{
    // For projects, m_nType was already moved off the mirror types by the wizard's constructor, so
    // the button checked here is never a hidden one.
    m_pTypes->button(m_wizard.m_nType)->setChecked(true);
    m_pDescription->setText(DescriptionOf(m_wizard.m_nType));
}

bool CSyncTypePage::validatePage()
{
    // A button is always checked after initializePage, so checkedId() is a valid type here.
    m_wizard.m_nType = m_pTypes->checkedId();
    return true;
}

CSyncPreparePage::CSyncPreparePage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setTitle(Tr("Prepare for Synchronization"));
    // On this page Next starts the run, hence its label.
    setButtonText(QWizard::NextButton, Tr("Synchronize"));
    auto* layout = new QGridLayout(this);
    for (int side = 0; side < 2; ++side)
    {
        m_pModels[side] = new CSyncPlanModel(this);
        // Checking any row refreshes both summaries, since the plan's summary counts depend on the
        // checks.
        m_pModels[side]->m_onChecked = [this] { UpdateSummaries(); };
        m_pLists[side] = new QTreeView(this);
        m_pLists[side]->setObjectName(side == 0 ? "leftPlan" : "rightPlan");
        m_pLists[side]->setRootIsDecorated(false);
        m_pLists[side]->setUniformRowHeights(true);
        m_pLists[side]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_pLists[side]->header()->setStretchLastSection(true);
        m_pLists[side]->setModel(m_pModels[side]);
        m_pSummaries[side] = new QLabel(this);
        m_pSummaries[side]->setObjectName(side == 0 ? "leftSummary" : "rightSummary");
        // Column 1, between the two lists, holds the direction arrow. Only columns 0 and 2
        // stretch.
        layout->addWidget(m_pLists[side], 0, side == 0 ? 0 : 2);
        layout->addWidget(m_pSummaries[side], 1, side == 0 ? 0 : 2);
    }
    m_pDirection = new QLabel(this);
    m_pDirection->setObjectName("syncDirection");
    m_pDirection->setAlignment(Qt::AlignCenter);
    QFont big = m_pDirection->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_pDirection->setFont(big);
    layout->addWidget(m_pDirection, 0, 1);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName("planProgress");
    layout->addWidget(m_pProgress, 2, 0, 1, 3);
    m_pNoConfirmation = new QCheckBox(Tr("&No confirmation"), this);
    m_pNoConfirmation->setObjectName("noConfirmation");
    m_pNoConfirmation->setChecked(true);
    m_pUseTrash = new QCheckBox(Tr("&Use recycle bin if possible"), this);
    m_pUseTrash->setObjectName("useTrash");
    m_pUseTrash->setChecked(true);
    layout->addWidget(m_pNoConfirmation, 3, 0);
    layout->addWidget(m_pUseTrash, 3, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setInterval(kProgressIntervalMs);
    // The worker only stores a counter. This timer copies it to the bar every 50 ms on the
    // user-interface thread, because widgets may only be touched there. Relaxed ordering suffices
    // for a progress hint.
    connect(m_pProgressTimer, &QTimer::timeout, this,
            [this] { m_pProgress->setValue(static_cast<int>(m_nDone.load(std::memory_order_relaxed))); });
}

CSyncPreparePage::~CSyncPreparePage()
{
    // Joins any running worker so that it cannot call back into a destroyed page.
    StopBuilding();
}

void CSyncPreparePage::initializePage()
{
    // A build from an earlier visit to this page is stopped before its plan is replaced.
    StopBuilding();
    CFolderCompareDoc& document = m_wizard.GetDoc();
    CFolderCompareItem* root = document.GetRootItem();
    for (int side = 0; side < 2; ++side)
    {
        // Each header shows that side's root path, or an empty path when there is no root or no
        // side. The lists stay empty until the plan arrives.
        const std::string path = root != nullptr && root->GetSide(side) ? root->GetSide(side)->GetPath() : "";
        m_pModels[side]->SetEntries(nullptr, ui::PathText(path));
    }
    const int type = m_wizard.m_nType;
    // The mirror types reuse the arrows of the two update types and are told apart by red instead
    // of blue.
    static const char* const kArrows[SYNC_TYPE_COUNT] = {"\u2192", "\u2190", "\u2194", "\u2192", "\u2190"};
    m_pDirection->setText(QString::fromUtf8(kArrows[type]));
    const QString colour = IsMirror(type) ? "red" : "blue";
    m_pDirection->setStyleSheet("color: " + colour);
    for (QLabel* summary : m_pSummaries)
    {
        summary->setStyleSheet("color: " + colour);
        summary->clear();
    }
    // The models were detached above, so the old plan can be dropped without a view pointing into
    // it.
    m_wizard.m_plan = CSyncPlan();
    StartBuilding();
}

void CSyncPreparePage::cleanupPage()
{
    StopBuilding();
}

void CSyncPreparePage::StartBuilding()
{
    CFolderCompareDoc& document = m_wizard.GetDoc();
    CFolderCompareItem* root = document.GetRootItem();
    // The candidates are the rows the user sees: taken here, where the rows live. Walking the
    // tree is quick; what takes time per candidate runs on the worker.
    std::vector<CFolderCompareItem*> candidates;
    // With no root item, the plan is built from an empty candidate list.
    if (root != nullptr)
    {
        const CFolderCompareRows& rows = document.GetRows();
        candidates =
            CSyncPlan::CollectCandidates(*root, [&rows](CFolderCompareItem& item) { return rows.IsShown(item); });
    }
    // The maximum is at least 1, because a 0..0 range makes a QProgressBar show a busy indicator
    // instead of a full bar.
    m_pProgress->setRange(0, std::max<int>(1, static_cast<int>(candidates.size())));
    m_pProgress->setValue(0);
    m_nDone = 0;
    // Both counters are reset before the new thread exists, so it never sees the previous run's
    // stop flag.
    m_stop = 0;
    m_bBuilding = true;
    // Lets the wizard re-read this page's completeness now that m_bBuilding is set.
    emit completeChanged();
    // Each start gets a new generation, and OnPlanBuilt ignores a completion that carries any
    // other number.
    const unsigned generation = ++m_nGeneration;
    const int type = m_wizard.m_nType;
    // Type and project are copied before the thread starts, so the worker does not read wizard
    // state.
    const bool project = m_wizard.IsProject();
    m_pProgressTimer->start();
    // The candidates move into the thread. The plan sits in a shared_ptr so that the posted lambda
    // can still carry it after the thread's own lambda has returned.
    m_worker = std::thread([this, generation, type, project, candidates = std::move(candidates)] {
        auto plan = std::make_shared<CSyncPlan>();
        // Build is given m_stop, which StopBuilding sets, and reports progress through m_nDone.
        plan->Build(
            candidates, type, project,
            [](CFolderCompareItem& item) { return IsProjectFileItem(item); }, &m_stop,
            [this](std::size_t done) { m_nDone.store(done, std::memory_order_relaxed); });
        // Posted back: the page takes the plan on its own thread, unless it was left meanwhile.
        QMetaObject::invokeMethod(
            this, [this, generation, plan] { OnPlanBuilt(generation, std::move(*plan)); }, Qt::QueuedConnection);
    });
}

void CSyncPreparePage::StopBuilding()
{
    // Set before the join so that a running Build can see it and return.
    m_stop = 1;
    if (m_worker.joinable())
        m_worker.join();
    m_pProgressTimer->stop();
    // A completion still on its way belongs to this run: it is to be ignored.
    ++m_nGeneration;
    // completeChanged is emitted only when the building state actually changes.
    if (m_bBuilding)
    {
        m_bBuilding = false;
        emit completeChanged();
    }
}

void CSyncPreparePage::OnPlanBuilt(unsigned generation, CSyncPlan plan)
{
    // A completion from a build that was stopped or replaced.
    if (generation != m_nGeneration)
        return;
    // The worker posted this call as its last step, so the join returns almost at once. It leaves
    // m_worker non-joinable, because assigning a new std::thread to a joinable one would terminate
    // the program.
    if (m_worker.joinable())
        m_worker.join();
    m_pProgressTimer->stop();
    m_pProgress->setValue(m_pProgress->maximum());
    m_wizard.m_plan = std::move(plan);
    // Entries that would write to a read-only side are removed before the lists show them.
    for (int side = 0; side < 2; ++side)
        if (m_wizard.GetDoc().IsSideReadOnly(side))
            m_wizard.m_plan.DropWritesTo(side);
    ShowPlan();
    m_bBuilding = false;
    emit completeChanged();
}

void CSyncPreparePage::ShowPlan()
{
    // The header passed back is the model's current one, so the root path set in initializePage
    // stays.
    for (int side = 0; side < 2; ++side)
        m_pModels[side]->SetEntries(side == 0 ? &m_wizard.m_plan.Left() : &m_wizard.m_plan.Right(),
                                    m_pModels[side]->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    UpdateSummaries();
}

void CSyncPreparePage::UpdateSummaries()
{
    for (int side = 0; side < 2; ++side)
        m_pSummaries[side]->setText(ui::FromUtf8(m_wizard.m_plan.GetSummary(side)));
}

CSyncProcessPage::CSyncProcessPage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setTitle(Tr("Synchronizing..."));
    auto* layout = new QVBoxLayout(this);
    m_pAction = new QLabel(this);
    m_pAction->setObjectName("syncAction");
    m_pName = new QLabel(this);
    m_pProgress = new QProgressBar(this);
    m_pLog = new QListWidget(this);
    m_pLog->setObjectName("syncLog");
    m_pLog->setUniformItemSizes(true);
    layout->addWidget(m_pAction);
    layout->addWidget(m_pName);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pLog, 1);
}

void CSyncProcessPage::initializePage()
{
    m_bDone = false;
    m_pLog->clear();
    // Shown first, then run.
    QTimer::singleShot(0, this, [this] { Run(); });
}

void CSyncProcessPage::Run()
{
    struct CPageLog : CSyncPlan::IRunObserver
    {
        explicit CPageLog(CSyncProcessPage& page, QLabel* action, QLabel* name, QProgressBar* bar, QListWidget* log)
            : m_page(page), m_pAction(action), m_pName(name), m_pBar(bar), m_pLog(log)
        {
        }
        // The total is not needed, since the bar's range is set before the run starts.
        void OnStart(const SYNC_ENTRY& entry, std::size_t index, std::size_t) override
        {
            m_nIndex = static_cast<int>(index);
            m_pLog->addItem(ui::PathText(entry.m_strPath) + " - " + Tr(SyncActionText(entry.m_action)));
            m_pAction->setText(Tr(SyncActionText(entry.m_action)));
            m_pName->setText(ui::PathText(entry.m_strPath));
        }
        void OnDone(const SYNC_ENTRY&, bool succeeded, const std::string& reason) override
        {
            // Each entry logs two rows: its path and action when it starts, then OK or ERROR! with
            // any reason.
            m_pLog->addItem(succeeded ? Tr("OK") : Tr("ERROR!") + (reason.empty() ? "" : " " + ui::FromUtf8(reason)));
            m_pBar->setValue(m_nIndex + 1);
            // The window is drawn, and Cancel heard, between entries; not after every one of many
            // small files, which would cost more than the copies.
            if (m_sinceEvents.elapsed() >= kEventIntervalMs)
            {
                m_pLog->scrollToBottom();
                QCoreApplication::processEvents();
                m_sinceEvents.restart();
            }
        }
        QElapsedTimer m_sinceEvents;
        CSyncProcessPage& m_page;
        QLabel* m_pAction;
        QLabel* m_pName;
        QProgressBar* m_pBar;
        QListWidget* m_pLog;
        int m_nIndex = 0;
    } log(*this, m_pAction, m_pName, m_pProgress, m_pLog);
    log.m_sinceEvents.start();

    // OnDone sets the bar to index + 1, so after entry 0 of 4 it shows 1 of 4.
    m_pProgress->setRange(0, std::max<int>(1, static_cast<int>(m_wizard.m_plan.GetEntryCount())));
    m_pProgress->setValue(0);
    // FOF_SILENT always. The prepare page's two boxes add no confirmation and FOF_ALLOWUNDO, for
    // the recycle bin.
    std::uint32_t flags = platform::FOF_SILENT;
    if (m_wizard.m_pPrepare->NoConfirmation()->isChecked())
        flags |= platform::FOF_NOCONFIRMATION;
    if (m_wizard.m_pPrepare->UseTrash()->isChecked())
        flags |= platform::FOF_ALLOWUNDO;
    // Cleared before the run. done() sets it when the window is closed mid-run, and the
    // processEvents call in OnDone is what delivers that close.
    m_wizard.m_cancel = 0;
    // Back stays off while the run pumps events, so the page cannot be left mid-run.
    m_wizard.button(QWizard::BackButton)->setEnabled(false);
    CUiItemTarget ui(m_wizard.GetDoc(), &m_wizard);
    // Item updates pass through a CCoalescedItemTarget that wraps the UI target. Flush follows Run
    // so that whatever the wrapper still holds reaches the UI target.
    CCoalescedItemTarget target(ui);
    m_wizard.m_plan.Run(flags, &target, &m_wizard.m_cancel, &log);
    target.Flush();
    m_pLog->scrollToBottom();
    const bool aborted = m_wizard.m_cancel != 0;
    m_pAction->setText(aborted ? Tr("Aborted!") : Tr("Finished!"));
    m_pName->clear();
    // An aborted run shows how far it came.
    if (!aborted)
        m_pProgress->setValue(m_pProgress->maximum());
    // The files on disk have changed, so the document recomputes its status.
    m_wizard.GetDoc().RecomputeStatus();
    m_bDone = true;
    // The finished run's Cancel becomes Close, which closes the wizard.
    m_wizard.setButtonText(QWizard::CancelButton, Tr("Close"));
    m_wizard.button(QWizard::BackButton)->setEnabled(false);
    emit completeChanged();
}

CSyncWizard::CSyncWizard(CFolderCompareDoc& document, int type, bool startWithType, QWidget* parent)
    : QWizard(parent), m_nType(type), m_doc(document), m_bProject(IsProjectComparison(document))
{
    // Mirroring is not offered for projects.
    if (m_bProject && IsMirror(m_nType))
        m_nType = SYNC_UPDATE_RIGHT;
    setObjectName("syncWizard");
    setWindowTitle(m_bProject ? Tr("Synchronize Projects") : Tr("Synchronize Folders"));
    setWizardStyle(QWizard::ClassicStyle);
    setButtonText(QWizard::NextButton, Tr("&Next >"));
    setPage(kTypePage, m_pTypePage = new CSyncTypePage(*this));
    setPage(kPreparePage, m_pPrepare = new CSyncPreparePage(*this));
    setPage(kProcessPage, new CSyncProcessPage(*this));
    // A custom command opens at the type page. A direct command skips to the prepare page with its
    // preset type.
    setStartId(startWithType ? kTypePage : kPreparePage);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    // The run's page ends with Cancel turned into Close: a Finish beside it would say the same.
    setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    resize(720, 480);
}

void CSyncWizard::done(int result)
{
    // Closing the window or Esc during the run is Cancel: the run stops after its current entry
    // and says so, and the wizard stays until the user closes it.
    if (currentId() == kProcessPage && !currentPage()->isComplete())
    {
        // Run reads this flag between entries. Returning without QWizard::done keeps the dialog
        // open to show the aborted result.
        m_cancel = 1;
        return;
    }
    // A plan being built reads the items: it ends before the wizard does.
    m_pPrepare->StopBuilding();
    QWizard::done(result);
}

bool IsSyncCommand(unsigned id)
{
    switch (id)
    {
    case ID_SYNC_CUSTOM:
    case ID_SYNC_TO_RIGHT:
    case ID_SYNC_TO_LEFT:
    case ID_SYNC_PROJECT_CUSTOM:
    case ID_SYNC_PROJECT_TO_RIGHT:
    case ID_SYNC_PROJECT_TO_LEFT:
        return true;
    default:
        return false;
    }
}

void RunSyncCommand(CFolderCompareDoc& document, unsigned id, QWidget* parent)
{
    // Does nothing for other ids, or when the document cannot prepare a complete comparison.
    if (!IsSyncCommand(id) || !document.PrepareCompleteComparison())
        return;
    // Only the direction comes from the id: the two to-left ids give update-left and every other
    // sync id gives update-right. A custom id then opens at the type page, where the user may
    // choose another type.
    const int type = id == ID_SYNC_TO_LEFT || id == ID_SYNC_PROJECT_TO_LEFT ? SYNC_UPDATE_LEFT : SYNC_UPDATE_RIGHT;
    const bool custom = id == ID_SYNC_CUSTOM || id == ID_SYNC_PROJECT_CUSTOM;
    CSyncWizard wizard(document, type, custom, parent);
    // Modal: this returns after the wizard has closed, and done() has stopped any build by then.
    wizard.exec();
}
