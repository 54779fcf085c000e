#pragma once

#include "core/settings.h"

#include <QString>
#include <optional>

namespace vendelo {

namespace db {
class Recordset;
}

// A colour as the listing and defaults records store it: a Windows colour reference with red in
// bits 0 to 7, green in 8 to 15 and blue in 16 to 23.
using ColorValue = qint32;

inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kBlack = 0;

// Description templates: 0 no template, 1 "Template 1".
inline constexpr int kNoTemplate = 0;
inline constexpr int kTemplate1 = 1;

// A record's description template and its colours, as a listing or the defaults row holds them.
struct TemplateStyle {
    int number = kNoTemplate;
    ColorValue foreColor = kBlack;
    ColorValue backColor = kWhite;

    // A Null `Template` reads as no template in black on white, whatever the colour fields hold.
    static TemplateStyle fromRecord(const db::Recordset& record);
};

// The same colour with red in bits 16 to 23 and blue in bits 0 to 7, as HTML writes it;
// bits 24 to 31 are ignored.
qint32 BgrToRgb(ColorValue color);

// "#RRGGBB" with upper-case digits.
QString htmlColor(ColorValue color);

// The description inside "Template 1": a coloured table with the picture in a cell of its own
// unless the picture address is exactly "http://" (callers prefix the stored address with it).
QString BuildTemplateHtml(const QString& title, const QString& description, const QString& pictureUrl,
                          ColorValue backColor, ColorValue foreColor);

// The defaults that make up the link to the seller's Shoporium shop.
struct ShopLinkDefaults {
    QString address;                    // the shop's alias, or its own domain
    std::optional<qint64> addressType;  // 0 a shop inside the Shoporium site; anything else its own domain
    QString shopName;

    static ShopLinkDefaults fromDefaults(const db::Recordset& defaults);
};

// The paragraph that links the seller's shop, appended to auction descriptions when the
// defaults' add_shoporium_link is set.
QString BuildShopLink(const ShopLinkDefaults& shop, const Settings& settings);

// The footer after every auction description sent to eBay, uAuction and Amazon.
QString promotionalFooter(const Settings& settings);

}  // namespace vendelo
