// Speed of the category refresh over a 30,000-category eBay page: reading the page, refreshing an
// empty table and a full one, beside the same rows written by plain prepared statements in one
// transaction; and the listing editor's category tree built from the 30,000 rows.
#include "categories/category_pages.h"
#include "categories/category_refresh.h"
#include "categories/category_update_window.h"
#include "core/db/recordset.h"
#include "core/schema_upgrade.h"
#include "core/settings.h"
#include "core/shipped_database.h"
#include "editor/category_tree.h"
#include "editor/ui/category_tree_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vendelo;

namespace {

// BENCH_ROOTS gives a smaller page for a quick look.
const int kRoots = qEnvironmentVariableIntValue("BENCH_ROOTS") ? qEnvironmentVariableIntValue("BENCH_ROOTS") : 300;
constexpr int kSubcategoriesPerRoot = 99;  // 300 roots and 29,700 subcategories: 30,000 rows

// The program's user, with window events running between entries as in the real run.
class RunningInterface : public UserInterface {
public:
    void showMessage(const QString&, const QString&, Icon) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askOkCancel(const QString&, const QString&) override { return false; }
    int siteError(const QString&) override { return 0; }
    void processEvents() override { QCoreApplication::processEvents(); }
    void setBusy(bool) override {}
};

QString largeEbayPage()
{
    QString page = QStringLiteral("<html><body><TABLE>\n");
    for (int r = 1; r <= kRoots; ++r) {
        page += (r % 2 ? QStringLiteral("<TD width=50% valign=middle><FONT size=2>") : QStringLiteral("<TD width=\"50%\" valign=middle><FONT size=2>")) +
                QStringLiteral("Root category %1:</FONT><BR>\n<SELECT name=\"category%1\" size=1>\n").arg(r);
        for (int s = 1; s <= kSubcategoriesPerRoot; ++s)
            page += QStringLiteral("<OPTION value=\"%1\">Subcategory %2 of root %3</OPTION>\n").arg(r * 1000 + s).arg(s).arg(r);
        page += QStringLiteral("</SELECT></TD>\n");
    }
    return page + QStringLiteral("</TABLE></body></html>\n");
}

struct World {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    QString page = largeEbayPage();
    RunningInterface ui;

    World()
    {
        const QString path = dir.path() + QStringLiteral("/manager.mdb");
        writeShippedDatabase(path, Settings::databasePassword());
        database = db::Database::open(path, Settings::databasePassword(), nullptr);
        upgradeSchema(*database);
    }

    void emptyTable()
    {
        database->execute(QStringLiteral("DELETE FROM eBayCategories"));
        database->execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'eBayCategories'"));
    }
    qint64 rows() { return database->firstRow(QStringLiteral("SELECT count(*) FROM eBayCategories"))->at(0).toLong(); }
};

World& world()
{
    static World w;
    return w;
}

void BM_ReadEbayPage(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(categories::readEbayCategoryPage(world().page));
    s.counters["page_kB"] = double(world().page.size()) / 1024;
}
BENCHMARK(BM_ReadEbayPage)->Unit(benchmark::kMillisecond);

// The yardstick: the rows a refresh into an empty table writes, by one prepared INSERT each.
void BM_PlainInsertsInOneTransaction(benchmark::State& s)
{
    World& w = world();
    const QString insert = QStringLiteral("INSERT INTO [eBayCategories] (id, name, isRoot, parent, isLeaf, number, checked) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : s) {
        s.PauseTiming();
        w.emptyTable();
        s.ResumeTiming();
        w.database->beginTransaction();
        qint64 id = 0;
        for (int r = 1; r <= kRoots; ++r) {
            const qint64 root = ++id;
            w.database->execute(insert, {{{}, root}, {{}, QStringLiteral("Root category %1").arg(r)}, {{}, true}, {{}, 0}, {{}, db::Value()},
                                         {{}, QString::number(r)}, {{}, true}});
            for (int c = 1; c <= kSubcategoriesPerRoot; ++c)
                w.database->execute(insert, {{{}, ++id}, {{}, QStringLiteral("Subcategory %1 of root %2").arg(c).arg(r)}, {{}, false},
                                             {{}, root}, {{}, true}, {{}, QString::number(r * 1000 + c)}, {{}, true}});
        }
        w.database->commit();
    }
    s.counters["rows"] = double(w.rows());
}
BENCHMARK(BM_PlainInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

// The refresh after the fetch: reading the page, the reconciliation, the change lines in the
// real window (30,000 "New ..." lines into an empty table, none into a full one).
void refresh(benchmark::State& s, bool startEmpty)
{
    World& w = world();
    frmCategoryUpdate window(nullptr);
    for (auto _ : s) {
        s.PauseTiming();
        if (startEmpty)
            w.emptyTable();
        else if (w.rows() != kRoots * (kSubcategoriesPerRoot + 1))
            categories::applyCategoryPage(Site::EBay, w.page, *w.database, w.ui, window);
        window.begin(QStringLiteral("Updating eBay Categories"));
        s.ResumeTiming();
        categories::applyCategoryPage(Site::EBay, w.page, *w.database, w.ui, window);
    }
    s.counters["rows"] = double(w.rows());
    s.counters["lines"] = window.lstUpdates->count();
}

void BM_RefreshIntoEmptyTable(benchmark::State& s) { refresh(s, true); }
BENCHMARK(BM_RefreshIntoEmptyTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefreshIntoFullTable(benchmark::State& s) { refresh(s, false); }
BENCHMARK(BM_RefreshIntoFullTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// The listing editor's tree over the refreshed table: the nodes, then the widget.
void BM_CategoryTreeNodes(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(categoryTreeNodes(*world().database, int(Site::EBay)));
    s.counters["nodes"] = double(categoryTreeNodes(*world().database, int(Site::EBay)).size());
}
BENCHMARK(BM_CategoryTreeNodes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CategoryTreeView(benchmark::State& s)
{
    CategoryTreeView tree;
    for (auto _ : s)
        tree.build(*world().database, int(Site::EBay));
    s.counters["items"] = tree.topLevelItemCount();
}
BENCHMARK(BM_CategoryTreeView)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();  // the fixture's build is not part of any measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
