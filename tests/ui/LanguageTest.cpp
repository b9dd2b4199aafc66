/*
 * Tests the Qt language loader, and the language object over it, with a temporary install folder
 * that holds a copy of the German translation file and its icon. The tests enumerate languages and
 * switch between German (1031) and English (1033), checking menu, status bar and core texts. They
 * read a language string without putting a file in force, reject broken and missing files, check
 * that the thread locale touches only Qt's default, and name languages in English, natively and in
 * the translation in force. The fixture releases the loaded translation on teardown, and tests
 * that change Qt's default locale reset it to C themselves.
 */
#include "ui/QtLanguageLoader.h"

#include "support/TestSupport.h"
#include "ui/ComboStatusBar.h"
#include "ui/CommandTexts.h"
#include "ui/CoreTexts.h"
#include "ui/UiTestSupport.h"

#include "app/StartPageDoc.h"
#include "app/framework/CommonDocTemplate.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using testsupport::TempDir;
using testsupport::WriteFile;

QString Translate(const char* context, const char* text)
{
    // This goes through the application-wide translate, so the result shows whichever translation
    // is in force.
    return QCoreApplication::translate(context, text);
}

// An installation folder with the German translation and its icon as the build makes them.
class LanguageTest : public testing::Test
{
protected:
    LanguageTest()
    {
        // The German .qm and .png are copied from the program folder. copy_file throws if a source
        // is absent, which fails the fixture before any test runs.
        std::filesystem::create_directories(m_install / "Languages");
        for (const char* name : {"German.qm", "German.png"})
            std::filesystem::copy_file(ProgramDir() + "/Languages/" + name,
                                       m_install / (std::string("Languages/") + name));
    }
    ~LanguageTest() override { m_loader.ReleaseLanguageLibrary(); }

    TempDir m_install;
    TempDir m_registryDir;
    platform::Registry m_registry{m_registryDir.Path()};
    platform::Profile m_profile{m_registry};
    CQtLanguageLoader m_loader;
};

TEST_F(LanguageTest, GermanIsFoundAndTranslatesTheMenus)
{
    CMultiLanguage language(m_loader, m_profile, m_install.Path());
    std::vector<LANGUAGE_ENTRY> list;
    // With the copy in place, the enumeration finds two entries, and German is the second.
    ASSERT_EQ(language.EnumLanguages(list, true), 2);
    EXPECT_EQ(list[1].m_nLanguageId, 1031);
    EXPECT_EQ(list[1].m_strTranslator, "Quorvane-Team");
    EXPECT_EQ(list[1].m_strEnglishName, "German");
    EXPECT_EQ(list[1].m_strNativeName, "Deutsch");

    // This is checked first, so that a translation left in force could not make the German check
    // below pass.
    ASSERT_EQ(Translate("Command", "&File"), QStringLiteral("&File"));
    ASSERT_TRUE(language.SetLanguage(1031, false));
    EXPECT_EQ(Translate("Command", "&File"), QStringLiteral("&Datei"));
    EXPECT_EQ(CComboStatusBar::IdleText(), QStringLiteral("Bereit"));
    EXPECT_EQ(QLocale().language(), QLocale::German);

    // 1033 brings the English texts back. Qt's default locale is still reset by hand afterwards.
    ASSERT_TRUE(language.SetLanguage(1033, false));
    EXPECT_EQ(Translate("Command", "&File"), QStringLiteral("&File"));
    EXPECT_EQ(CComboStatusBar::IdleText(), QStringLiteral("Ready"));
    QLocale::setDefault(QLocale::c());
}

// Every text the main window takes from the command table has a German translation.
TEST_F(LanguageTest, GermanCoversTheCommandTable)
{
    // Loading the file through the loader alone is enough to put it in force for translate.
    ASSERT_TRUE(m_loader.LoadLanguageLibrary(m_install / "Languages/German.qm"));
    std::vector<const char*> texts;
    for (const auto& entry : ui::kMainMenus)
        texts.push_back(entry.m_text);
    for (const auto& entry : ui::kApplicationCommands)
        texts.push_back(entry.m_text);
    for (const char* text : {ui::kMenuNew, ui::kMenuRecentFiles, ui::kMenuRecentComparisons})
        texts.push_back(text);
    for (const char* text : texts)
        EXPECT_NE(Translate(ui::kCommandContext, text), QString::fromUtf8(text)) << text;
}

// The fixed sentences of the core are the table's, word for word, and German has each of them;
// texts built from paths stay as they are.
TEST_F(LanguageTest, CoreSentencesAreTranslated)
{
    // The table is copied into string_views so that std::find compares contents rather than
    // pointers.
    const std::vector<std::string_view> table(std::begin(ui::kCoreTexts), std::end(ui::kCoreTexts));
    CStartPageDoc startPage;
    // OnNewDocument gives the start page its title, which must be one of the table's sentences
    // too.
    ASSERT_TRUE(startPage.OnNewDocument());
    const std::string startPageTitle = startPage.GetTitle();
    for (const std::string_view constant : {CCommonDocTemplate::kCreateFailedMessage, CMultiLanguage::kHelpMissingMessage,
                                            CFolderCompareDoc::kBinaryAsTextQuestion, std::string_view(startPageTitle)})
        EXPECT_NE(std::find(table.begin(), table.end(), constant), table.end()) << constant;

    ASSERT_TRUE(m_loader.LoadLanguageLibrary(m_install / "Languages/German.qm"));
    for (const char* text : ui::kCoreTexts)
        EXPECT_NE(ui::CoreText(text), QString::fromUtf8(text)) << text;
    EXPECT_EQ(ui::CoreText("Help file is missing!"), QStringLiteral("Die Hilfedatei fehlt!"));
    // A text that is not in the table, such as one built from paths, comes back unchanged.
    EXPECT_EQ(ui::CoreText("left : right"), QStringLiteral("left : right"));
}

TEST_F(LanguageTest, LanguageStringIsReadWithoutPuttingTheFileInForce)
{
    std::string text;
    ASSERT_TRUE(m_loader.ReadLanguageString(m_install / "Languages/German.qm", text));
    // The string starts with the language id and a newline, here "1031\n". The next check shows
    // that reading it put nothing in force.
    EXPECT_EQ(text.substr(0, 5), "1031\n");
    EXPECT_EQ(Translate("Command", "&File"), QStringLiteral("&File"));
}

TEST_F(LanguageTest, BrokenFilesAreNotTranslations)
{
    WriteFile(m_install / "Languages/Broken.qm", "not a translation at all");
    WriteFile(m_install / "Languages/Broken.png", "");
    std::string text = "unchanged";
    // Both a file that is not a translation and a file that does not exist return false and leave
    // the text as it was.
    EXPECT_FALSE(m_loader.ReadLanguageString(m_install / "Languages/Broken.qm", text));
    EXPECT_FALSE(m_loader.ReadLanguageString(m_install / "Languages/Missing.qm", text));
    EXPECT_EQ(text, "unchanged");

    CMultiLanguage language(m_loader, m_profile, m_install.Path());
    std::vector<LANGUAGE_ENTRY> list;
    // Broken.qm is not counted, so only one entry remains.
    EXPECT_EQ(language.EnumLanguages(list, false), 1);

    // A file that does not load leaves the translation in force as it was.
    ASSERT_TRUE(m_loader.LoadLanguageLibrary(m_install / "Languages/German.qm"));
    EXPECT_FALSE(m_loader.LoadLanguageLibrary(m_install / "Languages/Broken.qm"));
    EXPECT_EQ(Translate("Command", "&File"), QStringLiteral("&Datei"));
}

TEST_F(LanguageTest, LocaleChangesOnlyQt)
{
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    // Only Qt's default locale changes: 1234.5 with one decimal becomes "1.234,5", while the C
    // library's numeric and character locales read above stay the same.
    m_loader.SetThreadLocale(1031);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), ctype);
    m_loader.SetThreadLocale(0x7fff); // unknown: nothing changes
    EXPECT_EQ(QLocale().language(), QLocale::German);
    QLocale::setDefault(QLocale::c());
}

TEST_F(LanguageTest, LanguageNames)
{
    const struct
    {
        std::uint16_t m_nId;
        const char* m_native;
        const char* m_english;
    } cases[] = {{1031, "Deutsch", "German"}, {1036, "français", "French"}, {0x7fff, "", ""}};
    for (const auto& c : cases)
    {
        std::string native = "x", localized = "x", english = "x";
        m_loader.GetLanguageNames(c.m_nId, native, localized, english);
        EXPECT_EQ(native, c.m_native) << c.m_nId;
        EXPECT_EQ(english, c.m_english) << c.m_nId;
        EXPECT_EQ(localized, c.m_english) << c.m_nId; // no translation in force
    }
    // With German in force, a language is named in German too.
    ASSERT_TRUE(m_loader.LoadLanguageLibrary(m_install / "Languages/German.qm"));
    std::string native, localized, english;
    // With German in force, the localized name is given in German while the English name stays
    // English.
    m_loader.GetLanguageNames(1036, native, localized, english);
    EXPECT_EQ(localized, "Französisch");
    EXPECT_EQ(english, "French");
}

} // namespace
