/*
 * Checks upgradeSchema on a shipped file from TestFolder::open, on files stopped part-way by a
 * step count, and on files already brought up to date by openUpgraded. Each test adds Auctions
 * rows through addListing, runs the upgrade, then reads tables, field definitions, the Defaults
 * row and stored queries back through the db layer. schemaOf and changeCount together prove that a
 * run changed nothing. One test plants a field early so that a single step fails while the others
 * must still run. Passing a step count stops the upgrade early, and the tests assert which fields
 * are then still absent.
 */
#include "core/db/recordset.h"
#include "core/schema_upgrade.h"
#include "core/seed_rows.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::TestFolder;

namespace {

// Lists every schema object, whether table, index or view, as "type name sql". The list is ordered
// by name, so two calls on an unchanged file give equal text, and comparing the text before and
// after a run catches any added, dropped or altered object.
QString schemaOf(db::Database& database)
{
    QStringList lines;
    for (db::Recordset r = database.openSql(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")); !r.eof(); r.moveNext())
        lines << r.value(0).toText() + QLatin1Char(' ') + r.value(1).toText() + QLatin1Char(' ') + r.value(2).toText();
    return lines.join(QLatin1Char('\n'));
}

// Reads the field from the Defaults table's current row, which the tests expect to be its only
// row. Callers pass lower-case names such as amazoncountry for the AmazonCountry field, so the
// lookup is relied on to ignore case.
db::Value defaultsValue(db::Database& database, const char* field)
{
    return database.openTable(QStringLiteral("Defaults")).value(QString::fromLatin1(field));
}

// Appends one Auctions row with whole-unit prices. A null itemNumber stores a NULL ItemNumber and
// an empty current stores a NULL currentprice, which is the relist test's case of a listing with
// no final price. The ASSERT ends only this helper on failure, not the calling test.
void addListing(db::Database& database, int site, bool closed, const char* itemNumber, qint64 reserve, std::optional<qint64> current)
{
    db::Recordset r = database.openTable(QStringLiteral("Auctions"));
    r.addNew();
    r.setValue(QStringLiteral("site"), site);
    r.setValue(QStringLiteral("title"), QStringLiteral("listing"));
    r.setValue(QStringLiteral("closed"), closed);
    r.setValue(QStringLiteral("ItemNumber"), itemNumber ? db::Value(itemNumber) : db::Value());
    r.setValue(QStringLiteral("reserveprice"), Currency::fromWhole(reserve));
    r.setValue(QStringLiteral("currentprice"), current ? db::Value(Currency::fromWhole(*current)) : db::Value());
    ASSERT_FALSE(r.update().failed());
}

}  // namespace

TEST(SchemaUpgrade, ShippedFileGetsEveryTableFieldDefaultSeedRowAndQuery)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    // The listing exists before the upgrade, so the new Auctions fields must be filled in on an
    // old row; this is checked further down.
    addListing(*database, 0, false, "1001", 0, 0);
    ASSERT_FALSE(upgradeSchema(*database).failed());

    // Amazon countries: 235 rows, codes worked out around the first three rows.
    db::Recordset countries = database->openSql(QStringLiteral("SELECT id, name, number FROM AmazonCountries ORDER BY number"));
    ASSERT_EQ(countries.recordCount(), 235);
    const QList<QPair<QString, int>> expectedCodes = {{QStringLiteral("United States"), 4000227},
                                                      {QStringLiteral("United Kingdom"), 4000226},
                                                      {QStringLiteral("Germany"), 4000082},
                                                      {QStringLiteral("Afghanistan"), 4000000},
                                                      {QStringLiteral("Cyprus"), 4000056},
                                                      {QStringLiteral("Ghana"), 4000083},
                                                      {QStringLiteral("Ireland"), 4000106},
                                                      {QStringLiteral("Zimbabwe"), 4000242}};
    // Each name is looked up on its own, so the check does not depend on row order, and the
    // streamed name tells which country failed.
    for (const auto& [name, code] : expectedCodes) {
        db::Recordset row = database->openSql(QStringLiteral("SELECT id FROM AmazonCountries WHERE name = ?"), {{{}, name}});
        EXPECT_EQ(row.value(0).toLong(), code) << name.toStdString();
    }
    // With the rows sorted by number, the last row holding 235 shows that the numbers reach the
    // row count, and the distinct-id count below shows that every id is different.
    countries.moveLast();
    EXPECT_EQ(countries.value(QStringLiteral("name")).toText(), QStringLiteral("Zimbabwe"));
    EXPECT_EQ(countries.value(QStringLiteral("number")).toLong(), 235);
    EXPECT_EQ(database->openSql(QStringLiteral("SELECT count(DISTINCT id) FROM AmazonCountries")).value(0).toLong(), 235);

    // eBay regions: 54 rows, the first with id 1 and number 0.
    db::Recordset regions = database->openSql(QStringLiteral("SELECT id, name, number FROM eBayRegions ORDER BY id"));
    // These rows are ordered by id, so the first row read has id 1 and number 0, while the last
    // row, the 54th, holds number 30.
    ASSERT_EQ(regions.recordCount(), 54);
    EXPECT_EQ(regions.value(QStringLiteral("id")).toLong(), 1);
    EXPECT_EQ(regions.value(QStringLiteral("name")).toText(), QStringLiteral("Do not list regionally"));
    EXPECT_EQ(regions.value(QStringLiteral("number")).toLong(), 0);
    regions.moveLast();
    EXPECT_EQ(regions.value(QStringLiteral("name")).toText(), QStringLiteral("WI-Milwaukee"));
    EXPECT_EQ(regions.value(QStringLiteral("number")).toLong(), 30);

    // The Defaults row after every step.
    EXPECT_EQ(defaultsValue(*database, "amazoncountry").toLong(), 1);
    // AmazonZipCode has no default, so the row that existed before the upgrade holds NULL there.
    EXPECT_TRUE(defaultsValue(*database, "amazonzipcode").isNull());
    EXPECT_EQ(defaultsValue(*database, "shoporiumCategory").toLong(), 0);
    EXPECT_EQ(defaultsValue(*database, "previewpictures"), db::Value(false));
    EXPECT_EQ(defaultsValue(*database, "eBayRegion").toLong(), 1);
    EXPECT_EQ(defaultsValue(*database, "add_shoporium_link"), db::Value(false));
    EXPECT_EQ(defaultsValue(*database, "shoporium_address_type").toLong(), 0);

    // Fields with their types, sizes, defaults and empty-text flags.
    struct Expected {
        const char* table;
        const char* field;
        db::FieldType type;
        int size;
        bool allowEmpty;
        std::optional<db::Value> defaultValue;
    };
    // One entry per added field. Size and allowEmpty are compared only for Text fields, and an
    // empty defaultValue means the field must have no default at all.
    const Expected fields[] = {
        {"Defaults", "AmazonCountry", db::FieldType::Long, 0, false, std::nullopt},
        {"Defaults", "AmazonZipCode", db::FieldType::Text, db::kDefaultTextSize, true, std::nullopt},
        {"Defaults", "ShoporiumCategory", db::FieldType::Long, 0, false, db::Value(0)},
        {"Defaults", "ShoporiumUserName", db::FieldType::Text, 50, true, std::nullopt},
        {"Defaults", "PreviewPictures", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"Defaults", "eBayRegion", db::FieldType::Long, 0, false, std::nullopt},
        {"Defaults", "add_shoporium_link", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"Defaults", "shoporium_shop_name", db::FieldType::Text, db::kDefaultTextSize, true, std::nullopt},
        {"Defaults", "shoporium_address", db::FieldType::Text, db::kDefaultTextSize, true, std::nullopt},
        {"Defaults", "shoporium_address_type", db::FieldType::Long, 0, false, std::nullopt},
        {"Auctions", "fixed", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"Auctions", "eBayGallery", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"Auctions", "eBayRelisted", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"Auctions", "eBayRelistItem", db::FieldType::Text, 15, true, std::nullopt},
        {"Auctions", "unansweredPost", db::FieldType::DateTime, 0, false, std::nullopt},
        {"ShoporiumCategories", "id", db::FieldType::Long, 0, false, std::nullopt},
        {"ShoporiumCategories", "name", db::FieldType::Text, 100, false, std::nullopt},
        {"ShoporiumCategories", "isRoot", db::FieldType::Boolean, 0, false, db::Value(false)},
        {"ShoporiumCategories", "parent", db::FieldType::Long, 0, false, std::nullopt},
        {"ShoporiumCategories", "isLeaf", db::FieldType::Boolean, 0, false, std::nullopt},
        {"ShoporiumCategories", "number", db::FieldType::Text, 50, false, std::nullopt},
        {"ShoporiumCategories", "checked", db::FieldType::Boolean, 0, false, std::nullopt},
        {"AmazonCountries", "name", db::FieldType::Text, db::kDefaultTextSize, false, std::nullopt},
        {"eBayRegions", "number", db::FieldType::Long, 0, false, std::nullopt},
    };
    // SCOPED_TRACE labels any failure in this round with table.field. The ASSERT stops at the
    // first missing field because the dereferences after it need a value.
    for (const Expected& e : fields) {
        SCOPED_TRACE(std::string(e.table) + "." + e.field);
        const auto f = database->field(QString::fromLatin1(e.table), QString::fromLatin1(e.field));
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->type, e.type);
        if (e.type == db::FieldType::Text) {
            EXPECT_EQ(f->size, e.size);
            EXPECT_EQ(f->allowEmpty, e.allowEmpty);
        }
        EXPECT_EQ(f->defaultValue, e.defaultValue);
    }
    // Both new tables number their own ids, so rows added without an id still get one.
    EXPECT_TRUE(database->field(QStringLiteral("ShoporiumCategories"), QStringLiteral("id"))->autoNumber);
    EXPECT_TRUE(database->field(QStringLiteral("eBayRegions"), QStringLiteral("id"))->autoNumber);
    // The ShoporiumCategories primary key spans id and then name, so one id with two different
    // names makes two distinct keys.
    const auto index = database->index(QStringLiteral("ShoporiumCategories"), QStringLiteral("Primary Key"));
    ASSERT_TRUE(index.has_value());
    EXPECT_TRUE(index->primary);
    EXPECT_EQ(index->fields, (QStringList{QStringLiteral("id"), QStringLiteral("name")}));

    // The existing listing: fixed, gallery and relisted are False.
    db::Recordset listing = database->openTable(QStringLiteral("Auctions"));
    // The row added before the upgrade must read False in each new Boolean field, the same as
    // those fields' defaults.
    EXPECT_EQ(listing.value(QStringLiteral("fixed")), db::Value(false));
    EXPECT_EQ(listing.value(QStringLiteral("eBayGallery")), db::Value(false));
    EXPECT_EQ(listing.value(QStringLiteral("eBayRelisted")), db::Value(false));

    // The stored queries must match the seed_rows.h constants character for character.
    EXPECT_EQ(database->querySql(QStringLiteral("CurrentAuctions")), QString::fromLatin1(kCurrentAuctionsSql));
    EXPECT_EQ(database->querySql(QStringLiteral("CurrentMallItems")), QString::fromLatin1(kCurrentMallItemsSql));
}

TEST(SchemaUpgrade, FileLackingOnlyTheRelistFieldsMarksExactlyTheClosedUnsoldEbayRows)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    // Running all but the last two steps leaves a file without the relist fields, as the next
    // assertion confirms, so the listings below are written before the relist step runs.
    ASSERT_FALSE(upgradeSchema(*database, kUpgradeStepCount - 2).failed());  // the file before the relist step
    ASSERT_FALSE(database->field(QStringLiteral("Auctions"), QStringLiteral("eBayRelisted")).has_value());

    struct Row {
        int site;
        bool closed;
        qint64 reserve;
        std::optional<qint64> current;
        bool candidate;
    };
    // The table marks as candidates only closed site-0 rows whose final price is zero or below the
    // reserve, for example reserve 50 with 20 bid. Reserve 50 with 50 bid, or 10 bid with no
    // reserve, counts as sold, and a NULL final price is never a candidate.
    const Row rows[] = {
        {0, true, 0, 0, true},              // no reserve, nothing bid: unsold
        {0, true, 50, 20, true},            // below its reserve: unsold
        {0, true, 50, 50, false},           // reserve met: sold
        {0, true, 0, 10, false},            // sold without a reserve
        {0, false, 0, 0, false},            // still running
        {1, true, 0, 0, false},             // unsold, but not on eBay
        {0, true, 0, std::nullopt, false},  // no final price: neither sold nor unsold
    };
    // The rows get item numbers 1 to 7, so the trace below names the failing row by its item
    // number.
    int n = 0;
    for (const Row& row : rows)
        addListing(*database, row.site, row.closed, QByteArray::number(++n).constData(), row.reserve, row.current);

    ASSERT_FALSE(upgradeSchema(*database).failed());
    db::Recordset r = database->openSql(QStringLiteral("SELECT ItemNumber, eBayRelisted, eBayRelistItem FROM Auctions ORDER BY id"));
    for (const Row& row : rows) {
        SCOPED_TRACE(r.value(QStringLiteral("ItemNumber")).toText().toStdString());
        // eBayRelisted starts False on every row, so only eBayRelistItem tells candidates apart.
        // It holds the row's own item number for a candidate and NULL for every other row.
        EXPECT_EQ(r.value(QStringLiteral("eBayRelisted")), db::Value(false));
        EXPECT_EQ(r.value(QStringLiteral("eBayRelistItem")),
                  row.candidate ? r.value(QStringLiteral("ItemNumber")) : db::Value());
        r.moveNext();
    }
}

TEST(SchemaUpgrade, CurrentFileIsLeftUnchanged)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // A closed row with reserve 0 and nothing bid would be a relist candidate. It stays NULL below
    // because the marking happens only in the step that adds the fields, and a current file has
    // already passed that step.
    addListing(*database, 0, true, "77", 0, 0);
    const QString schemaBefore = schemaOf(*database);
    // changeCount is compared as well as the schema, so even a data-only write, such as refilling
    // Defaults or marking rows, would fail the test.
    const qint64 changesBefore = database->changeCount();

    ASSERT_FALSE(upgradeSchema(*database).failed());

    EXPECT_EQ(database->changeCount(), changesBefore);
    EXPECT_EQ(schemaOf(*database), schemaBefore);
    EXPECT_TRUE(database->openTable(QStringLiteral("Auctions")).value(QStringLiteral("eBayRelistItem")).isNull());
}

TEST(SchemaUpgrade, AFailedStepIsUndoneWholeAndTheOtherStepsStillRun)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    // An odd file: the shop step's second field is already there, so that step fails half-way.
    db::FieldDef userName;
    userName.name = QStringLiteral("ShoporiumUserName");
    userName.size = 50;
    userName.allowEmpty = true;
    // Adding ShoporiumUserName first makes the shop step collide at its second field. The
    // assertions below then find the ShoporiumCategories table, ShoporiumCategory and
    // Auctions.fixed all absent, so the whole step is rolled back together.
    ASSERT_FALSE(database->addField(QStringLiteral("Defaults"), userName).failed());

    // The run as a whole reports failure even though the remaining steps succeed.
    EXPECT_TRUE(upgradeSchema(*database).failed());

    // The failed step left nothing of its own behind...
    EXPECT_FALSE(database->hasTable(QStringLiteral("ShoporiumCategories")));
    EXPECT_FALSE(database->field(QStringLiteral("Defaults"), QStringLiteral("ShoporiumCategory")).has_value());
    EXPECT_FALSE(database->field(QStringLiteral("Auctions"), QStringLiteral("fixed")).has_value());
    // ...and every other step ran.
    EXPECT_EQ(defaultsValue(*database, "amazoncountry").toLong(), 1);
    // Steps both before and after the failed one are checked: the country, preview, region,
    // gallery, shop-link and relist changes are all in place.
    EXPECT_EQ(defaultsValue(*database, "previewpictures"), db::Value(false));
    EXPECT_EQ(defaultsValue(*database, "eBayRegion").toLong(), 1);
    EXPECT_TRUE(database->field(QStringLiteral("Auctions"), QStringLiteral("eBayGallery")).has_value());
    EXPECT_EQ(defaultsValue(*database, "add_shoporium_link"), db::Value(false));
    EXPECT_TRUE(database->field(QStringLiteral("Auctions"), QStringLiteral("eBayRelisted")).has_value());
}

TEST(SchemaUpgrade, DefaultsTableWithoutItsRowGetsTheShippedRow)
{
    // Both a shipped file and a current one are tried, since a current file skips the steps that
    // add fields. The Defaults row must come back either way, holding the shipped values and each
    // step's defaults.
    for (const bool alreadyUpgraded : {false, true}) {
        SCOPED_TRACE(alreadyUpgraded ? "current file" : "shipped file");
        TestFolder folder;
        auto database = alreadyUpgraded ? vendelo::testing::openUpgraded(folder) : folder.open();
        ASSERT_TRUE(database);
        // Emptying Defaults leaves the table and its fields in place with no row, and the upgrade
        // must insert exactly one.
        ASSERT_FALSE(database->execute(QStringLiteral("DELETE FROM Defaults")).failed());

        ASSERT_FALSE(upgradeSchema(*database).failed());

        EXPECT_EQ(database->openTable(QStringLiteral("Defaults")).recordCount(), 1);
        EXPECT_EQ(defaultsValue(*database, "payment").toLong(), 1);
        EXPECT_EQ(defaultsValue(*database, "BackColor").toLong(), 16777215);
        EXPECT_EQ(defaultsValue(*database, "ebayUserName").toText(), QString());
        EXPECT_EQ(defaultsValue(*database, "amazoncountry").toLong(), 1);
        EXPECT_EQ(defaultsValue(*database, "shoporiumCategory").toLong(), 0);
        EXPECT_EQ(defaultsValue(*database, "previewpictures"), db::Value(false));
        EXPECT_EQ(defaultsValue(*database, "eBayRegion").toLong(), 1);
        EXPECT_EQ(defaultsValue(*database, "add_shoporium_link"), db::Value(false));
        EXPECT_EQ(defaultsValue(*database, "shoporium_address_type").toLong(), 0);
        EXPECT_TRUE(database->field(QStringLiteral("Auctions"), QStringLiteral("fixed")).has_value());
    }
}

TEST(SchemaUpgrade, OlderFileGetsTheUnansweredPostMarkUnsetOnEveryListingAndASecondRunChangesNothing)
{
    TestFolder folder;
    auto database = folder.open();
    ASSERT_TRUE(database);
    // All steps but the last leave Auctions without unansweredPost. The two listings differ in
    // site and in having an item number, and both must end with the mark NULL.
    ASSERT_FALSE(upgradeSchema(*database, kUpgradeStepCount - 1).failed());
    ASSERT_FALSE(database->field(QStringLiteral("Auctions"), QString::fromLatin1(kUnansweredPostField)).has_value());
    addListing(*database, 0, false, nullptr, 0, 0);
    addListing(*database, 3, false, "55", 0, 0);

    ASSERT_FALSE(upgradeSchema(*database).failed());
    const auto field = database->field(QStringLiteral("Auctions"), QString::fromLatin1(kUnansweredPostField));
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->type, db::FieldType::DateTime);
    // Both rows count here, so the step leaves the mark unset rather than filling in a time.
    EXPECT_EQ(database->openSql(QStringLiteral("SELECT count(*) FROM Auctions WHERE unansweredPost IS NULL")).value(0).toLong(), 2);

    // The mark holds a moment, and a second upgrade neither changes the schema nor the mark.
    const QDateTime moment(QDate(2003, 5, 1), QTime(14, 15, 16));
    // Setting a real moment on one row gives the second run something to disturb: a step that
    // cleared or reset the mark would change this value and the change count.
    ASSERT_FALSE(database->execute(QStringLiteral("UPDATE Auctions SET unansweredPost = ? WHERE ItemNumber IS NULL"),
                                   {{{}, moment}}).failed());
    const QString schemaBefore = schemaOf(*database);
    const qint64 changesBefore = database->changeCount();
    ASSERT_FALSE(upgradeSchema(*database).failed());
    EXPECT_EQ(schemaOf(*database), schemaBefore);
    EXPECT_EQ(database->changeCount(), changesBefore);
    // The stored DateTime must read back equal to the QDateTime written, down to the second.
    EXPECT_EQ(database->openSql(QStringLiteral("SELECT unansweredPost FROM Auctions WHERE ItemNumber IS NULL")).value(0),
              db::Value(moment));
}
