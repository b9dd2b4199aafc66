#include "definitions/ProjectCompareParams.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "ui/foldercompare/FolderCompareWindowFixture.h"
#include "ui/foldercompare/PathBar.h"
#include "ui/foldercompare/ProjectCompareFrame.h"

#include <QToolButton>

namespace foldercomparetest
{
namespace
{

// The project comparison's window: the folder window with the Path column, which says where each
// listed file is, since files pair by name from any folder.
class ProjectCompareWindowTest : public FolderCompareWindowTest
{
protected:
    ProjectCompareWindowTest()
    {
        RegisterProjectCompareFrames();
        InstallQtFrameFactories(*m_app, m_host);
    }

    CFolderCompareFrameEx* OpenProjects(const std::string& left, const std::string& right)
    {
        CProjectCompareParams params;
        params.m_objects[0].m_strPath = left;
        params.m_objects[1].m_strPath = right;
        params.m_dwMethods = METHOD_LMTIME | METHOD_SIZE;
        m_doc = dynamic_cast<CProjectCompareDoc*>(m_app->OpenComparison(params));
        if (m_doc == nullptr)
            return nullptr;
        QApplication::processEvents();
        return dynamic_cast<CFolderCompareFrameEx*>(m_doc->GetFrame());
    }
};

TEST_F(ProjectCompareWindowTest, RowsShowTheListedFilesWithTheirFolders)
{
    File(m_left + "/App.dsp", "SOURCE=.\\src\\Main.cpp\r\nSOURCE=..\\shared\\Util.cpp\r\nSOURCE=gone.cpp\r\n");
    File(m_right + "/App.dsp", "SOURCE=main.cpp\r\nSOURCE=lib\\util.CPP\r\n");
    File(m_left + "/src/main.cpp", "int main() {}\n");
    File(m_right + "/main.cpp", "int main() {}\n");
    File(m_temp / "shared/Util.cpp", "one\n");
    File(m_right + "/lib/util.CPP", "two, longer\n");
    m_host.m_window.resize(1400, 400);
    CFolderCompareFrameEx* frame = OpenProjects(m_left + "/App.dsp", m_right + "/App.dsp");
    ASSERT_NE(frame, nullptr);
    m_host.m_window.show();
    frame->GetPage()->resize(m_host.m_window.size());
    QApplication::processEvents();

    CFolderCompareViewEx* left = frame->GetView(0);
    CFolderCompareViewEx* right = frame->GetView(1);
    ASSERT_EQ(left->GetModel()->columnCount(), PROJECT_COLUMN_PATH + 1);
    EXPECT_EQ(left->GetModel()->headerData(PROJECT_COLUMN_PATH, Qt::Horizontal, Qt::DisplayRole).toString(), "Path");
    ASSERT_EQ(m_doc->GetRows().GetRowCount(), 3);
    const int main = RowOf("main.cpp");
    const int util = RowOf("Util.cpp");
    const int gone = RowOf("gone.cpp");
    ASSERT_GE(main, 0);
    ASSERT_GE(util, 0);
    ASSERT_GE(gone, 0);
    EXPECT_EQ(Text(left, main, PROJECT_COLUMN_PATH), QString::fromStdString(m_left + "/src"));
    EXPECT_EQ(Text(right, main, PROJECT_COLUMN_PATH), QString::fromStdString(m_right));
    EXPECT_EQ(Text(left, util, PROJECT_COLUMN_PATH), QString::fromStdString(m_temp / "shared"));
    EXPECT_EQ(Text(right, util, FOLDER_COLUMN_NAME), "util.CPP");
    EXPECT_EQ(Text(right, util, PROJECT_COLUMN_PATH), QString::fromStdString(m_right + "/lib"));
    EXPECT_EQ(Text(right, gone, PROJECT_COLUMN_PATH), "");
    EXPECT_TRUE(m_doc->GetRootItem()->GetChild(util)->IsDifferent());
    SaveShot(*frame->GetPage(), "project_side_by_side");

    // The column hides and shows like the folder columns, and its state is the project's setting.
    EXPECT_TRUE(m_app->ExecuteCommand(ID_PC_COLUMN_FIRST + PROJECT_COLUMN_PATH));
    QApplication::processEvents();
    EXPECT_TRUE(left->GetTree()->isColumnHidden(PROJECT_COLUMN_PATH));
    EXPECT_EQ(m_app->GetProjectComparer().m_dwColumns & (1u << PROJECT_COLUMN_PATH), 0u);
    EXPECT_TRUE(m_app->ExecuteCommand(ID_PC_COLUMN_FIRST + PROJECT_COLUMN_PATH));
    QApplication::processEvents();
    EXPECT_FALSE(left->GetTree()->isColumnHidden(PROJECT_COLUMN_PATH));
}

// A folder comparison keeps its eight columns.
TEST_F(ProjectCompareWindowTest, FolderWindowsKeepTheirColumns)
{
    File(m_left + "/a.txt", "a\n");
    File(m_right + "/a.txt", "a\n");
    CFolderCompareFrameEx* frame = Open(m_left, m_right);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetView(0)->GetModel()->columnCount(), FOLDER_COLUMN_COUNT);
}

// A pane of a project window takes project files where a folder window takes folders: by drop,
// by the path bar's Go and by its chooser; anything else leaves the side as it was.
TEST_F(ProjectCompareWindowTest, PanesTakeOnlyProjectFiles)
{
    File(m_left + "/A.vbp", "Form=f.frm\r\n");
    File(m_right + "/A.vbp", "Form=f.frm\r\n");
    File(m_temp / "next/B.vbp", "Form=g.frm\r\n");
    File(m_temp / "next/C.vbp", "Form=h.frm\r\n");
    File(m_temp / "next/notes.txt", "text\n");
    CFolderCompareFrameEx* frame = OpenProjects(m_left + "/A.vbp", m_right + "/A.vbp");
    ASSERT_NE(frame, nullptr);
    CFolderCompareViewEx* right = frame->GetView(1);
    CPathBar* bar = right->GetPathBar();
    const auto rightPath = [this] { return m_doc->GetFolderParams()->m_objects[1].m_strPath; };

    // Drops: a folder or a text file is no project; of several files the first project is taken.
    Drop(right, QString::fromStdString(m_temp / "next"));
    Drop(right, QString::fromStdString(m_temp / "next/notes.txt"));
    EXPECT_EQ(rightPath(), m_right + "/A.vbp");
    Drop(right, QString::fromStdString(m_temp / "next/B.vbp"));
    EXPECT_EQ(rightPath(), m_temp / "next/B.vbp");
    EXPECT_EQ(m_doc->GetFolderParams()->m_objects[0].m_strPath, m_left + "/A.vbp");
    EXPECT_GE(RowOf("g.frm"), 0);
    EXPECT_TRUE(right->DropPaths({m_temp / "next/notes.txt", m_temp / "next", m_temp / "next/C.vbp",
                                  m_temp / "next/B.vbp"}));
    EXPECT_EQ(rightPath(), m_temp / "next/C.vbp");

    // Go: a folder, a text file and a missing file are refused with a message.
    for (const std::string& typed : {m_temp / "next", m_temp / "next/notes.txt", m_temp / "next/gone.vbp"})
    {
        SCOPED_TRACE(typed);
        m_ui.m_messages.clear();
        bar->SetPathText(QString::fromStdString(typed));
        EXPECT_FALSE(bar->Go());
        EXPECT_EQ(rightPath(), m_temp / "next/C.vbp");
        EXPECT_EQ(bar->GetPathText().toStdString(), m_temp / "next/C.vbp");
        ASSERT_EQ(m_ui.m_messages.size(), 1u);
        EXPECT_NE(m_ui.m_messages[0].find(typed), std::string::npos);
    }
    bar->SetPathText(QString::fromStdString(m_right + "/A.vbp"));
    EXPECT_TRUE(bar->Go());
    EXPECT_EQ(rightPath(), m_right + "/A.vbp");

    // Browse: a chooser of project files; what is chosen is checked as a typed path; Cancel keeps.
    m_ui.m_messages.clear();
    m_ui.m_fileAnswers.push_back({m_temp / "next/notes.txt"});
    m_ui.m_fileAnswers.push_back({m_temp / "next/B.vbp"});
    bar->Browse();
    EXPECT_EQ(rightPath(), m_right + "/A.vbp");
    EXPECT_EQ(m_ui.m_messages.size(), 1u);
    bar->Browse();
    EXPECT_EQ(rightPath(), m_temp / "next/B.vbp");
    bar->Browse();
    EXPECT_EQ(rightPath(), m_temp / "next/B.vbp");
    ASSERT_EQ(m_ui.m_fileRequests.size(), 3u);
    EXPECT_EQ(m_ui.m_fileRequests[0].m_strInitialPath, m_right + "/A.vbp");
    EXPECT_EQ(m_ui.m_fileRequests[0].m_strFilter.rfind("All Supported Projects (", 0), 0u);
    EXPECT_NE(m_ui.m_fileRequests[0].m_strFilter.find("*.vbp"), std::string::npos);
    // The folder above a project file is no project: no Up One Level here.
    EXPECT_TRUE(bar->findChild<QToolButton*>("upOneLevel")->isHidden());
}

// A nested project's row shows its project file's size and time as a file row does.
TEST_F(ProjectCompareWindowTest, ProjectRowsShowTheirFilesSize)
{
    for (const std::string& side : {m_left, m_right})
    {
        File(side + "/G.vbg", "VBGROUP 5.0\r\nProject=A.vbp\r\n");
        File(side + "/f.frm", "form\n");
    }
    File(m_left + "/A.vbp", "Form=f.frm\r\n");
    File(m_right + "/A.vbp", "Form=f.frm\r\nForm=g.frm\r\n");
    CFolderCompareFrameEx* frame = OpenProjects(m_left + "/G.vbg", m_right + "/G.vbg");
    ASSERT_NE(frame, nullptr);
    const int project = RowOf("A.vbp");
    ASSERT_GE(project, 0);
    EXPECT_EQ(Text(frame->GetView(0), project, FOLDER_COLUMN_SIZE), "12");
    EXPECT_EQ(Text(frame->GetView(1), project, FOLDER_COLUMN_SIZE), "24");
    EXPECT_FALSE(Text(frame->GetView(0), project, FOLDER_COLUMN_MODIFIED).isEmpty());
}

} // namespace
} // namespace foldercomparetest
