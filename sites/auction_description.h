#pragma once

#include "core/settings.h"

#include <QString>

namespace vendelo {

namespace db {
class Recordset;
}

// The description HTML that an auction site gets, before it is encoded: the listing's
// description, the link to the seller's shop appended when the defaults ask for it, and the
// whole put into "Template 1" (with the title and "http://" + the picture) when the listing uses
// it. The promotional footer is not part of it: the sites get it after the encoded description.
QString auctionDescriptionHtml(const db::Recordset& listing, const db::Recordset& defaults, const Settings& settings);

}  // namespace vendelo
