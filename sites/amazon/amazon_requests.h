#pragma once

#include "core/money.h"

#include <QString>
#include <optional>

namespace vendelo::amazon {

// The session path segments that end Amazon's page paths (settings AmazonSegmentA, B and C).
struct PathSegments {
    QString a;  // the glance page
    QString b;  // sign-out, sign-in, the auction-new form and the submit post (sign-in host)
    QString c;  // the bid history, the edit page and the cancel posts (auctions host)
};

// Paths on the Amazon sign-in host.
QString signOutPath(const PathSegments& segments);
QString signInPath(const PathSegments& segments);
QString auctionFormPath(const PathSegments& segments);
QString submitPath(const PathSegments& segments);
// Paths on the Amazon auctions host; `link` is the auction's exchange number (AmazonHack.link).
QString editPath(const QString& link, const PathSegments& segments);
QString cancelPath(const PathSegments& segments);
QString cancelNotificationPath(const PathSegments& segments);
// The status page: the bid history for a multiple-item auction, else the glance page.
QString statusPath(const QString& link, bool dutch, const PathSegments& segments);

QString signInBody(const QString& email, const QString& password);

// Everything the submit post carries, gathered from the listing, the defaults, the credentials
// and the form page.
struct SubmitFields {
    QString exchangeId;
    QString exchangeItemId;
    QString title;
    QString email;
    QString password;
    QString descriptionHtml;  // the description HTML (encoded when sent)
    QString footer;           // the promotional footer (sent as it is)
    QString sellingUrl;       // the picture field exactly as sent (see pictureField)
    Currency startingPrice;
    Currency reservePrice;
    qint64 quantity = 1;
    qint64 length = 7;
    QString itemLocation;
    int shipping = 0;  // the defaults' shipping: 2 the seller pays
    bool shipInternational = false;
    int payment = 0;  // the defaults' payment bit set
    QString categoryNumber;
    QString jurisdictionId;
    QString postalCode;
};

// The 30-piece body of the submit post.
QString submitBody(const SubmitFields& fields);

// The payment methods Amazon knows, named from the bit set, lowest bit first, joined by commas;
// Discover (bit 5) has no Amazon name.
QString paymentList(int payment);
// "seller-pays" or "buyer-pays-actual", with ",will-ship-intl" when the seller ships abroad.
QString shippingTerms(int shipping, bool shipInternational);
// The selling-url value as sent: the encoded "http://" picture without a template, the
// placeholder (as it is) with one, nothing without a picture or with a Null template.
QString pictureField(std::optional<qint64> templateNumber, const QString& pictureUrl, const QString& placeholderUrl);

// The cancel post, and the notification post that follows it when Amazon asks for a reason.
QString cancelBody(const QString& link, const QString& userToken);
QString cancelNotificationBody(const QString& link, const QString& userToken);

}  // namespace vendelo::amazon
