/*
 * Prints one or more hex views through Qt's printing, one after another on a single device, each
 * view starting on a new page. The interactive path builds a high-resolution printer with the last
 * page setup and totals the pages every view needs on it. It asks for confirmation above the
 * threshold, then either opens the print dialog or the preview. In both cases the drawing goes
 * through PrintHexViews, which passes each view the shared painter.
 */
#include "ui/binarycompare/HexPrinting.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParams.h"
#include "ui/QtUserInterface.h"
#include "ui/binarycompare/HexEditView.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Past this many pages the user confirms before a print or preview starts.
constexpr HexOffset kPagesToConfirm = 500;

} // namespace

bool PrintHexViews(QPagedPaintDevice& device, const std::vector<HEX_PRINT_PART>& parts)
{
    QPainter painter;
    // If the device refuses a painter, nothing is drawn and the caller sees false.
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (const HEX_PRINT_PART& part : parts)
    {
        // `first` is true only for the first part, so each later view knows that pages were
        // already drawn before it.
        part.m_pView->PrintRows(painter, device, part.m_strTitle, first);
        first = false;
    }
    painter.end();
    return true;
}

void PrintHexViewsInteractively(QWidget* parent, const QString& documentName, const std::vector<HEX_PRINT_PART>& parts,
                                bool preview)
{
    QPrinter printer(QPrinter::HighResolution);
    // The last page layout is taken only when the running interface is the Qt one; otherwise the
    // printer keeps Qt's defaults.
    if (auto* qtUi = dynamic_cast<CQtUserInterface*>(&CFrameworkApp::App().UI()))
        printer.setPageLayout(qtUi->PageLayout());
    printer.setDocName(documentName);
    HexOffset pages = 0;
    // Pages are counted on this printer's layout before the dialog opens, so page changes made in
    // the dialog do not enter the count.
    for (const HEX_PRINT_PART& part : parts)
        pages += part.m_pView->PageCount(printer);
    if (pages > kPagesToConfirm &&
        CFrameworkApp::App().UI().MessageBox("This prints " + std::to_string(pages) + " pages.\nPrint them all?",
                                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (preview)
    {
        QPrintPreviewDialog dialog(&printer, parent);
        // The preview can ask for the pages several times, so the parts are copied into the slot
        // and drawn in full on each request.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [parts](QPrinter* target) { PrintHexViews(*target, parts); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        PrintHexViews(printer, parts);
}
