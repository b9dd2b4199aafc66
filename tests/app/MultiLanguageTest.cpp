/*
 * Tests CMultiLanguage through a fake ILanguageLoader and a registry in a temporary directory. The
 * areas covered are: listing the .qm translations in the install's Languages folder, loading a
 * language by id, falling back through the system locales at start-up, the UILanguage setting,
 * per-language help files, and mapping locale names to ids. Each translation's text holds the id,
 * translator and comments separated by newlines. The fake records every load attempt, release and
 * thread locale, so tests can check which files were tried. The fixture keeps the CMultiLanguage
 * in an optional so a test can destroy it and then see what was stored at exit.
 */
#include "app/MultiLanguage.h"

#include "platform/FileSystemEntry.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

using platform::Profile;
using platform::Registry;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// Reads a translation's string 999 straight from the file's text (the fixtures hold nothing
// else), records every load and release, and fails to load the files it is told to.
class FakeLoader : public ILanguageLoader
{
public:
    // Paths that stat cannot see, or that are not regular files, are logged and refused without
    // being opened. BadLibraryTest expects that log to stay empty, which shows CMultiLanguage
    // skipped folders and FIFOs before calling here.
    bool ReadLanguageString(const std::string& path, std::string& text) override
    {
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        {
            m_readNonRegular.push_back(path); // would block or harm for a real reader
            return false;
        }
        text = testsupport::ReadFile(path);
        // A file whose whole text is "no string 999" reads as a failure.
        return text != "no string 999";
    }
    bool LoadLanguageLibrary(const std::string& path) override
    {
        m_loadAttempts.push_back(path);
        // Failure is chosen by file name alone, and a failed load leaves m_strInForce as it was.
        if (m_failing.count(platform::NameOfPath(path)))
            return false;
        m_strInForce = path;
        return true;
    }
    void ReleaseLanguageLibrary() override
    {
        ++m_nReleases;
        m_strInForce.clear();
    }
    // m_nThreadLocale stays empty until the first call, so tests can tell that no locale was set.
    void SetThreadLocale(std::uint16_t languageId) override { m_nThreadLocale = languageId; }
    void GetLanguageNames(std::uint16_t id, std::string& nativeName, std::string& localizedName,
                          std::string& englishName) override
    {
        // Only these five ids have names, and any other id gets empty strings. The localized name
        // and the English name are always the same here.
        static const std::map<std::uint16_t, std::array<const char*, 2>> names = {
            {1030, {"dansk", "Danish"}},    {1031, {"Deutsch", "German"}},   {1033, {"English", "English"}},
            {1036, {"français", "French"}}, {1043, {"Nederlands", "Dutch"}},
        };
        const auto it = names.find(id);
        nativeName = it == names.end() ? "" : it->second[0];
        englishName = localizedName = it == names.end() ? "" : it->second[1];
    }

    std::string m_strInForce; // "" = built-in English
    std::vector<std::string> m_loadAttempts;
    std::vector<std::string> m_readNonRegular;
    std::set<std::string> m_failing;
    int m_nReleases = 0;
    std::optional<std::uint16_t> m_nThreadLocale;
};

class MultiLanguageTest : public ::testing::Test
{
protected:
    // The Languages folder is created before each test body runs; a failure is ignored.
    MultiLanguageTest() { ::mkdir(m_strLanguages.c_str(), 0755); }

    // A translation with its icon beside it.
    void AddLibrary(const std::string& stem, std::string_view languageString, bool withIcon = true)
    {
        WriteFile(m_strLanguages + "/" + stem + ".qm", languageString);
        if (withIcon)
            WriteFile(m_strLanguages + "/" + stem + ".png", "icon");
    }

    // Reads the DWORD straight from the registry under the profile's Settings key, so an unwritten
    // value shows as empty instead of as some default.
    std::optional<std::uint32_t> StoredLanguage()
    {
        return m_registry.GetDword(platform::RegistryRoot::CurrentUser, m_profile.SectionKey("Settings"),
                                   "UILanguage");
    }

    // Also checks that EnumLanguages returns the same count it put in the list.
    std::vector<std::uint16_t> Ids(bool includeBuiltIn)
    {
        std::vector<LANGUAGE_ENTRY> list;
        const int count = m_language.EnumLanguages(list, includeBuiltIn);
        EXPECT_EQ(count, static_cast<int>(list.size()));
        std::vector<std::uint16_t> ids;
        for (const auto& e : list)
            ids.push_back(e.m_nLanguageId);
        return ids;
    }

    TempDir m_install;
    TempDir m_registryDir;
    // m_install must be declared before this member, since its path is taken here; the same order
    // rule holds for the registry and profile below.
    std::string m_strLanguages = m_install / "Languages";
    Registry m_registry{m_registryDir.Path()};
    Profile m_profile{m_registry};
    FakeLoader m_loader;
    // The optional lets a test call reset() to run the destructor while the registry still exists.
    // After reset, m_language refers to a destroyed object and must not be used.
    std::optional<CMultiLanguage> m_languageHolder{std::in_place, m_loader, m_profile, m_install.Path()};
    CMultiLanguage& m_language = *m_languageHolder;
};

TEST_F(MultiLanguageTest, ListsTheBuiltInEntryFirstAndTheTranslationsByIdWithTheirDetails)
{
    // The file names sort a, b, c but the ids go 1043, 1031, 1036, so the order checked below
    // comes from the ids. notes.txt is not a .qm file and is not listed.
    AddLibrary("a-dutch", "1043\nJan\nVolledig");
    AddLibrary("b-german", "1031\nHans Maier\nAlle Texte");
    AddLibrary("c-french", "1036\nMarie\n");
    WriteFile(m_strLanguages + "/notes.txt", "not a translation");

    std::vector<LANGUAGE_ENTRY> list;
    ASSERT_EQ(m_language.EnumLanguages(list, true), 4);
    EXPECT_EQ(list[0].m_nLanguageId, 1033);
    // The built-in entry carries fixed details and has no path or icon.
    EXPECT_EQ(list[0].m_strTranslator, "Melkwen");
    EXPECT_EQ(list[0].m_strComments, "Default");
    EXPECT_EQ(list[0].m_strPath, "");
    EXPECT_EQ(list[0].m_strIconPath, "");
    EXPECT_EQ(list[1].m_nLanguageId, 1031);
    EXPECT_EQ(list[1].m_strTranslator, "Hans Maier");
    EXPECT_EQ(list[1].m_strComments, "Alle Texte");
    EXPECT_EQ(list[1].m_strPath, m_strLanguages + "/b-german.qm");
    EXPECT_EQ(list[1].m_strIconPath, m_strLanguages + "/b-german.png");
    EXPECT_EQ(list[1].m_strNativeName, "Deutsch");
    EXPECT_EQ(list[1].m_strEnglishName, "German");
    EXPECT_EQ(list[2].m_nLanguageId, 1036);
    EXPECT_EQ(list[2].m_strComments, "");
    EXPECT_EQ(list[3].m_nLanguageId, 1043);
    // The text is the id followed by three loader names in parentheses, with the native name in
    // the middle.
    EXPECT_EQ(CMultiLanguage::FormatLanguageText(list[1]), "1031 (German - Deutsch - German)");

    // Without the built-in entry every translation is still in id order.
    EXPECT_EQ(Ids(false), (std::vector<std::uint16_t>{1031, 1036, 1043}));
}

TEST_F(MultiLanguageTest, TranslationsWithOneIdKeepTheirFileNameOrderAndTheFirstIsUsed)
{
    // Two files share id 1031. The id 1030 file sorts first although its name comes last, and the
    // two 1031 entries keep their a-then-b file order.
    AddLibrary("a", "1031\nFirst\n");
    AddLibrary("b", "1031\nSecond\n");
    AddLibrary("c", "1030\nDansk\n");
    std::vector<LANGUAGE_ENTRY> list;
    ASSERT_EQ(m_language.EnumLanguages(list, true), 4);
    EXPECT_EQ(list[1].m_nLanguageId, 1030);
    EXPECT_EQ(list[2].m_strTranslator, "First");
    EXPECT_EQ(list[3].m_strTranslator, "Second");

    // With two translations for 1031, the one listed first (a.qm) is loaded.
    ASSERT_TRUE(m_language.SetLanguage(1031, false));
    EXPECT_EQ(m_loader.m_strInForce, m_strLanguages + "/a.qm");
    EXPECT_EQ(m_language.GetLibraryName(), "a.qm");
}

struct BadLibraryCase
{
    const char* m_pszName;
    const char* m_pszLanguageString;
    bool m_bIcon;
    // How bad.qm is created: as a file with the given text, as a folder, or as a named pipe.
    enum Kind
    {
        File,
        Folder,
        Fifo
    } m_kind;
};

// Makes gtest print only the case name when a parameter appears in failure output.
void PrintTo(const BadLibraryCase& c, std::ostream* os)
{
    *os << c.m_pszName;
}

class BadLibraryTest : public MultiLanguageTest, public ::testing::WithParamInterface<BadLibraryCase>
{
};

TEST_P(BadLibraryTest, IsLeftOutAndTheGoodOneStays)
{
    AddLibrary("good", "1031\nHans\nok");
    const BadLibraryCase& c = GetParam();
    const std::string path = m_strLanguages + "/bad.qm";
    if (c.m_kind == BadLibraryCase::File)
        WriteFile(path, c.m_pszLanguageString);
    else if (c.m_kind == BadLibraryCase::Folder)
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    else
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    if (c.m_bIcon)
        WriteFile(m_strLanguages + "/bad.png", "icon");

    // Whatever bad.qm is, only the good translation is listed.
    EXPECT_EQ(Ids(false), (std::vector<std::uint16_t>{1031}));
    EXPECT_TRUE(m_loader.m_readNonRegular.empty());
}

// Cases: a missing icon; no string; id 0, either given directly or as 65536, whose low 16 bits are
// zero; hex, signed or empty ids; fewer or more than three newline-separated parts; an id beyond
// 32 bits; a folder; a named pipe.
const BadLibraryCase kBadLibraries[] = {
    {"no_icon", "1036\nMarie\nok", false, BadLibraryCase::File},
    {"no_string_999", "no string 999", true, BadLibraryCase::File},
    {"id_zero", "0\nX\nY", true, BadLibraryCase::File},
    {"id_zero_in_low_16_bits", "65536\nX\nY", true, BadLibraryCase::File},
    {"id_not_decimal", "0x407\nX\nY", true, BadLibraryCase::File},
    {"id_signed", "-1031\nX\nY", true, BadLibraryCase::File},
    {"id_empty", "\nX\nY", true, BadLibraryCase::File},
    {"two_parts", "1036\nMarie", true, BadLibraryCase::File},
    {"four_parts", "1036\nMarie\nok\nmore", true, BadLibraryCase::File},
    {"id_too_large", "99999999999\nX\nY", true, BadLibraryCase::File},
    {"folder", "", true, BadLibraryCase::Folder},
    {"fifo", "", true, BadLibraryCase::Fifo},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadLibraryTest, ::testing::ValuesIn(kBadLibraries),
                         [](const auto& info) { return std::string(info.param.m_pszName); });

TEST_F(MultiLanguageTest, SetLanguageLoadsSavesAndLeavesEverythingAsItWasWhenItFails)
{
    AddLibrary("de", "1031\nHans\n");
    AddLibrary("fr", "1036\nMarie\n");
    AddLibrary("nl", "1043\nJan\n");
    m_loader.m_failing.insert("nl.qm");

    ASSERT_TRUE(m_language.SetLanguage(1031, false));
    EXPECT_EQ(m_loader.m_strInForce, m_strLanguages + "/de.qm");
    EXPECT_EQ(m_language.GetLanguageId(), 1031);
    EXPECT_EQ(m_language.GetLibraryPath(), m_strLanguages + "/de.qm");
    EXPECT_EQ(m_loader.m_nThreadLocale, 1031);
    // A false second argument loads without storing the choice.
    EXPECT_FALSE(StoredLanguage().has_value());

    // The same id again changes nothing: no second load, nothing stored.
    EXPECT_TRUE(m_language.SetLanguage(1031, true));
    // Only the de.qm load has been attempted so far.
    EXPECT_EQ(m_loader.m_loadAttempts.size(), 1u);
    EXPECT_FALSE(StoredLanguage().has_value());

    ASSERT_TRUE(m_language.SetLanguage(1036, true));
    EXPECT_EQ(m_loader.m_strInForce, m_strLanguages + "/fr.qm");
    EXPECT_EQ(StoredLanguage(), 1036u);

    // No translation, one that does not load, an id out of range: nothing changes.
    for (int id : {1040, 1043, 70000, 0, -1})
    {
        // 1040 has no file and nl.qm fails to load; 70000 does not fit in 16 bits, and 0 and -1
        // are out of range.
        EXPECT_FALSE(m_language.SetLanguage(id, true)) << id;
        EXPECT_EQ(m_language.GetLanguageId(), 1036) << id;
        EXPECT_EQ(m_language.GetLibraryName(), "fr.qm") << id;
        EXPECT_EQ(m_loader.m_strInForce, m_strLanguages + "/fr.qm") << id;
        EXPECT_EQ(m_loader.m_nThreadLocale, 1036) << id;
        EXPECT_EQ(StoredLanguage(), 1036u) << id;
    }

    // Choosing the built-in id releases the loaded translation rather than loading a file. The
    // release count of 1 shows that switching from de to fr did not call ReleaseLanguageLibrary.
    ASSERT_TRUE(m_language.SetLanguage(1033, true));
    EXPECT_EQ(m_loader.m_strInForce, "");
    EXPECT_EQ(m_loader.m_nReleases, 1);
    EXPECT_EQ(m_language.GetLibraryName(), "");
    EXPECT_EQ(m_loader.m_nThreadLocale, 1033);
    EXPECT_EQ(StoredLanguage(), 1033u);
}

TEST_F(MultiLanguageTest, StoredLanguageIsUsedAtStartUp)
{
    AddLibrary("de", "1031\nHans\n");
    ASSERT_TRUE(m_profile.WriteProfileInt("Settings", "UILanguage", 1031));
    // The stored 1031 wins even though every locale names French.
    m_language.InitLanguage({"fr_FR.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"});
    EXPECT_EQ(m_language.GetLanguageId(), 1031);
    EXPECT_EQ(m_loader.m_strInForce, m_strLanguages + "/de.qm");
}

TEST_F(MultiLanguageTest, StoredLanguageWhoseTranslationIsGoneLeavesEnglishAndTheStoredIdIsKept)
{
    ASSERT_TRUE(m_profile.WriteProfileInt("Settings", "UILanguage", 1031));
    m_language.InitLanguage({"", "", ""});
    EXPECT_EQ(m_language.GetLanguageId(), 1033);
    EXPECT_EQ(m_loader.m_strInForce, "");
    EXPECT_EQ(StoredLanguage(), 1031u); // nothing written at start-up
    // Destroying the object must not write the built-in id over the stored one.
    m_languageHolder.reset();
    // The user's choice survives a translation that is missing for a while.
    EXPECT_EQ(StoredLanguage(), 1031u);
}

// One start-up case: three locale names in the order they are tried, the language expected to
// result, and the file names the loader was asked to load.
struct FallbackCase
{
    const char* m_pszName;
    CMultiLanguage::SystemLocales m_locales;
    std::uint16_t m_nExpected;
    std::vector<std::string> m_expectedAttempts; // translations the loader was asked to load
};

void PrintTo(const FallbackCase& c, std::ostream* os)
{
    *os << c.m_pszName;
}

class FallbackTest : public MultiLanguageTest, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(FallbackTest, WithoutAStoredLanguageTheLocalesAreTriedInOrder)
{
    AddLibrary("de", "1031\nHans\n");
    AddLibrary("fr", "1036\nMarie\n");
    AddLibrary("nl", "1043\nJan\n");
    m_loader.m_failing.insert("nl.qm");

    const FallbackCase& c = GetParam();
    // Nothing is stored beforehand, so only the locales decide.
    m_language.InitLanguage(c.m_locales);
    EXPECT_EQ(m_language.GetLanguageId(), c.m_nExpected);
    std::vector<std::string> attempts;
    for (const std::string& path : m_loader.m_loadAttempts)
        attempts.push_back(platform::NameOfPath(path));
    EXPECT_EQ(attempts, c.m_expectedAttempts);
    EXPECT_FALSE(StoredLanguage().has_value());
    m_languageHolder.reset();
    // Not at exit either: the next start follows the locale again.
    EXPECT_FALSE(StoredLanguage().has_value());
}

// Traces: "C" and "" map to 0 and are skipped, so fr_FR wins. nl.qm fails to load, nl_NL.UTF-8
// gives the same id and is not tried again, and de_DE then loads. Italian, Spanish and Swedish
// have no translation, so English stays and nothing is loaded.
const FallbackCase kFallbacks[] = {
    {"thread_locale", {"de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"}, 1031, {"de.qm"}},
    {"missing_ones_skipped", {"C", "", "fr_FR.UTF-8"}, 1036, {"fr.qm"}},
    {"posix_and_c_utf8_skipped", {"POSIX", "C.UTF-8", "de_AT"}, 1033, {}}, // de_AT is 3079: no translation
    {"no_translation_then_user", {"it_IT.UTF-8", "fr_FR", "de_DE"}, 1036, {"fr.qm"}},
    {"failing_translation_not_tried_twice", {"nl_NL", "nl_NL.UTF-8", "de_DE"}, 1031, {"nl.qm", "de.qm"}},
    {"nothing_matches", {"it_IT", "es_ES", "sv_SE"}, 1033, {}},
};

INSTANTIATE_TEST_SUITE_P(Locales, FallbackTest, ::testing::ValuesIn(kFallbacks),
                         [](const auto& info) { return std::string(info.param.m_pszName); });

TEST_F(MultiLanguageTest, HelpFileOfTheLanguageFallsBackToTheBuiltInHelp)
{
    AddLibrary("de", "1031\nHans\n");
    AddLibrary("fr", "1036\nMarie\n");
    // The built-in help is Help/index.html under the install folder.
    const std::string builtInHelp = m_install / "Help/index.html";
    EXPECT_EQ(m_language.GetHelpFile(), builtInHelp); // also when it does not exist: the caller says so

    // German help goes in Languages/de/index.html; French gets no help folder.
    ASSERT_EQ(::mkdir((m_strLanguages + "/de").c_str(), 0755), 0);
    WriteFile(m_strLanguages + "/de/index.html", "<html></html>");
    ASSERT_TRUE(m_language.SetLanguage(1031, false));
    EXPECT_EQ(m_language.GetHelpFile(), m_strLanguages + "/de/index.html");

    ASSERT_TRUE(m_language.SetLanguage(1036, false)); // no French help
    EXPECT_EQ(m_language.GetHelpFile(), builtInHelp);
}

TEST(MultiLanguageHelpTopics, TopicsAreThePagesBesideTheHelpFile)
{
    // A topic starting with "::/" becomes a page beside the help file, and an empty topic returns
    // the help file itself. A topic that climbs out with "..", or that lacks the prefix, gives an
    // empty string.
    const std::string help = "/opt/quorvane/Help/index.html";
    EXPECT_EQ(CMultiLanguage::GetHelpTopic(help, "::/command_line.html"),
              "/opt/quorvane/Help/command_line.html");
    EXPECT_EQ(CMultiLanguage::GetHelpTopic(help, "::/keyboard_shortcuts.html"),
              "/opt/quorvane/Help/keyboard_shortcuts.html");
    EXPECT_EQ(CMultiLanguage::GetHelpTopic(help, ""), help);
    EXPECT_EQ(CMultiLanguage::GetHelpTopic(help, "::/../../etc/passwd"), "");
    EXPECT_EQ(CMultiLanguage::GetHelpTopic(help, "command_line.html"), "");
}

TEST_F(MultiLanguageTest, ChoosingALanguageTakesEffectAtTheNextStart)
{
    AddLibrary("de", "1031\nHans\n");
    // The return value says whether the change message should be shown, so it is false for the
    // language already in use.
    EXPECT_FALSE(m_language.ChooseLanguage(1033)); // the current one: no message
    EXPECT_TRUE(m_language.ChooseLanguage(1031));
    EXPECT_EQ(m_language.GetLanguageId(), 1031);
    // The id changes at once, but nothing is loaded or released.
    EXPECT_EQ(m_loader.m_strInForce, ""); // the texts in force stay
    EXPECT_TRUE(m_loader.m_loadAttempts.empty());
    EXPECT_EQ(StoredLanguage(), 1031u); // at once: a crash before exit does not lose the choice
    EXPECT_EQ(CMultiLanguage::kChangeMessage,
              "The change to the User Interface Language will take effect\nwhen you next start Quorvane");
    m_languageHolder.reset();
    EXPECT_EQ(StoredLanguage(), 1031u);

    // The next start loads it.
    FakeLoader loader;
    // A second object over the same profile, with a new loader, runs as the next start would.
    CMultiLanguage next(loader, m_profile, m_install.Path());
    next.InitLanguage({"", "", ""});
    EXPECT_EQ(loader.m_strInForce, m_strLanguages + "/de.qm");
}

TEST(MultiLanguageLocales, LocaleNamesGiveLanguageIdsOrNone)
{
    // A region or encoding suffix does not block a match, and a bare "de" maps like de_DE. C,
    // C.UTF-8, POSIX, empty and unknown names give 0.
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"de_DE.UTF-8", 1031}, {"fr_CA", 0x0C0C}, {"en_US.UTF-8", 1033},
        {"en_GB", 0x0809},     {"C", 0},          {"C.UTF-8", 0},
        {"POSIX", 0},          {"", 0},           {"xx_YY", 0},
        {"de", 1031},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(CMultiLanguage::LanguageIdOfLocale(name), id) << name;
}

TEST(MultiLanguageLocales, TheUserLocaleIsTheFirstVariableThatIsSet)
{
    // ScopedEnv sets each variable for this test. LC_ALL set to empty is passed over, so
    // LC_MESSAGES is taken ahead of LANG.
    testsupport::ScopedEnv all("LC_ALL", "");
    testsupport::ScopedEnv messages("LC_MESSAGES", "nl_NL.UTF-8");
    testsupport::ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(CMultiLanguage::CurrentSystemLocales().m_strUser, "nl_NL.UTF-8");
}

} // namespace
