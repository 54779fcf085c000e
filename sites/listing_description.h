#pragma once

#include "editor/description_html.h"

#include <QString>

namespace vendelo {

namespace db {
class Recordset;
}

// What a listing's description is made of before it goes to a site.
struct ListingDescription {
    QString title;
    QString description;
    QString pictureUrl;  // as stored, without "http://"
    TemplateStyle style;

    static ListingDescription fromRecord(const db::Recordset& listing);
};

// The description HTML before form encoding: the seller's text, then `shopLink` (empty for
// none), the whole put inside Template 1 when the listing uses it. Shoporium items get no link.
QString descriptionHtml(const ListingDescription& listing, const QString& shopLink = QString());

// The paragraph linking the seller's shop when the defaults' add_shoporium_link is set; else "".
QString shopLinkIfWanted(const db::Recordset& defaults, const Settings& settings);

}  // namespace vendelo
