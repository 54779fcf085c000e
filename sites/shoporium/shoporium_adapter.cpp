/*
 * Adds and removes Shoporium shop items through form posts to the host named in settings, using
 * the site's stored credentials. Each operation takes the listing's bookmark before posting and
 * writes the site's answer back with updateListing. An empty answer counts as no connection. A
 * non-empty answer that cannot be read goes to reportSiteError, which forgets the password. When
 * submitting, the listing is marked as an unanswered post whenever no answer arrives, and the mark
 * is cleared once any answer does.
 */
#include "sites/shoporium/shoporium_adapter.h"

#include "core/site_error_report.h"
#include "sites/category_lookup.h"
#include "sites/listing_update.h"
#include "sites/shoporium/shoporium_answers.h"
#include "sites/shoporium/shoporium_requests.h"
#include "sites/unanswered_post.h"

namespace vendelo {

MODshoporium::MODshoporium(SiteServices& services) : s_(services) {}

// Returns the app state's Shoporium credentials themselves, so both the request bodies and the
// error reports use the same account.
Credentials& MODshoporium::account() { return s_.state.credentialsOf(Site::Shoporium); }

// The host is read from settings on every call, so a changed setting takes effect on the next
// post.
QString MODshoporium::host() const { return s_.state.settings.value(QString::fromLatin1(Settings::kShoporiumHost)); }

bool MODshoporium::SubmitItem(db::Recordset& listing)
{
    db::Database& database = *s_.state.database;
    const auto category = categoryRow(database, Site::Shoporium, listing.value(QStringLiteral("Category")));
    // Without a valid category, nothing is posted and the listing is left untouched.
    if (!category) {
        s_.ui.showMessage(QString::fromLatin1(kCategoryNoLongerValid));
        return false;
    }
    const QString body = shoporium::addItemBody(shoporium::Item::fromRecord(listing), account(), category->number);
    // The bookmark is taken before the post, because the listing's current row may move while the
    // post runs.
    const db::Bookmark bookmark = listing.bookmark();

    const QString answer = s_.transport.postForm(host(), QString::fromLatin1(shoporium::kAddItemPath), body);
    if (answer.isEmpty()) {
        markUnansweredPost(s_, listing, bookmark, QStringLiteral("Shoporium"));  // it may be in the shop all the same
        s_.ui.showMessage(QString::fromLatin1(kUnableToConnect));
        return false;
    }
    const auto itemNumber = shoporium::readItemNumber(answer);
    if (!itemNumber) {
        // The site did answer, so the unanswered-post mark is cleared even though the answer is an
        // error.
        clearUnansweredPost(s_, listing, bookmark);
        reportSiteError(s_.ui, s_.browser, account(), QString::fromLatin1(kSubmitError), answer,
                        SessionAfterError::ForgetPassword);
        return false;
    }
    // The item number, the fixed/closed flags and the cleared mark are written in one update.
    const db::Error e = updateListing(database, listing, bookmark,
                                      {{QStringLiteral("ItemNumber"), *itemNumber},
                                       {QStringLiteral("fixed"), true},
                                       {QStringLiteral("closed"), false},
                                       unansweredPostCleared()});
    if (e.failed()) {
        // The item number is in the message because the shop holds the item even though the
        // listing does not record it.
        s_.ui.showMessage(QStringLiteral("Shoporium put the item in your shop as item %1, but it could not be saved: %2")
                              .arg(*itemNumber, e.description));
        return false;
    }
    return true;
}

bool MODshoporium::RemoveItem(const QString& itemNumber, db::Recordset& listing)
{
    const db::Bookmark bookmark = listing.bookmark();
    const QString answer = s_.transport.postForm(host(), QString::fromLatin1(shoporium::kRemoveItemPath),
                                                 shoporium::removeItemBody(account(), itemNumber));
    // A confirmed removal is checked first; only then is the answer treated as missing or as an
    // error page.
    if (shoporium::itemRemoved(answer)) {
        // The moment of removal on this machine's clock: Shoporium states none.
        const db::Error e = updateListing(*s_.state.database, listing, bookmark,
                                          {{QStringLiteral("fixed"), false},
                                           {QStringLiteral("closed"), true},
                                           {QStringLiteral("enddate"), s_.now()}});
        if (e.failed()) {
            s_.ui.showMessage(QStringLiteral("Shoporium removed item %1 from your shop, but it could not be saved: %2")
                                  .arg(itemNumber, e.description));
            return false;
        }
        return true;
    }
    // An empty answer means no connection; any other unconfirmed answer is reported as a site
    // error.
    if (answer.isEmpty())
        s_.ui.showMessage(QString::fromLatin1(kUnableToConnect));
    else
        reportSiteError(s_.ui, s_.browser, account(), QString::fromLatin1(kRemoveError), answer,
                        SessionAfterError::ForgetPassword);
    return false;
}

}  // namespace vendelo
