/*
 * Drives project comparison documents through the test application, opening two versions of a
 * Delphi program group as a user would and checking the rows, statuses, settings and commands they
 * give. The fixture writes both trees once and starts the application. Open builds the comparison
 * parameters and asks the application for a document. Rows flattens the document's visible rows
 * into indented name-and-status strings for comparison.
 */
#include "app/VandrelApp.h"
#include "comparedoc/CompareDocTemplate.h"
#include "definitions/ProjectCompareParams.h"
#include "foldercompare/FolderCompareCommands.h"
#include "platform/Profile.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "projectcompare/ProjectComparer.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::WriteFile;

// Creates the parent folders first, since the files go under l/ and r/, which do not exist yet.
void Write(const std::string& path, std::string_view text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, text);
}

// Two versions of a Delphi program group, opened through the application as the user opens them.
class ProjectCompareDocTest : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    ProjectCompareDocTest()
    {
        for (const char* side : {"l", "r"})
        {
            const std::string root = m_temp / side;
            // The group names App.exe built from App.dpr. The program lists Main in 'Main.pas'
            // with a form and pulls resources through {$R *.res}, while the disk holds main.pas in
            // lower case, Main.dfm and App.res.
            Write(root + "/Group.bpg", "PROJECTS = App.exe\r\n\r\nApp.exe: App.dpr\r\n  $(DCC)\r\n");
            Write(root + "/App.dpr", "program App;\r\n\r\nuses\r\n  Forms,\r\n  Main in 'Main.pas' {MainForm};\r\n\r\n"
                                     "{$R *.res}\r\n");
            Write(root + "/main.pas", "unit Main;\r\n");
            Write(root + "/Main.dfm", "object MainForm\r\n");
            Write(root + "/App.res", "res");
        }
        // Only the right Main.dfm differs, which gives the one changed pair in the trees below.
        Write(m_temp / "r/Main.dfm", "object MainForm: TMainForm\r\n");
        // Written before Start(), so the setting is already in the profile when the application
        // starts.
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(Start());
    }

    CProjectCompareDoc* Open(const std::string& left, const std::string& right, std::uint32_t options = 0)
    {
        CProjectCompareParams params;
        params.m_objects[0].m_strPath = left;
        params.m_objects[1].m_strPath = right;
        params.m_dwOptions = options;
        params.m_dwMethods = METHOD_SIZE | METHOD_CRC32;
        // dynamic_cast yields nullptr when the opened document is not a project comparison, which
        // each test checks first.
        return dynamic_cast<CProjectCompareDoc*>(m_app->OpenComparison(params));
    }

    static std::vector<std::string> Rows(const CFolderCompareDoc& doc)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < doc.GetRows().GetRowCount(); ++row)
        {
            const FOLDER_COMPARE_ROW& r = doc.GetRows().GetRow(row);
            // Two spaces per level, then the name and the status as a number; for example "
            // Main.dfm 4" is a child one level down.
            rows.push_back(std::string(static_cast<std::size_t>(r.m_nLevel) * 2, ' ') + r.m_pItem->GetName() + " " +
                           std::to_string(r.m_pItem->GetStatus()));
        }
        return rows;
    }
};

TEST_F(ProjectCompareDocTest, WithAutoScanTheWholeTreeIsComparedAtOnce)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/Group.bpg", m_temp / "r/Group.bpg", OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetType(), COMPARE_TYPE_PROJECT);
    EXPECT_EQ(doc->GetIconId(), CProjectCompareDoc::kIconId);
    // App.dpr's own file is the same on both sides, yet its row shares the status of the differing
    // Main.dfm, not that of the identical pairs.
    EXPECT_EQ(Rows(*doc), (std::vector<std::string>{"App.dpr 4", "  App.res 1", "  Main.dfm 4", "  main.pas 1"}));
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_DIFFERENT);
    // Opening records the left group path in the project comparer's recent files.
    EXPECT_EQ(m_app->GetProjectComparer().RecentFiles(0).Items(), std::vector<std::string>{m_temp / "l/Group.bpg"});
}

TEST_F(ProjectCompareDocTest, WithoutAutoScanNestedProjectsWaitForTheirExpansion)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/Group.bpg", m_temp / "r/Group.bpg");
    ASSERT_NE(doc, nullptr);
    CFolderCompareItem* root = doc->GetRootItem();
    ASSERT_NE(root, nullptr);
    // The group files themselves are compared, and the projects they name.
    EXPECT_EQ(root->GetContentResult(), CONTENT_SAME);
    // Without auto-scan, the project row shows status 0 and has no children until it is expanded.
    EXPECT_EQ(Rows(*doc), (std::vector<std::string>{"App.dpr 0"}));
    CFolderCompareItem* project = doc->GetRows().GetRowItem(0);
    EXPECT_EQ(project->GetFlags() & ITEM_FLAG_CHILDRENBUILT, 0u);
    // Expanding builds and compares the children, and the difference then reaches the root.
    EXPECT_TRUE(doc->ExpandItem(project));
    EXPECT_EQ(Rows(*doc), (std::vector<std::string>{"App.dpr 4", "  App.res 1", "  Main.dfm 4", "  main.pas 1"}));
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_DIFFERENT);
}

TEST_F(ProjectCompareDocTest, ChangingSidesTakesOnlyProjectFiles)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/App.dpr", m_temp / "r/App.dpr", OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    const std::string folder = m_temp / "r";
    const std::string text = m_temp / "r/main.pas";
    const std::string group = m_temp / "r/Group.bpg";
    // A folder or a plain text file is refused as a side, and the right side keeps its program.
    EXPECT_FALSE(doc->ChangeFolders(nullptr, &folder));
    EXPECT_FALSE(doc->ChangeFolders(nullptr, &text));
    EXPECT_EQ(doc->GetSidePath(1), m_temp / "r/App.dpr");
    EXPECT_TRUE(doc->ChangeFolders(nullptr, &group));
    EXPECT_EQ(doc->GetSidePath(1), group);
    // A Delphi program against a group of one: the program's files are left only, the group's
    // project and what it lists right only.
    EXPECT_EQ(Rows(*doc),
              (std::vector<std::string>{"App.dpr 4", "  App.res 4", "  Main.dfm 4", "  main.pas 4", "App.res 4",
                                        "Main.dfm 4", "main.pas 4"}));
    // Child indexes follow the top-level rows: 0 is App.dpr, and 1 is the top-level App.res.
    EXPECT_FALSE(doc->GetRootItem()->GetChild(0)->HasSide(0));
    EXPECT_FALSE(doc->GetRootItem()->GetChild(1)->HasSide(1));
}

// Only the filters changed: the comparison runs again on the projects as they were read.
TEST_F(ProjectCompareDocTest, PropertiesWithNewFiltersCompareWithoutReadingTheProjectsAgain)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/App.dpr", m_temp / "r/App.dpr", OPTION_AUTOSCANSUBFOLDERS);
    ASSERT_NE(doc, nullptr);
    // A file the project names from now on is not seen without a reload.
    Write(m_temp / "r/App.dpr", "program App;\r\nuses\r\n  Forms,\r\n  Extra in 'extra.pas';\r\n");
    // A copy of the document's parameters with *.dfm excluded, queued as the answer the properties
    // dialog returns.
    auto edited = std::make_unique<CProjectCompareParams>();
    edited->CopyFrom(*doc->GetParams());
    edited->m_filters.m_fileFilters.m_strExclude = "*.dfm";
    m_ui.m_dialogAnswers.push_back(std::move(edited));
    ASSERT_TRUE(doc->OnCmdMsg(ID_FC_PROPERTIES));
    EXPECT_EQ(m_ui.m_dialogs.back(), ComparisonDialog::ComparisonProperties);
    // Main.dfm is filtered out and the remaining pairs are equal, so the whole result is
    // identical.
    EXPECT_EQ(Rows(*doc), (std::vector<std::string>{"App.res 1", "main.pas 1"}));
    EXPECT_EQ(doc->GetResult().GetStatus(), RESULT_IDENTICAL);
    ASSERT_TRUE(doc->OnCmdMsg(ID_FC_RELOAD));
    // The reload reads the rewritten right program, which names extra.pas but neither Main nor a
    // resource file, while the *.dfm filter still holds.
    EXPECT_EQ(Rows(*doc), (std::vector<std::string>{"App.res 4", "extra.pas 4", "main.pas 4"}));
}

TEST_F(ProjectCompareDocTest, ColumnsAndDisplayFiltersAreTheProjectComparisons)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/App.dpr", m_temp / "r/App.dpr");
    ASSERT_NE(doc, nullptr);
    // Saved so the checks below can show that project display filters leave the folder comparer's
    // filters alone.
    const std::uint32_t folderFilters = m_app->GetFolderComparer().m_dwDisplayFilters;
    ASSERT_TRUE(doc->IsColumnVisible(PROJECT_COLUMN_PATH));
    // The command id is the first column id offset by the column index, and the command toggles
    // that column.
    ASSERT_TRUE(doc->OnCmdMsg(ID_PC_COLUMN_FIRST + PROJECT_COLUMN_PATH));
    EXPECT_FALSE(doc->IsColumnVisible(PROJECT_COLUMN_PATH));
    const platform::Profile& profile = m_app->GetProfile();
    EXPECT_EQ(profile.GetProfileInt(CProjectCompareOptions::kSettingsSection, "ShowColumns", 0), 0xFF);
    doc->SetDisplayFilters(0x2);
    EXPECT_EQ(profile.GetProfileInt(CProjectCompareOptions::kSettingsSection, "DisplayFilters", 0), 0x2);
    EXPECT_EQ(m_app->GetProjectComparer().m_dwDisplayFilters, 0x2u);
    EXPECT_EQ(m_app->GetFolderComparer().m_dwDisplayFilters, folderFilters);
}

TEST_F(ProjectCompareDocTest, GoToCommandsOpenTheFoldersAndTheProjectFiles)
{
    CProjectCompareDoc* doc = Open(m_temp / "l/App.dpr", m_temp / "r/App.dpr");
    ASSERT_NE(doc, nullptr);
    // Both commands are handled. Only the folder one is checked further, by the single folder
    // document it opens, titled from the folder names "l" and "r".
    ASSERT_TRUE(doc->OnCmdMsg(ID_PC_GOTO_FILE_COMPARISON));
    ASSERT_TRUE(doc->OnCmdMsg(ID_PC_GOTO_FOLDER_COMPARISON));
    ASSERT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_FOLDER)->GetDocuments().size(), 1u);
    EXPECT_EQ(m_app->GetCompareTemplate(COMPARE_TYPE_FOLDER)->GetDocuments()[0]->GetTitle(), "l : r");
}

} // namespace
