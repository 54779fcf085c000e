/*
 * Builds uAuction's form bodies: the listing form from a record's fields plus category numbers and
 * settings, the acceptance that hands back the preview key, and the end form. Values go through
 * UrlEncode via pair, while a few fixed or numeric fields are appended as they are.
 */
#include "sites/uauction/uauction_requests.h"

#include "core/db/recordset.h"
#include "core/url_encode.h"

#include <QStringList>

namespace vendelo::uauction {

namespace {

// The name already carries its "=", and only the value is encoded.
QString pair(const char* name, const QString& value) { return QLatin1String(name) + UrlEncode(value); }

}  // namespace

Listing Listing::fromRecord(const db::Recordset& listing)
{
    Listing l;
    l.text = ListingDescription::fromRecord(listing);
    l.startingPrice = listing.value(QStringLiteral("startingprice")).toCurrency();
    l.quantity = listing.value(QStringLiteral("quantity")).toLong();
    l.reservePrice = listing.value(QStringLiteral("reserveprice")).toCurrency();
    l.itemLocation = listing.value(QStringLiteral("itemlocation")).toText();
    l.length = listing.value(QStringLiteral("length")).toLong();
    return l;
}

QString listingBody(const Listing& listing, const Credentials& account, const CategoryNumbers& category,
                    const QString& shopLink, const Settings& settings)
{
    QStringList pairs;
    pairs << pair("EMAIL=", account.userName) << pair("PASSWORD=", account.password)
          << pair("TITLE=", listing.text.title) << pair("PRICE=", money::plain(listing.startingPrice));
    // A quantity of 1 or less sends an empty QUANTITY and no MULTIPLE field.
    if (listing.quantity > 1)
        pairs << QStringLiteral("MULTIPLE=Yes") << pair("QUANTITY=", QString::number(listing.quantity));
    else
        pairs << QStringLiteral("QUANTITY=");
    // A zero reserve means none: RESERVE is left out and RESERVEPRICE goes empty.
    if (listing.reservePrice > Currency())
        pairs << QStringLiteral("RESERVE=Yes") << pair("RESERVEPRICE=", money::plain(listing.reservePrice));
    else
        pairs << QStringLiteral("RESERVEPRICE=");
    if (!listing.text.pictureUrl.isEmpty()) {
        pairs << QStringLiteral("PICTURE=Yes");
        if (listing.text.style.number == kNoTemplate) {
            pairs << pair("PICURL=", listing.text.pictureUrl);
        } else {
            // The real picture is inside the template; uAuction shows the placeholder, sent as is.
            QString placeholder = settings.value(QString::fromLatin1(Settings::kPlaceholderPictureUrl));
            if (placeholder.startsWith(QLatin1String("http://")))
                placeholder.remove(0, 7);
            pairs << QStringLiteral("PICURL=") + placeholder;
        }
    } else {
        pairs << QStringLiteral("PICURL=");
    }
    // The footer is appended after the encoded description and is not encoded itself.
    pairs << pair("DESCRIPTION=", descriptionHtml(listing.text, shopLink)) + promotionalFooter(settings);
    pairs << pair("SHIPFROM=", listing.itemLocation) << pair("LENGTH=", QString::number(listing.length));
    pairs << pair("CATEGORY=", category.root);
    // The leaf goes under a field named after the root: root "12" and leaf 345 give "SUB12=345".
    pairs << QStringLiteral("SUB") + category.root + QLatin1Char('=') + QString::number(category.leaf);
    return pairs.join(QLatin1Char('&'));
}

QString acceptBody(const QString& listingKey) { return pair("TEMP=", listingKey); }

QString endBody(const Credentials& account, const QString& itemNumber)
{
    return pair("EMAIL=", account.userName) + QLatin1Char('&') + pair("PASSWORD=", account.password) + QLatin1Char('&')
        + pair("ITEM=", itemNumber);
}

}  // namespace vendelo::uauction
