/*
 * Turns a listing row and the seller's Defaults into the plain structs ListingFields and
 * SellerTerms, and builds from them the form bodies that eBay's listing, relist and stop requests
 * take. verifyBody writes name=value pairs in a fixed order, each ending in '&', then the twelve
 * category fields, the last without '&'. The payment, shipping and relist flags that follow each
 * bring their own leading '&'.
 */
#include "sites/ebay/ebay_requests.h"

#include "core/db/recordset.h"
#include "core/url_encode.h"
#include "sites/listing_description.h"

namespace vendelo::ebay {

namespace {

QString field(const db::Recordset& record, const char* name) { return record.value(QString::fromLatin1(name)).toText(); }

// A number as a form carries it: digits with a "." and no grouping, whatever the user's locale.
QString plain(qint64 number) { return QString::number(number); }

QString pair(const char* name, const QString& encodedValue)
{
    return QString::fromLatin1(name) + QLatin1Char('=') + encodedValue + QLatin1Char('&');
}

// eBay's flags for the accepted payment methods, by bit of the defaults' `payment`.
constexpr const char* kPaymentFlags[] = {"&moneyOrderAccepted=on",    "&paymentCOD=on",
                                         "&personalChecksAccepted=on", "&visaMasterCardAccepted=on",
                                         "&amExAccepted=on",           "&discoverAccepted=on",
                                         "&onlineEscrow=on"};

QString pictureValue(const ListingFields& listing, const Settings& settings)
{
    // No picture, or a Null template, gives an empty picurl value.
    if (listing.pictureUrl.isEmpty() || !listing.templateNumber)
        return QString();
    // Only kNoTemplate sends the listing's own picture, with the scheme added.
    if (*listing.templateNumber == kNoTemplate)
        return UrlEncode(QStringLiteral("http://") + listing.pictureUrl);
    // With a template the picture is inside the description; eBay gets a blank one of ours, as it is.
    return settings.value(QString::fromLatin1(Settings::kPlaceholderPictureUrl));
}

}  // namespace

ListingFields ListingFields::fromRecord(const db::Recordset& listing)
{
    ListingFields f;
    f.title = field(listing, "title");
    f.startingPrice = listing.value(QStringLiteral("startingprice")).toCurrency();
    f.quantity = listing.value(QStringLiteral("quantity")).toLong();
    f.reservePrice = listing.value(QStringLiteral("reserveprice")).toCurrency();
    const db::Value templateNumber = listing.value(QStringLiteral("Template"));
    // A Null Template stays an empty optional, which pictureValue treats as no picture and
    // descriptionValue as kNoTemplate.
    if (!templateNumber.isNull())
        f.templateNumber = templateNumber.toInt();
    f.pictureUrl = field(listing, "pictureurl");
    f.description = field(listing, "description");
    f.backColor = ColorValue(listing.value(QStringLiteral("BackColor")).toLong());
    f.foreColor = ColorValue(listing.value(QStringLiteral("ForeColor")).toLong());
    f.itemLocation = field(listing, "itemlocation");
    f.length = listing.value(QStringLiteral("length")).toLong();
    f.gallery = listing.value(QStringLiteral("eBayGallery")).toBool();
    return f;
}

SellerTerms SellerTerms::fromDefaults(const db::Recordset& defaults, const Settings& settings)
{
    SellerTerms t;
    t.shopLink = shopLinkIfWanted(defaults, settings);
    t.country = defaults.value(QStringLiteral("country")).toLong();
    t.payment = defaults.value(QStringLiteral("payment")).toLong();
    t.shipping = defaults.value(QStringLiteral("shipping")).toLong();
    t.shipInternational = defaults.value(QStringLiteral("shipinternational")).toBool();
    return t;
}

QString descriptionValue(const ListingFields& listing, const SellerTerms& terms, const Settings& settings)
{
    // A Null template is laid out as kNoTemplate here, while pictureValue sends no picture for it.
    const ListingDescription text{listing.title, listing.description, listing.pictureUrl,
                                  TemplateStyle{listing.templateNumber.value_or(kNoTemplate), listing.foreColor,
                                                listing.backColor}};
    // Encoding happens before the footer is added, so the footer's characters reach the body
    // exactly as the settings hold them.
    return UrlEncode(descriptionHtml(text, terms.shopLink)) + promotionalFooter(settings);
}

QString verifyBody(const ListingFields& listing, const SellerTerms& terms, const Credentials& session,
                   const CategoryChoice& category, const std::optional<Relist>& relist, const Settings& settings)
{
    QString body;
    body += pair("userid", UrlEncode(session.userName));
    body += pair("pass", UrlEncode(session.password));
    body += pair("title", UrlEncode(listing.title));
    body += pair("startprice", UrlEncode(money::plain(listing.startingPrice)));
    body += pair("quant", UrlEncode(plain(listing.quantity)));
    // A reserve of zero or less sends an empty reserve value rather than 0.
    body += pair("reserve", listing.reservePrice > Currency() ? UrlEncode(money::plain(listing.reservePrice)) : QString());
    body += pair("picurl", pictureValue(listing, settings));
    body += pair("desc", descriptionValue(listing, terms, settings));
    body += pair("zip", UrlEncode(plain(terms.regionNumber)));
    body += pair("countryid", UrlEncode(plain(terms.country)));
    body += pair("location", UrlEncode(listing.itemLocation));
    body += pair("duration", UrlEncode(plain(listing.length)));
    body += pair("gallery", listing.gallery ? QStringLiteral("1") : QStringLiteral("0"));
    // The gallery URL is sent only for Template 1 listings; with any other template the gallery
    // flag goes without it.
    if (listing.gallery && listing.templateNumber == kTemplate1)
        body += pair("galleryurl", UrlEncode(QStringLiteral("http://") + listing.pictureUrl));
    // Each of the twelve groups gets a field: the chosen group carries the leaf number and the
    // rest carry 0. E.g. group 3 with number 1234 gives
    // CATEGORY1=0&CATEGORY2=0&CATEGORY3=1234&CATEGORY4=0 and so on, with no '&' after CATEGORY12.
    for (int group = 1; group <= 12; ++group) {
        body += QStringLiteral("CATEGORY") + QString::number(group) + QLatin1Char('=')
            + (group == category.group ? UrlEncode(category.number) : QStringLiteral("0"));
        if (group < 12)
            body += QLatin1Char('&');
    }
    // Bit n of payment selects kPaymentFlags[n]; e.g. payment 5 (bits 0 and 2) adds the first and
    // third flags. Bits above 6 are ignored.
    for (int bit = 0; bit < 7; ++bit)
        if (terms.payment & (qint64(1) << bit))
            body += QLatin1String(kPaymentFlags[bit]);
    // Shipping 2 and 1 pick their own flags; any other value, 0 included, falls to the fixed
    // buyer-paid flag.
    body += terms.shipping == 2   ? QStringLiteral("&sellerPaysShipping=on")
            : terms.shipping == 1 ? QStringLiteral("&buyerPaysShippingActual=on")
                                  : QStringLiteral("&buyerPaysShippingFixed=on");
    if (terms.shipInternational)
        body += QStringLiteral("&shippingInternationally=on");
    // The relist pair is added only when requestRelist got a key.
    if (relist)
        body += QStringLiteral("&olditem=") + UrlEncode(relist->oldItem) + QStringLiteral("&oldkey=")
            + UrlEncode(relist->oldKey);
    return body;
}

QString relistRequestBody(const QString& oldItem) { return QStringLiteral("item=") + UrlEncode(oldItem); }

QString stopBody(const QString& itemNumber, const Credentials& session)
{
    // The item number, user name and password are encoded; the command field is written as it
    // stands.
    return QStringLiteral("MfcISAPICommand=Stop&item=") + UrlEncode(itemNumber) + QStringLiteral("&userid=")
        + UrlEncode(session.userName) + QStringLiteral("&pass=") + UrlEncode(session.password);
}

}  // namespace vendelo::ebay
