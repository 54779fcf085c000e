/*
 * Runs MODshoporium against the sandboxed Shoporium pages and checks both the HTTP requests it
 * sends and what it writes back to the Auctions table. SetUp seeds a two-level category tree, the
 * site credentials and the shop defaults. addLamp then inserts one new listing, and each test
 * passes a recordset taken from a view to SubmitItem or RemoveItem. lamp() and password() read the
 * stored row and the kept password directly, so a test can check the result after the listing has
 * moved to another view. The adapter is declared after world because it is built from
 * world.services.
 */
#include "core/dates.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox_world.h"
#include "sites/category_lookup.h"
#include "sites/shoporium/shoporium_adapter.h"

#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using sandbox::ShoporiumPages;
using views::View;

class ShoporiumAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // addCategory takes the table, the name, the site's own category number and the parent id
        // (0 for a root) and returns the new id. The leaf's number 305 is what the request sends
        // as subcategory.
        const qint64 home = world.addCategory(u"ShoporiumCategories"_s, u"Home"_s, u"0"_s, 0);
        lamps = world.addCategory(u"ShoporiumCategories"_s, u"Lamps"_s, u"305"_s, home);
        // The sandbox accepts ShoporiumPages::kPassword; the failure cases below swap in another
        // password to get a site error.
        world.state.credentialsOf(Site::Shoporium) = {u"me@x.com"_s, QString::fromLatin1(ShoporiumPages::kPassword)};
        // The shop link is for auctions; a shop item never carries it.
        db::Recordset defaults = world.database().openTable(u"Defaults"_s);
        defaults.edit();
        // The link is switched on here so that the exact request body below proves it is left out
        // even when enabled.
        defaults.setValue(u"add_shoporium_link"_s, true);
        defaults.setValue(u"shoporium_address"_s, u"lampco"_s);
        defaults.setValue(u"shoporium_shop_name"_s, u"Lamp Co"_s);
        // An ASSERT in SetUp stops the test when the defaults row cannot be written.
        ASSERT_FALSE(defaults.update().failed());
    }

    void addLamp(qint64 category = -1)
    {
        world.addListing({{u"site"_s, 3}, {u"title"_s, u"Brass Lamp"_s}, {u"startingprice"_s, Currency::fromUnits(125000)},
                          {u"quantity"_s, 1}, {u"reserveprice"_s, Currency()},
                          {u"pictureurl"_s, u"pics.example.com/lamp.jpg"_s}, {u"description"_s, u"Works well."_s},
                          {u"length"_s, 1}, {u"Category"_s, category < 0 ? lamps : category}, {u"Template"_s, 0}});
    }

    // Reads the row by title straight from Auctions, so it still finds the row after the listing
    // leaves the NewListings view.
    db::Recordset lamp() { return world.database().openSql(u"SELECT * FROM Auctions WHERE title = 'Brass Lamp'"_s); }
    // The adapter empties this password after a site error, so tests compare it to tell whether
    // the password was kept or emptied.
    QString password() const { return world.state.credentials[size_t(Site::Shoporium)].password; }

    testing::SandboxWorld world;
    MODshoporium adapter{world.services};
    qint64 lamps = 0;
};

TEST_F(ShoporiumAdapterTest, SubmitItem_PutsTheItemIntoTheShop)
{
    addLamp();
    db::Recordset listing = world.view(View::NewListings);

    EXPECT_TRUE(adapter.SubmitItem(listing));

    EXPECT_TRUE(world.ui.messages.isEmpty());
    // There is exactly one add request. Its body is form-encoded, with spaces as + and even dots
    // escaped as %2E.
    const auto added = world.requestsTo("/sellers/add_item3.php3");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].body, "email=me%40x%2Ecom&password=rehearse&title=Brass+Lamp&description=Works+well%2E"
                             "&picture=http%3A%2F%2Fpics%2Eexample%2Ecom%2Flamp%2Ejpg&price=12.5&subcategory=305");
    const db::Recordset row = lamp();
    // 471 is the number that the sandbox's answer page carries in its item comment. fixed marks a
    // shop item, which shows in MallItems and in neither the current-auctions view nor the
    // new-listings view.
    EXPECT_EQ(row.value(u"ItemNumber"_s).toText(), u"471"_s);
    EXPECT_TRUE(row.value(u"fixed"_s).toBool());
    EXPECT_FALSE(row.value(u"closed"_s).toBool());
    EXPECT_EQ(world.view(View::MallItems).value(u"title"_s).toText(), u"Brass Lamp"_s);
    EXPECT_EQ(world.view(View::CurrentAuctions).recordCount(), 0);
    EXPECT_EQ(world.view(View::NewListings).recordCount(), 0);
}

TEST_F(ShoporiumAdapterTest, SubmitItem_FailuresShowTheirMessageAndLeaveTheListingNew)
{
    // Each case gives its input (canned answer, password, whether the category is missing) and the
    // expected messages, site errors and whether the password survives.
    struct Case {
        const char* name;
        std::string answer;  // canned answer; "-" for the sandbox's own
        QString password;
        bool categoryGone;
        QStringList messages;
        QStringList siteErrors;
        bool passwordKept;
    };
    const QString rehearse = QString::fromLatin1(ShoporiumPages::kPassword);
    const Case cases[] = {
        {"the category row is gone", "-", rehearse, true, {QString::fromLatin1(kCategoryNoLongerValid)}, {}, true},
        {"no answer", "", rehearse, false, {QString::fromLatin1(MODshoporium::kUnableToConnect)}, {}, true},
        {"an answer without the item comment", "-", u"wrong"_s, false, {}, {QString::fromLatin1(MODshoporium::kSubmitError)},
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset sandbox, an empty Auctions table and no messages, so
        // lamp() and the request count see only this case.
        world.sandbox.reset();
        world.database().execute(u"DELETE FROM Auctions"_s);
        world.ui.messages.clear();
        world.ui.siteErrors.clear();
        // An empty canned answer makes the adapter report that it could not connect. "-" keeps the
        // sandbox's own page, which has no item comment when the password is wrong.
        if (c.answer != "-")
            world.sandbox.setPage("/sellers/add_item3.php3", c.answer);
        world.state.credentialsOf(Site::Shoporium).password = c.password;
        addLamp(c.categoryGone ? 99999 : lamps);
        db::Recordset listing = world.view(View::NewListings);

        EXPECT_FALSE(adapter.SubmitItem(listing)) << c.name;

        EXPECT_EQ(world.messages(), c.messages) << c.name;
        EXPECT_EQ(world.ui.siteErrors, c.siteErrors) << c.name;
        // A missing category is caught before any request is sent.
        EXPECT_EQ(world.requestsTo("/sellers/add_item3.php3").size(), c.categoryGone ? 0u : 1u) << c.name;
        // Only the site-error case empties the password; a missing category or no answer keeps it.
        EXPECT_EQ(password(), c.passwordKept ? c.password : QString()) << c.name;
        // Every failure leaves the listing new, with no item number and not fixed.
        EXPECT_TRUE(lamp().value(u"ItemNumber"_s).isNull()) << c.name;
        EXPECT_FALSE(lamp().value(u"fixed"_s).toBool()) << c.name;
    }
}

TEST_F(ShoporiumAdapterTest, RemoveItem_StampsTheMomentOfRemovalOnlyOnConfirmation)
{
    addLamp();
    db::Recordset listing = world.view(View::NewListings);
    // The item has to be in the shop first, so that MallItems has a record to hand to RemoveItem.
    ASSERT_TRUE(adapter.SubmitItem(listing));
    // Reopens MallItems on each call, so the final count reflects the stored rows.
    auto shopItem = [&] { return world.view(View::MallItems); };

    // An unknown item: the site-error report, the password emptied, the record unchanged.
    db::Recordset item = shopItem();
    EXPECT_FALSE(adapter.RemoveItem(u"999"_s, item));
    EXPECT_EQ(world.ui.siteErrors, QStringList{QString::fromLatin1(MODshoporium::kRemoveError)});
    EXPECT_EQ(password(), QString());
    EXPECT_TRUE(lamp().value(u"fixed"_s).toBool());

    // No answer: the message, the password kept, the record unchanged.
    world.state.credentialsOf(Site::Shoporium).password = QString::fromLatin1(ShoporiumPages::kPassword);
    world.sandbox.setPage("/sellers/remove_item2.php3", "");
    EXPECT_FALSE(adapter.RemoveItem(u"471"_s, item));
    EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(MODshoporium::kUnableToConnect)});
    EXPECT_EQ(password(), QString::fromLatin1(ShoporiumPages::kPassword));
    EXPECT_TRUE(lamp().value(u"fixed"_s).toBool());

    // reset drops the canned empty page. Item 471 is then put back into the sandbox's shop pages,
    // while the sandbox lock is held, so that the removal is confirmed.
    world.sandbox.reset();
    {
        auto& pages = world.site<ShoporiumPages>();
        const auto lock = world.sandbox.lock();
        pages.items["471"] = {"me@x.com", "Brass Lamp", "", "", "12.5", "305", true};
    }
    // A fixed clock makes the stored end date exact, because RemoveItem stamps world.clock.
    world.clock = QDateTime(QDate(2003, 6, 7), QTime(8, 9, 10));
    EXPECT_TRUE(adapter.RemoveItem(u"471"_s, item));
    // back() takes the last remove request, which is the one that succeeded.
    EXPECT_EQ(world.requestsTo("/sellers/remove_item2.php3").back().body, "email=me%40x%2Ecom&password=rehearse&iid=471");
    const db::Recordset row = lamp();
    // A confirmed removal clears fixed, sets closed and stores the clock's moment as enddate, and
    // that takes the item out of MallItems.
    EXPECT_FALSE(row.value(u"fixed"_s).toBool());
    EXPECT_TRUE(row.value(u"closed"_s).toBool());
    EXPECT_EQ(dates::toStorage(row.value(u"enddate"_s).toDateTime()), u"2003-06-07 08:09:10"_s);
    EXPECT_EQ(shopItem().recordCount(), 0);
}

}  // namespace
}  // namespace vendelo
