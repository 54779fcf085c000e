// A final post that gets no answer may still have placed the listing: the listing is marked, and
// sending it again is the user's choice.
#include "core/schema_upgrade.h"
#include "listings/submission_run.h"
#include "sandbox/amazon_pages.h"
#include "sandbox/ebay_pages.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/uauction_pages.h"
#include "sandbox_world.h"
#include "sites/amazon/mod_amazon.h"
#include "sites/ebay/ebay_adapter.h"
#include "sites/shoporium/shoporium_adapter.h"
#include "sites/uauction/uauction_adapter.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using views::View;

// Every site's password is stored in SetUp, so these runs should never ask for one; a call records
// a test failure and returns std::nullopt instead of a password.
class NoPasswordPrompt : public PasswordPrompt {
public:
    std::optional<QString> askPassword(Site, const QString&, const QString&) override
    {
        ADD_FAILURE() << "no password prompt expected";
        return std::nullopt;
    }
};

// One row per site: the path and query of its final post, the message the run shows when that post
// gets no answer, and the view where the placed listing then appears.
struct SiteCase {
    Site site;
    const char* finalTarget;  // the final post, path and query as sent
    const char* unableToConnect;
    View placedIn;
};

// The Shoporium row expects the placed listing in MallItems, while the other three expect
// CurrentAuctions.
const SiteCase kSites[] = {
    {Site::EBay, "/aw-cgi/eBayISAPI.dll?AddNewItem", MODeBay::kNoConnection, View::CurrentAuctions},
    {Site::UAuction, "/cgi-bin/acceptlisting", MODuAuction::kUnableToConnect, View::CurrentAuctions},
    {Site::Amazon, "/exec/varzea/new-auction-submit/834-2642045-6342399", MODamazon::kUnableToConnect,
     View::CurrentAuctions},
    {Site::Shoporium, "/sellers/add_item3.php3", MODshoporium::kUnableToConnect, View::MallItems},
};

// Each test gets its own sandbox world holding one leaf category per site, stored defaults and a
// password for every site, so a submission run can reach each site's final post without prompting.
class UnansweredFinalPost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // addListing picks a category with categories[size_t(site)], so each slot must hold the
        // leaf of the site whose enum value equals that index; the root is added first so its id
        // can be given as the leaf's parent.
        const qint64 uRoot = world.addCategory(u"uAuctionCategories"_s, u"Lighting"_s, u"4"_s, 0);
        categories[1] = world.addCategory(u"uAuctionCategories"_s, u"Lamps"_s, u"12"_s, uRoot);
        const qint64 sRoot = world.addCategory(u"ShoporiumCategories"_s, u"Home"_s, u"0"_s, 0);
        categories[3] = world.addCategory(u"ShoporiumCategories"_s, u"Lamps"_s, u"305"_s, sRoot);
        // The Amazon category is inserted with plain SQL and its id is read back with max(id),
        // taking the newest row as this one.
        ASSERT_FALSE(world.database()
                         .execute(u"INSERT INTO AmazonCategories (name, isRoot, parent, isLeaf, number) "
                                  "VALUES (\"Lamps\", No, 0, Yes, \"4321\")"_s)
                         .failed());
        categories[2] = world.database().openSql(u"SELECT max(id) FROM AmazonCategories"_s).value(0).toLong();
        // The eBay category is not added but looked up by name among the rows the shipped database
        // already holds; the ASSERT_GT stops the test when none is found and the value is 0.
        categories[0] = world.database()
                            .openSql(u"SELECT id FROM eBayCategories WHERE name = ?"_s, {{{}, u"Coins: US"_s}})
                            .value(0)
                            .toLong();
        ASSERT_GT(categories[0], 0);

        // The current Defaults record is edited in place, giving the user names and listing
        // defaults the site forms are filled from.
        db::Recordset defaults = world.database().openTable(u"Defaults"_s);
        defaults.edit();
        const QList<QPair<QString, db::Value>> values = {
            {u"ebayUserName"_s, u"seller"_s}, {u"uAuctionUserName"_s, u"me@x.com"_s},
            {u"amazonUserName"_s, u"a@x.com"_s}, {u"shoporiumUserName"_s, u"me@x.com"_s},
            {u"amazonzipcode"_s, u"02134"_s}, {u"payment"_s, 33}, {u"shipping"_s, 0},
            {u"shipinternational"_s, false}, {u"amazoncountry"_s, 1}, {u"country"_s, 1}, {u"eBayRegion"_s, 2}};
        for (const auto& [name, value] : values)
            defaults.setValue(name, value);
        ASSERT_FALSE(defaults.update().failed());
        // Two of these passwords come from the sandbox page classes' own constants, so each site
        // accepts the login.
        world.state.credentialsOf(Site::EBay).password = u"pw"_s;
        world.state.credentialsOf(Site::UAuction).password = QString::fromLatin1(sandbox::UAuctionPages::kPassword);
        world.state.credentialsOf(Site::Amazon).password = u"pa ss&1"_s;
        world.state.credentialsOf(Site::Shoporium).password = QString::fromLatin1(sandbox::ShoporiumPages::kPassword);
    }

    void addListing(Site site, const QString& title)
    {
        // Builds a one-item listing for the given site in that site's category, with a starting
        // price of 5 whole units and an empty Currency as reserve.
        world.addListing({{u"site"_s, int(site)}, {u"title"_s, title}, {u"startingprice"_s, Currency::fromWhole(5)},
                          {u"quantity"_s, 1}, {u"reserveprice"_s, Currency()}, {u"description"_s, u"Fine."_s},
                          {u"itemlocation"_s, u"Ohio"_s}, {u"length"_s, 7}, {u"Category"_s, categories[size_t(site)]},
                          {u"Template"_s, 0}, {u"pictureurl"_s, u""_s}, {u"eBayGallery"_s, false},
                          {u"eBayRelisted"_s, false}, {u"eBayRelistItem"_s, u""_s}});
    }

    // The view is reopened and a new run is built on each call, so no run object is reused across
    // the three submissions of the first test; only the first NewListings record is sent.
    void submitFirstNewListing()
    {
        const db::Recordset view = world.view(View::NewListings);
        SubmissionRun run({world.state, world.ui, prompt, world.progress, {&ebay, &uAuction, &amazon, &shoporium}});
        run.submitOne(view);
    }

    // A null value means the listing carries no mark; otherwise it holds the time stored when the
    // final post went unanswered, which the tests compare with world.clock.
    db::Value mark(const QString& title)
    {
        return world.database()
            .openSql(u"SELECT unansweredPost FROM Auctions WHERE title = ?"_s, {{{}, title}})
            .value(0);
    }

    testing::SandboxWorld world;
    NoPasswordPrompt prompt;
    MODeBay ebay{world.services, world.progress};
    MODuAuction uAuction{world.services, world.progress};
    MODamazon amazon{world.services, world.progress};
    MODshoporium shoporium{world.services};
    std::array<qint64, kSiteCount> categories{};
};

TEST_F(UnansweredFinalPost, IsMarkedThenNoSkipsItAndYesSendsItAgainAndClearsTheMark)
{
    for (const SiteCase& c : kSites) {
        const QString title = u"Lamp %1"_s.arg(int(c.site));
        SCOPED_TRACE(title.toStdString());
        // Auctions is emptied for each site so that NewListings holds only this site's listing and
        // the run picks it.
        ASSERT_FALSE(world.database().execute(u"DELETE FROM Auctions"_s).failed());
        addListing(c.site, title);
        world.ui.messages.clear();
        world.ui.questions.clear();

        // The final post is made, but its answer is lost.
        world.sandbox.dropNextAnswer(c.finalTarget);
        submitFirstNewListing();
        EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(c.unableToConnect)});
        // Counting requests to the final target shows the post went out exactly once, with no
        // retry after the lost answer.
        const auto requests = world.sandbox.requests();
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                                [&c](const sandbox::LoggedRequest& r) { return r.target == c.finalTarget; }),
                  1);
        EXPECT_EQ(mark(title), db::Value(world.clock));
        // The unanswered listing stays among the new listings until the user decides.
        EXPECT_EQ(world.view(View::NewListings).recordCount(), 1);

        // No: nothing goes out, the mark stays.
        world.sandbox.clearLog();
        world.ui.messages.clear();
        // One scripted No; FakeUserInterface hands out answers in order and removes each one it
        // uses.
        world.ui.yesNoAnswers = {false};
        submitFirstNewListing();
        EXPECT_EQ(world.ui.questions, QStringList{SubmissionRun::resendQuestion(c.site)});
        // The log was cleared just before, so an empty log means nothing at all was sent after the
        // No.
        EXPECT_TRUE(world.sandbox.requests().empty());
        EXPECT_TRUE(world.messages().isEmpty());
        EXPECT_EQ(mark(title), db::Value(world.clock));

        // Yes: sent again and placed; the definite answer clears the mark.
        world.ui.questions.clear();
        world.ui.yesNoAnswers = {true};
        submitFirstNewListing();
        EXPECT_EQ(world.ui.questions, QStringList{SubmissionRun::resendQuestion(c.site)});
        // On failure the shown messages are joined into the output to show what the run reported.
        EXPECT_TRUE(world.messages().isEmpty()) << world.messages().join(u" | "_s).toStdString();
        EXPECT_TRUE(mark(title).isNull());
        EXPECT_EQ(world.view(View::NewListings).recordCount(), 0);
        // Placement moves the listing out of NewListings into the view given for this site in
        // kSites.
        EXPECT_EQ(world.view(c.placedIn).recordCount(), 1);
    }
}

// A lost answer to the preview, which comes before acceptlisting, is not the final post: the run
// reports no connection, never sends acceptlisting and sets no mark.
TEST_F(UnansweredFinalPost, AnEarlierPostWithoutAnswerPlacesNothingAndLeavesNoMark)
{
    addListing(Site::UAuction, u"Banjo"_s);
    world.sandbox.setPage("/cgi-bin/additem", "");  // the preview, before anything is accepted

    submitFirstNewListing();

    EXPECT_EQ(world.messages(), QStringList{QString::fromLatin1(MODuAuction::kUnableToConnect)});
    EXPECT_TRUE(world.requestsTo("/cgi-bin/acceptlisting").empty());
    EXPECT_TRUE(mark(u"Banjo"_s).isNull());
}

// The mark is preset as if an earlier final post went unanswered; a wrong password makes the site
// refuse, which the run reports through siteError, and that refusal still clears the mark.
TEST_F(UnansweredFinalPost, ARefusalIsADefiniteAnswerAndClearsTheMark)
{
    for (const Site site : {Site::UAuction, Site::Shoporium}) {
        SCOPED_TRACE(int(site));
        ASSERT_FALSE(world.database().execute(u"DELETE FROM Auctions"_s).failed());
        addListing(site, u"Refused"_s);
        ASSERT_FALSE(world.database()
                         .execute(u"UPDATE Auctions SET unansweredPost = ?"_s, {{{}, world.clock}})
                         .failed());
        world.state.credentialsOf(site).password = u"mistyped"_s;
        // Yes to the resend question lets the run go on to the site and meet the refusal.
        world.ui.yesNoAnswers = {true};

        submitFirstNewListing();

        EXPECT_EQ(world.ui.siteErrors.size(), 1);
        EXPECT_TRUE(mark(u"Refused"_s).isNull());
        // Cleared so that the next site's check counts only its own error.
        world.ui.siteErrors.clear();
    }
}

}  // namespace
}  // namespace vendelo
