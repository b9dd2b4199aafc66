// Times "Copy All" between the two sides of a text comparison and its undo, through the document
// without windows, and checks that the undo gives back the side as it was.
//   bench_textmerge LEFT RIGHT [left|right]   (the side copied into; default right)
#include "app/ApplicationDialogs.h"
#include "app/BuiltInLanguageLoader.h"
#include "app/VandrelApp.h"
#include "app/framework/HeadlessUserInterface.h"
#include "definitions/TextCompareParams.h"
#include "platform/Registry.h"
#include "textcompare/TextCompareDoc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Snapshots one side row by row. A ghost row is stored as a fixed one-character marker instead of
// its text, so the comparison also checks where the ghost rows stand.
std::vector<std::string> Rows(const CGhostTextEditContext& side)
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(side.GetLineCount()));
    for (int row = 0; row < side.GetLineCount(); ++row)
        rows.push_back(side.IsGhostRow(row) ? std::string("\x01") : std::string(side.GetLineText(row)));
    return rows;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LEFT RIGHT [left|right]\n", argv[0]);
        return 2;
    }
    // Only an explicit "left" copies into the left side; a missing or any other third argument
    // means right.
    const bool toRight = argc < 4 || std::string(argv[3]) != "left";
    // mkdtemp fills in the X's in place, so dataDir then names the created folder for both the
    // environment variable and the registry file below it.
    char dataDir[] = "/tmp/qvmergebench-XXXXXX";
    if (::mkdtemp(dataDir) == nullptr)
        return 2;
    ::setenv("QUORVANE_DATA_DIR", dataDir, 1);
    platform::Registry registry(std::string(dataDir) + "/registry");
    CHeadlessUserInterface ui(std::cerr, "bench_textmerge: ");
    CHeadlessDialogs dialogs;
    CBuiltInLanguageLoader languages;
    CVandrelApp app(ui, dialogs, registry, languages);
    if (!app.InitHeadless())
        return 2;

    CTextCompareParams params;
    params.m_nType = COMPARE_TYPE_TEXT;
    params.m_objects[0] = {argv[1], 0};
    params.m_objects[1] = {argv[2], 0};
    auto start = std::chrono::steady_clock::now();
    // Anything but a text comparison document becomes null through dynamic_cast and ends the run
    // with 2.
    auto* doc = dynamic_cast<CTextCompareDoc*>(app.OpenComparison(params));
    if (doc == nullptr)
        return 2;
    // Side 1 is the right side and 0 the left, matching the direction given to CopyAll.
    const int target = toRight ? 1 : 0;
    std::printf("open and compare: %.2f s, %d rows, %d blocks\n", SecondsSince(start),
                doc->GetSide(0).GetLineCount(), doc->GetSections().GetCount());
    // The target is captured before the copy, so that the state after undo can be checked against
    // it.
    const std::vector<std::string> before = Rows(doc->GetSide(target));

    start = std::chrono::steady_clock::now();
    const bool copied = doc->CopyAll(toRight);
    std::printf("copy all to %s: %.2f s, %d blocks left\n", toRight ? "right" : "left", SecondsSince(start),
                doc->GetSections().GetCount());
    start = std::chrono::steady_clock::now();
    const bool undone = doc->Undo();
    std::printf("undo: %.2f s, %d blocks\n", SecondsSince(start), doc->GetSections().GetCount());
    // Row counts, texts and ghost positions of the target side must all match the snapshot.
    const bool same = Rows(doc->GetSide(target)) == before;
    std::printf("side after undo %s\n", same ? "as before" : "DIFFERS");
    // Exits with 0 only when the copy, the undo and the restored side all succeed, and with 1
    // otherwise.
    return copied && undone && same ? 0 : 1;
}
