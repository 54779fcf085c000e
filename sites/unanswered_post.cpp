/*
 * Sets or clears the listing's unanswered-post mark through updateListing and shows a failed write
 * to the user instead of returning it.
 */
#include "sites/unanswered_post.h"

namespace vendelo {

void markUnansweredPost(SiteServices& services, const db::Recordset& listing, db::Bookmark bookmark,
                        const QString& siteName)
{
    // The mark is services.now(), written to the row that the bookmark finds.
    const db::Error e = updateListing(*services.state.database, listing, bookmark,
                                      {{QString::fromLatin1(kUnansweredPostField), services.now()}});
    if (e.failed())
        services.ui.showMessage(
            QStringLiteral("Vendelo could not note that %1 did not answer, so it will not warn you before this listing "
                           "is sent again: %2")
                .arg(siteName, e.description));
}

void clearUnansweredPost(SiteServices& services, const db::Recordset& listing, db::Bookmark bookmark)
{
    db::Recordset row = listing.clone();
    // If the bookmark no longer finds the row, this is treated like a listing without a mark:
    // nothing is written and nothing is shown.
    if (!row.seek(bookmark) || row.value(QString::fromLatin1(kUnansweredPostField)).isNull())
        return;
    const db::Error e = updateListing(*services.state.database, listing, bookmark, {unansweredPostCleared()});
    if (e.failed())
        services.ui.showMessage(QStringLiteral("Vendelo could not clear the note that the site did not answer: %1")
                                    .arg(e.description));
}

}  // namespace vendelo
