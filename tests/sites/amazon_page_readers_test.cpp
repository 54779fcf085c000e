/*
 * Checks the readers that pull values out of Amazon auction pages: exchange IDs from the auction
 * form, the signed-in marker, the answer to a submitted auction, the cancel pages' token and
 * markers, and an auction's status. Each test feeds a literal page or a fixture and checks either
 * the values read or that a page lacking a needed marker yields nothing. The status tests share
 * two fixtures read once at start-up and edit copies of them to remove one marker at a time. The
 * last test cuts both fixtures at every length to check that a partial page is read whole or
 * refused.
 */
#include "sites/amazon/amazon_page_readers.h"
#include "sites/page_text.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vendelo;
using namespace vendelo::amazon;

namespace {

// Reads a fixture from the Amazon fixture folder as Latin-1; a failed open is recorded as a
// failure naming the file, but the caller still gets the result of readAll.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(VENDELO_FIXTURES "/amazon/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(file.readAll());
}

// Loaded once at static initialization; tests that need an altered page copy these before changing
// them.
const QString kSingle = fixture("glance_single.htm");
const QString kDutch = fixture("bid_history_dutch.htm");

}  // namespace

TEST(AmazonFormPage, ReadsTheExchangeIdAndTheFirstValueOfThePage)
{
    // The exchange ID comes from the named field, while the item ID is taken from the first value
    // attribute on the page (I31 here).
    const auto ids = readExchangeIds(QStringLiteral("<input type=\"hidden\" name=\"selling-exchange-item-id\" value=\"I31\">\n"
                                                    "<input type=\"hidden\" name=\"selling-exchange-id\" value=\"X77\">"));
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->exchangeId, "X77");
    EXPECT_EQ(ids->exchangeItemId, "I31");
    // The item ID is whatever the first value="..." of the page holds.
    EXPECT_EQ(readExchangeIds(QStringLiteral("<input type=\"hidden\" name=\"selling-exchange-id\" value=\"X77\">"))->exchangeItemId,
              "X77");
    // Unquoted attributes are not matched, so the same field without quotes gives no IDs.
    EXPECT_FALSE(readExchangeIds(QStringLiteral("<input type=hidden name=selling-exchange-id value=X77>")));
    EXPECT_FALSE(readExchangeIds(QString()));
}

TEST(AmazonSignIn, LooksForTheThanksInAnyLetterCase)
{
    // Matching ignores letter case, but the whole phrase must appear; "signing up" in the third
    // check fails.
    EXPECT_TRUE(isSignedIn(QStringLiteral("<b>THANK YOU FOR SIGNING IN</b>")));
    EXPECT_TRUE(isSignedIn(QStringLiteral("Thank You for Signing In, a@x.com.")));
    EXPECT_FALSE(isSignedIn(QStringLiteral("Thank you for signing up")));
}

TEST(AmazonSubmitAnswer, ReadsTheAuctionIdClosingTimeAndExchangeNumber)
{
    const QString answer = QStringLiteral(
        "<tr><td align=\"right\"><b>Title:</b></td><td align=\"left\">Lamp</td></tr>\n"
        "<tr><td><b>Auction ID:</b></td><td align=\"left\">( 20000003 )</td></tr>\n"
        "<tr><td><b>End time:</b></td><td align=\"left\">:December 21, 2002 21:15:23 PST</td></tr>\n"
        "<a href=\"/exec/varzea/ts/exchange-glance/E500000003/834-2642045-6342399\">See</a>");
    const auto placed = readPlacedAuction(answer);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->auctionId, "20000003");  // less its first and last character, then trimmed
    ASSERT_TRUE(placed->closingTime);
    // The clock time is kept as written and labelled UTC; the trailing PST does not shift it.
    EXPECT_EQ(*placed->closingTime, QDateTime(QDate(2002, 12, 21), QTime(21, 15, 23), Qt::UTC));
    // The link is the path segment after exchange-glance/, up to the next slash.
    EXPECT_EQ(placed->link, QStringLiteral("E500000003"));
}

TEST(AmazonSubmitAnswer, KeepsTheAuctionWhenItsClosingTimeOrLinkCannotBeRead)
{
    const QString id = QStringLiteral("Auction ID:</b></td><td align=\"left\"> 42 </td>");
    // Each case adds text after the auction ID cell and says whether a closing time and link
    // should be read; an unreadable time or missing link never drops the auction itself.
    struct Case {
        const char* rest;
        bool hasTime;
        bool hasLink;
    } cases[] = {
        {"", false, false},
        {"End time:</b></td><td align=\"left\"> soon PST</td>", false, false},
        {"End time:</b></td><td align=\"left\"> 13/45/2002 10:00:00 PST</td>", false, false},
        {"End time:</b></td><td align=\"left\"> 12/21/02 21:15:23 PST</td>/exec/varzea/ts/exchange-glance/E9/x", true, true},
    };
    for (const Case& c : cases) {
        const auto placed = readPlacedAuction(id + QString::fromLatin1(c.rest));
        ASSERT_TRUE(placed) << c.rest;
        EXPECT_EQ(placed->auctionId, "42");
        EXPECT_EQ(placed->closingTime.has_value(), c.hasTime) << c.rest;
        EXPECT_EQ(placed->link.has_value(), c.hasLink) << c.rest;
    }
    // Without the Auction ID label, or with the label but no following cell, no auction is read.
    EXPECT_FALSE(readPlacedAuction(QStringLiteral("<h2>There was a problem with your request</h2>")));
    EXPECT_FALSE(readPlacedAuction(QStringLiteral("Auction ID: but no cell")));
}

TEST(AmazonCancelPages, ReadTheTokenAndTheMarkers)
{
    EXPECT_EQ(readUserToken(QStringLiteral("<input type=\"hidden\" name=\"user-token\" value=\"tok9\">")), QStringLiteral("tok9"));
    EXPECT_FALSE(readUserToken(QStringLiteral("<input type=\"hidden\" name=\"user-token\">")));
    // The cancel-reason question is recognised by the notification form action, not by the plain
    // cancel form.
    EXPECT_TRUE(asksForCancelReason(QStringLiteral("<form method=\"post\" action=\"/exec/varzea/cancel-auction-notification/917\">")));
    EXPECT_FALSE(asksForCancelReason(QStringLiteral("<form method=\"post\" action=\"/exec/varzea/cancel-auction/917\">")));
    EXPECT_TRUE(confirmsCancellation(QStringLiteral("You have now cancelled your auction.")));
    // Unlike the sign-in check, the cancellation sentence is matched with its exact letter case.
    EXPECT_FALSE(confirmsCancellation(QStringLiteral("you have now cancelled your auction.")));
}

TEST(AmazonStatusPage, ReadsASingleItemPage)
{
    const auto status = readAuctionStatus(kSingle, false);
    ASSERT_TRUE(status);
    // "Closed" occurs only after the closing row's "</tr>": the auction still runs.
    EXPECT_FALSE(status->closed);
    EXPECT_EQ(status->bids, 7);
    EXPECT_EQ(status->highBidder, "lamplover");
    EXPECT_EQ(status->dutchBidders, "");
    // The fixture's $1,234.50 is 12,345,000 units, so one dollar is 10,000 units.
    EXPECT_EQ(status->price, Currency::fromUnits(12345000));
}

TEST(AmazonStatusPage, ReadsTheWinningBiddersOfAMultipleItemPage)
{
    // With the multiple-item flag the winners are read instead of a single high bidder, so
    // highBidder stays empty.
    const auto status = readAuctionStatus(kDutch, true);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->closed);
    EXPECT_EQ(status->bids, 3);
    // carol stands after the "Starting Bid" heading and is no winner.
    EXPECT_EQ(status->dutchBidders, "alice\r\n2\r\nbob\r\n1\r\n");
    EXPECT_EQ(status->highBidder, "");
    EXPECT_EQ(status->price, Currency::fromWhole(4));
}

TEST(AmazonStatusPage, ClosingRowAndBidCountCases)
{
    // The bid count is the number right after the font tag with size=-1.
    const QString bids = QStringLiteral("<tr><td>Number of Bids:</td><td><font size=-1>0</font></td></tr>");
    struct Case {
        QString page;
        bool closed;
    } cases[] = {
        {QStringLiteral("Closes In:</b></td><td>Closed</td></tr>") + bids, true},
        {QStringLiteral("Closes In:</b></td><td>Canceled</td></tr>") + bids, true},
        {QStringLiteral("Closes Within:</b></td><td>Closed</td></tr>") + bids, true},
        {QStringLiteral("Closes In:</b></td><td>3 days</td></tr>Closed") + bids, false},
        {bids + QStringLiteral("Closes In:</b></td><td>3 days</td></tr><tr><td>Closed</td></tr>"), false},
        // Both labels: "Closes In:" is the one read.
        {QStringLiteral("Closes In: 3 days</tr>Closes Within: Closed</tr>") + bids, false},
    };
    for (const Case& c : cases) {
        const auto status = readAuctionStatus(c.page, false);
        ASSERT_TRUE(status) << c.page.toStdString();
        EXPECT_EQ(status->closed, c.closed) << c.page.toStdString();
        // No bid: no bidder and no price are read, even where the page has none.
        EXPECT_EQ(status->bids, 0);
        EXPECT_EQ(status->price, Currency());
        EXPECT_EQ(status->highBidder, "");
    }
}

TEST(AmazonStatusPage, HiddenBiddersSentenceIsTheHighBidder)
{
    // When the bidder names are hidden, the whole notice sentence is returned as the high bidder,
    // and the price still comes from the Current Bid amount.
    const auto status = readAuctionStatus(
        QStringLiteral("Current Bid: $20.00 Closes In: 1 day</tr> Number of Bids: <font size=-1>2</font>"
                       " High Bidder: Bidders' names hidden until reserve is met"),
        false);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->highBidder, "Bidders' names hidden until reserve is met");
    EXPECT_EQ(status->price, Currency::fromWhole(20));
}

TEST(AmazonStatusPage, MissingMarkersGiveNothing)
{
    // Each edited page lacks one marker that the status reader needs, and any single missing
    // marker makes it return nothing.
    QString noClosing = kSingle;
    noClosing.replace(QStringLiteral("Closes In:"), QStringLiteral("Ends:"));
    QString noRowEnd = QStringLiteral("Closes In: 3 days Number of Bids: <font size=-1>0</font>");
    QString noBids = kSingle;
    noBids.replace(QStringLiteral("Number of Bids:"), QStringLiteral("Bids:"));
    QString noFont = kSingle;
    // Changing the font size to 1 removes the size=-1 marker that the bid count must follow.
    noFont.replace(QStringLiteral("size=-1>7"), QStringLiteral("size=1>7"));
    QString noHighBidder = kSingle;
    // The high bidder is found through its customer-glance link, so a page without that link is
    // refused.
    noHighBidder.replace(QStringLiteral("/exec/varzea/ts/customer-glance"), QStringLiteral("/x"));
    QString noPrice = kSingle;
    noPrice.replace(QStringLiteral("Current Bid"), QStringLiteral("Minimum Bid"));
    QString notMoney = kSingle;
    notMoney.replace(QStringLiteral("$1,234.50"), QStringLiteral("$a.bc"));
    QString noDutchEnd = kDutch;
    // The list of winners must end at the Starting Bid heading; without it the list has no end and
    // the page is refused.
    noDutchEnd.replace(QStringLiteral("<b>Starting Bid</b>"), QStringLiteral("<b>Opening Bid</b>"));
    const struct {
        const char* what;
        QString page;
        bool dutch;
    } cases[] = {
        {"no closing label", noClosing, false}, {"no row end", noRowEnd, false},
        {"no bids label", noBids, false},       {"no font tag", noFont, false},
        {"no high bidder", noHighBidder, false}, {"no price", noPrice, false},
        {"price not money", notMoney, false},   {"no end of the bidders", noDutchEnd, true},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(readAuctionStatus(c.page, c.dutch)) << c.what;
}

TEST(AmazonStatusPage, ReadsPricesTheAmericanWayUnderAnyLocale)
{
    // The default locale is restored before the assertions, so a failing ASSERT cannot leave
    // German as the default for later tests.
    const QLocale saved;
    // German uses a comma as its decimal separator, so a locale-aware parse would misread
    // $1,234.50.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto status = readAuctionStatus(kSingle, false);
    QLocale::setDefault(saved);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->price, Currency::fromUnits(12345000));
}

TEST(PageText, LeadingCountReadsTheNumberAtTheStart)
{
    const struct {
        const char* text;
        qint64 count;
    } cases[] = {{"12 bids", 12}, {"  3</font>", 3}, {"bids", 0}, {"", 0}, {"-2", -2}, {"4.9", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(page::leadingCount(QString::fromLatin1(c.text)), c.count) << c.text;
    // A number too large to hold gives no value, rather than a wrapped one.
    EXPECT_EQ(page::leadingCount(u"99999999999999999999999999"), std::nullopt);  // not a count, never an overflow
}

TEST(AmazonStatusPage, EveryCutOffPageIsReadOrRefusedWithoutHarm)
{
    // A page that breaks off anywhere: each reader returns, and a cut page never yields part of
    // the bidder list as if it were the whole.
    for (const QString& page : {kSingle, kDutch})
        for (qsizetype length = 0; length <= page.size(); ++length) {
            // Every prefix is tried, from the empty page to the whole file, with both values of
            // the multiple-item flag.
            const QString cut = page.left(length);
            for (bool dutch : {false, true}) {
                const auto status = readAuctionStatus(cut, dutch);
                // A cut multiple-item page that is still read with bids must carry the full list
                // of winners; a truncated list would fail here.
                if (status && dutch && status->bids > 0)
                    EXPECT_EQ(status->dutchBidders, "alice\r\n2\r\nbob\r\n1\r\n") << length;
            }
            // These results are not checked; the calls only have to return on every prefix.
            readPlacedAuction(cut);
            readExchangeIds(cut);
            readUserToken(cut);
        }
}
