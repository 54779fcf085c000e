#pragma once

#include "core/db/database.h"
#include "editor/listing_validation.h"

namespace vendelo {

namespace db {
class Recordset;
}

// Writes the checked values into the record being added or edited; a relist also clears what the
// listing's last run on its site left behind, so the record stands among the new listings again.
// Every other field keeps its value.
void setListingFields(db::Recordset& record, const ListingRecord& listing, bool relist);

// Appends a new listing with the checked values; the table's defaults fill the rest.
db::Error appendListing(db::Database& database, const ListingRecord& listing);

// Edits the working record and stores it.
db::Error saveListing(db::Recordset& working, const ListingRecord& listing, bool relist);

}  // namespace vendelo
