#pragma once

#include "core/app_state.h"
#include "core/money.h"
#include "sites/listing_description.h"

#include <QString>

namespace vendelo::uauction {

inline constexpr char kAddItemPath[] = "/cgi-bin/additem";
inline constexpr char kAcceptListingPath[] = "/cgi-bin/acceptlisting";
inline constexpr char kEndPath[] = "/cgi-bin/end";

// The listing fields that uAuction's listing form is built from.
struct Listing {
    ListingDescription text;
    Currency startingPrice;
    qint64 quantity = 1;
    Currency reservePrice;
    QString itemLocation;
    qint64 length = 0;  // days

    static Listing fromRecord(const db::Recordset& listing);
};

// uAuction's two-level category numbers: the root's number names the subcategory pair.
struct CategoryNumbers {
    QString root;
    qint64 leaf = 0;
};

// The listing form: the account, the listing's fields with MULTIPLE, RESERVE and PICTURE only
// when they apply, the description followed by the promotional footer, and the category pairs,
// "SUB<root>=<leaf>" last. `shopLink` is "" unless the defaults ask for the shop link.
QString listingBody(const Listing& listing, const Credentials& account, const CategoryNumbers& category,
                    const QString& shopLink, const Settings& settings);

// Accepts the preview of a listing by the key that the listing answer gave.
QString acceptBody(const QString& listingKey);

// Ends a running listing early.
QString endBody(const Credentials& account, const QString& itemNumber);

}  // namespace vendelo::uauction
