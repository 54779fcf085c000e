/*
 * Turns a checked ListingRecord into stored fields of the Auctions table, either in a fresh row
 * (appendListing) or in the row the working record set currently stands on (saveListing). Both go
 * through setListingFields, so both write the same columns, and only a relist also resets the
 * columns of the last run. Each path calls addNew or edit before the fields are set and update
 * afterwards, and update's error is what reaches the caller.
 */
#include "editor/listing_store.h"

#include "core/db/recordset.h"

namespace vendelo {

void setListingFields(db::Recordset& record, const ListingRecord& listing, bool relist)
{
    record.setValue(QStringLiteral("site"), listing.site);
    record.setValue(QStringLiteral("title"), listing.title);
    record.setValue(QStringLiteral("pictureurl"), listing.pictureUrl);
    record.setValue(QStringLiteral("startingprice"), listing.startingPrice);
    record.setValue(QStringLiteral("reserveprice"), listing.reservePrice);
    record.setValue(QStringLiteral("quantity"), listing.quantity);
    record.setValue(QStringLiteral("description"), listing.description);
    record.setValue(QStringLiteral("itemlocation"), listing.itemLocation);
    record.setValue(QStringLiteral("length"), listing.length);
    record.setValue(QStringLiteral("Category"), listing.category);
    record.setValue(QStringLiteral("Template"), listing.templateNumber);
    record.setValue(QStringLiteral("BackColor"), listing.backColor);
    record.setValue(QStringLiteral("ForeColor"), listing.foreColor);
    record.setValue(QStringLiteral("eBayGallery"), listing.eBayGallery);
    // A relist reopens the row: closed becomes false and the item number, current price, high
    // bidder and Dutch bidders are emptied. A plain save leaves these as they were stored.
    if (relist) {
        record.setValue(QStringLiteral("closed"), false);
        record.setValue(QStringLiteral("ItemNumber"), QString(""));
        record.setValue(QStringLiteral("currentprice"), Currency());
        record.setValue(QStringLiteral("highbidder"), QString(""));
        record.setValue(QStringLiteral("dutchbidders"), QString(""));
    }
}

db::Error appendListing(db::Database& database, const ListingRecord& listing)
{
    // The condition 1 = 0 matches no row, so this opens the table's columns without reading any
    // listing; the new row is added to that empty set.
    db::Recordset auctions = database.openSql(QStringLiteral("SELECT * FROM Auctions WHERE 1 = 0"));
    if (auctions.error().failed())
        return auctions.error();
    auctions.addNew();
    setListingFields(auctions, listing, false);
    return auctions.update();
}

db::Error saveListing(db::Recordset& working, const ListingRecord& listing, bool relist)
{
    // At eof the working set stands on no record, so edit would have no row to change; a failure
    // with code -1 is returned instead.
    if (working.eof())
        return db::Error{-1, QStringLiteral("The listing is no longer in its view.")};
    working.edit();
    setListingFields(working, listing, relist);
    return working.update();
}

}  // namespace vendelo
