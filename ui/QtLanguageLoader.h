#pragma once

#include "app/MultiLanguage.h"

#include <QLocale>

#include <memory>

class QTranslator;

// The language loader of the Qt program: a translation is a Qt ".qm" file, put in force by
// installing a QTranslator in the application, which makes every widget retranslate itself.
//
// String 999 of a translation is the translation of the source text "999" in the context
// "Language" (kLanguageContext, kLanguageSource); in the .ts file:
//     <context><name>Language</name>
//       <message><source>999</source><translation>1031&#x0a;translator&#x0a;comments</translation></message>
//     </context>
class CQtLanguageLoader : public ILanguageLoader
{
public:
    static constexpr const char* kLanguageContext = "Language";
    static constexpr const char* kLanguageSource = "999";

    CQtLanguageLoader();
    ~CQtLanguageLoader() override;

    bool ReadLanguageString(const std::string& path, std::string& text) override;
    bool LoadLanguageLibrary(const std::string& path) override;
    void ReleaseLanguageLibrary() override;
    // Sets the default QLocale only: numbers and dates of the widgets follow it, while the C
    // locale of the process stays as it is.
    void SetThreadLocale(std::uint16_t languageId) override;
    void GetLanguageNames(std::uint16_t languageId, std::string& nativeName, std::string& localizedName,
                          std::string& englishName) override;

    // The locale of a language id; QLocale::C for an id we do not know.
    static QLocale LocaleOfLanguage(std::uint16_t languageId);

private:
    std::unique_ptr<QTranslator> m_translator; // the translation in force, installed
};
