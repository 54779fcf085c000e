#pragma once

#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vendelo::amazon {

// Readers of Amazon's answers: pure functions of the page text. Every search is case-sensitive
// (but the sign-in check) and a missing marker gives nothing rather than a guess.

// The two numbers of the auction-new form page that the submit post sends back.
struct ExchangeIds {
    QString exchangeId;      // the hidden selling-exchange-id field
    QString exchangeItemId;  // the first value="..." of the page
};
// Nothing when the page lacks the selling-exchange-id field.
std::optional<ExchangeIds> readExchangeIds(const QString& page);

// Whether the sign-in answer says "thank you for signing in", in any letter case.
bool isSignedIn(const QString& page);

// What the answer to the submit post says about the new auction.
struct PlacedAuction {
    QString auctionId;
    std::optional<QDateTime> closingTime;  // Pacific wall-clock time; nothing when missing or not a date
    std::optional<QString> link;           // the exchange number from the glance link
};
// Nothing when the answer has no "Auction ID:" (Amazon refused the listing) or the ID cannot be read.
std::optional<PlacedAuction> readPlacedAuction(const QString& page);

// The user token of the edit page.
std::optional<QString> readUserToken(const QString& page);
// Whether the cancel answer asks for a reason on the notification form.
bool asksForCancelReason(const QString& page);
// Whether the answer confirms the cancellation.
bool confirmsCancellation(const QString& page);

// What a glance page (single item) or bid-history page (multiple items) says about an auction.
struct AuctionStatus {
    bool closed = false;
    qint64 bids = 0;
    QString highBidder;    // single item
    QString dutchBidders;  // multiple items: name CR LF quantity CR LF for each winning bidder
    Currency price;
};
// Nothing when a marker is missing or the price is not a money amount.
std::optional<AuctionStatus> readAuctionStatus(const QString& page, bool dutch);

inline constexpr char kHiddenBidders[] = "Bidders' names hidden until reserve is met";

}  // namespace vendelo::amazon
