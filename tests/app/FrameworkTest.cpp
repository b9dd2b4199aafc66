/*
 * Tests the document/view framework through tracing classes: a document, a view and a frame that
 * each register command handlers writing into g_trace, plus an application with handlers of its
 * own. The fixture registers one document template whose factories make a TracingDoc and a
 * TracingFrame that owns one TracingView, so every document opened gets that chain. Commands go
 * from the active view through its document and frame to the application and stop at the first
 * handler. The tests also cover update handlers, titles and numbering, failures to open, the
 * question before closing a modified document, idle refreshes and messages posted to frames.
 */
#include "app/framework/CommonDoc.h"
#include "app/framework/CommonDocTemplate.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/View.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Shared log of handled commands and closes; the fixture clears it so each test starts empty.
std::vector<std::string> g_trace;

// A target that records which object handled a command.
class TracingDoc : public CCommonDoc
{
public:
    // The frame handles command 2 as well, and command 3 has an update handler that disables it,
    // so routing order and disabling can both be observed.
    explicit TracingDoc(bool openSucceeds = true) : m_bOpenSucceeds(openSucceeds)
    {
        OnCommand(2, [] { g_trace.push_back("doc:2"); });
        OnCommand(3, [] { g_trace.push_back("doc:3"); }, [](CCmdUI& ui) { ui.Enable(false); });
    }
    // Records the path and returns the configured result, which lets a test make opening fail.
    bool OnOpenDocument(const std::string& path) override
    {
        m_strOpened = path;
        return m_bOpenSucceeds;
    }
    bool OnSaveDocument(const std::string& path) override
    {
        m_saved.push_back(path);
        return true;
    }
    // Logs the title at close so a test can see which document was closed.
    void OnCloseDocument() override { g_trace.push_back("close:" + GetTitle()); }

    bool m_bOpenSucceeds;
    std::string m_strOpened;
    std::vector<std::string> m_saved;
};

class TracingView : public CView
{
public:
    TracingView()
    {
        // Only the view handles command 1, so it shows the first stop on the route.
        OnCommand(1, [] { g_trace.push_back("view:1"); });
    }
    // Keeps each hint and sender so tests can check which view was told of an update, and by whom.
    void OnUpdate(CView* sender, long hint, void*) override
    {
        m_updates.push_back(hint);
        m_senders.push_back(sender);
    }
    void OnTimer(unsigned id) override { m_timers.push_back(id); }

    std::vector<long> m_updates;
    std::vector<CView*> m_senders;
    std::vector<unsigned> m_timers;
};

// A frame that owns one view, as the user interface's frames do.
class TracingFrame : public CCommonFrame
{
public:
    // The view, a member built before this body runs, is attached to the document here, before any
    // command or update arrives.
    explicit TracingFrame(CCommonDoc& document) : CCommonFrame(document)
    {
        document.AddView(&m_view);
        // The document also handles 2 and the application also handles 4, so these show that the
        // route stops at the first handler.
        OnCommand(2, [] { g_trace.push_back("frame:2"); });
        OnCommand(4, [] { g_trace.push_back("frame:4"); });
    }
    void OnUpdateFrameTitle() override { ++m_nTitleUpdates; }
    void OnPostedMessage(const CPostedMessage& message) override { m_messages.push_back(message.m_nMessage); }

    TracingView m_view;
    int m_nTitleUpdates = 0;
    std::vector<unsigned> m_messages;
};

class TestApp : public CFrameworkApp
{
public:
    explicit TestApp(IUserInterface& ui) : CFrameworkApp(ui)
    {
        OnCommand(4, [] { g_trace.push_back("app:4"); });
        OnCommand(5, [] { g_trace.push_back("app:5"); });
        // The range covers 100 through 109 inclusive and passes the id along; 110 falls outside
        // it.
        OnCommandRange(100, 109, [](unsigned id) { g_trace.push_back("app:" + std::to_string(id)); });
    }
};

class FrameworkTest : public ::testing::Test
{
protected:
    FrameworkTest() : m_app(m_ui)
    {
        g_trace.clear();
        // The document string is split at line breaks. Its first field is empty and the next
        // fields read Text, so new documents are titled Text1, Text2 and so on.
        auto docTemplate = std::make_unique<CCommonDocTemplate>(
            130, "\nText\nText\nText Files (*.txt)\n.txt\nText.File\nText File",
            [this] { return std::make_unique<TracingDoc>(m_bOpenSucceeds); });
        docTemplate->SetFrameFactory([](CCommonDoc& document) { return std::make_unique<TracingFrame>(document); });
        m_pTemplate = &m_app.AddDocTemplate(std::move(docTemplate));
    }

    // Valid only for documents of this template, whose frames are TracingFrame.
    static TracingFrame& FrameOf(CCommonDoc* document) { return static_cast<TracingFrame&>(*document->GetFrame()); }

    testsupport::ScriptedUserInterface m_ui;
    TestApp m_app;
    CCommonDocTemplate* m_pTemplate = nullptr;
    bool m_bOpenSucceeds = true;
};

TEST_F(FrameworkTest, CommandsTravelFromTheViewToTheApplicationAndStopAtTheFirstHandler)
{
    // With no document open, only the application can handle 4.
    EXPECT_TRUE(m_app.ExecuteCommand(4)); // no document: the application
    ASSERT_NE(m_pTemplate->OpenDocumentFile(""), nullptr);
    for (unsigned id : {1u, 2u, 4u, 5u, 103u})
        EXPECT_TRUE(m_app.ExecuteCommand(id)) << id;
    EXPECT_FALSE(m_app.ExecuteCommand(6));
    EXPECT_FALSE(m_app.ExecuteCommand(110));
    // Command 2 reached the document, not the frame, and 4 reached the frame, not the application;
    // 6 and 110 have no handler and returned false.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"app:4", "view:1", "doc:2", "frame:4", "app:5", "app:103"}));
}

TEST_F(FrameworkTest, UpdateHandlersDecideAndUnhandledCommandsAreDisabled)
{
    ASSERT_NE(m_pTemplate->OpenDocumentFile(""), nullptr);
    EXPECT_TRUE(m_app.UpdateCommand(2).m_bEnabled);
    EXPECT_FALSE(m_app.UpdateCommand(3).m_bEnabled);
    EXPECT_FALSE(m_app.UpdateCommand(6).m_bEnabled);
    // A disabled command is not run when it arrives anyway (a shortcut).
    EXPECT_TRUE(m_app.ExecuteCommand(3));
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(FrameworkTest, NewDocumentsAreNumberedAndOpenedOnesTakeTheirPathsName)
{
    CCommonDoc* first = m_pTemplate->OpenDocumentFile("");
    CCommonDoc* second = m_pTemplate->OpenDocumentFile("");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), "Text1");
    EXPECT_EQ(second->GetTitle(), "Text2");
    m_app.CloseDocument(*first);
    // Closing Text1 frees its number, so the next new document takes Text1 again rather than
    // Text3.
    EXPECT_EQ(m_pTemplate->OpenDocumentFile("")->GetTitle(), "Text1");

    CCommonDoc* opened = m_pTemplate->OpenDocumentFile("/data/notes.txt");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<TracingDoc*>(opened)->m_strOpened, "/data/notes.txt");
    EXPECT_EQ(opened->GetPathName(), "/data/notes.txt");
    // An opened document's title is the last component of its path.
    EXPECT_EQ(opened->GetTitle(), "notes.txt");
    EXPECT_EQ(m_app.GetActiveDocument(), opened);
    EXPECT_EQ(m_app.GetActiveView(), &FrameOf(opened).m_view);
    // Opening sends the view one initial update with hint 0.
    EXPECT_EQ(FrameOf(opened).m_view.m_updates, std::vector<long>{0}); // the initial update
}

TEST_F(FrameworkTest, FailuresToCreateOrOpenLeaveNothingOpen)
{
    m_bOpenSucceeds = false;
    EXPECT_EQ(m_pTemplate->OpenDocumentFile("/missing.txt"), nullptr);
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    EXPECT_TRUE(m_ui.m_messages.empty()); // the document reports its own failure

    // A factory that returns no frame makes the open fail, and the new document is discarded.
    m_pTemplate->SetFrameFactory([](CCommonDoc&) { return std::unique_ptr<CCommonFrame>(); });
    m_bOpenSucceeds = true;
    EXPECT_EQ(m_pTemplate->OpenDocumentFile(""), nullptr);
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());

    // A template without a document factory cannot create documents. This case and the frameless
    // one each add one message, two in all.
    CCommonDocTemplate& unavailable = m_app.AddDocTemplate(std::make_unique<CCommonDocTemplate>(123, "", nullptr));
    EXPECT_FALSE(unavailable.CanCreateDocuments());
    EXPECT_EQ(unavailable.OpenDocumentFile(""), nullptr);
    EXPECT_EQ(m_ui.m_messages, (std::vector<std::string>(2, "Failed to create empty document.")));
}

TEST_F(FrameworkTest, ViewsHearEveryUpdateButTheirOwnAndTitlesReachTheFrame)
{
    CCommonDoc* document = m_pTemplate->OpenDocumentFile("");
    TracingFrame& frame = FrameOf(document);
    TracingView other;
    document->AddView(&other);
    // The sender is skipped: its own view keeps only the initial 0, while the added view gets 7.
    document->UpdateAllViews(&frame.m_view, 7);
    EXPECT_EQ(frame.m_view.m_updates, std::vector<long>{0});
    EXPECT_EQ(other.m_updates, std::vector<long>{7});
    EXPECT_EQ(other.m_senders, std::vector<CView*>{&frame.m_view});

    const int before = frame.m_nTitleUpdates;
    document->SetModifiedFlag(true);
    document->SetModifiedFlag(true);
    document->SetTitle("x");
    // Setting the flag twice changes the title once and SetTitle changes it once more, hence
    // before + 2.
    EXPECT_EQ(frame.m_nTitleUpdates, before + 2);
    document->RemoveView(&other);
    // Removing the view also detaches it from the document.
    EXPECT_EQ(other.GetDocument(), nullptr);
}

TEST_F(FrameworkTest, ClosingAModifiedDocumentAsksAndFollowsTheAnswer)
{
    auto* document = static_cast<TracingDoc*>(m_pTemplate->OpenDocumentFile("/data/a.txt"));
    document->SetModifiedFlag(true);

    // The scripted interface consumes its answers in order. Cancel keeps the document open, and
    // the prompt names the document's path.
    m_ui.m_answers = {IDCANCEL};
    EXPECT_FALSE(m_app.CloseDocument(*document));
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(m_ui.m_messages.back(), "Save changes to /data/a.txt?");

    m_ui.m_answers = {IDYES};
    EXPECT_TRUE(m_app.CloseDocument(*document));
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    EXPECT_EQ(g_trace, std::vector<std::string>{"close:a.txt"});

    // An untitled document asks for a path; refusing it keeps the document.
    CCommonDoc* untitled = m_pTemplate->OpenDocumentFile("");
    untitled->SetModifiedFlag(true);
    m_ui.m_answers = {IDYES};
    // Yes on an untitled document asks for a file. With no file answer the save is refused and the
    // close fails.
    EXPECT_FALSE(m_app.CloseDocument(*untitled));
    m_ui.m_answers = {IDYES};
    m_ui.m_fileAnswers = {{"/data/new.txt"}};
    // With a path given, the save goes there and the close succeeds.
    EXPECT_TRUE(m_app.CloseDocument(*untitled));
}

TEST_F(FrameworkTest, CloseAllButOneKeepsTheActiveDocument)
{
    CCommonDoc* a = m_pTemplate->OpenDocumentFile("");
    m_pTemplate->OpenDocumentFile("");
    CCommonDoc* c = m_pTemplate->OpenDocumentFile("");
    EXPECT_EQ(m_app.GetActiveDocument(), c);
    // The document passed in is kept and stays active; the other two close.
    EXPECT_TRUE(m_app.CloseAllDocuments(c));
    EXPECT_EQ(m_app.GetAllDocuments(), std::vector<CCommonDoc*>{c});
    EXPECT_EQ(m_app.GetActiveDocument(), c);
    (void)a;
    // With no argument every document closes, leaving no frame and no view to route commands to.
    EXPECT_TRUE(m_app.CloseAllDocuments());
    EXPECT_EQ(m_app.GetActiveFrame(), nullptr);
    EXPECT_FALSE(m_app.ExecuteCommand(1)); // no view is left to take it
}

TEST_F(FrameworkTest, APendingRefreshReachesEveryViewOnceAtIdleTime)
{
    CCommonDoc* a = m_pTemplate->OpenDocumentFile("");
    CCommonDoc* b = m_pTemplate->OpenDocumentFile("");
    // The idle pass before the request delivers no timer. After the request one pass delivers 9754
    // to every view and the next adds nothing, so the refresh runs once.
    m_app.OnIdle();
    m_app.RequestViewRefresh();
    m_app.OnIdle();
    m_app.OnIdle();
    EXPECT_EQ(FrameOf(a).m_view.m_timers, std::vector<unsigned>{9754});
    EXPECT_EQ(FrameOf(b).m_view.m_timers, std::vector<unsigned>{9754});
}

TEST_F(FrameworkTest, PostedMessagesReachTheirFrameAndAreDroppedOnceItIsGone)
{
    CCommonDoc* document = m_pTemplate->OpenDocumentFile("");
    const WindowId id = document->GetFrame()->GetWindowId();
    // A message addressed to the frame's window id reaches OnPostedMessage and the call returns
    // true. Once the document closes the id finds no frame, and the message is dropped with false.
    EXPECT_TRUE(m_app.DispatchPostedMessage(CPostedMessage{id, WM_ITEM_REFRESH, 0, 0, {}}));
    EXPECT_EQ(FrameOf(document).m_messages, std::vector<unsigned>{WM_ITEM_REFRESH});
    m_app.CloseDocument(*document);
    EXPECT_FALSE(m_app.DispatchPostedMessage(CPostedMessage{id, WM_ITEM_REFRESH, 0, 0, {}}));
}

TEST(DocTemplateTest, DocumentStringFieldsAreSplitAtLineBreaks)
{
    // The first two fields are empty lines. They stay empty strings instead of the later fields
    // shifting forward.
    CCommonDocTemplate docTemplate(110, "\n\nComparison\nComparison Files (*.cmp)\n.cmp\nComparison.File\nComparison File",
                                   nullptr);
    EXPECT_EQ(docTemplate.GetDocString(CCommonDocTemplate::windowTitle), "");
    EXPECT_EQ(docTemplate.GetDocString(CCommonDocTemplate::docName), "");
    EXPECT_EQ(docTemplate.GetDocString(CCommonDocTemplate::fileNewName), "Comparison");
    EXPECT_EQ(docTemplate.GetDocString(CCommonDocTemplate::filterExt), ".cmp");
    EXPECT_EQ(docTemplate.GetDocString(CCommonDocTemplate::regFileTypeName), "Comparison File");
    // Asking for a field beyond the end of the string gives an empty string.
    CCommonDocTemplate shortString(1, "a\nb", nullptr);
    EXPECT_EQ(shortString.GetDocString(CCommonDocTemplate::filterName), "");
}

} // namespace
