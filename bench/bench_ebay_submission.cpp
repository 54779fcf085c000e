// Submitting 100 eBay listings through MODeBay against the loopback sandbox, side by side with
// the same 300 requests (verify, confirm, item page) sent raw through the transport: what the
// adapter adds to the site exchanges. A third measure takes the adapter's pure work alone (the
// bodies and the page readers over the pages the sandbox gave), and the last two its database work.
#include "core/browser.h"
#include "core/db/recordset.h"
#include "core/mod_main.h"
#include "core/shipped_database.h"
#include "listings/listing_views.h"
#include "sandbox/sandbox.h"
#include "sites/ebay/ebay_adapter.h"
#include "sites/ebay/ebay_readers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vendelo;

namespace {

// Each listing costs three requests (verify, confirm and item page), so 100 listings make the 300
// requests that are logged and replayed.
constexpr int kListings = 100;

// Every question is answered no. Messages and site errors are counted rather than shown, so the
// messages counter reveals whether any submission reported a problem.
class QuietInterface : public UserInterface {
public:
    void showMessage(const QString&, const QString&, Icon) override { ++messages; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askOkCancel(const QString&, const QString&) override { return false; }
    int siteError(const QString&) override { ++messages; return 0; }
    void processEvents() override {}
    void setBusy(bool) override {}
    int messages = 0;
};

// No browser program is ever found and no start succeeds, so nothing opens outside the process
// during a run.
class NoLauncher : public BrowserLauncher {
public:
    std::optional<BrowserProgram> programFor(const QString&) override { return std::nullopt; }
    bool start(const QString&, const QStringList&) override { return false; }
};

// stopRequested is always false, so a run is never cut short.
class QuietProgress : public SubmissionProgress {
public:
    void start() override {}
    void setAction(const QString&) override {}
    void setTitle(const QString&) override {}
    bool stopRequested() const override { return false; }
    void finish() override {}
};

// Members are destroyed in reverse order. That way ebay goes before services, and services before
// the state, transport, interface and browser it refers to.
struct World {
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    QuietInterface ui;
    NoLauncher launcher;
    std::unique_ptr<Browser> browser;
    sandbox::Sandbox site;
    WebTransport transport;
    std::unique_ptr<SiteServices> services;
    QuietProgress progress;
    std::unique_ptr<MODeBay> ebay;
    std::vector<sandbox::LoggedRequest> requests;  // the 300 requests of one submission of all 100

    // The fixture fills the session's database, points every eBay host setting at the loopback
    // sandbox, inserts the listings, and makes one complete submission. That submission logs the
    // requests the other measures replay.
    World()
    {
        writeShippedDatabase(dir.path() + QStringLiteral("/manager.mdb"), Settings::databasePassword());
        state = ModMain::openDatabase(dir.path(), ui);
        ModMain::prepareSession(*state);
        site.start();
        const QString host = QString::fromStdString(site.host());
        for (const char* setting : {Settings::kEbayListingHost, Settings::kEbayItemHost, Settings::kEbayServicesHost})
            state->settings.set(QString::fromLatin1(setting), host);
        state->credentialsOf(Site::EBay) = {QStringLiteral("seller"), QStringLiteral("secret")};
        db::Database& database = *state->database;
        const qint64 category =
            database.openSql(QStringLiteral("SELECT id FROM eBayCategories WHERE name = 'Coins: US'")).value(0).toLong();
        // A description of some thousand characters, with quotes and an ampersand, characters that
        // a form body has to escape.
        const QString description = QStringLiteral("A well kept \"item\" from a smoke-free home & more. ").repeated(20);
        database.beginTransaction();
        // Every row is an eBay listing (site 0) with no item number and not closed, so the
        // NewListings view shows all of them. The starting prices differ by one unit: 125000,
        // 125001, and so on.
        for (int i = 0; i < kListings; ++i)
            database.execute(QStringLiteral("INSERT INTO Auctions (site, title, description, startingprice, reserveprice, "
                                            "quantity, Template, pictureurl, itemlocation, length, eBayGallery, Category, "
                                            "closed, fixed, eBayRelisted, eBayRelistItem) "
                                            "VALUES (0, ?, ?, ?, 0, 1, 1, 'pics.example.com/a.jpg', 'Ohio', 7, Yes, ?, No, No, No, '')"),
                             {{{}, QStringLiteral("Listing %1").arg(i)}, {{}, description},
                              {{}, Currency::fromUnits(125000 + i)}, {{}, category}});
        database.commit();
        browser = std::make_unique<Browser>(state->appFolder, launcher, ui);
        services = std::make_unique<SiteServices>(SiteServices{*state, transport, ui, *browser});
        ebay = std::make_unique<MODeBay>(*services, progress);
        submitAll();
        // The log of this first submission is kept for BM_Same300RequestsRaw and BM_PureParts100,
        // and for the requests counter.
        requests = site.requests();
    }

    // Clearing ItemNumber and closed makes every row new again, and resetting the sandbox lets it
    // hand out the same item numbers as before. Both are needed before each submission of all the
    // listings.
    void makeAllNew()
    {
        state->database->execute(QStringLiteral("UPDATE Auctions SET ItemNumber = Null, closed = No"));
        site.reset();
    }

    void submitAll()
    {
        makeAllNew();
        db::Recordset view = state->database->openSql(
            views::selectSql(views::View::NewListings, views::SortOrder::Title, state->closingTime));
        for (; !view.eof(); view.moveNext())
            ebay->SubmitListing(view);
    }
};

World& world()
{
    static World w;
    return w;
}

void BM_Submit100EbayListings(benchmark::State& s)
{
    World& w = world();
    // Resetting the data and opening the view happen with the clock paused, so only the 100
    // SubmitListing calls are timed.
    for (auto _ : s) {
        s.PauseTiming();
        w.makeAllNew();
        db::Recordset view = w.state->database->openSql(
            views::selectSql(views::View::NewListings, views::SortOrder::Title, w.state->closingTime));
        s.ResumeTiming();
        for (; !view.eof(); view.moveNext())
            w.ebay->SubmitListing(view);
    }
    // The requests counter counts the log made in the constructor's run, not the timed iterations.
    s.counters["requests"] = double(w.requests.size());
    s.counters["messages"] = w.ui.messages;
}
// MinTime(3) repeats the measure until at least three seconds have been spent on it.
BENCHMARK(BM_Submit100EbayListings)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same requests, bytes and order, straight through the transport. The sandbox starts afresh
// each time, so it hands out the same item numbers and does the same work for each request.
void BM_Same300RequestsRaw(benchmark::State& s)
{
    World& w = world();
    const QString host = QString::fromStdString(w.site.host());
    for (auto _ : s) {
        s.PauseTiming();
        w.site.reset();
        s.ResumeTiming();
        // The log keeps the method, target and body of each request. POSTs go through postForm
        // with their logged body, and everything else through getPage, in the logged order.
        for (const sandbox::LoggedRequest& r : w.requests) {
            const QString target = QString::fromStdString(r.target);
            if (r.method == "POST")
                benchmark::DoNotOptimize(w.transport.postForm(host, target, QString::fromLatin1(r.body)));
            else
                benchmark::DoNotOptimize(w.transport.getPage(host, target));
        }
    }
    s.counters["requests"] = double(w.requests.size());
}
BENCHMARK(BM_Same300RequestsRaw)->Unit(benchmark::kMillisecond)->MinTime(3);

// The adapter's own text work for 100 listings: the verify bodies, decoding the verify pages,
// collecting the confirmation forms and reading the closing times.
void BM_PureParts100(benchmark::State& s)
{
    World& w = world();
    const QString host = QString::fromStdString(w.site.host());
    // After a reset, replaying the first three logged requests (verify, confirm, item page) gets
    // the same pages the first listing got. These pages are fetched once, outside the loop, and
    // only the reading of them is timed.
    w.makeAllNew();
    const QString verifyPage = w.transport.postForm(host, QStringLiteral("/aw-cgi/eBayISAPI.dll?VerifyNewItem"),
                                                    QString::fromLatin1(w.requests[0].body));
    w.transport.postForm(host, QStringLiteral("/aw-cgi/eBayISAPI.dll?AddNewItem"), QString::fromLatin1(w.requests[1].body));
    const QString itemPage = w.transport.getPage(host, QString::fromStdString(w.requests[2].target));
    db::Recordset listing = w.state->database->openTable(QStringLiteral("Auctions"));
    const db::Recordset defaults = w.state->database->openTable(QStringLiteral("Defaults"));
    // The listing fields come from the table's first row, and the same fields and terms are used
    // for all 100 bodies.
    const ebay::ListingFields fields = ebay::ListingFields::fromRecord(listing);
    const ebay::SellerTerms terms = ebay::SellerTerms::fromDefaults(defaults, w.state->settings);
    for (auto _ : s)
        for (int i = 0; i < kListings; ++i) {
            benchmark::DoNotOptimize(ebay::verifyBody(fields, terms, w.state->credentialsOf(Site::EBay),
                                                      {3, QStringLiteral("253")}, std::nullopt, w.state->settings));
            benchmark::DoNotOptimize(ebay::collectConfirmationForm(ebay::decodeVerifyPage(verifyPage)));
            benchmark::DoNotOptimize(ebay::readClosingTime(itemPage));
        }
    s.counters["verifyPageChars"] = double(verifyPage.size());
}
BENCHMARK(BM_PureParts100)->Unit(benchmark::kMillisecond);

// The database reads of 100 submissions: the two category look-ups, the Defaults row and the region.
void BM_DatabaseReads100(benchmark::State& s)
{
    World& w = world();
    db::Database& database = *w.state->database;
    // The category of the first listing is used. Its first look-up gives a row whose parent feeds
    // the second look-up, the same two-step read a submission makes.
    const db::Recordset listings = database.openSql(QStringLiteral("SELECT * FROM Auctions"));
    const db::Value category = listings.value(QStringLiteral("Category"));
    for (auto _ : s)
        for (int i = 0; i < kListings; ++i) {
            const db::Recordset leaf =
                database.openQuery(QStringLiteral("Getebaycategory"), {{QStringLiteral("myParent"), category}});
            benchmark::DoNotOptimize(database.openQuery(QStringLiteral("Getebaycategory"),
                                                        {{QStringLiteral("myParent"), leaf.value(QStringLiteral("parent"))}}));
            benchmark::DoNotOptimize(database.openTable(QStringLiteral("Defaults")));
            benchmark::DoNotOptimize(database.openSql(QStringLiteral("SELECT number FROM eBayRegions WHERE id = ?"), {{{}, 1}}));
        }
}
BENCHMARK(BM_DatabaseReads100)->Unit(benchmark::kMillisecond);

// The 100 record saves: each placed listing is written to the file before the next goes out.
void BM_RecordSaves100(benchmark::State& s)
{
    World& w = world();
    for (auto _ : s) {
        s.PauseTiming();
        // The edits go through the view opened with the clock paused. Each update is timed on its
        // own, one row after another, rather than in a transaction.
        db::Recordset view = w.state->database->openSql(QStringLiteral("SELECT * FROM Auctions"));
        s.ResumeTiming();
        for (; !view.eof(); view.moveNext()) {
            view.edit();
            view.setValue(QStringLiteral("numbids"), 0);
            view.setValue(QStringLiteral("ItemNumber"), QStringLiteral("1000000001"));
            view.update();
        }
    }
}
BENCHMARK(BM_RecordSaves100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the transport waits in a Qt event loop
    // Fixing the locale keeps any locale-dependent formatting of prices and times the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    world();  // the fixture's build is not part of any measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
