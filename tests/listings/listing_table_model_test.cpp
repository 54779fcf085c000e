/*
 * Checks that ListingTableModel renders a record source's fields by each column's format and stays
 * in step with that source as it is re-sorted, refreshed and shrunk. Each model is built over a
 * MainViews source from a caption, field name and format per column. A fatal
 * QAbstractItemModelTester watches the model's signals throughout.
 */
#include "listings/listing_table_model.h"
#include "listings/main_views.h"
#include "listings_fixture.h"

#include <QAbstractItemModelTester>

using namespace vendelo;
using namespace vendelo::testing;
using views::SortOrder;
using views::View;

namespace {

using Format = ListingTableModel::Format;

QString cell(const ListingTableModel& model, int row, int column) { return model.data(model.index(row, column)).toString(); }

}  // namespace

TEST(ListingTableModel, ShowsMoneyInTheUsersFormatDatesAsGeneralDatesAndNullAsNothing)
{
    ListingsWorld world;
    // A running listing with no closing date and no current price; its null cells must render as
    // empty text.
    addListing(*world.state.database, {1, "Nothing yet", "700", false, false, 0, std::nullopt, nullptr});
    MainViews views(world.state);
    views.load();
    ListingTableModel model(views.source(View::CurrentAuctions),
                            {{QStringLiteral("Item #"), QStringLiteral("ItemNumber"), Format::Text},
                             {QStringLiteral("Closing"), QStringLiteral("AdjustedDate"), Format::GeneralDate},
                             {QStringLiteral("Price"), QStringLiteral("currentprice"), Format::Currency},
                             {QStringLiteral("Start"), QStringLiteral("startingprice"), Format::Currency},
                             {QStringLiteral("Site"), QStringLiteral("Sitename"), Format::Text}});
    // Attached before the re-sort, the tester also checks the signals sent for the row reordering.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    views.chooseOrder(View::CurrentAuctions, SortOrder::ItemNumber);

    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Price"));
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("100"));
    // Banjo's end time is stored in Eastern, uAuction's zone, and the default zone is Eastern, so
    // the time shows unchanged.
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("5/1/03 10:00:00 AM"));
    EXPECT_EQ(cell(model, 0, 2), QStringLiteral("$0.00"));
    EXPECT_EQ(cell(model, 0, 3), QStringLiteral("$10.00"));
    EXPECT_EQ(cell(model, 0, 4), QStringLiteral("uAuction"));
    EXPECT_EQ(cell(model, 3, 0), QStringLiteral("700"));
    EXPECT_EQ(cell(model, 3, 1), QString());
    EXPECT_EQ(cell(model, 3, 2), QString());

    model.setCaption(1, QStringLiteral("Closing Date (Pacific)"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Closing Date (Pacific)"));
    EXPECT_EQ(*model.bookmarkAt(0), views.source(View::CurrentAuctions).recordset().bookmarkAt(0));
    // Past the last row there is no bookmark.
    EXPECT_FALSE(model.bookmarkAt(4));
}

TEST(ListingTableModel, FollowsItsSourceThroughRefreshesAndDeletes)
{
    ListingsWorld world;
    MainViews views(world.state);
    views.load();
    RecordSource& source = views.source(View::NewListings);
    ListingTableModel model(source, {{QStringLiteral("Title"), QStringLiteral("title"), Format::Text},
                                     {QStringLiteral("Missing"), QStringLiteral("noSuchField"), Format::Text}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 2);
    // A column naming a field the record set lacks gives empty text rather than failing.
    EXPECT_EQ(cell(model, 0, 1), QString());

    // The current row is Zither, the first new listing, so Kettle is what remains after the
    // refresh.
    source.recordset().deleteCurrent();
    source.refresh();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("Kettle"));

    // A null item number makes Fiddle a new listing, so the same model grows back to two rows.
    addListing(*world.state.database, {0, "Fiddle", nullptr, false, false, 0, 0, nullptr});
    source.refresh();
    EXPECT_EQ(model.rowCount(), 2);
}
