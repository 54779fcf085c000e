// "Update Auctions" over 1,000 and 10,000 running eBay and uAuction listings against the loopback
// sandbox, beside the same GETs sent raw through the transport: what the run adds to the page
// fetches, and what its record writes cost (every listing changed since the last run, or none).
#include "core/mod_main.h"
#include "core/shipped_database.h"
#include "core/web_transport.h"
#include "listings/listing_views.h"
#include "sandbox/sandbox.h"
#include "sandbox/status_pages.h"
#include "sites/status_update_run.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace vendelo;
using sandbox::StatusPages;

namespace {

class QuietInterface : public UserInterface {
public:
    void showMessage(const QString&, const QString&, Icon) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askOkCancel(const QString&, const QString&) override { return false; }
    int siteError(const QString&) override { return 0; }
    void processEvents() override {}
    void setBusy(bool) override {}
};

// Half eBay, half uAuction; one in ten a Dutch auction with two winning bidders (two pages each).
struct World {
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    QuietInterface ui;
    sandbox::Sandbox sandbox;
    WebTransport transport;
    QStringList hosts;  // of each GET, in run order
    QStringList paths;
    int listings;
    int round = 0;

    explicit World(int count) : listings(count)
    {
        writeShippedDatabase(dir.path() + QStringLiteral("/manager.mdb"), Settings::databasePassword());
        state = ModMain::openDatabase(dir.path(), ui);
        ModMain::prepareSession(*state);
        sandbox.start();
        const QString host = QString::fromStdString(sandbox.host());
        for (const char* name : {Settings::kEbayItemHost, Settings::kEbayServicesHost, Settings::kUAuctionHost})
            state->settings.set(QString::fromLatin1(name), host);

        db::Database& database = *state->database;
        database.beginTransaction();
        db::Recordset r = database.openTable(QStringLiteral("Auctions"));
        for (int i = 0; i < count; ++i) {
            r.addNew();
            r.setValue(QStringLiteral("site"), i % 2);
            r.setValue(QStringLiteral("title"), QStringLiteral("Listing %1").arg(i));
            r.setValue(QStringLiteral("ItemNumber"), QString::number(1000000 + i));
            r.setValue(QStringLiteral("quantity"), i % 10 == 9 ? 3 : 1);
            r.setValue(QStringLiteral("startingprice"), Currency::fromWhole(1));
            r.setValue(QStringLiteral("reserveprice"), Currency());
            r.setValue(QStringLiteral("currentprice"), Currency());
            r.setValue(QStringLiteral("numbids"), 0);
            r.setValue(QStringLiteral("closed"), false);
            r.setValue(QStringLiteral("fixed"), false);
            r.setValue(QStringLiteral("enddate"), QStringLiteral("2003-05-01 10:00:00"));
            r.update();
        }
        database.commit();
        nextRound();
        for (db::Recordset v = runningView(); !v.eof(); v.moveNext()) {
            const QString item = v.value(QStringLiteral("ItemNumber")).toText();
            const bool ebay = v.value(QStringLiteral("site")).toLong() == 0;
            const bool dutch = v.value(QStringLiteral("quantity")).toLong() != 1;
            if (ebay) {
                hosts << host;
                paths << QStringLiteral("/aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=") + item;
                if (dutch) {
                    hosts << host;
                    paths << QStringLiteral("/aw-cgi/eBayISAPI.dll?ViewBidsDutchHighBidder&item=") + item;
                }
            } else {
                hosts << host;
                paths << (dutch ? QStringLiteral("/cgi-bin/showbids?id=") : QStringLiteral("/cgi-bin/showitem?id=")) + item;
            }
        }
    }

    // Every listing gets one more bid on its site.
    void nextRound()
    {
        ++round;
        StatusPages& pages = sandbox.site<StatusPages>();
        for (int i = 0; i < listings; ++i) {
            StatusPages::Listing l;
            l.bids = round;
            l.price = "$" + std::to_string(10 + round) + ".50";
            l.highBidder = "bidder" + std::to_string(round);
            if (i % 10 == 9) {
                l.quantity = 3;
                l.winners = {{"alice", 2}, {"bob" + std::to_string(round), 1}};
            }
            const std::string item = std::to_string(1000000 + i);
            i % 2 == 0 ? pages.setEbay(item, l) : pages.setUAuction(item, l);
        }
    }

    db::Recordset runningView()
    {
        return state->database->openSql(
            views::selectSql(views::View::CurrentAuctions, views::SortOrder::ClosingDescending, state->closingTime));
    }

    void runUpdate()
    {
        db::Recordset view = runningView();
        StatusUpdateRun({*state, transport, ui}).run(view);
    }
};

World& world(int count)
{
    static std::map<int, std::unique_ptr<World>> worlds;
    auto& w = worlds[count];
    if (!w)
        w = std::make_unique<World>(count);
    return *w;
}

// Every listing changed on its site since the last run: one write per listing.
void BM_UpdateAuctionsAllChanged(benchmark::State& state)
{
    World& w = world(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.nextRound();
        state.ResumeTiming();
        w.runUpdate();
    }
    state.counters["pages"] = double(w.paths.size());
}

// Nothing changed since the last run: no listing is written.
void BM_UpdateAuctionsNothingChanged(benchmark::State& state)
{
    World& w = world(int(state.range(0)));
    w.runUpdate();
    for (auto _ : state)
        w.runUpdate();
}

// The same GETs, raw through the transport, nothing read or written.
void BM_RawTransportGets(benchmark::State& state)
{
    World& w = world(int(state.range(0)));
    for (auto _ : state)
        for (qsizetype i = 0; i < w.paths.size(); ++i)
            benchmark::DoNotOptimize(w.transport.getPage(w.hosts[i], w.paths[i]));
    state.counters["pages"] = double(w.paths.size());
}

}  // namespace

// Side by side, so the three see the same machine load.
BENCHMARK(BM_RawTransportGets)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UpdateAuctionsAllChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UpdateAuctionsNothingChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
