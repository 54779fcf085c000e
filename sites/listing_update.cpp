/*
 * Writes field values into one listing row, found again by bookmark, and reports any failure as a
 * db::Error.
 */
#include "sites/listing_update.h"

namespace vendelo {

db::Error updateListing(db::Database& database, const db::Recordset& listing, db::Bookmark bookmark,
                        const FieldValues& values)
{
    db::Recordset row = listing.clone();
    if (!row.seek(bookmark))
        return db::Error{-1, QStringLiteral("The listing is no longer in the database.")};
    row.edit();
    for (const auto& [field, value] : values)
        if (!row.setValue(field, value))
            return db::Error{-1, QStringLiteral("The listing has no field %1.").arg(field)};
    // Comparing the change count around the update detects an update that reported success but
    // touched no row.
    const qint64 changesBefore = database.changeCount();
    if (db::Error e = row.update(); e.failed())
        return e;
    if (database.changeCount() == changesBefore)
        return db::Error{-1, QStringLiteral("The listing is no longer in the database.")};
    return {};
}

}  // namespace vendelo
