#include "core/browser.h"
#include "core/mod_main.h"
#include "core/ui/qt_user_interface.h"
#include "app/startup_windows.h"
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

    DesktopBrowserLauncher launcher;
    Browser browser(state->appFolder, launcher, ui);

    // The window instances and runs behind the main window's commands; the five listing editor
    // instances (FormType 1 to 5) are created here, before the upgrade.
    StartupWindows windows(*state, ui, browser);

    ModMain::prepareSession(*state);

    // The four listing details instances (FormType 1 to 4) are created here, after the upgrade.
    windows.createDetailsWindows();

    FRMmain mainWindow(*state, ui, windows, browser);
    windows.attach(mainWindow);
    ui.setOwner(&mainWindow);
    QObject::connect(&mainWindow, &FRMmain::programEnding, &app, [&windows, &app] {
        windows.closeAll();
        app.quit();
    }, Qt::QueuedConnection);
    mainWindow.show();
    // Leaving the event loop closes every window and releases the database connection.
    return app.exec();
}
