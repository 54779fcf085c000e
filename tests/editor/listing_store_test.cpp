/*
 * Stores listings through appendListing and saveListing, then reads them back through the same
 * view SQL the listing screens use. A new listing must show up in the New Listings view. A
 * relisted sold auction must leave the Sold view with its last run's results cleared, while
 * keeping its relist reference.
 */
#include "core/db/recordset.h"
#include "editor/listing_store.h"
#include "listings/listing_views.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// A uAuction listing with a reserve, template and colours, so that the non-default columns can be
// checked after storing.
ListingRecord chair()
{
    ListingRecord r;
    r.site = 1;
    r.title = "Oak chair";
    r.pictureUrl = "x.com/chair.jpg";
    r.startingPrice = Currency::fromWhole(40);
    r.reservePrice = Currency::fromWhole(60);
    r.description = "Solid oak.";
    r.itemLocation = "Columbus";
    r.length = 9;
    r.category = 12;
    r.templateNumber = kTemplate1;
    r.backColor = 0x00FFFF;
    r.foreColor = 0x800000;
    return r;
}

// Opens one of the listing views sorted by closing time in eastern time. The tests only count or
// read rows, so the sort order just needs to be valid.
db::Recordset view(db::Database& database, views::View v)
{
    return database.openSql(views::selectSql(v, views::SortOrder::ClosingDescending, ClosingTime::eastern()));
}

}  // namespace

TEST(ListingStore, AppendedListingStandsAmongTheNewListings)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_FALSE(appendListing(*database, chair()).failed());
    db::Recordset fresh = view(*database, views::View::NewListings);
    ASSERT_EQ(fresh.recordCount(), 1);
    EXPECT_EQ(fresh.value("title").toText(), "Oak chair");
    EXPECT_EQ(fresh.value("reserveprice").toCurrency(), Currency::fromWhole(60));
    EXPECT_EQ(fresh.value("length").toLong(), 9);
    EXPECT_EQ(fresh.value("BackColor").toLong(), 0x00FFFF);
    // A newly appended listing starts out not closed, which is what puts it in the New Listings
    // view.
    EXPECT_FALSE(fresh.value("closed").toBool());
}

TEST(ListingStore, RelistClearsTheLastRunAndKeepsTheRelistReference)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    // A closed eBay row with a bidder, bids and a relist reference makes it show up in the Sold
    // view.
    ASSERT_FALSE(database->execute("INSERT INTO Auctions (site, title, ItemNumber, closed, currentprice, highbidder, "
                                   "dutchbidders, numbids, eBayRelistItem, reserveprice, startingprice) "
                                   "VALUES (0, \"Lamp\", \"123\", Yes, 50, \"bob\", \"bob\r\n1\r\n\", 3, \"123\", 0, 10)")
                     .failed());
    db::Recordset sold = view(*database, views::View::Sold);
    ASSERT_EQ(sold.recordCount(), 1);
    // saveListing edits the row its recordset is on. The clone is moved to the sold row's bookmark
    // so that the same row gets changed.
    db::Recordset working = sold.clone();
    ASSERT_TRUE(working.seek(sold.bookmark()));
    // The final true asks for a relist of the closed row rather than a plain edit.
    ASSERT_FALSE(saveListing(working, chair(), true).failed());

    EXPECT_EQ(view(*database, views::View::Sold).recordCount(), 0);
    db::Recordset fresh = view(*database, views::View::NewListings);
    ASSERT_EQ(fresh.recordCount(), 1);
    EXPECT_EQ(fresh.value("title").toText(), "Oak chair");
    // The item number is cleared to an empty string, not set to Null.
    EXPECT_EQ(fresh.value("ItemNumber").toText(), "");
    EXPECT_FALSE(fresh.value("ItemNumber").isNull());
    EXPECT_EQ(fresh.value("highbidder").toText(), "");
    EXPECT_EQ(fresh.value("dutchbidders").toText(), "");
    EXPECT_EQ(fresh.value("currentprice").toCurrency(), Currency());
    // The bid count is kept from the earlier run, while the bidders and current price are reset.
    EXPECT_EQ(fresh.value("numbids").toLong(), 3);
    EXPECT_EQ(fresh.value("eBayRelistItem").toText(), "123");
}
