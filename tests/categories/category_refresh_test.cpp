#include "categories/category_refresh.h"
#include "categories_fixture.h"
#include "core/schema_upgrade.h"

#include <gtest/gtest.h>

namespace vendelo::testing {
namespace {

using categories::applyCategoryPage;
using categories::RefreshOutcome;

struct RefreshWorld {
    TestFolder folder;
    std::unique_ptr<db::Database> database = openUpgraded(folder);
    FakeUserInterface ui;
    FakeChangesWindow window;

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }
};

QString tableOf(Site site) { return categories::categorySite(site).table; }

// One refresh from a known table and a page: the change lines and the table afterwards.
struct RefreshCase {
    const char* name;
    Site site;
    QList<CategoryRow> seed;
    const char* page;
    QStringList lines;
    QStringList table;
};

class CategoryRefreshCases : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(CategoryRefreshCases, ListsEachChangeAndLeavesTheTableAsTheSiteOffersIt)
{
    const RefreshCase& c = GetParam();
    RefreshWorld world;
    seedCategories(*world.database, tableOf(c.site), c.seed);

    const RefreshOutcome outcome =
        applyCategoryPage(c.site, categoryFixture(c.page), *world.database, world.ui, world.window);

    EXPECT_EQ(outcome, RefreshOutcome::Done);
    EXPECT_EQ(world.window.lines, c.lines);
    EXPECT_EQ(dumpCategories(*world.database, tableOf(c.site)), c.table);
    EXPECT_EQ(world.window.calls, QStringList{QStringLiteral("done")});
    EXPECT_EQ(world.messages(), QStringList{QStringLiteral("Done Updating Categories")});
}

const QStringList kEbayUnchanged = {"1 root #1 Antiques", "2 leaf #101 Furniture in 1", "3 leaf #102 Silver in 1",
                                    "4 root #2 Books", "5 leaf #201 Fiction in 4"};

INSTANTIATE_TEST_SUITE_P(
    Pages, CategoryRefreshCases,
    ::testing::Values(
        // Every row marked again, nothing else; the options reading as 0 ("0", "none") add nothing.
        RefreshCase{"IdenticalPage", Site::EBay, ebaySeed(), "ebay_identical.htm", {}, kEbayUnchanged},
        // The root keeps its id, so its subcategories stay attached.
        RefreshCase{"RootRenamedNumberKept", Site::EBay, ebaySeed(), "ebay_renamed_root.htm",
                    {"Antiques Category Renamed To Antiques & Art"},
                    {"1 root #1 Antiques & Art", "2 leaf #101 Furniture in 1", "3 leaf #102 Silver in 1",
                     "4 root #2 Books", "5 leaf #201 Fiction in 4"}},
        RefreshCase{"SubcategoryRenamed", Site::EBay,
                    {{1, "Antiques", true, 0, "1"}, {2, "Chairs", false, 1, "101"}, {3, "Silver", false, 1, "102"},
                     {4, "Books", true, 0, "2"}, {5, "Fiction", false, 4, "201"}},
                    "ebay_identical.htm", {"Antiques: Chairs Subcategory Renamed to Antiques: Furniture"}, kEbayUnchanged},
        RefreshCase{"SubcategoryMovedToAnotherRoot", Site::EBay, ebaySeed(), "ebay_moved_subcategory.htm",
                    {"New SubCategory: Books: Silver", "Subcategory Silver has been deleted"},
                    {"1 root #1 Antiques", "2 leaf #101 Furniture in 1", "4 root #2 Books", "5 leaf #201 Fiction in 4",
                     "6 leaf #102 Silver in 4"}},
        // The first row found is used; the others go, with their subcategories.
        RefreshCase{"RootNumberOnSeveralRows", Site::EBay,
                    {{1, "Antiques", true, 0, "1"}, {2, "Furniture", false, 1, "101"}, {3, "Silver", false, 1, "102"},
                     {4, "Books", true, 0, "2"}, {5, "Fiction", false, 4, "201"}, {6, "Antiques", true, 0, "1"},
                     {7, "Clocks", false, 6, "103"}},
                    "ebay_identical.htm",
                    {"Category Antiques has been deleted", "Subcategory Clocks has been deleted"}, kEbayUnchanged},
        RefreshCase{"LeadingZerosMatchTheStoredNumbers", Site::EBay, ebaySeed(), "ebay_leading_zeros.htm", {}, kEbayUnchanged},
        RefreshCase{"QuotedCellsAfterTheLastUnquotedOne", Site::EBay, ebaySeed(), "ebay_quoted_cells_last.htm",
                    {"New Category: Coins", "New SubCategory: Coins: Coins: US"},
                    kEbayUnchanged + QStringList{"6 root #3 Coins", "7 leaf #301 Coins: US in 6"}},
        // A root found by name: a new name is a new root, the old one goes with its subcategories;
        // the new root holds its own id as its number.
        RefreshCase{"AmazonRootRenamed", Site::Amazon,
                    {{1, "Books", true, 0, "1"}, {2, "Fiction", false, 1, "4001"}, {3, "Music", true, 0, "3"},
                     {4, "CDs", false, 3, "4301"}},
                    "amazon_renamed_root.htm",
                    {"New Category: Music & Audio", "New SubCategory: Music & Audio: CDs", "Category Music has been deleted",
                     "Subcategory CDs has been deleted"},
                    {"1 root #1 Books", "2 leaf #4001 Fiction in 1", "5 root #5 Music & Audio", "6 leaf #4301 CDs in 5"}},
        // Found case-sensitively: an upper-case "</SELECT>" ends no Amazon select.
        RefreshCase{"AmazonWithoutLowerCaseSelectEnd", Site::Amazon,
                    {{1, "Books", true, 0, "1"}, {2, "Fiction", false, 1, "4001"}, {3, "Music", true, 0, "3"},
                     {4, "CDs", false, 3, "4301"}},
                    "amazon_upper_case_select_end.htm", {"Subcategory Fiction has been deleted"},
                    {"1 root #1 Books", "3 root #3 Music", "4 leaf #4301 CDs in 3"}},
        // A name runs from three characters past the value's quote to the end of its line.
        RefreshCase{"UAuctionNamesToTheLineEnd", Site::UAuction,
                    {{1, "Antiques", true, 0, "100"}, {2, "Furniture", false, 1, "101"}},
                    "uauction_line_end_names.htm", {"New SubCategory: Antiques: Silver & Gold (rare) <B>new</B>"},
                    {"1 root #100 Antiques", "2 leaf #101 Furniture in 1", "3 leaf #102 Silver & Gold (rare) <B>new</B> in 1"}},
        // Unquoted values ending at " >"; a row after the "</TABLE>" is not read.
        RefreshCase{"ShoporiumRowsUpToTheTableEnd", Site::Shoporium, {}, "shoporium_rows.htm",
                    {"New Category: Books", "New SubCategory: Books: Fiction", "New SubCategory: Books: Non-Fiction"},
                    {"1 root #1 Books", "2 leaf #5001 Fiction in 1", "3 leaf #5002 Non-Fiction in 1"}},
        // Text from a page is a value: quotes, SQL and markup are stored as they are.
        RefreshCase{"HostileNamesStoredVerbatim", Site::EBay, {}, "ebay_hostile_names.htm",
                    {"New Category: Quote's \"Best\" <b>Bold</b> &amp;",
                     "New SubCategory: Quote's \"Best\" <b>Bold</b> &amp;: '; DROP TABLE eBayCategories; --",
                     "New SubCategory: Quote's \"Best\" <b>Bold</b> &amp;: <i>Italic</i> & \"more\""},
                    {"1 root #7 Quote's \"Best\" <b>Bold</b> &amp;", "2 leaf #701 '; DROP TABLE eBayCategories; -- in 1",
                     "3 leaf #702 <i>Italic</i> & \"more\" in 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages that are no category page: the table keeps every row and every mark.
struct GuardCase {
    const char* name;
    Site site;
    const char* page;
};

class CategoryRefreshGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CategoryRefreshGuards, LeaveTheTableExactlyAsItWasAndSayTheUpdateFailed)
{
    const GuardCase& c = GetParam();
    RefreshWorld world;
    seedCategories(*world.database, tableOf(c.site), ebaySeed());  // some marks set, some clear
    const QStringList before = dumpCategories(*world.database, tableOf(c.site));

    EXPECT_EQ(applyCategoryPage(c.site, categoryFixture(c.page), *world.database, world.ui, world.window),
              RefreshOutcome::NotACategoryPage);

    EXPECT_EQ(dumpCategories(*world.database, tableOf(c.site)), before);
    EXPECT_TRUE(world.window.lines.isEmpty());
    EXPECT_EQ(world.window.calls, QStringList{QStringLiteral("done")});
    EXPECT_EQ(world.messages(), QStringList{QStringLiteral("Error Updating Categories")});
}

INSTANTIATE_TEST_SUITE_P(Pages, CategoryRefreshGuards,
                         ::testing::Values(GuardCase{"EbayErrorPage", Site::EBay, "error_page.htm"},
                                           GuardCase{"AmazonErrorPage", Site::Amazon, "error_page.htm"},
                                           GuardCase{"UAuctionErrorPage", Site::UAuction, "error_page.htm"},
                                           GuardCase{"ShoporiumErrorPage", Site::Shoporium, "error_page.htm"},
                                           GuardCase{"ShoporiumWithoutHeader", Site::Shoporium, "shoporium_no_header.htm"},
                                           GuardCase{"ShoporiumNoRowBeforeTableEnd", Site::Shoporium,
                                                     "shoporium_no_row_before_table_end.htm"},
                                           // An eBay page offered to the Amazon reader: a layout it does not know.
                                           GuardCase{"AmazonGivenAnotherSitesPage", Site::Amazon, "ebay_identical.htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryRefresh, LetsWindowEventsRunBeforeEveryEntry)
{
    RefreshWorld world;
    seedCategories(*world.database, tableOf(Site::EBay), ebaySeed());
    applyCategoryPage(Site::EBay, categoryFixture("ebay_identical.htm"), *world.database, world.ui, world.window);
    // Two roots and five options, the two reading as 0 included.
    EXPECT_EQ(world.ui.processEventsCalls, 2 + 5);
}

TEST(CategoryRefresh, AddsALineForEachNewListingOfTheSiteWhoseCategoryWentAway)
{
    RefreshWorld world;
    seedCategories(*world.database, tableOf(Site::EBay), ebaySeed());
    auto addListing = [&](int site, const char* title, int category, const char* itemNumber) {
        db::Recordset r = world.database->openTable(QStringLiteral("Auctions"));
        r.addNew();
        r.setValue(QStringLiteral("site"), site);
        r.setValue(QStringLiteral("title"), QString::fromUtf8(title));
        r.setValue(QStringLiteral("Category"), category);
        r.setValue(QStringLiteral("ItemNumber"), itemNumber ? db::Value(itemNumber) : db::Value());
        ASSERT_FALSE(r.update().failed());
    };
    addListing(0, "Silver \"teapot\"", 3, nullptr);  // new, its category is deleted below
    addListing(0, "Chair", 2, nullptr);              // new, its category stays
    addListing(0, "Spoon", 3, "3001");               // running: not a new listing
    addListing(1, "Banjo", 3, nullptr);              // another site's table
    addListing(0, "Draft", 0, nullptr);              // no category chosen yet

    applyCategoryPage(Site::EBay, categoryFixture("ebay_moved_subcategory.htm"), *world.database, world.ui, world.window);

    EXPECT_EQ(world.window.lines, (QStringList{"New SubCategory: Books: Silver", "Subcategory Silver has been deleted",
                                               "Listing \"Silver \"teapot\"\" has a category that no longer exists"}));
}

}  // namespace
}  // namespace vendelo::testing
