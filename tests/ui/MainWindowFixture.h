/*
 * Builds the program's application over a Qt user interface and a registry in a temporary folder,
 * ready for main window tests. Text comparisons are wired to StubCompareDoc inside
 * StubCompareFrame, so opening one records worker messages and timer broadcasts without comparing
 * anything. A modal hook records every message box text and dialog class and answers them from
 * fields that tests may set beforehand. Stop and Restart tear down the application and rebuild it
 * over the same registry folder, so settings written with SetSetting take effect at the next
 * Start.
 */
#pragma once

// The program's main window under test: the application with the Qt user interface, whose dialogs
// and message boxes are answered by the test, and a text comparison that stands still.
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/View.h"
#include "comparedoc/CompareDoc.h"
#include "definitions/CompareParamsFactory.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"
#include "ui/DocumentFrames.h"
#include "ui/MainWindow.h"
#include "ui/QtFrame.h"
#include "ui/QtUserInterface.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mainwindowtest
{

using testsupport::TempDir;
using testsupport::WriteFile;

// A text comparison that takes its definition without comparing: the window around it is under
// test. It records the messages workers post to its frame.
class StubCompareDoc : public CCompareDoc
{
public:
    StubCompareDoc(ICompareDocHost& host, const CGeneralOptions& options)
        : CCompareDoc(COMPARE_TYPE_TEXT, host, options)
    {
    }
    // The base's handling of the definition is kept, and a failure there is passed on. On success,
    // the result is marked different without comparing anything.
    bool OpenComparison(const CCompareParams& params) override
    {
        if (!CCompareDoc::OpenComparison(params))
            return false;
        m_result.SetStatus(RESULT_DIFFERENT);
        return true;
    }
    // Only the message number is kept, in arrival order.
    void OnPostedMessage(const CPostedMessage& message) override { m_received.push_back(message.m_nMessage); }
    std::vector<unsigned> m_received;
};

// Records the broadcasts the application's idle work sends to the views.
class TimerView : public CView
{
public:
    // Timer ids are kept in arrival order, so tests can see which broadcasts reached the active
    // view.
    void OnTimer(unsigned id) override { m_timers.push_back(id); }
    std::vector<unsigned> m_timers;
};

// A comparison frame with a menu of its own, shown while it is active.
class StubCompareFrame : public CQtFrame
{
public:
    StubCompareFrame(CCommonDoc& document, IQtFrameHost& host)
        : CQtFrame(document, host), m_menu(QStringLiteral("&Compare"))
    {
        // The page is a plain label. The view is added to the document and made active so that the
        // application's broadcasts reach it.
        SetPage(new QLabel(QStringLiteral("comparison")));
        document.AddView(&m_view);
        SetActiveView(&m_view);
    }
    // FrameMenus is const but hands out a non-const pointer to the frame's own menu, which lives
    // as long as the frame.
    QList<QMenu*> FrameMenus() const override { return {const_cast<QMenu*>(&m_menu)}; }
    TimerView m_view;
    QMenu m_menu;
};

inline QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

class MainWindowTest : public ::testing::Test
{
protected:
    // m_temp is declared before m_dataDir, so it exists when the data folder variable is pointed
    // into it. The variable is restored when the fixture ends.
    MainWindowTest() : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data")
    {
        WriteFile(m_temp / "a.txt", "first line\nsecond line\n");
        WriteFile(m_temp / "b.txt", "other\n");
        // The frames are registered before CreateApp, so the application finds the stub frame for
        // IDR_TEXTCOMPARE.
        RegisterDocumentFrames();
        RegisterQtFrameFactory(
            IDR_TEXTCOMPARE, [](CCommonDoc& document, IQtFrameHost& host)
            { return std::unique_ptr<CCommonFrame>(std::make_unique<StubCompareFrame>(document, host)); });
        CreateApp();
    }

    // Stop returns at once when the application is already gone, so a test may call it before
    // teardown.
    ~MainWindowTest() override { Stop(); }

    void CreateApp()
    {
        m_registry = std::make_unique<platform::Registry>(m_temp / "registry");
        m_ui = std::make_unique<CQtUserInterface>();
        // Message boxes and dialogs never block: each is recorded and answered as told.
        m_ui->SetModalHook(
            [this](QDialog& dialog)
            {
                // For a message box, the text is recorded and answered with m_messageAnswer. Any
                // other dialog has its class name recorded and is answered by m_dialogAnswer, or
                // rejected when none is set.
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                {
                    m_messages.push_back(box->text().toStdString());
                    return static_cast<int>(m_messageAnswer);
                }
                m_dialogs.push_back(dialog.metaObject()->className());
                return m_dialogAnswer ? m_dialogAnswer(dialog) : static_cast<int>(QDialog::Rejected);
            });
        m_app = std::make_unique<CVandrelApp>(*m_ui, *m_ui, *m_registry, m_languages);
        // Every text comparison the application opens becomes a StubCompareDoc built over the
        // application and its current general options.
        m_app->SetDocumentFactory(IDR_TEXTCOMPARE, [this] {
            return std::make_unique<StubCompareDoc>(*m_app, m_app->GetGeneralOptions());
        });
    }

    void Stop()
    {
        if (m_app == nullptr)
            return;
        // The application is shut down and destroyed before the user interface and the registry it
        // was built over.
        m_app->ExitInstance();
        m_app.reset();
        m_ui.reset();
        m_registry.reset();
    }

    void Restart()
    {
        Stop();
        CreateApp();
    }

    void SetSetting(const char* name, int value)
    {
        platform::Profile profile(*m_registry);
        // The setting is written straight to the registry, so it is read by the application the
        // next time it starts.
        profile.WriteProfileInt(CGeneralOptions::kSection, name, value);
    }

    bool Start(std::vector<std::string> args = {})
    {
        // The program name is put first, like argv[0]: Start({"a.txt"}) passes {"quorvane",
        // "a.txt"}.
        args.insert(args.begin(), "quorvane");
        return m_app->InitInstance(args);
    }

    CMainWindow& Window() const { return *m_ui->MainWindow(); }
    QTabWidget& Tabs() const { return *Window().Tabs(); }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tabs().count(); ++i)
            texts << Tabs().tabText(i);
        return texts;
    }

    CCompareDoc* OpenText(const std::string& left, const std::string& right)
    {
        std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_TEXT);
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        return m_app->OpenComparison(*params);
    }

    void Trigger(unsigned id)
    {
        QAction* action = Window().CommandAction(id);
        // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
        // after a missing action.
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }

    TempDir m_temp;
    testsupport::ScopedEnv m_dataDir;
    CBuiltInLanguageLoader m_languages;
    std::unique_ptr<platform::Registry> m_registry;
    std::unique_ptr<CQtUserInterface> m_ui;
    std::unique_ptr<CVandrelApp> m_app;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_dialogs;
    // Message boxes are answered with Ok unless a test sets another button.
    QMessageBox::StandardButton m_messageAnswer = QMessageBox::Ok;
    std::function<int(QDialog&)> m_dialogAnswer;
};

} // namespace mainwindowtest
