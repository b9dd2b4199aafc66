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
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }
    CTextEditDoc* Open(const std::string& path, bool readOnly = false)
    {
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
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_FALSE(doc->Reload());
    EXPECT_EQ(doc->GetText(), "second\n");
    EXPECT_EQ(m_ui.m_messages.back().rfind("Cannot open " + path, 0), 0u);
}

TEST_F(TextEditDocTest, AReadOnlyDocumentRefusesToSave)
{
    const std::string path = m_temp / "a.txt";
    WriteFile(path, "keep\n");
    CTextEditDoc* doc = Open(path, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsReadOnly());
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
    CTextEditDoc* doc = dynamic_cast<CTextEditDoc*>(m_app->OpenTextFile({}, false));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Text1");
    int endLine = 0;
    int endColumn = 0;
    ASSERT_TRUE(doc->GetBuffer().InsertText(nullptr, 0, 0, "hello", endLine, endColumn));
    m_ui.m_fileAnswers = {{m_temp / "saved.txt"}};
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(m_temp / "saved.txt"), "hello");
    EXPECT_EQ(doc->GetTitle(), "saved.txt");
    EXPECT_EQ(doc->GetPathName(), m_temp / "saved.txt");
}

} // namespace
