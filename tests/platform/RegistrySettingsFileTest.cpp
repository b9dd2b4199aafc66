/*
 * Checks how Registry handles a settings file it cannot use. A damaged hive file is set aside
 * under a timestamped name that never overwrites an earlier one, or left untouched when the store
 * is read-only. A FIFO in its place is reported without blocking and never replaced. Each test
 * reads through GetDword and then takes exactly one message from TakeProblems.
 */
#include "platform/Registry.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using platform::Registry;
using platform::RegistryRoot;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;
// Ends inside a key name, so the header is valid but the file cannot be parsed.
constexpr const char* kDamaged = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\S";

// Local date and time to the second, the form that follows .corrupt- in a set-aside name.
std::string Stamp(std::time_t when)
{
    struct tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

TEST(RegistrySettingsFileTest, EveryDamagedFileIsKeptEvenWithinOneSecond)
{
    TempDir dir;
    const std::string hive = dir / "HKEY_CURRENT_USER.reg";
    // Files set aside earlier in this second or the next, as a damaged file read twice quickly
    // leaves them: none may be written over.
    const std::time_t now = std::time(nullptr);
    // Takes the names for this second and the next, so the two new damaged files must be kept
    // under other names.
    for (const std::time_t when : {now, now + 1})
        WriteFile(hive + ".corrupt-" + Stamp(when), "earlier " + Stamp(when));
    // Each pass writes a new damaged file and reads it through a fresh Registry, so two files are
    // set aside within about a second.
    for (const char* text : {"first damaged", "second damaged"})
    {
        WriteFile(hive, std::string(kDamaged) + text);
        Registry registry(dir.Path());
        EXPECT_FALSE(registry.GetDword(HKCU, "S", "x").has_value());
        const auto problems = registry.TakeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("is damaged"), std::string::npos) << problems[0];
    }
    // A multiset, so two kept files with the same content would still be counted separately.
    std::multiset<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("HKEY_CURRENT_USER.reg.corrupt-", 0) == 0)
            kept.insert(ReadFile(entry.path().string()));
    EXPECT_EQ(kept, (std::multiset<std::string>{"earlier " + Stamp(now), "earlier " + Stamp(now + 1),
                                                 std::string(kDamaged) + "first damaged",
                                                 std::string(kDamaged) + "second damaged"}));
}

TEST(RegistrySettingsFileTest, AReadOnlyStoreLeavesADamagedFileWhereItIsAndSaysSoOnce)
{
    TempDir dir;
    const std::string hive = dir / "HKEY_CURRENT_USER.reg";
    WriteFile(hive, kDamaged);
    Registry registry(dir.Path());
    registry.SetReadOnly(true);
    EXPECT_FALSE(registry.GetDword(HKCU, "S", "x").has_value());
    const auto problems = registry.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("is damaged"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("left as it is"), std::string::npos) << problems[0];
    // Reads the same damaged file again; the problem must not be queued a second time.
    registry.Reload();
    EXPECT_FALSE(registry.GetDword(HKCU, "S", "x").has_value());
    EXPECT_TRUE(registry.TakeProblems().empty()) << "said once";
    EXPECT_EQ(ReadFile(hive), kDamaged);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // The only entry left is the hive file itself.
    EXPECT_EQ(files, 1u) << "nothing set aside, no lock file";
}

TEST(RegistrySettingsFileTest, AFifoInPlaceOfASettingsFileIsReportedWithoutWaiting)
{
    TempDir dir;
    const std::string hive = dir / "HKEY_CURRENT_USER.reg";
    ASSERT_EQ(mkfifo(hive.c_str(), 0600), 0);
    Registry registry(dir.Path());
    // Reads on another thread, so an open that blocks on the FIFO shows as a timeout instead of
    // hanging the test.
    auto read = std::async(std::launch::async, [&registry] { return registry.GetDword(HKCU, "S", "x"); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // Free the reader that waits for a writer, so that the test can end.
        const int fd = open(hive.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
        FAIL() << "reading the settings waited on the FIFO";
    }
    EXPECT_FALSE(read.get().has_value());
    const auto problems = registry.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a regular file"), std::string::npos) << problems[0];
    // Never replaced by a file of ours.
    registry.SetDword(HKCU, "S", "x", 1);
    EXPECT_FALSE(registry.Flush());
    struct stat info{};
    ASSERT_EQ(lstat(hive.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
