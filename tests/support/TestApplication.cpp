/*
 * Builds the application over a temporary folder. Members construct in declaration order, so
 * m_temp exists before the data-directory variable and the registry point into it, and m_app is
 * built last. Exit calls ExitInstance only after a Start, and Recreate reuses the same settings.
 */
#include "support/TestApplication.h"

namespace testsupport {

TestApplication::TestApplication()
    : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data"), m_registry(m_temp / "registry"),
      m_app(std::make_unique<CVandrelApp>(m_ui, m_ui, m_registry, m_languages))
{
}

TestApplication::~TestApplication()
{
    Exit();
}

void TestApplication::Exit()
{
    if (m_app != nullptr && m_bStarted)
        m_app->ExitInstance();
    m_bStarted = false;
    m_app.reset();
}

void TestApplication::Recreate()
{
    Exit();
    m_app = std::make_unique<CVandrelApp>(m_ui, m_ui, m_registry, m_languages);
}

bool TestApplication::Start(std::vector<std::string> args)
{
    args.insert(args.begin(), "quorvane");
    m_bStarted = true;
    return m_app->InitInstance(args);
}

} // namespace testsupport
