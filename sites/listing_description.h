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

// The description HTML before form encoding, for every site: the seller's text, then `shopLink`
// (empty for none), the whole put inside Template 1 (with the title and "http://" + the picture)
// when the listing uses it. Shoporium items get no link. The promotional footer is not part of
// it: the auction sites get it after the encoded description.
QString descriptionHtml(const ListingDescription& listing, const QString& shopLink = QString());

// The paragraph linking the seller's shop when the defaults' add_shoporium_link is set; else "".
QString shopLinkIfWanted(const db::Recordset& defaults, const Settings& settings);

}  // namespace vendelo
