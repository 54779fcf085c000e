#pragma once

#include "core/app_state.h"
#include "core/db/recordset.h"
#include "editor/description_html.h"

#include <QList>
#include <QString>
#include <array>

namespace vendelo {

// The auction durations a site offers, in days, in the order of its duration list; the
// defaults store a site's default duration as a position in this list. None for Shoporium.
QList<int> auctionLengthDays(Site site);
// A duration list entry: "7 Days".
QString auctionLengthCaption(int days);

// The Defaults fields of a site's default duration (none for Shoporium) and default category.
QString lengthField(Site site);
QString categoryField(Site site);

// The site's default duration as a position in its duration list; -1 for none: a negative or
// Null value, or Shoporium.
int defaultLengthPosition(const db::Recordset& defaults, Site site);

inline constexpr int kLengthSiteCount = 3;  // eBay, uAuction and Amazon have durations
inline constexpr int kPaymentMethodCount = 7;

// The one row of `Defaults` as the defaults editor shows and writes it.
struct SellerDefaults {
    QString title;
    QString pictureUrl;
    QString itemLocation;
    QString description;
    bool previewPictures = false;
    std::array<QString, kSiteCount> userNames;  // by site code
    std::array<int, kLengthSiteCount> lengthPositions{-1, -1, -1};  // -1 none
    std::array<int, kSiteCount> categories{};                        // leaf ids; 0 none
    int country = 0;        // 1-based row of EbayCountries; 0 none
    int eBayRegion = 0;     // id of the eBayRegions row (its position + 1); 0 none
    int amazonCountry = 0;  // number of the AmazonCountries row; 0 none
    QString amazonZipcode;
    TemplateStyle style;
    int payment = 0;  // bit i set when payment method i is accepted
    int shipping = 1;  // 0 buyer pays a fixed amount, 1 the actual cost, 2 seller pays
    bool shipInternational = false;
    bool addShoporiumLink = false;
    int shoporiumAddressType = 0;  // 0 standard shop address, 1 custom domain
    QString shoporiumAddress;
    QString shoporiumShopName;

    bool operator==(const SellerDefaults&) const = default;
};

// Reads the current row; Null texts read as "", a Null duration as none, a Null template as
// no template in black on white.
SellerDefaults readSellerDefaults(const db::Recordset& defaults);
// Edits the current row to these values and stores it, without checks.
db::Error writeSellerDefaults(db::Recordset& defaults, const SellerDefaults& values);

}  // namespace vendelo
