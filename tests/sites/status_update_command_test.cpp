// "Update Auctions" and the view commands as the main window runs them.
#include "app/startup_windows.h"
#include "core/browser.h"
#include "listings/listings_fixture.h"
#include "listings/main_window.h"
#include "sandbox/sandbox.h"
#include "sites/listing_details_window.h"
#include "support/fake_browser_launcher.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;

namespace {

// The four commands that act on running listings; the update keeps them disabled while it reads.
const char* const kRunningCommands[] = {"CMDviewAuction", "CMDendAuction", "CMDupdateStatus", "CMDmoveAuction"};

// Wires the whole program to a started sandbox. The three site hosts in the settings point at it,
// the details windows exist before the main window is attached, and the destructor closes every
// window. Members are built in declaration order, each from the ones above it.
struct Program {
    explicit Program(bool withListings)
        : world(withListings)
    {
        // The sandbox is started before its host is written into the settings.
        sandbox.start();
        for (const char* host : {Settings::kEbayItemHost, Settings::kEbayServicesHost, Settings::kUAuctionHost})
            world.state.settings.set(QString::fromLatin1(host), QString::fromStdString(sandbox.host()));
        windows.createDetailsWindows();
        windows.attach(main);
        main.show();
    }
    ~Program() { windows.closeAll(); }

    QPushButton* button(const char* name) { return main.findChild<QPushButton*>(QString::fromLatin1(name)); }
    bool allEnabled()
    {
        for (const char* name : kRunningCommands)
            if (!button(name)->isEnabled())
                return false;
        return true;
    }

    ListingsWorld world;
    sandbox::Sandbox sandbox;
    FakeBrowserLauncher launcher;
    Browser browser{world.state.appFolder, launcher, world.ui};
    StartupWindows windows{world.state, world.ui, browser};
    FRMmain main{world.state, world.ui, windows, browser};
};

// Amazon's reading: looks at the main window while the run waits, then closes the listing sold.
class WatchingAmazon : public ListingStatusReader {
public:
    // Holds a reference, so the Program must outlive this reader.
    explicit WatchingAmazon(Program& program) : program_(program) {}
    // Called by the update for the listing it reads. It counts the enabled running commands and
    // records the busy depth at that moment, then closes the listing at a price of 5, which the
    // test then counts under Sold.
    bool readStatus(db::Recordset& listing) override
    {
        enabledDuringRun = 0;
        for (const char* name : kRunningCommands)
            enabledDuringRun += program_.button(name)->isEnabled() ? 1 : 0;
        busyDuringRun = program_.world.ui.busyDepth;
        listing.edit();
        listing.setValue(QStringLiteral("closed"), true);
        listing.setValue(QStringLiteral("currentprice"), Currency::fromWhole(5));
        return !listing.update().failed();
    }
    // Stays -1 until readStatus runs.
    int enabledDuringRun = -1;
    int busyDuringRun = -1;

private:
    Program& program_;
};

}  // namespace

TEST(UpdateAuctionsCommand, WithNoRunningListingDoesNothingAndLeavesTheButtonsEnabled)
{
    Program program(false);
    // With no running listing, the update sends nothing and never marks the UI busy.
    QTest::mouseClick(program.button("CMDupdateStatus"), Qt::LeftButton);
    EXPECT_TRUE(program.allEnabled());
    EXPECT_TRUE(program.world.ui.messages.isEmpty());
    EXPECT_TRUE(program.sandbox.requests().empty());
    EXPECT_EQ(program.world.ui.busyDepth, 0);
}

TEST(UpdateAuctionsCommand, HoldsTheRunningCommandsWhileItReadsAndRefreshesTheViewsAfter)
{
    Program program(true);
    WatchingAmazon amazon(program);
    program.windows.setStatusReader(&amazon);
    // Taken before the click so that the sold count can be compared afterwards.
    const int soldBefore = program.main.views().source(View::Sold).recordset().recordCount();

    QTest::mouseClick(program.button("CMDupdateStatus"), Qt::LeftButton);

    // None of the four commands is enabled during the read and the busy depth is exactly 1; both
    // are back to normal once the update ends.
    EXPECT_EQ(amazon.enabledDuringRun, 0);
    EXPECT_EQ(amazon.busyDuringRun, 1);
    EXPECT_TRUE(program.allEnabled());
    EXPECT_EQ(program.world.ui.busyDepth, 0);
    // The eBay and uAuction listings were read; the sandbox knows neither item, so they stay.
    EXPECT_EQ(program.sandbox.requests().size(), 2u);
    EXPECT_EQ(program.main.views().source(View::CurrentAuctions).recordset().recordCount(), 2);
    EXPECT_EQ(program.main.views().source(View::Sold).recordset().recordCount(), soldBefore + 1);
    // The grid's row count shows that the refreshed view reached the table on screen.
    EXPECT_EQ(program.main.DBGclosedAuctions->model()->rowCount(), soldBefore + 1);
}

TEST(ViewCommands, ShowTheDetailsInstanceOfTheirViewForTheSelectedListing)
{
    Program program(true);
    // Each details window carries its form type: 1 for current, 2 for sold, 3 for unsold and 4 for
    // shop items, as the table below maps them.
    for (int formType = 1; formType <= 4; ++formType)
        EXPECT_EQ(program.windows.details(formType)->FormType, formType);

    const std::tuple<View, const char*, int> commands[] = {{View::CurrentAuctions, "CMDviewAuction", 1},
                                                           {View::MallItems, "cmdViewItem", 4},
                                                           {View::Sold, "CMDviewClosedAuction", 2},
                                                           {View::Unsold, "CMDviewUnsoldAuction", 3}};
    for (const auto& [view, name, formType] : commands) {
        program.main.SSTab1->setCurrentIndex(int(view));
        QTableView* grid = program.main.grid(view);
        // Row 1 is the second row; its first column holds the item that the details title ends
        // with.
        grid->selectRow(1);
        const QString item = grid->model()->index(1, 0).data().toString();
        QTest::mouseClick(program.button(name), Qt::LeftButton);
        FRMViewAuctions* details = program.windows.details(formType);
        EXPECT_TRUE(details->isVisible()) << name;
        // The title must end with # followed by the item.
        EXPECT_TRUE(details->windowTitle().endsWith(QLatin1Char('#') + item)) << name << " " << details->windowTitle().toStdString();
    }
}
