// MODeBay against the sandbox's eBay pages: placing, relisting, ending, and every way an exchange
// can end (placed, refused, no connection, stopped).
#include "app/startup_windows.h"
#include "core/dates.h"
#include "core/url_encode.h"
#include "listings/listing_views.h"
#include "listings/main_window.h"
#include "listings/submission_run.h"
#include "sandbox/ebay_pages.h"
#include "sites/ebay/ebay_adapter.h"
#include "support/fake_browser_launcher.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::sandbox::EbayPages;

namespace {

// Records every action caption in the order the adapter sets it, so tests can compare the whole
// list. Setting stop makes stopRequested report true, and start() clears it, so a stop that is set
// before a call to start does not carry over.
class ScriptedProgress : public SubmissionProgress {
public:
    void start() override { stop = false; }
    void setAction(const QString& text) override { actions << text; }
    void setTitle(const QString&) override {}
    bool stopRequested() const override { return stop; }
    void finish() override {}
    bool stop = false;
    QStringList actions;
};

// Counts how often a password is asked for. Queued answers, including empty optionals, are handed
// out front to back, and once the queue is empty each ask gets "pw".
class ScriptedPrompt : public PasswordPrompt {
public:
    std::optional<QString> askPassword(Site, const QString&, const QString&) override
    {
        ++asked;
        return answers.isEmpty() ? std::optional<QString>(QStringLiteral("pw")) : answers.takeFirst();
    }
    int asked = 0;
    QList<std::optional<QString>> answers;
};

// 2003-05-01 10:00:00 in Pacific standard time.
const std::time_t kNow = QDateTime(QDate(2003, 5, 1), QTime(18, 0), Qt::UTC).toSecsSinceEpoch();

// The expected verify body adds this footer after the URL-encoded description without encoding it,
// so it must match the adapter's output character for character.
const QString kFooter = QStringLiteral(
    "<br><br><center><table  width=350  border=1><tr><td align=center>This auction was listed with "
    "<A HREF=\"http://www.vendelo.com\">Vendelo(tm)</A><BR>Get Your <A HREF=\"http://www.vendelo.com\">Free Copy</A> "
    "Today!</td></tr></table></center>");

// Each test gets a started sandbox, a fresh folder with an upgraded database, every eBay host
// aimed at the sandbox, seller/pw as the stored eBay credentials, a fixed clock and a filled
// Defaults row, so every request the adapter makes lands in one log that the tests can read in
// order.
class EbayAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a sandbox that did not start.
        ASSERT_GT(sandbox.start(), 0);
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = vendelo::testing::openUpgraded(folder);
        ASSERT_TRUE(state.database);
        const QString host = QString::fromStdString(sandbox.host());
        // The listing, item and services hosts all point at the same sandbox, so one request log
        // holds the whole exchange, from verify to the item page.
        for (const char* setting : {Settings::kEbayListingHost, Settings::kEbayItemHost, Settings::kEbayServicesHost})
            state.settings.set(QString::fromLatin1(setting), host);
        state.credentialsOf(Site::EBay) = {QStringLiteral("seller"), QStringLiteral("pw")};
        // With the clock fixed, closing times can be predicted: kNow is 10:00 Pacific on
        // 2003-05-01, and a listing of length 7 is expected to close at 2003-05-08 10:00:00.
        pages().now = [] { return kNow; };
        db::Recordset defaults = state.database->openTable(QStringLiteral("Defaults"));
        defaults.edit();
        // The shop values produce the shop-link paragraph in the expected description, and country
        // 1 appears as countryid=1 in the verify body.
        const QList<QPair<const char*, db::Value>> values = {
            {"ebayUserName", "seller"}, {"add_shoporium_link", true}, {"shoporium_address", "coins"},
            {"shoporium_address_type", 0}, {"shoporium_shop_name", "Coin Shop"}, {"country", 1}, {"payment", 4},
            {"shipping", 0}, {"shipinternational", false}, {"eBayRegion", 2}};
        for (const auto& [name, value] : values)
            defaults.setValue(QString::fromLatin1(name), value);
        // A failed write aborts setup, because every expected request body depends on these
        // defaults.
        ASSERT_FALSE(defaults.update().failed());
    }

    EbayPages& pages() { return sandbox.site<EbayPages>(); }

    qint64 categoryId(const char* name)
    {
        // The name is bound as the single positional parameter, so names with quotes need no
        // escaping.
        return state.database->openSql(QStringLiteral("SELECT id FROM eBayCategories WHERE name = ?"), {{{}, name}})
            .value(QStringLiteral("id"))
            .toLong();
    }

    // A new eBay listing "Coin lot" in Coins: US (eBay's 253 in group 3), with the fields the
    // adapter must reset already holding something.
    void addListing(const QString& title, const QList<QPair<const char*, db::Value>>& changes = {})
    {
        // currentprice, numbids, highbidder, dutchbidders and enddate start out holding something,
        // so tests can see whether placing the listing resets them. The 2001 enddate is what stays
        // when an item page gives no closing time.
        db::Recordset r = state.database->openTable(QStringLiteral("Auctions"));
        r.addNew();
        QList<QPair<const char*, db::Value>> values = {
            {"site", 0}, {"title", title}, {"startingprice", Currency::fromWhole(5)}, {"quantity", 2},
            {"reserveprice", Currency()}, {"Template", 0}, {"pictureurl", ""}, {"description", "Old \"coins\""},
            {"itemlocation", "Ohio"}, {"length", 7}, {"eBayGallery", false}, {"Category", categoryId("Coins: US")},
            {"closed", false}, {"fixed", false}, {"currentprice", Currency::fromWhole(3)}, {"numbids", 4},
            {"highbidder", "someone"}, {"dutchbidders", "a\r\n1\r\n"}, {"eBayRelisted", false}, {"eBayRelistItem", ""},
            {"enddate", QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)}};
        // The changes go after the base values, and the loop writes in order, so a change
        // overrides a base column of the same name.
        values += changes;
        for (const auto& [name, value] : values)
            r.setValue(QString::fromLatin1(name), value);
        ASSERT_FALSE(r.update().failed());
    }

    db::Recordset newListings()
    {
        // This is the same new-listings view the program shows, sorted by title, so listings are
        // submitted from the rows the adapter really gets.
        return state.database->openSql(views::selectSql(views::View::NewListings, views::SortOrder::Title, state.closingTime));
    }

    db::Recordset listing(const QString& title)
    {
        db::Recordset r = state.database->openSql(QStringLiteral("SELECT * FROM Auctions WHERE title = ?"), {{{}, title}});
        // EXPECT is used rather than ASSERT because gtest's fatal asserts only work in functions
        // returning void, so a missing title fails the test but still returns an eof recordset.
        EXPECT_FALSE(r.eof()) << title.toStdString();
        return r;
    }

    db::Recordset newListing(const QString& title)
    {
        db::Recordset view = newListings();
        // Leaves the view's current row on the listing with this title, which is the row the tests
        // hand to the adapter.
        while (!view.eof() && view.value(QStringLiteral("title")).toText() != title)
            view.moveNext();
        EXPECT_FALSE(view.eof()) << title.toStdString();
        return view;
    }

    // An ended listing of this seller that eBay would relist.
    void placeOnSandbox(const std::string& itemNumber, bool ended)
    {
        EbayPages& site = pages();
        // The sandbox lock is held while EbayPages state is written, as every test here does
        // before touching the pages.
        auto lock = sandbox.lock();
        EbayPages::Listing placed;
        placed.itemNumber = itemNumber;
        placed.form = {{"userid", "seller"}, {"title", "Earlier"}, {"duration", "7"}};
        // An ended item is a relist candidate. The ending tests place running items instead, so
        // that the stop command finds something to stop.
        placed.ended = ended;
        site.listings[itemNumber] = placed;
    }

    // Keeps only method and target, so the order of requests can be compared without their bodies.
    std::vector<std::string> requestLines()
    {
        std::vector<std::string> lines;
        for (const auto& r : sandbox.requests())
            lines.push_back(r.method + ' ' + r.target);
        return lines;
    }

    void pointListingHostAtNothing()
    {
        // A second sandbox is started only to get a host and then stopped, so connections to that
        // host fail. The item host still points at the live sandbox.
        sandbox::Sandbox closed;
        ASSERT_GT(closed.start(), 0);
        const QString host = QString::fromStdString(closed.host());
        closed.stop();
        state.settings.set(QString::fromLatin1(Settings::kEbayListingHost), host);
        state.settings.set(QString::fromLatin1(Settings::kEbayServicesHost), host);
    }

    // Members are built in declaration order: browser needs folder, launcher and ui; services
    // needs state, transport, ui and browser; and ebay needs services and progress. Reordering
    // these fields would hand constructors objects that do not exist yet.
    sandbox::Sandbox sandbox;
    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    vendelo::testing::FakeBrowserLauncher launcher;
    Browser browser{folder.path(), launcher, ui};
    WebTransport transport;
    SiteServices services{state, transport, ui, browser};
    ScriptedProgress progress;
    MODeBay ebay{services, progress};
};

// Twelve category slots, with 253 only in the third, matching "Coins: US" as 253 in group 3. Every
// other slot is sent as 0.
const std::string kCategoryPairs =
    "CATEGORY1=0&CATEGORY2=0&CATEGORY3=253&CATEGORY4=0&CATEGORY5=0&CATEGORY6=0&CATEGORY7=0&CATEGORY8=0&CATEGORY9=0&"
    "CATEGORY10=0&CATEGORY11=0&CATEGORY12=0";

}  // namespace

TEST_F(EbayAdapterTest, PlacesANewListingAndStoresWhatTheItemPageSays)
{
    addListing(QStringLiteral("Coin lot"));
    db::Recordset view = newListing(QStringLiteral("Coin lot"));
    // ASSERT is used because the checks below index into the request log.
    ASSERT_TRUE(ebay.SubmitListing(view));

    const auto log = sandbox.requests();
    // Exactly three requests in order: verify, add, then the item page of the number the add step
    // produced.
    ASSERT_EQ(requestLines(), (std::vector<std::string>{"POST /aw-cgi/eBayISAPI.dll?VerifyNewItem",
                                                         "POST /aw-cgi/eBayISAPI.dll?AddNewItem",
                                                         "GET /aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=1000000001"}));
    const QString description =
        QStringLiteral("Old \"coins\"<P><CENTER><B><FONT FACE=\"ARIAL,HELVETICA\">For other great items visit my shop "
                       "<A HREF=\"http://www.shoporium.com/shops/coins/\">Coin Shop</A> on Shoporium. </FONT></B></CENTER>");
    // The password comes from the stored credentials. The description has the shop link appended
    // before encoding, and the footer follows it raw.
    EXPECT_EQ(log[0].body, "userid=seller&pass=pw&title=Coin+lot&startprice=5&quant=2&reserve=&picurl=&desc="
                               + (UrlEncode(description) + kFooter).toStdString()
                               + "&zip=39&countryid=1&location=Ohio&duration=7&gallery=0&" + kCategoryPairs
                               + "&personalChecksAccepted=on&buyerPaysShippingFixed=on");
    // The confirmation form goes back as the verify page wrote it: decoded before the description,
    // as shown from the description on.
    EXPECT_EQ(log[1].body.rfind("itemno=1000000001&userid=seller&pass=pw&title=Coin+lot&desc=Old+%26quot%3Bcoins%26quot%3B%26lt%3BP%26gt%3B", 0), 0u)
        << log[1].body;
    EXPECT_EQ(log[1].header("Content-Type"), "application/x-www-form-urlencoded");

    const db::Recordset stored = listing(QStringLiteral("Coin lot"));
    EXPECT_EQ(stored.value(QStringLiteral("ItemNumber")).toText(), QStringLiteral("1000000001"));
    // The closing time is taken from the sandbox's item page, which is based on the fixed clock.
    EXPECT_EQ(dates::toStorage(stored.value(QStringLiteral("enddate")).toDateTime()), QStringLiteral("2003-05-08 10:00:00"));
    EXPECT_EQ(stored.value(QStringLiteral("currentprice")).toCurrency(), Currency());
    EXPECT_EQ(stored.value(QStringLiteral("numbids")).toLong(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("highbidder")), db::Value(QString()));
    EXPECT_EQ(stored.value(QStringLiteral("dutchbidders")), db::Value(QString()));
    EXPECT_FALSE(stored.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(stored.value(QStringLiteral("eBayRelisted")), db::Value(false));
    EXPECT_EQ(stored.value(QStringLiteral("eBayRelistItem")), db::Value(QString()));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.siteErrors.isEmpty());
    // A successful placement keeps the password. The site-error tests below expect it to be
    // cleared.
    EXPECT_EQ(state.credentialsOf(Site::EBay).password, QStringLiteral("pw"));
    EbayPages& site = pages();
    // The listings map is read under the sandbox lock, like every other access to page state.
    auto lock = sandbox.lock();
    EXPECT_EQ(site.listings.count("1000000001"), 1u);
}

TEST_F(EbayAdapterTest, RelistCandidatesAreSentAsRelistsWhenEbayHandsOutTheKey)
{
    // Only item 900 exists, and it has ended, so "123" stands for an item eBay does not know.
    placeOnSandbox("900", true);
    const struct {
        const char* name;
        db::Value relisted;
        const char* oldItem;
        bool relistAsked;
        const char* flagsTail;  // what follows the shipping flag
        db::Value relistedAfter;
        const char* relistItemAfter;
    } cases[] = {
        {"eBay knows the ended item", false, "900", true, "&olditem=900&oldkey=K900", true, "900"},
        {"eBay does not know it: a new listing", false, "123", true, "", false, ""},
        {"eBayRelisted Null is no candidate", db::Value(), "900", false, "", false, ""},
        {"a listing that is itself a relist", true, "900", false, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log and captions for each case means the counts and captions below belong
        // to that case alone.
        sandbox.clearLog();
        progress.actions.clear();
        addListing(QString::fromLatin1(c.name), {{"eBayRelisted", c.relisted}, {"eBayRelistItem", c.oldItem}});
        db::Recordset view = newListing(QString::fromLatin1(c.name));
        ASSERT_TRUE(ebay.SubmitListing(view));

        const auto log = sandbox.requests();
        // A relist candidate adds a ListItemForSale request in front of verify, so verify moves
        // from index 0 to index 1.
        ASSERT_EQ(log.size(), c.relistAsked ? 4u : 3u);
        if (c.relistAsked) {
            EXPECT_EQ(log[0].target, "/aw-cgi/eBayISAPI.dll?ListItemForSale");
            EXPECT_EQ(log[0].body, std::string("item=") + c.oldItem);
        }
        const std::string& verify = log[c.relistAsked ? 1 : 0].body;
        // 26 is the length of "&buyerPaysShippingFixed=on", so this takes whatever follows that
        // flag: the olditem/oldkey pair when eBay handed out a key, and nothing otherwise.
        EXPECT_EQ(verify.substr(verify.find("&buyerPaysShippingFixed=on") + 26), c.flagsTail);
        QStringList captions;
        if (c.relistAsked)
            captions << QString::fromLatin1(MODeBay::kRelisting);
        // Asking without getting a key adds a second caption. For the "123" case the expected list
        // is kRelisting, then kRelistFailed.
        if (c.relistAsked && !*c.flagsTail)
            captions << QString::fromLatin1(MODeBay::kRelistFailed);
        EXPECT_EQ(progress.actions, captions);

        const db::Recordset stored = listing(QString::fromLatin1(c.name));
        EXPECT_FALSE(stored.value(QStringLiteral("ItemNumber")).toText().isEmpty());
        // Only the known ended item comes out as a relist (true, "900"). The other cases are
        // stored with false and an empty old item, including the one that started Null.
        EXPECT_EQ(stored.value(QStringLiteral("eBayRelisted")), c.relistedAfter);
        EXPECT_EQ(stored.value(QStringLiteral("eBayRelistItem")).toText(), QString::fromLatin1(c.relistItemAfter));
    }
}

TEST_F(EbayAdapterTest, NoAnswerStopsEbayForTheRunWithOneMessage)
{
    addListing(QStringLiteral("a"));
    addListing(QStringLiteral("b"));
    pointListingHostAtNothing();
    ScriptedPrompt prompt;
    db::Recordset view = newListings();
    // The eBay adapter takes the first site slot and the others are null, so the run submits only
    // to eBay.
    SubmissionRun({state, ui, prompt, progress, {&ebay, nullptr, nullptr, nullptr}}).submitAll(view);

    // Both listings fail to connect, yet only one message is shown, both stay among the new
    // listings, and the password is kept.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unable to connect to eBay"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Vendelo (tm)"));
    EXPECT_EQ(newListings().recordCount(), 2);
    EXPECT_EQ(state.credentialsOf(Site::EBay).password, QStringLiteral("pw"));
}

TEST_F(EbayAdapterTest, ARefusedListingIsReportedAndTheRunGoesOnAskingForThePasswordAgain)
{
    addListing(QStringLiteral("a refused"));
    addListing(QStringLiteral("b placed"));
    // This password makes the sandbox refuse the listing. The refusal clears the password, so the
    // second listing prompts once, gets the prompt's default "pw" and is placed.
    state.credentialsOf(Site::EBay).password = QString::fromLatin1(EbayPages::kRefusedPassword);
    ui.siteErrorAnswers = {1};  // View Error
    ScriptedPrompt prompt;
    db::Recordset view = newListings();
    SubmissionRun({state, ui, prompt, progress, {&ebay, nullptr, nullptr, nullptr}}).submitAll(view);

    EXPECT_EQ(ui.siteErrors, QStringList{QString::fromLatin1(MODeBay::kSubmitError)});
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(newListings().recordCount(), 1);
    EXPECT_TRUE(listing(QStringLiteral("a refused")).value(QStringLiteral("ItemNumber")).isNull());
    EXPECT_FALSE(listing(QStringLiteral("b placed")).value(QStringLiteral("ItemNumber")).toText().isEmpty());
    // Choosing View Error writes the refusal page to error.htm in the app folder and opens it once
    // in the browser.
    QFile error(folder.path() + QStringLiteral("error.htm"));
    ASSERT_TRUE(error.open(QIODevice::ReadOnly));
    EXPECT_TRUE(error.readAll().contains(EbayPages::kErrorHeading));
    ASSERT_EQ(launcher.started.size(), 1);
}

TEST_F(EbayAdapterTest, VerifyPagesThatFallShortAreSiteErrorsAndStoreNothing)
{
    const std::pair<const char*, std::string> cases[] = {
        {"no AddNewItem form", "<html>Please verify your entry as it appears below</html>"},
        {"an input without its value",
         "<html>Please verify your entry as it appears below <form action=\"eBayISAPI.dll?AddNewItem\">"
         "<input type=hidden name=itemno value=\"5\"><input type=hidden name=title></form></html>"},
        {"neither marker", "<html>Down for maintenance</html>"},
    };
    addListing(QStringLiteral("lot"));
    for (const auto& [name, page] : cases) {
        SCOPED_TRACE(name);
        // Each case starts with a cleared sandbox and the password restored, because the previous
        // case's site error emptied it.
        sandbox.reset();
        ui.siteErrors.clear();
        state.credentialsOf(Site::EBay).password = QStringLiteral("pw");
        // The page given for this path answers the verify post, and each page lacks something the
        // adapter needs before it can confirm.
        sandbox.setPage(EbayPages::kPath, page);
        db::Recordset view = newListing(QStringLiteral("lot"));
        EXPECT_TRUE(ebay.SubmitListing(view));
        EXPECT_EQ(ui.siteErrors, QStringList{QString::fromLatin1(MODeBay::kSubmitError)});
        EXPECT_TRUE(state.credentialsOf(Site::EBay).password.isEmpty());
        // Only the verify post is sent: no add request follows a page that falls short.
        EXPECT_EQ(sandbox.requests().size(), 1u);  // nothing confirmed
        EXPECT_TRUE(listing(QStringLiteral("lot")).value(QStringLiteral("ItemNumber")).isNull());
    }
}

TEST_F(EbayAdapterTest, AListingOnEbayIsStoredEvenWhenItsItemPageShowsNoClosingTime)
{
    // An empty page and a page without a closing time both leave the 2001 enddate. The listing is
    // still stored with its item number and its bids reset.
    for (const std::string page : {"", "<html>Item 1000000001, ends soon</html>"}) {
        EbayPages& site = pages();
        {
            // The lock is released when this block ends, before any request is made.
            auto lock = sandbox.lock();
            site.setCommand("GET", "ViewItem", [page](const httplib::Request&, const EbayPages::Form&, httplib::Response& r) {
                r.set_content(page, "text/html");
            });
        }
        // Appending the page to the title gives each pass its own listing.
        addListing(QString::fromStdString("lot " + page));
        db::Recordset view = newListing(QString::fromStdString("lot " + page));
        EXPECT_TRUE(ebay.SubmitListing(view));
        const db::Recordset stored = listing(QString::fromStdString("lot " + page));
        EXPECT_FALSE(stored.value(QStringLiteral("ItemNumber")).toText().isEmpty());
        EXPECT_EQ(dates::toStorage(stored.value(QStringLiteral("enddate")).toDateTime()), QStringLiteral("2001-01-01 00:00:00"));
        EXPECT_EQ(stored.value(QStringLiteral("numbids")).toLong(), 0);
    }
}

TEST_F(EbayAdapterTest, StopDuringTheVerifyPostStoresNothing)
{
    addListing(QStringLiteral("lot"));
    // The stop is set before the call, so the adapter finds it once the verify post returns.
    progress.stop = true;  // pressed while the verify post was under way
    db::Recordset view = newListing(QStringLiteral("lot"));
    EXPECT_FALSE(ebay.SubmitListing(view));
    EXPECT_EQ(requestLines(), std::vector<std::string>{"POST /aw-cgi/eBayISAPI.dll?VerifyNewItem"});
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(listing(QStringLiteral("lot")).value(QStringLiteral("ItemNumber")).isNull());
}

TEST_F(EbayAdapterTest, ACategoryEbayNoLongerHasPostsNothing)
{
    // A root category group 13 with a leaf numbered 77 under it, so there is a leaf whose root
    // lies outside the groups 1 to 12.
    ASSERT_FALSE(state.database->execute(QStringLiteral("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf, number) "
                                                        "VALUES (\"Group 13\", Yes, 0, No, \"13\")")).failed());
    const qint64 root = categoryId("Group 13");
    ASSERT_FALSE(state.database->execute(QStringLiteral("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf, number) "
                                                        "VALUES (\"Odd leaf\", No, ?, Yes, \"77\")"), {{{}, root}}).failed());
    const std::pair<const char*, qint64> cases[] = {
        {"no such row", 32000}, {"root outside 1 to 12", categoryId("Odd leaf")}, {"a root itself", root}};
    for (const auto& [name, category] : cases) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        addListing(QString::fromLatin1(name), {{"Category", category}});
        db::Recordset view = newListing(QString::fromLatin1(name));
        EXPECT_TRUE(ebay.SubmitListing(view));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("The category for this auction is no longer valid"));
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Vendelo (tm)"));
    }
    // The log is never cleared in the loop, so this one check proves that no case sent anything.
    EXPECT_TRUE(sandbox.requests().empty());
}

TEST_F(EbayAdapterTest, EndingKeepsTheRelistBookkeeping)
{
    const struct {
        const char* name;
        db::Value relisted;
        qint64 current, reserve;
        db::Value relistedAfter;
        bool relistItemIsOwn;
    } cases[] = {
        {"a relist is cleared whatever its price", true, 60, 50, false, false},
        {"a relist without bids is cleared too", true, 0, 0, false, false},
        {"reserve not met", false, 30, 50, false, true},
        {"sold", false, 60, 50, false, false},
        {"no bids", false, 0, 0, false, true},
        {"no bids, eBayRelisted Null", db::Value(), 0, 0, db::Value(), true},
    };
    // Each case takes the next item number, 701 onwards, so every case stops its own running
    // sandbox item.
    int item = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = std::to_string(++item);
        placeOnSandbox(number, false);
        // eBayRelistItem starts as "555", so the expected value shows whether ending clears it,
        // keeps it or replaces it with the item's own number.
        addListing(QString::fromLatin1(c.name), {{"ItemNumber", QString::fromStdString(number)},
                                                 {"eBayRelisted", c.relisted}, {"eBayRelistItem", "555"},
                                                 {"currentprice", Currency::fromWhole(c.current)},
                                                 {"reserveprice", Currency::fromWhole(c.reserve)}});
        db::Recordset running = listing(QString::fromLatin1(c.name));
        sandbox.clearLog();
        EXPECT_TRUE(ebay.EndListing(QString::fromStdString(number), running));

        const auto log = sandbox.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].target, "/aw-cgi/eBayISAPI.dll?stop");
        EXPECT_EQ(log[0].body, "MfcISAPICommand=Stop&item=" + number + "&userid=seller&pass=pw");
        const db::Recordset stored = listing(QString::fromLatin1(c.name));
        EXPECT_TRUE(stored.value(QStringLiteral("closed")).toBool());
        EXPECT_EQ(stored.value(QStringLiteral("eBayRelisted")), c.relistedAfter);
        // Unsold items keep their own number for a later relist. In "reserve not met" (30 against
        // a reserve of 50, item 703), 555 becomes "703". Sold items and relists are cleared to
        // empty.
        EXPECT_EQ(stored.value(QStringLiteral("eBayRelistItem")).toText(),
                  c.relistItemIsOwn ? QString::fromStdString(number) : QString());
    }
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.siteErrors.isEmpty());
}

TEST_F(EbayAdapterTest, EndingThatEbayRefusesOrCannotHearChangesNothing)
{
    addListing(QStringLiteral("running"), {{"ItemNumber", "800"}});
    {
        db::Recordset running = listing(QStringLiteral("running"));
        // The refusal is a site error that clears the password but shows no message.
        EXPECT_FALSE(ebay.EndListing(QStringLiteral("800"), running));  // the sandbox has no item 800
        EXPECT_EQ(ui.siteErrors, QStringList{QString::fromLatin1(MODeBay::kEndError)});
        EXPECT_TRUE(state.credentialsOf(Site::EBay).password.isEmpty());
        EXPECT_TRUE(ui.messages.isEmpty());
    }
    pointListingHostAtNothing();
    {
        // The password has to be restored, or this attempt would not reach the connection step the
        // test is meant to check.
        state.credentialsOf(Site::EBay).password = QStringLiteral("pw");
        db::Recordset running = listing(QStringLiteral("running"));
        EXPECT_FALSE(ebay.EndListing(QStringLiteral("800"), running));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unable to connect to eBay"));
        // The connection failure adds a message, not a site error, so the count stays at the one
        // from the refusal.
        EXPECT_EQ(ui.siteErrors.size(), 1);
    }
    const db::Recordset stored = listing(QStringLiteral("running"));
    EXPECT_FALSE(stored.value(QStringLiteral("closed")).toBool());
    // Neither failure closes the listing or fills its relist item.
    EXPECT_EQ(stored.value(QStringLiteral("eBayRelistItem")).toText(), QString());
}

TEST_F(EbayAdapterTest, ALongDescriptionGoesOutWhole)
{
    // 3000 repeats of 13 characters give 39,000 characters, each "&" of which must be encoded to
    // keep the form field whole.
    addListing(QStringLiteral("long"), {{"description", QStringLiteral("Fine & rare. ").repeated(3000)}});
    db::Recordset view = newListing(QStringLiteral("long"));
    EXPECT_TRUE(ebay.SubmitListing(view));
    const auto log = sandbox.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].body.find(("desc=" + UrlEncode(QStringLiteral("Fine & rare. ").repeated(3000))).toStdString()),
              std::string::npos);
    EXPECT_FALSE(listing(QStringLiteral("long")).value(QStringLiteral("ItemNumber")).toText().isEmpty());
}

TEST_F(EbayAdapterTest, SubmitAllListingsOfTheProgramPlacesEbayListings)
{
    addListing(QStringLiteral("wired"));
    StartupWindows windows(state, ui, browser);
    FRMmain main(state, ui, windows, browser);
    windows.attach(main);
    // The password stored in SetUp counts as known for the session, so the program's own submit
    // path runs without a prompt.
    windows.submitAllListings();  // the password is known for the session: no prompt
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(listing(QStringLiteral("wired")).value(QStringLiteral("ItemNumber")).toText(), QStringLiteral("1000000001"));
    // After the run, the main window's new-listings view is expected to be empty.
    EXPECT_EQ(main.views().source(views::View::NewListings).recordset().recordCount(), 0);
}

TEST_F(EbayAdapterTest, AViewRefreshedWhileEbayAnswersDoesNotMoveTheWriteToAnotherListing)
{
    addListing(QStringLiteral("a other"));
    addListing(QStringLiteral("b submitted"));
    db::Recordset view = newListing(QStringLiteral("b submitted"));
    // A listing editor saves meanwhile and the view is read anew, its current row back on the first.
    QTimer::singleShot(0, [&] { view = newListings(); });
    ASSERT_TRUE(ebay.SubmitListing(view));
    EXPECT_TRUE(listing(QStringLiteral("a other")).value(QStringLiteral("ItemNumber")).isNull());
    EXPECT_EQ(listing(QStringLiteral("b submitted")).value(QStringLiteral("ItemNumber")).toText(), QStringLiteral("1000000001"));
}
