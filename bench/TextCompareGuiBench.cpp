// Opens a text comparison in the program's window (offscreen) and reports how long it took until
// both side views had painted their first rows, the memory the comparison added, and the time to
// paint one page of both views while scrolling through the whole comparison.
//   bench_textcompare_gui LEFT RIGHT
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/FrameworkApp.h"
#include "platform/Registry.h"
#include "ui/DocumentFrames.h"
#include "ui/QtUserInterface.h"
#include "ui/textcompare/TextCompareFrame.h"
#include "ui/textcompare/TextCompareView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
long StatusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LEFT RIGHT\n", argv[0]);
        return 2;
    }
    char dataDir[] = "/tmp/qvguibench-XXXXXX";
    if (::mkdtemp(dataDir) == nullptr)
        return 2;
    ::setenv("QUORVANE_DATA_DIR", dataDir, 1);
    QApplication application(argc, argv);
    RegisterDocumentFrames();
    platform::Registry registry(std::string(dataDir) + "/registry");
    CQtUserInterface ui;
    CBuiltInLanguageLoader languages;
    CVandrelApp app(ui, ui, registry, languages);
    const long baseKiB = StatusKiB("VmRSS");

    QElapsedTimer clock;
    clock.start();
    if (!app.InitInstance({"quorvane", argv[1], argv[2]}))
        return 2;
    auto* frame = dynamic_cast<CTextCompareFrame*>(app.GetActiveFrame());
    if (frame == nullptr)
    {
        std::fprintf(stderr, "no text comparison window\n");
        return 2;
    }
    while (frame->GetView(0)->LastPaintMilliseconds() == 0 || frame->GetView(1)->LastPaintMilliseconds() == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double openMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long peakKiB = StatusKiB("VmHWM");
    const long rssKiB = StatusKiB("VmRSS");

    // Page by page through the whole comparison, both views painted at once as the user sees them.
    std::vector<double> pages;
    std::vector<double> steps; // scrolling and painting, as the window does it
    CTextCompareView* views[2] = {frame->GetView(0), frame->GetView(1)};
    const int page = views[0]->GetScreenLines();
    const int rows = views[0]->GetRowCount();
    const int step = std::max(page, rows / 2000); // at most 2000 pages, spread over the whole text
    for (int top = 0; top < rows; top += step)
    {
        QElapsedTimer stepClock;
        stepClock.start();
        views[0]->ScrollToLine(top);
        double ms = 0;
        for (CTextCompareView* view : views)
        {
            view->viewport()->repaint();
            ms += view->LastPaintMilliseconds();
        }
        pages.push_back(ms);
        steps.push_back(static_cast<double>(stepClock.nsecsElapsed()) / 1e6);
    }
    std::sort(pages.begin(), pages.end());
    const double median = pages.empty() ? 0 : pages[pages.size() / 2];
    const double worst = pages.empty() ? 0 : pages.back();
    std::sort(steps.begin(), steps.end());
    const double stepMedian = steps.empty() ? 0 : steps[steps.size() / 2];
    std::printf("rows %d; open to first painted rows %.1f ms; RSS %.1f MiB (peak %.1f MiB, %.1f MiB before "
                "opening); page of %d rows, both views: median %.2f ms, max %.2f ms over %zu pages (scroll and repaint of both, end to end: median %.2f ms)\n",
                rows, openMs, rssKiB / 1024.0, peakKiB / 1024.0, baseKiB / 1024.0, page, median, worst,
                pages.size(), stepMedian);
    app.ExitInstance();
    std::string cleanup = std::string("rm -rf '") + dataDir + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
