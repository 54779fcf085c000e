// "Update Auctions" over the sandbox's item and bid pages.
#include "core/web_transport.h"
#include "listings/listing_views.h"
#include "sandbox/sandbox.h"
#include "sandbox/status_pages.h"
#include "sites/status_update_run.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;
using sandbox::StatusPages;
using Fault = StatusPages::Fault;

namespace {

// One Auctions row to insert; the defaults describe a running single-item listing with no reserve
// that is not a relist. The tests use site 0 for the eBay pages, 1 for the uAuction pages and 2
// for rows handed to the Amazon reader. The one site 3 row is neither requested nor read.
struct Row {
    int site;
    const char* item;
    int quantity = 1;
    qint64 reserve = 0;
    bool relisted = false;
    const char* relistItem = "";
    const char* enddate = "2003-05-01 10:00:00";  // the running view reads the latest first
    const char* dutchbidders = "";
};

// Amazon's reading as the run sees it: records each call and answers as told.
class ScriptedAmazon : public ListingStatusReader {
public:
    // Records the item number of each row it is asked about, then answers with the next scripted
    // value. Once the script is used up it answers true, and the run goes on to the next Amazon
    // row; a false stops Amazon for the rest of the run.
    bool readStatus(db::Recordset& listing) override
    {
        read << listing.value(QStringLiteral("ItemNumber")).toText();
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    QStringList read;
    QList<bool> answers;
};

// Holds a fresh database, a started sandbox and a fake UI for one test. The constructor points the
// two eBay hosts and the uAuction host at the sandbox, so every page the run fetches comes from
// the StatusPages the test sets up.
struct RunWorld {
    RunWorld()
    {
        state.database = vendelo::testing::openUpgraded(folder);
        // The test expects a positive result from start; a failure is recorded, but construction
        // goes on.
        EXPECT_GT(sandbox.start(), 0);
        for (const char* host : {Settings::kEbayItemHost, Settings::kEbayServicesHost, Settings::kUAuctionHost})
            state.settings.set(QString::fromLatin1(host), QString::fromStdString(sandbox.host()));
    }

    StatusPages& pages() { return sandbox.site<StatusPages>(); }

    // Inserts the row as a running listing with a starting price of 1, no current price, no bids
    // and no high bidder, so any such value found after a run was written by the run. ASSERT_FALSE
    // inside this void helper returns only from the helper, and the calling test continues.
    void add(const Row& row)
    {
        db::Recordset r = state.database->openTable(QStringLiteral("Auctions"));
        r.addNew();
        const QList<QPair<const char*, db::Value>> values = {
            {"site", row.site},          {"title", QStringLiteral("Listing ") + QString::fromLatin1(row.item)},
            {"ItemNumber", row.item},    {"quantity", row.quantity},
            {"startingprice", Currency::fromWhole(1)}, {"reserveprice", Currency::fromWhole(row.reserve)},
            {"currentprice", Currency()}, {"numbids", 0},
            {"highbidder", ""},          {"dutchbidders", row.dutchbidders},
            {"closed", false},           {"fixed", false},
            {"eBayRelisted", row.relisted}, {"eBayRelistItem", row.relistItem},
            {"enddate", row.enddate}};
        for (const auto& [field, value] : values)
            r.setValue(QString::fromLatin1(field), value);
        ASSERT_FALSE(r.update().failed());
    }

    // Selects a view's rows with the latest closing time first, judged against the state's closing
    // time. The run walks CurrentAuctions in this order, which fixes which site's page it meets
    // first.
    db::Recordset view(views::View v)
    {
        return state.database->openSql(views::selectSql(v, views::SortOrder::ClosingDescending, state.closingTime));
    }

    // Makes one complete run over the running listings. A null reader leaves the Amazon rows
    // unread, as the Amazon test further down shows.
    void run(ListingStatusReader* amazon = nullptr)
    {
        StatusUpdateRun({state, transport, ui, amazon}).run(view(views::View::CurrentAuctions));
    }

    db::Recordset listing(const char* item)
    {
        // The item number is passed as a bound parameter, not spliced into the SQL text.
        return state.database->openSql(QStringLiteral("SELECT * FROM Auctions WHERE ItemNumber = ?"), {{{}, QString::fromLatin1(item)}});
    }

    // The pages requested, as "path?query".
    QStringList requested()
    {
        // Lists the sandbox's logged requests in the order it gives them. Tests compare the whole
        // list, so an extra, missing or reordered fetch fails them.
        QStringList targets;
        for (const auto& r : sandbox.requests())
            targets << QString::fromStdString(r.target);
        return targets;
    }

    QStringList messages()
    {
        // Keeps only the text of each message shown through the fake UI.
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }

    // Members are built top-down and destroyed bottom-up. The folder therefore exists before the
    // database is opened in it, and it outlives the state that holds that database.
    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    sandbox::Sandbox sandbox;
    WebTransport transport;
};

// Builds the page a site shows for one listing: bid count, price text exactly as displayed, high
// bidder and whether it has ended. Every other field keeps its default, which means no faults, no
// deletion and no Dutch winners.
StatusPages::Listing page(int bids, const char* price, const char* bidder = "", bool ended = false)
{
    StatusPages::Listing l;
    l.bids = bids;
    l.price = price;
    l.highBidder = bidder;
    l.ended = ended;
    return l;
}

}  // namespace

TEST(StatusUpdateRun, StoresWhatEachPageSays)
{
    // What the row should hold after the run. Untouched means the run wrote nothing at all, so the
    // other fields are not checked. message is the single UI message expected, or null for none.
    struct Expected {
        bool untouched = false;
        bool closed = false;
        qint64 price = 0;  // ten-thousandths
        int bids = 0;
        const char* highBidder = "";
        const char* dutchbidders = "";
        bool relisted = false;
        const char* relistItem = "";
        const char* message = nullptr;
    };
    struct Case {
        const char* name;
        Row row;
        std::function<StatusPages::Listing()> site;
        Expected expected;
    };
    // Turns a page into a Dutch listing of three with the given winners. The run stores them as
    // name, CRLF, count, CRLF for each winner in order, so alice 2 and bob 1 become
    // alice\r\n2\r\nbob\r\n1\r\n.
    auto dutch = [](StatusPages::Listing l, std::vector<std::pair<std::string, int>> winners) {
        l.quantity = 3;
        l.winners = std::move(winners);
        return l;
    };
    // Prices are checked in ten-thousandths: $40.00 is 400000, and $1,234.50 is 12345000 with its
    // grouping comma dropped. An ended eBay listing priced under its reserve, 40 against 50, keeps
    // its own item number as the relist item, while 60 against 50 is sold and gets none. A price
    // with the letter O in it is no amount and leaves the row untouched.
    const Case cases[] = {
        {"eBay, no bids, running: untouched", {0, "100"}, [] { return page(0, "$10.00"); }, {.untouched = true}},
        {"eBay ended under the reserve: a relist candidate", {0, "101", 1, 50},
         [] { return page(3, "$40.00", "bob", true); }, {.closed = true, .price = 400000, .bids = 3, .highBidder = "bob", .relistItem = "101"}},
        {"eBay ended over the reserve: sold", {0, "102", 1, 50},
         [] { return page(3, "$60.00", "bob", true); }, {.closed = true, .price = 600000, .bids = 3, .highBidder = "bob"}},
        {"eBay ended without bids as a relist: both relist fields cleared", {0, "103", 1, 0, true, "77"},
         [] { return page(0, "$10.00", "", true); }, {.closed = true}},
        {"eBay ended without bids: a relist candidate", {0, "104"}, [] { return page(0, "$10.00", "", true); },
         {.closed = true, .relistItem = "104"}},
        {"eBay running with bids", {0, "105"}, [] { return page(2, "$1,234.50", "amy"); },
         {.price = 12345000, .bids = 2, .highBidder = "amy"}},
        {"eBay user-mail link chosen over mailto", {0, "106"},
         [] { auto l = page(1, "$5.00", "carl"); l.link = StatusPages::HighBidLink::Both; return l; },
         {.price = 50000, .bids = 1, .highBidder = "carl"}},
        {"eBay mailto link", {0, "107"},
         [] { auto l = page(1, "$5.00", "dora"); l.link = StatusPages::HighBidLink::Mailto; return l; },
         {.price = 50000, .bids = 1, .highBidder = "dora@example.com"}},
        {"eBay Dutch: the bidder list from the bid page", {0, "108", 3},
         [&] { return dutch(page(3, "$3.00"), {{"alice", 2}, {"bob", 1}}); },
         {.price = 30000, .bids = 3, .dutchbidders = "alice\r\n2\r\nbob\r\n1\r\n"}},
        {"eBay Dutch with an empty bid page: price and bids only, not closed", {0, "109", 3, 0, false, "", "2003-05-01 10:00:00", "old\r\n1\r\n"},
         [&] { auto l = dutch(page(3, "$3.00", "", true), {{"alice", 3}}); l.bidFault = Fault::Empty; return l; },
         {.price = 30000, .bids = 3, .dutchbidders = "old\r\n1\r\n", .message = "Unable to connect to eBay"}},
        {"eBay item gone", {0, "110"}, [] { auto l = page(0, "$1.00"); l.deleted = true; return l; }, {.closed = true}},
        {"eBay price that is no amount: untouched", {0, "111"}, [] { return page(2, "$4O.00", "bob"); }, {.untouched = true}},
        {"uAuction Dutch: alice 2, bob 1", {1, "200", 3}, [&] { return dutch(page(3, "$3.00"), {{"alice", 2}, {"bob", 1}}); },
         {.price = 30000, .bids = 3, .dutchbidders = "alice\r\n2\r\nbob\r\n1\r\n"}},
        {"uAuction item that does not exist: closed", {1, "201"}, [] { auto l = page(0, "$1.00"); l.deleted = true; return l; },
         {.closed = true}},
        {"uAuction closed with bids", {1, "202"}, [] { return page(4, "$12.50", "bob", true); },
         {.closed = true, .price = 125000, .bids = 4, .highBidder = "bob"}},
        {"uAuction closed without a bid", {1, "203"}, [] { return page(0, "$5.00", "", true); }, {.closed = true}},
        {"uAuction running without a bid: untouched", {1, "204"}, [] { return page(0, "$5.00"); }, {.untouched = true}},
        {"uAuction Dutch with an empty bid page: untouched", {1, "205", 3},
         [&] { auto l = dutch(page(1, "$3.00"), {{"a", 1}}); l.bidFault = Fault::Empty; return l; },
         {.untouched = true, .message = "Unable to connect to uAuction"}},
    };

    // One world serves every case. Each case empties Auctions first, so the running view holds
    // only its own row, then installs that row's page on the site its number names.
    RunWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(world.state.database->execute(QStringLiteral("DELETE FROM Auctions")).failed());
        world.add(c.row);
        (c.row.site == 0 ? world.pages().setEbay(c.row.item, c.site()) : world.pages().setUAuction(c.row.item, c.site()));
        // Messages and the database's change count are taken fresh for each case, so the
        // expectations see only what this run did.
        world.ui.messages.clear();
        const qint64 writesBefore = world.state.database->changeCount();

        world.run();

        EXPECT_EQ(world.messages(), c.expected.message ? QStringList{QString::fromLatin1(c.expected.message)} : QStringList());
        // Any busy indication the run raised must be lowered again, whether it updated the row or
        // stopped.
        EXPECT_EQ(world.ui.busyDepth, 0);
        if (c.expected.untouched) {
            // Untouched means no write of any kind since the count was taken, not merely the same
            // values written back.
            EXPECT_EQ(world.state.database->changeCount(), writesBefore);
            continue;
        }
        db::Recordset r = world.listing(c.row.item);
        // A missing row ends the whole test here, not just this case, because ASSERT returns from
        // the test body.
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value(QStringLiteral("closed")).toBool(), c.expected.closed);
        EXPECT_EQ(r.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromUnits(c.expected.price));
        EXPECT_EQ(r.value(QStringLiteral("numbids")).toLong(), c.expected.bids);
        EXPECT_EQ(r.value(QStringLiteral("highbidder")).toText(), QString::fromLatin1(c.expected.highBidder));
        EXPECT_EQ(r.value(QStringLiteral("dutchbidders")).toText(), QString::fromLatin1(c.expected.dutchbidders));
        EXPECT_EQ(r.value(QStringLiteral("eBayRelisted")).toBool(), c.expected.relisted);
        EXPECT_EQ(r.value(QStringLiteral("eBayRelistItem")).toText(), QString::fromLatin1(c.expected.relistItem));
    }
}

// Items 1 and 2 both end with three bids by bob against a reserve of 50, and only the one at 60 is
// sold. Item 3 on uAuction ends without a bid and counts as unsold, and none of the three is still
// running.
TEST(StatusUpdateRun, ClosedListingsFallIntoSoldOrUnsoldByTheirPrices)
{
    RunWorld world;
    world.add({0, "1", 1, 50});
    world.add({0, "2", 1, 50});
    world.add({1, "3"});
    world.pages().setEbay("1", page(3, "$40.00", "bob", true));
    world.pages().setEbay("2", page(3, "$60.00", "bob", true));
    world.pages().setUAuction("3", page(0, "$5.00", "", true));
    world.run();
    auto items = [&](views::View v) {
        QStringList found;
        for (db::Recordset r = world.view(v); !r.eof(); r.moveNext())
            found << r.value(QStringLiteral("ItemNumber")).toText();
        // All three rows share the default closing time, so the view's order among them is not
        // fixed; sorting makes the comparison independent of order.
        found.sort();
        return found;
    };
    EXPECT_EQ(items(views::View::CurrentAuctions), QStringList());
    EXPECT_EQ(items(views::View::Sold), QStringList{QStringLiteral("2")});
    EXPECT_EQ(items(views::View::Unsold), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST(StatusUpdateRun, AnEmptyEbayPageStopsOnlyEbayForTheRun)
{
    RunWorld world;
    // Read latest closing time first: the empty eBay page comes before the others.
    world.add({0, "10", 1, 0, false, "", "2003-05-09 10:00:00"});
    // With the view ordered 10, 20, 30, 11, 21, 31, 40, the empty page of 10 comes first. The run
    // must then skip 11 without a request while still fetching from uAuction and reading Amazon.
    world.add({1, "20", 1, 0, false, "", "2003-05-08 10:00:00"});
    world.add({2, "30", 1, 0, false, "", "2003-05-07 10:00:00"});
    world.add({0, "11", 1, 0, false, "", "2003-05-06 10:00:00"});
    // Item 21 has quantity 3, so it is Dutch, and for it the run asks only for the bid page, as
    // the expected request list shows.
    world.add({1, "21", 3, 0, false, "", "2003-05-05 10:00:00"});
    world.add({2, "31", 1, 0, false, "", "2003-05-04 10:00:00"});
    // Site 3 has no page and no reader here, so the run neither requests nor reads item 40.
    world.add({3, "40", 1, 0, false, "", "2003-05-03 10:00:00"});
    auto empty = page(0, "$1.00");
    empty.itemFault = Fault::Empty;
    world.pages().setEbay("10", empty);
    world.pages().setEbay("11", page(1, "$2.00", "bob"));
    world.pages().setUAuction("20", page(1, "$2.00", "bob"));
    world.pages().setUAuction("21", page(0, "$2.00"));
    // The scripted reader has no answers, so it says true each time and both Amazon rows are read.
    ScriptedAmazon amazon;

    world.run(&amazon);

    // Exactly three fetches happen: the failed eBay item page, uAuction's item page for 20 and its
    // bid page for 21. The second eBay row, 11, is never requested.
    EXPECT_EQ(world.requested(), (QStringList{QStringLiteral("/aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=10"),
                                              QStringLiteral("/cgi-bin/showitem?id=20"), QStringLiteral("/cgi-bin/showbids?id=21")}));
    EXPECT_EQ(amazon.read, (QStringList{QStringLiteral("30"), QStringLiteral("31")}));
    EXPECT_EQ(world.messages(), QStringList{QStringLiteral("Unable to connect to eBay")});
    // Item 11 keeps its inserted zero bids although its page shows one, which shows eBay was
    // stopped for the run and did not just fail on item 10.
    EXPECT_EQ(world.listing("11").value(QStringLiteral("numbids")).toLong(), 0);
    EXPECT_EQ(world.listing("20").value(QStringLiteral("numbids")).toLong(), 1);
}

TEST(StatusUpdateRun, AFailingUAuctionPageStopsUAuctionButAnEmptyBidPageDoesNot)
{
    // Any of these faults on the first uAuction item page ends uAuction for the run: items 21 and
    // 22 are not fetched, and a single message is shown. Each fault gets a fresh world, so
    // requests and messages don't carry over.
    for (const Fault fault : {Fault::ServerError, Fault::DatabaseError, Fault::Empty}) {
        RunWorld world;
        world.add({1, "20", 1, 0, false, "", "2003-05-09 10:00:00"});
        world.add({1, "21", 3, 0, false, "", "2003-05-08 10:00:00"});
        world.add({1, "22", 1, 0, false, "", "2003-05-07 10:00:00"});
        auto failing = page(1, "$1.00", "bob");
        failing.itemFault = fault;
        auto emptyBids = page(1, "$1.00");
        emptyBids.bidFault = Fault::Empty;
        world.pages().setUAuction("20", failing);
        world.pages().setUAuction("21", emptyBids);
        world.pages().setUAuction("22", page(1, "$1.00", "bob"));
        world.run();
        // The fault's enum value labels a failure, so the failing case can be told apart.
        EXPECT_EQ(world.requested(), QStringList{QStringLiteral("/cgi-bin/showitem?id=20")}) << int(fault);
        EXPECT_EQ(world.messages(), QStringList{QStringLiteral("Unable to connect to uAuction")}) << int(fault);
    }

    // Without the failing item first, the empty bid page of the Dutch item 21 does not stop
    // uAuction: 22 is still fetched and its high bidder stored.
    RunWorld world;
    world.add({1, "21", 3, 0, false, "", "2003-05-08 10:00:00"});
    world.add({1, "22", 1, 0, false, "", "2003-05-07 10:00:00"});
    auto emptyBids = page(1, "$1.00");
    emptyBids.bidFault = Fault::Empty;
    world.pages().setUAuction("21", emptyBids);
    world.pages().setUAuction("22", page(1, "$1.00", "bob"));
    world.run();
    EXPECT_EQ(world.requested(), (QStringList{QStringLiteral("/cgi-bin/showbids?id=21"), QStringLiteral("/cgi-bin/showitem?id=22")}));
    EXPECT_EQ(world.listing("22").value(QStringLiteral("highbidder")).toText(), QStringLiteral("bob"));
}

TEST(StatusUpdateRun, AmazonFalseStopsAmazonAndNoReaderLeavesAmazonAlone)
{
    RunWorld world;
    world.add({2, "30", 1, 0, false, "", "2003-05-09 10:00:00"});
    world.add({2, "31", 1, 0, false, "", "2003-05-08 10:00:00"});
    ScriptedAmazon amazon;
    // A single scripted false: the run reads 30, gets false and leaves 31 unread.
    amazon.answers = {false};
    world.run(&amazon);
    EXPECT_EQ(amazon.read, QStringList{QStringLiteral("30")});

    // The same rows are run again with no reader, and the Amazon rows are skipped without any page
    // request or message.
    world.run(nullptr);
    EXPECT_TRUE(world.requested().isEmpty());
    EXPECT_TRUE(world.messages().isEmpty());
}

TEST(StatusUpdateRun, WithNoRunningListingNothingHappens)
{
    RunWorld world;
    int enabledCalls = 0, refreshes = 0;
    // The two callbacks only count their calls. With an empty database the run must call neither
    // of them and must not leave the UI busy.
    StatusUpdateRun run({world.state, world.transport, world.ui, nullptr, [&](bool) { ++enabledCalls; }, [&] { ++refreshes; }});
    run.run(world.view(views::View::CurrentAuctions));
    EXPECT_EQ(enabledCalls, 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(world.ui.busyDepth, 0);
}
