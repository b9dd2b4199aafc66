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

// Copies the bundled sample folders to `left` and `right` (replacing what is there) and gives
// them the file times of scripts/prepare-samples.sh: one time for all, a later one for the file
// whose difference is its time.
void CopySamples(const std::string& left, const std::string& right);
