// The desktop program: the application object over the settings store, with the Qt user
// interface, its main window and the frames of each document kind.
#include "app/CommandLineUsage.h"
#include "app/VandrelApp.h"
#include "platform/Registry.h"
#include "ui/DocumentFrames.h"
#include "ui/InstanceSlot.h"
#include "ui/ProgramIcon.h"
#include "ui/QtLanguageLoader.h"
#include "ui/QtUserInterface.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The arguments are bytes: a path that is not UTF-8 reaches the application unchanged.
    const std::vector<std::string> arguments(argv, argv + argc);

    // Help asked from a terminal is answered there, before any window (or display) is needed.
    const TERMINAL_HELP help = GetTerminalHelp(arguments);
    if (help != TERMINAL_HELP::None)
    {
        std::fputs(GetCommandLineUsage().c_str(), stdout);
        std::fflush(stdout);
        if (help == TERMINAL_HELP::PrintAndExit)
            return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ui::DrawProgramIcon(64))));

    CQtLanguageLoader languageLoader;
    CQtUserInterface userInterface;
    const CInstanceSlot instance(CInstanceSlot::DefaultFolder());
    userInterface.SetInstanceNumber(instance.Number());
    int result = 1;
    {
        CVandrelApp app(userInterface, userInterface, platform::Registry::Default(), languageLoader);
        // The frames are installed when the main window is created during start-up.
        RegisterDocumentFrames();
        if (app.InitInstance(arguments))
            result = QApplication::exec();
        app.ExitInstance();
    }
    return result;
}
