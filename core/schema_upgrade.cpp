/*
 * Upgrades a listing database file in place through a fixed list of steps, each a presence probe
 * paired with an apply function over one shared connection. upgradeSchema first restores a lost
 * Defaults row, then walks the steps in order. It skips any step whose probe already finds its
 * table or field, and runs each of the rest in its own transaction through allOrNothing. The steps
 * create tables, seed rows from the seed lists, add fields and write starting values into the
 * single Defaults row through editDefaults, so that row must exist before any step runs.
 */
#include "core/schema_upgrade.h"

#include "core/db/recordset.h"
#include "core/seed_rows.h"
#include "core/shipped_database.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace vendelo {

using db::Error;
using db::FieldDef;
using db::FieldType;
using db::Value;

// Unlike the CurrentAuctions query in the shipped file, this one leaves out fixed-price rows.
// kCurrentMallItemsSql below is the same filter with fixed = yes, so an open row with an item
// number falls in one of the two.
const char kCurrentAuctionsSql[] =
    "SELECT DISTINCTROW Auctions.* From Auctions Where (Auctions.closed = No) And (IsNull([ItemNumber]) = No) "
    "And (Auctions.ItemNumber <> \"\") And (Auctions.fixed = No)";
const char kCurrentMallItemsSql[] =
    "SELECT DISTINCTROW Auctions.* From Auctions Where (Auctions.closed = No) And (IsNull([ItemNumber]) = No) "
    "And (Auctions.ItemNumber <> \"\") And (Auctions.fixed = yes)";
// Copies ItemNumber into eBayRelistItem for closed site-0 rows that did not sell. With a reserve,
// the reserve must exceed the current price: reserve 50 and current 40 is marked, current 50 is
// not. Without a reserve, the current price must be 0.
const char kMarkRelistCandidatesSql[] =
    "UPDATE auctions set eBayRelistItem = ItemNumber Where  (((Closed)=Yes) AND "
    "((IIf([reserveprice]>0,[reserveprice]>[currentprice],[currentprice]=0))=Yes)) and site = 0";

const char kUnansweredPostField[] = "unansweredPost";

namespace {

const QString kDefaults = QStringLiteral("Defaults");
const QString kAuctions = QStringLiteral("Auctions");

using DefaultsValues = QList<QPair<QString, Value>>;

// What the steps write into the Defaults row for the fields they add.
const DefaultsValues kAmazonCountryDefaults = {{QStringLiteral("amazoncountry"), 1}};
const DefaultsValues kShopItemDefaults = {{QStringLiteral("shoporiumCategory"), 0}};
const DefaultsValues kPreviewDefaults = {{QStringLiteral("previewpictures"), false}};
const DefaultsValues kEbayRegionDefaults = {{QStringLiteral("eBayRegion"), 1}};
const DefaultsValues kShopLinkDefaults = {{QStringLiteral("add_shoporium_link"), false},
                                          {QStringLiteral("shoporium_address_type"), 0}};

FieldDef field(const char* name, FieldType type, std::optional<Value> defaultValue = std::nullopt, int size = 0,
               bool allowEmpty = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.defaultValue = std::move(defaultValue);
    f.size = size;
    f.allowEmpty = allowEmpty;
    return f;
}

FieldDef autoNumber(const char* name)
{
    FieldDef f = field(name, FieldType::Long);
    f.autoNumber = true;
    return f;
}

// Edits the one row of Defaults and stores it.
Error editDefaults(db::Database& database, const DefaultsValues& values)
{
    db::Recordset defaults = database.openTable(kDefaults);
    if (defaults.error().failed())
        return defaults.error();
    // Editing needs a current row. With none, the step fails with error -1 and allOrNothing rolls
    // the whole step back, which is why upgradeSchema restores the row first.
    if (defaults.eof())
        return Error{-1, QStringLiteral("The Defaults table has no row.")};
    defaults.edit();
    for (const auto& [name, value] : values)
        defaults.setValue(name, value);
    return defaults.update();
}

// Adds the fields one by one and stops at the first failure; fields added before it are undone
// only by the caller's rollback.
Error addFields(db::Database& database, const QString& table, const QList<FieldDef>& fields)
{
    for (const FieldDef& f : fields)
        if (Error e = database.addField(table, f); e.failed())
            return e;
    return {};
}

Error addAmazonCountries(db::Database& database)
{
    db::TableDef table{QStringLiteral("AmazonCountries"),
                       {field("id", FieldType::Long), field("name", FieldType::Text), field("number", FieldType::Long)}};
    if (Error e = database.createTable(table); e.failed())
        return e;
    // Row i takes codes[i], so the codes list must be at least as long as the names. number counts
    // rows from 1, so the 1 written into Defaults below equals the first row's number.
    const QStringList& names = seed::amazonCountryNames();
    const QList<int> codes = seed::amazonCountryCodes();
    for (int i = 0; i < names.size(); ++i)
        if (Error e = database.execute(QStringLiteral("INSERT INTO AmazonCountries (id, name, number) VALUES (?, ?, ?)"),
                                       {{{}, codes[i]}, {{}, names[i]}, {{}, i + 1}});
            e.failed())
            return e;
    if (Error e = addFields(database, kDefaults,
                            {field("AmazonCountry", FieldType::Long),
                             field("AmazonZipCode", FieldType::Text, std::nullopt, 0, true)});
        e.failed())
        return e;
    return editDefaults(database, kAmazonCountryDefaults);
}

Error addShopItems(db::Database& database)
{
    db::TableDef table{QStringLiteral("ShoporiumCategories"),
                       {autoNumber("id"), field("name", FieldType::Text, std::nullopt, 100),
                        field("isRoot", FieldType::Boolean, Value(false)), field("parent", FieldType::Long),
                        field("isLeaf", FieldType::Boolean), field("number", FieldType::Text, std::nullopt, 50),
                        field("checked", FieldType::Boolean)}};
    if (Error e = database.createTable(table); e.failed())
        return e;
    if (Error e = database.createIndex(table.name, {QStringLiteral("Primary Key"), {QStringLiteral("id"), QStringLiteral("name")}, true});
        e.failed())
        return e;
    if (Error e = addFields(database, kDefaults,
                            {field("ShoporiumCategory", FieldType::Long, Value(0)),
                             field("ShoporiumUserName", FieldType::Text, std::nullopt, 50, true)});
        e.failed())
        return e;
    if (Error e = editDefaults(database, kShopItemDefaults); e.failed())
        return e;
    // The fixed flag is what splits the two stored queries written below; setting every existing
    // row to false keeps all of them in CurrentAuctions.
    if (Error e = database.addField(kAuctions, field("fixed", FieldType::Boolean, Value(false))); e.failed())
        return e;
    if (Error e = database.execute(QStringLiteral("UPDATE auctions set fixed = false")); e.failed())
        return e;
    if (Error e = database.setQuery(QStringLiteral("CurrentAuctions"), QString::fromLatin1(kCurrentAuctionsSql)); e.failed())
        return e;
    return database.setQuery(QStringLiteral("CurrentMallItems"), QString::fromLatin1(kCurrentMallItemsSql));
}

Error addPreviewPictures(db::Database& database)
{
    if (Error e = database.addField(kDefaults, field("PreviewPictures", FieldType::Boolean, Value(false))); e.failed())
        return e;
    return editDefaults(database, kPreviewDefaults);
}

Error addEbayRegions(db::Database& database)
{
    db::TableDef table{QStringLiteral("eBayRegions"),
                       {autoNumber("id"), field("name", FieldType::Text), field("number", FieldType::Long)}};
    if (Error e = database.createTable(table); e.failed())
        return e;
    for (const seed::Region& region : seed::ebayRegions())
        if (Error e = database.execute(QStringLiteral("INSERT INTO eBayRegions (name, number) VALUES (?, ?)"),
                                       {{{}, region.name}, {{}, region.number}});
            e.failed())
            return e;
    if (Error e = database.addField(kDefaults, field("eBayRegion", FieldType::Long)); e.failed())
        return e;
    return editDefaults(database, kEbayRegionDefaults);
}

Error addEbayGallery(db::Database& database)
{
    if (Error e = database.addField(kAuctions, field("eBayGallery", FieldType::Boolean, Value(false))); e.failed())
        return e;
    return database.execute(QStringLiteral("UPDATE Auctions set eBayGallery = FALSE"));
}

Error addShopLink(db::Database& database)
{
    if (Error e = addFields(database, kDefaults,
                            {field("add_shoporium_link", FieldType::Boolean, Value(false)),
                             field("shoporium_shop_name", FieldType::Text, std::nullopt, 0, true),
                             field("shoporium_address", FieldType::Text, std::nullopt, 0, true),
                             field("shoporium_address_type", FieldType::Long)});
        e.failed())
        return e;
    return editDefaults(database, kShopLinkDefaults);
}

Error addEbayRelisting(db::Database& database)
{
    if (Error e = addFields(database, kAuctions,
                            {field("eBayRelisted", FieldType::Boolean, Value(false)),
                             field("eBayRelistItem", FieldType::Text, std::nullopt, 15, true)});
        e.failed())
        return e;
    // Every row starts as not relisted; kMarkRelistCandidatesSql then fills eBayRelistItem only
    // for the rows it selects.
    if (Error e = database.execute(QStringLiteral("UPDATE auctions set eBayRelisted = false")); e.failed())
        return e;
    return database.execute(QString::fromLatin1(kMarkRelistCandidatesSql));
}

// A final post that got no answer may still have placed the listing; the listing remembers when,
// so that sending it again is the user's choice. Existing listings start unmarked (Null).
Error addUnansweredPost(db::Database& database)
{
    return database.addField(kAuctions, field(kUnansweredPostField, FieldType::DateTime));
}

// A Defaults table that lost its row gets the shipped one, with the values the upgrade gives the
// fields that are already there; every window and run reads that one row.
Error restoreDefaultsRow(db::Database& database)
{
    // A failed open returns its error. A table that still has a row returns the empty error, so
    // nothing changes on such a file.
    db::Recordset defaults = database.openTable(kDefaults);
    if (defaults.error().failed() || !defaults.eof())
        return defaults.error();
    if (Error e = insertShippedDefaultsRow(database); e.failed())
        return e;
    // Only values whose field already exists are written. Where only the previewpictures step has
    // run, the row gets previewpictures = false alone, and later steps write their own values.
    DefaultsValues present;
    for (const DefaultsValues& values :
         {kAmazonCountryDefaults, kShopItemDefaults, kPreviewDefaults, kEbayRegionDefaults, kShopLinkDefaults})
        for (const auto& value : values)
            if (database.field(kDefaults, value.first))
                present << value;
    return present.isEmpty() ? Error{} : editDefaults(database, present);
}

// Runs one change as a whole: a failure part-way leaves the file as the change found it.
Error allOrNothing(db::Database& database, const std::function<Error()>& change)
{
    if (Error e = database.beginTransaction(); e.failed())
        return e;
    if (Error e = change(); e.failed()) {
        database.rollback();
        return e;
    }
    // On success the result is the commit's, so a failed commit still counts as a failed step.
    return database.commit();
}

}  // namespace

// stepCount is clamped to kUpgradeStepCount, and a value of 0 or less runs no step, though the
// Defaults row is still restored.
Error upgradeSchema(db::Database& database, int stepCount)
{
    struct Step {
        std::function<bool()> present;
        std::function<Error()> apply;
    };
    // Each probe factory returns a closure that asks the database when called, so present() sees
    // the schema as it is at that moment, both before and after apply.
    auto hasTable = [&](const char* t) { return [&database, t] { return database.hasTable(QString::fromLatin1(t)); }; };
    auto hasField = [&](const QString& t, const char* f) {
        return [&database, t, f] { return database.field(t, QString::fromLatin1(f)).has_value(); };
    };
    const Step steps[] = {
        {hasTable("AmazonCountries"), [&] { return addAmazonCountries(database); }},
        {hasTable("ShoporiumCategories"), [&] { return addShopItems(database); }},
        {hasField(kDefaults, "previewpictures"), [&] { return addPreviewPictures(database); }},
        {hasTable("eBayRegions"), [&] { return addEbayRegions(database); }},
        {hasField(kAuctions, "eBayGallery"), [&] { return addEbayGallery(database); }},
        {hasField(kDefaults, "add_shoporium_link"), [&] { return addShopLink(database); }},
        {hasField(kAuctions, "eBayRelisted"), [&] { return addEbayRelisting(database); }},
        {hasField(kAuctions, kUnansweredPostField), [&] { return addUnansweredPost(database); }},
    };
    static_assert(std::size(steps) == kUpgradeStepCount);
    // Runs before the steps because their editDefaults calls need the row. A failure here is the
    // one returned even if steps fail later.
    Error firstFailure = allOrNothing(database, [&] { return restoreDefaultsRow(database); });
    // The steps do not depend on one another, so one that fails leaves the others to run.
    for (int i = 0; i < std::min(stepCount, kUpgradeStepCount); ++i) {
        const Step& step = steps[i];
        // A step whose probe already succeeds is skipped whole, even when it also adds fields the
        // probe does not look at; step 2, for example, is judged by ShoporiumCategories alone.
        if (step.present())
            continue;
        const Error e = allOrNothing(database, [&] {
            const Error applied = step.apply();
            // An apply that reports success but leaves its probe false becomes a failure. The
            // transaction then rolls back and the step is tried again on the next run.
            if (!applied.failed() && !step.present())
                return Error{-1, QStringLiteral("An upgrade step did not leave what it creates.")};
            return applied;
        });
        // Only the first failure is kept, with its error number and prefixed by its 1-based step
        // number, e.g. "Upgrade step 3: ..." for addPreviewPictures.
        if (e.failed() && !firstFailure.failed())
            firstFailure = Error{e.number, QStringLiteral("Upgrade step %1: %2").arg(i + 1).arg(e.description)};
    }
    return firstFailure;
}

}  // namespace vendelo
