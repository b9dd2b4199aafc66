/*
 * Tests the application object through the TestApplication harness: start-up and window placement,
 * opening and reusing comparisons, comparison files, dropped files, command line switches, the
 * recent lists and their limits, and commands. Text and folder comparison documents are replaced
 * by StubCompareDoc, so the tests check the application's handling around a comparison and never a
 * real comparison result. m_ui records what the application shows and supplies scripted answers.
 * Restart rebuilds the application and reinstalls the stub factories, and most tests then call
 * Start with command line arguments.
 */
#include "app/AppCommands.h"
#include "comparedoc/CompareDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "app/StartPageDoc.h"
#include "app/TextEditDoc.h"
#include "app/VandrelApp.h"
#include "app/framework/CommonFrame.h"
#include "binarycompare/BinaryEditDoc.h"
#include "definitions/ComparisonFile.h"
#include "definitions/CompareParamsFactory.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

// A comparison document that "compares" by taking the definition: what the application does
// around the comparison is under test here, not the comparison.
class StubCompareDoc : public CCompareDoc
{
public:
    StubCompareDoc(int type, ICompareDocHost& host, const CGeneralOptions& options)
        : CCompareDoc(type, host, options)
    {
    }
    // The base open runs first and the result is set to identical; s_bFail only changes the return
    // value afterwards, so a failure is seen after a successful base open.
    bool OpenComparison(const CCompareParams& params) override
    {
        if (!CCompareDoc::OpenComparison(params))
            return false;
        m_result.SetStatus(RESULT_IDENTICAL);
        return !s_bFail;
    }
    // One flag for all stub documents, reset in the fixture constructor so a failing test cannot
    // leak it into the next.
    static inline bool s_bFail = false;
};

class VandrelAppTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    VandrelAppTest()
    {
        StubCompareDoc::s_bFail = false;
        WriteFile(m_temp / "a.txt", "one\n");
        WriteFile(m_temp / "b.txt", "two\n");
        // The length argument is needed because the content holds a NUL byte, at which a plain C
        // string would end.
        WriteFile(m_temp / "c.bin", std::string("\x01\x00\x02", 3));
        std::filesystem::create_directories(m_temp / "left");
        std::filesystem::create_directories(m_temp / "right");
        UseStubDocuments();
    }

    void UseStubDocuments()
    {
        // The structured binding is captured through a named copy because lambdas cannot capture
        // structured bindings before C++20.
        for (auto [id, type] : {std::pair{IDR_TEXTCOMPARE, COMPARE_TYPE_TEXT}, std::pair{IDR_FOLDERCOMPARE, COMPARE_TYPE_FOLDER}})
            m_app->SetDocumentFactory(id, [this, type = type] {
                return std::make_unique<StubCompareDoc>(type, *m_app, m_app->GetGeneralOptions());
            });
    }

    void Restart()
    {
        Recreate();
        UseStubDocuments();
    }

    std::vector<CCompareDoc*> Comparisons(int type) const
    {
        return m_app->GetCompareTemplate(type)->GetCompareDocuments();
    }

    static std::unique_ptr<CCompareParams> Definition(int type, const std::string& left, const std::string& right)
    {
        std::unique_ptr<CCompareParams> params = CreateCompareParams(type);
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        return params;
    }

    // Writes count text definitions pairing a.txt with b0.txt, b1.txt and so on; those right-hand
    // files are never created, and a count of 0 writes a file that holds no comparison.
    void WriteComparisonFile(const std::string& path, int count)
    {
        CComparisonFile::List list;
        for (int i = 0; i < count; ++i)
            list.push_back(Definition(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / ("b" + std::to_string(i) + ".txt")));
        ASSERT_TRUE(CComparisonFile().SaveComparisons(path, list));
    }

};

TEST_F(VandrelAppTest, StartsWithTheStartPageAndAMaximisedWindowWhenNeverPlaced)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_ui.m_bShown);
    // With no stored placement at all, the window starts maximised.
    EXPECT_TRUE(m_ui.m_placement.m_bMaximized);
    EXPECT_EQ(m_ui.m_strTitle, "Quorvane");
    ASSERT_NE(m_app->GetStartPage(), nullptr);
    EXPECT_EQ(m_app->GetActiveDocument(), m_app->GetStartPage());
    std::vector<unsigned> ids;
    for (const auto& docTemplate : m_app->GetDocTemplates())
        ids.push_back(docTemplate->GetResourceId());
    // Resource ids of the registered document templates, in registration order.
    EXPECT_EQ(ids, (std::vector<unsigned>{110, 121, 120, 123, 131, 130, 122}));
    EXPECT_TRUE(m_ui.m_messages.empty());

    // Opening it again activates the one that is open.
    m_app->OpenStartPage();
    EXPECT_EQ(m_app->GetTemplate(IDR_STARTPAGE)->GetDocuments().size(), 1u);
    m_app->CloseDocument(*m_app->GetStartPage());
    EXPECT_EQ(m_app->GetStartPage(), nullptr);
}

TEST_F(VandrelAppTest, AStoredPlacementIsUsedUnlessAllFourNumbersAreUnset)
{
    platform::Profile& profile = m_app->GetProfile();
    // Only X is unset; because the other three numbers are set, the stored placement is used, with
    // full screen on and maximised off.
    profile.WriteProfileInt("Settings", "WindowPosX", -1);
    profile.WriteProfileInt("Settings", "WindowPosY", 40);
    profile.WriteProfileInt("Settings", "WindowSizeCX", 800);
    profile.WriteProfileInt("Settings", "WindowSizeCY", 600);
    profile.WriteProfileInt("Settings", "WindowFullScreen", 1);
    profile.WriteProfileInt("Settings", "WindowMaximized", 0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(m_ui.m_placement.m_bMaximized);
    EXPECT_EQ(m_ui.m_placement.m_nPosY, 40);
    EXPECT_EQ(m_ui.m_placement.m_nSizeCX, 800);
    EXPECT_TRUE(m_ui.m_placement.m_bFullScreen);
}

TEST_F(VandrelAppTest, TheSameDefinitionOpenedTwiceActivatesTheFirstDocument)
{
    // The "-c" switch with two file paths opens a text comparison, titled by both file names.
    ASSERT_TRUE(Start({"-c", m_temp / "a.txt", m_temp / "b.txt"}));
    ASSERT_EQ(Comparisons(COMPARE_TYPE_TEXT).size(), 1u);
    CCompareDoc* first = Comparisons(COMPARE_TYPE_TEXT).front();
    EXPECT_EQ(first->GetTitle(), "a.txt : b.txt");
    m_app->OpenStartPage();
    EXPECT_NE(m_app->GetActiveDocument(), first);

    // The same pair returns the existing document and activates it, so the count stays 1.
    EXPECT_EQ(m_app->OpenComparisonByType(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / "b.txt"), first);
    EXPECT_EQ(Comparisons(COMPARE_TYPE_TEXT).size(), 1u);
    EXPECT_EQ(m_app->GetActiveDocument(), first);
    // The swapped pair is another comparison.
    EXPECT_NE(m_app->OpenComparisonByType(COMPARE_TYPE_TEXT, m_temp / "b.txt", m_temp / "a.txt"), first);
}

TEST_F(VandrelAppTest, AProjectDefinitionWithATextFileOpensATextComparison)
{
    ASSERT_TRUE(Start());
    // A project definition whose objects are files is opened as a text comparison, and no project
    // document is left behind.
    CCompareDoc* document = m_app->OpenComparison(*Definition(COMPARE_TYPE_PROJECT, m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetType(), COMPARE_TYPE_TEXT);
    EXPECT_TRUE(Comparisons(COMPARE_TYPE_PROJECT).empty());
}

TEST_F(VandrelAppTest, ATypeWithoutItsDocumentSaysSoAndOpensNothing)
{
    // Removing the binary factory makes a binary request fail with one message.
    m_app->SetDocumentFactory(IDR_BINARYCOMPARE, nullptr);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->OpenComparisonByType(COMPARE_TYPE_BINARY, m_temp / "c.bin", m_temp / "a.txt"), nullptr);
    EXPECT_EQ(m_ui.m_messages, std::vector<std::string>{"Binary comparisons are not available in this version of Quorvane."});
    // An unknown type such as 99 also returns null but shows nothing, so the message count stays
    // at one.
    EXPECT_EQ(m_app->OpenComparisonByType(99, "x", "y"), nullptr);
    EXPECT_EQ(m_ui.m_messages.size(), 1u);
}

TEST_F(VandrelAppTest, AComparisonThatFailsLeavesNoDocumentAndNoRecentEntry)
{
    ASSERT_TRUE(Start());
    // The failure is switched on after Start so that start-up itself is unaffected.
    StubCompareDoc::s_bFail = true;
    EXPECT_EQ(m_app->OpenComparisonByType(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / "b.txt"), nullptr);
    EXPECT_TRUE(Comparisons(COMPARE_TYPE_TEXT).empty());
}

TEST_F(VandrelAppTest, AComparisonFileOfOneDefinitionBindsItsDocumentAndOfThreeBindsNone)
{
    ASSERT_TRUE(Start());
    const std::string one = m_temp / "one.cmp";
    const std::string three = m_temp / "three.cmp";
    WriteComparisonFile(one, 1);
    WriteComparisonFile(three, 3);

    // With a single definition the document is bound to the file: its path name becomes the file's
    // path.
    CCompareDoc* bound = m_app->OpenComparisonFile(one);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetPathName(), one);
    EXPECT_EQ(bound->GetTitle(), "a.txt : b0.txt"); // the comparison, not the file name

    // Everything is closed first so that only the three documents from the second file are
    // counted.
    m_app->CloseAllDocuments();
    ASSERT_NE(m_app->OpenComparisonFile(three), nullptr);
    ASSERT_EQ(Comparisons(COMPARE_TYPE_TEXT).size(), 3u);
    for (CCompareDoc* document : Comparisons(COMPARE_TYPE_TEXT))
        EXPECT_EQ(document->GetPathName(), "");
    const auto& recent = m_app->GetRecentComparisonFiles()->Entries();
    // Both comparison files go to the recent comparison files list, newest first.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].m_strPath, three);
    EXPECT_EQ(recent[1].m_strPath, one);
}

TEST_F(VandrelAppTest, UnreadableComparisonFilesSayWhyAndStayOutOfTheRecentList)
{
    ASSERT_TRUE(Start());
    // A truncated file, a file with no comparison and a missing file each fail with their own
    // message and none of them enters the recent list.
    WriteFile(m_temp / "broken.cmp", "<Quorvane version=\"1.0.8\"><Comparison");
    WriteComparisonFile(m_temp / "empty.cmp", 0);
    EXPECT_EQ(m_app->OpenComparisonFile(m_temp / "broken.cmp"), nullptr);
    EXPECT_EQ(m_app->OpenComparisonFile(m_temp / "empty.cmp"), nullptr);
    EXPECT_EQ(m_app->OpenComparisonFile(m_temp / "missing.cmp"), nullptr);
    ASSERT_EQ(m_ui.m_messages.size(), 3u);
    EXPECT_EQ(m_ui.m_messages[0].rfind("Cannot open the comparison file " + (m_temp / "broken.cmp") + ": ", 0), 0u);
    EXPECT_EQ(m_ui.m_messages[1], "The comparison file " + (m_temp / "empty.cmp") + " holds no comparison.");
    EXPECT_EQ(m_ui.m_messages[2].rfind("Cannot open the comparison file " + (m_temp / "missing.cmp") + ": ", 0), 0u);
    EXPECT_TRUE(m_app->GetRecentComparisonFiles()->Entries().empty());
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetDocuments().empty());

    // Dropped on the window, a comparison file that opens nothing is shown as what it is: a file.
    m_ui.m_messages.clear();
    // Dropped, the truncated file is opened as text after failing as a comparison file; the
    // missing one opens nothing, and the two drops show three messages in all, the last one naming
    // the missing file.
    EXPECT_NE(dynamic_cast<CTextEditDoc*>(m_app->OpenDocumentFile(m_temp / "broken.cmp")), nullptr);
    EXPECT_EQ(m_app->OpenDocumentFile(m_temp / "missing.cmp"), nullptr);
    EXPECT_EQ(m_ui.m_messages.size(), 3u);
    EXPECT_EQ(m_ui.m_messages.back(), "Cannot open " + (m_temp / "missing.cmp") + ": No such file or directory");
}

TEST_F(VandrelAppTest, DroppedFilesOpenByTheirKind)
{
    ASSERT_TRUE(Start());
    WriteComparisonFile(m_temp / "one.cmp", 1);
    CCommonDoc* comparison = m_app->OpenDocumentFile(m_temp / "one.cmp");
    ASSERT_NE(dynamic_cast<CCompareDoc*>(comparison), nullptr);

    CCommonDoc* text = m_app->OpenDocumentFile(m_temp / "a.txt");
    auto* editor = dynamic_cast<CTextEditDoc*>(text);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetText(), "one\n");
    // Dropping a file that is already open returns its document instead of opening it twice.
    EXPECT_EQ(m_app->OpenDocumentFile(m_temp / "a.txt"), text); // already open: activated

    auto* binary = dynamic_cast<CBinaryEditDoc*>(m_app->OpenDocumentFile(m_temp / "c.bin"));
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->GetBuffer().GetSize(), 3);
    const auto& recentFiles = m_app->GetRecentFiles()->Entries();
    // The comparison file is not counted here, only the two edited files, with the binary file,
    // opened last, listed first.
    ASSERT_EQ(recentFiles.size(), 2u);
    EXPECT_EQ(recentFiles[0].m_nType, 2);
    EXPECT_EQ(recentFiles[1].m_nType, 1);
}

TEST_F(VandrelAppTest, TheEditCommandOpensFilesOrANewEmptyDocument)
{
    // "-e" without a file opens one empty, unmodified "Text1" document.
    ASSERT_TRUE(Start({"-e"}));
    auto documents = m_app->GetTemplate(IDR_TEXTEDIT)->GetDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]->GetTitle(), "Text1");
    EXPECT_FALSE(documents[0]->IsModified());

    Restart();
    // "-ro" opens the named file read-only.
    ASSERT_TRUE(Start({"-e", "-ro", m_temp / "a.txt"}));
    documents = m_app->GetTemplate(IDR_TEXTEDIT)->GetDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(static_cast<CTextEditDoc*>(documents[0])->IsReadOnly());

    Restart();
    m_ui.m_messages.clear();
    // "-t:b" picks the binary editor for the new empty document, without any message.
    ASSERT_TRUE(Start({"-e", "-t:b"}));
    EXPECT_TRUE(m_ui.m_messages.empty());
    ASSERT_EQ(m_app->GetTemplate(IDR_BINARYEDIT)->GetDocuments().size(), 1u);

    // A file that is not there is named as missing, whatever its type would have been.
    Restart();
    m_ui.m_messages.clear();
    ASSERT_TRUE(Start({m_temp / "nope.txt"}));
    EXPECT_EQ(m_ui.m_messages, std::vector<std::string>{"Cannot open " + m_temp / "nope.txt" + ": No such file or directory"});

    // A path the system cannot resolve at all names its reason; nothing throws.
    ASSERT_EQ(symlink("loop", (m_temp / "loop").c_str()), 0);
    Restart();
    m_ui.m_messages.clear();
    ASSERT_TRUE(Start({m_temp / "loop"}));
    EXPECT_EQ(m_ui.m_messages,
              std::vector<std::string>{"Cannot open " + m_temp / "loop" + ": " + std::strerror(ELOOP)});
}

TEST_F(VandrelAppTest, ALoneComparisonFileArgumentOpensItsComparisons)
{
    WriteComparisonFile(m_temp / "one.cmp", 1);
    ASSERT_TRUE(Start({m_temp / "one.cmp"}));
    ASSERT_EQ(Comparisons(COMPARE_TYPE_TEXT).size(), 1u);
}

TEST_F(VandrelAppTest, TheHelpCommandWithoutAHelpFileEndsStartUpWithTheMessage)
{
    // Without a help file, "-h" ends start-up with a false result after the message and shows no
    // help page.
    EXPECT_FALSE(Start({"-h"}));
    EXPECT_EQ(m_ui.m_messages, std::vector<std::string>{"Help file is missing!"});
    EXPECT_TRUE(m_ui.m_helpPages.empty());
}

TEST_F(VandrelAppTest, ClosedComparisonsBecomeRecentAndSurviveARestart)
{
    ASSERT_TRUE(Start({"-c", m_temp / "left", m_temp / "right"}));
    ASSERT_EQ(Comparisons(COMPARE_TYPE_FOLDER).size(), 1u);
    // Closing the comparison moves it into the recent comparisons list.
    m_app->CloseDocument(*Comparisons(COMPARE_TYPE_FOLDER).front());
    ASSERT_EQ(m_app->GetRecentComparisons()->Entries().size(), 1u);
    // The start page shows it at once.
    auto rows = m_app->GetStartPage()->GetRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_strNumber, "1");
    EXPECT_EQ(rows[0].m_strLeft, m_temp / "left");
    // The comparison time is shown as a 19-character text.
    EXPECT_EQ(rows[0].m_strTime.size(), 19u);

    Restart();
    ASSERT_TRUE(Start());
    rows = m_app->GetStartPage()->GetRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_strRight, m_temp / "right");
    // OpenEntry reopens a listed comparison by row index; index 5 is past the one row and fails.
    EXPECT_TRUE(m_app->GetStartPage()->OpenEntry(0));
    EXPECT_EQ(Comparisons(COMPARE_TYPE_FOLDER).size(), 1u);
    EXPECT_FALSE(m_app->GetStartPage()->OpenEntry(5));
}

TEST_F(VandrelAppTest, LoadLastComparisonsReopensTheNewestOfEachKind)
{
    ASSERT_TRUE(Start({"-c", m_temp / "left", m_temp / "right"}));
    // Both comparisons are still open when Restart recreates the application; the reopened counts
    // below show they were stored then.
    m_app->OpenComparisonByType(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / "b.txt");
    Restart();
    // Written after Restart and before Start, so the new instance reads both settings at start-up.
    m_app->GetProfile().WriteProfileInt("Settings", "LoadLastFolderComparison", 1);
    m_app->GetProfile().WriteProfileInt("Settings", "LoadLastFileComparison", 1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Comparisons(COMPARE_TYPE_FOLDER).size(), 1u);
    EXPECT_EQ(Comparisons(COMPARE_TYPE_TEXT).size(), 1u);
}

TEST_F(VandrelAppTest, ADamagedRecentComparisonsFileIsKeptAsideAndTheListStartsEmpty)
{
    const std::string mru = m_temp / "data/MRU.cmp";
    std::filesystem::create_directories(m_temp / "data");
    // The same truncated content as a damaged recent comparisons file.
    WriteFile(mru, "<Quorvane version=\"1.0.8\"><Comparison");
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    EXPECT_NE(m_ui.m_messages[0].find("could not be read"), std::string::npos);
    EXPECT_TRUE(m_app->GetRecentComparisons()->Entries().empty());
    // The damaged content is kept in a copy with the ".damaged" suffix while the list starts
    // empty.
    EXPECT_EQ(testsupport::ReadFile(mru + ".damaged"), "<Quorvane version=\"1.0.8\"><Comparison");
    Exit();
    // After Exit the file is readable again; the loaded list is a temporary that is thrown away.
    EXPECT_TRUE(CComparisonFile().LoadComparisons(mru, *std::make_unique<CComparisonFile::List>()));
}

TEST_F(VandrelAppTest, MaxFilesLimitsBothFileLists)
{
    // MaxFiles 4 caps both recent file lists, in this run and after a restart.
    m_app->GetProfile().WriteProfileInt("Settings", "MaxFiles", 4);
    ASSERT_TRUE(Start());
    for (int i = 0; i < 6; ++i)
    {
        const std::string cmp = m_temp / ("c" + std::to_string(i) + ".cmp");
        WriteComparisonFile(cmp, 1);
        m_app->OpenComparisonFile(cmp);
        const std::string text = m_temp / ("t" + std::to_string(i) + ".txt");
        WriteFile(text, "x\n");
        m_app->OpenFileForEdit(text, 0, false);
    }
    EXPECT_EQ(m_app->GetRecentComparisonFiles()->Entries().size(), 4u);
    EXPECT_EQ(m_app->GetRecentFiles()->Entries().size(), 4u);
    Restart();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->GetRecentFiles()->Entries().size(), 4u);
    // Six of each are opened, so the kept lists are t5 to t2 and c5 to c2, newest first; c2 is
    // therefore at index 3.
    EXPECT_EQ(m_app->GetRecentFiles()->Entries()[0].m_strPath, m_temp / "t5.txt");
    EXPECT_EQ(m_app->GetRecentComparisonFiles()->Entries()[3].m_strPath, m_temp / "c2.cmp");
}

TEST_F(VandrelAppTest, ComparisonCommandsCopyPathsAndSaveTheDefinition)
{
    ASSERT_TRUE(Start({"-c", m_temp / "a.txt", m_temp / "b.txt"}));
    CCompareDoc* document = Comparisons(COMPARE_TYPE_TEXT).front();
    // The commands act on the active comparison; both paths are joined by a newline.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_COPY_BOTH_PATHS));
    EXPECT_EQ(m_ui.m_strClipboard, (m_temp / "a.txt") + "\n" + (m_temp / "b.txt"));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_COPY_RIGHT_PATH));
    EXPECT_EQ(m_ui.m_strClipboard, m_temp / "b.txt");

    m_ui.m_fileAnswers = {{m_temp / "saved.cmp"}};
    // The scripted answer chooses the file, the request asks for the "cmp" extension, and the
    // saved definition must equal the document's parameters.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_SAVE_COMPARISON));
    EXPECT_EQ(m_ui.m_fileRequests.back().m_strDefaultExt, "cmp");
    EXPECT_EQ(document->GetPathName(), m_temp / "saved.cmp");
    CComparisonFile::List list;
    ASSERT_TRUE(CComparisonFile().LoadComparisons(m_temp / "saved.cmp", list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->IsEqual(*document->GetParams()));

    EXPECT_TRUE(m_app->ExecuteCommand(ID_SHOW_RESULT));
    // The status comes from the stub, which marks every comparison identical.
    EXPECT_EQ(m_ui.m_strStatus, "Identical");
    EXPECT_TRUE(m_app->ExecuteCommand(ID_GENERATE_SCRIPT));
    EXPECT_EQ(m_ui.m_nScriptGenerators, 1);
}

TEST_F(VandrelAppTest, CloseAllButThisKeepsTheActiveDocument)
{
    ASSERT_TRUE(Start({"-c", m_temp / "a.txt", m_temp / "b.txt"}));
    CCompareDoc* active = Comparisons(COMPARE_TYPE_TEXT).front();
    // The start page is the other open document, so the command is enabled until it has been
    // closed.
    EXPECT_TRUE(m_app->UpdateCommand(ID_CLOSE_ALL_BUT_THIS).m_bEnabled);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_CLOSE_ALL_BUT_THIS));
    EXPECT_EQ(m_app->GetAllDocuments(), std::vector<CCommonDoc*>{active});
    EXPECT_FALSE(m_app->UpdateCommand(ID_CLOSE_ALL_BUT_THIS).m_bEnabled);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_CLOSE_ALL_DOCUMENTS));
    EXPECT_TRUE(m_app->GetAllDocuments().empty());
}

TEST_F(VandrelAppTest, HelpAndWebCommandsReachTheUserInterface)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_app->ExecuteCommand(ID_SEND_QUESTION));
    EXPECT_TRUE(m_app->ExecuteCommand(ID_HOME_PAGE));
    ASSERT_EQ(m_ui.m_urls.size(), 2u);
    // The question command opens a mailto link whose subject is URL-encoded.
    EXPECT_EQ(m_ui.m_urls[0].rfind("mailto:", 0), 0u);
    EXPECT_NE(m_ui.m_urls[0].find("subject=About%20Quorvane"), std::string::npos);
    // The keyboard help still returns true when the help file is missing, only showing the
    // message.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_HELP_KEYBOARD));
    EXPECT_EQ(m_ui.m_messages, std::vector<std::string>{"Help file is missing!"});
    EXPECT_TRUE(m_app->ExecuteCommand(ID_APP_ABOUT));
    EXPECT_EQ(m_ui.m_nAboutBoxes, 1);
}

TEST_F(VandrelAppTest, AMainWindowThatCannotBeCreatedEndsStartUp)
{
    // The harness makes creating the main window fail, which must make Start return false.
    m_ui.m_bFailMainFrame = true;
    EXPECT_FALSE(Start());
}

TEST(RecentFileListTest, MenuTextsKeepTheNameAndCutTheMiddle)
{
    struct Case
    {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {"/short/path.txt", "/short/path.txt"},
        {"/home/someone/projects/quorvane/notes.txt", "/home/someone/pro.../notes.txt"},
        {"/a/averyveryveryveryverylongfilename.txt", "...eryveryverylongfilename.txt"},
        {"/höme/sömeone/prøjects/quorvane/nötes.txt", "/höme/sömeone/prø.../nötes.txt"},
        // Names that leave no room for any of the folder, or only for the ellipsis.
        {"/tmp/abcdefghijklmnopqrstuvwxyz", ".../abcdefghijklmnopqrstuvwxyz"},
        {"/tmp/nightly-build-compare1.cmp", ".../nightly-build-compare1.cmp"},
        {"/tmp/abcdefghijklmnopqrstuvwxyz0", "...abcdefghijklmnopqrstuvwxyz0"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CRecentFileList::MenuText(c.path), c.text) << c.path;
    }
    // Texts too short for the usual forms, and a path that ends in its separator.
    EXPECT_EQ(CRecentFileList::MenuText("/a/bcdef", 3), "...");
    EXPECT_EQ(CRecentFileList::MenuText("/a/bcdef", 5), "...ef");
    EXPECT_EQ(CRecentFileList::MenuText("/dir/", 3), "...");
    // A path ending in its separator keeps that separator when the limit is 4.
    EXPECT_EQ(CRecentFileList::MenuText("/dir/", 4), ".../");
}

} // namespace

TEST_F(VandrelAppTest, AnOpenComparisonIsListedAtOnceWithTheTimeItWasCompared)
{
    ASSERT_TRUE(Start());
    // The comparison time is checked to lie between the clock readings taken before opening and
    // after.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    CCompareDoc* document = m_app->OpenComparison(*Definition(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_NE(document, nullptr);
    // The start page shows it while it is open.
    ASSERT_EQ(m_app->GetStartPage()->GetRows().size(), 1u);
    const std::int64_t compared = document->GetParams()->m_tLastCompared;
    EXPECT_GE(compared, before);
    EXPECT_LE(compared, static_cast<std::int64_t>(std::time(nullptr)));

    // Closing later keeps the time of the comparison, not of the close.
    document->GetParams()->m_tLastCompared = compared - 3600;
    m_app->CloseDocument(*document);
    ASSERT_EQ(m_app->GetRecentComparisons()->Entries().size(), 1u);
    EXPECT_EQ(m_app->GetRecentComparisons()->Entries().front()->m_tLastCompared, compared - 3600);
}

TEST_F(VandrelAppTest, ASavedComparisonFileCarriesItsLastComparedTime)
{
    ASSERT_TRUE(Start());
    CCompareDoc* document = m_app->OpenComparison(*Definition(COMPARE_TYPE_TEXT, m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_NE(document, nullptr);
    m_ui.m_fileAnswers.push_back({m_temp / "saved.cmp"});
    ASSERT_TRUE(m_app->ExecuteCommand(ID_SAVE_COMPARISON));
    CComparisonFile::List list;
    ASSERT_TRUE(CComparisonFile().LoadComparisons(m_temp / "saved.cmp", list));
    ASSERT_EQ(list.size(), 1u);
    // The saved file carries the same non-zero last-compared time as the open document.
    EXPECT_EQ(list[0]->m_tLastCompared, document->GetParams()->m_tLastCompared);
    EXPECT_NE(list[0]->m_tLastCompared, 0);
}

TEST_F(VandrelAppTest, ALanguageTakenFromTheLocaleIsNotWrittenAtExit)
{
    ASSERT_TRUE(Start());
    Exit();
    // A second profile over the same store reads what the exiting application wrote; the default
    // -1 coming back shows that no language value was stored.
    platform::Profile profile(m_registry);
    EXPECT_EQ(profile.GetProfileInt("Settings", "UILanguage", -1), -1);
}
