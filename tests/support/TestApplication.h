#pragma once

#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "platform/Registry.h"
#include "support/ScriptedUserInterface.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The application with a scripted user interface, its settings and recent comparisons in a
// temporary folder of its own. Construct, adjust settings or factories, then Start.
class TestApplication
{
public:
    TestApplication();
    ~TestApplication();

    // A new application object on the same settings (the old one exits first).
    void Recreate();
    // Exits and destroys the application object.
    void Exit();
    // InitInstance with the arguments after the program name.
    bool Start(std::vector<std::string> args = {});
    CVandrelApp& App() { return *m_app; }

    TempDir m_temp;
    ScopedEnv m_dataDir;
    platform::Registry m_registry;
    CBuiltInLanguageLoader m_languages;
    ScriptedUserInterface m_ui;
    std::unique_ptr<CVandrelApp> m_app;
    bool m_bStarted = false;
};

} // namespace testsupport
