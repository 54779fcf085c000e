/*
 * Runs refreshCategories end to end against a local sandbox HTTP server. SetUp starts the sandbox,
 * gives the fixture an upgraded database in a test folder and points each site's host setting at
 * the sandbox, so every fetch lands there. Tests swap the sandbox's category page through its
 * control path, run a refresh, and judge the result from four places: the sandbox's request log,
 * the messages the fake user interface recorded, the lines in the changes window's list and a dump
 * of the category table. The changes window is a child of a plain widget that stands for the main
 * window, so tests can see when that widget is hidden or shown again.
 */
#include "categories/category_update_window.h"
#include "categories_fixture.h"
#include "core/web_transport.h"
#include "sandbox/category_pages.h"
#include "sandbox/sandbox.h"

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

namespace vendelo::testing {
namespace {

using categories::refreshCategories;
using sandbox::CategoryPages;

// The whole refresh as the menu runs it: the sandbox's category pages, the program's transport,
// the real changes window and a stand-in for the main window.
class CategoryUpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(sandbox.start(), 0);
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = openUpgraded(folder);
        const QString host = QString::fromStdString(sandbox.host());
        // All four host settings point at the same sandbox; the unreachable-host test overrides
        // one of them afterwards.
        for (const char* name : {Settings::kEbayListingHost, Settings::kUAuctionHost, Settings::kAmazonAuctionsHost,
                                 Settings::kShoporiumHost})
            state.settings.set(QString::fromLatin1(name), host);
        // The main window is shown first, so a later hidden state can only come from the refresh
        // window.
        mainWindow.show();
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }
    // Reads the texts in the list widget in order, exactly as a user would see them.
    QStringList listed() const
    {
        QStringList lines;
        for (int i = 0; i < window.lstUpdates->count(); ++i)
            lines << window.lstUpdates->item(i)->text();
        return lines;
    }
    void replacePage(const char* site, const std::string& page)
    {
        httplib::Client client("127.0.0.1", sandbox.port());
        auto result = client.Post(std::string("/control/categories?site=") + site, page, "text/html");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200);
    }

    sandbox::Sandbox sandbox;
    TestFolder folder;
    AppState state;
    FakeUserInterface ui;
    WebTransport transport;
    QWidget mainWindow;
    // Declared after mainWindow, so it is destroyed before its parent.
    frmCategoryUpdate window{&mainWindow};
};

TEST_F(CategoryUpdateWindowTest, SandboxPagesMatchTheShippedTablesAndAreFetchedFromTheSitesPaths)
{
    const struct {
        Site site;
        const char* target;
    } cases[] = {
        {Site::EBay, "/aw-cgi/eBayISAPI.dll?ListItemForSale"},
        {Site::UAuction, "/additem.htm"},
        {Site::Amazon, "/exec/varzea/auction-new/ref=a_h_tn_syi/731-2917302-1049268"},
    };
    // The three sites share one fixture, so each pass clears the recorded messages and the request
    // log, and must close the window before the next pass starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QString table = categories::categorySite(c.site).table;
        QStringList before = dumpCategories(*state.database, table);
        ui.messages.clear();
        sandbox.clearLog();

        refreshCategories(c.site, state, transport, ui, window);

        // One refresh makes exactly one request, a GET to the site's own path.
        ASSERT_EQ(sandbox.requests().size(), 1u);
        EXPECT_EQ(sandbox.requests()[0].method, "GET");
        EXPECT_EQ(sandbox.requests()[0].target, c.target);
        EXPECT_TRUE(listed().isEmpty()) << listed().join(u'\n').toStdString();
        EXPECT_EQ(messages(), QStringList{"Done Updating Categories"});
        EXPECT_EQ(window.windowTitle(), categories::refreshCaption(c.site));
        // Only the marks changed: the shipped tables hold exactly what the pages offer.
        EXPECT_EQ(dumpCategories(*state.database, table), before.replaceInStrings(QStringLiteral(" unmarked"), QString()));
        ASSERT_TRUE(window.close());
    }
}

TEST_F(CategoryUpdateWindowTest, HidesTheMainWindowWhileRunningAndRefusesToCloseUntilDone)
{
    // Until done() is called the window stays modal with a wait cursor, and close() is refused.
    window.begin(categories::refreshCaption(Site::Shoporium));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    // An open listing editor cannot save while the refresh holds its transaction.
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), &window);
    EXPECT_FALSE(window.finished());
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    window.done();
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(CategoryUpdateWindowTest, ShopCategoriesAreListedAsTheyAreAddedAndNamesShowAsPlainText)
{
    // The page's names hold markup and quotes; the list lines must show them character for
    // character.
    replacePage("shoporium", CategoryPages::shoporiumPage({{"<b>Books</b> & \"Co\"", "", {{"5001", "<i>Fiction</i>"}}}}));

    refreshCategories(Site::Shoporium, state, transport, ui, window);

    EXPECT_EQ(listed(), (QStringList{"New Category: <b>Books</b> & \"Co\"",
                                     "New SubCategory: <b>Books</b> & \"Co\": <i>Fiction</i>"}));
    EXPECT_EQ(messages(), QStringList{"Done Updating Categories"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    // After a successful refresh the window stays open over the hidden main window, and finished()
    // lets the user close it.
    EXPECT_TRUE(window.finished());
}

TEST_F(CategoryUpdateWindowTest, EmptyAnswerLeavesTableAndMarksAndBringsTheMainWindowBack)
{
    seedCategories(*state.database, QStringLiteral("eBayCategories"), ebaySeed());
    const QStringList before = dumpCategories(*state.database, QStringLiteral("eBayCategories"));
    // An empty page is reported as a failed connection, not as a wrong page, and the table and its
    // marks stay as they were.
    replacePage("ebay", "");

    refreshCategories(Site::EBay, state, transport, ui, window);

    EXPECT_EQ(messages(), QStringList{"Unable to connect to eBay"});
    EXPECT_EQ(dumpCategories(*state.database, QStringLiteral("eBayCategories")), before);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CategoryUpdateWindowTest, NoSiteAtAllSaysUnableToConnectWithTheSitesName)
{
    // The connection to port 1 on the local host is expected to fail; the message must name
    // uAuction.
    state.settings.set(QString::fromLatin1(Settings::kUAuctionHost), QStringLiteral("127.0.0.1:1"));
    refreshCategories(Site::UAuction, state, transport, ui, window);
    EXPECT_EQ(messages(), QStringList{"Unable to connect to uAuction"});
    EXPECT_TRUE(mainWindow.isVisible());
}

}  // namespace
}  // namespace vendelo::testing
