/*
 * Exercises the listing editor window FRMAddAuctions end to end against an upgraded test database.
 * The EditorTest fixture owns the folder, the AppState, a fake user interface that records
 * messages and questions and returns scripted answers, a fake browser and FakeViews, which stands
 * in for the main window's five views. open() builds fresh views, selects a row by title and shows
 * a new editor in one of five modes. Tests then type, click and choose through named widgets and
 * check the window, the recorded messages, the view refreshes and the Auctions table.
 */
#include "core/db/recordset.h"
#include "editor/listing_editor_window.h"
#include "support/default_locale.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::DefaultLocale;
using views::View;

namespace {

// The main window as the editor sees it: the five views over the test database.
class FakeViews : public ListingViewsAccess {
public:
    // Every view is opened once, then the refresh log is cleared, so refreshed holds only the
    // refreshes the editor asks for.
    explicit FakeViews(db::Database& database) : database_(database)
    {
        for (int v = 0; v < views::kViewCount; ++v)
            refreshView(View(v));
        refreshed.clear();
        defaults_ = database.openTable("Defaults");
    }
    db::Recordset& viewRecordset(View view) override { return sets_[size_t(view)]; }
    std::optional<db::Bookmark> selectedBookmark(View view) override { return selected[size_t(view)]; }
    // Each refresh is logged in order and reruns the view's query sorted by title, so rows the
    // editor wrote show up in viewRecordset.
    void refreshView(View view) override
    {
        refreshed << view;
        sets_[size_t(view)] = database_.openSql(views::selectSql(view, views::SortOrder::Title, ClosingTime::eastern()));
    }
    const db::Recordset& defaults() override { return defaults_; }

    // Selects the view's row with this title, as a click in its grid would.
    void select(View view, const QString& title)
    {
        db::Recordset& set = sets_[size_t(view)];
        // Walks the view from its first row and keeps the bookmark of the first row whose title
        // matches; if none matches, the test fails and the selection stays empty.
        for (set.moveFirst(); !set.eof(); set.moveNext())
            if (set.value("title").toText() == title) {
                selected[size_t(view)] = set.bookmark();
                return;
            }
        ADD_FAILURE() << "no row " << title.toStdString() << " in view " << int(view);
    }

    // One slot per view, indexed by the View value; an empty slot means no row is selected, which
    // showEditor refuses in edit mode.
    std::array<std::optional<db::Bookmark>, views::kViewCount> selected;
    // Views in the order refreshView was called since construction.
    QList<View> refreshed;

private:
    db::Database& database_;
    std::array<db::Recordset, views::kViewCount> sets_;
    db::Recordset defaults_;
};

class FakeBrowser : public FileBrowser {
public:
    // Records each path the editor asks to open instead of starting a browser.
    void openFileInBrowser(const QString& path) override { opened << path; }
    QStringList opened;
};

using Fields = QList<QPair<QString, db::Value>>;

class EditorTest : public ::testing::Test {
protected:
    EditorTest()
    {
        // state is filled before any editor is built, because open() passes it to the editor.
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = vendelo::testing::openUpgraded(folder);
    }

    db::Database& database() { return *state.database; }

    void addListing(const Fields& fields)
    {
        // A row starts on site 0, open, with a starting price of 10; the given fields then
        // overwrite these, and a name that is not a column makes setValue fail the test.
        db::Recordset table = database().openTable("Auctions");
        table.addNew();
        table.setValue("site", 0);
        table.setValue("startingprice", Currency::fromWhole(10));
        table.setValue("closed", false);
        for (const auto& [name, value] : fields)
            EXPECT_TRUE(table.setValue(name, value)) << name.toStdString();
        ASSERT_FALSE(table.update().failed());
    }

    // The assignments go into the SQL as they stand, so callers write SQL literals such as Null or
    // quoted text.
    void setDefaults(const QString& assignments) { ASSERT_FALSE(database().execute("UPDATE Defaults SET " + assignments).failed()); }

    int categoryId(const char* table, const char* name)
    {
        return int(database().openSql(QStringLiteral("SELECT id FROM %1 WHERE name = ?").arg(table), {{{}, name}}).value("id").toLong());
    }

    // An editor of a mode opened on the selected row of its view.
    FRMAddAuctions& open(int formType, View view = View::NewListings, const QString& title = QString())
    {
        // New views on each open, so the refresh log and the selections start empty and include
        // rows added since the last open.
        views = std::make_unique<FakeViews>(database());
        if (!title.isEmpty())
            views->select(view, title);
        // The clock passed in is fixed, so every run sees the same time.
        editor = std::make_unique<FRMAddAuctions>(state, ui, *views, browser, [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 4, 5)); });
        // FormType is set before showEditor, which reads it to choose the caption, the action
        // button and the record.
        editor->FormType = formType;
        EXPECT_TRUE(editor->showEditor());
        return *editor;
    }

    template <typename W = QWidget>
    W* child(const char* name)
    {
        W* w = editor->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }
    QString comboText(const char* name) { return child<QComboBox>(name)->currentText(); }
    bool shown(const char* name) { return child(name)->isVisible(); }

    // The user picks an entry of a list.
    void choose(const char* combo, const QString& entry)
    {
        auto* box = child<QComboBox>(combo);
        // findText returns -1 for a missing entry, which stops the test before setCurrentIndex.
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal a user's pick sends, so it is
        // emitted here.
        Q_EMIT box->activated(index);
    }
    void clickNode(const QString& text)
    {
        auto* tree = child<QTreeWidget>("TRVcategories");
        // Searches the whole tree; when several nodes share the name, the first match is clicked.
        const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        tree->setCurrentItem(items.first());
        Q_EMIT tree->itemClicked(items.first(), 0);
    }
    void click(const char* button) { QTest::mouseClick(child(button), Qt::LeftButton); }
    // The user selects what a box holds and types over it.
    void retype(const char* box, const QString& text)
    {
        // Selecting first makes the typed keys replace the text, and typing goes through the box's
        // input limits, unlike setText.
        child<QLineEdit>(box)->selectAll();
        QTest::keyClicks(child(box), text);
    }

    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    FakeBrowser browser;
    std::unique_ptr<FakeViews> views;
    std::unique_ptr<FRMAddAuctions> editor;
};

}  // namespace

TEST_F(EditorTest, OpensEachModeWithItsCaptionActionButtonAndRecord)
{
    addListing({{"title", "Fresh"}});
    // Unsold and Sold differ in current price: zero for the first, 20 for the second.
    addListing({{"title", "Unsold"}, {"ItemNumber", "1"}, {"closed", true}, {"currentprice", Currency()}});
    addListing({{"title", "Sold"}, {"ItemNumber", "2"}, {"closed", true}, {"currentprice", Currency::fromWhole(20)}});
    addListing({{"title", "Shop"}, {"ItemNumber", "3"}, {"fixed", true}, {"site", 3}});
    const struct {
        int formType;
        View view;
        const char* title;
        const char* caption;
        const char* button;
    } modes[] = {
        {1, View::NewListings, "", "Add New Listing", "CMDaddItem"},
        {2, View::NewListings, "Fresh", "Edit Listing", "CMDsaveChanges"},
        {3, View::Unsold, "Unsold", "Relist", "CMDrelist"},
        {4, View::Sold, "Sold", "Relist", "CMDrelist"},
        {5, View::MallItems, "Shop", "Relist", "CMDrelist"},
    };
    // Each pass opens a new editor; add mode 1 shows an empty title, while modes 2 to 5 show the
    // selected row's title.
    for (const auto& m : modes) {
        open(m.formType, m.view, m.title);
        EXPECT_EQ(editor->windowTitle(), m.caption);
        EXPECT_EQ(text("TXTtitle"), m.title);
        for (const char* button : {"CMDaddItem", "CMDsaveChanges", "CMDrelist"})
            EXPECT_EQ(shown(button), QByteArray(button) == m.button) << m.formType << button;
        EXPECT_FALSE(editor->changed());
    }
    // Without a selected row the window does not open.
    views = std::make_unique<FakeViews>(database());
    // No row is selected in these views, so edit mode has nothing to open and showEditor returns
    // false.
    FRMAddAuctions unselected(state, ui, *views, browser);
    unselected.FormType = 2;
    EXPECT_FALSE(unselected.showEditor());
}

TEST_F(EditorTest, ANewListingStartsFromTheDefaultsAndClosesWithoutAQuestion)
{
    const int paintings = categoryId("eBayCategories", "Art: Paintings");
    setDefaults(QStringLiteral("title = \"Lamp\", pictureurl = \"x.com/a.jpg\", itemlocation = \"Ohio\", description = \"Nice\", "
                               "ebayLength = 2, ebayCategory = %1, Template = 1, BackColor = 255, ForeColor = 65280").arg(paintings));
    open(1);
    EXPECT_EQ(comboText("cmbAuctionSite"), "eBay");
    EXPECT_EQ(comboText("CMBauctionType"), "Standard");
    EXPECT_EQ(text("TXTtitle"), "Lamp");
    EXPECT_EQ(text("txtPictureURL"), "x.com/a.jpg");
    EXPECT_EQ(text("txtItemLocation"), "Ohio");
    EXPECT_EQ(child<QPlainTextEdit>("TXTdescription")->toPlainText(), "Nice");
    // The stored ebayLength is not a day count: 2 shows as 7 Days.
    EXPECT_EQ(comboText("cmbAuctionLength"), "7 Days");
    // The label joins the root's name and the category's own name.
    EXPECT_EQ(child<QLabel>("LBLselected")->text(), "Antiques & Art: Art: Paintings");
    EXPECT_EQ(editor->chosenCategory(), paintings);
    EXPECT_EQ(editor->templateNumber(), 1);
    EXPECT_TRUE(shown("chkeBayGallery"));
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_F(EditorTest, OpensARecordWithItsTypeLengthAndCategory)
{
    const int coins = categoryId("uAuctionCategories", "Coins");
    // When a row holds both a reserve and a quantity over one, Reserve Price wins and the quantity
    // stays hidden; a length not in the list keeps the default, and a category id with no row
    // shows None.
    const struct {
        const char* title;
        int site;
        qint64 reserve;
        int quantity;
        int length;
        int category;
        const char* type;
        const char* reserveText;
        const char* quantityText;
        const char* lengthText;
        const char* selected;
    } cases[] = {
        {"reserve", 0, 25, 1, 10, 0, "Reserve Price", "25", "", "10 Days", "None"},
        {"dutch", 2, 0, 4, 14, 0, "Dutch", "", "4", "14 Days", "None"},
        {"multiples", 1, 0, 4, 9, coins, "Multiples", "", "4", "9 Days", "Collectibles: Coins"},
        {"both", 1, 30, 5, 2, 0, "Reserve Price", "30", "", "2 Days", "None"},
        {"deleted category", 0, 0, 1, 4, 57, "Standard", "", "", "7 Days", "None"},  // 4 days: the default stays
    };
    // All rows are added before any open, since each open() takes a fresh snapshot of the views.
    for (const auto& c : cases)
        addListing({{"title", c.title}, {"site", c.site}, {"reserveprice", Currency::fromWhole(c.reserve)}, {"quantity", c.quantity},
                    {"length", c.length}, {"Category", c.category}});
    for (const auto& c : cases) {
        open(2, View::NewListings, c.title);
        EXPECT_EQ(comboText("CMBauctionType"), c.type) << c.title;
        EXPECT_EQ(text("TXTreservePrice"), c.reserveText) << c.title;
        EXPECT_EQ(shown("TXTreservePrice"), QByteArray(c.type) == "Reserve Price") << c.title;
        EXPECT_EQ(text("TXTquantity"), c.quantityText) << c.title;
        EXPECT_EQ(shown("TXTquantity"), QByteArray(c.quantityText) != "") << c.title;
        EXPECT_EQ(comboText("cmbAuctionLength"), c.lengthText) << c.title;
        EXPECT_EQ(child<QLabel>("LBLselected")->text(), c.selected) << c.title;
        // The tree highlights a node only when the stored category is found in it.
        EXPECT_EQ(editor->dropHighlight() != nullptr, c.category == coins) << c.title;
        // The starting price of 10 from addListing shows without decimals.
        EXPECT_EQ(text("txtStartingPrice"), "10");
    }
}

TEST_F(EditorTest, SwitchingSitesKeepsOrResetsTheAuctionType)
{
    open(1);
    choose("CMBauctionType", "Reserve Price");
    EXPECT_TRUE(shown("TXTreservePrice"));
    // Switching to uAuction keeps Reserve Price, hides the gallery box and offers 13 lengths.
    choose("cmbAuctionSite", "uAuction");
    EXPECT_EQ(comboText("CMBauctionType"), "Reserve Price");
    EXPECT_FALSE(shown("chkeBayGallery"));
    EXPECT_EQ(child<QComboBox>("cmbAuctionLength")->count(), 13);
    // Shoporium hides type, reserve, quantity, location and length, and relabels the price.
    choose("cmbAuctionSite", "Shoporium");
    for (const char* hidden : {"CMBauctionType", "TXTreservePrice", "TXTquantity", "txtItemLocation", "cmbAuctionLength"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(child<QLabel>("lblprice")->text(), "Price");
    choose("cmbAuctionSite", "eBay");
    // Back on eBay, the type resets to Standard and the reserve box hides.
    EXPECT_EQ(comboText("CMBauctionType"), "Standard");
    EXPECT_FALSE(shown("TXTreservePrice"));
    EXPECT_EQ(child<QLabel>("lblprice")->text(), "Starting Price");
}

TEST_F(EditorTest, ShippingFromIsCutTo30OnlyForUAuctionAndAmazonTakesItsDefaultLength)
{
    setDefaults("amazonLength = 3");
    const QString forty(40, QLatin1Char('x'));
    open(1);
    // setText is not bound by the box's typing limit, so all 40 characters go in.
    child<QLineEdit>("txtItemLocation")->setText(forty);
    choose("cmbAuctionSite", "Amazon");
    EXPECT_EQ(text("txtItemLocation"), forty);
    // Amazon's default length of 3 shows as 14 Days.
    EXPECT_EQ(comboText("cmbAuctionLength"), "14 Days");
    // The limit binds typing only: the longer text cannot grow.
    QTest::keyClicks(child("txtItemLocation"), "y");
    EXPECT_EQ(text("txtItemLocation"), forty);
    choose("cmbAuctionSite", "uAuction");
    // Only the switch to uAuction trims the location, keeping the first 30 characters.
    EXPECT_EQ(text("txtItemLocation"), QString(30, QLatin1Char('x')));
}

TEST_F(EditorTest, CancelAsksOnlyAfterChangesAndItsCancelKeepsTheInput)
{
    open(1);
    click("CMDcancel");
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_FALSE(editor->isVisible());

    open(1);
    QTest::keyClicks(child("TXTtitle"), "Lamp");
    // okCancelAnswers supplies the answers to the questions in order; false means stay.
    ui.okCancelAnswers = {false};
    click("CMDcancel");
    ASSERT_EQ(ui.questions, QStringList{"You have made changes to this auction.\r\nExiting without saving changes?"});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(text("TXTtitle"), "Lamp");

    // The first close is refused and the second accepted, making three questions in all: one from
    // the button and two from the close box.
    ui.okCancelAnswers = {false, true};
    editor->close();  // the close box
    EXPECT_TRUE(editor->isVisible());
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(ui.questions.size(), 3);
}

TEST_F(EditorTest, ShowingAnOpenInstanceBringsItForwardWithItsUnsavedInput)
{
    addListing({{"title", "First"}});
    addListing({{"title", "Second"}});
    open(2, View::NewListings, "First");
    QTest::keyClicks(child("TXTtitle"), " edited");
    views->select(View::NewListings, "Second");
    // showEditor on an open window does not load the newly selected row; the typed title and the
    // changed flag stay.
    EXPECT_TRUE(editor->showEditor());
    EXPECT_EQ(text("TXTtitle"), "First edited");
    EXPECT_TRUE(editor->changed());
}

TEST_F(EditorTest, DoublingTheWidthDoublesTheDescriptionAndShrinkingMovesNothing)
{
    open(1);
    auto* description = child("TXTdescription");
    const QRect design = description->geometry();
    const QRect tree = child("TRVcategories")->geometry();
    // Only the width grows: the description stretches by the whole extra width, and the tree,
    // title and Cancel button end at its right edge.
    editor->resize(editor->width() * 2, editor->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(description->width(), design.width() * 2);
    EXPECT_EQ(description->height(), design.height());
    const int right = description->x() + description->width();
    EXPECT_EQ(child("TRVcategories")->geometry().right() + 1, right);
    EXPECT_EQ(child("TRVcategories")->height(), tree.height());
    EXPECT_EQ(child("TXTtitle")->geometry().right() + 1, right);
    EXPECT_EQ(child("CMDcancel")->geometry().right() + 1, right);

    // A new editor starts from its design size again; narrowing below it leaves the description
    // where it was.
    open(1);
    editor->resize(editor->width() / 2, editor->height() * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(child("TXTdescription")->geometry(), design);
}

TEST_F(EditorTest, TreeTellsSameNamedLeavesApartAndABranchClickUndoesTheChoice)
{
    const int books = categoryId("eBayCategories", "Books, Movies, Music");
    const int computers = categoryId("eBayCategories", "Computers");
    // Two leaves named Manuals under different roots, inserted straight into eBayCategories.
    ASSERT_FALSE(database().execute("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf) VALUES (\"Manuals\", No, ?, Yes)",
                                    {{{}, books}}).failed());
    ASSERT_FALSE(database().execute("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf) VALUES (\"Manuals\", No, ?, Yes)",
                                    {{{}, computers}}).failed());
    open(1);
    auto* tree = child<QTreeWidget>("TRVcategories");
    const auto manuals = tree->findItems("Manuals", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(manuals.size(), 2);
    QStringList captions;
    for (QTreeWidgetItem* item : manuals) {
        tree->setCurrentItem(item);
        Q_EMIT tree->itemClicked(item, 0);
        captions << child<QLabel>("LBLselected")->text();
        // Clicking a leaf both sets the label and makes that item the drop highlight.
        EXPECT_EQ(editor->dropHighlight(), item);
    }
    EXPECT_EQ(captions, QStringList({"Books, Movies, Music: Manuals", "Computers: Manuals"}));

    // Clicking a branch clears the choice.
    clickNode("Computers");
    EXPECT_EQ(child<QLabel>("LBLselected")->text(), "None");
    EXPECT_EQ(editor->chosenCategory(), 0);
}

TEST_F(EditorTest, AddListingChecksWritesRefreshesAndCloses)
{
    open(1);
    QTest::keyClicks(child("TXTtitle"), "Lamp");
    QTest::keyClicks(child("txtStartingPrice"), "12.50");
    QTest::keyClicks(child("txtItemLocation"), "Ohio");
    QTest::keyClicks(child("TXTdescription"), "Nice lamp");
    choose("cmbAuctionLength", "5 Days");
    // Every field but the category is filled, so the category check is the one that fails.
    click("CMDaddItem");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "You must select a category");
    // The failed check moves focus to the tree and writes nothing.
    EXPECT_EQ(editor->focusWidget(), child("TRVcategories"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(database().openTable("Auctions").recordCount(), 0);

    // A length typed over the chosen one is no choice: the typed text is emptied.
    clickNode("Cameras");
    // A typed length that is not a list entry fails the length check.
    child<QComboBox>("cmbAuctionLength")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>("cmbAuctionLength")->lineEdit(), "6 Days");
    click("CMDaddItem");
    EXPECT_EQ(ui.messages.last().text, "You must select an Auction Length");
    EXPECT_EQ(comboText("cmbAuctionLength"), "");

    choose("cmbAuctionLength", "5 Days");
    click("CMDaddItem");
    EXPECT_FALSE(editor->isVisible());
    // Adding refreshes only the new-listings view.
    EXPECT_EQ(views->refreshed, QList<View>{View::NewListings});
    db::Recordset added = database().openTable("Auctions");
    ASSERT_EQ(added.recordCount(), 1);
    EXPECT_EQ(added.value("title").toText(), "Lamp");
    // Currency counts ten-thousandths: 12.50 is 125000 units.
    EXPECT_EQ(added.value("startingprice").toCurrency(), Currency::fromUnits(125000));
    EXPECT_EQ(added.value("length").toLong(), 5);
    EXPECT_EQ(added.value("Category").toLong(), categoryId("eBayCategories", "Cameras"));
}

TEST_F(EditorTest, SaveChangesEditsTheSelectedRowAndRelistRefreshesEveryView)
{
    const int cameras = categoryId("eBayCategories", "Cameras");
    const Fields complete = {{"itemlocation", "Ohio"}, {"description", "d"}, {"length", 7}, {"Category", cameras}};
    addListing(Fields{{"title", "First"}} + complete);
    addListing(Fields{{"title", "Second"}} + complete);
    open(2, View::NewListings, "Second");
    child<QLineEdit>("TXTtitle")->setText("Second, edited");
    // Save changes writes only to the selected row; First, the first row by id, keeps its title.
    click("CMDsaveChanges");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(database().openSql("SELECT title FROM Auctions ORDER BY id").value("title").toText(), "First");
    EXPECT_EQ(database().openSql("SELECT count(*) AS n FROM Auctions WHERE title = \"Second, edited\"").value("n").toLong(), 1);

    addListing(Fields{{"title", "Sold"}, {"ItemNumber", "9"}, {"closed", true}, {"currentprice", Currency::fromWhole(20)},
                      {"highbidder", "bob"}} + complete);
    // Relisting a sold listing raises no message and refreshes four views in this order; the
    // relisted record joins the two new listings, making three, and the Sold view is left empty.
    open(4, View::Sold, "Sold");
    click("CMDrelist");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(views->refreshed, (QList<View>{View::NewListings, View::CurrentAuctions, View::Sold, View::Unsold}));
    EXPECT_EQ(views->viewRecordset(View::Sold).recordCount(), 0);
    EXPECT_EQ(views->viewRecordset(View::NewListings).recordCount(), 3);
}

TEST_F(EditorTest, PreviewWritesThePageAndOpensItWithoutTouchingTheChangedFlag)
{
    open(1);
    ASSERT_FALSE(editor->changed());
    // Previewing an untouched form leaves changed false.
    click("CMDpreview");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_FALSE(editor->changed());
    browser.opened.clear();

    QTest::keyClicks(child("TXTtitle"), "Lamp");
    child<QComboBox>("cmbAuctionSite")->lineEdit()->selectAll();
    // Text typed into the site box names no listed site, so the preview stops at the site check
    // and opens nothing.
    QTest::keyClicks(child<QComboBox>("cmbAuctionSite")->lineEdit(), "Elsewhere");
    click("CMDpreview");
    EXPECT_EQ(ui.messages.last().text, "You must select an auction site");
    EXPECT_TRUE(browser.opened.isEmpty());

    choose("cmbAuctionSite", "uAuction");
    click("CMDpreview");
    // The page is written as preview.htm in the app folder; changed is true here because of the
    // typed title.
    ASSERT_EQ(browser.opened, QStringList{folder.path() + "preview.htm"});
    QFile page(browser.opened.first());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<CENTER><H3>Lamp<BR>Item# abcd123456</H3>\r\n"));
    EXPECT_TRUE(editor->changed());
}

TEST_F(EditorTest, PricesShowInTheUserLocaleAndSurviveSaveChangesAndRelist)
{
    const int cameras = categoryId("eBayCategories", "Cameras");
    const Currency start = Currency::fromUnits(125000);          // 12.50
    const Currency reserve = Currency::fromUnits(12345678901);   // 1234567.8901: longer than the ten typed characters
    const Fields complete = {{"itemlocation", "Ohio"}, {"description", "d"}, {"length", 7}, {"Category", cameras},
                             {"startingprice", start}, {"reserveprice", reserve}};
    addListing(Fields{{"title", "New"}} + complete);
    addListing(Fields{{"title", "Unsold"}, {"ItemNumber", "1"}, {"closed", true}, {"currentprice", Currency()}} + complete);
    auto priceOf = [this](const char* title, const char* field) {
        return database().openSql("SELECT * FROM Auctions WHERE title = ?", {{{}, title}}).value(field).toCurrency();
    };
    // Each locale runs save and relist on the same rows, and the prices must come back unchanged
    // from both.
    for (QLocale locale : vendelo::testing::userLocales() + QList<QLocale>{QLocale(QLocale::French, QLocale::France)}) {
        DefaultLocale guard(locale);
        SCOPED_TRACE(locale.name().toStdString());
        open(2, View::NewListings, "New");
        // Shown with the locale's decimal point and no trailing zero: 12.50 shows as 12, the
        // point, then 5.
        EXPECT_EQ(text("txtStartingPrice"), "12" + locale.decimalPoint() + "5");
        EXPECT_EQ(text("TXTreservePrice"), "1234567" + locale.decimalPoint() + "8901");
        click("CMDsaveChanges");
        EXPECT_FALSE(editor->isVisible());

        open(3, View::Unsold, "Unsold");
        click("CMDrelist");
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.value(0).text.toStdString();
        for (const char* title : {"New", "Unsold"}) {
            EXPECT_EQ(priceOf(title, "startingprice"), start) << title;
            EXPECT_EQ(priceOf(title, "reserveprice"), reserve) << title;
        }
        // Unsold is put back to closed with an item number so that the next locale can relist it
        // again.
        ASSERT_FALSE(database().execute("UPDATE Auctions SET closed = Yes, ItemNumber = \"1\" WHERE title = \"Unsold\"").failed());
    }
    // A price typed the German way is read the German way.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    open(2, View::NewListings, "New");
    child<QLineEdit>("txtStartingPrice")->setText("7,25");
    click("CMDsaveChanges");
    // 7,25 read the German way is 7.25, which is 72500 units.
    EXPECT_EQ(priceOf("New", "startingprice"), Currency::fromUnits(72500));
}

TEST_F(EditorTest, DescriptionsAreSavedAsStoredWithTheirLineEndsAndNoBreakSpaces)
{
    const int cameras = categoryId("eBayCategories", "Cameras");
    const QString crlf = QStringLiteral("<p>Brass\u00A0lamp</p>\r\n\r\nWorks.");
    // An edited description keeps the line-end style it was stored with: after a stored CR LF the
    // typed line is joined with CR LF, after a stored LF with LF, and text with no line end gets
    // CR LF. No-break spaces are kept, and an untouched description is saved exactly.
    const struct {
        const char* name;
        QString stored;
        bool edited;  // a line typed at the end
        QString saved;
    } cases[] = {
        {"CR LF untouched", crlf, false, crlf},
        {"CR LF edited", crlf, true, crlf + "\r\nBoxed."},
        {"LF edited", "one\ntwo\u00A0", true, "one\ntwo\u00A0\nBoxed."},
        {"one line edited", "one", true, "one\r\nBoxed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addListing({{"title", c.name}, {"itemlocation", "Ohio"}, {"description", c.stored}, {"length", 7}, {"Category", cameras}});
        open(2, View::NewListings, c.name);
        if (c.edited) {
            auto* box = child<QPlainTextEdit>("TXTdescription");
            box->moveCursor(QTextCursor::End);
            // Return starts the new line whose ending the save must choose.
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, "Boxed.");
        }
        click("CMDsaveChanges");
        EXPECT_EQ(database().openSql("SELECT description FROM Auctions WHERE title = ?", {{{}, c.name}}).value("description").toText(),
                  c.saved);
    }

    // A new listing takes the default description as it stands.
    db::Recordset defaults = database().openTable("Defaults");
    defaults.edit();
    defaults.setValue("title", "From the defaults");
    defaults.setValue("description", crlf);
    ASSERT_FALSE(defaults.update().failed());
    // The add form takes its title and the CR LF description from the defaults and saves them
    // unchanged.
    open(1);
    child<QLineEdit>("txtStartingPrice")->setText("5");
    child<QLineEdit>("txtItemLocation")->setText("Ohio");
    choose("cmbAuctionLength", "5 Days");
    clickNode("Cameras");
    click("CMDaddItem");
    EXPECT_EQ(ui.messages.size(), 0);
    EXPECT_EQ(database().openSql("SELECT description FROM Auctions WHERE title = \"From the defaults\"").value("description").toText(),
              crlf);
}

TEST_F(EditorTest, TheKeyboardChoosesACategory)
{
    open(1);
    auto* tree = child<QTreeWidget>("TRVcategories");
    const auto cameras = tree->findItems("Cameras", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(cameras.size(), 1);
    QTreeWidgetItem* leaf = cameras.first();
    QTreeWidgetItem* branch = leaf->parent();
    ASSERT_NE(branch, nullptr);
    // The branch is expanded so that Down can step onto its first child.
    branch->setExpanded(true);
    tree->setFocus();
    tree->setCurrentItem(branch);
    ASSERT_FALSE(editor->changed());

    // Moving the current item chooses each node it lands on.
    QTest::keyClick(tree, Qt::Key_Down);
    // Down lands on the branch's first child, which becomes the choice and the drop highlight and
    // marks the form changed.
    QTreeWidgetItem* first = tree->currentItem();
    ASSERT_EQ(first->parent(), branch);
    EXPECT_EQ(child<QLabel>("LBLselected")->text(), branch->text(0) + ": " + first->text(0));
    EXPECT_NE(editor->chosenCategory(), 0);
    EXPECT_EQ(editor->dropHighlight(), first);
    EXPECT_TRUE(editor->changed());
    // Moving up onto the branch undoes the choice.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(editor->chosenCategory(), 0);
    EXPECT_EQ(child<QLabel>("LBLselected")->text(), "None");

    // Enter and Space choose the current node.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Clicking the branch resets the choice, and setting the current item in code chooses
        // nothing, so only the key press can pick the leaf.
        clickNode(branch->text(0));
        tree->setCurrentItem(leaf);
        ASSERT_EQ(editor->chosenCategory(), 0);
        QTest::keyClick(tree, key);
        EXPECT_EQ(editor->chosenCategory(), categoryId("eBayCategories", "Cameras")) << key;
        EXPECT_EQ(editor->dropHighlight(), leaf) << key;
    }
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorTest, CategoryNamesFromTheSitesShowAsPlainText)
{
    ASSERT_FALSE(database().execute("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf) VALUES (\"<b>Tools</b> & Co\", Yes, 0, No)").failed());
    ASSERT_FALSE(database().execute("INSERT INTO eBayCategories (name, isRoot, parent, isLeaf) VALUES (\"<i>Saws</i>\", No, ?, Yes)",
                                    {{{}, categoryId("eBayCategories", "<b>Tools</b> & Co")}}).failed());
    open(1);
    clickNode("<i>Saws</i>");
    auto* selected = child<QLabel>("LBLselected");
    EXPECT_EQ(selected->text(), "<b>Tools</b> & Co: <i>Saws</i>");
    // The label is plain text, so tags and ampersands in names from the sites are shown, not
    // rendered.
    EXPECT_EQ(selected->textFormat(), Qt::PlainText);
}

TEST_F(EditorTest, ANullDefaultLengthPreselectsNoLength)
{
    setDefaults("ebayLength = Null, amazonLength = Null, uauctionLength = 1");
    open(1);
    EXPECT_EQ(comboText("cmbAuctionLength"), "");
    // A null default leaves no entry selected rather than the first one.
    EXPECT_EQ(child<QComboBox>("cmbAuctionLength")->currentIndex(), -1);
    choose("cmbAuctionSite", "Amazon");
    EXPECT_EQ(child<QComboBox>("cmbAuctionLength")->currentIndex(), -1);
    choose("cmbAuctionSite", "uAuction");
    // uAuction's default of 1 shows as 3 Days.
    EXPECT_EQ(comboText("cmbAuctionLength"), "3 Days");
}

TEST_F(EditorTest, ALongerDefaultTitleIsShownAndSavedWholeButTypingCannotGrowIt)
{
    const QString title45(45, QLatin1Char('t'));
    setDefaults("title = \"" + title45 + "\", itemlocation = \"Ohio\", description = \"d\", ebayLength = 1");
    open(1);
    EXPECT_EQ(text("TXTtitle"), title45);
    // The 45-character title is over the box's typing limit, so the extra key is refused but
    // nothing is cut.
    QTest::keyClicks(child("TXTtitle"), "x");
    EXPECT_EQ(text("TXTtitle"), title45);
    child<QLineEdit>("txtStartingPrice")->setText("5");
    clickNode("Cameras");
    click("CMDaddItem");
    EXPECT_TRUE(ui.messages.isEmpty());
    // The over-long title is stored whole.
    EXPECT_EQ(database().openTable("Auctions").value("title").toText(), title45);
}

// Hostile input through the boxes: each case ends in the check's message or in a record that
// holds the text as given (cut only by the box's typing limit), never in a crash.
TEST_F(EditorTest, BadInputGivesTheCheckMessageOrIsStoredAsGiven)
{
    QString megabyte;
    // Adds numbered lines until the text reaches 1 << 20 characters, so it ends a little over
    // that.
    for (int line = 0; megabyte.size() < (1 << 20); ++line)
        megabyte += QStringLiteral("Line %1 of a very long description, with <b>markup</b> & more.\r\n").arg(line);
    const QString nul = QStringLiteral("Brass") + QChar(0) + QStringLiteral("lamp");
    const QString outsideCodePage = QStringLiteral("Lamp \u0101\u4E2D\U0001F600 \u20AC");  // ā中😀 and a Euro sign
    const QString long300 = QString(300, QLatin1Char('t'));
    // Pasting goes through the box's length limit, unlike setText: a 300-character paste keeps 44
    // characters in the title and 10 in the starting price.
    auto paste = [](QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        box->selectAll();
        box->paste();
    };
    const struct {
        const char* name;
        std::function<void()> act;  // applied to a complete eBay listing
        const char* message;                   // nothing: the listing is added
        const char* field;
        QString stored;
    } cases[] = {
        {"1 MB description", [&] { child<QPlainTextEdit>("TXTdescription")->setPlainText(megabyte); }, nullptr,
         "description", megabyte},
        {"NUL in the title", [&] { child<QLineEdit>("TXTtitle")->setText(nul); }, nullptr, "title", nul},
        {"NUL in the description", [&] { child<QPlainTextEdit>("TXTdescription")->setPlainText(nul); }, nullptr,
         "description", nul},
        {"text outside Windows-1252 in the title", [&] { child<QLineEdit>("TXTtitle")->setText(outsideCodePage); },
         nullptr, "title", outsideCodePage},
        {"text outside Windows-1252 in the description",
         [&] { child<QPlainTextEdit>("TXTdescription")->setPlainText(outsideCodePage); }, nullptr, "description",
         outsideCodePage},
        {"a 300-character title pasted", [&] { paste(child<QLineEdit>("TXTtitle"), long300); }, nullptr, "title",
         QString(44, QLatin1Char('t'))},
        {"letters for the starting price", [&] { retype("txtStartingPrice", "abc"); },
         "You have entered an invalid starting price"},
        {"a negative starting price", [&] { retype("txtStartingPrice", "-5"); },
         "The starting price of an auction item must be greater than zero."},
        {"a 300-character starting price pasted", [&] { paste(child<QLineEdit>("txtStartingPrice"), QString(300, '9')); },
         nullptr, "startingprice", "9999999999"},
        {"letters for the reserve price",
         [&] {
             // Choosing Reserve Price shows the reserve box, so the retyped text reaches the
             // reserve check.
             choose("CMBauctionType", "Reserve Price");
             retype("TXTreservePrice", "abc");
         },
         "You have entered an invalid reserve price"},
        {"a negative reserve price",
         [&] {
             // A negative reserve is caught by the comparison with the starting price of 5, not by
             // a sign check.
             choose("CMBauctionType", "Reserve Price");
             retype("TXTreservePrice", "-20");
         },
         "The reserve price must be greater than the starting price"},
        {"letters for the quantity",
         [&] {
             // Letters and negative numbers both fail the same Dutch quantity check.
             choose("CMBauctionType", "Dutch");
             retype("TXTquantity", "ten");
         },
         "Your quantity must be greater than one to run a Dutch auction."},
        {"a negative quantity",
         [&] {
             choose("CMBauctionType", "Dutch");
             retype("TXTquantity", "-3");
         },
         "Your quantity must be greater than one to run a Dutch auction."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        open(1);
        // Each case starts from a complete eBay listing that would be added as it stands, so only
        // the case's act decides the outcome.
        retype("TXTtitle", "Lamp");
        retype("txtStartingPrice", "5");
        retype("txtItemLocation", "Ohio");
        child<QPlainTextEdit>("TXTdescription")->setPlainText("d");
        choose("cmbAuctionLength", "5 Days");
        clickNode("Cameras");
        c.act();
        click("CMDaddItem");
        // A failed check leaves the editor open with exactly one message.
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_TRUE(editor->isVisible());
            continue;
        }
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.value(0).text.toStdString();
        // The newest row by id is the one this case added.
        db::Recordset added = database().openSql("SELECT * FROM Auctions ORDER BY id DESC");
        ASSERT_FALSE(added.eof());
        const db::Value value = added.value(c.field);
        // The starting price is stored as currency, so the expected ten nines are parsed in the C
        // locale before comparing.
        if (QByteArray(c.field) == "startingprice")
            EXPECT_EQ(value.toCurrency(), money::parse(c.stored, QLocale::c()));
        else
            EXPECT_EQ(value.toText(), c.stored);
    }
}
