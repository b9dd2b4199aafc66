#pragma once

// A binary comparison or binary editor window under test: an application with its templates and a
// host for the frames, and the helpers the tests of the hex windows share.
#include "binarycompare/BinaryCompareDoc.h"
#include "binarycompare/BinaryEditDoc.h"
#include "ui/binarycompare/BinaryCompareFrame.h"
#include "ui/binarycompare/BinaryCompareView.h"
#include "ui/binarycompare/HexLayout.h"

#include "ui/foldercompare/FolderCompareWindowFixture.h"

#include <QImage>
#include <QTimer>

#include <sys/stat.h>

namespace binarywindowtest {

using foldercomparetest::TestFrameHost;
using testsupport::TempDir;

class BinaryWindowTest : public ::testing::Test
{
protected:
    BinaryWindowTest() : m_dataDir("QUORVANE_DATA_DIR", m_temp / "data"), m_registry(m_temp / "registry")
    {
        m_host.m_window.resize(1200, 600);
        RegisterBinaryFrames();
        m_app = std::make_unique<CVandrelApp>(m_ui, m_ui, m_registry, m_languages);
        m_app->GetProfile().WriteProfileInt("Settings", "ShowStartPage", 0);
        EXPECT_TRUE(m_app->InitInstance({"quorvane"}));
        InstallQtFrameFactories(*m_app, m_host);
    }
    ~BinaryWindowTest() override { m_app->ExitInstance(); }

    CBinaryCompareFrame* OpenComparison(const std::string& left, const std::string& right)
    {
        auto* document = dynamic_cast<CBinaryCompareDoc*>(m_app->OpenComparisonByType(COMPARE_TYPE_BINARY, left, right));
        if (document == nullptr)
            return nullptr;
        QApplication::processEvents();
        return dynamic_cast<CBinaryCompareFrame*>(document->GetFrame());
    }

    static ino_t Inode(const std::string& path)
    {
        struct stat st{};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    }

    // The colour behind the first hex digit of a byte of the first rows.
    static QColor BackgroundOf(CHexEditView* view, HexOffset offset)
    {
        view->viewport()->update();
        const QImage image = view->viewport()->grab().toImage();
        const QFontMetrics metrics(view->font());
        const HEX_LAYOUT layout = view->Layout();
        const int column = layout.HexColumn(static_cast<int>(offset % layout.m_nRowSize));
        const int row = static_cast<int>(offset / layout.m_nRowSize);
        return image.pixelColor(column * metrics.horizontalAdvance(QLatin1Char('W')) + 1,
                                row * metrics.lineSpacing() + 1);
    }

    TempDir m_temp;
    testsupport::ScopedEnv m_dataDir;
    platform::Registry m_registry;
    CBuiltInLanguageLoader m_languages;
    testsupport::ScriptedUserInterface m_ui;
    TestFrameHost m_host;
    std::unique_ptr<CVandrelApp> m_app;
};

// Runs `act` on the next modal dialog once it shows (the command that opens it blocks meanwhile).
template <class Dialog, class Act>
void WhenDialogShows(Act act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else if (triesLeft > 0)
            WhenDialogShows<Dialog>(act, triesLeft - 1);
    });
}


} // namespace binarywindowtest
