/*
 * Checks that the Amazon request paths use the right session segment and that the sign-in and
 * cancel bodies are form-encoded.
 */
#include "sites/amazon/amazon_requests.h"

#include <gtest/gtest.h>

using namespace vendelo::amazon;

TEST(AmazonRequests, PathsEndInTheirSessionSegments)
{
    // The first segment ends the glance path, the second ends the sign-in and new-auction paths,
    // and the third ends the edit, cancel and bid-history paths.
    const PathSegments s{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    const struct {
        QString path;
        const char* expected;
    } cases[] = {
        {signOutPath(s), "/exec/varzea/account-existing/login/B2?sign-out=1"},
        {signInPath(s), "/exec/varzea/account-existing/credit-card/B2"},
        {auctionFormPath(s), "/exec/varzea/auction-new/ref=a_h_tn_syi/B2"},
        {submitPath(s), "/exec/varzea/new-auction-submit/B2"},
        {editPath(QStringLiteral("E9"), s), "/exec/varzea/edit-auction/E9/C3"},
        {cancelPath(s), "/exec/varzea/cancel-auction/C3"},
        {cancelNotificationPath(s), "/exec/varzea/cancel-auction-notification/C3"},
        {statusPath(QStringLiteral("E9"), false, s), "/exec/varzea/ts/auction-glance/E9/A1"},
        {statusPath(QStringLiteral("E9"), true, s), "/exec/varzea/ts/auction-bid-history/E9/C3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, QString::fromLatin1(c.expected));
}

TEST(AmazonRequests, SignInAndCancelBodies)
{
    // Form encoding turns @ into %40, . into %2E, & into %26 and a space into +.
    EXPECT_EQ(signInBody(QStringLiteral("me@x.com"), QStringLiteral("p&ss word")),
              "form-data-type=login&email=me%40x%2Ecom&password=p%26ss+word");
    EXPECT_EQ(cancelBody(QStringLiteral("E9"), QStringLiteral("t-1")), "selling-exchange-id=E9&user-token=t-1");
    // The notification body is the cancel body plus a fixed cancel reason of Ending Early.
    EXPECT_EQ(cancelNotificationBody(QStringLiteral("E9"), QStringLiteral("t-1")),
              "selling-exchange-id=E9&user-token=t-1&cancel-reason=Ending+Early");
}
