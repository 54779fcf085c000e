#include "core/browser.h"
#include "core/data_folder.h"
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
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vendelo"));
    QtUserInterface ui;

    // An installed program keeps the seller's data in their own folder; a program in a writable
    // folder of its own (the build folder, a portable copy) keeps it beside itself.
    const ProgramFolders folders = programFoldersFor(QCoreApplication::applicationDirPath());
    prepareDataFolder(folders);
    std::unique_ptr<AppState> state = ModMain::openDatabase(folders.dataFolder, ui);
    if (!state)
        return 1;

    DesktopBrowserLauncher launcher;
    Browser browser(state->appFolder, launcher, ui, folders.shippedFolder + QLatin1String(Browser::kUserManual));

    // The window instances and runs behind the main window's commands; the five listing editor
    // instances (FormType 1 to 5) are created here, before the upgrade.
    StartupWindows windows(*state, ui, browser);

    ModMain::prepareSession(*state);
    writeMissingBrowserFiles(folders);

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
