#pragma once

#include <QImage>

namespace ui
{

// The program's icon, drawn rather than shipped so that every size is sharp: two overlapping
// pages, left and right, with a highlighted difference band.
QImage DrawProgramIcon(int size);

// The icon of the German translation beside German.qm: the flag's three bands.
QImage DrawGermanFlag(int width, int height);

} // namespace ui
