/*
 * Checks MainViews: each view's starting order, which orders each view rebuilds for, how a
 * time-zone change rebuilds the SQL, and how selection commands report, confirm and dispatch.
 * MainViews is loaded over a ListingsWorld and driven through chooseOrder, setTimeZone and run.
 * run gets an optional bookmark for the selected row and a fake user interface that records
 * messages and answers questions. It also gets FakeListingCommands, which records which window was
 * asked for. Results are read back from the views' record sets.
 */
#include "listings/main_views.h"
#include "listings_fixture.h"

using namespace vendelo;
using namespace vendelo::testing;
using views::SortOrder;
using views::View;

namespace {

// A view's rows as the keys a reader tells them apart by: the item number, or the title of a new listing.
QStringList keysOf(MainViews& views, View view)
{
    QStringList keys;
    const db::Recordset& rows = views.source(view).recordset();
    // New listings may lack an item number, so they are told apart by title.
    const int field = rows.fieldIndex(view == View::NewListings ? QStringLiteral("title") : QStringLiteral("ItemNumber"));
    // Rows flagged deleted are skipped so the keys match the rows the view shows.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (!rows.isDeleted(r))
            keys << rows.valueAt(r, field).toText();
    return keys;
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Every command that needs a selected row; CreateNewListing needs none.
const ViewCommand kSelectionCommands[] = {ViewCommand::EditListing, ViewCommand::DeleteListing, ViewCommand::ViewAuction,
                                          ViewCommand::ViewItem,    ViewCommand::ViewSold,      ViewCommand::RelistSold,
                                          ViewCommand::RemoveSold,  ViewCommand::ViewUnsold,    ViewCommand::RelistUnsold,
                                          ViewCommand::RemoveUnsold};

}  // namespace

TEST(MainViews, AtStartEveryViewShowsNewestClosingFirstAndNewListingsInTableOrder)
{
    ListingsWorld world;
    MainViews views(world.state);
    views.load();
    // For running auctions, Atlas closes on 2003-05-02, then Camera at 10:00 Pacific (13:00
    // Eastern), then Banjo at 10:00 Eastern, giving 200, 300, 100. New listings stay in insertion
    // order even though their reported order is ClosingDescending.
    const std::pair<View, QStringList> expected[] = {
        {View::CurrentAuctions, list({"200", "300", "100"})}, {View::MallItems, list({"S1", "S2"})},
        {View::NewListings, list({"Zither", "Kettle"})},      {View::Sold, list({"400", "401", "402"})},
        {View::Unsold, list({"501", "500"})}};
    for (const auto& [view, keys] : expected) {
        EXPECT_EQ(keysOf(views, view), keys) << int(view);
        EXPECT_EQ(views.sortOrder(view), SortOrder::ClosingDescending);
    }
    // The defaults source comes from the upgraded database, which holds a single defaults record.
    EXPECT_EQ(views.defaults().objectName(), QStringLiteral("DATdefaults"));
    EXPECT_EQ(views.defaults().recordset().recordCount(), 1);
}

TEST(MainViews, AnOrderReSortsOnlyTheViewsItAppliesToAndIsRememberedEitherWay)
{
    ListingsWorld world;
    // rebuilt is what chooseOrder returns: false where the order does not apply, such as
    // closing-ascending for the shop. sortOrder still reports the choice and the rows keep their
    // old order. Site order follows the site names Amazon, eBay and uAuction.
    const struct {
        View view;
        SortOrder order;
        bool rebuilt;
        QStringList keys;
    } cases[] = {
        {View::CurrentAuctions, SortOrder::Title, true, list({"200", "100", "300"})},
        {View::CurrentAuctions, SortOrder::Site, true, list({"200", "300", "100"})},
        {View::CurrentAuctions, SortOrder::ClosingAscending, true, list({"100", "300", "200"})},
        {View::CurrentAuctions, SortOrder::ItemNumber, true, list({"100", "200", "300"})},
        {View::MallItems, SortOrder::Site, true, list({"S2", "S1"})},
        {View::MallItems, SortOrder::ClosingAscending, false, list({"S1", "S2"})},
        {View::NewListings, SortOrder::Title, true, list({"Kettle", "Zither"})},
        {View::NewListings, SortOrder::ItemNumber, false, list({"Zither", "Kettle"})},
        {View::Sold, SortOrder::Title, true, list({"402", "401", "400"})},
        {View::Unsold, SortOrder::Site, true, list({"501", "500"})},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh MainViews over the same database so an earlier choice does not
        // carry over.
        MainViews views(world.state);
        views.load();
        EXPECT_EQ(views.chooseOrder(c.view, c.order), c.rebuilt) << int(c.view) << " " << int(c.order);
        EXPECT_EQ(keysOf(views, c.view), c.keys) << int(c.view) << " " << int(c.order);
        EXPECT_EQ(views.sortOrder(c.view), c.order);
    }
}

TEST(MainViews, TimeZoneRebuildsRunningSoldAndUnsoldInTheirOwnOrders)
{
    ListingsWorld world;
    MainViews views(world.state);
    views.load();
    views.chooseOrder(View::Sold, SortOrder::Title);
    views.chooseOrder(View::NewListings, SortOrder::Title);
    // The mall and new-listing SQL is captured first to show that setTimeZone leaves those two
    // views alone.
    const QString shopSql = views.source(View::MallItems).recordSource();
    const QString newSql = views.source(View::NewListings).recordSource();

    views.setTimeZone(ClosingTime::pacific());

    EXPECT_EQ(world.state.closingTime, ClosingTime::pacific());
    const ClosingTime pacific = ClosingTime::pacific();
    // The rebuilt sold view keeps the Title order chosen earlier rather than returning to the
    // default.
    EXPECT_EQ(views.source(View::Sold).recordSource(), views::selectSql(View::Sold, SortOrder::Title, pacific));
    EXPECT_EQ(views.source(View::CurrentAuctions).recordSource(),
              views::selectSql(View::CurrentAuctions, SortOrder::ClosingDescending, pacific));
    EXPECT_EQ(views.source(View::Unsold).recordSource(), views::selectSql(View::Unsold, SortOrder::ClosingDescending, pacific));
    EXPECT_EQ(views.source(View::MallItems).recordSource(), shopSql);
    EXPECT_EQ(views.source(View::NewListings).recordSource(), newSql);
    EXPECT_EQ(keysOf(views, View::Sold), list({"402", "401", "400"}));
}

TEST(MainViews, CommandsOnAnEmptyViewDoNothingAndShowNothing)
{
    ListingsWorld world(false);
    MainViews views(world.state);
    views.load();
    FakeListingCommands commands;
    // With no rows there is nothing to select, so every selection command returns NothingToDo
    // without a message, question or window.
    for (const ViewCommand c : kSelectionCommands)
        EXPECT_EQ(views.run(c, std::nullopt, world.ui, commands), MainViews::Outcome::NothingToDo) << int(c);
    EXPECT_TRUE(world.ui.messages.isEmpty());
    EXPECT_TRUE(world.ui.questions.isEmpty());
    EXPECT_TRUE(commands.calls.isEmpty());

    // Creating a listing needs no selection.
    EXPECT_EQ(views.run(ViewCommand::CreateNewListing, std::nullopt, world.ui, commands), MainViews::Outcome::Done);
    EXPECT_EQ(commands.calls, QStringList{QStringLiteral("editor 1")});
}

TEST(MainViews, EachCommandNamesWhatIsMissingOrOpensItsWindowOnTheSelectedListing)
{
    ListingsWorld world;
    MainViews views(world.state);
    views.load();
    const struct {
        ViewCommand command;
        const char* missing;
        const char* call;  // nullptr for a delete
    } cases[] = {
        {ViewCommand::EditListing, "You must select an auction to edit", "editor 2"},
        {ViewCommand::DeleteListing, "You must select an auction to delete", nullptr},
        {ViewCommand::ViewAuction, "You must select an auction to view", "details 1"},
        {ViewCommand::ViewItem, "You must select an item to view", "details 4"},
        {ViewCommand::ViewSold, "You must select an auction to view", "details 2"},
        {ViewCommand::RelistSold, "You must select an auction to relist", "editor 4"},
        {ViewCommand::RemoveSold, "You must select an auction to delete", nullptr},
        {ViewCommand::ViewUnsold, "You must select an auction to view", "details 3"},
        {ViewCommand::RelistUnsold, "You must select an auction to relist", "editor 3"},
        {ViewCommand::RemoveUnsold, "You must select an auction to delete", nullptr},
    };
    for (const auto& c : cases) {
        FakeListingCommands commands;
        world.ui.messages.clear();
        // With no selection each command returns MissingSelection and shows exactly one message,
        // without an icon, naming what must be selected.
        EXPECT_EQ(views.run(c.command, std::nullopt, world.ui, commands), MainViews::Outcome::MissingSelection);
        ASSERT_EQ(world.ui.messages.size(), 1);
        EXPECT_EQ(world.ui.messages[0].text, QString::fromLatin1(c.missing));
        EXPECT_EQ(world.ui.messages[0].title, QStringLiteral("Vendelo (tm)"));
        EXPECT_EQ(world.ui.messages[0].icon, UserInterface::Icon::None);
        EXPECT_TRUE(commands.calls.isEmpty());
        // Delete commands open no window; their confirmation is covered by the next test.
        if (!c.call)
            continue;
        // The second row is selected; the view's record set must stand on it for the window.
        db::Recordset& rows = views.source(ruleOf(c.command).view).recordset();
        const db::Bookmark second = rows.bookmarkAt(1);
        const QString expectedTitle = rows.valueAt(1, rows.fieldIndex(QStringLiteral("title"))).toText();
        // Moving to the first row shows that run repositions the record set on the given bookmark
        // before the window opens.
        rows.moveFirst();
        EXPECT_EQ(views.run(c.command, second, world.ui, commands), MainViews::Outcome::Done);
        EXPECT_EQ(commands.calls, QStringList{QString::fromLatin1(c.call)});
        EXPECT_EQ(rows.value(QStringLiteral("title")).toText(), expectedTitle);
    }
}

TEST(MainViews, DeleteAndRemoveAskFirstAndDeleteOnlyOnYes)
{
    const struct {
        ViewCommand command;
        View view;
        const char* question;
    } cases[] = {
        {ViewCommand::DeleteListing, View::NewListings, "Are you sure you want to delete this auction?"},
        {ViewCommand::RemoveSold, View::Sold, "Are you sure you want to remove this auction from your records?"},
        {ViewCommand::RemoveUnsold, View::Unsold, "Are you sure you want to remove this auction from your records?"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh world because the Yes answer deletes a row from the table.
        ListingsWorld world;
        MainViews views(world.state);
        views.load();
        FakeListingCommands commands;
        const QStringList before = keysOf(views, c.view);
        const db::Bookmark first = views.source(c.view).recordset().bookmarkAt(0);

        // The first answer is No, which must return Declined and leave the view unchanged.
        world.ui.yesNoAnswers = {false};
        EXPECT_EQ(views.run(c.command, first, world.ui, commands), MainViews::Outcome::Declined);
        EXPECT_EQ(keysOf(views, c.view), before);

        world.ui.yesNoAnswers = {true};
        EXPECT_EQ(views.run(c.command, first, world.ui, commands), MainViews::Outcome::Done);
        EXPECT_EQ(keysOf(views, c.view), before.mid(1));
        // Both runs ask the same question, once each.
        EXPECT_EQ(world.ui.questions, QStringList(2, QString::fromLatin1(c.question)));
        // The row is removed from the Auctions table itself, not only hidden from the view.
        EXPECT_EQ(world.state.database->openSql(QStringLiteral("SELECT count(*) FROM Auctions")).value(0).toLong(),
                  sampleListings().size() - 1);
        EXPECT_TRUE(world.ui.messages.isEmpty());
    }
}
