/*
 * Tests MODamazon, which places, ends and reads auctions, against the sandbox's AmazonPages, with
 * both the sign-in and auction hosts pointed at the sandbox. Submitting and ending sign in with a
 * POST, send the issued session cookie with the following pages, and sign out around the work;
 * reading status fetches the auction page after one sign-out. A placed auction is stored as the
 * row's ItemNumber and enddate plus an AmazonHack row linking the item number to its exchange
 * link, which EndListing and ReadStatus look up. The tests compare request order, exact bodies and
 * cookies from the sandbox log, and check what each failure leaves in the rows, AmazonHack and the
 * stored password.
 */
#include "core/url_encode.h"
#include "editor/description_html.h"
#include "sandbox/amazon_pages.h"
#include "sites/amazon/mod_amazon.h"
#include "support/fake_browser_launcher.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vendelo;
using sandbox::AmazonPages;

namespace {

// Path segments the sandbox's pages answer on; each path below is a fixed prefix plus one of them.
constexpr char kSegA[] = "731-2917302-1049268";
constexpr char kSegB[] = "834-2642045-6342399";
constexpr char kSegC[] = "917-4406129-3380462";
// The password as typed, and as the bodies carry it.
constexpr char kPassword[] = "pa ss&1";
// The tests search the log for this exact text, so it must match how the adapter form-encodes
// kPassword.
constexpr char kEncodedPassword[] = "pa+ss%261";

std::string path(const char* prefix, const char* segment) { return std::string(prefix) + segment; }
// The adapter fetches this with ?sign-out=1, as the submit test checks; log paths leave the query
// out.
const std::string kSignOut = path("/exec/varzea/account-existing/login/", kSegB);
const std::string kSignIn = path("/exec/varzea/account-existing/credit-card/", kSegB);
const std::string kForm = path("/exec/varzea/auction-new/ref=a_h_tn_syi/", kSegB);
const std::string kSubmit = path("/exec/varzea/new-auction-submit/", kSegB);
const std::string kCancel = path("/exec/varzea/cancel-auction/", kSegC);
const std::string kNotify = path("/exec/varzea/cancel-auction-notification/", kSegC);

// Only the stop flag matters here; setting it makes SubmitListing give up after the form fetch, as
// the stop-pressed case shows.
class ScriptedProgress : public SubmissionProgress {
public:
    void start() override {}
    void setAction(const QString&) override {}
    void setTitle(const QString&) override {}
    bool stopRequested() const override { return stop; }
    void finish() override {}
    bool stop = false;
};

// One Amazon listing as the editor would write it.
struct Listing {
    QString title = QStringLiteral("Brass lamp");
    QString description = QStringLiteral("A <b>fine</b> lamp");
    QString pictureurl = QStringLiteral("x.com/a.jpg");
    // With 0 the plain description and the picture go out; 1 applies the template, and a null
    // Value sends neither picture nor layout, as the cases below expect.
    db::Value templateNumber = 0;
    qint64 backColor = 0x00FFFF;
    qint64 foreColor = 0x800000;
    // fromUnits(125000) goes out as selling-min-bid 12.5 and 12345000 as 1234.5, so one unit is a
    // ten-thousandth.
    Currency startingPrice = Currency::fromUnits(125000);
    // A default Currency sends selling-reserve=N with an empty price.
    Currency reservePrice;
    // A quantity above 1 makes the auction type dutch with that quantity; 1 gives standard with an
    // empty quantity.
    qint64 quantity = 1;
    int length = 7;
    QString location = QStringLiteral("Boston, MA");
};

class AmazonAdapterTest : public ::testing::Test {
protected:
    // Both hosts point at the sandbox and the clock is fixed, so item numbers, end dates and
    // sessions come out the same in every test. The clock is set while holding sandbox.lock(), the
    // same guard the tests take whenever they touch pages.
    void SetUp() override
    {
        state.appFolder = folder.path();
        state.database = vendelo::testing::openUpgraded(folder);
        ASSERT_TRUE(state.database);
        ASSERT_GT(sandbox.start(), 0);
        const QString host = QString::fromStdString(sandbox.host());
        state.settings.set(QString::fromLatin1(Settings::kAmazonSignInHost), host);
        state.settings.set(QString::fromLatin1(Settings::kAmazonAuctionsHost), host);
        state.credentialsOf(Site::Amazon) = {QStringLiteral("a@x.com"), QString::fromLatin1(kPassword)};
        pages = &sandbox.site<AmazonPages>();
        {
            auto guard = sandbox.lock();
            pages->clock = [] { return std::time_t(QDateTime(QDate(2002, 12, 14), QTime(5, 15, 23), Qt::UTC).toSecsSinceEpoch()); };
        }
        setDefaults({{"amazonUserName", "a@x.com"}, {"amazonzipcode", "02134"}, {"payment", 33}, {"shipping", 0},
                     {"shipinternational", false}, {"amazoncountry", 1}, {"add_shoporium_link", false}});
        // One leaf category whose number 4321 goes out as new-category; its id is kept so listings
        // can point at it and a test can delete it.
        ASSERT_FALSE(state.database->execute(QStringLiteral("INSERT INTO AmazonCategories (name, isRoot, parent, isLeaf, number) "
                                                            "VALUES (\"Lamps\", No, 0, Yes, \"4321\")")).failed());
        category = state.database->openSql(QStringLiteral("SELECT max(id) FROM AmazonCategories")).value(0).toLong();
    }

    void setDefaults(const QList<QPair<const char*, db::Value>>& values)
    {
        db::Recordset d = state.database->openTable(QStringLiteral("Defaults"));
        d.edit();
        for (const auto& [name, value] : values)
            d.setValue(QString::fromLatin1(name), value);
        ASSERT_FALSE(d.update().failed());
    }

    // Adds the listing as a new Amazon listing and returns a record set positioned on it.
    db::Recordset addListing(const Listing& l = {})
    {
        EXPECT_FALSE(state.database->execute(
            QStringLiteral("INSERT INTO Auctions (site, title, description, pictureurl, Template, BackColor, ForeColor, "
                           "startingprice, reserveprice, quantity, length, itemlocation, Category, closed) "
                           "VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, No)"),
            {{{}, l.title}, {{}, l.description}, {{}, l.pictureurl}, {{}, l.templateNumber}, {{}, l.backColor},
             {{}, l.foreColor}, {{}, l.startingPrice}, {{}, l.reservePrice}, {{}, l.quantity}, {{}, l.length},
             {{}, l.location}, {{}, category}}).failed());
        // moveLast puts the record set on the row just inserted, the last one the query returns.
        db::Recordset listing = state.database->openSql(QStringLiteral("SELECT * FROM Auctions"));
        listing.moveLast();
        return listing;
    }

    // Places a listing through the adapter and returns a record set on the running listing.
    db::Recordset placeListing(const Listing& l = {})
    {
        db::Recordset listing = addListing(l);
        // SubmitListing writes ItemNumber into this record set; opening by that number gives a
        // record set on the stored row.
        EXPECT_TRUE(amazon.SubmitListing(listing));
        return runningListing(listing.value(QStringLiteral("ItemNumber")).toText());
    }

    db::Recordset runningListing(const QString& itemNumber)
    {
        return state.database->openSql(QStringLiteral("SELECT * FROM Auctions WHERE ItemNumber = ?"), {{{}, itemNumber}});
    }

    QString hackLink(const QString& itemNumber)
    {
        db::Recordset row = state.database->openSql(QStringLiteral("SELECT link FROM AmazonHack WHERE id = ?"), {{{}, itemNumber}});
        return row.eof() ? QStringLiteral("<none>") : row.value(0).toText();
    }

    // Matches on the decoded path, so requests sent with a query still count.
    std::vector<sandbox::LoggedRequest> requestsTo(const std::string& requestPath)
    {
        std::vector<sandbox::LoggedRequest> found;
        for (const auto& request : sandbox.requests())
            if (request.path == requestPath)
                found.push_back(request);
        return found;
    }

    std::vector<std::string> paths()
    {
        std::vector<std::string> all;
        for (const auto& request : sandbox.requests())
            all.push_back(request.method + " " + request.path);
        return all;
    }

    // Reads the sessions the pages issued under the sandbox lock; the last one is the cookie every
    // signed-in request must carry.
    std::string lastSession()
    {
        auto guard = sandbox.lock();
        return pages->issuedSessions().empty() ? std::string() : pages->issuedSessions().back();
    }

    QStringList messages()
    {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }

    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    vendelo::testing::FakeBrowserLauncher launcher;
    Browser browser{folder.path(), launcher, ui};
    // The sandbox outlives the transport, whose closing connections let it stop at once.
    sandbox::Sandbox sandbox;
    WebTransport transport;
    AmazonPages* pages = nullptr;
    ScriptedProgress progress;
    // services and amazon are built from members declared above them, so these declarations must
    // stay in this order.
    SiteServices services{state, transport, ui, browser};
    MODamazon amazon{services, progress};
    qint64 category = 0;
};

// The submit body with its fixed pieces spelled out, and the pieces that vary with the listing
// and the defaults as the test gives them (already encoded where the site wants them so).
struct Expected {
    QString description;
    QString url;
    QString minBid;
    QString reserve;
    QString type;
    QString duration;
    QString shipping;
    QString payment;
    QString jurisdiction;
};

// Builds the submit body in the adapter's field order with the fixed values of this fixture
// written in: title, email, encoded password, location, category and postal code.
// promotionalFooter(settings) follows whichever description the case gives.
QString expectedBody(const Expected& e, const Settings& settings)
{
    return QStringLiteral("form_name=selling-login&aea-thanks-skip-thanks-return-directly=1"
                          "&aea-thanks-return-url=%2Fexec%2Fvarzea%2Fnew%2Dauction%2Dsubmit"
                          "&aea-thanks-return-name=listing+an+item+for+sale&aea-thanks-return-post=1&standard-server=yes"
                          "&form-data-type=login&selling-exchange-id=X700001&selling-exchange-item-id=I300001"
                          "&selling-title=Brass+lamp&email=a%40x%2Ecom&password=pa+ss%261"
                          "&selling-asin-keyword-toggle=keyword&selling-relist-option=D&selling-take-it=N&selling-description=")
        + e.description + promotionalFooter(settings) + QStringLiteral("&selling-url=") + e.url
        + QStringLiteral("&selling-min-bid=") + e.minBid + e.reserve + e.type
        + QStringLiteral("&selling-private-auction=N&selling-duration=") + e.duration
        + QStringLiteral("&selling-location=Boston%2C+MA&selling-shipping=") + e.shipping
        + QStringLiteral("&selling-payment=") + e.payment
        + QStringLiteral("&selling-category-switch=new&new-category=4321&selling-location-country-switch=new"
                         "&selling-jurisdiction-id=")
        + e.jurisdiction + QStringLiteral("&selling-location-postal-code=02134");
}

// The form-encoded description of the default Listing, used wherever no template or shop link
// applies.
const QString kPlainDescription = QStringLiteral("A+%3Cb%3Efine%3C%2Fb%3E+lamp");
const QString kNoReserve = QStringLiteral("&selling-reserve=N&selling-reserve-price=");
const QString kSingleItem = QStringLiteral("&selling-auction-type=standard&selling-quantity=");

}  // namespace

// Each case resets the defaults to a base set, applies its own, and compares the single submit
// body byte for byte. This runs once under a US locale and once under a German one, so prices must
// go out as 12.5 and never 12,5.
TEST_F(AmazonAdapterTest, SubmitBodiesMatchTheFormByteForByte)
{
    const QString templated = UrlEncode(BuildTemplateHtml(QStringLiteral("Brass lamp"), QStringLiteral("A <b>fine</b> lamp"),
                                                          QStringLiteral("http://x.com/a.jpg"), 0x00FFFF, 0x800000));
    // With a template, the picture field carries the placeholder URL from settings rather than the
    // listing's own.
    const QString placeholder = state.settings.value(QString::fromLatin1(Settings::kPlaceholderPictureUrl));
    // With the shop link on, the link HTML is added to the raw description before encoding.
    const QString shopLink =
        UrlEncode(QStringLiteral("A <b>fine</b> lamp") + BuildShopLink({QStringLiteral("lamps"), 0, QStringLiteral("Lamp Corner")}, state.settings));
    struct Case {
        const char* what;
        QList<QPair<const char*, db::Value>> defaults;
        Listing listing;
        Expected expected;
    };
    // Starts from the default Listing and applies one change, so each case shows only what
    // differs.
    const auto listing = [](auto change) {
        Listing l;
        change(l);
        return l;
    };
    const QList<Case> cases = {
        {"money order and Discover, buyer pays, no reserve, one item, picture without template",
         {{"payment", 33}},
         Listing{},
         {kPlainDescription, "http%3A%2F%2Fx%2Ecom%2Fa%2Ejpg", "12.5", kNoReserve, kSingleItem, "7", "buyer%2Dpays%2Dactual",
          "money%2Dorder", "4000227"}},
        {"money order and escrow, buyer pays actual abroad, reserve, five items, Germany",
         {{"payment", 97}, {"shipping", 1}, {"shipinternational", true}, {"amazoncountry", 3}},
         listing([](Listing& l) {
             l.startingPrice = Currency::fromUnits(12345000);
             l.reservePrice = Currency::fromWhole(20);
             l.quantity = 5;
             l.length = 14;
         }),
         {kPlainDescription, "http%3A%2F%2Fx%2Ecom%2Fa%2Ejpg", "1234.5", "&selling-reserve=Y&selling-reserve-price=20",
          "&selling-auction-type=dutch&selling-quantity=5", "14", "buyer%2Dpays%2Dactual%2Cwill%2Dship%2Dintl",
          "money%2Dorder%2Cescrow", "4000082"}},
        {"seller pays, template with a picture",
         {{"shipping", 2}, {"amazoncountry", 2}},
         listing([](Listing& l) { l.templateNumber = 1; }),
         {templated, placeholder, "12.5", kNoReserve, kSingleItem, "7", "seller%2Dpays", "money%2Dorder", "4000226"}},
        {"seller pays abroad, every payment method, no picture",
         {{"shipping", 2}, {"shipinternational", true}, {"payment", 127}},
         listing([](Listing& l) { l.pictureurl.clear(); }),
         {kPlainDescription, "", "12.5", kNoReserve, kSingleItem, "7", "seller%2Dpays%2Cwill%2Dship%2Dintl",
          "money%2Dorder%2Cpay%2Dmethod%2Dcod%2Ccheck%2Cvisa%2Dmc%2Camex%2Cescrow", "4000227"}},
        {"a template with no value sends no picture and no layout",
         {},
         listing([](Listing& l) { l.templateNumber = db::Value(); }),
         {kPlainDescription, "", "12.5", kNoReserve, kSingleItem, "7", "buyer%2Dpays%2Dactual", "money%2Dorder", "4000227"}},
        {"the shop link follows the description",
         {{"add_shoporium_link", true}, {"shoporium_address", "lamps"}, {"shoporium_address_type", 0},
          {"shoporium_shop_name", "Lamp Corner"}},
         listing([](Listing& l) { l.pictureurl.clear(); }),
         {shopLink, "", "12.5", kNoReserve, kSingleItem, "7", "buyer%2Dpays%2Dactual", "money%2Dorder", "4000227"}},
    };

    // Saved before the loop and set back after it, so later tests see the locale they started
    // with.
    const QLocale saved;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / " + locale.name().toStdString());
            // reset empties the log, so exactly one submit is expected per case.
            sandbox.reset();
            // Base defaults first, then the case's own, since each case names only what it
            // changes.
            setDefaults({{"payment", 33}, {"shipping", 0}, {"shipinternational", false}, {"amazoncountry", 1},
                         {"add_shoporium_link", false}});
            setDefaults(c.defaults);
            db::Recordset l = addListing(c.listing);
            EXPECT_TRUE(amazon.SubmitListing(l));
            const auto submits = requestsTo(kSubmit);
            ASSERT_EQ(submits.size(), 1u);
            EXPECT_EQ(submits[0].body, expectedBody(c.expected, state.settings).toStdString());
        }
    }
    QLocale::setDefault(saved);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(ui.siteErrors, QStringList());
}

// Checks the order of requests, that the form is fetched while signed out, that the sign-in body
// carries the encoded password, and that the submit carries the session the pages issued.
TEST_F(AmazonAdapterTest, SubmitPlacesTheAuctionWithTheSignInCookie)
{
    db::Recordset listing = addListing();
    ASSERT_TRUE(amazon.SubmitListing(listing));

    EXPECT_EQ(paths(), (std::vector<std::string>{"GET " + kSignOut, "GET " + kForm, "POST " + kSignIn, "POST " + kSubmit,
                                                 "GET " + kSignOut}));
    const auto log = sandbox.requests();
    EXPECT_EQ(log[0].target, kSignOut + "?sign-out=1");
    EXPECT_EQ(log[1].cookies.count(AmazonPages::kCookieName), 0u);  // signed out: the form comes without a session
    EXPECT_EQ(log[2].body, std::string("form-data-type=login&email=a%40x%2Ecom&password=") + kEncodedPassword);
    ASSERT_FALSE(lastSession().empty());
    EXPECT_EQ(log[3].cookies.at(AmazonPages::kCookieName), lastSession());
    // The password travels in the sign-in and submit bodies and nowhere else.
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].target.find("ss%261"), std::string::npos) << i;
        EXPECT_EQ(log[i].target.find("ss&1"), std::string::npos) << i;
        // The password may appear only in bodies 2 and 3, the sign-in and the submit, and never in
        // any target, encoded or not.
        EXPECT_EQ(log[i].body.find(kEncodedPassword) != std::string::npos, i == 2 || i == 3) << i;
    }

    // The item number, end date and exchange link are what the pages answer under the fixed clock.
    EXPECT_EQ(listing.value(QStringLiteral("ItemNumber")).toText(), "20000003");
    EXPECT_EQ(listing.value(QStringLiteral("enddate")).toDateTime(), QDateTime(QDate(2002, 12, 20), QTime(21, 15, 23), Qt::UTC));
    EXPECT_FALSE(listing.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "E500000003");
    auto guard = sandbox.lock();
    ASSERT_EQ(pages->auctions().size(), 1u);
    EXPECT_EQ(pages->auctions()[0].form.at("selling-title"), "Brass lamp");
}

// Breaks each step in turn. Every case must leave no running listing, no ItemNumber on the row and
// no AmazonHack row. Only a refused sign-in clears the stored password; a stop sends nothing after
// the form.
TEST_F(AmazonAdapterTest, SubmitFailuresStoreNothing)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QStringList messages;
        QStringList siteErrors;
        std::vector<std::string> paths;
        QString passwordAfter;
    };
    const QString password = QString::fromLatin1(kPassword);
    // Expected paths for runs that end at the form, the sign-in or the submit; unlike a success,
    // none ends with a sign-out GET.
    const std::vector<std::string> upToForm = {"GET " + kSignOut, "GET " + kForm};
    const std::vector<std::string> upToSignIn = {"GET " + kSignOut, "GET " + kForm, "POST " + kSignIn};
    const std::vector<std::string> upToSubmit = {"GET " + kSignOut, "GET " + kForm, "POST " + kSignIn, "POST " + kSubmit};
    const QList<Case> cases = {
        {"stop pressed", [&] { progress.stop = true; }, {}, {}, upToForm, password},
        {"form without the exchange ID", [&] { sandbox.setPage(kForm, "<html><input type=hidden value=\"1\"></html>"); },
         {MODamazon::kCommunicationError}, {}, upToForm, password},
        {"sign-in refused", [&] { state.credentialsOf(Site::Amazon).password = QString::fromLatin1(AmazonPages::kRefusedPassword); },
         {MODamazon::kSignInFailed}, {}, upToSignIn, QString()},
        {"empty answer", [&] { sandbox.setPage(kSubmit, ""); }, {MODamazon::kUnableToConnect}, {}, upToSubmit, password},
        {"listing refused", [&] { setDefaults({{"amazonzipcode", ""}}); }, {}, {MODamazon::kSubmitFailed}, upToSubmit, password},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox.reset();
        progress.stop = false;
        ui.messages.clear();
        ui.siteErrors.clear();
        // Each case starts from the right password, because the sign-in case clears it.
        state.credentialsOf(Site::Amazon).password = password;
        db::Recordset listing = addListing();
        c.arrange();
        EXPECT_FALSE(amazon.SubmitListing(listing));
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(ui.siteErrors, c.siteErrors);
        EXPECT_EQ(paths(), c.paths);
        EXPECT_EQ(state.credentialsOf(Site::Amazon).password, c.passwordAfter);
        EXPECT_TRUE(runningListing(QStringLiteral("20000003")).eof());
        EXPECT_TRUE(listing.value(QStringLiteral("ItemNumber")).isNull());
        EXPECT_EQ(state.database->openSql(QStringLiteral("SELECT count(*) FROM AmazonHack")).value(0).toLong(), 0);
        // Puts back the postal code the refused-listing case blanked.
        setDefaults({{"amazonzipcode", "02134"}});
    }
}

// With its category deleted, the listing fails with kCategoryGone before any request is sent.
TEST_F(AmazonAdapterTest, ListingWhoseCategoryIsGoneIsNotSent)
{
    db::Recordset listing = addListing();
    state.database->execute(QStringLiteral("DELETE FROM AmazonCategories WHERE id = ?"), {{{}, category}});
    EXPECT_FALSE(amazon.SubmitListing(listing));
    EXPECT_EQ(messages(), QStringList{MODamazon::kCategoryGone});
    EXPECT_TRUE(sandbox.requests().empty());
    EXPECT_TRUE(listing.value(QStringLiteral("ItemNumber")).isNull());
}

// The saved error.htm shows the encoded password as asterisks, and a refused listing keeps the
// stored password.
TEST_F(AmazonAdapterTest, RefusedListingShowsTheAnswerWithThePasswordMasked)
{
    sandbox.setPage(kSubmit, std::string("<html>Bad listing for a@x.com, password ") + kEncodedPassword + "</html>");
    ui.siteErrorAnswers = {1};
    db::Recordset listing = addListing();
    EXPECT_FALSE(amazon.SubmitListing(listing));
    QFile page(folder.path() + QStringLiteral("error.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Bad listing for a@x.com, password ********")));
    EXPECT_FALSE(text.contains(QString::fromLatin1(kEncodedPassword)));
    EXPECT_EQ(state.credentialsOf(Site::Amazon).password, QString::fromLatin1(kPassword));
}

// An answer with an auction ID and an exchange link but no closing time still counts as placed:
// the trimmed ID " 777 " becomes ItemNumber "777", the link is stored and enddate stays null.
TEST_F(AmazonAdapterTest, PlacedAuctionWithoutClosingTimeIsStillStored)
{
    sandbox.setPage(kSubmit, "<td>Auction ID:</td><td align=\"left\"> 777 </td>"
                             "<a href=\"/exec/varzea/ts/exchange-glance/E777/x\">see</a>");
    db::Recordset listing = addListing();
    ASSERT_TRUE(amazon.SubmitListing(listing));
    EXPECT_EQ(listing.value(QStringLiteral("ItemNumber")).toText(), "777");
    EXPECT_TRUE(listing.value(QStringLiteral("enddate")).isNull());
    EXPECT_EQ(hackLink(QStringLiteral("777")), "E777");
}

// Ending signs in, then the edit, cancel and notification pages all carry the session cookie; the
// token from the edit page is posted with the cancel and again with the reason.
TEST_F(AmazonAdapterTest, EndListingCancelsThroughThreePagesWithTheSessionCookie)
{
    db::Recordset listing = placeListing();
    sandbox.clearLog();
    ASSERT_TRUE(amazon.EndListing(QStringLiteral("20000003"), listing));

    const std::string edit = "/exec/varzea/edit-auction/E500000003/" + std::string(kSegC);
    EXPECT_EQ(paths(), (std::vector<std::string>{"GET " + kSignOut, "POST " + kSignIn, "GET " + edit, "POST " + kCancel,
                                                 "POST " + kNotify, "GET " + kSignOut}));
    const auto log = sandbox.requests();
    for (size_t i : {2, 3, 4})
        EXPECT_EQ(log[i].cookies.at(AmazonPages::kCookieName), lastSession()) << i;
    EXPECT_EQ(log[3].body, "selling-exchange-id=E500000003&user-token=tok9003");
    EXPECT_EQ(log[4].body, "selling-exchange-id=E500000003&user-token=tok9003&cancel-reason=Ending+Early");

    // A successful end closes the row and removes its AmazonHack link.
    EXPECT_TRUE(runningListing(QStringLiteral("20000003")).value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "<none>");
    auto guard = sandbox.lock();
    EXPECT_EQ(pages->auctions()[0].state, AmazonPages::State::Canceled);
}

// Breaking any of the three pages fails the end with kEndFailed and clears the password. The row
// stays open with its link, and the last answer is saved to error.htm with CRLF added.
TEST_F(AmazonAdapterTest, FailedCancelKeepsTheListingAndForgetsThePassword)
{
    const std::string edit = "/exec/varzea/edit-auction/E500000003/" + std::string(kSegC);
    const struct {
        const char* what;
        std::string page;
        std::string body;
    } cases[] = {
        {"edit page without the token", edit, "<input type=\"hidden\" name=\"user-token\">"},
        {"cancel page without the form or the confirmation", kCancel, "<html>Sorry, not now</html>"},
        {"notification without the confirmation", kNotify, "<html>Sorry, not now</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox.reset();
        // Cleared so that the AmazonHack row placeListing adds is the only one.
        state.database->execute(QStringLiteral("DELETE FROM AmazonHack"));
        state.credentialsOf(Site::Amazon).password = QString::fromLatin1(kPassword);
        ui.siteErrors.clear();
        ui.siteErrorAnswers = {1};
        db::Recordset listing = placeListing();
        sandbox.setPage(c.page, c.body);
        EXPECT_FALSE(amazon.EndListing(QStringLiteral("20000003"), listing));
        EXPECT_EQ(ui.siteErrors, QStringList{MODamazon::kEndFailed});
        EXPECT_EQ(state.credentialsOf(Site::Amazon).password, QString());
        EXPECT_FALSE(runningListing(QStringLiteral("20000003")).value(QStringLiteral("closed")).toBool());
        EXPECT_EQ(hackLink(QStringLiteral("20000003")), "E500000003");
        QFile page(folder.path() + QStringLiteral("error.htm"));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_EQ(page.readAll(), QByteArray::fromStdString(c.body) + "\r\n");  // the last answer received
        // After sandbox.reset the next placement gets item 20000003 again, so the old row is
        // removed first.
        state.database->execute(QStringLiteral("DELETE FROM Auctions"));
    }
}

// With no AmazonHack row the exchange number is unknown: only the sign-out is sent, and
// kExchangeUnknown is shown.
TEST_F(AmazonAdapterTest, EndListingWithoutExchangeNumberSendsNothingAfterSigningOut)
{
    db::Recordset listing = placeListing();
    state.database->execute(QStringLiteral("DELETE FROM AmazonHack"));
    sandbox.clearLog();
    EXPECT_FALSE(amazon.EndListing(QStringLiteral("20000003"), listing));
    EXPECT_EQ(messages(), QStringList{MODamazon::kExchangeUnknown});
    EXPECT_EQ(paths(), std::vector<std::string>{"GET " + kSignOut});
}

// A refused sign-in while ending clears the password but keeps the link.
TEST_F(AmazonAdapterTest, EndListingSignInFailureForgetsThePassword)
{
    db::Recordset listing = placeListing();
    state.credentialsOf(Site::Amazon).password = QString::fromLatin1(AmazonPages::kRefusedPassword);
    EXPECT_FALSE(amazon.EndListing(QStringLiteral("20000003"), listing));
    EXPECT_EQ(messages(), QStringList{MODamazon::kSignInFailed});
    EXPECT_EQ(state.credentialsOf(Site::Amazon).password, QString());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "E500000003");
}

// Status comes from the glance page alone, with no sign-in. Bids are in cents, so 1500 shows as 15
// and 2250 as fromUnits(225000). While the reserve is unmet the bidder is hidden; once closed, the
// winner is stored, the row closed and its link dropped.
TEST_F(AmazonAdapterTest, ReadStatusFollowsASingleItemAuctionToItsClose)
{
    Listing reserved;
    reserved.reservePrice = Currency::fromWhole(20);
    db::Recordset listing = placeListing(reserved);
    {
        auto guard = sandbox.lock();
        ASSERT_TRUE(pages->placeBid("20000003", {"alice", 1500, 1}));
    }
    sandbox.clearLog();
    ASSERT_TRUE(amazon.ReadStatus(listing));
    EXPECT_EQ(paths(), (std::vector<std::string>{"GET " + kSignOut,
                                                 "GET /exec/varzea/ts/auction-glance/E500000003/" + std::string(kSegA)}));
    EXPECT_EQ(listing.value(QStringLiteral("highbidder")).toText(), "Bidders' names hidden until reserve is met");
    EXPECT_EQ(listing.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromWhole(15));
    EXPECT_EQ(listing.value(QStringLiteral("numbids")).toLong(), 1);

    {
        auto guard = sandbox.lock();
        ASSERT_TRUE(pages->placeBid("20000003", {"bob", 2250, 1}));
        ASSERT_TRUE(pages->close("20000003"));
    }
    ASSERT_TRUE(amazon.ReadStatus(listing));
    EXPECT_EQ(listing.value(QStringLiteral("highbidder")).toText(), "bob");
    EXPECT_EQ(listing.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromUnits(225000));
    EXPECT_EQ(listing.value(QStringLiteral("numbids")).toLong(), 2);
    EXPECT_TRUE(listing.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "<none>");
}

// With quantity 3 the status comes from the bid-history page. Winners go into dutchbidders as name
// and quantity lines ending in CRLF, highbidder stays empty, and currentprice is 4, bob's bid, the
// lower of the two winning bids.
TEST_F(AmazonAdapterTest, ReadStatusStoresTheWinningBiddersOfAMultipleItemAuction)
{
    Listing dutch;
    dutch.quantity = 3;
    dutch.startingPrice = Currency::fromWhole(3);
    db::Recordset listing = placeListing(dutch);
    // Bids come in through the control API, as a person rehearsing places them.
    httplib::Client control("127.0.0.1", sandbox.port());
    for (const char* bid : {"auction=20000003&bidder=alice&amount=4.50&quantity=2", "auction=20000003&bidder=bob&amount=4.00",
                            "auction=20000003&bidder=carol&amount=2.00"}) {
        const auto answer = control.Post((std::string("/control/amazon/bid?") + bid).c_str());
        ASSERT_TRUE(answer);
        // carol's 2.00 is below the starting price of 3, so the control API answers 400 and the
        // bid is not counted.
        EXPECT_EQ(answer->status, std::string(bid).find("carol") == std::string::npos ? 200 : 400) << bid;  // below the minimum
    }
    sandbox.clearLog();
    ASSERT_TRUE(amazon.ReadStatus(listing));
    EXPECT_EQ(paths().back(), "GET /exec/varzea/ts/auction-bid-history/E500000003/" + std::string(kSegC));
    EXPECT_EQ(listing.value(QStringLiteral("dutchbidders")).toText(), "alice\r\n2\r\nbob\r\n1\r\n");
    EXPECT_EQ(listing.value(QStringLiteral("highbidder")).toText(), "");
    EXPECT_EQ(listing.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromWhole(4));
    EXPECT_EQ(listing.value(QStringLiteral("numbids")).toLong(), 2);
    EXPECT_FALSE(listing.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "E500000003");
}

// A closed glance page without the fields the adapter reads fails quietly, and an empty answer
// fails with kUnableToConnect; neither changes the stored row.
TEST_F(AmazonAdapterTest, ReadStatusFailuresLeaveTheListingAsItWas)
{
    db::Recordset listing = placeListing();
    const std::string glance = "/exec/varzea/ts/auction-glance/E500000003/" + std::string(kSegA);

    sandbox.setPage(glance, "<tr><td>Ends:</td><td>Closed</td></tr><tr><td>Number of Bids:</td><td><font size=-1>4</font>");
    EXPECT_FALSE(amazon.ReadStatus(listing));
    EXPECT_EQ(messages(), QStringList());

    sandbox.setPage(glance, "");
    EXPECT_FALSE(amazon.ReadStatus(listing));
    EXPECT_EQ(messages(), QStringList{MODamazon::kUnableToConnect});

    // No exchange number: nothing to read, and the run goes on with the other Amazon listings.
    state.database->execute(QStringLiteral("DELETE FROM AmazonHack"));
    sandbox.clearLog();
    EXPECT_TRUE(amazon.ReadStatus(listing));
    EXPECT_EQ(paths(), std::vector<std::string>{"GET " + kSignOut});

    // requery reloads the row from the database, which shows the failures above stored nothing.
    listing.requery();
    EXPECT_EQ(listing.value(QStringLiteral("numbids")).toLong(), 0);
    EXPECT_FALSE(listing.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(listing.value(QStringLiteral("ItemNumber")).toText(), "20000003");
}

// A cancelled auction reads as closed and drops its link, just as a normal close does.
TEST_F(AmazonAdapterTest, ReadStatusSeesACancelledAuctionAsClosed)
{
    db::Recordset listing = placeListing();
    {
        auto guard = sandbox.lock();
        pages->auction("20000003")->state = AmazonPages::State::Canceled;
    }
    ASSERT_TRUE(amazon.ReadStatus(listing));
    EXPECT_TRUE(listing.value(QStringLiteral("closed")).toBool());
    EXPECT_EQ(hackLink(QStringLiteral("20000003")), "<none>");
}
