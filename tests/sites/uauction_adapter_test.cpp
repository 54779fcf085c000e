/*
 * Drives MODuAuction's SubmitListing and EndListing against the sandbox's uAuction pages. The
 * tests check the form bodies it posts, the row it stores, the messages and site errors it
 * reports, and whether it clears the stored password. The fixture adds a two-level category, root
 * 4 with leaf 12 under it, stores uAuction credentials with the password the sandbox accepts and
 * fixes the sandbox's clock. Each test adds listings, finds them in the new listings view and
 * hands that positioned recordset to the adapter. An emptied password is how these tests see that
 * the adapter ended the session.
 */
#include "core/dates.h"
#include "sandbox/uauction_pages.h"
#include "sandbox_world.h"
#include "sites/category_lookup.h"
#include "sites/uauction/uauction_adapter.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono;
using sandbox::UAuctionPages;
using views::View;

class UAuctionAdapterTest : public ::testing::Test {
protected:
    // The leaf's parent is the root's record id, so submitting under the leaf posts both the
    // root's number and the leaf's.
    void SetUp() override
    {
        root = world.addCategory(u"uAuctionCategories"_s, u"Lighting"_s, u"4"_s, 0);
        leaf = world.addCategory(u"uAuctionCategories"_s, u"Lamps"_s, u"12"_s, root);
        world.state.credentialsOf(Site::UAuction) = {u"me@x.com"_s, QString::fromLatin1(UAuctionPages::kPassword)};
        // 8/8/99 9:30:00 PM Eastern; a seven-day auction closes a week later.
        auto& pages = world.site<UAuctionPages>();
        // The clock is set while holding the sandbox's lock, as is every access to its pages in
        // these tests.
        const auto lock = world.sandbox.lock();
        pages.setNow(sys_days{year{1999} / 8 / 9} + hours(2) + minutes(30));
    }

    // Adds a new listing with a starting price of 125000 units, that is 12.50, which the adapter
    // posts as 12%2E5. A negative category, the default, stands for the fixture's leaf. Other ids
    // are used as given, including ones that are not valid leaves.
    void addLamp(const QString& title = u"Brass Lamp"_s, qint64 category = -1)
    {
        world.addListing({{u"site"_s, 1}, {u"title"_s, title}, {u"startingprice"_s, Currency::fromUnits(125000)},
                          {u"quantity"_s, 1}, {u"reserveprice"_s, Currency()}, {u"pictureurl"_s, QString()},
                          {u"description"_s, u"Works well."_s}, {u"itemlocation"_s, u"Ohio"_s}, {u"length"_s, 7},
                          {u"Category"_s, category < 0 ? leaf : category}, {u"Template"_s, 0}});
    }

    // The new listings view positioned on the listing with this title.
    db::Recordset newListingTitled(const QString& title)
    {
        // Walks the view to the first row with that title. A miss is recorded as a failure, and
        // the view is returned at its end.
        db::Recordset view = world.view(View::NewListings);
        while (!view.eof() && view.value(u"title"_s).toText() != title)
            view.moveNext();
        EXPECT_FALSE(view.eof()) << title.toStdString();
        return view;
    }

    db::Recordset rowTitled(const QString& title)
    {
        // Reads the stored row directly rather than through a view, so its fields can be checked
        // whichever view the listing now falls in.
        return world.database().openSql(u"SELECT * FROM Auctions WHERE title = ?"_s, {{{}, title}});
    }

    // Returns the stored uAuction password; the tests read an empty one as the adapter having
    // ended the session.
    QString password() const { return world.state.credentials[size_t(Site::UAuction)].password; }

    testing::SandboxWorld world;
    // Declared after world, so it is built from the world's services and progress only once they
    // exist.
    MODuAuction adapter{world.services, world.progress};
    qint64 root = 0;
    qint64 leaf = 0;
};

TEST_F(UAuctionAdapterTest, SubmitListing_PostsTheListingAcceptsThePreviewAndStoresTheItem)
{
    addLamp();
    db::Recordset listing = newListingTitled(u"Brass Lamp"_s);

    EXPECT_TRUE(adapter.SubmitListing(listing));

    // A clean submission reports nothing to the user, neither a message nor a site error.
    EXPECT_TRUE(world.ui.messages.isEmpty());
    EXPECT_TRUE(world.ui.siteErrors.isEmpty());
    const auto added = world.requestsTo("/cgi-bin/additem");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].method, "POST");
    // Quantity 1 posts an empty QUANTITY, and the description is followed by the footer markup.
    // CATEGORY carries the root's number and SUB4 the leaf's.
    EXPECT_TRUE(added[0].body.starts_with("EMAIL=me%40x%2Ecom&PASSWORD=rehearse&TITLE=Brass+Lamp&PRICE=12%2E5&QUANTITY=&"
                                          "RESERVEPRICE=&PICURL=&DESCRIPTION=Works+well%2E<br><br><center>"))
        << added[0].body;
    EXPECT_TRUE(added[0].body.ends_with("</center>&SHIPFROM=Ohio&LENGTH=7&CATEGORY=4&SUB4=12")) << added[0].body;
    const auto accepted = world.requestsTo("/cgi-bin/acceptlisting");
    ASSERT_EQ(accepted.size(), 1u);
    // The acceptance posts back the key that the preview page carried.
    EXPECT_EQ(accepted[0].body, "TEMP=UA1");

    const db::Recordset row = rowTitled(u"Brass Lamp"_s);
    // 1000001 is the number the sandbox gives its first accepted item.
    EXPECT_EQ(row.value(u"ItemNumber"_s).toText(), u"1000001"_s);
    // "8/15/99 9:30:00 PM EST", stored in Eastern time as shown.
    EXPECT_EQ(row.value(u"enddate"_s).toDateTime(), dates::wallClock(QDate(1999, 8, 15), QTime(21, 30)));
    // The run-time fields are written as zero values, not left null.
    for (const char* zeroed : {"currentprice", "numbids", "highbidder", "dutchbidders"})
        EXPECT_FALSE(row.value(QString::fromLatin1(zeroed)).isNull()) << zeroed;
    EXPECT_EQ(row.value(u"currentprice"_s).toCurrency(), Currency());
    EXPECT_EQ(row.value(u"numbids"_s).toLong(), 0);
    EXPECT_EQ(row.value(u"highbidder"_s).toText(), QString());
    EXPECT_EQ(row.value(u"dutchbidders"_s).toText(), QString());
    EXPECT_FALSE(row.value(u"closed"_s).toBool());
    // Once it has an item number, the listing leaves the new listings view and shows as running.
    EXPECT_EQ(world.view(View::CurrentAuctions).value(u"title"_s).toText(), u"Brass Lamp"_s);
    EXPECT_EQ(world.view(View::NewListings).recordCount(), 0);

    // The item map is read only while the lock is held.
    const auto& items = world.site<UAuctionPages>().items;
    const auto lock = world.sandbox.lock();
    ASSERT_EQ(items.count("1000001"), 1u);
    EXPECT_EQ(items.at("1000001").title, "Brass Lamp");
    EXPECT_EQ(items.at("1000001").subcategory, "12");
}

TEST_F(UAuctionAdapterTest, SubmitListing_StoresTheAnswerOnItsListingWhenTheViewIsReadAgainMeanwhile)
{
    addLamp(u"A Candle"_s);
    addLamp(u"B Lantern"_s);
    db::Recordset listing = newListingTitled(u"B Lantern"_s);
    // A refresh of the view while uAuction answers puts its current row back on the first listing.
    QTimer::singleShot(0, [&listing] { listing.requery(); });

    // The zero-delay timer fires when the Qt event loop next runs, which the test expects while
    // the adapter waits for uAuction. The item number must still land on B Lantern, and A Candle,
    // where the cursor then sits, must stay without one.
    EXPECT_TRUE(adapter.SubmitListing(listing));

    EXPECT_EQ(rowTitled(u"B Lantern"_s).value(u"ItemNumber"_s).toText(), u"1000001"_s);
    EXPECT_TRUE(rowTitled(u"A Candle"_s).value(u"ItemNumber"_s).isNull());
}

TEST_F(UAuctionAdapterTest, SubmitListing_ReadsTheLeafNumberAsAWholeNumber)
{
    // This leaf number has a space and a leading zero, yet it must still post as SUB4=12.
    const qint64 padded = world.addCategory(u"uAuctionCategories"_s, u"Lamps, padded"_s, u" 012"_s, root);
    addLamp(u"Brass Lamp"_s, padded);
    db::Recordset listing = newListingTitled(u"Brass Lamp"_s);

    EXPECT_TRUE(adapter.SubmitListing(listing));

    const auto added = world.requestsTo("/cgi-bin/additem");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(added[0].body.ends_with("&CATEGORY=4&SUB4=12")) << added[0].body;
}

TEST_F(UAuctionAdapterTest, SubmitListing_ACategoryThatIsGonePostsNothingAndTheRunGoesOn)
{
    // One category whose parent id names no record, and one whose number is not a whole number.
    const qint64 orphan = world.addCategory(u"uAuctionCategories"_s, u"Orphan"_s, u"7"_s, 99999);
    const qint64 notANumber = world.addCategory(u"uAuctionCategories"_s, u"Odd"_s, u"7a"_s, root);
    // None of these can be used: 0 and 99998 name no category, the orphan's parent row is missing,
    // the root has no parent category, and 7a is no number. SubmitListing still returns true, so a
    // batch goes on, but it posts nothing and shows the one category message.
    for (const qint64 category : {qint64(0), qint64(99998), orphan, root, notANumber}) {
        world.database().execute(u"DELETE FROM Auctions"_s);
        world.ui.messages.clear();
        addLamp(u"Brass Lamp"_s, category);
        db::Recordset listing = newListingTitled(u"Brass Lamp"_s);

        EXPECT_TRUE(adapter.SubmitListing(listing)) << category;

        EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(kCategoryNoLongerValid)}) << category;
        EXPECT_TRUE(world.sandbox.requests().empty()) << category;
        EXPECT_TRUE(rowTitled(u"Brass Lamp"_s).value(u"ItemNumber"_s).isNull()) << category;
        // A bad category leaves the session alone: the password is untouched.
        EXPECT_EQ(password(), QString::fromLatin1(UAuctionPages::kPassword));
    }
}

TEST_F(UAuctionAdapterTest, SubmitListing_FailuresLeaveTheListingNew)
{
    // stop sets the progress Stop flag before the call, result is what SubmitListing must return,
    // and acceptancePosts counts the posts to /cgi-bin/acceptlisting.
    struct Case {
        const char* name;
        std::string listingAnswer;     // canned answer of /cgi-bin/additem; "-" for the sandbox's own
        std::string acceptanceAnswer;  // canned answer of /cgi-bin/acceptlisting; "-" for the sandbox's own
        QString password;
        bool stop;
        bool result;
        QStringList messages;
        QStringList siteErrors;
        size_t acceptancePosts;
    };
    const QString rehearse = QString::fromLatin1(UAuctionPages::kPassword);
    const QStringList addError{QString::fromLatin1(MODuAuction::kAddError)};
    const QStringList unable{QString::fromLatin1(MODuAuction::kUnableToConnect)};
    // A missing answer returns false with the connection message and no site error. An answer that
    // is present but unreadable returns true and reports the add error as a site error, which
    // clears the password. With Stop set the call returns false and reports nothing, even when the
    // answer is also empty.
    const Case cases[] = {
        {"no answer to the listing post", "", "-", rehearse, false, false, unable, {}, 0},
        {"no answer to the acceptance", "-", "", rehearse, false, false, unable, {}, 1},
        {"an error page for a wrong password", "-", "-", u"wrong"_s, false, true, {}, addError, 0},
        {"the key without a closing time", "<INPUT TYPE=HIDDEN NAME=TEMP VALUE=k1>", "-", rehearse, false, true, {}, addError, 0},
        {"a closing time that is not a date",
         "<INPUT TYPE=HIDDEN NAME=TEMP VALUE=k1>Date Auction Ends</TD><TD ALIGN=RIGHT>next week EST</TD>", "-", rehearse,
         false, true, {}, addError, 0},
        {"an acceptance without the item number", "-", "<HTML>Sorry, the listing has expired.</HTML>", rehearse, false, true,
         {}, addError, 1},
        {"Stop pressed during the listing post", "-", "-", rehearse, true, false, {}, {}, 0},
        {"Stop wins over an empty answer", "", "-", rehearse, true, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Clears the canned pages and logged requests left by the previous case, so the counts
        // here cover this case only.
        world.sandbox.reset();
        world.database().execute(u"DELETE FROM Auctions"_s);
        world.ui.messages.clear();
        world.ui.siteErrors.clear();
        // A dash keeps the sandbox's own page for that path.
        if (c.listingAnswer != "-")
            world.sandbox.setPage("/cgi-bin/additem", c.listingAnswer);
        if (c.acceptanceAnswer != "-")
            world.sandbox.setPage("/cgi-bin/acceptlisting", c.acceptanceAnswer);
        world.state.credentialsOf(Site::UAuction).password = c.password;
        world.progress.stop = c.stop;
        addLamp();
        db::Recordset listing = newListingTitled(u"Brass Lamp"_s);

        EXPECT_EQ(adapter.SubmitListing(listing), c.result) << c.name;

        EXPECT_EQ(world.messages(), c.messages) << c.name;
        EXPECT_EQ(world.ui.siteErrors, c.siteErrors) << c.name;
        EXPECT_EQ(world.requestsTo("/cgi-bin/acceptlisting").size(), c.acceptancePosts) << c.name;
        // Only a site-error report ends the session.
        EXPECT_EQ(password(), c.siteErrors.isEmpty() ? c.password : QString()) << c.name;
        // In every case the listing stays new and has no item number.
        EXPECT_EQ(world.view(View::NewListings).recordCount(), 1) << c.name;
        EXPECT_TRUE(rowTitled(u"Brass Lamp"_s).value(u"ItemNumber"_s).isNull()) << c.name;
    }
    // Clears the Stop flag that the last case left set.
    world.progress.stop = false;
}

TEST_F(UAuctionAdapterTest, SubmitListing_ViewErrorShowsTheAnswerWithThePasswordMasked)
{
    // The canned error page quotes the password in use.
    world.sandbox.setPage("/cgi-bin/additem", "<P>Bad password wrong-one for me@x.com</P>");
    world.state.credentialsOf(Site::UAuction).password = u"wrong-one"_s;
    // This scripted answer to the site-error prompt makes the adapter write error.htm in the app
    // folder and start one launch.
    world.ui.siteErrorAnswers = {1};
    addLamp();
    db::Recordset listing = newListingTitled(u"Brass Lamp"_s);

    EXPECT_TRUE(adapter.SubmitListing(listing));

    QFile page(world.state.appFolder + u"error.htm"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray written = page.readAll();
    // The nine-character password shows as eight asterisks, and its real text appears nowhere in
    // the written file.
    EXPECT_TRUE(written.startsWith("<P>Bad password ******** for me@x.com</P>")) << written.constData();
    EXPECT_FALSE(written.contains("wrong-one"));
    ASSERT_EQ(world.launcher.started.size(), 1);
    // The site error still ends the session.
    EXPECT_EQ(password(), QString());
}

TEST_F(UAuctionAdapterTest, EndListing_ClosesTheListingOnlyOnUAuctionsConfirmation)
{
    addLamp(u"A Candle"_s);
    addLamp(u"B Lantern"_s);
    // Both listings are submitted first and take items 1000001 and 1000002 in that order.
    for (const QString& title : {u"A Candle"_s, u"B Lantern"_s}) {
        db::Recordset listing = newListingTitled(title);
        ASSERT_TRUE(adapter.SubmitListing(listing));
    }
    auto running = [&](const QString& title) {
        db::Recordset view = world.view(View::CurrentAuctions);
        while (!view.eof() && view.value(u"title"_s).toText() != title)
            view.moveNext();
        return view;
    };
    auto closed = [&](const QString& title) { return rowTitled(title).value(u"closed"_s).toBool(); };

    db::Recordset candle = running(u"A Candle"_s);
    // Ending posts the credentials and item number to /cgi-bin/end and closes the row only once
    // the confirmation text comes back; the sandbox marks its own item ended.
    EXPECT_TRUE(adapter.EndListing(u"1000001"_s, candle));
    EXPECT_TRUE(closed(u"A Candle"_s));
    EXPECT_EQ(world.requestsTo("/cgi-bin/end").back().body, "EMAIL=me%40x%2Ecom&PASSWORD=rehearse&ITEM=1000001");
    {
        auto& pages = world.site<UAuctionPages>();
        const auto lock = world.sandbox.lock();
        EXPECT_TRUE(pages.items.at("1000001").ended);
    }

    // An answer without "Your Auction Has Been Ended" leaves the record alone.
    db::Recordset lantern = running(u"B Lantern"_s);
    // Ending an item the sandbox doesn't know returns false, reports the end error as a site error
    // and clears the password.
    EXPECT_FALSE(adapter.EndListing(u"999"_s, lantern));
    EXPECT_EQ(world.ui.siteErrors, QStringList{QString::fromLatin1(MODuAuction::kEndError)});
    EXPECT_EQ(password(), QString());
    EXPECT_FALSE(closed(u"B Lantern"_s));

    // The password is restored because the previous step cleared it, and /cgi-bin/end is then
    // canned empty.
    world.state.credentialsOf(Site::UAuction).password = QString::fromLatin1(UAuctionPages::kPassword);
    world.sandbox.setPage("/cgi-bin/end", "");
    EXPECT_FALSE(adapter.EndListing(u"1000002"_s, lantern));
    // No answer counts as a connection failure: a plain message, no site error, and the password
    // is kept.
    EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(MODuAuction::kUnableToConnect)});
    EXPECT_EQ(password(), QString::fromLatin1(UAuctionPages::kPassword));
    EXPECT_FALSE(closed(u"B Lantern"_s));
}

}  // namespace
}  // namespace vendelo
