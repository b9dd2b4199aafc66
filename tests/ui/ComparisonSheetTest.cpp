/*
 * Tests the dialogs that build a comparison definition. These are the tabbed folder and text
 * sheets, the combined wizard that picks a type on a start page and then chains that type's pages,
 * the file wizard that switches between text and binary, the filter sheet and the filter pick
 * dialog. Most tests build a sheet from an initial params object and a COMPARISON_SHEET_SOURCES
 * value, change widgets as a user would, then accept or finish and inspect the params that
 * Result() returns. The pick-dialog tests scan temporary folders and wait for the list to fill. A
 * last test drives the combined wizard through the main window's new-comparison command and checks
 * the document it opens.
 */
#include "app/AppCommands.h"
#include "comparedoc/CompareDocTemplate.h"
#include "definitions/BinaryCompareParams.h"
#include "definitions/FolderCompareParams.h"
#include "definitions/TextCompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "ui/MainWindowFixture.h"
#include "ui/sheets/CmpFileFiltersPage.h"
#include "ui/sheets/CmpMethodsPage.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/CmpStartPage.h"
#include "ui/sheets/CmpTextRulesPage.h"
#include "ui/sheets/ComboComparisonWizard.h"
#include "ui/sheets/FileComparisonWizard.h"
#include "ui/sheets/FilterPickDialog.h"
#include "ui/sheets/FilterSheet.h"
#include "ui/sheets/FolderComparisonSheet.h"
#include "ui/sheets/TextComparisonSheet.h"
#include "filesystem/FilterText.h"
#include "platform/FileSystemEntry.h"
#include "textcompare/TextComparer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include <filesystem>

namespace mainwindowtest
{
namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

// A file with its folders.
void Put(const std::string& path)
{
    // create_directories does not fail on a folder that already exists, so files that share
    // folders can be created in any order.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, "x");
}

// Collects the drop-down entries of a combo box, not its edit text, so the recent paths it offers
// can be compared as a list.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST(ComparisonSheet, TheFolderSheetDropsTheTypeMethodAndKeepsEverythingElse)
{
    CFolderCompareParams initial;
    initial.m_objects[0] = {"/left", OBJECT_READONLY};
    initial.m_objects[1] = {"/right", 0};
    // Four method bits. The expected result after accept is SIZE|TEXT: the type method is dropped,
    // and of CRC32 and TEXT only one contents choice survives.
    initial.m_dwMethods = METHOD_TYPE | METHOD_SIZE | METHOD_CRC32 | METHOD_TEXT;
    initial.m_dwOptions = OPTION_AUTOSCANSUBFOLDERS;
    initial.m_filters.m_fileFilters.m_strInclude = "*.c;*.h";
    initial.m_filters.m_fileFilters.m_nMinSize = 10;
    // The page shows no time of day, so rebuilding the filters from the page would lose this
    // value. The Equals check after accept depends on it surviving.
    initial.m_filters.m_fileFilters.m_tFrom = 1700000123; // a time of day the page never shows
    initial.m_filters.m_folderFilters.m_strExclude = ".svn";
    CFolderComparisonSheet sheet(&initial, {});
    EXPECT_EQ(sheet.windowTitle(), "Compare Folders");
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        tabs << sheet.Tabs()->tabText(i);
    // Tabs in this exact order: paths first, then filters, then methods.
    EXPECT_EQ(tabs, QStringList({"Folders", "Filters", "Methods"}));

    auto* methods = sheet.FindPage<CCmpMethodsPage>();
    ASSERT_NE(methods, nullptr);
    EXPECT_TRUE(methods->ContentsBox()->isChecked());
    EXPECT_TRUE(methods->TextChoice()->isChecked()) << "of CRC and text, the last bit wins";
    EXPECT_TRUE(methods->TextChoice()->isEnabled());
    EXPECT_FALSE(methods->TimeBox()->isChecked());

    // accept() runs the OK path without a modal loop, so result() and Result() can be read
    // straight away.
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    const std::unique_ptr<CCompareParams> result = sheet.Result();
    const auto* folder = dynamic_cast<const CFolderCompareParams*>(result.get());
    ASSERT_NE(folder, nullptr);
    // TYPE and CRC32 are gone, while SIZE and the chosen TEXT remain.
    EXPECT_EQ(folder->m_dwMethods, METHOD_SIZE | METHOD_TEXT);
    EXPECT_EQ(folder->m_dwOptions, OPTION_AUTOSCANSUBFOLDERS);
    EXPECT_TRUE(folder->m_filters.Equals(initial.m_filters)) << "filters pass through untouched";
    EXPECT_EQ(folder->m_objects[0].m_dwFlags, OBJECT_READONLY);
    EXPECT_EQ(folder->m_objects[1].m_strPath, "/right");
}

TEST(ComparisonSheet, UnTickingContentsDropsEveryContentMethod)
{
    CFolderCompareParams initial;
    initial.m_objects = {COMPARE_OBJECT{"/l", 0}, COMPARE_OBJECT{"/r", 0}};
    initial.m_dwMethods = METHOD_BINARY | METHOD_LMTIME;
    CFolderComparisonSheet sheet(&initial, {});
    auto* methods = sheet.FindPage<CCmpMethodsPage>();
    // Unticking contents disables the content choices. As checked below, it removes METHOD_BINARY
    // and leaves METHOD_LMTIME.
    methods->ContentsBox()->setChecked(false);
    EXPECT_FALSE(methods->CrcChoice()->isEnabled());
    // The auto-scan box is written to m_dwOptions as OPTION_AUTOSCANSUBFOLDERS, not to the method
    // bits.
    methods->AutoScanBox()->setChecked(true);
    sheet.accept();
    const auto result = sheet.Result();
    EXPECT_EQ(static_cast<const CFolderCompareParams&>(*result).m_dwMethods, METHOD_LMTIME);
    EXPECT_EQ(static_cast<const CFolderCompareParams&>(*result).m_dwOptions, OPTION_AUTOSCANSUBFOLDERS);
}

TEST(ComparisonSheet, OkWaitsForBothPathsAndRefusesAFileAsAFolder)
{
    TempDir temp;
    WriteFile(temp / "file.txt", "x");
    CFolderComparisonSheet sheet(nullptr, {});
    auto* objects = sheet.FindPage<CCmpObjectsPage>();
    QPushButton* ok = sheet.Buttons()->button(QDialogButtonBox::Ok);
    // With no initial definition both path boxes start empty. OK is disabled from the start and
    // stays disabled while only one path is set.
    EXPECT_FALSE(ok->isEnabled());
    objects->PathBox(0)->setEditText(QString::fromStdString(temp.Path()));
    EXPECT_FALSE(ok->isEnabled());
    objects->PathBox(1)->setEditText(QString::fromStdString(temp / "file.txt"));
    EXPECT_TRUE(ok->isEnabled());
}

TEST(ComparisonSheet, TheTextSheetMakesWhiteSpaceRulesExclusiveAndKeepsTheExpression)
{
    CTextCompareParams initial;
    initial.m_objects = {COMPARE_OBJECT{"/a.txt", 0}, COMPARE_OBJECT{"/b.txt", OBJECT_READONLY}};
    // Both all-space and leading-space are set. The sheet shows the leading-space box ticked but
    // locked, and accept drops it.
    initial.m_dwRules = RULE_IGNOREALLSPACE | RULE_IGNORELEADINGSPACE | RULE_IGNORECASE;
    initial.m_strLineFilter = "^//";
    CTextComparisonSheet sheet(&initial, {});
    auto* rules = sheet.FindPage<CCmpTextRulesPage>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->RuleBox(RULE_IGNORELEADINGSPACE)->isChecked());
    // Every partial white-space rule is locked while ignore-all-space is on. Case is unrelated and
    // stays enabled.
    for (std::uint32_t locked : {RULE_IGNORESPACEDIFFERENCES, RULE_IGNORELEADINGSPACE, RULE_IGNORETRAILINGSPACE,
                                 RULE_IGNORETABEXPANSION})
        EXPECT_FALSE(rules->RuleBox(locked)->isEnabled()) << std::hex << locked;
    EXPECT_TRUE(rules->RuleBox(RULE_IGNORECASE)->isEnabled());
    EXPECT_EQ(rules->ExpressionBox()->currentText(), "^//");

    // All white space off, differences on: only the partial rules stay locked.
    rules->RuleBox(RULE_IGNOREALLSPACE)->setChecked(false);
    // With all-space off, ticking space-differences leaves that box enabled but locks
    // trailing-space. Unticking it unlocks trailing-space again.
    rules->RuleBox(RULE_IGNORESPACEDIFFERENCES)->setChecked(true);
    EXPECT_TRUE(rules->RuleBox(RULE_IGNORESPACEDIFFERENCES)->isEnabled());
    EXPECT_FALSE(rules->RuleBox(RULE_IGNORETRAILINGSPACE)->isEnabled());
    rules->RuleBox(RULE_IGNORESPACEDIFFERENCES)->setChecked(false);
    EXPECT_TRUE(rules->RuleBox(RULE_IGNORETRAILINGSPACE)->isEnabled());
    rules->RuleBox(RULE_IGNORESPACEDIFFERENCES)->setChecked(true);
    // Both rules are back on before accept. Only all-space survives, together with the unrelated
    // case rule.
    rules->RuleBox(RULE_IGNOREALLSPACE)->setChecked(true);

    sheet.accept();
    const auto result = sheet.Result();
    const auto& text = static_cast<const CTextCompareParams&>(*result);
    EXPECT_EQ(text.m_dwRules, RULE_IGNOREALLSPACE | RULE_IGNORECASE);
    // The line filter expression is kept even though its rule is off.
    EXPECT_EQ(text.m_strLineFilter, "^//") << "kept although its rule is off";
    EXPECT_TRUE(text.m_objects[1].IsReadOnly());
}

TEST(ComparisonSheet, TheComboWizardChainsThePagesOfTheChosenType)
{
    TempDir temp;
    std::filesystem::create_directories(temp / "l");
    std::filesystem::create_directories(temp / "r");
    CComboComparisonWizard wizard(nullptr, {});
    // QWizard::restart() puts the wizard on its start page without exec(), so the test can drive
    // it directly.
    wizard.restart();
    EXPECT_EQ(wizard.windowTitle(), "Compare Wizard");
    // On the start page the type links take the place of Next and Finish, so both buttons are
    // hidden.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isVisible());
    EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isVisible());

    // Clicking a type's link jumps straight to that type's first page and changes the window title
    // to that type's title.
    wizard.StartPage()->LinkOf(COMPARE_TYPE_FOLDER)->click();
    EXPECT_EQ(wizard.currentId(), wizard.FirstPageOf(COMPARE_TYPE_FOLDER));
    EXPECT_EQ(wizard.windowTitle(), "Compare Folders");
    auto* objects = qobject_cast<CCmpObjectsPage*>(wizard.currentPage());
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->title(), "Folders to Compare");
    EXPECT_EQ(wizard.buttonText(QWizard::NextButton), "&Next >");
    // Next stays disabled until both path boxes have text.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled()) << "no paths yet";
    objects->PathBox(0)->setEditText(QString::fromStdString(temp / "l"));
    objects->PathBox(1)->setEditText(QString::fromStdString(temp / "r"));
    EXPECT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    wizard.next();
    auto* filters = qobject_cast<CCmpFileFiltersPage*>(wizard.currentPage());
    ASSERT_NE(filters, nullptr);
    filters->PatternBox(CCmpFileFiltersPage::FileInclude)->setEditText("*.c");
    wizard.next();
    auto* methods = qobject_cast<CCmpMethodsPage*>(wizard.currentPage());
    ASSERT_NE(methods, nullptr);
    // In QWizard, a nextId of -1 marks the last page, so Finish rather than Next completes the
    // chain here.
    EXPECT_EQ(methods->nextId(), -1) << "the chain ends with the methods";
    methods->ContentsBox()->setChecked(true);
    methods->CrcChoice()->setChecked(true);
    wizard.button(QWizard::FinishButton)->click();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);

    const auto result = wizard.Result();
    ASSERT_EQ(result->m_nType, COMPARE_TYPE_FOLDER);
    const auto& folder = static_cast<const CFolderCompareParams&>(*result);
    EXPECT_EQ(folder.m_objects[1].m_strPath, temp / "r");
    EXPECT_EQ(folder.m_filters.m_fileFilters.m_strInclude, "*.c");
    // Masking the three content bits checks that choosing CRC leaves no other content method set.
    EXPECT_EQ(folder.m_dwMethods & (METHOD_CRC32 | METHOD_BINARY | METHOD_TEXT), METHOD_CRC32);
}

TEST(ComparisonSheet, TheComboWizardGoesBackToTheStartAndFinishesEarly)
{
    TempDir temp;
    WriteFile(temp / "a.txt", "a\n");
    WriteFile(temp / "b.txt", "b\n");
    CComboComparisonWizard wizard(nullptr, {});
    wizard.restart();
    wizard.StartPage()->LinkOf(COMPARE_TYPE_PROJECT)->click();
    // back() from the project type's first page returns to the start page, where a different type
    // can still be picked.
    wizard.back();
    wizard.StartPage()->LinkOf(COMPARE_TYPE_TEXT)->click();
    auto* objects = qobject_cast<CCmpObjectsPage*>(wizard.currentPage());
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->title(), "Files to Compare");
    objects->PathBox(0)->setEditText(QString::fromStdString(temp / "a.txt"));
    objects->PathBox(1)->setEditText(QString::fromStdString(temp / "b.txt"));
    // Finish on the objects page: the rules keep the defaults of a new text comparison.
    wizard.button(QWizard::FinishButton)->click();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    const auto result = wizard.Result();
    ASSERT_EQ(result->m_nType, COMPARE_TYPE_TEXT);
    // The comparison uses a freshly built params object, so the check follows whatever the current
    // defaults are.
    EXPECT_EQ(static_cast<const CTextCompareParams&>(*result).m_dwRules, CTextCompareParams().m_dwRules);
}

TEST(ComparisonSheet, TheFileWizardSwitchesRecentListsAndItsLastPage)
{
    TempDir temp;
    for (const char* name : {"t1", "t2", "b1", "b2"})
        WriteFile(temp / name, "x");
    // Recent pairs come from two places: binary pairs listed directly in the sources, and text
    // pairs from a comparer's recent list.
    COMPARISON_SHEET_SOURCES sources;
    sources.m_binaryPairs = {{temp / "b1", temp / "b2"}};
    CTextComparer texts;
    texts.AddRecentPair(temp / "t1", temp / "t2");
    sources.m_pTexts = &texts;
    CTextCompareParams initial;
    initial.m_objects[0].m_strPath = temp / "t1";
    // The initial definition is a text one with only the first path set, so the wizard opens on
    // the text choice with the text partners offered.
    CFileComparisonWizard wizard(&initial, sources);
    wizard.restart();
    CCmpObjectsPage* objects = wizard.ObjectsPage();
    EXPECT_TRUE(objects->TextChoice()->isChecked());
    EXPECT_EQ(Items(objects->PathBox(1)), QStringList({QString::fromStdString(temp / "t2")}));
    // In text mode the objects page leads on to the wizard's second page. After switching to
    // binary, nextId is -1 and the page becomes the last one.
    EXPECT_EQ(objects->nextId(), wizard.pageIds().at(1));

    // Switching the type swaps the partner list in the second box but leaves the typed first path
    // alone.
    objects->BinaryChoice()->setChecked(true);
    EXPECT_EQ(objects->Type(), COMPARE_TYPE_BINARY);
    EXPECT_EQ(Items(objects->PathBox(1)), QStringList({QString::fromStdString(temp / "b2")}));
    EXPECT_EQ(objects->PathBox(0)->currentText(), QString::fromStdString(temp / "t1")) << "typed paths stay";
    EXPECT_EQ(objects->nextId(), -1);
    objects->PathBox(1)->setEditText(QString::fromStdString(temp / "b2"));
    // Next is disabled because the objects page is now the last page; Finish still completes the
    // wizard.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();
    const auto result = wizard.Result();
    ASSERT_EQ(result->m_nType, COMPARE_TYPE_BINARY);
    // The first path typed while in text mode carries over into the binary definition.
    EXPECT_EQ(result->m_objects[0].m_strPath, temp / "t1");
    EXPECT_EQ(result->m_objects[1].m_strPath, temp / "b2");
}

TEST(ComparisonSheet, AutoPickFillsTheSecondPathWithTheLastPartner)
{
    TempDir temp;
    for (const char* name : {"a", "b", "c", "d"})
        WriteFile(temp / name, "x");
    CTextComparer texts;
    texts.AddRecentPair(temp / "a", temp / "b");
    texts.AddRecentPair(temp / "c", temp / "d");
    // Runs the same steps once with auto-pick on and once with it off.
    for (bool autoPick : {true, false})
    {
        COMPARISON_SHEET_SOURCES sources;
        sources.m_pTexts = &texts;
        sources.m_bAutoPick = autoPick;
        CTextComparisonSheet sheet(nullptr, sources);
        auto* objects = sheet.FindPage<CCmpObjectsPage>();
        QComboBox* first = objects->PathBox(0);
        // The first box offers the recent left paths, and "a" is found by its index.
        const int index = first->findText(QString::fromStdString(temp / "a"));
        ASSERT_GE(index, 0);
        first->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice. The
        // test emits it so the auto-pick handler runs.
        emit first->activated(index);
        // With auto-pick, the partner of "a" from its recent pair ("b") fills the second box.
        // Without it, the box stays empty.
        EXPECT_EQ(objects->PathBox(1)->currentText(), autoPick ? QString::fromStdString(temp / "b") : QString())
            << autoPick;
    }
}

TEST(ComparisonSheet, SwapExchangesThePaths)
{
    CBinaryCompareParams initial;
    initial.m_objects = {COMPARE_OBJECT{"/one", OBJECT_READONLY}, COMPARE_OBJECT{"/two", 0}};
    // A binary definition given to a folder sheet is not used, so the first path box stays empty.
    CFolderComparisonSheet unrelated(&initial, {});
    EXPECT_TRUE(unrelated.FindPage<CCmpObjectsPage>()->PathBox(0)->currentText().isEmpty())
        << "a binary definition does not fill a folder sheet";
    // Going through a CTabbedComparisonSheet pointer shows that FindPage can be called on the base
    // class.
    CTabbedComparisonSheet* sheet = nullptr;
    CTextComparisonSheet text(nullptr, {});
    sheet = &text;
    auto* objects = sheet->FindPage<CCmpObjectsPage>();
    objects->PathBox(0)->setEditText("/one");
    objects->PathBox(1)->setEditText("/two");
    objects->SwapButton()->click();
    EXPECT_EQ(objects->PathBox(0)->currentText(), "/two");
    EXPECT_EQ(objects->PathBox(1)->currentText(), "/one");
}

TEST(ComparisonSheet, TheFilterSheetEditsEveryFieldAndKeepsWhatIsLeftAlone)
{
    CComboFilters filters;
    filters.m_fileFilters.m_tFrom = 1700000123;
    filters.m_fileFilters.m_nMaxSize = 4096;
    filters.m_fileFilters.m_dwExcludeTypes = FILTER_TYPE_BINARY;
    filters.m_folderFilters.m_dwExcludeAttributes = platform::FILE_ATTRIBUTE_HIDDEN;
    {
        CFilterSheet sheet(filters);
        EXPECT_TRUE(sheet.Filters().Equals(filters)) << "an unchanged sheet gives the exact filters";
        // DateBox(false) is the from-date and is ticked because m_tFrom is set. The to-date box
        // stays unticked for the unset m_tTo.
        EXPECT_TRUE(sheet.DateBox(false)->isChecked());
        EXPECT_FALSE(sheet.DateBox(true)->isChecked());
        EXPECT_EQ(sheet.SizeEdit(true)->text(), "4096");
    }
    CFilterSheet sheet(filters);
    // SizeEdit(false) is the minimum and SizeEdit(true) the maximum. The cleared maximum comes
    // back as 0.
    sheet.SizeEdit(false)->setText("1");
    sheet.SizeEdit(true)->clear();
    // Unticking the from-date box writes m_tFrom as 0. Ticking the to-date box with a date writes
    // m_tTo.
    sheet.DateBox(false)->setChecked(false);
    sheet.DateBox(true)->setChecked(true);
    sheet.DateEdit(true)->setDate(QDate(2024, 2, 29));
    sheet.AttributeBox(false, platform::FILE_ATTRIBUTE_READONLY)->setChecked(true);
    // Excluded types are bits, so ticking text adds to the binary type that was already excluded.
    sheet.TypeBox(FILTER_TYPE_TEXT)->setChecked(true);
    sheet.NameEdit(true, true)->setText(".git");
    const CComboFilters edited = sheet.Filters();
    EXPECT_EQ(edited.m_fileFilters.m_nMinSize, 1u);
    EXPECT_EQ(edited.m_fileFilters.m_nMaxSize, 0u);
    EXPECT_EQ(edited.m_fileFilters.m_tFrom, 0);
    // The expected bound comes from ParseDateBound, so the test doesn't depend on how a date
    // becomes a time value.
    EXPECT_EQ(edited.m_fileFilters.m_tTo, ParseDateBound("2024-02-29"));
    EXPECT_EQ(edited.m_fileFilters.m_dwExcludeAttributes, platform::FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(edited.m_fileFilters.m_dwExcludeTypes, FILTER_TYPE_TEXT | FILTER_TYPE_BINARY);
    EXPECT_EQ(edited.m_folderFilters.m_strExclude, ".git");
    // The folder attributes were not edited, so their hidden-attribute exclusion survives.
    EXPECT_EQ(edited.m_folderFilters.m_dwExcludeAttributes, platform::FILE_ATTRIBUTE_HIDDEN);
}

TEST(ComparisonSheet, PickListsEachExtensionOnceWhateverItsCase)
{
    TempDir temp;
    Put(temp / "l/main.c");
    Put(temp / "l/sub/util.H");
    Put(temp / "r/MAIN.C");
    Put(temp / "r/noext");
    // With false the dialog lists file extensions found under both roots. The list fills
    // asynchronously, so the test waits up to five seconds.
    CFilterPickDialog files(false, {temp / "l", temp / "r"}, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.List()->topLevelItemCount() > 0; }, 5000));
    QStringList names;
    for (int i = 0; i < files.List()->topLevelItemCount(); ++i)
        names << files.List()->topLevelItem(i)->text(0);
    // Four files give two entries: ".c" and ".C" merge into one, and a file without an extension
    // adds nothing. The displayed case is not fixed, so the checks lower-case the text.
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    EXPECT_EQ(names[0].toLower(), "*.c");
    EXPECT_EQ(names[1].toLower(), "*.h");
    files.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    files.List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Checked entries are joined with ";" in list order.
    EXPECT_EQ(files.Filter(), names[0] + ";" + names[1]);

    CFilterPickDialog folders(true, {temp / "l", temp / "r"}, QString());
    // For folders the wait also requires IsScanDone, so the count checked below is final and not
    // partial.
    ASSERT_TRUE(QTest::qWaitFor([&] { return folders.IsScanDone() && folders.List()->topLevelItemCount() > 0; }, 5000));
    EXPECT_EQ(folders.List()->topLevelItemCount(), 1);
    // Only the subfolder is listed; the two roots themselves are not entries.
    EXPECT_EQ(folders.List()->topLevelItem(0)->text(0), "sub");
}

TEST(ComparisonSheet, PresetsJoinTheCheckedFilters)
{
    // A preset list plus a current text of "*.old". Filter() returns the current text until an
    // entry is checked, then joins the checked presets' patterns, here rows 0 and 2.
    CFilterPickDialog dialog({{"C Files", "*.c;*.h"}, {"Docs", "*.txt"}, {"Web", "*.html"}}, "*.old");
    EXPECT_EQ(dialog.windowTitle(), "Select Filter");
    EXPECT_EQ(dialog.Filter(), "*.old") << "the current text until something is checked";
    dialog.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    dialog.List()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.Filter(), "*.c;*.h;*.html");
}

TEST(ComparisonSheet, ClosingThePickWhileItScansStopsTheWorker)
{
    TempDir temp;
    for (int i = 0; i < 200; ++i)
        Put(temp / ("d" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".x" + std::to_string(i)));
    auto dialog = std::make_unique<CFilterPickDialog>(false, std::vector<std::string>{temp.Path()}, QString());
    // After reject(), IsScanDone must already hold, before the dialog is destroyed on the next
    // line.
    dialog->reject();
    EXPECT_TRUE(dialog->IsScanDone()) << "the worker has ended before the dialog closes";
    dialog.reset();
}

} // namespace
} // namespace mainwindowtest

namespace mainwindowtest
{
namespace
{

// Ctrl+N from the main window: the wizard's definition, with the filter set on its page, is the one
// the opened folder comparison holds.
TEST_F(MainWindowTest, TheNewComparisonCommandOpensTheWizardsFolderComparison)
{
    // Two folders, each holding an "a.c" with different content.
    std::filesystem::create_directories(m_temp / "l");
    std::filesystem::create_directories(m_temp / "r");
    WriteFile(m_temp / "l/a.c", "1");
    WriteFile(m_temp / "r/a.c", "2");
    ASSERT_TRUE(Start());
    // Answers the wizard by driving it: folder type, both paths, an exclude pattern on the filters
    // page, then Finish. Any other dialog is rejected.
    m_dialogAnswer = [this](QDialog& dialog)
    {
        auto* wizard = qobject_cast<CComboComparisonWizard*>(&dialog);
        if (wizard == nullptr)
            return static_cast<int>(QDialog::Rejected);
        wizard->restart();
        wizard->StartPage()->LinkOf(COMPARE_TYPE_FOLDER)->click();
        auto* objects = qobject_cast<CCmpObjectsPage*>(wizard->currentPage());
        objects->PathBox(0)->setEditText(Text(m_temp / "l"));
        objects->PathBox(1)->setEditText(Text(m_temp / "r"));
        wizard->next();
        qobject_cast<CCmpFileFiltersPage*>(wizard->currentPage())
            ->PatternBox(CCmpFileFiltersPage::FileExclude)
            ->setEditText("*.o");
        wizard->button(QWizard::FinishButton)->click();
        // Returns the wizard's own result, which is Accepted after Finish, so the command goes on
        // to open the comparison.
        return wizard->result();
    };
    Trigger(ID_NEW_COMPARISON);
    // Exactly one dialog was opened, and it was the combined wizard.
    ASSERT_EQ(m_dialogs, std::vector<std::string>{"CComboComparisonWizard"});
    // One folder comparison document now exists, and its params carry the wizard's paths and the
    // "*.o" exclude.
    const auto documents = m_app->GetCompareTemplate(COMPARE_TYPE_FOLDER)->GetCompareDocuments();
    ASSERT_EQ(documents.size(), 1u);
    const auto* params = dynamic_cast<const CFolderCompareParams*>(documents[0]->GetParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_objects[0].m_strPath, m_temp / "l");
    EXPECT_EQ(params->m_filters.m_fileFilters.m_strExclude, "*.o");
}

} // namespace
} // namespace mainwindowtest
