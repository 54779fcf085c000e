// A whole rehearsal of every site through the main window's commands against the sandbox: each
// listing's road from New Listings to where it ends, and what the sandbox received on the way.
#include "categories/category_refresh.h"
#include "editor/listing_editor_window.h"
#include "program_against_sandbox.h"
#include "sandbox/category_pages.h"
#include "support/modal.h"

#include <QAction>
#include <QLineEdit>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using testing::ProgramAgainstSandbox;
using views::View;

// Returns every name in the table, sorted by name. The table name is spliced into the SQL inside
// brackets.
QStringList categoryNames(db::Database& database, const QString& table)
{
    QStringList names;
    for (db::Recordset r = database.openSql(u"SELECT name FROM [%1] ORDER BY name"_s.arg(table)); !r.eof(); r.moveNext())
        names << r.value(u"name"_s).toText();
    return names;
}

// Five listings cover all four sites. The second eBay listing gets no bid, so it runs the path
// from unsold through relist back to running.
TEST(Rehearsal, EveryListingTravelsThroughTheViewsAndTheSandboxSeesEachStep)
{
    ProgramAgainstSandbox program;
    using P = ProgramAgainstSandbox;
    // The sites' state, looked at under the sandbox's lock.
    auto& ebay = program.site<sandbox::EbayPages>();
    auto& uauction = program.site<sandbox::UAuctionPages>();
    auto& amazon = program.site<sandbox::AmazonPages>();
    auto& shop = program.site<sandbox::ShoporiumPages>();
    auto& status = program.site<sandbox::StatusPages>();

    // One listing per site, and a second eBay listing that will find no bidder.
    program.addNewListing(Site::EBay, u"Camera"_s);
    program.addNewListing(Site::EBay, u"Clock"_s);
    program.addNewListing(Site::UAuction, u"Banjo"_s);
    program.addNewListing(Site::Amazon, u"Atlas"_s);
    program.addNewListing(Site::Shoporium, u"Vase"_s);
    ASSERT_EQ(program.titles(View::NewListings).size(), 5);

    // Submit All.
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    program.click("CMDsubmitAll");
    // An empty message list means Submit All raised no message box.
    ASSERT_TRUE(program.ui.messages.isEmpty()) << program.messages().join(u" | "_s).toStdString();
    ASSERT_TRUE(program.ui.siteErrors.isEmpty());
    EXPECT_TRUE(program.titles(View::NewListings).isEmpty());
    QStringList running = program.titles(View::CurrentAuctions);
    running.sort();
    // The four auctions move to Current Auctions, while the Shoporium listing becomes a mall item.
    EXPECT_EQ(running, QStringList({u"Atlas"_s, u"Banjo"_s, u"Camera"_s, u"Clock"_s}));
    EXPECT_EQ(program.titles(View::MallItems), QStringList{u"Vase"_s});
    // Reads the item number that the site gave the stored listing after submission.
    const auto item = [&](const QString& title) { return program.listing(title).value(u"ItemNumber"_s).toText().toStdString(); };
    {
        const auto guard = program.sandbox.lock();
        ASSERT_EQ(ebay.listings.size(), 2u);
        EXPECT_EQ(ebay.listings.at(item(u"Camera"_s)).form.at("title"), "Camera");
        // The eBay form carries the password exactly as typed.
        EXPECT_EQ(ebay.listings.at(item(u"Camera"_s)).form.at("pass"), P::kEbayPassword);
        EXPECT_EQ(uauction.items.at(item(u"Banjo"_s)).title, "Banjo");
        const sandbox::AmazonPages::Auction* atlas = amazon.auction(item(u"Atlas"_s));
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->seller, "a@x.com");
        EXPECT_EQ(shop.items.at(item(u"Vase"_s)).title, "Vase");
    }
    EXPECT_EQ(program.requestsWith("/cgi-bin/acceptlisting").size(), 1u);
    EXPECT_EQ(program.requestsWith("/sellers/add_item3.php3").size(), 1u);

    // Bids on the sandbox, then Update Auctions: the listings placed in this rehearsal are followed.
    sandbox::StatusPages::Listing camera;
    camera.bids = 3;
    camera.price = "$42.50";
    camera.highBidder = "pat";
    {
        const auto guard = program.sandbox.lock();
        // The status page reports the same end time as the sandbox listing.
        camera.endsAt = ebay.listings.at(item(u"Camera"_s)).ends;
        EXPECT_TRUE(amazon.placeBid(item(u"Atlas"_s), {"kim", 1200, 1}));
    }
    status.setEbay(item(u"Camera"_s), camera);
    sandbox::StatusPages::Listing banjo;
    banjo.bids = 1;
    banjo.price = "$7.00";
    banjo.highBidder = "lee@x.com";
    status.setUAuction(item(u"Banjo"_s), banjo);
    // Clearing the log makes the later request checks count only what Update Auctions sends.
    program.sandbox.clearLog();
    program.click("CMDupdateStatus");
    EXPECT_TRUE(program.ui.messages.isEmpty()) << program.messages().join(u" | "_s).toStdString();
    const auto expectBid = [&](const QString& title, qint64 units, int bids, const QString& bidder) {
        db::Recordset l = program.listing(title);
        // The price strings are read as units: "$42.50" is checked as 425000 units and "$7.00" as
        // 70000.
        EXPECT_EQ(l.value(u"currentprice"_s).toCurrency(), Currency::fromUnits(units)) << title.toStdString();
        EXPECT_EQ(l.value(u"numbids"_s).toLong(), bids) << title.toStdString();
        EXPECT_EQ(l.value(u"highbidder"_s).toText(), bidder) << title.toStdString();
        EXPECT_FALSE(l.value(u"closed"_s).toBool()) << title.toStdString();
    };
    expectBid(u"Camera"_s, 425000, 3, u"pat"_s);
    expectBid(u"Banjo"_s, 70000, 1, u"lee@x.com"_s);
    expectBid(u"Atlas"_s, 120000, 1, u"kim"_s);
    // The clock had no bids, so it keeps a zero price, no bids and an empty bidder, yet it is
    // still polled below.
    expectBid(u"Clock"_s, 0, 0, u""_s);
    EXPECT_FALSE(program.requestsWith("/aw-cgi/eBayISAPI.dll", "item=" + item(u"Clock"_s)).empty());
    EXPECT_FALSE(program.requestsWith("/cgi-bin/showitem", "id=" + item(u"Banjo"_s)).empty());

    // End the uAuction listing early: sold to its high bidder.
    program.clickRow(View::CurrentAuctions, u"Banjo"_s);
    // The scripted user answers yes to the one confirmation that ending the auction asks.
    program.ui.yesNoAnswers = {true};
    program.click("CMDendAuction");
    const auto ended = program.requestsWith("/cgi-bin/end");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].body, "EMAIL=me%40x%2Ecom&PASSWORD=rehearse&ITEM=" + item(u"Banjo"_s));
    EXPECT_EQ(program.titles(View::Sold), QStringList{u"Banjo"_s});

    // Move the Amazon listing to the closed screen: a price without a reserve counts as sold.
    program.clickRow(View::CurrentAuctions, u"Atlas"_s);
    program.ui.yesNoAnswers = {true};
    program.click("CMDmoveAuction");
    EXPECT_TRUE(program.listing(u"Atlas"_s).value(u"closed"_s).toBool());
    QStringList sold = program.titles(View::Sold);
    sold.sort();
    EXPECT_EQ(sold, QStringList({u"Atlas"_s, u"Banjo"_s}));

    // Sell the shop item, naming the buyer at the prompt.
    program.clickRow(View::MallItems, u"Vase"_s);
    program.ui.yesNoAnswers = {true};
    {
        // The answer handles the prompt that opens during the click below, and it lasts only for
        // this block.
        testing::ModalAnswer buyer([](QWidget* prompt) {
            QTest::keyClicks(prompt->findChild<QLineEdit*>(u"txtEmail"_s), u"buyer@example.com"_s);
            QTest::mouseClick(prompt->findChild<QPushButton*>(u"cmdEnter"_s), Qt::LeftButton);
        });
        program.click("cmdMoveMallItemSold");
    }
    EXPECT_TRUE(program.titles(View::MallItems).isEmpty());
    EXPECT_TRUE(program.titles(View::Sold).contains(u"Vase"_s));
    EXPECT_EQ(program.listing(u"Vase"_s).value(u"highbidder"_s).toText(), u"buyer@example.com"_s);
    EXPECT_EQ(program.requestsWith("/sellers/remove_item2.php3").size(), 1u);

    // The clock's eBay listing runs out without a bid: Update Auctions files it as unsold.
    const std::string clockItem = item(u"Clock"_s);
    {
        const auto guard = program.sandbox.lock();
        // The listing is marked ended both in the sandbox listing and on the status page, so
        // Update Auctions sees it closed with no bids.
        ebay.listings.at(clockItem).ended = true;
    }
    sandbox::StatusPages::Listing clock;
    clock.price = "$5.00";
    clock.ended = true;
    status.setEbay(clockItem, clock);
    program.click("CMDupdateStatus");
    EXPECT_EQ(program.titles(View::Unsold), QStringList{u"Clock"_s});
    // After the update only the camera is still running, and the clock is filed as unsold.
    EXPECT_EQ(program.titles(View::CurrentAuctions), QStringList{u"Camera"_s});

    // Relist it, and submit the relist: eBay is told which item it relists.
    program.clickRow(View::Unsold, u"Clock"_s);
    program.click("CMDrelistUnsold");
    // The editor window that the relist opens; pressing its relist button puts the clock back in
    // New Listings.
    FRMAddAuctions& editor = program.windows.editor(3);
    ASSERT_TRUE(editor.isVisible());
    QTest::mouseClick(editor.findChild<QPushButton*>(u"CMDrelist"_s), Qt::LeftButton);
    ASSERT_EQ(program.titles(View::NewListings), QStringList{u"Clock"_s}) << program.messages().join(u" | "_s).toStdString();
    // Clearing the log again leaves only the relist submission in it.
    program.sandbox.clearLog();
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    program.click("CMDsubmitAll");
    EXPECT_TRUE(program.titles(View::NewListings).isEmpty()) << program.messages().join(u" | "_s).toStdString();
    const std::string relistItem = item(u"Clock"_s);
    // The relist gets a new item number, and the sandbox records the old number as the listing it
    // relists.
    EXPECT_NE(relistItem, clockItem);
    {
        const auto guard = program.sandbox.lock();
        EXPECT_EQ(ebay.listings.at(relistItem).relistOf, clockItem);
    }
    EXPECT_TRUE(program.listing(u"Clock"_s).value(u"eBayRelisted"_s).toBool());
    running = program.titles(View::CurrentAuctions);
    running.sort();
    EXPECT_EQ(running, QStringList({u"Camera"_s, u"Clock"_s}));

    // Refresh the four category tables from the sites' pages.
    const QString tables[] = {u"eBayCategories"_s, u"uAuctionCategories"_s, u"AmazonCategories"_s, u"ShoporiumCategories"_s};
    // One leaf per table that each refresh must bring in, in the same order as tables and
    // menuItems.
    const QString leaves[] = {u"Coins: US"_s, u"Furniture"_s, u"Fiction"_s, u"Kitchen"_s};
    const char* const menuItems[] = {"mnuEbayCategories", "mnuUauctionCategories", "mnuAmazonCategories",
                                     "mnuShoporiumCategories"};
    for (int site = 0; site < kSiteCount; ++site) {
        // Clearing the messages first makes each refresh show only its own done message.
        program.ui.messages.clear();
        program.main.findChild<QAction*>(QString::fromLatin1(menuItems[site]))->trigger();
        EXPECT_EQ(program.messages(), QStringList{QString::fromLatin1(categories::kDoneMessage)}) << menuItems[site];
        EXPECT_TRUE(categoryNames(program.database(), tables[site]).contains(leaves[site])) << menuItems[site];
    }
    // The "Lamps" row that the fixture added is gone after the refresh, so the refresh replaces
    // the rows the uAuction table held before.
    EXPECT_FALSE(categoryNames(program.database(), tables[1]).contains(u"Lamps"_s));
}

}  // namespace
}  // namespace vendelo
