#include "ui/QtLanguageLoader.h"

#include <QCoreApplication>
#include <QTranslator>

#include <iterator>

namespace {

struct LANGUAGE_LOCALE
{
    std::uint16_t m_nLanguageId;
    QLocale::Language m_language;
    QLocale::Territory m_territory;
};

// Language ids of the translations the program may be given, with their locales.
constexpr LANGUAGE_LOCALE kLanguageLocales[] = {
    {1025, QLocale::Arabic, QLocale::SaudiArabia},  {1028, QLocale::Chinese, QLocale::Taiwan},
    {1029, QLocale::Czech, QLocale::CzechRepublic}, {1030, QLocale::Danish, QLocale::Denmark},
    {1031, QLocale::German, QLocale::Germany},      {1032, QLocale::Greek, QLocale::Greece},
    {1033, QLocale::English, QLocale::UnitedStates}, {1034, QLocale::Spanish, QLocale::Spain},
    {1035, QLocale::Finnish, QLocale::Finland},     {1036, QLocale::French, QLocale::France},
    {1037, QLocale::Hebrew, QLocale::Israel},       {1038, QLocale::Hungarian, QLocale::Hungary},
    {1040, QLocale::Italian, QLocale::Italy},       {1041, QLocale::Japanese, QLocale::Japan},
    {1042, QLocale::Korean, QLocale::SouthKorea},   {1043, QLocale::Dutch, QLocale::Netherlands},
    {1044, QLocale::NorwegianBokmal, QLocale::Norway}, {1045, QLocale::Polish, QLocale::Poland},
    {1046, QLocale::Portuguese, QLocale::Brazil},   {1049, QLocale::Russian, QLocale::Russia},
    {1050, QLocale::Croatian, QLocale::Croatia},    {1051, QLocale::Slovak, QLocale::Slovakia},
    {1053, QLocale::Swedish, QLocale::Sweden},      {1055, QLocale::Turkish, QLocale::Turkey},
    {1058, QLocale::Ukrainian, QLocale::Ukraine},   {1060, QLocale::Slovenian, QLocale::Slovenia},
    {2052, QLocale::Chinese, QLocale::China},       {2057, QLocale::English, QLocale::UnitedKingdom},
    {2070, QLocale::Portuguese, QLocale::Portugal}, {3079, QLocale::German, QLocale::Austria},
    {3082, QLocale::Spanish, QLocale::Spain},       {2055, QLocale::German, QLocale::Switzerland},
};

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CQtLanguageLoader::CQtLanguageLoader() = default;

CQtLanguageLoader::~CQtLanguageLoader()
{
    ReleaseLanguageLibrary();
}

QLocale CQtLanguageLoader::LocaleOfLanguage(std::uint16_t languageId)
{
    for (const LANGUAGE_LOCALE& entry : kLanguageLocales)
        if (entry.m_nLanguageId == languageId)
            return QLocale(entry.m_language, entry.m_territory);
    return QLocale::c();
}

bool CQtLanguageLoader::ReadLanguageString(const std::string& path, std::string& text)
{
    QTranslator translator;
    if (!translator.load(ToQString(path)))
        return false;
    const QString value = translator.translate(kLanguageContext, kLanguageSource);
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
    if (locale.language() != QLocale::C)
        QLocale::setDefault(locale);
}

void CQtLanguageLoader::GetLanguageNames(std::uint16_t languageId, std::string& nativeName,
                                         std::string& localizedName, std::string& englishName)
{
    const QLocale locale = LocaleOfLanguage(languageId);
    if (locale.language() == QLocale::C)
    {
        nativeName.clear();
        localizedName.clear();
        englishName.clear();
        return;
    }
    const QString english = QLocale::languageToString(locale.language());
    englishName = english.toStdString();
    nativeName = locale.nativeLanguageName().toStdString();
    // Qt names a language only in English and in itself; the translation in force may name it
    // in the user's language, and without one the English name stands.
    localizedName = QCoreApplication::translate("LanguageName", english.toUtf8().constData()).toStdString();
}
