// Printing and print preview of a binary comparison.
#include "ui/binarycompare/BinaryCompareFrame.h"

#include "app/AppCommands.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "ui/QtText.h"
#include "ui/QtUserInterface.h"
#include "ui/binarycompare/BinaryCompareView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>

namespace {

// Past this many pages the user confirms before a print or preview starts.
constexpr HexOffset kPagesToConfirm = 500;

} // namespace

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

bool CBinaryCompareFrame::PrintSides(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int side : {0, 1})
    {
        if ((m_nPrintMode & (side + 1)) == 0)
            continue;
        const std::string& path = m_doc.GetSidePath(side);
        m_pViews[side]->PrintRows(painter, device, path.empty() ? QStringLiteral("(none)") : ui::PathText(path), first);
        first = false;
    }
    painter.end();
    return true;
}

void CBinaryCompareFrame::Print(int mode, bool preview)
{
    m_nPrintMode = mode;
    QPrinter printer(QPrinter::HighResolution);
    if (auto* qtUi = dynamic_cast<CQtUserInterface*>(&CFrameworkApp::App().UI()))
        printer.setPageLayout(qtUi->PageLayout());
    printer.setDocName(ui::FromUtf8(m_doc.GetTitle()));
    HexOffset pages = 0;
    for (int side : {0, 1})
        if ((mode & (side + 1)) != 0)
            pages += m_pViews[side]->PageCount(printer);
    if (pages > kPagesToConfirm &&
        CFrameworkApp::App().UI().MessageBox("This prints " + std::to_string(pages) + " pages.\nPrint them all?",
                                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (preview)
    {
        QPrintPreviewDialog dialog(&printer, m_pSplitter);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [this](QPrinter* target) { PrintSides(*target); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, m_pSplitter);
    if (dialog.exec() == QDialog::Accepted)
        PrintSides(printer);
}
