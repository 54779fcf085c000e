#pragma once

#include "core/money.h"

#include <QString>
#include <optional>

namespace vendelo::ebay {

// What an eBay item page says about a running listing.
struct ItemStatus {
    enum class Kind {
        Unreadable,  // a marker the reading needs is missing, or a number or price is not one
        Gone,        // "is invalid or no longer in our database"
        Read,
    };
    Kind kind = Kind::Unreadable;
    qint32 bids = 0;
    bool ended = false;          // "Auction has ended."
    Currency price;              // with bids: "Currently" (one item) or "Lowest" (Dutch)
    QString highBidder;          // with bids, one item only
};

// Reads the item page ("MfcISAPICommand=ViewItem"). `servicesHost` is the eBay services host with
// its scheme ("http://host"), as the high-bid links on the page name it; `dutch` says whether the
// listing offers more than one item. Price and high bidder are read only when there are bids.
ItemStatus readItemPage(const QString& page, const QString& servicesHost, bool dutch);

// Reads the winning bidders of a Dutch auction from the bid page ("ViewBidsDutchHighBidder") as
// the bidder list: for each bidder, in page order, the name, CR LF, the quantity, CR LF.
// The list is empty when the page has no end to it; nothing when the page lacks its start or a
// quantity does not fit in 32 bits.
std::optional<QString> readDutchBidPage(const QString& page, const QString& servicesHost);

}  // namespace vendelo::ebay
