/*
 * Exercises ListingActions without real windows or sites: FakeActionWindow wraps the real
 * MainViews and logs refreshes, button changes and the relist editor in order, while scripted
 * password and buyer prompts and one ScriptedEnder per site stand in for the user and the sites.
 * Each test selects a listing by bookmark, runs an action with a single scripted yes or no, and
 * then checks the questions, messages, ender calls, the window log and the views the title lands
 * in. whereIs rereads each view's SQL from the database, so results show what was written, not
 * what the views still hold. After addListing the tests reload the views so select can find the
 * new row.
 */
#include "listings/listing_actions.h"
#include "listings/main_views.h"
#include "listings_fixture.h"

#include <QSet>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;
using Action = ListingActions::Action;

namespace {

// Labels in View's order, indexed by its integer value; both the window log and whereIs use them,
// as in refresh running.
const char* viewName(View view)
{
    static const char* const names[] = {"running", "shop", "new", "sold", "unsold"};
    return names[int(view)];
}

// The main window as the actions see it, over the real views: records refreshes, button states
// and the relisting editor, in the order they happened.
struct FakeActionWindow : ListingActionWindow {
    explicit FakeActionWindow(MainViews& views) : views(views) {}
    MainViews& views;
    std::optional<db::Bookmark> selected;
    QStringList log;
    QSet<QString> disabled;

    // Hands out the real view's recordset, so the actions read the same rows the views show.
    db::Recordset& viewRecordset(View view) override { return views.source(view).recordset(); }
    // The view argument is ignored: whatever select stored is the selection for every view, and
    // nullopt stands for nothing selected.
    std::optional<db::Bookmark> selectedBookmark(View) override { return selected; }
    void refreshView(View view) override
    {
        log << QStringLiteral("refresh %1").arg(QLatin1String(viewName(view)));
        // Refreshes the real source as well, so a later select finds the rows the action moved.
        views.source(view).refresh();
    }
    const db::Recordset& defaults() override { return views.defaults().recordset(); }
    // Logs each call as one entry, the names joined by commas, and keeps disabled in step so an
    // ender can take a snapshot while the action runs.
    void setButtonsEnabled(const QStringList& names, bool enabled) override
    {
        log << (enabled ? QStringLiteral("enable ") : QStringLiteral("disable ")) + names.join(QLatin1Char(','));
        for (const QString& n : names)
            enabled ? void(disabled.remove(n)) : void(disabled.insert(n));
    }
    void showRelistEditor(db::Bookmark item) override
    {
        // A clone leaves the view's own cursor where it is; a bookmark that cannot be found logs ?
        // instead of a title.
        db::Recordset shop = views.source(View::MallItems).recordset().clone();
        log << QStringLiteral("editor 5 on %1").arg(shop.seek(item) ? shop.value(QStringLiteral("title")).toText() : QStringLiteral("?"));
    }
};

// Answers the password prompt as told, counting the times it was shown.
struct ScriptedPasswordPrompt : PasswordPrompt {
    // A non-empty password by default; nullopt stands for a cancelled prompt.
    std::optional<QString> answer = QStringLiteral("secret");
    int shown = 0;
    std::optional<QString> askPassword(Site, const QString&, const QString&) override
    {
        ++shown;
        return answer;
    }
};

// "Enter" with the address when one is set; otherwise the prompt is closed by its frame.
struct ScriptedBuyerPrompt : BuyerPrompt {
    explicit ScriptedBuyerPrompt(UserInterface& ui) : ui(ui) {}
    UserInterface& ui;
    std::optional<QString> email;
    int shown = 0;
    // An unset email means the prompt was closed by its frame and nothing is written; a set one,
    // even empty, goes through the real recordSale.
    void getBuyerInformation(db::Recordset& listing) override
    {
        ++shown;
        if (email)
            ListingActions::recordSale(listing, *email, ui);
    }
};

// An adapter's ending as the real ones behave: on confirmation the listing is closed (a shop item
// also loses `fixed` and gets its end date); on a site error the record stays as it was and the
// session password is emptied.
struct ScriptedEnder : ListingEnder {
    ScriptedEnder(AppState& state, UserInterface& ui, Site site, FakeActionWindow& window)
        : state(state), ui(ui), site(site), window(window) {}
    AppState& state;
    UserInterface& ui;
    Site site;
    FakeActionWindow& window;
    bool confirms = true;
    QStringList calls;
    QStringList disabledAtCall;

    bool end(const QString& itemNumber, db::Recordset& listing) override
    {
        // Records item number and title in the form 300/Camera, which the tests compare against.
        calls << itemNumber + QLatin1Char('/') + listing.value(QStringLiteral("title")).toText();
        // Snapshot of the buttons disabled at this moment, sorted because QSet iteration order is
        // unspecified.
        disabledAtCall = QStringList(window.disabled.begin(), window.disabled.end());
        disabledAtCall.sort();
        // Refusal path: reports a site error and empties the session password, so the next action
        // has to ask for it again.
        if (!confirms) {
            ui.siteError(QStringLiteral("The listing could not be ended."));
            credentials::forgetPassword(state, site);
            return false;
        }
        listing.edit();
        listing.setValue(QStringLiteral("closed"), true);
        if (site == Site::Shoporium) {
            listing.setValue(QStringLiteral("fixed"), false);
            listing.setValue(QStringLiteral("enddate"), QStringLiteral("2003-07-01 12:00:00"));
        }
        // An EXPECT rather than an ASSERT, since a fatal gtest assertion cannot be used in a
        // method that returns bool.
        EXPECT_FALSE(listing.update().failed());
        return true;
    }
};

class ListingActionsTest : public ::testing::Test {
protected:
    ListingsWorld world;
    MainViews views{world.state};
    FakeActionWindow window{views};
    ScriptedPasswordPrompt prompt;
    ScriptedBuyerPrompt buyer{world.ui};
    std::array<std::unique_ptr<ScriptedEnder>, kSiteCount> enders;

    ListingActionsTest()
    {
        // Oddity's site number lies outside the four sites; Stray is a shop listing of site 1
        // rather than Shoporium.
        addListing(*world.state.database, {9, "Oddity", "900", false, false, 0, 0, "2003-05-03 10:00:00"});
        addListing(*world.state.database, {1, "Stray", "S9", false, true, 0, 0, "2003-06-03 00:00:00", 15});
        // User names for all four sites, so the credential check passes unless a case blanks one.
        setDefaults({{"ebayUserName", "seller"}, {"uAuctionUserName", "u@x.com"}, {"amazonUserName", "a@x.com"},
                     {"shoporiumUserName", "s@x.com"}});
        // One ScriptedEnder per site index; run hands them to ListingActions as raw pointers.
        for (int s = 0; s < kSiteCount; ++s)
            enders[size_t(s)] = std::make_unique<ScriptedEnder>(world.state, world.ui, Site(s), window);
    }

    // Edits the Defaults row, then reloads the views, since defaults() reads it through them; an
    // ASSERT failure here leaves only this helper, and the test goes on.
    void setDefaults(const QList<QPair<const char*, db::Value>>& values)
    {
        db::Recordset d = world.state.database->openTable(QStringLiteral("Defaults"));
        d.edit();
        for (const auto& [field, value] : values)
            d.setValue(QString::fromLatin1(field), value);
        ASSERT_FALSE(d.update().failed());
        views.load();
    }

    ScriptedEnder& ender(Site site) { return *enders[size_t(site)]; }

    // Selects the listing with the title in its view's grid.
    void select(View view, const char* title)
    {
        // Walks a clone so the view's own position is untouched; FAIL here returns from this
        // helper only.
        db::Recordset rows = views.source(view).recordset().clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (rows.value(QStringLiteral("title")).toText() == QLatin1String(title)) {
                window.selected = rows.bookmark();
                return;
            }
        FAIL() << title << " is not in view " << viewName(view);
    }

    void run(Action action, bool answerYes = true)
    {
        // One answer per run, for the single confirmation question.
        world.ui.yesNoAnswers = {answerYes};
        // An ender that was reset passes as nullptr, which is how a site without an adapter is set
        // up.
        std::array<ListingEnder*, kSiteCount> registered{};
        for (int s = 0; s < kSiteCount; ++s)
            registered[size_t(s)] = enders[size_t(s)].get();
        // A fresh ListingActions per run, so only the state, the database and the fakes carry over
        // between actions.
        ListingActions({world.state, world.ui, prompt, buyer, window, registered}).run(action);
    }

    // The views that show the title, read afresh from the file.
    QStringList whereIs(const char* title)
    {
        QStringList found;
        // Runs each view's own query against the database instead of reading the cached
        // recordsets; a title on two rows of one view is listed twice.
        for (int v = 0; v < views::kViewCount; ++v) {
            db::Recordset rows =
                world.state.database->openSql(views::selectSql(View(v), views::SortOrder::Title, world.state.closingTime));
            for (; !rows.eof(); rows.moveNext())
                if (rows.value(QStringLiteral("title")).toText() == QLatin1String(title))
                    found << QLatin1String(viewName(View(v)));
        }
        return found;
    }

    db::Recordset record(const char* title)
    {
        return world.state.database->openSql(QStringLiteral("SELECT * FROM Auctions WHERE title = :t"),
                                             {{QStringLiteral("t"), QString::fromUtf8(title)}});
    }

    QStringList messages()
    {
        QStringList texts;
        for (const auto& m : world.ui.messages)
            texts << m.text;
        return texts;
    }

    // Calls from every site's ender, joined in site order.
    QStringList allCalls()
    {
        QStringList calls;
        for (const auto& e : enders)
            calls += e->calls;
        return calls;
    }
};

// The four running-auction buttons, disabled while an auction is ended.
const QString kRunningButtons = QStringLiteral("CMDviewAuction,CMDendAuction,CMDupdateStatus,CMDmoveAuction");
const QString kFiveShopButtons = QStringLiteral("cmdViewItem,cmdRemoveItem,cmdRelistMallItem,cmdMoveMallItem,cmdMoveMallItemSold");
// Shop buttons without cmdMoveMallItemSold; relisting and deleting disable only these.
const QString kFourShopButtons = QStringLiteral("cmdViewItem,cmdRemoveItem,cmdRelistMallItem,cmdMoveMallItem");
// Refreshes of every view a running auction can land in.
const QStringList kRunningRefreshes = {QStringLiteral("refresh running"), QStringLiteral("refresh sold"),
                                       QStringLiteral("refresh unsold")};

}  // namespace

TEST_F(ListingActionsTest, EveryActionNeedsASelectionDoesNothingOnAnEmptyViewAndNoChangesNothing)
{
    const std::tuple<Action, const char*, View, const char*> cases[] = {
        {Action::EndAuction, "You must select an auction to end", View::CurrentAuctions, "Camera"},
        {Action::MoveAuction, "You must select an auction to move", View::CurrentAuctions, "Camera"},
        {Action::MoveToUnsold, "You must select an item to move", View::MallItems, "Vase"},
        {Action::MoveToSold, "You must select an item to move", View::MallItems, "Vase"},
        {Action::MoveToAuctionSite, "You must select an item to move", View::MallItems, "Vase"},
        {Action::DeleteItem, "You must select an item to delete", View::MallItems, "Vase"},
    };
    for (const auto& [action, missing, view, title] : cases) {
        world.ui.messages.clear();
        world.ui.questions.clear();
        // With nothing selected the action stops at its message and asks nothing.
        window.selected.reset();
        run(action);
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(missing)}) << missing;
        EXPECT_TRUE(world.ui.questions.isEmpty());

        // "No" leaves everything as it was: no site, no write, no refresh, no button touched.
        world.ui.messages.clear();
        select(view, title);
        // Answers No to the single question.
        run(action, false);
        EXPECT_EQ(world.ui.questions.size(), 1);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_TRUE(window.log.isEmpty()) << window.log.join(QLatin1Char(';')).toStdString();
        // The listing is still only in its starting view.
        EXPECT_EQ(whereIs(title), QStringList{QLatin1String(viewName(view))});
    }
    EXPECT_TRUE(allCalls().isEmpty());
    EXPECT_EQ(prompt.shown, 0);

    // A second world built with false, whose loaded views offer nothing to select; no enders are
    // registered for it.
    ListingsWorld empty(false);
    MainViews emptyViews(empty.state);
    emptyViews.load();
    FakeActionWindow emptyWindow(emptyViews);
    ScriptedBuyerPrompt emptyBuyer(empty.ui);
    for (Action action : {Action::EndAuction, Action::MoveAuction, Action::MoveToSold, Action::DeleteItem})
        ListingActions({empty.state, empty.ui, prompt, emptyBuyer, emptyWindow, {}}).run(action);
    EXPECT_TRUE(empty.ui.messages.isEmpty());
    EXPECT_TRUE(empty.ui.questions.isEmpty());
}

TEST_F(ListingActionsTest, EndAuctionCallsTheSitesAdapterWithTheCredentialsReady)
{
    struct Case {
        const char* name;
        int site;
        const char* sessionPassword;   // held before the action
        const char* defaultsUserName;  // for the listing's site
        std::optional<QString> typed;  // at the prompt; nothing: cancelled
        bool siteConfirms;
        bool called;
        int prompts;
        QStringList expectedMessages;
        const char* landsIn;
    };
    const QString ebayMissing = QStringLiteral("You have not specified an eBay user ID in your defaults\n"
                                               "Please go to the defaults screen for eBay and specify one.");
    const QString pw = QStringLiteral("pw");
    // A held uAuction password skips the prompt; a blank user name stops with a message before the
    // prompt; a cancel or a blank typed password stops after it; a site error still calls the site
    // but leaves the listing running.
    const Case cases[] = {
        {"eBay, asked once", 0, "", "seller", pw, true, true, 1, {}, "unsold"},
        {"uAuction, password held", 1, "held", "u@x.com", pw, true, true, 0, {}, "unsold"},
        {"Amazon", 2, "", "a@x.com", pw, true, true, 1, {}, "unsold"},
        {"Shoporium", 3, "", "s@x.com", pw, true, true, 1, {}, "unsold"},
        {"site outside 0..3", 9, "", "seller", pw, true, false, 0, {}, "running"},
        {"blank user name", 0, "", "   ", pw, true, false, 0, {ebayMissing}, "running"},
        {"prompt cancelled", 0, "", "seller", std::nullopt, true, false, 1, {}, "running"},
        {"blank password typed", 0, "", "seller", QStringLiteral("  "), true, false, 1, {}, "running"},
        {"site error", 0, "", "seller", pw, false, true, 1, {}, "running"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own listing: the third gets title Auction 3 and item number 803, so
        // its expected call is 803/Auction 3.
        const QByteArray title = "Auction " + QByteArray::number(++n);
        const QByteArray itemNumber = QByteArray::number(800 + n);
        addListing(*world.state.database, {c.site, title.constData(), itemNumber.constData(), false, false, 0, 0,
                                           "2003-05-05 10:00:00"});
        // Site 9 is mapped to eBay only for setting credentials and defaults; the listing itself
        // keeps 9.
        const Site site = c.site < kSiteCount ? Site(c.site) : Site::EBay;
        // Clears every site's credentials, then sets only this site's session password.
        world.state.credentials = {};
        world.state.credentialsOf(site).password = QString::fromLatin1(c.sessionPassword);
        // Writes the user name into the Defaults field that belongs to this site.
        setDefaults({{credentials::userNameField(site).toLatin1().constData(), QString::fromLatin1(c.defaultsUserName)}});
        world.ui.messages.clear();
        world.ui.questions.clear();
        window.log.clear();
        prompt.shown = 0;
        prompt.answer = c.typed;
        for (auto& e : enders) {
            e->calls.clear();
            e->confirms = c.siteConfirms;
        }
        select(View::CurrentAuctions, title.constData());

        run(Action::EndAuction);

        EXPECT_EQ(world.ui.questions, QStringList{QStringLiteral("Are you sure you want to end this auction?")});
        EXPECT_EQ(allCalls(), c.called ? QStringList{QString::fromLatin1(itemNumber + '/' + title)} : QStringList());
        EXPECT_EQ(prompt.shown, c.prompts);
        EXPECT_EQ(messages(), c.expectedMessages);
        EXPECT_EQ(whereIs(title.constData()), QStringList{QLatin1String(c.landsIn)});
        // Even cases that never reach the site disable and re-enable the running buttons and
        // refresh the three views in between.
        EXPECT_EQ(window.log, QStringList{QStringLiteral("disable ") + kRunningButtons} + kRunningRefreshes +
                                  QStringList{QStringLiteral("enable ") + kRunningButtons});
        // Every busy state the action opened has been closed.
        EXPECT_EQ(world.ui.busyDepth, 0);
        // Sorted alphabetically by ScriptedEnder, hence CMDendAuction first.
        if (c.called)
            EXPECT_EQ(ender(site).disabledAtCall, QStringList({QStringLiteral("CMDendAuction"), QStringLiteral("CMDmoveAuction"),
                                                               QStringLiteral("CMDupdateStatus"), QStringLiteral("CMDviewAuction")}));
        // A refusal empties the session password and reports exactly one site error.
        if (!c.siteConfirms) {
            EXPECT_TRUE(world.state.credentialsOf(site).password.isEmpty());
            EXPECT_EQ(world.ui.siteErrors.size(), 1);
        }
    }
}

TEST_F(ListingActionsTest, EndAuctionKeepsTheSessionUserNameAndSaysSoWhenTheSiteHasNoAdapter)
{
    // A session user name other than the defaults' seller is kept, not overwritten.
    world.state.credentialsOf(Site::EBay).userName = QStringLiteral("other");
    select(View::CurrentAuctions, "Camera");
    run(Action::EndAuction);
    EXPECT_EQ(world.state.credentialsOf(Site::EBay).userName, QStringLiteral("other"));
    EXPECT_EQ(allCalls(), QStringList{QStringLiteral("300/Camera")});

    // Without a uAuction adapter, ending Banjo reports it, leaves the listing running, and leaves
    // no button disabled and no busy state open.
    enders[size_t(Site::UAuction)].reset();
    select(View::CurrentAuctions, "Banjo");
    run(Action::EndAuction);
    EXPECT_EQ(messages(), QStringList{ListingActions::noEnderMessage(Site::UAuction)});
    EXPECT_EQ(whereIs("Banjo"), QStringList{QStringLiteral("running")});
    EXPECT_EQ(world.ui.busyDepth, 0);
    EXPECT_TRUE(window.disabled.isEmpty());
}

TEST_F(ListingActionsTest, MoveAuctionClosesLocallyAndThePricesDecideTheView)
{
    // Reserve and current price pairs: 40 under a reserve of 50 is unsold, 50 on 50 is sold, 0 on
    // 0 is unsold, and 1 over a reserve of 0 is sold.
    const std::tuple<qint64, qint64, const char*> cases[] = {{50, 40, "unsold"}, {50, 50, "sold"}, {0, 0, "unsold"}, {0, 1, "sold"}};
    int n = 0;
    for (const auto& [reserve, current, landsIn] : cases) {
        const QByteArray title = "Lot " + QByteArray::number(++n);
        addListing(*world.state.database, {0, title.constData(), "700", false, false, reserve, current, "2003-05-04 10:00:00"});
        // Reloaded so the new row is in the running view before select looks for it.
        views.load();
        window.log.clear();
        select(View::CurrentAuctions, title.constData());
        run(Action::MoveAuction);
        EXPECT_EQ(whereIs(title.constData()), QStringList{QLatin1String(landsIn)}) << reserve << " " << current;
        // Only refreshes: a local move touches no button and asks no site.
        EXPECT_EQ(window.log, kRunningRefreshes);
    }
    EXPECT_EQ(world.ui.questions.last(), QStringLiteral("Are you sure you want to move this auction to the closed screen?"));
    EXPECT_TRUE(allCalls().isEmpty());
    EXPECT_EQ(prompt.shown, 0);
}

TEST_F(ListingActionsTest, ShopItemActionsTakeTheItemOutOfTheShopThenTheirFollowUp)
{
    const QStringList allFour = {QStringLiteral("refresh shop"), QStringLiteral("refresh new"), QStringLiteral("refresh sold"),
                                 QStringLiteral("refresh unsold")};
    struct Case {
        Action action;
        const char* question;
        QString buttons;
        QStringList followUp;  // what the window saw between the site and the refreshes
        QStringList refreshes;
        QStringList landsIn;
    };
    // Deleting skips the refresh of the new view and leaves the title in no view at all.
    const Case cases[] = {
        {Action::MoveToUnsold, "Are you sure you want to close this item?", kFiveShopButtons, {}, allFour, {QStringLiteral("unsold")}},
        {Action::MoveToSold, "Are you sure you want to close this item?", kFiveShopButtons, {}, allFour, {QStringLiteral("sold")}},
        {Action::MoveToAuctionSite, "Are you sure you want to move this item to a different site?", kFourShopButtons,
         {QStringLiteral("editor 5 on Vase")}, allFour, {QStringLiteral("unsold")}},
        {Action::DeleteItem, "Are you sure you want to delete this item?", kFourShopButtons, {},
         {QStringLiteral("refresh shop"), QStringLiteral("refresh sold"), QStringLiteral("refresh unsold")}, {}},
    };
    // Removes the fixture's Vase, so whereIs sees only the row each case adds.
    world.state.database->execute(QStringLiteral("DELETE FROM Auctions WHERE title = \"Vase\""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // A Shoporium (site 3) shop item with item number S2 and a starting price, re-added for
        // each case.
        addListing(*world.state.database, {3, "Vase", "S2", false, true, 0, 0, "2003-06-01 00:00:00", 25});
        views.load();
        world.ui.questions.clear();
        window.log.clear();
        ender(Site::Shoporium).calls.clear();
        // Set for every case; only Move to Sold shows the buyer prompt.
        buyer.email = QStringLiteral("b@example.com");
        select(View::MallItems, "Vase");

        run(c.action);

        EXPECT_EQ(world.ui.questions, QStringList{QString::fromLatin1(c.question)});
        EXPECT_EQ(ender(Site::Shoporium).calls, QStringList{QStringLiteral("S2/Vase")});
        // Log order: disable, any follow-up such as the editor, the refreshes, then enable.
        EXPECT_EQ(window.log, QStringList{QStringLiteral("disable ") + c.buttons} + c.followUp + c.refreshes +
                                  QStringList{QStringLiteral("enable ") + c.buttons});
        // cmdMoveMallItemSold is disabled during the site call only for the actions that disable
        // all five shop buttons.
        EXPECT_EQ(ender(Site::Shoporium).disabledAtCall.contains(QStringLiteral("cmdMoveMallItemSold")),
                  c.buttons == kFiveShopButtons);
        EXPECT_EQ(buyer.shown, c.action == Action::MoveToSold ? 1 : 0);
        buyer.shown = 0;
        EXPECT_EQ(whereIs("Vase"), c.landsIn);
        EXPECT_EQ(world.ui.busyDepth, 0);
        // The other Vase rows from earlier cases are out of the shop already.
        world.state.database->execute(QStringLiteral("DELETE FROM Auctions WHERE title = \"Vase\""));
    }
    // The confirming ender keeps the password after the first prompt, so the later runs reuse it.
    EXPECT_EQ(prompt.shown, 1);  // the Shoporium password, once for the run
}

TEST_F(ListingActionsTest, MoveToSoldRecordsTheBuyerAndTheStartingPrice)
{
    struct Case {
        const char* title;
        qint64 startingPrice;
        std::optional<QString> email;  // nothing: the prompt closed by its frame
        const char* landsIn;
        const char* highBidder;
        qint64 currentPrice;
    };
    // Bowl is sold at its starting price of 25; Cup records a sale with an empty address; Free,
    // with a starting price of 0, lands in unsold though the buyer is kept; Kept's prompt was
    // closed, so nothing is recorded.
    const Case cases[] = {
        {"Bowl", 25, QStringLiteral("buyer@example.com"), "sold", "buyer@example.com", 25},
        {"Cup", 25, QString(), "sold", "", 25},
        {"Free", 0, QStringLiteral("buyer@example.com"), "unsold", "buyer@example.com", 0},
        {"Kept", 25, std::nullopt, "unsold", "", 0},
    };
    for (const Case& c : cases) {
        addListing(*world.state.database, {3, c.title, "S5", false, true, 0, 0, "2003-06-05 00:00:00", c.startingPrice});
        views.load();
        buyer.email = c.email;
        select(View::MallItems, c.title);
        run(Action::MoveToSold);
        EXPECT_EQ(whereIs(c.title), QStringList{QLatin1String(c.landsIn)}) << c.title;
        const db::Recordset r = record(c.title);
        EXPECT_EQ(r.value(QStringLiteral("highbidder")).toText(), QLatin1String(c.highBidder)) << c.title;
        EXPECT_EQ(r.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromWhole(c.currentPrice)) << c.title;
        // fixed is cleared whether or not a sale was recorded.
        EXPECT_FALSE(r.value(QStringLiteral("fixed")).toBool());
    }
}

TEST_F(ListingActionsTest, AShopItemOfAnotherSiteOrARefusedRemovalStaysInTheShop)
{
    // Not a Shoporium item: question, no site, the views refreshed, the buttons back.
    for (Action action : {Action::MoveToUnsold, Action::MoveToSold, Action::MoveToAuctionSite, Action::DeleteItem}) {
        window.log.clear();
        select(View::MallItems, "Stray");
        // Stray belongs to site 1, so no ender is called, yet the question is asked and the
        // buttons are disabled and re-enabled.
        run(action);
        EXPECT_EQ(window.log.first().left(8), QStringLiteral("disable "));
        EXPECT_EQ(window.log.last().left(7), QStringLiteral("enable "));
        EXPECT_FALSE(window.log.join(QLatin1Char(';')).contains(QStringLiteral("editor")));
        EXPECT_EQ(whereIs("Stray"), QStringList{QStringLiteral("shop")});
    }
    EXPECT_TRUE(allCalls().isEmpty());
    EXPECT_EQ(prompt.shown, 0);
    // One question for each of the four actions.
    EXPECT_EQ(world.ui.questions.size(), 4);

    // The site does not confirm: no follow-up, the record stays, the next action asks again.
    ender(Site::Shoporium).confirms = false;
    // Shoporium now refuses: each action calls it, the record stays, and the forgotten password is
    // asked for again on the next run.
    for (Action action : {Action::DeleteItem, Action::MoveToSold, Action::MoveToAuctionSite}) {
        window.log.clear();
        select(View::MallItems, "Lamp");
        run(action);
        EXPECT_EQ(whereIs("Lamp"), QStringList{QStringLiteral("shop")});
        EXPECT_FALSE(window.log.join(QLatin1Char(';')).contains(QStringLiteral("editor")));
        EXPECT_TRUE(world.state.credentialsOf(Site::Shoporium).password.isEmpty());
    }
    EXPECT_EQ(buyer.shown, 0);
    // Each refusal forgot the password, so all three runs prompted.
    EXPECT_EQ(prompt.shown, 3);
    EXPECT_EQ(world.ui.siteErrors.size(), 3);
}

TEST_F(ListingActionsTest, ARefusedWriteSaysTheListingCouldNotBeSavedAndTheViewsAreRefreshed)
{
    // The trigger makes every UPDATE on Auctions fail with this text, which appears in the message
    // after the CRLF.
    ASSERT_FALSE(world.state.database
                     ->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Auctions "
                                              "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"))
                     .failed());
    select(View::CurrentAuctions, "Camera");
    run(Action::MoveAuction);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The listing could not be saved.\r\nthe disk is full")});
    // The views are still refreshed after the failed write.
    EXPECT_EQ(window.log, kRunningRefreshes);
    EXPECT_EQ(whereIs("Camera"), QStringList{QStringLiteral("running")});

    world.ui.messages.clear();
    db::Recordset lamp = record("Lamp");
    // recordSale shows the failure message itself and returns false.
    EXPECT_FALSE(ListingActions::recordSale(lamp, QStringLiteral("b@example.com"), world.ui));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The listing could not be saved.\r\nthe disk is full")});
    // The failed update leaves the recordset out of edit mode.
    EXPECT_FALSE(lamp.editing());
}
