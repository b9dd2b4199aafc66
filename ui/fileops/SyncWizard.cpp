#include "ui/fileops/SyncWizard.h"

#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/ShellFileOperation.h"
#include "ui/QtText.h"
#include "ui/fileops/FileProcessDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QString Tr(const char* text)
{
    return QCoreApplication::translate("Synchronize", text);
}

struct SYNC_TYPE_TEXT
{
    const char* radio;
    const char* description;
};

constexpr SYNC_TYPE_TEXT kTypes[SYNC_TYPE_COUNT] = {
    {"&Update Target on Right", "Copy newer and orphan files/folders from left to right.\nOrphans on right will not be "
                                "deleted. Newer files on right will not be replaced."},
    {"U&pdate Target on Left", "Copy newer and orphan files/folders from right to left.\nOrphans on left will not be "
                               "deleted. Newer files on left will not be replaced."},
    {"&Bidirectional Update", "Replace older files with newer ones and copy orphan files/folders both ways."},
    {"&Mirror Left to Right", "Replace all different files on right, delete any orphans on right, copy any orphans on "
                              "left."},
    {"M&irror Right to Left", "Replace all different files on left, delete any orphans on left, copy any orphans on "
                              "right."},
};

bool IsMirror(int type)
{
    return type == SYNC_MIRROR_TO_RIGHT || type == SYNC_MIRROR_TO_LEFT;
}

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
        m_pTypes->addButton(button, type);
        layout->addWidget(button);
    }
    m_pDescription = new QLabel(this);
    m_pDescription->setObjectName("syncDescription");
    m_pDescription->setWordWrap(true);
    layout->addSpacing(12);
    layout->addWidget(m_pDescription);
    layout->addStretch(1);
    connect(m_pTypes, &QButtonGroup::idClicked, this,
            [this](int type) { m_pDescription->setText(Tr(kTypes[type].description)); });
}

void CSyncTypePage::initializePage()
{
    m_pTypes->button(m_wizard.m_nType)->setChecked(true);
    m_pDescription->setText(Tr(kTypes[m_wizard.m_nType].description));
}

bool CSyncTypePage::validatePage()
{
    m_wizard.m_nType = m_pTypes->checkedId();
    return true;
}

CSyncPreparePage::CSyncPreparePage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setTitle(Tr("Prepare for Synchronization"));
    setButtonText(QWizard::NextButton, Tr("Synchronize"));
    auto* layout = new QGridLayout(this);
    for (int side = 0; side < 2; ++side)
    {
        m_pLists[side] = new QTreeWidget(this);
        m_pLists[side]->setObjectName(side == 0 ? "leftPlan" : "rightPlan");
        m_pLists[side]->setRootIsDecorated(false);
        m_pLists[side]->header()->setStretchLastSection(true);
        m_pSummaries[side] = new QLabel(this);
        m_pSummaries[side]->setObjectName(side == 0 ? "leftSummary" : "rightSummary");
        layout->addWidget(m_pLists[side], 0, side);
        layout->addWidget(m_pSummaries[side], 1, side);
        connect(m_pLists[side], &QTreeWidget::itemChanged, this, [this, side](QTreeWidgetItem* row) {
            std::vector<SYNC_ENTRY>& list = side == 0 ? m_wizard.m_plan.Left() : m_wizard.m_plan.Right();
            const int index = m_pLists[side]->indexOfTopLevelItem(row);
            if (index >= 0 && static_cast<std::size_t>(index) < list.size())
                list[static_cast<std::size_t>(index)].m_bChecked = row->checkState(0) == Qt::Checked;
            UpdateSummaries();
        });
    }
    m_pNoConfirmation = new QCheckBox(Tr("&No confirmation"), this);
    m_pNoConfirmation->setObjectName("noConfirmation");
    m_pNoConfirmation->setChecked(true);
    m_pUseTrash = new QCheckBox(Tr("&Use recycle bin if possible"), this);
    m_pUseTrash->setObjectName("useTrash");
    m_pUseTrash->setChecked(true);
    layout->addWidget(m_pNoConfirmation, 2, 0);
    layout->addWidget(m_pUseTrash, 2, 1);
}

void CSyncPreparePage::initializePage()
{
    CFolderCompareDoc& document = m_wizard.GetDoc();
    CFolderCompareItem* root = document.GetRootItem();
    for (int side = 0; side < 2; ++side)
    {
        const std::string path = root != nullptr && root->GetSide(side) ? root->GetSide(side)->GetPath() : "";
        m_pLists[side]->setHeaderLabels({ui::PathText(path)});
        m_pLists[side]->clear();
    }
    if (root != nullptr)
    {
        const CFolderCompareRows& rows = document.GetRows();
        m_wizard.m_plan.Build(CSyncPlan::CollectCandidates(
                                  *root, [&rows](CFolderCompareItem& item) { return rows.IsShown(item); }),
                              m_wizard.m_nType);
    }
    for (int side = 0; side < 2; ++side)
    {
        QSignalBlocker quiet(m_pLists[side]);
        for (const SYNC_ENTRY& entry : side == 0 ? m_wizard.m_plan.Left() : m_wizard.m_plan.Right())
        {
            auto* row = new QTreeWidgetItem(m_pLists[side]);
            row->setText(0, ui::PathText(entry.m_strPath));
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Checked);
        }
    }
    const QString colour = IsMirror(m_wizard.m_nType) ? "red" : "blue";
    for (QLabel* summary : m_pSummaries)
        summary->setStyleSheet("color: " + colour);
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
        void OnStart(const SYNC_ENTRY& entry, std::size_t index, std::size_t) override
        {
            m_nIndex = static_cast<int>(index);
            m_pLog->addItem(ui::PathText(entry.m_strPath) + " - " + Tr(SyncActionText(entry.m_action)));
            m_pAction->setText(Tr(SyncActionText(entry.m_action)));
            m_pName->setText(ui::PathText(entry.m_strPath));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        void OnDone(const SYNC_ENTRY&, bool succeeded, const std::string& reason) override
        {
            m_pLog->addItem(succeeded ? Tr("OK") : Tr("ERROR!") + (reason.empty() ? "" : " " + ui::FromUtf8(reason)));
            m_pLog->scrollToBottom();
            m_pBar->setValue(m_nIndex + 1);
            // The user may press Cancel between entries.
            QCoreApplication::processEvents();
        }
        CSyncProcessPage& m_page;
        QLabel* m_pAction;
        QLabel* m_pName;
        QProgressBar* m_pBar;
        QListWidget* m_pLog;
        int m_nIndex = 0;
    } log(*this, m_pAction, m_pName, m_pProgress, m_pLog);

    m_pProgress->setRange(0, std::max<int>(1, static_cast<int>(m_wizard.m_plan.GetEntryCount())));
    m_pProgress->setValue(0);
    std::uint32_t flags = platform::FOF_SILENT;
    if (m_wizard.m_pPrepare->NoConfirmation()->isChecked())
        flags |= platform::FOF_NOCONFIRMATION;
    if (m_wizard.m_pPrepare->UseTrash()->isChecked())
        flags |= platform::FOF_ALLOWUNDO;
    m_wizard.m_cancel = 0;
    m_wizard.button(QWizard::BackButton)->setEnabled(false);
    CUiItemTarget target(m_wizard.GetDoc(), &m_wizard);
    m_wizard.m_plan.Run(flags, &target, &m_wizard.m_cancel, &log);
    m_pAction->setText(m_wizard.m_cancel != 0 ? Tr("Aborted!") : Tr("Finished!"));
    m_pName->clear();
    m_pProgress->setValue(m_pProgress->maximum());
    m_bDone = true;
    m_wizard.setButtonText(QWizard::CancelButton, Tr("Close"));
    m_wizard.button(QWizard::BackButton)->setEnabled(false);
    emit completeChanged();
}

CSyncWizard::CSyncWizard(CFolderCompareDoc& document, int type, bool startWithType, QWidget* parent)
    : QWizard(parent), m_nType(type), m_doc(document)
{
    setObjectName("syncWizard");
    setWindowTitle(Tr("Synchronize Folders"));
    setWizardStyle(QWizard::ClassicStyle);
    setButtonText(QWizard::NextButton, Tr("&Next >"));
    setPage(kTypePage, new CSyncTypePage(*this));
    setPage(kPreparePage, m_pPrepare = new CSyncPreparePage(*this));
    setPage(kProcessPage, new CSyncProcessPage(*this));
    setStartId(startWithType ? kTypePage : kPreparePage);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    // Cancel during the run stops after the current entry; afterwards it closes.
    disconnect(button(QWizard::CancelButton), nullptr, this, nullptr);
    connect(button(QWizard::CancelButton), &QAbstractButton::clicked, this, [this] {
        if (currentId() == kProcessPage && !static_cast<CSyncProcessPage*>(currentPage())->isComplete())
            m_cancel = 1;
        else
            reject();
    });
    resize(720, 480);
}

void RunSyncCommand(CFolderCompareDoc& document, unsigned id, QWidget* parent)
{
    if (!document.PrepareCompleteComparison())
        return;
    const int type = id == ID_SYNC_TO_LEFT ? SYNC_UPDATE_LEFT : SYNC_UPDATE_RIGHT;
    CSyncWizard wizard(document, type, id == ID_SYNC_CUSTOM, parent);
    wizard.exec();
}
