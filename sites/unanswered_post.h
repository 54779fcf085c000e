#pragma once

#include "core/schema_upgrade.h"
#include "sites/listing_update.h"
#include "sites/site_adapter.h"

namespace vendelo {

// A final post that got no answer may have placed the listing all the same. The listing keeps the
// moment of that post until a later submission of it gets a definite answer (placed, or refused),
// and the submission run asks before it sends such a listing again.

// The value that clears the mark, for the write that stores a placed listing.
inline QPair<QString, db::Value> unansweredPostCleared()
{
    return {QString::fromLatin1(kUnansweredPostField), db::Value()};
}

// Marks the listing, found again by the bookmark taken before the exchange, with the clock's now.
// A mark that cannot be written is told to the user: it is all that stands between a retry and a
// listing placed twice.
void markUnansweredPost(SiteServices& services, const db::Recordset& listing, db::Bookmark bookmark,
                        const QString& siteName);

// Clears the mark after the site refused the listing; writes nothing when the listing has none.
void clearUnansweredPost(SiteServices& services, const db::Recordset& listing, db::Bookmark bookmark);

}  // namespace vendelo
