#pragma once

#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "platform/Registry.h"

#include <iostream>
#include <memory>

void ReportSettingsProblems(platform::Registry& registry);

// Builds that look for leaks free everything before the process ends.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreeBeforeExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
inline constexpr bool kFreeBeforeExit = true;
#else
inline constexpr bool kFreeBeforeExit = false;
#endif
#else
inline constexpr bool kFreeBeforeExit = false;
#endif

// The program's core without windows, on the user's settings, which a run from a script reads and
// never changes. The command line is resolved only once they are read, so that the user's default
// methods, options, filters, rules and line filter apply to it as they do in the program.
class CHeadlessProgram
{
public:
    CHeadlessProgram() : m_registry(platform::Registry::DefaultDirectory()) { m_registry.SetReadOnly(true); }
    ~CHeadlessProgram()
    {
        ReportSettingsProblems(m_registry);
        if (s_bEndWithoutTeardown)
            (void)m_pApp.release();
    }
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
    // The program's documents are left for the end of the process, which is near and takes their
    // memory back at once: freeing a large comparison's tree object by object costs about a tenth of
    // its run. Nothing the documents hold needs closing (settings are read-only here, no file is open).
    void LeaveToProcessExit() { s_bEndWithoutTeardown = !kFreeBeforeExit; }
    // True once a run has left its documents to the end of the process: the program's other
    // long-lived parts (the read threads with their buffers and rings, the object pools) are then
    // left to it as well, since taking them apart one by one costs more than the process's end.
    static bool EndsWithoutTeardown() { return s_bEndWithoutTeardown; }

private:
    platform::Registry m_registry;
    CHeadlessUserInterface m_ui{std::cerr, "quorvane-cli: "};
    CBuiltInLanguageLoader m_languages;
    CHeadlessDialogs m_dialogs;
    // One program runs one command per process: what it leaves to the process's end is decided once.
    static inline bool s_bEndWithoutTeardown = false;
    std::unique_ptr<CVandrelApp> m_pApp; // last: it goes first
};
