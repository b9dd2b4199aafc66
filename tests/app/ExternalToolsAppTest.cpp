/*
 * Runs the application's external comparison tools end to end in a temporary folder.
 * MakeArgvPrinter writes a shell script that serves as the tool: it writes each argument it gets
 * to a file, and WaitForFile polls for that file so a test can compare the exact argument vector.
 * The fixture starts the application through TestApplication and adds tools straight to the file
 * comparer's list. The tests cover extension matching, awkward characters in paths, a tool that
 * cannot start, opening from a folder comparison, tools kept across a restart, and the -saveto
 * switch.
 */
#include "app/CommandLine.h"
#include "app/VandrelApp.h"
#include "comparedoc/CompareDocTemplate.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"
#include "textcompare/TextCompareDoc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace
{

using testsupport::WriteFile;

// The tool records its arguments, each ended by a NUL.
std::string MakeArgvPrinter(const std::string& folder)
{
    // The space in the script's name checks that the command path is not split at blanks.
    const std::string program = folder + "/print argv";
    // The script writes to argv.part and then renames it, so argv appears only when complete and a
    // reader polling for it never sees a half-written list.
    WriteFile(program,
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$(dirname \"$0\")/argv.part\"\n"
              "mv \"$(dirname \"$0\")/argv.part\" \"$(dirname \"$0\")/argv\"\n");
    ::chmod(program.c_str(), 0700);
    return program;
}

std::string WaitForFile(const std::string& path)
{
    struct stat st
    {
    };
    // Polls every 10 ms for at most 500 tries, about five seconds. If the file never appears, it
    // is read anyway and the comparison that follows fails.
    for (int i = 0; i < 500 && ::stat(path.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return testsupport::ReadFile(path);
}

class ExternalToolsApp : public ::testing::Test, protected testsupport::TestApplication
{
protected:
    void AddTool(const std::string& extensions, const std::string& command, const std::string& arguments)
    {
        // Every tool gets the name "Tool"; only the extensions, the command and the argument
        // template vary.
        m_app->GetFileComparer().m_externalTools.push_back(
            std::make_unique<CExternalTool>(CExternalTool{"Tool", extensions, command, arguments}));
    }
};

TEST_F(ExternalToolsApp, AFilePairOfAToolsTypeGoesToTheToolWithItsPathsWhole)
{
    ASSERT_TRUE(Start());
    const std::string program = MakeArgvPrinter(m_temp.Path());
    // Extensions are a semicolon-separated list. %1 and %2 take the left and right paths, and the
    // left path is joined to --left= inside one argument.
    AddTool(".cpp;.h", program, "--left=%1 \"%2\"");
    // The names hold a quote, $( ), backquotes, a space, a semicolon and an upper-case .CPP. The
    // expectation therefore shows that each path arrives as one unchanged argument with nothing
    // expanded, and that the extension matches regardless of case.
    const std::string left = m_temp / "l\"eft $(x) `id`.CPP";
    const std::string right = m_temp / "r ight;.cpp";
    WriteFile(left, "l\n");
    WriteFile(right, "r\n");

    ASSERT_TRUE(m_app->OpenWithExternalTool(left, right));
    using namespace std::string_literals;
    EXPECT_EQ(WaitForFile(m_temp / "argv"), "--left="s + left + "\0"s + right + "\0"s);
    // No registered tool lists .txt, so the call returns false.
    EXPECT_FALSE(m_app->OpenWithExternalTool(m_temp / "a.txt", m_temp / "b.txt")) << "no tool for the type";
}

TEST_F(ExternalToolsApp, AToolThatCannotStartIsReportedAndNothingElseOpens)
{
    ASSERT_TRUE(Start());
    AddTool(".txt", "/nonexistent/tool", "%1 %2");
    // True means a tool claimed the pair even though starting it failed. The failure shows up as a
    // single message naming the command, and no text comparison opens in its place.
    EXPECT_TRUE(m_app->OpenWithExternalTool(m_temp / "a.txt", m_temp / "b.txt"));
    ASSERT_EQ(m_ui.m_messages.size(), 1u);
    EXPECT_NE(m_ui.m_messages[0].find("/nonexistent/tool"), std::string::npos);
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().empty());
}

TEST_F(ExternalToolsApp, OpeningAFilePairFromAFolderComparisonUsesTheTool)
{
    std::filesystem::create_directories(m_temp / "left");
    std::filesystem::create_directories(m_temp / "right");
    WriteFile(m_temp / "left/same name.cpp", "int a;\n");
    WriteFile(m_temp / "right/same name.cpp", "int b;\n");
    ASSERT_TRUE(Start());
    AddTool(".cpp", MakeArgvPrinter(m_temp.Path()), "%1 %2");
    auto* document = dynamic_cast<CFolderCompareDoc*>(
        m_app->OpenComparisonByType(COMPARE_TYPE_FOLDER, m_temp / "left", m_temp / "right"));
    ASSERT_NE(document, nullptr);
    CFolderCompareItem* root = document->GetRootItem();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetChildren(), nullptr);
    ASSERT_EQ(root->GetChildCount(), 1);
    // Comparing the one child item hands its pair, with full paths, to the .cpp tool instead of
    // opening a text comparison.
    document->CompareItemObjects(root->GetChild(0));
    using namespace std::string_literals;
    EXPECT_EQ(WaitForFile(m_temp / "argv"),
              (m_temp / "left/same name.cpp") + "\0"s + (m_temp / "right/same name.cpp") + "\0"s);
    EXPECT_TRUE(m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments().empty());
}

TEST_F(ExternalToolsApp, ToolsAreKeptAcrossARestart)
{
    ASSERT_TRUE(Start());
    AddTool(".a", "/bin/one", "%1 %2");
    AddTool(".b", "/bin/two", "-x %2 %1");
    // Recreate builds a new application, so the second Start must read the tools back from stored
    // settings. The second tool checks that order is kept and that a template with %2 before %1
    // survives unchanged.
    Recreate();
    ASSERT_TRUE(Start());
    const auto& tools = m_app->GetFileComparer().m_externalTools;
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(*tools[1], (CExternalTool{"Tool", ".b", "/bin/two", "-x %2 %1"}));
}

TEST_F(ExternalToolsApp, SaveToMakesTheLeftSideSaveIntoTheMergedFile)
{
    WriteFile(m_temp / "local.txt", "mine\n");
    WriteFile(m_temp / "remote.txt", "theirs\n");
    WriteFile(m_temp / "merged.txt", "<<<<<<< conflict\n");
    ASSERT_TRUE(
        Start({"-c", m_temp / "local.txt", m_temp / "remote.txt", "-saveto:" + (m_temp / "merged.txt")}));
    const auto documents = m_app->GetCompareTemplate(COMPARE_TYPE_TEXT)->GetCompareDocuments();
    ASSERT_EQ(documents.size(), 1u);
    auto* text = dynamic_cast<CTextCompareDoc*>(documents[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetSidePath(0), m_temp / "merged.txt");
    ASSERT_TRUE(text->SaveSide(0));
    EXPECT_EQ(testsupport::ReadFile(m_temp / "merged.txt"), "mine\n");
    // local.txt keeps its text, showing that the save went only to the merged file.
    EXPECT_EQ(testsupport::ReadFile(m_temp / "local.txt"), "mine\n");
}

TEST(SaveToSwitch, IsParsedWithEitherLeadAndKeepsItsPathWhole)
{
    for (const char* lead : {"-", "/"})
    {
        CCommandLine commandLine;
        // The value after "saveto:" holds a space, a bar and a colon and must come back whole. It
        // is not counted as a path, so only the two -c paths remain.
        commandLine.ParseCommandLine({"quorvane", "-c", "/a", "/b", std::string(lead) + "saveto:/m e|r:ged"},
                                     COMMAND_LINE_DEFAULTS());
        EXPECT_EQ(commandLine.m_strSaveTarget, "/m e|r:ged") << lead;
        EXPECT_EQ(commandLine.m_nPaths, 2) << lead;
    }
}

} // namespace
