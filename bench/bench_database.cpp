// Speed of the listing database: opening and upgrading the shipped file, writing and reading
// 100,000 listings through record sets, and the running auctions view over them.
#include "core/db/recordset.h"
#include "core/schema_upgrade.h"
#include "core/settings.h"
#include "core/shipped_database.h"
#include "listings/listing_views.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vendelo;

namespace {

// One hundred thousand rows, enough that the times of the add, read and view measures are
// dominated by row work rather than by opening the file.
constexpr int kListings = 100000;

// The shipped database is written only once, on the first call, into a temporary folder that lasts
// until the program exits; each call then puts a fresh copy of it under the given name. Any file
// already there is removed first, because QFile::copy does not overwrite. So every caller starts
// from the un-upgraded shipped file.
QString shippedCopy(const QTemporaryDir& dir, const QString& name)
{
    static QTemporaryDir cache;
    static const QString shipped = [] {
        const QString path = cache.path() + QStringLiteral("/manager.mdb");
        writeShippedDatabase(path, Settings::databasePassword());
        return path;
    }();
    const QString path = dir.path() + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(shipped, path);
    return path;
}

// The same fresh copy, opened and brought up to the current schema, ready for the measures that
// fill it.
std::unique_ptr<db::Database> openUpgradedCopy(const QTemporaryDir& dir, const QString& name)
{
    auto database = db::Database::open(shippedCopy(dir, name), Settings::databasePassword(), nullptr);
    upgradeSchema(*database);
    return database;
}

// All rows go in one transaction. The values vary with i so the view has a spread to sort and
// filter. For example, i = 25 gives site 1, not closed (25 % 3 is 1), a current price of 4 × 10000
// units, and an end 25 days after the first day at 01:25 UTC.
void addListings(db::Database& database, int count)
{
    database.beginTransaction();
    db::Recordset r = database.openTable(QStringLiteral("Auctions"));
    for (int i = 0; i < count; ++i) {
        r.addNew();
        r.setValue(QStringLiteral("site"), i % 4);
        r.setValue(QStringLiteral("title"), QStringLiteral("Listing number %1 with a plausible title").arg(i));
        r.setValue(QStringLiteral("startingprice"), Currency::fromUnits(10000 + i));
        r.setValue(QStringLiteral("description"), QStringLiteral("A short description of the item."));
        r.setValue(QStringLiteral("ItemNumber"), QString::number(1000000 + i));
        r.setValue(QStringLiteral("closed"), i % 3 == 0);
        r.setValue(QStringLiteral("currentprice"), Currency::fromUnits(i % 7 * 10000));
        r.setValue(QStringLiteral("enddate"), QDateTime(QDate(2026, 1, 1).addDays(i % 365), QTime(i % 24, i % 60), Qt::UTC));
        r.update();
    }
    database.commit();
}

void BM_OpenAndUpgradeShippedFile(benchmark::State& state)
{
    // The copy is made outside the timed part, so each iteration measures only the open and the
    // upgrade of a file that has never been upgraded.
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = shippedCopy(dir, QStringLiteral("open.mdb"));
        state.ResumeTiming();
        auto database = db::Database::open(path, Settings::databasePassword(), nullptr);
        upgradeSchema(*database);
        benchmark::DoNotOptimize(database.get());
    }
}
BENCHMARK(BM_OpenAndUpgradeShippedFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Add100kListings(benchmark::State& state)
{
    QTemporaryDir dir;
    // Each iteration fills a newly copied file, so the rows of one run never add to those of
    // another.
    for (auto _ : state) {
        state.PauseTiming();
        auto database = openUpgradedCopy(dir, QStringLiteral("add.mdb"));
        state.ResumeTiming();
        addListings(*database, kListings);
    }
}
BENCHMARK(BM_Add100kListings)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Read100kListings(benchmark::State& state)
{
    QTemporaryDir dir;
    // The file is filled once, before the loop, so only the reads are timed.
    auto database = openUpgradedCopy(dir, QStringLiteral("read.mdb"));
    addListings(*database, kListings);
    for (auto _ : state) {
        db::Recordset r = database->openTable(QStringLiteral("Auctions"));
        // Summing a price and a title length forces both fields to be read from every row.
        qint64 total = 0;
        for (; !r.eof(); r.moveNext())
            total += r.value(QStringLiteral("startingprice")).toCurrency().units() + r.value(QStringLiteral("title")).toText().size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Read100kListings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunningAuctionsViewOver100k(benchmark::State& state)
{
    QTemporaryDir dir;
    auto database = openUpgradedCopy(dir, QStringLiteral("view.mdb"));
    addListings(*database, kListings);
    // The SQL is built once. Each iteration then measures only running the running-auctions query
    // and counting its rows.
    const QString sql = views::selectSql(views::View::CurrentAuctions, views::SortOrder::ClosingDescending, ClosingTime::eastern());
    for (auto _ : state) {
        db::Recordset r = database->openSql(sql);
        benchmark::DoNotOptimize(r.recordCount());
    }
}
BENCHMARK(BM_RunningAuctionsViewOver100k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
