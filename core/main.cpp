#include "core/browser.h"
#include "core/mod_main.h"
#include "core/ui/qt_user_interface.h"
#include "core/ui/startup_windows.h"
#include "listings/main_window.h"

#include <QApplication>

using namespace vendelo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only closing the main window ends the program; an open editor does not keep it running.
    app.setQuitOnLastWindowClosed(false);
    QtUserInterface ui;

    std::unique_ptr<AppState> state = ModMain::openDatabase(QCoreApplication::applicationDirPath(), ui);
    if (!state)
        return 1;

    // The window instances and runs behind the main window's commands. The five listing editor
    // instances (FormType 1 to 5) are created here, before the upgrade.
    StartupWindows windows(ui);

    ModMain::prepareSession(*state);

    // The four listing details instances (FormType 1 to 4) are created here, after the upgrade.

    DesktopBrowserLauncher launcher;
    Browser browser(state->appFolder, launcher, ui);
    FRMmain mainWindow(*state, ui, windows, browser);
    ui.setOwner(&mainWindow);
    QObject::connect(&mainWindow, &FRMmain::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    mainWindow.show();
    // Leaving the event loop closes every window and releases the database connection.
    return app.exec();
}
