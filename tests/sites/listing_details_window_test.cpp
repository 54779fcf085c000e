// FRMViewAuctions, the read-only window over one listing.
#include "core/dates.h"
#include "sites/listing_details_window.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// One stored listing. Each test overrides fields with designated initializers. The captions below
// show site 0 as eBay, 1 as uAuction, 2 as Amazon and 3 as Shoporium. Category 90002 is the leaf
// inserted in SetUp. dutchbidders holds name and quantity lines, each ended by CR LF.
struct Listing {
    int site = 0;
    const char* item = "108";
    int quantity = 1;
    qint64 reserve = 0;
    const char* dutchbidders = "";
    const char* highbidder = "bob";
    const char* pictureurl = "";
    int category = 90002;
    const char* enddate = "2003-05-01 10:00:00";
};

class DetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test opens a fresh upgraded database in its own folder.
        state.database = vendelo::testing::openUpgraded(folder);
        // The same two rows go into every site's category table, so a listing of any site resolves
        // 90002 to "Cameras: Film".
        for (const char* table : {"eBayCategories", "uAuctionCategories", "AmazonCategories", "ShoporiumCategories"}) {
            const QString insert = QStringLiteral("INSERT INTO %1 (id, name, isRoot, parent, isLeaf, number) VALUES (?, ?, ?, ?, ?, ?)")
                                       .arg(QString::fromLatin1(table));
            // 90001 is a root and not a leaf: the parent of the row below.
            ASSERT_FALSE(state.database->execute(insert, {{{}, 90001}, {{}, "Cameras"}, {{}, true}, {{}, 0}, {{}, false}, {{}, "1"}}).failed());
            // 90002 is a leaf whose parent is 90001.
            ASSERT_FALSE(state.database->execute(insert, {{{}, 90002}, {{}, "Film"}, {{}, false}, {{}, 90001}, {{}, true}, {{}, "2"}}).failed());
        }
    }

    // The listings, read back in the order added, as a view's record set.
    db::Recordset& listings(const QList<Listing>& rows)
    {
        // Each row is written through its own table record set, with addNew, the field values,
        // then update.
        for (const Listing& l : rows) {
            db::Recordset r = state.database->openTable(QStringLiteral("Auctions"));
            r.addNew();
            const QList<QPair<const char*, db::Value>> values = {
                {"site", l.site}, {"title", "Old camera"}, {"ItemNumber", l.item}, {"quantity", l.quantity},
                {"startingprice", Currency::fromUnits(12500)}, {"reserveprice", Currency::fromWhole(l.reserve)},
                {"currentprice", Currency::fromWhole(40)}, {"numbids", 3}, {"highbidder", l.highbidder},
                {"dutchbidders", l.dutchbidders}, {"pictureurl", l.pictureurl}, {"Category", l.category},
                {"description", "<b>Works</b>"}, {"enddate", l.enddate}, {"closed", false}, {"fixed", false}};
            for (const auto& [field, value] : values)
                r.setValue(QString::fromLatin1(field), value);
            EXPECT_FALSE(r.update().failed());
        }
        // Ordered by id, so the rows come back in the order added. The record set is kept as a
        // member so the returned reference stays valid while the window reads it.
        view = state.database->openSql(QStringLiteral("SELECT * FROM Auctions ORDER BY id"));
        return view;
    }

    // After the record set moves, the tests send this event, and the window's fields then show the
    // new current row.
    static void activate(QWidget& window)
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activation);
    }

    // isHidden reports only an explicit hide, whereas isVisible is false for every child of a
    // window never shown on screen.
    static bool shown(const QWidget* w) { return !w->isHidden(); }

    vendelo::testing::TestFolder folder;
    AppState state;
    // Members are destroyed in reverse order: the view goes first, then the state holding the
    // database, and the folder last.
    db::Recordset view;
};

}  // namespace

TEST_F(DetailsTest, DutchBiddersListOnceThenAStandardListingShowsItsHighBidderAgain)
{
    FRMViewAuctions window(state);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("View Auction"));
    // The first row is a Dutch listing of 3 with two bidders; the second is a standard listing
    // numbered 109.
    db::Recordset& rows = listings({{.quantity = 3, .dutchbidders = "alice\r\n2\r\nbob\r\n1\r\n"}, {.item = "109"}});
    window.showListing(rows);
    activate(window);
    // The second activation must not add the bidders again; the list below must hold each one
    // once.
    activate(window);

    // The quantity is right-aligned in five characters. "item" is padded with a space so the
    // dashes line up with those after "items".
    const QStringList expected{QStringLiteral("    2 items - alice"), QStringLiteral("    1 item  - bob")};
    QStringList listed;
    for (int i = 0; i < window.lstHighBidders->count(); ++i)
        listed << window.lstHighBidders->item(i)->text();
    EXPECT_EQ(listed, expected);
    // A fixed-pitch font keeps the padded columns aligned.
    EXPECT_TRUE(QFontInfo(window.lstHighBidders->font()).fixedPitch());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("View eBay Auction #108"));
    EXPECT_EQ(window.TXTauctionType->text(), QStringLiteral("Dutch Auction"));
    EXPECT_EQ(window.LBLhighBidder->text(), QStringLiteral("High Bidders"));
    EXPECT_EQ(window.TXTquantity->text(), QStringLiteral("3"));
    EXPECT_TRUE(shown(window.lstHighBidders) && shown(window.TXTquantity) && shown(window.LBLquantity));
    EXPECT_FALSE(shown(window.TXThighbidder) || shown(window.TXTreservePrice));

    // Moving to the standard listing and activating again must empty the bidder list and switch
    // back to the single high bidder field.
    rows.moveNext();
    activate(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("View eBay Auction #109"));
    EXPECT_EQ(window.TXTauctionType->text(), QStringLiteral("Standard Auction"));
    EXPECT_EQ(window.LBLhighBidder->text(), QStringLiteral("High Bidder"));
    EXPECT_EQ(window.TXThighbidder->text(), QStringLiteral("bob"));
    EXPECT_TRUE(shown(window.TXThighbidder));
    EXPECT_FALSE(shown(window.lstHighBidders) || shown(window.TXTquantity) || shown(window.LBLquantity));
    EXPECT_EQ(window.lstHighBidders->count(), 0);
    window.close();
}

TEST_F(DetailsTest, FieldsAndWhatEachKindOfListingHides)
{
    struct Case {
        const char* name;
        int formType;
        Listing listing;
        const char* caption;
        const char* auctionType;
        const char* zone;  // nullptr: no closing time
        QStringList hidden;
    };
    // Hidden for a single-item listing with no reserve: the quantity, reserve and bidder-list
    // controls.
    const QStringList always{QStringLiteral("LBLquantity"), QStringLiteral("TXTquantity"), QStringLiteral("LBLreservePrice"),
                             QStringLiteral("TXTreservePrice"), QStringLiteral("lstHighBidders")};
    const QStringList auctionless{QStringLiteral("lblAuctionType"), QStringLiteral("TXTauctionType"), QStringLiteral("LblnumBids"),
                                  QStringLiteral("TXTnumbids")};
    const QStringList shopHidden = auctionless + QStringList{QStringLiteral("lblCurrentPrice"), QStringLiteral("TXTcurrentprice"),
                                                             QStringLiteral("LBLhighBidder"), QStringLiteral("TXThighbidder"),
                                                             QStringLiteral("lblenddate"), QStringLiteral("TXTlength")};
    // A listing with a reserve shows its reserve fields, so only the quantity and bidder-list
    // controls stay hidden.
    const QStringList reserveShown{QStringLiteral("LBLquantity"), QStringLiteral("TXTquantity"), QStringLiteral("lstHighBidders")};
    const QList<Case> cases = {
        {"eBay running", 1, {.site = 0}, "View eBay Auction #108", "Standard Auction", " Pacific", always},
        {"uAuction sold", 2, {.site = 1, .item = "7"}, "View uAuction Auction #7", "Standard Auction", " Eastern", always},
        {"Amazon unsold with a reserve", 3, {.site = 2, .item = "9", .reserve = 50}, "View Amazon Auction #9",
         "Reserve Price Auction", " Pacific", reserveShown},
        {"uAuction multiples", 1, {.site = 1, .quantity = 2}, "View uAuction Auction #108", "Multiples Auction", " Eastern",
         QStringList{QStringLiteral("LBLreservePrice"), QStringLiteral("TXTreservePrice"), QStringLiteral("TXThighbidder")}},
        {"Shoporium item in the sold view", 2, {.site = 3, .item = "S1"}, "View Shoporium Item #S1", "Standard Auction", nullptr,
         always + auctionless},
        {"shop item", 4, {.site = 3, .item = "S2"}, "View Shoporium Item #S2", "Standard Auction", nullptr, always + shopHidden},
    };
    // Every control must exist by name; the sets of hidden names are compared after sorting, so
    // their order does not matter.
    const QStringList everyControl{QStringLiteral("Label1"), QStringLiteral("TXTtitle"), QStringLiteral("lblAuctionType"),
        QStringLiteral("TXTauctionType"), QStringLiteral("Label3"), QStringLiteral("TXTstartPrice"), QStringLiteral("LBLreservePrice"),
        QStringLiteral("TXTreservePrice"), QStringLiteral("LBLquantity"), QStringLiteral("TXTquantity"), QStringLiteral("lblCurrentPrice"),
        QStringLiteral("TXTcurrentprice"), QStringLiteral("lblenddate"), QStringLiteral("TXTlength"), QStringLiteral("LblnumBids"),
        QStringLiteral("TXTnumbids"), QStringLiteral("Label4"), QStringLiteral("TXTpictureURL"), QStringLiteral("Label7"),
        QStringLiteral("TXTcategory"), QStringLiteral("LBLhighBidder"), QStringLiteral("TXThighbidder"), QStringLiteral("lstHighBidders"),
        QStringLiteral("Label5"), QStringLiteral("TXTdescription")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the table leaves each case's listing as the only row, which showListing then
        // reads.
        ASSERT_FALSE(state.database->execute(QStringLiteral("DELETE FROM Auctions")).failed());
        FRMViewAuctions window(state);
        // The form type is set before showListing, and the hidden controls depend on it. Type 4
        // also hides the price, bidder and closing-time controls of a shop item.
        window.FormType = c.formType;
        window.showListing(listings({c.listing}));
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(window.TXTauctionType->text(), QString::fromLatin1(c.auctionType));
        // The end date of 10:00 on 1 May 2003 is shown in the general date format with the site's
        // zone after a space. Shoporium items show an empty closing time.
        EXPECT_EQ(window.TXTlength->text(), c.zone ? dates::generalDate(dates::wallClock(QDate(2003, 5, 1), QTime(10, 0)))
                                                         + QString::fromLatin1(c.zone)
                                                   : QString());
        QStringList hidden;
        for (const QString& name : everyControl) {
            const QWidget* control = window.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            if (control->isHidden())
                hidden << name;
        }
        QStringList expectedHidden = c.hidden;
        expectedHidden.sort();
        hidden.sort();
        EXPECT_EQ(hidden, expectedHidden);
        EXPECT_EQ(window.TXTtitle->text(), QStringLiteral("Old camera"));
        // The starting price of 12500 units shows as $1.25.
        EXPECT_EQ(window.TXTstartPrice->text(), QStringLiteral("$1.25"));
        EXPECT_EQ(window.TXTcurrentprice->text(), QStringLiteral("$40.00"));
        EXPECT_EQ(window.TXTnumbids->text(), QStringLiteral("3"));
        // The description is shown as raw text, with the markup kept.
        EXPECT_EQ(window.TXTdescription->toPlainText(), QStringLiteral("<b>Works</b>"));
        // The category reads as the parent's name, a colon, then the leaf's name.
        EXPECT_EQ(window.TXTcategory->text(), QStringLiteral("Cameras: Film"));
        window.close();
    }
}

TEST_F(DetailsTest, PictureHighBidderReserveAndMissingCategory)
{
    FRMViewAuctions window(state);
    // The first row has a reserve, a high bidder that is only spaces, and a picture without a
    // scheme. The second has an empty bidder and a category that is in no table.
    db::Recordset& rows = listings({{.reserve = 50, .highbidder = "  ", .pictureurl = "x.com/a.jpg"},
                                    {.highbidder = "", .category = 12345}});
    window.showListing(rows);
    EXPECT_EQ(window.TXTpictureURL->text(), QStringLiteral("http://x.com/a.jpg"));
    // A high bidder of only spaces shows as None, the same as an empty one.
    EXPECT_EQ(window.TXThighbidder->text(), QStringLiteral("None"));
    EXPECT_EQ(window.TXTreservePrice->text(), QStringLiteral("$50.00"));

    rows.moveNext();
    activate(window);
    EXPECT_EQ(window.TXTpictureURL->text(), QStringLiteral("None"));
    EXPECT_EQ(window.TXThighbidder->text(), QStringLiteral("None"));
    EXPECT_EQ(window.TXTcategory->text(), QStringLiteral("category no longer exists"));

    // A category update removed the parent row of an existing leaf.
    rows.moveFirst();
    // Deleting the parent of 90002 leaves the leaf row in place, yet the category still reads as
    // missing.
    ASSERT_FALSE(state.database->execute(QStringLiteral("DELETE FROM eBayCategories WHERE id = 90001")).failed());
    activate(window);
    EXPECT_EQ(window.TXTcategory->text(), QStringLiteral("category no longer exists"));
    // Other fields are still filled when the category cannot be read.
    EXPECT_EQ(window.TXTtitle->text(), QStringLiteral("Old camera"));
    window.close();
}

TEST(DetailsBidderRows, QuantitiesLineUpAndTheListStopsAtANameWithoutItsLineEnd)
{
    // A seven-digit quantity overflows the padding and takes no leading spaces. A name without its
    // line end stops the list. A quantity without its line end at the very end is still read, as
    // with carl.
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"alice\r\n2\r\nbob\r\n1\r\n", {QStringLiteral("    2 items - alice"), QStringLiteral("    1 item  - bob")}},
        {"eve\r\n1234567\r\n", {QStringLiteral("1234567 items - eve")}},
        {"alice\r\n2\r\nbob", {QStringLiteral("    2 items - alice")}},
        {"carl\r\n3", {QStringLiteral("    3 items - carl")}},
    };
    for (const auto& [stored, rows] : cases)
        EXPECT_EQ(FRMViewAuctions::bidderRows(QString::fromLatin1(stored)), rows) << stored;
}
