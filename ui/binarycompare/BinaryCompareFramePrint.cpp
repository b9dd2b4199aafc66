// Printing and print preview of a binary comparison.
#include "ui/binarycompare/BinaryCompareFrame.h"

#include "app/AppCommands.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "ui/QtText.h"
#include "ui/binarycompare/BinaryCompareView.h"
#include "ui/binarycompare/HexPrinting.h"

#include <QSplitter>

// Each print command carries the side mask it prints (1 left, 2 right, 3 both) and whether it only
// previews.
void CBinaryCompareFrame::RegisterPrintCommands()
{
    const struct
    {
        unsigned id;
        int mode;
        bool preview;
    } commands[] = {
        {ID_BINARY_PRINT_BOTH, 3, false},  {ID_BINARY_PRINT_LEFT, 1, false},  {ID_BINARY_PRINT_RIGHT, 2, false},
        {ID_BINARY_PREVIEW_BOTH, 3, true}, {ID_BINARY_PREVIEW_LEFT, 1, true}, {ID_BINARY_PREVIEW_RIGHT, 2, true},
    };
    for (const auto& command : commands)
        OnCommand(command.id, [this, mode = command.mode, preview = command.preview] { Print(mode, preview); });
    // The File menu's commands print the sides chosen last.
    OnCommand(ID_FILE_PRINT, [this] { Print(m_nPrintMode, false); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { Print(m_nPrintMode, true); });
}

namespace {

// The sides of the print mode, left first.
std::vector<HEX_PRINT_PART> PartsToPrint(CBinaryCompareDoc& document, CBinaryCompareView* const views[2], int mode)
{
    // Side 0 is kept when bit 1 of the mode is set and side 1 when bit 2 is, e.g. mode 2 gives
    // only the right view; an empty path prints as "(none)".
    std::vector<HEX_PRINT_PART> parts;
    for (int side : {0, 1})
    {
        if ((mode & (side + 1)) == 0)
            continue;
        const std::string& path = document.GetSidePath(side);
        parts.push_back({views[side], path.empty() ? QStringLiteral("(none)") : ui::PathText(path)});
    }
    return parts;
}

} // namespace

bool CBinaryCompareFrame::PrintSides(QPagedPaintDevice& device)
{
    // Uses the stored mode, i.e. the sides of the last Print call.
    return PrintHexViews(device, PartsToPrint(m_doc, m_pViews, m_nPrintMode));
}

void CBinaryCompareFrame::Print(int mode, bool preview)
{
    // The mode is remembered so that the File menu's print and preview commands reuse it.
    m_nPrintMode = mode;
    PrintHexViewsInteractively(m_pSplitter, ui::FromUtf8(m_doc.GetTitle()), PartsToPrint(m_doc, m_pViews, mode), preview);
}
