#include "core/mod_main.h"
#include "core/ui/qt_user_interface.h"
#include "listings/main_window.h"

#include <QApplication>

using namespace vendelo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtUserInterface ui;

    std::unique_ptr<AppState> state = ModMain::openDatabase(QCoreApplication::applicationDirPath(), ui);
    if (!state)
        return 1;

    // The five listing editor instances (FormType 1 to 5) are created here, before the upgrade.

    ModMain::prepareSession(*state);

    // The four listing details instances (FormType 1 to 4) are created here, after the upgrade.

    FRMmain mainWindow(*state, ui);
    ui.setOwner(&mainWindow);
    mainWindow.show();
    return app.exec();
}
