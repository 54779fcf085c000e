/*
 * Drives the real buyer prompt and the real main window with its listing buttons, answering modal
 * dialogs through scripted callbacks. The buyer-prompt test reads the Lamp row back from the
 * database after each prompt to see what was stored, and checks the override cursor around the
 * prompt. ProgramWithEnder builds the real start-up windows and main window over a fixture world
 * and registers itself as the eBay and Shoporium ender, so clicking an action button reaches its
 * end method while the action is in progress. That method records which buttons were enabled at
 * that moment, can run a scripted user click, then closes the listing as a confirming site would.
 */
#include "app/startup_windows.h"
#include "editor/listing_editor_window.h"
#include "listings/enter_bidder_information_prompt.h"
#include "listings/main_window.h"
#include "listings_fixture.h"
#include "support/fake_browser_launcher.h"
#include "support/modal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;

namespace {

// The title is bound as a parameter; tests call this again after each prompt so their checks read
// what is now stored.
db::Recordset listingTitled(db::Database& database, const char* title)
{
    return database.openSql(QStringLiteral("SELECT * FROM Auctions WHERE title = :t"), {{QStringLiteral("t"), QString::fromUtf8(title)}});
}

}  // namespace

TEST(BuyerPrompt, EnterRecordsTheSaleAsTypedAndClosingOtherwiseWritesNothing)
{
    ListingsWorld world;
    FRMenterBidderInformation prompt(world.ui);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Enter Buyer Email Address"));
    EXPECT_EQ(prompt.lblExplanation->text(), QStringLiteral("To maintain a record of your buyers and the sales price, you have "
                                                            "the option to enter that information here"));
    EXPECT_EQ(prompt.lblEmail->text(), QStringLiteral("Buyer's Email Address:"));
    EXPECT_TRUE(prompt.lblEmail->font().bold());
    EXPECT_TRUE(prompt.lblEmail->alignment() & Qt::AlignRight);
    EXPECT_EQ(prompt.cmdEnter->text(), QStringLiteral("Enter"));

    // Closed by its frame: nothing written, although an address was typed.
    db::Recordset lamp = listingTitled(*world.state.database, "Lamp");
    {
        // Types an address, then closes the dialog by its frame instead of pressing Enter.
        ModalAnswer answer([](QWidget* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("txtEmail")), QStringLiteral("x@example.com"));
            d->close();
        });
        prompt.getBuyerInformation(lamp);
    }
    lamp = listingTitled(*world.state.database, "Lamp");
    EXPECT_EQ(lamp.value(QStringLiteral("currentprice")).toCurrency(), Currency());
    EXPECT_TRUE(lamp.value(QStringLiteral("highbidder")).toText().isEmpty());

    // "Enter": the box starts empty again; the address is stored as typed, blanks and all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as WaitCursor so the check below fails if the lambda never runs.
    Qt::CursorShape shapeWhileOpen = Qt::WaitCursor;
    {
        ModalAnswer answer([&shapeWhileOpen](QWidget* d) {
            // Sampled while the prompt is open; the test expects an arrow here and the caller's
            // wait cursor back afterwards.
            shapeWhileOpen = QApplication::overrideCursor()->shape();
            auto* email = d->findChild<QLineEdit*>(QStringLiteral("txtEmail"));
            // The text typed into the first prompt did not carry over into this one.
            EXPECT_TRUE(email->text().isEmpty());
            // Leading and trailing blanks and a non-ASCII letter check that the address is neither
            // trimmed nor re-encoded.
            QTest::keyClicks(email, QStringLiteral(" Ünal@example.com "));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdEnter")), Qt::LeftButton);
        });
        prompt.getBuyerInformation(lamp);
    }
    EXPECT_EQ(shapeWhileOpen, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the override cursor this test set.
    QApplication::restoreOverrideCursor();
    lamp = listingTitled(*world.state.database, "Lamp");
    EXPECT_EQ(lamp.value(QStringLiteral("currentprice")).toCurrency(), Currency::fromWhole(1234));
    EXPECT_EQ(lamp.value(QStringLiteral("highbidder")).toText(), QStringLiteral(" Ünal@example.com "));
    // A successful save shows no message.
    EXPECT_TRUE(world.ui.messages.isEmpty());
}

namespace {

// The real main window and start-up instances, with a scripted Shoporium removal that looks at
// the window while the site is asked, and lets the user click another row meanwhile.
struct ProgramWithEnder : ListingEnder {
    // Runs after all members are built; they are constructed in declaration order, so world exists
    // before browser, windows and main take references into it.
    ProgramWithEnder()
    {
        windows.attach(main);
        // The same object ends listings for both sites, so either button path arrives in end
        // below.
        windows.setEnder(Site::Shoporium, this);
        windows.setEnder(Site::EBay, this);
        // Both sites hold a user name and password before any action, so the credential step has
        // them ready.
        for (Site s : {Site::EBay, Site::Shoporium})
            world.state.credentialsOf(s) = {QStringLiteral("me"), QStringLiteral("pw")};
        main.show();
    }
    ListingsWorld world;
    FakeBrowserLauncher launcher;
    Browser browser{world.state.appFolder, launcher, world.ui};
    StartupWindows windows{world.state, world.ui, browser};
    FRMmain main{world.state, world.ui, windows, browser};
    // Buttons found enabled when end was called, in the order end checks them.
    QStringList enabledAtCall;
    // Optional action run inside end, standing for a user click while the site is being asked.
    std::function<void()> whileWaiting;

    bool enabled(const char* name) { return main.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled(); }
    void click(const char* name) { QTest::mouseClick(main.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton); }
    // Switches the tab by casting the View to its index, then clicks the first-column cell of the
    // row whose second column holds the title; a missing title adds a non-fatal failure.
    void clickRow(View view, const char* title)
    {
        main.SSTab1->setCurrentIndex(int(view));
        QTableView* grid = main.grid(view);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 1).data().toString() == QLatin1String(title)) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
                return;
            }
        ADD_FAILURE() << title << " is not shown";
    }
    // Titles from the second column of the view's grid, in display order.
    QStringList titles(View view)
    {
        QStringList out;
        for (int row = 0; row < main.grid(view)->model()->rowCount(); ++row)
            out << main.grid(view)->model()->index(row, 1).data().toString();
        return out;
    }

    bool end(const QString&, db::Recordset& listing) override
    {
        for (const char* name : {"CMDviewAuction", "CMDendAuction", "CMDupdateStatus", "CMDmoveAuction", "cmdViewItem",
                                 "cmdRemoveItem", "cmdRelistMallItem", "cmdMoveMallItem", "cmdMoveMallItemSold"})
            if (enabled(name))
                enabledAtCall << QString::fromLatin1(name);
        if (whileWaiting)
            whileWaiting();
        // Closes the listing locally as a confirming site would; whether the update succeeded is
        // the return value.
        listing.edit();
        listing.setValue(QStringLiteral("closed"), true);
        listing.setValue(QStringLiteral("fixed"), false);
        return !listing.update().failed();
    }
};

}  // namespace

TEST(ListingActionWindows, MoveToAuctionSiteLeavesMoveToSoldEnabledAndOpensTheEditorOnTheItem)
{
    ProgramWithEnder program;
    program.clickRow(View::MallItems, "Vase");
    // The user picks another row while the site is asked; the editor still opens on the item moved.
    program.whileWaiting = [&program] { program.clickRow(View::MallItems, "Lamp"); };
    program.world.ui.yesNoAnswers = {true};
    program.click("cmdRelistMallItem");

    // While the site was asked, only the running-auction buttons and cmdMoveMallItemSold were
    // enabled; the other four shop buttons were disabled.
    EXPECT_EQ(program.enabledAtCall, QStringList({QStringLiteral("CMDviewAuction"), QStringLiteral("CMDendAuction"),
                                                  QStringLiteral("CMDupdateStatus"), QStringLiteral("CMDmoveAuction"),
                                                  QStringLiteral("cmdMoveMallItemSold")}));
    // Editor 5 shows Vase, the row being moved, not Lamp, the row selected meanwhile.
    FRMAddAuctions& editor = program.windows.editor(5);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("TXTtitle"))->text(), QStringLiteral("Vase"));
    EXPECT_EQ(program.titles(View::MallItems), QStringList{QStringLiteral("Lamp")});
    for (const char* name : {"cmdViewItem", "cmdRemoveItem", "cmdRelistMallItem", "cmdMoveMallItem", "cmdMoveMallItemSold"})
        EXPECT_TRUE(program.enabled(name)) << name;
    // No override cursor is left on the stack once the action is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Closes the windows, including the editor opened by the action.
    program.windows.closeAll();
}

TEST(ListingActionWindows, EndAuctionDisablesTheRunningAuctionButtonsAndTheListingLeavesTheView)
{
    ProgramWithEnder program;
    program.clickRow(View::CurrentAuctions, "Camera");
    program.world.ui.yesNoAnswers = {true};
    program.click("CMDendAuction");
    // While the site was asked, the four running-auction buttons were disabled and all five shop
    // buttons stayed enabled.
    EXPECT_EQ(program.enabledAtCall, QStringList({QStringLiteral("cmdViewItem"), QStringLiteral("cmdRemoveItem"),
                                                  QStringLiteral("cmdRelistMallItem"), QStringLiteral("cmdMoveMallItem"),
                                                  QStringLiteral("cmdMoveMallItemSold")}));
    EXPECT_FALSE(program.titles(View::CurrentAuctions).contains(QStringLiteral("Camera")));
    // The ended auction now shows under Unsold.
    EXPECT_TRUE(program.titles(View::Unsold).contains(QStringLiteral("Camera")));
    for (const char* name : {"CMDviewAuction", "CMDendAuction", "CMDupdateStatus", "CMDmoveAuction"})
        EXPECT_TRUE(program.enabled(name)) << name;
}
