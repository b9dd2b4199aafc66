// Until the main window joins, the program starts in its options dialog with the interface
// language in force, so that the dialogs, translations and help can be tried by hand.
#include "app/GeneralOptions.h"
#include "app/InstallDir.h"
#include "app/MultiLanguage.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "ui/GeneralOptionsPage.h"
#include "ui/OptionsDialog.h"
#include "ui/ProgramIcon.h"
#include "ui/QtLanguageLoader.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ui::DrawProgramIcon(64))));

    platform::Profile profile(platform::Registry::Default());
    CQtLanguageLoader loader;
    CMultiLanguage language(loader, profile, ResolveInstallDir(profile));
    language.InitLanguage();

    CGeneralOptions options;
    options.LoadFromRegistry(profile);
    COptionsDialog dialog;
    dialog.AddPage(new CGeneralOptionsPage(options));
    if (dialog.exec() == QDialog::Accepted)
        options.SaveToRegistry(profile);
    return 0;
}
