// The Qt user interface: the new comparison dialog the commands run, and how message boxes, file
// dialogs, progress dialogs and help pages map the core's requests.
#include "ui/MainWindowFixture.h"

#include "app/AppCommands.h"
#include "app/framework/ProcessCallback.h"
#include "comparedoc/CompareDocTemplate.h"
#include "ui/HelpViewer.h"
#include "ui/sheets/BinaryComparisonSheet.h"
#include "ui/sheets/CmpObjectsPage.h"
#include "ui/sheets/TextComparisonSheet.h"
#include "ui/UiTestSupport.h"
#include "platform/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <thread>

namespace
{

using mainwindowtest::MainWindowTest;
using mainwindowtest::Text;
using testsupport::TempDir;
using testsupport::WriteFile;

// The command shows its sheet through this hook, and the hook fills in the sheet. Afterwards the
// test checks what the application made of the accepted sheet: one text comparison with the given
// paths and read-only flags, a new tab, and the pair offered again by a fresh sheet. Then a binary
// comparison of the same pair must open silently in a further tab.
TEST_F(MainWindowTest, NewComparisonCommandOpensTheDefinitionOfTheDialog)
{
    ASSERT_TRUE(Start());
    // Any dialog other than the text comparison sheet is answered with Rejected, so only that
    // sheet can produce a comparison here.
    m_dialogAnswer = [this](QDialog& dialog)
    {
        auto* comparison = qobject_cast<CTextComparisonSheet*>(&dialog);
        if (comparison == nullptr)
            return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(comparison->windowTitle(), "Compare Files as Text");
        auto* objects = comparison->FindPage<CCmpObjectsPage>();
        objects->PathBox(0)->setEditText(Text(m_temp / "a.txt"));
        // The check sits between the two path entries so that it sees the state with only the left
        // path filled, where OK must still be disabled.
        EXPECT_FALSE(comparison->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
        objects->PathBox(1)->setEditText(Text(m_temp / "b.txt"));
        // Only the right side is marked read-only, so the parameters checked below must carry the
        // flag per side and not for the pair.
        objects->ReadOnlyBox(1)->setChecked(true);
        EXPECT_TRUE(comparison->Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
        comparison->accept();
        // accept() sets the dialog's result to Accepted, and returning that result tells the
        // command the sheet was confirmed.
        return comparison->result();
    };
    Trigger(ID_COMPARE_TEXT);
    // Exactly one text comparison must exist, so one accepted sheet must open one comparison and
    // no more.
    const auto comparisons = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(comparisons.size(), 1u);
    const CCompareParams* params = comparisons[0]->GetParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_objects[0].m_strPath, m_temp / "a.txt");
    EXPECT_FALSE(params->m_objects[0].IsReadOnly());
    EXPECT_TRUE(params->m_objects[1].IsReadOnly());
    EXPECT_EQ(Tabs().count(), 2);

    // The pair is now among the recent pairs a new text comparison offers.
    CTextComparisonSheet again(nullptr, COMPARISON_SHEET_SOURCES::Of(*m_app));
    // findText returns -1 when the path is absent, so a result of zero or more means the right
    // path was recorded for later sheets.
    EXPECT_GE(again.FindPage<CCmpObjectsPage>()->PathBox(1)->findText(Text(m_temp / "b.txt")), 0);

    // A binary comparison of the pair opens in a tab of its own.
    m_dialogAnswer = [this](QDialog& dialog)
    {
        auto* comparison = qobject_cast<CBinaryComparisonSheet*>(&dialog);
        if (comparison == nullptr)
            return static_cast<int>(QDialog::Rejected);
        auto* objects = comparison->FindPage<CCmpObjectsPage>();
        objects->PathBox(0)->setEditText(Text(m_temp / "a.txt"));
        objects->PathBox(1)->setEditText(Text(m_temp / "b.txt"));
        comparison->accept();
        return comparison->result();
    };
    // The list is cleared so that the check after the binary command sees only what that command
    // reported; an empty list means it raised no message.
    m_messages.clear();
    Trigger(ID_COMPARE_BINARY);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_BINARY)->GetCompareDocuments().size(), 1u);
    // Each added comparison brings one tab: the text comparison made the count two, and the binary
    // one makes it three.
    EXPECT_EQ(Tabs().count(), 3);
}

// The static mappings turn the core's message-box flag words into Qt's buttons and icons, and Qt's
// buttons back into answers. Icon bits do not change the buttons: MB_OKCANCEL | MB_ICONWARNING
// still gives exactly Ok | Cancel.
TEST(QtUserInterfaceMapping, MessageBoxTypesAndAnswers)
{
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_OK), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_OKCANCEL | MB_ICONWARNING),
              QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_YESNO), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(CQtUserInterface::ButtonsOf(MB_YESNOCANCEL | MB_ICONQUESTION),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONERROR), QMessageBox::Critical);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_YESNO | MB_ICONQUESTION), QMessageBox::Question);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONWARNING), QMessageBox::Warning);
    EXPECT_EQ(CQtUserInterface::IconOf(MB_ICONINFORMATION), QMessageBox::Information);
    // MB_OK carries no icon bit, so the box gets NoIcon.
    EXPECT_EQ(CQtUserInterface::IconOf(MB_OK), QMessageBox::NoIcon);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Ok), IDOK);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Yes), IDYES);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::No), IDNO);
    EXPECT_EQ(CQtUserInterface::AnswerOf(QMessageBox::Cancel), IDCANCEL);
    // A box closed without any standard button yields 0, which maps to IDCANCEL just like a Cancel
    // press.
    EXPECT_EQ(CQtUserInterface::AnswerOf(0), IDCANCEL);

    // The box shows the exact text with the asked buttons and icon.
    CQtUserInterface ui;
    // The hook receives the built box in place of running it, and its return value is taken as the
    // button the user pressed.
    ui.SetModalHook(
        [](QDialog& dialog)
        {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            EXPECT_NE(box, nullptr);
            // The ampersand must reach the box's text unchanged.
            EXPECT_EQ(box->text(), QStringLiteral("Save changes to a & b.txt?"));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            return static_cast<int>(QMessageBox::No);
        });
    // The hook's QMessageBox::No comes back through the mapping as IDNO.
    EXPECT_EQ(ui.MessageBox("Save changes to a & b.txt?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
}

// Filter strings are "description|pattern" pairs ending in "||". The check expects only the
// descriptions to be kept, with "*.*" turned into "*" and ";" between patterns turned into a
// space. An empty filter gives an empty list.
TEST(QtUserInterfaceMapping, FiltersAndDefaultExtension)
{
    EXPECT_EQ(CQtUserInterface::NameFilters("Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||"),
              (QStringList{QStringLiteral("Comparison Files (*.cmp)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(CQtUserInterface::NameFilters("Web Pages (*.htm;*.html)|*.htm;*.html||"),
              QStringList{QStringLiteral("Web Pages (*.htm *.html)")});
    EXPECT_TRUE(CQtUserInterface::NameFilters("").isEmpty());

    struct Case
    {
        const char* m_path;
        const char* m_expected;
    };
    // The default extension is added only when the file name has none. "list" becomes "list.cmp",
    // while "list.txt" keeps its own extension. A dot in a folder name such as "dir.d" does not
    // count as an extension, and neither does the leading dot of ".hidden". An empty path stays
    // empty.
    for (const Case& c : {Case{"/tmp/list", "/tmp/list.cmp"}, Case{"/tmp/list.cmp", "/tmp/list.cmp"},
                          Case{"/tmp/list.txt", "/tmp/list.txt"}, Case{"/tmp/.hidden", "/tmp/.hidden.cmp"},
                          Case{"/tmp/dir.d/list", "/tmp/dir.d/list.cmp"}, Case{"", ""}})
        EXPECT_EQ(CQtUserInterface::WithDefaultExtension(c.m_path, "cmp"), c.m_expected) << c.m_path;
}

// The save dialog receives the converted filters. The hook picks a name without an extension, and
// the returned path must carry the request's default extension: "saved" comes back as "saved.cmp".
TEST(QtUserInterfaceMapping, SaveDialogAddsTheDefaultExtension)
{
    TempDir temp;
    CQtUserInterface ui;
    ui.SetModalHook(
        [&](QDialog& dialog)
        {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            EXPECT_EQ(files->nameFilters(), (QStringList{QStringLiteral("Comparison Files (*.cmp)"),
                                                         QStringLiteral("All Files (*)")}));
            files->selectFile(Text(temp / "saved"));
            return static_cast<int>(QDialog::Accepted);
        });
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "cmp";
    request.m_strFilter = "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||";
    request.m_strInitialPath = temp.Path();
    std::string path;
    // GetSaveFileName returns true only when the dialog is accepted, and only then is the path
    // filled.
    ASSERT_TRUE(ui.GetSaveFileName(request, path));
    EXPECT_EQ(path, temp / "saved.cmp");
}

// The open-for-edit dialog carries two extra child widgets that are found by their object names.
// The hook picks two files, the editor type whose item data is 2, and the read-only box, and the
// choice must report all three.
TEST(QtUserInterfaceMapping, OpenForEditReturnsTheChosenTypeAndReadOnly)
{
    TempDir temp;
    WriteFile(temp / "one.txt", "1\n");
    WriteFile(temp / "two.txt", "2\n");
    CQtUserInterface ui;
    ui.SetModalHook(
        [&](QDialog& dialog)
        {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            files->setDirectory(Text(temp.Path()));
            // Two files are selected as a quoted, space-separated list, with names relative to the
            // directory set just before.
            files->selectFile(QStringLiteral("\"one.txt\" \"two.txt\""));
            auto* type = dialog.findChild<QComboBox*>(QStringLiteral("EditorType"));
            auto* readOnly = dialog.findChild<QCheckBox*>(QStringLiteral("ReadOnly"));
            EXPECT_NE(type, nullptr);
            EXPECT_NE(readOnly, nullptr);
            // If either widget is missing, the hook rejects the dialog instead of dereferencing a
            // null pointer.
            if (type == nullptr || readOnly == nullptr)
                return static_cast<int>(QDialog::Rejected);
            // findData looks the item up by its data and not by its position, so the type chosen
            // is 2 whatever order the combo box lists the types in.
            type->setCurrentIndex(type->findData(2));
            readOnly->setChecked(true);
            return static_cast<int>(QDialog::Accepted);
        });
    OPEN_FOR_EDIT_CHOICE choice;
    ASSERT_TRUE(ui.ChooseFilesForEdit(choice));
    EXPECT_EQ(choice.m_nType, 2);
    EXPECT_TRUE(choice.m_bReadOnly);
    std::vector<std::string> paths = choice.m_paths;
    // The paths are sorted first so that the comparison does not depend on the order in which the
    // dialog reports the selected files.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{temp / "one.txt", temp / "two.txt"}));
}

TEST(QtUserInterfaceMapping, ProcessDialogRunsTheWorkerOnItsOwnThread)
{
    CQtUserInterface ui;
    // A default-constructed id matches no running thread, so a changed value proves that the
    // worker ran.
    std::thread::id workerThread;
    const int result = ui.RunProcessDialog(
        [&](CProcessCallback& callback)
        {
            workerThread = std::this_thread::get_id();
            // Progress is reported from inside the worker, so the thread that runs the worker is
            // the one that makes these calls.
            callback.SetProgress(0, 10);
            callback.SetProgress(1, 5);
            return 0;
        },
        "Processing", "Processing..., Please wait", 1);
    EXPECT_EQ(result, 1);
    EXPECT_NE(workerThread, std::thread::id());
    // An id different from the test's own shows that the worker ran on a separate thread.
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

// Help pages share one window. The second page reuses the first page's viewer and becomes its
// source, and a page that does not exist makes ShowHelpPage return false.
TEST(QtUserInterfaceMapping, HelpPagesShareOneWindow)
{
    CQtUserInterface ui;
    const std::string help = ProgramDir() + "/Help/";
    ASSERT_TRUE(ui.ShowHelpPage(help + "index.html"));
    CHelpViewer* viewer = ui.HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_TRUE(ui.ShowHelpPage(help + "command_line.html"));
    // Pointer equality shows that no second viewer was created for the second page.
    EXPECT_EQ(ui.HelpViewer(), viewer);
    EXPECT_TRUE(viewer->Browser()->source().toLocalFile().endsWith(QStringLiteral("command_line.html")));
    EXPECT_FALSE(ui.ShowHelpPage(help + "missing.html"));
}

// A path goes to the clipboard as it is: UTF-8 as text, other bytes as the same bytes, never with
// U+FFFD in place of the bytes that are not UTF-8 (pasted into a shell, it must name the same file).
TEST(QtUserInterfaceMapping, ClipboardKeepsTheBytesOfANameThatIsNotUtf8)
{
    CQtUserInterface ui;
    const struct
    {
        std::string text;
    } cases[] = {{"/tmp/caf\xc3\xa9/a.txt"}, {"/tmp/caf\xe9/a.txt"}, {"/left/\xff\xfe\n/right/\xff\xfe"}};
    for (const auto& c : cases)
    {
        ui.SetClipboardText(c.text);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        // The raw "text/plain" data must equal the input byte for byte in every case, whether or
        // not it is valid UTF-8.
        EXPECT_EQ(data->data(QStringLiteral("text/plain")).toStdString(), c.text);
        // Only valid UTF-8 can round-trip through a QString unchanged, so the text() form is
        // compared only for those cases.
        if (platform::IsValidUtf8(c.text))
        {
            EXPECT_EQ(data->text().toStdString(), c.text);
        }
    }
}

} // namespace
