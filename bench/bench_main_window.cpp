// The main window over 100,000 listings: loading and showing it, re-sorting a view, switching the
// time zone, and the memory the process holds (VmHWM, VmRSS from /proc/self/status).
#include "core/browser.h"
#include "core/db/recordset.h"
#include "core/mod_main.h"
#include "core/schema_upgrade.h"
#include "core/shipped_database.h"
#include "listings/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vendelo;

namespace {

// Sets both the number of rows inserted and the modulus that scrambles titles and item numbers;
// for i = 1, the title number is 7919 % 100000 = 7919.
constexpr int kListings = 100000;

// Shows nothing, answers every yes/no or OK/cancel question with false and every site error with
// 0, so no benchmark ever waits on a dialog.
class QuietInterface : public UserInterface {
public:
    void showMessage(const QString&, const QString&, Icon) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askOkCancel(const QString&, const QString&) override { return false; }
    int siteError(const QString&) override { return 0; }
    void processEvents() override {}
    void setBusy(bool) override {}
};

// Every command the window can issue does nothing, and hasUnsavedWork reports false.
class NoCommands : public ListingCommands {
public:
    void showEditor(int) override {}
    void showDetails(int) override {}
    void submitOneListing() override {}
    void submitAllListings() override {}
    void runListingAction(ListingAction) override {}
    void updateAuctions() override {}
    void updateCategories(Site) override {}
    void editDefaults() override {}
    bool hasUnsavedWork() const override { return false; }
};

// No browser program is ever found and starting one always fails.
class NoLauncher : public BrowserLauncher {
public:
    std::optional<BrowserProgram> programFor(const QString&) override { return std::nullopt; }
    bool start(const QString&, const QStringList&) override { return false; }
};

// Returns the first space-separated number after `key` on its line of /proc/self/status, divided
// by 1024 to turn kB into MB; "VmRSS:   204800 kB" gives 200. Gives -1 when the file cannot be
// opened or no line starts with `key`.
double statusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// A program folder with 100,000 listings over all five views: 40% running, 10% shop items,
// 10% new, 25% sold, 15% unsold, each with a description of a few hundred characters.
struct World {
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    QuietInterface ui;
    NoCommands commands;
    NoLauncher launcher;
    std::unique_ptr<Browser> browser;

    // The shipped database is written first, because openDatabase opens the manager.mdb in that
    // folder; the Browser is built last, from the state's appFolder.
    World()
    {
        const QString folder = dir.path() + QLatin1Char('/');
        writeShippedDatabase(folder + QStringLiteral("manager.mdb"), Settings::databasePassword());
        state = ModMain::openDatabase(dir.path(), ui);
        ModMain::prepareSession(*state);
        db::Database& database = *state->database;
        const QString description = QStringLiteral("A well kept item from a smoke-free home. ").repeated(8);
        // One transaction around all 100,000 inserts, committed once after the loop.
        database.beginTransaction();
        for (int i = 0; i < kListings; ++i) {
            const int kind = i % 20;  // 0-7 running, 8-9 shop, 10-11 new, 12-16 sold, 17-19 unsold
            const bool isNew = kind == 10 || kind == 11;
            const bool closed = kind >= 12;
            // Unsold listings (kind 17 to 19) get a current price of 0; every other listing gets 5
            // to 304. For example, i = 13 is sold at 18.
            const qint64 price = kind >= 17 ? 0 : 5 + i % 300;
            // Shop items go on site 3 and the rest on i % 3, so sites 0 to 2. New listings get a
            // null item number. For i = 30 the end date is 2003-07-03 06:00:00.
            database.execute(
                QStringLiteral("INSERT INTO Auctions (site, title, description, startingprice, reserveprice, currentprice, "
                               "ItemNumber, enddate, closed, fixed, numbids, highbidder) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                {{QString(), kind == 8 || kind == 9 ? 3 : i % 3},
                 {QString(), QStringLiteral("Listing %1 of a seller's goods").arg((i * 7919) % kListings)},
                 {QString(), description},
                 {QString(), Currency::fromWhole(5)},
                 {QString(), Currency::fromWhole(0)},
                 {QString(), Currency::fromWhole(price)},
                 {QString(), isNew ? db::Value() : db::Value(QString::number(1000000 + (i * 104729) % kListings))},
                 {QString(), QStringLiteral("2003-%1-%2 %3:00:00")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(i % 24, 2, 10, QLatin1Char('0'))},
                 {QString(), closed},
                 {QString(), kind == 8 || kind == 9},
                 {QString(), i % 9},
                 {QString(), QStringLiteral("bidder%1").arg(i % 500)}});
        }
        database.commit();
        browser = std::make_unique<Browser>(state->appFolder, launcher, ui);
    }
};

// Set by main after world() has built the fixture and before any benchmark runs.
double rssBeforeWindow = 0;  // the process with the database open and no window yet

World& world()
{
    // Built on the first call only; every benchmark then shares the same database, state and
    // browser.
    static World w;
    return w;
}

void BM_LoadAndShow(benchmark::State& s)
{
    World& w = world();
    for (auto _ : s) {
        // Each iteration builds and destroys its own window, so the timing covers loading, showing
        // and tearing down.
        FRMmain main(*w.state, w.ui, w.commands, *w.browser);
        main.show();
        // Runs the events that show() queued before the iteration ends.
        QCoreApplication::processEvents();
        // Reading the row count keeps the grid's model from being optimised away.
        benchmark::DoNotOptimize(main.grid(views::View::CurrentAuctions)->model()->rowCount());
    }
    // Read once after all five iterations, so VmHWM is the peak over the fixture and every window
    // built so far.
    s.counters["VmHWM_MB"] = statusMegabytes("VmHWM:");
    s.counters["VmRSS_MB"] = statusMegabytes("VmRSS:");
    s.counters["RSS_noWindow_MB"] = rssBeforeWindow;
}
BENCHMARK(BM_LoadAndShow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Re-sorts the running auctions view (40,000 rows) by title and back to closing time, through the menu.
void BM_ReSortRunningAuctions(benchmark::State& s)
{
    World& w = world();
    FRMmain main(*w.state, w.ui, w.commands, *w.browser);
    main.show();
    QCoreApplication::processEvents();
    // The actions are found by object name and triggered, so the sort takes the same path as the
    // menu.
    QAction* title = main.findChild<QAction*>(QStringLiteral("mnuOrderTitle"));
    QAction* closing = main.findChild<QAction*>(QStringLiteral("mnuOrderClosingDescending"));
    bool byTitle = false;
    for (auto _ : s) {
        // Odd iterations sort by title and even ones back to closing time, so each of the 10
        // iterations alternates and each order runs 5 times.
        byTitle = !byTitle;
        (byTitle ? title : closing)->trigger();
        QCoreApplication::processEvents();
    }
    s.counters["rows"] = main.grid(views::View::CurrentAuctions)->model()->rowCount();
    s.counters["VmHWM_MB"] = statusMegabytes("VmHWM:");
    s.counters["VmRSS_MB"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_ReSortRunningAuctions)->Unit(benchmark::kMillisecond)->Iterations(10);

// Switching the time zone rebuilds the running, sold and unsold views (80,000 rows).
void BM_SwitchTimeZone(benchmark::State& s)
{
    World& w = world();
    FRMmain main(*w.state, w.ui, w.commands, *w.browser);
    main.show();
    QCoreApplication::processEvents();
    QAction* pacific = main.findChild<QAction*>(QStringLiteral("mnuPacific"));
    QAction* eastern = main.findChild<QAction*>(QStringLiteral("mnuEastern"));
    bool toPacific = false;
    for (auto _ : s) {
        // Alternates Pacific and Eastern, so the 4 iterations switch the zone twice each way.
        toPacific = !toPacific;
        (toPacific ? pacific : eastern)->trigger();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchTimeZone)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed so that windows can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fixed default locale keeps the formatting of numbers and dates the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();  // the fixture's build is not part of any measurement
    // RSS with the database filled and no window yet, which BM_LoadAndShow reports beside its own
    // figures.
    rssBeforeWindow = statusMegabytes("VmRSS:");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
