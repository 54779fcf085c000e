/*
 * Converts the one Defaults row to and from SellerDefaults, and supplies the per-site duration
 * lists and field names the editor uses. Reading converts each field through the db::Value
 * accessors. Writing puts the current row into edit mode, sets every field, then updates, and
 * cancels the edit when the update fails. The field-name tables are indexed by site code, so their
 * order follows Site.
 */
#include "defaults/seller_defaults.h"

#include "listings/session_credentials.h"

namespace vendelo {

namespace {

// There are only three duration fields; lengthField guards the index for Shoporium.
const char* const kLengthFields[kLengthSiteCount] = {"ebayLength", "uauctionLength", "amazonLength"};
const char* const kCategoryFields[kSiteCount] = {"ebayCategory", "uauctionCategory", "amazonCategory", "shoporiumCategory"};

QString text(const db::Recordset& record, const char* field) { return record.value(QString::fromLatin1(field)).toText(); }
qint64 number(const db::Recordset& record, const char* field) { return record.value(QString::fromLatin1(field)).toLong(); }

}  // namespace

// A stored position means a different duration on each site: position 3 is 10 days on eBay, 5 days
// on uAuction (whose 13 entries run from 2 to 14) and 14 days on Amazon.
QList<int> auctionLengthDays(Site site)
{
    switch (site) {
    case Site::EBay: return {3, 5, 7, 10};
    case Site::UAuction: {
        QList<int> days;
        for (int d = 2; d <= 14; ++d)
            days << d;
        return days;
    }
    case Site::Amazon: return {3, 5, 7, 14};
    case Site::Shoporium: break;
    }
    return {};
}

QString auctionLengthCaption(int days) { return QStringLiteral("%1 Days").arg(days); }

QString lengthField(Site site)
{
    // Shoporium, or any code of 3 or more, gets an empty field name.
    return int(site) < kLengthSiteCount ? QString::fromLatin1(kLengthFields[int(site)]) : QString();
}

// There is no range check, so site must be below kSiteCount.
QString categoryField(Site site) { return QString::fromLatin1(kCategoryFields[int(site)]); }

int defaultLengthPosition(const db::Recordset& defaults, Site site)
{
    if (int(site) >= kLengthSiteCount)
        return -1;
    const db::Value position = defaults.value(lengthField(site));
    // A stored 2 stays 2, while -3 or Null gives -1; the position is not checked against the
    // list's length.
    return position.isNull() || position.toLong() < 0 ? -1 : int(position.toLong());
}

SellerDefaults readSellerDefaults(const db::Recordset& defaults)
{
    SellerDefaults v;
    v.title = text(defaults, "title");
    v.pictureUrl = text(defaults, "pictureurl");
    v.itemLocation = text(defaults, "itemlocation");
    v.description = text(defaults, "description");
    v.previewPictures = defaults.value(QStringLiteral("previewpictures")).toBool();
    for (int site = 0; site < kSiteCount; ++site) {
        v.userNames[size_t(site)] = defaults.value(credentials::userNameField(Site(site))).toText();
        v.categories[size_t(site)] = int(defaults.value(categoryField(Site(site))).toLong());
    }
    for (int site = 0; site < kLengthSiteCount; ++site)
        v.lengthPositions[size_t(site)] = defaultLengthPosition(defaults, Site(site));
    v.country = int(number(defaults, "country"));
    v.eBayRegion = int(number(defaults, "eBayRegion"));
    v.amazonCountry = int(number(defaults, "amazoncountry"));
    v.amazonZipcode = text(defaults, "amazonzipcode");
    v.style = TemplateStyle::fromRecord(defaults);
    v.payment = int(number(defaults, "payment"));
    v.shipping = int(number(defaults, "shipping"));
    v.shipInternational = defaults.value(QStringLiteral("shipinternational")).toBool();
    v.addShoporiumLink = defaults.value(QStringLiteral("add_shoporium_link")).toBool();
    // Any nonzero type, for example 7, reads as 1, the custom domain.
    v.shoporiumAddressType = number(defaults, "shoporium_address_type") == 0 ? 0 : 1;
    v.shoporiumAddress = text(defaults, "shoporium_address");
    v.shoporiumShopName = text(defaults, "shoporium_shop_name");
    return v;
}

db::Error writeSellerDefaults(db::Recordset& defaults, const SellerDefaults& v)
{
    // With no current row no edit is started, and the error code is -1.
    if (defaults.eof())
        return db::Error{-1, QStringLiteral("The Defaults table has no row.")};
    defaults.edit();
    const QList<QPair<QString, db::Value>> fields = {
        {QStringLiteral("title"), v.title},
        {QStringLiteral("pictureurl"), v.pictureUrl},
        {QStringLiteral("itemlocation"), v.itemLocation},
        {QStringLiteral("description"), v.description},
        {QStringLiteral("previewpictures"), v.previewPictures},
        {QStringLiteral("country"), v.country},
        {QStringLiteral("eBayRegion"), v.eBayRegion},
        {QStringLiteral("amazoncountry"), v.amazonCountry},
        {QStringLiteral("amazonzipcode"), v.amazonZipcode},
        {QStringLiteral("Template"), v.style.number},
        {QStringLiteral("ForeColor"), qint64(v.style.foreColor)},
        {QStringLiteral("BackColor"), qint64(v.style.backColor)},
        {QStringLiteral("payment"), v.payment},
        {QStringLiteral("shipping"), v.shipping},
        {QStringLiteral("shipinternational"), v.shipInternational},
        {QStringLiteral("add_shoporium_link"), v.addShoporiumLink},
        {QStringLiteral("shoporium_address_type"), v.shoporiumAddressType},
        {QStringLiteral("shoporium_address"), v.shoporiumAddress},
        {QStringLiteral("shoporium_shop_name"), v.shoporiumShopName},
    };
    for (const auto& [field, value] : fields)
        defaults.setValue(field, value);
    for (int site = 0; site < kSiteCount; ++site) {
        defaults.setValue(credentials::userNameField(Site(site)), v.userNames[size_t(site)]);
        defaults.setValue(categoryField(Site(site)), v.categories[size_t(site)]);
    }
    for (int site = 0; site < kLengthSiteCount; ++site)
        defaults.setValue(lengthField(Site(site)), v.lengthPositions[size_t(site)]);
    // A failed update is cancelled, so the row is not left in edit mode while the error goes back
    // to the caller.
    const db::Error error = defaults.update();
    if (error.failed())
        defaults.cancelUpdate();
    return error;
}

}  // namespace vendelo
