/*
 * Drives the main listings window through Qt's test harness and checks its tabs, grids, menus and
 * buttons against expected object names, captions and the calls they send. A local Window fixture
 * builds a ListingsWorld, points two site host settings at local addresses, and wires fake
 * commands and a fake browser launcher into FRMmain before showing it. Its helpers find children
 * by object name, click buttons and grid rows, and read what a grid displays, its header captions
 * and the state of the Order By menu. Tests that need the real start-up windows behind the
 * commands use StartedProgram instead. Messages, questions and scripted yes/no answers all pass
 * through world.ui, so tests read them back from there.
 */
#include "app/startup_windows.h"
#include "listings/about_dialog.h"
#include "listings/main_window.h"
#include "listings/submission_run.h"
#include "editor/listing_editor_window.h"
#include "listings_fixture.h"
#include "started_program.h"
#include "support/modal.h"
#include "support/fake_browser_launcher.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;

namespace {

// Members are initialised in declaration order, and browser and main take the members declared
// above them, so this order has to stay as it is.
struct Window {
    // Passing false builds a world whose views show no rows, which the empty-view button test
    // relies on.
    explicit Window(bool withListings = true) : world(withListings)
    {
        world.state.settings.set(QString::fromLatin1(Settings::kEbayHomeHost), QStringLiteral("127.0.0.1:8080"));
        // This host carries its own https scheme, and the Go to Site test expects "/join/" to be
        // appended to it.
        world.state.settings.set(QString::fromLatin1(Settings::kShoporiumHost), QStringLiteral("https://127.0.0.1:8443"));
        // The window is shown so that its layouts give real geometry, which the button-position
        // checks and the visualRect-based clicks need.
        main.show();
    }
    ListingsWorld world;
    FakeListingCommands commands;
    FakeBrowserLauncher launcher;
    Browser browser{world.state.appFolder, launcher, world.ui};
    FRMmain main{world.state, world.ui, commands, browser};

    template <class T>
    T* find(const char* name)
    {
        // findChild searches all descendants. A missing child is reported as a non-fatal failure
        // tagged with its name, and nullptr is returned, which is why the menu loops guard each
        // lookup with an if.
        T* child = main.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QAction* item(const char* name) { return find<QAction>(name); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    // The test treats View values as tab indexes, and the first test checks that tab t holds the
    // grid of View(t).
    void showTab(View view) { main.SSTab1->setCurrentIndex(int(view)); }
    QTableView* grid(View view) { return main.grid(view); }
    // The tab is shown first so that the grid is on the visible page and visualRect gives a real
    // position. The click lands on the centre of the row's column-0 cell.
    void clickRow(View view, int row)
    {
        showTab(view);
        QTableView* g = grid(view);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 0)).center());
    }
    // Reads the display text through the grid's model, so the cells come back in the order the
    // grid shows them after sorting.
    QStringList column(View view, int column)
    {
        QStringList cells;
        const QAbstractItemModel* m = grid(view)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            cells << m->index(r, column).data().toString();
        return cells;
    }
    // Reads the horizontal header text of every column, which the time-zone test uses to see the
    // zone named in the closing-date caption.
    QStringList captions(View view)
    {
        QStringList out;
        const QAbstractItemModel* m = grid(view)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The order items as the menu shows them: checked ones marked with *, disabled ones in brackets.
    QString orderMenu()
    {
        QStringList out;
        // These are the five Order By items, in menu order. For example, a disabled but checked
        // Descending item comes out as "[Closing Time - Descending*]", with the star inside the
        // brackets.
        for (const char* name : {"mnuOrderSite", "mnuOrderTitle", "mnuOrderClosingAscending", "mnuOrderClosingDescending",
                                 "mnuOrderItemNumber"}) {
            QAction* a = item(name);
            QString text = a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
            out << (a->isEnabled() ? text : QLatin1Char('[') + text + QLatin1Char(']'));
        }
        return out.join(QStringLiteral(", "));
    }
};

// Builds a QStringList from UTF-8 literals, so the expected values can be written inline.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

}  // namespace

TEST(FRMmain, TabsGridsColumnsAndButtonsInOneRowUnderEachGrid)
{
    Window w;
    ASSERT_EQ(w.main.SSTab1->objectName(), QStringLiteral("SSTab1"));
    EXPECT_EQ(w.main.SSTab1->currentIndex(), 0);
    // Each row describes one tab: its caption, the object name of its grid and data source, its
    // column captions, and its buttons, each written as "objectName=caption".
    const struct {
        const char* caption;
        const char* grid;
        const char* source;
        QStringList columns;
        QStringList buttons;  // objectName=caption
    } tabs[] = {
        {"Current Auctions", "DBGcurrentAuctions", "DATcurrentAuctions",
         list({"Item #", "Title", "Closing Date (Eastern)", "Current Price", "Site"}),
         list({"CMDviewAuction=View Auction", "CMDendAuction=End Auction", "CMDmoveAuction=Move Auction",
               "CMDupdateStatus=Update Auctions"})},
        {"Current Shop Items", "DBGmallItems", "DATmallItems", list({"Item #", "Title", "Site", "Price"}),
         list({"cmdViewItem=View Item", "cmdRelistMallItem=Move To Auction Site", "cmdMoveMallItem=Move To Unsold",
               "cmdMoveMallItemSold=Move To Sold", "cmdRemoveItem=Delete Item"})},
        {"New Listings", "DBGnewAuctions", "DATnewAuctions", list({"Title", "Site", "Start Price"}),
         list({"CMDaddItem=Create New Listing", "CMDeditItem=Edit Listing", "CMDdeleteListing=Delete Listing",
               "CMDsubmitOne=Submit One Listing", "CMDsubmitAll=Submit All Listings"})},
        {"Sold", "DBGclosedAuctions", "DATclosedAuctions",
         list({"Item #", "Title", "Closing Date (Eastern)", "Final Price", "Site"}),
         list({"CMDviewClosedAuction=View Listing", "CMDrelistSold=Relist", "CMDremoveSold=Remove Listing"})},
        {"Unsold", "DBGUnSoldAuctions", "DATUnSoldAuctions", list({"Item #", "Title", "Closing Date (Eastern)", "Site"}),
         list({"CMDviewUnsoldAuction=View Listing", "CMDrelistUnsold=Relist", "CMDremoveUnsold=Remove Listing"})},
    };
    // Runs over the five tabs, using the loop index both as the tab index and as the View value.
    for (int t = 0; t < 5; ++t) {
        const auto& tab = tabs[t];
        w.showTab(View(t));
        // A page that has just been switched to is laid out only once events are processed.
        // Without this call, the button and grid geometry compared below could be stale.
        QCoreApplication::processEvents();  // lays out the page now shown
        EXPECT_EQ(w.main.SSTab1->tabText(t), QString::fromLatin1(tab.caption));
        QTableView* grid = w.main.SSTab1->widget(t)->findChild<QTableView*>(QString::fromLatin1(tab.grid));
        ASSERT_NE(grid, nullptr) << tab.grid;
        // The data source behind each view is looked up through views(), not through the tab
        // widget, so this check ties each view to the expected source name.
        EXPECT_EQ(w.main.views().source(View(t)).objectName(), QString::fromLatin1(tab.source));
        EXPECT_EQ(w.captions(View(t)), tab.columns) << tab.grid;
        // Starting at -1 lets the first button sit anywhere at x >= 0. Every later button must
        // then lie strictly to the right of the one before it.
        int previousX = -1;
        for (const QString& b : tab.buttons) {
            const QStringList nameCaption = b.split(QLatin1Char('='));
            auto* button = w.main.SSTab1->widget(t)->findChild<QPushButton*>(nameCaption[0]);
            ASSERT_NE(button, nullptr) << nameCaption[0].toStdString();
            EXPECT_EQ(button->text(), nameCaption[1]);
            // One row, left to right, under the grid.
            EXPECT_GT(button->y(), grid->geometry().bottom());
            EXPECT_GT(button->x(), previousX);
            previousX = button->x();
        }
    }
}

TEST(FRMmain, MenusAndTheirAccelerators)
{
    Window w;
    // An "&" marks the accelerator letter. The Order By items have none, and neither does the
    // Order By menu itself.
    const std::pair<const char*, const char*> items[] = {
        {"mnuExit", "E&xit"},
        {"mnuDefaults", "Edit &Defaults"},
        {"mnuOrderSite", "Site"},
        {"mnuOrderTitle", "Title"},
        {"mnuOrderClosingAscending", "Closing Time - Ascending"},
        {"mnuOrderClosingDescending", "Closing Time - Descending"},
        {"mnuOrderItemNumber", "Item Number"},
        {"mnuEastern", "Eastern Time"},
        {"mnuPacific", "Pacific Time"},
        {"mnuAmazonCategories", "Update Amazon Categories"},
        {"mnuEbayCategories", "Update eBay Categories"},
        {"mnuUauctionCategories", "Update uAuction Categories"},
        {"mnuShoporiumCategories", "Update Shoporium Categories"},
        {"mnuGoAmazon", "Amazon"},
        {"mnuGoEbay", "eBay"},
        {"mnuGoShoporium", "Shoporium"},
        {"mnuGoUAuction", "uAuction"},
        {"mnuUserManual", "User Manual"},
        {"mnuAbout", "About Vendelo"},
    };
    // A missing item is already reported by find, so the loop only compares the text of the items
    // it found and then moves on.
    for (const auto& [name, text] : items)
        if (QAction* a = w.item(name))
            EXPECT_EQ(a->text(), QString::fromLatin1(text)) << name;
    const std::pair<const char*, const char*> menus[] = {{"mnuFile", "&File"},         {"mnuOptions", "&Options"},
                                                         {"mnuOrderBy", "Order By"},     {"mnuTimeZone", "&Time Zone"},
                                                         {"mnuCategories", "&Categories"}, {"mnuGoToSite", "&Go to Site"},
                                                         {"mnuHelp", "&Help"}};
    for (const auto& [name, title] : menus)
        if (auto* m = w.find<QMenu>(name))
            EXPECT_EQ(m->title(), QString::fromLatin1(title)) << name;
    // Eastern Time is the checked zone when the window starts.
    EXPECT_TRUE(w.item("mnuEastern")->isChecked());
    EXPECT_FALSE(w.item("mnuPacific")->isChecked());
}

TEST(FRMmain, OrderItemsFollowTheTabAndItsRememberedOrder)
{
    Window w;
    // On Current Auctions all five orders are enabled, and descending closing time is the order it
    // starts with.
    EXPECT_EQ(w.orderMenu(), QStringLiteral("Site, Title, Closing Time - Ascending, Closing Time - Descending*, Item Number"));
    w.showTab(View::NewListings);
    // On New Listings only Site and Title stay enabled. The disabled Descending item still shows
    // its check mark.
    EXPECT_EQ(w.orderMenu(),
              QStringLiteral("Site, Title, [Closing Time - Ascending], [Closing Time - Descending*], [Item Number]"));
    // Choosing Title moves the check to it and re-sorts this tab, so Kettle now comes before
    // Zither.
    w.item("mnuOrderTitle")->trigger();
    EXPECT_EQ(w.orderMenu(), QStringLiteral("Site, Title*, [Closing Time - Ascending], [Closing Time - Descending], [Item Number]"));
    EXPECT_EQ(w.column(View::NewListings, 0), list({"Kettle", "Zither"}));
    w.showTab(View::MallItems);
    // Shop items also enable Item Number. Descending is still checked there, so the Title choice
    // made on New Listings did not carry over to this tab.
    EXPECT_EQ(w.orderMenu(),
              QStringLiteral("Site, Title, [Closing Time - Ascending], [Closing Time - Descending*], Item Number"));

    // Each tab keeps its own order: Title chosen on Sold leaves Unsold on Descending, and
    // returning to Sold shows Title checked again.
    w.showTab(View::Sold);
    w.item("mnuOrderTitle")->trigger();
    w.showTab(View::Unsold);
    EXPECT_EQ(w.orderMenu(), QStringLiteral("Site, Title, Closing Time - Ascending, Closing Time - Descending*, Item Number"));
    w.showTab(View::Sold);
    EXPECT_EQ(w.orderMenu(), QStringLiteral("Site, Title*, Closing Time - Ascending, Closing Time - Descending, Item Number"));
    // Column 0 is Item #, so under title order the item numbers run 402, 401, 400.
    EXPECT_EQ(w.column(View::Sold, 0), list({"402", "401", "400"}));
}

TEST(FRMmain, TimeZoneShiftsClosingTimesReSortsInEachTabsOrderAndKeepsTheCurrentTab)
{
    Window w;
    // These are the Current Auctions closing times in Eastern time, newest first under the default
    // descending order.
    const QStringList eastern = list({"5/2/03 11:00:00 AM", "5/1/03 1:00:00 PM", "5/1/03 10:00:00 AM"});
    // Each Pacific time is three hours earlier than its Eastern one. For example, 5/1/03 1:00 PM
    // Eastern becomes 10:00 AM Pacific.
    const QStringList pacific = list({"5/2/03 8:00:00 AM", "5/1/03 10:00:00 AM", "5/1/03 7:00:00 AM"});
    // Amazon, eBay and uAuction listings closing at 08:00, 10:00 and 10:00 in their sites' own zones.
    EXPECT_EQ(w.column(View::CurrentAuctions, 4), list({"Amazon", "eBay", "uAuction"}));
    EXPECT_EQ(w.column(View::CurrentAuctions, 2), eastern);

    w.showTab(View::Sold);
    // Title is chosen on Sold before the zone changes, so the test can check that the re-sort
    // keeps each tab's own order and leaves the current tab in place.
    w.item("mnuOrderTitle")->trigger();
    w.item("mnuPacific")->trigger();

    EXPECT_EQ(w.main.SSTab1->currentIndex(), int(View::Sold));
    EXPECT_TRUE(w.item("mnuPacific")->isChecked());
    EXPECT_FALSE(w.item("mnuEastern")->isChecked());
    EXPECT_TRUE(w.item("mnuOrderTitle")->isChecked());
    EXPECT_EQ(w.column(View::CurrentAuctions, 2), pacific);
    // Sold by title, then by the Pacific closing time: the uAuction "Mug" closed 09:00 Pacific, the eBay one 10:00.
    EXPECT_EQ(w.column(View::Sold, 0), list({"402", "401", "400"}));
    EXPECT_EQ(w.column(View::Sold, 2), list({"3/1/03 10:00:00 AM", "4/1/03 9:00:00 AM", "4/1/03 10:00:00 AM"}));
    // The closing-date header in each of the three tabs that have one names the zone now chosen.
    for (View v : {View::CurrentAuctions, View::Sold, View::Unsold})
        EXPECT_EQ(w.captions(v)[2], QStringLiteral("Closing Date (Pacific)"));

    // Switching back to Eastern restores the original strings and captions.
    w.item("mnuEastern")->trigger();
    EXPECT_EQ(w.column(View::CurrentAuctions, 2), eastern);
    EXPECT_EQ(w.captions(View::Unsold)[2], QStringLiteral("Closing Date (Eastern)"));
}

TEST(FRMmain, ButtonsOnAnEmptyViewDoNothingAndWithoutASelectionSayWhatIsMissing)
{
    // With no rows in any view, every button that acts on a selected row stays silent and records
    // no command.
    Window empty(false);
    for (const char* b : {"CMDviewAuction", "cmdViewItem", "CMDeditItem", "CMDdeleteListing", "CMDviewClosedAuction", "CMDrelistSold",
                          "CMDremoveSold", "CMDviewUnsoldAuction", "CMDrelistUnsold", "CMDremoveUnsold"})
        empty.click(b);
    EXPECT_TRUE(empty.world.ui.messages.isEmpty());
    EXPECT_TRUE(empty.commands.calls.isEmpty());

    Window w;
    // When there are rows but none is selected, Relist reports what is missing instead of acting.
    w.click("CMDrelistUnsold");
    ASSERT_EQ(w.world.ui.messages.size(), 1);
    EXPECT_EQ(w.world.ui.messages[0].text, QStringLiteral("You must select an auction to relist"));
    w.clickRow(View::Unsold, 1);
    w.click("CMDrelistUnsold");
    // Clicking row 1 of Unsold and then Relist opens editor 3.
    EXPECT_EQ(w.commands.calls, QStringList{QStringLiteral("editor 3")});
    // The Unsold source's current record follows the clicked row, which holds item 500.
    EXPECT_EQ(w.main.views().source(View::Unsold).recordset().value(QStringLiteral("ItemNumber")).toText(), QStringLiteral("500"));
}

TEST(FRMmain, DeleteListingAsksAndDeletesTheSelectedRowOnlyOnYes)
{
    Window w;
    w.clickRow(View::NewListings, 0);
    // Each yes/no question takes the next scripted answer. Here that answer is No, so the row must
    // survive.
    w.world.ui.yesNoAnswers = {false};
    w.click("CMDdeleteListing");
    // After No, both listings remain, in the tab's default order.
    EXPECT_EQ(w.column(View::NewListings, 0), list({"Zither", "Kettle"}));
    w.world.ui.yesNoAnswers = {true};
    w.click("CMDdeleteListing");
    EXPECT_EQ(w.column(View::NewListings, 0), list({"Kettle"}));
    // Each of the two clicks asked the same question exactly once.
    EXPECT_EQ(w.world.ui.questions, QStringList(2, QStringLiteral("Are you sure you want to delete this auction?")));

    // The last row goes too; the grid is empty and the buttons stay enabled.
    w.clickRow(View::NewListings, 0);
    w.world.ui.yesNoAnswers = {true};
    w.click("CMDdeleteListing");
    EXPECT_EQ(w.grid(View::NewListings)->model()->rowCount(), 0);
    // Emptying the grid does not disable its buttons.
    EXPECT_TRUE(w.find<QPushButton>("CMDdeleteListing")->isEnabled());
}

TEST(FRMmain, DoubleClickViewsTheRowExceptOnNewListings)
{
    Window w;
    // Each case gives the single details call that double-clicking row 1 should record. nullptr
    // means New Listings must record nothing.
    const std::pair<View, const char*> cases[] = {{View::CurrentAuctions, "details 1"}, {View::MallItems, "details 4"},
                                                  {View::Sold, "details 2"},            {View::Unsold, "details 3"},
                                                  {View::NewListings, nullptr}};
    for (const auto& [view, call] : cases) {
        w.commands.calls.clear();
        w.showTab(view);
        QTableView* g = w.grid(view);
        const QPoint at = g->visualRect(g->model()->index(1, 0)).center();
        // Row 1 is selected with a single click before the double-click at the same point.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.commands.calls, call ? QStringList{QString::fromLatin1(call)} : QStringList()) << int(view);
    }
    // No message appears, so a double-click on New Listings is ignored rather than reported as a
    // missing selection.
    EXPECT_TRUE(w.world.ui.messages.isEmpty());
}

TEST(FRMmain, CommandsOfOtherWindowsReachTheirInstances)
{
    Window w;
    // Each button is clicked without selecting a row and must record exactly the one call paired
    // with it.
    const std::pair<const char*, const char*> buttons[] = {
        {"CMDaddItem", "editor 1"},        {"CMDsubmitOne", "submit one"},   {"CMDsubmitAll", "submit all"},
        {"CMDendAuction", "action 0"},     {"CMDmoveAuction", "action 1"},   {"CMDupdateStatus", "update auctions"},
        {"cmdRelistMallItem", "action 2"}, {"cmdMoveMallItem", "action 3"}, {"cmdMoveMallItemSold", "action 4"},
        {"cmdRemoveItem", "action 5"}};
    for (const auto& [name, call] : buttons) {
        w.commands.calls.clear();
        w.click(name);
        EXPECT_EQ(w.commands.calls, QStringList{QString::fromLatin1(call)}) << name;
    }
    // The numbers in the category calls do not follow menu order: Amazon records 2, eBay 0,
    // uAuction 1 and Shoporium 3.
    const std::pair<const char*, const char*> items[] = {
        {"mnuDefaults", "defaults"},           {"mnuAmazonCategories", "categories 2"},
        {"mnuEbayCategories", "categories 0"}, {"mnuUauctionCategories", "categories 1"},
        {"mnuShoporiumCategories", "categories 3"}};
    for (const auto& [name, call] : items) {
        w.commands.calls.clear();
        w.item(name)->trigger();
        EXPECT_EQ(w.commands.calls, QStringList{QString::fromLatin1(call)}) << name;
    }
}

TEST(StartupWindows, EditorInstancesKeepTheirFormTypeAndCreateNewListingShowsTheFirst)
{
    // StartedProgram attaches the real start-up windows to main, so commands reach actual editor
    // instances instead of a fake sink.
    StartedProgram program;
    // There are five editor instances, and each one's FormType equals the number it is fetched by.
    for (int formType = 1; formType <= 5; ++formType)
        EXPECT_EQ(program.windows.editor(formType).FormType, formType);
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    // Create New Listing shows editor 1 and leaves the other editors hidden.
    QTest::mouseClick(program.main.findChild<QPushButton*>(QStringLiteral("CMDaddItem")), Qt::LeftButton);
    EXPECT_TRUE(program.windows.editor(1).isVisible());
    EXPECT_FALSE(program.windows.editor(2).isVisible());
    // closeAll hides the editor again.
    program.windows.closeAll();
    EXPECT_FALSE(program.windows.editor(1).isVisible());
}

TEST(StartupWindows, SubmissionToASiteWithoutItsAdapterSaysSoAndLeavesListingsNew)
{
    StartedProgram program;
    // Gives the Defaults table an eBay user name before the run starts.
    db::Recordset defaults = program.world.state.database->openTable(QStringLiteral("Defaults"));
    defaults.edit();
    defaults.setValue(QStringLiteral("ebayUserName"), QStringLiteral("seller"));
    ASSERT_FALSE(defaults.update().failed());
    RecordSource& newListings = program.main.views().source(View::NewListings);
    const int before = newListings.recordset().recordCount();
    // Removing the eBay submitter makes eBay behave as a site without its adapter during the run.
    program.windows.setSubmitter(Site::EBay, nullptr);  // eBay as a site without its adapter

    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    QTest::mouseClick(program.main.findChild<QPushButton*>(QStringLiteral("CMDsubmitAll")), Qt::LeftButton);

    // Zither (eBay) reaches a site without an adapter; Kettle's site 7 is left alone.
    EXPECT_EQ(program.messages(), QStringList{SubmissionRun::notSupportedMessage(Site::EBay)});
    // No listing left New Listings, and the progress window is hidden again once the run has
    // ended.
    EXPECT_EQ(newListings.recordset().recordCount(), before);
    EXPECT_FALSE(program.windows.progressWindow().isVisible());
    // All the site-exchange commands are enabled again after the failed run.
    for (const char* name : {"CMDsubmitAll", "CMDsubmitOne", "CMDaddItem", "CMDeditItem", "CMDdeleteListing", "CMDupdateStatus"})
        EXPECT_TRUE(program.main.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;

    program.world.ui.messages.clear();
    // A second attempt with Submit One and no selected row reports the missing selection instead.
    QTest::mouseClick(program.main.findChild<QPushButton*>(QStringLiteral("CMDsubmitOne")), Qt::LeftButton);
    EXPECT_EQ(program.messages(), QStringList{QStringLiteral("You must select an auction to start")});
}

TEST(StartupWindows, EditDefaultsOpensTheDefaultsEditorModally)
{
    StartedProgram program;
    QString opened;
    // whenModal runs the callback when a modal dialog appears. It records the dialog's object name
    // and closes it, so that trigger can return.
    const ModalScript script = whenModal([&opened](QWidget* dialog) {
        opened = dialog->objectName();
        dialog->close();
    });
    program.main.findChild<QAction*>(QStringLiteral("mnuDefaults"))->trigger();
    // Checked here, once the menu command has returned, not in a call that may run after the test.
    EXPECT_TRUE(script.acted());
    EXPECT_EQ(opened, QStringLiteral("FRMeditDefaults"));
    EXPECT_TRUE(program.world.ui.messages.isEmpty());
}

TEST(FRMmain, SiteExchangeCommandsAreDisabledWhileARunWaits)
{
    Window w;
    // Disabling the site-exchange commands covers twelve buttons and the eBay category item, while
    // View Auction stays enabled.
    w.main.setSiteExchangeCommandsEnabled(false);
    for (const char* name : {"CMDsubmitAll", "CMDsubmitOne", "CMDdeleteListing", "CMDaddItem", "CMDeditItem", "CMDendAuction",
                             "CMDmoveAuction", "CMDupdateStatus", "cmdRelistMallItem", "cmdMoveMallItem",
                             "cmdMoveMallItemSold", "cmdRemoveItem"})
        EXPECT_FALSE(w.find<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(w.item("mnuEbayCategories")->isEnabled());
    EXPECT_TRUE(w.find<QPushButton>("CMDviewAuction")->isEnabled());
    // Re-enabling restores both the buttons and the menu item.
    w.main.setSiteExchangeCommandsEnabled(true);
    EXPECT_TRUE(w.find<QPushButton>("CMDsubmitAll")->isEnabled());
    EXPECT_TRUE(w.item("mnuEbayCategories")->isEnabled());
}

TEST(FRMmain, GoToSiteAndUserManualOpenTheBrowser)
{
    Window w;
    const QString folder = w.world.state.appFolder;
    // Amazon and uAuction open fixed addresses. eBay and Shoporium open addresses built from the
    // host settings. The manual path is appended directly to appFolder.
    const std::pair<const char*, QString> cases[] = {
        {"mnuGoAmazon", QStringLiteral("http://s1.amazon.com/")},
        {"mnuGoEbay", QStringLiteral("http://127.0.0.1:8080/")},
        {"mnuGoShoporium", QStringLiteral("https://127.0.0.1:8443/join/")},
        {"mnuGoUAuction", QStringLiteral("http://auctions.uauction.com/")},
        {"mnuUserManual", folder + QStringLiteral("docs/index.html")}};
    for (const auto& [name, target] : cases) {
        w.launcher.started.clear();
        w.item(name)->trigger();
        // Each item starts the launcher exactly once, with the target address as its only
        // argument.
        ASSERT_EQ(w.launcher.started.size(), 1) << name;
        EXPECT_EQ(w.launcher.started[0].arguments, QStringList{target}) << name;
    }
    // Without a browser, a Go to Site item reports "Could not find Browser" as a single message.
    w.launcher.hasBrowser = false;
    w.item("mnuGoEbay")->trigger();
    ASSERT_EQ(w.world.ui.messages.size(), 1);
    EXPECT_EQ(w.world.ui.messages[0].text, QStringLiteral("Could not find Browser"));
}

TEST(FRMmain, AboutBoxIsModalAndNamesTheProductVersionAndWebAddress)
{
    Window w;
    QStringList shown;
    bool modal = false;
    // A zero-delay timer fires inside the modal loop that the About item starts. It inspects the
    // dialog and then closes it, which lets trigger return.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<FRMabout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        modal = about->isModal();
        for (const QLabel* label : about->findChildren<QLabel*>())
            shown << label->text();
        about->close();
    });
    w.item("mnuAbout")->trigger();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(shown.contains(QStringLiteral("Vendelo")));
    // The version text is built from the VENDELO_VERSION build macro.
    EXPECT_TRUE(shown.contains(QStringLiteral("Version ") + QStringLiteral(VENDELO_VERSION)));
    EXPECT_TRUE(shown.contains(QStringLiteral("http://www.vendelo.com")));
}

TEST(FRMmain, ExitAndClosingEndTheProgram)
{
    for (const bool byMenu : {true, false}) {
        Window w;
        // Both the Exit item and closing the frame must emit programEnding exactly once and hide
        // the window.
        QSignalSpy ending(&w.main, &FRMmain::programEnding);
        if (byMenu)
            w.item("mnuExit")->trigger();
        else
            w.main.close();
        EXPECT_EQ(ending.count(), 1);
        EXPECT_FALSE(w.main.isVisible());
    }
}

TEST(FRMmain, NewListingsMarkAListingWhoseLastFinalPostGotNoAnswer)
{
    Window w;
    // Stamps an unansweredPost time on the Zither and Camera rows. The refresh that follows makes
    // the New Listings view read the change.
    ASSERT_FALSE(w.world.state.database
                     ->execute(QStringLiteral("UPDATE Auctions SET unansweredPost = ? WHERE title IN (\"Zither\", \"Camera\")"),
                               {{{}, QDateTime(QDate(2003, 5, 1), QTime(14, 15, 16))}})
                     .failed());
    w.main.views().source(View::NewListings).refresh();
    w.showTab(View::NewListings);

    EXPECT_EQ(w.captions(View::NewListings), list({"Title", "Site", "Start Price"}));
    const QStringList titles = w.column(View::NewListings, 0);
    // A marked listing shows kUnansweredMarker in front of its title.
    EXPECT_TRUE(titles.contains(QString::fromLatin1(FRMmain::kUnansweredMarker) + QStringLiteral("Zither")))
        << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Kettle")));
    const QAbstractItemModel* model = w.grid(View::NewListings)->model();
    // In each row, the Start Price cell has a tooltip exactly when the title is marked, and the
    // Site cell never carries the marker.
    for (int r = 0; r < model->rowCount(); ++r) {
        const bool marked = model->index(r, 0).data().toString().startsWith(QString::fromLatin1(FRMmain::kUnansweredMarker));
        EXPECT_EQ(model->index(r, 2).data(Qt::ToolTipRole).toString().isEmpty(), !marked) << r;
        EXPECT_FALSE(model->index(r, 1).data().toString().startsWith(QString::fromLatin1(FRMmain::kUnansweredMarker)));
    }
    // The running auctions carry no mark even when their field holds one.
    EXPECT_TRUE(w.column(View::CurrentAuctions, 1).filter(QString::fromLatin1(FRMmain::kUnansweredMarker)).isEmpty());
}
