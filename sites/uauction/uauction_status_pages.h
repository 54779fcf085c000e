#pragma once

#include "core/money.h"

#include <QString>

namespace vendelo::uauction {

// What a uAuction item page ("showitem") or bid page ("showbids") says about a running listing.
struct ItemStatus {
    enum class Kind {
        Unreachable,  // an empty answer; for the item page also a server or database error page
        Gone,         // "That item number does not exist" (item page only)
        NoBidYet,     // the page still offers the minimum starting bid
        Unreadable,   // a marker the reading needs is missing, or a number or price is not one
        Read,
    };
    Kind kind = Kind::Unreadable;
    bool closed = false;  // "Bidding is Closed | <A HREF"
    Currency price;       // the current bid, or for a Dutch listing the lowest successful bid
    QString highBidder;   // one item only
    qint32 bids = 0;
    QString bidders;      // Dutch only: name, CR LF, quantity, CR LF for each winning bidder
};

// The single-item listing's page.
ItemStatus readItemPage(const QString& page);
// The Dutch listing's bid page.
ItemStatus readBidPage(const QString& page);

}  // namespace vendelo::uauction
