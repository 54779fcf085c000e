/*
 * Builds the start-up state: the folder and database path, the opened and write-checked database,
 * the settings overrides read from it, and the closing-time expressions. prepareSession works on
 * the database that openDatabase opened, so openDatabase must succeed first.
 */
#include "core/mod_main.h"

#include "core/schema_upgrade.h"

#include <QDir>

namespace vendelo {

ClosingTime ClosingTime::eastern()
{
    // Holds the same SQL expression twice, once with the AdjustedDate alias and once without. Rows
    // with site 1 keep enddate, and all other rows are moved three hours later.
    return {QStringLiteral("IIf([site]=1,[enddate],DateAdd(\"h\",3,[enddate])) AS AdjustedDate"),
            QStringLiteral("IIf([site]=1,[enddate],DateAdd(\"h\",3,[enddate]))")};
}

ClosingTime ClosingTime::pacific()
{
    // The mirror of eastern(): site 1 rows are moved three hours earlier, and all other rows keep
    // enddate.
    return {QStringLiteral("IIf([site]=1,DateAdd(\"h\",-3,[enddate]),[enddate]) AS AdjustedDate"),
            QStringLiteral("IIf([site]=1,DateAdd(\"h\",-3,[enddate]),[enddate])")};
}

namespace ModMain {

QString appFolderOf(const QString& programFolder)
{
    const QString separator = QDir::separator();
    // "/" is checked as well as the native separator, so "C:/app/" is kept as it is and "C:/app"
    // gets the native separator added.
    if (programFolder.endsWith(separator) || programFolder.endsWith(QLatin1Char('/')))
        return programFolder;
    return programFolder + separator;
}

QString openFailureMessage(const db::Error& error)
{
    return QStringLiteral("Unable to find database file: manager.mdb\n\n          Application Shutting Down\n\n"
                          "Error Number: %1\nDescription: %2")
        .arg(error.number)
        .arg(error.description);
}

std::unique_ptr<AppState> openDatabase(const QString& programFolder, UserInterface& ui)
{
    auto state = std::make_unique<AppState>();
    state->appFolder = appFolderOf(programFolder);
    state->databasePath = state->appFolder + QLatin1String(kDatabaseFileName);
    db::Error error;
    state->database = db::Database::open(state->databasePath, Settings::databasePassword(), &error);
    // A file the program cannot write would lose every change the seller makes.
    if (state->database)
        error = state->database->proveWritable();
    // When open fails, the write check is skipped and the error shown is the one open reported.
    // The same message text is used for both failures.
    if (!state->database || error.failed()) {
        ui.showMessage(openFailureMessage(error));
        return nullptr;
    }
    state->settings.loadOverrides(*state->database);
    state->closingTime = ClosingTime::eastern();
    return state;
}

db::Error prepareSession(AppState& state)
{
    state.credentials.fill(Credentials{});
    return upgradeSchema(*state.database);
}

}  // namespace ModMain
}  // namespace vendelo
