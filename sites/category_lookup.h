#pragma once

#include "core/db/value.h"

#include <QString>
#include <optional>

namespace vendelo {

namespace db {
class Database;
}

// Shown, with nothing posted, when a listing's category no longer names a row of its site's table.
inline constexpr char kCategoryNoLongerValid[] = "The category for this auction is no longer valid";

// The parts of a category row that a site's form needs: the site's own number and the parent row.
struct CategoryRow {
    QString number;
    qint64 parent = 0;
};

// Runs a category query of the file (Getebaycategory, Getuauctioncategory) with `myParent` = id.
std::optional<CategoryRow> categoryFromQuery(db::Database& database, const QString& query, const db::Value& id);
// Looks the row up by its id in a category table of the program's own (ShoporiumCategories).
std::optional<CategoryRow> categoryFromTable(db::Database& database, const QString& table, const db::Value& id);

}  // namespace vendelo
