#pragma once

#include "core/db/database.h"

namespace vendelo {

// Writes the listing database as an older release shipped it: listings, defaults, eBay's
// countries, a starter set of eBay, uAuction and Amazon categories, the Amazon item links and
// the views' stored queries. The first start of a new installation runs the whole schema
// upgrade on it. Fails, and touches nothing, when a file is already at the path.
db::Error writeShippedDatabase(const QString& path, const QString& password);

// Adds the seller's defaults row as the program ships it, over the fields the first release had.
db::Error insertShippedDefaultsRow(db::Database& database);

}  // namespace vendelo
