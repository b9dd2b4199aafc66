// The file commands of a project comparison's window: which copies its panes, menus and merge bar
// offer, and its synchronisation wizard.
#include "definitions/ProjectCompareParams.h"
#include "fileops/FileOperation.h"
#include "fileops/SyncPlan.h"
#include "foldercompare/FolderCompareCommands.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "ui/fileops/FolderFileCommands.h"
#include "ui/fileops/FolderMergeToolBar.h"
#include "ui/fileops/SyncPlanModel.h"
#include "ui/fileops/SyncWizard.h"
#include "ui/foldercompare/FolderCompareWindowFixture.h"
#include "ui/foldercompare/ProjectCompareFrame.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QTreeView>

#include <set>

namespace foldercomparetest
{
namespace
{

// Two workspaces holding App.dsp, whose versions differ. It lists pair.c (newer on the left),
// leftOnly.c on the left only, missing.c (listed by both, but only the left file is on disk),
// Helper.dsp (a listed file that is a project file) and same.c.
class ProjectFileCommandsTest : public FolderCompareWindowTest
{
protected:
    ProjectFileCommandsTest()
    {
        RegisterProjectCompareFrames();
        InstallQtFrameFactories(*m_app, m_host);
    }

    // With `expand`, every level is built and shown; without, the nested project waits for its
    // row to be opened.
    CFolderCompareFrameEx* OpenFixture(bool expand = true)
    {
        const char* workspace = "Project: \"App\"=.\\App.dsp - Package Owner=<4>\r\n";
        File(m_left + "/Work.dsw", workspace);
        File(m_right + "/Work.dsw", workspace);
        const std::string common = "SOURCE=.\\pair.c\r\nSOURCE=.\\missing.c\r\nSOURCE=.\\Helper.dsp\r\nSOURCE=.\\same.c\r\n";
        File(m_left + "/App.dsp", common + "SOURCE=.\\leftOnly.c\r\n");
        File(m_right + "/App.dsp", common);
        File(m_left + "/pair.c", "left, newer\n");
        File(m_right + "/pair.c", "right\n");
        SetTime(m_left + "/pair.c", kTime + 3600);
        File(m_left + "/missing.c", "only the left has it on disk\n");
        File(m_left + "/Helper.dsp", "SOURCE=.\\a.c\r\n");
        File(m_right + "/Helper.dsp", "SOURCE=.\\b.c\r\n# longer\r\n");
        Both("same.c", "same\n", "same\n");
        File(m_left + "/leftOnly.c", "orphan\n");
        CProjectCompareParams params;
        params.m_objects[0].m_strPath = m_left + "/Work.dsw";
        params.m_objects[1].m_strPath = m_right + "/Work.dsw";
        params.m_dwMethods = METHOD_LMTIME | METHOD_SIZE;
        m_doc = dynamic_cast<CProjectCompareDoc*>(m_app->OpenComparison(params));
        if (m_doc == nullptr)
            return nullptr;
        if (expand)
            m_doc->ExpandAll();
        QApplication::processEvents();
        auto* frame = dynamic_cast<CFolderCompareFrameEx*>(m_doc->GetFrame());
        if (frame != nullptr)
        {
            m_host.m_window.show();
            frame->GetPage()->resize(m_host.m_window.size());
            QApplication::processEvents();
        }
        return frame;
    }

    CFolderCompareItem* Item(const std::string& name) const
    {
        const int row = RowOf(name);
        return row < 0 ? nullptr : m_doc->GetRows().GetRowItem(row);
    }

    // "name>" for a copy-to-right arrow, "<name" for a copy-to-left one.
    static std::set<std::string> Arrows(const CFolderMergeToolBar& bar)
    {
        QApplication::processEvents();
        std::set<std::string> arrows;
        for (const CFolderMergeToolBar::SButton& button : bar.Buttons())
        {
            const std::string name = button.item->GetName();
            arrows.insert(button.source == 0 ? name + ">" : "<" + name);
        }
        return arrows;
    }

    static QStringList MenuTexts(QMenu& menu)
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->menu() == nullptr)
                texts << action->text() + (action->isEnabled() ? "" : " (off)");
        return texts;
    }
};

TEST_F(ProjectFileCommandsTest, CopyCommandsAreOfferedOnlyForPairsOfListedFilesWithTheirSource)
{
    CFolderCompareFrameEx* frame = OpenFixture();
    ASSERT_NE(frame, nullptr);
    const struct
    {
        const char* row;
        bool toRight; // the copy from left to right (43103)
        bool toLeft;  // from right to left (43102)
    } cases[] = {
        {"pair.c", true, true},
        // A pair whose right file is listed but not on the disk: it can only receive.
        {"missing.c", true, false},
        // An orphan has no project on the other side to join.
        {"leftOnly.c", false, false},
        // Project files, nested or listed, are never written over from a view.
        {"App.dsp", false, false},
        {"Helper.dsp", false, false},
    };
    for (int side = 0; side < 2; ++side)
    {
        CFolderCompareViewEx* view = frame->GetView(side);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.row) + (side == 0 ? " in the left pane" : " in the right pane"));
            const int row = RowOf(c.row);
            ASSERT_GE(row, 0);
            view->SelectOnly(row);
            EXPECT_EQ(CanRunFileCommand(*view, ID_FO_COPY_TO_RIGHT), c.toRight);
            EXPECT_EQ(CanRunFileCommand(*view, ID_FO_COPY_TO_LEFT), c.toLeft);
            // The pane-relative copies: this pane as the source, then the other one.
            EXPECT_EQ(CanRunFileCommand(*view, ID_FO_COPY_FOCUSED_SOURCE), side == 0 ? c.toRight : c.toLeft);
            EXPECT_EQ(CanRunFileCommand(*view, ID_FO_COPY_OTHER_SOURCE), side == 0 ? c.toLeft : c.toRight);
            // A project has no folders to make and lists what a move would take away.
            EXPECT_FALSE(CanRunFileCommand(*view, ID_FO_MOVE_TO_RIGHT));
            EXPECT_FALSE(CanRunFileCommand(*view, ID_FO_MOVE_TO_LEFT));
            EXPECT_FALSE(CanRunFileCommand(*view, ID_FO_NEW_FOLDER));
            // A project comparison synchronises through its own commands.
            EXPECT_TRUE(CanRunFileCommand(*view, ID_SYNC_PROJECT_TO_RIGHT));
            EXPECT_FALSE(CanRunFileCommand(*view, ID_SYNC_TO_RIGHT));
        }
    }
    // A selection copies what qualifies in it; a read-only target takes nothing.
    CFolderCompareViewEx* left = frame->GetView(0);
    left->SelectOnly(RowOf("leftOnly.c"));
    left->SetRowSelected(RowOf("pair.c"), true);
    EXPECT_TRUE(CanRunFileCommand(*left, ID_FO_COPY_TO_RIGHT));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_RIGHT));
    EXPECT_FALSE(CanRunFileCommand(*left, ID_FO_COPY_TO_RIGHT));
    EXPECT_TRUE(CanRunFileCommand(*left, ID_FO_COPY_TO_LEFT));
}

TEST_F(ProjectFileCommandsTest, ThePanesMenusNameTheCopiesByTheirSideAndSynchroniseProjects)
{
    CFolderCompareFrameEx* frame = OpenFixture();
    ASSERT_NE(frame, nullptr);
    const struct
    {
        int side;
        const char* row;
        QStringList expected;
    } cases[] = {
        {0, "pair.c", {"Copy to Right...", "Copy from &Right..."}},
        {1, "pair.c", {"Copy to Left...", "Copy from &Left..."}},
        {0, "missing.c", {"Copy to Right...", "Copy from &Right... (off)"}},
        {1, "missing.c", {"Copy to Left... (off)", "Copy from &Left..."}},
        {0, "leftOnly.c", {"Copy to Right... (off)", "Copy from &Right... (off)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.row) + " in pane " + std::to_string(c.side));
        CFolderCompareViewEx* view = frame->GetView(c.side);
        view->SelectOnly(RowOf(c.row));
        std::unique_ptr<QMenu> menu(view->CreateContextMenu(RowOf(c.row), view));
        const QStringList texts = MenuTexts(*menu);
        QStringList copies;
        for (const QString& text : texts)
            if (text.startsWith("Copy to L") || text.startsWith("Copy to R") || text.startsWith("Copy from"))
                copies << text;
        EXPECT_EQ(copies, c.expected) << texts.join(" | ").toStdString();
        for (const QString& text : texts)
        {
            EXPECT_FALSE(text.startsWith("Move")) << text.toStdString();
            EXPECT_FALSE(text.startsWith("New Folder")) << text.toStdString();
        }
        EXPECT_TRUE(texts.contains("Synchronize to Right...")) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("Custom &Synchronization..."));
    }
}

TEST_F(ProjectFileCommandsTest, TheMergeBarHasNoButtonsForProjectFilesAndOrphansAndCopiesInPlace)
{
    CFolderCompareFrameEx* frame = OpenFixture();
    ASSERT_NE(frame, nullptr);
    auto* bar = qobject_cast<CFolderMergeToolBar*>(frame->GetSplitter()->widget(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Arrows(*bar), (std::set<std::string>{"pair.c>", "<pair.c", "missing.c>"}));
    SaveShot(*frame->GetPage(), "project_merge_bar");

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_QUICK_MERGE));
    bool pressed = false;
    for (const CFolderMergeToolBar::SButton& button : bar->Buttons())
        if (button.item->GetName() == "pair.c" && button.source == 0)
        {
            bar->Press(button, false);
            pressed = true;
            break;
        }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(testsupport::ReadFile(m_right + "/pair.c"), "left, newer\n");
    EXPECT_FALSE(Item("pair.c")->IsDifferent());
    EXPECT_EQ(Arrows(*bar), (std::set<std::string>{"missing.c>"}));

    // The copy command of an orphan does nothing, in quick merge mode too.
    const std::string rightProject = testsupport::ReadFile(m_right + "/App.dsp");
    const std::string rightHelper = testsupport::ReadFile(m_right + "/Helper.dsp");
    CopyItem(*frame->GetView(0), Item("leftOnly.c"), 0);
    CopyItem(*frame->GetView(0), Item("App.dsp"), 0);
    CopyItem(*frame->GetView(0), Item("Helper.dsp"), 0);
    EXPECT_FALSE(std::filesystem::exists(m_right + "/leftOnly.c"));
    EXPECT_EQ(testsupport::ReadFile(m_right + "/App.dsp"), rightProject);
    EXPECT_EQ(testsupport::ReadFile(m_right + "/Helper.dsp"), rightHelper);
}

// Waits for the preparation page's worker to post its plan.
bool PlanBuilt(CSyncWizard& wizard)
{
    return QTest::qWaitFor([&] { return !wizard.m_pPrepare->IsBuilding(); }, 5000);
}

TEST_F(ProjectFileCommandsTest, TheProjectWizardOffersNoMirroringAndPlansOnlyPairs)
{
    CFolderCompareFrameEx* frame = OpenFixture();
    ASSERT_NE(frame, nullptr);
    CSyncWizard wizard(*m_doc, SYNC_UPDATE_RIGHT, true, frame->GetPage());
    wizard.show();
    QApplication::processEvents();
    EXPECT_EQ(wizard.windowTitle(), "Synchronize Projects");
    EXPECT_EQ(wizard.currentId(), CSyncWizard::kTypePage);
    const struct
    {
        int type;
        bool shown;
        const char* description;
    } types[] = {
        {SYNC_UPDATE_RIGHT, true, "Copy all newer files from left to right."},
        {SYNC_UPDATE_LEFT, true, "Copy all newer files from right to left."},
        {SYNC_BIDIRECTIONAL, true, "Replace older files with newer ones both ways."},
        {SYNC_MIRROR_TO_RIGHT, false, nullptr},
        {SYNC_MIRROR_TO_LEFT, false, nullptr},
    };
    for (const auto& t : types)
    {
        QAbstractButton* button = wizard.m_pTypePage->Types()->button(t.type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), t.shown) << t.type;
        if (!t.shown)
            continue;
        button->click();
        EXPECT_EQ(wizard.m_pTypePage->Description()->text().toStdString(), t.description);
    }
    wizard.m_pTypePage->Types()->button(SYNC_BIDIRECTIONAL)->click();
    wizard.next();
    ASSERT_TRUE(PlanBuilt(wizard));
    CSyncPreparePage* prepare = wizard.m_pPrepare;
    // Only the pair whose left file is newer; neither the orphan, nor the project files, nor the
    // pair whose right file is missing (nothing newer on the right, and nothing to copy leftwards).
    ASSERT_EQ(prepare->Model(0)->rowCount(), 2);
    EXPECT_EQ(prepare->Model(0)->index(0, 0).data().toString().toStdString(), m_left + "/missing.c");
    EXPECT_EQ(prepare->Model(0)->index(1, 0).data().toString().toStdString(), m_left + "/pair.c");
    EXPECT_EQ(prepare->Model(1)->rowCount(), 0);
    EXPECT_EQ(prepare->Model(0)->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              m_left + "/Work.dsw");
    EXPECT_EQ(prepare->Summary(0)->text(), "Copy to Right: 2 Files");
    EXPECT_EQ(prepare->Summary(1)->text(), "Copy to Left: 0 Files");
    EXPECT_EQ(prepare->Progress()->value(), prepare->Progress()->maximum());
    SaveShot(wizard, "project_sync_plan");

    // Unchecking an entry counts it out and leaves its file alone.
    ASSERT_TRUE(prepare->Model(0)->setData(prepare->Model(0)->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(prepare->Summary(0)->text(), "Copy to Right: 1 Files");
    wizard.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentPage()->isComplete(); }, 5000));
    const auto* log = wizard.findChild<QListWidget*>("syncLog");
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->count(), 2);
    EXPECT_EQ(log->item(0)->text().toStdString(), m_left + "/pair.c - Copying from left to right");
    EXPECT_EQ(log->item(1)->text(), "OK");
    EXPECT_EQ(wizard.findChild<QLabel*>("syncAction")->text(), "Finished!");
    EXPECT_EQ(testsupport::ReadFile(m_right + "/pair.c"), "left, newer\n");
    EXPECT_FALSE(std::filesystem::exists(m_right + "/missing.c"));
    EXPECT_FALSE(std::filesystem::exists(m_right + "/leftOnly.c"));
    EXPECT_FALSE(Item("pair.c")->IsDifferent());
}

TEST_F(ProjectFileCommandsTest, APlanLeftWhileBuildingIsDroppedAndBuiltAgainOnReturn)
{
    CFolderCompareFrameEx* frame = OpenFixture();
    ASSERT_NE(frame, nullptr);
    CSyncWizard wizard(*m_doc, SYNC_UPDATE_RIGHT, true, frame->GetPage());
    wizard.show();
    QApplication::processEvents();
    wizard.next();
    // Back before the plan was posted: whatever the worker finished is not taken.
    ASSERT_EQ(wizard.currentId(), CSyncWizard::kPreparePage);
    wizard.back();
    EXPECT_FALSE(wizard.m_pPrepare->IsBuilding());
    QApplication::processEvents();
    EXPECT_EQ(wizard.m_pPrepare->Model(0)->rowCount(), 0);
    EXPECT_TRUE(wizard.m_plan.IsEmpty());
    // Another type this time: the plan is made for it (rows a dropped plan would not have).
    wizard.m_pTypePage->Types()->button(SYNC_BIDIRECTIONAL)->click();
    wizard.next();
    ASSERT_TRUE(PlanBuilt(wizard));
    EXPECT_EQ(wizard.m_pPrepare->Model(0)->rowCount(), 2);
    EXPECT_EQ(wizard.m_pPrepare->Model(1)->rowCount(), 0);
    EXPECT_EQ(wizard.m_pPrepare->Summary(1)->text(), "Copy to Left: 0 Files");
    // Closing while a plan is being built ends the worker with the wizard.
    wizard.back();
    wizard.next();
    wizard.reject();
    EXPECT_FALSE(wizard.m_pPrepare->IsBuilding());
}

// The command, from the window's menu as a user chooses it: the whole comparison is prepared,
// the wizard opens on the plan for the right side, and the run updates the files and the rows.
TEST_F(ProjectFileCommandsTest, SynchronizeToRightRunsFromTheWindowsMenu)
{
    // The project's files are not read yet: the command prepares the whole comparison first.
    CFolderCompareFrameEx* frame = OpenFixture(false);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(RowOf("pair.c"), -1);
    QAction* command = nullptr;
    for (QMenu* menu : frame->FrameMenus())
        for (QAction* action : menu->actions())
            if (action->text() == "Synchronize to Right...")
                command = action;
    ASSERT_NE(command, nullptr);
    std::string caption;
    int startPage = -1;
    int planned = -1;
    bool ran = false;
    // The wizard is modal: it is driven from the event loop it runs.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* wizard = dynamic_cast<CSyncWizard*>(QApplication::activeModalWidget());
        if (wizard == nullptr)
            return;
        poll.stop();
        caption = wizard->windowTitle().toStdString();
        startPage = wizard->currentId();
        if (PlanBuilt(*wizard))
            planned = static_cast<int>(wizard->m_plan.GetEntryCount());
        wizard->next();
        ran = QTest::qWaitFor([&] { return wizard->currentPage()->isComplete(); }, 5000);
        wizard->reject();
    });
    poll.start();
    command->trigger();
    EXPECT_EQ(caption, "Synchronize Projects");
    EXPECT_EQ(startPage, CSyncWizard::kPreparePage);
    EXPECT_EQ(planned, 2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(testsupport::ReadFile(m_right + "/pair.c"), "left, newer\n");
    EXPECT_EQ(testsupport::ReadFile(m_right + "/missing.c"), "only the left has it on disk\n");
    EXPECT_FALSE(std::filesystem::exists(m_right + "/leftOnly.c"));
    EXPECT_FALSE(Item("pair.c")->IsDifferent());
}

// A folder window keeps the folder commands and the five types.
TEST_F(ProjectFileCommandsTest, AFolderWindowKeepsItsOwnSynchronisation)
{
    Both("a.txt", "left\n", "right, longer\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    frame->GetView(0)->SelectOnly(0);
    EXPECT_TRUE(CanRunFileCommand(*frame->GetView(0), ID_SYNC_TO_RIGHT));
    EXPECT_FALSE(CanRunFileCommand(*frame->GetView(0), ID_SYNC_PROJECT_TO_RIGHT));
    EXPECT_TRUE(CanRunFileCommand(*frame->GetView(0), ID_FO_MOVE_TO_RIGHT));
    CSyncWizard wizard(*m_doc, SYNC_MIRROR_TO_RIGHT, true, frame->GetPage());
    wizard.show();
    QApplication::processEvents();
    EXPECT_EQ(wizard.windowTitle(), "Synchronize Folders");
    EXPECT_TRUE(wizard.m_pTypePage->Types()->button(SYNC_MIRROR_TO_LEFT)->isVisible());
    EXPECT_EQ(wizard.m_pTypePage->Description()->text(),
              "Replace all different files on right, delete any orphans on right, copy any orphans on left.");
}

// A read-only side is never written by a synchronisation: no one-way command towards it, and a
// custom plan without the entries that would change it.
TEST_F(ProjectFileCommandsTest, SynchronisationLeavesAReadOnlySideAlone)
{
    Both("newerLeft.txt", "left, newer\n", "right\n");
    SetTime(m_left + "/newerLeft.txt", kTime + 60);
    Both("newerRight.txt", "left\n", "right, newer\n");
    SetTime(m_right + "/newerRight.txt", kTime + 60);
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* view = frame->GetView(0);
    EXPECT_TRUE(CanRunFileCommand(*view, ID_SYNC_TO_RIGHT));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_RIGHT));
    EXPECT_FALSE(CanRunFileCommand(*view, ID_SYNC_TO_RIGHT));
    EXPECT_TRUE(CanRunFileCommand(*view, ID_SYNC_TO_LEFT));
    EXPECT_TRUE(CanRunFileCommand(*view, ID_SYNC_CUSTOM));

    CSyncWizard wizard(*m_doc, SYNC_BIDIRECTIONAL, true, frame->GetPage());
    wizard.show();
    QApplication::processEvents();
    wizard.next();
    ASSERT_TRUE(PlanBuilt(wizard));
    EXPECT_EQ(wizard.m_pPrepare->Model(0)->rowCount(), 0);
    ASSERT_EQ(wizard.m_pPrepare->Model(1)->rowCount(), 1);
    EXPECT_EQ(wizard.m_pPrepare->Model(1)->index(0, 0).data().toString(), "newerRight.txt");
    wizard.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentPage()->isComplete(); }, 5000));
    EXPECT_EQ(testsupport::ReadFile(m_right + "/newerLeft.txt"), "right\n");
    EXPECT_EQ(testsupport::ReadFile(m_left + "/newerRight.txt"), "right, newer\n");

    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_READONLY_LEFT));
    EXPECT_FALSE(CanRunFileCommand(*view, ID_SYNC_TO_LEFT));
    EXPECT_FALSE(CanRunFileCommand(*view, ID_SYNC_CUSTOM));
}

// Closing the wizard while it runs is Cancel: the run stops after the entry it is on, says so,
// and the wizard stays open until it is closed again.
TEST_F(ProjectFileCommandsTest, ClosingTheWizardDuringTheRunAbortsAfterTheCurrentEntry)
{
    Both("a.txt", "left a\n", "right a, older\n");
    Both("b.txt", "left b\n", "right b, older\n");
    SetTime(m_left + "/a.txt", kTime + 60);
    SetTime(m_left + "/b.txt", kTime + 60);
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    CSyncWizard wizard(*m_doc, SYNC_UPDATE_RIGHT, false, frame->GetPage());
    wizard.show();
    ASSERT_TRUE(PlanBuilt(wizard));
    ASSERT_EQ(wizard.m_plan.GetEntryCount(), 2u);
    // Asked before replacing: the question comes while the first entry runs.
    wizard.m_pPrepare->NoConfirmation()->setChecked(false);
    bool asked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll.stop();
        asked = true;
        wizard.reject();
        box->button(QMessageBox::Yes)->click();
    });
    poll.start();
    wizard.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentPage()->isComplete(); }, 5000));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.findChild<QLabel*>("syncAction")->text(), "Aborted!");
    EXPECT_EQ(testsupport::ReadFile(m_right + "/a.txt"), "left a\n");
    EXPECT_EQ(testsupport::ReadFile(m_right + "/b.txt"), "right b, older\n");
    wizard.reject();
    EXPECT_FALSE(wizard.isVisible());
}

} // namespace
} // namespace foldercomparetest
