/*
 * Tests text editing documents opened through the application: the modified flag and saving,
 * reloading from disk, refusing to save a read-only document, save-as for an untitled one, and
 * reactions to file change notices. The fixture turns the start page off and starts the
 * application, and Open goes through OpenFileForEdit. m_ui records every message the application
 * shows and feeds back scripted answers. TextEditDocReloadTest delivers WM_FILE_CHANGED notices by
 * hand, as the file watcher would post them, and checks what the document asks and keeps.
 */
#include "app/TextEditDoc.h"
#include "app/VandrelApp.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

class TextEditDocTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    TextEditDocTest()
    {
        // The setting is written into the profile before Start, where start-up reads it.
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }
    CTextEditDoc* Open(const std::string& path, bool readOnly = false)
    {
        // The dynamic_cast yields null when the opened document is not a text editor, which each
        // test catches with ASSERT_NE.
        return dynamic_cast<CTextEditDoc*>(m_app->OpenFileForEdit(path, 1, readOnly));
    }

};

TEST_F(TextEditDocTest, EditsMarkTheDocumentModifiedAndSavingWritesTheFileInItsOwnLineEnds)
{
    const std::string path = m_temp / "a.txt";
    WriteFile(path, "one\r\ntwo\r\n");
    CTextEditDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    int endLine = 0;
    int endColumn = 0;
    ASSERT_TRUE(doc->GetBuffer().InsertText(nullptr, 1, 0, "new ", endLine, endColumn));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), "one\r\nnew two\r\n");
}

TEST_F(TextEditDocTest, ReloadTakesTheFileAsItIsNowAndKeepsTheTextWhenItCannotBeRead)
{
    const std::string path = m_temp / "a.txt";
    WriteFile(path, "first\n");
    CTextEditDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    WriteFile(path, "second\n");
    EXPECT_TRUE(doc->Reload());
    EXPECT_EQ(doc->GetText(), "second\n");
    // After the file is gone, a failed reload must leave the text of the last good read in place.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_FALSE(doc->Reload());
    EXPECT_EQ(doc->GetText(), "second\n");
    // rfind(prefix, 0) == 0 is a starts-with check, so the reason that follows the path may vary.
    EXPECT_EQ(m_ui.m_messages.back().rfind("Cannot open " + path, 0), 0u);
}

TEST_F(TextEditDocTest, AReadOnlyDocumentRefusesToSave)
{
    const std::string path = m_temp / "a.txt";
    WriteFile(path, "keep\n");
    CTextEditDoc* doc = Open(path, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsReadOnly());
    // The buffer's own read-only state is lifted just to allow the edit; the document is then
    // marked read-only again, so the save is refused although the text is modified.
    doc->GetBuffer().SetReadOnly(false);
    int endLine = 0;
    int endColumn = 0;
    ASSERT_TRUE(doc->GetBuffer().InsertText(nullptr, 0, 0, "x", endLine, endColumn));
    doc->SetReadOnly(true);
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), "keep\n");
    EXPECT_EQ(m_ui.m_messages.back(), path + " is open read-only; it was not saved.");
}

TEST_F(TextEditDocTest, ANewDocumentAsksForAPathWhenSaved)
{
    // An empty path opens a new untitled document named "Text1".
    CTextEditDoc* doc = dynamic_cast<CTextEditDoc*>(m_app->OpenTextFile({}, false));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Text1");
    int endLine = 0;
    int endColumn = 0;
    ASSERT_TRUE(doc->GetBuffer().InsertText(nullptr, 0, 0, "hello", endLine, endColumn));
    // The scripted file answer stands in for the save dialog, which must be asked because the
    // document has no path yet.
    m_ui.m_fileAnswers = {{m_temp / "saved.txt"}};
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(m_temp / "saved.txt"), "hello");
    EXPECT_EQ(doc->GetTitle(), "saved.txt");
    // After the save, the title and path name follow the chosen file.
    EXPECT_EQ(doc->GetPathName(), m_temp / "saved.txt");
}

} // namespace

namespace
{
class TextEditDocReloadTest : public TextEditDocTest
{
protected:
    // Writes "old\n" and opens it; with edit set, "mine " is inserted at the start, so the edited
    // text is "mine old\n".
    CTextEditDoc* OpenEdited(bool edit)
    {
        WriteFile(m_path, "old\n");
        CTextEditDoc* doc = Open(m_path);
        if (doc != nullptr && edit)
        {
            int endLine = 0, endColumn = 0;
            doc->GetBuffer().InsertText(nullptr, 0, 0, "mine ", endLine, endColumn);
        }
        return doc;
    }
    // Builds the message the watcher posts, carrying the changed file's path as its payload.
    static CPostedMessage Notice(const std::string& path)
    {
        CPostedMessage notice;
        notice.m_nMessage = WM_FILE_CHANGED;
        notice.m_payload = path;
        return notice;
    }
    // The base's m_temp is constructed before this member, so the initialiser can use it.
    const std::string m_path = m_temp / "watched.txt";
};

TEST_F(TextEditDocReloadTest, AnUneditedTextIsReadAgainWithoutAQuestion)
{
    CTextEditDoc* doc = OpenEdited(false);
    ASSERT_NE(doc, nullptr);
    // A non-zero watch id means the open file is being watched.
    EXPECT_NE(doc->GetWatchId(), 0u) << "the open file is watched";
    WriteFile(m_path, "theirs\n");
    // The message count is taken first so the test can show that the reload asked no question.
    const std::size_t asked = m_ui.m_messages.size();
    doc->OnPostedMessage(Notice(m_path));
    EXPECT_EQ(doc->GetText(), "theirs\n");
    EXPECT_EQ(m_ui.m_messages.size(), asked);
    EXPECT_FALSE(doc->IsModified());
    // A notice about another file changes nothing.
    WriteFile(m_path, "again\n");
    doc->OnPostedMessage(Notice(m_temp / "other.txt"));
    EXPECT_EQ(doc->GetText(), "theirs\n");
}

TEST_F(TextEditDocReloadTest, AnEditedTextAsksAndKeepsTheEditsUnlessTheUserSaysReload)
{
    CTextEditDoc* doc = OpenEdited(true);
    ASSERT_NE(doc, nullptr);
    WriteFile(m_path, "theirs\n");
    // IDNO keeps the user's edits and the modified flag while the file on disk stays as the other
    // writer left it.
    m_ui.m_answers = {IDNO};
    doc->OnPostedMessage(Notice(m_path));
    ASSERT_FALSE(m_ui.m_messages.empty());
    EXPECT_EQ(m_ui.m_messages.back().rfind(m_path + " is changed, reload it?", 0), 0u);
    // The question must warn that the edits will be lost before it is answered.
    EXPECT_NE(m_ui.m_messages.back().find("will be lost"), std::string::npos);
    EXPECT_EQ(doc->GetText(), "mine old\n");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFile(m_path), "theirs\n");

    // A second notice answered IDYES replaces the edits with the file's text and clears the
    // modified flag.
    m_ui.m_answers = {IDYES};
    doc->OnPostedMessage(Notice(m_path));
    EXPECT_EQ(doc->GetText(), "theirs\n");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TextEditDocReloadTest, ADeletedFileIsSaidOnceAndTheTextStaysToBeSaved)
{
    CTextEditDoc* doc = OpenEdited(true);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(::unlink(m_path.c_str()), 0);
    const std::size_t before = m_ui.m_messages.size();
    doc->OnPostedMessage(Notice(m_path));
    // A deleted file produces exactly one message.
    ASSERT_EQ(m_ui.m_messages.size(), before + 1);
    EXPECT_EQ(m_ui.m_messages.back().rfind(m_path + " has been deleted or moved away", 0), 0u);
    // The later check returns true without telling the user again.
    EXPECT_TRUE(doc->CheckFileStillThere());
    EXPECT_EQ(m_ui.m_messages.size(), before + 1) << "told once";
    EXPECT_EQ(doc->GetText(), "mine old\n");
    EXPECT_TRUE(doc->IsModified());
    // Saving brings the file back, with the edits.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(m_path), "mine old\n");
    EXPECT_NE(doc->GetWatchId(), 0u) << "watched again after the save";
}

TEST_F(TextEditDocReloadTest, TheFileWatchSettingStartsAndStopsTheWatch)
{
    CTextEditDoc* doc = OpenEdited(false);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetWatchId(), 0u);
    m_app->GetGeneralOptions().m_bFileWatch = false;
    // ApplyFileWatchOption applies the changed option to documents that are already open, ending
    // and restarting their watches.
    m_app->ApplyFileWatchOption();
    EXPECT_EQ(doc->GetWatchId(), 0u);
    m_app->GetGeneralOptions().m_bFileWatch = true;
    m_app->ApplyFileWatchOption();
    EXPECT_NE(doc->GetWatchId(), 0u);
}
} // namespace
