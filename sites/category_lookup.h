#pragma once

#include "core/app_state.h"
#include "core/db/value.h"

#include <QString>
#include <optional>

namespace vendelo {

namespace db {
class Database;
}

// Shown, with nothing posted, when a listing's category no longer names a row of its site's table.
inline constexpr char kCategoryNoLongerValid[] = "The category for this auction is no longer valid";

// The category table of a site: "eBayCategories", "uAuctionCategories", "AmazonCategories",
// "ShoporiumCategories".
QString categoryTable(Site site);

// The parts of a category row that a site's form needs: the site's own number and the parent row.
struct CategoryRow {
    QString number;
    db::Value parent;
};

// The row of the site's category table whose id is `id` (a listing's `Category`); nothing when
// no row has it, as when a category refresh dropped it since the listing was written. eBay and
// uAuction rows are read through the file's queries (Getebaycategory, Getuauctioncategory).
std::optional<CategoryRow> categoryRow(db::Database& database, Site site, const db::Value& id);

// A listing's category and the root category above it, for the sites whose forms want both.
struct CategoryPath {
    CategoryRow leaf;
    CategoryRow root;
};
std::optional<CategoryPath> categoryPath(db::Database& database, Site site, const db::Value& id);

}  // namespace vendelo
