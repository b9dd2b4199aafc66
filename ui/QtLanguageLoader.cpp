/*
 * Loads and installs Qt translation files and maps the program's numeric language ids to Qt
 * locales and names through one fixed table. A candidate file can be read for its description
 * without being installed. Installing a file replaces the translator in force only after the new
 * file has loaded and proved non-empty. Ids that are not in the table give the C locale and empty
 * names.
 */
#include "ui/QtLanguageLoader.h"

#include <QCoreApplication>
#include <QTranslator>

namespace
{

struct LANGUAGE_LOCALE
{
    std::uint16_t m_nLanguageId;
    QLocale::Language m_language;
    QLocale::Territory m_territory;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it unchanged,
    // so GetLanguageNames can pass this pointer straight to translate.
    const char* m_englishName; // also the source text of the name in the user's language
};

// Language ids of the translations the program may be given, with their locales.
constexpr LANGUAGE_LOCALE kLanguageLocales[] = {
    {1025, QLocale::Arabic, QLocale::SaudiArabia, QT_TRANSLATE_NOOP("LanguageName", "Arabic")},
    {1028, QLocale::Chinese, QLocale::Taiwan, QT_TRANSLATE_NOOP("LanguageName", "Chinese")},
    {1029, QLocale::Czech, QLocale::CzechRepublic, QT_TRANSLATE_NOOP("LanguageName", "Czech")},
    {1030, QLocale::Danish, QLocale::Denmark, QT_TRANSLATE_NOOP("LanguageName", "Danish")},
    {1031, QLocale::German, QLocale::Germany, QT_TRANSLATE_NOOP("LanguageName", "German")},
    {1032, QLocale::Greek, QLocale::Greece, QT_TRANSLATE_NOOP("LanguageName", "Greek")},
    {1033, QLocale::English, QLocale::UnitedStates, QT_TRANSLATE_NOOP("LanguageName", "English")},
    {1034, QLocale::Spanish, QLocale::Spain, QT_TRANSLATE_NOOP("LanguageName", "Spanish")},
    {1035, QLocale::Finnish, QLocale::Finland, QT_TRANSLATE_NOOP("LanguageName", "Finnish")},
    {1036, QLocale::French, QLocale::France, QT_TRANSLATE_NOOP("LanguageName", "French")},
    {1037, QLocale::Hebrew, QLocale::Israel, QT_TRANSLATE_NOOP("LanguageName", "Hebrew")},
    {1038, QLocale::Hungarian, QLocale::Hungary, QT_TRANSLATE_NOOP("LanguageName", "Hungarian")},
    {1040, QLocale::Italian, QLocale::Italy, QT_TRANSLATE_NOOP("LanguageName", "Italian")},
    {1041, QLocale::Japanese, QLocale::Japan, QT_TRANSLATE_NOOP("LanguageName", "Japanese")},
    {1042, QLocale::Korean, QLocale::SouthKorea, QT_TRANSLATE_NOOP("LanguageName", "Korean")},
    {1043, QLocale::Dutch, QLocale::Netherlands, QT_TRANSLATE_NOOP("LanguageName", "Dutch")},
    {1044, QLocale::NorwegianBokmal, QLocale::Norway, QT_TRANSLATE_NOOP("LanguageName", "Norwegian Bokmål")},
    {1045, QLocale::Polish, QLocale::Poland, QT_TRANSLATE_NOOP("LanguageName", "Polish")},
    {1046, QLocale::Portuguese, QLocale::Brazil, QT_TRANSLATE_NOOP("LanguageName", "Portuguese")},
    {1049, QLocale::Russian, QLocale::Russia, QT_TRANSLATE_NOOP("LanguageName", "Russian")},
    {1050, QLocale::Croatian, QLocale::Croatia, QT_TRANSLATE_NOOP("LanguageName", "Croatian")},
    {1051, QLocale::Slovak, QLocale::Slovakia, QT_TRANSLATE_NOOP("LanguageName", "Slovak")},
    {1053, QLocale::Swedish, QLocale::Sweden, QT_TRANSLATE_NOOP("LanguageName", "Swedish")},
    {1055, QLocale::Turkish, QLocale::Turkey, QT_TRANSLATE_NOOP("LanguageName", "Turkish")},
    {1058, QLocale::Ukrainian, QLocale::Ukraine, QT_TRANSLATE_NOOP("LanguageName", "Ukrainian")},
    {1060, QLocale::Slovenian, QLocale::Slovenia, QT_TRANSLATE_NOOP("LanguageName", "Slovenian")},
    {2052, QLocale::Chinese, QLocale::China, QT_TRANSLATE_NOOP("LanguageName", "Chinese")},
    {2055, QLocale::German, QLocale::Switzerland, QT_TRANSLATE_NOOP("LanguageName", "German")},
    {2057, QLocale::English, QLocale::UnitedKingdom, QT_TRANSLATE_NOOP("LanguageName", "English")},
    {2070, QLocale::Portuguese, QLocale::Portugal, QT_TRANSLATE_NOOP("LanguageName", "Portuguese")},
    {3079, QLocale::German, QLocale::Austria, QT_TRANSLATE_NOOP("LanguageName", "German")},
    {3082, QLocale::Spanish, QLocale::Spain, QT_TRANSLATE_NOOP("LanguageName", "Spanish")},
};

// The translation's description (see the header); listed here so that the translation tools
// keep it in the .ts file.
[[maybe_unused]] constexpr const char* kLanguageString = QT_TRANSLATE_NOOP("Language", "999");

const LANGUAGE_LOCALE* FindLanguage(std::uint16_t languageId)
{
    // A linear scan in which the first entry with the id wins.
    for (const LANGUAGE_LOCALE& entry : kLanguageLocales)
        if (entry.m_nLanguageId == languageId)
            return &entry;
    return nullptr;
}

QString ToQString(const std::string& text)
{
    // The explicit size is used instead of stopping at a terminating NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CQtLanguageLoader::CQtLanguageLoader() = default;

CQtLanguageLoader::~CQtLanguageLoader()
{
    // The translator is removed from the application before it is deleted.
    ReleaseLanguageLibrary();
}

QLocale CQtLanguageLoader::LocaleOfLanguage(std::uint16_t languageId)
{
    const LANGUAGE_LOCALE* entry = FindLanguage(languageId);
    // An unknown id gives the C locale, which SetThreadLocale reads as no match.
    return entry != nullptr ? QLocale(entry->m_language, entry->m_territory) : QLocale::c();
}

bool CQtLanguageLoader::ReadLanguageString(const std::string& path, std::string& text)
{
    // A local translator that is never installed, so reading a file's description leaves the
    // translation in force untouched.
    QTranslator translator;
    if (!translator.load(ToQString(path)))
        return false;
    const QString value = translator.translate(kLanguageContext, kLanguageSource);
    // A file that loads but has no description counts as unusable, and text is left unchanged.
    if (value.isEmpty())
        return false;
    text = value.toStdString();
    return true;
}

bool CQtLanguageLoader::LoadLanguageLibrary(const std::string& path)
{
    auto translator = std::make_unique<QTranslator>();
    // An empty translation would not install; the one in force stays.
    if (!translator->load(ToQString(path)) || translator->isEmpty())
        return false;
    ReleaseLanguageLibrary();
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application keeps only the pointer while the translator is installed, so this member
    // keeps the object alive.
    m_translator = std::move(translator);
    return true;
}

void CQtLanguageLoader::ReleaseLanguageLibrary()
{
    if (m_translator)
    {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
}

void CQtLanguageLoader::SetThreadLocale(std::uint16_t languageId)
{
    const QLocale locale = LocaleOfLanguage(languageId);
    // An id that is not in the table leaves Qt's default locale as it was; for example, 1031 sets
    // German (Germany).
    if (locale.language() != QLocale::C)
        QLocale::setDefault(locale);
}

void CQtLanguageLoader::GetLanguageNames(std::uint16_t languageId, std::string& nativeName,
                                         std::string& localizedName, std::string& englishName)
{
    const LANGUAGE_LOCALE* entry = FindLanguage(languageId);
    if (entry == nullptr)
    {
        // All three outputs are cleared rather than left holding their earlier contents.
        nativeName.clear();
        localizedName.clear();
        englishName.clear();
        return;
    }
    englishName = entry->m_englishName;
    // Qt gives the language's name in that language, so entries that share a language, such as
    // 1031 and 3079, can differ only by territory.
    nativeName = QLocale(entry->m_language, entry->m_territory).nativeLanguageName().toStdString();
    // Qt names a language only in itself; the translation in force names it in the user's
    // language, and without one the English name stands.
    localizedName = QCoreApplication::translate("LanguageName", entry->m_englishName).toStdString();
}
