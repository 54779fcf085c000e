#pragma once

#include <QString>

namespace vendelo {

// Where a start keeps the seller's data and where it finds the files the program ships with.
// Both end in the path separator.
struct ProgramFolders {
    QString dataFolder;     // manager.mdb, error.htm and preview.htm
    QString shippedFolder;  // the shipped manager.mdb and the user manual (docs/)
};

// The name of the seller's folder inside the user's data location (~/.local/share).
inline constexpr char kUserDataFolderName[] = "Vendelo";

// The folder of shipped files that an installation puts beside the program's bin/ folder
// (share/vendelo), whether or not it exists.
QString installedShippedFolderOf(const QString& programFolder);

// A program run from a writable folder of its own (the build folder, a copied portable folder)
// keeps everything in that folder. An installed program (its bin/ has share/vendelo beside it,
// even when the user may write to bin/, as with an install into ~/.local) and a program in a folder
// it cannot write keep the data in userDataFolder and read the shipped files from where they lie.
ProgramFolders chooseProgramFolders(const QString& programFolder, bool programFolderWritable,
                                    const QString& userDataFolder);

// The same for the running program: probes the folder and takes the user's data location.
ProgramFolders programFoldersFor(const QString& programFolder);

// Before the database is opened: when the data folder is not the program's own, creates it
// (owner-only) and copies the shipped manager.mdb there when it holds none, never over an
// existing file. What cannot be done shows when the database is then opened.
void prepareDataFolder(const ProgramFolders& folders);

// After start-up: when the data folder is not the program's own, writes error.htm and preview.htm
// there (a line break, owner-only) where they are missing, so the browser lookup finds them.
void writeMissingBrowserFiles(const ProgramFolders& folders);

}  // namespace vendelo
