/*
 * Exercises the database layer against a fresh TestFolder per test. It covers the translator from
 * the old query dialect to SQLite text, and record sets that read, write, clone, bookmark and
 * delete rows. It also checks parameters that are bound rather than pasted into the text, exact
 * currency, settings overrides, and the start-up path. Some tests start from openUpgraded(folder),
 * others from folder.open(), and the start-up tests go through ModMain::openDatabase. Start-up
 * failures are seen through a FakeUserInterface, which must hold exactly one message while the
 * call returns null.
 */
#include "core/db/jet_sql.h"
#include "core/db/recordset.h"
#include "core/mod_main.h"
#include "core/settings.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace vendelo;
using vendelo::testing::TestFolder;

TEST(JetSql, TranslatesTheOldDialectTokenByToken)
{
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    // Each pair traces one rule. Brackets become double-quoted names, & becomes ||, and Yes/True
    // and No/false become 1 and 0, but not inside a string or as a qualified name such as t.No.
    // Double-quoted strings become single-quoted, with '' for an apostrophe and "" reduced to ".
    // The PARAMETERS clause is dropped, leaving the leading space, and [myParent] becomes
    // :myParent. Nested IIf becomes CASE, without splitting on commas inside calls or strings.
    // #12/31/2026 23:59:00# becomes the text '2026-12-31 23:59:00'.
    const Case cases[] = {
        {R"x(SELECT DISTINCTROW Auctions.* From Auctions Where (Auctions.closed = No) And (Auctions.ItemNumber <> ""))x",
         R"x(SELECT Auctions.* From Auctions Where (Auctions.closed = 0) And (Auctions.ItemNumber <> ''))x"},
        {R"x(UPDATE auctions set fixed = false)x", R"x(UPDATE auctions set fixed = 0)x"},
        {R"x(SELECT [title] & " (" & [site] & ")" FROM t WHERE x = Yes OR y = True)x",
         R"x(SELECT "title" || ' (' || "site" || ')' FROM t WHERE x = 1 OR y = 1)x"},
        {R"x(SELECT "it's ""quoted""" FROM t)x", R"x(SELECT 'it''s "quoted"' FROM t)x"},
        {R"x(SELECT 'No' FROM t WHERE t.No = 1)x", R"x(SELECT 'No' FROM t WHERE t.No = 1)x"},
        {R"x(PARAMETERS myParent Long; SELECT id FROM c WHERE id = [myParent])x", R"x( SELECT id FROM c WHERE id = :myParent)x"},
        {R"x(SELECT IIf([a]=0,"x", IIf(f(1, 2) > 0, 'y,z', "w")) AS s FROM t)x",
         R"x(SELECT (CASE WHEN ("a"=0) THEN ('x') ELSE ( (CASE WHEN (f(1, 2) > 0) THEN ( 'y,z') ELSE ( 'w') END)) END) AS s FROM t)x"},
        {R"x(SELECT * FROM t WHERE d < #12/31/2026 23:59:00#)x", R"x(SELECT * FROM t WHERE d < '2026-12-31 23:59:00')x"},
    };
    // Only the sql field of the result is compared; the raw input is printed on a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(db::jet::translate(QString::fromUtf8(c.jet)).sql.toStdString(), c.sqlite) << c.jet;

    // A single-table select through an alias must still report the real table name as baseTable.
    const auto t = db::jet::translate(QStringLiteral("SELECT a.*, 1 AS one FROM [Auctions] AS a WHERE x ORDER BY y"));
    EXPECT_EQ(t.baseTable, QStringLiteral("Auctions"));
    // The bookmark form adds the alias's rowid as a first column, so each row can be found again.
    EXPECT_TRUE(t.bookmarkSql.startsWith(QStringLiteral("SELECT \"a\".rowid AS vendelo_bookmark,")));
    // With DISTINCT or more than one table, no rowid can name a single row, so no bookmark form is
    // made.
    EXPECT_TRUE(db::jet::translate(QStringLiteral("SELECT DISTINCT a FROM t")).bookmarkSql.isEmpty());
    EXPECT_TRUE(db::jet::translate(QStringLiteral("SELECT * FROM t, u")).bookmarkSql.isEmpty());
}

TEST(Recordset, ReadsWritesMovesAndKeepsNullDistinct)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    db::Recordset r = database->openTable(QStringLiteral("Auctions"));
    // The upgraded database starts with no auctions, so the set opens at eof.
    ASSERT_TRUE(r.eof());
    for (const char* title : {"first", "second", "third"}) {
        r.addNew();
        r.setValue(QStringLiteral("TITLE"), title);  // names are matched without regard to case
        // update() returns an error object; every add must come back clear before the next one.
        ASSERT_FALSE(r.update().failed());
    }
    // Nothing moved the current row; the added rows joined the set, with their defaults.
    EXPECT_EQ(r.recordCount(), 3);
    // Rows come back in the order they were added, so the first row is "first".
    r.moveFirst();
    EXPECT_EQ(r.value(QStringLiteral("title")).toText(), QStringLiteral("first"));
    // Columns left unset read back as their defaults: false for closed and a zero Currency for
    // currentprice.
    EXPECT_EQ(r.value(QStringLiteral("closed")), db::Value(false));
    EXPECT_EQ(r.value(QStringLiteral("currentprice")), db::Value(Currency()));
    // ItemNumber has no default and stays Null, and an unknown field name also reads as Null
    // instead of raising an error.
    EXPECT_TRUE(r.value(QStringLiteral("ItemNumber")).isNull());
    EXPECT_TRUE(r.value(QStringLiteral("no such field")).isNull());

    // Null, "" and 0 stay three different values through store and read.
    r.edit();
    r.setValue(QStringLiteral("ItemNumber"), QString(""));
    r.setValue(QStringLiteral("numbids"), 0);
    ASSERT_FALSE(r.update().failed());
    // A newly opened set reads from storage and sits on the first row, the one just edited.
    db::Recordset again = database->openTable(QStringLiteral("Auctions"));
    EXPECT_EQ(again.value(QStringLiteral("ItemNumber")), db::Value(QString("")));
    EXPECT_EQ(again.value(QStringLiteral("numbids")), db::Value(0));
    // A column never written stays Null, distinct from the "" and 0 above.
    EXPECT_TRUE(again.value(QStringLiteral("highbidder")).isNull());

    // A clone moves on its own but shares the rows; a bookmark finds its row again.
    r.moveNext();
    // The bookmark is taken on "second" before cloning, so the clone can seek a row it never
    // visited.
    const db::Bookmark second = r.bookmark();
    db::Recordset clone = r.clone();
    clone.moveLast();
    EXPECT_EQ(clone.value(QStringLiteral("title")).toText(), QStringLiteral("third"));
    ASSERT_TRUE(clone.seek(second));
    clone.edit();
    clone.setValue(QStringLiteral("title"), "second, edited");
    ASSERT_FALSE(clone.update().failed());
    // r sees the clone's edit without reopening, because both share the same rows.
    EXPECT_EQ(r.value(QStringLiteral("title")).toText(), QStringLiteral("second, edited"));

    // r is still on "second", since seeking in the clone does not move r.
    ASSERT_FALSE(r.deleteCurrent().failed());
    EXPECT_EQ(clone.recordCount(), 2);
    // After the delete, the bookmark names no row, so seek reports false.
    EXPECT_FALSE(clone.seek(second));
    r.moveFirst();
    r.moveNext();
    EXPECT_EQ(r.value(QStringLiteral("title")).toText(), QStringLiteral("third"));
    // The delete reached storage, because a fresh set also counts 2.
    EXPECT_EQ(database->openTable(QStringLiteral("Auctions")).recordCount(), 2);

    // A computed column cannot be written.
    db::Recordset view = database->openSql(QStringLiteral("SELECT Auctions.*, 1 AS one FROM Auctions"));
    view.edit();
    // setValue returns false for a column with no base-table source, while a real Auctions column
    // in the same view accepts a value.
    EXPECT_FALSE(view.setValue(QStringLiteral("one"), 2));
    EXPECT_TRUE(view.setValue(QStringLiteral("title"), "x"));
}

TEST(Recordset, StoredQueryTakesItsParameter)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // Yes is translated to 1; the first leaf row supplies the values to look up.
    db::Recordset leaf = database->openSql(QStringLiteral("SELECT id, number, parent FROM eBayCategories WHERE isLeaf = Yes"));
    ASSERT_FALSE(leaf.eof());
    // Parameters are name/value pairs; myParent gets the leaf's id.
    db::Recordset found = database->openQuery(QStringLiteral("Getebaycategory"), {{QStringLiteral("myParent"), leaf.value(QStringLiteral("id"))}});
    // On failure, the error description is printed to show why the stored query did not run.
    ASSERT_FALSE(found.error().failed()) << found.error().description.toStdString();
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.value(QStringLiteral("number")), leaf.value(QStringLiteral("number")));
    EXPECT_EQ(found.value(QStringLiteral("parent")), leaf.value(QStringLiteral("parent")));
}

TEST(Database, TextFromOutsideIsBoundNeverSpliced)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // The text mixes both quote kinds, an apostrophe, a statement break and a comment marker, so
    // any splicing into SQL would change the statement.
    const QString hostile = QStringLiteral("Toys \"Deluxe\" O'Brien's '; DROP TABLE Auctions; --");
    const qint64 rowsBefore = database->openTable(QStringLiteral("eBayCategories")).recordCount();

    // Pairs with empty names fill the ? marks by position; the same text goes into both name and
    // number.
    ASSERT_FALSE(database->execute(QStringLiteral("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf, number) VALUES (?, No, 0, Yes, ?)"),
                                   {{{}, hostile}, {{}, hostile}}).failed());
    // A bracketed name in the old dialect is bound by name from the "num" pair.
    ASSERT_FALSE(database->execute(QStringLiteral("UPDATE eBayCategories SET checked = Yes WHERE number = [num]"),
                                   {{QStringLiteral("num"), hostile}}).failed());
    db::Recordset found = database->openSql(QStringLiteral("SELECT name, checked FROM eBayCategories WHERE name = :n"), {{QStringLiteral("n"), hostile}});
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.value(QStringLiteral("name")).toText(), hostile);
    EXPECT_EQ(found.value(QStringLiteral("checked")), db::Value(true));
    // Auctions must still exist, exactly one category row must have been added, and only that row
    // may have checked = Yes.
    EXPECT_TRUE(database->hasTable(QStringLiteral("Auctions")));
    EXPECT_EQ(database->openTable(QStringLiteral("eBayCategories")).recordCount(), rowsBefore + 1);
    EXPECT_EQ(database->openSql(QStringLiteral("SELECT count(*) FROM eBayCategories WHERE checked = Yes")).value(0).toLong(), 1);
}

TEST(Database, CurrencyStaysExactThroughStoreReadAndCompare)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // Currency keeps four decimal places, so 0.1 is 1000 units and 0.1 + 0.2 is exactly 3000
    // units, the same as 0.30.
    const Currency tenth = *money::parse(QStringLiteral("0.1"));
    const Currency price = tenth + *money::parse(QStringLiteral("0.2"));
    // The currency sign and the group commas are accepted by parse.
    const Currency large = *money::parse(QStringLiteral("$922,337,203,685.4775"));
    db::Recordset r = database->openTable(QStringLiteral("Auctions"));
    r.addNew();
    r.setValue(QStringLiteral("currentprice"), price);
    r.setValue(QStringLiteral("reserveprice"), *money::parse(QStringLiteral("0.30")));
    r.setValue(QStringLiteral("startingprice"), large);
    ASSERT_FALSE(r.update().failed());

    // Both equalities in SQL hold only if the stored values are exact: currentprice against
    // reserveprice, and against a bound 3000 units.
    db::Recordset back = database->openSql(QStringLiteral("SELECT currentprice, startingprice FROM Auctions WHERE currentprice = reserveprice AND currentprice = ?"),
                                           {{{}, Currency::fromUnits(3000)}});
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.value(0).toCurrency(), Currency::fromUnits(3000));
    EXPECT_EQ(back.value(1).toCurrency(), large);
    // plain() gives all four decimals with a '.' and no grouping.
    EXPECT_EQ(money::plain(back.value(1).toCurrency()), QStringLiteral("922337203685.4775"));
}

TEST(StartUp, DatabaseThatCannotBeOpenedEndsTheProgramWithTheMessage)
{
    struct Case {
        const char* name;
        // spoil damages the prepared folder before the open; errorNumber is the number the message
        // must carry for that damage.
        std::function<void(const TestFolder&)> spoil;
        int errorNumber;
    };
    const Case cases[] = {
        {"missing file", [](const TestFolder& f) { QFile::remove(f.databasePath()); }, 14},
        {"damaged file", [](const TestFolder& f) {
             // The file is overwritten with 4096 identical bytes, so it exists but cannot be read
             // as a database.
             QFile file(f.databasePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(4096, '\x5a'));
         }, 26},
        {"wrong password", [](const TestFolder& f) {
             QFile::remove(f.databasePath());
             // The file is replaced by a database made with another password, and a table is
             // written so that it holds content.
             auto other = db::Database::create(f.databasePath(), QStringLiteral("not the password"), nullptr);
             ASSERT_TRUE(other);
             ASSERT_FALSE(other->execute(QStringLiteral("CREATE TABLE t (a INTEGER)")).failed());
         }, 26},
    };
    // Each case gets its own folder and its own fake UI, so messages do not carry over between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        c.spoil(folder);
        vendelo::testing::FakeUserInterface ui;
        EXPECT_EQ(ModMain::openDatabase(folder.path(), ui), nullptr);
        ASSERT_EQ(ui.messages.size(), 1);
        // The message starts with the same wording for every case; only the number filled in by
        // arg differs.
        const QString prefix = QStringLiteral(
            "Unable to find database file: manager.mdb\n\n          Application Shutting Down\n\nError Number: %1\nDescription: ")
                                   .arg(c.errorNumber);
        EXPECT_TRUE(ui.messages[0].text.startsWith(prefix)) << ui.messages[0].text.toStdString();
        // Some description must follow the prefix.
        EXPECT_GT(ui.messages[0].text.size(), prefix.size());
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Vendelo (tm)"));
        EXPECT_EQ(ui.messages[0].icon, UserInterface::Icon::None);
        // The configured database password must never appear in the text shown to the user.
        EXPECT_FALSE(ui.messages[0].text.contains(Settings::databasePassword()));
    }
}

TEST(StartUp, OpensUpgradesAndEmptiesTheSession)
{
    TestFolder folder;
    vendelo::testing::FakeUserInterface ui;
    QString programFolder = folder.path();
    programFolder.chop(1);  // the folder as the system gives it, without the separator
    auto state = ModMain::openDatabase(programFolder, ui);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(ui.messages.isEmpty());
    // openDatabase adds the separator back, and the database path is built from that folder.
    EXPECT_EQ(state->appFolder, folder.path());
    EXPECT_EQ(state->databasePath, folder.path() + QStringLiteral("manager.mdb"));
    // For site 1 the end date is used as stored, and every other site's end date is moved three
    // hours later.
    EXPECT_EQ(state->closingTime.column,
              QStringLiteral("IIf([site]=1,[enddate],DateAdd(\"h\",3,[enddate])) AS AdjustedDate"));
    EXPECT_EQ(state->closingTime.expression, QStringLiteral("IIf([site]=1,[enddate],DateAdd(\"h\",3,[enddate]))"));
    // Credentials are filled in at index 2 so the test can check that prepareSession clears them.
    state->credentials[2] = {QStringLiteral("me"), QStringLiteral("secret")};
    ASSERT_FALSE(ModMain::prepareSession(*state).failed());
    EXPECT_TRUE(state->credentials[2].userName.isEmpty() && state->credentials[2].password.isEmpty());
    // After prepareSession, the database has the eBayRegions table.
    EXPECT_TRUE(state->database->hasTable(QStringLiteral("eBayRegions")));
    // The root folder already ends in a separator, so it gains no second one.
    EXPECT_EQ(ModMain::appFolderOf(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Settings, TableRowsOverrideCompiledDefaultsAndHostsKeepTheirScheme)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    Settings settings;
    // Before any override is loaded, the compiled default is returned.
    EXPECT_EQ(settings.hostUrl(Settings::kShoporiumHost), QStringLiteral("http://www.shoporium.com"));
    ASSERT_FALSE(database->execute(QStringLiteral("CREATE TABLE Settings (name TEXT, value TEXT)")).failed());
    // One row gives a host without a scheme, the other gives one with https.
    ASSERT_FALSE(database->execute(QStringLiteral("INSERT INTO Settings VALUES ('shoporiumhost', '127.0.0.1:8080'), ('eBayHomeHost', 'https://127.0.0.1:8443')")).failed());
    settings.loadOverrides(*database);
    EXPECT_EQ(settings.hostUrl(Settings::kShoporiumHost), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(settings.hostUrl(Settings::kEbayHomeHost), QStringLiteral("https://127.0.0.1:8443"));
    // A key with no table row keeps its compiled value.
    EXPECT_EQ(settings.value(Settings::kAmazonSegmentB), QStringLiteral("834-2642045-6342399"));
}

TEST(Recordset, SaveOrDeleteOfARowDeletedMeanwhileFailsAndAnUntouchedRowStillSaves)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    // Each call adds one row for the cases below to act on.
    auto addRow = [&] {
        ASSERT_FALSE(database->execute(QStringLiteral("INSERT INTO Auctions (title, site) VALUES ('Lamp', 0)")).failed());
    };
    // Where the row went: through a clone of the same rows (as the main window deletes under an
    // open editor), or through a record set of its own (as another window or run would).
    const std::function<void(db::Recordset&)> deletions[] = {
        [](db::Recordset& rows) { ASSERT_FALSE(rows.clone().deleteCurrent().failed()); },
        [&](db::Recordset&) { ASSERT_FALSE(database->openTable(QStringLiteral("Auctions")).deleteCurrent().failed()); },
    };
    // The writes are an edit that changes a column, an edit saved with no change, and a delete.
    const std::function<db::Error(db::Recordset&)> writes[] = {
        [](db::Recordset& r) {
            r.edit();
            r.setValue(QStringLiteral("title"), QStringLiteral("Lamp, edited"));
            return r.update();
        },
        [](db::Recordset& r) {
            r.edit();
            return r.update();
        },
        [](db::Recordset& r) { return r.deleteCurrent(); },
    };
    // 2 deletions times 3 writes gives 6 cases. Each one ends with the table empty, so the next
    // starts from its own single row.
    for (size_t d = 0; d < std::size(deletions); ++d)
        for (size_t w = 0; w < std::size(writes); ++w) {
            SCOPED_TRACE(::testing::Message() << "deletion " << d << ", write " << w);
            addRow();
            db::Recordset rows = database->openTable(QStringLiteral("Auctions"));
            // The row is deleted elsewhere while rows is still positioned on it.
            deletions[d](rows);
            // A write to the vanished row must report failure.
            EXPECT_TRUE(writes[w](rows).failed());
            // The failed write must not bring the row back.
            EXPECT_EQ(database->openSql(QStringLiteral("SELECT count(*) FROM Auctions")).value(0).toLong(), 0);
        }

    // As a control, the same three writes in order on an untouched row all succeed; the delete
    // comes last, so the edits have a row to change.
    addRow();
    db::Recordset rows = database->openTable(QStringLiteral("Auctions"));
    for (const auto& write : writes)
        EXPECT_FALSE(write(rows).failed());
}

TEST(StartUp, DatabaseThatCannotBeWrittenEndsTheProgramWithTheMessage)
{
    // Root passes every permission check; the check runs under an ordinary user's file identity.
    struct AsOrdinaryUser {
        // When the effective user is root, the file-system user is switched, and setfsuid returns
        // the id it had before. Otherwise -1 marks that nothing was switched.
        AsOrdinaryUser() : previous(geteuid() == 0 ? setfsuid(65534) : -1) {}
        ~AsOrdinaryUser()
        {
            // Only a switch that was made is undone.
            if (previous >= 0)
                setfsuid(uid_t(previous));
        }
        int previous;
    };
    struct Case {
        const char* name;
        QFile::Permissions file;
        QFile::Permissions folder;
        bool lockedByAnotherWriter;
    };
    // The three sets combine into the per-case modes: read for all, write for all, enter for all.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QFile::Permissions enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // Each case removes one thing: write access to the file, write access to the folder for the
    // journal, or the write lock, held by another open database.
    const Case cases[] = {
        {"write-protected file", readable, readable | writable | enterable, false},
        {"folder where the journal cannot be created", readable | writable, readable | enterable, false},
        {"file that another program is writing", readable | writable, readable | writable | enterable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        std::unique_ptr<db::Database> writer;
        if (c.lockedByAnotherWriter) {
            writer = folder.open();
            // BEGIN IMMEDIATE takes the write lock and holds it until writer is destroyed at the
            // end of the iteration.
            ASSERT_FALSE(writer->execute(QStringLiteral("BEGIN IMMEDIATE")).failed());
        }
        ASSERT_TRUE(QFile::setPermissions(folder.databasePath(), c.file));
        ASSERT_TRUE(QFile::setPermissions(folder.path(), c.folder));
        vendelo::testing::FakeUserInterface ui;
        std::unique_ptr<AppState> state;
        {
            AsOrdinaryUser user;
            state = ModMain::openDatabase(folder.path(), ui);
        }
        // The folder becomes writable and enterable again before the checks, whatever they find.
        QFile::setPermissions(folder.path(), readable | writable | enterable);
        EXPECT_EQ(state, nullptr);
        // EXPECT rather than ASSERT lets the loop go on to the next case, so the index below is
        // guarded against an empty list.
        EXPECT_EQ(ui.messages.size(), 1);
        if (!ui.messages.isEmpty())
            EXPECT_TRUE(ui.messages[0].text.startsWith(
                QStringLiteral("Unable to find database file: manager.mdb\n\n          Application Shutting Down\n\nError Number: ")))
                << ui.messages[0].text.toStdString();
    }
}
