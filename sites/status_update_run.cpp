/*
 * For each running listing, reads its current page from eBay or uAuction, or from Amazon through
 * the injected reader, and turns what the page says into a list of field changes. The store
 * function writes those changes only when something differs. run walks a private clone of the view
 * and keeps one flag per site, and it stops calling a site once that site's reader returned false.
 * Commands stay disabled while the sites are awaited. closeEbayListing sets eBay's relist fields
 * when a listing closes.
 */
#include "sites/status_update_run.h"

#include "core/url_encode.h"
#include "sites/ebay/ebay_status_pages.h"
#include "sites/uauction/uauction_status_pages.h"

#include <QList>
#include <QPair>

namespace vendelo {

namespace {

using Changes = QList<QPair<QString, db::Value>>;

const QString kClosed = QStringLiteral("closed");
const QString kCurrentPrice = QStringLiteral("currentprice");
const QString kNumBids = QStringLiteral("numbids");
const QString kHighBidder = QStringLiteral("highbidder");
const QString kDutchBidders = QStringLiteral("dutchbidders");
const QString kRelisted = QStringLiteral("eBayRelisted");
const QString kRelistItem = QStringLiteral("eBayRelistItem");

// An eBay listing that closed unsold becomes a relist candidate under its own item number,
// unless it was itself a relist: then both relist fields are cleared, so a relist is never
// relisted again as such.
void closeEbayListing(const db::Recordset& listing, Changes& changes, bool unsold)
{
    // `closed` is set in every case; the branches differ only in the relist fields.
    changes << qMakePair(kClosed, db::Value(true));
    if (listing.value(kRelisted).toBool()) {
        changes << qMakePair(kRelisted, db::Value(false)) << qMakePair(kRelistItem, db::Value(QString()));
        return;
    }
    // Example: item 123 ends with no bids, so eBayRelistItem becomes "123"; ended with bids at or
    // above the reserve, it becomes empty.
    changes << qMakePair(kRelistItem, unsold ? listing.value(QStringLiteral("ItemNumber")) : db::Value(QString()));
}

}  // namespace

void StatusUpdateRun::run(const db::Recordset& runningView)
{
    db::Recordset listing = runningView.clone();
    if (listing.recordCount() == 0)
        return;
    s_.setCommandsEnabled(false);
    {
        BusyPointer busy(s_.ui);
        bool ebay = true;
        bool uauction = true;
        // Amazon starts disabled when no reader was handed in, and the && below then keeps
        // s_.amazon from being dereferenced.
        bool amazon = s_.amazon != nullptr;
        for (listing.moveFirst(); !listing.eof(); listing.moveNext()) {
            switch (listing.value(QStringLiteral("site")).toLong()) {
            case qint64(Site::EBay):
                // Once a site returned false, the short-circuit skips its remaining listings while
                // the loop still serves the other sites.
                ebay = ebay && readEbay(listing);
                break;
            case qint64(Site::UAuction):
                uauction = uauction && readUAuction(listing);
                break;
            case qint64(Site::Amazon):
                amazon = amazon && s_.amazon->readStatus(listing);
                break;
            default:
                break;
            }
        }
        // The busy pointer's scope ends after refreshViews, so it stays up until the views show
        // the moved rows.
        s_.setCommandsEnabled(true);
        s_.refreshViews();
    }
}

// Writes only what differs from the record: a listing whose page says nothing new is not touched.
static void store(db::Recordset& listing, const Changes& changes, UserInterface& ui)
{
    // One differing field is enough for the whole list to be written, unchanged fields included;
    // an empty list writes nothing.
    bool differs = false;
    for (const auto& [field, value] : changes)
        differs = differs || !(listing.value(field) == value);
    if (!differs)
        return;
    listing.edit();
    for (const auto& [field, value] : changes)
        listing.setValue(field, value);
    const db::Error error = listing.update();
    if (error.failed()) {
        // The failed edit is cancelled before the message, and the run goes on with the next
        // listing.
        listing.cancelUpdate();
        ui.showMessage(QStringLiteral("The listing %1 could not be saved: %2")
                           .arg(listing.value(QStringLiteral("ItemNumber")).toText(), error.description));
    }
}

bool StatusUpdateRun::readEbay(db::Recordset& listing)
{
    // Encoded once and reused for the Dutch bid page.
    const QString item = UrlEncode(listing.value(QStringLiteral("ItemNumber")).toText());
    const QString page = s_.transport.getPage(s_.state.settings.value(QString::fromLatin1(Settings::kEbayItemHost)),
                                              QStringLiteral("/aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=") + item);
    // An empty page means eBay did not answer; false stops eBay for the rest of the run.
    if (page.isEmpty()) {
        s_.ui.showMessage(QStringLiteral("Unable to connect to eBay"));
        return false;
    }
    const QString servicesHost = s_.state.settings.value(QString::fromLatin1(Settings::kEbayServicesHost));
    const QString servicesUrl = s_.state.settings.hostUrl(QString::fromLatin1(Settings::kEbayServicesHost));
    // Any quantity other than 1 counts as Dutch, whose bidders come from a separate page.
    const bool dutch = listing.value(QStringLiteral("quantity")).toLong() != 1;
    const ebay::ItemStatus status = ebay::readItemPage(page, servicesUrl, dutch);
    // A gone item is only marked closed; its price and bids stay as stored.
    if (status.kind == ebay::ItemStatus::Kind::Gone) {
        store(listing, {{kClosed, true}}, s_.ui);
        return true;
    }
    // Any kind other than Gone or Read leaves the listing untouched but keeps eBay in the run.
    if (status.kind != ebay::ItemStatus::Kind::Read)
        return true;

    Changes changes;
    // Price and bid count are stored only when there are bids; without bids only a closing is
    // written.
    if (status.bids > 0) {
        changes << qMakePair(kCurrentPrice, db::Value(status.price)) << qMakePair(kNumBids, db::Value(status.bids));
        if (dutch) {
            const QString bidPage = s_.transport.getPage(
                servicesHost, QStringLiteral("/aw-cgi/eBayISAPI.dll?ViewBidsDutchHighBidder&item=") + item);
            if (bidPage.isEmpty()) {
                // The bidders stay unknown this time; eBay itself answered, so it stays in the run.
                s_.ui.showMessage(QStringLiteral("Unable to connect to eBay"));
                store(listing, changes, s_.ui);
                return true;
            }
            const auto bidders = ebay::readDutchBidPage(bidPage, servicesUrl);
            // An unreadable bid page drops the price and bid count gathered so far as well.
            if (!bidders)
                return true;
            changes << qMakePair(kDutchBidders, db::Value(*bidders));
        } else {
            changes << qMakePair(kHighBidder, db::Value(status.highBidder));
        }
        // Example: a reserve of 50.00 with a final price of 40.00 counts as unsold and becomes a
        // relist candidate. A reserve of 0 means no reserve, so any final price sells.
        if (status.ended) {
            const Currency reserve = listing.value(QStringLiteral("reserveprice")).toCurrency();
            closeEbayListing(listing, changes, reserve > Currency() && status.price < reserve);
        }
    } else if (status.ended) {
        // Ended with no bid at all counts as unsold.
        closeEbayListing(listing, changes, true);
    }
    store(listing, changes, s_.ui);
    return true;
}

bool StatusUpdateRun::readUAuction(db::Recordset& listing)
{
    using Kind = uauction::ItemStatus::Kind;
    const QString item = UrlEncode(listing.value(QStringLiteral("ItemNumber")).toText());
    const bool dutch = listing.value(QStringLiteral("quantity")).toLong() != 1;
    // Dutch listings are read from the bid list page and others from the item page, each with its
    // own reader.
    const QString page = s_.transport.getPage(s_.state.settings.value(QString::fromLatin1(Settings::kUAuctionHost)),
                                              (dutch ? QStringLiteral("/cgi-bin/showbids?id=")
                                                     : QStringLiteral("/cgi-bin/showitem?id=")) + item);
    const uauction::ItemStatus status = dutch ? uauction::readBidPage(page) : uauction::readItemPage(page);
    switch (status.kind) {
    // For a single item, an unreachable item page stops uAuction for the rest of the run.
    case Kind::Unreachable:
        s_.ui.showMessage(QStringLiteral("Unable to connect to uAuction"));
        // An empty bid page concerns that listing only.
        return dutch;
    case Kind::Gone:
        store(listing, {{kClosed, true}}, s_.ui);
        return true;
    case Kind::NoBidYet:
        // A closed listing with no bid is only marked closed; a running one is left alone.
        if (status.closed)
            store(listing, {{kClosed, true}}, s_.ui);
        return true;
    case Kind::Unreadable:
        return true;
    case Kind::Read:
        break;
    }
    // Unlike eBay, a closed uAuction listing gets no relist fields.
    Changes changes{{kCurrentPrice, status.price}, {kNumBids, status.bids}};
    changes << (dutch ? qMakePair(kDutchBidders, db::Value(status.bidders)) : qMakePair(kHighBidder, db::Value(status.highBidder)));
    if (status.closed)
        changes << qMakePair(kClosed, db::Value(true));
    store(listing, changes, s_.ui);
    return true;
}

}  // namespace vendelo
