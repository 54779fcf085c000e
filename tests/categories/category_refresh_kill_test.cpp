// A refresh killed half-way leaves the table exactly as it was: the test runs a refresh in a
// child process (this test program again, with a disabled test enabled) and kills it between
// two entries, after it has cleared the marks, marked rows and added one.
#include "categories/category_refresh.h"
#include "categories_fixture.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace vendelo::testing {
namespace {

constexpr char kDatabaseVariable[] = "VENDELO_KILL_TEST_DATABASE";
constexpr char kSignalVariable[] = "VENDELO_KILL_TEST_SIGNAL";
constexpr char kChildTest[] = "CategoryRefreshKill.DISABLED_ChildWaitsToBeKilledBetweenEntries";

// Before the seventh entry of ebay_quoted_cells_last.htm, its new root "Coins" has been added.
constexpr int kEntriesBeforeTheKill = 7;

// The child's user: before the chosen entry it writes what its transaction holds so far to the
// signal file, then waits for the end.
class WaitingUserInterface : public FakeUserInterface {
public:
    WaitingUserInterface(db::Database& database, QString signalPath) : database_(database), signalPath_(std::move(signalPath)) {}

    void processEvents() override
    {
        if (++entries_ != kEntriesBeforeTheKill)
            return;
        QFile signal(signalPath_ + QStringLiteral(".part"));
        if (signal.open(QIODevice::WriteOnly)) {
            signal.write(dumpCategories(database_, QStringLiteral("eBayCategories")).join(u'\n').toUtf8());
            signal.close();
            signal.rename(signalPath_);  // whole or not at all
        }
        for (;;)
            QThread::sleep(1);
    }

private:
    db::Database& database_;
    QString signalPath_;
    int entries_ = 0;
};

TEST(CategoryRefreshKill, DISABLED_ChildWaitsToBeKilledBetweenEntries)
{
    db::Error error;
    auto database = db::Database::open(qEnvironmentVariable(kDatabaseVariable), Settings::databasePassword(), &error);
    ASSERT_TRUE(database) << error.description.toStdString();
    WaitingUserInterface ui(*database, qEnvironmentVariable(kSignalVariable));
    FakeChangesWindow window;
    categories::applyCategoryPage(Site::EBay, categoryFixture("ebay_quoted_cells_last.htm"), *database, ui, window);
    FAIL() << "the refresh ended without waiting";
}

TEST(CategoryRefreshKill, KilledRefreshLeavesTheTableExactlyAsBefore)
{
    TestFolder folder;
    QStringList before;
    {
        auto database = openUpgraded(folder);
        seedCategories(*database, QStringLiteral("eBayCategories"), ebaySeed());
        before = dumpCategories(*database, QStringLiteral("eBayCategories"));
    }
    const QString signalPath = folder.path() + QStringLiteral("between-entries");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDatabaseVariable), folder.databasePath());
    environment.insert(QString::fromLatin1(kSignalVariable), signalPath);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(kChildTest),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));

    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(signalPath) && child.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    const bool waiting = QFile::exists(signalPath);
    child.kill();
    child.waitForFinished(10000);
    ASSERT_TRUE(waiting) << "the child never reached the entry: " << child.readAllStandardOutput().toStdString();

    // The child had cleared the marks and added a root when it died.
    QFile signal(signalPath);
    ASSERT_TRUE(signal.open(QIODevice::ReadOnly));
    const QString during = QString::fromUtf8(signal.readAll());
    EXPECT_TRUE(during.contains(QStringLiteral("6 root #3 Coins"))) << during.toStdString();
    EXPECT_TRUE(during.contains(QStringLiteral("3 leaf #102 Silver in 1\n"))) << during.toStdString();

    auto database = folder.open();
    EXPECT_EQ(dumpCategories(*database, QStringLiteral("eBayCategories")), before);
}

}  // namespace
}  // namespace vendelo::testing
