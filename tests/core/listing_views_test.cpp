/*
 * Adds auctions covering each rule the listing views apply, then opens every view and records
 * which views returned each title. Each title's list of views is compared with the expected list,
 * and the closing-time column is checked under both time zones. The add helper writes one row
 * through a record set, with optional fields stored as Null.
 */
#include "core/db/recordset.h"
#include "listings/listing_views.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;
using views::View;

namespace {

// One auction to insert, with the views it must appear in, listed in view order.
struct Listing {
    const char* name;
    int site;
    bool closed;
    // A nullopt number or price is stored as Null, not as "" or 0.
    std::optional<QString> itemNumber;
    bool fixed;
    qint64 reserve;
    std::optional<qint64> current;
    QList<View> expectedViews;
};

// All rows share the same UTC end date, so only the view rules and zones differ between them.
void add(db::Database& database, const Listing& l)
{
    db::Recordset r = database.openTable(QStringLiteral("Auctions"));
    r.addNew();
    r.setValue(QStringLiteral("title"), QString::fromLatin1(l.name));
    r.setValue(QStringLiteral("site"), l.site);
    r.setValue(QStringLiteral("closed"), l.closed);
    r.setValue(QStringLiteral("ItemNumber"), l.itemNumber ? db::Value(*l.itemNumber) : db::Value());
    r.setValue(QStringLiteral("fixed"), l.fixed);
    // Prices are given in whole currency units.
    r.setValue(QStringLiteral("reserveprice"), Currency::fromWhole(l.reserve));
    r.setValue(QStringLiteral("currentprice"), l.current ? db::Value(Currency::fromWhole(*l.current)) : db::Value());
    r.setValue(QStringLiteral("enddate"), QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));
    ASSERT_FALSE(r.update().failed());
}

}  // namespace

TEST(ListingViews, EachRowLandsInTheViewItsRuleNames)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // Row "closed, price unknown" has a Null price, so no rule matches it and its list is empty.
    const Listing rows[] = {
        {"new, no number", 0, false, std::nullopt, false, 0, 0, {View::NewListings}},
        {"new, empty number", 1, false, QString(""), false, 0, 0, {View::NewListings}},
        // The rules overlap here: an empty number is new whatever the flag, and a closed row with no
        // bid (final price 0) falls into the unsold rule whether or not it has a number.
        {"closed with empty number", 0, true, QString(""), false, 0, 0, {View::NewListings, View::Unsold}},
        {"closed with no number", 0, true, std::nullopt, false, 0, 0, {View::Unsold}},
        {"running", 0, false, QString("1001"), false, 0, 5, {View::CurrentAuctions}},
        {"shop item", 3, false, QString("S-1"), true, 0, 0, {View::MallItems}},
        {"sold, no reserve", 0, true, QString("1002"), false, 0, 12, {View::Sold}},
        {"sold, reserve met", 2, true, QString("1003"), false, 20, 20, {View::Sold}},
        {"unsold, no bids", 1, true, QString("1004"), false, 0, 0, {View::Unsold}},
        {"unsold, under reserve", 0, true, QString("1005"), false, 20, 19, {View::Unsold}},
        {"closed, price unknown", 0, true, QString("1006"), false, 0, std::nullopt, {}},
        {"site out of range", 7, false, QString("1007"), false, 0, 1, {View::CurrentAuctions}},
    };
    for (const Listing& l : rows)
        add(*database, l);

    QHash<QString, QList<View>> found;
    QHash<QString, QString> sitenames;
    // Views are numbered 0 to kViewCount - 1, so each title's found list is built in view order.
    for (int v = 0; v < views::kViewCount; ++v) {
        const QString sql = views::selectSql(View(v), views::SortOrder::Title, ClosingTime::eastern());
        // The select text must contain the view's where clause as given by whereClause.
        ASSERT_TRUE(sql.contains(views::whereClause(View(v))));
        db::Recordset r = database->openSql(sql);
        ASSERT_FALSE(r.error().failed()) << r.error().description.toStdString();
        for (; !r.eof(); r.moveNext()) {
            found[r.value(QStringLiteral("title")).toText()] << View(v);
            sitenames[r.value(QStringLiteral("title")).toText()] = r.value(QStringLiteral("Sitename")).toText();
        }
    }
    // The lists are compared in order; a title seen in no view gives an empty list.
    for (const Listing& l : rows) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(found.value(QString::fromLatin1(l.name)), l.expectedViews);
    }
    // Site 7 has no name of its own, yet it still gets a non-empty Sitename.
    EXPECT_EQ(sitenames.value(QStringLiteral("site out of range")), QStringLiteral("Shoporium"));
    EXPECT_EQ(sitenames.value(QStringLiteral("unsold, no bids")), QStringLiteral("uAuction"));
}

TEST(ListingViews, ClosingTimeFollowsTheChosenZone)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    add(*database, {"ebay", 0, false, QString("1"), false, 0, 0, {View::CurrentAuctions}});
    add(*database, {"uauction", 1, false, QString("2"), false, 0, 0, {View::CurrentAuctions}});

    struct Case {
        ClosingTime zone;
        const char* title;
        QTime shown;
    };
    // Both rows end at 10:00 UTC. The eastern form moves site 0 three hours later to 13:00 and
    // leaves site 1 at 10:00, while the pacific form shows each three hours earlier, at 10:00 and
    // 7:00.
    const Case cases[] = {
        {ClosingTime::eastern(), "uauction", QTime(10, 0)},
        {ClosingTime::pacific(), "uauction", QTime(7, 0)},
        {ClosingTime::eastern(), "ebay", QTime(13, 0)},
        {ClosingTime::pacific(), "ebay", QTime(10, 0)},
    };
    for (const Case& c : cases) {
        db::Recordset r = database->openSql(views::selectSql(View::CurrentAuctions, views::SortOrder::Title, c.zone));
        // The rows are sorted by title, so the wanted row is found by scanning.
        while (!r.eof() && r.value(QStringLiteral("title")).toText() != QLatin1String(c.title))
            r.moveNext();
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value(QStringLiteral("AdjustedDate")).toDateTime().time(), c.shown) << c.title;
    }
}
