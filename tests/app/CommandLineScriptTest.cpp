/*
 * Tests how CCommandLineScript turns a compare definition into a command line and a script file
 * for either script kind, and how it saves that file.
 */
#include "app/CommandLineScript.h"

#include "definitions/BinaryCompareParams.h"
#include "definitions/TextCompareParams.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TempDir;

TEST(CommandLineScript, TextFollowsTheChoicesAndTheKind)
{
    CBinaryCompareParams params;
    params.m_objects[0].m_strPath = "/data/left side.bin";
    params.m_objects[1] = {"/data/it's.bin", OBJECT_READONLY};
    // The batch kind wraps each path in double quotes and starts with abbreviated switches; the
    // read-only switch names side 2, the second object.
    CCommandLineScript script(params, ScriptKind::Batch);
    EXPECT_TRUE(script.IsAbbreviated());
    EXPECT_FALSE(script.IsFullPath());
    EXPECT_EQ(script.CommandText(), "quorvane -c /t:b \"/data/left side.bin\" \"/data/it's.bin\" /ro:\"2\"");
    EXPECT_EQ(script.FileText(), script.CommandText() + "\r\n");
    script.SetAbbreviated(false);
    EXPECT_EQ(script.CommandText(),
              "quorvane -compare /type:binary \"/data/left side.bin\" \"/data/it's.bin\" /readonly:\"2\"");
    script.SetKind(ScriptKind::Shell);
    // The shell kind single-quotes each path and writes an apostrophe inside one as '\''.
    EXPECT_EQ(script.CommandText(),
              "quorvane -compare /type:binary '/data/left side.bin' '/data/it'\\''s.bin' /readonly:'2'");
    // Shell scripts start with a #!/bin/sh line and end lines with \n, where batch files end them
    // with \r\n.
    EXPECT_EQ(script.FileText(), "#!/bin/sh\n" + script.CommandText() + "\n");
    script.SetFullPath(true);
    // With the full path on, the program word becomes a single-quoted path ending in the program
    // name.
    EXPECT_NE(script.CommandText().find("/quorvane' -compare"), std::string::npos) << script.CommandText();
    EXPECT_EQ(script.CommandText().front(), '\'');
}

TEST(CommandLineScript, SavesTheFileOrSaysItCannot)
{
    TempDir dir;
    CTextCompareParams params;
    params.m_objects[0].m_strPath = "/a";
    params.m_objects[1].m_strPath = "/b";
    const CCommandLineScript script(params, ScriptKind::Shell);
    std::string message;
    const std::string path = dir / "run.sh";
    ASSERT_TRUE(script.Save(path, message)) << message;
    EXPECT_EQ(testsupport::ReadFile(path), script.FileText());
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u); // a new shell script can be run at once

    // Saving into a folder that does not exist fails, and the message quotes the path.
    const std::string missing = dir / "no such folder/run.sh";
    EXPECT_FALSE(script.Save(missing, message));
    EXPECT_EQ(message, "Cannot create file \"" + missing + "\".");
}
