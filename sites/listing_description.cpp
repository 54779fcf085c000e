/*
 * Builds a listing's description HTML from its record, optionally wrapping it in Template 1 and
 * appending a shop link chosen by the defaults.
 */
#include "sites/listing_description.h"

#include "core/db/recordset.h"

namespace vendelo {

ListingDescription ListingDescription::fromRecord(const db::Recordset& listing)
{
    return {listing.value(QStringLiteral("title")).toText(), listing.value(QStringLiteral("description")).toText(),
            listing.value(QStringLiteral("pictureurl")).toText(), TemplateStyle::fromRecord(listing)};
}

QString descriptionHtml(const ListingDescription& listing, const QString& shopLink)
{
    const QString text = listing.description + shopLink;
    // Any style number other than kTemplate1 gets the plain text plus link, with no wrapping.
    if (listing.style.number != kTemplate1)
        return text;
    return BuildTemplateHtml(listing.title, text, QStringLiteral("http://") + listing.pictureUrl, listing.style.backColor,
                             listing.style.foreColor);
}

QString shopLinkIfWanted(const db::Recordset& defaults, const Settings& settings)
{
    // With the flag off, the defaults are not read further and the link is empty.
    if (!defaults.value(QStringLiteral("add_shoporium_link")).toBool())
        return QString();
    return BuildShopLink(ShopLinkDefaults::fromDefaults(defaults), settings);
}

}  // namespace vendelo
