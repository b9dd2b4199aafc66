/*
 * Tests the find-in-files results bar, the find-in-files dialog and the command-line dialog. The
 * bar runs each search in the background and reports through SearchEnded, so the tests wait on a
 * QSignalSpy. Each search adds a top-level item with one child per matching file, the matching
 * lines under each file, and a final summary line. The dialog tests set widgets directly and read
 * the resulting params or the generated command text.
 */
#include "ui/CommandLineDialog.h"
#include "ui/findinfiles/FindInFilesDialog.h"
#include "ui/findinfiles/FindResultsBar.h"

#include "UiTestSupport.h"
#include "definitions/TextCompareParams.h"
#include "support/TestSupport.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The texts of an item's direct children, in order.
QStringList Children(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

} // namespace

TEST(FindResultsBar, ShowsSearchesFilesAndLinesAsATree)
{
    TempDir dir;
    const std::string odd = dir / "odd\xff.txt"; // not UTF-8: opened from the bytes, not the text
    WriteFile(dir / "a.txt", "one\nnone\n");
    WriteFile(odd, "x\none\n");
    WriteFile(dir / "b.txt", "nothing\n");
    CFindResultsBar bar;
    QSignalSpy ended(&bar, &CFindResultsBar::SearchEnded);
    FIND_IN_FILES_PARAMS params;
    params.m_strFind = "one";
    params.m_strFolder = dir.Path();
    ASSERT_TRUE(bar.StartSearch(params));
    // StartSearch returns at once; this waits up to ten seconds for the end signal.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(bar.IsSearching());

    QTreeWidget* tree = bar.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* search = tree->topLevelItem(0);
    EXPECT_EQ(search->text(0), ui::PathText("Searching for \"one\" in " + dir.Path() + " ..."));
    // Only files with matches are listed, so b.txt has no entry. The summary line counts three
    // matching lines.
    EXPECT_EQ(Children(search), (QStringList{ui::PathText(dir / "a.txt"), ui::PathText(odd),
                                             QStringLiteral("3 occurrence(s) have been found.")}));
    // Each line number is right-aligned to four places inside the parentheses. "none" matches
    // because it contains "one".
    EXPECT_EQ(Children(search->child(0)), (QStringList{"(   1): one", "(   2): none"}));
    EXPECT_EQ(Children(search->child(1)), (QStringList{"(   2): one"}));
    // The line item keeps the raw path bytes under Qt::UserRole, so a name that is not UTF-8 can
    // still be opened.
    EXPECT_EQ(search->child(1)->child(0)->data(0, Qt::UserRole).toByteArray().toStdString(), odd);
    EXPECT_TRUE(search->isExpanded());
    SaveShot(bar, QStringLiteral("find-in-files-results"));

    // A second search adds to the tree; Clear empties it.
    params.m_strFind = "absent";
    ASSERT_TRUE(bar.StartSearch(params));
    ASSERT_TRUE(ended.wait(10000));
    // The second search adds a second top-level item instead of replacing the first.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(Children(tree->topLevelItem(1)), (QStringList{"Cannot find the string \"absent\"."}));
    bar.Clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST(FindResultsBar, TheCommandStopsARunningSearch)
{
    TempDir dir;
    // 300 files of 200000 newlines each, with no "x" anywhere, give the search a lot to read.
    const std::string lines(200000, '\n');
    for (int i = 0; i < 300; ++i)
        WriteFile(dir / ("f" + std::to_string(i)), lines);
    CFindResultsBar bar;
    FIND_IN_FILES_PARAMS params;
    params.m_strFind = "x";
    params.m_strFolder = dir.Path();
    ASSERT_TRUE(bar.StartSearch(params));
    // A second StartSearch is refused while the first is still running.
    EXPECT_FALSE(bar.StartSearch(params));
    bar.NewFind(); // while a search runs: no dialog, the search stops
    EXPECT_FALSE(bar.IsSearching());
    QTreeWidgetItem* search = bar.Tree()->topLevelItem(0);
    ASSERT_NE(search, nullptr);
    ASSERT_GT(search->childCount(), 0);
    // The stopped search's last child reads "Canceled".
    EXPECT_EQ(search->child(search->childCount() - 1)->text(0), QStringLiteral("Canceled"));
}

TEST(FindInFilesDialog, SnippetsFileTypesAndParams)
{
    FIND_IN_FILES_PARAMS last;
    last.m_strFind = "ab";
    last.m_strFolder = "/tmp";
    last.m_dwFlags = FIND_SUBFOLDERS;
    CFindInFilesDialog dialog(last, {"ab", "older"}, {"/tmp"});
    QLineEdit* edit = dialog.FindCombo()->lineEdit();
    // The caret is placed between "a" and "b".
    edit->setCursorPosition(1);
    // A bracket snippet is inserted at the caret, the caret is left inside it before "]", and the
    // regex box gets ticked.
    dialog.InsertSnippet("[^]");
    EXPECT_EQ(edit->text(), "a[^]b");
    EXPECT_EQ(edit->cursorPosition(), 3); // before the closing bracket
    EXPECT_TRUE(dialog.RegexCheck()->isChecked());
    // The next snippet lands at the caret, inside the brackets.
    dialog.InsertSnippet("x");
    EXPECT_EQ(edit->text(), "a[^x]b");
    EXPECT_EQ(edit->cursorPosition(), 4);

    // The list ends with every file; choosing an entry leaves its patterns.
    QComboBox* types = dialog.TypesCombo();
    ASSERT_GT(types->count(), 1);
    EXPECT_EQ(types->itemText(types->count() - 1), "All Files (*.*)");
    // Emitting activated runs the handler as a user's choice would. The edit then keeps only the
    // pattern part of the entry.
    emit types->activated(types->count() - 1);
    EXPECT_EQ(types->currentText(), "*.*");

    const FIND_IN_FILES_PARAMS params = dialog.Params();
    EXPECT_EQ(params.m_strFind, "a[^x]b");
    EXPECT_EQ(params.m_strFolder, "/tmp");
    // FIND_REGEXP joins the original subfolder flag because the snippet ticked the regex box.
    EXPECT_EQ(params.m_dwFlags, FIND_SUBFOLDERS | FIND_REGEXP);

    EXPECT_TRUE(dialog.FindButton()->isEnabled());
    edit->clear();
    // Clearing the find text disables the Find button.
    EXPECT_FALSE(dialog.FindButton()->isEnabled());
    SaveShot(dialog, QStringLiteral("find-in-files-dialog"));
}

TEST(CommandLineDialog, TextFollowsTheChoices)
{
    CTextCompareParams params;
    params.m_objects[0].m_strPath = "/a/it's.txt";
    params.m_objects[1].m_strPath = "/b/$x.txt";
    params.m_dwRules = RULE_IGNORECASE;
    CCommandLineDialog dialog(params);
    // The abbreviated form quotes for a POSIX shell: single quotes, with an embedded quote written
    // as '\'' and "$" left as is inside the quotes.
    EXPECT_EQ(dialog.TextBox()->toPlainText(), "quorvane -c /t:t '/a/it'\\''s.txt' '/b/$x.txt' /r:'icc'");
    dialog.AbbreviatedCheck()->setChecked(false);
    EXPECT_EQ(dialog.TextBox()->toPlainText(),
              "quorvane -compare /type:text '/a/it'\\''s.txt' '/b/$x.txt' /rule:'ignorecase'");
    // Kind 1 switches to the full option names in double quotes, where the embedded single quote
    // needs no escape.
    dialog.KindCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.TextBox()->toPlainText(),
              "quorvane -compare /type:text \"/a/it's.txt\" \"/b/$x.txt\" /rule:\"ignorecase\"");
    TempDir dir;
    ASSERT_TRUE(dialog.SaveTo(QString::fromStdString(dir / "x.bat")));
    // The saved file holds exactly the script's text.
    EXPECT_EQ(testsupport::ReadFile(dir / "x.bat"), dialog.Script().FileText());
    SaveShot(dialog, QStringLiteral("command-line-dialog"));
}
