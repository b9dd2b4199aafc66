#pragma once

#include <QString>
#include <QWidget>

#include <string>

// The program's folder in the build tree (help pages and the German translation beside it).
inline std::string ProgramDir()
{
    return QUORVANE_PROGRAM_DIR;
}

// Renders a window to build/.../tests/shots/<name>.png for a person to look at; returns the path.
QString SaveShot(QWidget& widget, const QString& name);
