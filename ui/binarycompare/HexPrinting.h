#pragma once

#include <QString>

#include <vector>

class CHexEditView;
class QPagedPaintDevice;
class QWidget;

// One view to print, under its title.
struct HEX_PRINT_PART
{
    CHexEditView* m_pView = nullptr;
    QString m_strTitle;
};

// Prints every part's rows onto `device`, each part from a new page; false when printing cannot
// start on the device.
bool PrintHexViews(QPagedPaintDevice& device, const std::vector<HEX_PRINT_PART>& parts);
// Asks for a printer (or shows the print preview) and prints the parts; past a few hundred pages
// the user confirms first. The printer takes the page setup the user chose last.
void PrintHexViewsInteractively(QWidget* parent, const QString& documentName, const std::vector<HEX_PRINT_PART>& parts,
                                bool preview);
