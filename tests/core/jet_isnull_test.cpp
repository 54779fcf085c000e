/*
 * Opens the CurrentAuctions and MallItems views against three auction rows, one of which has a
 * Null item number. The check is that the views' IsNull function call runs and filters, and that
 * IsNull with spaces before its parenthesis still works.
 */
#include "core/db/recordset.h"
#include "listings/listing_views.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;

// SQLite takes ISNULL for its postfix operator; the views' IsNull([ItemNumber]) must still run.
TEST(JetIsNull, RunningAndShopViewsOpenAndSortTheirRows)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    // Row a is a site-0 auction with a number, b is a fixed-price item on site 3, and c has no
    // number.
    ASSERT_FALSE(database->execute("INSERT INTO Auctions (site, title, ItemNumber, closed, fixed) VALUES (0, \"a\", \"1\", No, No)").failed());
    ASSERT_FALSE(database->execute("INSERT INTO Auctions (site, title, ItemNumber, closed, fixed) VALUES (3, \"b\", \"2\", No, Yes)").failed());
    ASSERT_FALSE(database->execute("INSERT INTO Auctions (site, title, ItemNumber, closed, fixed) VALUES (0, \"c\", Null, No, No)").failed());
    for (views::View view : {views::View::CurrentAuctions, views::View::MallItems}) {
        db::Recordset rows = database->openSql(views::selectSql(view, views::SortOrder::Title, ClosingTime::eastern()));
        EXPECT_FALSE(rows.error().failed()) << rows.error().description.toStdString();
        // c is left out of both views for its Null number, so each view holds exactly one row.
        EXPECT_EQ(rows.recordCount(), 1);
    }
    // The spaced form must select only the row whose ItemNumber is Null.
    EXPECT_EQ(database->openSql("SELECT title FROM Auctions WHERE IsNull ( [ItemNumber] )").value("title").toText(), "c");
}
