/*
 * Checks that each project reader, picked by file extension through the factory or by IDE name,
 * lists the right projects and files in the right order and returns 0 on success or -1 on content
 * it cannot read. Fixture files on disk cover whole projects, and inline strings written to a
 * temporary folder cover single lines, while other tests cover case-insensitive name lookup and a
 * very large project. Each reader reports to an IProjectSink. The CListing sink turns the calls
 * into "P" and "F" lines relative to a base folder, so expected values do not depend on where the
 * test data lives.
 */
#include "projectcompare/ProjectFactory.h"
#include "projectcompare/readers/ProjectReaders.h"
#include "projectcompare/readers/VCProjects.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Root of the fixture tree; the test data folder comes from a compile-time definition, so the test
// must be built with it set.
const std::string kProjects = std::string(QUORVANE_TEST_DATA_DIR) + "/projects";

// What a reader listed, one line per entry: "P path" for a project, "F path" for a file, with the
// fixture folder left out of the paths.
class CListing : public IProjectSink
{
public:
    // The base is the folder whose prefix is cut from reported paths; it is normally the fixture
    // root or the temporary folder.
    explicit CListing(std::string base) : m_strBase(std::move(base)) {}
    void AddListedFile(const std::string& path) override { m_lines.push_back("F " + Shorten(path)); }
    void AddProject(const std::string& path) override { m_lines.push_back("P " + Shorten(path)); }
    // Public so tests can compare the whole listing against the expected vector in one check.
    std::vector<std::string> m_lines;

private:
    std::string Shorten(const std::string& path) const
    {
        // rfind with a start of 0 only checks whether the path begins with the base and a slash.
        // For example, base "/t" turns "/t/w/b.c" into "w/b.c". A path outside the base, such as
        // "Site", is kept whole, which is why one fixture expects "P Site".
        return path.rfind(m_strBase + "/", 0) == 0 ? path.substr(m_strBase.size() + 1) : path;
    }
    std::string m_strBase;
};

// Reads a file with the reader the project types choose for it.
int ReadProject(const std::string& path, CListing& listing)
{
    // A fresh factory is made for each call, so the registered types never carry over between
    // cases.
    CProjectFactory factory;
    factory.RegisterProjectTypes();
    std::unique_ptr<CProject> reader = factory.CreateProjectReader(path);
    // -99 is not a code the readers return, so a file with no matching reader shows up as a
    // distinct mismatch rather than as a read failure.
    if (reader == nullptr)
        return -99;
    return reader->Read(path, listing);
}

// One fixture file, relative to the fixture root, with the return code and listing it must
// produce.
struct FixtureCase
{
    const char* file;
    int result;
    std::vector<std::string> listed;
};

// Every supported kind, written as its IDE writes it (CR LF, backslashes, quotes, names in another
// case than on disk): what it lists, in order.
TEST(ProjectReaders, FixturesOfEveryKindListTheirEntriesInOrder)
{
    // The expected lists keep entries whose targets are missing (missing.h, Gone/Missing.vcp), so
    // readers list what a project names, not what exists. Package.bpk reads successfully yet lists
    // nothing.
    const FixtureCase cases[] = {
        {"vc6/Work.dsw", 0, {"P vc6/App/App.dsp", "P vc6/my-lib/my-lib.dsp", "P vc6/Tools.dsp"}},
        {"vc6/App/App.dsp",
         0,
         {"F vc6/App/main.cpp", "F vc6/shared/Util File.cpp", "F vc6/App/app.rc", "F vc6/App/missing.h",
          "F vc6/App/resource.idl"}},
        {"vc6/Build.mak", 0, {"F vc6/App/main.cpp", "F vc6/App/app.rc"}},
        {"evc/Pocket.vcw", 0, {"P evc/Pocket.vcp", "P evc/Gone/Missing.vcp"}},
        {"evc/Pocket.vcp", 0, {"F evc/Pocket.cpp", "F evc/StdAfx.cpp"}},
        {"vsnet/Suite.sln",
         0,
         {"P vsnet/Native/Native.vcproj", "P vsnet/managed/Managed.csproj", "P vsnet/Basic/Basic.vbproj",
          "P vsnet/Sharp/Sharp.vjsproj", "P Site"}},
        {"vsnet/Native/Native.vcproj",
         0,
         {"F vsnet/Native/Native.cpp", "F vsnet/common/Shared.cpp", "F vsnet/Native/Native.h"}},
        {"vsnet/managed/Managed.csproj",
         0,
         {"F vsnet/managed/AssemblyInfo.cs", "F vsnet/managed/Forms/MainForm.cs",
          "F vsnet/managed/Forms/MainForm.resx"}},
        {"vsnet/Basic/Basic.vbproj",
         0,
         {"F vsnet/Basic/Module1.vb", "F vsnet/Basic/My Project/AssemblyInfo.vb", "F vsnet/Basic/Readme.htm",
          "F vsnet/Basic/Images/*.png"}},
        {"vsnet/Sharp/Sharp.vjsproj", 0, {"F vsnet/Sharp/Class1.jsl"}},
        {"vj/Applet.vjp", 0, {"F vj/Main.java", "F vj/Notes.txt", "F vj/pkg/Util.java", "F vj/pkg/index.html"}},
        {"delphi/Group.bpg", 0, {"P delphi/Project1.dpr", "P delphi/pkg/Tools.dpk"}},
        {"delphi/Project1.dpr",
         0,
         {"F delphi/unit1.pas", "F delphi/Unit1.dfm", "F common/UTILS.PAS", "F delphi/Data.pas", "F delphi/Data.dfm",
          "F delphi/project1.RES", "F delphi/Extra.res", "F delphi/Extra.rc", "F delphi/Readme.txt"}},
        {"delphi/pkg/Tools.dpk",
         0,
         {"F delphi/pkg/ToolUnit.pas", "F delphi/pkg/Forms/ToolForm.pas", "F delphi/pkg/Forms/ToolForm.dfm",
          "F delphi/pkg/Tools.res"}},
        {"cbuilder/App.bpr",
         0,
         {"F cbuilder/App.res", "F cbuilder/App.cpp", "F cbuilder/main.cpp", "F cbuilder/MAIN.DFM", "F cbuilder/Main.h",
          "F lib/Helper.cpp", "F lib/helper.hpp"}},
        {"cbuilder/Old.bpr",
         0,
         {"F cbuilder/Old.cpp", "F cbuilder/Old.h", "F cbuilder/Old.res", "F cbuilder/Unit1.cpp", "F cbuilder/Unit1.h",
          "F cbuilder/unit1.dfm", "F lib/Helper.cpp", "F lib/helper.hpp", "F cbuilder/ReadMe.txt",
          "F cbuilder/DataMod.cpp"}},
        {"cbuilder/Package.bpk", 0, {}},
        {"vb/Group1.vbg", 0, {"P vb/Project1.vbp", "P vb/Sub/Helper.vbp", "P vb3/Legacy.mak"}},
        {"vb/Project1.vbp",
         0,
         {"F vb/frmmain.frm", "F vb/Utils.bas", "F vb/Classes/CThing.cls", "F vb/DataEnvironment1.Dsr", "F vb/Ctl.ctl",
          "F vb/Page.pag", "F vb/Doc.dob", "F docs/Manual.htm", "F vb/Project1.RES"}},
        {"vb3/Legacy.mak", 0, {"F vb3/main.frm", "F vb3/GLOBAL.BAS"}},
    };
    for (const auto& c : cases)
    {
        // A new sink for each case, so lines from one file never leak into the next case's
        // comparison.
        CListing listing(kProjects);
        // Streaming the file name labels each failure with the case that produced it.
        EXPECT_EQ(ReadProject(kProjects + "/" + c.file, listing), c.result) << c.file;
        EXPECT_EQ(listing.m_lines, c.listed) << c.file;
    }
}

// A file name, possibly under "w/", with the exact text written into it, plus the expected return
// code and listing.
struct ContentCase
{
    const char* name;
    const char* content;
    int result;
    std::vector<std::string> listed;
};

// Single lines and shapes that each reader must get right, and content that is not its format.
TEST(ProjectReaders, LinesAndShapes)
{
    const ContentCase cases[] = {
        {"a.dsw", "Project: \"lib\"=.\\lib\\lib.dsp - Package Owner=<4>\r\n", 0, {"P lib/lib.dsp"}},
        {"b.dsw", "Project: \"lib\"=.lib.dsp - Package Owner=<4>\r\n", 0, {"P lib.dsp"}},
        {"w/c.dsw", "Project: \"x\"=..\\up\\x.dsp - Package Owner=<4>\r\nProject: x.dsp\r\nproject: \"y\"=y.dsp -\r\n",
         0, {"P up/x.dsp", "P w/y.dsp"}},
        {"w/a.dsp", "SOURCE=\"..\\src\\my file.cpp\"\r\nSOURCE=\"$(InputPath)\"\r\n  source = b.c  \r\nSOURCE\r\n", 0,
         {"F src/my file.cpp", "F w/b.c"}},
        {"a.sln",
         "Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Folder\", \"Folder\", \"{1}\"\r\n"
         "project(\"{fae04ec0-301f-11d3-bf4b-00c04f79efbc}\") = \"A\", \" A\\A.csproj \", \"{2}\"\r\n"
         "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"NoPath\"\r\n",
         0, {"P A/A.csproj"}},
        {"a.vcproj",
         "<VisualStudioProject><Files><File RelativePath=\"top.c\"/></Files></VisualStudioProject>", 0, {"F top.c"}},
        {"b.vcproj", "<VisualStudioProject><Filters/></VisualStudioProject>", -1, {}},
        {"c.vcproj", "<VisualStudioProject><Files><File", -1, {}},
        {"a.csproj", "<Project><ItemGroup></ItemGroup></Project>", 0, {}},
        {"b.csproj", "<VisualStudioProject><VisualBasic/></VisualStudioProject>", -1, {}},
        {"c.csproj", "<Other/>", -1, {}},
        {"a.vbproj",
         "<Project><ItemGroup><Content Include=\"c.txt\"/><Compile Include=\"a.vb\"/></ItemGroup>"
         "<ItemGroup><Compile Include=\"b.vb\"/></ItemGroup></Project>",
         0, {"F a.vb", "F c.txt", "F b.vb"}},
        {"a.bpg", "PROJECTS = app.exe lib.bpl\r\n\r\nlib.bpl: lib\\lib.bpk\r\n  $(DCC)\r\napp.exe: app.bpr\r\n", 0,
         {"P app.bpr", "P lib/lib.bpk"}},
        {"b.bpg", "VERSION = BWS.01\r\n", 0, {}},
        {"c.bpg", "PROJECTS =\r\nPROJECTS = b.exe\r\nb.exe: b.dpr\r\nPROJECTS = c.exe\r\nc.exe: c.dpr\r\n", 0,
         {"P b.dpr"}},
        {"a.bpr", "# not XML\r\nPROJECT = a.exe\r\n", -1, {}},
        {"b.bpr", "<?xml version='1.0'?><OTHER/>", -1, {}},
        {"a.dpr", "program P;\r\nuses\r\n  SysUtils,\r\n  U in 'u.pas';\r\n{$R *.RES}\r\n", 0, {"F u.pas", "F P.res"}},
        {"b.dpr", "library L;\r\nuses\r\n  Forms,\r\n  A in 'a.pas',\r\nB in 'b.pas';\r\n{$R *.tlb}\r\n", 0,
         {"F a.pas", "F L.tlb"}},
        {"a.vbp", "Module=Utils; utils.bas\r\nForm=frmMain.frm\r\nReference=*\\G{0}#2.0#0#x.tlb#X\r\n", 0,
         {"F utils.bas", "F frmMain.frm"}},
        {"b.vbp", "no tags here\r\n", -1, {}},
        {"a.vbg", "Project=a.vbp\r\n", -1, {}},
        {"b.vbg", "  vbgroup 5.0\r\nProject = \"a.vbp\"\r\nStartupProject=b.vbp\r\n", 0, {"P a.vbp", "P b.vbp"}},
    };
    // The "w" subfolder is made once, before the loop, so the cases whose names begin "w/" can be
    // written.
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "w").c_str(), 0755), 0);
    for (const auto& c : cases)
    {
        // Each case writes its own file into the same temporary folder. Names are unique, so no
        // case overwrites another's file.
        WriteFile(dir / c.name, c.content);
        CListing listing(dir.Path());
        EXPECT_EQ(ReadProject(dir / c.name, listing), c.result) << c.name;
        EXPECT_EQ(listing.m_lines, c.listed) << c.name;
    }
}

// A makefile holding only window settings and no file names counts as not being a project of that
// kind.
TEST(ProjectReaders, VisualBasicMakefileWithoutFileNamesFails)
{
    TempDir dir;
    WriteFile(dir / "a.mak", "ProjWinSize=1,2\r\nProjWinShow=2\r\n");
    CListing listing(dir.Path());
    EXPECT_EQ(ReadProject(dir / "a.mak", listing), -1);
    EXPECT_TRUE(listing.m_lines.empty());
}

TEST(ProjectReaders, UnreadableFilesFailWithNothingListed)
{
    TempDir dir;
    // None of these files are created, so every Read call meets a missing file.
    const char* names[] = {"a.sln", "a.dsw", "a.dsp", "a.vcp", "a.vcw", "a.vcproj", "a.csproj", "a.vjp",
                           "a.bpg", "a.bpr", "a.dpr", "a.dpk", "a.vbp", "a.vbg"};
    for (const char* name : names)
    {
        // Every IDE name is tried with every extension; combinations without a reader return null
        // and are skipped.
        for (const char* ide : {"Visual Studio", "Visual C++", "eMbedded Visual C++", "Visual Basic", "Delphi",
                                "C++Builder", "Visual J++"})
        {
            // The extension is passed lowercased, the same form the factory would pass.
            std::unique_ptr<CProject> reader = CreateReaderFor(ide, LowerExtension(name));
            if (reader == nullptr)
                continue;
            CListing listing(dir.Path());
            // A reader must fail with -1 and report nothing when its file cannot be opened.
            EXPECT_EQ(reader->Read(dir / name, listing), -1) << name;
            EXPECT_TRUE(listing.m_lines.empty()) << name;
        }
    }
}

TEST(ProjectReaders, WorkspaceValueCutsAtTheOwnerDashOnly)
{
    // The value runs from the "=" after the quoted name to the " - " before the owner. Dashes
    // inside the name and path are kept.
    EXPECT_EQ(CVCWorkspaceReader::WorkspaceLineValue("Project: \"a-b\"=.\\a-b\\a-b.dsp - Package Owner=<4>"),
              ".\\a-b\\a-b.dsp");
    // A trailing " -" with nothing after it still ends the value.
    EXPECT_EQ(CVCWorkspaceReader::WorkspaceLineValue("Project: \"a\"=a.dsp -"), "a.dsp");
    // Without the dash the value is empty, and so is a name that is not quoted.
    EXPECT_EQ(CVCWorkspaceReader::WorkspaceLineValue("Project: \"a\"=a.dsp"), "");
    EXPECT_EQ(CVCWorkspaceReader::WorkspaceLineValue("Project: a=a.dsp - x"), "");
}

// A name written in another case than on disk takes the disk's case, folder by folder; a name with
// no match stays as written, and of two names differing only in case the exact one is kept.
TEST(ProjectReaders, NamesResolveWithoutRegardToCase)
{
    // Layout on disk: Src/Main.cpp, plus two names that differ only in case, Src/readme and
    // Src/README.
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "Src").c_str(), 0755), 0);
    WriteFile(dir / "Src/Main.cpp", "");
    WriteFile(dir / "Src/readme", "");
    WriteFile(dir / "Src/README", "");
    WriteFile(dir / "a.dsp",
              "SOURCE=.\\SRC\\MAIN.CPP\r\nSOURCE=src\\README\r\nSOURCE=src\\Readme\r\nSOURCE=.\\src\\none.cpp\r\n"
              "SOURCE=.\\nodir\\x.cpp\r\n");
    CListing listing(dir.Path());
    ASSERT_EQ(ReadProject(dir / "a.dsp", listing), 0);
    // ".\SRC\MAIN.CPP" takes the disk's case. "src\README" keeps the exact match, and "src\Readme"
    // also resolves to README. "none.cpp" gets the folder's case, Src, but keeps its own name, and
    // "nodir" matches nothing, so it stays as written.
    EXPECT_EQ(listing.m_lines, (std::vector<std::string>{"F Src/Main.cpp", "F Src/README", "F Src/README",
                                                          "F Src/none.cpp", "F nodir/x.cpp"}));
}

// A project of 100,000 entries naming one file twice and many missing ones is read in one pass.
TEST(ProjectReaders, LargeProjectListsEveryEntry)
{
    TempDir dir;
    std::string text;
    // Entries file0 through file99999 are written, and none of them exist on disk.
    for (int i = 0; i < 100000; ++i)
        text += "SOURCE=.\\Src\\file" + std::to_string(i) + ".cpp\r\n";
    text += "SOURCE=.\\Src\\file7.cpp\r\n";
    WriteFile(dir / "big.dsp", text);
    CListing listing(dir.Path());
    ASSERT_EQ(ReadProject(dir / "big.dsp", listing), 0);
    // 100,000 entries plus the repeated file7 make 100,001 lines, so a duplicate is reported
    // again, not merged.
    ASSERT_EQ(listing.m_lines.size(), 100001u);
    EXPECT_EQ(listing.m_lines[7], "F Src/file7.cpp");
    EXPECT_EQ(listing.m_lines.back(), "F Src/file7.cpp");
}

} // namespace
