// Submission runs with the program's own adapters against the sandbox.
#include "app/startup_windows.h"
#include "listings/main_window.h"
#include "listings/submission_run.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/uauction_pages.h"
#include "sandbox_world.h"
#include "sites/uauction/uauction_adapter.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using views::View;

TEST(SiteSubmissionRun, SubmitAllPlacesEveryListingOnItsSiteAndEachLandsInItsView)
{
    // The world supplies the database, the state, the UI record and the sandboxed sites. The main
    // window and its startup windows are built over it, and attach links the two.
    testing::SandboxWorld world;
    StartupWindows windows{world.state, world.ui, world.browser};
    FRMmain main{world.state, world.ui, windows, world.browser};
    windows.attach(main);
    main.show();

    // Each site has its own category table; the listings use the leaves, numbered 12 and 305.
    const qint64 uRoot = world.addCategory(u"uAuctionCategories"_s, u"Lighting"_s, u"4"_s, 0);
    const qint64 uLeaf = world.addCategory(u"uAuctionCategories"_s, u"Lamps"_s, u"12"_s, uRoot);
    const qint64 sRoot = world.addCategory(u"ShoporiumCategories"_s, u"Home"_s, u"0"_s, 0);
    const qint64 sLeaf = world.addCategory(u"ShoporiumCategories"_s, u"Lamps"_s, u"305"_s, sRoot);
    db::Recordset defaults = world.database().openTable(u"Defaults"_s);
    defaults.edit();
    // The user names come from the defaults row here, while the passwords are set in state just
    // below.
    defaults.setValue(u"uAuctionUserName"_s, u"me@x.com"_s);
    defaults.setValue(u"shoporiumUserName"_s, u"me@x.com"_s);
    ASSERT_FALSE(defaults.update().failed());
    // Passwords typed earlier in this run of the program: no prompt.
    world.state.credentialsOf(Site::UAuction).password = QString::fromLatin1(sandbox::UAuctionPages::kPassword);
    world.state.credentialsOf(Site::Shoporium).password = QString::fromLatin1(sandbox::ShoporiumPages::kPassword);
    // Site 1 is uAuction and site 3 is Shoporium, and each listing goes to its own site's leaf
    // category.
    const auto listing = [&](int site, const QString& title, qint64 category, int length) {
        world.addListing({{u"site"_s, site}, {u"title"_s, title}, {u"startingprice"_s, Currency::fromWhole(5)},
                          {u"quantity"_s, 1}, {u"reserveprice"_s, Currency()}, {u"description"_s, u"Fine."_s},
                          {u"itemlocation"_s, u"Ohio"_s}, {u"length"_s, length}, {u"Category"_s, category},
                          {u"Template"_s, 0}});
    };
    listing(1, u"Banjo"_s, uLeaf, 7);
    listing(3, u"Vase"_s, sLeaf, 1);
    // The listings were added to the database after the window was built, so the view is refreshed
    // before the click.
    main.views().source(View::NewListings).refresh();

    main.SSTab1->setCurrentIndex(int(View::NewListings));
    QTest::mouseClick(main.findChild<QPushButton*>(u"CMDsubmitAll"_s), Qt::LeftButton);

    // The messages are joined into the failure output so that any unexpected one is shown.
    EXPECT_TRUE(world.ui.messages.isEmpty()) << world.messages().join(u" | "_s).toStdString();
    EXPECT_TRUE(world.ui.siteErrors.isEmpty());
    // Every new listing left the view. The auction goes to CurrentAuctions with the uAuction
    // sandbox's first item number, and the shop item goes to MallItems with 471.
    EXPECT_EQ(main.views().source(View::NewListings).recordset().recordCount(), 0);
    const db::Recordset running = main.views().source(View::CurrentAuctions).recordset();
    ASSERT_EQ(running.recordCount(), 1);
    EXPECT_EQ(running.value(u"title"_s).toText(), u"Banjo"_s);
    EXPECT_EQ(running.value(u"ItemNumber"_s).toText(), u"1000001"_s);
    const db::Recordset shop = main.views().source(View::MallItems).recordset();
    ASSERT_EQ(shop.recordCount(), 1);
    EXPECT_EQ(shop.value(u"title"_s).toText(), u"Vase"_s);
    EXPECT_EQ(shop.value(u"ItemNumber"_s).toText(), u"471"_s);
    // The progress window is hidden again once the run ends.
    EXPECT_FALSE(windows.progressWindow().isVisible());
    windows.closeAll();
}

// Takes the place of the password dialog in a run. It records every site it is asked for and
// always answers with the uAuction sandbox's password, so a second prompt lets the run carry on.
class ScriptedPrompt : public PasswordPrompt {
public:
    std::optional<QString> askPassword(Site site, const QString&, const QString&) override
    {
        asked << site;
        return QString::fromLatin1(sandbox::UAuctionPages::kPassword);
    }
    QList<Site> asked;
};

class UAuctionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two uAuction listings on the same leaf. Only the user name is set here; each test sets
        // its own password.
        const qint64 root = world.addCategory(u"uAuctionCategories"_s, u"Lighting"_s, u"4"_s, 0);
        const qint64 leaf = world.addCategory(u"uAuctionCategories"_s, u"Lamps"_s, u"12"_s, root);
        world.state.credentialsOf(Site::UAuction).userName = u"me@x.com"_s;
        for (const QString& title : {u"Banjo"_s, u"Cello"_s})
            world.addListing({{u"site"_s, 1}, {u"title"_s, title}, {u"startingprice"_s, Currency::fromWhole(5)},
                              {u"quantity"_s, 1}, {u"description"_s, u"Fine."_s}, {u"length"_s, 7},
                              {u"Category"_s, leaf}});
    }

    void submitAll()
    {
        db::Recordset view = world.view(View::NewListings);
        // Only the uAuction adapter is supplied and the other adapter slots are null; every
        // listing in these tests is a uAuction one.
        SubmissionRun run({world.state, world.ui, prompt, world.progress, {nullptr, &adapter, nullptr, nullptr}});
        run.submitAll(view);
    }

    // The titles in the CurrentAuctions view, in its order, which are the listings that were
    // placed.
    QStringList placed()
    {
        QStringList titles;
        for (db::Recordset view = world.view(View::CurrentAuctions); !view.eof(); view.moveNext())
            titles << view.value(u"title"_s).toText();
        return titles;
    }

    testing::SandboxWorld world;
    ScriptedPrompt prompt;
    MODuAuction adapter{world.services, world.progress};
};

TEST_F(UAuctionRun, NoAnswerStopsUAuctionForTheRestOfTheRun)
{
    world.state.credentialsOf(Site::UAuction).password = u"rehearse"_s;
    // An empty canned answer on the add page makes the first submission fail to connect.
    world.sandbox.setPage("/cgi-bin/additem", "");

    submitAll();

    EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(MODuAuction::kUnableToConnect)});
    // Only one request is made: after that failure the second listing is not tried, and both
    // listings stay new.
    EXPECT_EQ(world.requestsTo("/cgi-bin/additem").size(), 1u);
    EXPECT_EQ(world.view(View::NewListings).recordCount(), 2);
}

TEST_F(UAuctionRun, ASiteErrorAsksForThePasswordAgainAndTheRunGoesOn)
{
    // The wrong password draws a site error. The prompt is then asked once, and its answer is used
    // for the next listing.
    world.state.credentialsOf(Site::UAuction).password = u"mistyped"_s;

    submitAll();

    EXPECT_EQ(world.ui.siteErrors, QStringList{QString::fromLatin1(MODuAuction::kAddError)});
    EXPECT_EQ(prompt.asked, QList<Site>{Site::UAuction});
    // Only Cello is placed; the listing that met the error is not sent again.
    EXPECT_EQ(placed(), QStringList{u"Cello"_s});
}

}  // namespace
}  // namespace vendelo
