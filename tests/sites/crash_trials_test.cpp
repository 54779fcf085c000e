// Crash trials: a child process (this test program again, with a disabled test enabled) runs the
// category refresh of every site and then a submission run against a sandbox this process
// serves, and is killed with SIGKILL at a random moment. After each kill the database must open
// with its key, pass SQLite's integrity check, hold every category table as it was before or as
// it is after the refresh, and hold every listing either as it was or as placed, each once.
// VENDELO_CRASH_TRIALS sets the number of trials (`make crash-trials` runs 100).
#include "categories/categories_fixture.h"
#include "categories/category_refresh.h"
#include "listings/listing_views.h"
#include "listings/submission_run.h"
#include "sandbox/category_pages.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/uauction_pages.h"
#include "sandbox_world.h"
#include "sites/shoporium/shoporium_adapter.h"
#include "sites/uauction/uauction_adapter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace vendelo::testing {
namespace {

using namespace Qt::StringLiterals;
using sandbox::CategoryPages;

constexpr char kDatabaseVariable[] = "VENDELO_CRASH_DATABASE";
constexpr char kHostVariable[] = "VENDELO_CRASH_SANDBOX";
constexpr char kTrialsVariable[] = "VENDELO_CRASH_TRIALS";
constexpr char kChildTest[] = "CrashTrialChild.DISABLED_RefreshesAndSubmits";

const QString kCategoryTables[] = {u"eBayCategories"_s, u"uAuctionCategories"_s, u"AmazonCategories"_s,
                                   u"ShoporiumCategories"_s};
constexpr int kListingsPerSite = 6;

// The pages the refresh reads in the trials: the listings' categories kept, the others gone,
// many new, so that the refresh adds, changes and removes rows of every table.
std::vector<CategoryPages::Category> trialCategories(int site)
{
    std::vector<CategoryPages::Category> categories;
    if (site == CategoryPages::UAuction)
        categories.push_back({"Antiques", "100", {{"101", "Furniture"}}});
    if (site == CategoryPages::Shoporium)
        categories.push_back({"Home & Garden", "", {{"5101", "Kitchen"}}});
    const bool numberedRoots = site == CategoryPages::EBay || site == CategoryPages::UAuction;
    // eBay numbers its roots 1 to 12, one per category group.
    const int roots = site == CategoryPages::EBay ? 12 : 14;
    for (int root = 1; root <= roots; ++root) {
        const int number = site == CategoryPages::EBay ? root : 2000 + root;
        CategoryPages::Category category{"Trial root " + std::to_string(root),
                                         numberedRoots ? std::to_string(number) : std::string(), {}};
        for (int leaf = 1; leaf <= 12; ++leaf)
            category.subcategories.push_back({std::to_string(30000 + root * 100 + leaf), "Trial leaf " + std::to_string(leaf)});
        categories.push_back(std::move(category));
    }
    return categories;
}

std::string trialPage(int site)
{
    const auto categories = trialCategories(site);
    switch (site) {
    case CategoryPages::EBay: return CategoryPages::ebayPage(categories);
    case CategoryPages::UAuction: return CategoryPages::uauctionPage(categories);
    case CategoryPages::Amazon: return CategoryPages::amazonPage(categories);
    default: return CategoryPages::shoporiumPage(categories);
    }
}

void pointAt(AppState& state, const QString& host)
{
    for (const char* setting : {Settings::kEbayListingHost, Settings::kEbayItemHost, Settings::kEbayServicesHost,
                                Settings::kUAuctionHost, Settings::kAmazonSignInHost, Settings::kAmazonAuctionsHost,
                                Settings::kShoporiumHost})
        state.settings.set(QString::fromLatin1(setting), host);
}

class NoChangesWindow : public categories::CategoryChangesWindow {
public:
    void begin(const QString&) override {}
    void addLine(const QString&) override {}
    void abandon() override {}
    void done() override {}
};

class NoPrompt : public PasswordPrompt {
public:
    std::optional<QString> askPassword(Site, const QString&, const QString&) override { return std::nullopt; }
};

// The program's work as its menus start it: every site's category refresh, then Submit All.
void refreshAndSubmit(AppState& state)
{
    FakeUserInterface ui;
    WebTransport transport;
    NoChangesWindow window;
    for (Site site : {Site::EBay, Site::UAuction, Site::Amazon, Site::Shoporium})
        categories::refreshCategories(site, state, transport, ui, window);

    FakeBrowserLauncher launcher;
    Browser browser{state.appFolder, launcher, ui};
    ScriptedProgress progress;
    SiteServices services{state, transport, ui, browser};
    MODuAuction uauction{services, progress};
    MODshoporium shoporium{services};
    NoPrompt prompt;
    state.credentialsOf(Site::UAuction) = {u"me@x.com"_s, QString::fromLatin1(sandbox::UAuctionPages::kPassword)};
    state.credentialsOf(Site::Shoporium) = {u"me@x.com"_s, QString::fromLatin1(sandbox::ShoporiumPages::kPassword)};
    SubmissionRun run({state, ui, prompt, progress, {nullptr, &uauction, nullptr, &shoporium}});
    run.submitAll(state.database->openSql(views::selectSql(views::View::NewListings, views::SortOrder::Title, state.closingTime)));
}

TEST(CrashTrialChild, DISABLED_RefreshesAndSubmits)
{
    AppState state;
    state.databasePath = qEnvironmentVariable(kDatabaseVariable);
    state.appFolder = QFileInfo(state.databasePath).absolutePath() + u'/';
    db::Error error;
    state.database = db::Database::open(state.databasePath, Settings::databasePassword(), &error);
    ASSERT_TRUE(state.database) << error.description.toStdString();
    pointAt(state, qEnvironmentVariable(kHostVariable));
    refreshAndSubmit(state);
}

// One listing row as text, every field named, Null told apart from "".
QString rowText(const db::Recordset& row)
{
    QStringList fields;
    for (int column = 0; column < row.fieldCount(); ++column) {
        const db::Value value = row.value(column);
        fields << row.fieldName(column) + u'=' + (value.isNull() ? u"<null>"_s : value.toText());
    }
    return fields.join(u'|');
}

// The fields whose values differ from one placing to the next (the site's item number and its
// closing time); a whole placing fills them as the uninterrupted run did.
bool variesByRun(const QString& name)
{
    return name.compare(u"ItemNumber"_s, Qt::CaseInsensitive) == 0 || name.compare(u"enddate"_s, Qt::CaseInsensitive) == 0;
}

struct Snapshot {
    std::map<QString, QStringList> tables;
    std::map<qint64, QString> listings;  // by id
};

class CrashTrials : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(sandbox.start(), 0);
        host = QString::fromStdString(sandbox.host());
        // The populated database: categories from the sites' usual pages, and new listings in them.
        AppState state;
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = openUpgraded(folder);
        pointAt(state, host);
        FakeUserInterface ui;
        WebTransport transport;
        NoChangesWindow window;
        for (Site site : {Site::UAuction, Site::Shoporium})
            categories::refreshCategories(site, state, transport, ui, window);
        const auto leaf = [&](const QString& table, const QString& number) {
            return state.database->openSql(u"SELECT id FROM [%1] WHERE number = ?"_s.arg(table), {{{}, number}})
                .value(u"id"_s)
                .toLong();
        };
        const qint64 uLeaf = leaf(u"uAuctionCategories"_s, u"101"_s);
        const qint64 sLeaf = leaf(u"ShoporiumCategories"_s, u"5101"_s);
        ASSERT_NE(uLeaf, 0);
        ASSERT_NE(sLeaf, 0);
        for (int n = 0; n < kListingsPerSite; ++n)
            for (int site : {1, 3}) {
                db::Recordset rows = state.database->openTable(u"Auctions"_s);
                rows.addNew();
                const QList<QPair<QString, db::Value>> fields = {
                    {u"site"_s, site}, {u"title"_s, u"Lot %1-%2"_s.arg(site).arg(n)},
                    {u"startingprice"_s, Currency::fromWhole(5 + n)}, {u"quantity"_s, 1},
                    {u"description"_s, u"Fine & old. "_s.repeated(40 * (n + 1))}, {u"itemlocation"_s, u"Ohio"_s},
                    {u"length"_s, site == 3 ? 1 : 7}, {u"Category"_s, site == 3 ? sLeaf : uLeaf},
                    {u"closed"_s, false}, {u"fixed"_s, false}, {u"Template"_s, 0}};
                for (const auto& [name, value] : fields)
                    rows.setValue(name, value);
                ASSERT_FALSE(rows.update().failed());
            }
        before = snapshot(*state.database);
        state.database.reset();

        CategoryPages& pages = sandbox.site<CategoryPages>();
        const auto guard = sandbox.lock();
        for (int site = CategoryPages::EBay; site <= CategoryPages::Shoporium; ++site)
            pages.setPage(CategoryPages::Site(site), trialPage(site));
    }

    static Snapshot snapshot(db::Database& database)
    {
        Snapshot s;
        for (const QString& table : kCategoryTables)
            s.tables[table] = dumpCategories(database, table);
        for (db::Recordset r = database.openSql(u"SELECT * FROM Auctions ORDER BY id"_s); !r.eof(); r.moveNext())
            s.listings[r.value(u"id"_s).toLong()] = rowText(r);
        return s;
    }

    // A fresh copy of the populated database in a folder of its own.
    QString freshCopy(const TestFolder& trial)
    {
        QFile::remove(trial.databasePath());  // the folder comes with a shipped database
        EXPECT_TRUE(QFile::copy(folder.databasePath(), trial.databasePath()));
        return trial.databasePath();
    }

    // Starts the child on the database; returns once it has started.
    void startChild(QProcess& child, const QString& database)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kDatabaseVariable), database);
        environment.insert(QString::fromLatin1(kHostVariable), host);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + QString::fromLatin1(kChildTest),
                                                              u"--gtest_also_run_disabled_tests"_s});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    // Checks the file a killed child left; `after` is the state of an uninterrupted run. Counts
    // the tables refreshed and the listings placed when the child died.
    void checkWhole(const QString& path, const Snapshot& after, int trial, int& refreshed, int& placedCount)
    {
        refreshed = 0;
        placedCount = 0;
        SCOPED_TRACE(trial);
        db::Error error;
        auto database = db::Database::open(path, Settings::databasePassword(), &error);
        ASSERT_TRUE(database) << error.description.toStdString();
        EXPECT_EQ(database->openSql(u"PRAGMA integrity_check"_s).value(0).toText(), u"ok"_s);
        const Snapshot now = snapshot(*database);
        for (const QString& table : kCategoryTables) {
            const QStringList& rows = now.tables.at(table);
            EXPECT_TRUE(rows == before.tables.at(table) || rows == after.tables.at(table))
                << table.toStdString() << " is half-updated: " << rows.size() << " rows";
            refreshed += rows == after.tables.at(table);
        }
        // Every listing once, either as it was or placed whole: as the uninterrupted run placed it,
        // but for its own item number and closing time.
        ASSERT_EQ(now.listings.size(), before.listings.size());
        QSet<QString> itemNumbers;
        for (const auto& [id, text] : now.listings) {
            ASSERT_TRUE(before.listings.count(id)) << "listing " << id << " is new";
            if (text == before.listings.at(id))
                continue;
            const QStringList fields = text.split(u'|');
            ++placedCount;
            const QStringList placed = after.listings.at(id).split(u'|');
            ASSERT_EQ(fields.size(), placed.size());
            for (int f = 0; f < fields.size(); ++f) {
                const QString name = fields[f].section(u'=', 0, 0);
                const QString value = fields[f].section(u'=', 1);
                if (!variesByRun(name)) {
                    EXPECT_EQ(fields[f], placed[f]) << "listing " << id << " is half-written";
                    continue;
                }
                EXPECT_EQ(value == u"<null>"_s || value.isEmpty(), placed[f].section(u'=', 1) == u"<null>"_s)
                    << "listing " << id << " is half-written: " << fields[f].toStdString();
                if (name.compare(u"ItemNumber"_s, Qt::CaseInsensitive) == 0) {
                    EXPECT_FALSE(itemNumbers.contains(value)) << "item " << value.toStdString() << " twice";
                    itemNumbers.insert(value);
                }
            }
        }
    }

    sandbox::Sandbox sandbox;
    TestFolder folder;
    QString host;
    Snapshot before;
};

TEST_F(CrashTrials, AKilledRefreshOrSubmissionLeavesTheDatabaseWhole)
{
    const int trials = qEnvironmentVariableIsSet(kTrialsVariable) ? qEnvironmentVariableIntValue(kTrialsVariable) : 10;

    // An uninterrupted run: the state after, and how long the work takes.
    Snapshot after;
    qint64 runMs = 0;
    {
        TestFolder trial;
        const QString path = freshCopy(trial);
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        startChild(child, path);
        ASSERT_TRUE(child.waitForFinished(120000));
        runMs = clock.elapsed();
        ASSERT_EQ(child.exitCode(), 0) << "the uninterrupted run failed";
        db::Error error;
        auto database = db::Database::open(path, Settings::databasePassword(), &error);
        ASSERT_TRUE(database) << error.description.toStdString();
        after = snapshot(*database);
        for (const QString& table : kCategoryTables)
            ASSERT_NE(after.tables.at(table), before.tables.at(table)) << "the refresh changed nothing";
        int placed = 0;
        for (const auto& [id, text] : after.listings)
            placed += text != before.listings.at(id);
        ASSERT_EQ(placed, 2 * kListingsPerSite);
    }

    int killedMidway = 0;
    // Where the kills fell: before any change, amid the refreshes, amid the submissions, after all.
    int untouched = 0, amidRefresh = 0, amidSubmission = 0, complete = 0;
    for (int trial = 0; trial < trials && !HasFatalFailure(); ++trial) {
        TestFolder folderOfTrial;
        const QString path = freshCopy(folderOfTrial);
        QProcess child;
        startChild(child, path);
        // Anywhere from the start of the process to just past the end of its work.
        QThread::msleep(QRandomGenerator::global()->bounded(quint32(runMs * 11 / 10 + 1)));
        if (child.state() == QProcess::Running) {
            ::kill(pid_t(child.processId()), SIGKILL);
            ++killedMidway;
        }
        ASSERT_TRUE(child.waitForFinished(20000));
        int refreshed = 0, placed = 0;
        checkWhole(path, after, trial, refreshed, placed);
        if (refreshed == 0 && placed == 0)
            ++untouched;
        else if (placed == 0)
            ++amidRefresh;
        else if (placed < 2 * kListingsPerSite)
            ++amidSubmission;
        else
            ++complete;
    }
    std::printf("crash trials: %d trials, %d killed while running (an uninterrupted run takes %lld ms); the file then "
                "held: no change yet %d, refreshes in part or whole and no listing placed %d, some listings placed %d, "
                "everything done %d\n",
                trials, killedMidway, static_cast<long long>(runMs), untouched, amidRefresh, amidSubmission, complete);
}

}  // namespace
}  // namespace vendelo::testing
