/*
 * Tests a text file opened in the main window with -e. It covers saving with Ctrl+S and Save As,
 * reloading after another program rewrites the file, the question asked on closing with unsaved
 * changes, and the report of a failed save. Open takes the editor frame at tab 1 and focuses its
 * view. The tab text ends in " *" while the document is modified. m_dialogAnswer and
 * m_messageAnswer supply the answers to the dialogs and questions the commands raise.
 */
#include "ui/MainWindowFixture.h"

#include "app/TextEditDoc.h"
#include "ui/editor/SyntaxEditView.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include <sys/stat.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mainwindowtest
{
namespace
{
// Reads in binary mode, so CRLF line ends reach the comparison unchanged.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TextEditFrameTest : public MainWindowTest
{
protected:
    // Opens a file in the editor; the editor has the focus.
    CSyntaxEditView* Open(const std::string& path)
    {
        if (!Start({"-e", path}))
            return nullptr;
        // Returns nullptr if the window did not start or tab 1 is not a text editor, which the
        // tests catch with ASSERT_NE.
        auto* frame = dynamic_cast<CTextEditFrame*>(Window().FrameAt(1));
        if (frame == nullptr)
            return nullptr;
        frame->Editor()->setFocus();
        QApplication::processEvents();
        return frame->Editor();
    }
};

TEST_F(TextEditFrameTest, TypedTextIsSavedByCtrlSInTheFilesOwnLineEnds)
{
    const std::string path = m_temp / "crlf.txt";
    WriteFile(path, "one\r\ntwo\r\n");
    CSyntaxEditView* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    // End goes to the end of "one", and the new line from Enter is saved with the file's CRLF
    // ends.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "!");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "new");
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("crlf.txt *"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), "one!\r\nnew\r\ntwo\r\n");
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("crlf.txt"));
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();

    // Typing after the save is a step of its own: undoing it goes back to the saved text.
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("crlf.txt *"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("crlf.txt"));
}

TEST_F(TextEditFrameTest, AFileRewrittenByAnotherProgramIsReadAgainWithTheCaretKept)
{
    const std::string path = m_temp / "log.txt";
    WriteFile(path, "one\ntwo\nthree\n");
    CSyntaxEditView* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    editor->SetCursorPos({2, 1});
    WriteFile(path, "one\nTWO\nthree\nfour\n");
    // A later time than the one the monitor read, whatever the clock's grain.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    for (int wait = 0; wait < 100 && editor->GetBuffer()->GetLineText(1) != "TWO"; ++wait)
        QTest::qWait(50);
    EXPECT_EQ(editor->GetBuffer()->GetLineText(1), "TWO") << "read again without a question";
    // Four lines that each end in a line end give five buffer lines, the last of them empty.
    EXPECT_EQ(editor->GetBuffer()->GetLineCount(), 5);
    EXPECT_EQ(editor->GetCursorPos(), (CTextPosition{2, 1}));
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("log.txt"));
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(TextEditFrameTest, SaveAsWritesTheChosenFileAndTheWindowTakesItsName)
{
    CSyntaxEditView* editor = Open(m_temp / "a.txt");
    ASSERT_NE(editor, nullptr);
    const std::string target = m_temp / "copy.txt";
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(QString::fromStdString(target));
        return static_cast<int>(QDialog::Accepted);
    };
    // Delete at the caret, which starts at column 0, removes the first "f", so the copy differs
    // from a.txt.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadAll(target), "irst line\nsecond line\n");
    EXPECT_EQ(ReadAll(m_temp / "a.txt"), "first line\nsecond line\n");
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("copy.txt"));
}

TEST_F(TextEditFrameTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheText)
{
    const std::string path = m_temp / "a.txt";
    CSyntaxEditView* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "edit ");
    // Cancel answers the first question, and No is set before the second Ctrl+W.
    m_messageAnswer = QMessageBox::Cancel;
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Save changes to " + path + "?");
    EXPECT_EQ(Tabs().count(), 2) << "Cancel keeps the window";

    m_messageAnswer = QMessageBox::No;
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_EQ(ReadAll(path), "first line\nsecond line\n") << "No discards the edit";
}

TEST_F(TextEditFrameTest, AFailedSaveSaysWhyAndKeepsTheEditsAndTheOldFile)
{
    const std::string path = m_temp / "a.txt";
    CSyntaxEditView* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "new ");
    // The chosen folder does not exist, so writing the file there fails.
    const std::string target = m_temp / "no such folder/f.txt";
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(QDialog::Rejected);
        files->selectFile(QString::fromStdString(target));
        return static_cast<int>(QDialog::Accepted);
    };
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("Cannot save " + target), std::string::npos) << m_messages[0];
    // The document keeps its old path and stays modified.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ReadAll(path), "first line\nsecond line\n");
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("a.txt *"));
    auto* doc = dynamic_cast<CTextEditDoc*>(m_app->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), path);
}

} // namespace
} // namespace mainwindowtest
