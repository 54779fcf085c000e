/*
 * Checks SubmissionRun, which walks a view of new listings and hands each row to the submitter for
 * its site. The checks use scripted classes: ScriptedPrompt answers password requests from a
 * queue, ScriptedProgress records progress calls and can report a stop, and ScriptedSubmitter
 * gives each row an item number. Each test inserts Auctions rows into a database opened in a test
 * folder, opens the NewListings view sorted by title, runs submitAll or submitOne, then re-reads
 * which rows are still new. The submitter list given to SubmissionRun is used by site value: 0 to
 * 3 reach ebay, uauction, amazon and shoporium, and a null entry gives the not-supported message.
 * The last test calls credentials::getPassword directly.
 */
#include "listings/listing_views.h"
#include "listings/submission_run.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// Records each site asked for, and the request text joined to the user name with '|', then gives
// the next queued answer. Once the queue is empty every prompt gets "pw", so tests that never set
// answers still see passwords accepted; a queued std::nullopt acts as a cancelled prompt.
class ScriptedPrompt : public PasswordPrompt {
public:
    std::optional<QString> askPassword(Site site, const QString& request, const QString& userName) override
    {
        asked << site;
        requests << request + QLatin1Char('|') + userName;
        return answers.isEmpty() ? std::optional<QString>(QStringLiteral("pw")) : answers.takeFirst();
    }
    QList<Site> asked;
    QStringList requests;
    QList<std::optional<QString>> answers;
};

// Counts start and finish calls and keeps every action and title text. start clears stop, so a
// stop set during one run does not carry into the next.
class ScriptedProgress : public SubmissionProgress {
public:
    void start() override { stop = false; ++starts; }
    void setAction(const QString& text) override { actions << text; }
    void setTitle(const QString& title) override { titles << title; }
    bool stopRequested() const override { return stop; }
    void finish() override { ++finishes; }
    bool stop = false;
    int starts = 0;
    int finishes = 0;
    QStringList actions;
    QStringList titles;
};

// Stands for a site's adapter: stores an item number, made from the title of the listing it was
// handed, as a site that accepted the listing would.
class ScriptedSubmitter : public ListingSubmitter {
public:
    // When given a progress object, submit sets its stop flag once the second listing has been
    // handed over; with none, submit never requests a stop.
    explicit ScriptedSubmitter(ScriptedProgress* stopOnSecond = nullptr) : progress(stopOnSecond) {}
    int submit(db::Recordset& listing) override
    {
        // The title is recorded before the row is edited, so the tests see the order in which the
        // run handed listings over.
        const QString title = listing.value(QStringLiteral("title")).toText();
        submitted << title;
        if (progress && submitted.size() == 2)
            progress->stop = true;  // the user presses Stop while the second listing goes out
        if (whileWaiting)
            whileWaiting();  // window events run while the site answers
        // Edits the very record set the run passed in, so the ItemNumber lands on whatever row
        // that cursor is on.
        listing.edit();
        // For title "b" this stores "N-b"; the tests expect rows given an ItemNumber to drop out
        // of stillNew.
        listing.setValue(QStringLiteral("ItemNumber"), QStringLiteral("N-") + title);
        EXPECT_FALSE(listing.update().failed()) << title.toStdString();
        return 1;
    }
    ScriptedProgress* progress;
    QStringList submitted;
    std::function<void()> whileWaiting;
};

class SubmissionRunTest : public ::testing::Test {
protected:
    // Every site gets a user name, and Amazon a postal code and a nonzero payment, so each test
    // changes only the default it is about.
    void SetUp() override
    {
        state.database = vendelo::testing::openUpgraded(folder);
        ASSERT_TRUE(state.database);
        setDefaults({{"ebayUserName", "seller"}, {"uAuctionUserName", "u@x.com"}, {"amazonUserName", "a@x.com"},
                     {"shoporiumUserName", "s@x.com"}, {"amazonzipcode", "12345"}, {"payment", 1}});
    }

    // Writes the named columns of the row the Defaults table opens on and leaves its other columns
    // as they were; a refused update fails the test.
    void setDefaults(const QList<QPair<const char*, db::Value>>& values)
    {
        db::Recordset d = state.database->openTable(QStringLiteral("Defaults"));
        d.edit();
        for (const auto& [name, value] : values)
            d.setValue(QString::fromLatin1(name), value);
        ASSERT_FALSE(d.update().failed());
    }

    // Inserts an open listing with only a title and a site; the site may be a null Value, as the
    // unknown-site test needs.
    void addListing(const QString& title, const db::Value& site)
    {
        ASSERT_FALSE(state.database->execute(QStringLiteral("INSERT INTO Auctions (title, site, closed) VALUES (?, ?, No)"),
                                             {{{}, title}, {{}, site}}).failed());
    }

    // Uses the same SQL as the NewListings view, sorted by title, so the order in which the run
    // meets rows is known in advance.
    db::Recordset newListings()
    {
        return state.database->openSql(views::selectSql(views::View::NewListings, views::SortOrder::Title, state.closingTime));
    }

    // Opens a new record set each time, so it sees the rows as the database holds them after a
    // run.
    QStringList stillNew()
    {
        QStringList titles;
        for (db::Recordset r = newListings(); !r.eof(); r.moveNext())
            titles << r.value(QStringLiteral("title")).toText();
        return titles;
    }

    // Builds a new SubmissionRun on every call that shares state, ui, prompt and progress with the
    // fixture; the second run in the unknown-site test relies on state keeping the accepted
    // password.
    SubmissionRun run() { return SubmissionRun({state, ui, prompt, progress, {&ebay, &uauction, &amazon, &shoporium}}); }

    // Declared first, so it is destroyed after state, whose database was opened from it.
    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    ScriptedPrompt prompt;
    ScriptedProgress progress;
    ScriptedSubmitter ebay, uauction, amazon, shoporium;
};

}  // namespace

// Cancelling the first prompt must skip all three eBay listings without asking again, leave the
// stored password empty and show no message, while the other sites still go out.
TEST_F(SubmissionRunTest, CancelledPromptStopsOnlyThatSiteForTheRun)
{
    for (const char* t : {"a eBay", "b eBay", "c eBay"})
        addListing(QString::fromLatin1(t), 0);
    addListing(QStringLiteral("d uAuction"), 1);
    addListing(QStringLiteral("e Shoporium"), 3);
    prompt.answers = {std::nullopt};  // the first prompt, for eBay, is cancelled

    db::Recordset view = newListings();
    run().submitAll(view);

    EXPECT_TRUE(ebay.submitted.isEmpty());
    // Site::EBay appears once even though three of its rows come first, so the cancel is kept for
    // the rest of the run; Amazon has no rows and is never asked.
    EXPECT_EQ(prompt.asked, (QList<Site>{Site::EBay, Site::UAuction, Site::Shoporium}));
    EXPECT_EQ(uauction.submitted, QStringList{QStringLiteral("d uAuction")});
    EXPECT_EQ(shoporium.submitted, QStringList{QStringLiteral("e Shoporium")});
    EXPECT_TRUE(state.credentials[0].password.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(stillNew(), (QStringList{"a eBay", "b eBay", "c eBay"}));
    // One start and one finish for the whole run, not one per listing.
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
}

// A payment of 0 counts as no accepted method. The message is shown once, not once per Amazon row;
// Amazon is never prompted, and the three other sites still submit.
TEST_F(SubmissionRunTest, NoPaymentMethodSkipsEveryAmazonListingWithOneMessage)
{
    setDefaults({{"payment", 0}});
    addListing(QStringLiteral("a Amazon"), 2);
    addListing(QStringLiteral("b eBay"), 0);
    addListing(QStringLiteral("c Amazon"), 2);
    addListing(QStringLiteral("d uAuction"), 1);
    addListing(QStringLiteral("e Shoporium"), 3);

    db::Recordset view = newListings();
    run().submitAll(view);

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("You have not specified an accepted method of payment in your defaults\n"
                                                  "Please go to the defaults screen for Payments / Shipping and specify one."));
    EXPECT_TRUE(amazon.submitted.isEmpty());
    EXPECT_FALSE(prompt.asked.contains(Site::Amazon));
    EXPECT_EQ(ebay.submitted.size() + uauction.submitted.size() + shoporium.submitted.size(), 3);
    EXPECT_EQ(stillNew(), (QStringList{"a Amazon", "c Amazon"}));
}

// The stop flag is set inside the second submit, so the run checks stopRequested between listings:
// "1" and "2" go out, and "3" to "5" stay new.
TEST_F(SubmissionRunTest, StopDuringTheSecondListingLeavesTheRestNew)
{
    ScriptedSubmitter stopping(&progress);
    for (const char* t : {"1", "2", "3", "4", "5"})
        addListing(QString::fromLatin1(t), 0);
    db::Recordset view = newListings();
    // Only slot 0 has a submitter, and all five rows are site 0, so the null slots are never
    // reached.
    SubmissionRun({state, ui, prompt, progress, {&stopping, nullptr, nullptr, nullptr}}).submitAll(view);

    EXPECT_EQ(stopping.submitted, (QStringList{"1", "2"}));
    EXPECT_EQ(stillNew(), (QStringList{"3", "4", "5"}));
}

// The view variable is given a new record set mid-run that now begins with "a added". The run must
// keep walking the rows it started with, so it submits b to e, never a.
TEST_F(SubmissionRunTest, ARefreshOfTheViewMidRunLeavesTheRunOnTheRowsItStartedWith)
{
    for (const char* t : {"b", "c", "d", "e"})
        addListing(QString::fromLatin1(t), 0);
    db::Recordset view = newListings();
    // While the site answers for "c", the view is read again with a listing added meanwhile that
    // sorts first, as an editor's Add Listing does.
    ebay.whileWaiting = [&] {
        // Acts only during the second submit, the one for "c".
        if (ebay.submitted.size() != 2)
            return;
        addListing(QStringLiteral("a added"), 0);
        view = newListings();
    };
    run().submitAll(view);

    EXPECT_EQ(ebay.submitted, (QStringList{"b", "c", "d", "e"}));
    EXPECT_EQ(stillNew(), QStringList{QStringLiteral("a added")});
    // Each ItemNumber must sit on the row whose title it was made from, e.g. "c" holds "N-c", and
    // not on a row the refreshed view moved into place.
    for (db::Recordset r = state.database->openSql(QStringLiteral("SELECT title, ItemNumber FROM Auctions WHERE ItemNumber <> ''"));
         !r.eof(); r.moveNext())
        EXPECT_EQ(r.value(1).toText(), QStringLiteral("N-") + r.value(0).toText());
}

// A site value of 7 and a null site match no submitter, so those rows stay new without any
// message. The user name is used with its spaces, and the password is asked for only once.
TEST_F(SubmissionRunTest, UnknownSiteStaysNewSpacesInUserNameAreKeptAndPasswordIsAskedOnce)
{
    setDefaults({{"ebayUserName", "  seller  "}});
    addListing(QStringLiteral("a elsewhere"), 7);
    addListing(QStringLiteral("a0 no site"), db::Value());
    addListing(QStringLiteral("b eBay"), 0);
    db::Recordset view = newListings();
    run().submitAll(view);

    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(state.credentials[0].userName, QStringLiteral("  seller  "));
    // ScriptedPrompt joins the request and the user name with '|', which shows the spaces reach
    // the prompt unchanged.
    EXPECT_EQ(prompt.requests, QStringList{QStringLiteral("Enter the password for eBay User ID:|  seller  ")});
    EXPECT_EQ(stillNew(), (QStringList{"a elsewhere", "a0 no site"}));

    // A later run of the same session uses the accepted password without asking.
    addListing(QStringLiteral("c eBay"), 0);
    db::Recordset again = newListings();
    // Walks past the two unknown-site rows, which sort before "c eBay".
    while (again.value(QStringLiteral("title")).toText() != QLatin1String("c eBay"))
        again.moveNext();
    // A new SubmissionRun uses the password kept in state.credentials from the first run, so
    // prompt.asked stays at one entry.
    run().submitOne(again);
    EXPECT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(ebay.submitted, (QStringList{"b eBay", "c eBay"}));
}

// A user ID or postal code of only spaces counts as missing, and a null submitter slot gives
// notSupportedMessage. Each reason is shown once per site, in the order the sites first appear in
// the view, and nothing is prompted or submitted.
TEST_F(SubmissionRunTest, MissingDefaultsAndUnsupportedSitesSayWhyAndSubmitNothing)
{
    setDefaults({{"uAuctionUserName", "   "}, {"amazonzipcode", " "}});
    addListing(QStringLiteral("a uAuction"), 1);
    addListing(QStringLiteral("b uAuction"), 1);
    addListing(QStringLiteral("c Amazon"), 2);
    addListing(QStringLiteral("d Shoporium"), 3);
    addListing(QStringLiteral("e Shoporium"), 3);
    db::Recordset view = newListings();
    SubmissionRun({state, ui, prompt, progress, {&ebay, &uauction, &amazon, nullptr}}).submitAll(view);

    QStringList texts;
    for (const auto& m : ui.messages)
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{
                         "You have not specified an uAuction user ID in your defaults\nPlease go to the defaults screen for uAuction and specify one.",
                         "You have not specified a Postal Code for Amazon in your defaults\nPlease go to the defaults screen for Amazon and specify one.",
                         SubmissionRun::notSupportedMessage(Site::Shoporium)}));
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(stillNew().size(), 5);
}

// getPassword for Site::UAuction, whose credentials are at index 1. Typed text is kept with its
// trailing space; text of only spaces or a cancel leaves the password empty; an empty user name
// gives a message without any prompt.
TEST(SessionCredentials, PasswordPromptRules)
{
    struct Case {
        const char* name;
        QString userName;
        std::optional<QString> typed;
        QString expectedPassword;
        bool prompted;
    };
    const Case cases[] = {
        {"accepted", "me", QString("secret "), "secret ", true},
        {"only spaces count as empty", "me", QString("   "), "", true},
        {"cancelled or closed", "me", std::nullopt, "", true},
        {"no user name: message, no prompt", "", QString("x"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new AppState for each case, so one case's password cannot carry into the next.
        AppState state;
        state.credentials[1].userName = c.userName;
        vendelo::testing::FakeUserInterface ui;
        ScriptedPrompt prompt;
        prompt.answers = {c.typed};
        credentials::getPassword(state, Site::UAuction, ui, prompt);
        EXPECT_EQ(state.credentials[1].password, c.expectedPassword);
        EXPECT_EQ(prompt.asked.size(), c.prompted ? 1 : 0);
        EXPECT_EQ(ui.messages.size(), c.prompted ? 0 : 1);
    }
}
