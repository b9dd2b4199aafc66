/*
 * Sets up, for each test, a temporary folder with empty left and right roots, an application wired
 * to a scripted user interface and a registry under that folder, and a host that parents every
 * frame page inside one top-level widget. Tests write files with a fixed time through Both and
 * File, then open a comparison with Open, which stores the document in m_doc. They then find rows
 * by name with RowOf and read cells through Text and Background. The constructor registers the
 * frames before the application exists and installs the frame factories only after InitInstance.
 * The destructor calls ExitInstance while every member is still alive.
 */
#pragma once

// The window of one folder comparison under test: an application with its templates, a host for
// the frames without a main window, and the helpers the tests of its panes and of the window
// around them share.
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/Registry.h"
#include "support/ScriptedUserInterface.h"
#include "support/TestSupport.h"
#include "ui/QtFrame.h"
#include "ui/UiTestSupport.h"
#include "ui/foldercompare/FolderCompareFrameEx.h"
#include "ui/foldercompare/FolderCompareModel.h"
#include "ui/foldercompare/FolderCompareTree.h"
#include "ui/foldercompare/FolderCompareView.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace foldercomparetest
{

using testsupport::TempDir;
using testsupport::WriteFile;

// The main window's side of the frames, without a main window: the page of the frame that shows
// is kept in a plain top-level widget.
class TestFrameHost : public IQtFrameHost
{
public:
    // The page is reparented into m_window and sized to it, so every page overlaps the others in
    // that one widget. m_pages keeps pages in the order they were added, which is what tests
    // count.
    void AddFramePage(CQtFrame& frame) override
    {
        m_pages.push_back(&frame);
        frame.GetPage()->setParent(&m_window);
        frame.GetPage()->resize(m_window.size());
        frame.GetPage()->show();
    }
    // Activation is only counted, and no page is raised.
    void ActivateFramePage(CQtFrame&) override { ++m_nActivations; }
    void UpdateFramePage(CQtFrame&) override {}
    // std::erase removes every entry equal to this frame.
    void RemoveFramePage(CQtFrame& frame) override { std::erase(m_pages, &frame); }
    QIcon DocumentIcon(int) const override { return {}; }
    QWidget* HostWindow() override { return &m_window; }

    QWidget m_window;
    std::vector<CQtFrame*> m_pages;
    int m_nActivations = 0;
};

// Every file written through File gets this time, so the two sides' times agree and only size or
// content can tell a pair apart.
inline constexpr std::time_t kTime = 1700000000;

inline void SetTime(const std::string& path, std::time_t time)
{
    const timespec times[2] = {{time, 0}, {time, 0}};
    // Access and modification times are both set to the same value, and AT_SYMLINK_NOFOLLOW makes
    // a link keep its own times. A failing assertion here ends only this helper, not the calling
    // test.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class FolderCompareWindowTest : public ::testing::Test
{
protected:
    // m_dataDir and m_registry live under m_temp. This works only because members are built in
    // declaration order and m_temp is declared first.
    FolderCompareWindowTest() : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data"), m_registry(m_temp / "registry")
    {
        m_left = m_temp / "left";
        m_right = m_temp / "right";
        std::filesystem::create_directories(m_left);
        std::filesystem::create_directories(m_right);
        m_host.m_window.resize(1000, 560);
        // The frames must be registered before the application is made.
        RegisterFolderCompareFrames();
        m_app = std::make_unique<CVandrelApp>(m_ui, m_ui, m_registry, m_languages);
        // Written before InitInstance, so the start page is not shown.
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        // EXPECT, because a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(m_app->InitInstance({"quorvane"}));
        InstallQtFrameFactories(*m_app, m_host);
    }

    // Runs before any member is destroyed, and m_temp, declared first, is removed last.
    ~FolderCompareWindowTest() override { m_app->ExitInstance(); }

    void Both(const std::string& rel, std::string_view left, std::string_view right)
    {
        File(m_left + "/" + rel, left);
        File(m_right + "/" + rel, right);
    }

    static void File(const std::string& path, std::string_view bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
        SetTime(path, kTime);
    }

    CFolderCompareFrameEx* Open(const std::string& left, const std::string& right)
    {
        auto params = std::make_unique<CFolderCompareParams>();
        params->m_objects[0].m_strPath = left;
        params->m_objects[1].m_strPath = right;
        params->m_dwMethods = METHOD_LMTIME | METHOD_SIZE;
        m_doc = dynamic_cast<CFolderCompareDoc*>(m_app->OpenComparison(*params));
        if (m_doc == nullptr)
            return nullptr;
        auto* frame = dynamic_cast<CFolderCompareFrameEx*>(m_doc->GetFrame());
        // Pending events are processed only when a frame came back.
        if (frame != nullptr)
            QApplication::processEvents();
        return frame;
    }

    void CopySamples() { ::CopySamples(m_left, m_right); }

    int RowOf(const std::string& name) const
    {
        // Linear scan of the document's visible rows in which the first exact name wins. Of two
        // items with the same name in different folders, the upper one is returned, and -1 means
        // there is no row.
        const CFolderCompareRows& rows = m_doc->GetRows();
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (rows.GetRowItem(row)->GetName() == name)
                return row;
        return -1;
    }

    static QString Text(CFolderCompareViewEx* view, int row, int column)
    {
        // A row or column out of range gives an invalid index and so an empty string.
        return view->GetModel()->index(row, column).data().toString();
    }

    static QColor Background(CFolderCompareViewEx* view, int row)
    {
        // A row with no background role yields a default brush, whose colour is black, so a
        // missing background reads as black here. Tests that need to see that no background is set
        // check the role's validity directly.
        return view->GetModel()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    void ClickHeader(CFolderCompareViewEx* view, int column)
    {
        QHeaderView* header = view->GetTree()->header();
        // The centre of the section, in the header viewport's coordinates.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        // Apart by more than a double-click interval: two separate clicks.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at, 600);
    }

    static void Drop(CFolderCompareViewEx* view, const QString& path)
    {
        // The mime data lives on the stack. That holds because sendEvent delivers both events
        // before returning.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QWidget* target = view->GetTree()->viewport();
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    TempDir m_temp;
    testsupport::ScopedEnv m_dataDir;
    platform::Registry m_registry;
    CBuiltInLanguageLoader m_languages;
    testsupport::ScriptedUserInterface m_ui;
    TestFrameHost m_host;
    std::unique_ptr<CVandrelApp> m_app;
    // Not owned, and set by Open to the newest comparison.
    CFolderCompareDoc* m_doc = nullptr;
    std::string m_left;
    std::string m_right;
};

} // namespace foldercomparetest
