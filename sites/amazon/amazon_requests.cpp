/*
 * Builds the request paths and form bodies for Amazon's selling pages as plain strings. Each path
 * is a fixed prefix plus one of the session segments a, b or c from PathSegments, with the
 * auction's exchange number inserted where the page names an auction. The bodies are hand-joined
 * name=value pairs: user text goes through UrlEncode, while ids, the footer and the picture field
 * are appended as given. submitBody draws on paymentList and shippingTerms, and expects
 * SubmitFields.sellingUrl to be pictureField's result already.
 */
#include "sites/amazon/amazon_requests.h"

#include "core/url_encode.h"

namespace vendelo::amazon {

// Sign-out is the sign-in path family with segment b and a sign-out=1 query.
QString signOutPath(const PathSegments& s)
{
    return QStringLiteral("/exec/varzea/account-existing/login/") + s.b + QStringLiteral("?sign-out=1");
}

QString signInPath(const PathSegments& s) { return QStringLiteral("/exec/varzea/account-existing/credit-card/") + s.b; }

QString auctionFormPath(const PathSegments& s) { return QStringLiteral("/exec/varzea/auction-new/ref=a_h_tn_syi/") + s.b; }

QString submitPath(const PathSegments& s) { return QStringLiteral("/exec/varzea/new-auction-submit/") + s.b; }

// The link goes between the fixed prefix and segment c with no encoding, so it must already be
// path-safe.
QString editPath(const QString& link, const PathSegments& s)
{
    return QStringLiteral("/exec/varzea/edit-auction/") + link + QLatin1Char('/') + s.c;
}

QString cancelPath(const PathSegments& s) { return QStringLiteral("/exec/varzea/cancel-auction/") + s.c; }

QString cancelNotificationPath(const PathSegments& s)
{
    return QStringLiteral("/exec/varzea/cancel-auction-notification/") + s.c;
}

// The glance page ends in segment a; the bid history, like the edit and cancel pages, ends in
// segment c.
QString statusPath(const QString& link, bool dutch, const PathSegments& s)
{
    if (dutch)
        return QStringLiteral("/exec/varzea/ts/auction-bid-history/") + link + QLatin1Char('/') + s.c;
    return QStringLiteral("/exec/varzea/ts/auction-glance/") + link + QLatin1Char('/') + s.a;
}

// Only the two credentials are passed through UrlEncode; the fixed names are written as they are.
QString signInBody(const QString& email, const QString& password)
{
    return QStringLiteral("form-data-type=login&email=") + UrlEncode(email) + QStringLiteral("&password=")
        + UrlEncode(password);
}

// Only bits listed in kMethods are named, in table order; bit 32 and any higher bit are dropped
// without notice. Example: payment 9 is bits 1 and 8, giving "money-order,visa-mc"; payment 0
// gives an empty string.
QString paymentList(int payment)
{
    static constexpr struct {
        int bit;
        const char* name;
    } kMethods[] = {{1, "money-order"}, {2, "pay-method-cod"}, {4, "check"}, {8, "visa-mc"}, {16, "amex"}, {64, "escrow"}};
    QStringList names;
    for (const auto& method : kMethods)
        if (payment & method.bit)
            names << QString::fromLatin1(method.name);
    return names.join(QLatin1Char(','));
}

QString shippingTerms(int shipping, bool shipInternational)
{
    // Only the value 2 means the seller pays; 0, 1 and every other value fall to
    // "buyer-pays-actual".
    QString terms = shipping == 2 ? QStringLiteral("seller-pays") : QStringLiteral("buyer-pays-actual");
    if (shipInternational)
        terms += QStringLiteral(",will-ship-intl");
    return terms;
}

QString pictureField(std::optional<qint64> templateNumber, const QString& pictureUrl, const QString& placeholderUrl)
{
    // A Null template or an empty picture URL both send an empty selling-url.
    if (!templateNumber || pictureUrl.isEmpty())
        return QString();
    if (*templateNumber == 0)
        return UrlEncode(QString(QStringLiteral("http://") + pictureUrl));
    return placeholderUrl;
}

QString submitBody(const SubmitFields& f)
{
    QString body;
    body += QStringLiteral("form_name=selling-login");
    body += QStringLiteral("&aea-thanks-skip-thanks-return-directly=1");
    body += QStringLiteral("&aea-thanks-return-url=") + UrlEncode(u"/exec/varzea/new-auction-submit");
    body += QStringLiteral("&aea-thanks-return-name=") + UrlEncode(u"listing an item for sale");
    body += QStringLiteral("&aea-thanks-return-post=1");
    body += QStringLiteral("&standard-server=yes");
    body += QStringLiteral("&form-data-type=login");
    body += QStringLiteral("&selling-exchange-id=") + f.exchangeId;
    body += QStringLiteral("&selling-exchange-item-id=") + f.exchangeItemId;
    body += QStringLiteral("&selling-title=") + UrlEncode(f.title);
    body += QStringLiteral("&email=") + UrlEncode(f.email);
    body += QStringLiteral("&password=") + UrlEncode(f.password);
    body += QStringLiteral("&selling-asin-keyword-toggle=keyword");
    body += QStringLiteral("&selling-relist-option=D");
    body += QStringLiteral("&selling-take-it=N");
    // The footer is appended after the encoded description, inside the same field, so it has to be
    // in sendable form already.
    body += QStringLiteral("&selling-description=") + UrlEncode(f.descriptionHtml) + f.footer;
    // sellingUrl is not encoded here because pictureField has already produced the final form.
    body += QStringLiteral("&selling-url=") + f.sellingUrl;
    body += QStringLiteral("&selling-min-bid=") + money::plain(f.startingPrice);
    // A reserve no greater than a default-constructed Currency sends "N" with an empty reserve
    // price.
    if (f.reservePrice > Currency())
        body += QStringLiteral("&selling-reserve=Y&selling-reserve-price=") + money::plain(f.reservePrice);
    else
        body += QStringLiteral("&selling-reserve=N&selling-reserve-price=");
    // A quantity of 1 or less makes a standard auction with an empty quantity; more than 1 makes a
    // dutch auction carrying the count.
    if (f.quantity > 1)
        body += QStringLiteral("&selling-auction-type=dutch&selling-quantity=") + QString::number(f.quantity);
    else
        body += QStringLiteral("&selling-auction-type=standard&selling-quantity=");
    body += QStringLiteral("&selling-private-auction=N");
    body += QStringLiteral("&selling-duration=") + QString::number(f.length);
    body += QStringLiteral("&selling-location=") + UrlEncode(f.itemLocation);
    body += QStringLiteral("&selling-shipping=") + UrlEncode(shippingTerms(f.shipping, f.shipInternational));
    body += QStringLiteral("&selling-payment=") + UrlEncode(paymentList(f.payment));
    body += QStringLiteral("&selling-category-switch=new");
    body += QStringLiteral("&new-category=") + f.categoryNumber;
    body += QStringLiteral("&selling-location-country-switch=new");
    body += QStringLiteral("&selling-jurisdiction-id=") + f.jurisdictionId;
    body += QStringLiteral("&selling-location-postal-code=") + UrlEncode(f.postalCode);
    return body;
}

// Link and token are appended without encoding.
QString cancelBody(const QString& link, const QString& userToken)
{
    return QStringLiteral("selling-exchange-id=") + link + QStringLiteral("&user-token=") + userToken;
}

QString cancelNotificationBody(const QString& link, const QString& userToken)
{
    // The same two fields as the cancel post, plus a fixed reason.
    return cancelBody(link, userToken) + QStringLiteral("&cancel-reason=") + UrlEncode(u"Ending Early");
}

}  // namespace vendelo::amazon
