/*
 * Tests the options dialog's list of comparer pages, and checks that the folder, text and project
 * options pages load a comparer's settings, write edits back and pass them on to definitions built
 * afterwards. Each test starts the main window through the fixture and builds a page over the
 * comparer the running app owns. It calls ReadOptions to fill the widgets, changes them, then
 * calls WriteOptions and checks the comparer's fields. WriteOptions changes the process-wide
 * compare defaults, so the fixture takes a copy of them before each test and puts it back in its
 * destructor.
 */
#include "definitions/CompareDefaults.h"
#include "definitions/FolderCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "foldercompare/FolderComparer.h"
#include "projectcompare/ProjectComparer.h"
#include "textcompare/TextComparer.h"
#include "ui/MainWindowFixture.h"
#include "ui/OptionsDialog.h"
#include "ui/options/FolderComparisonOptionsPage.h"
#include "ui/options/ProjectComparisonOptionsPage.h"
#include "ui/options/TextComparisonOptionsPage.h"
#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/sheets/FolderComparisonSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>

namespace mainwindowtest
{
namespace
{

// The defaults new definitions start from are process-wide: each test leaves them as it found them.
class ComparisonOptionsTest : public MainWindowTest
{
protected:
    // Puts back the copy taken at construction, so later tests start from the same defaults. It
    // also runs when an ASSERT ends the test body early.
    ~ComparisonOptionsTest() override { CurrentCompareDefaults() = m_saved; }
    // A default member initializer, so the copy is taken when the fixture is constructed, before
    // the test body can change the defaults.
    COMPARE_DEFAULTS m_saved = CurrentCompareDefaults();
};

TEST_F(ComparisonOptionsTest, TheOptionsDialogListsTheComparersPages)
{
    ASSERT_TRUE(Start());
    QStringList titles;
    // Answers the dialog that ShowOptionsDialog opens. Returning Rejected closes it without any
    // page writing its options, so only the titles are collected.
    m_dialogAnswer = [&](QDialog& dialog)
    {
        // For any other dialog the cast fails and titles stays empty, so every expectation below
        // fails rather than passing by accident.
        if (auto* options = qobject_cast<COptionsDialog*>(&dialog))
            for (int i = 0; i < options->PageCount(); ++i)
                titles << options->Page(i)->PageTitle();
        return static_cast<int>(QDialog::Rejected);
    };
    m_app->Dialogs().ShowOptionsDialog();
    // Checks membership only, so the order of the pages and any extra pages don't affect the
    // result.
    for (const char* title : {"Folder Comparison", "Text Comparison", "Binary Comparison", "Project Comparison"})
        EXPECT_TRUE(titles.contains(title)) << title << " in " << titles.join(", ").toStdString();
}

TEST_F(ComparisonOptionsTest, FolderDefaultsReachNewDefinitions)
{
    ASSERT_TRUE(Start());
    CFolderComparer& comparer = m_app->GetFolderComparer();
    CFolderComparisonOptionsPage page(comparer);
    // ReadOptions must run first because it loads the comparer's current values into the boxes, as
    // the check on the modified-time box confirms.
    page.ReadOptions();
    EXPECT_EQ(page.MethodBox(METHOD_LMTIME)->isChecked(), (comparer.m_dwMethods & METHOD_LMTIME) != 0);
    page.MethodBox(METHOD_LMTIME)->setChecked(false);
    page.MethodBox(METHOD_SIZE)->setChecked(true);
    page.MethodBox(METHOD_CRC32)->setChecked(true);
    // Filter edits are addressed by index. The checks below show that clearing index 0 writes an
    // include pattern of "*", and that index 3 becomes the folder exclude pattern on a new sheet.
    page.FilterEdit(0)->clear();
    page.FilterEdit(3)->setText(".git");
    page.TimeToleranceBox()->setValue(0);
    page.WriteOptions();
    // The CRC32 box was ticked, yet the written contents method is METHOD_BINARY alongside
    // METHOD_SIZE.
    EXPECT_EQ(comparer.m_dwMethods, METHOD_SIZE | METHOD_BINARY) << "contents by byte unless another is chosen";
    EXPECT_EQ(comparer.m_nTimeTolerance, 0);
    EXPECT_EQ(comparer.m_filterSettings.m_defaultFilters.m_fileFilters.m_strInclude, "*")
        << "an empty include list is everything";
    // A freshly constructed params object takes up the defaults just written, which is why the
    // fixture restores them afterwards.
    EXPECT_EQ(CFolderCompareParams().m_dwMethods, METHOD_SIZE | METHOD_BINARY);
    // With no initial definition (nullptr), the sheet shows the default filters, so the ".git"
    // typed on the options page appears on its filters page.
    CFolderComparisonSheet sheet(nullptr, {});
    EXPECT_EQ(sheet.FindPage<CCmpFileFiltersPage>()->PatternBox(CCmpFileFiltersPage::FolderExclude)->currentText(),
              ".git")
        << "a new folder comparison starts with the default filters";
}

TEST_F(ComparisonOptionsTest, TextDefaultsKeepTheWhiteSpaceRulesExclusive)
{
    ASSERT_TRUE(Start());
    CTextComparer& comparer = m_app->GetTextComparer();
    CTextComparisonOptionsPage page(comparer);
    page.ReadOptions();
    // Once ignore-all-space is ticked, the leading-space box is disabled. It is ticked as well,
    // but only the all-space bit ends up in the low 16 bits of m_dwRules.
    page.Rules()->RuleBox(RULE_IGNOREALLSPACE)->setChecked(true);
    page.Rules()->RuleBox(RULE_IGNORELEADINGSPACE)->setChecked(true);
    EXPECT_FALSE(page.Rules()->RuleBox(RULE_IGNORELEADINGSPACE)->isEnabled());
    page.Rules()->RuleBox(RULE_IGNOREEOL)->setChecked(false);
    page.AutoRecompareBox()->setChecked(false);
    page.WriteOptions();
    EXPECT_EQ(comparer.m_dwRules & 0xFFFF, RULE_IGNOREALLSPACE);
    EXPECT_EQ(comparer.m_dwRules & RULE_IGNOREEOL, 0u);
    EXPECT_FALSE(comparer.m_bAutoRecompare);
    // Equality with the comparer shows that a new text definition starts from the rules
    // WriteOptions just stored.
    EXPECT_EQ(CTextCompareParams().m_dwRules, comparer.m_dwRules) << "new text definitions start from them";
}

TEST_F(ComparisonOptionsTest, ProjectTypesCanBeDisabledAndGroupsRemoved)
{
    ASSERT_TRUE(Start());
    CProjectComparer& comparer = m_app->GetProjectComparer();
    // The first definition is edited below, so the test stops here if the list is empty.
    ASSERT_FALSE(comparer.Definitions().empty());
    CProjectComparisonOptionsPage page(comparer);
    page.ReadOptions();
    // One top-level row per project type definition, with row 0 taken to be Definitions()[0] by
    // the checks below.
    ASSERT_EQ(page.TypeList()->topLevelItemCount(), static_cast<int>(comparer.Definitions().size()));
    page.TypeList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    const int groups = page.GroupList()->count();
    ASSERT_GT(groups, 0);
    // Deleting a QListWidgetItem removes it from its list widget, so WriteOptions should store one
    // group fewer.
    delete page.GroupList()->item(0);
    page.WriteOptions();
    EXPECT_EQ(comparer.Definitions()[0]->enabled, 0);
    EXPECT_EQ(comparer.m_matchGroups.size(), static_cast<std::size_t>(groups - 1));
    // Once its row is unchecked, the first type's description must not appear in the file dialog
    // filter string.
    EXPECT_EQ(comparer.GetFileDialogFilter().find(comparer.Definitions()[0]->description), std::string::npos)
        << "a disabled type is no longer offered";
}

} // namespace
} // namespace mainwindowtest
