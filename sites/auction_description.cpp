/*
 * Builds an auction site's description HTML from a listing row and the Defaults row: the stored
 * description, then the shop link when the defaults flag is set, then, for Template 1 listings
 * only, the template wrapped around both.
 */
#include "sites/auction_description.h"

#include "core/db/recordset.h"
#include "editor/description_html.h"

namespace vendelo {

QString auctionDescriptionHtml(const db::Recordset& listing, const db::Recordset& defaults, const Settings& settings)
{
    QString html = listing.value(QStringLiteral("description")).toText();
    if (defaults.value(QStringLiteral("add_shoporium_link")).toBool())
        html += BuildShopLink(ShopLinkDefaults::fromDefaults(defaults), settings);
    const TemplateStyle style = TemplateStyle::fromRecord(listing);
    // The template takes the already extended html as its body, so the shop link ends up inside
    // it; any other template number leaves the html unwrapped.
    if (style.number == kTemplate1)
        html = BuildTemplateHtml(listing.value(QStringLiteral("title")).toText(), html,
                                 QStringLiteral("http://") + listing.value(QStringLiteral("pictureurl")).toText(),
                                 style.backColor, style.foreColor);
    return html;
}

}  // namespace vendelo
