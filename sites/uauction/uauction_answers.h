#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vendelo::uauction {

// What uAuction's answer to the listing form holds: the key under which it keeps the listing
// until it is accepted, and the closing time it announces (Eastern time, as shown).
struct ListingPreview {
    QString key;
    std::optional<QDateTime> closingTime;  // nothing when the marker is missing or not a date
};

// Nothing when the answer has no listing key (an error page).
std::optional<ListingPreview> readListingPreview(const QString& answer);

// The item number from the answer to the acceptance; nothing when the answer lacks it.
std::optional<QString> readItemNumber(const QString& answer);

// uAuction's confirmation that a listing was ended.
bool auctionEnded(const QString& answer);

}  // namespace vendelo::uauction
