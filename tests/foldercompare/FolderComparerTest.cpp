/*
 * Tests the folder comparison settings end to end: color presets, options and recent lists are
 * written to a platform::Profile backed by a platform::Registry rooted in a TempDir, then checked
 * by their stored value names or read back into a fresh object. CFolderComparer::LoadSettings and
 * SaveSettings also publish methods, filters and folder scanning into the process-wide
 * CurrentCompareDefaults. New CFolderCompareParams objects and CCommandLine parsing read those
 * defaults, so each test that loads settings holds a DefaultsGuard for its whole body. Recent
 * lists reach the profile only when the comparer is destroyed or when SaveRecentLists is called.
 */
#include "foldercompare/FolderComparer.h"

#include "app/CommandLine.h"
#include "definitions/CompareDefaults.h"
#include "definitions/CompareParams.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/FilterSettings.h"
#include "platform/Profile.h"
#include "platform/Regex.h"
#include "support/TestSupport.h"
#include "textcompare/TextCompareOptions.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Restores the process-wide defaults of new definitions after a test that loads settings.
class DefaultsGuard
{
public:
    // The constructor copies the defaults and the destructor writes the copy back, so a test that
    // changes them leaves later tests in the same process on the original values.
    DefaultsGuard() : m_saved(CurrentCompareDefaults()) {}
    ~DefaultsGuard() { CurrentCompareDefaults() = m_saved; }

private:
    // Snapshot of the defaults as they stood when the guard was built.
    COMPARE_DEFAULTS m_saved;
};

TEST(FolderCompareColors, PresetsAndMatching)
{
    // The single argument becomes entry 0 of the colors. The expected tables show that both
    // presets keep that entry, so a fresh object built with 0x123456 still matches the Detailed
    // preset.
    CFolderCompareColors colors(0x123456);
    EXPECT_EQ(colors.GetMatchingPreset(), CFolderCompareColors::kPresetDetailed);
    const CFolderCompareColors::Colors detailed = {0x123456, 0xF0FFFF, 0xDDFFE0, 0xE0E0FF, 0x0000FF, 0xFFFFE0,
                                                   0xFF0000, 0xFFE0E0, 0xF0F0F0, 0x808080, 0xF0F0F0};
    const CFolderCompareColors::Colors concise = {0x123456, 0xF0FFFF, 0xFFFFFF, 0xF0CAA6, 0x0000FF, 0xFFFFFF,
                                                  0xFF0000, 0xC0DCC0, 0xF0F0F0, 0x808080, 0xF0F0F0};
    EXPECT_EQ(colors.GetColors(), detailed);
    // Switching presets replaces every entry except the first, which stays 0x123456 in the concise
    // table.
    colors.SetPreset(CFolderCompareColors::kPresetConcise);
    EXPECT_EQ(colors.GetColors(), concise);
    EXPECT_EQ(colors.GetMatchingPreset(), CFolderCompareColors::kPresetConcise);
    // Index 10 is the last of the eleven entries. Any value that neither preset holds there makes
    // GetMatchingPreset report -1.
    colors.SetColor(10, 0x000001);
    EXPECT_EQ(colors.GetMatchingPreset(), -1);
    // Preset indices are 0 for Concise and 1 for Detailed.
    EXPECT_EQ(CFolderCompareColors::PresetName(0), "Concise Style");
    EXPECT_EQ(CFolderCompareColors::PresetName(1), "Detailed Style (Default)");
}

TEST(FolderCompareColors, StoredColorsAreReadOnlyWithACountOfEleven)
{
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    CFolderCompareColors saved;
    // Index 3 is stored under "Color4", because stored value names count from one.
    saved.SetColor(3, 0xABCDEF);
    ASSERT_TRUE(saved.SaveColors(profile));
    EXPECT_EQ(profile.GetProfileInt(CFolderCompareColors::kColorsSection, "Count", 0), 11);
    EXPECT_EQ(profile.GetProfileInt(CFolderCompareColors::kColorsSection, "Color4", 0), 0xABCDEF);

    CFolderCompareColors loaded;
    loaded.LoadColors(profile);
    EXPECT_EQ(loaded.GetColors(), saved.GetColors());

    // Only the count is rewritten and the colors stay stored. Loading still matches Detailed, so
    // with a count other than 11 LoadColors ignores every stored color and keeps its defaults.
    profile.WriteProfileInt(CFolderCompareColors::kColorsSection, "Count", 10);
    CFolderCompareColors ignored;
    ignored.LoadColors(profile);
    EXPECT_EQ(ignored.GetMatchingPreset(), CFolderCompareColors::kPresetDetailed);
}

TEST(FolderCompareOptions, FirstStartUsesTheDefaults)
{
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    CFolderCompareOptions options;
    // Values that differ from the defaults are set before loading. This proves LoadOptions
    // overwrites members even when the profile holds nothing.
    options.m_dwMethods = 0;
    options.m_nTimeTolerance = 9;
    options.LoadOptions(profile);
    EXPECT_EQ(options.m_dwMethods, METHOD_LMTIME | METHOD_SIZE);
    EXPECT_FALSE(options.m_bQuickMergeMode);
    EXPECT_FALSE(options.m_bAutoScanFolders);
    EXPECT_TRUE(options.GetIgnoreFolderDifferences());
    EXPECT_EQ(options.GetTimeTolerance(), 2);
    EXPECT_FALSE(options.HasFont());
    EXPECT_FALSE(options.m_bShowGridLines);
    EXPECT_TRUE(options.m_bShowShellCommands);
    EXPECT_FALSE(options.m_bFolderWatch);
    EXPECT_EQ(options.m_dwShowColumns, 0xFFFFu);
    EXPECT_EQ(options.m_dwDisplayFilters, 819u);
    EXPECT_EQ(options.m_columnWidths, CFolderCompareOptions::DefaultColumnWidths());
    EXPECT_EQ(options.GetMatchingPreset(), CFolderCompareColors::kPresetDetailed);
}

TEST(FolderCompareOptions, ColumnWidthNamesAndDefaults)
{
    using O = CFolderCompareOptions;
    // Value names are "Width" plus the column name plus a suffix: "1" for the left pane, "2" for
    // the right pane, "DV" for the detail view. ColumnCount is out of range and yields an empty
    // name.
    EXPECT_EQ(O::ColumnWidthValueName(O::ColumnName, O::LeftPane), "WidthName1");
    EXPECT_EQ(O::ColumnWidthValueName(O::ColumnLMTime, O::DetailView), "WidthLMTimeDV");
    EXPECT_EQ(O::ColumnWidthValueName(O::ColumnFolder, O::RightPane), "WidthFolder2");
    EXPECT_EQ(O::ColumnWidthValueName(O::ColumnCount, O::LeftPane), "");
    const O::ColumnWidths widths = O::DefaultColumnWidths();
    // One row per column in enum order and one entry per width set. Only the third and last
    // columns differ between width sets.
    const int expected[O::ColumnCount][O::WidthSetCount] = {{128, 128, 128}, {60, 60, 60}, {120, 120, 128},
                                                            {40, 40, 40},    {40, 40, 40}, {60, 60, 60},
                                                            {72, 72, 72},    {60, 60, 60}, {192, 192, 188}};
    for (int c = 0; c < O::ColumnCount; ++c)
        for (int s = 0; s < O::WidthSetCount; ++s)
            EXPECT_EQ(widths[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)], expected[c][s])
                << O::ColumnWidthValueName(c, s);
}

// The inner scope destroys the first registry and profile before the folder is reopened. The
// second half therefore reads only what was persisted in dir.
TEST(FolderCompareOptions, RoundTripWithRegistryNames)
{
    TempDir dir;
    {
        platform::Registry registry(dir.Path());
        platform::Profile profile(registry);
        CFolderCompareOptions options;
        // Each method bit is stored as its own 0/1 value, as the reads below show: CRC32 becomes
        // "CompareCRC" 1, and the absent modification-time bit becomes "CompareLMTime" 0.
        options.m_dwMethods = METHOD_CRC32 | METHOD_ATTRIBUTES | METHOD_TEXT;
        options.m_bQuickMergeMode = true;
        options.m_bAutoScanFolders = true;
        options.m_bIgnoreFolderDifferences = false;
        options.m_nTimeTolerance = 0;
        options.m_font = {"DejaVu Sans Mono", -12, 700, true, 0};
        options.m_bShowGridLines = true;
        options.m_bFolderWatch = true;
        options.m_dwShowColumns = 0x15;
        options.m_dwDisplayFilters = 0x110;
        options.m_columnWidths[CFolderCompareOptions::ColumnCRC][CFolderCompareOptions::DetailView] = 99;
        options.SetPreset(CFolderCompareColors::kPresetConcise);
        ASSERT_TRUE(options.SaveOptions(profile));

        using O = CFolderCompareOptions;
        // The fallback 7 is neither 0 nor 1, so a value that was never written cannot pass as
        // stored.
        EXPECT_EQ(profile.GetProfileInt(O::kDefaultMethodsSection, "CompareCRC", 7), 1);
        EXPECT_EQ(profile.GetProfileInt(O::kDefaultMethodsSection, "CompareLMTime", 7), 0);
        EXPECT_EQ(profile.GetProfileInt(O::kDefaultMethodsSection, "CompareAsText", 7), 1);
        EXPECT_EQ(profile.GetProfileInt(O::kMethodsSection, "AutoScanFolders", 7), 1);
        EXPECT_EQ(profile.GetProfileInt(O::kMethodsSection, "SmallTimeToIgnore", 7), 0);
        // The font is stored as one "|"-separated string: face, height, weight, italic as 1 or 0,
        // then the fifth field.
        EXPECT_EQ(profile.GetProfileString(O::kSettingsSection, "Font"), "DejaVu Sans Mono|-12|700|1|0");
        EXPECT_EQ(profile.GetProfileInt(O::kSettingsSection, "DisplayFilters", 7), 0x110);
        EXPECT_EQ(profile.GetProfileInt(O::kColumnsSection, "WidthCRCDV", 7), 99);
    }
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    CFolderCompareOptions loaded;
    loaded.LoadOptions(profile);
    EXPECT_EQ(loaded.m_dwMethods, METHOD_CRC32 | METHOD_ATTRIBUTES | METHOD_TEXT);
    EXPECT_TRUE(loaded.m_bQuickMergeMode);
    EXPECT_TRUE(loaded.m_bAutoScanFolders);
    EXPECT_FALSE(loaded.GetIgnoreFolderDifferences());
    EXPECT_EQ(loaded.GetTimeTolerance(), 0);
    EXPECT_EQ(loaded.m_font, (FOLDER_VIEW_FONT{"DejaVu Sans Mono", -12, 700, true, 0}));
    EXPECT_TRUE(loaded.m_bShowGridLines);
    EXPECT_TRUE(loaded.m_bFolderWatch);
    EXPECT_EQ(loaded.m_dwShowColumns, 0x15u);
    EXPECT_EQ(loaded.m_dwDisplayFilters, 0x110u);
    EXPECT_EQ(loaded.m_columnWidths[CFolderCompareOptions::ColumnCRC][CFolderCompareOptions::DetailView], 99);
    EXPECT_EQ(loaded.GetMatchingPreset(), CFolderCompareColors::kPresetConcise);
}

TEST(FolderCompareOptions, NegativeToleranceIsReadAsTwoSeconds)
{
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    // A stored tolerance of -5 is read as 2. A later stored value of 30 is kept as it is.
    profile.WriteProfileInt(CFolderCompareOptions::kMethodsSection, "SmallTimeToIgnore", -5);
    CFolderCompareOptions options;
    options.LoadOptions(profile);
    EXPECT_EQ(options.GetTimeTolerance(), 2);
    profile.WriteProfileInt(CFolderCompareOptions::kMethodsSection, "SmallTimeToIgnore", 30);
    options.LoadOptions(profile);
    EXPECT_EQ(options.GetTimeTolerance(), 30);
}

TEST(FolderCompareOptions, FontText)
{
    // Each case holds the input text, whether parsing succeeds and the font it should produce.
    struct
    {
        const char* text;
        bool ok;
        FOLDER_VIEW_FONT font;
    } cases[] = {
        {"Courier New|-13|400|0|0", true, {"Courier New", -13, 400, false, 0}},
        {"Courier New", true, {"Courier New", 14, 400, false, 1}}, // missing parts take the assumed values
        {"Mono|10", true, {"Mono", 10, 400, false, 1}},
        {"Mono|10|700|1", true, {"Mono", 10, 700, true, 1}},
        {"", false, {}},
        {"|10|400|0|0", false, {}}, // no face name
        {"Mono|ten", false, {}},
        {"Mono|10|400|0|0|9", false, {}},
        {"Mono|", false, {}},
    };
    // When parsing fails, the font must stay exactly as it was. A face-only text succeeds and
    // fills height 14, weight 400, no italic and 1 for the fifth field. An empty face, a
    // non-number, a sixth part or an empty trailing part each fail.
    for (const auto& c : cases)
    {
        // Sentinel values unlike any expected result. A failed parse that wrote any field would
        // show up in the comparison.
        FOLDER_VIEW_FONT font{"unchanged", 1, 2, true, 3};
        EXPECT_EQ(CFolderCompareOptions::ParseFontText(c.text, font), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(font, c.font) << c.text;
        else
            EXPECT_EQ(font, (FOLDER_VIEW_FONT{"unchanged", 1, 2, true, 3})) << c.text;
    }
}

TEST(FolderComparer, LoadSettingsPublishesTheDefaultMethods)
{
    DefaultsGuard guard;
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    // The first-start methods are modification time and size. Turning time off and binary on,
    // while leaving size unset, yields METHOD_SIZE | METHOD_BINARY.
    profile.WriteProfileInt(CFolderCompareOptions::kDefaultMethodsSection, "CompareLMTime", 0);
    profile.WriteProfileInt(CFolderCompareOptions::kDefaultMethodsSection, "CompareAsBinary", 1);
    CFolderComparer comparer;
    comparer.LoadSettings(profile);
    EXPECT_EQ(CurrentCompareDefaults().m_dwFolderMethods, METHOD_SIZE | METHOD_BINARY);
    // A default-constructed CFolderCompareParams takes its methods from the published defaults.
    EXPECT_EQ(CFolderCompareParams().m_dwMethods, METHOD_SIZE | METHOD_BINARY);

    // The options pages apply their changes by saving them.
    comparer.m_dwMethods = METHOD_CRC32;
    // SaveSettings republishes as well, so the next new params object sees METHOD_CRC32 without a
    // reload.
    ASSERT_TRUE(comparer.SaveSettings(profile));
    EXPECT_EQ(CFolderCompareParams().m_dwMethods, METHOD_CRC32);
}

// A command line without method, option or filter switches takes the user's defaults of all three,
// in the program and in quorvane-cli alike.
TEST(FolderComparer, LoadSettingsPublishesTheDefaultFiltersAndScanningToCommandLines)
{
    DefaultsGuard guard;
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    profile.WriteProfileInt(CFolderCompareOptions::kMethodsSection, "AutoScanFolders", 1);
    profile.WriteProfileString(CFilterSettings::kDefaultFilesSection, "NameExclude", "*.log");
    profile.WriteProfileString(CFilterSettings::kDefaultFoldersSection, "NameExclude", ".git");
    CFolderComparer comparer;
    comparer.LoadSettings(profile);
    EXPECT_TRUE(CurrentCompareDefaults().m_bAutoScanSubfolders);

    CCommandLine line;
    // The line names only the comparison type and two paths. Scanning and both excludes therefore
    // come from the defaults that LoadSettings published.
    line.ParseCommandLine({"quorvane", "-c", "/t:folder", dir / "l", dir / "r"});
    EXPECT_EQ(line.m_dwOptions & OPTION_AUTOSCANSUBFOLDERS, OPTION_AUTOSCANSUBFOLDERS);
    EXPECT_EQ(line.m_filters.m_fileFilters.m_strExclude, "*.log");
    EXPECT_EQ(line.m_filters.m_folderFilters.m_strExclude, ".git");

    // A filter or option switch of its own replaces the defaults, as before.
    CCommandLine own;
    // With these switches, neither default exclude survives and the scanning option is clear.
    own.ParseCommandLine({"quorvane", "-c", "/t:folder", "/ff:ni=*.c", "/o:", dir / "l", dir / "r"});
    EXPECT_EQ(own.m_dwOptions & OPTION_AUTOSCANSUBFOLDERS, 0u);
    EXPECT_EQ(own.m_filters.m_fileFilters.m_strExclude, "");
    EXPECT_EQ(own.m_filters.m_folderFilters.m_strExclude, "");
}

TEST(FolderComparer, MethodSettingsCarryTheFolderRuleAndTextRules)
{
    CFolderComparer comparer;
    comparer.m_bIgnoreFolderDifferences = false;
    comparer.m_nTimeTolerance = 7;
    CTextCompareOptions text;
    text.m_dwRules = RULE_IGNORECASE | RULE_IGNORELINESMATCHINGFILTER;
    text.m_strLineFilter = "^//";
    // Besides copying the folder rule, the tolerance and the text rules, GetMethodSettings turns
    // the "^//" line filter into a regex object. That object matches a comment line but not plain
    // code.
    const FOLDER_METHOD_SETTINGS settings = comparer.GetMethodSettings(text);
    EXPECT_FALSE(settings.m_bIgnoreFolderDifferences);
    EXPECT_EQ(settings.m_nTimeTolerance, 7);
    EXPECT_EQ(settings.m_dwTextRules, RULE_IGNORECASE | RULE_IGNORELINESMATCHINGFILTER);
    ASSERT_NE(settings.m_lineFilter, nullptr);
    EXPECT_TRUE(settings.m_lineFilter->Search("// a comment"));
    EXPECT_FALSE(settings.m_lineFilter->Search("code"));
}

TEST(FolderComparer, RecentListsAreWrittenWhenDestroyed)
{
    DefaultsGuard guard;
    TempDir dir, existing;
    {
        platform::Registry registry(dir.Path());
        platform::Profile profile(registry);
        // The second size caps the pair list at 2. Pairs are kept newest first, so of a, b and c
        // only c and b remain, with c at the front.
        CFolderComparer comparer(FOLDER_RECENT_SIZES{3, 2});
        comparer.LoadSettings(profile);
        comparer.AddRecentFolder(0, existing.Path());
        // A folder that does not exist is not entered, and neither is the empty string added
        // below.
        comparer.AddRecentFolder(0, existing / "missing"); // does not exist: not entered
        comparer.AddRecentFolder(1, "");
        comparer.AddRecentFilter(CFolderComparer::FileExclude, "*.o");
        comparer.AddRecentFind("needle");
        for (const char* name : {"a", "b", "c"})
            comparer.AddRecentPair(std::string("/l/") + name, std::string("/r/") + name);
        EXPECT_EQ(comparer.RecentFolders(0).Items(), std::vector<std::string>{existing.Path()});
        EXPECT_TRUE(comparer.RecentFolders(1).Items().empty());
        ASSERT_EQ(comparer.RecentPairs().size(), 2u);
        EXPECT_EQ(comparer.RecentPairs().front().first, "/l/c");
        // Even after the registry is flushed, the pair key is still empty. The comparer writes its
        // recent lists only on destruction.
        registry.Flush();
        EXPECT_EQ(profile.GetProfileString(CFolderComparer::kRecentPairsSection, "Pair1.1"), "")
            << "nothing is written before the settings object goes";
    }
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    // The first folder list is stored under section "...\\Folders\\1". Both the list number and
    // the value names count from one.
    EXPECT_EQ(profile.GetProfileString("Comparisons\\FolderComparison\\Recent\\Folders\\1", "Folder1"),
              existing.Path());
    EXPECT_EQ(profile.GetProfileString(CFolderComparer::kRecentFileExcludeSection, "Filter1"), "*.o");
    EXPECT_EQ(profile.GetProfileString(CFolderComparer::kRecentFindSection, "String1"), "needle");
    // Each pair N is stored as "PairN.1" for the left path and "PairN.2" for the right path.
    EXPECT_EQ(profile.GetProfileString(CFolderComparer::kRecentPairsSection, "Pair1.1"), "/l/c");
    EXPECT_EQ(profile.GetProfileString(CFolderComparer::kRecentPairsSection, "Pair2.2"), "/r/b");

    CFolderComparer reloaded(FOLDER_RECENT_SIZES{3, 2});
    reloaded.LoadSettings(profile);
    EXPECT_EQ(reloaded.RecentFilters(CFolderComparer::FileExclude).Items(), std::vector<std::string>{"*.o"});
    ASSERT_EQ(reloaded.RecentPairs().size(), 2u);
    // After reloading, the order is unchanged: the older pair b sits at index 1.
    EXPECT_EQ(reloaded.RecentPairs()[1], (std::pair<std::string, std::string>("/l/b", "/r/b")));
}

TEST(FolderComparer, ListsOfSizeZeroAreNotKept)
{
    DefaultsGuard guard;
    TempDir dir, existing;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    // With both sizes 0, every add is dropped, even for a folder that exists.
    CFolderComparer comparer(FOLDER_RECENT_SIZES{0, 0});
    comparer.AddRecentFolder(0, existing.Path());
    comparer.AddRecentPair("/a", "/b");
    EXPECT_TRUE(comparer.RecentFolders(0).Items().empty());
    EXPECT_TRUE(comparer.RecentPairs().empty());
}

TEST(FolderComparer, ShorterPairListLeavesNoStaleEntries)
{
    DefaultsGuard guard;
    TempDir dir;
    platform::Registry registry(dir.Path());
    platform::Profile profile(registry);
    for (int i = 1; i <= 3; ++i)
    {
        // Three stale pairs are stored in advance. The comparer never loads them, so its own list
        // holds only /x and /y.
        profile.WriteProfileString(CFolderComparer::kRecentPairsSection, "Pair" + std::to_string(i) + ".1",
                                   "l");
        profile.WriteProfileString(CFolderComparer::kRecentPairsSection, "Pair" + std::to_string(i) + ".2",
                                   "r");
    }
    CFolderComparer comparer(FOLDER_RECENT_SIZES{5, 5});
    comparer.AddRecentPair("/x", "/y");
    ASSERT_TRUE(comparer.SaveRecentLists(profile));
    CFolderComparer reloaded(FOLDER_RECENT_SIZES{5, 5});
    reloaded.LoadSettings(profile);
    // Exactly one pair is read back. SaveRecentLists removes the stored entries beyond the new
    // list length instead of leaving Pair2 and Pair3 behind.
    ASSERT_EQ(reloaded.RecentPairs().size(), 1u);
    EXPECT_EQ(reloaded.RecentPairs()[0].first, "/x");
}

} // namespace
