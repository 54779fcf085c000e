/*
 * Builds the whole program on top of SandboxWorld and drives it the way a user would. The start-up
 * windows and the main window share the world's state, scripted user and browser. The constructor
 * picks a category for each site, fills the seller's Defaults row, sets every password, attaches
 * the windows and shows the main window. The helpers press buttons by object name, click grid rows
 * by title, read the titles a view shows, and query the database and the sandbox's request log.
 */
#pragma once

#include "app/startup_windows.h"
#include "listings/main_window.h"
#include "sandbox/amazon_pages.h"
#include "sandbox/ebay_pages.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/status_pages.h"
#include "sandbox/uauction_pages.h"
#include "sandbox_world.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

namespace vendelo::testing {

using namespace Qt::StringLiterals;

// The program as the user starts it (the start-up windows behind the main window's commands),
// with a seller's defaults for every site, a category for each, and each site's password typed
// earlier in this run, every site pointing at the sandbox.
struct ProgramAgainstSandbox : SandboxWorld {
    using View = views::View;
    // Both passwords hold '&', '<' or '>', so URL-encoding and HTML escaping each give a different
    // byte string; the on-disk test searches files for every one of those forms.
    static constexpr char kEbayPassword[] = "eb&y pass";
    static constexpr char kAmazonPassword[] = "amaz<n>pw";

    // Members are built in declaration order, after the base, so the windows exist before the main
    // window that takes them.
    StartupWindows windows{state, ui, browser};
    FRMmain main{state, ui, windows, browser};
    // Indexed by int(Site); every entry stays zero until the constructor stores that site's leaf
    // category id.
    qint64 category[kSiteCount] = {};

    ProgramAgainstSandbox()
    {
        // eBay's 253 in its group of the shipped table.
        category[int(Site::EBay)] =
            database().openSql(u"SELECT id FROM eBayCategories WHERE name = ?"_s, {{{}, u"Coins: US"_s}}).value(u"id"_s).toLong();
        // A parent of 0 makes addCategory mark the row as a root, and any other parent makes it a
        // leaf; only the child ids go into category.
        const qint64 uRoot = addCategory(u"uAuctionCategories"_s, u"Lighting"_s, u"4"_s, 0);
        category[int(Site::UAuction)] = addCategory(u"uAuctionCategories"_s, u"Lamps"_s, u"12"_s, uRoot);
        const qint64 aRoot = addCategory(u"AmazonCategories"_s, u"Home"_s, u""_s, 0);
        category[int(Site::Amazon)] = addCategory(u"AmazonCategories"_s, u"Clocks"_s, u"4321"_s, aRoot);
        const qint64 sRoot = addCategory(u"ShoporiumCategories"_s, u"Home"_s, u"0"_s, 0);
        category[int(Site::Shoporium)] = addCategory(u"ShoporiumCategories"_s, u"Vases"_s, u"305"_s, sRoot);
        // This edits the table's current row rather than adding one; each failed setValue is
        // reported with the field name.
        db::Recordset defaults = database().openTable(u"Defaults"_s);
        defaults.edit();
        const QList<QPair<const char*, db::Value>> values = {
            {"ebayUserName", "seller"}, {"uAuctionUserName", "me@x.com"}, {"amazonUserName", "a@x.com"},
            {"shoporiumUserName", "me@x.com"}, {"amazonzipcode", "02134"}, {"amazoncountry", 1}, {"country", 1},
            {"payment", 4}, {"shipping", 0}, {"shipinternational", false}, {"eBayRegion", 2},
            {"add_shoporium_link", false}};
        for (const auto& [name, value] : values)
            EXPECT_TRUE(defaults.setValue(QString::fromLatin1(name), value)) << name;
        EXPECT_FALSE(defaults.update().failed());
        // The passwords go straight into the state, so no prompt is shown during the run.
        typePasswords();
        // The windows are attached to the main window before it is shown, so its commands can
        // reach them from the first click.
        windows.attach(main);
        main.show();
    }
    // The windows are closed here, while the main window and the world's members still exist.
    ~ProgramAgainstSandbox() { windows.closeAll(); }

    // The passwords the sandbox accepts, as typed at the prompt earlier in this run.
    void typePasswords()
    {
        state.credentialsOf(Site::EBay).password = QString::fromLatin1(kEbayPassword);
        state.credentialsOf(Site::UAuction).password = QString::fromLatin1(sandbox::UAuctionPages::kPassword);
        state.credentialsOf(Site::Amazon).password = QString::fromLatin1(kAmazonPassword);
        state.credentialsOf(Site::Shoporium).password = QString::fromLatin1(sandbox::ShoporiumPages::kPassword);
    }

    // A new listing for the site, as the editor saves it.
    void addNewListing(Site site, const QString& title, const QList<QPair<QString, db::Value>>& changes = {})
    {
        // The Shoporium listing gets a length of 1 and every other site gets 7; each listing takes
        // the category chosen for its site.
        QList<QPair<QString, db::Value>> fields = {
            {u"site"_s, int(site)}, {u"title"_s, title}, {u"startingprice"_s, Currency::fromWhole(5)},
            {u"quantity"_s, 1}, {u"reserveprice"_s, Currency()}, {u"description"_s, u"Fine."_s},
            {u"itemlocation"_s, u"Ohio"_s}, {u"length"_s, site == Site::Shoporium ? 1 : 7},
            {u"Category"_s, category[int(site)]}, {u"Template"_s, 0}, {u"pictureurl"_s, u""_s},
            {u"eBayGallery"_s, false}, {u"eBayRelisted"_s, false}, {u"eBayRelistItem"_s, u""_s}};
        // The changes come after the defaults and are set in order, so a change that names a
        // default field is set last.
        fields += changes;
        addListing(fields);
        // The grids only show rows after their sources are refreshed, and every view is refreshed,
        // not just New Listings.
        refreshViews();
    }

    void refreshViews()
    {
        // Walks every view index from 0 to kViewCount - 1.
        for (int v = 0; v < views::kViewCount; ++v)
            main.views().source(View(v)).refresh();
    }

    void click(const char* name)
    {
        // The button is looked up by its object name; ASSERT_NE leaves this function early if it
        // is not found, and the click is skipped.
        QPushButton* button = main.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // New Listings shows no item number: its title comes first.
    static int titleColumn(View view) { return view == View::NewListings ? 0 : 1; }

    void clickRow(View view, const QString& title)
    {
        // Switches to the view's tab first, then clicks the centre of column 0 in the first row
        // whose title cell matches.
        main.SSTab1->setCurrentIndex(int(view));
        QTableView* grid = main.grid(view);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, titleColumn(view)).data().toString() == title) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
                return;
            }
        // Reached only when no row in the model shows the title.
        ADD_FAILURE() << title.toStdString() << " is not shown";
    }

    // The titles a view shows, as the user sees them.
    QStringList titles(View view)
    {
        QStringList out;
        // Rows come out in the model's order, which is the view's sort order, not sorted here.
        for (int row = 0; row < main.grid(view)->model()->rowCount(); ++row)
            out << main.grid(view)->model()->index(row, titleColumn(view)).data().toString();
        return out;
    }

    // The stored listing with this title.
    db::Recordset listing(const QString& title)
    {
        // The value calls that callers make read the first matching row.
        return database().openSql(u"SELECT * FROM Auctions WHERE title = ?"_s, {{{}, title}});
    }

    // Both parts are substring matches, and an empty targetPart matches every target because find
    // of an empty string returns 0.
    std::vector<sandbox::LoggedRequest> requestsWith(const std::string& pathPart, const std::string& targetPart = {}) const
    {
        std::vector<sandbox::LoggedRequest> found;
        for (const auto& request : sandbox.requests())
            if (request.path.find(pathPart) != std::string::npos && request.target.find(targetPart) != std::string::npos)
                found.push_back(request);
        return found;
    }
};

}  // namespace vendelo::testing
