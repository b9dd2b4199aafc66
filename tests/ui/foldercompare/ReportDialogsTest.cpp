// The report dialogs: the Report command of a folder comparison opens its dialog, whose choices go
// into the program's report settings and whose Save, Copy and Preview write, copy and show the page;
// the text comparison's dialog likewise.
#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include "definitions/TextCompareParams.h"
#include "foldercompare/FolderCompareCommands.h"
#include "foldercompare/FolderComparer.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextComparer.h"
#include "ui/foldercompare/FolderCompareReportDlg.h"
#include "ui/textcompare/TextCompareReportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace
{

using foldercomparetest::FolderCompareWindowTest;
using testsupport::ReadFile;

// Polls every 10 ms for a modal dialog of type Dialog and runs act on it, giving up after 300
// retries. The timer is scheduled before the blocking call, so it fires inside the event loop the
// modal dialog runs. If no such dialog ever appears, act is never called, so the caller's flag
// stays false.
template <class Dialog, class Act> void WhenDialogShows(Act act, int triesLeft = 300)
{
    QTimer::singleShot(10,
                       [act, triesLeft]
                       {
                           // Any other active modal widget, or none yet, fails the cast and is
                           // simply retried on the next tick.
                           if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()))
                               act(*dialog);
                           else if (triesLeft > 0)
                               WhenDialogShows<Dialog>(act, triesLeft - 1);
                       });
}

TEST_F(FolderCompareWindowTest, TheReportCommandOpensTheDialogWhoseChoicesMakeThePage)
{
    Both("same.txt", "same\n", "same\n");
    File(m_left + "/sub/deep/only <left>.txt", "left\n");
    File(m_right + "/b&c.txt", "right\n");
    ASSERT_NE(Open(m_left, m_right), nullptr);
    CFolderComparer& comparer = m_app->GetFolderComparer();
    std::vector<std::string> opened;
    // The comma expression records the path and then yields true, so Preview hands its file to
    // this list instead of opening anything.
    comparer.SetOpener([&opened](const std::string& path) { return opened.push_back(path), true; });
    const std::string saved = m_temp / "saved.html";
    // The queued answer is what the save prompt returns, so Save writes to this path without a
    // real file dialog.
    m_ui.m_fileAnswers.push_back({saved});

    bool shown = false;
    // The handler must be queued before ExecuteCommand, which only returns once the dialog has
    // closed.
    WhenDialogShows<CFolderCompareReportDlg>(
        [&](CFolderCompareReportDlg& dialog)
        {
            shown = true;
            EXPECT_EQ(dialog.windowTitle(), "Folder Comparison Report");
            EXPECT_EQ(dialog.TitleList()->currentText(), "left : right");
            EXPECT_EQ(dialog.TitleList()->itemText(1), "Folder Comparison");
            // Just visible items is on at first, and the include list waits for it to be off.
            EXPECT_TRUE(dialog.JustVisibleCheck()->isChecked());
            EXPECT_FALSE(dialog.IncludeList()->isEnabled());
            dialog.JustVisibleCheck()->setChecked(false);
            EXPECT_TRUE(dialog.IncludeList()->isEnabled());
            // The include list is enabled only now that Just visible items is off; its filter
            // value, checked further down, comes from this index.
            dialog.IncludeList()->setCurrentIndex(5); // just orphans
            // The first column has no enabled flag, so it cannot be unchecked; the size column at
            // index 1 can be.
            EXPECT_FALSE(dialog.ColumnList()->item(0)->flags() & Qt::ItemIsEnabled);
            dialog.ColumnList()->item(1)->setCheckState(Qt::Unchecked); // no size
            // The angle brackets in this title must come out escaped in the saved page's title
            // element.
            dialog.TitleList()->setEditText("My <report>");
            dialog.SaveButton()->click();
            dialog.CopyButton()->click();
            dialog.PreviewButton()->click();
            // Even though the dialog is rejected, the choices stay stored in the comparer, as the
            // checks after the command show.
            dialog.reject();
        });
    EXPECT_TRUE(m_app->ExecuteCommand(ID_FC_REPORT));
    ASSERT_TRUE(shown);

    // The preparation compared the whole tree, so the deep orphan is in the page.
    const std::string page = ReadFile(saved);
    EXPECT_NE(page.find("<title>My &lt;report&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("only &lt;left&gt;.txt"), std::string::npos);
    EXPECT_NE(page.find("b&amp;c.txt"), std::string::npos);
    // same.txt is the one identical file, so leaving it out shows the include choice took effect.
    EXPECT_EQ(page.find("same.txt"), std::string::npos);
    EXPECT_EQ(page.find("<b>Size</b>"), std::string::npos);
    ASSERT_EQ(m_ui.m_fileRequests.size(), 1u);
    // The suggested file name joins the two compared folder names with a hyphen.
    EXPECT_EQ(m_ui.m_fileRequests[0].m_strInitialPath, "left-right.html");
    EXPECT_EQ(m_ui.m_fileRequests[0].m_strDefaultExt, "html");
    EXPECT_EQ(m_ui.m_fileRequests[0].m_strFilter, "HTML Files (*.html)|*.html|All Files (*.*)|*.*||");
    // Copy put the same page on the clipboard (the clock may have ticked between them).
    EXPECT_NE(m_ui.m_strClipboard.find("only &lt;left&gt;.txt"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    // Preview writes the page to a file and passes that path to the opener recorded above.
    EXPECT_NE(ReadFile(opened[0]).find("b&amp;c.txt"), std::string::npos);
    EXPECT_TRUE(m_ui.m_messages.empty()) << m_ui.m_messages.front();

    // The next dialog opens with these choices.
    EXPECT_FALSE(comparer.m_bJustVisibleItems);
    EXPECT_EQ(comparer.m_dwReportDisplayFilters, 0x30u);
    EXPECT_FALSE(comparer.m_bSizeColumn);
    // A fresh dialog built from the same comparer reads back the stored settings.
    CFolderCompareReportDlg again(*m_doc, comparer);
    EXPECT_EQ(again.IncludeList()->currentIndex(), 5);
    EXPECT_FALSE(again.JustVisibleCheck()->isChecked());
    EXPECT_EQ(again.ColumnList()->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(FolderCompareWindowTest, ASaveThatFailsSaysWhy)
{
    Both("same.txt", "same\n", "same\n");
    ASSERT_NE(Open(m_left, m_right), nullptr);
    CFolderCompareReportDlg dialog(*m_doc, m_app->GetFolderComparer());
    // The parent folders do not exist, so SaveTo returns false and reports one message that names
    // the target path.
    EXPECT_FALSE(dialog.SaveTo(m_temp / "missing/folder/r.html"));
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    EXPECT_NE(m_ui.m_messages[0].find("could not be written to " + m_temp / "missing/folder/r.html"),
              std::string::npos);
}

TEST_F(FolderCompareWindowTest, TheTextReportDialogStoresItsChoicesAndSaves)
{
    File(m_temp / "a.txt", "one\ntwo\n");
    File(m_temp / "b.txt", "one\n2\n");
    CTextCompareParams params;
    params.m_nType = COMPARE_TYPE_TEXT;
    params.m_objects[0] = {m_temp / "a.txt", 0};
    params.m_objects[1] = {m_temp / "b.txt", 0};
    auto* doc = dynamic_cast<CTextCompareDoc*>(m_app->OpenComparison(params));
    ASSERT_NE(doc, nullptr);
    // The dialog writes its choices into this shared report object, and SaveTo applies them before
    // writing the page.
    CTextCompareReport& report = m_app->GetTextComparer().m_report;
    CTextCompareReportDlg dialog(*doc, report);
    EXPECT_EQ(dialog.windowTitle(), "Text Comparison Report");
    EXPECT_EQ(dialog.TitleList()->currentText(), "a.txt : b.txt");
    EXPECT_EQ(dialog.TitleList()->itemText(1), "File Comparison");
    // With include index 1, the page keeps the differing line "two" and drops the matching line
    // "one".
    dialog.IncludeList()->setCurrentIndex(1);
    dialog.LineNumbersCheck()->setChecked(false);
    dialog.LineDifferencesCheck()->setChecked(false);
    const std::string out = m_temp / "t.html";
    ASSERT_TRUE(dialog.SaveTo(out));
    EXPECT_EQ(report.m_nIncludeLines, 1);
    EXPECT_FALSE(report.m_bLineNumbers);
    EXPECT_FALSE(report.m_bHighlightLineDifferences);
    // Syntax highlighting was not touched, so it keeps its value of true.
    EXPECT_TRUE(report.m_bSyntaxHighlighting);
    const std::string page = ReadFile(out);
    EXPECT_NE(page.find(">two</td>"), std::string::npos);
    EXPECT_EQ(page.find(">one</td>"), std::string::npos);
    EXPECT_EQ(page.find("class=\"tl\""), std::string::npos);
    // Copy puts the same generated page on the fixture's clipboard.
    ASSERT_TRUE(dialog.Copy());
    EXPECT_NE(m_ui.m_strClipboard.find(">two</td>"), std::string::npos);
}

} // namespace
