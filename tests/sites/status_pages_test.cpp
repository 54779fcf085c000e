// The page readers of the status update, over pages written from the sites' markers.
#include "sites/ebay/ebay_status_pages.h"
#include "sites/page_text.h"
#include "sites/uauction/uauction_status_pages.h"

#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// The host passed to the ebay readers. userMail builds its links on this host, so the reader can
// tell them apart from mailto links.
const QString kServices = QStringLiteral("http://services.test");
// A page may carry the high bid twice, the mailto link first.
const QString kSecondHighBidCell = QStringLiteral("</b></td></tr>\n<tr><td>High bid</font></td>\n<td width=\"31%\" valign=\"top\" colspan=4><b>");

// Builds a minimal item page with the price label and amount, the bid count, an optional ended
// notice and the high-bid cell. The cases use "Currently" as the label for single-item reads and
// "Lowest" for Dutch ones.
QString ebayItemPage(const QString& bids, const QString& priceLabel, const QString& price, const QString& highBid,
                     bool ended = false)
{
    return QStringLiteral("<table><tr><td><font size=2>") + priceLabel + QStringLiteral("</font></td>\n<td width=\"31%\"><b>")
         + price + QStringLiteral("</b></td>\n<td><font size=2># of bids</font></td>\n<td width=\"45%\"><b>") + bids
         + QStringLiteral("</b></td></tr>\n")
         + (ended ? QStringLiteral("<td width=\"31%\"><b><font color=\"red\">Auction has ended.</font></b></td>\n") : QString())
         + QStringLiteral("<tr><td>High bid</font></td>\n<td width=\"31%\" valign=\"top\" colspan=4><b>") + highBid
         + QStringLiteral("</b></td></tr></table>");
}

// The link form in which the bidder's user name follows requested=; the reader returns that name.
QString userMail(const QString& name)
{
    return QStringLiteral("<a href=\"http://services.test/aw-cgi/eBayISAPI.dll?ReturnUserEmail&requested=") + name
         + QStringLiteral("\">") + name + QStringLiteral("</a>");
}
// The other link form; the reader returns the address.
QString mailto(const QString& address)
{
    return QStringLiteral("<a href=\"mailto:") + address + QStringLiteral("\">") + address + QStringLiteral("</a>");
}

}  // namespace

// leadingCount reads the number at the start of the text after any blanks. It gives 0 when there
// is no number and refuses anything outside qint32.
TEST(PageText, CountIsTheLeadingNumberAndRefusesWhatDoesNotFitIn32Bits)
{
    // The last value is written as -2147483647 - 1 because 2147483648 on its own is not an int
    // literal, so -2147483648 would not have type int.
    const std::pair<const char*, std::optional<qint32>> cases[] = {
        {"3", 3}, {"  12 items", 12}, {"", 0}, {"none", 0}, {"-2", -2}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}, {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(page::leadingCount(QString::fromLatin1(text)), expected) << text;
}

// siteMoney parses the site's dollar format, with comma grouping and a dot for decimals, even when
// the default locale reads numbers the other way. Blanks around the amount are allowed, and one
// stray letter fails the whole read.
TEST(PageText, SiteMoneyReadsUsAmountsWhateverTheUsersLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 12345000 units is 1234.50, since a unit is a ten-thousandth.
    EXPECT_EQ(page::siteMoney(QStringLiteral("$1,234.50")), Currency::fromUnits(12345000));
    EXPECT_EQ(page::siteMoney(QStringLiteral(" $40.00 ")), Currency::fromWhole(40));
    EXPECT_EQ(page::siteMoney(QStringLiteral("$4O.00")), std::nullopt);
    // Restores the locale held before the test.
    QLocale::setDefault(before);
}

TEST(EbayItemPage, ReadsBidsPriceAndHighBidderOrSaysWhatIsMissing)
{
    using Kind = ebay::ItemStatus::Kind;
    // The page, whether it is read as Dutch, and the expected kind, bid count, price in whole
    // dollars, high bidder and ended flag. The fields after kind matter only when kind is Read.
    struct Case {
        const char* name;
        QString page;
        bool dutch;
        Kind kind;
        qint32 bids;
        qint64 price;
        const char* highBidder;
        bool ended;
    };
    // When a page carries both link forms, the user-mail name is the one read. Dutch mode needs
    // the Lowest label, and a single read needs Currently. Any unreadable part (no bid count, a
    // count beyond 32 bits, a bad price, an unfinished link) makes the whole page Unreadable.
    const Case cases[] = {
        {"single with a bid", ebayItemPage("3", "Currently", "$40.00", userMail("bob")), false, Kind::Read, 3, 40, "bob", false},
        {"user-mail form chosen over an earlier mailto", ebayItemPage("1", "Currently", "$8.00", mailto("x@y.z") + kSecondHighBidCell + userMail("bob")),
         false, Kind::Read, 1, 8, "bob", false},
        {"mailto form alone", ebayItemPage("2", "Currently", "$7.00", mailto("x@y.z")), false, Kind::Read, 2, 7, "x@y.z", false},
        {"Dutch reads the lowest price", ebayItemPage("4", "Lowest", "$3.00", QStringLiteral("--")), true, Kind::Read, 4, 3, "", false},
        {"no bids, ended: price not read", ebayItemPage("0", "Currently", "n/a", QStringLiteral("--"), true), false, Kind::Read, 0, 0, "", true},
        {"ended with bids", ebayItemPage("3", "Currently", "$60.00", userMail("amy"), true), false, Kind::Read, 3, 60, "amy", true},
        {"deleted", QStringLiteral("Item 7 is invalid or no longer in our database."), false, Kind::Gone, 0, 0, "", false},
        {"no bid count", QStringLiteral("<html>maintenance</html>"), false, Kind::Unreadable, 0, 0, "", false},
        {"bid count beyond 32 bits", ebayItemPage("4294967296", "Currently", "$1.00", userMail("bob")), false, Kind::Unreadable, 0, 0, "", false},
        {"price that is no amount", ebayItemPage("3", "Currently", "$4O.00", userMail("bob")), false, Kind::Unreadable, 0, 0, "", false},
        {"Dutch page read as single lacks Currently", ebayItemPage("3", "Lowest", "$3.00", userMail("bob")), false, Kind::Unreadable, 0, 0, "", false},
        {"high-bid link without its end", ebayItemPage("3", "Currently", "$5.00", QStringLiteral("<a href=\"mailto:bob")), false,
         Kind::Unreadable, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        const ebay::ItemStatus s = ebay::readItemPage(c.page, kServices, c.dutch);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        // The fields of a status that is not Read are not checked.
        if (c.kind != Kind::Read)
            continue;
        EXPECT_EQ(s.bids, c.bids) << c.name;
        // A page with no bids may show no amount, so the price is checked only when there are
        // bids.
        if (c.bids > 0)
            EXPECT_EQ(s.price, Currency::fromWhole(c.price)) << c.name;
        EXPECT_EQ(s.highBidder, QString::fromLatin1(c.highBidder)) << c.name;
        EXPECT_EQ(s.ended, c.ended) << c.name;
    }
    // Cents survive.
    EXPECT_EQ(ebay::readItemPage(ebayItemPage("1", "Currently", "$1,005.25", userMail("b")), kServices, false).price,
              Currency::fromUnits(10052500));
}

TEST(EbayDutchBidPage, ListsEachBidderWithTheQuantityInPageOrder)
{
    // The bidder list lies between this anchor and the closing pair of pre tags.
    const QString start = QStringLiteral("<pre><a name=\"dutch\">Current high bidders in this Dutch Auction: </a>\n");
    const QString end = QStringLiteral("</pre></pre>");
    // One bid entry: a bidder link, then the amount, the quantity and the date.
    auto entry = [](const QString& link, const char* quantity) {
        return link + QStringLiteral("\n Bid amount: $3.00 Quantity bid for: ") + QString::fromLatin1(quantity)
             + QStringLiteral(" Date of bid: 05/01/03 09:00:00\n");
    };
    // bidders is what readDutchBidPage returns. It is nullopt when the page cannot be read;
    // otherwise it holds each bidder's name and quantity, each followed by CRLF, in page order.
    struct Case {
        const char* name;
        QString page;
        std::optional<QString> bidders;
    };
    // An empty list, or a start with no end, gives an empty string rather than nullopt. Only a
    // missing start or a quantity beyond 32 bits makes the page unreadable. An entry that lacks
    // its date stops the list, and links after the end are ignored.
    const Case cases[] = {
        {"both link forms", start + entry(userMail("alice"), "2") + entry(mailto("bob@x.com"), "1") + end,
         QStringLiteral("alice\r\n2\r\nbob@x.com\r\n1\r\n")},
        {"no bidder", start + end, QString()},
        {"without an end there is no bidder", start + entry(userMail("alice"), "2"), QString()},
        {"a link after the end is not a bidder", start + entry(userMail("alice"), "2") + end + entry(userMail("eve"), "9"),
         QStringLiteral("alice\r\n2\r\n")},
        {"an entry without its date ends the list", start + entry(userMail("alice"), "2") + userMail("bob") + QStringLiteral(" Quantity bid for: 1") + end,
         QStringLiteral("alice\r\n2\r\n")},
        {"no start", QStringLiteral("<html>busy</html>"), std::nullopt},
        {"quantity beyond 32 bits", start + entry(userMail("alice"), "99999999999") + end, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ebay::readDutchBidPage(c.page, kServices), c.bidders) << c.name;
}

TEST(UAuctionPages, ItemPageTellsFailureGoneNoBidAndReadApart)
{
    using Kind = uauction::ItemStatus::Kind;
    // The bid row holds the price and the high-bidder link together; the bid count follows in its
    // own row.
    const QString bid = QStringLiteral("<TR><TD>Current Bid / High Bidder</TD><TD ALIGN=RIGHT>$12.50 / <A HREF=\"/cgi-bin/email?u=bob\">bob</A></TD></TR>"
                                       "<TR><TD>Number of Bids</TD><TD ALIGN=RIGHT>3</TD></TR>");
    // The closed notice is read apart from the kind, so a NoBidYet page and a Read page can each
    // be closed.
    const QString closed = QStringLiteral("<P>Bidding is Closed | <A HREF=\"/x\">bids</A>");
    const QString minimum = QStringLiteral("<TR><TD>Minimum Starting Bid</TD><TD ALIGN=RIGHT>$5.00</TD></TR>");
    struct Case {
        const char* name;
        QString page;
        Kind kind;
        bool closed;
    };
    // Empty, server-error and database-error pages are Unreachable, a missing item is Gone, a
    // minimum-bid row means NoBidYet and a bid row means Read. A bid page that lacks its count or
    // has a price that is no amount is Unreadable.
    const Case cases[] = {
        {"empty", QString(), Kind::Unreachable, false},
        {"server error", QStringLiteral("<HTML><TITLE>500 Internal Server Error</TITLE></HTML>"), Kind::Unreachable, false},
        {"database error", QStringLiteral("Unable to connect to the database server"), Kind::Unreachable, false},
        {"deleted", QStringLiteral("That item number does not exist."), Kind::Gone, false},
        {"no bid yet", minimum, Kind::NoBidYet, false},
        {"no bid yet and closed", closed + minimum, Kind::NoBidYet, true},
        {"bid", bid, Kind::Read, false},
        {"bid and closed", closed + bid, Kind::Read, true},
        {"no bid count", bid.left(bid.indexOf(QStringLiteral("<TR><TD>Number"))), Kind::Unreadable, false},
        {"price that is no amount", QString(bid).replace(QStringLiteral("$12.50"), QStringLiteral("twelve")), Kind::Unreadable, false},
    };
    for (const Case& c : cases) {
        const uauction::ItemStatus s = uauction::readItemPage(c.page);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.closed, c.closed) << c.name;
    }
    const uauction::ItemStatus read = uauction::readItemPage(bid);
    // $12.50 is 125000 units.
    EXPECT_EQ(read.price, Currency::fromUnits(125000));
    EXPECT_EQ(read.highBidder, QStringLiteral("bob"));
    EXPECT_EQ(read.bids, 3);
}

TEST(UAuctionPages, BidPageListsTheWinningBidders)
{
    using Kind = uauction::ItemStatus::Kind;
    // %1 is filled with the bid count, and the bidder list sits inside the blockquote.
    const QString head = QStringLiteral("<TR><TD>Lowest Successful Bid</TD><TD ALIGN=RIGHT>$3.00</TD></TR>"
                                        "<TR><TD>Number of Bids</TD><TD ALIGN=RIGHT>%1</TD></TR>"
                                        "<PRE><B>Current Bids: </B></PRE><BLOCKQUOTE>\n");
    const QString end = QStringLiteral("</BLOCKQUOTE><A HREF=\"/cgi-win/history.exe/rw52\">Bidding History</A>");
    // An entry: the bidder link, the amount, and the quantity after "has a bid on".
    auto entry = [](const char* name, const char* quantity) {
        return QStringLiteral("<A HREF=\"/cgi-bin/email?u=%1\">%1</A> <font color=green>$3.00</font> has a bid on %2 items<BR>\n")
            .arg(QString::fromLatin1(name), QString::fromLatin1(quantity));
    };
    struct Case {
        const char* name;
        QString page;
        Kind kind;
        QString bidders;
    };
    // With no bids the list is not looked for. When there are bids, the list's end is required,
    // and an entry without its BR line break ends the list. The output has the same
    // name-CRLF-quantity-CRLF form as the Dutch ebay reader.
    const Case cases[] = {
        {"two bidders", head.arg(2) + entry("alice", "2") + entry("bob", "1") + end, Kind::Read,
         QStringLiteral("alice\r\n2\r\nbob\r\n1\r\n")},
        {"no bids: no list read", head.arg(0), Kind::Read, QString()},
        {"bidder link after the end is not read", head.arg(1) + entry("alice", "2") + end + entry("eve", "5"), Kind::Read,
         QStringLiteral("alice\r\n2\r\n")},
        {"entry without its line break ends the list", head.arg(2) + entry("alice", "2") + QStringLiteral("<A HREF=\"/cgi-bin/email\">bob</A></font> has a bid on 1") + end,
         Kind::Read, QStringLiteral("alice\r\n2\r\n")},
        {"bids but no list end", head.arg(2) + entry("alice", "2"), Kind::Unreadable, QString()},
        {"quantity beyond 32 bits", head.arg(1) + entry("alice", "4294967296") + end, Kind::Unreadable, QString()},
        {"empty", QString(), Kind::Unreachable, QString()},
        {"no bid yet", QStringLiteral("<TR><TD>Minimum Starting Bid</TD><TD ALIGN=RIGHT>$1.00</TD>"), Kind::NoBidYet, QString()},
    };
    for (const Case& c : cases) {
        const uauction::ItemStatus s = uauction::readBidPage(c.page);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.bidders, c.bidders) << c.name;
    }
    // The price read from a bid page is the lowest successful bid, here 3.
    EXPECT_EQ(uauction::readBidPage(head.arg(2) + entry("alice", "2") + end).price, Currency::fromWhole(3));
}
