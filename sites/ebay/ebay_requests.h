#pragma once

#include "core/app_state.h"
#include "core/money.h"
#include "core/settings.h"
#include "editor/description_html.h"

#include <QString>
#include <optional>

namespace vendelo {

namespace db {
class Recordset;
}

// The request bodies eBay's listing forms expect, built from plain values so that every byte can
// be checked without a site. Every value is passed through UrlEncode unless a comment says not.
namespace ebay {

inline constexpr char kListItemPath[] = "/aw-cgi/eBayISAPI.dll?ListItemForSale";
inline constexpr char kVerifyPath[] = "/aw-cgi/eBayISAPI.dll?VerifyNewItem";
inline constexpr char kAddItemPath[] = "/aw-cgi/eBayISAPI.dll?AddNewItem";
inline constexpr char kViewItemPath[] = "/aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=";
inline constexpr char kStopPath[] = "/aw-cgi/eBayISAPI.dll?stop";

// The fields of a listing record that eBay's form takes.
struct ListingFields {
    QString title;
    Currency startingPrice;
    qint64 quantity = 0;
    Currency reservePrice;
    std::optional<int> templateNumber;  // Null when the record's Template is Null
    QString pictureUrl;                 // without "http://"
    QString description;
    ColorValue backColor = kWhite;
    ColorValue foreColor = kBlack;
    QString itemLocation;
    qint64 length = 0;
    bool gallery = false;

    static ListingFields fromRecord(const db::Recordset& listing);
};

// The seller's defaults that go with every eBay listing.
struct SellerTerms {
    QString shopLink;         // BuildShopLink's paragraph when add_shoporium_link is set; else ""
    qint64 regionNumber = 0;  // `number` of the chosen eBayRegions row
    qint64 country = 0;
    qint64 payment = 0;  // bit set of accepted payment methods
    qint64 shipping = 0;
    bool shipInternational = false;

    // regionNumber is looked up by the caller; everything else comes from the Defaults row.
    static SellerTerms fromDefaults(const db::Recordset& defaults, const Settings& settings);
};

// The listing's category on eBay's form: one of its twelve groups and the leaf's number.
struct CategoryChoice {
    int group = 0;  // 1 to 12
    QString number;
};

// An earlier, unsold listing that this submission relists, with the key eBay handed out for it.
struct Relist {
    QString oldItem;
    QString oldKey;
};

// The description as eBay gets it: the seller's text, the shop link, the template around both,
// encoded, and the promotional footer after it unencoded.
QString descriptionValue(const ListingFields& listing, const SellerTerms& terms, const Settings& settings);

// The VerifyNewItem body. Ends with the payment, shipping and relist flags, which are not encoded.
QString verifyBody(const ListingFields& listing, const SellerTerms& terms, const Credentials& session,
                   const CategoryChoice& category, const std::optional<Relist>& relist, const Settings& settings);

// The ListItemForSale body that asks eBay for the relist key of an earlier item.
QString relistRequestBody(const QString& oldItem);

// The body that ends a running listing early.
QString stopBody(const QString& itemNumber, const Credentials& session);

}  // namespace ebay
}  // namespace vendelo
