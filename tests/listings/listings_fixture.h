#pragma once

#include "core/app_state.h"
#include "core/db/recordset.h"
#include "listings/listing_commands.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vendelo::testing {

struct ListingRow {
    int site;
    const char* title;
    const char* itemNumber;  // nullptr for Null
    bool closed;
    bool fixed;
    qint64 reserve;
    std::optional<qint64> current;
    const char* enddate;  // stored form, site's own zone
    qint64 startingPrice = 10;
};

inline void addListing(db::Database& database, const ListingRow& row)
{
    db::Recordset r = database.openTable(QStringLiteral("Auctions"));
    r.addNew();
    r.setValue(QStringLiteral("site"), row.site);
    r.setValue(QStringLiteral("title"), QString::fromUtf8(row.title));
    r.setValue(QStringLiteral("ItemNumber"), row.itemNumber ? db::Value(row.itemNumber) : db::Value());
    r.setValue(QStringLiteral("closed"), row.closed);
    r.setValue(QStringLiteral("fixed"), row.fixed);
    r.setValue(QStringLiteral("startingprice"), Currency::fromWhole(row.startingPrice));
    r.setValue(QStringLiteral("reserveprice"), Currency::fromWhole(row.reserve));
    r.setValue(QStringLiteral("currentprice"), row.current ? db::Value(Currency::fromWhole(*row.current)) : db::Value());
    r.setValue(QStringLiteral("enddate"), row.enddate ? db::Value(row.enddate) : db::Value());
    ASSERT_FALSE(r.update().failed());
}

// Listings for every view. Closing times in the sites' own zones: uAuction Eastern, the others Pacific.
inline const QList<ListingRow>& sampleListings()
{
    static const QList<ListingRow> rows = {
        // running auctions
        {0, "Camera", "300", false, false, 0, 0, "2003-05-01 10:00:00"},
        {1, "Banjo", "100", false, false, 0, 0, "2003-05-01 10:00:00"},
        {2, "Atlas", "200", false, false, 0, 0, "2003-05-02 08:00:00"},
        // shop items
        {3, "Vase", "S2", false, true, 0, 0, "2003-06-01 00:00:00", 25},
        {3, "Lamp", "S1", false, true, 0, 0, "2003-06-02 00:00:00", 1234},
        // new listings: no item number yet; an item number "" counts as new even when closed; site 7 shows as Shoporium
        {0, "Zither", nullptr, false, false, 0, std::nullopt, nullptr, 5},
        {7, "Kettle", "", true, false, 0, std::nullopt, nullptr, 7},
        // sold: over the reserve, or any price without one
        {0, "Mug", "400", true, false, 0, 5, "2003-04-01 10:00:00"},
        {1, "Mug", "401", true, false, 0, 6, "2003-04-01 12:00:00"},
        {0, "Clock", "402", true, false, 10, 10, "2003-03-01 10:00:00"},
        // unsold: under the reserve, or no price without one
        {0, "Rake", "500", true, false, 20, 10, "2003-02-01 10:00:00"},
        {2, "Hoe", "501", true, false, 0, 0, "2003-02-02 10:00:00"},
        // closed without a price: in no view
        {0, "Ghost", "600", true, false, 0, std::nullopt, "2003-01-01 10:00:00"},
    };
    return rows;
}

// A program folder with an upgraded database, as after the first start.
struct ListingsWorld {
    TestFolder folder;
    AppState state;
    FakeUserInterface ui;

    explicit ListingsWorld(bool withListings = true)
    {
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = openUpgraded(folder);
        if (withListings)
            for (const ListingRow& row : sampleListings())
                addListing(*state.database, row);
    }
};

// Records which command of the other windows was asked for.
class FakeListingCommands : public ListingCommands {
public:
    QStringList calls;
    void showEditor(int formType) override { calls << QStringLiteral("editor %1").arg(formType); }
    void showDetails(int formType) override { calls << QStringLiteral("details %1").arg(formType); }
    void submitOneListing() override { calls << QStringLiteral("submit one"); }
    void submitAllListings() override { calls << QStringLiteral("submit all"); }
    void runListingAction(ListingAction action) override { calls << QStringLiteral("action %1").arg(int(action)); }
    void updateAuctions() override { calls << QStringLiteral("update auctions"); }
    void updateCategories(Site site) override { calls << QStringLiteral("categories %1").arg(int(site)); }
    void editDefaults() override { calls << QStringLiteral("defaults"); }
    bool hasUnsavedWork() const override { return unsavedWork; }
    bool unsavedWork = false;
};

}  // namespace vendelo::testing
