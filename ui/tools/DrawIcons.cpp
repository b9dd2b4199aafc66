// Writes the drawn icons at build time: DrawIcons <program icon .png> <size> <flag .png>
#include "ui/ProgramIcon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s PROGRAM-ICON.png SIZE GERMAN-FLAG.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || !ui::DrawProgramIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG"))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 2;
    }
    if (!ui::DrawGermanFlag(16, 12).save(QString::fromLocal8Bit(argv[3]), "PNG"))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 2;
    }
    return 0;
}
