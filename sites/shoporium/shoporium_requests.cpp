/*
 * Builds the form bodies that Shoporium's add and remove pages take, from a listing record and the
 * seller's credentials. The item pairs the description fields with the listing's starting price,
 * which is sent as the shop's price.
 */
#include "sites/shoporium/shoporium_requests.h"

#include "core/db/recordset.h"
#include "core/url_encode.h"

namespace vendelo::shoporium {

Item Item::fromRecord(const db::Recordset& listing)
{
    return {ListingDescription::fromRecord(listing), listing.value(QStringLiteral("startingprice")).toCurrency()};
}

QString addItemBody(const Item& item, const Credentials& account, const QString& subcategory)
{
    const bool pictureAlone = item.text.style.number == kNoTemplate && !item.text.pictureUrl.isEmpty();
    return QStringLiteral("email=") + UrlEncode(account.userName) + QStringLiteral("&password=") + UrlEncode(account.password)
        + QStringLiteral("&title=") + UrlEncode(item.text.title) + QStringLiteral("&description=")
        + UrlEncode(descriptionHtml(item.text)) + QStringLiteral("&picture=")
        + (pictureAlone ? UrlEncode(QStringLiteral("http://") + item.text.pictureUrl) : QString())
        + QStringLiteral("&price=") + money::plain(item.price) + QStringLiteral("&subcategory=") + subcategory;
}

QString removeItemBody(const Credentials& account, const QString& itemNumber)
{
    return QStringLiteral("email=") + UrlEncode(account.userName) + QStringLiteral("&password=") + UrlEncode(account.password)
        + QStringLiteral("&iid=") + UrlEncode(itemNumber);
}

}  // namespace vendelo::shoporium
