/*
 * Places a listing on eBay and ends running ones, writing the outcome back to the listing row.
 * SubmitListing works on its own copy of the row: it resolves the category and seller terms, may
 * fetch a relist key, posts the verify form, decodes the answer, posts the confirmation form found
 * in it, then reads the item page and stores the new item. EndListing posts the stop request and
 * records whether the item may be relisted. Both save through saveOrSay.
 */
#include "sites/ebay/ebay_adapter.h"

#include "core/site_error_report.h"
#include "sites/category_lookup.h"
#include "sites/ebay/ebay_readers.h"
#include "sites/unanswered_post.h"

namespace vendelo {

namespace {

QString text(const char* literal) { return QString::fromLatin1(literal); }

// The listing on a record set of its own: while a request waits, window events run and the view's
// record set may be refreshed under the caller, which would move its current row to another listing.
db::Recordset ownRow(const db::Recordset& listing)
{
    db::Recordset row = listing.clone();
    row.seek(listing.bookmark());
    return row;
}

}  // namespace

std::optional<ebay::CategoryChoice> MODeBay::categoryOf(const db::Recordset& listing)
{
    const auto path = categoryPath(*s_.state.database, Site::EBay, listing.value(QStringLiteral("Category")));
    if (!path)
        return std::nullopt;
    bool isNumber = false;
    // The root row's number is the form's group, and only 1 to 12 are kept, matching the twelve
    // CATEGORYn fields; e.g. a root numbered " 3 " gives group 3, while text or 13 makes the
    // category invalid.
    const int group = path->root.number.trimmed().toInt(&isNumber);
    if (!isNumber || group < 1 || group > 12)
        return std::nullopt;
    return ebay::CategoryChoice{group, path->leaf.number};
}

qint64 MODeBay::regionNumber(const db::Recordset& defaults)
{
    // The number of the region chosen in Defaults, which verifyBody sends as the zip field.
    const db::Recordset region = s_.state.database->openSql(QStringLiteral("SELECT number FROM eBayRegions WHERE id = ?"),
                                                            {{{}, defaults.value(QStringLiteral("eBayRegion"))}});
    return region.value(QStringLiteral("number")).toLong();
}

std::optional<ebay::Relist> MODeBay::requestRelist(const QString& oldItem)
{
    // On an answer without an old key, the failure text replaces the progress action and the
    // caller goes on with a new listing, sending no relist fields.
    progress_.setAction(text(kRelisting));
    const QString answer = s_.transport.postForm(host(Settings::kEbayListingHost), text(ebay::kListItemPath),
                                                 ebay::relistRequestBody(oldItem));
    if (const std::optional<QString> key = ebay::readOldKey(answer))
        return ebay::Relist{oldItem, *key};
    progress_.setAction(text(kRelistFailed));
    return std::nullopt;
}

bool MODeBay::saveOrSay(db::Recordset& listing, const QString& itemNumber)
{
    const db::Error error = listing.update();
    if (!error.failed())
        return true;
    // The failed edit is cancelled so the record set leaves edit mode; the database's error
    // description follows the item number in the message.
    listing.cancelUpdate();
    s_.ui.showMessage(QStringLiteral("The listing for eBay item %1 could not be saved.\r\n").arg(itemNumber)
                      + error.description);
    return false;
}

bool MODeBay::storePlaced(db::Recordset& listing, const QString& itemNumber, const QString& itemPage, bool relist)
{
    listing.edit();
    // eBay has the listing whatever the item page says: a closing time it cannot show is left as it was.
    if (!itemPage.isEmpty())
        if (const std::optional<QDateTime> ends = ebay::readClosingTime(itemPage))
            listing.setValue(QStringLiteral("enddate"), *ends);
    listing.setValue(QStringLiteral("ItemNumber"), itemNumber);
    // Bid state from any earlier run of this listing is reset, since the item number now names a
    // new auction.
    listing.setValue(QStringLiteral("currentprice"), Currency());
    listing.setValue(QStringLiteral("highbidder"), QString());
    listing.setValue(QStringLiteral("dutchbidders"), QString());
    listing.setValue(QStringLiteral("numbids"), 0);
    listing.setValue(QStringLiteral("closed"), false);
    // eBayRelisted records whether this placement used a relist key; for a new listing the kept
    // old item number is dropped so the next submission does not relist it.
    listing.setValue(QStringLiteral("eBayRelisted"), relist);
    if (!relist)
        listing.setValue(QStringLiteral("eBayRelistItem"), QString());
    // Sets the unanswered-post field to its cleared value, since this submission got eBay's
    // answer.
    const auto [markField, cleared] = unansweredPostCleared();
    listing.setValue(markField, cleared);
    return saveOrSay(listing, itemNumber);
}

bool MODeBay::SubmitListing(db::Recordset& view)
{
    db::Recordset listing = ownRow(view);
    const std::optional<ebay::CategoryChoice> category = categoryOf(listing);
    // Returns true so the run goes on with other listings; nothing is posted for this one.
    if (!category) {
        s_.ui.showMessage(text(kCategoryNoLongerValid));
        return true;
    }
    const db::Recordset defaults = s_.state.database->openTable(QStringLiteral("Defaults"));
    ebay::SellerTerms terms = ebay::SellerTerms::fromDefaults(defaults, s_.state.settings);
    terms.regionNumber = regionNumber(defaults);

    std::optional<ebay::Relist> relist;
    const db::Value relisted = listing.value(QStringLiteral("eBayRelisted"));
    const QString oldItem = listing.value(QStringLiteral("eBayRelistItem")).toText();
    // Relists only when eBayRelisted is non-Null and false and EndListing kept an old item number;
    // a failed key request leaves relist empty.
    if (!relisted.isNull() && !relisted.toBool() && !oldItem.isEmpty())
        relist = requestRelist(oldItem);

    const QString listingHost = host(Settings::kEbayListingHost);
    const QString body = ebay::verifyBody(ebay::ListingFields::fromRecord(listing), terms, session(), *category,
                                          relist, s_.state.settings);
    QString answer = s_.transport.postForm(listingHost, text(ebay::kVerifyPath), body);
    // Stop is checked once, after the verify post; the later posts run to the end.
    if (progress_.stopRequested())
        return false;

    answer = ebay::decodeVerifyPage(answer);
    bool addItemPosted = false;
    if (answer.contains(QLatin1String(ebay::kVerifyMarker))) {
        if (const std::optional<ebay::ConfirmationForm> form = ebay::collectConfirmationForm(answer)) {
            answer = s_.transport.postForm(listingHost, text(ebay::kAddItemPath), form->body);
            addItemPosted = true;
            if (answer.contains(QLatin1String(ebay::kPlacedMarker))) {
                const QString itemPage = s_.transport.getPage(host(Settings::kEbayItemHost),
                                                              text(ebay::kViewItemPath) + form->itemNumber);
                return storePlaced(listing, form->itemNumber, itemPage, relist.has_value());
            }
        }
    }
    // An empty answer counts as no connection. When it follows the AddNewItem post, eBay may hold
    // the listing, so the row is marked as an unanswered post rather than cleared.
    if (answer.isEmpty()) {
        if (addItemPosted)  // eBay may have listed it all the same
            markUnansweredPost(s_, listing, listing.bookmark(), QStringLiteral("eBay"));
        s_.ui.showMessage(text(kNoConnection));
        return false;
    }
    // Any non-empty answer that did not reach the placed marker, including a verify page without a
    // usable form, is a site error; the run may continue.
    clearUnansweredPost(s_, listing, listing.bookmark());
    reportSiteError(s_.ui, s_.browser, session(), text(kSubmitError), answer, SessionAfterError::ForgetPassword);
    return true;
}

bool MODeBay::EndListing(const QString& itemNumber, db::Recordset& view)
{
    db::Recordset listing = ownRow(view);
    const QString answer = s_.transport.postForm(host(Settings::kEbayServicesHost), text(ebay::kStopPath),
                                                 ebay::stopBody(itemNumber, session()));
    if (!answer.contains(QLatin1String(ebay::kEndedMarker))) {
        if (answer.isEmpty())
            s_.ui.showMessage(text(kNoConnection));
        else
            reportSiteError(s_.ui, s_.browser, session(), text(kEndError), answer, SessionAfterError::ForgetPassword);
        return false;
    }

    listing.edit();
    const Currency current = listing.value(QStringLiteral("currentprice")).toCurrency();
    const Currency reserve = listing.value(QStringLiteral("reserveprice")).toCurrency();
    const QString ownItem = listing.value(QStringLiteral("ItemNumber")).toText();
    // Decides whether the ended item can be relisted: eBayRelistItem keeps its own number when
    // there were no bids or the reserve was not met, e.g. current 40 and reserve 50; a sale or an
    // ended relist clears it.
    if (listing.value(QStringLiteral("eBayRelisted")).toBool()) {
        // A relist that ends is never relisted again as such.
        listing.setValue(QStringLiteral("eBayRelisted"), false);
        listing.setValue(QStringLiteral("eBayRelistItem"), QString());
    } else if (current > Currency() && reserve > current) {
        listing.setValue(QStringLiteral("eBayRelistItem"), ownItem);  // reserve not met
    } else if (current > Currency()) {
        listing.setValue(QStringLiteral("eBayRelisted"), false);  // sold
        listing.setValue(QStringLiteral("eBayRelistItem"), QString());
    } else {
        listing.setValue(QStringLiteral("eBayRelistItem"), ownItem);  // no bids
    }
    listing.setValue(QStringLiteral("closed"), true);
    return saveOrSay(listing, itemNumber);
}

}  // namespace vendelo
