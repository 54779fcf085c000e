#pragma once

#include "core/app_state.h"
#include "core/user_interface.h"

#include <memory>

namespace vendelo::ModMain {

inline constexpr char kDatabaseFileName[] = "manager.mdb";

// The program folder with the path separator at its end; a folder that already ends in one
// (a drive or file-system root) is used unchanged.
QString appFolderOf(const QString& programFolder);

// The message shown when the listing database cannot be opened.
QString openFailureMessage(const db::Error& error);

// Start-up up to the window instances: finds the folder, opens the database with the password
// setting and sets the Eastern closing-time pair. When the file cannot be opened, or cannot be
// written, it shows the failure message and returns nothing: the program then ends without
// showing a window.
std::unique_ptr<AppState> openDatabase(const QString& programFolder, UserInterface& ui);

// Empties every session credential and brings the file up to the current schema. A failed upgrade
// step has no message of its own; the other steps still run and the program goes on.
db::Error prepareSession(AppState& state);

}  // namespace vendelo::ModMain
