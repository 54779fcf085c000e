/*
 * Places and ends uAuction listings. SubmitListing resolves the category to uAuction's root and
 * leaf numbers, posts the listing form, then reads the preview's key and closing time. It posts
 * the acceptance with that key and writes the item number, end date and fresh bid fields back
 * through a bookmark of the listing. An acceptance that got no answer is marked as an unanswered
 * post, because the item may exist anyway, and a site error page clears that mark. EndListing
 * posts the end form and stores `closed` only on uAuction's confirmation.
 */
#include "sites/uauction/uauction_adapter.h"

#include "core/site_error_report.h"
#include "sites/category_lookup.h"
#include "sites/listing_update.h"
#include "sites/uauction/uauction_answers.h"
#include "sites/uauction/uauction_requests.h"
#include "sites/unanswered_post.h"

namespace vendelo {

namespace {

// The leaf and its root, as uAuction numbers them; nothing when either row is gone or the leaf's
// number is not a whole number.
std::optional<uauction::CategoryNumbers> categoryNumbers(db::Database& database, const db::Value& category)
{
    const auto path = categoryPath(database, Site::UAuction, category);
    if (!path)
        return std::nullopt;
    bool whole = false;
    // Example: " 312 " trims to 312, while "31a" fails and the listing is reported as having a
    // category that is no longer valid.
    const qint64 leafNumber = path->leaf.number.trimmed().toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return uauction::CategoryNumbers{path->root.number, leafNumber};
}

}  // namespace

MODuAuction::MODuAuction(SiteServices& services, SubmissionProgress& progress) : s_(services), progress_(progress) {}

Credentials& MODuAuction::account() { return s_.state.credentialsOf(Site::UAuction); }

QString MODuAuction::host() const { return s_.state.settings.value(QString::fromLatin1(Settings::kUAuctionHost)); }

void MODuAuction::reportError(const QString& message, const QString& answer)
{
    reportSiteError(s_.ui, s_.browser, account(), message, answer, SessionAfterError::ForgetPassword);
}

bool MODuAuction::SubmitListing(db::Recordset& listing)
{
    db::Database& database = *s_.state.database;
    const auto category = categoryNumbers(database, listing.value(QStringLiteral("Category")));
    if (!category) {
        // The category is checked before anything is posted, so a dropped category costs no
        // request.
        s_.ui.showMessage(QString::fromLatin1(kCategoryNoLongerValid));
        return true;
    }
    // The Defaults row decides, with the settings, whether a shop link goes into the description.
    const db::Recordset defaults = database.openTable(QStringLiteral("Defaults"));
    const QString body = uauction::listingBody(uauction::Listing::fromRecord(listing), account(), *category,
                                               shopLinkIfWanted(defaults, s_.state.settings), s_.state.settings);
    // Taken before any request; updateListing and the unanswered-post marks reach the listing
    // through it.
    const db::Bookmark bookmark = listing.bookmark();

    QString answer = s_.transport.postForm(host(), QString::fromLatin1(uauction::kAddItemPath), body);
    if (progress_.stopRequested())
        return false;  // the listing key is never accepted, so nothing is listed
    // Without a closing time the listing is not accepted either: a listing whose end is unknown
    // would stand among the running auctions with no date.
    const auto preview = uauction::readListingPreview(answer);
    bool acceptPosted = false;
    // Only an answer with both a key and a readable closing time leads to the acceptance;
    // otherwise the listing answer itself goes to the checks below.
    if (preview && preview->closingTime) {
        answer = s_.transport.postForm(host(), QString::fromLatin1(uauction::kAcceptListingPath),
                                       uauction::acceptBody(preview->key));
        acceptPosted = true;
        // When the accept answer lacks an item number, control falls through with that answer to
        // the error handling below.
        if (const auto itemNumber = uauction::readItemNumber(answer)) {
            // The new listing starts with no bids: price 0, empty bidders, 0 bids, not closed, and
            // the unanswered mark cleared.
            const db::Error e = updateListing(database, listing, bookmark,
                                              {{QStringLiteral("ItemNumber"), *itemNumber},
                                               {QStringLiteral("enddate"), *preview->closingTime},
                                               {QStringLiteral("currentprice"), Currency()},
                                               {QStringLiteral("highbidder"), QString()},
                                               {QStringLiteral("dutchbidders"), QString()},
                                               {QStringLiteral("numbids"), 0},
                                               {QStringLiteral("closed"), false},
                                               unansweredPostCleared()});
            if (e.failed())
                s_.ui.showMessage(QStringLiteral("uAuction listed the auction as item %1, but it could not be saved: %2")
                                      .arg(*itemNumber, e.description));
            // True even when saving failed, since the item stands on uAuction and the message
            // names its number.
            return true;
        }
    }
    // Empty here means either the listing post or the acceptance got no answer; only the latter is
    // marked.
    if (answer.isEmpty()) {
        if (acceptPosted)  // uAuction may have listed it all the same
            markUnansweredPost(s_, listing, bookmark, QStringLiteral("uAuction"));
        s_.ui.showMessage(QString::fromLatin1(kUnableToConnect));
        // False stops uAuction for the rest of the run.
        return false;
    }
    // A non-empty answer shows the site answered, so any earlier unanswered mark on this listing
    // is dropped before the error is shown.
    clearUnansweredPost(s_, listing, bookmark);
    reportError(QString::fromLatin1(kAddError), answer);
    return true;
}

bool MODuAuction::EndListing(const QString& itemNumber, db::Recordset& listing)
{
    const db::Bookmark bookmark = listing.bookmark();
    const QString answer = s_.transport.postForm(host(), QString::fromLatin1(uauction::kEndPath),
                                                 uauction::endBody(account(), itemNumber));
    // Only the confirmation text leads to `closed`. If that save fails, the result is false
    // although uAuction ended the listing.
    if (uauction::auctionEnded(answer)) {
        const db::Error e = updateListing(*s_.state.database, listing, bookmark, {{QStringLiteral("closed"), true}});
        if (e.failed()) {
            s_.ui.showMessage(QStringLiteral("uAuction ended item %1, but it could not be saved: %2").arg(itemNumber, e.description));
            return false;
        }
        return true;
    }
    if (answer.isEmpty())
        s_.ui.showMessage(QString::fromLatin1(kUnableToConnect));
    else
        reportError(QString::fromLatin1(kEndError), answer);
    return false;
}

}  // namespace vendelo
