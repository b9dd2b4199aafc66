#pragma once

#include "app/MultiLanguage.h"

// The language loader of a run without a toolkit (the command line): only the built-in texts, no
// translation is ever read or put in force.
class CBuiltInLanguageLoader : public ILanguageLoader
{
public:
    bool ReadLanguageString(const std::string&, std::string&) override { return false; }
    bool LoadLanguageLibrary(const std::string&) override { return false; }
    void ReleaseLanguageLibrary() override {}
    void SetThreadLocale(std::uint16_t) override {}
    void GetLanguageNames(std::uint16_t, std::string&, std::string&, std::string&) override {}
};
