#pragma once

#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "platform/Registry.h"

#include <iostream>
#include <memory>

void ReportSettingsProblems(platform::Registry& registry);

// The program's core without windows, on the user's settings, which a run from a script reads and
// never changes. The command line is resolved only once they are read, so that the user's default
// methods, options, filters, rules and line filter apply to it as they do in the program.
class CHeadlessProgram
{
public:
    CHeadlessProgram() : m_registry(platform::Registry::DefaultDirectory()) { m_registry.SetReadOnly(true); }
    ~CHeadlessProgram() { ReportSettingsProblems(m_registry); }
    CHeadlessProgram(const CHeadlessProgram&) = delete;
    CHeadlessProgram& operator=(const CHeadlessProgram&) = delete;

    bool Start()
    {
        m_pApp = std::make_unique<CVandrelApp>(m_ui, m_dialogs, m_registry, m_languages);
        const bool started = m_pApp->InitHeadless();
        // Said before the comparison's output, as the program says it before it opens one.
        ReportSettingsProblems(m_registry);
        return started;
    }
    CVandrelApp& App() { return *m_pApp; }

private:
    platform::Registry m_registry;
    CHeadlessUserInterface m_ui{std::cerr, "quorvane-cli: "};
    CBuiltInLanguageLoader m_languages;
    CHeadlessDialogs m_dialogs;
    std::unique_ptr<CVandrelApp> m_pApp; // last: it goes first
};
