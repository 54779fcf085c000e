/*
 * Creates a new listing database file and fills it with its starting schema and rows inside one
 * transaction. That covers the Auctions and Defaults tables, three category tables with starter
 * trees and indexes, the eBay country list, an empty AmazonHack table, one Defaults row and the
 * stored queries. writeShippedDatabase opens the file and runs fill; when fill fails it rolls back
 * and removes the file. None of the tables and fields the upgrade steps create are made here, so
 * every step of upgradeSchema applies to a file written by this code. insertShippedDefaultsRow is
 * shared with the upgrade, which uses it to restore a lost row.
 */
#include "core/shipped_database.h"

#include "core/db/recordset.h"

#include <QFile>

namespace vendelo {

using db::Error;
using db::FieldDef;
using db::FieldType;
using db::Value;

namespace {

// Every field made by text() accepts empty values, which the Defaults row's "" entries rely on.
FieldDef text(const char* name, int size = 0)
{
    FieldDef f{QString::fromLatin1(name), FieldType::Text, size};
    f.allowEmpty = true;
    return f;
}

// Only Memo fields are made to accept empty values here; other typed fields keep the FieldDef
// default.
FieldDef typed(const char* name, FieldType type, std::optional<Value> defaultValue = std::nullopt)
{
    FieldDef f{QString::fromLatin1(name), type};
    f.defaultValue = std::move(defaultValue);
    if (type == FieldType::Memo)
        f.allowEmpty = true;
    return f;
}

FieldDef autoNumber(const char* name)
{
    FieldDef f{QString::fromLatin1(name), FieldType::Long};
    f.autoNumber = true;
    return f;
}

// BackColor defaults to 0xFFFFFF and ForeColor to 0, the same colours the shipped Defaults row
// holds as 16777215 and 0.
db::TableDef auctionsTable()
{
    return {QStringLiteral("Auctions"),
            {autoNumber("id"), typed("site", FieldType::Integer), text("title", 80), text("pictureurl", 255),
             typed("startingprice", FieldType::Currency, Value(Currency())),
             typed("reserveprice", FieldType::Currency, Value(Currency())), typed("quantity", FieldType::Long, Value(1)),
             typed("description", FieldType::Memo), text("itemlocation", 50), typed("length", FieldType::Integer),
             typed("Category", FieldType::Integer, Value(0)), typed("Template", FieldType::Integer, Value(0)),
             typed("BackColor", FieldType::Long, Value(0xFFFFFF)), typed("ForeColor", FieldType::Long, Value(0)),
             text("ItemNumber", 50), typed("enddate", FieldType::DateTime),
             typed("closed", FieldType::Boolean, Value(false)),
             typed("currentprice", FieldType::Currency, Value(Currency())),
             typed("numbids", FieldType::Integer, Value(0)), text("highbidder", 255),
             typed("dutchbidders", FieldType::Memo)}};
}

// No field here has a default value; the single row inserted by insertShippedDefaultsRow gives a
// value for each of these twenty fields.
db::TableDef defaultsTable()
{
    return {QStringLiteral("Defaults"),
            {text("title", 50), text("pictureurl", 255), text("itemlocation", 50), typed("description", FieldType::Memo),
             typed("ebayLength", FieldType::Integer), typed("uauctionLength", FieldType::Integer),
             typed("amazonLength", FieldType::Integer), typed("ebayCategory", FieldType::Integer),
             typed("uauctionCategory", FieldType::Integer), typed("amazonCategory", FieldType::Integer),
             text("ebayUserName", 64), text("uAuctionUserName", 50), text("amazonUserName", 50),
             typed("Template", FieldType::Integer), typed("ForeColor", FieldType::Long),
             typed("BackColor", FieldType::Long), typed("country", FieldType::Integer),
             typed("shipping", FieldType::Integer), typed("shipinternational", FieldType::Boolean),
             typed("payment", FieldType::Integer)}};
}

// All three category tables share this layout; name is the one text field that must not be empty,
// overriding what text() sets.
db::TableDef categoryTable(const char* name)
{
    return {QString::fromLatin1(name),
            {autoNumber("id"), [] { FieldDef f = text("name", 100); f.allowEmpty = false; return f; }(),
             typed("isRoot", FieldType::Boolean, Value(false)), typed("parent", FieldType::Long),
             typed("isLeaf", FieldType::Boolean), text("number", 50), typed("checked", FieldType::Boolean)}};
}

// eBay's countries in the order of its country ids: row k is eBay's country k.
const char* const kEbayCountries[] = {
    "United States", "Canada", "United Kingdom", "Afghanistan", "Albania", "Algeria", "American Samoa", "Andorra",
    "Angola", "Anguilla", "Antigua and Barbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria",
    "Azerbaijan", "Bahamas", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin",
    "Bermuda", "Bhutan", "Bolivia", "Bosnia and Herzegovina", "Botswana", "Brazil", "British Virgin Islands",
    "Brunei Darussalam", "Bulgaria", "Burkina Faso", "Burma", "Burundi", "Cambodia", "Cameroon", "Cape Verde",
    "Cayman Islands", "Central African Republic", "Chad", "Chile", "China", "Colombia", "Comoros", "Congo",
    "Cook Islands", "Costa Rica", "Cote d'Ivoire", "Croatia", "Cyprus", "Czech Republic", "Denmark", "Djibouti",
    "Dominica", "Dominican Republic", "Ecuador", "Egypt", "El Salvador", "Equatorial Guinea", "Estonia",
    "Ethiopia", "Falkland Islands", "Fiji", "Finland", "France", "French Guiana", "French Polynesia", "Gabon",
    "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar", "Greece", "Greenland", "Grenada", "Guadeloupe", "Guam",
    "Guatemala", "Guernsey", "Guinea", "Guinea-Bissau", "Guyana", "Haiti", "Honduras", "Hong Kong", "Hungary",
    "Iceland", "India", "Indonesia", "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jersey", "Jordan",
    "Kazakhstan", "Kenya", "Kiribati", "Korea, South", "Kuwait", "Kyrgyzstan", "Laos", "Latvia", "Lebanon",
    "Liechtenstein", "Lithuania", "Luxembourg", "Macau", "Macedonia", "Madagascar", "Malawi", "Malaysia",
    "Maldives", "Mali", "Malta", "Marshall Islands", "Martinique", "Mauritania", "Mauritius", "Mayotte", "Mexico",
    "Moldova", "Monaco", "Mongolia", "Montserrat", "Morocco", "Mozambique", "Namibia", "Nauru", "Nepal",
    "Netherlands", "Netherlands Antilles", "New Caledonia", "New Zealand", "Nicaragua", "Niger", "Nigeria",
    "Niue", "Norway", "Oman", "Pakistan", "Palau", "Panama", "Papua New Guinea", "Paraguay", "Peru",
    "Philippines", "Poland", "Portugal", "Puerto Rico", "Qatar", "Romania", "Russian Federation", "Rwanda",
    "Saint Helena", "Saint Kitts-Nevis", "Saint Lucia", "Saint Pierre and Miquelon", "Saint Vincent and the Grenadines",
    "San Marino", "Saudi Arabia", "Senegal", "Seychelles", "Sierra Leone", "Singapore", "Slovakia", "Slovenia",
    "Solomon Islands", "Somalia", "South Africa", "Spain", "Sri Lanka", "Suriname", "Swaziland", "Sweden",
    "Switzerland", "Taiwan", "Tajikistan", "Tanzania", "Thailand", "Togo", "Tonga", "Trinidad and Tobago",
    "Tunisia", "Turkey", "Turkmenistan", "Turks and Caicos Islands", "Tuvalu", "Uganda", "Ukraine",
    "United Arab Emirates", "Uruguay", "Uzbekistan", "Vanuatu", "Vatican City State", "Venezuela", "Vietnam",
    "Wallis and Futuna", "Western Sahara", "Western Samoa", "Yemen", "Zambia", "Zimbabwe"};

// A top-level category with its leaves; an empty rootNumber makes fillCategories store the root
// row's own id as its number.
struct StarterCategory {
    const char* root;
    const char* rootNumber;
    QList<QPair<const char*, const char*>> leaves;  // name, the site's number
};

// eBay's top-level groups carry eBay's numbers 1 to 12; each has a few leaves to start with.
const QList<StarterCategory> kEbayStarter = {
    {"Antiques & Art", "1", {{"Antiques: General", "20081"}, {"Art: Paintings", "551"}}},
    {"Books, Movies, Music", "2", {{"Books: Fiction", "377"}, {"Music: CDs", "307"}}},
    {"Coins & Stamps", "3", {{"Coins: US", "253"}, {"Stamps: US", "260"}}},
    {"Collectibles", "4", {{"Advertising", "34"}, {"Trading Cards", "868"}}},
    {"Computers", "5", {{"Hardware", "160"}, {"Software", "18793"}}},
    {"Dolls, Figures", "6", {{"Dolls", "237"}, {"Action Figures", "246"}}},
    {"Jewelry, Gemstones", "7", {{"Jewelry: Vintage", "48579"}, {"Gemstones", "491"}}},
    {"Photo & Electronics", "8", {{"Cameras", "625"}, {"Audio", "14969"}}},
    {"Pottery & Glass", "9", {{"Pottery", "870"}, {"Glass", "50693"}}},
    {"Sports Memorabilia", "10", {{"Autographs", "51"}, {"Cards", "212"}}},
    {"Toys, Bean Bag Plush", "11", {{"Bean Bag Plush", "436"}, {"Games", "233"}}},
    {"Everything Else", "12", {{"Miscellaneous", "88433"}, {"Tools", "631"}}},
};

const QList<StarterCategory> kUAuctionStarter = {
    {"Antiques", "100", {{"Furniture", "101"}, {"Silver", "102"}}},
    {"Books", "200", {{"Fiction", "201"}, {"Non-Fiction", "202"}}},
    {"Collectibles", "300", {{"Coins", "301"}, {"Stamps", "302"}}},
    {"Computers", "400", {{"Hardware", "401"}, {"Software", "402"}}},
    {"Miscellaneous", "900", {{"General", "901"}}},
};

const QList<StarterCategory> kAmazonStarter = {
    {"Books", "", {{"Fiction", "4001"}, {"Non-Fiction", "4002"}}},
    {"Collectibles", "", {{"Coins", "4101"}, {"Stamps", "4102"}}},
    {"Computers", "", {{"Hardware", "4201"}, {"Software", "4202"}}},
    {"Music", "", {{"CDs", "4301"}, {"Records", "4302"}}},
    {"Toys & Games", "", {{"Games", "4401"}, {"Toys", "4402"}}},
};

// Inserts each group's root row (isRoot true, parent 0, isLeaf false), then its leaves with the
// root's id as parent; every row starts unchecked. The root's id is read back as max(id) right
// after its insert. That takes the newest auto-numbered row as the root, so ids must grow and
// nothing else may insert into the table in between.
Error fillCategories(db::Database& database, const QString& table, const QList<StarterCategory>& starter)
{
    const QString insert =
        QStringLiteral("INSERT INTO [%1] (name, isRoot, parent, isLeaf, number, checked) VALUES (?, ?, ?, ?, ?, No)").arg(table);
    for (const StarterCategory& group : starter) {
        if (Error e = database.execute(insert, {{{}, group.root}, {{}, true}, {{}, 0}, {{}, false}, {{}, group.rootNumber}});
            e.failed())
            return e;
        db::Recordset last = database.openSql(QStringLiteral("SELECT max(id) AS id FROM [%1]").arg(table));
        // The id is read as a Long; for an Amazon root that comes back as 7, the UPDATE below
        // stores the text "7" as its number.
        const qint64 parent = last.value(QStringLiteral("id")).toLong();
        // Amazon's top-level rows keep their own id as their number, as a category refresh stores them.
        if (QString::fromLatin1(group.rootNumber).isEmpty())
            if (Error e = database.execute(QStringLiteral("UPDATE [%1] SET number = ? WHERE id = ?").arg(table),
                                           {{{}, QString::number(parent)}, {{}, parent}});
                e.failed())
                return e;
        // Leaves carry the site's own number and point at the root just read; they are never roots
        // themselves.
        for (const auto& [name, number] : group.leaves)
            if (Error e = database.execute(insert, {{{}, name}, {{}, false}, {{}, parent}, {{}, true}, {{}, number}});
                e.failed())
                return e;
    }
    return {};
}

Error fill(db::Database& database)
{
    // Auctions and Defaults come first; the Defaults row inserted further down needs its table.
    for (const db::TableDef& table : {auctionsTable(), defaultsTable()})
        if (Error e = database.createTable(table); e.failed())
            return e;
    // Each category table gets the same Primary Key index definition on id and name that the
    // upgrade gives ShoporiumCategories.
    for (const char* name : {"eBayCategories", "uAuctionCategories", "AmazonCategories"}) {
        if (Error e = database.createTable(categoryTable(name)); e.failed())
            return e;
        if (Error e = database.createIndex(QString::fromLatin1(name),
                                           {QStringLiteral("Primary Key"), {QStringLiteral("id"), QStringLiteral("name")}, true});
            e.failed())
            return e;
    }
    if (Error e = fillCategories(database, QStringLiteral("eBayCategories"), kEbayStarter); e.failed())
        return e;
    if (Error e = fillCategories(database, QStringLiteral("uAuctionCategories"), kUAuctionStarter); e.failed())
        return e;
    if (Error e = fillCategories(database, QStringLiteral("AmazonCategories"), kAmazonStarter); e.failed())
        return e;

    if (Error e = database.createTable({QStringLiteral("EbayCountries"), {typed("id", FieldType::Long), text("name")}});
        e.failed())
        return e;
    // Incrementing before use makes the first id 1, not 0, which keeps each id equal to its list
    // position counted from 1.
    int id = 0;
    for (const char* country : kEbayCountries)
        if (Error e = database.execute(QStringLiteral("INSERT INTO EbayCountries (id, name) VALUES (?, ?)"), {{{}, ++id}, {{}, country}});
            e.failed())
            return e;

    if (Error e = database.createTable({QStringLiteral("AmazonHack"), {text("id", 50), text("link", 255)}}); e.failed())
        return e;

    // Inserted once, so a new file has the one row that editDefaults later edits.
    if (Error e = insertShippedDefaultsRow(database); e.failed())
        return e;

    // The trailing space lets each WHERE clause be appended directly.
    const QString allAuctions = QStringLiteral("SELECT DISTINCTROW Auctions.* From Auctions ");
    // CurrentAuctions here has no fixed filter; the shop items upgrade step later replaces it with
    // kCurrentAuctionsSql. SoldAuctions and UnSoldAuctions split closed rows. With no reserve, a
    // row sold when its price is above 0; with a reserve, when the price reaches it. So reserve 50
    // with price 50 is sold, and price 49 is unsold. Each Get query takes a Long myParent and
    // returns the category row whose id equals it.
    const QList<QPair<QString, QString>> queries = {
        {QStringLiteral("CurrentAuctions"),
         allAuctions + QStringLiteral("Where (Auctions.closed = No) And (IsNull([ItemNumber]) = No) And (Auctions.ItemNumber <> \"\")")},
        {QStringLiteral("NewAuctions"),
         allAuctions + QStringLiteral("WHERE (((Auctions.Closed)=No) AND ((Auctions.ItemNumber) Is Null)) OR (((Auctions.ItemNumber)=\"\"))")},
        {QStringLiteral("SoldAuctions"),
         allAuctions + QStringLiteral("WHERE (((Auctions.Closed)=Yes) AND ((IIf([reserveprice]=0,[currentprice]>0,[currentprice]>=[reserveprice]))=Yes))")},
        {QStringLiteral("UnSoldAuctions"),
         allAuctions + QStringLiteral("WHERE (((Auctions.Closed)=Yes) AND ((IIf([reserveprice]>0,[reserveprice]>[currentprice],[currentprice]=0))=Yes))")},
        {QStringLiteral("Getebaycategory"),
         QStringLiteral("PARAMETERS myParent Long; SELECT eBayCategories.id, eBayCategories.name, eBayCategories.number, "
                        "eBayCategories.parent FROM eBayCategories WHERE eBayCategories.id = [myParent]")},
        {QStringLiteral("Getuauctioncategory"),
         QStringLiteral("PARAMETERS myParent Long; SELECT uAuctionCategories.id, uAuctionCategories.name, uAuctionCategories.number, "
                        "uAuctionCategories.parent FROM uAuctionCategories WHERE uAuctionCategories.id = [myParent]")},
    };
    for (const auto& [name, sql] : queries)
        if (Error e = database.setQuery(name, sql); e.failed())
            return e;
    return {};
}

}  // namespace

// Names only the twenty original Defaults columns, so on an upgraded file this statement gives the
// added fields nothing. That is why restoreDefaultsRow writes their values afterwards. The values
// follow the column list in order.
Error insertShippedDefaultsRow(db::Database& database)
{
    // Seven-day listings, white template background with black text, United States, buyer pays
    // a fixed shipping amount, money orders accepted.
    return database.execute(QStringLiteral(
        "INSERT INTO Defaults (title, pictureurl, itemlocation, description, ebayLength, uauctionLength, amazonLength, "
        "ebayCategory, uauctionCategory, amazonCategory, ebayUserName, uAuctionUserName, amazonUserName, Template, "
        "ForeColor, BackColor, country, shipping, shipinternational, payment) "
        "VALUES (\"\", \"\", \"\", \"\", 2, 5, 2, 0, 0, 0, \"\", \"\", \"\", 0, 0, 16777215, 1, 0, No, 1)"));
}

Error writeShippedDatabase(const QString& path, const QString& password)
{
    Error error;
    // When create yields no database, its reported error is returned and nothing has been filled.
    auto database = db::Database::create(path, password, &error);
    if (!database)
        return error;
    // fill runs in a single transaction, so a failure part-way can be undone by the rollback
    // below.
    database->beginTransaction();
    error = fill(*database);
    if (error.failed()) {
        database->rollback();
        // The database object is destroyed before QFile::remove deletes the file.
        database.reset();
        QFile::remove(path);
        return error;
    }
    // On success the result is the commit's error state.
    return database->commit();
}

}  // namespace vendelo
