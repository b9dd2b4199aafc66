#include "definitions/ProjectCompareParams.h"
#include "fileops/ItemOperations.h"
#include "foldercompare/ItemMessageTarget.h"
#include "platform/PathKind.h"
#include "platform/ShellFileOperation.h"
#include "foldercompare/FolderCompareCells.h"
#include "projectcompare/ProjectCompareContext.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "projectcompare/ProjectCompareItem.h"
#include "projectcompare/ProjectFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

void Write(const std::string& path, std::string_view text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, text);
}

// Opens and compares two project files as the document does with auto-scan, the whole tree.
class ProjectCompareTest : public ::testing::Test
{
protected:
    CFolderCompareItem* Open(const std::string& left, const std::string& right,
                             std::uint32_t methods = METHOD_SIZE | METHOD_CRC32)
    {
        m_params.m_objects[0].m_strPath = left;
        m_params.m_objects[1].m_strPath = right;
        m_params.m_dwMethods = methods;
        m_params.m_dwOptions = OPTION_AUTOSCANSUBFOLDERS;
        if (m_context.Open(m_params) != 0)
            return nullptr;
        CFolderCompareItem* root = m_context.GetRootItem();
        if (root != nullptr)
        {
            root->CompareOne(m_params, true, true, nullptr);
            root->CompareChildren(m_params, COMPARE_MODE_SUBTREE, true, true, nullptr, nullptr);
        }
        return root;
    }

    // One line per item below the root: path from the root's children, which sides it has, status.
    static std::vector<std::string> Tree(const CFolderCompareItem& root)
    {
        std::vector<std::string> lines;
        Walk(root, "", lines);
        return lines;
    }
    static void Walk(const CFolderCompareItem& item, const std::string& prefix, std::vector<std::string>& lines)
    {
        if (item.GetChildren() == nullptr)
            return;
        for (const CFolderCompareItem* child : *item.GetChildren())
        {
            const std::string path = prefix + child->GetName();
            const std::string sides = std::string(child->SideExists(0) ? "L" : child->HasSide(0) ? "l" : "-") +
                                      (child->SideExists(1) ? "R" : child->HasSide(1) ? "r" : "-");
            lines.push_back(path + " " + sides + " " + std::to_string(child->GetStatus()));
            Walk(*child, path + "/", lines);
        }
    }

    TempDir m_dir;
    CProjectCompareParams m_params;
    CProjectCompareContext m_context;
};

// A Visual C++ 6 workspace against a solution: Tool.dsp and Tool.vcproj pair as one project (the
// default matching groups), and their files pair by name wherever they are and in whatever case.
TEST_F(ProjectCompareTest, WorkspaceAndSolutionPairTheirProjectsAndFiles)
{
    Write(m_dir / "l/Work.dsw", "Project: \"Tool\"=.\\Tool\\Tool.dsp - Package Owner=<4>\r\n"
                                "Project: \"Old\"=.\\Old.dsp - Package Owner=<4>\r\n");
    Write(m_dir / "l/Tool/Tool.dsp", "SOURCE=.\\Main.cpp\r\nSOURCE=..\\common\\Util.cpp\r\nSOURCE=.\\a\\util.cpp\r\n"
                                     "SOURCE=.\\gone.cpp\r\n");
    Write(m_dir / "l/Old.dsp", "");
    Write(m_dir / "l/Tool/main.cpp", "main\n");
    Write(m_dir / "l/common/Util.cpp", "util 1\n");
    Write(m_dir / "l/Tool/a/util.cpp", "util a\n");
    Write(m_dir / "r/Suite.sln",
          "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"Tool\", \"src\\Tool.vcproj\", \"{1}\"\r\n");
    Write(m_dir / "r/src/Tool.vcproj",
          "<VisualStudioProject><Files><File RelativePath=\"main.cpp\"/><File RelativePath=\"x\\UTIL.cpp\"/>"
          "<File RelativePath=\"y\\util.cpp\"/><File RelativePath=\"new.cpp\"/></Files></VisualStudioProject>");
    Write(m_dir / "r/src/main.cpp", "main\n");
    Write(m_dir / "r/src/x/UTIL.cpp", "util 1\n");
    Write(m_dir / "r/src/y/util.cpp", "util b\n");
    Write(m_dir / "r/src/new.cpp", "new\n");
    CFolderCompareItem* root = Open(m_dir / "l/Work.dsw", m_dir / "r/Suite.sln");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Tree(*root), (std::vector<std::string>{
                               "Old.dsp L- 4",
                               "Tool.dsp LR 4",
                               "Tool.dsp/gone.cpp l- 4",
                               "Tool.dsp/main.cpp LR 1",
                               "Tool.dsp/new.cpp -R 4",
                               "Tool.dsp/Util.cpp LR 1",
                               "Tool.dsp/util.cpp LR 4",
                           }));
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_DIFFERENT);
}

TEST_F(ProjectCompareTest, EqualProjectsAreIdenticalAndAChangedProjectFileIsNot)
{
    for (const char* side : {"l", "r"})
    {
        Write(m_dir / (std::string(side) + "/P.vbp"), "Form=Main.frm\r\nModule=M; m.bas\r\n");
        Write(m_dir / (std::string(side) + "/Main.frm"), "form\n");
        Write(m_dir / (std::string(side) + "/m.bas"), "mod\n");
    }
    CFolderCompareItem* root = Open(m_dir / "l/P.vbp", m_dir / "r/P.vbp");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_IDENTICAL);
    EXPECT_EQ(Tree(*root), (std::vector<std::string>{"m.bas LR 1", "Main.frm LR 1"}));

    // The same files listed in another order: every pair is equal, the project files are not.
    Write(m_dir / "r/P.vbp", "Module=M; m.bas\r\nForm=Main.frm\r\n");
    root = Open(m_dir / "l/P.vbp", m_dir / "r/P.vbp");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Tree(*root), (std::vector<std::string>{"m.bas LR 1", "Main.frm LR 1"}));
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_DIFFERENT);
}

// A group that names itself, or two that name each other, is read once.
TEST_F(ProjectCompareTest, GroupNamingItsParentEndsTheRecursion)
{
    for (const char* side : {"l", "r"})
    {
        const std::string folder = m_dir / side;
        Write(folder + "/A.vbg", "VBGROUP 5.0\r\nProject=A.vbp\r\nProject=B.vbg\r\nProject=.\\A.vbg\r\n");
        Write(folder + "/B.vbg", "VBGROUP 5.0\r\nProject=a.VBG\r\n");
        Write(folder + "/A.vbp", "Form=f.frm\r\n");
    }
    CFolderCompareItem* root = Open(m_dir / "l/A.vbg", m_dir / "r/A.vbg");
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> tree = Tree(*root);
    // The group's own entry and B's entry back to it are compared as files, never read. f.frm is on
    // neither disk: it cannot be compared, and the projects that list it alike stay identical.
    EXPECT_EQ(tree, (std::vector<std::string>{"A.vbp LR 1", "A.vbp/f.frm lr 6", "B.vbg LR 1", "B.vbg/A.vbg LR 1",
                                              "A.vbg LR 1"}));
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_IDENTICAL);
    ASSERT_EQ(root->GetChildCount(), 3);
    EXPECT_FALSE(root->GetChild(2)->GetSide(0)->IsFolder());
}

TEST_F(ProjectCompareTest, OpeningChecksBothSides)
{
    Write(m_dir / "a.dpr", "program a;\r\n");
    Write(m_dir / "plain.txt", "text\n");
    EXPECT_EQ(Open(m_dir / "a.dpr", m_dir / "plain.txt"), nullptr);
    EXPECT_EQ(m_context.Open(m_params), -1);
    EXPECT_EQ(m_context.GetRootItem(), nullptr);

    // A missing side is an empty side: the project pairs with nothing, its files are one-sided.
    Write(m_dir / "b.dpr", "program b;\r\nuses\r\n  U in 'u.pas';\r\n");
    CFolderCompareItem* root = Open(m_dir / "b.dpr", m_dir / "none.dpr");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->HasSide(0));
    EXPECT_FALSE(root->HasSide(1));
    EXPECT_EQ(Tree(*root), (std::vector<std::string>{"u.pas l- 4"}));

    // Neither side there: nothing to compare, and no failure.
    m_params.m_objects[0].m_strPath = m_dir / "x.dpr";
    m_params.m_objects[1].m_strPath = m_dir / "y.dpr";
    EXPECT_EQ(m_context.Open(m_params), 0);
    EXPECT_EQ(m_context.GetRootItem(), nullptr);
}

// A project file that cannot be read gives no children; the pair is then judged by the files.
TEST_F(ProjectCompareTest, UnreadableProjectGivesNoChildren)
{
    Write(m_dir / "l/P.vcproj", "<VisualStudioProject><Files>");
    Write(m_dir / "r/P.vcproj", "<VisualStudioProject><Files>");
    CFolderCompareItem* root = Open(m_dir / "l/P.vcproj", m_dir / "r/P.vcproj");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Tree(*root).empty());
    EXPECT_EQ(root->GetStatus(), ITEM_STATUS_IDENTICAL);
}

class CRecorder : public CItemMessageTarget
{
public:
    void SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item) override
    {
        m_messages.push_back({message, param, item});
    }
    struct MESSAGE
    {
        std::uint32_t message;
        int param;
        CFolderCompareItem* item;
    };
    std::vector<MESSAGE> m_messages;
};

CProjectCompareItem* Child(CFolderCompareItem& item, const std::string& name)
{
    for (CFolderCompareItem* child : *item.GetChildren())
        if (child->GetName() == name)
            return dynamic_cast<CProjectCompareItem*>(child);
    return nullptr;
}

// Copying over a pair writes the other side's file in place, keeping the case of its name; an orphan
// has no project on the other side and is refused.
TEST_F(ProjectCompareTest, CopyToOtherSideWritesTheDestinationsOwnPath)
{
    Write(m_dir / "l/P.dsp", "SOURCE=Util.cpp\r\nSOURCE=only.cpp\r\n");
    Write(m_dir / "r/P.dsp", "SOURCE=sub\\util.CPP\r\n");
    Write(m_dir / "l/Util.cpp", "new contents\n");
    Write(m_dir / "l/only.cpp", "left only\n");
    Write(m_dir / "r/sub/util.CPP", "old\n");
    CFolderCompareItem* root = Open(m_dir / "l/P.dsp", m_dir / "r/P.dsp");
    ASSERT_NE(root, nullptr);
    CProjectCompareItem* util = Child(*root, "Util.cpp");
    CProjectCompareItem* only = Child(*root, "only.cpp");
    ASSERT_NE(util, nullptr);
    ASSERT_NE(only, nullptr);
    ASSERT_EQ(util->GetStatus(), ITEM_STATUS_DIFFERENT);

    CRecorder window;
    EXPECT_EQ(only->CopyToOtherSide(0, platform::FOF_NOCONFIRMATION, 0, &window), -1);
    EXPECT_EQ(util->CopyToOtherSide(0, platform::FOF_NOCONFIRMATION, 0, &window), 0);
    EXPECT_EQ(ReadFile(m_dir / "r/sub/util.CPP"), "new contents\n");
    EXPECT_FALSE(platform::StatPath(m_dir / "r/sub/Util.cpp").Exists());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "r/sub"), {}), 1);
    EXPECT_EQ(util->GetSide(1)->GetPath(), m_dir / "r/sub/util.CPP");
    EXPECT_EQ(util->GetStatus(), ITEM_STATUS_IDENTICAL);
    ASSERT_EQ(window.m_messages.size(), 1u);
    EXPECT_EQ(window.m_messages[0].message, ITEMMSG_REFRESH);
    EXPECT_EQ(window.m_messages[0].param, 0);
    EXPECT_EQ(window.m_messages[0].item, util);

    // The file operations' copy (the views' copy commands) is the project item's own.
    Write(m_dir / "r/sub/util.CPP", "changed on the right\n");
    EXPECT_EQ(itemops::CopyToOtherSide(*only, 0, platform::FOF_NOCONFIRMATION, 0, nullptr, nullptr), -1);
    EXPECT_EQ(itemops::CopyToOtherSide(*util, 0, platform::FOF_NOCONFIRMATION, 0, nullptr, nullptr), 0);
    EXPECT_EQ(ReadFile(m_dir / "r/sub/util.CPP"), "new contents\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "r/sub"), {}), 1);
    EXPECT_FALSE(platform::StatPath(m_dir / "r/only.cpp").Exists());

    // Without leave to replace and nobody to ask, nothing is written.
    Write(m_dir / "l/Util.cpp", "newer still\n");
    EXPECT_EQ(util->CopyToOtherSide(0, 0, 0, nullptr), -1);
    EXPECT_EQ(ReadFile(m_dir / "r/sub/util.CPP"), "new contents\n");
}

} // namespace

// Listed files that are not on disk: a pair with a file on one side only differs, and a pair with
// no file on either side has nothing to be identical about; the project pair is not identical.
TEST_F(ProjectCompareTest, ListedFilesMissingOnDiskAreNotIdentical)
{
    for (const char* side : {"l", "r"})
    {
        Write(m_dir / (std::string(side) + "/P.vbp"), "Form=Main.frm\r\nModule=M; gone.bas\r\nModule=H; half.bas\r\n");
        Write(m_dir / (std::string(side) + "/Main.frm"), "form\n");
    }
    Write(m_dir / "l/half.bas", "half\n");
    for (const std::uint32_t methods : {METHOD_SIZE | METHOD_CRC32, METHOD_LMTIME, METHOD_TEXT, METHOD_BINARY})
    {
        SCOPED_TRACE(methods);
        CFolderCompareItem* root = Open(m_dir / "l/P.vbp", m_dir / "r/P.vbp", methods);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Tree(*root), (std::vector<std::string>{"gone.bas lr 6", "half.bas Lr 4", "Main.frm LR 1"}));
        EXPECT_EQ(root->GetStatus(), ITEM_STATUS_DIFFERENT);
    }
}

// The row of a project file shows its size and time as a file row does; a listed file too, and a
// side without a file shows neither.
TEST_F(ProjectCompareTest, ProjectRowsShowTheProjectFilesSize)
{
    Write(m_dir / "l/P.vbp", "Form=Main.frm\r\n");
    Write(m_dir / "r/P.vbp", "Form=Main.frm\r\nModule=M; m.bas\r\n");
    Write(m_dir / "l/Main.frm", "form\n");
    Write(m_dir / "r/Main.frm", "form 2\n");
    CFolderCompareItem* root = Open(m_dir / "l/P.vbp", m_dir / "r/P.vbp");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 2);
    struct ROW
    {
        CFolderCompareItem* item;
        int side;
        const char* size;
    };
    const ROW rows[] = {{root, 0, "15"}, {root, 1, "32"}, {root->GetChild(1), 0, "5"},
                        {root->GetChild(1), 1, "7"}, {root->GetChild(0), 0, ""}};
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.item->GetName() + " " + std::to_string(row.side));
        const auto texts = ProjectRowTexts(*row.item, row.side);
        EXPECT_EQ(texts[FOLDER_COLUMN_SIZE], row.size);
        EXPECT_EQ(texts[FOLDER_COLUMN_MODIFIED].empty(), *row.size == '\0');
    }
    // A folder view's row of the project pair keeps the folder rules.
    EXPECT_EQ(FolderRowTexts(*root, 0)[FOLDER_COLUMN_SIZE], "");
}

// Copy buttons and commands are offered only where the copy can happen: a pair of listed files
// whose source file exists; never a project pair, an orphan, or from a side missing on disk.
TEST_F(ProjectCompareTest, CopyIsOfferedOnlyForPairsOfListedFiles)
{
    for (const std::string side : {"l", "r"})
    {
        Write(m_dir / (side + "/G.vbg"), "VBGROUP 5.0\r\nProject=A.vbp\r\n");
        Write(m_dir / (side + "/f.frm"), "form " + side + "\n");
    }
    Write(m_dir / "l/A.vbp", "Form=f.frm\r\nForm=only.frm\r\nForm=half.frm\r\n");
    Write(m_dir / "r/A.vbp", "Form=f.frm\r\nForm=half.frm\r\n");
    Write(m_dir / "l/only.frm", "only\n");
    Write(m_dir / "r/half.frm", "half\n");
    CFolderCompareItem* root = Open(m_dir / "l/G.vbg", m_dir / "r/G.vbg");
    ASSERT_NE(root, nullptr);
    CProjectCompareItem* project = Child(*root, "A.vbp");
    ASSERT_NE(project, nullptr);
    struct CASE
    {
        CFolderCompareItem* item;
        bool toRight;
        bool toLeft;
    };
    const CASE cases[] = {{root, false, false},
                          {project, false, false},
                          {Child(*project, "f.frm"), true, true},
                          {Child(*project, "only.frm"), false, false},
                          {Child(*project, "half.frm"), false, true}};
    for (const CASE& c : cases)
    {
        ASSERT_NE(c.item, nullptr);
        SCOPED_TRACE(c.item->GetName());
        EXPECT_EQ(IsProjectCopyOffered(*c.item, 0), c.toRight);
        EXPECT_EQ(IsProjectCopyOffered(*c.item, 1), c.toLeft);
    }
}
