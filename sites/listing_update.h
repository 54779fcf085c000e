#pragma once

#include "core/db/recordset.h"

#include <QList>
#include <QPair>

namespace vendelo {

using FieldValues = QList<QPair<QString, db::Value>>;

// Writes a site's answer into the listing an exchange was made for. While the site answered,
// window events ran and the view's rows may have been read again, moving its current row; so
// the row is found again by the bookmark taken before the exchange, through a clone that leaves
// the caller's position alone. A row that is gone, or a write that changed no row, is an error.
db::Error updateListing(db::Database& database, const db::Recordset& listing, db::Bookmark bookmark,
                        const FieldValues& values);

}  // namespace vendelo
