#pragma once

#include "core/db/database.h"
#include "core/settings.h"

#include <QString>
#include <array>
#include <memory>

namespace vendelo {

// Site codes as a listing's `site` stores them.
enum class Site { EBay = 0, UAuction = 1, Amazon = 2, Shoporium = 3 };
inline constexpr int kSiteCount = 4;

// A site's user name and password for this run of the program; never stored.
struct Credentials {
    QString userName;
    QString password;
};

// The closing-time expressions of the listing views. eBay, Amazon and Shoporium state closing
// times in Pacific time and uAuction in Eastern time; the views show them in the zone the user chose.
struct ClosingTime {
    QString column;      // adjustedDateColumn: the expression with " AS AdjustedDate"
    QString expression;  // adjustedDateExpr: the bare expression, for ORDER BY
    static ClosingTime eastern();
    static ClosingTime pacific();
    bool operator==(const ClosingTime&) const = default;
};

// The process-wide values that start-up sets and every part of the program reads.
struct AppState {
    QString appFolder;     // the program folder, ending in the path separator
    QString databasePath;  // appFolder + "manager.mdb"
    std::unique_ptr<db::Database> database;
    Settings settings;
    ClosingTime closingTime = ClosingTime::eastern();
    std::array<Credentials, kSiteCount> credentials;

    Credentials& credentialsOf(Site site) { return credentials[size_t(site)]; }
};

}  // namespace vendelo
