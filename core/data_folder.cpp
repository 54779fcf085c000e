/*
 * Decides where a start keeps the seller's data and where it reads the shipped files, then readies
 * that data folder. chooseProgramFolders makes the choice and programFoldersFor feeds it the live
 * probes. prepareDataFolder must run before the database is opened, and writeMissingBrowserFiles
 * after start-up. Both return at once when the data folder equals the shipped folder, so a program
 * in its own writable folder never copies or writes anything there.
 */
#include "core/data_folder.h"

#include "core/browser.h"
#include "core/mod_main.h"
#include "core/program_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vendelo {

namespace {

constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;

bool isOwnFolder(const ProgramFolders& folders) { return folders.dataFolder == folders.shippedFolder; }

}  // namespace

// Joins the program folder to the relative path VENDELO_SHIPPED_FROM_BIN, cleans the "..", and
// passes the result through appFolderOf again.
QString installedShippedFolderOf(const QString& programFolder)
{
    return ModMain::appFolderOf(
        QDir::cleanPath(ModMain::appFolderOf(programFolder) + QLatin1String(VENDELO_SHIPPED_FROM_BIN)));
}

ProgramFolders chooseProgramFolders(const QString& programFolder, bool programFolderWritable,
                                    const QString& userDataFolder)
{
    // The checks run in order: an installed database wins even over a writable program folder;
    // only then does writability choose between the user's folder and the program's own.
    const QString own = ModMain::appFolderOf(programFolder);
    const QString installed = installedShippedFolderOf(programFolder);
    if (QFileInfo::exists(installed + QLatin1String(ModMain::kDatabaseFileName)))
        return {ModMain::appFolderOf(userDataFolder), installed};
    if (!programFolderWritable)
        return {ModMain::appFolderOf(userDataFolder), own};
    return {own, own};
}

ProgramFolders programFoldersFor(const QString& programFolder)
{
    // A missing GenericDataLocation still yields a relative "/Vendelo" path here; nothing checks
    // for it.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1Char('/') + QLatin1String(kUserDataFolderName);
    return chooseProgramFolders(programFolder, QFileInfo(programFolder).isWritable(), userData);
}

void prepareDataFolder(const ProgramFolders& folders)
{
    if (isOwnFolder(folders))
        return;
    const QString folder = folders.dataFolder;
    if (!QFileInfo(folder).isDir()) {
        // The seller's listings and the sites' answers are nobody else's business.
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnlyFolder))
            return;
    }
    const QString database = folder + QLatin1String(ModMain::kDatabaseFileName);
    if (QFileInfo::exists(database))
        return;
    // Copied under another name first, so that an interrupted copy is never taken for the seller's
    // database; the rename refuses to replace a file that appeared meanwhile.
    const QString partial = database + QStringLiteral(".part");
    // A leftover partial file from an earlier interrupted copy is removed first, since QFile::copy
    // does not overwrite an existing target.
    QFile::remove(partial);
    if (!QFile::copy(folders.shippedFolder + QLatin1String(ModMain::kDatabaseFileName), partial))
        return;
    // The installed copy is read-only for the user; theirs must be writable.
    if (!QFile::setPermissions(partial, kOwnerOnlyFile) || !QFile::rename(partial, database))
        QFile::remove(partial);
}

void writeMissingBrowserFiles(const ProgramFolders& folders)
{
    if (isOwnFolder(folders))
        return;
    // Each page is written only when absent, so a page a run has already written is left alone.
    for (const char* name : {Browser::kErrorPage, Browser::kPreviewPage}) {
        const QString path = folders.dataFolder + QLatin1String(name);
        if (!QFileInfo::exists(path))
            writeProgramFile(path, QLatin1String(kLineBreak));
    }
}

}  // namespace vendelo
